// Whole runs of rigid and slab twins: an input with a flexible cap run once
// with the rigid cap and once with a slab a thousand times stiffer than
// concrete must give every pile head the same movement and forces.
//
// A torque about the vertical and a lateral load eccentric in plan twist the
// piles under the rigid cap; under the slab the piles' torsional springs once
// sat on the nodes' drilling rotation, which no displacement of the slab
// turns, so each pile took no torsion (rigid: 51,334 lb-in) and 11 % more
// shear. A battered group pushed along +Y by a load distributed along its
// piles takes the group factors of that sense under the rigid cap; the slab
// once took them from its own concentrated loads alone (vertical), the mean
// of every direction, and its head moments were 13 % off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixed_run.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

const std::string SLAB = "0.0 0.0 4 4 3.6E6";

// The heads of a run from its plot data: per analysis and pile, the record
// after "PILE TOP DISP. AND REACT. GLOBAL" (displacements X, Y, Z, rotations
// about X, Y, Z, forces, moments, the stress), and the group factors of the
// last block (pile, p- and y-multiplier).
struct RunHeads {
    std::vector<std::vector<double>> heads;
    std::vector<double> factors;
    std::string factor_block;  // the results report's factors: caption, heading and rows
};

// The last block of group reduction factors on a results report, from its
// caption to the blank line after its rows.
std::string factor_block(const std::string& results) {
    const std::size_t at = results.rfind("REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS, COMBINED");
    if (at == std::string::npos) return "";
    const std::size_t rows = results.find("GROUP NO", at);
    if (rows == std::string::npos) return results.substr(at);
    // The blank line after the heading, then the one after the rows.
    const std::size_t end = results.find("\n\n", results.find("\n\n", rows) + 2);
    return results.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

RunHeads run_heads(const std::string& input) {
    test::TempDir dir;
    test::write_file("source.in", input);
    EXPECT_EQ(test::run_at_fixed_time("source.in", "twin.in"), 0);
    EXPECT_EQ(test::unfinished_lines(test::read_file("status.txt")), "");
    RunHeads out;
    out.factor_block = factor_block(test::read_file("results.txt"));
    std::istringstream in(test::read_file("plotdata.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.find("*REDUCTION FACTORS FOR CLOSELY-SPACED PILE*") != std::string::npos) {
            out.factors.clear();
            for (std::streampos at = in.tellg(); std::getline(in, line); at = in.tellg()) {
                std::istringstream row(line);
                double p = 0, pf = 0, yf = 0;
                if (!(row >> p >> pf >> yf)) {
                    in.seekg(at);
                    break;
                }
                out.factors.insert(out.factors.end(), {pf, yf});
            }
            continue;
        }
        if (line.find("PILE TOP DISP. AND REACT. GLOBAL") == std::string::npos) continue;
        std::getline(in, line);
        std::istringstream row(line);
        std::vector<double> v;
        for (double x; row >> x;) v.push_back(x);
        EXPECT_EQ(v.size(), 13u) << line;
        out.heads.push_back(v);
    }
    return out;
}

std::string rigid_of(const std::string& flex) {
    std::string rigid = flex;
    rigid.replace(rigid.find("1 3 0 1 0"), 9, "1 3 0 0 0");
    const std::size_t mesh = rigid.find(SLAB);
    rigid.erase(mesh, rigid.find('\n', mesh) + 1 - mesh);
    return rigid;
}

// Kinds of a head record's values, each compared on the largest of its kind
// in the analysis (settlement, lateral movement, rotation, axial force,
// shear, torsion, bending moment), and not below a tenth of the largest of
// its group (movements, rotations, forces, moments): a torsion of round-off
// size under the rigid cap is some lb-in under the slab, whose membrane
// strains a little under the piles' shears.
constexpr int KIND[12] = {0, 1, 1, 2, 2, 2, 3, 4, 4, 5, 6, 6};
constexpr int GROUP[7] = {0, 0, 1, 2, 2, 3, 3};
void scales(const std::vector<std::vector<double>>& heads, std::size_t from, std::size_t n, double scale[7]) {
    double most[7] = {}, group[4] = {};
    for (std::size_t h = from; h < from + n; ++h)
        for (int k = 0; k < 12; ++k) most[KIND[k]] = std::max(most[KIND[k]], std::fabs(heads[h][k]));
    for (int k = 0; k < 7; ++k) group[GROUP[k]] = std::max(group[GROUP[k]], most[k]);
    for (int k = 0; k < 7; ++k) scale[k] = std::max(most[k], 0.1 * group[GROUP[k]]);
}

// Every head of every analysis of the slab within `rel` of the rigid cap's,
// each value on the largest of its kind; the slab's pile forces balance the
// analysis's load, the largest of them within 1e-5 of the largest force and
// moment (`load`: the load at the origin of each analysis, cap order, with
// the heads at X = 0 and at Y, Z in ft).
void expect_twins(const RunHeads& rigid, const RunHeads& slab, int piles, double rel,
                  const std::vector<std::vector<double>>& load, const std::vector<std::pair<double, double>>& at) {
    ASSERT_EQ(slab.heads.size(), rigid.heads.size());
    ASSERT_EQ(rigid.heads.size(), load.size() * piles);
    for (std::size_t a = 0; a < load.size(); ++a) {
        double most[7], sum[6] = {};
        scales(rigid.heads, a * piles, piles, most);
        for (int p = 0; p < piles; ++p) {
            const std::vector<double>& s = slab.heads[a * piles + p];
            const double y = 12 * at[p].first, z = 12 * at[p].second;
            for (int k = 0; k < 6; ++k) sum[k] += s[6 + k];
            sum[3] += y * s[8] - z * s[7];
            sum[4] += z * s[6];
            sum[5] += -y * s[6];
        }
        for (int p = 0; p < piles; ++p)
            for (int k = 0; k < 12; ++k)
                EXPECT_NEAR(slab.heads[a * piles + p][k], rigid.heads[a * piles + p][k], rel * most[KIND[k]])
                    << "analysis " << a + 1 << " pile " << p + 1 << " value " << k + 1;
        double fmax = 0, mmax = 0;
        for (int k = 0; k < 3; ++k) fmax = std::max(fmax, std::fabs(load[a][k]));
        for (int k = 3; k < 6; ++k) mmax = std::max(mmax, std::fabs(load[a][k]));
        mmax = std::max(mmax, fmax * 12 * std::hypot(at[0].first, at[0].second));
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(sum[k], load[a][k], 1e-5 * (k < 3 ? fmax : mmax)) << "analysis " << a + 1 << " sum " << k + 1;
    }
}

// Pile torsion, shears, moments and head movements of a 2 x 2 of 24-in
// pipes at 9 ft with fixed heads, under 200 kips down with a torque of
// 2E6 lb-in about the vertical, and with 20 kips along +Y at Z = 2 ft:
// the stiff slab meshed 4 x 4 (piles on midside nodes) and 8 x 8 (on
// corners) gives the rigid cap's to 1e-3 of the largest of each kind
// (measured some 1e-4: the torsion 51,335 lb-in against 51,334). The
// concrete slab twists its piles as well, within 5 % of the rigid cap.
TEST(SlabTwinsRun, StiffSlabTwistsItsPilesAsTheRigidCap) {
    const std::string flex = test::read_file(std::string(ZOLAN_FIXTURES_DIR) + "/slab_torque_2x2_3d.in");
    ASSERT_NE(flex.find(SLAB), std::string::npos);
    const RunHeads rigid = run_heads(rigid_of(flex));
    // Loads at the origin: FX, FY, FZ, MX, MY, MZ (the second record 24 in
    // off in Z: MX = -24 * 20,000, MY = 24 * 200,000).
    const std::vector<std::vector<double>> load = {{200000, 0, 0, 2.0e6, 0, 0}, {200000, 20000, 0, -480000, 4.8e6, 0}};
    const std::vector<std::pair<double, double>> at = {{-4.5, -4.5}, {-4.5, 4.5}, {4.5, -4.5}, {4.5, 4.5}};
    // Under the torque alone each pile takes some 10 % of it in torsion.
    ASSERT_EQ(rigid.heads.size(), 8u);
    EXPECT_NEAR(rigid.heads[0][9], 51334, 5);
    for (const char* mesh : {"0.0 0.0 4 4 3.6E9", "0.0 0.0 8 8 3.6E9"}) {
        SCOPED_TRACE(mesh);
        std::string stiff = flex;
        stiff.replace(stiff.find(SLAB), SLAB.size(), mesh);
        expect_twins(rigid, run_heads(stiff), 4, 1e-3, load, at);
    }
    const RunHeads concrete = run_heads(flex);
    ASSERT_EQ(concrete.heads.size(), 8u);
    for (std::size_t h = 0; h < 8; ++h)
        EXPECT_NEAR(concrete.heads[h][9], rigid.heads[h][9], 0.05 * std::fabs(rigid.heads[h][9])) << "head " << h + 1;
}

// A 2 x 2 at 9 ft battered 1H:4V outward along Y, 200 kips down and
// 50 lb/in along +Y over the top 20 ft of every pile, group factors from
// the layout: the stiff slab's piles take the factors of the group's sense
// (+Y: the trailing -Y row reduced) and its plot data print them as the rigid
// cap's do, and its results report prints them under the rigid cap's
// caption (the group moving along its cap displacements); every head within
// 1e-3 of the rigid cap's (measured some 3e-4 on the head moments).
TEST(SlabTwinsRun, StiffSlabTakesTheGroupFactorsOfTheGroupsMovement) {
    const std::string flex = test::read_file(std::string(ZOLAN_FIXTURES_DIR) + "/slab_battered_pushed_2x2_3d.in");
    ASSERT_NE(flex.find(SLAB), std::string::npos);
    std::string stiff = flex;
    stiff.replace(stiff.find(SLAB), SLAB.size(), "0.0 0.0 4 4 3.6E9");
    const RunHeads rigid = run_heads(rigid_of(flex)), slab = run_heads(stiff);
    ASSERT_EQ(rigid.factors.size(), 8u);
    ASSERT_EQ(slab.factors.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) EXPECT_NEAR(slab.factors[k], rigid.factors[k], 1e-6) << k;
    EXPECT_NE(rigid.factor_block.find("ESTIMATED USING MOVEMENT IN THE DIRECTION OF PILE CAP DISPLACEMENTS"),
              std::string::npos)
        << rigid.factor_block;
    EXPECT_NE(rigid.factor_block.find("                4           1.0000       1.0000 "), std::string::npos)
        << rigid.factor_block;
    EXPECT_EQ(slab.factor_block, rigid.factor_block);
    // The -Y row (piles 1, 2) trails a movement along +Y: its p-multiplier
    // below 1; the leading +Y row keeps 1.
    EXPECT_LT(rigid.factors[0], 0.95);
    EXPECT_EQ(rigid.factors[4], 1.0);
    // The distributed loads are not the cap's: the balance holds against
    // the cap load plus them, and is left to the slab's own tests here.
    ASSERT_EQ(slab.heads.size(), rigid.heads.size());
    double most[7];
    scales(rigid.heads, 0, rigid.heads.size(), most);
    for (std::size_t h = 0; h < rigid.heads.size(); ++h)
        for (int k = 0; k < 12; ++k)
            EXPECT_NEAR(slab.heads[h][k], rigid.heads[h][k], 1e-3 * most[KIND[k]]) << "head " << h + 1 << " value " << k + 1;
}

}  // namespace
}  // namespace zolan
