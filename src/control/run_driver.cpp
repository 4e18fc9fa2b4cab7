#include <algorithm>
#include <atomic>
#include <exception>
#include <string>

#include <omp.h>
#include <unistd.h>

#include "report/column_captions.h"
#include "control/control.h"
#include "control/distributed_loads.h"
#include "flexcap/slab_analysis.h"
#include "flexcap/slab_report.h"
#include "flexcap/slab_tables.h"
#include "group/group_factor_rule.h"
#include "group/group_services.h"
#include "model/status_codes.h"
#include "model/analysis_outcomes.h"
#include "model/analysis_tables.h"
#include "model/case_tables.h"
#include "model/curve_tables.h"
#include "model/input_tables.h"
#include "model/mphi_tables.h"
#include "model/node_tables.h"
#include "model/pile_rows.h"
#include "model/pile_tables.h"
#include "model/pile_warnings.h"
#include "model/py_tables.h"
#include "model/result_tables.h"
#include "model/run_state.h"
#include "model/section_tables.h"
#include "model/soil_tables.h"
#include "model/stiffness_tables.h"
#include "model/warm_tables.h"
#include "report/run_files.h"
#include "report/run_lock.h"
#include "report/stop_request.h"
#include "report/unit_labels.h"
#include "report/visible_text.h"
#include "results/results_services.h"
#include "soil/group_factors.h"

namespace {
// One run at a time per process: the model tables and run files are shared.
std::atomic<bool> run_in_progress{false};
}  // namespace

extern "C" int IZOLAN(int mode) {
    if (mode != 2) return 1;
    bool expected = false;
    if (!run_in_progress.compare_exchange_strong(expected, true)) return zolan::ISBUSY;
    int status = 0;
    try {
        zolan::RUNDRV(status);
    } catch (const std::exception& e) {
        zolan::internal_failure(status, e.what());
    } catch (...) {
        zolan::internal_failure(status, "unknown exception");
    }
    zolan::UNLOCKRUN();  // after a caught fault too
    run_in_progress.store(false);
    return status;
}

namespace zolan {

void (*RUNDRV_PAUSE)() = nullptr;

namespace {
double run_start = 0.0;  // wall-clock time at the start of the run
io::FolderLock run_lock;     // the run folder's lock file while this process's run holds it
io::FolderLock folder_lock;  // the run folder itself, unless the front end holds it
}  // namespace

// The locks of the run folder (the current folder, which holds the names
// file), taken before anything of the run is touched: the folder itself and
// its lock file. A front end of this process that holds both hands the lock
// file's over, and the run keeps it for the front end (the folder is never
// free between the front end's set-up and the run). A folder whose locks
// another run holds, or whose lock file is a symbolic link (never followed)
// or no regular file (a pipe, a folder), refuses this run at once with
// status 39: no table is reset, nothing is opened, written or emptied, and
// the other run goes on untouched. The
// folder's own lock keeps a second run out also when the lock file was
// removed under a run (a new file has a free lock). A folder without a names
// file is no run folder: it gets no lock file (the names file's absence is
// the run's fault, status 38). A folder that cannot hold a lock (read only,
// on a file system without locks) runs unguarded, as every run could before.
void LOCKRUN(int& ISTAT) {
    if (::access("Names.dat", F_OK) != 0) return;
    run_lock = io::adopt_lock(io::LOCKFILE);
    if (run_lock.state == io::LockState::Held) return;
    folder_lock = io::take_folder_lock(".");
    if (folder_lock.state != io::LockState::Busy) run_lock = io::take_lock(io::LOCKFILE);
    if (io::refuses(folder_lock.state) || io::refuses(run_lock.state)) {
        ISTAT = ISBUSY;
        UNLOCKRUN();
    }
}

void UNLOCKRUN() noexcept {
    io::release_lock(run_lock);
    io::release_lock(folder_lock);
}

// Nothing may leave the engine into its caller's process: a fault that
// escaped a phase is reported on the run log when it can still be written,
// and every file is closed.
void internal_failure(int& status, const char* what) noexcept {
    status = ISINTERN;
    try {
        TELAPS = omp_get_wtime() - run_start;
        FAILTXT.push_back(std::string("    ") + what);
        ENDRUN(status);
    } catch (...) {
    }
    io::close_all_units();
}

namespace {

// 1. The run's own state: its files, status texts, timers and stop request,
// what the names-file reader and the final report use.
void reset_run_own() {
    io::close_all_units();
    io::reset_write_failures();
    run_start = 0.0;
    reset_run_state();
    reset_analysis_outcomes();
    reset_stop_request();
    // The flexible cap of the three-dimensional solver is the slab program.
    reset_group_services_state();
    if (!group_services.flexcap) group_services.flexcap = FLEXCAP;
}

// 2. Every table of the model (tens of megabytes), one by one; with a
// stop-request file `stop`, the request is read between two tables (at most
// every stop interval), and a stop read leaves the rest as they are: a run
// stopped at its start reads none of them, and the next run clears them all
// before it reads its input.
void reset_model_tables(const std::string* stop) {
    const auto go_on = [stop] { return stop == nullptr || !STOPEARLY(*stop, true); };
    if (go_on()) reset_pile_tables();
    if (go_on()) reset_unit_labels();
    if (go_on()) reset_column_captions();
    if (go_on()) reset_input_tables();
    if (go_on()) reset_section_tables();
    if (go_on()) reset_mphi_tables();
    if (go_on()) reset_case_tables();
    if (go_on()) reset_soil_tables();
    if (go_on()) reset_analysis_tables();
    if (go_on()) reset_node_tables();
    if (go_on()) reset_py_tables();
    if (go_on()) reset_curve_tables();
    if (go_on()) reset_result_tables();
    if (go_on()) reset_stiffness_tables();
    if (go_on()) reset_warm_tables();
    if (go_on()) reset_group_factors();
    if (go_on()) reset_group_factor_rule();
    if (go_on()) reset_results_state();
    if (go_on()) reset_pile_rows();
    if (go_on()) reset_pile_warnings();
    if (go_on()) reset_distributed_loads();
    if (go_on()) reset_flexcap_tables();
    if (go_on()) reset_slab_report();
}

}  // namespace

void RESETRUN() {
    reset_run_own();
    reset_model_tables(nullptr);
}

void RUNDRV(int& ISTAT) {
    // 1. Status; the run folder's locks, before anything else: a call into
    // a folder that another run holds is refused at once, with no table
    // cleared and no file read.
    ISTAT = 0;
    LOCKRUN(ISTAT);
    if (ISTAT != 0) return;
    // 2. The run's own state, the stop request, then the model's tables
    // with the stop request read between them.
    reset_run_own();
    const std::string stop = STOPNAME();
    if (!STOPEARLY(stop, false)) reset_model_tables(&stop);
    // 3. Timers.
    TANAL = omp_get_wtime();
    TELAPS = omp_get_wtime();
    run_start = TELAPS;
    TMARK = TPARAL = TSERIAL = TPRINT = 0.0;
    // 4. Names file, run files, stop request.
    RDNAMES(ISTAT);
    if (RUNDRV_PAUSE) RUNDRV_PAUSE();
    // 5. Input data file. A stop-request file that could not be read (a
    // pipe, a folder) is warned of on the run log before the analyses: no
    // request can stop this run (the final status says it again).
    if (ISTAT == 0) RDINPUT(ISTAT);
    if (ISTAT == 0 && !STOPFAULT().empty())
        io::write_fmt(RUNFILE, R"((/,5X,A,/,5X,A))",
                      {"** WARNING **  THIS RUN CANNOT BE STOPPED THROUGH ITS STOP-REQUEST FILE:",
                       fmt::visible(STOPFAULT())});
    // 6. Processor count, whatever the status, for the timing lines: the
    // runtime's, within its thread limit.
    NPROC = std::max(std::min(omp_get_max_threads(), omp_get_thread_limit()), 1);
    NTHRENV = env_thread_count();
    NTHRMX(1) = 1;
    NTHRMX(2) = 1;
    // 7-9. Conversion, echo, analyses; the p-y print switch stays out of the
    // model while the analyses run. A failure in the analyses is the last
    // progress message, whichever message came before it.
    if (ISTAT == 0) UNITCONV(ISTAT);
    if (ISTAT == 0) ECHOINP(ISTAT);
    if (ISTAT == 0) {
        const int kept = PYMODE;
        PYMODE = 0;
        KFLAG = 0;
        ANALYS(kept, ISTAT);
        if (ISTAT != ISOK && ISTAT != ISSTOP) PROGWR_LIST({"* ERROR: " + failure_text(ISTAT)});
    }
    // A results writer that could not write or re-read its files.
    if (ISTAT == 0 && RESSTAT != 0) ISTAT = RESSTAT;
    // 10-11. Elapsed time, final report (a report that could not be written
    // out is a failed run, never a success), every file closed.
    TELAPS = omp_get_wtime() - TELAPS;
    io::flush_all_units();
    ENDRUN(ISTAT);
    io::close_all_units();
    // The run log itself could not be written out.
    if (ISTAT == ISOK && !io::first_write_failure().empty()) ISTAT = ISFILE;
    // 12. The folder is free for the next run once every file is closed.
    UNLOCKRUN();
}

void file_failure(int& ISTAT, const std::string& detail) {
    ISTAT = ISFILE;
    FAILTXT.push_back(detail);
}

}  // namespace zolan
