// Load stepping of the rigid cap for both cap solvers.
#include "group/load_stepping.h"

#include <algorithm>
#include <cmath>

#include "model/case_tables.h"
#include "model/input_tables.h"
#include "model/run_state.h"
#include "model/status_codes.h"
#include "model/pile_warnings.h"
#include "model/warm_tables.h"
#include "report/run_files.h"
#include "soil/softening_springs.h"

namespace zolan {

namespace {

const fmt::Format F_UNBALANCED(
    R"((5X,"NOTE: LOAD STEP TO LOAD FACTOR ",F8.4," CONVERGED TO A STATE THAT DOES NOT BALANCE ITS LOADS (RESIDUAL ",1P,E10.3," OF THE LOAD), HALVED AND RETRIED"))");
const fmt::Format F_SECOND(
    R"((5X,"NOTE: THE FULL LOAD SOLVED AGAIN WITH THE GROUP FACTORS OF THE SENSE OF THE CAP'S MOVEMENT"))");
const fmt::Format F_SECOND_KEPT(R"f((5X,"NOTE: THAT ANSWER IS KEPT (",I4," ITERATIONS)"))f");
const fmt::Format F_SECOND_LEFT(
    R"f((5X,"NOTE: THAT ANSWER IS NOT KEPT (",I4," ITERATIONS): THE SENSE DID NOT HOLD, OR IT DID NOT CONVERGE TO A BALANCED STABLE STATE"))f");
const fmt::Format F_DIVERGED(R"((5X,"NOTE: LOAD STEP TO LOAD FACTOR ",F8.4," DIVERGED, HALVED AND RETRIED"))");
const fmt::Format F_UNSTABLE(
    R"((5X,"NOTE: LOAD STEP TO LOAD FACTOR ",F8.4," PASSED A STATE THAT IS NOT STABLE, HALVED AND RETRIED"))");
const fmt::Format F_PEAK(
    R"((5X,"NOTE: LOAD STEP TO LOAD FACTOR ",F8.4," MOVES PILE ",I0," PAST OR BACK FROM THE PEAK OF ITS AXIAL CURVE, HALVED TO LOCATE IT"))");
const fmt::Format F_PIECES(
    R"((5X,"NOTE: LOAD STEP TO LOAD FACTOR ",F8.4," SOLVED AGAIN IN ",I0," PIECES: ITS PATH ",A))");
const fmt::Format F_UNFOLLOWED(
    R"((5X,"NOTE: LOAD STEP TO LOAD FACTOR ",F8.4," SOLVED AGAIN IN ",I0," PIECES: A PIECE TO LOAD FACTOR ",F10.6," DID NOT CONVERGE, NO SIGN OF A LOSS OF STABILITY: THE STEP IS KEPT"))");
const fmt::Format F_JUMP(
    R"((5X,"NOTE: LOAD STEP TO LOAD FACTOR ",F8.4," MOVED FROM ITS PREDICTION BY ",F8.2," TIMES THE PREDICTION, HALVED"))");

void clear(CAPVEC& v) { v.fill(0.0); }

// A converged step whose movement strays from its prediction by more than
// JUMPMAX of it is halved down to the minimum increment; there a stray of
// JUMPMIN has its path solved again in NPIECE pieces. A piece that does not
// converge is solved again in halves, down to PIECEDEPTH halvings. (A pile
// crossing a point of its piecewise-linear curves within a step strays the
// step by up to the ratio of the two slopes less one: below JUMPMAX for the
// examples' and the everyday groups' curves, whose steps are so left as
// they were.)
constexpr double JUMPMAX = 1.0, JUMPMIN = 0.5;
constexpr int NPIECE = 16;
constexpr int PIECEDEPTH = 3;

// How far a converged step moved from its prediction (its movement after
// the first iteration, from the last accepted state's tangent, or at rest
// for the first step, with the step's whole change: its loads and the soil
// movement of its factor), against that prediction: on a smooth path it
// falls with the increment; a kink or a jump within the step keeps it up. A
// step whose first iteration held the couplings of a point of definition
// has no prediction from it: the last accepted step's movement at the same
// rate stands for it (not for the second step, the first one's rate being
// a secant from rest), and the first step goes unjudged. The first step is
// judged only where a spring can soften (StepState::soften).
double jump_ratio(const CapSystem& c) {
    const StepState& s = const_cast<CapSystem&>(c).state();
    if (s.nconv == 0 && !s.soften) return 0.0;
    if (!s.predicted && (s.nconv < 2 || !(s.dtlast > 0.0))) return 0.0;
    CAPVEC pred = s.dU1, d;
    const double f = (TCUR - s.sc.tconv) / s.dtlast;
    if (!s.predicted)
        for (int i = 1; i <= s.n; ++i) pred(i) = f * s.dUlast(i);
    for (int i = 1; i <= s.n; ++i) d(i) = s.DU(i) - pred(i);
    const double p = c.head_movement(pred);
    return p > 0.0 ? c.head_movement(d) / p : 0.0;
}

// The first row whose mark past the peak of its axial curve at the latest
// evaluation differs from the last accepted state's; 0 none.
int peak_change(const StepState& s) {
    for (int r = 1; r <= std::min(NPILES, MAXPIL); ++r)
        if ((AXPEAK(r) == 1) != (s.peaks[r] == 1)) return r;
    return 0;
}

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

// Whether a pile's own lateral system lost its positive definiteness at the
// latest evaluation with the warnings on (its axial force beyond what its
// springs hold); such piles kept in s.seen.
bool piles_buckle(StepState& s) {
    const BuckledPiles b = buckled_piles(NPILES);
    if (b.n > 0) s.seen = b;
    return b.n > 0;
}

// Whether the latest state stands stable: no pile buckles on its own, and
// the latest tangent is positive definite in the load-controlled slots.
bool stable(const CapSystem& c) {
    StepState& s = const_cast<CapSystem&>(c).state();
    if (piles_buckle(s)) return false;
    CAPMAT T;
    bool loaded[6] = {};
    c.load_stiffness(T, loaded);
    return positive_definite(T, loaded, s.n);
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
    // 5. The increment (a singular tangent fails the step); a tangent that
    //    is not positive definite in the load-controlled slots marks the step
    //    as passing a state that is not stable. The first tangent of the
    //    first step is taken at rest, where the differences straddle the
    //    origin of curves whose slope is unbounded there: it says nothing of
    //    a state under load and is not tested. The increment added; its
    //    traces and the convergence test.
    if (s.iter == 1) s.predicted = true;
    r = c.solve();
    if (r != Iter::Next) return r;
    s.lastpd = (s.iter == 1 && s.nconv == 0) || stable(c);
    if (!s.lastpd) s.crossed = true;
    for (int i = 1; i <= s.n; ++i) s.U(i) += s.dU(i), s.DU(i) += s.dU(i);
    if (s.iter == 1) s.dU1 = s.DU;
    return c.test();
}

// A converged step is accepted only when its state balances the step's
// loads, checked apart from the convergence test on the movement (which a
// run-away iterate meets once its movement is large enough): else a note on
// the runtime file, and the step is halved. False when the call must return.
bool balanced(CapSystem& c, bool& ok, int& ISTAT) {
    StepState& s = c.state();
    CapBalance b;
    bool closed = true;
    if (!c.balance(b, closed, ISTAT)) return false;
    const double e = imbalance(b, s.n, s.reach > 0.0 ? s.reach : 1.0);
    ok = closed && e <= BALTOL;
    if (!ok) {
        io::write_fmt(RUNFILE, F_UNBALANCED, {TCUR, std::isfinite(e) ? std::min(e, 9.99e99) : 9.99e99});
        io::flush_unit(RUNFILE);
    }
    return true;
}

// A converged step: its displacement added, the values the result pass
// reads kept.
void keep_converged(CapSystem& c) {
    StepState& s = c.state();
    for (int i = 1; i <= s.n; ++i) s.Us(i) += s.DU(i);
    s.dUlast = s.DU, s.dtlast = TCUR - s.sc.tconv;
    for (int r = 1; r <= std::min(NPILES, MAXPIL); ++r) s.peaks[r] = AXPEAK(r) == 1;
    ++s.nconv;
    c.keep();
}

// Newton iterations of the current step until it ends.
Iter iterate(CapSystem& c, int& ISTAT) {
    Iter r = Iter::Next;
    while (r == Iter::Next) r = newton_iteration(c, ISTAT);
    return r;
}

// Whether the converged state stands stable, in s.lastpd: the last
// iteration's tangent was taken one increment short of the state, across
// the kinks of the curves near a limit; when it is not positive definite
// the tangent at the state itself decides. False when the call must return.
bool state_stable(CapSystem& c, int& ISTAT) {
    StepState& s = c.state();
    if (s.lastpd) return true;
    const Iter t = c.tangent(ISTAT);
    if (t == Iter::Return) return false;
    s.lastpd = t == Iter::Next && stable(c);
    return true;
}

// What one piece of a path check found: a stable state; a state that is
// not stable (a limit); a snap (no state near, its iterations passing a
// state that is not stable); or nothing (no state found, no sign of a loss
// of stability: a failure to solve, never a limit).
enum class Piece { Stable, Limit, Snap, Unsolved };

// One piece of the path check, from the converged state U at the factor t0
// to the factor t, its convergence measured against the whole displacement.
// A converged piece is a limit when its state is not stable, a snap when
// its iterations passed a state that is not stable (such a tangent met
// between two converged states: under load control a path whose tangent
// stays positive definite cannot jump). A piece that does not converge is
// a snap when its iterations passed a state that is not stable (from a
// converged state they found no state near and went where the group does
// not stand); else it is solved again in two halves, down to PIECEDEPTH
// halvings, and at the last nothing is found. The first piece that is not
// stable tells `out`, and `tout` its factor. False when the call must
// return.
bool piece(CapSystem& c, double t0, double t, int depth, Piece& out, double& tout, int& ISTAT) {
    StepState& s = c.state();
    const CAPVEC start = s.U;
    // 1. Newton iterations from the state reached.
    TCUR = t, tout = t;
    clear(s.dU), clear(s.DU);
    s.iter = 0;
    s.crossed = false;
    c.begin_step();
    const Iter r = iterate(c, ISTAT);
    if (r == Iter::Return) return false;
    // 2. Converged: its state and its iterations judged.
    if (r == Iter::Converged) {
        if (!state_stable(c, ISTAT)) return false;
        out = !s.lastpd ? Piece::Limit : s.crossed ? Piece::Snap : Piece::Stable;
        return true;
    }
    // 3. Not converged: a snap when its iterations passed a state that is
    //    not stable; else from its start again, in halves.
    const bool crossed = s.crossed;
    s.U = start;
    if (r == Iter::Diverged) WARMCLEAR();  // every pile row back to rest
    if (crossed || depth >= PIECEDEPTH) {
        out = crossed ? Piece::Snap : Piece::Unsolved;
        return true;
    }
    const double tm = 0.5 * (t0 + t);
    if (!piece(c, t0, tm, depth + 1, out, tout, ISTAT)) return false;
    if (out != Piece::Stable) return true;
    return piece(c, tm, t, depth + 1, out, tout, ISTAT);
}

// Whether the path of a converged step at the minimum increment, from the
// last accepted state U0 to its state U1, loses its stability: the step is
// solved again from U0 in NPIECE equal pieces (piece). A limit or a snap in
// a piece is a loss of stability within the step; a piece that nothing
// solves leaves the path unfollowed, and with no sign of a loss of stability
// the step's own state stands. The step's state is put back afterwards, its
// piles evaluated once more at it. False when the call must return.
bool path_jumps(CapSystem& c, bool& jumped, int& ISTAT) {
    StepState& s = c.state();
    const double t0 = s.sc.tconv, t1 = TCUR, h = (t1 - t0) / NPIECE;
    c.save();
    s.U = s.Us;
    s.whole = true;
    // 1. The pieces in turn, until one is not stable.
    Piece out = Piece::Stable;
    double tout = t1;
    for (int k = 1; k <= NPIECE && out == Piece::Stable; ++k)
        if (!piece(c, t0 + (k - 1) * h, k == NPIECE ? t1 : t0 + k * h, 0, out, tout, ISTAT)) return false;
    jumped = out == Piece::Limit || out == Piece::Snap;
    if (out == Piece::Unsolved) io::write_fmt(RUNFILE, F_UNFOLLOWED, {t1, NPIECE, tout});
    else io::write_fmt(RUNFILE, F_PIECES, {t1, NPIECE, jumped ? "LOSES ITS STABILITY" : "IS CONTINUOUS"});
    // 2. The step's state back.
    c.restore();
    TCUR = t1;
    return c.reevaluate(ISTAT);
}

// What a converged step that balances its loads needs before it is
// accepted: a stable state, the peaks its piles pass located within the
// minimum increment, and no jump. A step whose iterations passed a state
// that is not stable, or that moved far from its prediction, is halved down
// to the minimum increment (a first step that strayed from its prediction
// at rest is not); there its path is solved again in pieces (path_jumps)
// and it is accepted when the path is continuous. False when the call must
// return; `r` Failed when the step is not accepted.
bool converged_step_holds(CapSystem& c, Iter& r, int& ISTAT) {
    StepState& s = c.state();
    const bool least = 0.5 * s.sc.dt < DTCMIN;
    if (!state_stable(c, ISTAT)) return false;
    if (!s.lastpd) {
        s.crossed = true, s.stepjump = c.head_movement(s.DU), r = Iter::Failed;
        return true;
    }
    if (const int row = peak_change(s); row > 0 && !least) {
        io::write_fmt(RUNFILE, F_PEAK, {TCUR, row});
        r = Iter::Failed;
        return true;
    }
    const double ratio = jump_ratio(c);
    if (!s.crossed && !(ratio > (least ? JUMPMIN : JUMPMAX))) return true;
    // The first step strays from the tangent at rest, which a smaller step
    // does not make a better prediction of (curves whose slope is unbounded
    // at the origin). With no spring past a fall of its curve at its state,
    // its path from rest ran along curves that only rise or hold: no snap,
    // and the step stands. Else its path is solved in pieces at once, and
    // its own state kept when the path is continuous.
    const bool first = s.nconv == 0 && !s.crossed;
    if (first && !springs_past_fall()) return true;
    if (!least && !first) {
        if (!s.crossed) io::write_fmt(RUNFILE, F_JUMP, {TCUR, ratio});
        s.stepjump = c.head_movement(s.DU), r = Iter::Failed;
        return true;
    }
    bool jumped = false;
    if (!path_jumps(c, jumped, ISTAT)) return false;
    s.crossed = jumped;
    if (jumped) s.stepjump = c.head_movement(s.DU), r = Iter::Failed;
    return true;
}

// The end of a step's iterations. A step that diverged is halved like one
// that failed, every pile row back to rest. A converged step is accepted
// only when its state balances its loads and converged_step_holds. A step
// that passed a state that is not stable (converged beyond it, or not, or
// ended on a singular tangent under load) marks the load factor at which
// stability was lost and is halved to half the minimum increment, so that
// the loss is located within the minimum increment in any stepping; a step
// accepted at or beyond that factor clears the mark. False when the call
// must return.
bool step_accepted(CapSystem& c, Iter& r, bool& unstable, int& ISTAT) {
    StepState& s = c.state();
    unstable = false;
    if (r == Iter::Diverged) {
        WARMCLEAR();
        io::write_fmt(RUNFILE, F_DIVERGED, {TCUR});
        r = Iter::Failed;
    }
    // A singular tangent under load (a zero pivot) is the edge of the loss
    // of stability; at rest it is a degree of freedom without stiffness.
    if (r == Iter::Failed && KERR == KESING && s.nconv > 0) s.crossed = true;
    // A pile buckling on its own is a loss of stability at any load.
    if (r == Iter::Failed && piles_buckle(s)) s.crossed = true;
    if (r == Iter::Converged) {
        bool ok = true;
        if (!balanced(c, ok, ISTAT)) return false;
        if (!ok) r = Iter::Failed;
        else if (!converged_step_holds(c, r, ISTAT)) return false;
    }
    if (r == Iter::Failed && s.crossed) {
        unstable = true;
        if (s.tlost == 0.0 || TCUR < s.tlost) s.tlost = TCUR, s.jump = s.stepjump, s.lost = s.seen;
        else if (TCUR == s.tlost) s.jump = std::max(s.jump, s.stepjump);
        io::write_fmt(RUNFILE, F_UNSTABLE, {TCUR});
    }
    io::flush_unit(RUNFILE);
    return true;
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
    s.crossed = false;
    s.stepjump = 0.0;
    s.seen = {};
    s.whole = false;
    c.begin_step();
    // 3. Newton iterations; whether the step is accepted.
    Iter r = iterate(c, ISTAT);
    if (r == Iter::Return) return false;
    bool unstable = false;
    if (!step_accepted(c, r, unstable, ISTAT)) return false;
    // 4-5. Accepted: the step's displacement kept (a loss of stability seen
    //    below it was not one); else back to the last accepted step.
    s.last_converged = r == Iter::Converged;
    if (s.last_converged) keep_converged(c);
    if (s.last_converged && TCUR >= s.tlost) s.tlost = s.jump = 0.0, s.lost = {};
    s.U = s.Us;
    // The increment grows back after converged steps, not while a loss of
    // stability above them is being located.
    if (s.tlost > 0.0) s.sc.streak = 0;
    CAPSTEPEND(s.sc, TCUR, s.last_converged, s.step, unstable ? 0.5 * DTCMIN : DTCMIN);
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
    // 1. The error word the iterations change, for an answer not kept; the
    //    iterations of the band's last step, which the count adds to.
    const int kerr = KERR, band = s.iter;
    io::write_fmt(RUNFILE, F_SECOND);
    io::flush_unit(RUNFILE);
    // 2. Newton iterations at the full load from the band's displacement.
    c.save();
    s.sense = sense;
    s.U = s.Us;
    clear(s.dU), clear(s.DU);
    s.iter = 0;
    c.begin_step();
    TCUR = 1.0;
    s.crossed = false;
    const Iter r = iterate(c, ISTAT);
    if (r == Iter::Return) return false;
    const int second = s.iter;
    // 3. Kept when the sense holds at a state that balances the load and
    //    stands stable.
    bool ok = r == Iter::Converged && !s.crossed;
    if (ok && !balanced(c, ok, ISTAT)) return false;
    if (ok) {
        keep_converged(c);
        if (c.sense_holds(sense)) {
            s.U = s.Us;
            s.iter = band + second;
            io::write_fmt(RUNFILE, F_SECOND_KEPT, {second});
            io::flush_unit(RUNFILE);
            return true;
        }
    }
    // 4. Else the band's answer stays, its piles evaluated once more at it,
    //    so that the pile warnings (their counts, blocks and the rows past
    //    their peaks) are its own and not those of the answer left.
    c.restore();
    s.iter = band + second;
    KERR = kerr;
    io::write_fmt(RUNFILE, F_SECOND_LEFT, {second});
    io::flush_unit(RUNFILE);
    return c.reevaluate(ISTAT);
}

}  // namespace

bool positive_definite(const CAPMAT& T, const bool loaded[6], int n) {
    // 1. The loaded slots' block, scaled by the square roots of its diagonal.
    int idx[6], m = 0;
    for (int k = 1; k <= n; ++k)
        if (loaded[k - 1]) idx[m++] = k;
    double a[6][6], d[6];
    for (int i = 0; i < m; ++i) {
        d[i] = T(idx[i], idx[i]);
        if (!(d[i] > 0.0)) return false;
        d[i] = std::sqrt(d[i]);
    }
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) a[i][j] = T(idx[i], idx[j]) / (d[i] * d[j]);
    // 2. Elimination in order: every pivot positive (for a symmetric
    //    tangent, the Cholesky factorisation).
    for (int k = 0; k < m; ++k) {
        if (!(a[k][k] > 1.0e-12)) return false;
        for (int i = k + 1; i < m; ++i) {
            const double f = a[i][k] / a[k][k];
            for (int j = k + 1; j < m; ++j) a[i][j] -= f * a[k][j];
        }
    }
    return true;
}

double imbalance(const CapBalance& b, int n, double arm) {
    double rr = 0.0, qq = 0.0, kk = 0.0;
    for (int k = 1; k <= n; ++k) {
        const double w = b.moment[k - 1] ? 1.0 / arm : 1.0;
        if (!b.loaded[k - 1]) {
            qq += b.r(k) * w * b.r(k) * w;  // the reaction the given displacement takes
            continue;
        }
        rr += b.r(k) * w * b.r(k) * w;
        qq += b.q(k) * w * b.q(k) * w;
        kk += b.ku(k) * w * b.ku(k) * w;
    }
    if (!(rr > 0.0)) return std::isnan(rr) ? INFINITY : 0.0;
    const double d = qq > 0.0 ? qq : kk;
    return d > 0.0 ? std::sqrt(rr / d) : INFINITY;
}

bool run_load_steps(CapSystem& c, int& ISTAT) {
    StepState& s = c.state();
    while (s.sc.t <= 1.0)
        if (!load_step(c, ISTAT)) return false;
    return hold_written_sense(c, ISTAT);
}

}  // namespace zolan
