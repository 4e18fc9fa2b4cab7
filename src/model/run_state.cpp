/*
 * Defines the run-wide timers, thread counts, solver switches, unit system, run file names and
 * failure lines, reads the thread count from OMP_NUM_THREADS, and puts every item back to its
 * start value in reset_run_state.
 */
#include "model/run_state.h"

#include <cstdlib>
#include <cstring>

namespace zolan {

double TELAPS = 0.0, TANAL = 0.0, TMARK = 0.0, TPARAL = 0.0, TSERIAL = 0.0, TPRINT = 0.0;
int NPROC = 1;
int NTHRENV = 0;
Table1<int, 2> NTHRMX;
int PYMODE = 0;
int KFLAG = 0;
int METHOD = 0;
int KTRANS = 0;
int NUNITS = 1;

FixedText<12> VERTXT;
std::string FINPUT, FECHO, FRESULT, FSUMMRY, FPLOT, FRUNTIM, FSTATUS, FPLTDAT, FPROGRS, FCRVRPT,
    FFLEX, FLDD, FPTOPSC, FSTOP, FEQK, FEQM, FAXWARN, FITRTRC, FAXLD, FCURVES, FESTTRC, FSUMSCR,
    FMPHI;

std::vector<std::string> FAILTXT;

int env_thread_count() {
    // "8", " 8", "8,2" (the outer level of a nested list): the first value.
    const char* v = std::getenv("OMP_NUM_THREADS");
    if (v == nullptr) return 0;
    v += std::strspn(v, " \t");
    char* end = nullptr;
    // Base-10 parsing after leading blanks: "8,2" gives 8 with end on the comma, and " 8 " gives
    // 8; "abc" leaves end at v and gives 0, as do zero, negatives and values above a million.
    const long n = std::strtol(v, &end, 10);
    if (end == v || n <= 0 || n > 1000000) return 0;
    end += std::strspn(end, " \t");
    // Only the end of the text or a comma may follow the number and any blanks after it, so "8x"
    // gives 0.
    return *end == '\0' || *end == ',' ? static_cast<int>(n) : 0;
}

void reset_run_state() {
    TELAPS = TANAL = TMARK = TPARAL = TSERIAL = TPRINT = 0.0;
    NPROC = 1;
    NTHRENV = 0;
    NTHRMX.fill(1);
    PYMODE = 0;
    KFLAG = 0;
    METHOD = 0;
    KTRANS = 0;
    NUNITS = 1;
    VERTXT.set("");
    for (std::string* s : {&FINPUT, &FECHO, &FRESULT, &FSUMMRY, &FPLOT, &FRUNTIM, &FSTATUS, &FPLTDAT,
                           &FPROGRS, &FCRVRPT, &FFLEX, &FLDD, &FPTOPSC, &FSTOP, &FEQK, &FEQM, &FAXWARN,
                           &FITRTRC, &FAXLD, &FCURVES, &FESTTRC, &FSUMSCR, &FMPHI})
        s->clear();
    FAILTXT.clear();
}

}  // namespace zolan
