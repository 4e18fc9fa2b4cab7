/*
 * Defines tables indexed by up to MAXPSA entries and, for most, by section up to MAXSEC, and
 * zeroes them at a reset after the kept axial distributions are dropped.
 */
#include "model/section_tables.h"

#include "model/warm_tables.h"

namespace zolan {

Table1<int, MAXPSA> NSECP, NINCR, PTYPED;
Table1<double, MAXPSA> PLENP;
Table2<int, MAXPSA, MAXSEC> ISECXS;
Table3<double, MAXPSA, MAXSEC, SEC_NCOL> SECTAB;
Table3<double, MAXPSA, MAXSEC, 2> EMODS;
Table2<int, MAXPSA, MAXSEC> MPSEC1, MPSEC2;
Table3<double, MAXPSA, MAXSEC, 2> SECSTV;
Table2<int, MAXPSA, MAXSEC> SECIOP;

void reset_section_tables() {
    AXMEMCLEAR();  // the axial distributions kept were climbed in the old tables
    for (auto* t : {&NSECP, &NINCR, &PTYPED}) t->fill(0);
    PLENP.fill(0.0);
    // Integer tables take 0 and real tables 0.0, each list holding tables of one element type.
    for (auto* t : {&ISECXS, &MPSEC1, &MPSEC2, &SECIOP}) t->fill(0);
    SECTAB.fill(0.0);
    EMODS.fill(0.0);
    SECSTV.fill(0.0);
}

}  // namespace zolan
