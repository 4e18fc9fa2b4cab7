// The plane cap model against its space twin (tests/fixtures/twin_tangent_*):
// plane rows at Y = -3 ft (one pile battered 1H:4V towards -Y), 0 (two
// piles) and +3 ft (one pile); in space the same four piles at (Y, Z) =
// (-3, 0) (battered alike), (0, -2.25), (0, 2.25) and (3, 0) ft. Fixed
// heads at the origin's level, piles 20 ft long so stiff (EI 2.9E14 lb-in2)
// that they stay all but straight, the outer ones on p = 1,000 y up to
// 100 lb/in at 0.1 in and flat beyond, the inner on p = 50 y, axial springs
// of 1E5 lb/in, depths taken vertically (KBATAD 1). No load moves a pile out
// of the plane, so each plane row is its twin piles exactly, and in the
// plane's slots (X, Y, rotation about Z: the space model's slots 1, 2 and 6)
// the two models must give the same forces and the same tangent, the
// plane's in the sense of the load, the space's of the forces the piles put
// on the cap:
//     F2(i) = -F3(s_i),   J2(i, j) = -K3(s_i, s_j),   s = (1, 2, 6).
// The plane tangent once came from central differences of its forces over
// 1e-5 in and 1e-8 rad; the head moment of a pile this stiff is EI times a
// curvature read from deflections of an inch, good to a few lb-in, so the
// differences were off by up to 40 % in the moment row (J(3, 3) 2.9E9 where
// the pile's springs give 2.4E9) and the plane model refused, as a loss of
// stability, loads its twin carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "control/control.h"
#include "group/cap_solver2d.h"
#include "group/cap_solver3d.h"
#include "group/group_services.h"
#include "group/pile_row_loops.h"
#include "model/warm_tables.h"
#include "pile/pile_response.h"
#include "support/names_file.h"
#include "support/seams.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

// A cap state in the plane's slots: X (down), Y (in), rotation about Z (rad).
struct State { double x, y, rz; };

// The cap states of the table: with the axial springs idle but for the
// couple of the rotation, and with the piles carrying about 1E5 lb each
// (X 1 in and more), in either sense of Y; the heads' deflections put
// nodes of the outer piles on both branches of their curves.
const State kStates[] = {
    {0.0, 0.53, -2.7e-3},      // 40 kips along Y alone
    {0.0, -0.25, 1.1e-3},      // the other sense
    {0.25, 1.55, -8.3e-3},     // 100 kips down, 40 along Y
    {1.414, 7.178, -3.1e-2},   // 400 kips down, 160 along Y (the first case's answer)
    {1.0, 0.0, 0.0},           // axial load alone: the battered pile's coupling
};

// What one model gives in a whole run: its forces and tangent in the
// plane's slots at every state of the table, and each analysis's outcome.
struct Twin {
    int status = -1;
    std::vector<std::array<double, 3>> F;
    std::vector<std::array<std::array<double, 3>, 3>> J;
    std::vector<std::array<double, 3>> U;
    std::vector<bool> converged;
};

CAPVEC cap_state(const State& s, bool plane) {
    CAPVEC U;
    U.fill(0.0);
    U(1) = s.x, U(2) = s.y, U(plane ? 3 : 6) = s.rz;
    return U;
}

// The model of `fixture` run whole; after the result pass of its first
// analysis, the forces and tangent of the iteration's stage at each state,
// every pile started from rest.
Twin run_twin(const char* fixture, bool plane) {
    test::TempDir dir;
    test::Seams seams;
    Twin t;
    const int s[3] = {1, 2, plane ? 3 : 6};
    const auto at_states = [&] {
        if (!t.F.empty()) return;
        for (const State& st : kStates) {
            int istat = 0;
            WARMCLEAR();
            const PileControls c = pile_controls(0, 1, 0);
            const CAPVEC U = cap_state(st, plane);
            const CAPVEC F = plane ? FVEC2D(c, U, istat) : FVEC(c, U, istat);
            CAPMAT K;
            K.fill(0.0);
            if (plane) {
                const MAT3 J = STIFF2D(c, U, istat);
                for (int i = 1; i <= 3; ++i)
                    for (int j = 1; j <= 3; ++j) K(i, j) = J(i, j);
            } else {
                K = STIFF(c, U, istat);
            }
            EXPECT_EQ(istat, 0);
            const double sense = plane ? 1.0 : -1.0;
            std::array<double, 3> f;
            std::array<std::array<double, 3>, 3> k;
            for (int i = 0; i < 3; ++i) {
                f[i] = sense * F(s[i]);
                for (int j = 0; j < 3; ++j) k[i][j] = sense * K(s[i], s[j]);
            }
            t.F.push_back(f);
            t.J.push_back(k);
        }
    };
    group_services.result2d = [&](const SolveRequest& r, const Cap2dOutcome& o, int& ISTAT) {
        t.U.push_back({o.U(1), o.U(2), o.U(3)});
        t.converged.push_back(o.converged);
        const SolveAnswer a = RESPASS2(r, o, ISTAT);
        at_states();
        return a;
    };
    group_services.result3d = [&](const SolveRequest& r, const Cap3dOutcome& o, int& ISTAT) {
        t.U.push_back({o.U(1), o.U(2), o.U(6)});
        t.converged.push_back(o.converged);
        const SolveAnswer a = RESPASS3(r, o, ISTAT);
        at_states();
        return a;
    };
    test::write_file("twin.in", test::read_file(std::string(ZOLAN_FIXTURES_DIR) + "/" + fixture));
    auto names = test::default_names();
    names[5] = "twin.in";
    test::write_names(names);
    t.status = IZOLAN(2);
    return t;
}

// At every state the plane model's forces and tangent are its twin's. The
// two evaluate the same pile, closed from rest to a thousandth of the pile
// tolerance (1e-8 in), and linearise it alike, so they differ by that
// closure and by rounding alone: a force by less than the force of its own
// slot's stiffness over 1e-6 in (1e-8 rad for the moment, whose rounding in
// these stiff piles is a few lb-in), a tangent entry by less than 1e-6 of
// the geometric mean of its two diagonal terms (the plane model's central
// differences over 1e-5 in and 1e-8 rad missed by 0.09 to 17 times it at
// these states).
TEST(PlaneTangentTwin, ForcesAndTangentAreTheSpaceTwins) {
    const Twin p = run_twin("twin_tangent_rows2d.in", true);
    const Twin q = run_twin("twin_tangent_piles3d.in", false);
    ASSERT_EQ(p.status, 0);
    ASSERT_EQ(q.status, 0);
    ASSERT_EQ(p.J.size(), std::size(kStates));
    ASSERT_EQ(q.J.size(), std::size(kStates));
    const double eps[3] = {1e-6, 1e-6, 1e-8};
    for (std::size_t n = 0; n < std::size(kStates); ++n) {
        SCOPED_TRACE(testing::Message() << "state " << n + 1);
        const auto& J = p.J[n];
        for (int i = 0; i < 3; ++i) {
            ASSERT_GT(J[i][i], 0.0) << i;
            EXPECT_NEAR(p.F[n][i], q.F[n][i], J[i][i] * eps[i]) << "force " << i + 1;
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(J[i][j], q.J[n][i][j], 1e-6 * std::sqrt(J[i][i] * J[j][j])) << i + 1 << ", " << j + 1;
        }
    }
}

// Both twins carry both load cases (400 kips down and 160 along Y at the
// origin, then given at the cap's top, 3 ft above it) to the same cap
// displacement. Each accepts the iterate whose increment falls below 1e-5
// of the whole; with nodes of the outer piles at the kinks of their curves
// the last iterates swing by up to 4e-5 of the whole (the run log's ErrDsp
// 2.7E-5, 4.0E-5, 4.4E-6 and ErrRot 4.1E-5, 7.9E-5, 8.8E-6), a few times
// that apart in the two models, so the answers agree to 1e-3 of the largest
// displacement of their kind (the old plane model stopped at 25 % and 16 %).
TEST(PlaneTangentTwin, BothTwinsCarryTheLoads) {
    const Twin p = run_twin("twin_tangent_rows2d.in", true);
    const Twin q = run_twin("twin_tangent_piles3d.in", false);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(q.status, 0);
    ASSERT_EQ(p.U.size(), 2u);
    ASSERT_EQ(q.U.size(), 2u);
    for (std::size_t a = 0; a < 2; ++a) {
        SCOPED_TRACE(testing::Message() << "load case " << a + 1);
        EXPECT_TRUE(p.converged[a]);
        EXPECT_TRUE(q.converged[a]);
        const double d = std::max(std::abs(q.U[a][0]), std::abs(q.U[a][1]));
        EXPECT_NEAR(p.U[a][0], q.U[a][0], 1e-3 * d);
        EXPECT_NEAR(p.U[a][1], q.U[a][1], 1e-3 * d);
        EXPECT_NEAR(p.U[a][2], q.U[a][2], 1e-3 * std::abs(q.U[a][2]));
    }
}

}  // namespace
}  // namespace zolan
