// Whether a spring of the model can soften: the p-y laws of the layers a pile
// reaches under the loading in effect, the user p-y sets the piles read and
// the torque-rotation curves of the pile heads.
#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace zolan
