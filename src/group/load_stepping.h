// Load stepping of the rigid cap, shared by the three-dimensional and the
// plane cap solver: the load factor TCUR raised step by step, each step
// solved by Newton iteration on the cap displacement, a step that fails
// halved and retried, the damping of an increment that raised the residual,
// what a step must show to be accepted, and the second solve of the group
// factors at the full load. The solvers supply their own system through
// CapSystem: the residual, the tangent and its solve, the convergence test,
// their traces and progress words, in n = 6 (space) or 3 (plane) cap slots.
#pragma once

#include <array>

#include "group/cap_solver3d.h"
#include "group/convergence_rule.h"
#include "group/group_factor_rule.h"
#include "pile/pile_response.h"
#include "model/limits.h"
#include "model/pile_warnings.h"
#include "model/pile_tables.h"

namespace zolan {

enum class Iter { Next, Converged, Failed, Diverged, Return };

// The words of one solve the stepping keeps, in cap slots 1 to n.
struct StepState {
    int n = 6;
    CAPVEC P;   // the full load at the origin
    CAPVEC U;   // current displacement
    CAPVEC Us;  // displacement of the last converged step
    CAPVEC DU;  // the step's movement so far
    CAPVEC dU;  // the iteration's increment
    CAPVEC dU1; // the step's movement after its first iteration: its prediction
    bool predicted = true;  // dU1 from the tangent as it stands (no coupling held)
    CAPVEC dUlast;          // the last accepted step's movement and increment
    double dtlast = 0.0;
    StepControl sc;
    AbsoluteLimits lim;  // the convergence test's movements that count as none (MOVEFLOORS)
    double ro = 0.0;     // the round-off of the piles' head moments (HEADROUNDOFF)
    int step = 0, iter = 0, nconv = 0;
    bool last_converged = false;
    bool pod = false;  // a load case given at a point of definition
    // Damping: the tangent's diagonal of the last iteration, the size of the
    // residual it was taken from, and of the step's first residual.
    double wdiag[6] = {};
    double mlast = 0.0, mfirst = 0.0;
    // The smallest residual of the step so far (halved at least to count)
    // and its iteration: a step whose residual has not halved for STALLRUN
    // iterations is not converging.
    double mbest = 0.0;
    int ibest = 0;
    // The latest iterates of the solve (displacement and factor), a ring of
    // RECENT: an iteration that comes back to one of them goes round a cycle.
    static constexpr int RECENT = 4;
    CAPVEC recentU[RECENT];
    double recentT[RECENT] = {};
    double reach = 0.0;  // the farthest pile head from the origin
    GroupSense sense;    // the sense of the group factors held by a second solve
    // Stability, judged at converged states only: the step's converged state
    // not stable (its tangent not positive definite in the load-controlled
    // slots, or a pile buckling on its own there) or its path shown to pass
    // a limit; the lowest load factor above the last accepted step at which
    // stability was lost (0 none), and the movement of a state found beyond
    // it (0 none: a limit with no equilibrium near it).
    bool crossed = false;
    bool lastpd = true;  // the latest tangent positive definite
    double tlost = 0.0, jump = 0.0;
    double stepjump = 0.0;  // the movement of the current attempt when it jumped
    // The stepping ends at the last accepted state: a limit shown by the
    // path followed past a step that could not be solved.
    bool ended = false;
    // Paths followed past a step that could not be solved that did not
    // reach its factor; bounded, so that the stepping always ends (a path
    // that reaches it moves the factor on by at least the least increment).
    int followed = 0;
    // The piles that buckled on their own (LATBUCK) at the latest converged
    // state that found any, and at the state where stability was lost (with
    // tlost).
    BuckledPiles seen, lost;
    // The rows past the peak of their axial curves at the last accepted
    // state (1, else 0): a step that changes them is halved until the change
    // lies within the minimum increment.
    std::array<unsigned char, MAXPIL + 1> peaks{};
};

// A state against the loads of its step, in cap slots 1 to n (carried to
// the point of definition for such a case): the residual r (loads less the
// pile forces) and the loads q; the forces that the cap's tangent gives for
// its movement, ku, which measure a state under no load and the pull of a
// moving soil; per slot whether its load is given (the others'
// displacements are) and whether it is a moment; whether the soil moves.
struct CapBalance {
    CAPVEC r, q, ku;
    bool moving = false;
    bool loaded[6] = {true, true, true, true, true, true};
    bool moment[6] = {false, false, false, true, true, true};
};

// A state balances its loads when the residual in the slots whose loads are
// given is at most BALTOL of those loads (moments counted as forces at the
// farthest pile head).
constexpr double BALTOL = 1.0e-3;

// The imbalance of b: the residual in the loaded slots against the loads
// the state carries (the given loads, and the reactions of the given
// displacements), moments divided by the lever `arm`; against |ku| in the
// loaded slots when the state carries no load at all. Where the soil moves
// the state carries its pull as well, which the given loads do not measure:
// |ku| is added to them.
double imbalance(const CapBalance& b, int n, double arm);

// Whether the tangent T is positive definite in the slots whose loads are
// given: every pivot of its elimination in order (rows and columns scaled
// by the square roots of the diagonal) above 1e-12, that is every leading
// principal minor positive; for a symmetric tangent, its Cholesky
// factorisation. The tangents are not quite symmetric (central differences
// across curves whose slope is unbounded at the origin: the couplings of a
// sway and a turn of the cap's pseudo-pile differ a thousandfold near rest;
// the group factors; the plane model's Jacobian), and their symmetric part
// does not decide: it is indefinite at the pseudo-pile's stable rest, and
// taking each pair of couplings at its geometric mean drops a coupling of
// one sign only (a vertical load far off a cap, stable by its determinant,
// read as lost at 62 % instead of 77 %). The pivots are those of the
// elimination that solves the Newton step itself: all positive, no leading
// block's determinant has crossed zero, which is how a limit shows on a
// path from a stable state.
bool positive_definite(const CAPMAT& T, const bool loaded[6], int n);

// The latest evaluation at U and the factor TCUR, at the point of
// definition for such a case (else at the origin), in slots 1 to n: the
// tangent T as a stiffness; the residual r, in a slot whose load is given
// the load less the resistance, in one whose displacement is given the given
// displacement less the point's; the point's displacement v; the rate d of a
// given displacement per unit load factor; per slot whether its load is
// given, and whether it is a rotation.
struct PathState {
    CAPMAT T;
    CAPVEC r, v, d;
    bool loaded[6] = {true, true, true, true, true, true};
    bool rotation[6] = {false, false, false, true, true, true};
};

// The convergence test of an iteration, for both cap solvers: MOVECONV of
// the increment's translations and rotations inc against the cap's whole
// movement tot at TOLREL, the farthest pile head at `reach`, the limits
// `lim` (of the model's size, the same in both models); or with KABSTL 1 the
// largest components mx at most TOLDSP and TOLROT. Not made on a step's
// first iteration (Next); Converged, Next, or Failed past MAXITC.
Iter convergence_test(int iter, const CapMeasure& inc, const CapMeasure& tot, const CapMeasure& mx, double reach,
                      const AbsoluteLimits& lim, const CapMeasure& roundoff);

// The stage controls of an iteration's pile responses, for both cap
// solvers: each closed a hundred times finer than the cap's convergence test
// at the cap's whole movement `whole` (translations), between a millionth and
// a thousandth of the pile tolerance.
PileControls pile_stage_controls(int kwarn, double whole);

// What a cap solver supplies to the stepping.
class CapSystem {
public:
    virtual ~CapSystem() = default;
    virtual StepState& state() = 0;
    // The iteration's progress message and the stop request: true on a stop.
    virtual bool stop_requested() = 0;
    // The residual at U for the factor TCUR (group factors, piles, load,
    // soil movement, cap resistance). False when the call must end or the
    // step fail (`r` tells which).
    virtual bool evaluate(int& ISTAT, Iter& r) = 0;
    // The residual's size as the damping weighs it (wdiag of the last tangent).
    virtual double residual_size() const = 0;
    // The tangent at U, its traces and diagonal (wdiag); Next when it may be
    // solved, else how the iteration ends.
    virtual Iter tangent(int& ISTAT) = 0;
    // The increment dU of the tangent for the residual; Next when found.
    virtual Iter solve() = 0;
    // After U := U + dU: the traces and the convergence test of the increment.
    virtual Iter test() = 0;
    // A load step begins (the solver's own sums cleared); a step ended.
    virtual void begin_step() {}
    virtual void end_step() {}
    // A converged step: the values its result pass reads kept.
    virtual void keep() = 0;
    // The largest movement of a pile head or the point of definition for a
    // cap movement v (the jump of a snap).
    virtual double head_movement(const CAPVEC& v) const = 0;
    // The second solve of the group factors: whether the solver's factors
    // follow the rule, the sense to hold, and whether it held at Us.
    virtual bool sense_rule() const = 0;
    virtual GroupSense sense_to_try() const = 0;
    virtual bool sense_holds(const GroupSense& sense) const = 0;
    // The whole state kept before the second solve, and put back when its
    // answer is not kept.
    virtual void save() = 0;
    virtual void restore() = 0;
    // The piles evaluated once more at U (their warnings those of U).
    virtual bool reevaluate(int& ISTAT) = 0;
    // The state U against the loads of the step at TCUR, its piles evaluated
    // without changing any pile's kept state or warnings; false when a status
    // is set. `closed` tells whether every pile closed.
    virtual bool balance(CapBalance& b, bool& closed, int& ISTAT) = 0;
    // The tangent of the latest iteration as a stiffness (positive definite
    // where the cap stands stable), in slots 1 to n, carried to the point of
    // definition for such a case; per slot whether its load is given.
    virtual void load_stiffness(CAPMAT& T, bool loaded[6]) const = 0;
    // The latest evaluation as the path-following sees it (PathState), at
    // the point of definition for such a case, else at the origin.
    virtual void path_state(PathState& p) const = 0;
    // The cap's movement at the origin for a movement dv of the point (of
    // the origin itself without a point of definition).
    virtual CAPVEC origin_increment(const CAPVEC& dv) const = 0;
};

// The load steps from the first increment to the full load or to the end of
// the stepping, then the second solve of the group factors; false when the
// call must return (a stop request or a status set).
bool run_load_steps(CapSystem& c, int& ISTAT);

}  // namespace zolan
