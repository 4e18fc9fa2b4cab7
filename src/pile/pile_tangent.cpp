// The linearised finite-difference system of both bending planes at a
// closed lateral solution, solved for the head values' unit changes.
#include "pile/pile_tangent.h"

#include <algorithm>
#include <cmath>

#include "model/analysis_tables.h"
#include "model/input_tables.h"
#include "model/node_tables.h"
#include "model/soil_tables.h"
#include "pile/node_stiffness.h"
#include "pile/user_py_sets.h"
#include "soil/py_curves.h"

namespace zolan {

namespace {

constexpr int KL = 8;               // lower bandwidth: the tip's shear row reaches four nodes up
constexpr int KU = 5;               // upper bandwidth: a node row reaches two nodes down, the other plane
constexpr int NRHS = 5;             // the head values and the axial movement

// A closed lateral solution as the linearisation reads it: its one or two
// bending planes (the plane pile's one, the pile in space's y and z) with
// their head rows and head values, the axial force and secant modulus of
// each slot, the soil movement along each plane (none: nullptr), and the
// work of the row's curves with the scratch of the system.
struct Closed {
    int pile = 0, N = 0, np = 1;
    double h = 0.0;
    LateralPlane* pl[2] = {};
    int code[2] = {};                  // head connection code of each plane
    double v0[2] = {}, r[2] = {};      // head deflection and kernel rotation (v3 = v5 + 2 h r)
    double k[2] = {};                  // rotational head spring of each plane
    const SLOTVEC* P = nullptr;        // axial force, compression positive
    const SLOTVEC* Es = nullptr;       // secant moduli of the closed solution
    const SLOTVEC* mv[2] = {};         // soil movement along each plane
    PyWork* pyw = nullptr;             // the row's p-y work
    SLOTVEC* esu = nullptr;            // the user curves' moduli, their spare output and reactions
    SLOTVEC* spare = nullptr;
    SLOTVEC* pr = nullptr;
    SLOTVEC* yr = nullptr;             // scratch: lengths of the relative deflections
    LatBand* s = nullptr;              // the system and the soil tangents
};

// Unknown of slot i (3 .. t + 2) of plane p of np planes, the planes' values
// of one slot side by side.
int unknown(int i, int p, int np) { return np * (i - 3) + p; }

// The system in band storage: row r holds columns r - KL .. r + KU + KL (the
// upper part widened for the row exchanges), and the right-hand sides.
struct Band {
    int n = 0;
    LatBand& s;
    double& at(int r, int c) { return s.a[static_cast<std::size_t>(r) * LatBand::W + (c - r + KL)]; }
    double& rhs(int r, int k) { return s.b[static_cast<std::size_t>(r) * NRHS + k]; }
};

// Gaussian elimination with row exchanges inside the band, then back
// substitution of every right-hand side. False on a zero pivot.
bool band_solve(Band& B) {
    const int n = B.n;
    for (int k = 0; k < n; ++k) {
        // 1. Pivot among the rows the band reaches.
        const int last = std::min(n - 1, k + KL), cmax = std::min(n - 1, k + KU + KL);
        int p = k;
        for (int r = k + 1; r <= last; ++r)
            if (std::abs(B.at(r, k)) > std::abs(B.at(p, k))) p = r;
        if (B.at(p, k) == 0.0) return false;
        if (p != k) {
            for (int c = k; c <= cmax; ++c) std::swap(B.at(k, c), B.at(p, c));
            for (int j = 0; j < NRHS; ++j) std::swap(B.rhs(k, j), B.rhs(p, j));
        }
        // 2. Elimination below the pivot.
        const double piv = B.at(k, k);
        for (int r = k + 1; r <= last; ++r) {
            const double f = B.at(r, k) / piv;
            if (f == 0.0) continue;
            B.at(r, k) = 0.0;
            for (int c = k + 1; c <= cmax; ++c) B.at(r, c) -= f * B.at(k, c);
            for (int j = 0; j < NRHS; ++j) B.rhs(r, j) -= f * B.rhs(k, j);
        }
    }
    // 3. Back substitution.
    for (int k = n - 1; k >= 0; --k) {
        const int cmax = std::min(n - 1, k + KU + KL);
        for (int j = 0; j < NRHS; ++j) {
            double s = B.rhs(k, j);
            for (int c = k + 1; c <= cmax; ++c) s -= B.at(k, c) * B.rhs(c, j);
            B.rhs(k, j) = s / B.at(k, k);
        }
    }
    return true;
}

// The secant modulus Es at every real node for the lengths ys (slots) of
// the deflection relative to the soil, by the row's own curves, into es: the
// curves read along the first axis in still soil. False when an evaluation
// failed.
bool secant_moduli(const LateralControls& ctl, const Closed& c, const SLOTVEC& ys, SLOTVEC& es, RowReport& quiet) {
    int status = 0;
    LatBand& s = *c.s;
    PyWork& pw = *c.pyw;
    const int N = c.N;
    if (KUPY == 1 && IPYSET(c.pile) > 0) {
        UPYMOD(ctl.py, c.pile, ys, s.none, *c.esu, s.none, s.none, *c.spare, *c.pr, quiet);
        for (int j = 1; j <= N + 1; ++j) es.node(j) = c.esu->node(j);
        return true;
    }
    RowReport* kept = pw.report;
    pw.report = &quiet;
    for (int j = 1; j <= N + 1; ++j) {
        pw.y(j) = ys.node(j);
        pw.y2(j) = 0.0;
        s.my.node(j) = pw.smy(j), s.mz.node(j) = pw.smz(j);
        pw.smy(j) = pw.smz(j) = 0.0;
    }
    PYCURV(ctl.py, pw, status);
    for (int j = 1; j <= N + 1; ++j) pw.smy(j) = s.my.node(j), pw.smz(j) = s.mz.node(j);
    pw.report = kept;
    if (status != 0) return false;
    for (int j = 1; j <= N + 1; ++j) es.node(j) = pw.es(j);
    return true;
}

// The deflection of real node j relative to the soil: the planes' values
// less their movement, a plane that is not there none.
SoilRelative relative_at(const Closed& c, int j) {
    double v[2] = {0.0, 0.0}, m[2] = {0.0, 0.0};
    for (int p = 0; p < c.np; ++p) {
        v[p] = c.pl[p]->v.node(j);
        if (c.mv[p] != nullptr) m[p] = c.mv[p]->node(j);
    }
    return relative_deflection(v[0], v[1], m[0], m[1]);
}

// The 2 x 2 soil tangent of every real node (kyy, kyz, kzy, kzz). The
// spring of a node deflected by v in soil moving by m is f = g(Y) / Y r,
// r = v - m, Y = |r|, Es = g / Y its secant modulus, so its tangent is
//     df/dv = Es I + (g'(Y) - Es) n n^T,   n = r / Y,
// and kt I, kt the secant at the difference step, where the pile moves with
// the soil (Y = 0). A plane pile's one direction takes kyy = g'(Y).
bool soil_tangents(const LateralControls& ctl, const Closed& c, LatBand& s) {
    // 1. Lengths of the relative deflections, the steps.
    const int N = c.N;
    SLOTVEC& yr = *c.yr;
    double ymax = 0.0;
    for (int j = 1; j <= N + 1; ++j) {
        const SoilRelative rel = relative_at(c, j);
        yr.node(j) = std::hypot(rel.ry, rel.rz);
        ymax = std::max(ymax, yr.node(j));
    }
    const double floor = std::max(1.0e-6 * ymax, 1.0e-8 * c.h);
    for (int j = 1; j <= N + 1; ++j) {
        const double Y = yr.node(j), dy = std::max(1.0e-4 * Y, floor);
        s.yp.node(j) = Y + dy;
        s.ym.node(j) = std::max(Y - dy, 0.0);
    }
    // 2. The secant moduli at both lengths (the spring force g = Es Y); the
    //    row's cap-pass values stay.
    const int pile = c.pile;
    const double paspv = PASPV(pile), grddep = GRDDEP(pile);
    RowReport quiet;
    const bool ok = secant_moduli(ctl, c, s.yp, s.gp, quiet) && secant_moduli(ctl, c, s.ym, s.gm, quiet);
    PASPV(pile) = paspv, GRDDEP(pile) = grddep;
    if (!ok) return false;
    // 3. The tangent of each node.
    for (int j = 1; j <= N + 1; ++j) {
        const double Y = yr.node(j), Es = c.Es->node(j);
        const double Yp = s.yp.node(j), Ym = s.ym.node(j);
        const double kt = Yp != Ym ? (s.gp.node(j) * Yp - s.gm.node(j) * Ym) / (Yp - Ym) : Es;
        s.kyz.node(j) = s.kzy.node(j) = 0.0;
        if (Y > 0.0) {
            const SoilRelative rel = relative_at(c, j);
            const double d = kt - Es;
            double ry = rel.ry, rz = rel.rz;
            const double ny = ry / Y, nz = rz / Y;
            double cf = d / Y;
            // A deflection so small (deep down a long pile) that the change
            // of the modulus per unit of it overflows: the same terms, the
            // direction taken first.
            if (!std::isfinite(cf)) cf = d, ry = ny, rz = nz;
            s.kyy.node(j) = Es + cf * ry * ny;
            s.kyz.node(j) = cf * ry * nz;
            s.kzy.node(j) = cf * rz * ny;
            s.kzz.node(j) = Es + cf * rz * nz;
        } else {
            s.kyy.node(j) = s.kzz.node(j) = kt;
        }
    }
    return true;
}

// The head row's ghost value G(3) per unit head deflection (a) and per unit
// head rotation (b) of one plane; the plane's head rows are left as they were.
void head_derivatives(FdPlane& pl, int code, double v0, double r, double k, double h, double& a, double& b) {
    FDHEAD(pl, code, 1.0, 0.0, k, h);
    a = pl.G.slot(3);
    FDHEAD(pl, code, 0.0, 1.0, k, h);
    b = pl.G.slot(3);
    FDHEAD(pl, code, v0, r, k, h);
}

// The rows of plane p: head rows, difference rows with the soil tangent
// (with the other plane's coupling where there are two), free tip; and the
// axial right-hand side.
void plane_rows(Band& B, const Closed& c, const LatBand& s, const SLOTVEC& dP, int p, int t) {
    const LateralPlane& pl = *c.pl[p];
    const SLOTVEC& P = *c.P;
    const int np = c.np;
    const double h = c.h, h2 = h * h, h4 = h2 * h2;
    // 1. Head: the ghost row and the prescribed deflection.
    B.at(unknown(3, p, np), unknown(3, p, np)) = 1.0;
    B.at(unknown(3, p, np), unknown(5, p, np)) = -pl.J.slot(3);
    B.at(unknown(4, p, np), unknown(4, p, np)) = 1.0;
    // 2. Node rows 5 .. t.
    for (int m = 5; m <= t; ++m) {
        const int r = unknown(m, p, np);
        const double Em = pl.EI.slot(m - 1), E0 = pl.EI.slot(m), Ep = pl.EI.slot(m + 1), ph2 = P.slot(m) * h2;
        B.at(r, unknown(m - 2, p, np)) = Em;
        B.at(r, unknown(m - 1, p, np)) = -2.0 * Em - 2.0 * E0 + ph2;
        B.at(r, unknown(m, p, np)) = Em + 4.0 * E0 + Ep - 2.0 * ph2 + (p == 0 ? s.kyy.slot(m) : s.kzz.slot(m)) * h4;
        if (np == 2) B.at(r, unknown(m, 1 - p, np)) = (p == 0 ? s.kyz.slot(m) : s.kzy.slot(m)) * h4;
        B.at(r, unknown(m + 1, p, np)) = -2.0 * E0 - 2.0 * Ep + ph2;
        B.at(r, unknown(m + 2, p, np)) = Ep;
        B.rhs(r, 4) = -dP.slot(m) * h2 * (pl.v.slot(m - 1) - 2.0 * pl.v.slot(m) + pl.v.slot(m + 1));
    }
    // 3. Free tip: zero moment, zero shear with the axial force.
    const double EI = pl.EI.slot(t), ph2 = P.slot(t) * h2;
    int r = unknown(t + 1, p, np);
    B.at(r, unknown(t - 1, p, np)) = 1.0;
    B.at(r, unknown(t, p, np)) = -2.0;
    B.at(r, unknown(t + 1, p, np)) = 1.0;
    r = unknown(t + 2, p, np);
    B.at(r, unknown(t + 2, p, np)) = EI;
    B.at(r, unknown(t + 1, p, np)) = -2.0 * EI + ph2;
    B.at(r, unknown(t - 1, p, np)) = 2.0 * EI - ph2;
    B.at(r, unknown(t - 2, p, np)) = -EI;
    B.rhs(r, 4) = -dP.slot(t) * h2 * (pl.v.slot(t + 1) - pl.v.slot(t - 1));
}

// The head force and moment of plane p in solution k. The force is the
// soil's, h (dp(4)/2 + dp(5) + ... + dp(t-1) + dp(t)/2). The moment is taken
// from the equilibrium of the pile below the head rather than as the
// curvature's -EI(4) d2v(4) / h^2 (d2v(i) = dv(i-1) - 2 dv(i) + dv(i+1)), a
// second difference that keeps few digits of a stiff pile's deflections (a
// percent of the moment where EI is 2.9E14 lb-in2 on 2.4 in increments):
// with M(i) = -EI(i) d2v(i) / h^2 every difference row m = 5 .. t reads
//     M(m-1) - 2 M(m) + M(m+1) = g(m) = P(m) d2v(m) + h^2 dp(m) - b(m) / h^2,
// b(m) its axial right-hand side, and their sum weighted by m - 4 leaves
//     M(4) = sum (m - 4) g(m) + (t - 3) M(t) - (t - 4) M(t+1).
// The free tip's rows give M(t) = 0 and, with the row at t, M(t+1) = -a:
//     a = (R + beta S) / (alpha + beta),   S = -g(t),
//     R = b(t+2) / h^2 - P(t) (dv(t+1) - dv(t-1)),
//     alpha = EI(t) / EI(t+1),   beta = EI(t) / EI(t-1).
// A pinned head keeps the curvature's exact zero, and so does a tip without
// rigidity its curvature.
void head_values(Band& B, const Closed& c, const LatBand& s, const SLOTVEC& dP, int p, int k, int t, double& dF,
                 double& dM) {
    const int np = c.np;
    const LateralPlane& pl = *c.pl[p];
    const SLOTVEC& P = *c.P;
    const double h = c.h, h2 = h * h;
    const auto dv = [&](int i) { return B.rhs(unknown(i, p, np), k); };
    const auto d2 = [&](int i) { return dv(i - 1) - 2.0 * dv(i) + dv(i + 1); };
    // The axial right-hand sides over h^2 (solution 4 only).
    const auto b = [&](int m) {
        return k == 4 ? -dP.slot(m) * (pl.v.slot(m - 1) - 2.0 * pl.v.slot(m) + pl.v.slot(m + 1)) : 0.0;
    };
    // 1. The soil's force and the weighted sum of the rows.
    double F = 0.0, M = 0.0, g = 0.0;
    for (int i = 4; i <= t; ++i) {
        const double a = dv(i), q = np == 2 ? B.rhs(unknown(i, 1 - p, np), k) : 0.0;
        const double r = p == 0 ? s.kyy.slot(i) * a + s.kyz.slot(i) * q : s.kzy.slot(i) * q + s.kzz.slot(i) * a;
        F += (i == 4 || i == t) ? r / 2.0 : r;
        if (i == 4) continue;
        g = P.slot(i) * d2(i) + h2 * r - b(i);
        M += (i - 4) * g;
    }
    dF = h * F;
    // 2. The tip's moment below it; the curvature where the sum does not serve.
    const double Et = pl.EI.slot(t), Eb = pl.EI.slot(t + 1), Ea = pl.EI.slot(t - 1);
    if (c.code[p] == 1 || !(Et > 0.0 && Eb > 0.0 && Ea > 0.0)) {
        dM = -pl.EI.slot(4) * d2(4) / h2;
        return;
    }
    const double bt = k == 4 ? -dP.slot(t) * (pl.v.slot(t + 1) - pl.v.slot(t - 1)) : 0.0;
    const double R = bt - P.slot(t) * (dv(t + 1) - dv(t - 1)), S = -g;
    const double alpha = Et / Eb, beta = Et / Ea;
    dM = M + (t - 4) * (R + beta * S) / (alpha + beta);
}

// The linearised solution of the closed state c for the five head values
// (plane p's head deflection in column 2 p, its rotation in 2 p + 1, the
// axial movement in column 4), condensed to the head forces and moments.
bool linearised(const LateralControls& ctl, const Closed& c, const SLOTVEC& dP, LatTangent& out) {
    out = LatTangent{};
    const int N = c.N, t = N + 4, np = c.np;
    const double h = c.h;
    if (N < 2 || !(h > 0.0)) return false;
    LatBand& s = *c.s;
    // 1. Soil tangents at the closed deflections.
    if (!soil_tangents(ctl, c, s)) return false;
    // 2. The system of the planes, cleared over its band.
    Band B{np * t, s};
    for (int r = 0; r < B.n; ++r) {
        for (int col = std::max(0, r - KL); col <= std::min(B.n - 1, r + KU + KL); ++col) B.at(r, col) = 0.0;
        for (int j = 0; j < NRHS; ++j) B.rhs(r, j) = 0.0;
    }
    for (int p = 0; p < np; ++p) plane_rows(B, c, s, dP, p, t);
    // 3. Right-hand sides of the head values.
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < NRHS; ++k) s.g3[p][k] = 0.0;
    for (int p = 0; p < np; ++p) {
        head_derivatives(*c.pl[p], c.code[p], c.v0[p], c.r[p], c.k[p], h, s.g3[p][2 * p], s.g3[p][2 * p + 1]);
        for (int k = 0; k < NRHS; ++k) B.rhs(unknown(3, p, np), k) = s.g3[p][k];
        B.rhs(unknown(4, p, np), 2 * p) = 1.0;
    }
    if (!band_solve(B)) return false;
    // The head and the ghost above it by their own rows, as the back
    // substitution of the solution gives them (a pinned head's moment then
    // vanishes exactly).
    for (int p = 0; p < np; ++p)
        for (int k = 0; k < NRHS; ++k) {
            B.rhs(unknown(4, p, np), k) = k == 2 * p ? 1.0 : 0.0;
            B.rhs(unknown(3, p, np), k) = s.g3[p][k] + c.pl[p]->J.slot(3) * B.rhs(unknown(5, p, np), k);
        }
    // 4. Head force and moment of each plane in each solution.
    for (int k = 0; k < NRHS; ++k)
        for (int p = 0; p < np; ++p) head_values(B, c, s, dP, p, k, t, out.dF[p][k], out.dM[p][k]);
    return true;
}

}  // namespace

bool llptan_covers(int pile) { return NMPSET <= 0 && !bends_by_mphi(pile); }

bool LLPTAN(const LateralControls& ctl, Llp3dWork& w, const SLOTVEC& dP, LatTangent& out) {
    Closed c;
    c.pile = w.pile, c.N = w.N, c.np = 2, c.h = w.h;
    c.pl[0] = &w.ypl, c.pl[1] = &w.zpl;
    c.code[0] = KCONN(w.pile), c.code[1] = KCONNZ(w.pile);
    c.v0[0] = w.yh, c.r[0] = w.ry, c.v0[1] = w.zh, c.r[1] = w.rz;
    c.k[0] = SPRZ(w.pile), c.k[1] = SPRY(w.pile);
    c.P = &w.P, c.Es = &w.Es;
    if (NSMOV > 0) c.mv[0] = &w.s1, c.mv[1] = &w.s2;
    c.pyw = &w.pyw, c.esu = &w.esu, c.spare = &w.spare, c.pr = &w.pr, c.yr = &w.yr, c.s = &w.tan;
    return linearised(ctl, c, dP, out);
}

bool LLPTAN2D(const LateralControls& ctl, Llp2dWork& w, const SLOTVEC& dP, LatTangent& out) {
    Closed c;
    c.pile = w.pile, c.N = w.N, c.np = 1, c.h = w.h;
    c.pl[0] = &w.pl;
    c.code[0] = KCONN(w.pile), c.v0[0] = w.yt, c.r[0] = -w.th, c.k[0] = SPRZ(w.pile);
    c.P = &w.P, c.Es = &w.Es;
    if (NSMOV > 0) c.mv[0] = &w.mv1;
    c.pyw = &w.pyw, c.esu = &w.esu, c.spare = &w.esm, c.pr = &w.pr, c.yr = &w.yr, c.s = &w.tan;
    return linearised(ctl, c, dP, out);
}

}  // namespace zolan
