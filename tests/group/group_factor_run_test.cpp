// Whole runs with the group factors computed from the layout (KGRPRF 1)
// under loads that move the cap sideways by nothing but round-off: pure
// torques and vertical loads on symmetric groups converge, and a symmetric
// group stays symmetric; and the plane model takes its factors from the
// cap's movement as the space model does, so that a plane group and its
// space twin carry the same row forces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "control/control.h"
#include "group/cap_solver2d.h"
#include "group/cap_solver3d.h"
#include "group/group_services.h"
#include "support/names_file.h"
#include "support/seams.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

const std::string kSource = std::string(ZOLAN_SOURCE_DIR);

// One analysis of a run: its cap movement, whether it solved to the full
// load, and its piles' head forces in the structure's axes as the results
// report prints them (in the plane model per pile of each row).
struct Analysis {
    CAPVEC U;
    bool converged = false;
    std::vector<std::vector<double>> heads;
};

// The pile-head force rows of the results report, per analysis (load cases
// and combinations; the envelopes left out).
std::vector<std::vector<std::vector<double>>> head_forces(const std::string& report) {
    std::vector<std::vector<std::vector<double>>> out;
    std::istringstream in(report);
    static const std::regex analysis(R"(^\s+LOAD (CASE|COMB\.) :\s+\d+)"), envelope(R"(LOAD (CASE|COMB\.) ENV)");
    std::string line;
    bool inside = false, want = false;
    while (std::getline(in, line)) {
        if (std::regex_search(line, envelope)) inside = false;
        else if (std::regex_search(line, analysis)) inside = true, out.emplace_back();
        if (!inside) continue;
        if (line.find("FOR. X") != std::string::npos || line.find("FOR.X") != std::string::npos) {
            want = true;
            continue;
        }
        if (!want || line.find_first_not_of(' ') == std::string::npos) continue;
        std::istringstream fields(line);
        std::vector<double> v;
        for (double x; fields >> x;) v.push_back(x);
        out.back().push_back(v);
        want = false;
    }
    return out;
}

// A whole run of `input` (text): every analysis with its cap movement and
// head forces, and the run's status.
std::vector<Analysis> run(const std::string& input, int& status, std::string* report = nullptr) {
    test::TempDir dir;
    test::Seams seams;
    std::vector<Analysis> seen;
    group_services.result3d = [&](const SolveRequest& r, const Cap3dOutcome& o, int& ISTAT) {
        seen.push_back({o.U, o.converged, {}});
        return RESPASS3(r, o, ISTAT);
    };
    group_services.result2d = [&](const SolveRequest& r, const Cap2dOutcome& o, int& ISTAT) {
        seen.push_back({o.U, o.converged, {}});
        return RESPASS2(r, o, ISTAT);
    };
    test::write_file("run.in", input);
    auto names = test::default_names();
    names[5] = "run.in";
    test::write_names(names);
    status = IZOLAN(2);
    const std::string results = test::read_file("results.txt");
    if (report) *report = results;
    const auto forces = head_forces(results);
    for (std::size_t a = 0; a < seen.size() && a < forces.size(); ++a) seen[a].heads = forces[a];
    return seen;
}

std::string fixture(const char* name) { return test::read_file(kSource + "/tests/fixtures/" + name); }

// Each plane row's axial force, shear and moment per pile against the mean
// of its three space twins (rows of three, in row order), within `rel` of
// that mean, or of `floor` times the largest such force of the analysis for
// the small ones. Plane row: disp X, disp Y, slope, force X, force Y,
// moment; space pile: force X, Y, Z, moment X, Y, Z (the plane's moment
// about Z).
void expect_rows_match_twins(const Analysis& plane, const Analysis& space, double rel, double floor) {
    ASSERT_EQ(space.heads.size(), 3 * plane.heads.size());
    for (int q = 0; q < 3; ++q) {
        const int col2 = 3 + q, col3 = q == 2 ? 5 : q;
        double scale = 0.0;
        for (const auto& h : plane.heads) scale = std::max(scale, std::abs(h[col2]));
        for (std::size_t r = 0; r < plane.heads.size(); ++r) {
            double mean = 0.0;
            for (std::size_t k = 0; k < 3; ++k) mean += space.heads[3 * r + k][col3] / 3.0;
            EXPECT_NEAR(plane.heads[r][col2], mean, rel * std::max(std::abs(mean), floor * scale))
                << "row " << r + 1 << " quantity " << q + 1;
        }
    }
}

// Pure torques about the vertical axis on the shipped 2 x 2 group (its dead
// load replaced by MX) and on a 2 x 3 SI group (10, 100, 1000 kN-m): every
// analysis solves, and the cap only turns (its translations are round-off);
// and on a 2 x 3 group with one battered row, which also sways.
TEST(GroupFactorRun, PureTorquesConverge) {
    const std::string group = test::read_file(kSource + "/examples/group3d.in");
    const std::string dead = "400000.0 0.0 0.0 0.0 0.0 0.0 ";
    ASSERT_NE(group.find(dead), std::string::npos);
    struct Case {
        std::string what, input;
        double tiny;  // translations below this, in the file's length unit
    };
    std::vector<Case> cases;
    for (const char* mx : {"100000.0", "10000000.0"}) {
        std::string input = group;
        input.replace(input.find(dead), dead.size(), std::string("0.0 0.0 0.0 0.0 0.0 ") + mx + " ");
        cases.push_back({std::string("group3d, MX ") + mx, input, 1e-9});
    }
    cases.push_back({"2 x 3 SI", fixture("torque_2x3_si.in"), 2.54e-11});
    // The 2 x 3 group with one battered row sways under a torque, by a few
    // per cent of its heads' movement: a movement that does not say which
    // way the group goes (the factors of either sense alone each push it the
    // other way, and the iteration swung between them).
    const std::string twin = fixture("twin_space_si_group.in"), twindead = "2400.0 0.0 0.0 0.0 0.0 0.0 ";
    ASSERT_NE(twin.find(twindead), std::string::npos);
    for (const char* mx : {"10.0", "1000.0"}) {
        std::string input = twin;
        input.replace(input.find(twindead), twindead.size(), std::string("0.0 0.0 0.0 0.0 0.0 ") + mx + " ");
        cases.push_back({std::string("battered 2 x 3 SI, MX ") + mx, input, HUGE_VAL});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int status = -1;
        std::string report;
        const std::vector<Analysis> seen = run(c.input, status, &report);
        EXPECT_EQ(status, 0);
        ASSERT_GE(seen.size(), 3u);
        const std::size_t torques = c.what == "2 x 3 SI" ? 3 : 1;
        for (std::size_t a = 0; a < seen.size(); ++a) EXPECT_TRUE(seen[a].converged) << "analysis " << a + 1;
        for (std::size_t a = 0; a < torques; ++a) {
            EXPECT_GT(seen[a].U(4), 0.0);
            for (int i = 1; i <= 3; ++i) EXPECT_LT(std::abs(seen[a].U(i)), c.tiny) << "analysis " << a + 1;
        }
        if (c.tiny != HUGE_VAL) continue;
        // The sway is a small share of the blend of the factors, m / band
        // (band: a quarter of the translation plus the rotation times the
        // farthest head, hypot(1, 1.8) m away), the rest the layout's mean
        // over 24 directions; the caption gives both shares.
        const CAPVEC& U = seen[0].U;
        const double band = 0.25 * (std::sqrt(U(1) * U(1) + U(2) * U(2) + U(3) * U(3)) +
                                    std::sqrt(U(4) * U(4) + U(5) * U(5) + U(6) * U(6)) * std::hypot(1.0, 1.8));
        const long share = std::lround(100.0 * std::hypot(U(2), U(3)) / band);
        ASSERT_GT(share, 0);
        ASSERT_LT(share, 100);
        std::ostringstream caption;
        caption << "SMALL LATERAL CAP MOVEMENT:" << std::setw(4) << share
                << " % MOVEMENT IN THE DIRECTION OF PILE CAP DISPLACEMENTS," << std::setw(4) << 100 - share
                << " % MEAN OF MOVEMENT IN 24 DIRECTIONS\n";
        EXPECT_NE(report.find(caption.str()), std::string::npos) << caption.str();
    }
}

// A 2 x 4 group battered 1H:4V outward four ways (doubly symmetric) under
// 500 kips straight down, in 1, 4, 20 and 100 load steps: every analysis
// solves, the cap settles without drifting sideways (|UY|, |UZ| < 1e-9 in),
// the four settlements agree, and each pile's mirror images across both
// lateral axes carry the same axial force and mirrored shears.
TEST(GroupFactorRun, BatteredGroupSettlesWithoutDrift) {
    int status = -1;
    const std::vector<Analysis> seen = run(fixture("battered_2x4_vertical.in"), status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(seen.size(), 4u);
    for (std::size_t a = 0; a < 4; ++a) {
        SCOPED_TRACE("analysis " + std::to_string(a + 1));
        const Analysis& s = seen[a];
        EXPECT_TRUE(s.converged);
        EXPECT_LT(std::abs(s.U(2)), 1e-9);
        EXPECT_LT(std::abs(s.U(3)), 1e-9);
        EXPECT_NEAR(s.U(1), seen[0].U(1), 1e-6 * seen[0].U(1));
        // Piles 1-4 at Y = -3 ft, 5-8 at Y = +3 ft; Z = -9, -3, 3, 9 ft.
        ASSERT_EQ(s.heads.size(), 8u);
        double shear = 0.0;
        for (const auto& h : s.heads) shear = std::max({shear, std::abs(h[1]), std::abs(h[2])});
        ASSERT_GT(shear, 100.0);
        for (int p = 0; p < 8; ++p) {
            const int across_y = (p + 4) % 8, across_z = p < 4 ? 3 - p : 11 - p;
            const auto &h = s.heads[p], &hy = s.heads[across_y], &hz = s.heads[across_z];
            EXPECT_NEAR(h[0], hy[0], 2e-4 * std::abs(h[0])) << "pile " << p + 1;
            EXPECT_NEAR(h[0], hz[0], 2e-4 * std::abs(h[0])) << "pile " << p + 1;
            EXPECT_NEAR(h[1], -hy[1], 2e-4 * shear) << "pile " << p + 1;
            EXPECT_NEAR(h[1], hz[1], 2e-4 * shear) << "pile " << p + 1;
            EXPECT_NEAR(h[2], hy[2], 2e-4 * shear) << "pile " << p + 1;
            EXPECT_NEAR(h[2], -hz[2], 2e-4 * shear) << "pile " << p + 1;
        }
    }
}

// A plane group of two rows of three 610 mm pipes (the +Y row battered
// 1H:4V) and its space twin of six piles, under a dead load, a wind toward
// -Y and their sum: each plane row's axial force, shear and moment per pile
// within 1 % of the mean of its three twins (of the largest such force of
// the analysis for the small ones). The plane model's factors once fixed for
// the first case's sense were 22 % off on the leading row.
TEST(GroupFactorRun, PlaneGroupAgreesWithItsSpaceTwin) {
    int st2 = -1, st3 = -1;
    const std::vector<Analysis> plane = run(fixture("twin_plane_si_group.in"), st2);
    const std::vector<Analysis> space = run(fixture("twin_space_si_group.in"), st3);
    EXPECT_EQ(st2, 0);
    EXPECT_EQ(st3, 0);
    ASSERT_EQ(plane.size(), 3u);
    ASSERT_EQ(space.size(), 3u);
    for (std::size_t a = 0; a < 3; ++a) {
        SCOPED_TRACE("analysis " + std::to_string(a + 1));
        EXPECT_TRUE(plane[a].converged);
        EXPECT_TRUE(space[a].converged);
        ASSERT_EQ(plane[a].heads.size(), 2u);
        ASSERT_EQ(space[a].heads.size(), 6u);
        expect_rows_match_twins(plane[a], space[a], 0.01, 0.1);
    }
}

// The battered 2 x 3 group (plane and space twins) under 2,400 kN down and
// 240 kN toward +Y: its battered row pushes the cap back toward -Y, by 8 %
// of its settlement, and the factors of -Y (the sense of the cap's movement)
// hold: the answer is the one the same file gives with those factors put in
// the pile table (KGRPRF 2), UY -0.0940 mm. The -Y factors from the
// published pair factors (610 mm pipes, rows 2 m apart, 1.8 m along Z):
// 0.8149 (middle) and 0.8813 (corners) on the leading -Y row, 0.5417 and
// 0.6378 on the trailing +Y row; per plane row their means 0.8592, 0.6058.
TEST(GroupFactorRun, BatteredGroupTakesTheSenseItMoves) {
    const std::string dead = "2400.0 0.0 0.0 0.0 0.0 0.0 ", pushed = "2400.0 240.0 0.0 0.0 0.0 0.0 ";
    struct Case {
        const char* what;
        std::string input;
        const char* unit_row;  // a pile table record with neutral factors
        std::vector<std::string> given;
    };
    const Case cases[] = {
        {"space", fixture("twin_space_si_group.in"), "0.0 0.0 1.0 1.0 1.0 1.0 1.0",
         {"0.0 0.0 0.8149 1.0 1.0 1.0 1.0", "0.0 0.0 0.8813 1.0 1.0 1.0 1.0", "0.0 0.0 0.8813 1.0 1.0 1.0 1.0",
          "0.0 0.0 0.5417 1.0 1.0 1.0 1.0", "0.0 0.0 0.6378 1.0 1.0 1.0 1.0", "0.0 0.0 0.6378 1.0 1.0 1.0 1.0"}},
        {"plane", fixture("twin_plane_si_group.in"), "0.0 1.8 1.0 1.0 1.0",
         {"0.0 1.8 0.8592 1.0 1.0", "0.0 1.8 0.6058 1.0 1.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string input = c.input;
        ASSERT_NE(input.find(dead), std::string::npos);
        input.replace(input.find(dead), dead.size(), pushed);
        std::string given = input;
        const std::string control = " 0 0 0 0 0 1 0 0 0 0 0 0 1 1 0 0 0 0";
        ASSERT_NE(given.find(control), std::string::npos);
        given.replace(given.find(control), control.size(), " 0 0 0 0 0 2 0 0 0 0 0 0 1 1 0 0 0 0");
        for (const std::string& row : c.given) {
            const std::size_t at = given.find(c.unit_row);
            ASSERT_NE(at, std::string::npos);
            given.replace(at, std::string(c.unit_row).size(), row);
        }
        int st1 = -1, st2 = -1;
        const std::vector<Analysis> found = run(input, st1), put = run(given, st2);
        EXPECT_EQ(st1, 0);
        EXPECT_EQ(st2, 0);
        ASSERT_GE(found.size(), 1u);
        ASSERT_GE(put.size(), 1u);
        EXPECT_TRUE(found[0].converged);
        EXPECT_NEAR(put[0].U(2), -0.0940e-3, 0.0005e-3);
        EXPECT_NEAR(found[0].U(2), put[0].U(2), 2e-4 * std::abs(put[0].U(2)));
        EXPECT_NEAR(found[0].U(1), put[0].U(1), 2e-4 * std::abs(put[0].U(1)));
    }
}

// A layout of n piles on a circle of radius r (m) about the origin, pile k
// at 360 k / n degrees from +Y toward +Z, vertical or battered 1H:4V
// outward, in the pile table of the space twin (its soil and curves, the
// pipe bending alike about both its axes, the curves generated on rows 1 and
// 2), under one load case of the given load record.
std::string ring(int n, double r, bool battered, const std::string& load) {
    std::string input = fixture("twin_space_si_group.in");
    const std::string iz = "1.0633E9 0.0 0.0", curves = "\n2\n1\n4\n";
    input.replace(input.find(iz), iz.size(), "1.0633E9 1.0633E9 0.0");
    for (std::size_t at; (at = input.find(curves)) != std::string::npos;) input.replace(at, curves.size(), "\n2\n1\n2\n");
    const std::size_t cases = input.find("LOAD CASES"), layout = input.find("PILE LAYOUT"),
                      props = input.find("PILE PROPERTIES"), dist = input.find("DISTRIBUTED LOAD SETS");
    std::ostringstream piles;
    piles.precision(12);
    piles << "PILE LAYOUT\n" << n << "\n";
    for (int k = 0; k < n; ++k) {
        const double a = 360.0 * k / n, rad = a * 3.14159265358979323846 / 180.0;
        piles << (battered ? "2 2 2 0 0 0 0 0 2 2\n" : "2 2 1 0 0 0 0 0 1 1\n") << "0.0 0.0 1.0 1.0 1.0 1.0 1.0\n"
              << "0.0 " << r * std::cos(rad) << " " << r * std::sin(rad) << " " << (battered ? a : 0.0) << " "
              << (battered ? 75.96 : 90.0) << " 0.0 0.0\n";
    }
    const std::string load_cases = "LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 200\n1.0E-5 1.0E-6 0.25 0.01\nLOAD\n"
                                   "0 0 0 0 0 0 0 0\n1 5 1.0 0 0.0 0.0 0 0 0\n0\n"
                                   "1 1 0 0 1 1 0 0 1 0 0 1 0 0 1 0 0 1 1 1 0 0 0 1 1\n1\n" +
                                   load + "\n0\n0\nLOAD COMBINATIONS\n0 0 0 0 0\n";
    return input.substr(0, cases) + load_cases + input.substr(dist, layout - dist) + piles.str() + input.substr(props);
}

// Symmetric layouts under loads that push them no way sideways: pure
// torques on a ring of 8 pipes 2 m round the origin and vertical loads on
// the ring battered outward and on a triangle battered outward. The cap
// does not drift, and every pile carries, in its own radial and tangential
// directions, what pile 1 carries: the same axial force, shears and head
// moments (to 1e-4 of the largest). Factors taken along Y alone gave the
// piles on Y 5 % more of a torque than those on Z, unequal moments round a
// battered ring and a drifting triangle.
TEST(GroupFactorRun, SymmetricLayoutsStaySymmetric) {
    struct Case {
        const char* what;
        int n;
        double r;
        bool battered;
        const char* load;
    };
    const Case cases[] = {
        {"ring of 8, torque", 8, 2.0, false, "0.0 0.0 0.0 0.0 0.0 1000.0 0.0 0.0 0.0"},
        {"ring of 8, small torque", 8, 2.0, false, "0.0 0.0 0.0 0.0 0.0 10.0 0.0 0.0 0.0"},
        {"battered ring of 8, vertical", 8, 2.0, true, "4000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"},
        {"battered triangle, vertical", 3, 1.2, true, "1500.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"},
        {"battered triangle, torque", 3, 1.2, true, "1500.0 0.0 0.0 0.0 0.0 300.0 0.0 0.0 0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int status = -1;
        const std::vector<Analysis> seen = run(ring(c.n, c.r, c.battered, c.load), status);
        EXPECT_EQ(status, 0);
        ASSERT_EQ(seen.size(), 1u);
        const Analysis& a = seen[0];
        EXPECT_TRUE(a.converged);
        const double move = std::abs(a.U(1)) + std::abs(a.U(4)) * c.r;
        EXPECT_LT(std::hypot(a.U(2), a.U(3)), 1e-6 * move);
        ASSERT_EQ(a.heads.size(), static_cast<std::size_t>(c.n));
        // Forces X, Y, Z and moments X, Y, Z; Y and Z pairs turned to the
        // pile's radial (toward it from the origin) and tangential axes.
        auto own = [&](int k) {
            const double t = 2.0 * 3.14159265358979323846 * k / c.n, ct = std::cos(t), st = std::sin(t);
            const auto& h = a.heads[k];
            return std::vector<double>{h[0], h[1] * ct + h[2] * st, -h[1] * st + h[2] * ct,
                                       h[3], h[4] * ct + h[5] * st, -h[4] * st + h[5] * ct};
        };
        double fmax = 0.0, mmax = 0.0;
        for (const auto& h : a.heads) {
            fmax = std::max({fmax, std::abs(h[0]), std::abs(h[1]), std::abs(h[2])});
            mmax = std::max({mmax, std::abs(h[3]), std::abs(h[4]), std::abs(h[5])});
        }
        const std::vector<double> first = own(0);
        for (int k = 1; k < c.n; ++k) {
            const std::vector<double> v = own(k);
            for (int q = 0; q < 6; ++q)
                EXPECT_NEAR(v[q], first[q], 1e-4 * (q < 3 ? fmax : mmax)) << "pile " << k + 1 << " quantity " << q + 1;
        }
    }
}

// A symmetric plane group of three rows of three vertical piles (rows at
// Y = -4, 0, +4 ft, piles 6 ft apart along Z) and its space twin of nine
// piles, factors from the layout, 900 kips straight down in 50 load steps:
// the cap sways by round-off only, which must not turn the factors' sense
// from one iteration to the next. Each model completes at the hand
// settlement: linear axial springs of 1.0E6 lb/in, 900,000 / (9 x 1.0E6) =
// 0.1 in, every pile 100,000 lb; no sway and no turn.
TEST(GroupFactorRun, VerticalLoadSettlesAtTheHandValueInFineSteps) {
    for (const char* name : {"sway_vertical_rows2d.in", "sway_vertical_nine3d.in"}) {
        SCOPED_TRACE(name);
        int status = -1;
        const std::vector<Analysis> seen = run(fixture(name), status);
        EXPECT_EQ(status, 0);
        ASSERT_EQ(seen.size(), 1u);
        const Analysis& a = seen[0];
        EXPECT_TRUE(a.converged);
        EXPECT_NEAR(a.U(1), 0.1, 1e-7);
        for (int i = 2; i <= 6; ++i) EXPECT_LT(std::abs(a.U(i)), 1e-9) << "slot " << i;
        // Plane rows print their head displacements before the forces.
        const std::size_t axial = a.heads.size() == 3 ? 3 : 0;
        ASSERT_EQ(a.heads.size(), axial == 3 ? 3u : 9u);
        for (const auto& h : a.heads) EXPECT_NEAR(h[axial], 100000.0, 0.5);
    }
}

// The battered 2 x 3 group under 1,000 kN-m about the vertical axis (it also
// sways, by a few per cent of its heads' movement, so the factors blend) and
// its other two analyses, in one load step and in fifty: each analysis ends
// at one state, the two within the cap's tolerance (1.0E-5) of its whole
// movement, translation plus rotation times the farthest head, hypot(1, 1.8)
// m from the origin, as the convergence test measures it.
TEST(GroupFactorRun, TorqueOnBatteredGroupEndsAtOneStateInAnyStepping) {
    const std::string twin = fixture("twin_space_si_group.in"), dead = "2400.0 0.0 0.0 0.0 0.0 0.0 ",
                      steps = "1.0E-5 1.0E-6 0.25 0.01";
    ASSERT_NE(twin.find(dead), std::string::npos);
    std::string torque = twin;
    torque.replace(torque.find(dead), dead.size(), "0.0 0.0 0.0 0.0 0.0 1000.0 ");
    std::vector<std::vector<Analysis>> runs;
    for (const char* first : {"1.0", "0.02"}) {
        std::string input = torque;
        for (std::size_t at; (at = input.find(steps)) != std::string::npos;)
            input.replace(at, steps.size(), std::string("1.0E-5 1.0E-6 ") + first + " 0.01");
        int status = -1;
        runs.push_back(run(input, status));
        EXPECT_EQ(status, 0) << "first increment " << first;
    }
    ASSERT_EQ(runs[0].size(), 3u);
    ASSERT_EQ(runs[1].size(), 3u);
    const double reach = std::hypot(1.0, 1.8);
    for (std::size_t a = 0; a < 3; ++a) {
        SCOPED_TRACE("analysis " + std::to_string(a + 1));
        const CAPVEC &u = runs[0][a].U, &v = runs[1][a].U;
        EXPECT_TRUE(runs[0][a].converged);
        EXPECT_TRUE(runs[1][a].converged);
        auto length = [](double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); };
        const double whole = length(u(1), u(2), u(3)) + length(u(4), u(5), u(6)) * reach;
        const double apart = length(u(1) - v(1), u(2) - v(2), u(3) - v(3)) +
                             length(u(4) - v(4), u(5) - v(5), u(6) - v(6)) * reach;
        if (a == 0) {
            EXPECT_GT(std::abs(u(4)), 1.0e-5 * whole);  // the torque turns the cap
        }
        EXPECT_LE(apart, 1.0e-5 * whole);
    }
}

// A plane group of three rows of three 610 mm pipes 1.8 m apart (rows at
// Y = -2, 0, +2 m, the outer rows battered 1H:4V outward) and its space twin
// of nine piles, under 3,600 kN straight down: the cap does not sway, so no
// sense decides the factors, and both models take those of the layout
// turned round (the plane rows' piles stand along Z as the twin's do). Each
// plane row's axial force, shear and moment per pile within 0.2 % of the
// mean of its three twins (of the largest such force for the middle row's
// nothing); with the plane rows taking the mean of their two senses along Y
// the battered rows' moments were 0.7 % off.
TEST(GroupFactorRun, UnswayedPlaneGroupTakesItsTwinsFactors) {
    int st2 = -1, st3 = -1;
    const std::vector<Analysis> plane = run(fixture("sway_battered_rows2d.in"), st2);
    const std::vector<Analysis> space = run(fixture("sway_battered_nine3d.in"), st3);
    EXPECT_EQ(st2, 0);
    EXPECT_EQ(st3, 0);
    ASSERT_EQ(plane.size(), 1u);
    ASSERT_EQ(space.size(), 1u);
    EXPECT_TRUE(plane[0].converged);
    EXPECT_TRUE(space[0].converged);
    EXPECT_LT(std::abs(plane[0].U(2)), 1e-12);
    ASSERT_EQ(plane[0].heads.size(), 3u);
    ASSERT_EQ(space[0].heads.size(), 9u);
    expect_rows_match_twins(plane[0], space[0], 0.002, 1e-3);
}

}  // namespace
}  // namespace zolan
