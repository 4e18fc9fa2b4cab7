// Whether a spring of the model can soften: the p-y laws of the layers a pile
// reaches under the loading in effect, the user p-y sets the piles read and
// the torque-rotation curves of the pile heads.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "soil/py_curves.h"
#include "soil/softening_springs.h"
#include "support/py_fixture.h"

namespace zolan {
namespace {

// One pile row of 24 in diameter, head at 0 and tip at 120 (ten increments of
// 12), in a layer of soil code `code` from `top` to 240 (below a soft clay
// from 0 to `top` when top > 0). User set 1 holds one curve at
// depth 0 with p = set[i] at y = i; the row names it as IPYSET = `set_row`
// (positive: along the whole pile; negative: in code-5 layers only). With a
// torque curve the model is three-dimensional and the row reads user curve 1,
// torque[i] at rotation 0.001 i.
struct Case {
    const char* what;
    int code;
    double top;
    int loadtyp;  // 1 static, 0 cyclic
    int set_row;
    std::vector<double> set, torque;
    bool soft;
};

void model_of(const Case& c) {
    test::reset_py_model();
    test::one_pile(24, 12, 10);
    int L = 0;
    if (c.top > 0) test::soil_layer(++L, 1, 0, c.top);
    test::soil_layer(++L, c.code, c.top, 240);
    LOADTYP = c.loadtyp;
    NCYCL = c.loadtyp == 0 ? 100 : 1;
    KUPY = 1;
    IPYSET(1) = c.set_row;
    NUPYS = 1;
    UPYNCV(1) = 1;
    UPYDEP(1, 1) = 0;
    UPYNPT(1, 1) = static_cast<int>(c.set.size());
    for (int i = 0; i < static_cast<int>(c.set.size()); ++i) {
        UPYY(1, 1, i + 1) = i;
        UPYP(1, 1, i + 1) = c.set[i];
    }
    if (!c.torque.empty()) {
        NANTYP = 3;
        KUTOR = 1;
        ITRCRV(1) = 1;
        TRUNPT(1) = static_cast<int>(c.torque.size());
        for (int i = 0; i < static_cast<int>(c.torque.size()); ++i) {
            TRUROT(1, i + 1) = 0.001 * i;
            TRUTOR(1, i + 1) = c.torque[i];
        }
    }
}

class SofteningSprings : public test::PyModelTest {};

TEST_F(SofteningSprings, LawsSetsAndTorqueCurves) {
    const std::vector<double> rising = {0, 100, 150, 180};
    const std::vector<double> falling = {0, 100, 80, 60};  // peak at y = 1, then 80 < 100
    const std::vector<double> flat = {0, 100, 150, 150};   // a plateau is no fall
    const Case cases[] = {
        // Static soft clay: 0.5 pu (y/y50)^(1/3) reaches 0.5 * 8^(1/3) pu = pu
        // at 8 y50 and holds there.
        {"static soft clay", 1, 0, 1, 0, {}, {}, false},
        // Cyclic soft clay: 0.5 * 3^(1/3) pu = 0.7211 pu at 3 y50, then 0.72 pu
        // falling to 0.72 pu zeq / xr at 15 y50 above xr = 6 c b / (gamma b + J c).
        {"cyclic soft clay", 1, 0, 0, 0, {}, {}, true},
        // Stiff clay with free water, static: past 6 As y50 p falls by
        // 0.0625 pc / y50 per unit y to its residual.
        {"stiff clay with free water", 2, 0, 1, 0, {}, {}, true},
        // The same clay from 200 down, below the tip at 120: no pile reads it.
        {"stiff clay below the tip", 2, 200, 1, 0, {}, {}, false},
        // Stiff clay without free water, cyclic: 0.5 pu (y / (y50 (1 + 0.6 log10 N)))^(1/4)
        // up to pu: the cycles stretch the curve in y and never lower it.
        {"cyclic stiff clay without free water", 3, 0, 0, 0, {}, {}, false},
        // Code-5 layer on the row's set (negative: the layers only).
        {"user layer, falling curve", 5, 0, 1, -1, falling, {}, true},
        {"user layer, rising then flat", 5, 0, 1, -1, flat, {}, false},
        // A row on its own set reads no layer: the stiff clay below is not used.
        {"own set, falling curve", 1, 0, 1, 1, falling, {}, true},
        {"own rising set over stiff clay with free water", 2, 0, 1, 1, rising, {}, false},
        // Torque-rotation curves of the pile head (three-dimensional model).
        {"torque curve past its peak", 1, 0, 1, 0, {}, {0, 5000, 4000}, true},
        {"torque curve rising then flat", 1, 0, 1, 0, {}, {0, 5000, 5000}, false},
    };
    for (const Case& c : cases) {
        model_of(c);
        EXPECT_EQ(springs_can_soften(), c.soft) << c.what;
    }
}

// The piles of the laws that can fall (0 to 6) and of some that never do
// (7 to 11; each law's own tests give their curves against the published
// criteria): every node deflected alike.
void falling_law(int which) {
    test::reset_py_model();
    const double C = 1000.0 / 144;
    switch (which) {
        case 0:  // cyclic soft clay, c 5 psi, e50 0.01
            test::clay_pile(24, 12, 20, 0.03, {{0, 240, 1, 5.0, 0.01}});
            LOADTYP = 0;
            return;
        case 1: case 2:  // stiff clay with free water, static and cyclic
            test::one_pile(24, 12, 20);
            test::soil_layer(1, 2, 0, 240);
            test::layer_value(SCGAM, 1, 50.0 / 1728);
            test::layer_value(SCCOH, 1, C);
            test::layer_value(SCE50, 1, 0.005);
            test::layer_value(SCK, 1, 1000.0);
            LOADTYP = which == 1 ? 1 : 0;
            break;
        case 3:  // vuggy limestone, qu 1000 psi
            test::one_pile(10, 12, 4);
            test::soil_layer(1, 6, 0, 48);
            test::layer_value(SCCOH, 1, 1000.0);
            test::layer_value(SCGAM, 1, 0.04);
            break;
        case 4:  // silt, c 0.5 psi: pm above pu at depth, the line from ym falls
            test::one_pile(24, 12, 20);
            test::friction_layer(1, 7, 0, 240, 0.0361, 30, 100, 1, 21);
            test::layer_value(SCCOH, 1, 0.5);
            return;
        case 5:  // weak rock of a low modulus: the line passes pur before yA
            test::one_pile(10, 12, 4);
            test::soil_layer(1, 9, 0, 48);
            test::layer_value(SCCOH, 1, 1000.0);
            test::layer_value(SCGAM, 1, 0.04);
            test::layer_value(SCROCK, 1, 10.0);
            test::layer_value(SCE50, 1, 0.0005);
            break;
        case 6:  // a code-5 layer on a curve with its peak at y = 1
            test::one_pile(24, 12, 10);
            test::soil_layer(1, 5, 0, 240);
            KUPY = 1, IPYSET(1) = -1, NUPYS = 1, UPYNCV(1) = 1, UPYDEP(1, 1) = 0, UPYNPT(1, 1) = 4;
            for (int i = 0; i < 4; ++i) UPYY(1, 1, i + 1) = i, UPYP(1, 1, i + 1) = (double[]){0, 100, 80, 60}[i];
            break;
        // Laws that never fall.
        case 7:  // static soft clay
            test::clay_pile(24, 12, 20, 0.03, {{0, 240, 1, 5.0, 0.01}});
            return;
        case 8: case 9:  // sand, static and cyclic
            test::one_pile(24, 12, 20);
            test::friction_layer(1, 4, 0, 240, 0.0361, 30, 100, 1, 21);
            LOADTYP = which == 8 ? 1 : 0;
            return;
        case 10:  // weak rock of an ordinary modulus: pur below 16 Kir yrm, so the
                  // quarter-power curve takes over from the line at yA and rises
                  // to pur (the two branches meet at yA only to round-off)
            test::one_pile(10, 12, 4);
            test::soil_layer(1, 9, 0, 48);
            test::layer_value(SCCOH, 1, 1000.0);
            test::layer_value(SCGAM, 1, 0.04);
            test::layer_value(SCROCK, 1, 1.0e5);
            test::layer_value(SCE50, 1, 0.0005);
            break;
        default:  // stiff clay without free water, cyclic
            test::one_pile(24, 12, 20);
            test::soil_layer(1, 3, 0, 240);
            test::layer_value(SCGAM, 1, 50.0 / 1728);
            test::layer_value(SCCOH, 1, C);
            test::layer_value(SCE50, 1, 0.005);
            LOADTYP = 0, NCYCL = 100;
            break;
    }
    test::nodes_by_depth();
}

// A node read past a fall of its curve (its reaction below one the curve
// gave at a smaller deflection, found by reading the curve at 1/64 .. 63/64
// of the node's deflection) is always marked (PyWork::fallen), from 0.1 mil
// to 200 in; nothing is marked at the least deflection; each law said to
// fall does so within the range (the test is not empty), and those said
// never to fall neither fall nor are marked.
TEST_F(SofteningSprings, NodesReadPastAFallAreMarked) {
    const char* names[] = {"cyclic soft clay", "stiff clay with free water, static",
                           "stiff clay with free water, cyclic", "vuggy limestone", "silt", "weak rock",
                           "user layer", "static soft clay", "static sand", "cyclic sand",
                           "weak rock of an ordinary modulus", "cyclic stiff clay without free water"};
    for (int which = 0; which < 12; ++which) {
        SCOPED_TRACE(names[which]);
        falling_law(which);
        const int nodes = NINCR(1) + 1;
        int most = 0, marked = 0;
        for (double Y = 1.0e-4; Y < 200.0; Y *= 1.4) {
            test::Springs at, below;
            ASSERT_EQ(at.run(Y), 0);
            int fell = 0;
            for (int k = 1; k <= nodes; ++k) {
                double top = 0.0;
                for (int j = 1; j < 64; ++j) {
                    ASSERT_EQ(below.run(Y * j / 64.0), 0);
                    top = std::max(top, below.p(k));
                }
                fell += top > at.p(k) * (1.0 + 1.0e-9) + 1.0e-9;
            }
            ASSERT_EQ(at.run(Y), 0);
            EXPECT_GE(at.w.fallen, fell) << "Y " << Y;
            if (Y == 1.0e-4) {
                EXPECT_EQ(at.w.fallen, 0);
            }
            most = std::max(most, fell);
            marked = std::max(marked, at.w.fallen);
        }
        if (which < 7) {
            EXPECT_GT(most, 0);
        } else {
            EXPECT_EQ(most, 0);
            EXPECT_EQ(marked, 0);
        }
    }
}

// Every soil code (and codes outside 1..13, read as soft clay) under both
// loadings: the verdict on the law (springs_can_soften of a pile in that
// soil alone) agrees with the nodes its fall_y marks on a sample curve. A
// law said not to fall marks no node at any deflection (else a snap past its
// peak would go unsought); a law said to fall marks some node on this
// sample, whose values put each falling law past its fall: c 1000 psi (a
// vuggy limestone's and a weak rock's qu, 2 x 500 psi), e50 0.0005, k 100
// pci, gamma' 0.04 pci, phi 30 deg, J 0.5 (RQD 0.5 %), Er 10 psi, b 24 in,
// nodes 0 to 120 in:
//   soft clay, cyclic: xr = 6 c b / (gamma' b + J c) = 144000 / 500.96 = 287
//     in, below every node: 0.72 pu falls past 3 y50 = 0.09 in;
//   stiff clay with free water: past its peak under either loading;
//   vuggy limestone: residual 3.38 b gamma' = 3.2 lb/in << s b = 12000;
//   silt: pm - pu = 1.5 (pphi + pc) - (A pphi + pc) = (1.5 - A) pphi + 0.5 pc
//     > 0 (pc >= 3 c b = 72000 lb/in far above pphi, A < 3), so the line
//     falls from pm at ym to pu at yu;
//   weak rock at the top: pur = 2 q b = 24000 lb/in > 16 kir yrm = 16 x
//     (10 x 100) x (0.0005 x 24) = 192, the line passes pur before yA;
//   user layer: the row's set with its peak at y = 1.
TEST_F(SofteningSprings, EveryLawsVerdictAgreesWithItsFalls) {
    const std::vector<double> falling = {0, 100, 80, 60}, rising = {0, 100, 150, 180};
    for (int code = 0; code <= 14; ++code)
        for (int loadtyp : {1, 0})
            for (bool falls_set : {true, false}) {
                if (code != 5 && !falls_set) continue;
                SCOPED_TRACE(testing::Message() << "code " << code << ", loadtyp " << loadtyp
                                                << (code == 5 ? (falls_set ? ", falling set" : ", rising set") : ""));
                model_of({"", code, 0, loadtyp, -1, falls_set ? falling : rising, {}, false});
                test::layer_value(SCCOH, 1, 1000.0);
                test::layer_value(SCE50, 1, 0.0005);
                test::layer_value(SCK, 1, 100.0);
                test::layer_value(SCGAM, 1, 0.04);
                test::layer_value(SCPHI, 1, 30 * (3.141592653589793 / 180.0));
                test::layer_value(SCJ, 1, 0.5);
                test::layer_value(SCROCK, 1, 10.0);
                test::nodes_by_depth();
                int marked = 0;
                for (double Y = 1.0e-4; Y < 200.0; Y *= 1.5) {
                    test::Springs at;
                    ASSERT_EQ(at.run(Y), 0) << "Y " << Y;
                    marked = std::max(marked, at.w.fallen);
                }
                EXPECT_EQ(springs_can_soften(), marked > 0);
            }
}

}  // namespace
}  // namespace zolan
