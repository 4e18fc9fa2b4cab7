// Whole runs of an embedded cap: pushed at a point of definition in the
// three-dimensional model and its plane twin, the load the push takes holds
// the passive resistance of the cap beside the piles' forces, in both; over
// piles on user p-y sets both models take one passive block, the one their
// state balances with; the cap as a pseudo-pile in stiff clay moves with
// moving soil, and reaches one state in every stepping; a cap in sand
// whose sway turns round under a moment reaches its space twin's state in
// every stepping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/fixed_run.h"
#include "support/plot_data.h"
#include "support/steppings.h"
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

// A run of `input` (text): its status lines that are not completions, its
// analyses and the first value of each passive-resistance row of its plot
// data.
struct EmbeddedRun {
    int status = -1;
    std::string unfinished;
    std::vector<test::PlotAnalysis> analyses;
    std::vector<double> passive, passive_z;
    std::string results;
};

EmbeddedRun run_embedded(const std::string& input) {
    test::TempDir dir;
    test::write_file("source.in", input);
    EmbeddedRun r;
    r.status = test::run_at_fixed_time("source.in", "run.in");
    r.unfinished = test::unfinished_lines(test::read_file("status.txt"));
    const std::string plot = test::read_file("plotdata.txt");
    r.analyses = test::read_plot_data(plot);
    const std::vector<std::string> lines = test::lines_of(plot);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].find("* PASSIVE RESISTANCE IN PILE CAP *") != std::string::npos) {
            r.passive.push_back(test::numbers_in(lines[i + 1]).at(0));
            r.passive_z.push_back(test::numbers_in(lines[i + 1]).at(1));
        }
    r.results = test::read_file("results.txt");
    return r;
}

std::string fixture(const char* name) { return test::read_file(std::string(ZOLAN_FIXTURES_DIR) + "/" + name); }

// A cap 12 x 8 x 3 ft (face 8 ft wide) embedded in soft clay over a row of
// three rigid piles at Y = -4, 0, 4 ft on user p-y sets (p = 1,000 y, 1,500
// y, 1,000 y up to 0.1 in), the ground 3 ft above the pile heads, 20 kips
// along Y. The block takes the sets' resistance at the cap's movement just
// above the heads, without the cap's width: the triangle from the ground
// line to the heads, e = h = 36 in, FB = PASAVG e / 2 = 18 in x (1,000 +
// 1,500 + 1,000) / 3 uY = 21,000 uY (uY in in, FB in lb; uY about 0.0287 in,
// on the curves' first segment). The space model used to end "3 NO
// CONVERGENCE ON PILE CAP" (its balance check took this block, its
// iterations one of the displacement before), the plane model to report a
// block of 0 (its rows read the sets at a cap movement never set).
TEST(TwinsEmbeddedCap, UserPySetsTakeOneBlockInBothModels) {
    struct Model { const char* fixture; int fy; };  // FY's place among a pile head's global values
    const Model models[] = {{"embedded_cap_user_py3d.in", 7}, {"embedded_cap_user_py2d.in", 4}};
    double uy[2] = {0, 0}, fb[2] = {0, 0};
    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE(models[m].fixture);
        const EmbeddedRun r = run_embedded(fixture(models[m].fixture));
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.unfinished, "");
        ASSERT_EQ(r.analyses.size(), 1u);
        ASSERT_EQ(r.passive.size(), 1u);
        uy[m] = r.analyses[0].U.at(1), fb[m] = r.passive[0];
        EXPECT_GT(uy[m], 0.0);
        EXPECT_LT(uy[m], 0.1);  // the sets' first segment
        EXPECT_NEAR(fb[m], 21000.0 * uy[m], 1e-7 * fb[m]);
        // The state balances the push with the block: the heads' shears and
        // FB together take the 20 kips.
        double shears = 0.0;
        for (const auto& p : r.analyses[0].piles) shears += p.global.at(models[m].fy);
        EXPECT_NEAR(shears + fb[m], 20000.0, 1e-5 * 20000.0);
        EXPECT_EQ(r.results.find("DO NOT BALANCE"), std::string::npos);
    }
    // One state and one block (each model closed to the cap tolerance 1e-5).
    EXPECT_NEAR(uy[1], uy[0], 1e-5 * uy[0]);
    EXPECT_NEAR(fb[1], fb[0], 1e-5 * fb[0]);
}

// The input `text` with the soil moving uniformly by mz (in) along +Z from
// above the cap to below the tips (control integer KJ2 set to 1 and the
// soil-movement section added).
std::string moving_along_z(std::string text, double mz) {
    const std::string still = "1 3 2 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0", moving = "1 3 2 0 0 0 0 0 0 0 0 0 0 0 1 1 0 1 0 0";
    text.replace(text.find(still), still.size(), moving);
    const std::string m = std::to_string(mz);
    return text + "SOIL MOVEMENT\n2\n-10.0 0.0 " + m + "\n100.0 0.0 " + m + "\n";
}

// A 2 x 2 group under a 12 x 12 x 4 ft cap embedded as a pseudo-pile in
// stiff clay without free water, whose curves rise as y^(1/4), infinitely
// steep at zero; 48 kips along Y. With the soil moving 1 or 2 in along +Z the
// cap must catch up with the soil: the pseudo-pile's tangent step carried
// its springs to three times as far across zero, and the analysis ended
// short of the load (26 % and 28 %). The moving twins are the still group
// shifted by the movement.
TEST(TwinsEmbeddedCap, PseudoPileInStiffClayMovesWithTheSoil) {
    const std::string still_text = fixture("pseudo_pile_stiff_clay3d.in");
    const EmbeddedRun still = run_embedded(still_text);
    ASSERT_EQ(still.status, 0);
    ASSERT_EQ(still.analyses.size(), 1u);
    const test::PlotAnalysis& s = still.analyses[0];
    for (const double mz : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "soil moving " << mz << " in along Z");
        const EmbeddedRun moved = run_embedded(moving_along_z(still_text, mz));
        EXPECT_EQ(moved.status, 0);
        EXPECT_EQ(moved.unfinished, "");
        ASSERT_EQ(moved.analyses.size(), 1u);
        const test::PlotAnalysis& a = moved.analyses[0];
        ASSERT_EQ(a.U.size(), 6u);
        // The cap: translations shifted by the movement, rotations (times a
        // lever of 120 in) the same.
        const double uy = std::fabs(s.U[1]);
        EXPECT_NEAR(a.U[1], s.U[1], 1e-5 * uy);
        EXPECT_NEAR(a.U[2] - mz, s.U[2], 1e-5 * uy);
        for (int k = 3; k < 6; ++k) EXPECT_NEAR(120.0 * a.U[k], 120.0 * s.U[k], 1e-5 * uy) << k;
        // Every head force and moment the same, to 1e-5 of the largest.
        ASSERT_EQ(a.piles.size(), s.piles.size());
        double largest[2] = {0.0, 0.0};  // forces FX FY FZ, moments MX MY MZ
        for (const auto& p : s.piles)
            for (int k = 6; k < 12; ++k) largest[k / 9] = std::max(largest[k / 9], std::fabs(p.global.at(k)));
        for (std::size_t p = 0; p < s.piles.size(); ++p)
            for (int k = 6; k < 12; ++k)
                EXPECT_NEAR(a.piles[p].global.at(k), s.piles[p].global.at(k), 1e-5 * largest[k / 9])
                    << "pile " << p + 1 << ", reaction " << k - 5;
    }
}

// The pseudo-pile group of the test above, in still soil, with its load
// taken in first increments of one to fifty steps (minimum increment 0.01,
// the fixture's). The springs' slope is unbounded at zero relative
// deflection, and the cap's turn sweeps that point down the cap's depth as
// the load grows: at a small first step the iterates' movement settled
// (below the floor of none, or within the relative test) while the force of
// the node at the cusp still missed the load by 77 %, and steps from a state
// with a node there moved hundreds of times the tangent's prediction. The
// fine steppings ended "3 NO CONVERGENCE ON PILE CAP" at 0.02, or spent
// over a thousand iterations at 0.1 and 0.05; every stepping must complete
// at the one-step state (the springs only rise: one equilibrium path).
TEST(TwinsEmbeddedCap, PseudoPileInStiffClayReachesOneStateInEveryStepping) {
    const std::string text = fixture("pseudo_pile_stiff_clay3d.in");
    std::vector<double> first;
    for (const double dt : test::kSteps) {
        SCOPED_TRACE(testing::Message() << "first increment " << dt);
        const EmbeddedRun r = run_embedded(test::with_first_increment(text, "1.0E-5 1.0E-5 0.25 0.01", dt));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.unfinished, "");
        EXPECT_EQ(r.results.find("DO NOT BALANCE"), std::string::npos);
        ASSERT_EQ(r.analyses.size(), 1u);
        ASSERT_EQ(r.analyses[0].U.size(), 6u);
        const std::vector<double>& u = r.analyses[0].U;
        if (first.empty()) first = u;
        // One state: translations to the cap tolerance (1e-5) of UY, the
        // rotations levered by the farthest head, 3 sqrt(2) ft = 51 in.
        const double uy = std::fabs(first[1]);
        EXPECT_GT(uy, 0.0);
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR((k < 3 ? 1.0 : 51.0) * u[k], (k < 3 ? 1.0 : 51.0) * first[k], 2e-5 * uy) << k;
    }
}

// A cap 15 x 15 x 3 ft embedded in soft clay over four piles battered outward
// (1 in 6), 600 kips down with a push of 1 % of it at 15 degrees, and 600
// kips alone. A battered head deflects across its own axis as it settles
// (0.2 in x sin 9.5 deg = 0.04 in) while the cap stands still: the block had
// read the soil at that deflection, so it resisted a lateral movement the cap
// did not have and flipped with the sign of any round-off sway. Under the
// small push at fine steppings the cap never closed ("3 NO CONVERGENCE ON
// PILE CAP"), under the load alone it stopped "2 SOLUTION AT 2.00 %". The
// block reads the cap's own movement through the soil: every stepping
// reaches one state, the block shared between Y and Z as the movement is,
// and a cap that does not move sideways takes no block.
TEST(TwinsEmbeddedCap, BatteredGroupTakesTheBlockOfTheCapsOwnMovement) {
    const std::string text = fixture("embedded_cap_battered_soft_clay3d.in");
    std::vector<double> first;
    for (const double dt : {1.0, 0.02}) {
        SCOPED_TRACE(testing::Message() << "first increment " << dt);
        const EmbeddedRun r = run_embedded(test::with_first_increment(text, "1E-05 1E-05 0.1 0.001", dt));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.unfinished, "");
        EXPECT_EQ(r.results.find("DO NOT BALANCE"), std::string::npos);
        ASSERT_EQ(r.analyses.size(), 2u);
        ASSERT_EQ(r.passive.size(), 2u);
        const std::vector<double>& u = r.analyses[0].U;
        ASSERT_EQ(u.size(), 6u);
        if (first.empty()) first = u;
        // One state: translations to the cap tolerance (1e-5) of the
        // settlement, rotations levered by the farthest head (102 in).
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR((k < 3 ? 1.0 : 102.0) * u[k], (k < 3 ? 1.0 : 102.0) * first[k], 2e-5 * std::fabs(first[0]))
                << k;
        // The block is shared between Y and Z as the movement is (|uY| : |uZ|,
        // to the printed six digits).
        EXPECT_GT(r.passive[0], 0.0);
        EXPECT_NEAR(r.passive[0] / r.passive_z[0], std::fabs(u[1] / u[2]), 1e-5 * std::fabs(u[1] / u[2]));
        // The load alone: no sideways movement beyond round-off, no block to
        // speak of (under 1 lb against 600 kips).
        const std::vector<double>& v = r.analyses[1].U;
        EXPECT_LT(std::hypot(v.at(1), v.at(2)), 1e-9 * std::fabs(v.at(0)));
        EXPECT_LT(std::fabs(r.passive[1]) + std::fabs(r.passive_z[1]), 1.0);
    }
}

// A cap 22 x 15 x 3 ft embedded in sand (the ground 3 ft above the heads)
// over two rows of three 18 in pipes, battered 1H:4V outward, under 800 kips
// down and -3E7 lb-in about Z. The battered rows push the cap sideways one
// way as they settle, the moment the other way: the cap's sway through the
// soil turns round near a third of the load, where the passive block turns
// with it. The plane model held the block's size in its tangent and
// differenced only its direction, so that near zero movement its iterates
// went round a cycle across zero and the stepping ended "2 SOLUTION AT
// 26.95 %" at a first increment of 0.02 (completed in one step). Every
// stepping must reach the one state of the space twin (the rows' piles laid
// along Z), and that state balance its loads: no lateral load, so the heads'
// shears and the block cancel.
TEST(TwinsEmbeddedCap, CapTurnedRoundInSandReachesTheSpaceTwinsStateInEveryStepping) {
    struct Run { const char* fixture; double dt; int fx, fy, rz; double piles_per_row; };
    const Run runs[] = {{"embedded_cap_turned_sand3d.in", 1.0, 6, 7, 5, 1.0},
                        {"embedded_cap_turned_sand2d.in", 1.0, 3, 4, 2, 3.0},
                        {"embedded_cap_turned_sand2d.in", 0.02, 3, 4, 2, 3.0}};
    double ux[3] = {}, uy[3] = {}, rz[3] = {}, fb[3] = {};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << runs[i].fixture << ", first increment " << runs[i].dt);
        const EmbeddedRun r =
            run_embedded(test::with_first_increment(fixture(runs[i].fixture), "1E-05 1E-05 0.1 0.001", runs[i].dt));
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.unfinished, "");
        EXPECT_EQ(r.results.find("DO NOT BALANCE"), std::string::npos);
        ASSERT_EQ(r.analyses.size(), 1u);
        ASSERT_EQ(r.passive.size(), 1u);
        const test::PlotAnalysis& a = r.analyses[0];
        ux[i] = a.U.at(0), uy[i] = a.U.at(1), rz[i] = a.U.at(runs[i].rz), fb[i] = r.passive[0];
        EXPECT_GT(uy[i], 0.0);  // the moment's sway wins at the full load
        EXPECT_GT(fb[i], 0.0);
        double down = 0.0, shears = 0.0;
        for (const auto& p : a.piles)
            down += runs[i].piles_per_row * p.global.at(runs[i].fx),
                shears += runs[i].piles_per_row * p.global.at(runs[i].fy);
        EXPECT_NEAR(down, 800000.0, 1e-5 * 800000.0);
        EXPECT_NEAR(shears + fb[i], 0.0, 1e-5 * 800000.0);  // BALTOL is 1e-3 of the load; the cap closes far finer
    }
    // One state: translations to the cap tolerance (1e-5) of the settlement,
    // the turn levered by the farthest head (6 ft = 72 in), and one block.
    for (int i = 1; i < 3; ++i) {
        EXPECT_NEAR(ux[i], ux[0], 1e-5 * ux[0]) << i;
        EXPECT_NEAR(uy[i], uy[0], 1e-5 * ux[0]) << i;
        EXPECT_NEAR(72.0 * rz[i], 72.0 * rz[0], 1e-5 * ux[0]) << i;
        EXPECT_NEAR(fb[i], fb[0], 1e-4 * fb[0]) << i;
    }
}

}  // namespace
}  // namespace zolan
