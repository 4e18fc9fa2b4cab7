// Three-dimensional cap solver: the six displacements U of the rigid cap at
// its origin for which the forces of all pile rows balance the applied
// load, TCUR P + F(U) = 0, found by load stepping on the factor TCUR and,
// within each step, full Newton iteration K dU = -(TCUR P + F), K = dF/dU.
//
// Phases of one solve: set up (entry words, per-solve state), assemble (the
// pile-row sums FVEC and STIFF, group factors, soil movement in effect),
// solve (the 6 x 6 inverse, the increment, the convergence test), output
// (the iteration log and trace, the progress message; then the stepping's
// outcome handed to the result pass).
#pragma once

#include <algorithm>
#include <span>

#include "group/group_services.h"
#include "group/matrix_kernels.h"

namespace zolan {

// The body of CAP3D (group_services.h): one solve of the request.
SolveAnswer CAP3DSOLVE(const SolveRequest& request, int& ISTAT);

// The result pass after the stepping: the module's own body of the
// group_services.result3d hand-over (KFLAG := 0 and the request's answer
// until the status line, cap reports and print pass are built).
SolveAnswer RESPASS3(const SolveRequest& request, const Cap3dOutcome& out, int& ISTAT);

// The cap solvers' error words: a pile did not close, a singular cap matrix.
constexpr int KELLP = 1, KESING = 2;

// The load stepping's factors: the target of the next step, the current
// increment, the largest it may grow back to (the first increment), the
// factor of the last converged step and the converged steps since the
// increment last changed.
struct StepControl {
    double t = 0.0;      // target of the next step
    double dt = 0.0;     // current increment
    double dtmax = 0.0;  // the first increment: the increment grows back to it at most
    double tconv = 0.0;  // factor of the last converged step
    int streak = 0;      // converged steps since the increment last changed
};
// The next target load factor after a step: `converged` tells the step's
// end. Converged: tconv := tcur; after two converged steps at one increment
// it doubles, up to dtmax; the target is tcur + dt, and exactly 1.0 when
// that passes 1, or falls short of it by less than a thousandth of dtmin
// (a step of round-off size is never attempted). Failed: dt halves (the
// step as it was taken: one cut short at the full load halves from there),
// and the target is tcur - dt (the failed target lowered by the new
// increment, between the last converged state and it); a half below dtmin
// is dtmin itself, and a failed step of dtmin (or less) ends the stepping
// (returns false). Returns true while the
// stepping goes on with target t <= 1.
bool next_step(StepControl& s, double tcur, bool converged, double dtmin);

// Whether the increment dt is the least the stepping tries: the minimum
// dtmin, or below it (a first increment below the minimum).
inline bool least_increment(double dt, double dtmin) { return dt <= dtmin * (1.0 + 1.0e-9); }
// Whether the step to tcur is the least the stepping tries, judged by the
// increment as taken: a step cut short at the full load is smaller than dt.
// A solve at the accepted factor itself (the full load solved again with
// other group factors) is no step: its increment is dt's.
inline bool least_step(const StepControl& s, double tcur, double dtmin) {
    const double taken = tcur - s.tconv;
    return least_increment(taken > 0.0 ? std::min(s.dt, taken) : s.dt, dtmin);
}

// Runtime-file and progress words both cap solvers write alike.
// Start of a solve: the heading, and the note of an initial increment above
// 1 (the solve then runs one step at the full load); flushed.
void CAPBEGIN(double dtinit);
// Start of a load step: its number, factor and increment; flushed.
void CAPSTEPLOG(int step, double tcur, double dtcur);
// The progress message of an iteration and the stop request: true on a stop.
bool CAPPOLL(const SolveRequest& request, int step, double tcur, int iter);
// The iteration's log: ratios e, increments inc, totals tot of the
// translation (d) and rotation (r) parts, and with KABSTL = 1 the largest
// components mx.
void CAPLOG(int iter, const CapMeasure& e, const CapMeasure& inc, const CapMeasure& tot, const CapMeasure& mx);
// A singular cap matrix: the warning on the runtime file; the results
// report learns at the step's end (CAPSTEPEND) whether the step was halved
// and retried or the stepping gave up. The stepping that gives up (not after
// a singular matrix): its warning with the iteration limit.
void CAPSING();
void CAPNOCONV();
// The soil movement in effect at load factor t.
void SOILMV(double t);
// The words a solve shares with the pile routines back to their start
// (warning counters, error word, curve words, passive values, soil movement).
void CAPCLEAR();

// The end of a load step for both solvers: next_step on s, the step number
// kept for a repeated step, and the warning of a stepping that gives up
// (not after a singular matrix, error word 2). After a singular matrix the
// results report gets a note that the step was halved and retried, or the
// singular-matrix warning when the stepping gives up. Returns true while the
// stepping goes on. dtmin is the smallest increment the step may be halved
// to (the case's minimum, or half of it to locate a loss of stability).
bool CAPSTEPEND(StepControl& s, double tcur, bool converged, int& step, double dtmin);

// True when every value is a finite number.
bool all_finite(std::span<const double> v);

// The factor reached told as a percentage, as the status line prints it.
inline double load_percent(double tconv) { return 100.0 * tconv; }

}  // namespace zolan
