// The rigid-cap referee of the load stepping (tests/support/rigid_cap_referee)
// against hand answers: a linear group with the P-delta of its vertical load
// in closed form, the kink group of the stepping fixtures, the limits of a
// snap, a lateral and an axial plateau, a soil movement the group follows
// past a plateau, and the P-delta of a group turning under 400 kips. Each in
// the plane form and the space form, which must agree.
//
// The groups stand on the layout of the stepping fixtures: outer piles at
// Y = -+36 in, the inner pair at Y = 0 (in space at Z = -+27 in), heads at
// the origin on the ground line, 240 in long. On n increments of h the
// springs act at z_i = i h, i = 1 .. n, the tip's over h / 2, so a pile's
// springs act over L = (n - 1/2) h with the moments S1 = sum w z and
// S2 = sum w z^2:
//   n = 100 (h = 2.4 in): L = 238.8 in, S1 = 28,800 in2, S2 = 4,608,230.4 in3;
//   n = 40 (h = 6 in): L = 237 in, S1 = 6^2 (1 + .. + 39) + 3 x 240 = 28,800 in2,
//     S2 = 6^3 (1^2 + .. + 39^2) + 3 x 240^2 = 216 x 20,540 + 172,800 = 4,609,440 in3.
#include "support/rigid_cap_referee.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zolan::test {
namespace {

const Pwl kEpp{{0.0, 0.1}, {0.0, 100.0}, true};                // 1,000 y up to 100 lb/in, then flat
const Pwl kSoft{{0.0, 0.1, 0.3}, {0.0, 100.0, 50.0}, true};    // ... falling to 50 lb/in at 0.3 in
const Pwl kStiff{{0.0, 100.0}, {0.0, 100000.0}, true};          // 1,000 y
const Pwl kSoft50{{0.0, 100.0}, {0.0, 5000.0}, true};           // 50 y
const Pwl kAxial9{{-1.0, 0.0, 1.0}, {-1.0e9, 0.0, 1.0e9}};      // 1.0E9 lb/in
const Pwl kAxial5{{-100.0, 0.0, 100.0}, {-1.0e7, 0.0, 1.0e7}};  // 1.0E5 lb/in

// The stepping fixtures' layout: outer rows on `outer`, the inner pair on `inner`.
RefGroup layout(bool plane, const Pwl& outer, const Pwl& inner, const Pwl& axial, int n) {
    return rigid_group(plane, {{-36.0, {0.0}, outer}, {0.0, {-27.0, 27.0}, inner}, {36.0, {0.0}, outer}}, axial,
                       240.0, n);
}

RefState state_at(RefGroup g, double t) {
    RigidCapReferee r(g);
    EXPECT_TRUE(r.follow(t));
    EXPECT_GT(r.limit(), t);
    return r.at(t);
}

double limit_of(RefGroup g) {
    RigidCapReferee r(g);
    EXPECT_TRUE(r.follow(2.0));
    return r.limit();
}

// A group on straight springs under 400 kips down and 40 kips along Y at
// the origin, n = 40: outer p = 1,000 y, inner 50 y (k = 2 (1,000) + 2 (50)
// = 2,100 lb/in2), axial 1.0E9 lb/in (A = 2 x 1.0E9 x 36^2 = 2.592E12
// lb-in). The piles' axial forces sum to the 400 kips whatever the turn w
// (the outer pair's changes cancel), so the P-delta takes (400,000 x 240) w
// off the cap's resistance to turning:
//   k L y + k S1 w = H,   k S1 y + (k S2 + A - 400,000 x 240) w = 0;
//   yy = 2,100 x 237 = 497,700; yw = 2,100 x 28,800 = 6.048E7;
//   ww = 2,100 x 4,609,440 + 2.592E12 - 9.6E7 = 2.6015838E12:
//   y = H ww / (yy ww - yw^2) = 40,000 x 2.6015838E12 / (1.2948083E18
//   - 3.6578E15) = 0.08059739 in; w = -yw y / ww = -1.873678E-6 rad;
//   UX = 400,000 / (4 x 1.0E9) = 1.0E-4 in.
TEST(RigidCapReferee, LinearGroupInClosedForm) {
    const double yy = 2100.0 * 237, yw = 2100.0 * 28800, ww = 2100.0 * 4609440 + 2.592e12 - 400000.0 * 240;
    const double y = 40000.0 * ww / (yy * ww - yw * yw), w = -yw * y / ww;
    for (bool plane : {true, false}) {
        SCOPED_TRACE(plane ? "plane" : "space");
        RefGroup g = layout(plane, kStiff, kSoft50, kAxial9, 40);
        g.load = {400000.0, 40000.0, 0, 0, 0, 0};
        const RefState s = state_at(g, 1.0);
        EXPECT_NEAR(y, 0.08059739, 1e-8);
        EXPECT_NEAR(s.u[1], y, 1e-9 * y);
        EXPECT_NEAR(s.u[5], w, 1e-9 * std::abs(w));
        EXPECT_NEAR(s.u[0], 1.0e-4, 1e-12);
        for (int a : {2, 3, 4}) EXPECT_NEAR(s.u[a], 0.0, 1e-15);  // round-off of the symmetric group
    }
}

// The kink group of the stepping fixtures (n = 100, axial 1.0E9 lb/in, no
// vertical load), its hand deflections (stepping_table_run_test.cpp): 40
// kips along Y at the origin move the cap 0.0799882 in (every spring on the
// rising part of its curve), 80 kips 1.350533 in (the outer pair on its
// plateau all along, the tips 0.0009 in behind).
TEST(RigidCapReferee, KinkGroupAsByHand) {
    for (bool plane : {true, false})
        for (const auto& [H, y] : {std::pair{40000.0, 0.0799882}, std::pair{80000.0, 1.350533}}) {
            SCOPED_TRACE(::testing::Message() << (plane ? "plane " : "space ") << H);
            RefGroup g = layout(plane, kEpp, kSoft50, kAxial9, 100);
            g.load = {0, H, 0, 0, 0, 0};
            EXPECT_NEAR(state_at(g, 1.0).u[1], y, 1e-6);
        }
}

// Limits, n = 100, axial 1.0E9 lb/in, loads along Y at the depth of the
// springs' resultant S1 / L = 120.603 in (MZ = 120.603 FY at the origin: the
// cap does not turn):
// - snap: outer pair softening, inner 50 y, 60 kips: the peak is at 0.1 in,
//   2 (100) L + 2 (50 x 0.1) L = 210 L = 50,148 lb: 50,148 / 60,000 = 0.835800;
// - lateral plateau: four piles 1,000 y to 100 lb/in, 120 kips: 4 (100) L
//   = 95,520 lb: 0.796000;
// - axial plateau: four piles rising to 100 kips at 0.1 in, 500 kips down:
//   0.8 (followed along UX).
TEST(RigidCapReferee, LimitsAsByHand) {
    const double at = 28800.0 / 238.8;
    const Pwl axial_epp{{-0.1, 0.0, 0.1}, {-100000.0, 0.0, 100000.0}};
    for (bool plane : {true, false}) {
        SCOPED_TRACE(plane ? "plane" : "space");
        RefGroup snap = layout(plane, kSoft, kSoft50, kAxial9, 100);
        snap.load = {0, 60000.0, 0, 0, 0, at * 60000.0};
        EXPECT_NEAR(limit_of(snap), 210.0 * 238.8 / 60000.0, 1e-9);
        RefGroup epp = layout(plane, kEpp, kEpp, kAxial9, 100);
        epp.load = {0, 120000.0, 0, 0, 0, at * 120000.0};
        EXPECT_NEAR(limit_of(epp), 0.796, 1e-9);
        RefGroup axial = layout(plane, kSoft50, kSoft50, axial_epp, 100);
        axial.load = {500000.0, 0, 0, 0, 0, 0};
        axial.lead = 0;
        EXPECT_NEAR(limit_of(axial), 0.8, 1e-9);
    }
}

// Soil moving 0.5 in along Y from the ground line down to 121.2 in (none
// below), four piles 1,000 y to 100 lb/in (n = 100), axial 1.0E9 lb/in, the
// cap free and unloaded. The top 50 nodes (weights 120 in, sum w z = 2.4^2
// (1 + .. + 50) = 7,344 in2, sum w z^2 = 2.4^3 (1^2 + .. + 50^2) = 593,395.2
// in3) stand in the movement m = 0.5 t, the rest (118.8 in, 21,456 in2)
// below it. For t = 0.3 every spring is on its rising part: with k = 4,000
// (four piles) and A = 2.592E12 lb-in,
//   k (238.8 y + 28,800 w) = k 120 m,  k (28,800 y + 4,608,230.4 w) + A w = k 7,344 m:
//   y = 0.0755755 in, w = -1.6472E-6 rad (m = 0.15 in).
// At t = 1 the bottom springs stand on their plateau (400 lb/in in all) and
// the top ones on their rising part:
//   k (120 y + 7,344 w - 120 m) + 400 x 118.8 = 0,
//   k (7,344 y + 593,395.2 w - 7,344 m) + 400 x 21,456 + A w = 0:
//   y = 0.401134 in, w = -2.1886E-6 rad (m = 0.5 in; the top springs at
//   0.0989 to 0.0991 in behind the soil, the bottom ones 0.4006 in ahead).
TEST(RigidCapReferee, SoilMovementFollowedPastAPlateau) {
    for (bool plane : {true, false}) {
        SCOPED_TRACE(plane ? "plane" : "space");
        RefGroup g = layout(plane, kEpp, kEpp, kAxial9, 100);
        g.mdep = {0.0, 121.2};
        g.mvy = {0.5, 0.5};
        g.mvz = {0.0, 0.0};
        RigidCapReferee r(g);
        ASSERT_TRUE(r.follow(1.0));
        EXPECT_EQ(r.limit(), INFINITY);
        EXPECT_NEAR(r.at(0.3).u[1], 0.0755755, 1e-7);
        EXPECT_NEAR(r.at(0.3).u[5], -1.6472e-6, 1e-10);
        EXPECT_NEAR(r.at(1.0).u[1], 0.401134, 1e-6);
        EXPECT_NEAR(r.at(1.0).u[5], -2.1886e-6, 1e-10);
    }
}

// The kink group on axial springs of 1.0E5 lb/in (n = 100) under 400 kips
// down and 160 kips along Y turns by w = -0.064 rad, and the P-delta of its
// piles, 400 kips x 240 in x w, takes a fifth off its resistance to turning:
// an independent path-following of the same group with the same P-delta
// (a three-slot Newton of the plane group, steps of 0.005 of the load)
// reached UY = 13.0792 in (13.0796 in the engine's space model, whose piles
// bend a little); without the P-delta the cap would move 10.99 in.
TEST(RigidCapReferee, PDeltaOfATurningGroup) {
    for (bool plane : {true, false}) {
        SCOPED_TRACE(plane ? "plane" : "space");
        RefGroup g = layout(plane, kEpp, kSoft50, kAxial5, 100);
        g.load = {400000.0, 160000.0, 0, 0, 0, 0};
        g.most = 0.05;  // no limit to find: larger steps
        const RefState s = state_at(g, 1.0);
        EXPECT_NEAR(s.u[1], 13.0792, 1e-4);
        EXPECT_NEAR(s.u[0], 1.0, 1e-9);  // 400,000 / (4 x 1.0E5)
        EXPECT_NEAR(s.u[5], -0.06438, 1e-5);
    }
}

}  // namespace
}  // namespace zolan::test
