// Node bending stiffness from moment-curvature: at each real node the
// curvature phi = |y(i+1) - 2 y(i) + y(i-1)| / h^2, the secant M(phi) / phi of
// each bracketing axial-load level, and the linear blend of the two in P;
// the tangent form of the same law that the lateral solvers iterate on, and
// how far one of their solves may be taken.
#include "pile/node_stiffness.h"
#include "model/single_precision.h"

#include <algorithm>
#include <cmath>

#include "model/section_lookup.h"
#include "model/mphi_tables.h"
#include "model/pile_tables.h"
#include "model/section_tables.h"

namespace zolan {
namespace {

constexpr double PHIMIN = f32(1.0e-15f);  // smaller curvatures count as zero
constexpr double TFLOOR = 1.0e-4;          // least tangent rigidity, of the rigidity at zero curvature
constexpr double STEPIN = 1.0e-6;          // a shortened step ends this far past its part's start, relative

// The moment-curvature law at a curvature: the moment M, the slope dM/dphi
// of the part of the curve it lies on, the secant M / phi, the curvature
// `below` at which the part before that one begins (0 when the part is the
// first or the second), and which part it is (0 the straight line from the
// origin, k the segment that ends at point k, n + 1 beyond the last point
// n; a blend of two levels lo and hi: 1000 lo's + hi's).
struct Law {
    double M = 0.0, slope = 0.0, secant = 0.0, below = 0.0, part = 0.0;
};

// The law of a node that bends at the constant rigidity EI.
Law straight(double EI, double phi) { return {EI * phi, EI, EI, 0.0, 0.0}; }

// Law of level l of table m at curvature phi (step 4); `keep` is what the
// node holds at this step, returned when the level cannot give one.
Law level_law(int m, int l, double phi, const Law& keep) {
    const int n = std::min(MPNPT(m, l), MAXMPP);
    if (n < 2) return keep;  // no curve: the stiffness stays as it was

    // Zero curvature (or below the first point): the initial secant, from the
    // first point after point 1 whose curvature is not zero, bending as a
    // straight line through the origin.
    if (phi <= 0.0 || phi <= MPCUR(m, l, 1)) {
        for (int k = 2; k <= n; ++k)
            if (MPCUR(m, l, k) != 0.0) return straight(MPMOM(m, l, k) / MPCUR(m, l, k), phi);
        return keep;
    }

    // Linear moment between the points around phi. k is the first point with
    // a curvature at or beyond phi, so phi_(k-1) < phi <= phi_k and the
    // segment has positive length.
    for (int k = 2; k <= n; ++k) {
        const double ck = MPCUR(m, l, k);
        if (ck >= phi) {
            const double c0 = MPCUR(m, l, k - 1), m0 = MPMOM(m, l, k - 1);
            const double slope = (MPMOM(m, l, k) - m0) / (ck - c0);
            const double M = m0 + (phi - c0) * (MPMOM(m, l, k) - m0) / (ck - c0);
            return {M, slope, M / phi, k > 2 ? MPCUR(m, l, k - 2) : 0.0, static_cast<double>(k)};
        }
    }

    // Beyond the last point the moment stays at its last value.
    return {MPMOM(m, l, n), 0.0, MPMOM(m, l, n) / phi, MPCUR(m, l, n - 1), static_cast<double>(n + 1)};
}

// The value of level hi blended with level lo's at the axial force P
// (alo < P < ahi): linear in P between the two levels' loads.
double blend(double alo, double ahi, double P, double vlo, double vhi) {
    return vhi - (ahi - P) * (vhi - vlo) / (ahi - alo);
}

// Law of table m at axial force P and curvature phi (steps 3 to 5), blended
// field by field between two levels; `keep` as for level_law.
Law table_law(int m, double P, double phi, const Law& keep) {
    const int L = std::min(MPNLEV(m), MAXMPL);
    if (L < 1) return keep;

    // 3. One pass over the levels, in any order: the first level of the
    // smallest load; the last of the largest load at or below P; the first of
    // the smallest load above P.
    int lmin = 1, lo = 0, hi = 0;
    for (int l = 1; l <= L; ++l) {
        const double a = MPAXL(m, l);
        if (a < MPAXL(m, lmin)) lmin = l;
        if (a <= P) {
            if (lo == 0 || a >= MPAXL(m, lo)) lo = l;
        } else if (hi == 0 || a < MPAXL(m, hi)) {
            hi = l;
        }
    }
    // At or below the smallest load: that level alone (also for a P that
    // compares with nothing).
    if (lo == 0 || P <= MPAXL(m, lmin)) return level_law(m, lmin, phi, keep);

    // 4. The level at or below P; alone when none lies above P or P sits on
    // its load.
    const Law a = level_law(m, lo, phi, keep);
    if (hi == 0 || !(P > MPAXL(m, lo))) return a;

    // 5. Blend with the level above; a level without a curve gives lo's law.
    const Law b = level_law(m, hi, phi, a);
    const double alo = MPAXL(m, lo), ahi = MPAXL(m, hi);  // alo < P < ahi
    return {blend(alo, ahi, P, a.M, b.M), blend(alo, ahi, P, a.slope, b.slope),
            blend(alo, ahi, P, a.secant, b.secant), std::max(a.below, b.below), 1000.0 * a.part + b.part};
}

// Calls f(i, m, kappa, phi) for every real node i (solver numbering) of pile
// row `pile` whose section has a table m of TABLE, with its curvature from
// the central second difference of y: kappa = h^2 y'' and phi = |y''| (0
// below PHIMIN).
template <int (*TABLE)(int, int, double), class F>
void for_table_nodes(int pile, const SLOTVEC& y, F&& f) {
    if (pile < 1 || pile > MAXPIL) return;
    const int p = IPROP(pile);
    if (p < 1 || p > MAXPSA) return;
    const int N = NINCR(p);
    if (N < 1 || N > MAXINC) return;
    const double h = HINCR(p);
    if (!(h > 0.0)) return;  // no mesh laid out: nothing to measure a curvature with

    for (int j = 1; j <= N + 1; ++j) {
        const int i = solver_index(j);
        // 1. Curvature from the central second difference.
        const double kappa = y.slot(i + 1) - 2.0 * y.slot(i) + y.slot(i - 1);
        double phi = std::fabs(kappa) / (h * h);
        if (phi < PHIMIN) phi = 0.0;

        // 2. The node's table; an elastic section is left as it is.
        const int m = TABLE(pile, p, NDAXIS(pile, j));
        if (m < 1 || m > MAXMPS) continue;
        f(i, m, kappa, phi);
    }
}

template <int (*TABLE)(int, int, double)>
void node_stiffness(int pile, double P, SLOTVEC& EI, const SLOTVEC& y) {
    for_table_nodes<TABLE>(pile, y, [&](int i, int m, double, double phi) {
        EI.slot(i) = table_law(m, P, phi, straight(EI.slot(i), phi)).secant;
    });
}

// The tangent form of each node's law at the curvature of y: EI the slope
// of the curve, at least TFLOOR times its rigidity at zero curvature, and
// Mr the moment the slope leaves over, signed as the curvature. With `st`,
// also each node's part (signed as the curvature), secant and `below` into
// st; returns whether every node's part was there already.
template <int (*TABLE)(int, int, double)>
bool node_tangent(int pile, double P, SLOTVEC& EI, SLOTVEC& Mr, const SLOTVEC& y, LawState* st) {
    bool same = true;
    for_table_nodes<TABLE>(pile, y, [&](int i, int m, double kappa, double phi) {
        const Law was = straight(EI.slot(i), phi);
        const Law law = table_law(m, P, phi, was);
        // The floor, kept for the solution when there is a state to keep it in.
        double floor = st != nullptr ? st->floor.slot(i) : 0.0;
        if (!(floor > 0.0)) floor = TFLOOR * table_law(m, P, 0.0, was).secant;
        const double et = std::max(law.slope, floor);
        const double s = kappa < 0.0 ? -1.0 : 1.0;
        EI.slot(i) = et;
        Mr.slot(i) = s * (law.M - et * phi);
        if (st == nullptr) return;
        st->floor.slot(i) = floor;
        same = same && s * law.part == st->part.slot(i);
        st->part.slot(i) = s * law.part;
        st->secant.slot(i) = law.secant;
        st->below.slot(i) = law.below;
    });
    return same;
}

// EINEXT: one evaluation of each node's law gives both forms; the secant
// replaces the tangent form when a part has changed.
template <int (*TABLE)(int, int, double)>
bool node_next(int pile, double P, SLOTVEC& EI, SLOTVEC& Mr, LawState& st, const SLOTVEC& y) {
    st.secant = EI;
    if (node_tangent<TABLE>(pile, P, EI, Mr, y, &st)) return true;
    EI = st.secant;
    Mr.fill(0.0);
    return false;
}

}  // namespace

void EIMPHI(int pile, double P, SLOTVEC& EI, const SLOTVEC& y) { node_stiffness<SECMC1>(pile, P, EI, y); }

bool bends_by_mphi(int pile) {
    if (pile < 1 || pile > MAXPIL) return false;
    const int p = IPROP(pile);
    if (p < 1 || p > MAXPSA) return false;
    const int n = std::min(NSECP(p), MAXSEC);
    for (int s = 1; s <= n; ++s)
        for (const int m : {MPSEC1(p, s), MPSEC2(p, s)})
            if (m >= 1 && m <= MAXMPS) return true;
    return false;
}

void EIMPHI2(int pile, double P, SLOTVEC& EI, const SLOTVEC& y) { node_stiffness<SECMC2>(pile, P, EI, y); }

void EITANG(int pile, double P, SLOTVEC& EI, SLOTVEC& Mr, const SLOTVEC& y) {
    node_tangent<SECMC1>(pile, P, EI, Mr, y, nullptr);
}

void EITANG2(int pile, double P, SLOTVEC& EI, SLOTVEC& Mr, const SLOTVEC& y) {
    node_tangent<SECMC2>(pile, P, EI, Mr, y, nullptr);
}

bool EINEXT(int pile, double P, SLOTVEC& EI, SLOTVEC& Mr, LawState& st, const SLOTVEC& y) {
    return node_next<SECMC1>(pile, P, EI, Mr, st, y);
}

bool EINEXT2(int pile, double P, SLOTVEC& EI, SLOTVEC& Mr, LawState& st, const SLOTVEC& y) {
    return node_next<SECMC2>(pile, P, EI, Mr, st, y);
}

double EISTEP(const LawState& st, const SLOTVEC& from, const SLOTVEC& to, double h, int t) {
    double a = 1.0;
    for (int i = 4; i <= t; ++i) {
        const double below = st.below.slot(i);
        if (!(below > 0.0)) continue;
        // |kappa| along the step, s (kappa + x d), falls to just below `below` at x.
        const double kappa = from.slot(i + 1) - 2.0 * from.slot(i) + from.slot(i - 1);
        const double s = kappa < 0.0 ? -1.0 : 1.0;
        const double d = s * (to.slot(i + 1) - 2.0 * to.slot(i) + to.slot(i - 1) - kappa);
        const double target = (1.0 - STEPIN) * below * h * h;
        if (d < 0.0 && s * kappa + d < target) a = std::min(a, (target - s * kappa) / d);
    }
    return std::max(a, 0.0);
}

void PARTSTEP(SLOTVEC& v, const SLOTVEC& from, double a, int t) {
    if (!(a < 1.0)) return;
    for (int i = 1; i <= t + 3; ++i) v.slot(i) = from.slot(i) + a * (v.slot(i) - from.slot(i));
}

}  // namespace zolan
