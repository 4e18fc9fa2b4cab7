// The convergence test of an iteration, one rule for the rigid cap of both
// models and for the flexible cap's slab: the iteration's change of the
// movement against the whole movement, translations and rotations apart,
// with absolute limits taken from the model's own size, so that one group
// given in inches or in metres is judged alike.
#pragma once

#include "group/matrix_kernels.h"

namespace zolan {

// A whole movement that counts as none: MOVEFLOOR of the model's length for
// the translations, MOVEFLOOR radians for the rotations (a turn that moves
// the far end of a pile of that length by the same share of its length). The longest pile sets
// the length: a length of the structure itself, the same in the plane model
// as in its space twin, and never zero where there are piles. A trillionth
// of a pile's length (7E-10 in for a 60 ft pile) is below anything the soil
// or the piles' own solutions resolve: a cap that moves no more than that
// under its load has converged whatever its iterations' changes. A change
// itself is always judged against the whole movement: an absolute limit on
// the change would override the tolerance of a cap that moves little.
constexpr double MOVEFLOOR = 1.0e-12;

// The absolute limits of the test: a whole translation `d` (length) and a
// whole rotation `r` (radians) at or below which the movement is none.
struct AbsoluteLimits {
    double d = 0.0, r = 0.0;
};
AbsoluteLimits MOVEFLOORS(double length);

// The longest pile of the model's pile rows (0 without rows).
double MODELLEN();

// Whether an iteration's change `inc` of the movement has converged against
// the whole movement `tot` (never a step's own movement, which a small step
// makes as small as its iterations' changes), at the relative tolerance
// `tol`; `lever` the farthest point the rotations move. The translations
// pass when their change is at most tol of the whole translation, or of the
// movement the whole rotation gives at the lever (a cap that twists under a
// torque alone translates by round-off), or when the whole translation is
// none (`lim`); the rotations likewise, their change moving a lever that is
// not zero by at most tol of the whole translation (a load that turns
// nothing leaves round-off in the rotations). The step has converged when
// both pass.
struct MoveVerdict {
    bool moved = false, turned = false;
};
MoveVerdict MOVECONV(const CapMeasure& inc, const CapMeasure& tot, double tol, double lever, const AbsoluteLimits& lim,
                     const CapMeasure& roundoff = {});

// Round-off of the piles' head moments. A pile's head moment is EI times
// the second difference of its deflections at the head over h^2 (h its
// increment); the deflections come out of an elimination whose pivots the
// bending terms EI/h^4 dominate wherever the pile is far stiffer than its
// springs, and each carries a round-off of many DBL_EPSILON of its size
// there: up to 256 (the difference's weights 1, 2 and 1 make it ROUNDOFFW).
// The moments of piles whose heads move y are so known only to within
// ROUNDOFFW * DBL_EPSILON * y * EI/h^2 summed over the piles. (The head's
// shear is the sum of the soil's reactions along the pile and carries no
// such loss.) For ordinary piles that is a ten-thousandth of a pound-inch;
// piles far stiffer in bending than their soil know their moments to a
// ten-thousandth (610 mm pipes typed in metres: 610 m pipes 18 m long on
// sand, whose head moments scatter by 300 to 600 DBL_EPSILON EI/h^2 y),
// and an iteration asked for a finer change than those moments resolve
// goes on changing by round-off.
// Per unit of the heads' movement, over all piles (a plane row counts its
// piles; `axes` the bending axes of the model: 1 plane, 2 space).
constexpr double ROUNDOFFW = 1024.0;
double HEADROUNDOFF(int axes);

// The cap's movement that the round-off `moment` of its piles' head moments
// (HEADROUNDOFF) leaves undetermined where the heads move `y`, under the
// tangent K of n slots (3: two translations and a rotation; 6: three of
// each): |K^-1| times the round-off moments in the rotation slots, measured
// as CAPLOG's changes are (translations and rotations apart), and at most
// ROUNDOFFMAX of the heads' movement (the rotations' levered by `reach`).
// Zero where K is singular.
constexpr double ROUNDOFFMAX = 1.0e-3;
CapMeasure ROUNDOFFMOVE(double moment, double y, const double* K, int n, int ldk, double reach);

}  // namespace zolan
