// Load stepping and Newton iteration of the plane cap.
#include "group/cap_solver2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "group/cap_solver3d.h"
#include "group/group_factor_rule.h"
#include "group/load_stepping.h"
#include "group/pile_row_loops.h"
#include "group/point_of_definition.h"
#include "group/result_pass2d.h"
#include "model/case_tables.h"
#include "model/input_tables.h"
#include "model/node_tables.h"
#include "model/pile_warnings.h"
#include "model/run_state.h"
#include "model/single_precision.h"
#include "model/soil_tables.h"
#include "model/status_codes.h"
#include "model/warm_tables.h"
#include "report/run_files.h"
#include "report/stop_request.h"
#include "results/results_services.h"
#include "soil/group_factors.h"

namespace zolan {

namespace {

constexpr double TOLDET = f32(1.0e-14f);            // a determinant at most this is singular
constexpr double TOLU2 = f32(1.0e-14f);             // a Y displacement this close to 0 has no sense
constexpr double GRDTOL = f32(1.0e-6f);             // the mean ground line lies above X = 0 beyond this
constexpr double STEP_T = f32(1.0e-5f);             // translation step, inch
constexpr double STEP_T_SI = f32(2.54e-7f);         // the same in metres
constexpr double STEP_R = f32(1.0e-5f) * f32(1.0e-3f);  // rotation step, radian

// Iteration trace.
const fmt::Format F_TRC_SS(R"(("SS  ",I1,7E18.10))");
const fmt::Format F_TRC_DDV(R"(("DDV  ",7E18.10))");
const fmt::Format F_TRC_DFV(R"(("DFV  ",7E18.10))");
const fmt::Format F_TRC_UDV(R"(("UDV  ",7E18.10))");
const fmt::Format F_TRC_DV(R"(("DV   ",7E18.10))");
const fmt::Format F_TRC_FV(R"(("FV   ",7E18.10))");
const fmt::Format F_TRC_RV(R"(("RV   ",7E18.10))");
const fmt::Format F_TRC_SE(R"(("SE  ",I1,7E18.10))");
const fmt::Format F_TRC_DDUV(R"(("DDUV ",7E18.10))");
const fmt::Format F_TRC_DFUV(R"(("DFUV ",7E18.10))");
const fmt::Format F_TRC_UDUV(R"(("UDUV ",7E18.10))");
const fmt::Format F_TRC_DUV(R"(("DUV  ",7E18.10))");
const fmt::Format F_TRC_FFUV(R"(("FFUV ",7E18.10))");
const fmt::Format F_TRC_RUV(R"(("RUV  ",7E18.10))");

// Progress at the points of an estimation but its last: a target level
// tells its point, a flexibility point its degree of freedom.
const fmt::Format F_PRG_POINT(
    R"f(("- ANALYSIS FOR ",A,I3,"/",I3," (",I2,"/",I2," proc.)",/," POINT:",I3,"/",I3," STEP:",I5," TCUR:",F9.3," ITERATION:",I5,/))f");
const fmt::Format F_PRG_DOF(
    R"f(("- ANALYSIS FOR ",A,I3,"/",I3," (",I2,"/",I2," proc.)",/," DOF:",I3,"/",I3," STEP:",I5," TCUR:",F10.4," ITERATION:",I5,/))f");

// The working state of one solve; nothing of it outlives the call.
struct Solve : StepState {
    const SolveRequest* req = nullptr;
    CAPVEC F, R, PE;
    MAT3 J, Jc;
    double rp = 0.0, pos = 0.0;
    bool diverged = false;    // the point's solution is no longer finite
    CAPVEC xstep, xsolve;     // point of definition: sums of the cap part of its solutions
    Cap2dOutcome out;  // the last converged iteration's values
    Table1<double, MAXPIL> pfgrp;  // group p-multipliers of the last converged iteration
    VEC3 pw;  // damping with a point of definition: the Jacobian's diagonal at the point
    MAT3 KP;  // the passive load's derivative at U
    PassiveBlock block;  // the passive block at U
};

CAPVEC zero_vec() {
    CAPVEC v;
    v.fill(0.0);
    return v;
}

VEC3 v3(const CAPVEC& v) {
    VEC3 r;
    for (int k = 1; k <= 3; ++k) r(k) = v(k);
    return r;
}

// The iteration's progress message and the stop request: true on a stop.
bool poll(const Solve& s) {
    const SolveRequest& r = *s.req;
    if (r.NPTS == 1 || r.IPOINT == r.NPTS) return CAPPOLL(r, s.step, TCUR, s.iter);
    const char* label = r.kind == 0 ? "LOAD CASE " : "LOAD COMB ";
    const int total = r.kind == 0 ? NLCASE : NLCOMB;
    return STOPPOLL(r.KTGT == 1 ? F_PRG_POINT : F_PRG_DOF,
                    {label, ICASE, total, NTHRMX(1), NPROC, r.IPOINT, r.ILOOP, s.step, TCUR, s.iter});
}

// The stage controls of the residual's pile responses (the closed states
// kept for the Jacobian's points).
PileControls residual_controls(const Solve& s, int kwarn) {
    return pile_stage_controls(kwarn, std::hypot(s.U(1), s.U(2)));
}

// The embedded cap's lateral movement through the soil at U (CAPHD), at
// which rows on user p-y sets read their cap resistance: set before the rows
// are evaluated, so that the passive block belongs to U.
void cap_movement(const CAPVEC& U) {
    if (KCAPOP == 1) CAPHD = std::abs(CAPREL2D(U, TCUR)(2));
}

// The residual F(U) with the pile warnings written and counted.
void residual(Solve& s, int& ISTAT) {
    cap_movement(s.U);
    io::open_unit(WARNSCR, FAXWARN, {io::Access::Write});
    s.F = FVEC2D(residual_controls(s, 1), s.U, ISTAT);
    io::close_unit(WARNSCR);
}

void trace_vector(const fmt::Format& f, const CAPVEC& v) { io::write_fmt(ITERTRC, f, {v(1), v(2), v(3)}); }
void trace_six(const fmt::Format& f, const CAPVEC& v) {
    io::write_fmt(ITERTRC, f, {v(1), v(2), v(3), v(4), v(5), v(6)});
}

// 7. The passive block of an embedded cap from the rows' ground lines and
//    passive resistances, against the cap's movement through the soil
//    (CAPREL2D); the load PE takes the passive load of this iteration's
//    residual, KP its derivative.
// The passive block from the rows' mean ground line and passive resistance
// of their latest evaluation.
PassiveBlock mean_passive_block() {
    double g = 0.0, pv = 0.0;
    for (int r = 1; r <= NPILES; ++r) g += GRDDEP(r), pv += PASPV(r);
    return PASBLK(g / NPILES, pv / NPILES, CAPTHK, XTOP(NPILES));
}

// The piles' forces at U and the passive block there: the rows evaluated
// from their kept states without changing them or writing warnings, the
// words the evaluation sets (KERR, PASPV, GRDDEP, CAPHD) put back; `closed`
// whether every row closed.
struct RowsAt {
    CAPVEC F;
    PassiveBlock block;
    bool closed = true;
};
RowsAt rows_at(const Solve& s, const CAPVEC& U, int& ISTAT) {
    const int kerr = KERR;
    const Table1<double, MAXPIL> paspv = PASPV, grddep = GRDDEP;
    const double caphd = CAPHD;
    PileControls c = residual_controls(s, 0);
    c.lat.keep = false;
    cap_movement(U);
    RowsAt a;
    a.F = FVEC2D(c, U, ISTAT);
    a.closed = !piles_unclosed(KERR);
    if (KCAPOP == 1 && NPILES >= 1) a.block = mean_passive_block();
    KERR = kerr, PASPV = paspv, GRDDEP = grddep, CAPHD = caphd;
    return a;
}

// The passive load at U from the rows' latest evaluation (that of U) into
// PE, and its derivative by central differences of the whole block in the
// cap's Y displacement: its direction and its size, the soil's resistance
// in front of the cap growing with the cap's movement through it (the rows
// evaluated again at U -+ h e2 for the size there). Only the Y
// displacement moves the passive load.
MAT3 passive(Solve& s, int& ISTAT) {
    MAT3 KP;
    KP.fill(0.0);
    if (KCAPOP != 1 || NPILES < 1) return KP;
    const PassiveBlock b = mean_passive_block();
    const double u2 = CAPREL2D(s.U, TCUR)(2);
    const VEC3 pl = PASLOAD(b, u2);
    for (int k = 1; k <= 3; ++k) s.PE(k) += pl(k);
    s.rp = -pl(2);
    s.pos = b.pos;
    s.block = b;
    const double h = english_scaled(NUNITS) ? STEP_T : STEP_T_SI;
    CAPVEC x = s.U;
    x(2) = s.U(2) + h;
    const VEC3 up = PASLOAD(rows_at(s, x, ISTAT).block, u2 + h);
    x(2) = s.U(2) - h;
    const VEC3 dn = PASLOAD(rows_at(s, x, ISTAT).block, u2 - h);
    for (int i = 1; i <= 3; ++i) KP(i, 2) = (up(i) - dn(i)) * 0.5 / h;
    return KP;
}

// 10-11. The Jacobian: the rows' tangents of their closed states at U
//     (STIFF2D), the twin of the three-dimensional cap's; with KTANG 1 central
//     differences of responses from rest at the points U - h e1, U - h e2,
//     U - h3 e3, then U + h e1, U + h e2, U + h3 e3. Less the passive load's
//     derivative.
void jacobian(Solve& s, const MAT3& KP, int& ISTAT) {
    const PileControls c = residual_controls(s, 0);
    if (c.tangent == 0) {
        const MAT3 K = STIFF2D(c, s.U, ISTAT);
        for (int k = 1; k <= 3; ++k)
            for (int i = 1; i <= 3; ++i) s.J(i, k) = K(i, k) - KP(i, k);
        return;
    }
    const double h = english_scaled(NUNITS) ? STEP_T : STEP_T_SI;
    const double step[3] = {h, h, STEP_R};
    CAPVEC Fk[2][3];
    for (int sign : {-1, 1})
        for (int k = 1; k <= 3; ++k) {
            CAPVEC x = s.U;
            x(k) += sign * step[k - 1];
            Fk[sign > 0][k - 1] = FVEC2D(c, x, ISTAT);
        }
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= 3; ++i)
            s.J(i, k) = (Fk[1][k - 1](i) - Fk[0][k - 1](i)) * 0.5 / step[k - 1] - KP(i, k);
}

// 14. dU := J^-1 R by the adjugate; false for |det| <= 1e-14.
bool solve3(const MAT3& J, const CAPVEC& R, CAPVEC& dU) {
    MAT3 A;
    A(1, 1) = J(2, 2) * J(3, 3) - J(2, 3) * J(3, 2);
    A(1, 2) = -(J(1, 2) * J(3, 3) - J(1, 3) * J(3, 2));
    A(1, 3) = J(1, 2) * J(2, 3) - J(1, 3) * J(2, 2);
    A(2, 1) = -(J(2, 1) * J(3, 3) - J(2, 3) * J(3, 1));
    A(2, 2) = J(1, 1) * J(3, 3) - J(1, 3) * J(3, 1);
    A(2, 3) = -(J(1, 1) * J(2, 3) - J(1, 3) * J(2, 1));
    A(3, 1) = J(2, 1) * J(3, 2) - J(2, 2) * J(3, 1);
    A(3, 2) = -(J(1, 1) * J(3, 2) - J(1, 2) * J(3, 1));
    A(3, 3) = J(1, 1) * J(2, 2) - J(1, 2) * J(2, 1);
    const double det = J(1, 1) * A(1, 1) + J(1, 2) * A(2, 1) + J(1, 3) * A(3, 1);
    if (!(std::abs(det) > TOLDET)) return false;
    MAT3 Ji;
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) Ji(i, j) = A(i, j) / det;
    const VEC3 x = MATVEC3(Ji, v3(R));
    dU = zero_vec();
    for (int k = 1; k <= 3; ++k) dU(k) = x(k);
    return true;
}

// The matrix the iteration solves with. The block's size rises from zero
// with the soil's resistance at the cap's movement, with an unbounded slope
// where the soil's curve has one (clays): its tangent is a fraction of its
// secant, and where the tangent's step carries the cap's movement through
// the soil across zero (a small lateral load, a moment that turns the cap's
// sway round) it lands two or three times as far on the other side, and
// back, and the iteration never closes. There the block takes its secant
// (its force -FB / |v| times the movement v, FB / |v| and MB / |v| held at
// U), whose step takes the movement towards zero; where it is pushed on
// from its side the tangent stays. Jc keeps the tangent, where the cap's
// stability is read.
void iteration_matrix(Solve& s) {
    if (KCAPOP != 1 || NPILES < 1) return;
    const double v = CAPREL2D(s.U, TCUR)(2);
    CAPVEC dU;
    if (!(std::abs(v) > TOLU2) || !solve3(s.J, s.R, dU) || v * (v + dU(2)) >= 0.0) return;
    // The secant of the load (0, -s FB, s MB): -FB / |v| and MB / |v| in Y.
    const double ks2 = -s.block.fb / std::abs(v), ks3 = s.block.mb / std::abs(v);
    s.J(2, 2) += s.KP(2, 2) - ks2;
    s.J(3, 2) += s.KP(3, 2) - ks3;
}

// The point of definition: its X and Y, the flags of its three degrees of
// freedom and their given displacements at the load factor TCUR.
PNTXY point_xy(const SolveRequest& rq) {
    PNTXY pt;
    pt(1) = rq.PDXYZ(1), pt(2) = rq.PDXYZ(2);
    return pt;
}
PNTFLGS point_flags(const SolveRequest& rq) {
    PNTFLGS fl;
    for (int k = 1; k <= 3; ++k) fl(k) = rq.PDFLAG(k);
    return fl;
}
VEC3 point_given(const SolveRequest& rq) {
    VEC3 dsp;
    for (int k = 1; k <= 3; ++k) dsp(k) = TCUR * rq.PDDISP(k);
    return dsp;
}

// 14, point of definition. On a step attempt's first iteration each
// off-diagonal pair of the symmetric J is held to half the geometric mean of
// its two diagonal magnitudes; then the augmented 6 x 6 system with the
// given displacements at the load factor (stepped as the loads are), and dU
// its cap part. False for a singular system.
bool solve_point(Solve& s) {
    const SolveRequest& rq = *s.req;
    if (s.iter == 1 && limit_off_diagonals(s.J)) s.predicted = false;
    const PNTXY pt = point_xy(rq);
    const PNTFLGS fl = point_flags(rq);
    const VEC3 dsp = point_given(rq);
    CAPMAT A6 = PNTSYS6(s.J, pt, fl);
    for (int i = 1; i <= 6; ++i)
        io::write_fmt(ITERTRC, F_TRC_SE, {i, A6(i, 1), A6(i, 2), A6(i, 3), A6(i, 4), A6(i, 5), A6(i, 6)});
    if (MATINV(std::span<double>(&A6(1, 1), 36), 6, 6) == 1) return false;
    const PointRhs6 b = PNTRHS6(v3(s.R), v3(s.F), dsp, v3(s.U), pt, fl);
    const CAPVEC x = MXV6S(A6, b.b1);
    s.diverged = !all_finite(std::span<const double>(&x(1), 6));
    if (s.diverged) return true;
    s.dU = zero_vec();
    CAPVEC bsum;
    for (int k = 1; k <= 6; ++k) bsum(k) = b.b1(k) + b.b2(k);
    for (int k = 1; k <= 3; ++k) s.dU(k) = x(k), s.xstep(k) += x(k), s.xsolve(k) += x(k);
    for (int k = 4; k <= 6; ++k) s.xstep(k) = s.xsolve(k) = x(k);
    trace_six(F_TRC_DDUV, x);
    trace_six(F_TRC_DFUV, b.b1);
    trace_six(F_TRC_UDUV, s.xstep);
    trace_six(F_TRC_DUV, s.xsolve);
    trace_six(F_TRC_FFUV, bsum);
    trace_six(F_TRC_RUV, b.b2);
    return true;
}

// 17-21. Measures, log and convergence test of the increment.
Iter log_and_test(const Solve& s) {
    const CapMeasure inc = V3NRM(v3(s.dU)), tot = V3NRM(v3(s.U)), mx = V3MAX(v3(s.dU));
    const CapMeasure e{tot.d == 0.0 ? inc.d : inc.d / tot.d, tot.r == 0.0 ? inc.r : inc.r / tot.r};
    if (!all_finite(std::array{e.d, e.r, tot.d, tot.r})) return Iter::Diverged;
    CAPLOG(s.iter, e, inc, tot, mx);
    const CapMeasure ro = ROUNDOFFMOVE(s.ro, tot.d + tot.r * s.reach, &s.Jc(1, 1), 3, 3, s.reach);
    return convergence_test(s.iter, inc, tot, mx, s.reach, s.lim, ro);
}

// The group reduction factors of the rows computed from the layout
// (KGRPRF 1) for the sense of the cap's lateral movement through the soil
// in this iteration, by the rule of the three-dimensional cap (GRPFAC2D), or
// for the sense a second solve holds.
void group_factors(const Solve& s) {
    if (KGRPRF == 1) GRPFAC2D(CAPREL2D(s.U, TCUR), s.P, s.reach, s.sense);
}

// Steps 3-8: the group factors, the residual of the piles, the load and the
// soil movement of the factor, the passive load (KP its derivative), R. False when the call
// must end or the step fail (`r` tells which).
bool evaluate_at(Solve& s, int& ISTAT, Iter& r) {
    NAXWBR = NAXWPO = 0;
    group_factors(s);
    // The soil movement of the factor acts from the step's first residual,
    // so that its first increment answers the whole change of the step.
    SOILMV(TCUR);
    residual(s, ISTAT);
    if (ISTAT != 0) return r = Iter::Return, false;
    if (piles_unclosed(KERR)) return r = Iter::Failed, false;
    s.PE = zero_vec();
    for (int k = 1; k <= 3; ++k) s.PE(k) = TCUR * s.P(k);
    s.KP = passive(s, ISTAT);
    if (ISTAT != 0) return r = Iter::Return, false;
    s.R = zero_vec();
    for (int k = 1; k <= 3; ++k) s.R(k) = s.PE(k) - s.F(k);
    return true;
}

// The size of a residual: sum R(i)^2 / |J(i, i)| over the last Jacobian's
// diagonal (forces and moment alike weighed as work); with a point of
// definition the size of its system's residual at the point (the unbalanced
// loads that are given and the mismatch of the given displacements).
double merit(const Solve& s) {
    const SolveRequest& rq = *s.req;
    if (s.pod) return point_residual_size(v3(s.R), v3(s.U), point_given(rq), point_xy(rq), point_flags(rq), s.pw);
    double m = 0.0;
    for (int i = 1; i <= 3; ++i)
        if (s.wdiag[i - 1] > 0.0) m += s.R(i) * s.R(i) / s.wdiag[i - 1];
    return m;
}

// 2b-13. Numbers no longer finite end the stepping; the Jacobian (a pile
//     that did not close in it fails the step), its trace and diagonal; a
//     symmetric Jacobian on a step attempt's first iteration.
Iter tangent_at(Solve& s, int& ISTAT) {
    if (!all_finite(std::span<const double>(&s.R(1), 3))) return Iter::Diverged;
    io::write_list(ITERTRC);
    io::write_list(ITERTRC, {s.iter});
    jacobian(s, s.KP, ISTAT);
    if (ISTAT != 0) return Iter::Return;
    if (piles_unclosed(KERR)) return Iter::Failed;
    if (!all_finite(std::span<const double>(&s.J(1, 1), 9))) return Iter::Diverged;
    s.Jc = s.J;
    for (int i = 1; i <= 3; ++i) io::write_fmt(ITERTRC, F_TRC_SS, {i, s.J(i, 1), s.J(i, 2), s.J(i, 3)});
    for (int i = 1; i <= 3; ++i) s.wdiag[i - 1] = std::abs(s.J(i, i));
    if (s.pod) s.pw = point_diagonal(s.J, point_xy(*s.req));
    iteration_matrix(s);
    if (s.iter == 1)
        for (int j = 2; j <= 3; ++j)
            for (int i = 1; i < j; ++i) s.J(i, j) = s.J(j, i) = (s.J(i, j) + s.J(j, i)) / 2.0;
    return Iter::Next;
}

// 14. Solve; a singular matrix fails the step.
Iter increment(Solve& s) {
    if (!(s.pod ? solve_point(s) : solve3(s.J, s.R, s.dU))) {
        CAPSING();
        KERR = KESING;
        return Iter::Failed;
    }
    if (s.diverged || !all_finite(std::span<const double>(&s.dU(1), 3))) return Iter::Diverged;
    return Iter::Next;
}

// 16-21. The traces of the increment added, and convergence.
Iter trace_and_test(const Solve& s) {
    if (!s.pod) {
        trace_vector(F_TRC_DDV, s.dU);
        trace_vector(F_TRC_DFV, s.R);
        trace_vector(F_TRC_UDV, s.DU);
        trace_vector(F_TRC_DV, s.U);
        trace_vector(F_TRC_FV, s.PE);
        trace_vector(F_TRC_RV, s.F);
    }
    return log_and_test(s);
}

// A converged step: the values the result pass reads kept.
void keep_values(Solve& s) {
    s.out.PE = s.PE;
    s.out.F = s.F;
    s.out.Jc = s.Jc;
    s.out.rp = s.rp;
    s.out.pos = s.pos;
    s.pfgrp = PFGRP;
}

// The state U against the step's loads: the piles evaluated from their kept
// states without changing them or writing warnings (the words the
// evaluation sets put back), the embedded cap's passive load at U (kept for
// the report of the state); the forces of the Jacobian for U, Jc U.
bool balance_at(Solve& s, CapBalance& b, bool& closed, int& ISTAT) {
    const RowsAt a = rows_at(s, s.U, ISTAT);
    const CAPVEC& F = a.F;
    closed = a.closed;
    // The embedded cap's passive load at U, from the rows' values just found.
    CAPVEC PE = zero_vec();
    for (int k = 1; k <= 3; ++k) PE(k) = TCUR * s.P(k);
    if (KCAPOP == 1 && NPILES >= 1) {
        const VEC3 pl = PASLOAD(a.block, CAPREL2D(s.U, TCUR)(2));
        for (int k = 1; k <= 3; ++k) PE(k) += pl(k);
        s.PE = PE, s.rp = -pl(2), s.pos = a.block.pos;
    }
    if (ISTAT != 0) return false;
    b.r = b.q = b.ku = zero_vec();
    b.moving = NSMOV > 0;
    VEC3 r, q, ku;
    for (int i = 1; i <= 3; ++i) {
        r(i) = PE(i) - F(i);
        q(i) = TCUR * s.P(i);
        ku(i) = 0.0;
        for (int j = 1; j <= 3; ++j) ku(i) += s.Jc(i, j) * s.U(j);
    }
    if (s.pod) {
        const PNTXY p = point_xy(*s.req);
        r = carry_to_point(r, p), q = carry_to_point(q, p), ku = carry_to_point(ku, p);
    }
    for (int k = 1; k <= 3; ++k) {
        b.r(k) = r(k), b.q(k) = q(k), b.ku(k) = ku(k);
        b.loaded[k - 1] = !s.pod || s.req->PDFLAG(k) != 0;
        b.moment[k - 1] = k == 3;
    }
    return true;
}

// The plane cap as the load stepping sees it. The group factors follow the
// rule of the three-dimensional cap.
class System2 final : public CapSystem {
public:
    Solve s, saved;
    StepState& state() override { return s; }
    bool stop_requested() override { return poll(s); }
    bool evaluate(int& ISTAT, Iter& r) override { return evaluate_at(s, ISTAT, r); }
    double residual_size() const override { return merit(s); }
    Iter tangent(int& ISTAT) override { return tangent_at(s, ISTAT); }
    Iter solve() override { return increment(s); }
    Iter test() override { return trace_and_test(s); }
    void begin_step() override {
        s.dU = s.xstep = zero_vec();
        PYREQ = 0;
    }
    void keep() override { keep_values(s); }
    double head_movement(const CAPVEC& v) const override {
        return std::hypot(v(1), v(2)) + std::abs(v(3)) * std::max(s.reach, std::hypot(s.req->PDXYZ(1), s.req->PDXYZ(2)));
    }
    bool sense_rule() const override { return KGRPRF == 1; }
    GroupSense sense_to_try() const override { return group_sense_to_try2d(CAPREL2D(s.Us, TCUR), s.P, s.reach); }
    bool sense_holds(const GroupSense& g) const override {
        return group_sense_holds2d(CAPREL2D(s.Us, TCUR), s.P, s.reach, g);
    }
    void save() override { saved = s; }
    void restore() override { s = saved; }
    bool reevaluate(int& ISTAT) override {
        NAXWBR = NAXWPO = 0;
        group_factors(s);
        SOILMV(TCUR);
        residual(s, ISTAT);
        return ISTAT == 0;
    }
    bool balance(CapBalance& b, bool& closed, int& ISTAT) override { return balance_at(s, b, closed, ISTAT); }
    // The Jacobian is that of the pile forces in the sense of the load: a
    // stable cap's is positive definite.
    void load_stiffness(CAPMAT& T, bool loaded[6]) const override {
        const MAT3 J = s.pod ? tangent_at_point(s.Jc, point_xy(*s.req)) : s.Jc;
        T.fill(0.0);
        for (int j = 1; j <= 3; ++j)
            for (int i = 1; i <= 3; ++i) T(i, j) = J(i, j);
        for (int k = 1; k <= 3; ++k) loaded[k - 1] = !s.pod || s.req->PDFLAG(k) != 0;
    }
    // R is the load less the resistance; at a point of definition carried
    // there, and the given displacements' mismatch in their slots.
    void path_state(PathState& p) const override {
        load_stiffness(p.T, p.loaded);
        p.r = p.v = p.d = zero_vec();
        for (int k = 1; k <= 3; ++k) p.rotation[k - 1] = k == 3;
        VEC3 r = v3(s.R), v = v3(s.U);
        if (s.pod) {
            const PNTXY pt = point_xy(*s.req);
            r = carry_to_point(r, pt), v = displacement_at_point(v, pt);
            const VEC3 given = point_given(*s.req);
            for (int k = 1; k <= 3; ++k)
                if (!p.loaded[k - 1]) r(k) = given(k) - v(k), p.d(k) = s.req->PDDISP(k);
        }
        for (int k = 1; k <= 3; ++k) p.r(k) = r(k), p.v(k) = v(k);
    }
    CAPVEC origin_increment(const CAPVEC& dv) const override {
        if (!s.pod) return dv;
        const VEC3 u = displacement_at_origin(v3(dv), point_xy(*s.req));
        CAPVEC d = zero_vec();
        for (int k = 1; k <= 3; ++k) d(k) = u(k);
        return d;
    }
};

// The outcome for the result pass; the load factor and the soil movement
// in effect are those of the last converged step.
Cap2dOutcome outcome_of(Solve& s) {
    Cap2dOutcome o = s.out;
    o.nconv = s.nconv;
    o.converged = s.last_converged && s.sc.tconv >= 1.0;
    o.nstep = s.step;
    o.niter = s.iter;
    o.KERR = KERR;
    o.naxwbr = NAXWBR, o.naxwpo = NAXWPO;
    o.TCONV = s.sc.tconv;
    o.P = s.P;
    o.U = s.Us;
    o.pod = s.pod;
    if (!o.converged) o.tlost = s.tlost, o.jump = s.jump, o.buckled = s.lost;
    TCUR = o.TCONV;
    SOILMV(TCUR);
    if (KGRPRF == 1 && o.nconv > 0) PFGRP = s.pfgrp;
    return o;
}

}  // namespace

PassiveBlock PASBLK(double g, double pv, double thk, double xn) {
    PassiveBlock b;
    b.pos = xn;
    if (!(g < -GRDTOL)) return b;
    // The embedded depth e and the pressure f at its top.
    const double ga = std::abs(g);
    const double e = ga > thk ? thk : ga;
    const double f = ga > thk ? pv * (ga - thk) / ga : 0.0;
    b.fb = (pv + f) / 2.0 * e;
    b.mb = e * (f * (e / 2.0 - xn) + (pv - f) / 2.0 * (e / 3.0 - xn));
    // The resultant's arm above the bottom (none without a force).
    if (b.fb != 0.0) b.pos = xn - (f * e * e / 2.0 + (pv - f) * e * e / 6.0) / std::abs(b.fb);
    return b;
}

VEC3 PASLOAD(const PassiveBlock& b, double u2) {
    VEC3 p;
    p.fill(0.0);
    if (std::abs(u2) <= TOLU2) return p;
    const double s = u2 < 0.0 ? -1.0 : 1.0;
    p(2) = -s * b.fb;
    p(3) = s * b.mb;
    return p;
}

SolveAnswer CAP2DSOLVE(const SolveRequest& request, int& ISTAT) {
    // 1. Per-solve words back to their start, every pile row to start from
    //    rest.
    CAPCLEAR();
    WARMCLEAR();
    KFLAG = 0;
    // 2. The state of the call. An initial increment above 1 is one step at
    //    the full load.
    System2 sys;
    Solve& s = sys.s;
    s.n = 3;
    s.req = &request;
    s.P = s.PE = zero_vec();
    for (int p = 1; p <= NPILES; ++p) s.reach = std::max(s.reach, std::hypot(XTOP(p), YTOP(p)));
    for (int k = 1; k <= 3; ++k) s.P(k) = request.load(k);
    s.U = s.Us = s.DU = s.dU = s.F = s.R = zero_vec();
    s.J.fill(0.0);
    s.Jc.fill(0.0);
    s.out.PE = s.out.F = zero_vec();
    s.out.Jc.fill(0.0);
    s.pfgrp = PFGRP;
    s.pod = request.kind == 0 && ICASE >= 1 && ICASE <= MAXLC && LCPOD(ICASE) > 0;
    s.xstep = s.xsolve = zero_vec();
    s.lim = MOVEFLOORS(MODELLEN());
    s.ro = HEADROUNDOFF(1);
    s.sc.dt = s.sc.dtmax = std::min(DTINIT, 1.0);
    s.sc.t = s.sc.dt;
    CAPBEGIN(DTINIT);
    // 3-4. The load steps, the group factors by the rule as written where
    //      it holds; the outcome to the result pass.
    if (!run_load_steps(sys, ISTAT)) {
        KFLAG = 0;
        return unanswered(request);
    }
    const Cap2dOutcome out = outcome_of(s);
    if (group_services.result2d) {
        const SolveAnswer a = group_services.result2d(request, out, ISTAT);
        KFLAG = 0;
        return a;
    }
    return RESPASS2(request, out, ISTAT);
}

SolveAnswer RESPASS2(const SolveRequest& request, const Cap2dOutcome& out, int& ISTAT) {
    SolveAnswer answer = unanswered(request);
    const CapForces forces = [&out](CAPVEC& F, int& status) {
        F = FVEC2D(pile_controls(KFLAG, NANAL, 0), out.U, status);
    };
    RESPASS2D(request, out, forces, answer, ISTAT);
    KFLAG = 0;
    return answer;
}

}  // namespace zolan
