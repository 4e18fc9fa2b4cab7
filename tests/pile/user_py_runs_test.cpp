// Whole runs of a pile whose lateral springs are given three ways: as soil
// code 12 (p = k b y), as the same curve in a negative user set that a code-5
// layer reads, and as a positive user set on the pile. The three are one
// soil, so they give one answer: in moving soil along +Y, -Y and +Z, with the
// ground line at the head and below it (the pile in water), in the space and
// the plane model, in English and SI units; and a mooring dolphin of battered
// piles moves with its push.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/result_tables.h"
#include "support/fixed_run.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

enum class Springs { Code12, LayerSet, PileSet };

// One model: a 24-in pipe (610 mm) of `length` on springs p = kb y.
struct Model {
    const char* what;
    bool plane = false, si = false;
    Springs springs = Springs::Code12;
    double kb = 1000.0;               // psi or kPa
    double kb2 = 0.0;                 // at the deeper curve and the layer's bottom (0: kb)
    double pmax = 0.0;                // the user curves' plateau (lb/in or kN/m), 0: straight
    double my = 0.0, mz = 0.0;        // soil movement at X = 0 (in or m), 0 at `mdep`
    double mdep = 20.0;               // ft or m
    double ground = 0.0;              // ground line below the heads (ft or m)
    double c1 = 0.0, c2 = 100.0;      // depths of the set's two curves (ft or m)
    double fy = 0.0, fz = 0.0;        // load at the origin (lbs or kN)
    double length = 60.0, bottom = 80.0;
    std::vector<std::array<double, 4>> piles = {{0.0, 0.0, 0.0, 90.0}};  // Y, Z, ALPHA, BETA
};

std::string num(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.15G", v);
    return b;
}

// The input file of model m (sections in file order).
std::string input(const Model& m) {
    const bool sets = m.springs != Springs::Code12, moving = m.my != 0.0 || m.mz != 0.0;
    const std::string units = m.si ? "2" : "1", on = sets ? "1" : "0";
    std::string s = std::string("TWIN ") + m.what + "\nVERSION 1\nCONTROL PARAMETERS\n" + units +
                    (m.plane ? " 2 0 0 " + on + " 1 0" : " 3 0 0 " + on + " 1 1") + " 0 0 0 0 0 0 0 0 1 0 " +
                    (moving ? "1" : "0") + " 0 0\n";
    s += "PILE CAP\n10.0 10.0 3.0 0.0 0.0 0\nLOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 200\n";
    s += m.si ? "1.0E-8 2.54E-10 1.0 0.01\n" : "1.0E-8 1.0E-8 1.0 0.01\n";
    s += "THE CASE\n0 0 0 0 0 0 0 0\n2 10 1.0 0 0.0 0.0 0 0 0\n0\n";
    for (int q = 0; q < 25; ++q) s += "1 ";
    s += "\n1\n0.0 " + num(m.fy) + " 0.0 " + num(m.fz) + " 0.0 0.0 0.0 0.0 0.0\n0\n0\n";
    s += "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\nPILE LAYOUT\n";
    const std::string set = m.springs == Springs::Code12 ? "0" : m.springs == Springs::LayerSet ? "-1" : "1";
    if (m.plane) {
        s += "1\n2 1 1 " + set + " 1 0 0\n0.0 0.0 1.0 1.0 1.0\n0.0 0.0 0.0 " + num(m.ground) + "\n";
    } else {
        s += std::to_string(m.piles.size()) + "\n";
        for (const auto& p : m.piles)
            s += "2 2 1 " + set + " 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " + num(p[0]) + " " + num(p[1]) +
                 " " + num(p[2]) + " " + num(p[3]) + " 0.0 " + num(m.ground) + "\n";
    }
    s += "PILE PROPERTIES\n1\n1 1\n100 " + num(m.length) + " 1\n0.0 " + num(m.length) + " 1\n";
    s += "CROSS SECTIONS\n1\n1 1 1 0\n";
    s += m.si ? "'PIPE 610 MM'\n610.0 584.6 0 0 0 0 0 0\n"
                "7.7E7 23831.0 1.0633E9 1.0633E9 0 1.6374E5 1563.0 2466.0 2.0E8 0 0\n"
              : "'PIPE 24 IN'\n24.0 23.0 0 0 0 0 0 0\n"
                "11.2E6 36.914 2549.35 2549.35 0 5.7106E10 1.3808E7 5.537E5 29.0E6 0 0\n";
    s += "0 0 0.0 0 0\n'NONE'\nSOIL LAYERS\n1\n1 " + std::string(m.springs == Springs::LayerSet ? "5" : "12") + "\n" +
         num(m.ground) + " " + num(m.bottom) + "\n2 9\n";
    // k = kb / b, b = 24 in or 0.61 m, linear in depth from the layer's top
    // to its bottom as the set's moduli are from its first curve to its second.
    const double kb2 = m.kb2 > 0.0 ? m.kb2 : m.kb;
    for (double kb : {m.kb, kb2})
        s += (m.si ? "9.4 0 0 " + num(kb / 0.61) : "60 0 0 " + num(kb / 24.0)) + " 0 0 0 0 0\n";
    if (sets) {
        // p = kb y from the origin, straight or up to its plateau pmax.
        const auto curve = [&](double kb) {
            const double ymax = m.si ? 2.5 : 100.0, yp = m.pmax / kb;
            return m.pmax > 0.0 ? "3\n0 0\n" + num(yp) + " " + num(m.pmax) + "\n" + num(ymax) + " " + num(m.pmax) + "\n"
                                : "2\n0 0\n" + num(ymax) + " " + num(kb * ymax) + "\n";
        };
        s += "USER P-Y CURVES\n1\n1 2\n" + num(m.c1) + "\n" + curve(m.kb) + num(m.c2) + "\n" + curve(kb2);
    }
    s += "GENERATED AXIAL LOAD-SETTLEMENT CURVES\n0\n";
    if (!m.plane) s += "GENERATED TORQUE-ROTATION CURVES\n0\n";
    s += m.si ? "USER AXIAL CURVES\n1\n1 3\n-445.0 -0.0127\n0 0\n445.0 0.0127\n"
              : "USER AXIAL CURVES\n1\n1 3\n-1.0E5 -0.5\n0 0\n1.0E5 0.5\n";
    if (!m.plane)
        s += m.si ? "USER TORQUE CURVES\n1\n1 3\n-226.0 -0.01\n0 0\n226.0 0.01\n"
                  : "USER TORQUE CURVES\n1\n1 3\n-2.0E6 -0.01\n0 0\n2.0E6 0.01\n";
    s += "MOMENT-CURVATURE OF CROSS SECTIONS\n0\n";
    if (moving) s += "SOIL MOVEMENT\n2\n0.0 " + num(m.my) + " " + num(m.mz) + "\n" + num(m.mdep) + " 0.0 0.0\n";
    return s;
}

// The cap's displacement at the origin of model m's one analysis: UY and UZ
// (in or m; UZ 0 in the plane model), the run's status.
struct Moved {
    int status;
    double uy, uz;
};
Moved run(const Model& m) {
    test::TempDir dir;
    test::write_file("source.in", input(m));
    const int status = test::run_at_fixed_time("source.in", "twin.in");
    return {status, ENVMAX.capdisp(2), m.plane ? 0.0 : ENVMAX.capdisp(3)};
}

// Twins: models of one soil, the first the reference. Each must move the cap
// by the reference's displacement u times its own direction (sy, sz), to
// 1e-6; u itself is checked against an independent solution `expected`
// (in or m) to its tolerance `tol` (none when `expected` is 0).
struct Twin {
    Model m;
    double sy, sz;
};

double check(const std::vector<Twin>& twins, double expected = 0.0, double tol = 0.0) {
    double u = 0.0;
    for (const Twin& t : twins) {
        SCOPED_TRACE(t.m.what);
        const Moved got = run(t.m);
        EXPECT_EQ(got.status, 0);
        if (&t == &twins.front()) {
            u = t.sy * got.uy + t.sz * got.uz;
            if (expected != 0.0) {
                EXPECT_NEAR(u, expected, tol * std::abs(expected));
            }
        }
        EXPECT_NEAR(got.uy, t.sy * u, 1e-6 * std::abs(u));
        EXPECT_NEAR(got.uz, t.sz * u, 1e-6 * std::abs(u));
    }
    return u;
}

Model moving(const char* what, Springs sp, double my, double mz, bool plane = false) {
    Model m{what};
    m.springs = sp, m.my = my, m.mz = mz, m.plane = plane;
    return m;
}

// One pile with no load in soil moving 2 in at the top, falling to 0 at
// 20 ft: the cap follows it by 1.821112 in (an independent finite-difference
// solution of the same beam on p = 1,000 psi x y, no spring at the ground
// line) whichever way the springs are given and whichever way the soil moves.
TEST(TwinsUserPy, MovingSoilCarriesThePileAlike) {
    check({{moving("code 12, +Y", Springs::Code12, 2.0, 0.0), 1, 0},
           {moving("negative set in a code-5 layer, +Y", Springs::LayerSet, 2.0, 0.0), 1, 0},
           {moving("positive set, +Y", Springs::PileSet, 2.0, 0.0), 1, 0},
           {moving("positive set, -Y", Springs::PileSet, -2.0, 0.0), -1, 0},
           {moving("positive set, +Z", Springs::PileSet, 0.0, 2.0), 0, 1},
           {moving("plane, code 12, +Y", Springs::Code12, 2.0, 0.0, true), 1, 0},
           {moving("plane, positive set, +Y", Springs::PileSet, 2.0, 0.0, true), 1, 0},
           {moving("plane, positive set, -Y", Springs::PileSet, -2.0, 0.0, true), -1, 0},
           {moving("plane, negative set, -Y", Springs::LayerSet, -2.0, 0.0, true), -1, 0}},
          1.821112, 1e-5);
}

// The soil reaction that the along-pile record reports where the soil moves
// toward -Y: the curve's reaction at the deflection relative to the soil,
// as the soil's push on the pile, kb (s - v) at every node the movement
// reaches, the same in the plane model as in the space model (node row 14
// is 6 ft down, where the soil moved s = -1.4 in).
TEST(TwinsUserPy, MovingSoilReactionAlongThePile) {
    for (bool plane : {false, true}) {
        for (Springs sp : {Springs::Code12, Springs::PileSet}) {
            SCOPED_TRACE(std::string(plane ? "plane, " : "space, ") + (sp == Springs::Code12 ? "code 12" : "set"));
            test::TempDir dir;
            test::write_file("source.in", input(moving("-Y", sp, -2.0, 0.0, plane)));
            ASSERT_EQ(test::run_at_fixed_time("source.in", "twin.in"), 0);
            for (int row = 5; row <= 36; ++row) {  // depths 7.2 in to 20 ft, where the soil moves
                const double x = (row - 4) * 7.2, s = -2.0 * (1.0 - x / 240.0), v = RESCUR.eff(1, row, 2);
                EXPECT_NEAR(RESCUR.eff(1, row, 15), 1000.0 * (s - v), 1e-6 * 1000.0) << "row " << row;
            }
            EXPECT_NEAR(RESCUR.eff(1, 14, 15), -103.32, 0.01);
        }
    }
}

// The same soil on curves that yield (p = kb y up to 100 lb/in, reached at
// 0.1 in), moving either way along Y: each node's deflection relative to the
// soil is read with its sign, so -Y mirrors +Y and the plane model its space
// twin, for the pile's own set and the layer's alike (the plane model once
// read a pile following the soil toward -Y as 2 in plus its deflection ahead
// of it, and moved 0.93 in).
TEST(TwinsUserPy, YieldingCurvesReadTheDeflectionRelativeToTheSoil) {
    auto yielding = [](const char* what, Springs sp, double sense, bool plane) {
        Model m = moving(what, sp, 2.0 * sense, 0.0, plane);
        m.pmax = 100.0;
        return m;
    };
    const double u = check({{yielding("space, positive set, +Y", Springs::PileSet, 1, false), 1, 0},
                            {yielding("space, positive set, -Y", Springs::PileSet, -1, false), -1, 0},
                            {yielding("space, negative set, -Y", Springs::LayerSet, -1, false), -1, 0},
                            {yielding("plane, positive set, +Y", Springs::PileSet, 1, true), 1, 0},
                            {yielding("plane, positive set, -Y", Springs::PileSet, -1, true), -1, 0},
                            {yielding("plane, negative set, -Y", Springs::LayerSet, -1, true), -1, 0}});
    // Yielding soil carries the pile less than the elastic one (1.8211 in).
    EXPECT_GT(u, 1.0);
    EXPECT_LT(u, 1.75);
}

// The pile with 10 ft of free length, 10 kips at its head: the water takes
// no spring, and a set whose curves start at the depth origin or at the
// ground line, as a layer from the ground line, gives 0.7559 in (an
// independent finite-difference solution with no spring above the ground
// line). Soil moving toward -Y, 2 in at the top to 0 at 30 ft, loads only
// the pile below the ground line, alike.
TEST(TwinsUserPy, NoSpringAboveTheGroundLine) {
    auto free = [](const char* what, Springs sp, double c1, bool plane) {
        Model m{what};
        m.springs = sp, m.ground = 10.0, m.c1 = c1, m.fy = 10000.0, m.plane = plane;
        return m;
    };
    check({{free("code 12 from the ground line", Springs::Code12, 0.0, false), 1, 0},
           {free("negative set from the ground line", Springs::LayerSet, 0.0, false), 1, 0},
           {free("positive set, curves at 0 and 100 ft", Springs::PileSet, 0.0, false), 1, 0},
           {free("positive set, curves at 10 and 100 ft", Springs::PileSet, 10.0, false), 1, 0},
           {free("plane, positive set, curves at 0 and 100 ft", Springs::PileSet, 0.0, true), 1, 0}},
          0.7559, 1e-4);
    auto moved = [&](const char* what, Springs sp, bool plane) {
        Model m = free(what, sp, 0.0, plane);
        m.fy = 0.0, m.my = -2.0, m.mdep = 30.0;
        return m;
    };
    const double u = check({{moved("code 12, moving", Springs::Code12, false), 1, 0},
                            {moved("positive set, moving", Springs::PileSet, false), 1, 0},
                            {moved("plane, code 12, moving", Springs::Code12, true), 1, 0},
                            {moved("plane, positive set, moving", Springs::PileSet, true), 1, 0}});
    EXPECT_LT(u, -0.1);
}

// SI: a 610 mm pipe of 18 m standing in 3 m of water, 100 kN at its free
// head, on springs of 12,200 kPa (k = 20,000 kN/m3 on 0.61 m): the set's
// curves (at 0 and 30 m) spring only the pile in the soil, as code 12 does.
TEST(TwinsUserPy, PileInWaterSi) {
    auto water = [](const char* what, Springs sp, bool plane) {
        Model m{what};
        m.si = true, m.plane = plane, m.springs = sp, m.kb = 12200.0, m.ground = 3.0, m.c2 = 30.0;
        m.length = 18.0, m.bottom = 30.0, m.fy = 100.0;
        return m;
    };
    const double u = check({{water("code 12", Springs::Code12, false), 1, 0},
                            {water("positive set", Springs::PileSet, false), 1, 0},
                            {water("plane, positive set", Springs::PileSet, true), 1, 0},
                            {water("negative set", Springs::LayerSet, false), 1, 0}});
    EXPECT_GT(u, 0.02);  // six times what the set gave when it sprang the pile in the water
}

// A mooring dolphin: four 24-in pipes of 100 ft battered 1H:4V outward, in
// 20 ft of water, on springs from 1,000 psi at the mudline (the set's first
// curve, at 20 ft) to 9,400 psi at 110 ft (the second). A push of 150 kips
// along +Y moves the cap along +Y, as the same springs in a code-12 layer
// from 20 to 110 ft do: no spring in the water, where the two curves
// extrapolated would give -866.7 psi at the heads and pull the piles along
// their deflection.
TEST(TwinsUserPy, DolphinMovesWithItsPush) {
    auto dolphin = [](const char* what, Springs sp) {
        Model m{what};
        m.springs = sp, m.ground = 20.0, m.c1 = 20.0, m.c2 = 110.0, m.kb2 = 9400.0, m.fy = 150000.0;
        m.length = 100.0, m.bottom = 110.0;
        const double b = 90.0 - 14.04;  // 1H:4V
        m.piles = {{-3.0, -3.0, 225.0, b}, {3.0, -3.0, 315.0, b}, {-3.0, 3.0, 135.0, b}, {3.0, 3.0, 45.0, b}};
        return m;
    };
    const double u = check({{dolphin("code 12", Springs::Code12), 1, 0},
                            {dolphin("positive set", Springs::PileSet), 1, 0},
                            {dolphin("negative set", Springs::LayerSet), 1, 0}});
    EXPECT_GT(u, 0.1);
}

}  // namespace
}  // namespace zolan
