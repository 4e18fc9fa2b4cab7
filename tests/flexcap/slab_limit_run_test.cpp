// A flexible cap loaded past the limit of its piles names the limit with its
// last stable state, as the rigid cap does, and the run goes on to the next
// analysis: tests/fixtures/nine_piles_slab_limit3d.in, nine pinned piles at
// 6 ft under a stiff 18 x 18 x 3 ft slab, their axial curves rising straight
// to 400 kips at 0.45 in and falling to 380 kips at 2 in, a load on each
// pile where it stands. Case 1 puts 480 kips on each: 9 x 480 = 4,320 kips
// against the group's peak 9 x 400 = 3,600 kips, so that every pile reaches
// its peak together at 3,600 / 4,320 = 83.33 % of the load, beyond which no
// state carries more. Case 2 puts 320 kips on each (80 % of the peak).
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/fixed_run.h"
#include "support/report_text.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

using test::case_part;

const std::string FIXTURE = std::string(ZOLAN_FIXTURES_DIR) + "/nine_piles_slab_limit3d.in";
const std::string STEPPING = "1.0E-5 1.0E-5 1.0 0.01";  // the cases' tolerances, DT and DTMIN

// The fixture's text with case 1's first increment and minimum replaced.
std::string with_stepping(const std::string& dt_dtmin) {
    std::string input = test::read_file(FIXTURE);
    input.replace(input.find(STEPPING), STEPPING.size(), "1.0E-5 1.0E-5 " + dt_dtmin);
    return input;
}

// A whole run of `input` in the current folder; the run status.
int run(const std::string& input) {
    test::write_file("source.in", input);
    return test::run_at_fixed_time("source.in", "limit.in");
}

// The first number after `key` in `text` (-1 when absent).
double number_after(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key);
    return at == std::string::npos ? -1.0 : std::stod(text.substr(at + key.size()));
}

// Whether every try of a step on the runtime file ("STEP k TCUR = t")
// aims above the factor of the last converged step (the last try of step
// k - 1): a failed step is retried between that state and its own target,
// never behind the state (an unloading the path never took).
bool tries_ahead_of_converged(const std::string& runtime) {
    static const std::regex line(R"(STEP +(\d+) +TCUR += +([0-9.]+))");
    int step = 0;
    double tconv = 0.0, tlast = 0.0;
    for (auto it = std::sregex_iterator(runtime.begin(), runtime.end(), line); it != std::sregex_iterator(); ++it) {
        const int k = std::stoi((*it)[1]);
        const double t = std::stod((*it)[2]);
        if (k != step) tconv = k == 1 ? 0.0 : tlast;  // step k - 1 converged at its last try
        if (!(t > tconv)) return false;
        step = k, tlast = t;
    }
    return step > 0;
}

TEST(SlabLimitRun, LimitNamedWithItsLastStableStateInEveryStepping) {
    struct Case {
        const char* stepping;  // DT and DTMIN of case 1
        double dtmin;
    };
    // Measured, the rigid cap's twin (FCOPT 0) the same in each: last stable
    // state 83.31 %, lost at 83.59 %; 83.00 % and 83.44 %; 81.25 % and 83.75 %;
    // 83.13 % and 83.63 %. With DT 0.8 the step after 80 % is cut short at the full load (a step
    // of 0.2 where DT is 0.8): its retries lie between 80 % and 100 %.
    const Case cases[] = {{"1.0 0.01", 0.01}, {"0.3 0.01", 0.01}, {"0.25 0.05", 0.05}, {"0.8 0.01", 0.01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepping);
        test::TempDir dir;
        // 1. The run goes on past the analysis that lost its stability.
        ASSERT_EQ(run(with_stepping(c.stepping)), 0);
        const std::string status = test::read_file("status.txt"), runtime = test::read_file("runtime.txt");
        EXPECT_EQ(runtime.find("FATAL DIAGNOSTIC"), std::string::npos);
        EXPECT_NE(runtime.find("** WARNING **  1 ANALYSIS DID NOT COMPLETE:\n     LOAD CASE      1"), std::string::npos);
        EXPECT_EQ(test::count_of(status, "    1 ANALYSIS COMPLETED"), 1);
        // 2. Case 1: its last stable state x at or below the hand limit
        //    83.33 %, the step that lost it y above, within DTMIN of x.
        const double x = number_after(status, "    8 STABILITY LOST AT");
        const std::string part = case_part(test::read_file("results.txt"), 1);
        const double y = number_after(part, "THE PILE GROUP LOSES ITS STABILITY AT");
        EXPECT_LE(x, 100.0 * 3600.0 / 4320.0 + 0.005);
        EXPECT_GT(y, 100.0 * 3600.0 / 4320.0);
        EXPECT_LE(y - x, 100.0 * c.dtmin + 0.01);
        EXPECT_NEAR(number_after(part, "RESULTS ARE FOR"), x, 0.005);
        EXPECT_TRUE(tries_ahead_of_converged(runtime));
        // 3. Its results are those of that state: each pile carries 480 kips
        //    x / 100, its head settled 0.45 in x 480 / 400 x / 100 on the
        //    straight rise of its curve.
        const std::string sum = case_part(test::read_file("summary.txt"), 1);
        const std::size_t disp = sum.find("* PILE TOP DISPLACEMENTS *"), reac = sum.find("* PILE TOP REACTIONS *");
        ASSERT_NE(reac, std::string::npos);
        EXPECT_NEAR(number_after(sum.substr(disp), "\n          5      "), 0.54 * x / 100.0, 1e-4 + 0.54 * 5e-5);
        EXPECT_NEAR(number_after(sum.substr(reac), "\n          5      "), 4800.0 * x, 0.5e-4 * 4.8e5 + 4800.0 * 0.005);
    }
}

// Case 2 after the analysis that lost its stability gives the answer it
// gives alone: the slab's step results and the pile-top tables the same
// bytes, every head at 320 / 400 x 0.45 = 0.36 in under 320 kips.
TEST(SlabLimitRun, FollowingAnalysisAnswersAsAlone) {
    std::string alone = test::read_file(FIXTURE);
    const std::size_t first = alone.find("LOAD CASES\n2 0 0 0 0\n");
    const std::size_t second = alone.find("0 0 1 1 0 20 200", alone.find("0 0 1 1 0 20 200") + 1);
    ASSERT_NE(first, std::string::npos);
    alone.replace(first, second - first, "LOAD CASES\n1 0 0 0 0\n");
    std::string parts[2][2];  // [run][results, summary]
    const struct {
        std::string input;
        int number;
    } runs[] = {{test::read_file(FIXTURE), 2}, {alone, 1}};
    for (int k = 0; k < 2; ++k) {
        test::TempDir dir;
        ASSERT_EQ(run(runs[k].input), 0);
        const std::string res = case_part(test::read_file("results.txt"), runs[k].number);
        const std::string sum = case_part(test::read_file("summary.txt"), runs[k].number);
        // From the line after the case's heading to the end of the slab's
        // steps, and from the pile-top tables to the next heading.
        const std::size_t r0 = res.find('\n'), r1 = res.find("END_STEP_DATA");
        const std::size_t s0 = sum.find("* PILE TOP DISPLACEMENTS *"), s1 = sum.find("PILE GROUP   STRESS");
        ASSERT_NE(r1, std::string::npos);
        ASSERT_NE(s1, std::string::npos);
        parts[k][0] = res.substr(r0, r1 - r0);
        parts[k][1] = sum.substr(s0, s1 - s0);
    }
    EXPECT_EQ(parts[0][0], parts[1][0]);
    EXPECT_EQ(parts[0][1], parts[1][1]);
    EXPECT_NE(parts[1][0].find("-0.3600E+00"), std::string::npos);
    EXPECT_NE(parts[1][1].find("0.3600"), std::string::npos);
    EXPECT_NE(parts[1][1].find("3.2000E+05"), std::string::npos);
}

}  // namespace
}  // namespace zolan
