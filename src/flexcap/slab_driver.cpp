// The slab program's driver: the deck read and checked, then load steps from
// TINI to TEND, each solved by equilibrium iterations (element stiffness and
// internal forces, loads, frontal solution, convergence of the increment
// against the whole movement, the rigid cap's test) and accepted when its state
// stands stable, a failed step retried with half the increment down to
// DTMIN (half DTMIN once a loss of stability is shown above the last stable
// state); the results of every converged step and the final pile responses.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flexcap/slab_analysis.h"
#include "flexcap/slab_program.h"
#include "flexcap/slab_report.h"
#include "group/cap_solver3d.h"
#include "group/convergence_rule.h"
#include "model/run_state.h"
#include "model/status_codes.h"
#include "model/warm_tables.h"
#include "report/fortran_format.h"
#include "report/run_files.h"
#include "report/stop_request.h"

namespace zolan {

namespace {

// The progress message of a slab iteration.
const fmt::Format F_PRG_SLAB(R"f((" FLEXIBLE CAP, SLAB STEP:",I5," TCUR:",F10.4," ITERATION:",I5,/))f");

}  // namespace

bool slab_stop(int& ISTAT) {
    const SlabControl& c = FCCTRL;
    if (!STOPPOLL(F_PRG_SLAB, {c.ISTEP, c.TTIME, c.ITER + 1})) return false;
    if (ISTAT == ISOK) ISTAT = ISSTOP;
    return true;
}

namespace {

// A line of the slab's trace on the run log (never on the process's own
// streams: the engine runs inside its caller's process).
void console(const fmt::Format& f, std::initializer_list<fmt::Item> items) {
    io::write_fmt(RUNFILE, f, items);
    io::flush_unit(RUNFILE);
}

long nodal_size() { return static_cast<long>(FCCTRL.NDOFN) * FCCTRL.NPOIN; }

// Next time after a converged step at t: the end time when the increment
// would pass it from below (or falls within a rounding of it), so that the
// stepping ends exactly at TEND and 0.1 steps over 0..1 make ten steps. The
// step at TEND itself is the last: the test is on t, since (TEND + dt) - dt
// may round below TEND and would repeat that step without end.
double next_time(double t, double dt, double tend) {
    const double next = t + dt;
    if (t >= tend) return next;
    if (std::fabs(next - tend) <= 1e-9 * dt) return tend;
    if (next > tend) return tend;
    return next;
}

void trace_nodes(const char* title, RTab& v, RTab* plus) {
    io::write_list(FCTRFILE, {title});
    for (int n = 1; n <= FCCTRL.NPOIN; ++n) {
        double d[6];
        for (int i = 0; i < 6; ++i) d[i] = v(i + 1, n) + (plus ? (*plus)(i + 1, n) : 0.0);
        io::write_fmt(FCTRFILE, "(I5,7E13.5)", {n, d[0], d[1], d[2], d[3], d[4], d[5]});
    }
}

// The farthest node of the slab from the cap origin: where its rotations
// move it most.
double slab_reach() {
    double reach = 0.0;
    for (int n = 1; n <= FCCTRL.NPOIN; ++n)
        reach = std::max(reach, std::hypot(FCTAB.XYNOD(1, n), FCTAB.XYNOD(2, n)));
    return reach;
}

// Whether both norms are finite; else the iteration's attempt diverged.
bool finite_or_diverged(double a, double b, const char* what, SlabIterate& it) {
    if (std::isfinite(a) && std::isfinite(b)) return true;
    slab_diverged(what);
    it.failed = true;
    return false;
}

}  // namespace

void slab_note(const fmt::Format& f, std::initializer_list<fmt::Item> items) {
    console(f, items);
    for (int u : {FCLGFILE, FCTRFILE}) io::write_fmt(u, f, items);
}

// Increments of the prescribed values: the total prescribed value minus the
// current displacement, so that an iteration never adds a prescribed value
// again on top of what earlier iterations reached.
void FCPRESC(RTab& FXINC) {
    for (int r = 1; r <= FCCTRL.NVFIX; ++r) {
        const int n = FCTAB.IFXND(r);
        for (int i = 1; i <= FCCTRL.NDOFN; ++i) {
            const double cur = n >= 1 && n <= FCCTRL.NPOIN ? FCTAB.ASDIS(i, n) + FCTAB.TSDIS(i, n) : 0.0;
            FXINC(i, r) = FCTAB.FXVAL(i, r) - cur;
        }
    }
}

bool FCRESID(SlabIterate& it, int& ISTAT) {
    SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    const long nv = nodal_size();
    // 1-4. Element matrices and internal forces, then the loads.
    t.ELLOD.fill(0);
    FCVSET(t.DSDIS, nv, 0.0);
    FCSTIF(ISTAT);
    if (ISTAT != 0) return false;
    if (c.KPLERR != 0) {
        console(R"(("NO CONVERGENCE ON PILES"))", {});
        for (int u : {FCLGFILE, FCTRFILE}) io::write_fmt(u, R"(("NO CONVERGENCE ON PILES"))");
    }
    if (c.KDIVG != 0 || c.KPLERR != 0) {
        it.failed = true;
        return false;
    }
    io::write_list(FCTRFILE, {"ITER = ", c.ITER, c.ISTEP});
    FCLOAD(ISTAT);
    if (ISTAT != 0) return false;
    // 5. Size of the out-of-balance load. Numbers that are no longer finite
    //    (a diverging iteration) end the attempt before any is written.
    FCVSET(t.RCREF, nv, 0.0);
    FCASSM(t.ELLOD, t.RCREF, t.ICONN);
    FCNORM(t.RCREF, it.RHS, it.RRHS, nv);
    return finite_or_diverged(it.RHS, it.RRHS, "THE OUT-OF-BALANCE LOAD", it);
}

bool FCINCR(RTab& FX, RTab& into, RTab& react, SlabIterate& it, int& ISTAT) {
    SlabTables& t = FCTAB;
    // A zero pivot fails the attempt; any other status ends the call.
    int solve = ISOK;
    FCVSET(react, nodal_size(), 0.0);
    // The plate condensed on the pile points at the first solve; the whole
    // system where that cannot serve.
    if (FCCTRL.KCOND == 1 && FCCTRL.NQ == 0 && !FCCOND(ISTAT) && ISTAT != ISOK) return false;
    if (FCCTRL.KCOND == 1) FCSOLVC(FX, into, react, solve);
    else FCSOLV(FX, into, t.ELLOD, t.IFXND, react, t.ELSTF, t.IFXCD, t.ICONN, solve);
    if (FCCTRL.KSING != 0) {
        it.failed = true;
        return false;
    }
    if (solve != ISOK) {
        if (ISTAT == ISOK) ISTAT = solve;
        return false;
    }
    double D = 0, R = 0;
    FCNORM(into, D, R, nodal_size());
    return finite_or_diverged(D, R, "THE DISPLACEMENT INCREMENT", it);
}

void FCCONV(SlabIterate& it) {
    SlabControl& c = FCCTRL;
    // 9-11. Errors of the increment DSDIS against the whole movement
    //       ASDIS + TSDIS (never against the step's own, TSDIS, which a
    //       small step makes as small as its iterations' changes).
    double D = 0, R = 0, U = 0, RU = 0;
    FCNORM(FCTAB.DSDIS, D, R, nodal_size());
    FCNORM2(FCTAB.ASDIS, &FCTAB.TSDIS, U, RU, nodal_size());
    if (!finite_or_diverged(U, RU, "THE DISPLACEMENT", it)) return;
    ++c.ITER;
    const double ERR1 = U == 0 ? D : D / U, ERR2 = RU == 0 ? R : R / RU;
    if (!finite_or_diverged(ERR1, ERR2, "THE RATIO OF THE INCREMENT", it)) return;
    console(R"(("ITER =",I5," ERR1 =",E11.4," ERR2 = ",E11.4))", {c.ITER, ERR1, ERR2});
    for (int u : {FCLGFILE, FCTRFILE})
        io::write_fmt(u,
                      R"(("ITER =",I5," ERR1 =",E11.4," D = ",E11.4," U =",E11.4," RHS = ",E11.4,/,"      ",5X," ERR2 =",E11.4," R = ",E11.4," RU=",E11.4," RRHS= ",E11.4))",
                      {c.ITER, ERR1, D, U, it.RHS, ERR2, R, RU, it.RRHS});
    // 12. At least two iterations; the rigid cap's test at the slab's
    //     tolerance, its rotations turning the slab's farthest node.
    const double lever = slab_reach();
    const double len = MODELLEN();
    const MoveVerdict v = MOVECONV({D, R}, {U, RU}, c.TOLER, lever, MOVEFLOORS(len > 0.0 ? len : lever));
    it.converged = c.ITER > 1 && v.moved && v.turned;
}

namespace {

// One equilibrium iteration; converged tells whether the attempt is done,
// failed that the step cannot go on (a pile that did not close: its forces
// are not an answer; numbers no longer finite; a zero pivot), so that the
// step is tried again at half the increment.
void iterate(RTab& FXINC, SlabIterate& it, int& ISTAT) {
    SlabTables& t = FCTAB;
    // 1-5. Element matrices, pile springs, loads: the out-of-balance load.
    if (!FCRESID(it, ISTAT)) return;
    // 6-8. Increment of the iteration.
    FCPRESC(FXINC);
    if (!FCINCR(FXINC, t.DSDIS, t.REACT, it, ISTAT)) return;
    trace_nodes("DSDIS", t.DSDIS, nullptr);
    FCVADD(t.TSDIS, t.DSDIS, nodal_size());
    trace_nodes("TSDIS", t.TSDIS, nullptr);
    trace_nodes("ASDIS + TSDIS", t.ASDIS, &t.TSDIS);
    // 9-12. Errors of the increment against the step's increment.
    FCCONV(it);
}

// One step attempt at TTIME: true when it converged. Each iteration writes
// its progress message and reads the stop request (status 4 on a stop). An
// attempt whose numbers were no longer finite leaves every pile row to
// start again from rest.
bool step_attempt(RTab& FXINC, int& ISTAT) {
    SlabControl& c = FCCTRL;
    console(R"((/,"STEP ",I5,"   TCUR   =",F10.4,"  DT = ",F10.4))", {c.ISTEP, c.TTIME, c.DTIME});
    for (int u : {FCLGFILE, FCTRFILE})
        io::write_fmt(u, R"((/,"STEP ",I5,"   TCUR   =",F10.4,"  DT = ",F10.4))", {c.ISTEP, c.TTIME, c.DTIME});
    c.ITER = 0;
    c.KDIVG = c.KSING = 0;
    FCVSET(FCTAB.TSDIS, nodal_size(), 0.0);
    for (;;) {
        SlabIterate it;
        if (slab_stop(ISTAT)) return false;
        iterate(FXINC, it, ISTAT);
        if (c.KDIVG != 0) WARMCLEAR();
        if (ISTAT != 0 || it.failed) return false;
        if (it.converged) return true;
        if (c.ITER > 1 && c.ITER > c.MAXITER) return false;
    }
}

// A converged step accepted: its displacement added, its movement kept for
// the path beyond it, its results written.
void accept_step(SlabLimit& lim) {
    SlabControl& c = FCCTRL;
    FCVADD(FCTAB.ASDIS, FCTAB.TSDIS, nodal_size());
    for (long i = 1; i <= nodal_size(); ++i) FCTAB.DUPRV(i) = FCTAB.TSDIS(i);
    FCNODO();
    FCSTRS();
    lim.dtlast = c.TTIME - c.TCONV;
    c.TCONV = c.TTIME;
    // A stable state at or beyond the factor where stability was lost: the
    // loss was not one, and the increment is kept at DTMIN at least (the
    // bound of the load steps counts them at it).
    if (lim.tlost > 0.0 && c.TTIME >= lim.tlost) {
        lim.tlost = 0.0, lim.asked = false;
        if (c.DTIME < c.DTMIN) c.DTIME *= 2;
    }
    c.TTIME = next_time(c.TTIME, c.DTIME, c.TEND);
    ++c.ISTEP;
}

// After a failed step at tfail: whether a limit lies above the last
// converged step, shown by a converged state on the path beyond it that is
// not stable (a step's failure to converge is never evidence of one). Asked
// once, when the increment first falls below the minimum.
void ask_path(RTab& FXINC, SlabLimit& lim, double tfail, int& ISTAT) {
    if (lim.asked || lim.tlost > 0.0 || FCCTRL.ISTEP <= 1) return;
    lim.asked = true;
    if (FCPATH(FXINC, lim.dtlast, tfail, ISTAT) == SlabPath::Limit) lim.tlost = tfail;
}

// The increment halved after a step at TTIME that was not accepted, by the
// rigid caps' rule (next_step): the step as it was taken halves (one cut
// short at TEND halves from there), its target between the last converged
// state and the failed one, never behind that state; a half below the
// minimum is the minimum itself. False when a step of the minimum failed:
// DTMIN, or half of it once a loss of stability is shown above the last
// stable state (each failed step then where it is lost, the lowest kept),
// so that the loss is located within DTMIN above that state whatever DT.
bool halve(RTab& FXINC, SlabLimit& lim, int& ISTAT) {
    SlabControl& c = FCCTRL;
    const double tfail = c.TTIME;
    // 1. The path beyond the last converged step, asked when the next try
    //    would fall to the minimum.
    if (std::min(c.DTIME, tfail - c.TCONV) / 2 < c.DTMIN) ask_path(FXINC, lim, tfail, ISTAT);
    if (ISTAT != 0) return false;
    if (lim.tlost > 0.0) lim.tlost = std::min(lim.tlost, tfail);
    // 2. The next try.
    StepControl s;
    s.t = tfail, s.dt = c.DTIME, s.dtmax = c.DTIME, s.tconv = c.TCONV;
    if (!next_step(s, tfail, false, lim.tlost > 0.0 ? 0.5 * c.DTMIN : c.DTMIN)) {
        console(R"(("error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED"))", {});
        io::write_fmt(FCLGFILE, R"(("error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED"))");
        return false;
    }
    c.DTIME = s.dt;
    c.TTIME = s.t;
    return true;
}

// The load steps; false when the increment fell below its minimum short of
// TEND. A converged step is accepted when its state stands stable; one that
// converged to a state that is not stable marks where stability was lost
// and is halved (so does a converged state on the path beyond the last
// converged step that is not stable: ask_path).
bool stepping(SlabLimit& lim, int& ISTAT) {
    SlabControl& c = FCCTRL;
    RTab FXINC;
    FXINC.allocate(static_cast<std::size_t>(c.NDOFN), static_cast<std::size_t>(c.NVFIX > 0 ? c.NVFIX : 0));
    while (c.TTIME <= c.TEND) {
        const bool converged = step_attempt(FXINC, ISTAT);
        const SlabState state = converged && ISTAT == 0 ? FCSTABLE(FXINC, ISTAT) : SlabState::Unjudged;
        if (ISTAT != 0) return true;
        if (state == SlabState::Stable) {
            accept_step(lim);
            continue;
        }
        if (state == SlabState::Unstable) lim.tlost = lim.tlost > 0.0 ? std::min(lim.tlost, c.TTIME) : c.TTIME;
        if (!halve(FXINC, lim, ISTAT)) return ISTAT != 0;
    }
    return true;
}

// Time increments that are not positive would never end the stepping.
bool stepping_controls_usable(int& ISTAT) {
    const SlabControl& c = FCCTRL;
    if (c.DT > 0 && c.DTMIN > 0) return true;
    for (int u : {FCLSFILE, FCLGFILE})
        io::write_fmt(u, R"((/,/," THE TIME STEP DT AND THE MINIMUM STEP DTMIN MUST BE POSITIVE:",2E13.5))", {c.DT, c.DTMIN});
    slab_fatal(ISTAT);
    return false;
}

// A load, stiffness or pile point in no element of the mesh would be lost
// without a trace: the analysis stops with the point named.
bool points_in_mesh(int& ISTAT) {
    const SlabControl& c = FCCTRL;
    const struct { int n; ITab& el; const char* what; } sets[] = {
        {c.NCLOD, FCTAB.ICLEL, "CONCENTRATED LOAD"},
        {c.NCSTI, FCTAB.ICSEL, "CONCENTRATED STIFFNESS"},
        {c.KPSPR > 0 ? c.NCTSTI : 0, FCTAB.ICTEL, "PILE POINT"},
    };
    for (const auto& s : sets)
        for (int i = 1; i <= s.n; ++i) {
            if (s.el(i) > 0) continue;
            for (int u : {FCLSFILE, FCLGFILE})
                io::write_fmt(u, R"((/,/," ",A,I5," LIES IN NO ELEMENT OF THE SLAB MESH"))", {s.what, i});
            FAILTXT.push_back("    SLAB ANALYSIS: " + std::string(s.what) + " " + std::to_string(i) +
                              " LIES IN NO ELEMENT OF THE SLAB MESH");
            slab_fatal(ISTAT);
            return false;
        }
    return true;
}

}  // namespace

void FCSLAB(const SlabFiles& f, int& ISTAT) {
    SlabControl& c = FCCTRL;
    // 1-3. Files, header, tables, deck.
    std::string why;
    FCHEAD(f.deck, f.listing, f.log, ISTAT);
    if (ISTAT == ISOK && !f.results.empty() && !io::open_unit(FCRSFILE, f.results, {}, &why)) {
        FAILTXT.push_back("    " + why);
        ISTAT = ISFILE;
    }
    if (ISTAT == ISOK && !io::unit_open(FCTRFILE) &&
        (!scratch_name_free(FCTRNAME, &why) || !io::open_unit(FCTRFILE, FCTRNAME, {}, &why))) {
        FAILTXT.push_back("    " + why);
        ISTAT = ISFILE;
    }
    if (ISTAT == ISOK) FCREAD(ISTAT);
    io::close_unit(FCDKFILE);
    // 4. Start of the stepping, every pile row from rest as at the start of
    //    every cap solve: the analysis starts from its own state.
    if (ISTAT == ISOK && points_in_mesh(ISTAT) && stepping_controls_usable(ISTAT)) {
        WARMCLEAR();
        c.TOLER = 1.0E-4;
        c.TTIME = c.TINI + c.DT;
        if (std::fabs(c.TTIME - c.TEND) <= 1e-9 * c.DT) c.TTIME = c.TEND;
        c.DTIME = c.DT;
        c.ISTEP = 1;
        c.ISCASE = c.NCASE;
        c.TCONV = c.TINI;
        c.KPLERR = 0;
        c.KCOND = c.KPSPR > 0 && c.NCTSTI > 0 ? (flexcap_services.whole_system ? -1 : 1) : 0;
        c.NQ = 0, c.NSTIF = 0, c.NHFAC = -1;
        for (RTab* v : {&FCTAB.DSDIS, &FCTAB.ASDIS, &FCTAB.TSDIS}) FCVSET(*v, nodal_size(), 0.0);
        SlabLimit lim;
        const bool reached = stepping(lim, ISTAT);
        // End: final pile responses after a converged step, end of results.
        // Their answer (at the converged step) does not replace the piles'
        // answer of the attempt that failed. A stepping that gave up ends
        // this analysis alone: its outcome goes to the analysis's report.
        const int failure = c.KPLERR != 0 ? 6 : c.KSING != 0 ? 7 : 3;
        if (ISTAT == ISOK && c.ISTEP > 1) FCSPRG();
        if (ISTAT == ISOK && STOPSEEN()) ISTAT = ISSTOP;  // read inside the final pile responses
        if (ISTAT == ISOK) io::write_line(FCRSFILE, "END_STEP_DATA");
        if (ISTAT == ISOK) SLABKEEP(reached, failure, lim.tlost);
    }
    io::flush_unit(FCTRFILE);
    FCRELEASE();
}

}  // namespace zolan
