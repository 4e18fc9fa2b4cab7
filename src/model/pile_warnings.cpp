/*
 * Storage for the pile-warning counters and per-row marks of the latest evaluation, with two
 * readers that scan rows 1 to n and a reset that zeroes every counter and mark.
 */
#include "model/pile_warnings.h"

#include <algorithm>

namespace zolan {

int NAXWBR = 0, NAXWPO = 0, NFTORS = 0;
Table1<int, MAXPIL> AXPEAK;
Table1<int, MAXPIL> AXHOLD;
Table1<int, MAXPIL> LATBUCK;
Table1<double, MAXPIL> LATBUCKP;
Table1<int, MAXPIL> LATFALL;
Table1<int, MAXPIL> TORFALL;

int past_peak_rows(int n) {
    int count = 0;
    // An n above MAXPIL is capped so the scan stays inside the table; an n of zero or less counts
    // nothing.
    for (int r = 1; r <= std::min(n, MAXPIL); ++r) count += AXPEAK(r) == 1;
    return count;
}

BuckledPiles buckled_piles(int n) {
    BuckledPiles b;
    for (int r = 1; r <= std::min(n, MAXPIL); ++r) {
        if (LATBUCK(r) != 1) continue;
        // Every marked row is counted, but only the first MAXBUCK are recorded, so b.n can exceed
        // MAXBUCK: with 25 marked rows b.n is 25 and the slots hold the first 20.
        if (b.n < MAXBUCK) b.row[b.n] = r, b.P[b.n] = LATBUCKP(r);
        ++b.n;
    }
    return b;
}

void reset_pile_warnings() {
    NAXWBR = NAXWPO = NFTORS = 0;
    AXPEAK.fill(0);
    AXHOLD.fill(0);
    LATBUCK.fill(0);
    LATBUCKP.fill(0.0);
    LATFALL.fill(0);
    TORFALL.fill(0);
}

}  // namespace zolan
