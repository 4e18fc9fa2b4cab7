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
const fmt::Format F_PATH(
    R"((5X,"NOTE: LOAD STEP TO LOAD FACTOR ",F8.4," FOLLOWED ALONG ITS PATH IN ",I0," PIECES: ",A))");
const fmt::Format F_FOLLOWED(
    R"((5X,"NOTE: LOAD STEP TO LOAD FACTOR ",F8.4," NOT SOLVED: PATH FOLLOWED TO ",F8.4,", ",A))");
const fmt::Format F_FAST(
    R"((5X,"NOTE: LOAD STEP TO LOAD FACTOR ",F8.4," MOVED ",F8.2," TIMES AS FAR AS THE STEP BEFORE IT AT ITS RATE, SPRINGS HOLDING, HALVED"))");
const fmt::Format F_JUMP(
    R"((5X,"NOTE: LOAD STEP TO LOAD FACTOR ",F8.4," MOVED FROM ITS PREDICTION BY ",F8.2," TIMES THE PREDICTION, HALVED"))");

void clear(CAPVEC& v) { v.fill(0.0); }

// A converged step whose movement strays from its prediction by more than
// JUMPMAX of it is halved down to the minimum increment; there a stray of
// JUMPMIN has its path followed from the last accepted state in NPIECE
// pieces. (A pile crossing a point of its piecewise-linear curves within a
// step strays the step by up to the ratio of the two slopes less one: below
// JUMPMAX for the examples' and the everyday groups' curves, whose steps are
// so left as they were.) A step of the minimum increment that moves the cap
// JUMPBIG times its prediction and whose path cannot be followed has
// snapped: no smooth path of a stable group moves so much for so little.
constexpr double JUMPMAX = 1.0, JUMPMIN = 0.5, JUMPBIG = 100.0;
// A step that moves more than 1 + JUMPSEC times as far as the last accepted
// step at the same rate, while some spring holds (springs_hold), is judged
// as one that strayed from its prediction.
constexpr double JUMPSEC = 1.0;
constexpr double NOPRED = -1.0;  // a step with no prediction to measure it by
constexpr int NPIECE = 16;
// A piece of the path that does not converge is tried again in halves, down
// to PIECEDEPTH halvings; a path followed past a step that could not be
// solved takes at most MAXPIECES pieces, and such paths that do not reach
// their step's factor are followed at most MAXFOLLOW times in one solve (one
// that reaches it carries the stepping on by a step, as a converged step
// does, so that a fine stepping whose every step needs its path, a cap
// iteration limit of 1, ends where a coarse one does).
constexpr int PIECEDEPTH = 6;
constexpr int MAXPIECES = 64;
constexpr int MAXFOLLOW = 25;
// A piece whose state shows a limit is halved down to LIMITDEPTH halvings,
// so that the farthest stable state found lies close to the limit.
constexpr int LIMITDEPTH = 6;
// A limit located is probed past the state that showed it, in pieces of a
// PROBEPART-th of the path's pieces, at most PROBEPIECES of them: the path
// that climbs above its highest factor before it falls DIPTOL of the
// minimum increment below it had no limit there (climbs_past).
constexpr int PROBEPART = 8, PROBEPIECES = 16;
constexpr double DIPTOL = 1.0e-3;
// The iterations a piece of the path may take at least: the states near a
// limit, on the flat ends of curves, converge more slowly than a step.
constexpr int PATHITER = 50;
// A path followed to a factor takes pieces of a quarter of the movement the
// tangent at its start predicts for that factor: near a limit the path moves
// far more than that, and a piece must not pass a snap whole.
constexpr double PREDPIECES = 4.0;
// A piece of the path whose factor strays from the tangent's prediction by
// more than this share of it is halved.
constexpr double PIECESTRAY = 0.5;
// A step not converging: its residual not halved for STALLRUN iterations,
// judged from STALLMIN iterations on (a linear rate of 0.95 an iteration
// halves it in 14).
constexpr int STALLMIN = 30, STALLRUN = 20;
// An iterate back within this share of the iteration's increment at one of
// the latest iterates (two to four iterations earlier) has come round a
// cycle: the pile solves' own tolerances leave such a return short of exact.
// A converging iteration cannot come back so near: two iterations of a
// linear rate rho bring it back within (1/|rho| - 1) of its increment, so
// it would need a rate within 1E-6 of one, a million iterations.
constexpr double CYCLETOL = 1.0e-6;

// The iteration's residual m kept as the least so far when it halves it.
void note_residual(StepState& s, double m) {
    if (s.iter == 1 || m < 0.5 * s.mbest) s.mbest = m, s.ibest = s.iter;
}

// Whether the residual has stopped falling (see STALLRUN).
bool stalled(const StepState& s) { return s.iter >= STALLMIN && s.iter - s.ibest >= STALLRUN; }

// Whether the iterate U, TCUR has come back to one of the latest iterates
// of the same solve (within CYCLETOL of the iteration's own increment dU
// and factor change dt): an iteration that returns to where it was goes
// round the same cycle for ever (the kinks of the curves can hold Newton's
// method in such a cycle, which the stall test would end only after
// STALLMIN iterations, or never at the minimum increment). The iterate is
// kept among the latest.
bool cycles(const CapSystem& c, StepState& s, double dt) {
    bool back = false;
    const double step = c.head_movement(s.dU);
    for (int j = 2; j <= std::min(s.iter - 1, StepState::RECENT) && !back && step > 0.0; ++j) {
        const int at = (s.iter - 1 - j) % StepState::RECENT;
        CAPVEC d;
        for (int i = 1; i <= s.n; ++i) d(i) = s.U(i) - s.recentU[at](i);
        back = c.head_movement(d) <= CYCLETOL * step && std::abs(TCUR - s.recentT[at]) <= CYCLETOL * std::abs(dt);
    }
    const int at = (s.iter - 1) % StepState::RECENT;
    s.recentU[at] = s.U, s.recentT[at] = TCUR;
    return back;
}

// How far a converged step moved from its prediction (its movement after
// the first iteration, from the last accepted state's tangent, or at rest
// for the first step, with the step's whole change: its loads and the soil
// movement of its factor), against that prediction (`tan`): on a smooth path
// it falls with the increment; a kink or a jump within the step keeps it up.
// A step whose first iteration held the couplings of a point of definition
// has no prediction from it: the last accepted step's movement at the same
// rate stands for it, and the first and second steps have none (NOPRED).
// The first step's prediction is the tangent at rest, far too stiff for
// curves whose slope is unbounded at the origin: its stray is judged only
// with the springs its state reads (springs_hold). `sec` measures the
// movement against the last accepted step's at the same rate (0 for the
// first step): a step that starts where the tangent has all but vanished,
// just short of a limit, is predicted to move far and can snap through to
// a branch beyond as far as predicted, while the path behind it moved
// slowly. A step that moves the cap by no more than the resolution of its
// whole displacement (the convergence test's) has nothing to judge.
struct Stray {
    double tan = 0.0, sec = 0.0;
};
Stray step_stray(const CapSystem& c) {
    const StepState& s = const_cast<CapSystem&>(c).state();
    if (!s.predicted && (s.nconv < 2 || !(s.dtlast > 0.0))) return {NOPRED, 0.0};
    const bool last = s.nconv > 0 && s.dtlast > 0.0;
    const double f = last ? (TCUR - s.sc.tconv) / s.dtlast : 0.0;
    CAPVEC pred = s.dU1, rate, d, e;
    for (int i = 1; i <= s.n; ++i) {
        rate(i) = f * s.dUlast(i);
        if (!s.predicted) pred(i) = rate(i);
        d(i) = s.DU(i) - pred(i), e(i) = s.DU(i) - rate(i);
    }
    const double p = c.head_movement(pred), m = c.head_movement(s.DU), l = c.head_movement(rate);
    if (std::max(p, m) <= std::max(TOLREL * c.head_movement(s.U), s.lim.d)) return {};
    return {p > 0.0 ? c.head_movement(d) / p : 0.0, last && l > 0.0 ? c.head_movement(e) / l : 0.0};
}

// Whether, at the latest evaluation, some spring stands where its curve no
// longer rises: a p-y or torque spring past a fall of its curve
// (springs_past_fall), an axial head on a plateau, past a peak or beyond an
// end of its curve (AXHOLD), or a head twisted beyond an end of its torque
// curve. A path from rest along springs that all still rise cannot have
// passed a limit; one that ends with some holding can, once the group's
// geometry couples them (battered piles at their pull-out plateau).
bool springs_hold() {
    for (int r = 1; r <= std::min(NPILES, MAXPIL); ++r)
        if (AXHOLD(r) == 1) return true;
    return NFTORS > 0 || springs_past_fall();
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

// The start of an iteration: its count, the error word cleared, the
// progress message and the stop request (false on a stop, ISTAT set).
bool iteration_begins(CapSystem& c, int& ISTAT) {
    ++c.state().iter;
    KERR = 0;
    if (!c.stop_requested()) return true;
    ISTAT = ISSTOP;
    return false;
}

bool balanced(CapSystem& c, bool& ok, int& ISTAT, bool note);

// Whether the cap stands on an embedded pseudo-pile. Its springs rise from
// zero relative deflection with an unbounded slope (as y^(1/4) in stiff
// clay, y^(1/3) in soft clay), and the cap's turn sweeps the point of zero
// deflection along its depth as the load grows: at any state a node may
// stand at that point, its tangent there all but rigid. The tangent then
// predicts a step's movement far short of the path's (a smooth, rising
// path: the springs only rise), and a movement that has settled may still
// leave the node's force unbalanced.
bool pseudo_pile_cap() { return KCAPOP > 0 && KCAPLD == 1; }

// One Newton iteration of the current step at TCUR. The tangents of the
// iterates judge nothing: an iterate is not a state on the path.
Iter newton_iteration(CapSystem& c, int& ISTAT) {
    StepState& s = c.state();
    // 1-2. Count, progress message and stop request.
    if (!iteration_begins(c, ISTAT)) return Iter::Return;
    // 3. The residual at U, the step damped while it raised the residual.
    Iter r = Iter::Next;
    if (!c.evaluate(ISTAT, r) || !damp(c, ISTAT, r)) return r;
    // 4. The tangent; the residual's size kept for the next iteration's damping.
    r = c.tangent(ISTAT);
    s.mlast = c.residual_size();
    if (s.iter == 1) s.mfirst = s.mlast;
    note_residual(s, s.mlast);
    if (r != Iter::Next) return r;
    // 5. The increment (a singular tangent fails the step), added; its
    //    traces and the convergence test. The first iteration's movement is
    //    the step's prediction, except on a pseudo-pile's tangent.
    if (s.iter == 1) s.predicted = !pseudo_pile_cap();
    r = c.solve();
    if (r != Iter::Next) return r;
    for (int i = 1; i <= s.n; ++i) s.U(i) += s.dU(i), s.DU(i) += s.dU(i);
    if (s.iter == 1) s.dU1 = s.DU;
    r = c.test();
    // 6. A settled movement is a converged state only where it balances the
    //    step's loads: next to a spring at the cusp of its curve the movement
    //    settles long before the force does (a node's force changes without
    //    bound for a change of its deflection), so the iteration goes on; a
    //    step still unbalanced past the iteration limit fails.
    if (r == Iter::Converged) {
        bool ok = true;
        if (!balanced(c, ok, ISTAT, s.iter > MAXITC)) return Iter::Return;
        if (!ok) r = s.iter > MAXITC ? Iter::Failed : Iter::Next;
    }
    // 7. A step above the minimum increment whose residual has stopped
    //    falling is not converging: it fails now rather than at the
    //    iteration limit (it is halved, as one that reached the limit would
    //    be; a step of the minimum increment keeps every iteration). Nor is
    //    a step whose iterates go round a cycle, at any increment.
    const bool halvable = !least_step(s.sc, TCUR, DTCMIN);
    if (r == Iter::Next && halvable && stalled(s)) r = Iter::Failed;
    if (r == Iter::Next && cycles(c, s, 0.0)) r = Iter::Failed;
    return r;
}

// A converged step is accepted only when its state balances the step's
// loads, checked apart from the convergence test on the movement (which a
// run-away iterate meets once its movement is large enough): else, when
// `note`, a note on the runtime file. False when the call must return.
bool balanced(CapSystem& c, bool& ok, int& ISTAT, bool note) {
    StepState& s = c.state();
    CapBalance b;
    bool closed = true;
    if (!c.balance(b, closed, ISTAT)) return false;
    // A factor of round-off size (a path whose factor falls to nothing)
    // measured against the loads of a hundredth of the minimum increment.
    if (TCUR > 0.0 && TCUR < 0.01 * DTCMIN)
        for (int i = 1; i <= s.n; ++i) b.q(i) *= 0.01 * DTCMIN / TCUR;
    const double e = imbalance(b, s.n, s.reach > 0.0 ? s.reach : 1.0);
    ok = closed && e <= BALTOL;
    if (!ok && note) {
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
    WARMKEEP(NPILES + 1);
    c.keep();
}

// Newton iterations of the current step until it ends.
Iter iterate(CapSystem& c, int& ISTAT) {
    Iter r = Iter::Next;
    while (r == Iter::Next) r = newton_iteration(c, ISTAT);
    return r;
}

// Whether the converged state stands stable, in s.lastpd: judged on the last
// iteration's tangent, taken one converged increment short of the state;
// when that is not positive definite (across the kinks of the curves near a
// limit), the tangent at the state itself decides. False when the call must
// return.
bool state_stable(CapSystem& c, int& ISTAT) {
    StepState& s = c.state();
    s.lastpd = stable(c);
    if (s.lastpd) return true;
    const Iter t = c.tangent(ISTAT);
    if (t == Iter::Return) return false;
    s.lastpd = t == Iter::Next && stable(c);
    return true;
}

// ---- The path followed by the displacement ----
//
// Where load control cannot say what the path does (a step that cannot be
// solved even at the minimum increment, or a converged step at the minimum
// increment that jumped from its prediction), the path is followed from the
// last accepted state by driving the displacement that moves most, one
// piece at a time, the load factor following: the textbook way through a
// limit point. Each piece ends at a converged state that balances its loads;
// the states it finds say what the path does. A state that is not stable, or
// a load factor that falls from one state to the next, shows a limit; a path
// that reaches its goal with the factor rising through stable states shows
// none; a piece that cannot be solved shows nothing.

// What following the path found: its goal reached through stable states
// with a rising factor; a limit shown by its states; or nothing followed.
enum class Path { Passed, Limit, Unfollowed };

// The goal of a path followed: the load factor `t` (a step that could not be
// solved), or the point's displacement `v1` of a converged step's state in
// the slot that moves most (a step that jumped).
struct PathGoal {
    double t = 0.0;
    bool to_state = false;
    CAPVEC v1;
};

// Where the path stands: the cap's displacement and the factor.
struct PathPoint {
    CAPVEC U;
    double t = 0.0;
};

// The control of a piece: the factor driven to `target` (`factor`), or the
// point's movement from the piece's start projected on the direction w (in
// the slots whose loads are given, rotations weighed by the farthest head)
// driven to `target`.
struct PathControl {
    bool factor = false;
    double target = 0.0;
    CAPVEC w;     // the direction, weights included
    CAPVEC from;  // the point's displacement at the piece's start
};

// Whether slot i stands apart with nothing to move it: its tangent's column
// against the tangent's largest entry and (unless `loose`) its row, its
// residual and its rate against the largest load or residual, all nothing (a degree of freedom whose springs all stand on the flat
// ends of their curves, under no load: a mechanism the path need not move).
bool inert(const PathState& p, const CAPVEC& q, int n, int i, bool loose) {
    double big = 0.0, load = 0.0;
    for (int a = 1; a <= n; ++a) {
        load = std::max({load, std::abs(q(a)), std::abs(p.r(a))});
        for (int b = 1; b <= n; ++b) big = std::max(big, std::abs(p.T(a, b)));
    }
    const double tiny = 1.0e-12 * big;
    if (!p.loaded[i - 1]) return false;
    if (!loose && (std::abs(p.r(i)) > 1.0e-9 * load || std::abs(q(i)) > 1.0e-9 * load)) return false;
    for (int j = 1; j <= n; ++j)
        if ((!loose && std::abs(p.T(i, j)) > tiny) || std::abs(p.T(j, i)) > tiny) return false;
    return true;
}

// The bordered system of one iteration of the path: the point's movement dv
// and the factor's change dl for which the residual's linear part vanishes:
// in a slot whose load is given  sum_j T(i,j) dv_j - q_i dl = r_i, in one
// whose displacement is given  dv_i - d_i dl = r_i; and the control row. An
// inert slot keeps its place. False when the system is singular.
bool bordered_solve(const PathState& p, const CAPVEC& q, int n, const PathControl& ctl, CAPVEC& dv, double& dl,
                    bool loose = false) {
    // 1. The slots that take part; the system of their order plus one, the
    //    last unknown the factor's change.
    int idx[6], m = 0;
    for (int i = 1; i <= n; ++i)
        if (!inert(p, q, n, i, loose)) idx[m++] = i;
    const int mm = m + 1;
    double a[49] = {}, b[7] = {};
    for (int ii = 0; ii < m; ++ii) {
        const int i = idx[ii];
        b[ii] = p.r(i);
        for (int jj = 0; jj < m; ++jj) {
            const int j = idx[jj];
            a[ii + mm * jj] = p.loaded[i - 1] ? p.T(i, j) : (i == j ? 1.0 : 0.0);
        }
        a[ii + mm * m] = -(p.loaded[i - 1] ? q(i) : p.d(i));
    }
    if (ctl.factor) {
        a[m + mm * m] = 1.0;
        b[m] = ctl.target - TCUR;
    } else {
        b[m] = ctl.target;
        for (int j = 1; j <= n; ++j) b[m] -= ctl.w(j) * (p.v(j) - ctl.from(j));
        for (int jj = 0; jj < m; ++jj) a[m + mm * jj] = ctl.w(idx[jj]);
    }
    // 2. Solved; a singular system is tried once more with every slot left
    //    out whose stiffness is nothing (a mechanism that no increment in it
    //    can balance: its residual stays for the balance check to judge).
    if (MATINV(std::span<double>(a, 49), mm, mm) != 0)
        return !loose && bordered_solve(p, q, n, ctl, dv, dl, true);
    double x[7] = {};
    for (int i = 0; i < mm; ++i)
        for (int j = 0; j < mm; ++j) x[i] += a[i + mm * j] * b[j];
    clear(dv);
    for (int ii = 0; ii < m; ++ii) dv(idx[ii]) = x[ii];
    dl = x[m];
    return all_finite(std::span<const double>(x, static_cast<std::size_t>(mm)));
}

// The rate q of the residual per unit load factor at the state U, TCUR, in
// the slots whose loads are given, by a difference over a hundredth of the
// minimum increment (exact for the loads, which the factor scales; the soil
// movement and the distributed loads act through the piles). Leaves the
// latest evaluation at TCUR. False when the call must return; `ok` false
// when an evaluation failed. The error word starts clear, as at every
// iteration: a step that failed because a pile did not close leaves it
// set, and the path followed from the accepted state after it would read
// its own first evaluation as failed and follow nothing.
bool load_rate(CapSystem& c, CAPVEC& q, bool& ok, int& ISTAT) {
    const double t = TCUR, h = 0.01 * DTCMIN;
    PathState up, at;
    Iter r = Iter::Next;
    KERR = 0;
    TCUR = t + h;
    ok = c.evaluate(ISTAT, r);
    if (ok) c.path_state(up);
    TCUR = t;
    if (r == Iter::Return) return false;
    ok = ok && c.evaluate(ISTAT, r);
    if (r == Iter::Return) return false;
    if (!ok) return true;
    c.path_state(at);
    clear(q);
    for (int i = 1; i <= c.state().n; ++i) q(i) = at.loaded[i - 1] ? (up.r(i) - at.r(i)) / h : 0.0;
    return true;
}

// Newton iterations of one piece of the path from the current state under
// the control `ctl`, q the residual's rate. Converged, Failed, or Return
// when the call must return.
Iter path_piece(CapSystem& c, const CAPVEC& q, const PathControl& ctl, double& dl1, int& ISTAT) {
    StepState& s = c.state();
    // 1. The piece's sums cleared.
    s.iter = 0;
    clear(s.dU), clear(s.DU);
    c.begin_step();
    for (;;) {
        // 2. Count, progress message and stop request; the residual and the
        //    tangent at U and the factor.
        if (!iteration_begins(c, ISTAT)) return Iter::Return;
        Iter r = Iter::Next;
        if (!c.evaluate(ISTAT, r)) return r == Iter::Return ? r : Iter::Failed;
        r = c.tangent(ISTAT);
        if (r != Iter::Next) return r == Iter::Return ? r : Iter::Failed;
        note_residual(s, c.residual_size());
        // 3. The bordered increment, added to U and the factor; the test.
        PathState p;
        c.path_state(p);
        CAPVEC dv;
        double dl = 0.0;
        if (!bordered_solve(p, q, s.n, ctl, dv, dl)) return Iter::Failed;
        s.dU = c.origin_increment(dv);
        for (int i = 1; i <= s.n; ++i) s.U(i) += s.dU(i), s.DU(i) += s.dU(i);
        TCUR += dl;
        if (s.iter == 1) dl1 = dl;
        r = c.test();
        if (r == Iter::Diverged) WARMCLEAR();
        // A piece has at least PATHITER iterations, whatever the case's
        // limit, unless its residual has stopped falling (it is halved).
        if (r == Iter::Failed && s.iter < PATHITER) r = Iter::Next;
        if (r == Iter::Next && (stalled(s) || cycles(c, s, dl))) r = Iter::Failed;
        if (r != Iter::Next) return r == Iter::Converged ? r : Iter::Failed;
    }
}

// The state reached by a piece judged: evaluated once more at itself, it
// balances its loads (`ok`) and stands stable (`stable_here`). Leaves the
// residual's rate at the state in q for the next piece. False when the call
// must return.
bool judge_state(CapSystem& c, CAPVEC& q, bool& ok, bool& stable_here, int& ISTAT) {
    stable_here = false;
    if (!load_rate(c, q, ok, ISTAT)) return false;
    if (!ok) return true;
    if (!balanced(c, ok, ISTAT, false)) return false;
    if (!ok) return true;
    const Iter t = c.tangent(ISTAT);
    if (t == Iter::Return) return false;
    ok = t == Iter::Next;
    stable_here = ok && stable(c);
    return true;
}

// The point's displacement at the solver's current U.
CAPVEC point_now(const CapSystem& c) {
    PathState p;
    c.path_state(p);
    return p.v;
}

// The point's displacement at the cap's displacement U.
CAPVEC point_now_at(CapSystem& c, const PathPoint& at) {
    StepState& s = c.state();
    const CAPVEC u = s.U;
    s.U = at.U;
    const CAPVEC v = point_now(c);
    s.U = u;
    return v;
}

// The direction of the point's movement dv, weighed (rotations by the
// farthest head) and made a unit vector in that measure; `len` its length
// there (0: no movement). The slots whose displacements are given count
// too: where they alone move, driving the movement along them drives the
// factor (displacement control).
CAPVEC direction_of(const CapSystem& c, const PathState& p, const CAPVEC& dv, double& len) {
    const StepState& s = const_cast<CapSystem&>(c).state();
    CAPVEC w;
    clear(w);
    double ss = 0.0;
    for (int i = 1; i <= s.n; ++i) {
        const double wt = p.rotation[i - 1] ? std::max(s.reach, 1.0) : 1.0;
        w(i) = wt * wt * dv(i);
        ss += wt * wt * dv(i) * dv(i);
    }
    len = std::sqrt(ss);
    if (len > 0.0)
        for (int i = 1; i <= s.n; ++i) w(i) /= len;
    return w;
}

// The start of a path: the state at U, TCUR judged (q its rate; `unstable`
// when it balances its loads and is not stable), the direction to follow
// and the length of its pieces: toward the goal's state in NPIECE pieces,
// or the movement that the tangent predicts for the goal's factor. False
// when the call must return; `len` 0 when there is no path to follow.
bool path_start(CapSystem& c, const PathGoal& g, CAPVEC& q, CAPVEC& w, double& len, bool& unstable, int& ISTAT) {
    len = 0.0;
    bool ok = false, st = false;
    if (!judge_state(c, q, ok, st, ISTAT)) return false;
    // Rest shows no limit by its tangent on the way to a converged state:
    // curves that start flat (a liquefied layer's) leave it singular there,
    // and the group still takes load as it moves.
    unstable = ok && !st && !(g.to_state && !(TCUR > 0.0));
    if (!ok || unstable) return true;
    PathState p;
    c.path_state(p);
    CAPVEC dv;
    double dl = 0.0;
    if (g.to_state) {
        for (int i = 1; i <= c.state().n; ++i) dv(i) = g.v1(i) - p.v(i);
        w = direction_of(c, p, dv, len);
        len /= NPIECE;
        return true;
    }
    PathControl ctl;
    ctl.factor = true, ctl.target = g.t;
    if (!bordered_solve(p, q, c.state().n, ctl, dv, dl)) return true;
    w = direction_of(c, p, dv, len);
    len /= PREDPIECES;
    return true;
}

// One piece from the state `from` along w by the length h; where the
// factor would pass the full load, the full load itself from there. Puts
// the solver at the piece's state; `done` true when it converged, `dl1` the
// change of the factor that the tangent at `from` predicted. False when the
// call must return.
bool path_try(CapSystem& c, const PathPoint& from, const CAPVEC& q, const CAPVEC& w, double h, bool& done,
              double& dl1, int& ISTAT) {
    StepState& s = c.state();
    s.U = from.U, TCUR = from.t;
    PathControl ctl;
    ctl.w = w, ctl.target = h, ctl.from = point_now(c);
    Iter r = path_piece(c, q, ctl, dl1, ISTAT);
    if (r == Iter::Return) return false;
    if (r == Iter::Converged && TCUR > 1.0) {
        s.U = from.U, TCUR = from.t;
        ctl.factor = true, ctl.target = 1.0;
        double unused = 0.0;
        r = path_piece(c, q, ctl, unused, ISTAT);
        if (r == Iter::Return) return false;
        dl1 = TCUR - from.t;
    }
    done = r == Iter::Converged;
    return true;
}

// How far the point has come along the unit direction w from `from`.
double along(const CAPVEC& v, const CAPVEC& from, const CAPVEC& w, int n) {
    double a = 0.0;
    for (int i = 1; i <= n; ++i) a += w(i) * (v(i) - from(i));
    return a;
}

// The walk of a path (follow_path): its rate q and direction w at the
// farthest stable state, its start v0 and first direction w0, the pieces'
// length and the whole length to a state; the halvings in force, the pieces
// that failed; a limit shown at `alimit` along w0 by the state `over` (with
// its rate qover), still bracketed; the highest factor found.
struct Walk {
    CAPVEC q, w, v0, w0, qover;
    double len = 0.0, total = 0.0, alimit = 0.0, peak = 0.0;
    int depth = 0, fails = 0;
    bool limit = false;
    PathPoint over;
};

// How a piece of the walk ended.
enum class Piece { Failed, Halved, Stable, Limit };

// One piece of the walk from `best`, its length the walk's halved `depth`
// times, its state judged: Failed (not converged or not balanced); Limit (a
// state not stable, or a factor fallen below best's: the limit recorded in
// the walk, `over` that state); Halved (a stable state whose factor strays
// from the tangent's prediction by more than PIECESTRAY of it: it crossed a
// bend of the path, a peak and a dip can lie within it); else Stable, the
// solver at the state, its rate in qn. The halvings that follow are the
// caller's. False when the call must return.
bool walk_piece(CapSystem& c, Walk& k, const PathPoint& best, Piece& e, CAPVEC& qn, int& ISTAT) {
    StepState& s = c.state();
    bool done = false, ok = false, st = false;
    double dl1 = 0.0;
    if (!path_try(c, best, k.q, k.w, k.len / (1 << k.depth), done, dl1, ISTAT)) return false;
    if (done && !judge_state(c, qn, ok, st, ISTAT)) return false;
    e = Piece::Failed;
    if (!done || !ok) return true;
    k.peak = std::max(k.peak, TCUR);
    if (!st || TCUR < best.t - 1.0e-9 * std::max(best.t, DTCMIN)) {
        k.limit = true, k.alimit = along(point_now(c), k.v0, k.w0, s.n), k.over = {s.U, TCUR}, k.qover = qn;
        e = Piece::Limit;
        return true;
    }
    const double dl = TCUR - best.t;
    const bool strays = std::abs(dl - dl1) > PIECESTRAY * std::max({std::abs(dl1), std::abs(dl), 1.0e-3 * DTCMIN});
    e = strays && k.depth < LIMITDEPTH ? Piece::Halved : Piece::Stable;
    return true;
}

// Whether the path climbs again past the state `k.over` that showed a
// limit: pieces of a PROBEPART-th of the walk's length from it along w, at
// most PROBEPIECES of them, until one reaches a stable state that balances
// its loads with its factor above the highest the path has found (it
// climbs), or one fails, or a factor falls below that highest by more than
// DIPTOL of the minimum increment (it does not). At a kink of the curves (a
// pile passing the peak of its axial curve while the others still rise)
// the tangent can turn for a stretch, the factor even dip by a millionth,
// and the path rise again: a dip that shallow is far below the resolution
// the stepping is asked for, load control passes it in any stepping, and it
// is no limit. The state reached in `at`, its rate in `qa`. False when the
// call must return.
bool climbs_past(CapSystem& c, const Walk& k, bool& climbs, PathPoint& at, CAPVEC& qa, int& ISTAT) {
    PathPoint from = k.over;
    CAPVEC q = k.qover;
    climbs = false;
    for (int i = 0; i < PROBEPIECES; ++i) {
        bool done = false, ok = false, st = false;
        double dl1 = 0.0;
        if (!path_try(c, from, q, k.w, k.len / PROBEPART, done, dl1, ISTAT)) return false;
        if (done && !judge_state(c, qa, ok, st, ISTAT)) return false;
        if (!done || !ok || TCUR < k.peak - DIPTOL * DTCMIN) return true;
        at = from = {c.state().U, TCUR}, q = qa;
        climbs = st && TCUR > k.peak + 1.0e-9 * std::max(k.peak, DTCMIN);
        if (climbs) return true;
    }
    return true;
}

// A stable piece taken: a limit shown short of it stays bracketed and the
// pieces go on halving toward it (a bisection, ended at LIMITDEPTH
// halvings); a stable state past it shows that it was none; else the
// pieces grow back after each calm one. The direction turns to the piece's
// movement from `vb`, the point at the last best state.
void walk_on(const CapSystem& c, Walk& k, const CAPVEC& vb, const CAPVEC& qn, PathPoint& best) {
    const StepState& s = const_cast<CapSystem&>(c).state();
    const CAPVEC v = point_now(c);
    if (k.limit && along(v, k.v0, k.w0, s.n) > k.alimit) k.limit = false;
    k.depth += k.limit ? 1 : k.depth > 0 ? -1 : 0;
    PathState p;
    c.path_state(p);
    CAPVEC dv;
    for (int i = 1; i <= s.n; ++i) dv(i) = v(i) - vb(i);
    double moved = 0.0;
    const CAPVEC wn = direction_of(c, p, dv, moved);
    if (moved > 0.0) k.w = wn;
    best = {s.U, TCUR}, k.q = qn;
}

// The path followed from the last accepted state toward the goal (see
// above); `best` the farthest stable state it found with a rising factor.
// False when the call must return.
bool follow_path(CapSystem& c, const PathGoal& g, Path& out, PathPoint& best, int& npieces, int& ISTAT) {
    StepState& s = c.state();
    out = Path::Unfollowed, npieces = 0;
    best = {s.Us, s.sc.tconv};
    s.U = s.Us, TCUR = s.sc.tconv;
    // 1. The start: the direction and the pieces' length. The last accepted
    //    state itself, judged by the tangent at it, not stable: the limit is
    //    there.
    Walk k;
    bool unstable = false;
    if (!path_start(c, g, k.q, k.w, k.len, unstable, ISTAT)) return false;
    if (unstable) out = Path::Limit;
    if (!(k.len > 0.0)) return true;
    k.v0 = point_now(c), k.w0 = k.w, k.total = k.len * NPIECE, k.peak = best.t;
    // 2. Piece after piece, each along the direction of the last: a piece
    //    that does not converge or balance is tried again in halves, down to
    //    PIECEDEPTH halvings; one that strays, or shows a limit, in halves
    //    down to LIMITDEPTH halvings (a limit so located).
    while (npieces < MAXPIECES && k.fails <= PIECEDEPTH) {
        const CAPVEC vb = point_now_at(c, best);
        Piece e = Piece::Failed;
        CAPVEC qn;
        if (!walk_piece(c, k, best, e, qn, ISTAT)) return false;
        ++npieces;
        if (e == Piece::Failed) ++k.fails;
        if (e == Piece::Failed || e == Piece::Halved || (e == Piece::Limit && k.depth < LIMITDEPTH)) {
            ++k.depth;
            continue;
        }
        const bool located = k.limit && k.depth >= LIMITDEPTH;
        if (e == Piece::Stable) walk_on(c, k, vb, qn, best);
        // 3. A limit located: probed one piece past the state that showed it.
        if (located) {
            bool climbs = false;
            PathPoint at;
            CAPVEC qa;
            if (!climbs_past(c, k, climbs, at, qa, ISTAT)) return false;
            ++npieces;
            if (!climbs) break;
            best = at, k.q = qa, k.limit = false, k.depth = 0, k.peak = at.t;
        }
        // 4. The goal: the factor reached, or the state's displacement.
        const bool there =
            g.to_state ? along(point_now(c), k.v0, k.w0, s.n) >= k.total * (1.0 - 1.0e-9) : TCUR >= std::min(g.t, 1.0);
        if (there && !k.limit) {
            out = Path::Passed;
            return true;
        }
    }
    if (k.limit) out = Path::Limit;
    return true;
}

// The farthest stable state a path found taken as the step's own: the
// solver evaluated at it, so that what it keeps is that state's. False when
// the call must return.
bool take_state(CapSystem& c, const PathPoint& best, Iter& r, int& ISTAT) {
    StepState& s = c.state();
    s.U = best.U, TCUR = best.t;
    for (int i = 1; i <= s.n; ++i) s.DU(i) = s.U(i) - s.Us(i);
    if (!c.reevaluate(ISTAT)) return false;
    if (c.tangent(ISTAT) == Iter::Return) return false;
    r = Iter::Converged;
    return true;
}

// A limit shown by a path followed within the step to the factor t1: the
// stepping ends at the farthest stable state found below it, at the factor
// `tbest` (or the last accepted one), stability lost just past it: within
// half the minimum increment, where the path located the limit (not above
// t1, the step's factor, when t1 lies beyond that state), not at a factor
// the stepping happened to try; with the movement `jump` of a state found
// beyond it (0 none). A converged step that snapped can stand below the
// path's peak (the factor rose past t1 and fell back to it): the loss then
// lies just past the peak, never at or below the state reported as the
// last stable one, which would clear it as none.
void end_at_limit(StepState& s, double t1, double tbest, double jump) {
    const double tb = std::max(tbest, s.sc.tconv);
    s.ended = true;
    s.tlost = t1 > tb ? std::min(t1, tb + 0.5 * DTCMIN) : tb + 0.5 * DTCMIN, s.jump = jump, s.lost = s.seen;
}

// A step of the minimum increment that could not be solved: the path
// followed from the last accepted state to the step's factor. The farthest
// stable state it found is taken as the step's (r Converged, at the factor
// reached); a limit shown by its states ends the stepping there, stability
// lost at the step's factor. A path that finds nothing leaves the step
// failed: a failure to solve, never a limit. False when the call must
// return.
bool follow_failed_step(CapSystem& c, Iter& r, bool& unstable, int& ISTAT) {
    StepState& s = c.state();
    const double t1 = TCUR;
    PathGoal g;
    g.t = t1;
    Path out = Path::Unfollowed;
    PathPoint best;
    int npieces = 0;
    // The path starts at the accepted state: its piles start from the
    // states that state left, not from those of the attempt that failed
    // (whose rows, driven far past the path, need not even close again),
    // and that attempt's error word (a pile that did not close, a singular
    // tangent) is no verdict on the start's own evaluations; it is the
    // step's again when the path finds no state beyond the accepted one.
    const int kerr = KERR;
    WARMBACK(NPILES + 1);
    KERR = 0;
    if (!follow_path(c, g, out, best, npieces, ISTAT)) return false;
    if (out != Path::Passed) ++s.followed;
    // A limit needs a state below it: from rest with no stable state found
    // on the way (a load out of all scale), nothing was followed.
    if (out == Path::Limit && s.nconv == 0 && !(best.t > 0.0)) out = Path::Unfollowed;
    const char* what = out == Path::Limit    ? "ITS STATES SHOW A LIMIT"
                       : out == Path::Passed ? "ITS STATES STABLE"
                       : best.t > s.sc.tconv ? "STABLE AS FAR AS IT WAS FOLLOWED"
                                             : "NOT FOLLOWED";
    io::write_fmt(RUNFILE, F_FOLLOWED, {t1, best.t, what});
    if (out == Path::Limit) end_at_limit(s, t1, best.t, 0.0), unstable = true;
    if (best.t > s.sc.tconv) return take_state(c, best, r, ISTAT);
    // The step stays failed as it failed: its error word (a pile that did
    // not close) is the one the outcome reads, not the path's.
    s.U = s.Us, TCUR = t1, KERR = kerr;
    return true;
}

// Whether the path of a converged step, from the last accepted state to its
// state, loses its stability: the path followed from there in NPIECE pieces
// of the slot that moves most (follow_path). A limit shown by its states is
// a loss of stability within the step: the farthest stable state found
// before it is taken as the step's and the stepping ends there. A path that
// cannot be followed leaves the step's own state standing unless it moved
// JUMPBIG times its prediction (`ratio`), a snap. Else the step's state is
// put back, its piles evaluated once more at it. False when the call must
// return.
bool path_jumps(CapSystem& c, double ratio, Iter& r, int& ISTAT) {
    StepState& s = c.state();
    const double t1 = TCUR, moved = c.head_movement(s.DU);
    // 1. The goal: the step's state at the point.
    PathState p;
    c.path_state(p);
    PathGoal g;
    g.to_state = true;
    g.v1 = p.v;
    c.save();
    Path out = Path::Unfollowed;
    PathPoint best;
    int npieces = 0;
    if (!follow_path(c, g, out, best, npieces, ISTAT)) return false;
    const bool jumped = out == Path::Limit || (out == Path::Unfollowed && ratio >= JUMPBIG);
    const char* what = out == Path::Limit    ? "ITS STATES SHOW A LIMIT"
                       : out == Path::Passed ? "ITS STATES STABLE, THE STEP KEPT"
                       : jumped              ? "NOT FOLLOWED, ITS JUMP TAKEN FOR A SNAP"
                                             : "NOT FOLLOWED, THE STEP KEPT";
    io::write_fmt(RUNFILE, F_PATH, {t1, npieces, what});
    // 2. A snap: the stepping ends at the farthest stable state before it.
    if (jumped) {
        end_at_limit(s, t1, best.t, moved);
        io::write_fmt(RUNFILE, F_UNSTABLE, {t1});
        if (best.t > s.sc.tconv) return take_state(c, best, r, ISTAT);
        s.U = s.Us, TCUR = t1, r = Iter::Failed;
        return true;
    }
    // 3. Else the step's state back.
    c.restore();
    TCUR = t1;
    return c.reevaluate(ISTAT);
}

// What a converged step that balances its loads needs before it is
// accepted: a stable state, the peaks its piles pass located within the
// minimum increment, and no jump. A step that moved far from its
// prediction is halved down to the minimum increment; there its path is
// followed (path_jumps) and it is accepted when the path shows no limit. A
// step with no prediction to measure it by, or the first step, has its path
// followed at once where some spring stands where its curve no longer rises
// (springs_hold). False when the call must return; `r` Failed when the step
// is not accepted.
bool converged_step_holds(CapSystem& c, Iter& r, int& ISTAT) {
    StepState& s = c.state();
    const bool least = least_step(s.sc, TCUR, DTCMIN);
    // 1. A converged state that is not stable.
    if (!state_stable(c, ISTAT)) return false;
    if (!s.lastpd) {
        s.crossed = true, s.stepjump = c.head_movement(s.DU), s.lost = s.seen, r = Iter::Failed;
        return true;
    }
    // 2. A pile past or back from the peak of its axial curve.
    if (const int row = peak_change(s); row > 0 && !least) {
        io::write_fmt(RUNFILE, F_PEAK, {TCUR, row});
        r = Iter::Failed;
        return true;
    }
    // 3. A step that strayed from its prediction, or has none; or that
    //    moved far beyond the path's rate behind it with springs holding.
    const Stray j = step_stray(c);
    const double ratio = j.tan;
    const bool unmeasured = s.nconv == 0 || ratio == NOPRED;
    const bool strays = ratio > (least ? JUMPMIN : JUMPMAX) || unmeasured;
    if (!strays && !(j.sec > JUMPSEC)) return true;
    const bool hold = springs_hold();
    if (!hold && (!strays || unmeasured)) return true;
    if (!least && !unmeasured) {
        if (strays) io::write_fmt(RUNFILE, F_JUMP, {TCUR, ratio});
        else io::write_fmt(RUNFILE, F_FAST, {TCUR, 1.0 + j.sec});
        s.stepjump = c.head_movement(s.DU), r = Iter::Failed;
        return true;
    }
    // 4. Its path followed.
    return path_jumps(c, std::max(ratio, j.sec), r, ISTAT);
}

// The end of a step's iterations. A step that diverged is halved like one
// that failed, every pile row back to rest. A converged step is accepted
// only when its state balances its loads and converged_step_holds. A
// converged step whose state or path shows a loss of stability marks the
// load factor at which stability was lost; a converged state that is not
// stable is halved to half the minimum increment, so that the loss is
// located within the minimum increment in any stepping; a step accepted at
// or beyond that factor clears the mark. A step that could not be solved is
// never a limit by itself. False when the call must return.
bool step_accepted(CapSystem& c, Iter& r, bool& unstable, int& ISTAT) {
    StepState& s = c.state();
    unstable = false;
    if (r == Iter::Diverged) {
        WARMCLEAR();
        io::write_fmt(RUNFILE, F_DIVERGED, {TCUR});
        r = Iter::Failed;
    }
    if (r == Iter::Converged && !converged_step_holds(c, r, ISTAT)) return false;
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
    c.begin_step();
    // 3. Newton iterations; whether the step is accepted. A step that cannot
    //    be solved even at the minimum increment has its path followed.
    Iter r = iterate(c, ISTAT);
    if (r == Iter::Return) return false;
    bool unstable = false;
    if (!step_accepted(c, r, unstable, ISTAT)) return false;
    const bool last_try = r == Iter::Failed && !unstable && least_step(s.sc, TCUR, DTCMIN);
    if (last_try && !s.ended && s.tlost == 0.0 && s.followed < MAXFOLLOW && !follow_failed_step(c, r, unstable, ISTAT))
        return false;
    // 4-5. Accepted: the step's displacement kept (a loss of stability seen
    //    below it was not one); else back to the last accepted step.
    s.last_converged = r == Iter::Converged;
    if (s.last_converged) keep_converged(c);
    else WARMBACK(NPILES + 1);
    if (s.last_converged && TCUR >= s.tlost) s.tlost = s.jump = 0.0, s.lost = {};
    s.U = s.Us;
    // The increment grows back after converged steps, not while a loss of
    // stability above them is being located.
    if (s.tlost > 0.0) s.sc.streak = 0;
    // A limit shown by the path followed, or a snap shown by its states, ends
    // the stepping at once: the loss is located within the step.
    CAPSTEPEND(s.sc, TCUR, s.last_converged, s.step, s.ended ? INFINITY : unstable ? 0.5 * DTCMIN : DTCMIN);
    if (s.ended) s.sc.t = 2.0;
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
    const Iter r = iterate(c, ISTAT);
    if (r == Iter::Return) return false;
    const int second = s.iter;
    // 3. Kept when the sense holds at a state that balances the load and
    //    stands stable.
    bool ok = r == Iter::Converged;
    if (ok && !balanced(c, ok, ISTAT, true)) return false;
    if (ok && !state_stable(c, ISTAT)) return false;
    ok = ok && s.lastpd;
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
    // A moving soil pulls the piles with forces of the order of those the
    // tangent gives for the cap's movement (the cap follows the soil): a
    // small load beside it (a step's share of a dead load) is no measure of
    // the residual the piles' closure leaves.
    const double d = b.moving ? qq + kk : qq > 0.0 ? qq : kk;
    return d > 0.0 ? std::sqrt(rr / d) : INFINITY;
}

PileControls pile_stage_controls(int kwarn, double whole) {
    PileControls c = pile_controls(0, 1, kwarn);
    const double aim = 1.0e-2 * TOLREL * whole;
    if (c.tangent == 0) c.lat.tolfine = std::clamp(aim, 1.0e-6 * TOLLLP, 1.0e-3 * TOLLLP);
    return c;
}

Iter convergence_test(int iter, const CapMeasure& inc, const CapMeasure& tot, const CapMeasure& mx, double reach,
                      const AbsoluteLimits& lim, const CapMeasure& roundoff) {
    if (iter == 1) return Iter::Next;
    const MoveVerdict v = MOVECONV(inc, tot, TOLREL, reach, lim, roundoff);
    const bool moved = v.moved || (KABSTL == 1 && mx.d <= TOLDSP);
    const bool turned = v.turned || (KABSTL == 1 && mx.r <= TOLROT);
    if (moved && turned) return Iter::Converged;
    return iter > MAXITC ? Iter::Failed : Iter::Next;
}

bool run_load_steps(CapSystem& c, int& ISTAT) {
    StepState& s = c.state();
    while (s.sc.t <= 1.0)
        if (!load_step(c, ISTAT)) return false;
    return hold_written_sense(c, ISTAT);
}

}  // namespace zolan
