// Counters of the pile-warning blocks of the latest residual evaluation: one
// per block that reached the pile-warning scratch file, raised when the block
// is written (report/row_report.h: row_text_counted), so that a counter and
// the blocks on the file always agree. Serial-only words: the cap solvers
// clear them at the start of a solve and of every iteration and read them
// after the loops.
#pragma once

#include "model/limits.h"
#include "model/table.h"

namespace zolan {

extern int NAXWBR;  // axial head beyond the bearing end of its load-settlement curve
extern int NAXWPO;  // axial head beyond the pull-out end of its load-settlement curve
extern int NFTORS;  // head rotation beyond an end of its torque-rotation curve

// The rows whose axial head lay past the peak of their load-settlement
// curve in the latest residual evaluation (1, else 0), each with one block
// on the pile-warning scratch file: every row writes its own slot whenever
// it evaluates its axial head for a residual, so the marks and the blocks
// on the file always agree.
extern Table1<int, MAXPIL> AXPEAK;

// The rows whose axial head stood, in the latest residual evaluation, where
// its load-settlement curve no longer rises, or past a fall of it (1, else
// 0): on a segment that holds or falls, beyond an end of the curve, or
// beyond a point whose force the curve falls below before the head. Written
// like AXPEAK. A pile there carries no more for more movement, or did not
// all the way from rest: a group whose geometry couples such piles can
// reach a limit without any p-y curve that falls.
extern Table1<int, MAXPIL> AXHOLD;

// The blocks of the latest residual evaluation for rows 1 to n past their peaks.
int past_peak_rows(int n);

// The rows whose own lateral system (the beam-column on its soil springs
// under its axial force) was not positive definite in the latest evaluation
// made with the warnings on (1, else 0): the pile buckles, its axial force
// beyond what its springs hold. LATBUCKP: the axial head force of one pile
// of a marked row in that evaluation (compression positive). Every row
// writes its own slots whenever it solves its lateral system for such an
// evaluation, so the marks are the same for any thread count.
extern Table1<int, MAXPIL> LATBUCK;
extern Table1<double, MAXPIL> LATBUCKP;

// The rows with a node whose p-y curve, read from the soil layers, may have
// fallen past a peak at its deflection in the latest evaluation made with
// the warnings on (1, else 0; see PyModel::fall_y). Written like LATBUCK.
extern Table1<int, MAXPIL> LATFALL;

// The rows whose head twist lay past the peak of a torque-rotation curve
// that falls after it (pile/head_curves.h: head_curve_peak) in the latest
// evaluation made with the warnings on (1, else 0; never a pinned head,
// which takes no torque). Written like LATBUCK.
extern Table1<int, MAXPIL> TORFALL;

// The marked rows of LATBUCK among rows 1 to n: how many, and the first
// MAXBUCK of them in row order with their axial head forces.
constexpr int MAXBUCK = 20;
struct BuckledPiles {
    int n = 0;
    int row[MAXBUCK] = {};
    double P[MAXBUCK] = {};
};
BuckledPiles buckled_piles(int n);

void reset_pile_warnings();

}  // namespace zolan
