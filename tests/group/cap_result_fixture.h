// The result passes of the cap solvers under test: English units, every file
// they write open in a fresh folder, a solver state built by hand, and a
// pile-force evaluation that balances the load reached (the plane model's
// forces zero).
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "group/result_pass2d.h"
#include "group/result_pass3d.h"
#include "model/case_tables.h"
#include "model/curve_tables.h"
#include "model/input_tables.h"
#include "model/pile_tables.h"
#include "model/pile_warnings.h"
#include "model/result_tables.h"
#include "model/run_state.h"
#include "model/section_tables.h"
#include "model/stiffness_tables.h"
#include "report/run_files.h"
#include "report/unit_labels.h"
#include "results/results_services.h"
#include "support/temp_dir.h"

namespace zolan::test {

inline CAPVEC vec(std::initializer_list<double> v) {
    CAPVEC c;
    int k = 1;
    for (double x : v) c(k++) = x;
    return c;
}

// English units, every report file of the result pass open in a fresh
// folder; the pile forces of the print pass balance the given load unless a
// test says otherwise.
class ResultPass3d : public ::testing::Test {
protected:
    void SetUp() override {
        NUNITS = 1;
        UNITLB(1);
        for (auto [unit, name] : files) io::open_unit(unit, name, {io::Access::Write});
        FAXWARN = "warn.tmp";
        NANAL = 1;
        size_result_sets(1);
        NPILES = 1;
    }
    void TearDown() override {
        io::close_all_units();
        reset_run_state();
        reset_unit_labels();
        reset_case_tables();
        reset_curve_tables();
        reset_input_tables();
        reset_pile_tables();
        reset_result_tables();
        reset_group_services_state();
        reset_results_state();
        reset_pile_warnings();
        reset_section_tables();
        reset_stiffness_tables();
    }
    std::vector<std::string> lines(int unit) {
        io::close_unit(unit);
        for (auto [u, name] : files)
            if (u == unit) return test::lines_of(test::read_file(name));
        return {};
    }
    // Runs the pass; the print pass answers -(load reached) + imbalance.
    void run(const CapFinal& st, int& ISTAT, const CAPVEC* imbalance = nullptr) {
        CapForces fvec = [&](CAPVEC& F, int&) {
            ++passes;
            kflags.push_back(KFLAG);
            for (int k = 1; k <= 6; ++k) F(k) = -st.TCONV * st.P(k) + (imbalance ? (*imbalance)(k) : 0.0);
        };
        RESPASS3D(rq, st, fvec, ans, ISTAT);
    }
    const std::vector<std::pair<int, const char*>> files = {
        {RESFILE, "res.txt"},  {SUMFILE, "sum.txt"}, {SUMSCR, "sum.scr"},   {PLOTDATA, "plot.dat"},
        {RUNFILE, "run.txt"},  {STATFILE, "stat.txt"}, {FLEXFILE, "flex.txt"}, {LDDFILE, "ldd.txt"},
        {EQKFILE, "eqk.txt"}};
    test::TempDir dir;
    SolveRequest rq;
    SolveAnswer ans;
    int passes = 0;
    std::vector<int> kflags;
};

inline CapFinal solved(double tconv, int nconv) {
    CapFinal st;
    st.outcome = tconv >= 1.0 ? Stepping::Converged : Stepping::Failed;
    st.nconv = nconv;
    st.nstep = nconv + 1;
    st.niter = 4;
    st.TCONV = tconv;
    st.P = vec({1000, 200, -300, 5000, 0, 12000});
    st.U = vec({0.0125, 0.5, -0.25, 1.5e-3, 0, 2.5e-3});
    return st;
}

// The result pass of the plane cap solver: the same files; the print and
// equivalent-stiffness passes counted with the pile tables they print.
class ResultPass2d : public ResultPass3d {
protected:
    void SetUp() override {
        ResultPass3d::SetUp();
        passes = tables = 0;
        kflags.clear();
        results_services.envewr2d = [this](int kind, int side) {
            if (kind == 0 && side == 0) ++tables;
        };
    }
    void TearDown() override {
        results_services.envewr2d = nullptr;
        ResultPass3d::TearDown();
    }
    void run2(const Cap2dOutcome& st, int& ISTAT) {
        CapForces fvec = [&](CAPVEC& F, int&) {
            ++passes;
            kflags.push_back(KFLAG);
            F.fill(0.0);
        };
        RESPASS2D(rq, st, fvec, ans, ISTAT);
    }
    // The numbers of each line of a record file.
    std::vector<std::vector<double>> numbers(int unit) {
        std::vector<std::vector<double>> out;
        for (const std::string& line : lines(unit)) {
            std::istringstream in(line);
            std::vector<double> v;
            for (double x; in >> x;) v.push_back(x);
            out.push_back(v);
        }
        return out;
    }
    int tables = 0;
};

inline Cap2dOutcome solved2(double tconv, int nconv) {
    Cap2dOutcome st;
    st.converged = tconv >= 1.0;
    st.nconv = nconv;
    st.niter = 4;
    st.TCONV = tconv;
    st.P = vec({1000, 200, -300});
    st.PE = vec({1000 * tconv, 200 * tconv, -300 * tconv});
    st.U = vec({0.0125, 0.5, 2.5e-3});
    st.Jc.fill(0.0);
    return st;
}

}  // namespace zolan::test
