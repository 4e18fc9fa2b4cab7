// The flexible cap names its piles past the peaks of their axial curves as
// the rigid cap does, at their final head displacements:
// tests/fixtures/nine_piles_slab_softening3d.in, the nine-pile slab with its
// loads times 3.8 on a softening user axial curve (0 to 400 kips at 0.45 in,
// then down to 380 kips at 2 in). Case 1 puts 380 kips on each pile where it
// stands: every head at 380 / 400 x 0.45 = 0.4275 in, short of the peak.
// Case 2 puts 3,420 kips on the centre pile (5), which the slab spreads but
// not enough: pile 5 settles past 0.45 in. Case 3 puts 1,140 kips between
// piles 8 and 9 and leaves pile 9 past its peak. Past the peak the curve
// gives f(d) = 400 - 20 (d - 0.45) / 1.55 kips.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/fixed_run.h"
#include "support/report_text.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

using test::case_part;
using test::count_of;

TEST(SlabPeakRun, PilesPastTheirPeaksNamedAtTheirFinalHeads) {
    test::TempDir dir;
    ASSERT_EQ(test::run_at_fixed_time(std::string(ZOLAN_FIXTURES_DIR) + "/nine_piles_slab_softening3d.in", "slab.in"),
              0);
    const std::string res = test::read_file("results.txt");
    static const std::regex block(
        R"(\*\* WARNING \*\*  PILE (\d) IS PAST THE PEAK OF ITS AXIAL CURVE\n +AX\. DISP\.= +(\S+) > +0\.4500E\+00 +AX\. FORCE= +(\S+))");
    struct Case {
        int number;
        std::vector<std::string> piles;  // named past their peaks
    };
    for (const Case& c : {Case{1, {}}, Case{2, {"5"}}, Case{3, {"9"}}}) {
        SCOPED_TRACE(c.number);
        const std::string part = case_part(res, c.number);
        ASSERT_FALSE(part.empty());
        std::vector<std::string> named;
        for (std::sregex_iterator b(part.begin(), part.end(), block), e; b != e; ++b) {
            named.push_back((*b)[1]);
            const double d = std::stod((*b)[2]), f = std::stod((*b)[3]);
            EXPECT_GT(d, 0.45);
            EXPECT_NEAR(f, 1000.0 * (400.0 - 20.0 * (d - 0.45) / 1.55), 0.06e3);  // d printed to 4 digits
            // The head stands where the slab's own table puts a node.
            const std::string node = "-" + std::string((*b)[2]);
            EXPECT_NE(part.find(" " + node), std::string::npos);
        }
        EXPECT_EQ(named, c.piles);
        // Named ahead of the pile pages of the analysis, after the slab's tables.
        if (!c.piles.empty()) {
            EXPECT_GT(part.find("PAST THE PEAK"), part.find("END_STEP_DATA"));
        }
    }
    // Case 1's heads, hand value 0.4275 in, are before the peak.
    EXPECT_NE(case_part(res, 1).find("-0.4275E+00"), std::string::npos);
    // The end of the run names both, on the run log and the summary; every
    // analysis completed.
    for (const char* file : {"runtime.txt", "summary.txt"}) {
        SCOPED_TRACE(file);
        const std::string text = test::read_file(file);
        EXPECT_NE(text.find("** WARNING **  2 PILES PAST THE PEAK OF THEIR AXIAL CURVES:"), std::string::npos);
        EXPECT_NE(text.find("LOAD CASE      2  3420 KIPS AT THE CENTRE PILE: PILE 5 IS PAST THE PEAK OF ITS AXIAL CURVE"),
                  std::string::npos);
        EXPECT_NE(text.find(": PILE 9 IS PAST THE PEAK OF ITS AXIAL CURVE"), std::string::npos);
    }
    EXPECT_EQ(count_of(test::read_file("status.txt"), "1 ANALYSIS COMPLETED"), 5);
}

}  // namespace
}  // namespace zolan
