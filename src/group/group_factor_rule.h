// The rule by which a cap picks the sense and direction of the group
// reduction factors (KGRPRF > 0): the rigid cap in each iteration, the
// flexible cap for the lateral load of its analysis. The band of lateral
// movement within which the movement does not decide alone, the lateral push
// on a group whose cap does not move sideways, the sense along one axis, and
// the combined factors of every row. The pair factors themselves are those
// of src/soil/group_factors.h.
#pragma once

#include "group/matrix_kernels.h"

namespace zolan {

// A sense of the group's movement the solver holds while it solves again
// with the factors of the rule as written: -1 or +1 along Y and along Z.
struct GroupSense {
    bool held = false;
    double y = 1.0, z = 1.0;
};

// Group reduction factors of every row for the cap displacement U: the
// factors of the two lateral directions, for the sense of the movement,
// combined by its direction. Within the band of GRPBAND the lateral movement
// does not decide alone: the sense and the direction pass continuously from
// those of the lateral push on the group (GRPPUSH) to those of the
// movement, which hold beyond it. Without a push, factors computed from the
// layout (KGRPRF 1) pass from those of the layout turned round (PFACTTURN,
// src/soil/group_factors.h) and the pile table's factors (KGRPRF 2) from
// those along Y. No factor turns with a sign of round-off or jumps between
// two iterations, a group of three-, four-, six- or eight-fold symmetry
// stays symmetric (its turned-round factors share that symmetry), and a clear lateral
// movement takes the factors of its own sense and direction.
// With a `held` sense (KGRPRF 1 and 2), the rule as written instead: the
// held sense, the direction of the movement (else of the load's lateral
// force, else along Y), whatever the band.
// reach: the farthest pile head from the cap origin (CAPREACH).
void GRPFAC(const CAPVEC& U, const CAPVEC& load, double reach, const GroupSense& held = {});

// The rule as written wherever it holds. After the solver has converged at
// U under `load` with the band's factors, the sense to hold while it solves
// again (held), when the cap moved sideways by more than round-off (the
// cap's tolerance of the heads' movement) and the factors of the rule as
// written for that sense differ from the band's by more than the cap's
// tolerance; else nothing to try (not held).
GroupSense group_sense_to_try(const CAPVEC& U, const CAPVEC& load, double reach);
// True when a solution U reached with the held `sense` is one of the rule as
// written: the cap moved sideways, and the factors of U's own sense are
// those of the held one within the cap's tolerance. Both leave the factors
// in effect changed.
bool group_sense_holds(const CAPVEC& U, const CAPVEC& load, double reach, const GroupSense& sense);

// The plane model (KGRPRF 1): the factors of its one lateral direction by
// the same rule, for the plane displacement U (X, Y, rotation about Z) and
// load (X, Y, moment about Z) in their first three places: without a push,
// those of the layout turned round within the band, as its space twin takes
// them (the rows' piles laid along Z); and the sense to try and its test for
// a second solve, as above.
void GRPFAC2D(const CAPVEC& U, const CAPVEC& load, double reach, const GroupSense& held = {});
GroupSense group_sense_to_try2d(const CAPVEC& U, const CAPVEC& load, double reach);
bool group_sense_holds2d(const CAPVEC& U, const CAPVEC& load, double reach, const GroupSense& sense);

// What the factors pf, yf of a converged cap displacement U under `load`
// were taken from, for their caption. `movement`: the share of the cap's
// lateral movement m in the rule's blend, m / GRPBAND within the band and 1
// beyond it, 1 as well for the factors of the rule as written (a second
// solve with a held sense); `rest`: what the rest of the blend was taken
// from: the load's lateral force, else the soil's lateral movement; without
// either, the layout turned round (KGRPRF 1) or the pile table's factors
// along Y. Leaves the factors in effect changed.
enum class GroupFactorRest { Load, Soil, Turns, AlongY };
struct GroupFactorBasis {
    double movement = 0.0;
    GroupFactorRest rest = GroupFactorRest::AlongY;
};
GroupFactorBasis group_factor_basis(const CAPVEC& U, const CAPVEC& load, double reach,
                                    const Table1<double, MAXPIL>& pf, const Table1<double, MAXPIL>& yf);

// The cap's movement through the soil at load factor t: the displacement U
// with its lateral translations less the free-field soil movement at the
// pile heads (each read at its head's depth, as the pile reads it; the mean
// over the rows). The piles shadow one another, and the soil in front of an
// embedded cap resists, by the way the group pushes into the soil, not by
// its movement in space: a uniform movement leaves both as in still soil.
// Space U (X, Y, Z, rotations); CAPREL2D the plane U (X, Y, rotation).
CAPVEC CAPREL(const CAPVEC& U, double t);
CAPVEC CAPREL2D(const CAPVEC& U, double t);

// The distance of the farthest pile head from the cap origin.
double CAPREACH();
// The band of lateral cap movement for U: GRPBANDF of the largest movement
// a pile head can have (the translation and the rotation times the farthest
// head, `reach` from the origin). A lateral movement that small beside the
// heads' own (round-off under a vertical load or a torque, the drift of a
// battered group, the sway a torque gives an unsymmetric one) does not say
// which way the group goes: were the factors to take its sense alone, they would turn the
// lateral force of the piles against it and the iteration would swing from
// one sense to the other.
constexpr double GRPBANDF = 0.25;
double GRPBAND(const CAPVEC& U, double reach);
// The lateral push on a group whose cap does not move sideways, for the load
// (fx, fy, fz) along X, Y, Z: its lateral force when that is more than the
// cap's tolerance TOLREL of the force, else the soil's lateral movement
// summed over its points (more than TOLREL of its largest point's counts);
// min is the size at or below which a component is none.
struct LateralPush {
    double y = 0.0, z = 0.0, min = 0.0;
};
LateralPush GRPPUSH(double fx, double fy, double fz);
// The sense of the group's movement along one lateral axis, from -1 to 1:
// the sign of the movement u when |u| reaches the band; below it u / band,
// the rest taken from the sign of the push's component l when |l| > lmin
// (else 0, both senses alike).
double GRPSENSE(double u, double band, double l, double lmin);

// The rule's scratch rows back to their start, at the start of a run.
void reset_group_factor_rule();

}  // namespace zolan
