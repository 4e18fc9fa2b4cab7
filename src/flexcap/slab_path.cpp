// The stability of the slab's converged states and the equilibrium path
// beyond the last converged step: a limit of the slab on its piles is named
// only from converged states, never from an iteration that did not converge.
#include <cmath>

#include "flexcap/slab_analysis.h"
#include "flexcap/slab_program.h"
#include "model/warm_tables.h"
#include "report/fortran_format.h"

namespace zolan {

namespace {

const fmt::Format F_UNSTABLE_STEP(
    R"(("NOTE: STEP TO TCUR =",F10.4," CONVERGED TO A STATE THAT IS NOT STABLE (",I0," PIVOTS NOT POSITIVE), HALVED AND RETRIED"))");
const fmt::Format F_PATH_HEAD(
    R"((/,"PATH BEYOND THE LAST CONVERGED STEP AT TCUR =",F10.4,": ITS MOVEMENT HELD ALONG THAT STEP'S, THE LOAD FREE"))");
const fmt::Format F_PATH_STABLE(R"(("  MOVEMENT ",F5.1," TIMES THE LAST STEP'S: TCUR =",F10.4,", STABLE"))");
const fmt::Format F_PATH_LIMIT(
    R"(("  MOVEMENT ",F5.1," TIMES THE LAST STEP'S: TCUR =",F10.4,", NOT STABLE (",I0," PIVOTS NOT POSITIVE): THE RESISTANCE PEAKS BELOW IT"))");
const fmt::Format F_PATH_FAILED(R"(("  MOVEMENT ",F5.1," TIMES THE LAST STEP'S: DID NOT CONVERGE"))");

// Points of the path: the movement along the last step's held at 1, 2, 4, 8
// and 16 times that step's.
constexpr int NPATH = 5;

long nodal_size() { return static_cast<long>(FCCTRL.NDOFN) * FCCTRL.NPOIN; }

double dot(RTab& a, RTab& b) {
    double s = 0.0;
    for (long i = 1; i <= nodal_size(); ++i) s += a(i) * b(i);
    return s;
}

// The loads' change per unit of time into ELLOD: the loads at TTIME + 1 less
// those at TTIME (the loads that do not change with the factor cancel).
void reference_loads(int& ISTAT) {
    SlabControl& c = FCCTRL;
    RTab& L = FCTAB.ELLOD;
    const double t0 = c.TTIME;
    const long n = static_cast<long>(L.size());
    L.fill(0);
    c.TTIME = t0 + 1.0;
    FCLOAD(ISTAT);
    for (long i = 1; i <= n; ++i) L(i) = -L(i);
    c.TTIME = t0;
    if (ISTAT == 0) FCLOAD(ISTAT);
    for (long i = 1; i <= n; ++i) L(i) = -L(i);
}

// One point of the path: the state whose movement from ASDIS along DUPRV is
// `target` (DUPRV . TSDIS), the time TTIME free. Each iteration solves the
// tangent for the out-of-balance load (a) and for the loads' change per unit
// of time (b), and takes a + dt b with the dt that meets the target. The
// soil movement of the factor acts in the piles' residual but not in b, so
// that a case with soil movement converges more slowly. True when the point
// converged; false when it did not, or a status is set.
bool path_point(double target, RTab& FXINC, RTab& FXZERO, int& ISTAT) {
    SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    c.ITER = 0;
    c.KDIVG = c.KSING = 0;
    for (;;) {
        SlabIterate it;
        if (slab_stop(ISTAT)) return false;
        // 1. The out-of-balance load and the tangent's movement for it.
        if (!FCRESID(it, ISTAT)) return false;
        FCPRESC(FXINC);
        if (!FCINCR(FXINC, t.DSDIS, t.RCREF, it, ISTAT)) return false;
        // 2. The tangent's movement for the loads' change.
        reference_loads(ISTAT);
        if (ISTAT != 0 || !FCINCR(FXZERO, t.DSREF, t.RCREF, it, ISTAT)) return false;
        // 3. The change of time that holds the movement at its target.
        const double dt = (target - dot(t.DUPRV, t.TSDIS) - dot(t.DUPRV, t.DSDIS)) / dot(t.DUPRV, t.DSREF);
        if (!std::isfinite(dt)) return false;
        for (long i = 1; i <= nodal_size(); ++i) t.DSDIS(i) += dt * t.DSREF(i);
        FCVADD(t.TSDIS, t.DSDIS, nodal_size());
        c.TTIME += dt;
        // 4. The test of the increment.
        FCCONV(it);
        if (it.failed) return false;
        if (it.converged) return true;
        if (c.ITER > 1 && c.ITER > c.MAXITER) return false;
    }
}

}  // namespace

SlabState FCSTATE(RTab& FXINC, int& ISTAT) {
    SlabControl& c = FCCTRL;
    if (c.NNEGP == 0) return SlabState::Stable;
    // The tangent at the state itself, its movement and reactions aside so
    // that the step's own stand.
    SlabIterate it;
    if (!FCRESID(it, ISTAT)) return SlabState::Unjudged;
    FCPRESC(FXINC);
    const bool solved = FCINCR(FXINC, FCTAB.DSREF, FCTAB.RCREF, it, ISTAT);
    if (ISTAT != 0) return SlabState::Unjudged;
    if (c.KSING != 0) return SlabState::Unstable;
    if (!solved) return SlabState::Unjudged;
    return c.NNEGP == 0 ? SlabState::Stable : SlabState::Unstable;
}

SlabState FCSTABLE(RTab& FXINC, int& ISTAT) {
    const SlabState s = FCSTATE(FXINC, ISTAT);
    if (s == SlabState::Unstable) slab_note(F_UNSTABLE_STEP, {FCCTRL.TTIME, FCCTRL.NNEGP});
    return s;
}

SlabPath FCPATH(RTab& FXINC, double dtlast, double tfail, int& ISTAT) {
    SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    // 1. The last converged step's movement; none, no path.
    const double vv = dot(t.DUPRV, t.DUPRV);
    if (!(vv > 0.0) || !(dtlast > 0.0)) return SlabPath::Unknown;
    const double tback = c.TTIME;
    const int iback = c.ITER;
    RTab FXZERO;
    FXZERO.allocate(static_cast<std::size_t>(c.NDOFN), static_cast<std::size_t>(c.NVFIX > 0 ? c.NVFIX : 0));
    // 2. The points in turn from the last converged step, until one is not
    //    stable or stands at the failed step's factor.
    c.TTIME = c.TCONV;
    FCVSET(t.TSDIS, nodal_size(), 0.0);
    slab_note(F_PATH_HEAD, {c.TCONV});
    SlabPath out = SlabPath::Unknown;
    for (int k = 1; k <= NPATH && out == SlabPath::Unknown; ++k) {
        const double s = std::ldexp(1.0, k - 1);
        const bool converged = path_point(s * vv, FXINC, FXZERO, ISTAT);
        const SlabState state = converged && ISTAT == 0 ? FCSTATE(FXINC, ISTAT) : SlabState::Unjudged;
        if (ISTAT != 0) break;
        if (state == SlabState::Unjudged) {
            slab_note(F_PATH_FAILED, {s});
            break;
        }
        const bool stable = state == SlabState::Stable;
        if (stable) slab_note(F_PATH_STABLE, {s, c.TTIME});
        else slab_note(F_PATH_LIMIT, {s, c.TTIME, c.NNEGP});
        if (!stable) out = SlabPath::Limit;
        else if (c.TTIME >= tfail - 1e-9 * dtlast) out = SlabPath::Stands;  // at tfail within a rounding
    }
    // 3. The stepping's state back; piles whose numbers diverged from rest.
    if (c.KDIVG != 0) WARMCLEAR();
    FCVSET(t.TSDIS, nodal_size(), 0.0);
    c.TTIME = tback;
    c.ITER = iback;
    return out;
}

}  // namespace zolan
