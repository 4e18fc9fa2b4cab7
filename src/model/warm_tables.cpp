// States kept by the pile rows between lateral solutions.
#include "model/warm_tables.h"

#include <algorithm>

namespace zolan {

int KTANG = 0;
Table1<int, MAXWRM> WARMOK;
Table1<int, MAXWRM> WARMN;
Table2<double, MAXNOD, MAXWRM> WARMES;
Table1<int, MAXWRM> WARMOKK;
Table1<int, MAXWRM> WARMNK;
Table2<double, MAXNOD, MAXWRM> WARMESK;
Table1<long, MAXWRM> NRESP;
Table1<long, MAXWRM> NSECNT;
Table2<int, AXMEMK, MAXWRM> AXMEMOK;
Table1<int, MAXWRM> AXMEMNX;
Table2<double, AXMEMK, MAXWRM> AXMEMD, AXMEMF;
Table2<SLOTVEC, AXMEMK, MAXWRM> AXMEMW, AXMEMP;

// A row's kept axial distributions are read only while their flags are set,
// so clearing the flags and the next slot drops them.
void AXMEMCLEAR() {
    AXMEMOK.fill(0);
    AXMEMNX.fill(0);
}

// A row's moduli are read only while its flag is set, so a solve's start
// clears the flags and the counts alone.
void WARMCLEAR() {
    WARMOK.fill(0);
    WARMN.fill(0);
    WARMOKK.fill(0);
    WARMNK.fill(0);
    NRESP.fill(0);
    NSECNT.fill(0);
    AXMEMCLEAR();
}

namespace {

// Row p's state copied from (ok, n, es) into (OK, N, ES): its moduli only
// while it holds one.
void copy_row(int p, const Table1<int, MAXWRM>& ok, const Table1<int, MAXWRM>& n,
              const Table2<double, MAXNOD, MAXWRM>& es, Table1<int, MAXWRM>& OK, Table1<int, MAXWRM>& N,
              Table2<double, MAXNOD, MAXWRM>& ES) {
    OK(p) = ok(p), N(p) = n(p);
    if (ok(p) != 1) return;
    for (int i = 1; i <= MAXNOD; ++i) ES(i, p) = es(i, p);
}

}  // namespace

void WARMKEEP(int rows) {
    for (int p = 1; p <= std::min(rows, MAXWRM); ++p) copy_row(p, WARMOK, WARMN, WARMES, WARMOKK, WARMNK, WARMESK);
}

void WARMBACK(int rows) {
    for (int p = 1; p <= std::min(rows, MAXWRM); ++p) copy_row(p, WARMOKK, WARMNK, WARMESK, WARMOK, WARMN, WARMES);
}

void reset_warm_tables() {
    KTANG = 0;
    WARMOKK.fill(0);
    WARMNK.fill(0);
    WARMESK.fill(0.0);
    WARMOK.fill(0);
    WARMN.fill(0);
    NRESP.fill(0);
    NSECNT.fill(0);
    WARMES.fill(0.0);
    AXMEMOK.fill(0);
    AXMEMNX.fill(0);
    AXMEMD.fill(0.0);
    AXMEMF.fill(0.0);
    AXMEMW.fill(SLOTVEC{});
    AXMEMP.fill(SLOTVEC{});
}

}  // namespace zolan
