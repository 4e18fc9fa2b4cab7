// Whole runs of a free-head pile that forms a plastic hinge in soil of no
// capacity: 60 ft of 24 in section (EI 7.3931E10 lb-in2) on straight springs
// of 1,000 lb/in per in below the head, with a bilinear moment-curvature
// curve, 5,000 kip-in at 6.763E-5 /in, then 6,000 kip-in (Mp) at 1.676E-4
// /in, flat beyond. Under 180 kips at the head the moment reaches Mp (at
// about 150 kips) and the section yields, but a hinge is no mechanism here:
// the part above it turns about it against its springs, so every load has an
// equilibrium state, and the run must find it, in the space model (a user
// set, tests/fixtures/hinge_pile3d.in) and the plane model (the curves of the
// cross section, hinge_pile2d.in) alike.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "model/result_tables.h"
#include "support/fixed_run.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

namespace fs = std::filesystem;

// Along-pile record columns (both models) and the pile's mesh.
constexpr int MOMENT = 9, SHEAR = 12, REACTION = 15, RIGIDITY = 20;
constexpr int HEAD = 4, TIP = 104;  // record rows of the head and the tip: 100 increments
constexpr double H = 7.2;           // increment, in: 60 ft / 100

// The curve: Mp and the curvature where the flat begins.
constexpr double MP = 6.0e6, PHI_FLAT = 1.67630491342283e-4;

// The run completes with the hinge's moment at Mp, never above, its
// curvature past the start of the flat; the head's shear is the load; and
// the soil reactions above the hinge hold the load and Mp about it.
TEST(PlasticHingeRuns, HingeInLinearSoilClosesOnItsEquilibrium) {
    struct Case {
        const char* file;
        double load;  // lbs along Y at the head
    };
    const Case cases[] = {{"hinge_pile3d.in", 180000.0}, {"hinge_pile2d.in", 180000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempDir dir;
        test::write_file("source.in", test::read_file(fs::path(ZOLAN_FIXTURES_DIR) / c.file));
        ASSERT_EQ(test::run_at_fixed_time("source.in", "hinge.in"), 0);
        int completed = 0;
        EXPECT_EQ(test::unfinished_lines(test::read_file("status.txt"), &completed), "");
        EXPECT_EQ(completed, 1);

        // 1. The largest moment along the pile is Mp, at a node whose
        //    curvature Mp / EI lies on the flat: the hinge.
        int k = HEAD;
        for (int row = HEAD; row <= TIP; ++row)
            if (std::abs(RESCUR.eff(1, row, MOMENT)) > std::abs(RESCUR.eff(1, k, MOMENT))) k = row;
        const double Mk = RESCUR.eff(1, k, MOMENT);
        EXPECT_NEAR(std::abs(Mk), MP, 1e-9 * MP);
        EXPECT_GT(MP / RESCUR.eff(1, k, RIGIDITY), PHI_FLAT);
        EXPECT_GT(k, HEAD + 5);
        EXPECT_LT(k, HEAD + 20);  // within 12 ft of the head

        // 2. The head's shear is the load, to the cap's closure: a cap
        //    displacement tolerance of 1E-5 in times its lateral stiffness
        //    (below 1.3E5 lb/in, the elastic pile's) leaves under 2 lbs.
        EXPECT_NEAR(RESCUR.eff(1, HEAD, SHEAR), c.load, 2.0);

        // 3. Moments about the hinge of the part above it: the load at the
        //    head's lever (k - 4) h, less each node's reaction p h (the
        //    head's is 0: no spring there) at its lever (k - m) h, plus the
        //    head's moment, is the hinge's moment. The difference equations
        //    (M(m-1) - 2 M(m) + M(m+1)) / h^2 = p(m) summed twice from the
        //    head give it node by node.
        double about = RESCUR.eff(1, HEAD, MOMENT) + c.load * (k - HEAD) * H;
        for (int m = HEAD + 1; m < k; ++m) about -= RESCUR.eff(1, m, REACTION) * H * (k - m) * H;
        EXPECT_NEAR(about, Mk, 1e-6 * MP);
    }
}

}  // namespace
}  // namespace zolan
