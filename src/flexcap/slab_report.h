// The results of a slab analysis as a solved analysis of the rigid cap has
// them: the warnings of its piles, its status line, the cap envelope, the
// Table M heading, the print pass of the piles at their final head
// displacements under the slab (the pile routines store their records and
// envelopes) and the pile pages and along-pile tables at the analysis's
// print level. A slab analysis that stopped short of its load reports its
// last converged step as the rigid cap reports a partial solution (at a
// limit, its last stable state); one without a converged step gets its
// status line and is named at the end of the run.
#pragma once

#include "group/group_services.h"
#include "model/limits.h"
#include "model/pile_tables.h"
#include "model/table.h"

namespace zolan {

// The end of the last slab analysis, kept past the release of its tables.
struct SlabEnd {
    bool stepped = false;  // the stepping ran (no fatal diagnostic before it)
    bool reached = false;  // every step converged up to the end time
    int failure = 0;       // no step converged: 6 a pile did not close, 7 a zero pivot, 3 else
    double tconv = 0.0;    // load factor of the last converged step
    double tlost = 0.0;    // load factor at which stability was lost above it (0: none shown)
    int nheads = 0;        // pile points with their final head displacement
    Table2<double, 6, MAXPIL> heads;  // per pile point, its head displacement (cap axes)
    CAPVEC origin;         // the slab's displacement at the cap origin (cap axes)
    Table2<double, 6, MAXPIL> forces;  // the print pass: per pile point, its forces on the cap
    CAPVEC grpmove, grpload;           // the group's movement and the load its factors were taken for
    void reset();                      // every word and table back to its start value
};
extern SlabEnd SLBEND;

// Kept by the slab driver at the end of its stepping, while its tables are
// held: the outcome (the status of an analysis without a converged step,
// `failure`, and the time at which stability was lost, 0 none), and after a
// converged step the load factor reached, the final head displacements of
// the pile points, the slab's displacement at the origin and what the group
// factors in effect were taken for.
void SLABKEEP(bool reached, int failure, double tlost);

// The reports of the slab analysis of the request rq just ended, by the
// outcome kept in SLBEND, as the rigid cap's result pass writes them: an
// analysis without a converged step has its status line alone (and is
// named at the end of the run); one with a state reports that state (the
// full load, or its last converged step: a partial solution, at a limit
// its last stable state), first naming the piles beyond the ends of their
// curves or past the peaks of their axial curves at its head displacements
// (those past their peaks noted for the end of the run for an analysis of
// its own), then its status line with the warning of a partial solution or
// of the loss of stability, the cap envelope and the print pass of its
// piles.
void SLABREPORT(const SolveRequest& rq, int& ISTAT);

void reset_slab_report();

}  // namespace zolan
