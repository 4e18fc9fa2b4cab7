#include "flexcap/slab_report.h"

#include <algorithm>

#include "flexcap/shell_element.h"
#include "flexcap/slab_analysis.h"
#include "flexcap/slab_program.h"
#include "group/pile_row_loops.h"
#include "group/analysis_status.h"
#include "group/result_pass3d.h"
#include "model/analysis_outcomes.h"
#include "model/case_tables.h"
#include "model/input_tables.h"
#include "model/result_tables.h"
#include "model/run_state.h"
#include "model/status_codes.h"
#include "pile/pile_response.h"
#include "report/run_files.h"
#include "report/stop_request.h"
#include "results/results_services.h"

namespace zolan {

SlabEnd SLBEND;

namespace {

// The slab's displacement at the cap origin, in cap axes (zero when the
// origin lies in no element).
CAPVEC origin_displacement() {
    const SlabControl& c = FCCTRL;
    CAPVEC d;
    d.fill(0.0);
    RTab at;
    ITab el;
    at.allocate(2, 1);
    el.allocate(1);
    ShellWork& w = FCTAB.ELW;
    FCLOCP(1, at, el, FCTAB.ICONN, FCTAB.XYNOD, c, w);
    const int e = el(1);
    if (e < 1 || e > c.NELEM) return d;
    FCSHAP(at(1, 1), at(2, 1), c.NNODE, w);
    double u[6] = {0, 0, 0, 0, 0, 0};
    for (int k = 1; k <= c.NNODE; ++k)
        for (int j = 0; j < 6; ++j) u[j] += w.SHFN(k) * FCTAB.ASDIS(j + 1, FCTAB.ICONN(k, e));
    return slab_to_cap(u);
}

// The print pass of the piles at their final head displacements, with the
// Table M heading first; then the pile pages and tables of the analysis. A
// stop read between its rows or pile pages ends it with ISTAT := 4.
void print_pass(int& ISTAT) {
    KFLAG = 1;
    if (KPRINT > 0) {
        for (int unit : {RESFILE, SUMFILE}) io::write_fmt(unit, captext::F_TABLE_M);
        io::write_fmt(SUMSCR, captext::F_TABLE_M_SCR);
    }
    RESCUR.zero();
    PILEPRINT(pile_controls(1, NANAL, 0), SLBEND.nheads, SLBEND.heads.data(), SLBEND.forces.data());
    if (!STOPSEEN()) {
        KPRCUR = KPRINT;
        NPRCUR = NPRINC;
        ENVEWR(0, 0);
    }
    if (STOPSEEN()) ISTAT = ISSTOP;
    else ++NANAL;
    KFLAG = 0;
}

}  // namespace

void SLABKEEP(bool reached, int failure, double tlost) {
    const SlabControl& c = FCCTRL;
    SLBEND.stepped = true;
    SLBEND.reached = reached;
    SLBEND.failure = failure;
    SLBEND.tconv = reached ? 1.0 : c.ISTEP > 1 ? load_factor(c.TCONV) : 0.0;
    SLBEND.tlost = !reached && tlost > 0.0 ? load_factor(tlost) : 0.0;
    SLBEND.nheads = 0;
    SLBEND.origin.fill(0.0);
    if (c.ISTEP <= 1) return;
    SLBEND.origin = origin_displacement();
    const SlabGroupMotion g = slab_group_motion(SLBEND.tconv);
    SLBEND.grpmove = g.U;
    SLBEND.grpload = g.load;
    if (c.KPSPR <= 0) return;
    SLBEND.nheads = std::min({c.NCTSTI, NPILES, MAXPIL});
    for (int i = 1; i <= SLBEND.nheads; ++i)
        for (int j = 1; j <= 6; ++j) SLBEND.heads(j, i) = FCTAB.PLDIS(j, i);
}

void SLABREPORT(const SolveRequest& rq, int& ISTAT) {
    if (!SLBEND.stepped) return;
    SLBEND.stepped = false;
    // 1. No converged step: the status line alone (with the warning of a
    //    loss of stability before any stable state), the analysis named at
    //    the end of the run.
    if (!SLBEND.reached && SLBEND.tconv <= 0.0) {
        if (SLBEND.tlost > 0.0) REACHSTAT(rq, 0.0, SLBEND.tlost, 0.0, BuckledPiles{}, rq.KESTIM != 2);
        else ANLSTAT(rq, SLBEND.failure);
        return;
    }
    if (ISTAT != ISOK) return;
    // 2. The piles' warnings at the head displacements of the state
    //    reported: beyond their curves' ends, past the peaks of their axial
    //    curves.
    HEADWARNAT(SLBEND.nheads, SLBEND.heads.data());
    STATEWARN3(rq.KESTIM == 0 && rq.KTGT != 1);
    // 3. The status line, with the warning of a state short of the full load.
    REACHSTAT(rq, SLBEND.tconv, SLBEND.tlost, 0.0, BuckledPiles{}, rq.KESTIM != 2);
    // 4. The group factors, the cap envelope of the load reached, the piles.
    // The factors in effect are those of the final pile responses, which
    // the print pass takes: on the reports with their caption, as the rigid
    // cap prints them, and on the plot data. Reading their caption forms the
    // rule's factors afresh: every table of factors is put back after it.
    Table1<double, MAXPIL>* const tables[] = {&PFGRP, &YFGRP, &PFGRP1, &YFGRP1, &PFGRP2, &YFGRP2};
    Table1<double, MAXPIL> kept[6];
    for (int k = 0; k < 6; ++k) kept[k] = *tables[k];
    GRPREPORT(SLBEND.grpmove, SLBEND.grpload, kept[0], kept[1]);
    for (int k = 0; k < 6; ++k) *tables[k] = kept[k];
    CAPVEC load;
    for (int k = 1; k <= 6; ++k) load(k) = SLBEND.tconv * rq.load(k);
    CAPENV(load, SLBEND.origin);
    print_pass(ISTAT);
}

void SlabEnd::reset() {
    stepped = reached = false;
    failure = nheads = 0;
    tconv = tlost = 0.0;
    heads.fill(0.0);
    forces.fill(0.0);
    origin.fill(0.0);
    grpmove.fill(0.0);
    grpload.fill(0.0);
}

void reset_slab_report() { SLBEND.reset(); }

}  // namespace zolan
