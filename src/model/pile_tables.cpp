/*
 * Holds the model's per-pile-row input tables (connections, set and curve indices, springs,
 * coordinates, angles, ground levels, axial head loads) and the cap values CPPTOP and CPPTHK, and
 * puts every one back to zero on a run reset.
 */
#include "model/pile_tables.h"

#include "model/warm_tables.h"

namespace zolan {

int NPILES = 0;
Table1<int, MAXPIL> KCONN, KCONNZ;
Table1<double, MAXPIL> PMULT;
Table1<int, MAXPIL> IPROP, IPYSET, ILSCRV, ITRCRV, IRFSET, ILSGEN, ITRGEN;
Table1<double, MAXPIL> SPRZ, SPRY, AXFAC, GRPSPC;
Table1<double, MAXPIL> CORX, CORY, CORZ;
Table1<double, MAXPIL> XTOP, YTOP;
Table1<double, MAXPIL> ALPHA, BETA, THETA;
Table1<double, MAXPIL> BATANG;
Table1<double, MAXPIL> ANG0;
Table1<double, MAXPIL> GROUND;
Table1<double, MAXPIL> AXHLOAD;
int KAXHL = 0;
double CPPTOP = 0.0;
double CPPTHK = 0.0;

void reset_pile_tables() {
    AXMEMCLEAR();  // the axial distributions kept were climbed in the old tables
    NPILES = 0;
    // Integer tables are filled with 0 and real tables with 0.0; a table left out of both lists
    // would carry the previous run's values into the next.
    for (auto* t : {&KCONN, &KCONNZ, &IPROP, &IPYSET, &ILSCRV, &ITRCRV, &IRFSET, &ILSGEN, &ITRGEN}) t->fill(0);
    for (auto* t : {&PMULT, &SPRZ, &SPRY, &AXFAC, &GRPSPC, &CORX, &CORY, &CORZ, &XTOP, &YTOP, &ALPHA, &BETA,
                    &THETA, &BATANG, &ANG0, &GROUND, &AXHLOAD})
        t->fill(0.0);
    KAXHL = 0;
    CPPTOP = 0.0;
    CPPTHK = 0.0;
}

}  // namespace zolan
