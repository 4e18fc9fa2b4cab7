// The status of an analysis of either cap model: status line, record of an
// analysis that did not complete, warning of a state short of the full load.
#include "group/analysis_status.h"

#include <algorithm>

#include "model/analysis_outcomes.h"
#include "report/fortran_format.h"
#include "report/run_files.h"
#include "report/unit_labels.h"

namespace zolan {
namespace {

const fmt::Format F_PARTIAL(
    "(/,5X,'** WARNING **  ','  ZOLAN COULD NOT GET SOLUTION FOR 100% OF THE LOAD',/,5X,'               ','  RESULTS "
    "ARE FOR ',F8.2,'% OF THE TOTAL LOAD',/)");
const fmt::Format F_UNSTABLE(
    "(/,5X,'** WARNING **  ','  THE PILE GROUP LOSES ITS STABILITY AT ',F8.2,'% OF THE TOTAL LOAD',/,5X,'               ','  RESULTS "
    "ARE FOR ',F8.2,'% OF THE TOTAL LOAD, ITS LAST STABLE STATE')");
const fmt::Format F_UNSTABLE_NONE(
    "(/,5X,'** WARNING **  ','  THE PILE GROUP LOSES ITS STABILITY AT ',F8.2,'% OF THE TOTAL LOAD',/,5X,'               ','  NO "
    "STABLE STATE WAS REACHED: NO RESULTS')");
const fmt::Format F_SNAP("(5X,'               ','  BEYOND IT THE CAP SNAPS THROUGH: ITS MOVEMENT JUMPS BY ',1P,E10.3,1X,A)");
const fmt::Format F_BUCKLES(
    "(5X,'               ','  PILE ',I0,' BUCKLES: ITS AXIAL LOAD ',1P,E10.3,1X,A,' EXCEEDS WHAT ITS SOIL SPRINGS HOLD')");
const fmt::Format F_BUCKLES_MORE("(5X,'               ','  AND ',I0,' MORE PILES BUCKLE')");

}  // namespace

void CAPSTAT(int code, double tconv) {
    io::write_line(STATFILE, status_line(code, tconv));
    io::flush_unit(STATFILE);
}

void ANLSTAT(const SolveRequest& rq, int code, double tconv, double reached) {
    // A lost stability's status line gives the factor of the state reported,
    // its last stable state (0 when none), the load it is safe to quote; the
    // record for the end of the run keeps that factor for its status line and
    // the factor of the step that lost it.
    const double t = code == 8 ? std::max(reached, 0.0) : tconv;
    CAPSTAT(code, t);
    if (code == 1 || code == 10) return;
    EstimationPoint at;
    if (rq.KESTIM == 2) at = {PointKind::Flexibility, rq.IPOINT, rq.ILOOP};
    else if (rq.KTGT == 1) at = {PointKind::Stiffness, rq.IPOINT, 0};
    NOTEINC(code, t, at, code == 8 ? tconv : 0.0);
}

void REACHSTAT(const SolveRequest& rq, double tconv, double tlost, double jump, const BuckledPiles& buckled,
               bool warn) {
    if (tlost > 0.0) {
        const bool state = tconv > 0.0;
        if (warn) {
            for (int unit : {RESFILE, SUMFILE, RUNFILE}) {
                if (state) io::write_fmt(unit, F_UNSTABLE, {100.0 * tlost, 100.0 * tconv});
                else io::write_fmt(unit, F_UNSTABLE_NONE, {100.0 * tlost});
                // Where piles buckle the state found beyond is their straight
                // form, which no longer stands: no snap of the cap.
                if (jump > 0.0 && buckled.n == 0) io::write_fmt(unit, F_SNAP, {jump, ULEN2.view()});
                for (int i = 0; i < std::min(buckled.n, MAXBUCK); ++i)
                    io::write_fmt(unit, F_BUCKLES, {buckled.row[i], buckled.P[i], UFOR3.view()});
                if (buckled.n > MAXBUCK) io::write_fmt(unit, F_BUCKLES_MORE, {buckled.n - MAXBUCK});
            }
            io::flush_unit(RUNFILE);
        }
        ANLSTAT(rq, 8, tlost, state ? tconv : -1.0);
        return;
    }
    if (tconv < 1.0) {
        if (warn)
            for (int unit : {RESFILE, SUMFILE}) io::write_fmt(unit, F_PARTIAL, {100.0 * tconv});
        ANLSTAT(rq, 2, tconv);
        return;
    }
    ANLSTAT(rq, 1);
}

}  // namespace zolan
