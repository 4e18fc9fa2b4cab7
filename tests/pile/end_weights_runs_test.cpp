// Whole runs of the same physics given two ways: a pile in a uniform soil
// movement and the pile that moves with it, a uniform load over a whole pile
// and its total q L, a plane row and its space twin in moving soil and under
// distributed loads whose axial part goes to the pile heads.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "control/control.h"
#include "group/cap_solver2d.h"
#include "group/cap_solver3d.h"
#include "group/group_services.h"
#include "model/input_tables.h"
#include "model/pile_tables.h"
#include "model/result_tables.h"
#include "support/names_file.h"
#include "support/seams.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

// A pile head of the layout: plan position, batter from the vertical toward
// +Y (degrees) and, in the plane model, the piles of the row (side by side at
// `spacing`, their space twins at Z = (k - (count - 1) / 2) spacing).
struct Head {
    double y, z, batter;
    int count = 1;
};

// One load case on one pile group of equal pipes on an elastic subgrade
// (soil code 12, p = k b y, from X = 0 down to twice the pile length), every
// pile with straight user axial (and torque) curves.
struct Deck {
    bool plane = false, si = true;
    std::vector<Head> heads;
    double spacing = 1.8;          // ft or m, between the piles of a plane row
    int conn = 2;                  // head connection: 1 pinned, 2 fixed
    int nincr = 100;
    double length = 30.0;          // ft or m
    double head_x = 0.0, ground = 0.0;
    double k = 20000.0;            // pci or kN/m3
    double fx = 0.0;               // vertical load at the origin
    std::vector<std::array<double, 3>> move;  // depth, Y, Z
    std::vector<std::array<double, 2>> load;  // distributed-load set: depth along the pile, load
    int axis = 0, lckind7 = 0;                // its axes (1 global) and the head-load switch
};

std::string input(const Deck& d) {
    const bool sp = !d.plane;
    std::string in = "TWINS\nVERSION 1\nCONTROL PARAMETERS\n";
    in += std::string(d.si ? "2" : "1") + (d.plane ? " 2" : " 3") + " 0 0 0 1 " + (sp ? "1" : "0") +
          " 0 0 0 0 0 0 0 0 0 0 " + (d.move.empty() ? "0" : "1") + " 0 0\n";
    in += "PILE CAP\n10.0 10.0 1.0 0.0 0.0 0\nLOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 200\n";
    in += std::string("1.0E-9 ") + (d.si ? "1.0E-10" : "1.0E-8") + " 1.0 0.01\nTHE CASE\n";
    in += "0 0 0 0 0 0 " + std::to_string(d.lckind7) + " 0\n1 10 1.0 0 0.0 0.0 0 0 0\n0\n";
    in += "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    in += d.fx != 0.0 ? "1\n" + num(d.fx) + " 0 0 0 0 0 0 0 0\n" : "0\n";
    int piles = 0;
    for (const Head& h : d.heads) piles += sp ? h.count : 1;
    in += d.load.empty() ? "0\n"
                         : "1\n1 " + std::to_string(d.axis) + " 1 " + std::to_string(piles) + " 1 1 1.0 0 0.0\n";
    in += "0\nLOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n";
    if (d.load.empty()) in += "0\n";
    else {
        in += "1\n" + std::to_string(d.load.size()) + "\n";
        for (const auto& p : d.load) in += num(p[0]) + " " + num(p[1]) + "\n";
    }
    in += "PILE LAYOUT\n" + std::to_string(piles) + "\n";
    const std::string c = std::to_string(d.conn);
    for (const Head& h : d.heads) {
        if (d.plane) {
            in += c + " " + std::to_string(h.count) + " 1 0 1 0 0\n0.0 " + num(d.spacing) + " 1.0 1.0 1.0\n";
            in += num(d.head_x) + " " + num(h.y) + " " + num(h.batter) + " " + num(d.ground) + "\n";
            continue;
        }
        for (int k = 0; k < h.count; ++k) {
            const double z = h.z + (k - (h.count - 1) / 2.0) * d.spacing;
            in += c + " " + c + " 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n";
            in += num(d.head_x) + " " + num(h.y) + " " + num(z) + " 0.0 " + num(90.0 - h.batter) + " 0.0 " +
                  num(d.ground) + "\n";
        }
    }
    in += "PILE PROPERTIES\n1\n1 1\n" + std::to_string(d.nincr) + " " + num(d.length) + " 1\n0.0 " + num(d.length) +
          " 1\nCROSS SECTIONS\n1\n1 1 1 0\n'PIPE'\n";
    // 610 mm x 12.7 mm and 24 in x 0.5 in steel pipes.
    in += d.si ? "610.0 584.6 0 0 0 0 0 0\n7.7E7 23831.0 1.0633E9 1.0633E9 0.0 1.6374E5 1563.0 2466.0 2.0E8 0.0 0\n"
               : "24.0 23.0 0 0 0 0 0 0\n11.2E6 36.914 2549.35 2549.35 0.0 5.7106E10 1.3808E7 5.537E5 29.0E6 0.0 0\n";
    in += "0 0 0.0 0 0\n'NONE'\nSOIL LAYERS\n1\n1 12\n0.0 " + num(2 * d.length) + "\n2 9\n";
    for (int r = 0; r < 2; ++r) in += std::string(d.si ? "10.0" : "60.0") + " 0 0 " + num(d.k) + " 0 0 0 0 0\n";
    in += "GENERATED AXIAL LOAD-SETTLEMENT CURVES\n0\n";
    if (sp) in += "GENERATED TORQUE-ROTATION CURVES\n0\n";
    in += d.si ? "USER AXIAL CURVES\n1\n1 3\n-10000 -0.01\n0 0\n10000 0.01\n"
               : "USER AXIAL CURVES\n1\n1 3\n-100000 -0.5\n0 0\n100000 0.5\n";
    if (sp) in += d.si ? "USER TORQUE CURVES\n1\n1 3\n-2000 -0.01\n0 0\n2000 0.01\n"
                       : "USER TORQUE CURVES\n1\n1 3\n-2.0E6 -0.01\n0 0\n2.0E6 0.01\n";
    in += sp ? "MOMENT-CURVATURE\n1\n1 0\n1 0\n" : "MOMENT-CURVATURE\n1\n1 0\n";
    if (!d.move.empty()) {
        in += "SOIL MOVEMENT\n" + std::to_string(d.move.size()) + "\n";
        for (const auto& p : d.move) in += num(p[0]) + " " + num(p[1]) + " " + num(p[2]) + "\n";
    }
    return in;
}

// The answer of the run's one analysis, in internal units (m and kN, or in
// and lb): the full load and the cap displacement at the origin in cap slots
// (plane: X, Y, rotation Z), and per pile of the layout (space) or row
// (plane) its head's normal deflection, lateral forces and moments in pile
// axes (plane: one pile of the row; the z-plane's left at 0).
struct Answer {
    bool converged = false;
    CAPVEC P, U;
    std::vector<double> normal, fy, fz, my, mz;
};

Answer run(const Deck& d) {
    test::TempDir dir;
    test::write_file("twin.in", input(d));
    auto names = test::default_names();
    names[5] = "twin.in";
    test::write_names(names);
    test::Seams seams;
    Answer a;
    int answers = 0;
    const auto heads = [&a] {
        for (int p = 1; p <= NPILES; ++p) {
            const bool sp = NANTYP != 2;
            a.normal.push_back(RESCUR.top(p, 15));
            a.fy.push_back(RESCUR.top(p, sp ? 21 : 18));
            a.fz.push_back(sp ? RESCUR.top(p, 22) : 0.0);
            a.my.push_back(sp ? RESCUR.top(p, 24) : 0.0);
            a.mz.push_back(RESCUR.top(p, sp ? 25 : 19));
        }
    };
    group_services.result3d = [&](const SolveRequest& r, const Cap3dOutcome& o, int& istat) {
        ++answers;
        a.converged = o.converged, a.P = o.P, a.U = o.U;
        const SolveAnswer s = RESPASS3(r, o, istat);
        heads();
        return s;
    };
    group_services.result2d = [&](const SolveRequest& r, const Cap2dOutcome& o, int& istat) {
        ++answers;
        a.converged = o.converged, a.P = o.P, a.U = o.U;
        const SolveAnswer s = RESPASS2(r, o, istat);
        heads();
        return s;
    };
    EXPECT_EQ(IZOLAN(2), 0) << test::read_file("runtime.txt");
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(a.converged);
    return a;
}

// The cap's rotations: slots 4 to 6 in space, 3 in the plane.
std::vector<double> rotations(const Deck& d, const Answer& a) {
    if (d.plane) return {a.U(3)};
    return {a.U(4), a.U(5), a.U(6)};
}

// Layouts: one pile at the origin; 2 x 3 vertical piles at Y = +-0.9 m
// (rows of 3 along Z at 1.8 m in space); a row of 3 (plane).
const std::vector<Head> kOne = {{0.0, 0.0, 0.0}};
const std::vector<Head> kSpace2x3 = {{-0.9, 0.0, 0.0, 3}, {0.9, 0.0, 0.0, 3}};
const std::vector<Head> kPlaneRows = {{-0.9, 0.0, 0.0, 3}, {0.9, 0.0, 0.0, 3}};
const std::vector<Head> kPlaneRow = {{0.0, 0.0, 0.0, 3}};

// A soil movement uniform over the whole depth, no load: every pile moves
// with the soil, so the cap (free, unloaded) translates by exactly the
// movement, does not turn, and no pile head takes a force or a moment. Before
// the end loads were weighed as the end reactions, the single pile on 0.3 m
// increments moved 22.31 mm and turned -7.97e-4 rad, on 0.6 m 25.17 mm, the
// fixed-head 2 x 3 group 21.19 mm with head moments of 51.2 kN-m.
TEST(TwinsWeights, AUniformSoilMovementCarriesTheCap) {
    const auto moving = [](std::vector<Head> heads, bool plane, int conn, int nincr, double my, double mz) {
        Deck d;
        d.plane = plane, d.heads = heads, d.conn = conn, d.nincr = nincr;
        d.move = {{{0.0, my, mz}}, {{60.0, my, mz}}};
        return d;
    };
    struct Case {
        const char* what;
        Deck deck;
        double uy, uz;  // the movement, m
    };
    const Case cases[] = {
        {"one fixed-head pile, 100 increments of 0.3 m", moving(kOne, false, 2, 100, 0.02, 0.0), 0.02, 0.0},
        {"one fixed-head pile, 50 increments of 0.6 m", moving(kOne, false, 2, 50, 0.02, 0.0), 0.02, 0.0},
        {"2 x 3 fixed heads", moving(kSpace2x3, false, 2, 100, 0.02, 0.0), 0.02, 0.0},
        {"2 x 3 pinned heads, movement along Y and Z", moving(kSpace2x3, false, 1, 50, 0.012, -0.016), 0.012,
         -0.016},
        {"plane row of 3 fixed heads", moving(kPlaneRow, true, 2, 100, 0.02, 0.0), 0.02, 0.0},
        {"plane, 2 rows of 3 pinned heads, 0.6 m increments", moving(kPlaneRows, true, 1, 50, -0.02, 0.0), -0.02,
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer a = run(c.deck);
        EXPECT_NEAR(a.U(2), c.uy, 1e-7 * 0.02);
        if (!c.deck.plane) {
            EXPECT_NEAR(a.U(3), c.uz, 1e-7 * 0.02);
        }
        for (double r : rotations(c.deck, a)) EXPECT_NEAR(r, 0.0, 1e-9);
        ASSERT_FALSE(a.fy.empty());
        for (std::size_t p = 0; p < a.fy.size(); ++p) {
            // kN and kN-m; a pile that lagged the soil by 1e-7 m would take
            // about Es h m = 1e-4 kN.
            EXPECT_NEAR(a.fy[p], 0.0, 1e-6) << "pile " << p + 1;
            EXPECT_NEAR(a.fz[p], 0.0, 1e-6) << "pile " << p + 1;
            EXPECT_NEAR(a.my[p], 0.0, 1e-6) << "pile " << p + 1;
            EXPECT_NEAR(a.mz[p], 0.0, 1e-6) << "pile " << p + 1;
        }
    }
}

// A uniform load q = 10 kN/m over the whole 30 m pile, the cap free: the
// pile takes q L = 300 kN from the soil. With every node sprung (the head
// 1 m below the ground line) it translates by q / (k b) = 10 / (20,000 x
// 0.61) = 0.819672 mm exactly. With the head at the ground line its node
// takes no spring: the missing h / 2 of spring at the head is a head force
// (h / 2) k b y0 on a free-head beam, y0 = q / (k b) + 2 lambda (h / 2) y0,
// so y0 = q / (k b) / (1 - lambda h), lambda = (k b / 4 EI)^(1/4) with EI =
// 2E8 kPa x 1.0633E-3 m4: 0.34606 /m, y0 = 0.91464 mm for h = 0.3 m (the
// semi-infinite beam; 0.5 % allowed). The load at full weight at the two end
// nodes had made it 303 kN and y0 = 1.104 mm.
TEST(TwinsWeights, AUniformLoadOverAWholeFreePileTotalsQL) {
    const double kb = 20000.0 * 0.61, q = 10.0, lambda = std::pow(kb / (4 * 2.0e8 * 1.0633e-3), 0.25);
    const auto loaded = [](bool plane, int nincr, double head_x) {
        Deck d;
        d.plane = plane, d.heads = plane ? std::vector<Head>{{0.0, 0.0, 0.0, 1}} : kOne, d.nincr = nincr;
        d.head_x = head_x, d.ground = -head_x;
        d.load = {{{0.0, 10.0}}, {{30.0, 10.0}}};
        return d;
    };
    struct Case {
        const char* what;
        Deck deck;
        double y0, tol;  // m
    };
    const double rest = q / kb;
    const Case cases[] = {
        {"space, head below the ground line", loaded(false, 100, 1.0), rest, 1e-7 * rest},
        {"plane, head below the ground line, 0.6 m increments", loaded(true, 50, 1.0), rest, 1e-7 * rest},
        {"space, head at the ground line", loaded(false, 100, 0.0), rest / (1 - lambda * 0.3),
         0.005 * rest / (1 - lambda * 0.3)},
        {"plane, head at the ground line", loaded(true, 100, 0.0), rest / (1 - lambda * 0.3),
         0.005 * rest / (1 - lambda * 0.3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer a = run(c.deck);
        EXPECT_NEAR(a.U(2), c.y0, c.tol);
        EXPECT_NEAR(a.mz.at(0), 0.0, 1e-6);  // the free cap: no head moment
    }
}

// A plane row and its space twin, one battered pile 1H:4V (a row of 2, its
// twin two piles 3 ft apart) or a 2 x 3 group with its +Y row battered, in a
// soil moving 2 in along Y at the top and nothing at 20 ft, 1 kip (per pile)
// down, 24 in pipes on k b = 1,000 psi: the two models give one answer. The
// normal head deflection of the single pile (1.762906 in) is within 1e-4 of
// an independent finite-difference solution of the pile with the movement
// projected once on its normal, x cos b: 1.762827 in (twice, x cos2 b:
// 1.710076 in, where the plane model stood at 1.710125 in).
TEST(TwinsWeights, APlaneRowTakesItsSoilMovementOnce) {
    const auto battered = [](bool plane, std::vector<Head> heads, double fx) {
        Deck d;
        d.plane = plane, d.si = false, d.heads = heads, d.spacing = 3.0, d.nincr = 100, d.length = 60.0;
        d.k = 1000.0 / 24.0, d.fx = fx;
        d.move = {{{0.0, 2.0, 0.0}}, {{20.0, 0.0, 0.0}}};
        return d;
    };
    struct Case {
        const char* what;
        Deck plane, space;
        double normal;  // in, the pile's normal head deflection (0: not checked)
    };
    const std::vector<Head> one = {{0.0, 0.0, 14.04, 1}};
    const std::vector<Head> group = {{-3.0, 0.0, 0.0, 3}, {3.0, 0.0, 14.04, 3}};
    const Case cases[] = {
        {"one battered pile", battered(true, one, 1000.0), battered(false, one, 1000.0), 1.762827},
        {"2 x 3, the +Y row battered", battered(true, group, 6000.0), battered(false, group, 6000.0), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer p = run(c.plane), s = run(c.space);
        for (int k : {1, 2}) EXPECT_NEAR(p.U(k), s.U(k), 1e-6 * std::abs(s.U(2)));
        EXPECT_NEAR(p.U(3), s.U(6), 1e-6 * std::abs(s.U(6)));
        if (c.normal > 0.0) {
            EXPECT_NEAR(p.normal.at(0), s.normal.at(0), 1e-6 * c.normal);
            EXPECT_NEAR(s.normal.at(0), c.normal, 1e-4 * c.normal);
        }
    }
}

// A plane row of 2 piles 1H:4V and its space twin under 2,000 lb down and
// 100 lb/in along global Y over the top 20 ft of each 60 ft pile (1 ft
// increments): with the axial part sent to the heads (LCKIND 7 = 1) each pile
// gathers P = q sin b (240 + 6) in (the trapezoid of the nodes to 20 ft and
// half the segment to the first unloaded node at 21 ft) = 24,600 x 0.242599
// = 5,967.9 lb along its axis, so the load at the origin is FX = 2,000 +
// 2 P cos b = 13,579.3 lb and FY = 2 P sin b = 2,895.6 lb in both models
// (the plane model had counted one pile of the row: 7,789.7 and 1,447.8).
// Without it (0) the load at the origin is the 2,000 lb alone.
TEST(TwinsWeights, APlaneRowGathersTheAxialLoadOfEachPile) {
    const double b = 14.04 * std::acos(-1.0) / 180.0, P = 100.0 * 246.0 * std::sin(b);
    for (int gather : {1, 0}) {
        SCOPED_TRACE(gather ? "LCKIND 7 = 1" : "LCKIND 7 = 0");
        Answer a[2];
        for (int plane : {1, 0}) {
            Deck d;
            d.plane = plane == 1, d.si = false, d.spacing = 3.0, d.nincr = 60, d.length = 60.0;
            d.heads = {{0.0, 0.0, 14.04, 2}};
            d.k = 1000.0 / 24.0, d.fx = 2000.0;
            d.load = {{{0.0, 100.0}}, {{20.0, 100.0}}};
            d.axis = 1, d.lckind7 = gather;
            a[plane] = run(d);
        }
        const double fx = 2000.0 + gather * 2 * P * std::cos(b), fy = gather * 2 * P * std::sin(b);
        for (const Answer& x : a) {
            EXPECT_NEAR(x.P(1), fx, 1e-6 * fx);
            EXPECT_NEAR(x.P(2), fy, 1e-6 * fx);
        }
        for (int k : {1, 2}) EXPECT_NEAR(a[1].U(k), a[0].U(k), 1e-6 * std::abs(a[0].U(2)));
        EXPECT_NEAR(a[1].U(3), a[0].U(6), 1e-6 * std::abs(a[0].U(6)));
    }
}

}  // namespace
}  // namespace zolan
