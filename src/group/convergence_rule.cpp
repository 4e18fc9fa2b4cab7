// The convergence test of an iteration's change of the movement, shared by
// the rigid caps and the slab.
#include "group/convergence_rule.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "model/pile_tables.h"
#include "model/node_tables.h"
#include "model/section_lookup.h"
#include "model/section_tables.h"
#include "pile/node_stiffness.h"

namespace zolan {

AbsoluteLimits MOVEFLOORS(double length) { return {MOVEFLOOR * length, MOVEFLOOR}; }

double MODELLEN() {
    double len = 0.0;
    for (int p = 1; p <= NPILES; ++p) {
        const int set = IPROP(p);
        if (set >= 1 && set <= MAXPSA) len = std::max(len, PLENP(set));
    }
    return len;
}

MoveVerdict MOVECONV(const CapMeasure& inc, const CapMeasure& tot, double tol, double lever, const AbsoluteLimits& lim,
                     const CapMeasure& roundoff) {
    MoveVerdict v;
    // 1. Translations: against their whole, or the turn's movement at the
    //    lever; or a whole translation of none; or a change within what the
    //    round-off of the piles' head moments leaves undetermined.
    v.moved = inc.d <= tol * tot.d || inc.d <= tol * tot.r * lever || tot.d <= lim.d || inc.d <= roundoff.d;
    // 2. Rotations: against their whole, or their movement at the lever
    //    against the whole translation (none without a lever: heads at the
    //    origin itself turn with the cap, and a turn that moves them nowhere
    //    would pass any change); or a whole rotation of none.
    v.turned = inc.r <= tol * tot.r || (lever > 0.0 && inc.r * lever <= tol * tot.d) || tot.r <= lim.r ||
               inc.r <= roundoff.r;
    return v;
}

double HEADROUNDOFF(int axes) {
    double moment = 0.0;
    for (int p = 1; p <= NPILES; ++p) {
        const int set = IPROP(p);
        // A row that bends by moment-curvature tables takes its rigidity
        // from them, not from the section tables: a concrete section's,
        // far from where round-off tells.
        if (set < 1 || set > MAXPSA || !(HINCR(set) > 0.0) || bends_by_mphi(p)) continue;
        const double h = HINCR(set), ei1 = SECEI1(p, set, XTOP(p));
        const double ei = axes == 2 ? std::max(ei1, SECEI2(p, set, XTOP(p))) : ei1;
        moment += ROUNDOFFW * DBL_EPSILON * std::max(PMULT(p), 1.0) * std::max(ei, 0.0) / (h * h);
    }
    return moment;
}

CapMeasure ROUNDOFFMOVE(double moment, double y, const double* K, int n, int ldk, double reach) {
    // 1. The tangent's inverse (none: nothing is known of the round-off).
    CAPMAT A;
    A.fill(0.0);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) A(i, j) = K[(i - 1) + (j - 1) * ldk];
    if (!(y > 0.0) || !(moment > 0.0) || MATINV(std::span<double>(&A(1, 1), 36), n, 6) == 1) return {};
    // 2. |K^-1| m, m the round-off moments in the rotation slots.
    const int nt = n == 3 ? 2 : 3;
    double dd = 0.0, rr = 0.0;
    for (int i = 1; i <= n; ++i) {
        double x = 0.0;
        for (int k = nt + 1; k <= n; ++k) x += std::abs(A(i, k)) * y * moment;
        if (!std::isfinite(x)) return {};
        (i <= nt ? dd : rr) += x * x;
    }
    // 3. Never more than ROUNDOFFMAX of the heads' movement.
    const double cap = ROUNDOFFMAX * y;
    return {std::min(std::sqrt(dd), cap), std::min(std::sqrt(rr), reach > 0.0 ? cap / reach : cap)};
}

}  // namespace zolan
