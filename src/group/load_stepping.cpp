// Load stepping of the rigid cap for both cap solvers.
#include "group/load_stepping.h"

#include "model/input_tables.h"
#include "model/run_state.h"
#include "model/status_codes.h"
#include "model/warm_tables.h"
#include "report/run_files.h"

namespace zolan {

namespace {

constexpr double PROPMAX = 100.0;  // a step's movement beyond this times its first increment's

const fmt::Format F_OUT_OF_PROPORTION(
    R"((5X,"NOTE: LOAD STEP TO LOAD FACTOR ",F8.4," MOVED THE CAP OUT OF PROPORTION, HALVED AND RETRIED"))");

void clear(CAPVEC& v) { v.fill(0.0); }

// A step that raised the residual is taken back by halves (at most five
// times) before the iteration goes on; a residual at the round-off of the
// step's first one is never a rise. Not with the earlier tangent.
bool damp(CapSystem& c, int& ISTAT, Iter& r) {
    StepState& s = c.state();
    if (KTANG == 1 || s.iter == 1) return true;
    for (int halvings = 0; halvings < 5; ++halvings) {
        const double m = c.residual_size();
        if (!(m > s.mlast) || m <= 1.0e-24 * s.mfirst) break;
        for (int i = 1; i <= s.n; ++i) {
            s.dU(i) *= 0.5;
            s.U(i) -= s.dU(i), s.DU(i) -= s.dU(i);
        }
        if (!c.evaluate(ISTAT, r)) return false;
    }
    return true;
}

// One Newton iteration of the current step at TCUR.
Iter newton_iteration(CapSystem& c, int& ISTAT) {
    StepState& s = c.state();
    // 1-2. Count, progress message and stop request.
    ++s.iter;
    KERR = 0;
    if (c.stop_requested()) {
        ISTAT = ISSTOP;
        return Iter::Return;
    }
    // 3. The residual at U, the step damped while it raised the residual.
    Iter r = Iter::Next;
    if (!c.evaluate(ISTAT, r) || !damp(c, ISTAT, r)) return r;
    // 4. The tangent; the residual's size kept for the next iteration's damping.
    r = c.tangent(ISTAT);
    s.mlast = c.residual_size();
    if (s.iter == 1) s.mfirst = s.mlast;
    if (r != Iter::Next) return r;
    // 5. The increment, added; its traces and the convergence test.
    r = c.solve();
    if (r != Iter::Next) return r;
    for (int i = 1; i <= s.n; ++i) s.U(i) += s.dU(i), s.DU(i) += s.dU(i);
    if (s.iter == 1) s.first = s.dU;
    return c.test();
}

// With a point of definition, a step that converged to a movement out of all
// proportion to its increment (PROPMAX times the movement of its first
// increment, the cap's linear answer to it) is not accepted: the iteration
// found a state the structure does not reach on its way, and the step is
// halved instead (a note on the runtime file).
bool out_of_proportion(const CapSystem& c) {
    const StepState& s = const_cast<CapSystem&>(c).state();
    if (!s.pod) return false;
    const double first = c.head_movement(s.first);
    if (first < 0.0 || !(c.head_movement(s.DU) > PROPMAX * first)) return false;
    io::write_fmt(RUNFILE, F_OUT_OF_PROPORTION, {TCUR});
    io::flush_unit(RUNFILE);
    return true;
}

// A converged step: its displacement added, the values the result pass
// reads kept.
void keep_converged(CapSystem& c) {
    StepState& s = c.state();
    for (int i = 1; i <= s.n; ++i) s.Us(i) += s.DU(i);
    ++s.nconv;
    c.keep();
}

// Newton iterations of the current step until it ends.
Iter iterate(CapSystem& c, int& ISTAT) {
    Iter r = Iter::Next;
    while (r == Iter::Next) r = newton_iteration(c, ISTAT);
    return r;
}

// One load step at the target sc.t; false when the call must return.
bool load_step(CapSystem& c, int& ISTAT) {
    StepState& s = c.state();
    // 1-2. Step number, factor, log; the step's sums cleared.
    ++s.step;
    TCUR = s.sc.t;
    CAPSTEPLOG(s.step, TCUR, s.sc.dt);
    clear(s.DU);
    s.iter = 0;
    c.begin_step();
    // 3. Newton iterations.
    Iter r = iterate(c, ISTAT);
    if (r == Iter::Return) return false;
    if (r == Iter::Converged && out_of_proportion(c)) r = Iter::Failed;
    // 4-5. Converged: the step's displacement kept; failed: back to the last
    //    converged step.
    s.last_converged = r == Iter::Converged;
    if (s.last_converged) keep_converged(c);
    s.U = s.Us;
    if (r == Iter::Diverged) CAPGIVEUP(s.sc);
    else CAPSTEPEND(s.sc, TCUR, s.last_converged, s.step);
    // 6. Progress.
    c.end_step();
    return true;
}

// The group factors by the rule as written wherever it holds: when the
// band's factors at the full load's displacement are not those of its
// sense, the full load is solved again from there with that sense held, and
// the answer is kept when it converges with the sense it was given; else
// the band's answer stays (a pure torque, a symmetric group under a vertical
// load, a battered group each of whose senses pushes it the other way).
// Not with a point of definition. False when the call must return.
bool hold_written_sense(CapSystem& c, int& ISTAT) {
    StepState& s = c.state();
    if (!s.last_converged || s.sc.tconv < 1.0 || s.pod || !c.sense_rule()) return true;
    const GroupSense sense = c.sense_to_try();
    if (!sense.held) return true;
    // 1. The error word the iterations change, for an answer not kept.
    const int kerr = KERR;
    // 2. Newton iterations at the full load from the band's displacement.
    c.save();
    s.sense = sense;
    s.U = s.Us;
    clear(s.dU), clear(s.DU);
    s.iter = 0;
    c.begin_step();
    TCUR = 1.0;
    const Iter r = iterate(c, ISTAT);
    if (r == Iter::Return) return false;
    // 3. Kept when the sense holds.
    if (r == Iter::Converged) {
        keep_converged(c);
        if (c.sense_holds(sense)) {
            s.U = s.Us;
            return true;
        }
    }
    // 4. Else the band's answer stays, its piles evaluated once more at it,
    //    so that the pile warnings (their counts, blocks and the rows past
    //    their peaks) are its own and not those of the answer left.
    c.restore();
    KERR = kerr;
    return c.reevaluate(ISTAT);
}

}  // namespace

bool run_load_steps(CapSystem& c, int& ISTAT) {
    StepState& s = c.state();
    while (s.sc.t <= 1.0)
        if (!load_step(c, ISTAT)) return false;
    return hold_written_sense(c, ISTAT);
}

}  // namespace zolan
