// A whole run of an input text in a fresh folder with the space cap's
// result pass watched: whether the last analysis solved converged, and the
// cap's movement it reached.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "control/control.h"
#include "group/cap_solver3d.h"
#include "group/group_services.h"
#include "support/names_file.h"
#include "support/seams.h"
#include "support/temp_dir.h"

namespace zolan::test {

struct CapSolved {
    bool converged = false;
    CAPVEC U;
};

inline CapSolved solve_capturing_cap3d(const std::string& text) {
    TempDir dir;
    Seams seams;
    CapSolved out;
    group_services.result3d = [&](const SolveRequest& r, const Cap3dOutcome& o, int& ISTAT) {
        out.converged = o.converged;
        out.U = o.U;
        return RESPASS3(r, o, ISTAT);
    };
    write_file("run.in", text);
    auto names = default_names();
    names[5] = "run.in";
    write_names(names);
    EXPECT_EQ(IZOLAN(2), 0);
    return out;
}

}  // namespace zolan::test
