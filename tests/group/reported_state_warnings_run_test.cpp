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
// the group carries at most 2 f(1) + 400 = 1185.8 kips, 91.22 % of the
// load (at u = 1 in the linear piles reach their curves' ends and drop to
// nothing), so no stable state lies beyond; both models follow the path to
// that limit and report the farthest stable state found below it, at a
// factor t within the minimum increment: V = 1300 t kips and
// 800 - 25.806 (u - 0.45) + 400 u = V -> u = (V - 811.613) / 374.194 in,
// f(u) = 400 - 20 (u - 0.45) / 1.55 kips, each pile past its peak warned
// of at that u and f.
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
    };
    // Both models stop alike, below the limit of 91.22 % of the load.
    const Case models[] = {{"softening_pairs3d.in", {"2", "3"}}, {"softening_pairs2d.in", {"2"}}};
    const double limit = 1185.806 / 1300.0;
    static const std::regex block(
        R"(\*\* WARNING \*\*  PILE (\d) IS PAST THE PEAK OF ITS AXIAL CURVE\n +AX\. DISP\.= +(\S+) > +0\.4500E\+00 +AX\. FORCE= +(\S+))");
    for (const Case& m : models) {
        SCOPED_TRACE(m.fixture);
        test::TempDir dir;
        ASSERT_EQ(test::run_at_fixed_time(std::string(ZOLAN_FIXTURES_DIR) + "/" + m.fixture, "pairs.in"), 0);
        const std::string res = test::read_file("results.txt");
        const std::string status = test::read_file("status.txt");
        // Case 2's factor from its status line, and the state it stands for.
        static const std::regex lost(R"(    8 STABILITY LOST AT +(\S+) % OF THE TOTAL LOAD)");
        std::smatch sm;
        ASSERT_TRUE(std::regex_search(status, sm, lost));
        const double t = std::stod(sm[1]) / 100.0;
        EXPECT_LE(t, limit);
        EXPECT_GE(t, limit - 0.15);
        const double u = (1300.0 * t - 811.613) / 374.194, f = 400.0 - 20.0 * (u - 0.45) / 1.55;
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE(n);
            const Analysis completed = {"    1 ANALYSIS COMPLETED", "0.60000", "0.6000E+00", "0.3981E+06"};
            if (n == 1) {
                EXPECT_NE(status.find(completed.status), std::string::npos);
            }
            const std::string part = case_part(res, n);
            ASSERT_FALSE(part.empty());
            // The printed factor holds two decimals: u within 0.00005 x 1300 /
            // 374.194 = 1.7e-4 in, f within 12.9 x 1.7e-4 kips, and the E12.4
            // field rounds the force to 50 lb.
            const double du = n == 1 ? 1e-5 : 2e-4, df = 60.0;
            // Table L's settlement (F19.5) is the reported state's.
            if (n == 1) {
                EXPECT_NE(part.find(" " + std::string(completed.settlement) + " "), std::string::npos);
            } else {
                static const std::regex fixed5(R"( (\d+\.\d{5}) )");
                bool found = false;
                for (std::sregex_iterator x(part.begin(), part.end(), fixed5), e; x != e && !found; ++x)
                    found = std::abs(std::stod((*x)[1]) - u) <= du;
                EXPECT_TRUE(found) << "no settlement of " << u << " in Table L";
            }
            // Only the softening piles, each at the reported settlement.
            std::vector<std::string> named;
            for (std::sregex_iterator b(part.begin(), part.end(), block), e; b != e; ++b) {
                named.push_back((*b)[1]);
                EXPECT_NEAR(std::stod((*b)[2]), n == 1 ? 0.6 : u, du);
                EXPECT_NEAR(std::stod((*b)[3]), n == 1 ? 398065.0 : 1e3 * f, df);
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
