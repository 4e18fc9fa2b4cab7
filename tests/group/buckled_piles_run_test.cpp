// Piles that buckle on their own springs, named where the group loses its
// stability, in both cap models. tests/fixtures/buckling_four_piles3d.in
// and its plane twin buckling_rows2d.in hold slender piles (space: piles 2
// and 3; plane: row 2) between stocky ones that keep the cap from swaying,
// all with fixed heads and one straight axial curve, so every pile carries
// the same axial force, constant down to its tip. A slender pile, EI =
// 1.8e8 lb-in2 on springs Es = k b = 10 pci x 20 in = 200 lb/in2 over 60 ft
// (23 lengths (EI / Es)^(1/4) = 30.8 in), buckles where its free tip kicks
// out, P = sqrt(Es EI) = 189,737 lb (the semi-infinite beam-column with a
// free end; the kernel's test holds the working); a stocky one (EI = 2.9e10)
// holds sqrt(200 x 2.9e10) = 2.4e6 lb.
// - Case 1, 150 kips a pile: completed, no pile named.
// - Case 2, 250 kips a pile: stability lost at 189.74 / 250 = 75.9 % of the
//   load (the finite pile of the mesh holds up to 1 % more; the loss is
//   located within the minimum increment, 0.01), the slender piles named
//   with their axial loads there, on the results report, the summary and
//   the run log alike.
// The space group widened to 26 piles, 22 of them slender under the same
// load a pile, names the first 20 and counts the other two.
// An example far below buckling names none.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "support/fixed_run.h"
#include "support/report_text.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

using test::count_of;

const double kTip = 189737.0;  // sqrt(200 x 1.8e8) lb
const double kPile = 250000.0;  // case 2's axial load of a pile, lb

// The piles named on a report and their axial loads.
struct Named {
    std::vector<int> piles;
    std::vector<double> loads;
};
Named named_on(const std::string& text) {
    static const std::regex line(R"(PILE (\d+) BUCKLES: ITS AXIAL LOAD +(\S+) LBS EXCEEDS WHAT ITS SOIL SPRINGS HOLD)");
    Named n;
    for (std::sregex_iterator m(text.begin(), text.end(), line), e; m != e; ++m) {
        n.piles.push_back(std::stoi((*m)[1]));
        n.loads.push_back(std::stod((*m)[2]));
    }
    return n;
}

// The space fixture widened to 26 piles in two lines along Z, 6 ft apart,
// the two at each end stocky and the 22 between slender, under 26 times the
// load of a pile.
std::string wide_group() {
    std::string in = test::read_file(std::string(ZOLAN_FIXTURES_DIR) + "/buckling_four_piles3d.in");
    const std::size_t a = in.find("PILE LAYOUT\n"), b = in.find("PILE PROPERTIES\n");
    std::string layout = "PILE LAYOUT\n26\n";
    for (int k = 0; k < 26; ++k) {
        const bool stocky = k < 2 || k >= 24;
        layout += std::string("2 2 ") + (stocky ? "1" : "2") + " 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " +
                  (k % 2 == 0 ? "-3.0 " : "3.0 ") + std::to_string(-36.0 + 6.0 * (k / 2)) + " 0.0 90.0 0.0 0.0\n";
    }
    in.replace(a, b - a, layout);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\n600000.0 ", "\n3900000.0 "},
                                   {"\n1000000.0 ", "\n6500000.0 "}})
        in.replace(in.find(from), from.size(), to);
    return in;
}

TEST(BuckledPilesRun, SlenderPilesNamedWhereTheGroupLosesItsStability) {
    const std::string fixtures = std::string(ZOLAN_FIXTURES_DIR) + "/";
    std::vector<int> first20;
    for (int p = 3; p <= 22; ++p) first20.push_back(p);
    const struct {
        const char* name;
        std::string input;
        std::vector<int> slender;  // the piles named
        int more;                  // and how many more
    } models[] = {
        {"space", test::read_file(fixtures + "buckling_four_piles3d.in"), {2, 3}, 0},
        {"plane", test::read_file(fixtures + "buckling_rows2d.in"), {2}, 0},
        {"space, 22 slender piles", wide_group(), first20, 2},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.name);
        test::TempDir dir;
        test::write_file("source.in", m.input);
        EXPECT_EQ(test::run_at_fixed_time("source.in", "case.in"), 0);
        // Status lines: case 1 completed, case 2 lost at 75.9 % of its load.
        const std::string status = test::read_file("status.txt");
        EXPECT_EQ(count_of(status, "1 ANALYSIS COMPLETED"), 1);
        static const std::regex lost(R"(8 STABILITY LOST AT +(\S+) % OF THE TOTAL LOAD)");
        std::smatch at;
        ASSERT_TRUE(std::regex_search(status, at, lost));
        // The status line gives the last stable state: below the buckling
        // load, within the minimum increment (0.01) of it.
        const double t = std::stod(at[1]) / 100.0;
        EXPECT_GE(t, kTip / kPile - 0.01 - 1e-4);
        EXPECT_LE(t, 1.01 * kTip / kPile);
        // Every report that warns of the loss names the slender piles, and
        // only after case 2's warning; no snap of the cap.
        const std::string res = test::read_file("results.txt");
        EXPECT_EQ(named_on(test::case_part(res, 1)).piles.size(), 0u);
        for (const char* file : {"results.txt", "summary.txt", "runtime.txt"}) {
            SCOPED_TRACE(file);
            const std::string text = test::read_file(file);
            const std::size_t warned = text.find("THE PILE GROUP LOSES ITS STABILITY AT");
            ASSERT_NE(warned, std::string::npos);
            EXPECT_EQ(named_on(text.substr(0, warned)).piles.size(), 0u);
            const Named n = named_on(text.substr(warned));
            EXPECT_EQ(n.piles, m.slender);
            EXPECT_EQ(count_of(text, "MORE PILES BUCKLE"), m.more > 0 ? 1 : 0);
            if (m.more > 0) {
                EXPECT_EQ(count_of(text, "AND " + std::to_string(m.more) + " MORE PILES BUCKLE"), 1);
            }
            EXPECT_EQ(count_of(text, "SNAPS THROUGH"), 0);
            // Their loads at the attempt that lost it: past what the springs
            // hold, short of it plus the finite pile's margin and a minimum
            // increment of the load (four digits printed).
            for (double p : n.loads) {
                EXPECT_GE(p, kTip * (1.0 - 5e-4));
                EXPECT_LE(p, 1.01 * kTip + 0.01 * kPile);
            }
        }
    }
}

TEST(BuckledPilesRun, AGroupFarBelowBucklingNamesNone) {
    test::TempDir dir;
    EXPECT_EQ(test::run_at_fixed_time(std::string(ZOLAN_SOURCE_DIR) + "/examples/group3x3_si.in", "group.in"), 0);
    EXPECT_EQ(count_of(test::read_file("status.txt"), "1 ANALYSIS COMPLETED"), 1);
    for (const char* file : {"results.txt", "summary.txt", "runtime.txt"}) {
        EXPECT_EQ(count_of(test::read_file(file), "BUCKLES"), 0) << file;
        EXPECT_EQ(count_of(test::read_file(file), "LOSES ITS STABILITY"), 0) << file;
    }
}

}  // namespace
}  // namespace zolan
