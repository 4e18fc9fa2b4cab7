// The printed p-y curves (Table N) are a report of the input: whole runs of
// one group whose load cases after the first come in either order print the
// same curves, with the group factors Table K leaves in effect, whatever
// factors the last analysis took.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "control/control.h"
#include "support/names_file.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

struct WholeRun {
    int status;
    std::string echo, results;
};

WholeRun run_input(const std::string& text) {
    test::TempDir dir;
    test::write_names(test::default_names());
    test::write_file("input.dat", text);
    const int status = IZOLAN(2);
    return {status, test::read_file("echo.txt"), test::read_file("results.txt")};
}

// The text with lines a .. b (from 1) and c .. d swapped, b + 1 = c.
std::string swap_blocks(const std::string& text, int a, int b, int c, int d) {
    const std::vector<std::string> l = test::lines_of(text);
    std::string out;
    auto put = [&](int from, int to) {
        for (int k = from; k <= to; ++k) out += l.at(static_cast<std::size_t>(k - 1)) + "\n";
    };
    put(1, a - 1);
    put(c, d);
    put(a, b);
    put(d + 1, static_cast<int>(l.size()));
    return out;
}

// The rows (factor of pile row r) of a block of factors starting after
// `heading`, at or after `from`.
std::vector<double> factor_rows(const std::string& text, const std::string& heading, std::size_t from = 0) {
    std::vector<double> out;
    std::size_t at = text.find(heading, from);
    if (at == std::string::npos) return out;
    at = text.find("GROUP NO", at);
    std::istringstream in(text.substr(text.find('\n', at) + 1));
    static const std::regex row(R"(^\s+(\d+)\s+([0-9.]+)\s+([0-9.]+)\s*$)");
    std::string line;
    std::getline(in, line);  // the blank line under the caption
    std::smatch m;
    while (std::getline(in, line) && std::regex_match(line, m, row)) out.push_back(std::stod(m[2]));
    return out;
}

TEST(PrintedPyCurvesRun, SameWhateverTheOrderOfTheCases) {
    // tests/fixtures/py_print_pushes3d.in: two 24 in pipes 6 ft apart along
    // Y, soft clay, case 1 a dead load, cases 2 and 3 push along +Y and -Y
    // (lines 20 to 30 and 31 to 41); the curve of row 1 at 5 ft is printed.
    const std::string given = test::read_file(std::string(ZOLAN_FIXTURES_DIR) + "/py_print_pushes3d.in");
    const WholeRun a = run_input(given), b = run_input(swap_blocks(given, 20, 30, 31, 41));
    ASSERT_EQ(a.status, 0) << a.echo;
    ASSERT_EQ(b.status, 0) << b.echo;
    const std::size_t na = a.echo.find("* TABLE N *"), nb = b.echo.find("* TABLE N *");
    ASSERT_NE(na, std::string::npos);
    ASSERT_NE(nb, std::string::npos);
    EXPECT_EQ(a.echo.substr(na), b.echo.substr(nb));

    // The factor of row 1: Table K's Y and Z factors combined with equal
    // weights, case 1 having no lateral load: sqrt((fY^2 + fZ^2) / 2).
    const std::vector<double> fy = factor_rows(a.echo, "ALONG Y-DIRECTION"), fz = factor_rows(a.echo, "ALONG Z-DIRECTION");
    ASSERT_EQ(fy.size(), 2u);
    ASSERT_EQ(fz.size(), 2u);
    const double f1 = std::sqrt((fy[0] * fy[0] + fz[0] * fz[0]) / 2.0);
    // The two runs' last analyses took different factors for row 1 (leading
    // in one push, trailing in the other), so that the last analysis would
    // show in the curve.
    std::vector<double> last_taken;
    for (const WholeRun* r : {&a, &b}) {
        const std::size_t last = r->results.rfind("COMBINED Y AND Z DIRECTIONS");
        ASSERT_NE(last, std::string::npos);
        const std::vector<double> taken = factor_rows(r->results, "COMBINED Y AND Z DIRECTIONS", last);
        ASSERT_EQ(taken.size(), 2u);
        last_taken.push_back(taken[0]);
    }
    EXPECT_GT(std::fabs(last_taken[0] - last_taken[1]), 0.1) << "the fixture no longer moves the factors";

    // Soft clay at x = 60 in, b = 24 in, c = 500/144 psi, γ' = 50/1728 pci,
    // J = 0.5: pu = min((3 + γ'x/c + J x/b) c b, 9 c b) = (3 + 0.5 + 1.25)
    // × 83.333 = 395.833 lb/in, the plateau from 8 y50 = 9.6 in; printed at
    // 24 in as pu times the factor (Table K's to four digits: 1e-4).
    const std::regex plateau(R"(\n\s+24\.0000\s+([0-9.]+) \n)");
    std::smatch m;
    const std::string table_n = a.echo.substr(na);
    ASSERT_TRUE(std::regex_search(table_n, m, plateau)) << table_n;
    EXPECT_NEAR(std::stod(m[1]), 395.833 * f1, 1e-4 * 395.833);
}

}  // namespace
}  // namespace zolan
