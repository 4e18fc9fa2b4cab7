// Load stepping and Newton iteration of the three-dimensional cap.
#include "group/cap_solver3d.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "group/cap_passive.h"
#include "group/group_factor_rule.h"
#include "group/load_stepping.h"
#include "group/cap_pseudo_pile.h"
#include "group/matrix_kernels.h"
#include "group/point_of_definition.h"
#include "group/pile_row_loops.h"
#include "group/result_pass3d.h"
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

constexpr double TGIVEUP = f32(1.1f);      // target that ends the stepping

// Runtime file.
const fmt::Format F_GLOBAL(R"((/,"     GLOBAL ITERATIONS"))");
const fmt::Format F_STEP(R"((5X,"STEP ",I5,", TCUR ",F10.4,", DTCUR ",F10.4))");
const fmt::Format F_FULLSTEP(
    R"((/,5X,"NOTE: INITIAL LOAD INCREMENT ",F10.4," IS ABOVE 1.0, ONE STEP AT THE FULL LOAD"))");
const fmt::Format F_NOCONV(
    R"((/,/,5X,"** WARNING **  ","PILE CAP DISPL DOES NOT CONVERGE AFTER,",I5,2X,"ITERATIONS"))");
const fmt::Format F_SING_RES(R"((5X,"** WARNING **  ","DETERMINANT OF STIFFNESS MATRIX IS ZERO"))");
const fmt::Format F_SING_RETRY(R"((5X,"NOTE: LOAD STEP TO LOAD FACTOR ",F8.4," HALVED AND RETRIED"))");
const fmt::Format F_SING_RUN(R"((/,/,5X,"** WARNING **  ","DETERMINANT OF STIFFNESS MATRIX IS ZERO"))");
const fmt::Format F_LOG_ITER(R"((5X,"ITERATION ",I4))");
const fmt::Format F_LOG_DSP(R"((5X,"          ",4X,"- ErrDsp ",E13.5,", IncDsp ",E13.5,", TotDsp ",E13.5))");
const fmt::Format F_LOG_ROT(R"((5X,"          ",4X,"- ErrRot ",E13.5,", IncRot ",E13.5,", TotRot ",E13.5))");
const fmt::Format F_LOG_MAX(R"((5X,"          ",4X,"- MaxDsp ",E13.5,", MaxRot ",E13.5))");

// Iteration trace.
const fmt::Format F_TRC_SS(R"(("SS  ",I1,7E13.5))");
const fmt::Format F_TRC_DDV(R"(("DDV  ",7E13.5))");
const fmt::Format F_TRC_DFV(R"(("DFV  ",7E13.5))");
const fmt::Format F_TRC_UDV(R"(("UDV  ",7E13.5))");
const fmt::Format F_TRC_DV(R"(("DV   ",7E13.5))");
const fmt::Format F_TRC_FV(R"(("FV   ",7E13.5))");
const fmt::Format F_TRC_RV(R"(("RV   ",7E13.5))");
const fmt::Format F_TRC_SE(R"(("SE ",I2,12E13.5))");
const fmt::Format F_TRC_DDUV(R"(("DDUV ",12E13.5))");
const fmt::Format F_TRC_DFUV(R"(("DFUV ",12E13.5))");
const fmt::Format F_TRC_UDUV(R"(("UDUV ",12E13.5))");
const fmt::Format F_TRC_DUV(R"(("DUV  ",12E13.5))");
const fmt::Format F_TRC_FFUV(R"(("FFUV ",12E13.5))");
const fmt::Format F_TRC_RUV(R"(("RUV  ",12E13.5))");

// Progress file; the label is "LOAD CASE " or "LOAD COMB ".
const fmt::Format F_PRG_ITER(
    R"f(("- ANALYSIS FOR ",A,I3,"/",I3," (",I2,"/",I2," proc.)",/," STEP:",I5," TCUR:",F10.4," ITERATION:",I5,/))f");
const fmt::Format F_PRG_ITER_DOF(
    R"f(("- ANALYSIS FOR ",A,I3,"/",I3," (",I2,"/",I2," proc.)",/," DOF:",I3,"/",I3," STEP:",I5," TCUR:",F9.3," ITERATION:",I5,/))f");
const fmt::Format F_PRG_STEP(
    R"f(("- ANALYSIS FOR ",A,I3,"/",I3," (",I2,"/",I2," proc.)",/," STEP:",I5," TCUR:",F10.4," COMPLETED",/))f");
const fmt::Format F_PRG_STEP_DOF(
    R"f(("- ANALYSIS FOR ",A,I3,"/",I3," (",I2,"/",I2," proc.)",/," DOF:",I3,"/",I3," STEP:",I5," TCUR:",F9.3," COMPLETED",/))f");
const fmt::Format F_PRG_DONE(
    R"f(("- ANALYSIS FOR ",A,I3,"/",I3," (",I2,"/",I2," proc.)",/," STEP:",I5," COMPLETED",/))f");
const fmt::Format F_PRG_DONE_DOF(
    R"f(("- ANALYSIS FOR ",A,I3,"/",I3," (",I2,"/",I2," proc.)",/," DOF:",I3,"/",I3," STEP:",I5," COMPLETED",/))f");

// The working state of one solve; nothing of it outlives the call.
struct Solve : StepState {
    const SolveRequest* req = nullptr;
    CAPVEC F, R, load;
    CAPMAT K, Kc;
    Cap3dOutcome conv;  // the last converged iteration's values
    // Embedded cap: its part of F and the passive block's report values; the
    // pseudo-pile's tangent.
    CAPVEC Fcap;
    CAPMAT Kpp;
    PassiveBlock pb;  // the passive block at U
    double fp2 = 0.0, fp3 = 0.0, fppos = 0.0;
    // Damping with a point of definition: the tangent's diagonal at the point.
    CAPVEC pw;
    // Point of definition: the given displacements and loads at the current
    // factor, the 12 x 12 system (inverted in place), its right-hand sides
    // and solution, and the multipliers accumulated over the call.
    CAPVEC pdisp, pload;
    MAT12 A;
    PointRhs12 rhs;
    VEC12 x, lam;
};

CAPVEC zero_vec() {
    CAPVEC v;
    v.fill(0.0);
    return v;
}

// Progress messages: the DOF form at the points of an estimation but its last.
struct Progress {
    const char* label;
    int total;
    bool dof;
};
Progress progress_of(const SolveRequest& r) {
    return {r.kind == 0 ? "LOAD CASE " : "LOAD COMB ", r.kind == 0 ? NLCASE : NLCOMB,
            r.NPTS != 1 && r.IPOINT != r.NPTS};
}

void step_message(const Solve& s) {
    const Progress p = progress_of(*s.req);
    if (p.dof)
        PROGWR(F_PRG_STEP_DOF,
               {p.label, ICASE, p.total, NTHRMX(1), NPROC, s.req->IPOINT, s.req->ILOOP, s.step, s.sc.tconv});
    else
        PROGWR(F_PRG_STEP, {p.label, ICASE, p.total, NTHRMX(1), NPROC, s.step, s.sc.tconv});
}

void done_message(const Solve& s) {
    const Progress p = progress_of(*s.req);
    if (p.dof)
        PROGWR(F_PRG_DONE_DOF, {p.label, ICASE, p.total, NTHRMX(1), NPROC, s.req->IPOINT, s.req->ILOOP, s.step});
    else
        PROGWR(F_PRG_DONE, {p.label, ICASE, p.total, NTHRMX(1), NPROC, s.step});
}

}  // namespace

void SOILMV(double t) {
    for (int k = 1; k <= NSMOV; ++k) SMVCUR(k, 1) = t * SMOVY0(k), SMVCUR(k, 2) = t * SMOVZ0(k);
}

namespace {

// The stage controls of the iteration's pile responses: each closed a
// hundred times finer than the cap's own test at the current displacement
// (against the cap's whole movement, as the test measures), between a
// millionth and a thousandth of the pile tolerance.
PileControls iteration_controls(const Solve& s, int kwarn) {
    return pile_stage_controls(kwarn, V6NRM(s.U).d);
}

// The residual F(U) with the pile warnings written and counted.
void residual(Solve& s, int& ISTAT) {
    NAXWBR = NAXWPO = NFTORS = 0;
    io::open_unit(WARNSCR, FAXWARN, {io::Access::Write});
    s.F = FVEC(iteration_controls(s, 1), s.U, ISTAT);
    io::close_unit(WARNSCR);
}

void trace_matrix(const CAPMAT& K) {
    for (int i = 1; i <= 6; ++i)
        io::write_fmt(ITERTRC, F_TRC_SS, {i, K(i, 1), K(i, 2), K(i, 3), K(i, 4), K(i, 5), K(i, 6)});
}

void trace_vector(const fmt::Format& f, const CAPVEC& v) {
    io::write_fmt(ITERTRC, f, {v(1), v(2), v(3), v(4), v(5), v(6)});
}

std::span<const double> vec6(const CAPVEC& v) { return {&v(1), 6}; }

// The failure of the iteration's step: the limit passed, U unchanged.
Iter fail_step(Solve& s) {
    s.iter = MAXITC + 1;
    return Iter::Failed;
}

// The runtime-file log of the increment and the convergence test.
Iter log_and_test(const Solve& s) {
    const CapMeasure inc = V6NRM(s.dU), tot = V6NRM(s.U), mx = V6MAX(s.dU);
    const CapMeasure e{tot.d == 0.0 ? inc.d : inc.d / tot.d, tot.r == 0.0 ? inc.r : inc.r / tot.r};
    if (!all_finite(std::array{e.d, e.r, tot.d, tot.r})) return Iter::Diverged;
    CAPLOG(s.iter, e, inc, tot, mx);
    const CapMeasure ro = ROUNDOFFMOVE(s.ro, tot.d + tot.r * s.reach, &s.Kc(1, 1), 6, 6, s.reach);
    return convergence_test(s.iter, inc, tot, mx, s.reach, s.lim, ro);
}

// Resistance of the embedded cap at U added to F: the passive block (its
// report values kept) or the pseudo-pile; nothing for other models.
bool cap_resists() { return KCAPOP > 0 && (KCAPLD == 0 || KCAPLD == 1); }

// The cap's force Fc of the latest state evaluated, and for the passive
// block its report values.
void cap_force_values(Solve& s, const CAPVEC& Fc) {
    s.Fcap = Fc;
    if (KCAPLD != 0) return;
    s.fp2 = std::abs(Fc(2));
    s.fp3 = std::abs(Fc(3));
    s.fppos = s.fp2 > 0.0 ? Fc(6) / Fc(2) : (NPILES >= 1 ? CORX(NPILES) : 0.0);
}

void add_cap_force(Solve& s, int& ISTAT) {
    s.Fcap.fill(0.0);
    if (!cap_resists()) return;
    cap_force_values(s, KCAPLD == 0 ? CAPPAS(s.U, ISTAT) : CAPSPF(s.U, ISTAT));
    if (KCAPLD == 0) s.pb = passive_block_now();
    for (int j = 1; j <= 6; ++j) s.F(j) += s.Fcap(j);
}

// The embedded cap's tangent added to K.
void add_cap_stiffness(Solve& s, int& ISTAT) {
    if (!cap_resists()) return;
    const CAPMAT Kp = KCAPLD == 0 ? CAPPASK(s.U, ISTAT) : CAPSPK(s.U, ISTAT);
    for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= 6; ++i) s.K(i, j) += Kp(i, j);
    s.Kpp = Kp;
}

// The matrix the iteration solves with. The embedded cap's resistance rises
// from zero with an infinite slope where the soil's curve does (the
// pseudo-pile's springs as y^(1/4) in stiff clay, y^(1/3) in soft clay; the
// passive block's size as the soil's resistance at the cap's movement):
// its tangent is a fraction of its secant, and where the tangent's step
// carries the cap's movement through the soil across zero (a small lateral
// load, the cap catching up with moving soil) it lands two or three times
// as far on the other side, and back, and the iteration never closes.
// There the cap's resistance takes its secant stiffness, whose step takes
// the movement towards zero; where it is pushed on from its side the
// tangent stays. Kc keeps the tangent, where the cap's stability is read.
void iteration_matrix(Solve& s, int& ISTAT) {
    if (!cap_resists()) return;
    CAPMAT Ki = s.K;
    if (MATINV(std::span<double>(&Ki(1, 1), 36), 6, 6) != 0) return;
    const CAPVEC dU = MXV6S(Ki, s.R);
    const std::optional<CAPMAT> Ks = KCAPLD == 1 ? CAPSPKS(s.U, dU, ISTAT) : CAPPASKS(s.pb, s.U, dU);
    if (!Ks) return;
    for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= 6; ++i) s.K(i, j) += (*Ks)(i, j) - s.Kpp(i, j);
}

VEC3 point_of(const SolveRequest& r) {
    VEC3 p;
    for (int k = 1; k <= 3; ++k) p(k) = r.PDXYZ(k);
    return p;
}

// The step the tangent would take, a point's given movements held
// (nothing changed in s); false where its system is singular.
bool trial_step(const Solve& s, CAPVEC& dU) {
    if (!s.pod) {
        CAPMAT Ki = s.K;
        if (MATINV(std::span<double>(&Ki(1, 1), 36), 6, 6) != 0) return false;
        dU = MXV6S(Ki, s.R);
        return true;
    }
    MAT12 A = CAPK12(s.K, point_of(*s.req), s.req->PDFLAG);
    if (MATINV(std::span<double>(A.data(), 144), 12, 12) != 0) return false;
    const VEC12 x = MXV12S(A, CAPRES(s.R, s.F, s.pdisp, s.U, point_of(*s.req), s.req->PDFLAG).b1);
    for (int k = 1; k <= 6; ++k) dU(k) = x(k);
    return true;
}

// The piles' lateral secants where the iteration's step carries a head
// across zero (STIFFSEC), in still soil: a pile whose springs rise from zero
// with an infinite slope would otherwise sway the cap about its rest.
void pile_secants(Solve& s, int& ISTAT) {
    CAPVEC dU;
    if (NSMOV > 0 || !trial_step(s, dU)) return;
    const CAPMAT S = STIFFSEC(iteration_controls(s, 0), s.U, dU, ISTAT);
    for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= 6; ++i) s.K(i, j) += S(i, j);
}

// The point's given values at the factor TCUR.
void point_values(Solve& s) {
    for (int k = 1; k <= 6; ++k) {
        s.pload(k) = TCUR * s.req->PDFORC(k);
        s.pdisp(k) = TCUR * s.req->PDDISP(k);
    }
}

// The system matrix of the iteration inverted in place: K (6 x 6), or for
// a point of definition the augmented 12 x 12 matrix, traced first. Returns
// false when it is singular.
bool invert_system(Solve& s) {
    if (!s.pod) return MATINV(std::span<double>(&s.K(1, 1), 36), 6, 6) == 0;
    if (s.iter == 1 && limit_off_diagonals(s.K)) s.predicted = false;
    s.A = CAPK12(s.K, point_of(*s.req), s.req->PDFLAG);
    for (int i = 1; i <= 12; ++i) {
        const MAT12& A = s.A;
        io::write_fmt(ITERTRC, F_TRC_SE,
                      {i, A(i, 1), A(i, 2), A(i, 3), A(i, 4), A(i, 5), A(i, 6), A(i, 7), A(i, 8), A(i, 9), A(i, 10),
                       A(i, 11), A(i, 12)});
    }
    return MATINV(std::span<double>(s.A.data(), 144), 12, 12) == 0;
}

void trace_vector12(const fmt::Format& f, const VEC12& v) {
    io::write_fmt(ITERTRC, f, {v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10), v(11), v(12)});
}

// The increment of a point-of-definition case: the cap part of the augmented
// solution; the multipliers are accumulated and traced.
CAPVEC point_increment(Solve& s) {
    s.rhs = CAPRES(s.R, s.F, s.pdisp, s.U, point_of(*s.req), s.req->PDFLAG);
    s.x = MXV12S(s.A, s.rhs.b1);
    CAPVEC dU;
    for (int k = 1; k <= 6; ++k) dU(k) = s.x(k), s.lam(k + 6) += s.x(k + 6);
    return dU;
}

void trace_point_increment(const Solve& s) {
    VEC12 v;
    trace_vector12(F_TRC_DDUV, s.x);
    trace_vector12(F_TRC_DFUV, s.rhs.b1);
    for (int k = 1; k <= 6; ++k) v(k) = s.DU(k), v(k + 6) = s.x(k + 6);
    trace_vector12(F_TRC_UDUV, v);
    for (int k = 1; k <= 6; ++k) v(k) = s.U(k), v(k + 6) = s.lam(k + 6);
    trace_vector12(F_TRC_DUV, v);
    for (int k = 1; k <= 12; ++k) v(k) = -(s.rhs.b1(k) + s.rhs.b2(k));
    trace_vector12(F_TRC_FFUV, v);
    trace_vector12(F_TRC_RUV, s.rhs.b2);
}

// The size of a residual: sum R(i)^2 / |K(i, i)| over the diagonal w of
// the tangent that made the last step (forces and moments alike weighed as
// work).
double merit(const CAPVEC& R, const double (&w)[6]) {
    double m = 0.0;
    for (int i = 1; i <= 6; ++i)
        if (w[i - 1] > 0.0) m += R(i) * R(i) / w[i - 1];
    return m;
}

// The size of the iteration's residual: merit, or with a point of definition
// the size of its system's residual at the point (the unbalanced loads that
// are given and the mismatch of the given displacements).
double size_of(const Solve& s) {
    if (!s.pod) return merit(s.R, s.wdiag);
    return point_residual_size(s.R, s.U, s.pdisp, point_of(*s.req), s.req->PDFLAG, s.pw);
}

// Steps 3-8 and the cap's force: group factors, the piles' residual, the
// load and soil movement of the factor, the embedded cap's force, R. Returns
// false when the call must end or the step fail (`r` tells which).
bool evaluate_at(Solve& s, int& ISTAT, Iter& r) {
    if (KGRPRF > 0) GRPFAC(CAPREL(s.U, TCUR), s.load, s.reach, s.sense);
    // The soil movement of the factor acts from the step's first residual,
    // so that its first increment answers the whole change of the step.
    SOILMV(TCUR);
    residual(s, ISTAT);
    if (ISTAT != 0) return r = Iter::Return, false;
    if (piles_unclosed(KERR)) return r = fail_step(s), false;
    for (int i = 1; i <= 6; ++i) s.load(i) = TCUR * s.P(i);
    if (s.pod) point_values(s);
    add_cap_force(s, ISTAT);
    if (ISTAT == ISSTOP) return r = Iter::Return, false;  // a stop read inside the cap's own loops
    for (int i = 1; i <= 6; ++i) s.R(i) = -(s.load(i) + s.F(i));
    return true;
}

// 9-12. The tangent at U with the embedded cap's tangent, its diagonal for
//     the damping; a pile that did not close in it fails the step, numbers
//     that are no longer finite end the stepping. 13-14. Trace; the tangent
//     as assembled kept, symmetric on a step's first iteration.
Iter tangent_at(Solve& s, int& ISTAT) {
    s.K = STIFF(iteration_controls(s, 0), s.U, ISTAT);
    add_cap_stiffness(s, ISTAT);
    if (ISTAT == ISSTOP) return Iter::Return;  // a stop read inside the pile loops
    KCAPPY = 0;
    for (int i = 1; i <= 6; ++i) s.wdiag[i - 1] = std::abs(s.K(i, i));
    if (s.pod) s.pw = point_diagonal(s.K, point_of(*s.req));
    if (piles_unclosed(KERR)) return fail_step(s);
    if (!all_finite(vec6(s.R)) || !all_finite(std::span<const double>(&s.K(1, 1), 36))) return Iter::Diverged;
    io::write_list(ITERTRC);
    io::write_list(ITERTRC, {s.iter});
    trace_matrix(s.K);
    s.Kc = s.K;
    iteration_matrix(s, ISTAT);
    pile_secants(s, ISTAT);
    if (s.iter == 1)
        for (int j = 2; j <= 6; ++j)
            for (int i = 1; i < j; ++i) s.K(i, j) = s.K(j, i) = (s.K(i, j) + s.K(j, i)) / 2.0;
    return Iter::Next;
}

// 15-17. Inverse (a singular matrix fails the step) and increment.
Iter increment(Solve& s) {
    if (!invert_system(s)) {
        CAPSING();
        KERR = KESING;
        return fail_step(s);
    }
    s.dU = s.pod ? point_increment(s) : MXV6S(s.K, s.R);
    if (!all_finite(vec6(s.dU)) || (s.pod && !all_finite(std::span<const double>(&s.x(1), 12))))
        return Iter::Diverged;
    return Iter::Next;
}

// The traces of the increment added; 18. convergence.
Iter trace_and_test(const Solve& s) {
    if (s.pod) {
        trace_point_increment(s);
        return log_and_test(s);
    }
    trace_vector(F_TRC_DDV, s.dU);
    trace_vector(F_TRC_DFV, s.R);
    trace_vector(F_TRC_UDV, s.DU);
    trace_vector(F_TRC_DV, s.U);
    trace_vector(F_TRC_FV, s.load);
    trace_vector(F_TRC_RV, s.F);
    return log_and_test(s);
}

// The largest movement a pile head or the point of definition can have
// from the cap's movement v: its translation and its rotation times the
// farther of the farthest head and the point.
double head_movement(const Solve& s, const CAPVEC& v) {
    const CapMeasure m = V6NRM(v);
    const VEC3 p = point_of(*s.req);
    return m.d + m.r * std::max(s.reach, std::sqrt(p(1) * p(1) + p(2) * p(2) + p(3) * p(3)));
}

// A converged step: the values the result pass reads kept.
void keep_values(Solve& s) {
    s.conv.F = s.F;
    s.conv.Kc = s.Kc;
    s.conv.Fcap = s.Fcap;
    s.conv.fp2 = s.fp2, s.conv.fp3 = s.fp3, s.conv.fppos = s.fppos;
    if (KGRPRF > 0) s.conv.pfgrp = PFGRP, s.conv.yfgrp = YFGRP;
}

// The state U against the step's loads: the piles evaluated from their kept
// states without changing them or writing warnings, and the embedded cap's
// resistance at U (its trace not written, its values kept for the report of
// the state), the words these evaluations set put back; the forces of the
// tangent for U, -Kc U.
bool balance_at(Solve& s, CapBalance& b, bool& closed, int& ISTAT) {
    const int kerr = KERR;
    const Table1<double, MAXPIL> paspv = PASPV, grddep = GRDDEP;
    const double caphd = CAPHD, grdavg = GRDAVG, pasavg = PASAVG;
    PileControls c = iteration_controls(s, 0);
    c.lat.keep = false;
    const CAPVEC F = FVEC(c, s.U, ISTAT);
    closed = !piles_unclosed(KERR);
    CAPVEC Fc;
    Fc.fill(0.0);
    if (ISTAT == 0 && cap_resists()) Fc = KCAPLD == 0 ? CAPPAS(s.U, ISTAT) : CAPSPF(s.U, ISTAT, false);
    closed = closed && !piles_unclosed(KERR);
    KERR = kerr, PASPV = paspv, GRDDEP = grddep, CAPHD = caphd, GRDAVG = grdavg, PASAVG = pasavg;
    if (ISTAT != 0) return false;
    if (cap_resists()) cap_force_values(s, Fc);
    b.moving = NSMOV > 0;
    for (int i = 1; i <= 6; ++i) {
        b.r(i) = -(s.load(i) + F(i) + Fc(i));
        b.q(i) = s.load(i);
        b.ku(i) = 0.0;
        for (int j = 1; j <= 6; ++j) b.ku(i) -= s.Kc(i, j) * s.U(j);
    }
    if (!s.pod) return true;
    const VEC3 p = point_of(*s.req);
    b.r = carry_to_point(b.r, p), b.q = carry_to_point(b.q, p), b.ku = carry_to_point(b.ku, p);
    for (int k = 1; k <= 6; ++k) b.loaded[k - 1] = s.req->PDFLAG(k) != 0;
    return true;
}

// The three-dimensional cap as the load stepping sees it.
class System3 final : public CapSystem {
public:
    Solve s, saved;
    StepState& state() override { return s; }
    bool stop_requested() override { return CAPPOLL(*s.req, s.step, TCUR, s.iter); }
    bool evaluate(int& ISTAT, Iter& r) override { return evaluate_at(s, ISTAT, r); }
    double residual_size() const override { return size_of(s); }
    Iter tangent(int& ISTAT) override { return tangent_at(s, ISTAT); }
    Iter solve() override { return increment(s); }
    Iter test() override { return trace_and_test(s); }
    void end_step() override { step_message(s); }
    void keep() override { keep_values(s); }
    double head_movement(const CAPVEC& v) const override { return zolan::head_movement(s, v); }
    bool sense_rule() const override { return KGRPRF == 1 || KGRPRF == 2; }
    GroupSense sense_to_try() const override { return group_sense_to_try(CAPREL(s.U, TCUR), s.P, s.reach); }
    bool sense_holds(const GroupSense& g) const override {
        return group_sense_holds(CAPREL(s.Us, TCUR), s.P, s.reach, g);
    }
    void save() override { saved = s; }
    void restore() override { s = saved; }
    bool reevaluate(int& ISTAT) override {
        if (KGRPRF > 0) GRPFAC(CAPREL(s.U, TCUR), s.load, s.reach, s.sense);
        SOILMV(TCUR);
        residual(s, ISTAT);
        return ISTAT == 0;
    }
    bool balance(CapBalance& b, bool& closed, int& ISTAT) override { return balance_at(s, b, closed, ISTAT); }
    // The tangent is dF/dU of the forces on the cap: a stable cap's is
    // negative definite.
    void load_stiffness(CAPMAT& T, bool loaded[6]) const override {
        for (int j = 1; j <= 6; ++j)
            for (int i = 1; i <= 6; ++i) T(i, j) = -s.Kc(i, j);
        if (s.pod) T = tangent_at_point(T, point_of(*s.req));
        for (int k = 1; k <= 6; ++k) loaded[k - 1] = !s.pod || s.req->PDFLAG(k) != 0;
    }
    // The load less the resistance is -R; at a point of definition carried
    // there, and the given displacements' mismatch in their slots.
    void path_state(PathState& p) const override {
        load_stiffness(p.T, p.loaded);
        CAPVEC r;
        for (int i = 1; i <= 6; ++i) r(i) = -s.R(i);
        p.r = r, p.v = s.U;
        p.d.fill(0.0);
        if (!s.pod) return;
        const VEC3 pt = point_of(*s.req);
        p.r = carry_to_point(r, pt), p.v = displacement_at_point(s.U, pt);
        for (int k = 1; k <= 6; ++k)
            if (!p.loaded[k - 1]) p.r(k) = s.pdisp(k) - p.v(k), p.d(k) = s.req->PDDISP(k);
    }
    CAPVEC origin_increment(const CAPVEC& dv) const override {
        return s.pod ? displacement_at_origin(dv, point_of(*s.req)) : dv;
    }
};

// The stepping's outcome as the result pass reads it; the shared words are
// set to those of the last converged step (load factor, soil movement, group
// factors), so that a partial solution is reported as it stood there.
Cap3dOutcome outcome_of(const Solve& s) {
    Cap3dOutcome o = s.conv;
    o.converged = s.last_converged && s.sc.tconv >= 1.0;
    o.nconv = s.nconv;
    o.nstep = s.step;
    o.niter = s.iter;
    o.KERR = KERR;
    o.naxwbr = NAXWBR, o.naxwpo = NAXWPO, o.nftors = NFTORS;
    o.TCONV = s.sc.tconv;
    o.P = s.P;
    o.U = s.U;
    o.pod = s.pod;
    if (!o.converged) o.tlost = s.tlost, o.jump = s.jump, o.buckled = s.lost;
    TCUR = o.TCONV;
    if (NSMOV > 0) SOILMV(TCUR);
    if (KGRPRF > 0 && o.nconv > 0)
        for (int p = 1; p <= NPILES; ++p) PFGRP(p) = o.pfgrp(p), YFGRP(p) = o.yfgrp(p);
    return o;
}

// The per-solve state carried by shared words, back to its start, so that
// no result depends on the analyses before it.
void clear_solve_state() {
    NAXWBR = NAXWPO = NFTORS = 0;
    KCAPPY = 0;
    KERR = 0;
    PYREQ = 0;
    CAPHD = 0.0;
    PASPV.fill(0.0);
    SMVCUR.fill(0.0);
}

}  // namespace

void CAPBEGIN(double dtinit) {
    io::write_fmt(RUNFILE, F_GLOBAL);
    if (dtinit > 1.0) io::write_fmt(RUNFILE, F_FULLSTEP, {dtinit});
    io::flush_unit(RUNFILE);
}

void CAPSTEPLOG(int step, double tcur, double dtcur) {
    io::write_fmt(RUNFILE, F_STEP, {step, tcur, dtcur});
    io::flush_unit(RUNFILE);
}

bool CAPPOLL(const SolveRequest& request, int step, double tcur, int iter) {
    const Progress p = progress_of(request);
    if (p.dof)
        return STOPPOLL(F_PRG_ITER_DOF, {p.label, ICASE, p.total, NTHRMX(1), NPROC, request.IPOINT, request.ILOOP,
                                         step, tcur, iter});
    return STOPPOLL(F_PRG_ITER, {p.label, ICASE, p.total, NTHRMX(1), NPROC, step, tcur, iter});
}

void CAPLOG(int iter, const CapMeasure& e, const CapMeasure& inc, const CapMeasure& tot, const CapMeasure& mx) {
    io::write_fmt(RUNFILE, F_LOG_ITER, {iter});
    io::flush_unit(RUNFILE);
    io::write_fmt(RUNFILE, F_LOG_DSP, {e.d, inc.d, tot.d});
    io::write_fmt(RUNFILE, F_LOG_ROT, {e.r, inc.r, tot.r});
    if (KABSTL == 1) io::write_fmt(RUNFILE, F_LOG_MAX, {mx.d, mx.r});
    io::flush_unit(RUNFILE);
}

void CAPSING() {
    io::write_fmt(RUNFILE, F_SING_RUN);
    io::flush_unit(RUNFILE);
}

void CAPNOCONV() {
    for (int u : {RESFILE, RUNFILE}) io::write_fmt(u, F_NOCONV, {MAXITC});
    io::flush_unit(RUNFILE);
}

void CAPCLEAR() { clear_solve_state(); }

bool all_finite(std::span<const double> v) {
    for (const double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

bool CAPSTEPEND(StepControl& s, double tcur, bool converged, int& step, double dtmin) {
    const bool goes_on = next_step(s, tcur, converged, dtmin);
    if (!converged && goes_on) --step;
    // A singular matrix on the results report: a note while the step is
    // halved and retried (the analysis may still converge), the warning
    // only when the stepping gives up on it.
    if (!converged && KERR == KESING) {
        if (goes_on) io::write_fmt(RESFILE, F_SING_RETRY, {tcur});
        else io::write_fmt(RESFILE, F_SING_RES);
    }
    if (!converged && !goes_on && KERR != KESING) CAPNOCONV();
    return goes_on;
}

bool next_step(StepControl& s, double tcur, bool converged, double dtmin) {
    if (converged) {
        s.tconv = tcur;
        if (++s.streak >= 2 && s.dt < s.dtmax) s.dt = std::min(2.0 * s.dt, s.dtmax), s.streak = 0;
        s.t = tcur + s.dt;
        if (s.tconv < 1.0 && (s.t > 1.0 || 1.0 - s.t < 1.0e-3 * dtmin)) s.t = 1.0;
        // An increment too small to move the factor would never end.
        if (s.t <= tcur) s.t = TGIVEUP;
        return s.t <= 1.0;
    }
    // A step cut short at the full load was smaller than the increment: the
    // retry halves the step as it was taken, so that its target lies between
    // the last converged state and the failed one, never behind the state.
    // The smallest increment tried is the minimum itself: a step above it
    // whose half would fall below it is tried once more at the minimum, so
    // that every stepping ends at the same resolution.
    s.streak = 0;
    if (tcur - s.tconv < s.dt * (1.0 - 1.0e-9)) s.dt = tcur - s.tconv;
    if (least_increment(s.dt, dtmin) || !(s.dt > 0.0)) {
        s.t = TGIVEUP;
        return false;
    }
    if (s.dt / 2.0 < dtmin) {
        s.dt = dtmin;
        s.t = s.tconv + s.dt;
        return true;
    }
    s.dt /= 2.0;
    s.t = tcur - s.dt;
    return true;
}

SolveAnswer CAP3DSOLVE(const SolveRequest& request, int& ISTAT) {
    // 1-2. Entry words, every pile row to start from rest; the flexible cap
    //      takes the whole analysis.
    clear_solve_state();
    WARMCLEAR();
    if (FCOPT > 0) {
        if (group_services.flexcap) group_services.flexcap(request, ISTAT);
        KFLAG = 0;
        return unanswered(request);
    }
    // 3. The state of the call. An initial increment above 1 is one step at
    //    the full load.
    System3 sys;
    Solve& s = sys.s;
    s.req = &request;
    s.conv.F.fill(0.0);
    s.conv.Kc.fill(0.0);
    s.conv.pfgrp = PFGRP, s.conv.yfgrp = YFGRP;
    s.P = s.load = request.load;
    s.U = s.Us = s.DU = s.dU = s.F = s.R = zero_vec();
    s.K.fill(0.0);
    s.Kc.fill(0.0);
    s.pod = request.kind == 0 && ICASE >= 1 && ICASE <= MAXLC && LCPOD(ICASE) > 0;
    s.reach = CAPREACH();
    s.lim = MOVEFLOORS(MODELLEN());
    s.ro = HEADROUNDOFF(2);
    s.sc.dt = s.sc.dtmax = std::min(DTINIT, 1.0);
    s.sc.t = s.sc.dt;
    // 4. Runtime-file heading.
    CAPBEGIN(DTINIT);
    // 5-6. The load steps, the group factors by the rule as written where it
    //      holds; the outcome at the last converged step, to the result pass.
    if (!run_load_steps(sys, ISTAT)) return unanswered(request);
    done_message(s);
    const Cap3dOutcome out = outcome_of(s);
    if (group_services.result3d) return group_services.result3d(request, out, ISTAT);
    return RESPASS3(request, out, ISTAT);
}

SolveAnswer RESPASS3(const SolveRequest& request, const Cap3dOutcome& out, int& ISTAT) {
    // 1. The stepping's outcome in the terms of the result pass.
    CapFinal st;
    static_cast<Cap3dOutcome&>(st) = out;
    st.outcome = out.converged ? Stepping::Converged : Stepping::Failed;
    // 2. Status line, cap reports, print pass and estimation records; the
    //    pile forces of the print and equivalent-stiffness passes are those
    //    of the last converged displacement, under the pass the result pass
    //    sets in KFLAG (no axial warnings outside the residual evaluation).
    SolveAnswer answer = unanswered(request);
    const CapForces forces = [&out](CAPVEC& F, int& status) {
        F = FVEC(pile_controls(KFLAG, NANAL, 0), out.U, status);
    };
    RESPASS3D(request, st, forces, answer, ISTAT);
    KFLAG = 0;
    return answer;
}

}  // namespace zolan
