// Piles past the peak of their axial curves, named by the analysis that
// leaves them there. tests/fixtures/softening_pairs3d.in: two fixed-head
// pipes on a softening user axial curve (peak 400 kips at 0.45 in, falling
// to 380 kips at 2 in) between two on a linear curve of 200 kips/in. A
// vertical load at the centre settles the four heads alike by u:
//   V = 2 f(u) + 2 (200 u),  f(u) = 400 u / 0.45 up to the peak.
// Case 1, 1,036.129 kips: u = 0.6 in, past the peak of the softening pair
// (rows 2 and 3), a stable state (the linear pair's 400 kips/in outweigh the
// pair's falling 25.8 kips/in); it completes. Case 2 here, 500 kips instead
// of 1,300: 2 (888.9 u) + 400 u = 500, u = 0.2296 in, every pile before its
// peak.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/fixed_run.h"
#include "support/report_text.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

using test::count_of;

TEST(PastPeakRun, PilesPastTheirPeaksNamedOnlyByTheAnalysisThatTakesThem) {
    test::TempDir dir;
    std::string in = test::read_file(std::string(ZOLAN_FIXTURES_DIR) + "/softening_pairs3d.in");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"1300000.0", "500000.0"},
                                   {"1300 KIPS DOWN: MORE THAN THE GROUP CARRIES (1,186 KIPS)", "500 KIPS DOWN"}}) {
        const std::size_t at = in.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        in.replace(at, from.size(), to);
    }
    test::write_file("source.in", in);
    ASSERT_EQ(test::run_at_fixed_time("source.in", "pairs.in"), 0);

    // Results report: one block per softening pile, at the movement u beyond
    // the peak's 0.45 in, with f(0.6) = 400 - 20 x 0.15 / 1.55 = 398.06 kips.
    const std::string res = test::read_file("results.txt");
    static const std::regex block(
        R"(\*\* WARNING \*\*  PILE (\d) IS PAST THE PEAK OF ITS AXIAL CURVE\n +AX\. DISP\.= +(\S+) > +(\S+) +AX\. FORCE= +(\S+))");
    std::string named;
    for (std::sregex_iterator m(res.begin(), res.end(), block), e; m != e; ++m) {
        named += (*m)[1];
        EXPECT_EQ((*m)[2], "0.6000E+00");
        EXPECT_EQ((*m)[3], "0.4500E+00");
        EXPECT_EQ((*m)[4], "0.3981E+06");
    }
    EXPECT_EQ(named, "23");
    // Every block belongs to case 1: none after case 2's heading.
    const std::size_t case2 = res.find("500 KIPS DOWN");
    ASSERT_NE(case2, std::string::npos);
    EXPECT_EQ(res.find("PAST THE PEAK", case2), std::string::npos);

    // The run log's closing block (the terminal shows it) and the summary.
    for (const char* file : {"runtime.txt", "summary.txt"}) {
        SCOPED_TRACE(file);
        const std::string text = test::read_file(file);
        for (const char* pile : {"PILE 2", "PILE 3"})
            EXPECT_NE(text.find(std::string("LOAD CASE      1  1036.129 KIPS DOWN: THE SOFTENING PILES PAST THEIR PEAK "
                                            "AT 0.6 IN: ") +
                                pile + " IS PAST THE PEAK OF ITS AXIAL CURVE"),
                      std::string::npos)
                << pile;
        EXPECT_EQ(count_of(text, ": PILE "), 2);
    }
    // Both analyses completed: the warning does not fail them.
    EXPECT_EQ(count_of(test::read_file("status.txt"), "1 ANALYSIS COMPLETED"), 2);
}

}  // namespace
}  // namespace zolan
