// The flexible cap's answer does not depend on its stepping, nor on the
// analyses before it: tests/fixtures/nine_piles_slab_stepping3d.in, nine
// 18-in pipes 60 ft long at 6 ft under an 18 x 18 x 3 ft slab in soft clay
// over sand. Case 1 loads each pile with 100 kips where it stands: the nine
// equal piles under equal loads at their own points settle alike, the slab
// moves down as a rigid body, bends nowhere and turns by round-off. Case 2
// pushes the slab down, across and turns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "control/control.h"
#include "flexcap/slab_analysis.h"
#include "flexcap/slab_report.h"
#include "support/names_file.h"
#include "support/seams.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

const std::string FIXTURE = std::string(ZOLAN_FIXTURES_DIR) + "/nine_piles_slab_stepping3d.in";
const std::string STEPPING = "1E-05 1E-05 0.25 0.01";  // tolerances, DT and DTMIN

using Heads = std::vector<double>;  // 6 per pile point, cap axes

// The final head displacements of every slab analysis of a whole run of
// `input`, each analysis run `times` times over in a row; and the run's
// status file.
std::vector<Heads> run(const std::string& input, int times, std::string& status) {
    test::TempDir dir;
    test::Seams seams;
    test::write_case(input);
    std::vector<Heads> out;
    group_services.flexcap = [&](const SolveRequest& rq, int& ISTAT) {
        for (int k = 0; k < times && ISTAT == 0; ++k) {
            FLEXCAP(rq, ISTAT);
            Heads h;
            for (int r = 1; r <= SLBEND.nheads; ++r)
                for (int i = 1; i <= 6; ++i) h.push_back(SLBEND.heads(i, r));
            out.push_back(h);
        }
    };
    EXPECT_EQ(IZOLAN(2), 0);
    status = test::read_file("status.txt");
    return out;
}

// In one step and in twenty, the analysis completes at one state: the nine
// heads settle alike (the slab moves as a rigid body, within the slab's
// test, 1E-4 of its movement), sideways and turning by nothing, and the two
// steppings leave each head within 1E-4 of that settlement of the other.
TEST(SlabSteppingRun, FineSteppingCompletesAtTheStateOfOneStep) {
    std::vector<Heads> seen;
    for (const char* dt : {"1.0", "0.05"}) {
        SCOPED_TRACE(dt);
        std::string input = test::read_file(FIXTURE), status;
        input.replace(input.find(STEPPING), STEPPING.size(), std::string("1E-05 1E-05 ") + dt + " 0.01");
        const std::vector<Heads> heads = run(input, 1, status);
        EXPECT_NE(status.find("LOAD CASE :     1\n      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED"),
                  std::string::npos)
            << status;
        ASSERT_EQ(heads.size(), 2u);
        ASSERT_EQ(heads[0].size(), 54u);
        const double w = heads[0][0];  // settlement of pile 1 (X down)
        EXPECT_GT(w, 0.0);
        for (int r = 0; r < 9; ++r) {
            EXPECT_NEAR(heads[0][6 * r], w, 1e-4 * w) << "pile " << r + 1;
            for (int i = 1; i < 3; ++i) EXPECT_NEAR(heads[0][6 * r + i], 0.0, 1e-4 * w) << "pile " << r + 1;
            for (int i = 3; i < 6; ++i) EXPECT_NEAR(heads[0][6 * r + i], 0.0, 1e-4 * w / 216.0) << "pile " << r + 1;
        }
        seen.push_back(heads[0]);
    }
    ASSERT_EQ(seen.size(), 2u);
    for (std::size_t i = 0; i < seen[0].size(); i += 6)
        EXPECT_NEAR(seen[1][i], seen[0][i], 1e-4 * seen[0][0]) << "pile " << i / 6 + 1;
}

// A slab analysis run again right after itself answers to the last bit as
// the first time: it starts its piles from rest, never from the states the
// analysis before it left them in. The soil moves 1 in along Y at the
// ground line, nothing 25 ft down (control integer 18, KJ2, and the soil
// movement's section added), so that a pile's first solution of an
// analysis is not at rest and shows, in the last bits of its closure, where
// it started.
TEST(SlabSteppingRun, AnalysisRunAgainAnswersAsTheFirstTime) {
    std::string input = test::read_file(FIXTURE), status;
    const std::string controls = "1 3 0 1 0 0 0 1 0 0 0 0 0 0 1 1 0 0 0 0";
    ASSERT_NE(input.find(controls), std::string::npos);
    input.replace(input.find(controls), controls.size(), "1 3 0 1 0 0 0 1 0 0 0 0 0 0 1 1 0 1 0 0");
    input += "SOIL MOVEMENT\n2\n0.0 1.0 0.0\n25.0 0.0 0.0\n";
    const std::vector<Heads> heads = run(input, 2, status);
    ASSERT_EQ(heads.size(), 4u);
    for (std::size_t a = 0; a < heads.size(); a += 2) {
        ASSERT_EQ(heads[a].size(), 54u) << "analysis " << a / 2 + 1;
        EXPECT_EQ(heads[a + 1], heads[a]) << "analysis " << a / 2 + 1;
    }
}

}  // namespace
}  // namespace zolan
