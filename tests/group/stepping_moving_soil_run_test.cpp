// Whole runs of a free cap on one pile whose soil moves (1.5 in along Y and
// 0.5 in along Z at the ground, nothing at 25 ft) under a dead load of
// 50 kips, in first load increments from 1 to 0.02. At a small factor the
// step's share of the dead load is a few hundred pounds while the moving
// soil pulls the pile with forces the size of the cap's tangent times its
// movement: a state is measured against both, so the fine steppings follow
// the soil to the state the one-step run reaches. Each stepping:
// - completes (the full load, every step accepted on the way);
// - ends at the one-step run's cap displacement, translations within 1e-4
//   of the largest translation and rotations within 1e-4 of the largest
//   rotation (the tolerance the stepping sweep uses for one state).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "control/control.h"
#include "group/cap_solver3d.h"
#include "group/group_services.h"
#include "support/names_file.h"
#include "support/seams.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

struct Answer {
    bool converged = false;
    double tconv = 0.0;
    CAPVEC U;
};

// The fixture with its first load increment set to dt (the minimum 0.01, or
// dt when smaller), run once; the answers its load case handed to the
// result pass.
std::vector<Answer> run_at(double dt, int& status) {
    std::string in = test::read_file(std::string(ZOLAN_FIXTURES_DIR) + "/stepping_moving_soil_free_cap3d.in");
    const std::string from = "1E-05 1E-05 0.25 0.01";
    const std::size_t at = in.find(from);
    EXPECT_NE(at, std::string::npos);
    in.replace(at, from.size(), "1E-05 1E-05 " + std::to_string(dt) + " " + std::to_string(std::min(dt, 0.01)));
    test::TempDir dir;
    test::write_file("case.in", in);
    auto names = test::default_names();
    names[5] = "case.in";
    test::write_names(names);
    test::Seams seams;
    std::vector<Answer> out;
    group_services.result3d = [&out](const SolveRequest& r, const Cap3dOutcome& o, int& istat) {
        out.push_back({o.converged, o.TCONV, o.U});
        return RESPASS3(r, o, istat);
    };
    status = IZOLAN(2);
    return out;
}

TEST(SteppingMovingSoil, FineSteppingsFollowTheSoilToTheOneStepState) {
    int status = -1;
    const std::vector<Answer> one = run_at(1.0, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_TRUE(one[0].converged);
    const CAPVEC& U1 = one[0].U;
    // The cap follows the soil: about 1.5 in along Y and 0.5 in along Z at
    // the ground (the pile's head sits at the ground).
    // (U: X down, Y, Z, then the rotations about X, Y and Z.)
    EXPECT_NEAR(U1(2), 1.5, 0.05);
    EXPECT_NEAR(U1(3), 0.5, 0.05);
    const double dmax = std::max({std::abs(U1(1)), std::abs(U1(2)), std::abs(U1(3))});
    const double rmax = std::max({std::abs(U1(4)), std::abs(U1(5)), std::abs(U1(6))});
    for (double dt : {0.2, 0.05, 0.02}) {
        SCOPED_TRACE("first increment " + std::to_string(dt));
        const std::vector<Answer> a = run_at(dt, status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_TRUE(a[0].converged);
        EXPECT_DOUBLE_EQ(a[0].tconv, 1.0);
        for (int k : {1, 2, 3}) EXPECT_NEAR(a[0].U(k), U1(k), 1.0e-4 * dmax) << "slot " << k;
        for (int k : {4, 5, 6}) EXPECT_NEAR(a[0].U(k), U1(k), 1.0e-4 * rmax) << "slot " << k;
    }
}

}  // namespace
}  // namespace zolan
