// The convergence test of an iteration's change: one physical state gives
// one decision whether the model is in inches or in metres, and the
// decisions are those worked by hand from the rule.
#include <gtest/gtest.h>

#include <cmath>

#include "group/convergence_rule.h"

namespace zolan {
namespace {

// A group of 60 ft piles (720 in), its farthest head 100 in from the origin
// (or a lone pile at the origin: no lever), tolerance 1E-5. The absolute
// limits of a whole movement: 1E-12 x 720 in = 7.2E-10 in for the
// translations, 1E-12 rad for the rotations. Lengths in inches, rotations
// in radians.
TEST(ConvergenceRule, OneStateOneDecisionInInchesAndMetres) {
    constexpr double tol = 1.0e-5, pile = 720.0;
    struct Case {
        const char* what;
        CapMeasure inc, tot;
        double reach;
        bool converged;
    };
    const Case cases[] = {
        // 1E-7 <= 1E-5 x 0.5 = 5E-6; 1E-9 <= 1E-5 x 1E-3 = 1E-8.
        {"everyday state, converged", {1e-7, 1e-9}, {0.5, 1e-3}, 100.0, true},
        // 1E-4 > 5E-6, and > the turn's 1E-5 x 1E-3 x 100 = 1E-6.
        {"everyday state, not yet", {1e-4, 1e-9}, {0.5, 1e-3}, 100.0, false},
        // Measured against the whole movement 0.5 in, 2E-6 passes; against
        // a step of 1E-3 in it would not (2E-3 > 1E-5).
        {"a small step's change against the whole", {2e-6, 0.0}, {0.5, 0.0}, 100.0, true},
        // Rotations of round-off: 3E-9 > 1E-5 x 4E-9, but 3E-9 x 100 = 3E-7
        // <= 1E-5 x 0.5 = 5E-6 at the farthest head.
        {"round-off rotations under a vertical load", {1e-8, 3e-9}, {0.5, 4e-9}, 100.0, true},
        // Translations of round-off under a torque: 1E-9 <= 1E-5 x 1E-3 x 100 = 1E-6.
        {"round-off translations under a torque", {1e-9, 1e-10}, {2e-9, 1e-3}, 100.0, true},
        // 2E-11 in = 5.08E-13 m: at or below a limit of 1E-12 in metres,
        // above it in inches; under 7.2E-10 in here in both.
        {"a cap that hardly moves", {2e-11, 0.0}, {2e-11, 0.0}, 0.0, true},
        // 1E-9 in = 2.54E-11 m whole, its own change: below a limit of
        // 1E-10 in metres, above it in inches; above 7.2E-10 in here in both.
        {"a small movement, its own change", {1e-9, 0.0}, {1e-9, 0.0}, 0.0, false},
        // 1E-9 > 1E-5 x 1E-8 and > 7.2E-10: not converged (a limit of 1E-8
        // after some iterations would pass it in inches, and in metres at
        // 2.54E-10 m).
        {"a change a tenth of a small whole", {1e-9, 0.0}, {1e-8, 0.0}, 0.0, false},
        // 5E-10 > 1E-5 x 2E-5 = 2E-10: a cap that moves little keeps its
        // tolerance (a limit of 7.2E-10 in on the change would pass it).
        {"a cap that moves little keeps its tolerance", {5e-10, 0.0}, {2e-5, 0.0}, 100.0, false},
        // No lever: a rotation of 5E-13 rad is none (<= 1E-12).
        {"a lone pile's rotation of nothing", {1e-7, 5e-13}, {0.5, 5e-13}, 0.0, true},
        // No lever: 5E-11 > 1E-5 x 1E-10 and > 1E-12.
        {"a lone pile's rotation of round-off", {1e-7, 5e-11}, {0.5, 1e-10}, 0.0, false},
    };
    constexpr double m = 0.0254;  // metres per inch
    for (const Case& c : cases) {
        const MoveVerdict in = MOVECONV(c.inc, c.tot, tol, c.reach, MOVEFLOORS(pile));
        const MoveVerdict si = MOVECONV({c.inc.d * m, c.inc.r}, {c.tot.d * m, c.tot.r}, tol, c.reach * m,
                                        MOVEFLOORS(pile * m));
        EXPECT_EQ(in.moved && in.turned, c.converged) << c.what << " (inches)";
        EXPECT_EQ(si.moved, in.moved) << c.what;
        EXPECT_EQ(si.turned, in.turned) << c.what;
    }
}

// The movement the round-off of the piles' head moments leaves
// undetermined: |K^-1| m, m the round-off moments (in the rotation slot) at
// the heads' movement y. A tangent that couples the translation of slot 1
// with the rotation, K = [2 0 1; 0 1 0; 1 0 1] x 1E6, has the inverse
// [1 0 -1; 0 1 0; -1 0 2] x 1E-6: round-off moments of 1 (y = 1) move slot
// 1 by |-1| x 1E-6 (through the coupling), slot 2 not at all, the rotation
// by 2E-6 (round-off has no sign: the magnitudes count). Never more than
// 1E-3 of the heads' movement (the rotation's levered by the reach, 2);
// nothing for a singular tangent. A change within it passes the test where
// the tolerance alone would not.
TEST(ConvergenceRule, RoundoffOfThePilesMomentsBoundsWhatTheTestAsks) {
    MAT3 K;
    K.fill(0.0);
    K(1, 1) = 2e6, K(1, 3) = K(3, 1) = 1e6, K(2, 2) = 1e6, K(3, 3) = 1e6;
    const CapMeasure m = ROUNDOFFMOVE(1.0, 1.0, &K(1, 1), 3, 3, 2.0);
    EXPECT_NEAR(m.d, 1e-6, 1e-15);
    EXPECT_NEAR(m.r, 2e-6, 1e-15);
    const CapMeasure capped = ROUNDOFFMOVE(1e6, 1.0, &K(1, 1), 3, 3, 2.0);
    EXPECT_DOUBLE_EQ(capped.d, 1e-3);
    EXPECT_DOUBLE_EQ(capped.r, 5e-4);
    MAT3 S;
    S.fill(0.0);
    S(1, 1) = S(3, 3) = 1e6;  // no stiffness along slot 2
    const CapMeasure none = ROUNDOFFMOVE(1.0, 1.0, &S(1, 1), 3, 3, 2.0);
    EXPECT_EQ(none.d, 0.0);
    EXPECT_EQ(none.r, 0.0);
    // A change of 9E-7 against a whole of 0.01 (9E-5 of it, far above the
    // tolerance 1E-5) within the round-off 1E-6, its rotation's 1.9E-6
    // within 2E-6.
    const MoveVerdict v = MOVECONV({9e-7, 1.9e-6}, {0.01, 1e-3}, 1e-5, 2.0, MOVEFLOORS(18.0), m);
    EXPECT_TRUE(v.moved && v.turned);
    EXPECT_FALSE(MOVECONV({9e-7, 1.9e-6}, {0.01, 1e-3}, 1e-5, 2.0, MOVEFLOORS(18.0)).moved);
}

}  // namespace
}  // namespace zolan
