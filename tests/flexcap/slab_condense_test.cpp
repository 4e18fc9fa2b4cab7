// The plate condensed on the pile points against the frontal solve of the
// whole system: the plate condensed with one set of pile springs and solved
// with another gives the movement, the reactions and the count of pivots
// that are not positive of the whole system with the second springs in its
// element matrices, also where the points' rows are not independent (on the
// nodes of a regular mesh, two at one place).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "control/control.h"
#include "flexcap/slab_analysis.h"
#include "flexcap/slab_program.h"
#include "group/group_services.h"
#include "group/pile_row_loops.h"
#include "report/run_files.h"
#include "support/names_file.h"
#include "support/seams.h"
#include "support/slab_mesh.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

// Each pile's spring on each of its shares as the elements apply it: the
// share's weight times a symmetric 6 x 6 tangent, -(R R^T + I) k (a pile
// that resists), or +k on the normal displacement for `soft` (a pile past
// the peak of its curve).
void pile_springs(std::mt19937& gen, double k, int soft) {
    std::uniform_real_distribution<double> u(-1, 1);
    for (int r = 1; r <= FCCTRL.NCTSTI; ++r) {
        PointShare sh[MAXPSH];
        const int nsh = slab_point_shares(r, sh);
        double R[6][6], K[6][6];
        for (auto& row : R)
            for (double& x : row) x = u(gen);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                double s = i == j ? 1.0 : 0.0;
                for (int q = 0; q < 6; ++q) s += R[i][q] * R[j][q];
                K[i][j] = r == soft ? (i == 2 && j == 2 ? 50 * k : 0.0) : -k * s;
            }
        for (int m = 0; m < nsh; ++m)
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j) FCTAB.PLKSW(1 + i + 6 * j, m + 1, r) = sh[m].w * K[i][j];
    }
}

// A plate of nx x ny random elements of 2 x 1.5 with node 1 restrained (at
// small prescribed values) and three piles at `points`, its front sized and
// the springs of its first solve set: ready to be condensed. The status of
// the set-up.
int three_pile_plate(std::mt19937& gen, int nx, int ny, const double (&points)[3][2]) {
    test::slab_mesh(nx, ny, 2, 1.5, 1, [&](SlabControl& s) { s.NCTSTI = 3, s.KPSPR = 1; });
    std::uniform_real_distribution<double> u(-1, 1);
    test::random_elements(gen, false);
    FCTAB.IFXND(1) = 1;
    for (int i = 1; i <= 6; ++i) FCTAB.IFXCD(i, 1) = 1, FCTAB.FXVAL(i, 1) = 0.01 * u(gen);
    for (int r = 1; r <= 3; ++r) FCTAB.PCTST(1, r) = points[r - 1][0], FCTAB.PCTST(2, r) = points[r - 1][1];
    FCLOCP(3, FCTAB.PCTST, FCTAB.ICTEL, FCTAB.ICONN, FCTAB.XYNOD, FCCTRL, FCTAB.ELW);
    FCPSHR();
    int ISTAT = 0;
    CHECK2(FCTAB.XYNOD, FCTAB.IFXND, FCTAB.IFXCD, FCTAB.ICONN, FCTAB.IMATE, ISTAT);
    FCFRALLOC(ISTAT);
    pile_springs(gen, 30.0, 0);
    FCCTRL.KCOND = 1, FCCTRL.NQ = 0, FCCTRL.NSTIF = 1, FCCTRL.NHFAC = -1;
    return ISTAT;
}

// The condensed plate solved with a second set of springs: the movement and
// the reactions; the status of the solve.
int second_solve(std::mt19937& gen, RTab& x, RTab& react) {
    pile_springs(gen, 80.0, 0);
    FCCTRL.NSTIF = 2;
    x = FCTAB.DSDIS, react = FCTAB.REACT;
    int ISTAT = 0;
    FCSOLVC(FCTAB.FXVAL, x, react, ISTAT);
    return ISTAT;
}

// The settings of the condensed plate's equations, put back at the end of a test.
struct RestoreEquationSettings {
    std::size_t bound = FCEQMEM, window = FCEQWIN;
    ~RestoreEquationSettings() { FCEQMEM = bound, FCEQWIN = window; }
};

TEST(SlabCondense, CondensedSolveMatchesTheWholeSystem) {
    test::TempDir dir;
    struct Case {
        const char* what;
        int nx, ny;
        std::vector<std::pair<double, double>> points;  // X, Y of the pile points
        std::vector<int> fixed;                         // restrained nodes (all six, prescribed values)
        int soft;                                       // the pile past its peak in the second springs (0: none)
        bool negative;                                  // the second springs leave pivots that are not positive
        int nq;                                         // the independent rows retained
    };
    // Elements 2 x 1.5 (corner nodes at X = 0, 2, 4, 6 and Y = 0, 1.5, 3).
    // A point's rows: five for the translations and slopes at it (one each
    // at a node, its shares' rows being equal), one membrane rotation for
    // each share. At a corner node of eight-node rectangles the rotation of
    // a share, (dv/dx - du/dy) / 2, reads v along the element's side through
    // the node in X and u along its side in Y; the four elements around an
    // interior node pair those sides so that NE - SE - NW + SW = 0: one row
    // less. Around a node on an edge, or a midside node (the derivative
    // across the side reads the whole element), the rotations are
    // independent. Two points at one place: the second's six rows are the
    // first's. Every node of an element piled: the translations there span
    // the element's membrane, so its rotations all depend on them.
    const std::vector<Case> cases = {
        {"inside elements", 3, 2, {{0.7, 0.4}, {5.1, 2.2}, {3.3, 1.9}}, {}, 0, false, 18},
        {"on midside nodes of edges", 3, 2, {{3.0, 0.0}, {1.0, 3.0}, {4.4, 1.1}}, {}, 0, false, 18},
        {"beside restrained nodes", 2, 2, {{1.3, 0.9}, {3.1, 2.6}}, {1, 7}, 0, false, 12},
        {"a pile past its peak", 3, 2, {{1.3, 0.9}, {4.4, 1.1}, {0.7, 0.4}}, {}, 1, true, 18},
        {"on interior corner nodes", 3, 2, {{2.0, 1.5}, {4.0, 1.5}}, {}, 0, false, 2 * (5 + 3)},
        {"on corner nodes of edges", 3, 2, {{2.0, 0.0}, {0.0, 1.5}, {6.0, 3.0}}, {}, 0, false, (5 + 2) + (5 + 2) + 6},
        {"on interior midside nodes", 3, 2, {{3.0, 1.5}, {2.0, 2.25}}, {}, 0, false, 2 * (5 + 2)},
        {"two piles at one place", 3, 2, {{1.3, 0.9}, {4.0, 1.5}, {1.3, 0.9}, {4.0, 1.5}}, {}, 0, false, 6 + 8},
        {"on every node of an element", 1, 1,
         {{0.0, 0.0}, {2.0, 0.0}, {2.0, 1.5}, {0.0, 1.5}, {1.0, 0.0}, {2.0, 0.75}, {1.0, 1.5}, {0.0, 0.75}}, {}, 0,
         false, 8 * 5},
        {"a pile past its peak on an interior node", 3, 2, {{4.0, 1.5}, {0.7, 0.4}}, {}, 1, true, 8 + 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int np = static_cast<int>(c.points.size()), nfix = static_cast<int>(c.fixed.size());
        test::slab_mesh(c.nx, c.ny, 2, 1.5, nfix, [&](SlabControl& s) { s.NCTSTI = np, s.KPSPR = 1; });
        std::mt19937 gen(17);
        std::uniform_real_distribution<double> u(-1, 1);
        test::random_elements(gen, false);
        for (int r = 1; r <= nfix; ++r) {
            FCTAB.IFXND(r) = c.fixed[r - 1];
            for (int i = 1; i <= 6; ++i) FCTAB.IFXCD(i, r) = 1, FCTAB.FXVAL(i, r) = 0.01 * u(gen);
        }
        for (int r = 1; r <= np; ++r) FCTAB.PCTST(1, r) = c.points[r - 1].first, FCTAB.PCTST(2, r) = c.points[r - 1].second;
        FCLOCP(np, FCTAB.PCTST, FCTAB.ICTEL, FCTAB.ICONN, FCTAB.XYNOD, FCCTRL, FCTAB.ELW);
        FCPSHR();
        int ISTAT = 0;
        CHECK2(FCTAB.XYNOD, FCTAB.IFXND, FCTAB.IFXCD, FCTAB.ICONN, FCTAB.IMATE, ISTAT);
        FCFRALLOC(ISTAT);
        ASSERT_EQ(ISTAT, 0);
        RTab plate = FCTAB.ELSTF;

        // The plate condensed with the first springs, solved with the second.
        pile_springs(gen, 30.0, 0);
        FCCTRL.KCOND = 1, FCCTRL.NQ = 0, FCCTRL.NSTIF = 1, FCCTRL.NHFAC = -1;
        ASSERT_TRUE(FCCOND(ISTAT));
        ASSERT_EQ(ISTAT, 0);
        EXPECT_EQ(FCCTRL.NQ, c.nq);
        pile_springs(gen, 80.0, c.soft);
        FCCTRL.NSTIF = 2;
        RTab x = FCTAB.DSDIS, react = FCTAB.REACT;
        FCSOLVC(FCTAB.FXVAL, x, react, ISTAT);
        ASSERT_EQ(ISTAT, 0);
        const int nneg = FCCTRL.NNEGP;

        // The whole system with the second springs.
        FCTAB.ELSTF = plate;
        FCPSADD();
        FCTAB.DSDIS.fill(0);
        FCSOLV(FCTAB.FXVAL, FCTAB.DSDIS, FCTAB.ELLOD, FCTAB.IFXND, FCTAB.REACT, FCTAB.ELSTF, FCTAB.IFXCD, FCTAB.ICONN,
               ISTAT);
        ASSERT_EQ(ISTAT, 0);
        EXPECT_EQ(nneg, FCCTRL.NNEGP);
        EXPECT_EQ(nneg > 0, c.negative);
        double xmax = 0, rmax = 0;
        for (long i = 1; i <= static_cast<long>(x.size()); ++i)
            xmax = std::max(xmax, std::fabs(FCTAB.DSDIS(i))), rmax = std::max(rmax, std::fabs(FCTAB.REACT(i)));
        for (long i = 1; i <= static_cast<long>(x.size()); ++i) {
            EXPECT_NEAR(x(i), FCTAB.DSDIS(i), 1e-10 * xmax) << "variable " << i;
            EXPECT_NEAR(react(i), FCTAB.REACT(i), 1e-10 * std::max(rmax, 1.0)) << "variable " << i;
        }
    }
}

// A plate that is not positive definite on the pile springs of its first
// solve (a pile past the peak of its curve, pulling the slab down by more
// than the plate holds it), the pile inside an element or on an interior
// node: the condensation refuses (KCOND -1) and the springs of the solve go
// into the element matrices once, the whole system then solved as without
// it.
TEST(SlabCondense, PlateNotPositiveDefiniteSolvesTheWholeSystem) {
    test::TempDir dir;
    const std::vector<std::vector<std::pair<double, double>>> cases = {{{1.3, 0.9}}, {{2.0, 1.5}}};
    for (const auto& points : cases) {
        SCOPED_TRACE(points[0].first == 2.0 ? "a point on an interior node" : "a point inside an element");
        const int np = static_cast<int>(points.size());
        test::slab_mesh(2, 2, 2, 1.5, 0, [&](SlabControl& s) { s.NCTSTI = np, s.KPSPR = 1; });
        std::mt19937 gen(5);
        test::random_elements(gen, false);
        for (int r = 1; r <= np; ++r) FCTAB.PCTST(1, r) = points[r - 1].first, FCTAB.PCTST(2, r) = points[r - 1].second;
        FCLOCP(np, FCTAB.PCTST, FCTAB.ICTEL, FCTAB.ICONN, FCTAB.XYNOD, FCCTRL, FCTAB.ELW);
        FCPSHR();
        int ISTAT = 0;
        CHECK2(FCTAB.XYNOD, FCTAB.IFXND, FCTAB.IFXCD, FCTAB.ICONN, FCTAB.IMATE, ISTAT);
        FCFRALLOC(ISTAT);
        RTab plate = FCTAB.ELSTF;
        pile_springs(gen, 30.0, 1);
        FCCTRL.KCOND = 1, FCCTRL.NQ = 0;
        EXPECT_FALSE(FCCOND(ISTAT));
        EXPECT_EQ(ISTAT, 0);
        EXPECT_EQ(FCCTRL.KCOND, -1);
        // The springs in the element matrices once, as FCSTIF puts them without
        // the condensation.
        RTab whole = FCTAB.ELSTF;
        FCTAB.ELSTF = plate;
        FCPSADD();
        double change = 0;
        for (long i = 1; i <= static_cast<long>(plate.size()); ++i) {
            EXPECT_EQ(whole(i), FCTAB.ELSTF(i));
            change += std::fabs(whole(i) - plate(i));
        }
        EXPECT_GT(change, 0.0);
    }
}

// A whole run of the flexible-cap example, whose four piles stand on
// interior corner nodes of its 4 x 4 mesh, with the plate condensed and
// with the whole system solved in every iteration: each analysis leaves
// every pile head where the other does, the movements within 1E-9 of the
// largest movement and the rotations within 1E-9 of the largest rotation.
TEST(SlabCondense, ExampleWithPilesOnNodesAnswersAsTheWholeSystem) {
    const std::string input = test::read_file(std::string(ZOLAN_SOURCE_DIR) + "/examples/flexcap3d.in");
    const auto heads = [&](bool whole) {
        test::TempDir dir;
        test::Seams seams;
        test::write_file("case.in", input);
        auto names = test::default_names();
        names[5] = "case.in";
        test::write_names(names);
        // The heads of the final pile responses of every analysis.
        std::vector<double> last;
        std::vector<std::vector<double>> out;
        flexcap_services.whole_system = whole;
        flexcap_services.piles = [&](int n, RTab& D, RTab& F, RTab& K) {
            FCCTRL.KPLERR = PILEHEADS(slab_pile_controls(), n, D.data(), F.data(), K.data());
            last.assign(D.data(), D.data() + 6 * n);
        };
        group_services.flexcap = [&](const SolveRequest& rq, int& ISTAT) {
            FLEXCAP(rq, ISTAT);
            out.push_back(last);
        };
        EXPECT_EQ(IZOLAN(2), 0);
        return out;
    };
    const auto condensed = heads(false), whole = heads(true);
    ASSERT_EQ(condensed.size(), 4u);
    ASSERT_EQ(whole.size(), condensed.size());
    for (std::size_t a = 0; a < whole.size(); ++a) {
        SCOPED_TRACE("analysis " + std::to_string(a + 1));
        ASSERT_EQ(whole[a].size(), 24u);
        ASSERT_EQ(condensed[a].size(), whole[a].size());
        double most[2] = {0, 0};
        for (std::size_t i = 0; i < whole[a].size(); ++i) most[i % 6 / 3] = std::max(most[i % 6 / 3], std::fabs(whole[a][i]));
        for (std::size_t i = 0; i < whole[a].size(); ++i)
            EXPECT_NEAR(condensed[a][i], whole[a][i], 1e-9 * most[i % 6 / 3]) << "pile " << i / 6 + 1 << ", value " << i % 6 + 1;
    }
}

// The eliminated equations beyond their memory bound go to the scratch file
// in chunks and are read back into a window by every forward reduction and
// back substitution: the same records in the same order, so the movement
// and the reactions equal, to the last bit, those of the equations held in
// memory; all on the file, or some in memory and the rest in chunks of one
// or several records.
TEST(SlabCondense, EquationsOnTheScratchFileSolveAsInMemory) {
    test::TempDir dir;
    struct Storage {
        const char* what;
        std::size_t bound, window;  // bytes
        bool on_file;
    };
    const Storage storage[] = {
        {"in memory", std::size_t{1} << 30, std::size_t{32} << 20, false},
        {"all on the file, a record to a chunk", 1, 1, true},
        {"part in memory, chunks of several records", 24000, 6000, true},
    };
    RestoreEquationSettings restore;
    std::vector<RTab> x, react;
    for (const Storage& st : storage) {
        SCOPED_TRACE(st.what);
        FCEQMEM = st.bound, FCEQWIN = st.window;
        std::mt19937 gen(23);
        ASSERT_EQ(three_pile_plate(gen, 4, 3, {{0.7, 0.4}, {5.1, 2.2}, {7.3, 4.1}}), 0);
        int ISTAT = 0;
        ASSERT_TRUE(FCCOND(ISTAT));
        EXPECT_EQ(FCTAB.EQS.on_file(), st.on_file);
        x.emplace_back(), react.emplace_back();
        ASSERT_EQ(second_solve(gen, x.back(), react.back()), 0);
    }
    for (std::size_t k = 1; k < x.size(); ++k)
        for (long i = 1; i <= static_cast<long>(x[0].size()); ++i) {
            EXPECT_EQ(x[k](i), x[0](i)) << storage[k].what << ", variable " << i;
            EXPECT_EQ(react[k](i), react[0](i)) << storage[k].what << ", variable " << i;
        }
}

// The address space the process maps now, in bytes.
std::size_t mapped_bytes() {
    std::size_t pages = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f != nullptr && std::fscanf(f, "%zu", &pages) != 1) pages = 0;
    if (f != nullptr) std::fclose(f);
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGE_SIZE));
}

// Under a limit of its address space (set in a child process, never in the
// test's own: a fresh one, whose heap holds no memory that other tests
// freed) the condensed plate holds its eliminated equations within half of
// what the limit leaves it and spills the rest to the scratch file; where
// the memory of a larger bound (the test's setting) cannot be had, it takes
// a quarter of it, and so on. Either way the solve equals, to the last bit,
// the solve with every equation in memory, and the run log says which way
// the plate is solved and why.
TEST(SlabCondense, EquationsSpillUnderAMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator ends the process at an address-space limit instead of failing the allocation";
#endif
    test::TempDir dir;
    RestoreEquationSettings restore;
    // A plate of 10 x 8 elements on three piles (some 2.6 MB of equations),
    // condensed with one set of springs and solved with another.
    std::mt19937 gen;
    const double points[3][2] = {{0.7, 0.4}, {9.1, 6.2}, {17.3, 10.1}};
    const auto plate = [&] {
        gen.seed(29);
        return three_pile_plate(gen, 10, 8, points);
    };
    // Every equation in memory.
    FCEQMEM = std::size_t{1} << 40;
    ASSERT_EQ(plate(), 0);
    int ISTAT = 0;
    ASSERT_TRUE(FCCOND(ISTAT));
    ASSERT_FALSE(FCTAB.EQS.on_file());
    const std::size_t total = FCTAB.EQS.bytes();
    RTab x0, react0;
    ASSERT_EQ(second_solve(gen, x0, react0), 0);

    struct Case {
        const char* what;
        std::size_t setting;   // FCEQMEM (0: the bound from the machine and the limits)
        std::size_t headroom;  // what the limit leaves the process once the plate is set up
        const char* why;       // on the run log
    };
    const Case cases[] = {
        {"the bound from the limit", 0, total, "HALF OF WHAT THE PROCESS'S ADDRESS-SPACE LIMIT (ULIMIT -V) LEAVES IT"},
        {"a larger bound that cannot be had", 4 * total, total / 2, "SET FOR A TEST, COULD NOT BE HAD"},
    };
    // The child's verdict as its exit code: 13 the equations kept in memory,
    // 14 more than half of the headroom held, 16 another solve, 17 the run
    // log does not say so.
    const auto in_child = [&](const Case& c) {
        const int code = [&] {
            FCEQMEM = c.setting;
            if (plate() != 0 || !io::open_unit(RUNFILE, "run.log", {})) return 10;
            const struct rlimit lim = {mapped_bytes() + c.headroom, RLIM_INFINITY};
            if (::setrlimit(RLIMIT_AS, &lim) != 0) return 11;
            int st = 0;
            if (!FCCOND(st) || st != 0) return 12;
            if (!FCTAB.EQS.on_file()) return 13;
            if (FCTAB.EQS.held_bytes() > c.headroom / 2) return 14;
            RTab x, react;
            if (second_solve(gen, x, react) != 0) return 15;
            for (long i = 1; i <= static_cast<long>(x0.size()); ++i)
                if (x(i) != x0(i) || react(i) != react0(i)) return 16;
            io::close_unit(RUNFILE);
            const std::string log = test::read_file("run.log");
            return log.find("IN MEMORY AND THE REST ON THE SCRATCH FILE:") == std::string::npos ||
                           log.find(c.why) == std::string::npos
                       ? 17
                       : 0;
        }();
        reset_flexcap_tables();
        std::error_code ec;
        std::filesystem::current_path("/", ec);
        std::filesystem::remove_all(dir.path(), ec);
        ::_exit(code);
    };
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(in_child(c), ::testing::ExitedWithCode(0), "");
    }
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace zolan
