// Force vector and tangent matrix of all pile rows about the cap origin,
// each row on its thread into its own slot, the slots summed in row order.
#include "group/pile_row_loops.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <omp.h>

#include "group/group_services.h"
#include "group/pile_axes.h"
#include "model/case_tables.h"
#include "model/pile_rows.h"
#include "model/pile_tables.h"
#include "model/section_lookup.h"
#include "model/pile_warnings.h"
#include "model/run_state.h"
#include "pile/axial_head.h"
#include "pile/node_mesh.h"
#include "report/run_files.h"

namespace zolan {

namespace {

// Per-row slots: the row's term of the sum about the origin, and whether
// the row's response ended with its status word clear.
Table1<CAPVEC, MAXPIL> rowforce;
Table1<CAPMAT, MAXPIL> rowstiff;
Table1<CAPMAT, MAXPIL> rowsecant;
Table1<int, MAXPIL> rowclear;

// Work areas of the pile response, one per thread of a loop (a call zeroes
// every array it uses, so a work area carries nothing from row to row but
// the sand-type curves' breakpoints and the stiff clay's peaks, each kept
// with the values it was formed from and formed again when any of them
// differs).
std::vector<std::unique_ptr<Llp3dWork>> work;
std::vector<std::unique_ptr<Llp2dWork>> work2d;

// Room for n threads; taken at the run reset (or by the first loop of a
// test that runs no reset), never inside a loop.
void take_work(int n) {
    while (static_cast<int>(work.size()) < n) work.push_back(std::make_unique<Llp3dWork>());
    while (static_cast<int>(work2d.size()) < n) work2d.push_back(std::make_unique<Llp2dWork>());
}

// The processors of the rule: the machine's or the runtime's count, the
// larger, within the runtime's thread limit (OMP_THREAD_LIMIT), so that the
// count chosen, and the one the timing lines report, is the one the loop gets.
int processors() {
    return std::min(std::max({omp_get_num_procs(), omp_get_max_threads(), 1}), std::max(omp_get_thread_limit(), 1));
}

// L^T v and L^T K L with every sum taken from its first term on.
CAPVEC lever_force(const PileTransform& t, const CAPVEC& f) {
    CAPVEC s;
    for (int i = 1; i <= 6; ++i) {
        double a = 0.0;
        for (int k = 1; k <= 6; ++k) a += t.LT(i, k) * f(k);
        s(i) = a;
    }
    return s;
}

CAPMAT lever_stiffness(const PileTransform& t, const CAPMAT& K) {
    CAPMAT KL, S;
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            double a = 0.0;
            for (int k = 1; k <= 6; ++k) a += K(i, k) * t.L(k, j);
            KL(i, j) = a;
        }
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            double a = 0.0;
            for (int k = 1; k <= 6; ++k) a += t.LT(i, k) * KL(k, j);
            S(i, j) = a;
        }
    return S;
}

CAPVEC head_displacement(const PileTransform& t, const CAPVEC& U) {
    CAPVEC d;
    for (int i = 1; i <= 6; ++i) {
        double a = 0.0;
        for (int k = 1; k <= 6; ++k) a += t.L(i, k) * U(k);
        d(i) = a;
    }
    return d;
}

// The row loop of both sums: body(row, work, report) on the threads of the
// rule, the work area of the row's thread. The evaluations of an iteration
// (KFLAG 0) and the print passes (KFLAG 1) end at a stop request; the
// passes that store results for the estimation points always run every row.
template <class Work, class Body>
void row_loop(std::vector<std::unique_ptr<Work>>& areas, int& ISTAT, Body&& body, int rows = -1,
              int* kerr = nullptr) {
    if (rows < 0) rows = NPILES;
    const int n = SETTHR(NTHRREQ, rows, 0);
    take_work(n);
    for_pile_rows(
        1, rows, n, ISTAT, kerr ? *kerr : KERR,
        [&](int row, RowReport& rep) {
            Work& w = *areas[static_cast<std::size_t>(omp_get_thread_num())];
            w.report = &rep;
            body(row, w, rep);
        },
        KFLAG == 0 || KFLAG == 1);
}

// A plane row's head displacement in row axes (axial, lateral, rotation):
// T U for its transform T.
ROWVEC3 plane_head(const ROWMAT3& T, const CAPVEC& U) {
    ROWVEC3 d;
    for (int i = 1; i <= 3; ++i) d(i) = T(i, 1) * U(1) + T(i, 2) * U(2) + T(i, 3) * U(3);
    return d;
}

// The warning pass over rows 1..rows: the pile-warning scratch written
// afresh, the counters and the peak marks cleared, then read(row, work,
// report) on each row, the blocks folded in row order. Not stoppable: the
// rows are read in a moment, and a stop request is left to the pass after.
template <class Work, class Read>
void warning_pass(std::vector<std::unique_ptr<Work>>& areas, int rows, Read&& read) {
    NAXWBR = NAXWPO = NFTORS = 0;
    AXPEAK.fill(0);
    AXHOLD.fill(0);
    io::open_unit(WARNSCR, FAXWARN, {io::Access::Write});
    if (rows >= 1) {
        const int n = SETTHR(NTHRREQ, rows, 0);
        take_work(n);
        int status = 0, kerr = 0;
        for_pile_rows(1, rows, n, status, kerr, [&](int row, RowReport& rep) {
            Work& w = *areas[static_cast<std::size_t>(omp_get_thread_num())];
            w.report = &rep;
            read(row, w, rep.istat);
        });
    }
    io::close_unit(WARNSCR);
}

// One plane row: its pile's response at its head displacement in row axes,
// times the row's piles back at the origin (all zero when the row's status
// is set).
CAPVEC plane_row(const PileControls& ctl, int row, const CAPVEC& U, Llp2dWork& w, int& ISTAT) {
    // 1. The head displacement in row axes; the transform for the print pass.
    const ROWMAT3 T = PLNTR(row);
    const ROWVEC3 d = plane_head(T, U);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) w.T(i, j) = T(j, i);
    // 2. The pile's axial force, lateral force and moment.
    const ROWVEC3 r = PILE2D(ctl, row, d, w, ISTAT);
    // 3. T^T (n N, n V, n M).
    const double n = PMULT(row), a = n * r(1), l = n * r(2), m = n * r(3);
    CAPVEC f;
    f.fill(0.0);
    for (int i = 1; i <= 3; ++i) f(i) = T(1, i) * a + T(2, i) * l + T(3, i) * m;
    return f;
}

// One plane row's tangent at the origin, n T^T k T, k the tangent of its
// pile at its head displacement T U; in the first three slots of a cap matrix.
CAPMAT plane_row_tangent(const PileControls& ctl, int row, const CAPVEC& U, Llp2dWork& w, int& ISTAT) {
    const ROWMAT3 T = PLNTR(row);
    const ROWMAT3 k = PSTIFF2D(ctl, row, plane_head(T, U), w, ISTAT);
    const double n = PMULT(row);
    CAPMAT J;
    J.fill(0.0);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            double a = 0.0;
            for (int p = 1; p <= 3; ++p)
                for (int q = 1; q <= 3; ++q) a += T(p, i) * k(p, q) * T(q, j);
            J(i, j) = n * a;
        }
    return J;
}

// A force sum over the rows: each row's term f(row, U, work, status) on its
// thread into its slot, then the first ncomp components summed in row order
// up to the first row whose status was set. The region's wall time is added
// to `timer`.
template <class Work, class RowForce>
CAPVEC force_sum(std::vector<std::unique_ptr<Work>>& areas, int ncomp, double& timer, int& ISTAT, RowForce&& f,
                 const CAPVEC& U) {
    // 1. Nothing before the rows answer.
    CAPVEC F;
    F.fill(0.0);
    if (NPILES < 1) return F;
    const CAPVEC u = U;
    const double t0 = omp_get_wtime();
    // 2. Each row on its thread into its slot.
    row_loop(areas, ISTAT, [&](int row, Work& w, RowReport& rep) {
        rowclear(row) = 0;
        rowforce(row) = f(row, u, w, rep.istat);
        rowclear(row) = rep.istat == 0 ? 1 : 0;
    });
    timer += omp_get_wtime() - t0;
    // 3. The sum in row order, up to the first row whose evaluation failed.
    for (int row = 1; row <= NPILES && rowclear(row) == 1; ++row)
        for (int i = 1; i <= ncomp; ++i) F(i) += rowforce(row)(i);
    return F;
}

// A tangent sum over the rows: each row's matrix k(row, U, work, status)
// about the origin on its thread into its slot, then every row's summed in
// row order. The region's wall time goes to TPARAL while KFLAG is 0, else to
// TPRINT.
template <class Work, class RowTangent>
CAPMAT tangent_sum(std::vector<std::unique_ptr<Work>>& areas, int& ISTAT, RowTangent&& k, const CAPVEC& U) {
    CAPMAT K;
    K.fill(0.0);
    if (NPILES < 1) return K;
    const CAPVEC u = U;
    const double t0 = omp_get_wtime();
    // 1. Each row: its matrix at the origin.
    row_loop(areas, ISTAT, [&](int row, Work& w, RowReport& rep) { rowstiff(row) = k(row, u, w, rep.istat); });
    (KFLAG == 0 ? TPARAL : TPRINT) += omp_get_wtime() - t0;
    // 2. The sum of every row in row order.
    for (int row = 1; row <= NPILES; ++row)
        for (int j = 1; j <= 6; ++j)
            for (int i = 1; i <= 6; ++i) K(i, j) += rowstiff(row)(i, j);
    return K;
}

// A pile head's lateral rest, in diameters: a head this near it swayed about
// by the iteration stands where springs rising from zero as a power of the
// deflection are far steeper than anywhere else on them.
constexpr double HEADREST = 1.0e-3;

// The least sway of a pile head, as a fraction of the head's own movement
// (its settlement, sway and turns levered by its diameter), that is a
// deflection of its springs rather than the round-off of that movement: the
// heads of a group that maps onto itself stand at their lateral rest to
// within round-off (1E-22 in beside a settlement of 2E-4 in), and a secant
// taken from such a sway is the round-off's, not the soil's. A head swayed
// about rest by the iteration (1E-9 in and up beside a twist levered to
// 2E-2 in) lies far above it.
constexpr double SWAYFLOOR = 1.0e-10;

// The change from row `row`'s tangent K (about the origin, at U) to a
// matrix that also takes its lateral secant, when the step dU carries the
// lateral deflection of its head across zero; else nothing. A pile on
// springs that rise from zero with an infinite slope (soft clay as y^(1/3),
// stiff clay as y^(1/4)) has a tangent a fraction of its secant there:
// a tangent's step from y lands near -(1/n - 1) y, and an iteration about
// zero sways from side to side without closing (a long pile's head on such
// springs rises as y^((1 + 3n)/4), y^(1/2) in soft clay: a step from y
// lands at -y). Taken where the secant's force along the deflection exceeds
// the tangent's by more than a tenth and at most 4.5 times (a power law y^n
// from rest gives 1/n: 3 for soft clay's springs, 4 for stiff clay's, about
// 2 for a long pile's head); a pile in its linear range, where both are
// alike, keeps its tangent, and one on the plateau of its springs, whose
// tangent is nearly nothing beside its secant, is not at that cusp and keeps
// it too (an iteration far past a limit is not drawn back to rest). The
// secant pair is the
// head's lateral rest d0 (the axial movement and the twist kept) and its
// deflection d: K + (dg - K dU0) (W dU0)^T / (dU0^T W dU0), dU0 the cap
// movement that moves the head from d0 to d, dg the change of the row's
// force, W the diagonal of K (forces and moments weighed as work), so that
// the matrix gives the force of the deflection exactly and the step takes
// the head to its rest, other directions as the tangent. Only a head within
// HEADREST of its diameter of its lateral rest, and swayed by more than
// SWAYFLOOR of its own movement, takes it.
CAPMAT row_secant(const PileControls& ctl, int row, const CAPVEC& U, const CAPVEC& dU, Llp3dWork& w) {
    CAPMAT S;
    S.fill(0.0);
    // 1. The head and its step in pile axes: does the step cross zero?
    const PileTransform t = PILETR(row);
    const CAPVEC d = head_displacement(t, U);
    const CAPVEC p = pile_turn(t.Q, d, true), q = pile_turn(t.Q, head_displacement(t, dU), true);
    if (!(p(2) * (p(2) + q(2)) + p(3) * (p(3) + q(3)) < 0.0)) return S;
    //    Only a head at its rest within a thousandth of its diameter: that
    //    is where such springs are steeper than anywhere else; a head well
    //    out on its springs that the step swings across keeps its tangent.
    //    And only a sway beyond the round-off of the head's movement.
    const double dia = SECDIA(row, IPROP(row), XTOP(row)), sway = std::hypot(p(2), p(3));
    if (!(sway <= HEADREST * dia)) return S;
    double moved = std::max(std::abs(p(1)), sway);
    for (int k = 4; k <= 6; ++k) moved = std::max(moved, std::abs(p(k)) * dia);
    if (!(sway > SWAYFLOOR * moved)) return S;
    // 2. The head at its lateral rest, and the row's force at both.
    CAPVEC p0 = p;
    for (int k : {2, 3, 5, 6}) p0(k) = 0.0;
    const CAPVEC d0 = pile_turn(t.Q, p0, false);
    int status = 0;
    const CAPVEC f = PILE3D(ctl, row, d, w, status), f0 = PILE3D(ctl, row, d0, w, status);
    if (status != 0 || w.report->kerr == 1) return S;
    // 3. The secant pair about the origin: the head's movement d - d0 less
    //    the lever of its turn, and the force's change levered.
    CAPVEC e, df;
    for (int i = 1; i <= 6; ++i) e(i) = d(i) - d0(i), df(i) = f(i) - f0(i);
    const CAPVEC dg = lever_force(t, df);
    CAPVEC u = e;
    for (int i = 1; i <= 3; ++i)
        for (int j = 4; j <= 6; ++j) u(i) -= t.L(i, j) * e(j);
    // 4. The rank-one change, where the deflection's force exceeds what the
    //    tangent gives for it by more than a tenth (its step overshoots rest).
    const CAPMAT& K = rowstiff(row);
    double den = 0.0, sec = 0.0, tng = 0.0;
    CAPVEC c, wu;
    for (int i = 1; i <= 6; ++i) {
        wu(i) = std::abs(K(i, i)) * u(i);
        den += wu(i) * u(i);
        c(i) = dg(i);
        for (int j = 1; j <= 6; ++j) c(i) -= K(i, j) * u(j);
        sec += u(i) * dg(i);
        tng += u(i) * (dg(i) - c(i));
    }
    const double ratio = std::abs(sec) / std::abs(tng);
    if (!(den > 0.0) || !std::isfinite(den) || !(ratio > 1.1 && ratio <= 4.5) || sec * tng < 0.0) return S;
    for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= 6; ++i) S(i, j) = c(i) * wu(j) / den;
    return S;
}

}  // namespace

int thread_count(int request, int nproc, int rows, int limit) {
    // 1-2. From the request or the processors.
    int n = 0;
    if (request != 0) {
        n = std::min(request, nproc);
    } else if (nproc > 3) {
        n = nproc - 2;
    } else if (nproc > 1) {
        n = nproc - 1;
    } else {
        n = nproc;
    }
    // 3. At most one thread per row (and two with the limit); at least one.
    n = std::min(n, rows);
    if (limit == 1) n = std::min(n, 2);
    return std::max(n, 1);
}

int SETTHR(int request, int rows, int limit) {
    const int n = thread_count(thread_request(request), processors(), rows, limit);
    for (int k = 1; k <= 2; ++k) NTHRMX(k) = std::max(NTHRMX(k), n);
    return n;
}

CAPVEC FVEC(const PileControls& ctl, const CAPVEC& U, int& ISTAT) {
    // Each row: its head displacement, its response, its force about the origin.
    return force_sum(work, 6, TPARAL, ISTAT, [&ctl](int row, const CAPVEC& u, Llp3dWork& w, int& status) {
        const PileTransform t = PILETR(row);
        return lever_force(t, PILE3D(ctl, row, head_displacement(t, u), w, status));
    }, U);
}

ROWMAT3 PLNTR(int row) {
    const double c = std::cos(BATANG(row)), s = std::sin(BATANG(row)), X = XTOP(row), Y = YTOP(row);
    ROWMAT3 T;
    T(1, 1) = c, T(1, 2) = s, T(1, 3) = X * s - Y * c;
    T(2, 1) = -s, T(2, 2) = c, T(2, 3) = X * c + Y * s;
    T(3, 1) = 0.0, T(3, 2) = 0.0, T(3, 3) = 1.0;
    return T;
}

CAPVEC FVEC2D(const PileControls& ctl, const CAPVEC& U, int& ISTAT) {
    return force_sum(work2d, 3, KFLAG == 0 ? TPARAL : TPRINT, ISTAT,
                     [&ctl](int row, const CAPVEC& u, Llp2dWork& w, int& status) {
                         return plane_row(ctl, row, u, w, status);
                     },
                     U);
}

CAPMAT STIFF(const PileControls& ctl, const CAPVEC& U, int& ISTAT) {
    return tangent_sum(work, ISTAT, [&ctl](int row, const CAPVEC& u, Llp3dWork& w, int& status) {
        const PileTransform t = PILETR(row);
        return lever_stiffness(t, PSTIFF(ctl, row, head_displacement(t, u), w, status));
    }, U);
}

CAPMAT STIFFSEC(const PileControls& ctl, const CAPVEC& U, const CAPVEC& dU, int& ISTAT) {
    CAPMAT S;
    S.fill(0.0);
    if (NPILES < 1) return S;
    PileControls c = ctl;
    c.lat.keep = false;
    const CAPVEC u = U, du = dU;
    const int kerr = KERR;
    row_loop(work, ISTAT, [&](int row, Llp3dWork& w, RowReport&) { rowsecant(row) = row_secant(c, row, u, du, w); });
    KERR = kerr;
    for (int row = 1; row <= NPILES; ++row)
        for (int j = 1; j <= 6; ++j)
            for (int i = 1; i <= 6; ++i) S(i, j) += rowsecant(row)(i, j);
    return S;
}

MAT3 STIFF2D(const PileControls& ctl, const CAPVEC& U, int& ISTAT) {
    const CAPMAT K = tangent_sum(work2d, ISTAT, [&ctl](int row, const CAPVEC& u, Llp2dWork& w, int& status) {
        return plane_row_tangent(ctl, row, u, w, status);
    }, U);
    MAT3 J;
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) J(i, j) = K(i, j);
    return J;
}

int PILEHEADS(const PileControls& ctl, int n, const double* D, double* F, double* K) {
    // 1. Rows beyond the model answer nothing.
    for (int i = 0; i < 6 * n; ++i) F[i] = 0.0;
    for (int i = 0; i < 36 * n; ++i) K[i] = 0.0;
    const int rows = std::min(n, NPILES);
    if (rows < 1) return 0;
    // 2. Each row at its own head displacement: tangent, then forces, each
    //    with a status word of its own that nobody examines.
    int status = 0, kerr = 0;
    row_loop(
        work, status,
        [&](int row, Llp3dWork& w, RowReport&) {
            const std::size_t r = static_cast<std::size_t>(row - 1);
            CAPVEC d;
            for (int i = 1; i <= 6; ++i) d(i) = D[6 * r + static_cast<std::size_t>(i - 1)];
            int s1 = 0, s2 = 0;
            const CAPMAT k = PSTIFF(ctl, row, d, w, s1);
            const CAPVEC f = PILE3D(ctl, row, d, w, s2);
            for (int i = 1; i <= 6; ++i) {
                F[6 * r + static_cast<std::size_t>(i - 1)] = f(i);
                for (int j = 1; j <= 6; ++j) K[36 * r + static_cast<std::size_t>(i - 1 + 6 * (j - 1))] = k(i, j);
            }
        },
        rows, &kerr);
    return kerr;
}

int PILEPRINT(const PileControls& ctl, int n, const double* D, double* F) {
    // 1. Rows beyond the model answer nothing.
    for (int i = 0; i < 6 * n; ++i) F[i] = 0.0;
    const int rows = std::min(n, NPILES);
    if (rows < 1) return 0;
    // 2. Each row once at its own head displacement, in the pass of ctl.
    int status = 0, kerr = 0;
    const double t0 = omp_get_wtime();
    row_loop(
        work, status,
        [&](int row, Llp3dWork& w, RowReport& rep) {
            const std::size_t r = static_cast<std::size_t>(row - 1);
            CAPVEC d;
            for (int i = 1; i <= 6; ++i) d(i) = D[6 * r + static_cast<std::size_t>(i - 1)];
            const CAPVEC f = PILE3D(ctl, row, d, w, rep.istat);
            for (int i = 1; i <= 6; ++i) F[6 * r + static_cast<std::size_t>(i - 1)] = f(i);
        },
        rows, &kerr);
    TPRINT += omp_get_wtime() - t0;
    return kerr;
}

void HEADWARN(const CAPVEC& U) {
    const AxControls ax = pile_controls(0, 1, 1).ax;  // the residual's switches, warnings on
    const CAPVEC u = U;
    warning_pass(work, NPILES, [&](int row, Llp3dWork& w, int& status) {
        HEADAX3(ax, row, head_displacement(PILETR(row), u), w, status);
    });
}

void HEADWARN2D(const CAPVEC& U) {
    const AxControls ax = pile_controls(0, 1, 1).ax;  // the residual's switches, warnings on
    const CAPVEC u = U;
    warning_pass(work2d, NPILES, [&](int row, Llp2dWork& w, int& status) {
        AXIAL2D(ax, row, plane_head(PLNTR(row), u)(1), w.axd, w.axf, status, *w.report);
    });
}

void HEADWARNAT(int n, const double* D) {
    const AxControls ax = pile_controls(0, 1, 1).ax;  // the residual's switches, warnings on
    warning_pass(work, std::min(n, NPILES), [&](int row, Llp3dWork& w, int& status) {
        const std::size_t r = static_cast<std::size_t>(row - 1);
        CAPVEC d;
        for (int i = 1; i <= 6; ++i) d(i) = D[6 * r + static_cast<std::size_t>(i - 1)];
        HEADAX3(ax, row, d, w, status);
    });
}

void reset_pile_row_loops() {
    CAPVEC zero;
    zero.fill(0.0);
    CAPMAT zero2;
    zero2.fill(0.0);
    rowforce.fill(zero);
    rowstiff.fill(zero2);
    rowsecant.fill(zero2);
    rowclear.fill(0);
    work.clear();
    work2d.clear();
    take_work(processors());
}

}  // namespace zolan
