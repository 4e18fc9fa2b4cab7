// The status of an analysis that reports a state: its status line, the
// record that names it at the end of the run and the warning on the reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "group/analysis_status.h"
#include "group/cap_result_fixture.h"
#include "model/analysis_outcomes.h"
#include "model/case_tables.h"

namespace zolan {
namespace {

using test::ResultPass3d;

// The factor a status line gives is that of the state reported: the load
// reached, or the last stable state before a loss of stability (0 when there
// is none). The record for the end of the run keeps that factor for its
// status line, and the factor of the step that lost the stability apart; only
// the warning that says so gives the latter. An estimation point writes no
// warning and is recorded at its point.
TEST_F(ResultPass3d, StatusOfTheStateReported) {
    const std::string lost = "     ** WARNING **    THE PILE GROUP LOSES ITS STABILITY AT    53.20% OF THE TOTAL LOAD";
    const std::string stable = std::string(20, ' ') + "  RESULTS ARE FOR    52.34% OF THE TOTAL LOAD, ITS LAST STABLE STATE";
    const std::string none = std::string(20, ' ') + "  NO STABLE STATE WAS REACHED: NO RESULTS";
    const std::string partial = std::string(20, ' ') + "  RESULTS ARE FOR    40.00% OF THE TOTAL LOAD";
    struct Case {
        double tconv, tlost;
        int kestim;
        std::string status;
        int code;             // the record's code, 0 for none
        double rtconv, rtlost;  // its factors
        std::vector<std::string> res, run;  // the warning's lines on the results report and the run log
    };
    const Case cases[] = {
        {1.0, 0.0, 0, "    1 ANALYSIS COMPLETED", 0, 0.0, 0.0, {}, {}},
        {0.4, 0.0, 0, "    2 SOLUTION AT    40.00 % OF THE TOTAL LOAD", 2, 0.4, 0.0,
         {"", "     ** WARNING **    ZOLAN COULD NOT GET SOLUTION FOR 100% OF THE LOAD", partial, ""}, {}},
        // Stability lost in the step to 0.532, the last stable state at 0.5234.
        {0.5234, 0.532, 0, "    8 STABILITY LOST AT    52.34 % OF THE TOTAL LOAD", 8, 0.5234, 0.532,
         {"", lost, stable}, {"", lost, stable}},
        {0.0, 0.532, 0, "    8 STABILITY LOST AT     0.00 % OF THE TOTAL LOAD", 8, 0.0, 0.532, {"", lost, none},
         {"", lost, none}},
        // A flexibility point (degree of freedom 2, level 3): no warning.
        {0.5234, 0.532, 2, "    8 STABILITY LOST AT    52.34 % OF THE TOTAL LOAD", 8, 0.5234, 0.532, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status + (c.kestim == 2 ? " (a flexibility point)" : ""));
        SetUp();
        ICASE = 2;
        rq.KESTIM = c.kestim, rq.IPOINT = 2, rq.ILOOP = 3;
        REACHSTAT(rq, c.tconv, c.tlost, 0.0, BuckledPiles{}, c.kestim == 0);
        EXPECT_EQ(lines(STATFILE), std::vector<std::string>{c.status});
        EXPECT_EQ(lines(RESFILE), c.res);
        EXPECT_EQ(lines(SUMFILE), c.res);
        EXPECT_EQ(lines(RUNFILE), c.run);
        ASSERT_EQ(NINCANL, c.code != 0 ? 1 : 0);
        if (c.code != 0) {
            const IncompleteAnalysis& a = INCANL(1);
            EXPECT_EQ(a.number, 2);
            EXPECT_EQ(a.code, c.code);
            EXPECT_EQ(a.tconv, c.rtconv);
            EXPECT_EQ(a.tlost, c.rtlost);
            EXPECT_EQ(status_line(a.code, a.tconv), c.status);
            EXPECT_EQ(a.at.kind, c.kestim == 2 ? PointKind::Flexibility : PointKind::Whole);
        }
        reset_analysis_outcomes();
        TearDown();
    }
}

}  // namespace
}  // namespace zolan
