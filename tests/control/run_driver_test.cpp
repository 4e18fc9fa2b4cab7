#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/control.h"
#include "group/group_services.h"
#include "model/pile_tables.h"
#include "report/run_lock.h"
#include "results/results_services.h"
#include "support/fixed_run.h"
#include "support/names_file.h"
#include "support/seams.h"
#include "support/temp_dir.h"

namespace zolan {
namespace {

namespace fs = std::filesystem;

// The smallest complete input: one pile in sand.
const std::string kInput = std::string(ZOLAN_FIXTURES_DIR) + "/minimal3d.in";

// A report without the lines that tell the clock (execution and region
// times, and date) and without the folder of its run.
std::string without_clock(const std::string& log) {
    return test::without_run_folder(std::regex_replace(
        log, std::regex("(     Execution Time|     (Serial|Paral\\.|Print\\.) processing|               Date:  )[^\n]*\n"),
        ""));
}

// Every file of the current folder but the front end's own output, without
// the clock lines.
std::map<std::string, std::string> folder_without_clock() {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator("."))
        if (e.path().filename() != "cli.out") files[e.path().filename().string()] = without_clock(test::read_file(e.path()));
    return files;
}

// Modes other than 2 return 1 and touch no file.
TEST(Entry, OtherModesDoNothing) {
    test::TempDir dir;
    test::write_names(test::default_names());
    for (int mode : {0, 1, 3, -2}) EXPECT_EQ(IZOLAN(mode), 1) << mode;
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);  // Names.dat alone
}

// A run with every file in place completes; every report is written from its
// start and nothing is left open.
TEST(Entry, CompletedRun) {
    test::TempDir dir;
    test::write_names(test::default_names());
    test::write_file("input.dat", test::read_file(kInput));
    test::write_file("results.txt", "stale content of an earlier run\n");
    EXPECT_EQ(IZOLAN(2), 0);
    const std::string log = test::read_file("runtime.txt");
    EXPECT_NE(log.find("\n     \n     ANALYSIS COMPLETED\n     Execution Time    :"), std::string::npos) << log;
    EXPECT_NE(log.find("     Number Processors :  1/"), std::string::npos) << log;
    EXPECT_EQ(test::read_file("results.txt").find("stale content"), std::string::npos);
    // The progress file holds the last case's end message (the input has one case).
    EXPECT_EQ(test::read_file("progress.txt"), "- ANALYSIS FOR LOAD CASE   1/  1 FINISHED\n\n\n");
    EXPECT_EQ(test::read_file("stop.txt"), "");  // a missing stop-request file is created empty
    EXPECT_FALSE(fs::exists("mphi.txt"));       // a listing that is only read is never created
    EXPECT_EQ(test::read_file("input.dat"), test::read_file(kInput));
    // The whole run again in the same process writes the same files.
    const std::string summary = test::read_file("summary.txt");
    EXPECT_EQ(IZOLAN(2), 0);
    EXPECT_EQ(without_clock(test::read_file("runtime.txt")), without_clock(log));
    EXPECT_EQ(without_clock(test::read_file("summary.txt")), without_clock(summary));
}

// Two runs in one process: whatever the first left behind (a solve that
// failed in the middle of the cap springs' curve evaluation, an input cut
// short), the second, of the three-dimensional example, writes exactly what
// the front end writes for it in a process of its own, but the clock lines.
TEST(Entry, SecondRunAsInFreshProcess) {
    const std::string examples = std::string(ZOLAN_SOURCE_DIR) + "/examples/";
    const char* name = "group3d.in";
    const std::string whole = test::read_file(examples + name);
    std::map<std::string, std::string> fresh;
    {
        test::TempDir dir;
        test::write_file(name, whole);
        auto names = test::default_names();
        names[5] = name;
        test::write_names(names);
        ASSERT_EQ(std::system((std::string(ZOLAN_BINARY_DIR) + "/zolan run --names > cli.out 2>&1").c_str()), 0)
            << test::read_file("cli.out");
        fresh = folder_without_clock();
    }
    struct Case {
        const char* what;
        std::string input;
        bool solver_fault;  // every solve fails with the shared words in curve mode
    };
    const Case cases[] = {
        {"a solve failing in curve mode", test::read_file(examples + "plane2d_si.in"), true},
        {"an input cut short", whole.substr(0, whole.size() / 2), false},
    };
    for (const Case& c : cases) {
        {
            test::TempDir dir;
            test::Seams seams;
            if (c.solver_fault)
                group_services.cap2d = group_services.cap3d = [](const SolveRequest& r, int& ISTAT) {
                    PYREQ = KCAPPY = KERR = KHINGE = 1;
                    TCUR = 0.5;
                    NANAL = 3;
                    ISTAT = 3;
                    return unanswered(r);
                };
            test::write_file("input.dat", c.input);
            test::write_names(test::default_names());
            EXPECT_NE(IZOLAN(2), 0) << c.what;
            if (c.solver_fault) {
                EXPECT_EQ(KCAPPY, 1) << "the first run ends with the words in curve mode";
            }
        }
        test::TempDir dir;
        EXPECT_EQ(test::run_at_fixed_time(examples + name, name), 0) << c.what;
        const auto second = folder_without_clock();
        EXPECT_EQ(second.size(), fresh.size()) << c.what;
        for (const auto& [file, text] : fresh) {
            const auto it = second.find(file);
            ASSERT_NE(it, second.end()) << c.what << ": no " << file;
            EXPECT_EQ(test::first_difference(it->second, text), "") << c.what << ", " << file;
        }
    }
}

// The stop-request file: only the integer 1 stops; the run files stay open so
// that the final report writes into them.
TEST(Entry, StopRequestAtStart) {
    struct Case {
        const char* content;  // nullptr: no stop-request file
        int status;
    };
    const Case cases[] = {{"1\n", 4}, {" 1 , 5\n", 4}, {"0\n", 0}, {"2\n", 0}, {"-1\n", 0},
                          {"stop\n", 0}, {"1.0\n", 0}, {"", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        test::TempDir dir;
        test::write_names(test::default_names());
        test::write_file("input.dat", test::read_file(kInput));
        if (c.content) test::write_file("stop.txt", c.content);
        EXPECT_EQ(IZOLAN(2), c.status) << (c.content ? c.content : "(none)");
        EXPECT_EQ(test::read_file("progress.txt"),
                  c.status == 4 ? " - ANALYSIS STARTED\n\n" : "- ANALYSIS FOR LOAD CASE   1/  1 FINISHED\n\n\n");
        EXPECT_TRUE(fs::exists("stop.txt"));
        if (c.status != 4) continue;
        const std::string log = test::read_file("runtime.txt");
        EXPECT_TRUE(log.starts_with("     \n      *** ANALYSIS STOPPED BY USER ***\n     Execution Time    :"))
            << log;
        EXPECT_NE(log.find("\n     Number Processors :"), std::string::npos);
        EXPECT_EQ(test::read_file("results.txt"), "      \n      *** ANALYSIS STOPPED BY USER ***\n");
        EXPECT_TRUE(test::read_file("summary.txt").starts_with("      \n      *** ANALYSIS STOPPED BY USER ***\n\n"));
        EXPECT_EQ(test::read_file("stop.txt"), c.content);  // the engine never writes it
        EXPECT_EQ(test::read_file("status.txt"), "    4 ANALYSIS STOPPED BY USER\n");  // never left empty
    }
}

// Faults of the names file and the run files end the run with status 38 and
// say what failed, on the run log when it could be opened.
TEST(Entry, NamesAndRunFileFailures) {
    struct Case {
        const char* what;
        int record;         // record replaced (0: none)
        std::string value;  // its new content
        int records;        // records written
        bool input;         // the input data file exists
        const char* detail; // expected in the run log (nullptr: no run log)
    };
    const Case cases[] = {
        {"no names file", 0, "", 0, true, nullptr},
        {"short names file", 0, "", 20, true, nullptr},
        {"name longer than its field", 9, std::string(257, 'p'), 27, true, nullptr},
        {"report in a missing folder", 7, "no/such/folder/results.txt", 27, true,
         "results report (Names.dat record 7) no/such/folder/results.txt: cannot open for writing"},
        {"trace in a missing folder", 22, "nowhere/itertrc.txt", 27, true, "iteration trace (Names.dat record 22)"},
        // Bytes a terminal would act on are shown by name, never sent.
        {"a name holding an escape sequence", 7, "no\x1b[2Jfolder/results.txt", 27, true,
         "results report (Names.dat record 7) no<ESC>[2Jfolder/results.txt: cannot open for writing"},
        {"two records name one file", 8, "results.txt", 27, true, nullptr},
        // A NUL ends the name for the file system: the results would go into the echo.
        {"a name holding a NUL", 7, std::string("echo.txt\0x", 10), 27, true, nullptr},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        if (c.records > 0) {
            auto names = test::default_names();
            if (c.record) names[c.record] = c.value;
            test::write_names(names, c.records);
        }
        if (c.input) test::write_file("input.dat", test::read_file(kInput));
        EXPECT_EQ(IZOLAN(2), 38) << c.what;
        if (!c.detail) {
            EXPECT_FALSE(fs::exists("runtime.txt")) << c.what;
            EXPECT_FALSE(fs::exists("echo.txt")) << c.what;
            continue;
        }
        const std::string log = test::read_file("runtime.txt");
        EXPECT_NE(log.find("     * ERROR IN ANALYSIS *\n"), std::string::npos) << c.what << "\n" << log;
        EXPECT_NE(log.find(c.detail), std::string::npos) << c.what << "\n" << log;
        EXPECT_NE(test::read_file("progress.txt").find(c.detail), std::string::npos) << c.what;
    }
}

// An input data file that is missing or cannot be read is a fault of the
// input (status 37), told in a fatal-error block; it is never created.
TEST(Entry, MissingInputDataFile) {
    for (const bool folder : {false, true}) {
        test::TempDir dir;
        test::write_names(test::default_names());
        if (folder) fs::create_directory("input.dat");
        EXPECT_EQ(IZOLAN(2), 37);
        const std::string block = "**** FATAL ERROR ****\n     INPUT DATA FILE input.dat (Names.dat RECORD 5)\n"
                                  "     CANNOT BE OPENED FOR READING: ";
        const std::string log = test::read_file("runtime.txt");
        EXPECT_NE(log.find(block), std::string::npos) << log;
        EXPECT_NE(log.find("     * ERROR IN ANALYSIS *\n     INPUT DATA FILE IS MALFORMED OR INCOMPLETE\n"),
                  std::string::npos);
        EXPECT_NE(test::read_file("echo.txt").find(block), std::string::npos);
        EXPECT_EQ(fs::exists("input.dat"), folder);
    }
}

// A report that cannot be written out (a full device) is a failed run, and
// the run log says so.
TEST(Entry, UnwritableReportFails) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    test::TempDir dir;
    auto names = test::default_names();
    names[8] = "/dev/full";
    test::write_names(names);
    test::write_file("input.dat", test::read_file(kInput));
    EXPECT_EQ(IZOLAN(2), 38);
    const std::string log = test::read_file("runtime.txt");
    EXPECT_NE(log.find("\n     \n     * ERROR IN ANALYSIS *\n"), std::string::npos) << log;
    EXPECT_NE(log.find("     /dev/full: No space left on device\n"), std::string::npos) << log;
}

// A progress file that cannot be written (a folder of that name) or a stop
// request that is not a file leaves the run to go on without them; neither
// can hold the run.
TEST(Entry, ProgressAndStopFilesNeverFailARun) {
    test::TempDir dir;
    test::write_names(test::default_names());
    test::write_file("input.dat", test::read_file(kInput));
    fs::create_directory("progress.txt");
    ASSERT_EQ(mkfifo("stop.txt", 0600), 0);
    EXPECT_EQ(IZOLAN(2), 0);
    EXPECT_NE(test::read_file("runtime.txt").find("\n     \n     ANALYSIS COMPLETED\n"), std::string::npos);
}

// Every file the engine writes or creates, the 21 run files of the names
// file and the flexible cap's three, is opened without following a symbolic
// link and never waits on a pipe: a link in its place (to a file outside the
// run folder, or dangling) or a pipe is refused with status 38 naming the
// file, and nothing outside the folder is touched. The progress file and the
// stop request are never needed to finish a run: a pipe as the progress file
// leaves the run without messages, and a stop request that cannot be opened
// lets the run go on with a warning on its run log before the analyses and
// in its final status. A run refused once its analyses had begun (their
// lines on the status file, which may say they completed) ends its status
// file with the failure and the file. The links stand before the call, so
// that the engine's own open refuses them (no front end checks anything
// first).
TEST(Entry, RunFilesNeverFollowALinkNorWaitOnAPipe) {
    struct Case {
        const char* fixture;
        std::string name;  // the file planted, in the run folder
        int record;        // its names-file record (0: a file of the slab)
    };
    std::vector<Case> cases;
    const auto names = test::default_names();
    for (int r = 6; r <= 26; ++r) {
        // The flexibility and load-displacement scratch are written only by an
        // estimation, the curve file only by a file that asks for curves.
        const char* fixture = r == 15 || r == 16 ? "flex_linear3d.in" : r == 24 ? "plane_switches.in" : "minimal3d.in";
        cases.push_back({fixture, names.at(r), r});
    }
    // The slab's files: the deck is named after the input data file, beside the results.
    for (const char* slab : {"gslab.dat", "slabtrace.txt", "input_slab.dat"})
        cases.push_back({"stiff_slab_linear3d.in", slab, 0});
    enum class Kind { Link, Dangling, Pipe };
    for (const Case& c : cases) {
        for (const Kind kind : {Kind::Link, Kind::Dangling, Kind::Pipe}) {
            const std::string what = c.name + (kind == Kind::Link ? " linked outside" : kind == Kind::Dangling ? " dangling" : " a pipe");
            test::TempDir dir;
            fs::create_directory("outside");
            test::write_file("outside/kept.txt", "kept\n");
            const auto kept_time = fs::last_write_time("outside/kept.txt");
            fs::create_directory("run");
            fs::current_path("run");
            test::write_names(names);
            test::write_file("input.dat", test::read_file(std::string(ZOLAN_FIXTURES_DIR) + "/" + c.fixture));
            if (kind == Kind::Link) fs::create_symlink("../outside/kept.txt", c.name);
            if (kind == Kind::Dangling) fs::create_symlink("../outside/made.txt", c.name);
            if (kind == Kind::Pipe) {
                ASSERT_EQ(mkfifo(c.name.c_str(), 0600), 0);
            }
            const int status = IZOLAN(2);
            // The run log, else the progress file, tells the fault (never read through a pipe).
            const auto text = [](const char* f) { return fs::is_regular_file(f) ? test::read_file(f) : ""; };
            const std::string told = text("runtime.txt") + text("progress.txt");
            const std::string fault =
                c.name + ": cannot open: it is a " +
                (kind == Kind::Pipe ? "pipe" : "symbolic link, which the engine never writes through");
            if (c.record != 13 || kind != Kind::Pipe) {
                EXPECT_NE(told.find(fault), std::string::npos) << what << "\n" << told;
            }
            if (c.record == 18) {
                EXPECT_EQ(status, 0) << what;
                EXPECT_NE(told.find("THE RUN COULD NOT BE STOPPED THROUGH ITS STOP-REQUEST FILE:"), std::string::npos)
                    << what;
                const std::size_t warned = told.find("THIS RUN CANNOT BE STOPPED THROUGH ITS STOP-REQUEST FILE:\n     " + fault);
                EXPECT_LT(warned, told.find("COMPUTATION IS PROCEEDING")) << what << "\n" << told;
            } else {
                EXPECT_EQ(status, c.record == 13 && kind == Kind::Pipe ? 0 : 38) << what;
            }
            const std::string lines = text("status.txt");
            if (status == 38 && lines.find("LOAD CASE :") != std::string::npos) {
                const std::string failed =
                    "   38 RUN FAILED: NAMES FILE OR A RUN FILE COULD NOT BE READ, OPENED OR WRITTEN\n    " + fault + "\n";
                EXPECT_TRUE(lines.ends_with(failed)) << what << "\n" << lines;
            }
            fs::current_path("..");
            std::vector<std::string> outside;
            for (const auto& e : fs::directory_iterator("outside")) outside.push_back(e.path().filename().string());
            EXPECT_EQ(outside, std::vector<std::string>{"kept.txt"}) << what;
            EXPECT_EQ(test::read_file("outside/kept.txt"), "kept\n") << what;
            EXPECT_EQ(fs::last_write_time("outside/kept.txt"), kept_time) << what;
        }
    }
}

// A call while a run is in progress returns 39 and touches nothing.
std::atomic<int> nested_status{-1};
void call_again() { nested_status = IZOLAN(2); }

TEST(Entry, SecondCallWhileRunning) {
    test::TempDir dir;
    test::write_names(test::default_names());
    test::write_file("input.dat", test::read_file(kInput));
    test::Seams seams;
    RUNDRV_PAUSE = call_again;
    const int first = IZOLAN(2);
    RUNDRV_PAUSE = nullptr;
    EXPECT_EQ(nested_status.load(), 39);
    EXPECT_EQ(first, 0);
    // The nested call wrote nothing into the run's files.
    EXPECT_NE(test::read_file("runtime.txt").find("\n     \n     ANALYSIS COMPLETED\n"), std::string::npos);
    EXPECT_EQ(IZOLAN(2), 0);  // and the guard is released
}

// Every file of the current folder with its bytes and modification time: a
// run that opens one for writing is seen even when it writes the same bytes
// (a pipe or a folder by its time alone, never opened).
std::map<std::string, std::string> folder_state() {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(".")) {
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        files[e.path().filename().string()] = (S_ISREG(st.st_mode) ? test::read_file(e.path()) : "") + "@" +
                                               std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return files;
}

// The exit status of a front end run from the shell, its output to `log`.
int front_end(const std::string& args, const std::string& log) {
    const int rc = std::system((std::string(ZOLAN_BINARY_DIR) + "/zolan " + args + " > " + log + " 2>&1").c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// A run holds the lock of its folder for its whole length. Front ends
// started while it runs, with its names file or with another input into its
// folder, are refused at once with 39 and a message naming the folder; the
// run then ends as it would have alone, and its folder's names file and stop
// request are those it started with.
TEST(Entry, SecondRunIntoTheFolderIsRefused) {
    test::TempDir dir;
    const std::string folder = dir.path().string();
    test::write_names(test::default_names());
    test::write_file("input.dat", test::read_file(kInput));
    ASSERT_EQ(IZOLAN(2), 0);
    const auto alone = folder_without_clock();
    test::write_file(folder + ".other.in", test::read_file(std::string(ZOLAN_SOURCE_DIR) + "/examples/group3d.in"));
    struct Second {
        std::string args;
        int status = -1;
        std::string output;
    };
    static std::vector<Second> seconds;
    seconds = {{"run --names", -1, ""}, {"run " + folder + ".other.in --dir " + folder, -1, ""}};
    static io::LockState during = io::LockState::Held;
    test::Seams seams;
    RUNDRV_PAUSE = [] {
        io::FolderLock probe = io::take_lock(io::LOCKFILE);
        during = probe.state;
        io::release_lock(probe);
        for (Second& s : seconds) {
            s.status = front_end(s.args, "../zolan-second.out");
            s.output = test::read_file("../zolan-second.out");
        }
    };
    EXPECT_EQ(IZOLAN(2), 0);
    RUNDRV_PAUSE = nullptr;
    fs::remove(folder + ".other.in");
    fs::remove(dir.path().parent_path() / "zolan-second.out");
    EXPECT_EQ(during, io::LockState::Busy);
    for (const Second& s : seconds) {
        EXPECT_EQ(s.status, 39) << s.args << ": " << s.output;
        EXPECT_NE(s.output.find("zolan: the run folder " + folder + " is in use by another run"), std::string::npos)
            << s.args << ": " << s.output;
    }
    EXPECT_EQ(folder_without_clock(), alone);
}

// A lock held by another open of the lock file (in this process or in
// another) refuses a run with 39 and leaves every file of the folder as it
// was, bytes and times; the lock goes with its holder, also when the holding
// process is killed.
TEST(Entry, BusyFolderIsLeftUntouched) {
    test::TempDir dir;
    test::write_names(test::default_names());
    test::write_file("input.dat", test::read_file(kInput));
    test::write_file("stop.txt", "0\n");
    ASSERT_EQ(IZOLAN(2), 0);
    const auto before = folder_state();

    io::FolderLock other = io::take_lock(io::LOCKFILE);
    ASSERT_EQ(other.state, io::LockState::Held);
    EXPECT_EQ(IZOLAN(2), 39);
    EXPECT_EQ(folder_state(), before);
    io::release_lock(other);

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // holds the lock until it is killed
        const int fd = ::open(io::LOCKFILE, O_RDWR);
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    char ok = 'n';
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(ok, 'y');
    EXPECT_EQ(IZOLAN(2), 39);
    EXPECT_EQ(folder_state(), before);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(IZOLAN(2), 0);
    EXPECT_NE(test::read_file("runtime.txt").find("\n     \n     ANALYSIS COMPLETED\n"), std::string::npos);
}

// The front end hands the lock it holds to the run in its own process: the
// run goes on under it and leaves it held, with its descriptor open, so that
// the folder is never free between the front end's set-up and its listing.
// Only a descriptor open on the folder's own lock file and holding its lock
// is taken over: offered another file, or nothing usable, while that lock is
// held, the run is refused with 39 and writes nothing; offered the lock of
// another folder, the run takes its own folder's lock, and frees it at its
// end.
TEST(Entry, LockHandedOverByTheFrontEnd) {
    test::TempDir dir;
    test::write_names(test::default_names());
    test::write_file("input.dat", test::read_file(kInput));
    io::FolderLock held = io::take_lock(io::LOCKFILE);
    ASSERT_EQ(held.state, io::LockState::Held);
    io::offer_lock(held);
    EXPECT_EQ(IZOLAN(2), 0);
    EXPECT_NE(test::read_file("runtime.txt").find("\n     \n     ANALYSIS COMPLETED\n"), std::string::npos);
    EXPECT_GE(::fcntl(held.fd, F_GETFD), 0);
    io::FolderLock probe = io::take_lock(io::LOCKFILE);
    EXPECT_EQ(probe.state, io::LockState::Busy);
    io::release_lock(probe);

    test::write_file("other.lock", "");
    const int other = ::open("other.lock", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    const auto before = folder_state();
    for (const std::string& offer : {std::to_string(other), std::string("-1"), std::string("999"), std::string("3x")}) {
        ::setenv(io::HANDOVER, offer.c_str(), 1);
        EXPECT_EQ(IZOLAN(2), 39) << offer;
        EXPECT_EQ(folder_state(), before) << offer;
    }
    ::close(other);

    io::offer_lock(held);
    {
        test::TempDir elsewhere;
        test::write_names(test::default_names());
        test::write_file("input.dat", test::read_file(kInput));
        EXPECT_EQ(IZOLAN(2), 0);
        io::FolderLock after = io::take_lock(io::LOCKFILE);
        EXPECT_EQ(after.state, io::LockState::Held) << after.why;
        io::release_lock(after);
    }
    io::withdraw_lock();
    probe = io::take_lock(io::LOCKFILE);
    EXPECT_EQ(probe.state, io::LockState::Busy);  // still the front end's
    io::release_lock(probe);
    io::release_lock(held);
}

// A lock file that is a symbolic link is never followed, whether it dangles
// or names a file outside the folder, and one that is no regular file (a
// pipe, a folder) is no lock: the run is refused with 39, nothing is created
// or written through the link, the folder stays as it was, and the lock's
// state names the file and what it is.
TEST(Entry, LockFileThatIsNoFileIsRefused) {
    test::TempDir outside;
    test::write_file("kept.txt", "kept\n");
    struct stat kept {};
    ASSERT_EQ(::stat("kept.txt", &kept), 0);
    struct Case {
        const char* what;
        std::function<void()> plant;
        io::LockState state;
        std::string why;
    };
    const Case cases[] = {
        {"a dangling link", [&] { fs::create_symlink(outside.path() / "made.lock", io::LOCKFILE); }, io::LockState::Link,
         "zolan.lock is a symbolic link"},
        {"a link to a file outside", [&] { fs::create_symlink(outside.path() / "kept.txt", io::LOCKFILE); },
         io::LockState::Link, "zolan.lock is a symbolic link"},
        {"a pipe", [] { ASSERT_EQ(mkfifo(io::LOCKFILE, 0600), 0); }, io::LockState::NotFile,
         "zolan.lock is a pipe, not a regular file"},
        {"a folder", [] { fs::create_directory(io::LOCKFILE); }, io::LockState::NotFile,
         "zolan.lock is a folder, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::write_names(test::default_names());
        test::write_file("input.dat", test::read_file(kInput));
        c.plant();
        const auto before = folder_state();
        EXPECT_EQ(IZOLAN(2), 39);
        EXPECT_EQ(folder_state(), before);
        const io::FolderLock lk = io::take_lock(io::LOCKFILE);
        EXPECT_EQ(lk.state, c.state);
        EXPECT_EQ(lk.why, c.why);
        EXPECT_FALSE(fs::exists(outside.path() / "made.lock"));
        struct stat now {};
        ASSERT_EQ(::stat((outside.path() / "kept.txt").c_str(), &now), 0);
        EXPECT_EQ(now.st_mtim.tv_nsec, kept.st_mtim.tv_nsec);
        EXPECT_EQ(now.st_mtim.tv_sec, kept.st_mtim.tv_sec);
        EXPECT_EQ(test::read_file(outside.path() / "kept.txt"), "kept\n");
    }
}

// Whatever way a run ends (completed, stopped, a malformed or missing input,
// a report that cannot be opened, a fault caught inside the engine), its
// folder's lock is free when IZOLAN returns.
TEST(Entry, LockIsReleasedOnEveryEnd) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        int status;
    };
    const Case cases[] = {
        {"completed", [] {}, 0},
        {"stopped at start", [] { test::write_file("stop.txt", "1\n"); }, 4},
        {"malformed input", [] { test::write_file("input.dat", "NOT AN INPUT\n"); }, 37},
        {"missing input", [] { fs::remove("input.dat"); }, 37},
        {"a report that cannot be opened", [] { fs::create_directory("results.txt"); }, 38},
        {"a fault caught in the engine", [] { RUNDRV_PAUSE = [] { throw std::runtime_error("test fault"); }; }, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::Seams seams;
        test::write_names(test::default_names());
        test::write_file("input.dat", test::read_file(kInput));
        c.setup();
        EXPECT_EQ(IZOLAN(2), c.status);
        io::FolderLock after = io::take_lock(io::LOCKFILE);
        EXPECT_EQ(after.state, io::LockState::Held) << after.why;
        io::release_lock(after);
    }
}

// The folder's locks come before anything else of a run: a call into a
// folder whose locks another run holds (held here by the test, as a run
// holds them) is refused with 39 before it clears a table or reads a file,
// so that however soon after the call the other run ends, the call never
// takes the folder over and runs the names file the folder then holds. The
// caller's own names file and input stay unread: the model tables still hold
// the run before, nothing of the folder changes, no stop request is read.
TEST(Entry, HeldFolderIsRefusedBeforeAnythingIsCleared) {
    test::TempDir dir;
    test::Seams seams;
    test::write_names(test::default_names());
    test::write_file("input.dat", test::read_file(kInput));
    ASSERT_EQ(IZOLAN(2), 0);
    const int piles = NPILES;
    ASSERT_GT(piles, 0);
    auto names = test::default_names();
    names[6] = "caller-echo.txt";
    names[7] = "caller-results.txt";
    test::write_names(names);
    const auto before = folder_state();
    static int reads = 0;
    static bool paused = false;
    reads = 0;
    paused = false;
    STOPREAD_HOOK = [](int) { ++reads; };
    RUNDRV_PAUSE = [] { paused = true; };
    for (const bool front_end_holds : {false, true}) {
        SCOPED_TRACE(front_end_holds ? "the folder and its lock file held" : "the folder's lock file held");
        io::FolderLock folder = io::take_folder_lock(".");
        io::FolderLock file = io::take_lock(io::LOCKFILE);
        ASSERT_EQ(folder.state, io::LockState::Held);
        ASSERT_EQ(file.state, io::LockState::Held);
        if (!front_end_holds) io::release_lock(folder);  // a run holds both; either refuses
        EXPECT_EQ(IZOLAN(2), 39);
        io::release_lock(file);  // the other run ends
        io::release_lock(folder);
        EXPECT_EQ(NPILES, piles);
        EXPECT_EQ(reads, 0);
        EXPECT_FALSE(paused);
        EXPECT_EQ(folder_state(), before);
    }
}

// The stop request is read before the model's tables are cleared, and again
// between them (the throttle passing every call): a stop found there ends
// the run with status 4 at once, the tables it does not read left for the
// next run to clear. The stopped run writes what it writes after a fresh
// start, and the next run what a run after a fresh start writes.
TEST(Entry, StopReadBeforeAndWhileTheTablesAreCleared) {
    test::TempDir dir;
    test::Seams seams;
    test::write_names(test::default_names());
    test::write_file("input.dat", test::read_file(kInput));
    // Reference: a stopped run and a completed run after a fresh start.
    RESETRUN();
    test::write_file("stop.txt", "1\n");
    ASSERT_EQ(IZOLAN(2), 4);
    const auto stopped = folder_without_clock();
    test::write_file("stop.txt", "0\n");
    ASSERT_EQ(IZOLAN(2), 0);
    const auto completed = folder_without_clock();
    const int piles = NPILES;
    ASSERT_GT(piles, 0);

    static int reads = 0;
    static int write_at = 0;
    struct Case {
        const char* what;
        const char* stop;  // the stop request at the start of the run
        int write_at;      // the read after which the test writes 1 (0: never)
        int reads;         // reads of the run
    };
    const Case cases[] = {
        {"present at the start", "1\n", 0, 1},
        {"written after the first read", "0\n", 1, 2},
    };
    STOP_INTERVAL = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::write_file("stop.txt", c.stop);
        reads = 0;
        write_at = c.write_at;
        STOPREAD_HOOK = [](int n) {
            reads = n;
            if (n == write_at) test::write_file("stop.txt", "1\n");
        };
        EXPECT_EQ(IZOLAN(2), 4);
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(NPILES, piles);  // left for the next run
        const auto now = folder_without_clock();
        for (const auto& [file, text] : stopped) {
            if (file == "stop.txt") continue;
            ASSERT_TRUE(now.contains(file)) << file;
            EXPECT_EQ(test::first_difference(now.at(file), text), "") << file;
        }
        // The next run clears every table before it reads its input.
        STOPREAD_HOOK = nullptr;
        test::write_file("stop.txt", "0\n");
        ASSERT_EQ(IZOLAN(2), 0);
        EXPECT_EQ(folder_without_clock(), completed);
    }
}

// A lock file removed while a run holds its folder (as one removes a lock
// that looks stale) lets no second run in: the new lock file has a free lock,
// but the folder itself is held, by the front end or by the engine. Another
// process running the engine in the folder then (a child made by fork, which
// enters the run driver: the guard of one run per process is this
// process's) is refused with 39, and the run ends as it would have alone.
TEST(Entry, RemovedLockFileLetsNoSecondRunIn) {
    struct Case {
        const char* what;
        bool front_end;  // the test holds the folder as the front end does and hands the lock file over
    };
    for (const Case c : {Case{"a run of the engine", false}, Case{"a run of the front end", true}}) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::Seams seams;
        test::write_names(test::default_names());
        test::write_file("input.dat", test::read_file(kInput));
        ASSERT_EQ(IZOLAN(2), 0);
        const auto alone = folder_without_clock();
        io::FolderLock folder, file;
        if (c.front_end) {
            folder = io::take_folder_lock(".");
            file = io::take_lock(io::LOCKFILE);
            ASSERT_EQ(file.state, io::LockState::Held);
            io::offer_lock(file);
        }
        static int status_of_other = -1;
        status_of_other = -1;
        RUNDRV_PAUSE = [] {
            ::unlink(io::LOCKFILE);
            const pid_t other = ::fork();
            if (other == 0) {
                int status = 0;
                RUNDRV(status);
                ::_exit(status);
            }
            int exit_status = 0;
            if (other > 0 && ::waitpid(other, &exit_status, 0) == other && WIFEXITED(exit_status))
                status_of_other = WEXITSTATUS(exit_status);
        };
        EXPECT_EQ(IZOLAN(2), 0);
        io::withdraw_lock();
        io::release_lock(file);
        io::release_lock(folder);
        EXPECT_EQ(status_of_other, 39);
        auto now = folder_without_clock();
        EXPECT_FALSE(now.contains(io::LOCKFILE));  // the refused run made none
        now[io::LOCKFILE] = alone.at(io::LOCKFILE);
        EXPECT_EQ(now, alone);
    }
}

// The front end's hand-over is taken only in the process that offered it: a
// child made by fork shares the lock's descriptor and the variable, yet its
// run is refused with 39 (the lock is its parent's), as is an offer naming
// the descriptor without its process or with another.
TEST(Entry, HandOverOnlyInTheOfferingProcess) {
    test::TempDir dir;
    test::write_names(test::default_names());
    test::write_file("input.dat", test::read_file(kInput));
    io::FolderLock held = io::take_lock(io::LOCKFILE);
    ASSERT_EQ(held.state, io::LockState::Held);
    const auto before = folder_state();
    const std::string fd = std::to_string(held.fd);
    for (const std::string& offer : {fd, fd + ":" + std::to_string(::getpid() + 1), fd + ":", ":" + fd}) {
        ::setenv(io::HANDOVER, offer.c_str(), 1);
        EXPECT_EQ(IZOLAN(2), 39) << offer;
        EXPECT_EQ(folder_state(), before) << offer;
    }
    io::offer_lock(held);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(IZOLAN(2));
    int exit_status = -1;
    ::waitpid(child, &exit_status, 0);
    EXPECT_TRUE(WIFEXITED(exit_status));
    EXPECT_EQ(WEXITSTATUS(exit_status), 39);
    EXPECT_EQ(folder_state(), before);
    io::withdraw_lock();
    io::release_lock(held);
}

// A run that fails in its analyses ends its progress file with the failure,
// whatever message the solver wrote last, as a completed run ends it with
// its last analysis.
TEST(Entry, FailedAnalysisIsTheLastProgressMessage) {
    struct Case {
        int code;
        const char* progress;
    };
    const Case cases[] = {
        {41, " * ERROR: FLEXIBLE-CAP SLAB ANALYSIS ENDED BY A FATAL DIAGNOSTIC (SEE THE SLAB LISTING FILE)\n\n"},
        {3, " * ERROR: PILE LENGTH EXTENDS BELOW THE BOTTOM OF THE DEEPEST LAYER, NODE\n\n"},
        {17, " * ERROR: 17, UNKNOWN CODE\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        test::TempDir dir;
        test::Seams seams;
        test::write_names(test::default_names());
        test::write_file("input.dat", test::read_file(kInput));
        static int code = 0;
        code = c.code;
        group_services.cap3d = [](const SolveRequest&, int& ISTAT) {
            PROGWR_LIST({"STEP:   1 ITERATION:   7"});
            ISTAT = code;
            return SolveAnswer{};
        };
        EXPECT_EQ(IZOLAN(2), c.code);
        EXPECT_EQ(test::read_file("progress.txt"), c.progress);
    }
}

}  // namespace
}  // namespace zolan
