// A plane group of three rows of 610 mm pipes whose sections were typed in
// metres (610 m pipes 18 m long in sand over stiff clay, one row battered
// 1H:4V; a units mistake): each pile is a rigid body on its springs, and
// its bending stiffness EI/h^3 (1E19 kN/m) stands some 1E14 times above its
// node springs, so that the round-off of its finite differences leaves its
// head moments known to a ten-thousandth. The cap iteration, asked for a
// change of 1E-5 of the movement, went on changing by that round-off: steps
// failed, paths were followed, and a factor that fell by round-off between
// two balanced states was read as a limit ("8 STABILITY LOST AT" 70 or 93 %
// in some steppings, "2 SOLUTION AT 94 %" in another, completed in the
// rest), under a dead load the group carries on its first springs. Every
// stepping must carry both cases to the answer of the same group with
// sections 10,000 times less stiff in bending: still rigid against the
// soil (its answer the same to six digits for any stiffness from there up
// to where round-off enters), and solved without round-off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/control.h"
#include "group/cap_solver2d.h"
#include "group/group_services.h"
#include "support/names_file.h"
#include "support/seams.h"
#include "support/steppings.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

struct Analysis {
    bool converged = false;
    CAPVEC U;
};

std::vector<Analysis> run(const std::string& text, int& status, std::string& results) {
    test::TempDir dir;
    test::Seams seams;
    std::vector<Analysis> out;
    group_services.result2d = [&](const SolveRequest& r, const Cap2dOutcome& o, int& ISTAT) {
        out.push_back({o.converged, o.U});
        return RESPASS2(r, o, ISTAT);
    };
    test::write_file("pipes.in", text);
    auto names = test::default_names();
    names[5] = "pipes.in";
    test::write_names(names);
    status = IZOLAN(2);
    results = test::read_file("results.txt");
    return out;
}

TEST(StiffSectionsRun, PipesTypedInMetresCarryTheirLoadsInEveryStepping) {
    const std::string text = test::read_file(std::string(ZOLAN_FIXTURES_DIR) + "/pipes_typed_in_metres2d.in");
    const std::string section = "7.7E7 23831.0 1.0633E9";
    std::string rigid = text;
    ASSERT_NE(rigid.find(section), std::string::npos);
    rigid.replace(rigid.find(section), section.size(), "7.7E7 23831.0 1.0633E5");
    int status = -1;
    std::string results;
    const std::vector<Analysis> ref = run(rigid, status, results);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(ref.size(), 2u);
    for (const double dt : test::kSteps) {
        SCOPED_TRACE(testing::Message() << "first increment " << dt);
        const std::vector<Analysis> a =
            run(test::with_first_increment(text, "1.0E-5 1.0E-6 0.25 0.01", dt), status, results);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(results.find("DO NOT BALANCE"), std::string::npos);
        ASSERT_EQ(a.size(), 2u);
        for (std::size_t c = 0; c < a.size(); ++c) {
            EXPECT_TRUE(a[c].converged) << "case " << c + 1;
            // Translations and the rotation levered by the farthest head
            // (2 m out), against the rigid twin's
            // movement: within the round-off the 610 m pipes carry, a few
            // thousandths (their answer moves by that between steppings).
            const double reach = 2.0;
            const double size = std::abs(ref[c].U(1)) + std::abs(ref[c].U(2)) + reach * std::abs(ref[c].U(3));
            ASSERT_GT(size, 0.0);
            for (int k = 1; k <= 3; ++k)
                EXPECT_NEAR((k == 3 ? reach : 1.0) * a[c].U(k), (k == 3 ? reach : 1.0) * ref[c].U(k), 5e-3 * size)
                    << "case " << c + 1 << ", slot " << k;
        }
    }
}

}  // namespace
}  // namespace zolan
