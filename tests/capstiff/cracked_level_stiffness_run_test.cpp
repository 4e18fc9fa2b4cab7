// Whole runs of the cap stiffness at two load levels. First (factors 0.5 and 1.0 of
// 2,000 kN down, 400 kN along Y and, in space, 200 kN along Z) on the 1.5 m
// drilled shaft of tests/fixtures/cracked_shaft3d.in and cracked_shaft2d.in,
// whose nonlinear section brings straight moment-curvature curves
// M = EI/4 phi about axis 1 and M = EI/2 phi about axis 2 (gross EI
// 3.0E7 x 0.248505 = 7.45515E6 kN-m2). The lateral solution bends the shaft
// with these cracked rigidities at every node, so the head stiffness handed
// to a frame model must be that of the independent twin: the same shaft with
// an elastic section of inertias I/4 and I/2. The twin keeps its EI at the
// ghost nodes beyond head and tip, where the curves do not reach; the two
// stay within 0.2 % (the runs give 1.1E-4 in space, 1.6E-4 in the plane).
// With a curve at the gross EI the shaft has the stiffness of the gross
// elastic section, and the cracked shaft is far softer than that
// (K22 1.435E5 against 2.514E5 kN/m at the first level). Then the torsion a
// pinned head hands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "control/control.h"
#include "support/cracked_shaft.h"
#include "support/names_file.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

namespace fs = std::filesystem;
using Mat = std::vector<std::vector<double>>;

std::string fixture(const char* name) { return test::read_file(fs::path(ZOLAN_FIXTURES_DIR) / name); }

std::string swap_in(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The fixture turned into a stiffness case at levels 0.5 and 1.0, with the
// equivalent-stiffness file asked for (control integer 8).
std::string at_levels(std::string text, const std::string& block) {
    text = swap_in(text, block + "\n0 0 0 0 0 0 0 0", "STIFFNESS AT LEVELS\n0 11 0 0 0 0 0 0");
    text = swap_in(text, "0\n0\nLOAD COMBINATIONS", "0\n2\n0.5\n1.0\nLOAD COMBINATIONS");
    return swap_in(text, " 0 0 0 0 0 0 0 0 0 0 0 0 1 1", " 0 0 0 0 0 1 0 0 0 0 0 0 1 1");
}

// The curves at the gross EI: moments four and two times the cracked ones.
std::string gross_curves(std::string text) {
    text = swap_in(text, "1863.7875 1.0E-3", "7455.15 1.0E-3");
    text = swap_in(text, "186378.75 0.1", "745515.0 0.1");
    if (text.find("3727.575 1.0E-3") != std::string::npos) {
        text = swap_in(text, "3727.575 1.0E-3", "7455.15 1.0E-3");
        text = swap_in(text, "372757.5 0.1", "745515.0 0.1");
    }
    return text;
}

// The level matrices of the results file: n rows "i K(i, 1) .. K(i, n)"
// after each "* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *" and its DOF line.
std::vector<Mat> level_matrices(const std::string& input, int n) {
    test::TempDir dir;
    test::write_names(test::default_names());
    test::write_file("input.dat", input);
    EXPECT_EQ(IZOLAN(2), 0);
    const std::string text = test::read_file("results.txt");
    std::vector<Mat> out;
    const std::string key = "* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        std::istringstream in(text.substr(text.find('\n', text.find('\n', at) + 1) + 1));
        Mat K(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
        for (auto& row : K) {
            int i = 0;
            in >> i;
            for (double& v : row) in >> v;
        }
        out.push_back(K);
    }
    return out;
}

// Every term of B within rel of A's, measured against A's largest term.
void expect_same(const std::vector<Mat>& A, const std::vector<Mat>& B, double rel) {
    ASSERT_EQ(A.size(), 2u);
    ASSERT_EQ(B.size(), A.size());
    for (std::size_t l = 0; l < A.size(); ++l) {
        double big = 0.0;
        for (const auto& row : A[l])
            for (double v : row) big = std::max(big, std::abs(v));
        for (std::size_t i = 0; i < A[l].size(); ++i)
            for (std::size_t j = 0; j < A[l].size(); ++j) {
                const double a = A[l][i][j], b = B[l][i][j];
                EXPECT_NEAR(b, a, rel * std::max(std::abs(a), 1e-3 * big))
                    << "level " << l + 1 << " K(" << i + 1 << ", " << j + 1 << ")";
            }
    }
}

TEST(CrackedLevelStiffnessRun, ShaftBendsByTheRigidityItsSolutionHeld) {
    struct Model {
        const char* file;
        const char* block;  // the load case's block name in the fixture
        int n;              // order of the matrix
    };
    const Model models[] = {{"cracked_shaft3d.in", "LATERAL LOADS ALONG Y AND Z", 6},
                            {"cracked_shaft2d.in", "LATERAL LOAD ALONG Y", 3}};
    for (const Model& m : models) {
        SCOPED_TRACE(m.file);
        const std::string text = at_levels(fixture(m.file), m.block);
        const std::vector<Mat> cracked = level_matrices(text, m.n);
        const std::vector<Mat> twin =
            level_matrices(test::elastic_shaft(text, "6.212625E10", "1.242525E11"), m.n);  // I/4, I/2
        const std::vector<Mat> gross = level_matrices(test::elastic_shaft(text, "2.48505E11", "2.48505E11"), m.n);
        const std::vector<Mat> gross_curve = level_matrices(gross_curves(text), m.n);
        expect_same(twin, cracked, 2e-3);
        expect_same(gross, gross_curve, 2e-3);
        ASSERT_EQ(gross.size(), 2u);
        // The lateral term of the cracked shaft lies well below the gross one.
        for (std::size_t l = 0; l < 2; ++l) EXPECT_LT(cracked[l][1][1], 0.7 * gross[l][1][1]) << "level " << l + 1;
    }
}

// A head pinned in either plane carries no torsion, so neither does the
// stiffness handed on for it, also where the cap does not turn about the
// vertical (here 100 kips down and 5 kips along Y). The independent twin:
// the same heads free to turn in bending (code 3 with springs of 0) on a
// torque curve of 10 lb-in per radian, no torsion to speak of. The same
// heads on their generated torque curves are stiffer about the vertical by
// what the four torque curves hold.
TEST(CrackedLevelStiffnessRun, PinnedHeadsHandOnNoTorsion) {
    const std::string pinned = fixture("stiffness_pinned_2x2_3d.in");
    const auto heads = [&](const std::string& codes) {
        std::string text = pinned;
        for (std::size_t at = text.find("1 1 1 0 0 0 0 0 1 1"); at != std::string::npos;
             at = text.find("1 1 1 0 0 0 0 0 1 1", at + 1))
            text.replace(at, codes.size(), codes);
        return text;
    };
    std::string hinged = swap_in(heads("3 3 1 0 0 1 0 0 1 1"), "1 3 0 0 0 0 0 0 0 0", "1 3 0 0 0 0 1 0 0 0");
    hinged = swap_in(hinged, "MOMENT-CURVATURE OF CROSS SECTIONS",
                     "USER TORQUE CURVES\n1\n1 3\n-10.0 -1.0\n0.0 0.0\n10.0 1.0\nMOMENT-CURVATURE OF CROSS SECTIONS");
    const std::vector<Mat> K = level_matrices(pinned, 6);
    const std::vector<Mat> twin = level_matrices(hinged, 6);
    const std::vector<Mat> with_torsion = level_matrices(heads("3 3 1 0 0 0 0 0 1 1"), 6);
    expect_same(twin, K, 1e-6);
    ASSERT_EQ(with_torsion.size(), 2u);
    for (std::size_t l = 0; l < 2; ++l) EXPECT_GT(with_torsion[l][3][3], 1.1 * K[l][3][3]) << "level " << l + 1;
}

}  // namespace
}  // namespace zolan
