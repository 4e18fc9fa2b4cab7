// The head tangent of a pile on nonlinear soil, condensed from its closed
// state (PSTIFF with the tangent of the closed state), against central
// differences of responses each closed to 1e-13 in from rest.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/curve_tables.h"
#include "model/input_tables.h"
#include "model/warm_tables.h"
#include "pile/node_mesh.h"
#include "pile/pile_response.h"
#include "pile/pile_tangent.h"
#include "support/py_fixture.h"

namespace zolan {
namespace {

constexpr double PI = 3.141592653589793;

// A 24 in pile of 50 increments of 12 in, EI 1e10 lb in^2 about both axes,
// head at the ground line, in one layer of soil code `code` (soft clay c =
// 3.47 psi, e50 0.02; sand phi 35 deg, k 90 pci; stiff clay c = 20 psi),
// battered by the given angles; straight axial and torsional head curves.
void nonlinear_pile(int code, double alpha, double beta, int kconn) {
    test::reset_py_model();
    test::one_pile(24.0, 12.0, 50);
    for (int c : {SP_EI1, SP_EI2}) SECTAB(1, 1, SEC_TOP + c) = SECTAB(1, 1, SEC_BOT + c) = 1.0e10;
    test::soil_layer(1, code, 0.0, 1200.0);
    test::layer_value(SCGAM, 1, 50.0 / 1728);
    test::layer_value(SCCOH, 1, code == 4 ? 0.0 : (code == 3 ? 20.0 : 3.47));
    test::layer_value(SCE50, 1, code == 3 ? 0.005 : 0.02);
    test::layer_value(SCJ, 1, 0.5);
    test::layer_value(SCPHI, 1, code == 4 ? 35.0 * PI / 180 : 0.0);
    test::layer_value(SCK, 1, code == 4 ? 90.0 : 500.0);
    NODESETUP();
    CORX(1) = XTOP(1) = 0.0;
    GROUND(1) = -1.0e-3;
    ALPHA(1) = alpha, BETA(1) = beta, THETA(1) = 0.0;
    BATANG(1) = PI / 2 - beta;
    KCONN(1) = KCONNZ(1) = kconn;
    PMULT(1) = AXFAC(1) = 1.0;
    test::straight_head_curves(2.0e5, 1.0e7);
    PYSETUP();
}

PileControls controls(int tangent, double tol) {
    PileControls c;
    c.tangent = tangent;
    c.lat.maxitp = 1000;
    c.lat.tollp = tol;
    return c;
}

class PileTangent : public ::testing::Test {
protected:
    void TearDown() override { test::reset_py_model(); }
    std::unique_ptr<Llp3dWork> w = std::make_unique<Llp3dWork>();
    RowReport rep;
    CAPMAT stiffness(const PileControls& c, const CAPVEC& d) {
        w->report = &rep;
        int istat = 0;
        const CAPMAT K = PSTIFF(c, 1, d, *w, istat);
        EXPECT_EQ(istat, 0);
        EXPECT_EQ(rep.kerr, 0);
        return K;
    }
};

// Soft clay, sand and stiff clay, vertical and battered, fixed and pinned
// heads, deflected in both planes with an axial force: every entry K(i, j)
// of the tangent within 0.2 % of sqrt(|D(i, i) D(j, j)|) of the differences
// of tightly closed responses D (and 0.05 absolute: the differences' own
// noise where a pinned head carries no moment).
TEST_F(PileTangent, CondensedTangentIsTheDerivativeOfTheResponse) {
    struct Case {
        int code;
        double alpha, beta;
        int kconn;
        bool moving;  // the soil moving 0.4 in along Y and 0.1 in along Z at the ground, nothing at 20 ft
    };
    const Case cases[] = {{1, 0.0, PI / 2, 2, false}, {4, 0.0, PI / 2, 2, false}, {3, 0.0, PI / 2, 1, false},
                          {1, 0.4, 1.3, 2, false},    {4, 0.3, 1.4, 1, false},    {1, 0.0, PI / 2, 2, true},
                          {4, 0.3, 1.4, 2, true}};
    CAPVEC d;
    d(1) = 0.02, d(2) = 0.3, d(3) = -0.2, d(4) = 1e-5, d(5) = 2e-3, d(6) = -1e-3;
    for (const Case& c : cases) {
        nonlinear_pile(c.code, c.alpha, c.beta, c.kconn);
        if (c.moving) {
            NSMOV = 2;
            SMDEP(1) = 0.0, SMDEP(2) = 240.0;
            SMVCUR(1, 1) = 0.4, SMVCUR(1, 2) = 0.1, SMVCUR(2, 1) = SMVCUR(2, 2) = 0.0;
        }
        const CAPMAT K = stiffness(controls(0, 1e-5), d);
        const CAPMAT D = stiffness(controls(1, 1e-13), d);
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j) {
                ASSERT_TRUE(std::isfinite(K(i, j)));
                EXPECT_NEAR(K(i, j), D(i, j), 2e-3 * std::sqrt(std::abs(D(i, i) * D(j, j))) + 5e-2)
                    << "code " << c.code << " beta " << c.beta << " moving " << c.moving << " K(" << i << ","
                    << j << ")";
            }
        NSMOV = 0;
    }
}

// In soil moving across the pile's deflection, along it and against it, the
// linearised lateral solution (the nodes' soil tangent the derivative of the
// spring Es(|v - m|) (v - m)) gives the head forces' and moments' changes
// of central differences of lateral solutions closed to 1e-13 in, within
// 0.2 % of the largest of their kind.
TEST_F(PileTangent, LinearisedSolutionInMovingSoilIsTheDerivative) {
    struct Move { double my0, mz0, my1, mz1; };  // at the ground and 20 ft down (nothing below 20 ft)
    const Move moves[] = {{0.0, 0.5, 0.0, 0.5}, {0.4, 0.1, 0.0, 0.0}, {-0.3, 0.2, -0.3, 0.2}};
    for (int code : {1, 4}) {
        for (const Move& m : moves) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", movement " << m.my0 << ", " << m.mz0);
            nonlinear_pile(code, 0.0, PI / 2, 2);
            NSMOV = 3;
            SMDEP(1) = 0.0, SMDEP(2) = 240.0, SMDEP(3) = 1200.0;
            SMVCUR(1, 1) = m.my0, SMVCUR(1, 2) = m.mz0, SMVCUR(2, 1) = m.my1, SMVCUR(2, 2) = m.mz1;
            SMVCUR(3, 1) = m.my1, SMVCUR(3, 2) = m.mz1;
            LateralControls ctl;
            ctl.maxitp = 1000;
            ctl.tollp = 1e-13;
            // Head values: y deflection and rotation, z deflection and rotation.
            const double head[4] = {0.3, 2e-3, -0.2, -1e-3}, step[4] = {1e-5, 1e-7, 1e-5, 1e-7};
            const auto solve = [&](const double (&v)[4], Llp3dWork& w) {
                w.pile = 1, w.report = &rep;
                w.yh = v[0], w.ry = v[1], w.zh = v[2], w.rz = v[3];
                int istat = 0;
                LLP3D(ctl, w, istat);
                ASSERT_EQ(istat, 0);
                ASSERT_EQ(rep.kerr, 0);
            };
            solve(head, *w);
            SLOTVEC dP;
            LatTangent lt;
            ASSERT_TRUE(LLPTAN(ctl, *w, dP, lt));
            double dF[2][4], dM[2][4], Fmax = 0.0, Mmax = 0.0;
            for (int k = 0; k < 4; ++k) {
                double vp[4], vm[4];
                for (int i = 0; i < 4; ++i) vp[i] = vm[i] = head[i];
                vp[k] += step[k], vm[k] -= step[k];
                auto wp = std::make_unique<Llp3dWork>(), wm = std::make_unique<Llp3dWork>();
                solve(vp, *wp);
                solve(vm, *wm);
                dF[0][k] = (wp->Fy - wm->Fy) / (2 * step[k]), dF[1][k] = (wp->Fz - wm->Fz) / (2 * step[k]);
                dM[0][k] = (wp->Ky - wm->Ky) / (2 * step[k]), dM[1][k] = (wp->Kz - wm->Kz) / (2 * step[k]);
                // Weighed as forces and moments per unit deflection: rotations times 120 in.
                const double lever = k % 2 == 1 ? 1.0 / 120.0 : 1.0;
                for (int p = 0; p < 2; ++p) {
                    Fmax = std::max(Fmax, std::abs(dF[p][k]) * lever);
                    Mmax = std::max(Mmax, std::abs(dM[p][k]) * lever);
                }
            }
            for (int p = 0; p < 2; ++p)
                for (int k = 0; k < 4; ++k) {
                    const double lever = k % 2 == 1 ? 120.0 : 1.0;
                    EXPECT_NEAR(lt.dF[p][k], dF[p][k], 2e-3 * Fmax * lever) << "dF plane " << p << " by " << k;
                    EXPECT_NEAR(lt.dM[p][k], dM[p][k], 2e-3 * Mmax * lever) << "dM plane " << p << " by " << k;
                }
            NSMOV = 0;
        }
    }
}

// A head at rest in soft clay, whose curve has an unbounded slope at zero
// movement: the tangent is finite, stiffer than at a deflected head, and
// resists (negative diagonal).
TEST_F(PileTangent, SoftClayAtRestHasABoundedTangent) {
    nonlinear_pile(1, 0.0, PI / 2, 2);
    CAPVEC rest, moved;
    rest.fill(0.0);
    moved.fill(0.0);
    moved(2) = 0.3;
    const CAPMAT K0 = stiffness(controls(0, 1e-5), rest);
    const CAPMAT K1 = stiffness(controls(0, 1e-5), moved);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) ASSERT_TRUE(std::isfinite(K0(i, j))) << i << "," << j;
    for (int i = 1; i <= 6; ++i) EXPECT_LT(K0(i, i), 0.0) << i;
    EXPECT_LT(K0(2, 2), K1(2, 2));
}

// A pile so stiff that it stays straight (240 in in 100 increments of 2.4 in,
// EI 2.9E15 lb-in2, on springs p = 50 y: k L^4 / (8 EI) = 7e-6) answers as a
// rigid one. Its springs act at z_i = 2.4 i in, i = 1 .. 100 (none at the
// ground line at the head, the tip's over half an increment):
//     sum w = 238.8 in, sum w z = 28,800 in2,
//     sum w z^2 = 2.4^3 (1^2 + ... + 99^2) + 1.2 x 240^2 = 4,608,230 in3,
// so a head deflected by y and turned by t (z-plane: the rotation about Y
// turns it the other way, z = w - t x) takes from the cap
//     -k (sum w y + sum w z t),  moment -k (sum w z y + sum w z^2 t).
// Every term within 1e-4 of the rigid pile's (the moment taken as EI times the
// head's second difference of the deflections made the moment's terms 2 %
// and 30 % too stiff here: that difference keeps few digits of a pile this
// stiff).
TEST_F(PileTangent, StiffPileHasTheRigidPilesTangent) {
    test::reset_py_model();
    test::one_pile(1.0, 2.4, 100);
    for (int c : {SP_EI1, SP_EI2}) SECTAB(1, 1, SEC_TOP + c) = SECTAB(1, 1, SEC_BOT + c) = 2.9e15;
    test::soil_layer(1, 12, 0.0, 1200.0);
    test::layer_value(SCK, 1, 50.0);
    NODESETUP();
    CORX(1) = XTOP(1) = 0.0;
    GROUND(1) = 0.0;
    ALPHA(1) = 0.0, BETA(1) = PI / 2, THETA(1) = 0.0, BATANG(1) = 0.0;
    KCONN(1) = KCONNZ(1) = 2;
    PMULT(1) = AXFAC(1) = 1.0;
    test::straight_head_curves(2.0e5, 1.0e7);
    PYSETUP();
    CAPVEC d;
    d.fill(0.0);
    d(2) = 1.2, d(3) = -0.4, d(5) = 2e-3, d(6) = -5e-3;
    const CAPMAT K = stiffness(controls(0, 1e-5), d);
    const double k = 50.0, s0 = 238.8, s1 = 28800.0, s2 = 4608230.0;
    struct Term { int i, j; double want; };
    const Term terms[] = {{2, 2, -k * s0}, {2, 6, -k * s1}, {6, 2, -k * s1}, {6, 6, -k * s2},
                          {3, 3, -k * s0}, {3, 5, k * s1},  {5, 3, k * s1},  {5, 5, -k * s2}};
    for (const Term& t : terms) EXPECT_NEAR(K(t.i, t.j), t.want, 1e-4 * std::abs(t.want)) << t.i << "," << t.j;
}

}  // namespace
}  // namespace zolan
