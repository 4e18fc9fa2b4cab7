// A ring of eight vertical pipes in soft clay under a vertical load at its
// centre. The ring maps onto itself by every eighth of a turn, so the cap
// settles and nothing else: each pile carries an eighth of the load and
// settles as one pile alone under it. Its heads stand at their lateral rest
// to within round-off (1E-22 in beside a settlement of 0.07 in), where soft
// clay's springs rise as y^(1/3); a secant taken from such a sway is the
// round-off's, and fine steppings stopped a few steps in ("2 SOLUTION AT
// 0.41 %") with the cap swaying about rest. Every stepping must settle the
// ring as its one-pile twin.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/cap_capture.h"
#include "support/steppings.h"

namespace zolan {
namespace {

constexpr const char* kStepping = "1E-05 1E-05 0.002 0.0001";

// The fixture's one pile at the centre under an eighth of the load.
std::string one_pile_twin(std::string text) {
    const std::size_t layout = text.find("PILE LAYOUT\n8\n"), props = text.find("PILE PROPERTIES");
    EXPECT_NE(layout, std::string::npos);
    EXPECT_NE(props, std::string::npos);
    const std::string pile = "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n";
    text.replace(layout, props - layout, "PILE LAYOUT\n1\n" + pile);
    const std::string load = "1200000.0 0.0 0.0";
    text.replace(text.find(load), load.size(), "150000.0 0.0 0.0");
    return text;
}

TEST(RingSettlementRun, EverySteppingSettlesTheRingAsItsOnePileTwin) {
    const std::string text =
        test::read_file(std::string(ZOLAN_SOURCE_DIR) + "/tests/fixtures/ring8_vertical_soft_clay3d.in");
    const test::CapSolved twin =
        test::solve_capturing_cap3d(test::with_first_increment(one_pile_twin(text), kStepping, 1.0));
    ASSERT_TRUE(twin.converged);
    const double settlement = twin.U(1);
    ASSERT_GT(std::abs(settlement), 0.01);
    // The farthest heads, 7 ft out.
    const double reach = 7.0 * 12.0;
    for (const double dt : {1.0, 0.002}) {
        const test::CapSolved ring = test::solve_capturing_cap3d(test::with_first_increment(text, kStepping, dt));
        ASSERT_TRUE(ring.converged) << "first increment " << dt;
        // The twin's settlement within the convergence test's tolerance
        // (1E-5) and the piles' closure; the cap otherwise at rest within
        // that tolerance of the settlement.
        EXPECT_NEAR(ring.U(1), settlement, 1.0e-4 * std::abs(settlement)) << "first increment " << dt;
        for (int i = 2; i <= 3; ++i)
            EXPECT_LE(std::abs(ring.U(i)), 1.0e-5 * std::abs(settlement)) << "dt " << dt << " slot " << i;
        for (int i = 4; i <= 6; ++i)
            EXPECT_LE(std::abs(ring.U(i)) * reach, 1.0e-5 * std::abs(settlement)) << "dt " << dt << " slot " << i;
    }
}

}  // namespace
}  // namespace zolan
