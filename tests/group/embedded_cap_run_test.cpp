// Whole runs of an embedded cap pushed at a point of definition in the
// three-dimensional model and its plane twin: the load the push takes holds
// the passive resistance of the cap beside the piles' forces, in both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixed_run.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

// The values of the row under "EQUIVALENT CONCENTRATED LOAD AT ORIGIN" of the
// results report of a run of `fixture`.
std::vector<double> load_at_origin(const char* fixture) {
    test::TempDir dir;
    EXPECT_EQ(test::run_at_fixed_time(std::string(ZOLAN_FIXTURES_DIR) + "/" + fixture, "pushed.in"), 0) << fixture;
    const std::vector<std::string> lines = test::lines_of(test::read_file("results.txt"));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("EQUIVALENT CONCENTRATED LOAD AT ORIGIN") == std::string::npos) continue;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const std::vector<double> v = test::numbers_of(lines[j]);
            if (v.size() == 3) return v;
        }
    }
    ADD_FAILURE() << fixture << ": no load at the origin";
    return {0.0, 0.0, 0.0};
}

// A 2 x 2 group under a cap 12 ft wide embedded 4 ft in soft clay, pushed
// 0.5 in along Y at the origin with every other degree of freedom free of
// load: the three-dimensional model with the cap's width given (CAPDEQ 12)
// and the plane model (CAPWID 12) reach the same state, so the push takes the
// same force, the piles' and the cap's passive resistance together, and no
// moment (the plane model reported the piles' forces alone, 5 % short, with
// the passive's moment about the origin).
TEST(TwinsEmbeddedCap, PushedCapTakesThePassiveLoadInBothModels) {
    const std::vector<double> space = load_at_origin("embedded_cap_pushed3d.in");  // FX, FY, FZ
    const std::vector<double> plane = load_at_origin("embedded_cap_pushed2d.in");  // FX, FY, MZ
    EXPECT_NEAR(plane[1], space[1], 1e-6 * space[1]);
    EXPECT_NEAR(plane[2], 0.0, 1e-5 * space[1] * 48.0);  // against the passive's moment, 6,643 lb x 16 in
    EXPECT_NEAR(space[2], 0.0, 1e-6 * space[1]);
}

}  // namespace
}  // namespace zolan
