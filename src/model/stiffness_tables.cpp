// Equivalent stiffnesses of the pile rows.
#include "model/stiffness_tables.h"

namespace zolan {

// Defines the equivalent-stiffness tables of the pile rows and zeroes every one of them at a
// reset.
Table2<double, MAXPIL, NEQKTOP> EQKTOP;
Table3<double, MAXPIL, MAXNOD, 3> EQKNODE;
Table3<double, MAXPIL, MAXNOD, 2> EQKEI;
Table3<double, MAXPIL, MAXNOD, 2> EQKLOAD;
Table2<double, MAXPIL, NEQKTOPR> EQKTOPR;
Table1<CAPMAT, MAXPIL> EQKROW;
Table1<CAPVEC, MAXPIL> EQKROWL;

void reset_stiffness_tables() {
    EQKTOP.fill(0.0);
    EQKNODE.fill(0.0);
    EQKEI.fill(0.0);
    EQKLOAD.fill(0.0);
    EQKTOPR.fill(0.0);
    // The per-row cap matrices and vectors are reset by filling each slot with one zeroed copy
    // built here.
    CAPMAT zero;
    zero.fill(0.0);
    EQKROW.fill(zero);
    CAPVEC none;
    none.fill(0.0);
    EQKROWL.fill(none);
}

}  // namespace zolan
