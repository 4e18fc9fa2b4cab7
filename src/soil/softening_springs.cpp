// Whether a spring of the model can soften: the verdict of each p-y law on a
// descending branch (the law's own, on the p-y frame), the user p-y curve
// sets that the piles read, and the torque-rotation curves, point by point.
#include "soil/softening_springs.h"

#include <algorithm>
#include <cmath>

#include "model/case_tables.h"
#include "model/curve_tables.h"
#include "model/input_tables.h"
#include "model/node_tables.h"
#include "model/pile_warnings.h"
#include "model/pile_tables.h"
#include "model/section_tables.h"
#include "model/soil_tables.h"
#include "soil/py_curves.h"

namespace zolan {

namespace {

// Whether the n values v(1) .. v(n) fall anywhere: v(k) < v(k - 1) for some
// k. The curves stand in increasing movement, so this is a falling segment
// (or a step down at a repeated movement); a curve read beyond its last
// point holds that point's value.
template <class V>
bool values_fall(int n, V v) {
    for (int k = 2; k <= n; ++k)
        if (v(k) < v(k - 1)) return true;
    return false;
}

// Whether the torque-rotation curve of signed number k falls: user curve k
// when k > 0, generated curve -k when k < 0, as the torsion check reads them.
bool torque_curve_falls(int k) {
    if (k > 0 && k <= MAXUCV)
        return values_fall(std::clamp(TRUNPT(k), 0, MAXUCP), [&](int j) { return TRUTOR(k, j); });
    if (k < 0 && -k <= MAXTRG)
        return values_fall(std::clamp(TRGNPT(-k), 0, MAXUCP), [&](int j) { return TRGTOR(-k, j); });
    return false;
}

// Whether pile row r takes its lateral springs from its own user p-y set
// along the whole pile, in place of the soil layers.
bool own_py_set(int r) { return KUPY == 1 && IPYSET(r) > 0; }

// Depths from the head down to the tip of row r; the embedded cap's
// pseudo-pile (row NPILES + 1) spans the cap's thickness.
struct Reach {
    double head = 0.0, tip = 0.0;
};
Reach row_reach(int r) {
    if (r == NPILES + 1) return {CPPTOP, CPPTOP + CPPTHK};
    const int p = IPROP(r);
    const double L = p >= 1 && p <= MAXPSA ? PLENP(p) : 0.0;
    return {XTOP(r), XTOP(r) + L * (KBATAD == 1 ? std::cos(BATANG(r)) : 1.0)};
}

}  // namespace

namespace {

// The verdicts of both tests above; `at_state`: the rows on the soil
// layers by their marks at the state.
bool soften(bool at_state) {
    // 1. The rows whose nodes take lateral springs: every pile row, and the
    // embedded cap's pseudo-pile when the cap resists by its own springs.
    const bool pseudo = KCAPOP > 0 && KCAPLD == 1 && NPILES + 1 <= MAXPIL;
    const int nrow = std::clamp(pseudo ? NPILES + 1 : NPILES, 0, MAXPIL);
    const int nlay = std::clamp(NLAYPY, 0, MAXSLY);
    PyWork law;  // the row a layer's law is asked on
    for (int r = 1; r <= nrow; ++r) {
        // 2. A row on its own user set: that set alone along the whole pile.
        if (own_py_set(r)) {
            if (py_set_falls(IPYSET(r))) return true;
            continue;
        }
        // 3. A pile row on the layers at the state: its mark.
        if (at_state && r <= NPILES) {
            if (LATFALL(r) == 1) return true;
            continue;
        }
        // 4. Else the laws of the layers the row reaches (the reach test of
        // the echo's check of the code-5 layers), each asked on the row (a
        // code-5 layer reads the row's set, whatever its sign).
        const Reach z = row_reach(r);
        law.pile = r;
        for (int L = 1; L <= nlay; ++L)
            if (LAYTOP(L) < z.tip && LAYBOT(L) > z.head && py_law_falls(L, law)) return true;
    }
    // 5. The torque-rotation curves of the pile heads (three-dimensional
    // model), the user's and the generated (these fall a few percent past
    // their peak to a plateau): in a group the cap's twist is also held by
    // the piles' lateral springs, so that a torque falling from its peak
    // can be a snap of the group. At a state, the rows whose twist lies
    // past such a peak (TORFALL).
    if (NANTYP == 3)
        for (int r = 1; r <= std::clamp(NPILES, 0, MAXPIL); ++r) {
            const bool pinned = KCONN(r) == 1 || KCONNZ(r) == 1;
            if (at_state ? TORFALL(r) == 1 : !pinned && ITRCRV(r) != 0 && torque_curve_falls(ITRCRV(r))) return true;
        }
    return false;
}

}  // namespace

bool springs_can_soften() { return soften(false); }

bool springs_past_fall() { return soften(true); }

}  // namespace zolan
