// Load stepping of the rigid cap, shared by the three-dimensional and the
// plane cap solver: the load factor TCUR raised step by step, each step
// solved by Newton iteration on the cap displacement, a step that fails
// halved and retried, the damping of an increment that raised the residual,
// what a step must show to be accepted, and the second solve of the group
// factors at the full load. The solvers supply their own system through
// CapSystem: the residual, the tangent and its solve, the convergence test,
// their traces and progress words, in n = 6 (space) or 3 (plane) cap slots.
#pragma once

#include "group/cap_solver3d.h"
#include "group/group_factor_rule.h"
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
    CAPVEC first;  // the step's first increment
    StepControl sc;
    int step = 0, iter = 0, nconv = 0;
    bool last_converged = false;
    bool pod = false;  // a load case given at a point of definition
    // Damping: the tangent's diagonal of the last iteration, the size of the
    // residual it was taken from, and of the step's first residual.
    double wdiag[6] = {};
    double mlast = 0.0, mfirst = 0.0;
    double reach = 0.0;  // the farthest pile head from the origin
    GroupSense sense;    // the sense of the group factors held by a second solve
};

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
    // cap movement v (the proportion rule of a point of definition); a
    // solver without the rule answers a negative number.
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
};

// The load steps from the first increment to the full load or to the end of
// the stepping, then the second solve of the group factors; false when the
// call must return (a stop request or a status set).
bool run_load_steps(CapSystem& c, int& ISTAT);

}  // namespace zolan
