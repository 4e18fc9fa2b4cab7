// The convergence test of an iteration's change of the movement, shared by
// the rigid caps and the slab.
#include "group/convergence_rule.h"

#include <algorithm>

#include "model/pile_tables.h"
#include "model/section_tables.h"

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

MoveVerdict MOVECONV(const CapMeasure& inc, const CapMeasure& tot, double tol, double lever, const AbsoluteLimits& lim) {
    MoveVerdict v;
    // 1. Translations: against their whole, or the turn's movement at the
    //    lever; or a whole translation of none.
    v.moved = inc.d <= tol * tot.d || inc.d <= tol * tot.r * lever || tot.d <= lim.d;
    // 2. Rotations: against their whole, or their movement at the lever
    //    against the whole translation (none without a lever: heads at the
    //    origin itself turn with the cap, and a turn that moves them nowhere
    //    would pass any change); or a whole rotation of none.
    v.turned = inc.r <= tol * tot.r || (lever > 0.0 && inc.r * lever <= tol * tot.d) || tot.r <= lim.r;
    return v;
}

}  // namespace zolan
