// The status of an analysis of either cap model: its line on the status file,
// the record of an analysis that did not complete for the end of the run,
// and the warning of a state short of the full load or of a lost stability
// on the reports. The result passes of both models decide the outcome and
// call these; the flexible cap writes its status lines through CAPSTAT.
#pragma once

#include "group/group_services.h"
#include "model/pile_warnings.h"

namespace zolan {

// Status line of a solve on the status file: 1 completed, 2 solution at
// 100 tconv percent of the load, 3 no convergence on the cap, 6 on the piles,
// 7 singular matrix, 10 a target trial outside its tolerance.
void CAPSTAT(int code, double tconv = 0.0);
// The status line of an analysis of the request; an analysis that did not
// complete (a load case, a combination, the full load of an estimation case,
// or one point of an estimation: a flexibility point, a stiffness level) is
// recorded for the end of the run (model/analysis_outcomes.h). For code 8
// tconv is the factor of the step in which stability was lost and `reached`
// that of the last stable state (negative: none), which the status line and
// every later mention of it give.
void ANLSTAT(const SolveRequest& rq, int code, double tconv = 0.0, double reached = -1.0);

// The status of an analysis that reports the state at the load factor tconv
// (both cap models): 1 at the full load; 2 short of it; 8 when the stepping
// ended where the cap lost its stability at the factor tlost (> 0), the
// state reported the last stable one before it. With `warn`, the warning of
// a state short of the full load on the results report and the summary
// (and of the loss of stability on the runtime file too, with the jump of
// the cap's movement to a state found beyond it; or, where piles buckled on
// their own, a line for each of them instead, the first MAXBUCK of
// `buckled` and how many more). An analysis that lost its stability before
// any stable state (tconv 0, no state): status 8 alone.
void REACHSTAT(const SolveRequest& rq, double tconv, double tlost, double jump, const BuckledPiles& buckled,
               bool warn);

}  // namespace zolan
