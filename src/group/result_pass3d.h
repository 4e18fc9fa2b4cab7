// Result pass of the three-dimensional cap solver: what CAP3D does once its
// load stepping has ended converged or failed. The outcome with its status
// line, then for an analysis that has a solution the pile warnings of the
// state it reports and, for an ordinary analysis, the cap reports (group factors and Table L on five
// files), the cap envelope, the partial-load warning, the passive resistance
// of an embedded cap, the Table M heading and the print pass in which the
// pile routines store their records; a point of a stiffness estimation
// branches off to its records (group/estimation_records.h). The status
// line and the warning of a state short of the full load are those of
// group/analysis_status.h.
//
// A solution that stopped short of the full load reports the state of its
// last converged step throughout: load factor, soil movement, group factors,
// flexibility and target loads, point-of-definition loads, passive force.
#pragma once

#include <functional>
#include <initializer_list>

#include "group/analysis_status.h"
#include "group/group_services.h"
#include "model/limits.h"
#include "model/pile_tables.h"
#include "model/table.h"
#include "report/fortran_format.h"

namespace zolan {

// How the load stepping ended.
enum class Stepping {
    None,       // no step ran (an initial increment above 1)
    Converged,  // the last step reached the full load
    Failed,     // the increment fell below its minimum
};

// The solver's state when its stepping has ended (its outcome, group_services.h),
// with the way the stepping ended, handed to the result pass. "Last converged"
// values are those of the final iteration of the last step that converged;
// for a converged analysis that is the last iteration.
struct CapFinal : Cap3dOutcome {
    Stepping outcome = Stepping::None;
};

// The pile forces on the cap at the solver's displacement for the pass set
// in KFLAG (FVEC of the pile-row loops), with the run status.
using CapForces = std::function<void(CAPVEC& F, int& ISTAT)>;

// Result pass. rq is the solve's request, fvec the pile-force evaluation at
// the final displacement; ans takes the target words (KTGRES, DEFCMP, the
// level's load and displacement). Does nothing when ISTAT is set (a stop
// request writes no status line). KFLAG is 0 on return; TCUR keeps TCONV.
void RESPASS3D(const SolveRequest& rq, const CapFinal& st, const CapForces& fvec, SolveAnswer& ans,
               int& ISTAT);

// The pile warnings of the state an analysis reports, its piles evaluated
// there by HEADWARN or HEADWARNAT (group/pile_row_loops.h) just before: for
// each kind of block beyond a curve's end that the evaluation counted
// (bearing, pull-out, torsion), its warning on the results report and the
// runtime file; then the blocks of the pile-warning scratch file copied to
// both, those of the piles past the peaks of their axial curves with them,
// which are noted for the end of the run when `note` (an analysis of its
// own, not a point of an estimation). Returns whether any block beyond a
// curve's end was written.
bool STATEWARN3(bool note);

// Texts of the cap reports that both cap solvers write alike.
namespace captext {
extern const fmt::Format F_TABLE_L_SCR, F_TABLE_L, F_TABLE_L_PLOT;  // Table L: summary scratch, reports, plot data
extern const fmt::Format F_LOAD_TITLE, F_DISP_TITLE;                // origin blocks of the reports
extern const fmt::Format F_SCR_LOAD_TITLE, F_SCR_DISP_TITLE;        // the same on the summary scratch
extern const fmt::Format F_PLOT_LOAD, F_PLOT_DISP;                  // the same on the plot data
extern const fmt::Format F_ITER_RUN;                                // iteration count on the runtime file
extern const fmt::Format F_PASSIVE, F_PASSIVE_PLOT;                 // the passive-resistance block
extern const fmt::Format F_TABLE_M, F_TABLE_M_SCR;                  // Table M heading: reports, summary scratch
}  // namespace captext

// The group reduction factors in effect (PFGRP, YFGRP) of every pile row on
// the plot data, under their heading (KGRPRF > 0): the block of the cap
// reports, written by the rigid cap and by the flexible cap alike.
void GRPPLOT();
// The group reduction factors pf, yf of a state (KGRPRF > 0) on the results
// report and the summary, under the caption of what they were taken from
// (the given movement, or the cap's movement U through the soil under the
// load P, the rest of the band's blend), then on the plot data (GRPPLOT);
// they are left in effect. The rigid cap's result pass and the slab's
// report alike.
void GRPREPORT(const CAPVEC& U, const CAPVEC& P, const Table1<double, MAXPIL>& pf, const Table1<double, MAXPIL>& yf);

// A row of report values: `blanks` blanks, then each value in a real field
// of width w with d digits; the line ended.
void CAPROW(int unit, int blanks, int w, int d, std::initializer_list<double> values);

// Cap envelope: the extreme loads and displacements at the origin over the
// analyses of the series, component by component (set by the first).
void CAPENV(const CAPVEC& loads, const CAPVEC& disps);

// Relative equilibrium residual of the pile forces F against the load at
// the origin: forces compared with forces and moments with moments, each
// residual over its kind's load plus the other kind's load carried over the
// pile heads' reach from the origin (`reach`, CAPREACH), the larger of the
// two; 0 for a zero load. And its warning bound.
double EQRESID(const CAPVEC& load, const CAPVEC& F, double reach);
constexpr double EQTOL = 1e-3;

}  // namespace zolan
