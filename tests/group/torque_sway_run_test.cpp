// A pure torque on a group with a drilled shaft at the origin in soft clay.
// The group maps onto itself by a half turn about the vertical axis (the
// corner H-piles of each diagonal turned alike, the pipes at Y = 0 on both
// sides), so the cap twists and nothing else: its translations and its
// rotations about Y and Z change sign under that turn and are zero. The
// shaft at the origin then stands at its lateral rest, where soft clay's
// springs rise as y^(1/3) with an infinite slope: a tangent's step from a
// sway y lands near -2y, and the iteration swayed about rest without
// closing (a fine stepping stalled near a quarter of the torque). Every
// stepping must reach the full torque at the same twist with the cap
// otherwise at rest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/cap_capture.h"
#include "support/steppings.h"

namespace zolan {
namespace {

// The fixture run with the first load increment dt (the file's is 0.02).
test::CapSolved run_with_first_increment(double dt) {
    const std::string text =
        test::read_file(std::string(ZOLAN_SOURCE_DIR) + "/tests/fixtures/torque_shaft_origin_soft_clay3d.in");
    return test::solve_capturing_cap3d(test::with_first_increment(text, "1E-05 1E-05 0.02 0.0005", dt));
}

TEST(TorqueSwayRun, EverySteppingTwistsTheCapAboutItsRestAlike) {
    // The farthest heads, the corners at (6, 6) ft: 6 sqrt(2) x 12 in.
    const double reach = 6.0 * std::sqrt(2.0) * 12.0;
    std::vector<test::CapSolved> runs;
    for (const double dt : {1.0, 0.02}) {
        runs.push_back(run_with_first_increment(dt));
        const test::CapSolved& s = runs.back();
        ASSERT_TRUE(s.converged) << "first increment " << dt;
        const double twist = s.U(4);
        ASSERT_GT(std::abs(twist), 0.0) << "first increment " << dt;
        // At rest but for the twist: translations against the twist's
        // movement at the farthest head, rotations against the twist, both
        // within the convergence test's resolution.
        for (int i = 1; i <= 3; ++i)
            EXPECT_LE(std::abs(s.U(i)), 1.0e-5 * std::abs(twist) * reach) << "dt " << dt << " slot " << i;
        for (int i = 5; i <= 6; ++i)
            EXPECT_LE(std::abs(s.U(i)), 1.0e-5 * std::abs(twist)) << "dt " << dt << " slot " << i;
    }
    // One twist whatever the stepping, within the tolerance of the run's
    // convergence test (1E-5) and the piles' closure.
    for (std::size_t k = 1; k < runs.size(); ++k)
        EXPECT_NEAR(runs[k].U(4), runs[0].U(4), 1.0e-4 * std::abs(runs[0].U(4))) << "stepping " << k;
}

}  // namespace
}  // namespace zolan
