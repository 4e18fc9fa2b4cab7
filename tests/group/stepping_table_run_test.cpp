// Whole runs of small groups with known answers, each load applied in
// first increments of 1, 0.5, 0.333, 0.2, 0.1, 0.05 and 0.02 (one to fifty
// steps) with a minimum increment of 0.005, in both cap models, as an
// ordinary case and as the same load given at a point of definition (every
// slot a load):
// - a group without a limit, its stiffness kinked but positive throughout,
//   completes at its hand deflection, at one state in every stepping;
// - a group loaded past the peak of its load-deflection curve (a lateral
//   snap-through) or past its plateau (elastic-perfectly-plastic springs)
//   stops with "8 STABILITY LOST AT" its last stable state, below the hand
//   peak within the minimum increment, in every stepping, one step included;
// - everyday loads (a 2 x 2 group on straight springs, one pile under a
//   uniform distributed load) complete alike in every stepping.
//
// The fixtures (tests/fixtures/stepping_*.in) share one pile: 20 ft long in
// 100 increments of h = 2.4 in, its head at the ground line, fixed to the
// cap, and so stiff (EI = 2.9E15 lb-in2: k L^4 / (8 EI) < 1.5E-4 of the
// deflection for the stiffest spring, k = 1,000 lb/in2) that it stays
// straight. The node at the ground line takes no spring; node i = 1 to 99,
// at z_i = 2.4 i in, takes a whole increment and the tip half of one, so a
// pile's springs act over
//   L = 99 x 2.4 + 1.2 = 238.8 in,
// with the moments S1 = sum w_i z_i = 2.4^2 (1 + ... + 99) + 1.2 x 240 =
// 28,800 in2 and S2 = sum w_i z_i^2 = 2.4^3 (1^2 + ... + 99^2) + 1.2 x 240^2
// = 4,608,230 in3; their resultant lies at S1 / L = 120.603 in below the
// head. A lateral load acting there (the snap and EPP groups) gives the cap
// no moment: every pile translates by the cap's Y, y, and resists L p(y).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "control/control.h"
#include "support/fixed_run.h"
#include "support/report_text.h"
#include "support/steppings.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

using test::kMinStep;
using test::kSteps;

constexpr double kL = 99 * 2.4 + 1.2;             // 238.8 in of springs a pile
constexpr double kS1 = 28800.0, kS2 = 4608230.4;  // in2, in3
constexpr double kAt = kS1 / kL / 12;             // 10.0503 ft = 120.603 in: the springs' resultant

// Hand answers.
// A lateral load H at the origin (the kink group and the 2 x 2 group): the
// piles' head moments turn the cap by w against its axial springs (A = sum
// k_a a^2 over the piles at a from the axis, k_a = 1.0E9 lb/in), and a pile
// deflects y + w z. With k the sum of the moduli (lb/in2) of the springs on
// a straight part of their curves and P the sum of the plateaus (lb/in) of
// those on a flat one, every pile wholly on one part:
//   k L y + k S1 w = H - P L,   k S1 y + (k S2 + A) w = -P S1.
double turned_y(double H, double k, double P, double A) {
    const double yy = k * kL, yw = k * kS1, ww = k * kS2 + A;
    return ((H - P * kL) * ww + yw * P * kS1) / (yy * ww - yw * yw);
}
// Kink group (stepping_kink_*): outer pair p = 1,000 y up to 100 lb/in at
// 0.1 in, then flat, at Y = -+36 in (A = 2 x 1.0E9 x 36^2 = 2.592E12
// lb-in); inner pair p = 50 y. Up to the kink k = 2 (1,000) + 2 (50) =
// 2,100, P = 0: y = H / (501,480 - 1,405.9) = H / 500,074 (w = -1.86E-6
// rad at 40 kips, the tip 4.5E-4 in behind the head); 40 kips: 0.0799882 in,
// 50 kips: 0.0999852 in (the head just short of the kink). Beyond it k = 100,
// P = 200: 60 kips 0.512899 in, 80 kips 1.350533 in (w = -3.72E-6 rad; the
// tips 0.0009 in behind, all far past 0.1 in). Without the turn: 0.0797639,
// 0.0997049, 0.512563 and 1.350084 in.
constexpr double kKinkA = 2 * 1.0e9 * 36 * 36;
double kink_y(double H) {
    const double y = turned_y(H, 2100.0, 0.0, kKinkA);
    return y <= 0.1 ? y : turned_y(H, 100.0, 200.0, kKinkA);
}
// Snap group (stepping_snap_*), loaded at the resultant: outer pair p =
// 1,000 y to 100 lb/in at 0.1 in, falling to 50 lb/in at 0.3 in, flat beyond.
// Between 0.1 and 0.3 in H(y) = 2 L (100 - 250 (y - 0.1)) + 2 L 50 y =
// 2 L (125 - 200 y) falls: the peak is at the kink, H = 2 (100) L + 2 (50) L
// 0.1 = 210 L = 50,148 lb, and 60 kips lose stability at 50,148 / 60,000 =
// 83.580 % of the load (the branch beyond 0.3 in reaches 50,148 lb again
// only at y = 1.1 in).
constexpr double kSnapPeak = 210.0 * kL / 60000.0;  // 0.83580
// EPP group (stepping_epp_four3d, _rows2d), loaded at the resultant: four
// piles on p = 1,000 y up to 100 lb/in: the group carries 4 (100) L =
// 95,520 lb; 120 kips lose stability at 95,520 / 120,000 = 79.600 %.
constexpr double kEppLimit = 400.0 * kL / 120000.0;  // 0.79600
// Its axial analogue (stepping_epp_axial3d): four piles on axial curves
// rising to 100 kips at 0.1 in and flat beyond (KEXTRP 1): 500 kips down
// lose stability at 400 / 500 = 80 %.
constexpr double kAxialLimit = 4 * 100000.0 / 500000.0;  // 0.8
// 2 x 2 group (stepping_linear_2x2_3d) on the elastic subgrade k b = 10 pci
// x 18 in = 180 lb/in2, 40 kips at the origin: k = 4 (180) = 720, A = 4 x
// 1.0E9 x 36^2: y = 40,000 / (171,936 - 82.9) = 0.232757 in.
const double kGridY = turned_y(40000.0, 720.0, 0.0, 4 * 1.0e9 * 36 * 36);
// One pile (stepping_pile_strip3d), its head 1 ft below the ground line so
// that every node is sprung, k b = 50 pci x 18 in = 900 lb/in2, under
// 100 lb/in over its whole length (weighed on the nodes as the springs
// are): it translates by q / (k b) = 100 / 900 = 0.111111 in, the cap free.
constexpr double kStripY = 100.0 / 900.0;

// Four piles in soil moving 0.3 in along Y over their whole length
// (stepping_snap_axial_moving3d): the outer pair on axial curves peaking at
// 100 kips at 0.1 in (1.0E6 lb/in up to there), the inner pair linear at
// 1.0E5 lb/in, the group peaking at 220 kips. 98 % of that, 215.6 kips down,
// settles 215,600 / 2.2E6 = 0.098 in, every state on the way stable; the
// uniform movement carries the cap 0.3 in along Y and loads no pile.
const char* kMoving = "stepping_snap_axial_moving3d.in";
constexpr double kMovingLoad = 0.98 * 220000.0, kMovingY = 0.3;

enum class Ends { Completes, StopsAt };

struct Row {
    std::string id;       // the test's name
    const char* fixture;  // under tests/fixtures
    double fx, fy;        // lb: down, along Y
    double x;             // ft: the depth of the load (X, on the axis Y = Z = 0)
    bool pod;             // given at a point of definition, every slot a load
    bool strip;           // the fixture's distributed load instead (set 1 along Y)
    Ends ends;
    double hand;  // Completes: the cap's Y (in); StopsAt: the load factor
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.id << " (" << r.fixture << ")"; }

const char* kKink3 = "stepping_kink_four3d.in";
const char* kKink2 = "stepping_kink_rows2d.in";

std::vector<Row> rows() {
    std::vector<Row> r;
    for (const char* f : {kKink3, kKink2})
        for (double H : {40000.0, 50000.0, 60000.0, 80000.0})
            for (bool pod : {false, true})
                r.push_back({std::string(f == kKink3 ? "kink3d_" : "kink2d_") + std::to_string(int(H / 1000)) + "kips" +
                                 (pod ? "_point" : ""),
                             f, 0.0, H, 0.0, pod, false, Ends::Completes, kink_y(H)});
    const Row more[] = {
        {"snap3d", "stepping_snap_four3d.in", 0.0, 60000.0, kAt, false, false, Ends::StopsAt, kSnapPeak},
        {"snap3d_point", "stepping_snap_four3d.in", 0.0, 60000.0, kAt, true, false, Ends::StopsAt, kSnapPeak},
        {"snap2d", "stepping_snap_rows2d.in", 0.0, 60000.0, kAt, false, false, Ends::StopsAt, kSnapPeak},
        {"snap2d_point", "stepping_snap_rows2d.in", 0.0, 60000.0, kAt, true, false, Ends::StopsAt, kSnapPeak},
        {"epp3d", "stepping_epp_four3d.in", 0.0, 120000.0, kAt, false, false, Ends::StopsAt, kEppLimit},
        {"epp3d_point", "stepping_epp_four3d.in", 0.0, 120000.0, kAt, true, false, Ends::StopsAt, kEppLimit},
        {"epp2d", "stepping_epp_rows2d.in", 0.0, 120000.0, kAt, false, false, Ends::StopsAt, kEppLimit},
        {"epp2d_point", "stepping_epp_rows2d.in", 0.0, 120000.0, kAt, true, false, Ends::StopsAt, kEppLimit},
        {"epp_axial3d", "stepping_epp_axial3d.in", 500000.0, 0.0, 0.0, false, false, Ends::StopsAt, kAxialLimit},
        {"epp_axial3d_point", "stepping_epp_axial3d.in", 500000.0, 0.0, 0.0, true, false, Ends::StopsAt, kAxialLimit},
        {"grid2x2_40kips", "stepping_linear_2x2_3d.in", 0.0, 40000.0, 0.0, false, false, Ends::Completes, kGridY},
        {"grid2x2_40kips_point", "stepping_linear_2x2_3d.in", 0.0, 40000.0, 0.0, true, false, Ends::Completes, kGridY},
        {"pile_strip", "stepping_pile_strip3d.in", 0.0, 0.0, 0.0, false, true, Ends::Completes, kStripY},
        {"axial_peak98_moving3d", kMoving, kMovingLoad, 0.0, 0.0, false, false, Ends::Completes, kMovingY},
        {"axial_peak98_moving3d_point", kMoving, kMovingLoad, 0.0, 0.0, true, false, Ends::Completes, kMovingY},
    };
    r.insert(r.end(), std::begin(more), std::end(more));
    return r;
}

std::string num(double v) {
    std::ostringstream o;
    o << std::setprecision(10) << v;
    return o.str();
}

// One load case of the row in the stepping whose first increment is dt.
std::string case_of(const Row& r, double dt) {
    std::string c = "0 0 1 1 0 100 200\n1.0E-5 1.0E-5 " + num(dt) + " " + num(kMinStep) + "\nFIRST INCREMENT " +
                    num(dt) + "\n0 0 0 0 0 0 0 " + (r.pod ? "1" : "0") + "\n0 5 1.0 0 0.0 0.0 0 0 0\n0\n" +
                    "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    const std::string at = num(r.x) + " 0.0 0.0\n";
    if (r.strip) return c + "0\n1\n1 1 1 0 1 1 1.0 0 0.0\n0\n";
    if (!r.pod) return c + "1\n" + num(r.fx) + " " + num(r.fy) + " 0 0 0 0 " + at + "0\n0\n";
    return c + "0\n0\n0\n1 1 1 1 1 1\n0 " + num(r.fx) + " 0 " + num(r.fy) + " 0 0\n0 0 0 0 0 0\n" + at;
}

// The fixture with its load cases replaced by the row's load in every
// stepping.
std::string input_of(const Row& r) {
    std::string in = test::read_file(std::string(ZOLAN_FIXTURES_DIR) + "/" + r.fixture);
    const std::size_t a = in.find("LOAD CASES\n") + 11, b = in.find("LOAD COMBINATIONS\n");
    std::string cases = std::to_string(std::size(kSteps)) + " 0 0 0 0\n";
    for (double dt : kSteps) cases += case_of(r, dt);
    return in.replace(a, b - a, cases);
}

// What a run said of one load case: its status line (status.txt) and the
// cap's Y at the origin (summary.txt, the first block of the case).
struct Said {
    std::string line;
    double y = NAN;
};

std::vector<Said> run(const std::string& input, int& status) {
    test::TempDir dir;
    test::write_file("source.in", input);
    status = test::run_at_fixed_time("source.in", "case.in");
    const std::string lines = test::read_file("status.txt"), summary = test::read_file("summary.txt");
    std::vector<Said> out;
    for (int n = 1; n <= static_cast<int>(std::size(kSteps)); ++n) {
        Said s;
        static const std::regex outcome(R"(\n +(\d+ [A-Z][^\n]*))");
        const std::string part = test::case_part(lines, n);
        std::smatch m;
        if (std::regex_search(part, m, outcome)) s.line = m[1];
        const std::string block = test::case_part(summary, n);
        const std::size_t at = block.find("DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN");
        if (at != std::string::npos)
            for (const std::string& l : test::lines_of(block.substr(at))) {
                const std::vector<double> v = test::numbers_of(l);
                if (v.size() >= 3) {
                    s.y = v[1];
                    break;
                }
            }
        out.push_back(s);
    }
    return out;
}

class SteppingTable : public ::testing::TestWithParam<Row> {};

TEST_P(SteppingTable, HandOutcomeInEveryStepping) {
    const Row& r = GetParam();
    int status = -1;
    const std::vector<Said> said = run(input_of(r), status);
    ASSERT_EQ(status, 0);
    static const std::regex lost(R"(^8 STABILITY LOST AT +(\S+) % OF THE TOTAL LOAD)");
    double low = INFINITY, high = -INFINITY;
    for (std::size_t s = 0; s < said.size(); ++s) {
        SCOPED_TRACE(::testing::Message()
                     << "first increment " << num(kSteps[s]) << ": \"" << said[s].line << "\", Y " << said[s].y);
        if (r.ends == Ends::Completes) {
            EXPECT_EQ(said[s].line, "1 ANALYSIS COMPLETED");
            // The hand deflection within 0.1 % (the rigid-pile idealisation
            // holds to 1E-4, the print to 2E-5).
            EXPECT_NEAR(said[s].y, r.hand, 1e-3 * r.hand);
            if (said[s].line == "1 ANALYSIS COMPLETED") {
                low = std::min(low, said[s].y);
                high = std::max(high, said[s].y);
            }
        } else {
            std::smatch m;
            if (!std::regex_search(said[s].line, m, lost)) {
                ADD_FAILURE() << "no loss of stability named";
                continue;
            }
            // The status line gives the last stable state: at or below the
            // hand limit, within the minimum increment of it (a hundredth of
            // a percent more for the print).
            const double t = std::stod(m[1]) / 100.0;
            EXPECT_LE(t, r.hand + 1e-4);
            EXPECT_GE(t, r.hand - kMinStep - 1e-4);
        }
    }
    // Completed, it is one state in every stepping: the cap's Y alike within
    // the cap's tolerance and the print.
    if (high >= low) {
        EXPECT_LE(high - low, 1e-4 * r.hand) << "from " << low << " to " << high;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SteppingTable, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& i) { return i.param.id; });

// Everyday soil-movement jobs (the benchmark's inputs: a plane wharf of
// battered rows in creeping clay, an open-unit battered group, a 2 x 3 group
// with soil movement and distributed loads in four cases and a
// combination, first increment 0.25, minimum 0.01): every step's first
// iteration answers the step's whole change (its loads and the soil
// movement of its factor), so the steps are not sent down to the minimum
// increment to have their paths solved again, and each analysis takes its
// four steps, a strongly softening one halved once at most.
TEST(SteppingSoilMovement, StepsMoveAsPredicted) {
    for (const char* input : {"wharf_batter_rows2d.in", "movement_battered_open.in", "movement_2x3.in"}) {
        SCOPED_TRACE(input);
        test::TempDir dir;
        ASSERT_EQ(test::run_at_fixed_time(std::string(ZOLAN_SOURCE_DIR) + "/bench/inputs/" + input, "case.in"), 0);
        const std::string status = test::read_file("status.txt"), log = test::read_file("runtime.txt");
        int analyses = 0, steps = 0;
        for (std::size_t at = status.find("    1 ANALYSIS COMPLETED"); at != std::string::npos;
             at = status.find("    1 ANALYSIS COMPLETED", at + 1))
            ++analyses;
        for (std::size_t at = log.find("     STEP "); at != std::string::npos; at = log.find("     STEP ", at + 1))
            ++steps;
        EXPECT_GE(analyses, 3);
        EXPECT_EQ(status.find("STABILITY LOST"), std::string::npos);
        EXPECT_EQ(log.find("PIECES"), std::string::npos);
        EXPECT_LE(steps, 4 * analyses + analyses / 2);
    }
}

// A one-step job on soil that can soften (soft clay, sand and weak rock:
// 25 flexibility and stiffness analyses of a mixed group, the whole load in
// one step each): every first step strays from its prediction at rest, the
// rock's and the clay's curves being far steeper there than along the step,
// but no state reads a spring past the fall of its curve (the deflections
// stay below the rock's yA), so no path from rest can have snapped and none
// is solved again in pieces; each analysis takes its one step.
TEST(SteppingFirstStep, NoSpringPastAFallNoPathSolvedAgain) {
    test::TempDir dir;
    const std::string input = std::string(ZOLAN_SOURCE_DIR) + "/bench/inputs/estimation_mixed_one_step.in";
    ASSERT_EQ(test::run_at_fixed_time(input, "case.in"), 0);
    const std::string status = test::read_file("status.txt"), log = test::read_file("runtime.txt");
    EXPECT_EQ(status.find("STABILITY LOST"), std::string::npos);
    EXPECT_EQ(log.find("PIECES"), std::string::npos);
    EXPECT_EQ(log.find("HALVED"), std::string::npos);
}

// A battered 3 x 3 group of 18 in pipes in silt under 600 kips down and
// 810 kips across at 60 degrees (stepping_silt_g9.in, the silt's curves
// falling from pm at ym to pu at yu = 3 b / 80 and flat beyond) carries its load in every stepping, one step included, and
// reaches one state: the cap's Y alike within the cap's tolerance and the
// print. (On silt curves that rose to 2 pm - pu and dropped to pu at yu,
// a pile had two states for one head movement, a node on either side of
// the drop; the path from rest then read a fall of the load factor where
// a node met the drop, and the one step ended "8 STABILITY LOST AT 99.00
// %" where every finer stepping completed.)
TEST(SteppingSilt, CarriedAtOneStateInEveryStepping) {
    std::string in = test::read_file(std::string(ZOLAN_FIXTURES_DIR) + "/stepping_silt_g9.in");
    const std::size_t a = in.find("LOAD CASES\n1 0 0 5 0\n") + 11, b = in.find("LOAD COMBINATIONS\n");
    const std::string one = in.substr(a + 10, b - a - 10);
    const std::string dt = "1E-05 1E-05 1.0 0.001\n";
    ASSERT_NE(one.find(dt), std::string::npos);
    std::string cases = std::to_string(std::size(kSteps)) + " 0 0 5 0\n";
    for (double d : kSteps) {
        std::string c = one;
        cases += c.replace(c.find(dt), dt.size(), "1E-05 1E-05 " + num(d) + " 0.001\n");
    }
    int status = -1;
    const std::vector<Said> said = run(in.replace(a, b - a, cases), status);
    ASSERT_EQ(status, 0);
    double low = INFINITY, high = -INFINITY;
    for (std::size_t s = 0; s < said.size(); ++s) {
        SCOPED_TRACE(::testing::Message() << "first increment " << num(kSteps[s]));
        EXPECT_EQ(said[s].line, "1 ANALYSIS COMPLETED");
        low = std::min(low, said[s].y);
        high = std::max(high, said[s].y);
    }
    EXPECT_LE(high - low, 1e-4 * std::abs(high)) << "from " << low << " to " << high;
}

}  // namespace
}  // namespace zolan
