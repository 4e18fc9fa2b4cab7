// Equivalent stiffness at the cap origin. A linear group solved by the
// three-dimensional cap solver as an accepted stiffness level: its file read
// back, the matrix equals the direct sum of the pile-head matrices carried
// to the origin by hand levers, agrees with the solver's own tangent at the
// origin (piles of finite differences rather than elements on lumped
// springs) within 1 %, and is the same bytes, trace included, on 1, 2 and 8
// threads. A plane row with a hand-worked matrix checks the transform, the
// row's pile count and every report of the level.
#include "capstiff/origin_stiffness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "capstiff/capstiff_services.h"
#include "capstiff/pile_head_stiffness.h"
#include "group/cap_solver3d.h"
#include "group/pile_axes.h"
#include "group/pile_row_loops.h"
#include "model/result_tables.h"
#include "model/status_codes.h"
#include "model/stiffness_tables.h"
#include "pile/node_mesh.h"
#include "pile/pile_response.h"
#include "report/stop_request.h"
#include "support/fixed_run.h"
#include "support/py_fixture.h"
#include "support/seams.h"

namespace zolan {
namespace {

constexpr double PIH = 3.141592653589793 / 2;

std::string pad(const std::string& s, std::size_t w) { return std::string(w - s.size(), ' ') + s; }

// Every file a level writes, open in the test's folder.
const int UNITS[] = {RESFILE, SUMFILE, PLOTDATA, RUNFILE, STATFILE, EQMFILE, ESTTRC, ITERTRC};
std::string name(int u) { return "unit" + std::to_string(u) + ".txt"; }
void open_units() {
    for (int u : UNITS) io::open_unit(u, name(u), {io::Access::Write});
}
std::vector<std::string> lines(int u) {
    io::close_unit(u);
    return test::lines_of(test::read_file(name(u)));
}

// Piles of EI 1e12 in elastic subgrade k b = 1e4 (beta L = 5.7 over 800),
// 100 increments, pinned heads, straight axial (1e5) and torque (1e6) curves:
// a group that answers linearly (the cap solver's own tests hold it so).
struct Head { double y, z, alpha, beta; };
void linear_group(std::initializer_list<Head> heads) {
    test::reset_py_model();
    test::one_pile(1.0, 8.0, 100);
    SECTAB(1, 1, SEC_TOP + SP_EI1) = SECTAB(1, 1, SEC_BOT + SP_EI1) = 1.0e12;
    SECTAB(1, 1, SEC_TOP + SP_EI2) = SECTAB(1, 1, SEC_BOT + SP_EI2) = 1.0e12;
    test::soil_layer(1, 12, 0.0, 1600.0);
    test::layer_value(SCK, 1, 1.0e4);
    test::layer_value(SCGAM, 1, 0.01);
    test::layer_value(SCCOH, 1, 1.0e6);
    NODESETUP();
    test::straight_head_curves(1.0e5, 1.0e6);
    GROUND(1) = -1.0e-3;
    NPILES = 0;
    for (const Head& h : heads) {
        const int r = ++NPILES;
        if (r > 1) test::copy_pile_row(1, r);
        CORY(r) = YTOP(r) = h.y;
        CORZ(r) = h.z;
        ALPHA(r) = h.alpha, BETA(r) = h.beta;
        BATANG(r) = PIH - h.beta;
        KCONN(r) = KCONNZ(r) = 1;
        PMULT(r) = AXFAC(r) = PFGRP(r) = YFGRP(r) = 1.0;
        ILSCRV(r) = ITRCRV(r) = 1;
        PYFORM(IPROP(r), r, 0);
    }
    MAXITC = 30, MAXITP = 100;
    TOLREL = 1e-10, TOLLLP = 1e-15;
    DTINIT = 1.0, DTCMIN = 0.01;
    NTHRREQ = 1;
}

// An accepted level of the load P: the case line, the solver's matrix and
// pile blocks on the equivalent-stiffness file, which is then read back.
void accepted_level(const CAPVEC& P) {
    io::open_unit(EQKFILE, "eqk.txt", {io::Access::Write});
    io::write_fmt(EQKFILE, R"(("LOAD CASE : ",I5))", {1});
    SolveRequest rq;
    rq.load = P;
    rq.KTGT = 1;
    rq.KTGRES = 3;
    int istat = 0;
    const SolveAnswer a = CAP3D(rq, istat);
    io::close_unit(EQKFILE);
    ASSERT_EQ(istat, 0);
    ASSERT_EQ(a.KTGRES, 0);
    io::open_unit(EQKFILE, "eqk.txt", {io::Access::Read});
    EQKREAD(istat);
    io::close_unit(EQKFILE);
    ASSERT_EQ(istat, 0);
}

// The head matrix Kq (cap axes at the head) carried to the origin by hand:
// column j is the moment-carried head force of the head displacement of a
// unit origin displacement e_j (u + theta x r, r = (0, y, z)).
CAPMAT carried(const CAPMAT& Kq, double y, double z) {
    CAPMAT S;
    for (int j = 1; j <= 6; ++j) {
        CAPVEC d;
        d(j) = 1.0;
        d(1) += d(5) * z - d(6) * y;
        d(2) -= d(4) * z;
        d(3) += d(4) * y;
        CAPVEC f;
        for (int i = 1; i <= 6; ++i)
            for (int k = 1; k <= 6; ++k) f(i) += Kq(i, k) * d(k);
        f(4) += y * f(3) - z * f(2);
        f(5) += z * f(1);
        f(6) -= y * f(1);
        for (int i = 1; i <= 6; ++i) S(i, j) = f(i);
    }
    return S;
}

class OriginStiffness : public ::testing::Test {
protected:
    void SetUp() override { open_units(); }
    void TearDown() override {
        io::close_all_units();
        reset_stiffness_tables();
        reset_result_tables();
        test::reset_py_model();
    }
    test::TempDir dir;
    test::Seams seams;
};

TEST_F(OriginStiffness, LinearGroupAgainstDirectSumAndSolverTangent) {
    // Two vertical rows and two battered ones (along Y and along Z).
    linear_group({{-30, -30, 0.0, PIH}, {30, -30, 0.0, PIH - 0.2}, {-30, 30, PIH, PIH - 0.25}, {30, 30, 0.0, PIH}});
    accepted_level([] {
        CAPVEC P;
        const double v[] = {40.0, 3.0, -2.0, 50.0, 30.0, -40.0};
        for (int k = 1; k <= 6; ++k) P(k) = v[k - 1];
        return P;
    }());
    int istat = 0;
    const CAPMAT K = origin_stiffness(0, istat);
    ASSERT_EQ(istat, 0);

    // 1. The direct sum: each head matrix turned to cap axes, carried by hand.
    CAPMAT D;
    for (int p = 1; p <= NPILES; ++p) {
        const PileTransform t = PILETR(p);
        const CAPMAT Kp = PHSTIF3(p, 0, istat);
        CAPMAT Kq;
        for (int j = 1; j <= 6; ++j)
            for (int i = 1; i <= 6; ++i)
                for (int a = 1; a <= 6; ++a)
                    for (int b = 1; b <= 6; ++b) Kq(i, j) += t.Q(i, a) * Kp(a, b) * t.Q(j, b);
        const CAPMAT S = carried(Kq, CORY(p), CORZ(p));
        for (int j = 1; j <= 6; ++j)
            for (int i = 1; i <= 6; ++i) D(i, j) += S(i, j);
    }
    // 2. The solver's tangent at the origin: the derivative of the force of the
    // piles on the cap, which resists the cap's displacement (-K).
    CAPVEC zero;
    const CAPMAT T = STIFF(pile_controls(0, 1, 0), zero, istat);
    ASSERT_EQ(istat, 0);
    // Each entry against sqrt(M(i, i) M(j, j)), the natural scale of a
    // coupling between degrees i and j (the diagonal itself on the diagonal).
    auto scale = [](const CAPMAT& M, int i, int j) { return std::sqrt(std::abs(M(i, i) * M(j, j))); };
    for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= 6; ++i) {
            EXPECT_NEAR(K(i, j), D(i, j), 1e-6 * scale(D, i, j)) << "direct sum " << i << "," << j;
            EXPECT_NEAR(K(i, j), -T(i, j), 1e-2 * scale(T, i, j)) << "solver tangent " << i << "," << j;
        }
    EXPECT_GT(K(1, 1), 0.0);
    EXPECT_GT(std::abs(K(2, 6)), 1e-3 * K(2, 2) * 30);  // the levers couple forces and rotations
}

// The same matrix bytes and the same trace on 1, 2 and 8 threads.
TEST_F(OriginStiffness, SameBytesForAnyThreadCount) {
    linear_group({{-30, -30, 0.0, PIH}, {30, -30, 0.0, PIH - 0.2}, {-30, 30, PIH, PIH - 0.25}, {30, 30, 0.0, PIH},
                  {0, 0, 0.5, PIH - 0.1}, {10, -20, 0.0, PIH}, {-15, 5, 1.0, PIH - 0.3}, {20, 15, 0.0, PIH},
                  {5, 25, 2.0, PIH - 0.15}});
    CAPVEC P;
    P(1) = 40.0, P(2) = 3.0, P(3) = -2.0, P(4) = 50.0, P(5) = 30.0, P(6) = -40.0;
    accepted_level(P);
    std::vector<CAPMAT> Ks;
    std::vector<std::string> traces;
    for (int n : {1, 2, 8}) {
        NTHRREQ = n;
        io::open_unit(ESTTRC, "trace.txt", {io::Access::Write});
        int istat = 0;
        Ks.push_back(origin_stiffness(1, istat));
        EXPECT_EQ(istat, 0);
        io::close_unit(ESTTRC);
        traces.push_back(test::read_file("trace.txt"));
    }
    for (std::size_t k = 1; k < Ks.size(); ++k) {
        EXPECT_EQ(std::memcmp(Ks[k].data(), Ks[0].data(), sizeof(double) * 36), 0) << k;
        EXPECT_EQ(traces[k], traces[0]) << k;
    }
    EXPECT_EQ(test::lines_of(traces[0]).size(), 1u + 9 * 103);
}

// A stop request read between the rows (the front end writing 1 after the
// first read, the throttle passing every call) ends the sum with status 4
// before the second row, its rows leaving nothing on the trace.
void stop_after_first_read(int reads) {
    if (reads == 1) test::write_file("stop.txt", "1\n");
}

TEST_F(OriginStiffness, StopBetweenRows) {
    linear_group({{-30, -30, 0.0, PIH}, {30, -30, 0.0, PIH - 0.2}, {-30, 30, PIH, PIH - 0.25}, {30, 30, 0.0, PIH},
                  {0, 0, 0.5, PIH - 0.1}, {10, -20, 0.0, PIH}, {-15, 5, 1.0, PIH - 0.3}, {20, 15, 0.0, PIH},
                  {5, 25, 2.0, PIH - 0.15}});
    CAPVEC P;
    P(1) = 40.0;
    accepted_level(P);
    FSTOP = "stop.txt";
    STOP_INTERVAL = 0.0;
    STOPREAD_HOOK = stop_after_first_read;
    NTHRREQ = 1;
    test::write_file("stop.txt", "");
    reset_stop_request();
    io::open_unit(ESTTRC, "trace.txt", {io::Access::Write});
    int istat = 0;
    origin_stiffness(1, istat);
    io::close_unit(ESTTRC);
    EXPECT_EQ(istat, ISSTOP);
    EXPECT_EQ(test::lines_of(test::read_file("trace.txt")).size(), 1u);
    reset_stop_request();
}

// One plane row of three piles, vertical at (X, Y) = (0, 2), one element of
// EI 1 and length 1, no tip spring, head spring 10, fixed head, axial 100.
// The element hangs free below the head, so the head matrix is diag(100, 10,
// 0); T = [1 0 0; 0 1 0; -2 0 1] makes T K Tt = [100 0 -200; 0 10 0; -200 0
// 400], three piles [300 0 -600; 0 30 0; -600 0 1200]. Every report of the
// level, byte for byte.
TEST_F(OriginStiffness, PlaneRowReports) {
    test::reset_py_model();
    NANTYP = 2;
    test::one_pile(1.0, 1.0, 1);
    SECTAB(1, 1, SEC_TOP + SP_EI1) = SECTAB(1, 1, SEC_BOT + SP_EI1) = 1.0;
    XTOP(1) = 0.0, YTOP(1) = 2.0, BATANG(1) = 0.0, PMULT(1) = 3.0, KCONN(1) = 2;
    EQKTOPR(1, 1) = 100.0;
    EQKNODR(1, 1) = 10.0;
    StiffnessLevel s;
    s.n = 1;
    s.IPOINT = 1;
    s.level = 1.0;
    s.PTLOAD(1) = 5.0;
    s.PTDISP(2) = 0.5;
    Table1<double, MAXSTL> PTFAC;
    PTFAC(1) = 1.0;
    int istat = 0;
    CAPTSTF(s, PTFAC, istat);
    ASSERT_EQ(istat, 0);

    // R15.5: 300 F15.3, -600 F15.3, 1200 F15.2, 30 F15.4, 0 and 0.5 F15.5.
    const auto r15 = [](const char* a, const char* b, const char* c) { return pad(a, 15) + pad(b, 15) + pad(c, 15); };
    const std::vector<std::string> res = {
        "   LOAD" + r15("5.00000", "0.00000", "0.00000") + " ",
        "   DISP" + r15("0.00000", "0.50000", "0.00000") + " ",
        "",
        "          * EQUIVALENT STIFFNESS MATRIX AT ORIGIN *",
        "    DOF          1              2              3     ",
        "      1" + r15("300.000", "0.00000", "-600.000") + " ",
        "      2" + r15("0.00000", "30.0000", "0.00000") + " ",
        "      3" + r15("-600.000", "0.00000", "1200.00") + " ",
    };
    EXPECT_EQ(lines(RESFILE), res);
    const std::vector<std::string> sum = lines(SUMFILE);
    ASSERT_EQ(sum.size(), 10u);
    EXPECT_EQ(sum[1], "       N:    1  FACTOR :    1.0000");
    EXPECT_EQ(sum[4], "");
    EXPECT_EQ(sum[5], "          * EQV. STIFFNESS MATRIX AT ORIGIN *");
    EXPECT_EQ(std::vector<std::string>(sum.begin() + 6, sum.end()), std::vector<std::string>(res.begin() + 4, res.end()));
    // R19.5 on the matrix file; R18.8 with 4X on the plot data.
    const std::vector<std::string> eqm = {
        "     * EQV. STIFFNESS MATRIX AT ORIGIN *",
        "     " + pad("300.000", 19) + pad("0.00000", 19) + pad("-600.000", 19) + " ",
        "     " + pad("0.00000", 19) + pad("30.0000", 19) + pad("0.00000", 19) + " ",
        "     " + pad("-600.000", 19) + pad("0.00000", 19) + pad("1200.00", 19) + " ",
    };
    EXPECT_EQ(lines(EQMFILE), eqm);
    const std::vector<std::string> plot = lines(PLOTDATA);
    ASSERT_EQ(plot.size(), 9u);
    const auto r18 = [](const char* v) { return pad(v, 18) + "    "; };
    EXPECT_EQ(plot[5], std::string(14, ' ') + r18("300.000000") + r18("30.0000000") + r18("1200.00000") + " ");
    EXPECT_EQ(plot[8], "         3    " + r18("-600.000000") + r18("0.00000000") + r18("1200.00000") + " ");
    const std::vector<std::string> trace = lines(ESTTRC);
    ASSERT_EQ(trace.size(), 5u);
    EXPECT_EQ(trace[0], "     NPILES=    1");
    EXPECT_EQ(trace[1], "     PILE=    1     NNODES=    2");
}

// The numbers of a report row after its first `skip` words.
std::vector<double> numbers(const std::string& line, int skip) {
    std::istringstream in(line);
    std::string w;
    std::vector<double> v;
    for (int k = 0; in >> w; ++k)
        if (k >= skip) v.push_back(std::stod(w));
    return v;
}

// A whole run of one vertical pile in sand at two load levels (0.5 and 1 of
// the load): both levels report their load, displacement and matrix; the
// matrix is symmetric, its axial term is the pile's secant axial stiffness,
// the load over the displacement reached at the origin (the pile stands at
// the origin), and the matrix file holds the same two matrices.
TEST(OriginStiffnessRun, TwoLevelsOfOnePile) {
    test::TempDir dir;
    ASSERT_EQ(test::run_at_fixed_time(std::string(ZOLAN_FIXTURES_DIR) + "/stiffness3d.in", "stiffness3d.in"), 0);
    const std::vector<std::string> res = test::lines_of(test::read_file("results.txt"));
    std::vector<std::vector<double>> loads, disps, rows;
    for (std::size_t k = 0; k < res.size(); ++k) {
        if (res[k].rfind("   LOAD ", 0) == 0) loads.push_back(numbers(res[k], 1));
        if (res[k].rfind("   DISP ", 0) == 0) disps.push_back(numbers(res[k], 1));
        if (res[k].rfind("    DOF ", 0) == 0)
            for (std::size_t i = 1; i <= 6 && k + i < res.size(); ++i) rows.push_back(numbers(res[k + i], 1));
    }
    ASSERT_EQ(loads.size(), 2u);
    ASSERT_EQ(disps.size(), 2u);
    ASSERT_EQ(rows.size(), 12u);
    std::vector<double> eqm;
    for (const std::string& l : test::lines_of(test::read_file("eqm.txt")))
        if (l.find('*') == std::string::npos)
            for (double x : numbers(l, 0)) eqm.push_back(x);
    ASSERT_EQ(eqm.size(), 72u);
    for (int lev = 0; lev < 2; ++lev) {
        SCOPED_TRACE(lev + 1);
        EXPECT_NEAR(loads[lev][0], 50000.0 * (lev + 1), 1e-3);
        const auto K = [&](int i, int j) { return rows[static_cast<std::size_t>(6 * lev + i - 1)][static_cast<std::size_t>(j - 1)]; };
        // The displacement prints with five significant digits (0.12426 at the
        // second level: half a unit of its last digit is 4e-5 of it).
        EXPECT_NEAR(K(1, 1), loads[lev][0] / disps[lev][0], (2e-5 + 0.5e-5 / disps[lev][0]) * K(1, 1));
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j) {
                EXPECT_NEAR(K(i, j), K(j, i), 1e-5 * std::sqrt(K(i, i) * K(j, j))) << i << "," << j;
                EXPECT_NEAR(eqm[static_cast<std::size_t>(36 * lev + 6 * (i - 1) + j - 1)], K(i, j),
                            1e-5 * std::abs(K(i, j)));
            }
        EXPECT_GT(K(2, 2), 0.0);
        EXPECT_GT(K(6, 6), 0.0);
    }
    // The softening of the sand: the second level is the less stiff.
    EXPECT_LT(rows[6][0], rows[0][0]);
    EXPECT_LT(rows[7][1], rows[1][1]);
}

// The levels of a run: per level its load, displacement, matrix (n rows) and
// load at rest (zero where the reports print none).
struct LevelReport {
    std::vector<double> P, u, rest;
    std::vector<std::vector<double>> K;
};
std::vector<LevelReport> level_reports(const std::string& results, std::size_t n = 6) {
    const std::vector<std::string> res = test::lines_of(results);
    std::vector<LevelReport> out;
    for (std::size_t k = 0; k < res.size(); ++k) {
        if (res[k].rfind("   LOAD ", 0) == 0) out.push_back({numbers(res[k], 1), {}, std::vector<double>(n, 0.0), {}});
        if (out.empty()) continue;
        if (res[k].rfind("   DISP ", 0) == 0) out.back().u = numbers(res[k], 1);
        if (res[k].rfind("    DOF ", 0) == 0)
            for (std::size_t i = 1; i <= n && k + i < res.size(); ++i) out.back().K.push_back(numbers(res[k + i], 1));
        if (res[k].rfind("   REST ", 0) == 0) out.back().rest = numbers(res[k], 1);
    }
    return out;
}

// The matrix of a level holds the pile heads' stiffness; a distributed load
// along the piles or a soil movement puts a load of its own on the cap, which
// the reports print beside the matrix as the load at rest, so that the
// level's load is K u + rest. One fixed-head 20 in pipe on the linear
// subgrade Es = k b = 200 lb/in2, every node on a spring (head 1 ft below the
// ground; tests/fixtures/level_rest_load3d.in), at levels 0.5 and 1.0 of
// 100 kips down, 10 kips along Y and 5 along Z. A uniform load q along the
// whole pile is the pull Es m of a uniform movement m = q / Es, and a uniform
// movement holds the pile, head at rest, as a head pushed back by m: rest =
// -K (0, m, 0, 0, 0, 0), so rest_Y = -K22 m and rest_MZ = -K62 m, the matrix
// that of still soil (linear springs read the same secant), and K u + rest the
// still soil's K u (which meets the load as the condensed chain does: within
// 2.5 % of the lateral load, the chain's increment error). Cases: 10 lb/in
// (m = 0.05 in), the soil moving 0.1 in along Y at every depth, both (0.15 in).
TEST(OriginStiffnessRun, LoadAtRestOfDistributedLoadsAndSoilMovement) {
    const std::string fixture = std::string(ZOLAN_FIXTURES_DIR) + "/level_rest_load3d.in";
    std::string moving = test::read_file(fixture);
    const std::string ctl = "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 1 0 0 0 0";
    ASSERT_NE(moving.find(ctl), std::string::npos);
    moving.replace(moving.find(ctl), ctl.size(), "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 1 0 1 0 0");
    moving += "SOIL MOVEMENT\n2\n0.0 0.1 0.0\n100.0 0.1 0.0\n";
    std::vector<LevelReport> still, moved;
    {
        test::TempDir dir;
        ASSERT_EQ(test::run_at_fixed_time(fixture, "still.in"), 0);
        still = level_reports(test::read_file("results.txt"));
    }
    {
        test::TempDir dir;
        test::write_file("moving.src", moving);
        ASSERT_EQ(test::run_at_fixed_time("moving.src", "moving.in"), 0);
        moved = level_reports(test::read_file("results.txt"));
    }
    // Levels 1-2: case 1 (head loads), 3-4: case 2 (10 lb/in along Y).
    ASSERT_EQ(still.size(), 4u);
    ASSERT_EQ(moved.size(), 4u);
    struct Case {
        const LevelReport& level;
        const LevelReport& twin;  // case 1 in still soil at the same level
        double m;                 // the uniform pull, as a movement (in)
    };
    const Case cases[] = {
        {still[0], still[0], 0.0},   {still[1], still[1], 0.0},   {still[2], still[0], 0.05},
        {still[3], still[1], 0.05},  {moved[0], still[0], 0.1},   {moved[1], still[1], 0.1},
        {moved[2], still[0], 0.15},  {moved[3], still[1], 0.15},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++n);
        ASSERT_EQ(c.level.K.size(), 6u);
        ASSERT_EQ(c.level.u.size(), 6u);
        ASSERT_EQ(c.level.rest.size(), 6u);
        const auto K = [&](int i, int j) { return c.level.K[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]; };
        // 1. The load at rest: -K (0, m, 0, 0, 0, 0), printed to 6 digits.
        for (int i = 1; i <= 6; ++i)
            EXPECT_NEAR(c.level.rest[static_cast<std::size_t>(i - 1)], -K(i, 2) * c.m, 1e-5 * std::abs(K(i, 2)) * c.m + 1e-9)
                << i;
        // 2. K u + rest against the still twin's K u and the level's load.
        for (int i = 1; i <= 6; ++i) {
            double Ku = 0.0, Kt = 0.0, scale = std::abs(c.level.rest[static_cast<std::size_t>(i - 1)]);
            for (int j = 1; j <= 6; ++j) {
                Ku += K(i, j) * c.level.u[static_cast<std::size_t>(j - 1)];
                scale += std::abs(K(i, j) * c.level.u[static_cast<std::size_t>(j - 1)]);
                Kt += c.twin.K[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] *
                      c.twin.u[static_cast<std::size_t>(j - 1)];
                EXPECT_NEAR(K(i, j), c.twin.K[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)],
                            1e-5 * std::abs(K(i, j)));
            }
            const double got = Ku + c.level.rest[static_cast<std::size_t>(i - 1)];
            // Each value prints to 6 digits: 1e-5 of the sum of the terms.
            EXPECT_NEAR(got, Kt, 2e-5 * scale + 1e-6) << i;
            if (i <= 3) {
                EXPECT_NEAR(got, c.level.P[static_cast<std::size_t>(i - 1)], 0.025 * c.level.P[1]) << i;
            }
        }
    }
}

// The plane model's rows alike, on a pile that is not linear: the 1.5 m shaft
// of tests/fixtures/cracked_shaft2d.in (rigidities from moment-curvature
// curves, sand), turned into a stiffness case at levels 0.5 and 1.0, in soil
// moving 0.01 m along Y at every depth. The movement carries the shaft: its
// deflections relative to the soil, and so its secants and its matrix, are
// those of still soil, the cap moves 0.01 m further, and the load at rest is
// -K (0, 0.01, 0): K u + rest is the still twin's K u.
TEST(OriginStiffnessRun, LoadAtRestOfAPlaneRowInMovingSoil) {
    std::string still = test::read_file(std::string(ZOLAN_FIXTURES_DIR) + "/cracked_shaft2d.in");
    const auto swap_in = [](std::string& text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    swap_in(still, "LATERAL LOAD ALONG Y\n0 0 0 0 0 0 0 0", "STIFFNESS AT LEVELS\n0 11 0 0 0 0 0 0");
    swap_in(still, "0\n0\nLOAD COMBINATIONS", "0\n2\n0.5\n1.0\nLOAD COMBINATIONS");
    std::string moving = still;
    swap_in(moving, "2 2 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0", "2 2 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 1 0 0");
    moving += "SOIL MOVEMENT\n2\n0.0 0.01 0.0\n100.0 0.01 0.0\n";
    std::vector<LevelReport> levels[2];
    for (int k = 0; k < 2; ++k) {
        test::TempDir dir;
        test::write_file("source.in", k == 0 ? still : moving);
        ASSERT_EQ(test::run_at_fixed_time("source.in", "plane.in"), 0);
        levels[k] = level_reports(test::read_file("results.txt"), 3);
        ASSERT_EQ(levels[k].size(), 2u);
    }
    for (std::size_t l = 0; l < 2; ++l) {
        SCOPED_TRACE(l + 1);
        const LevelReport &a = levels[0][l], &b = levels[1][l];
        ASSERT_EQ(b.K.size(), 3u);
        ASSERT_EQ(b.rest.size(), 3u);
        EXPECT_EQ(a.rest, std::vector<double>(3, 0.0));
        EXPECT_NEAR(b.u[1] - a.u[1], 0.01, 1e-6);
        for (std::size_t i = 0; i < 3; ++i) {
            double Ku = 0.0, Kt = 0.0, scale = std::abs(b.rest[i]);
            for (std::size_t j = 0; j < 3; ++j) {
                EXPECT_NEAR(b.K[i][j], a.K[i][j], 1e-5 * std::abs(a.K[i][j]));
                Ku += b.K[i][j] * b.u[j];
                Kt += a.K[i][j] * a.u[j];
                scale += std::abs(b.K[i][j] * b.u[j]);
            }
            EXPECT_NEAR(b.rest[i], -b.K[i][1] * 0.01, 1e-5 * std::abs(b.K[i][1]) * 0.01 + 1e-9) << i;
            EXPECT_NEAR(Ku + b.rest[i], Kt, 2e-5 * scale + 1e-6) << i;
        }
    }
}

// The heading of a stiffness estimation names its method on both reports,
// each method text 31 characters with its trailing blanks.
TEST_F(OriginStiffness, HeadingNamesTheMethod) {
    CAPHDR(0);
    CAPHDR(1);
    const std::string head = "     * PILE CAP STIFFNESS ESTIMATION *";
    const std::vector<std::string> rep = {"", "", head, "     - BASED ON TOTAL APPLIED LOAD  ",
                                          "", "", head, "     - BASED ON TARGET DEFLECTION   "};
    EXPECT_EQ(lines(RESFILE), rep);
    EXPECT_EQ(lines(SUMFILE), rep);
    EXPECT_EQ(lines(PLOTDATA), (std::vector<std::string>{head, head}));
    EXPECT_EQ(lines(RUNFILE), (std::vector<std::string>{"", head, "", head}));
}

// No pile rows: a zero matrix, the pile count 0 on the trace.
TEST_F(OriginStiffness, NoPiles) {
    test::reset_py_model();
    int istat = 0;
    const CAPMAT K = origin_stiffness(0, istat);
    EXPECT_EQ(istat, 0);
    for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(K(i, j), 0.0);
    EXPECT_EQ(lines(ESTTRC), std::vector<std::string>{"     NPILES=    0"});
}

}  // namespace
}  // namespace zolan
