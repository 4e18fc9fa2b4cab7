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
MoveVerdict MOVECONV(const CapMeasure& inc, const CapMeasure& tot, double tol, double lever, const AbsoluteLimits& lim);

}  // namespace zolan
