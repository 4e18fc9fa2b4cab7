// The pile warnings of an analysis are those of the state it reports, in both
// models: tests/fixtures/softening_pairs3d.in (two fixed-head pipes on a
// softening user axial curve, peak 400 kips at 0.45 in, 380 kips from 2 in
// to its end at 10 in, between two on a linear curve of 200 kips/in ending
// at 1 in, 200 kips; KEXTRP 0) and its plane twin softening_pairs2d.in (the
// softening pair as row 2 between two single linear rows). A vertical load
// at the centre settles all four heads alike by u:
//   V = 2 f(u) + 2 (200 u),  f(u) = 400 - 20 (u - 0.45) / 1.55 past the peak.
// Case 1, V = 1036.129 kips: u = 0.6 in, f = 400 - 20 x 0.15 / 1.55 = 398.065
// kips; it completes. Case 2, 1,300 kips in steps of 0.2 (minimum 0.15):
// the group carries at most 2 f(1) + 400 = 1185.8 kips (at u = 1 in the
// linear piles reach their curves' ends and drop to nothing), so the step to
// 1.0 finds no stable state; both models halve it once, to 0.9, V = 1170
// kips: 800 - 25.806 (u - 0.45) + 400 u = 1170 -> u = 358.387 / 374.194 =
// 0.95776 in, f = 393.448 kips, and end there (its half, 0.05, is below half
// the minimum increment) with the stability lost at 100 %.
// The space group's heads are fixed: pinned, the softening pair alone would
// hold the cap's turn about Y, an unstable state past the peak.
// The failed step's trial had the linear piles beyond their ends and the
// softening ones at 1.009 in: none of that may be reported.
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

TEST(ReportedStateWarningsRun, WarningsSpeakOfTheReportedStateInBothModels) {
    struct Analysis {
        const char* status;
        const char* settlement;  // Table L's vertical displacement, F19.5
        const char* disp;        // the past-peak block's movement and force, E12.4
        const char* force;
    };
    struct Case {
        const char* fixture;
        std::vector<std::string> softening;  // the piles (rows) on the softening curve
        Analysis stopped;                    // case 2
    };
    // Both models stop alike, at 90 % of the load.
    const Case models[] = {
        {"softening_pairs3d.in", {"2", "3"},
         {"    8 STABILITY LOST AT    90.00 % OF THE TOTAL LOAD", "0.95776", "0.9578E+00", "0.3934E+06"}},
        {"softening_pairs2d.in", {"2"},
         {"    8 STABILITY LOST AT    90.00 % OF THE TOTAL LOAD", "0.95776", "0.9578E+00", "0.3934E+06"}},
    };
    static const std::regex block(
        R"(\*\* WARNING \*\*  PILE (\d) IS PAST THE PEAK OF ITS AXIAL CURVE\n +AX\. DISP\.= +(\S+) > +0\.4500E\+00 +AX\. FORCE= +(\S+))");
    for (const Case& m : models) {
        SCOPED_TRACE(m.fixture);
        test::TempDir dir;
        ASSERT_EQ(test::run_at_fixed_time(std::string(ZOLAN_FIXTURES_DIR) + "/" + m.fixture, "pairs.in"), 0);
        const std::string res = test::read_file("results.txt");
        const std::string status = test::read_file("status.txt");
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE(n);
            const Analysis completed = {"    1 ANALYSIS COMPLETED", "0.60000", "0.6000E+00", "0.3981E+06"};
            const Analysis& a = n == 1 ? completed : m.stopped;
            EXPECT_NE(status.find(a.status), std::string::npos);
            const std::string part = case_part(res, n);
            ASSERT_FALSE(part.empty());
            EXPECT_NE(part.find(" " + std::string(a.settlement) + " "), std::string::npos);
            // Only the softening piles, each at the reported settlement.
            std::vector<std::string> named;
            for (std::sregex_iterator b(part.begin(), part.end(), block), e; b != e; ++b) {
                named.push_back((*b)[1]);
                EXPECT_EQ((*b)[2], a.disp);
                EXPECT_EQ((*b)[3], a.force);
            }
            EXPECT_EQ(named, m.softening);
            // No pile of the reported state lies beyond its curve's end.
            EXPECT_EQ(part.find("APPARENT FAILURE IN BEARING"), std::string::npos);
            EXPECT_EQ(part.find("MAY FAIL IN BEARING"), std::string::npos);
        }
        // The run log names the softening piles of both analyses, and nothing
        // else: each block on it is one of the results report's.
        const std::string run = test::read_file("runtime.txt");
        EXPECT_EQ(count_of(run, ": PILE "), 2 * static_cast<int>(m.softening.size()));
        EXPECT_EQ(count_of(run, "APPARENT FAILURE IN BEARING"), 0);
        EXPECT_EQ(count_of(run, "** WARNING **  PILE "), count_of(res, "** WARNING **  PILE "));
    }
}

}  // namespace
}  // namespace zolan
