// Whether a spring of the model can soften: the verdict of each p-y law on a
// descending branch, and the user p-y curve sets and torque-rotation curves
// that the piles read, point by point.
#include "soil/softening_springs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/case_tables.h"
#include "model/curve_tables.h"
#include "model/input_tables.h"
#include "model/node_tables.h"
#include "model/pile_warnings.h"
#include "model/pile_tables.h"
#include "model/section_tables.h"
#include "model/soil_tables.h"

namespace zolan {

namespace {

// Whether the p-y law of soil code `code` can fall as y grows under loading
// type loadtyp (1 static, 0 cyclic), read from the laws as coded. The p- and
// y-multipliers and the soil movement scale or shift a curve and keep its
// shape; code 5 is the pile row's user set, judged point by point below.
//   1, 13 (and any code outside 1..13, read as soft clay): static rises as
//      0.5 pu (y/y50)^(1/3) to pu at 8 y50 and holds (the single-precision
//      exponent leaves a step of 2e-8 pu there: round-off, not a fall);
//      cyclic steps down from 0.5 3^(1/3) pu = 0.7211 pu to 0.72 pu at 3 y50,
//      then falls above the transition depth xr to 0.72 pu zeq / xr at 15 y50.
//   2: static falls at 0.0625 pc / y50 from 6 As y50 to its residual; the
//      cyclic parabola peaks at 0.45 yp and falls to a residual at 1.8 yp.
//   3, 10: 0.5 pu (y/y50)^(1/4) to pu at 16 y50 (cyclic: stretched in y),
//      code 10 under k zeq y: never falls.
//   4: k H y, C y^(1/n), the line pm to pu, pu: A > B at every z/b of both
//      tables, so pu > pm, the line rises and n > 0: never falls.
//   6: the lines K1 y and K2 y up to s b at y2, then the residual 3.38 b gamma,
//      far below s b: falls.
//   7: the line from pm at ym to 2 pm - pu at yu, then pu: falls along the
//      line (pm < pu) or at yu (pm > pu); only pm = pu holds flat.
//   8: A pu tanh(k H y / (A pu)): rises.
//   9: K y up to yA, then min(pur, 0.5 pur (y/yrm)^(1/4)); with pur >
//      16 Kir yrm the line passes pur before yA and drops back to pur there,
//      so a fall hangs on the rock's values: counted as falling.
//   11: min(pu, 15 kN/m, A (B y)^C Pd) with C > 0: rises.
//   12: k b y up to b tmax: rises.
bool py_law_falls(int code, int loadtyp) {
    switch (code) {
        case 2: case 6: case 7: case 9: return true;
        case 3: case 4: case 5: case 8: case 10: case 11: case 12: return false;
        default: return loadtyp != 1;
    }
}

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

// Whether a curve of user p-y set s falls (no set, or one beyond the tables:
// no curve, nothing falls).
bool py_set_falls(int s) {
    if (s < 1 || s > MAXUPS) return false;
    const int nc = std::clamp(UPYNCV(s), 0, MAXUPC);
    for (int j = 1; j <= nc; ++j)
        if (values_fall(std::clamp(UPYNPT(s, j), 0, MAXUPP), [&](int k) { return UPYP(s, j, k); })) return true;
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
        // the echo's check of the code-5 layers); a code-5 layer reads the
        // row's set, whatever its sign.
        const Reach z = row_reach(r);
        for (int L = 1; L <= nlay; ++L) {
            if (!(LAYTOP(L) < z.tip && LAYBOT(L) > z.head)) continue;
            const bool falls = ISOIL(L) == 5 ? py_set_falls(std::abs(IPYSET(r))) : py_law_falls(ISOIL(L), LOADTYP);
            if (falls) return true;
        }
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
