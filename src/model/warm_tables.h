// What each pile row keeps of its last closed lateral solution, so that its
// next solution starts from there instead of from rest, and the counts of
// pile responses and secant solves per row.
//
// A row's slots are written only by the row's own evaluation (one thread per
// row in a loop), so the start of a response depends on the solution path
// alone, never on the thread that ran it. Every slot is cleared at the run
// reset and when a cap solve begins (WARMCLEAR), so no analysis starts from
// another's state.
#pragma once

#include "model/limits.h"
#include "model/node_tables.h"
#include "model/table.h"

namespace zolan {

// KTANG: how the pile-head tangent of the cap solvers is formed.
//   0: condensed from the pile's closed state (consistent soil tangents),
//      responses started from the row's last closed state and closed well
//      below the cap's tolerance;
//   1: the earlier way, kept for comparison: central differences of
//      responses each started from rest and closed to the pile tolerance.
extern int KTANG;

// Rows that can keep a state: every pile row and the embedded cap's row.
constexpr int MAXWRM = MAXPIL;

// WARMOK(p) 1 while row p holds a closed state: WARMES(i, p) the secant
// soil modulus of slot i (real nodes in slots 4 .. N + 4) of its last solve,
// WARMN(p) the increments it was solved with.
extern Table1<int, MAXWRM> WARMOK;
extern Table1<int, MAXWRM> WARMN;
extern Table2<double, MAXNOD, MAXWRM> WARMES;

// Per-row counts since the last WARMCLEAR: pile responses (lateral
// solutions started) and secant solves. Summed in row order by the caller.
extern Table1<long, MAXWRM> NRESP;
extern Table1<long, MAXWRM> NSECNT;

// The axial distributions a row worked out last, AXMEMK of them, the
// oldest replaced (AXMEMNX(p) the slot to write next): in slot k the head
// movement AXMEMD(k, p), the head force AXMEMF(k, p) and the nodes'
// movements AXMEMW(k, p) and forces AXMEMP(k, p), while AXMEMOK(k, p) is 1.
// A distribution is a function of the row and its head movement alone while
// the model stands, and the cap's iterations ask for it again at one
// movement (the balance of a state, its judgement, the tangent's
// differences of the next iteration), so the row reads it back instead of
// climbing the pile once more; only a distribution that closed without a
// warning is kept, so a reading back leaves the reports as a climb would.
constexpr int AXMEMK = 3;
extern Table2<int, AXMEMK, MAXWRM> AXMEMOK;
extern Table1<int, MAXWRM> AXMEMNX;
extern Table2<double, AXMEMK, MAXWRM> AXMEMD, AXMEMF;
extern Table2<SLOTVEC, AXMEMK, MAXWRM> AXMEMW, AXMEMP;

// No distribution kept: at a cap solve's start, and wherever the tables the
// distributions are read from are reset (pile, section, soil and curve
// tables), so that none outlives the model it was climbed in.
void AXMEMCLEAR();

// Every row back to a start from rest, no distribution kept; the counts
// back to zero.
void WARMCLEAR();

// The rows' states at the last accepted load step, so that a step that
// fails is tried again from the states that step left, as a finer stepping
// would start it, and not from those of the attempt that failed: WARMKEEP
// copies rows 1 to `rows` aside (the embedded cap's pseudo-pile is the row
// after the piles), WARMBACK puts them back. WARMCLEAR leaves no state kept
// aside either.
extern Table1<int, MAXWRM> WARMOKK;
extern Table1<int, MAXWRM> WARMNK;
extern Table2<double, MAXNOD, MAXWRM> WARMESK;
void WARMKEEP(int rows);
void WARMBACK(int rows);

// Run reset: WARMCLEAR and KTANG 0.
void reset_warm_tables();

}  // namespace zolan
