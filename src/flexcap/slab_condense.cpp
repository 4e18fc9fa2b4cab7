// The plate condensed once per analysis on the displacements of the pile
// points; each iteration adds the piles' current springs to that small dense
// matrix.
//
// The slab's tangent is K = K0 + Q^T D Q: K0 the plate (shell and the deck's
// linear springs) with the symmetric parts S0 of the pile springs of the
// first solve, Q the map of the plate's variables to the pile points'
// displacements (one row for each distinct row of the maps of a point's
// shares), D = S - S0 the change of the springs since. K0 is eliminated once,
// frontally, with the points' displacements kept in the front as retained
// variables: its equations stay in memory, and the retained block becomes
// -F, F = Q K0^-1 Q^T the plate's flexibility at the points. With z = Q x,
// K x = f is
//     H z = F^-1 Q K0^-1 f,   H = F^-1 + D,   x = K0^-1 (f - Q^T D z),
// H = (F^-1 - S0) + S the plate condensed on the points with the current
// springs. F^-1 is never formed (on a stiff slab F spans many orders of
// magnitude, and its Cholesky factor C, F = C C^T, is nearly singular where
// the plate is stiff): each iteration solves (I + F D) z = g, g = Q K0^-1 f,
// by elimination with row interchanges, and counts the pivots of the
// congruent H' = C^T H C = I + C^T D C, which has as many that are not
// positive as K (Sylvester's law of inertia; K0 is positive definite). The
// movement is then refined against the whole system's out-of-balance.
// Q holds only rows independent of each other (slab_point_rows): a point
// row that is a combination of others (two points at one place; a point on
// a node of a regular mesh, whose shares' membrane rotations there are tied
// to the node's translations) is written as Q_dep = T Q_ind and its springs
// act as T^T D T on the retained rows, which keeps K, H and the count of its
// pivots. The eliminated equations are held in memory within a bound
// taken from the machine and from the limits the process really has, the
// rest in chunks on the scratch file (also where the memory of the bound
// cannot be had). The whole system is solved in every iteration only where
// the condensation cannot serve: K0 (the plate on the first springs) not
// positive definite, F not positive definite (rows independent only by a
// margin below round-off's reach), or its small tables not to be had. The
// run log says which way the plate is solved, and why.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include "flexcap/slab_analysis.h"
#include "flexcap/slab_program.h"
#include "model/run_state.h"
#include "model/status_codes.h"
#include "report/run_files.h"

// The elimination's inner loops cloned for wide vectors where the processor
// has them (the same arithmetic, element by element); not under
// ThreadSanitizer, whose runtime is not up yet when the loader picks a clone.
#if defined(__SANITIZE_THREAD__)
#define ZOLAN_WIDE
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZOLAN_WIDE
#endif
#endif
#ifndef ZOLAN_WIDE
#define ZOLAN_WIDE [[gnu::target_clones("avx2", "default")]]
#endif

namespace zolan {

std::size_t FCEQMEM = 0, FCEQWIN = std::size_t{32} << 20;

namespace {

// ---- the memory the eliminated equations may take ----

constexpr std::size_t NOLIMIT = std::numeric_limits<std::size_t>::max();

// The text of a small file of the system (/proc, /sys); empty when it cannot
// be read.
std::string system_text(const std::string& path) {
    std::string out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return out;
    char buf[4096];
    ssize_t n;
    while (out.size() < 65536 && (n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return out;
}

// The number after `key` and a blank in a text of "key value" lines, or the
// text's first number with no key; NOLIMIT when there is none ("max").
std::size_t system_number(const std::string& text, const char* key = nullptr) {
    std::size_t at = 0;
    if (key != nullptr) {
        const std::string k = std::string(key) + ' ';
        for (at = text.find(k); at != std::string::npos && at != 0 && text[at - 1] != '\n'; at = text.find(k, at + 1)) {
        }
        if (at == std::string::npos) return NOLIMIT;
        at += k.size();
    }
    std::size_t v = 0;
    const auto [end, err] = std::from_chars(text.data() + at, text.data() + text.size(), v);
    return err == std::errc() && end != text.data() + at ? v : NOLIMIT;
}

// Bytes the process may still take under its soft limit of `resource`:
// the limit less what it holds now (field `field` of /proc/self/statm, in
// pages: 0 its address space, 5 its data and stack).
std::size_t rlimit_headroom(int resource, int field) {
    struct rlimit lim {};
    if (::getrlimit(resource, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) return NOLIMIT;
    const std::string statm = system_text("/proc/self/statm");
    std::size_t at = 0;
    for (int f = 0; f < field && at != std::string::npos; ++f) at = statm.find(' ', at + 1);
    const std::size_t pages = at == std::string::npos ? 0 : system_number(statm.substr(at + (field > 0 ? 1 : 0)));
    const std::size_t used = pages == NOLIMIT ? 0 : pages * static_cast<std::size_t>(sysconf(_SC_PAGE_SIZE));
    return static_cast<std::size_t>(lim.rlim_cur) > used ? static_cast<std::size_t>(lim.rlim_cur) - used : 0;
}

// Bytes the process's control group, and each group above it, lets it take
// still: the group's memory limit less what it holds now, the file pages
// it could give back not counted. The one hierarchy ("0::/path",
// memory.max) or the memory controller's own ("4:memory:/path",
// memory.limit_in_bytes).
std::size_t cgroup_headroom() {
    std::size_t left = NOLIMIT;
    const std::string groups = system_text("/proc/self/cgroup");
    for (std::size_t b = 0, e; b < groups.size(); b = e + 1) {
        e = std::min(groups.find('\n', b), groups.size());
        const std::string line = groups.substr(b, e - b);
        const std::size_t c1 = line.find(':'), c2 = line.find(':', c1 + 1);
        if (c1 == std::string::npos || c2 == std::string::npos) continue;
        std::string ctl(1, ',');
        ctl.append(line, c1 + 1, c2 - c1 - 1).push_back(',');
        const bool one = ctl == ",,";
        if (!one && ctl.find(",memory,") == std::string::npos) continue;
        const std::string root = one ? "/sys/fs/cgroup" : "/sys/fs/cgroup/memory";
        for (std::string g = line.substr(c2 + 1);;) {
            const std::string dir = root + (g == "/" ? "" : g) + "/";
            const std::size_t max = system_number(system_text(dir + (one ? "memory.max" : "memory.limit_in_bytes")));
            std::size_t used = system_number(system_text(dir + (one ? "memory.current" : "memory.usage_in_bytes")));
            const std::size_t idle =
                system_number(system_text(dir + "memory.stat"), one ? "inactive_file" : "total_inactive_file");
            if (used != NOLIMIT && idle != NOLIMIT) used -= std::min(used, idle);
            if (max != NOLIMIT && used != NOLIMIT) left = std::min(left, max > used ? max - used : 0);
            if (g.size() <= 1) break;
            g = g.rfind('/') == 0 ? "/" : g.substr(0, g.rfind('/'));
        }
    }
    return left;
}

// The memory the eliminated equations may take, with the window through
// which those beyond it are read back, and what set it. A quarter of the
// machine's memory: read back from the scratch file they cost a condensed
// solve 30 to 40 % more even while the system keeps the file in its cache
// (the plate of 100 x 100 elements on 64 points, some 2 GB of equations:
// 0.78 s a solve from memory, 1.01 s from the file, BM_CondensedSolve), and
// far more once they must come from the disk; in memory, then, wherever they
// fit beside the rest of the run and the other programs of the machine (the
// largest mesh, 100 x 100 elements under 400 piles, needs some 2.3 GB). And
// never more than half of what the process's own limits leave it (its
// address space, its data, its control group's memory), the other half for
// the rest of the analysis: past a limit an allocation fails, or, in a
// control group, the process is ended.
struct EquationBudget {
    std::size_t bound = 0, window = 0;
    const char* why = "";
};

EquationBudget equation_budget() {
    if (FCEQMEM != 0) return {FCEQMEM, FCEQWIN, "SET FOR A TEST"};
    EquationBudget b;
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    b.bound = pages > 0 && size > 0 ? static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(size)
                                    : std::size_t{2} << 30;
    b.why = "A QUARTER OF THE MACHINE'S MEMORY";
    const auto within = [&b](std::size_t left, const char* why) {
        if (left != NOLIMIT && left / 2 < b.bound) b.bound = left / 2, b.why = why;
    };
    within(rlimit_headroom(RLIMIT_AS, 0), "HALF OF WHAT THE PROCESS'S ADDRESS-SPACE LIMIT (ULIMIT -V) LEAVES IT");
    within(rlimit_headroom(RLIMIT_DATA, 5), "HALF OF WHAT ITS DATA LIMIT (ULIMIT -D) LEAVES IT");
    within(cgroup_headroom(), "HALF OF WHAT ITS CONTROL GROUP'S MEMORY LIMIT LEAVES IT");
    b.window = std::min(FCEQWIN, b.bound / 2);
    return b;
}

long nodal_size() { return static_cast<long>(FCCTRL.NDOFN) * FCCTRL.NPOIN; }

// How the plate is solved and why, for the run log.
struct PlateWay {
    EquationBudget budget;
    std::size_t bound = 0;       // the bound the equations were planned within
    bool refused = false;        // the memory of a larger bound could not be had
    const char* whole = nullptr;  // why the whole system is solved in every iteration
};

// 2. The front positions of every element's variables and the width and
//    place of every elimination, as the frontal solver takes them; the
//    storage of the eliminated equations within their budget, or where the
//    system gives less than the limits promise, within a quarter of it, and
//    so on down to the widest record in memory and the rest on the scratch
//    file. Throws std::bad_alloc when not even that can be had.
void front_plan(PlateWay& way) {
    SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    const LastAppearance marks(t.ICONN, c);
    t.FRVAR.fill(0);
    int width = 0;
    long neq = 0;
    for (int e = 1; e <= c.NELEM; ++e)
        for (int k = 1; k <= c.NNODE; ++k) neq += t.ICONN(k, e) < 0 ? c.NDOFN : 0;
    for (ITab* v : {&t.RW, &t.RJ, &t.RV}) v->allocate(static_cast<std::size_t>(std::max(neq, 1L)));
    t.RRHS.allocate(static_cast<std::size_t>(std::max(neq, 1L)));
    t.EPOS.allocate(static_cast<std::size_t>(c.NEVAB), static_cast<std::size_t>(c.NELEM));
    t.NELIM.allocate(static_cast<std::size_t>(c.NELEM));
    long q = 0;
    for (int e = 1; e <= c.NELEM; ++e) {
        for (int k = 1; k <= c.NNODE; ++k)
            for (int i = 1; i <= c.NDOFN; ++i)
                t.EPOS((k - 1) * c.NDOFN + i, e) = front_position((std::abs(t.ICONN(k, e)) - 1) * c.NDOFN + i, width, t);
        for (int k = 1; k <= c.NNODE; ++k) {
            if (t.ICONN(k, e) >= 0) continue;
            for (int i = 1; i <= c.NDOFN; ++i) {
                const int j = t.EPOS((k - 1) * c.NDOFN + i, e);
                ++q;
                t.RJ(q) = j, t.RV(q) = (-t.ICONN(k, e) - 1) * c.NDOFN + i, t.RW(q) = width;
                ++t.NELIM(e);
                t.FRVAR(j) = 0;
                while (width > 0 && t.FRVAR(width) == 0) --width;
            }
        }
    }
    way.budget = equation_budget();
    for (std::size_t bound = way.budget.bound, window = way.budget.window;;
         bound /= 4, window = std::min(window, bound / 2)) {
        try {
            t.EQS.plan(t.RW, neq, bound, window, &t.FCSCR2);
            way.bound = bound;
            return;
        } catch (const std::bad_alloc&) {
            if (bound == 0) throw;
        } catch (const std::length_error&) {
            if (bound == 0) throw;
        }
        way.refused = true;
    }
}

// The element matrix of K0: ELSTF with the symmetric parts of the pile
// springs the plate is condensed with.
void k0_element(int e, double Ke[54][54]) {
    const int nev = FCCTRL.NEVAB;
    for (int j = 1; j <= nev; ++j)
        for (int i = 1; i <= nev; ++i) Ke[i - 1][j - 1] = FCTAB.ELSTF(i, j, e);
    slab_share_springs(e, FCTAB.PLKS0, true, Ke);
}

// y[i] less the terms c[s][off + i] f[s] of s = 0..k-1, i < n, one after
// another in the order of s (as one elimination after another subtracts
// them), four columns to a pass over y.
ZOLAN_WIDE void less_terms(double* __restrict y, long n, const double* const* c, long off, const double* f, int k) {
    int s = 0;
    for (; s + 4 <= k; s += 4) {
        const double *__restrict c0 = c[s] + off, *__restrict c1 = c[s + 1] + off, *__restrict c2 = c[s + 2] + off,
                     *__restrict c3 = c[s + 3] + off;
        const double f0 = f[s], f1 = f[s + 1], f2 = f[s + 2], f3 = f[s + 3];
        for (long i = 0; i < n; ++i) y[i] = (((y[i] - c0[i] * f0) - c1[i] * f1) - c2[i] * f2) - c3[i] * f3;
    }
    for (; s < k; ++s) {
        const double* __restrict c0 = c[s] + off;
        const double f0 = f[s];
        for (long i = 0; i < n; ++i) y[i] -= c0[i] * f0;
    }
}

// An element's eliminated equations, records q0 + 1 .. q0 + k, with the nent
// retained variables in the front.
struct ElementBlock {
    long q0 = 0;
    int k = 0, width = 0, nent = 0;
    int nf = 0;                         // free equations among them
    const double* col[54];              // their front columns (EBLK)
    const double* cy[54];               // and coupling rows (EBCY)
    double piv[54];                     // and pivots
};

bool in_block(const ElementBlock& b, int l) {
    for (int t = 1; t <= b.k; ++t)
        if (FCTAB.RJ(b.q0 + t) == l) return true;
    return false;
}

// The columns of the element's equations, each as the eliminations of the
// ones before it in the element leave it (their terms subtracted in order,
// as the updates of the front would; the positions eliminated cleared),
// into EBLK, EBCY and the records. False when a free pivot is not positive
// (K0 cannot serve); a failed scratch write sets ISTAT.
bool element_columns(ElementBlock& b, int& ISTAT) {
    SlabTables& t = FCTAB;
    const int nq = FCCTRL.NQ;
    for (int r = 1; r <= b.k; ++r) {
        const long q = b.q0 + r;
        const int j = t.RJ(q);
        double* c = &t.EBLK(1, r);
        double* cy = &t.EBCY(1, r);
        // 1. The column at j and its coupling out of the front.
        for (int i = 1; i <= b.width; ++i) c[i - 1] = t.FRSTF(packed(i, j));
        double* fj = &t.FRCY(1 + static_cast<long>(j - 1) * nq);
        for (int u = 0; u < b.nent; ++u) cy[u] = fj[u], fj[u] = 0;
        // 2. The terms of the free equations before it (above its diagonal
        //    the front's column j, below it row j of the later columns).
        for (int s = 0; s < b.nf; ++s) {
            const double* cs = b.col[s];
            const double f = cs[j - 1] / b.piv[s];
            for (int i = 0; i < j; ++i) c[i] -= cs[i] * f;
            for (int i = j; i < b.width; ++i) c[i] -= cs[j - 1] * (cs[i] / b.piv[s]);
            for (int u = 0; u < b.nent; ++u) cy[u] -= b.cy[s][u] * f;
        }
        for (int p = 1; p < r; ++p) c[t.RJ(b.q0 + p) - 1] = 0;
        // 3. Its record.
        double* rec = t.EQS.put(q);
        if (rec == nullptr) return scratch_failed(ISTAT, true);
        std::copy(c, c + t.RW(q), rec);
        const double pivot = c[j - 1], diag = t.FRDIA(j);
        t.FRDIA(j) = 0;
        if (t.IRCOD(t.RV(q)) == 1) continue;
        if (!(pivot > PIVTOL * std::fabs(diag))) return false;
        b.col[b.nf] = c, b.cy[b.nf] = cy, b.piv[b.nf++] = pivot;
    }
    return true;
}

// The front, its coupling FRCY to the retained variables and their block
// FINV less the terms of the element's free equations (each entry as the
// eliminations one after another leave it, with one pass over each table),
// the positions eliminated cleared.
void element_update(const ElementBlock& b) {
    SlabTables& t = FCTAB;
    const int nq = FCCTRL.NQ;
    double f[54];
    for (int l = 1; l <= b.width; ++l) {
        if (in_block(b, l)) continue;
        bool any = false;
        for (int s = 0; s < b.nf; ++s) f[s] = b.col[s][l - 1] / b.piv[s], any = any || b.col[s][l - 1] != 0.0;
        if (!any) continue;
        less_terms(&t.FRSTF(packed(1, l)), l, b.col, 0, f, b.nf);
        if (b.nent > 0) less_terms(&t.FRCY(1 + static_cast<long>(l - 1) * nq), b.nent, b.cy, 0, f, b.nf);
    }
    for (int v = 0; v < b.nent; ++v) {
        for (int s = 0; s < b.nf; ++s) f[s] = b.cy[s][v] / b.piv[s];
        less_terms(&t.FINV(1, v + 1) + v, b.nent - v, b.cy, v, f, b.nf);
    }
    for (int r = 1; r <= b.k; ++r)
        for (int i = 1; i <= b.width; ++i) t.FRSTF(packed(i, t.RJ(b.q0 + r))) = 0;
}

// 3. K0 eliminated element by element with the retained variables in the
//    front: the equations into EQS, -F into the lower triangle of FINV. An
//    element's equations are eliminated together: each entry takes their
//    terms in the order of elimination (the numbers of one elimination
//    after another), the large tables passed over once per element rather
//    than once per equation. The stop request is read between elements.
bool eliminate_plate(int& ISTAT) {
    SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    const int nev = c.NEVAB;
    t.FRSTF.fill(0);
    t.FRDIA.fill(0);
    ElementBlock b;
    int next = 1;
    double Ke[54][54];
    for (int e = 1; e <= c.NELEM; ++e) {
        if (slab_stop(ISTAT)) return false;
        k0_element(e, Ke);
        for (int j = 1; j <= nev; ++j) {
            const int pj = t.EPOS(j, e);
            for (int a = 1; a <= j; ++a) t.FRSTF(packed(t.EPOS(a, e), pj)) += Ke[a - 1][j - 1];
            t.FRDIA(pj) += Ke[j - 1][j - 1];
        }
        for (; next <= c.NQ && t.QELM(next) == e; ++next, ++b.nent)
            for (int a = 1; a <= nev; ++a) t.FRCY(next + static_cast<long>(t.EPOS(a, e) - 1) * c.NQ) += t.QCOEF(a, next);
        b.q0 += b.k;
        b.k = t.NELIM(e), b.nf = 0;
        if (b.k == 0) continue;
        b.width = t.RW(b.q0 + 1);
        if (!element_columns(b, ISTAT)) return false;
        element_update(b);
    }
    return t.EQS.seal() || scratch_failed(ISTAT, true);
}

// LDL^T of the symmetric n x n matrix A (lower triangle, by columns) in
// place, without pivoting; each pivot judged against its diagonal as given.
// Returns the pivots that are not positive; `zero` the first zero or
// undefined one (0: none). The stop request is read between columns.
ZOLAN_WIDE int ldl(RTab& A, int n, int& zero, int& ISTAT) {
    int neg = 0;
    zero = 0;
    for (int k = 1; k <= n; ++k) {
        if (slab_stop(ISTAT)) return neg;
        const double d = A(k, k), diag = FCTAB.QW(k);
        if (d == 0.0 || std::isnan(d)) {
            zero = k;
            return neg + 1;
        }
        if (!(d > PIVTOL * std::fabs(diag))) ++neg;
        double* ak = &A(1, k);
        for (int j = k + 1; j <= n; ++j) {
            const double f = ak[j - 1] / d;
            if (f == 0.0) continue;
            double* aj = &A(1, j);
            for (int i = j; i <= n; ++i) aj[i - 1] -= ak[i - 1] * f;
        }
        for (int i = k + 1; i <= n; ++i) ak[i - 1] /= d;
    }
    return neg;
}

// 4. The Cholesky factor C of F = -(the retained block), F = C C^T, into
//    FINV. False when F is not positive definite.
bool factor_flexibility(int& ISTAT) {
    SlabTables& t = FCTAB;
    const int nq = FCCTRL.NQ;
    for (int v = 1; v <= nq; ++v)
        for (int u = v; u <= nq; ++u) t.HM(u, v) = t.FFLX(u, v) = t.FFLX(v, u) = -t.FINV(u, v);
    for (int k = 1; k <= nq; ++k) t.QW(k) = t.HM(k, k);
    int zero = 0;
    if (ldl(t.HM, nq, zero, ISTAT) != 0 || zero != 0 || ISTAT != 0) return false;
    for (int a = 1; a <= nq; ++a) {
        const double r = std::sqrt(t.HM(a, a));
        for (int u = 1; u <= nq; ++u) t.FINV(u, a) = u < a ? 0.0 : u == a ? r : t.HM(u, a) * r;
    }
    return true;
}

// The condensation's tables; false when they cannot be had.
bool condensed_tables(PlateWay& way) {
    SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    const std::size_t nq = static_cast<std::size_t>(std::max(c.NQ, 1));
    try {
        t.FINV.allocate(nq, nq);
        t.HM.allocate(nq, nq);
        t.FFLX.allocate(nq, nq);
        t.ALU.allocate(nq, nq);
        t.IPIV.allocate(nq);
        t.CRW.allocate(nq, 6 * MAXPSH);
        t.CDR.allocate(nq, 6 * MAXPSH);
        t.FRCY.allocate(nq * static_cast<std::size_t>(c.MFRON));
        t.EBLK.allocate(static_cast<std::size_t>(c.MFRON), static_cast<std::size_t>(c.NEVAB));
        t.EBCY.allocate(nq, static_cast<std::size_t>(c.NEVAB));
        for (RTab* v : {&t.QG, &t.QZ, &t.QP, &t.QW}) v->allocate(nq);
        for (RTab* v : {&t.CU, &t.CR, &t.CD, &t.CRC, &t.CX})
            v->allocate(static_cast<std::size_t>(c.NDOFN), static_cast<std::size_t>(c.NPOIN));
        t.RLOD.allocate(static_cast<std::size_t>(c.NEVAB), static_cast<std::size_t>(c.NELEM));
        t.PLELM.allocate(static_cast<std::size_t>(c.NELEM));
        for (int r = 1; r <= c.NCTSTI; ++r) {
            PointShare sh[MAXPSH];
            const int nsh = t.ICTEL(r) >= 1 ? slab_point_shares(r, sh) : 0;
            for (int m = 0; m < nsh; ++m) t.PLELM(sh[m].e) = 1;
        }
        t.PLKS0 = t.PLKSW;
        front_plan(way);
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    way.whole = "THE TABLES OF THE CONDENSATION COULD NOT BE HAD";
    return false;
}

// Bytes in megabytes with one decimal ("0.2 MB").
std::string megabytes(std::size_t bytes) {
    const fmt::Item mb[] = {static_cast<double>(bytes) / (1024.0 * 1024.0)};
    const std::string f = fmt::format_to_string("(F16.1)", mb);
    return f.substr(std::min(f.find_first_not_of(' '), f.size())) + " MB";
}

// The run log's lines of how the plate is solved, and why.
void plate_log(const PlateWay& w) {
    static const fmt::Format whole(R"((" THE WHOLE SYSTEM SOLVED IN EVERY ITERATION: ",A))");
    static const fmt::Format held(R"((" THE PLATE CONDENSED ON",I6," ROWS AT THE PILE POINTS: ITS ELIMINATED EQUATIONS (",A,") IN MEMORY"))");
    static const fmt::Format filed(R"((" THE PLATE CONDENSED ON",I6," ROWS AT THE PILE POINTS: ITS ELIMINATED EQUATIONS (",A,"), ",A,)"
                                   R"(" IN MEMORY AND THE REST ON THE SCRATCH FILE:",/,"   ",A))");
    const EquationStore& q = FCTAB.EQS;
    if (w.whole != nullptr) {
        io::write_fmt(RUNFILE, whole, {w.whole});
    } else if (!q.on_file()) {
        io::write_fmt(RUNFILE, held, {FCCTRL.NQ, megabytes(q.bytes())});
    } else {
        const std::string bound = megabytes(w.budget.bound) + ", " + w.budget.why;
        io::write_fmt(RUNFILE, filed,
                      {FCCTRL.NQ, megabytes(q.bytes()), megabytes(q.held_bytes()),
                       w.refused ? "THE MEMORY OF THEIR BOUND, " + bound + ", COULD NOT BE HAD"
                                 : "THEIR BOUND IN MEMORY IS " + bound});
    }
    io::flush_unit(RUNFILE);
}

}  // namespace

bool FCCOND(int& ISTAT) {
    SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    PlateWay way;
    // 1-2. Retained rows, the plan of the front, the tables.
    bool ok = FCQROWS(ISTAT);
    if (!ok) way.whole = "THE TABLES OF THE PILE POINTS' ROWS COULD NOT BE HAD";
    if (ok && c.NQ == 0) ok = false, way.whole = "THE PILE POINTS GIVE NO ROWS TO CONDENSE ON";
    ok = ok && condensed_tables(way);
    // 3-4. K0 eliminated, F factored.
    if (ok) {
        FCRESTR(t.FXVAL, t.IFXND, t.CR, t.IFXCD);
        ok = eliminate_plate(ISTAT) && ISTAT == ISOK;
        if (!ok) way.whole = "THE PLATE ON THE PILE SPRINGS OF ITS FIRST SOLVE IS NOT POSITIVE DEFINITE";
        ok = ok && factor_flexibility(ISTAT);
        if (!ok && way.whole == nullptr) way.whole = "THE PLATE'S FLEXIBILITY AT THE PILE POINTS IS NOT POSITIVE DEFINITE";
    }
    for (RTab* v : {&t.FRCY, &t.EBLK, &t.EBCY}) v->release();
    if (ISTAT != ISOK) return false;
    // 5. Which way the plate is solved, and why, on the run log.
    plate_log(way);
    if (ok) {
        c.KCOND = 1;
        c.NHFAC = -1;
        return true;
    }
    // The whole system in every iteration from here on.
    for (RTab* v : {&t.FINV, &t.HM, &t.FFLX, &t.ALU, &t.QCOEF}) v->release();
    t.EQS.release();
    c.KCOND = -1;
    FCPSADD();
    return false;
}

namespace {

// The sum of a[i] b[i], i < n, in four running sums (a fixed order).
double dot(const double* a, const double* b, int n) {
    double s[4] = {0, 0, 0, 0};
    int i = 0;
    for (; i + 4 <= n; i += 4)
        for (int k = 0; k < 4; ++k) s[k] += a[i + k] * b[i + k];
    for (; i < n; ++i) s[0] += a[i] * b[i];
    return (s[0] + s[1]) + (s[2] + s[3]);
}

// K0 x = f by the equations kept (read back from the scratch file beyond
// their memory bound): f the element loads L, or Q^T p (the
// retained values p at their rows) when p is given; the restrained variables
// at REACT's prescribed values (FCRESTR). The movement into x; REACT's
// restrained entries become the reactions of K0. The stop request is read
// between elements and every 64 equations; false on a stop.
bool k0_solve(RTab& L, const double* p, RTab& x, RTab& REACT, int& ISTAT) {
    const SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    const int nev = c.NEVAB;
    // 1. Forward: each element's loads into the front, its equations reduced.
    t.FRRHS.fill(0);
    long q = 0;
    int next = 1;
    for (int e = 1; e <= c.NELEM; ++e) {
        if (slab_stop(ISTAT)) return false;
        if (p == nullptr) {
            for (int a = 1; a <= nev; ++a) t.FRRHS(t.EPOS(a, e)) += L(a, e);
        } else {
            for (; next <= c.NQ && t.QELM(next) == e; ++next)
                for (int a = 1; a <= nev; ++a) t.FRRHS(t.EPOS(a, e)) += t.QCOEF(a, next) * p[next - 1];
        }
        for (int k = 1; k <= t.NELIM(e); ++k) {
            ++q;
            const int j = t.RJ(q), w = t.RW(q);
            const double* col = t.EQS.get(q);
            if (col == nullptr) return scratch_failed(ISTAT, false);
            const double rhs = t.FRRHS(j), pivot = col[j - 1];
            t.FRRHS(j) = 0;
            t.RRHS(q) = rhs;
            const double f = t.IRCOD(t.RV(q)) == 1 ? REACT(t.RV(q)) : rhs / pivot;
            double* b = &t.FRRHS(1);
            for (int i = 0; i < w; ++i) b[i] -= col[i] * f;
            b[j - 1] = 0;
        }
    }
    // 2. Back substitution from the last equation to the first.
    t.FRVAL.fill(0);
    for (; q >= 1; --q) {
        if (q % 64 == 0 && slab_stop(ISTAT)) return false;
        const int j = t.RJ(q), w = t.RW(q), v = t.RV(q);
        const double* col = t.EQS.get(q);
        if (col == nullptr) return scratch_failed(ISTAT, false);
        const bool fixed = t.IRCOD(v) == 1;
        t.FRVAL(j) = fixed ? REACT(v) : 0.0;
        const double s = dot(col, &t.FRVAL(1), w);
        if (fixed) {
            REACT(v) = s - t.RRHS(q);
            x(v) = t.FRVAL(j);
        } else {
            t.FRVAL(j) = (t.RRHS(q) - s) / col[j - 1];
            x(v) = t.FRVAL(j);
        }
    }
    return true;
}

// The change D = S - S0 of pile point r's springs on its point rows
// idx[0..k-1] (the symmetric parts; the springs subtract): returns k. On the
// retained rows it acts as T^T D T (row_terms).
int pile_change(int r, int idx[6 * MAXPSH], double D[6 * MAXPSH][6 * MAXPSH]) {
    SlabTables& t = FCTAB;
    int k = 0;
    if (t.ICTEL(r) < 1) return 0;
    PointShare sh[MAXPSH];
    const int nsh = slab_point_shares(r, sh);
    const auto place = [&](int U) {
        for (int a = 0; a < k; ++a)
            if (idx[a] == U) return a;
        idx[k] = U;
        for (int a = 0; a <= k; ++a) D[a][k] = D[k][a] = 0.0;
        return k++;
    };
    for (int m = 1; m <= nsh; ++m)
        for (int j = 1; j <= 6; ++j) {
            if (t.QIDX(j, m, r) == 0) continue;
            const int b = place(t.QIDX(j, m, r));
            for (int i = 1; i <= 6; ++i) {
                if (t.QIDX(i, m, r) == 0) continue;
                const int a = place(t.QIDX(i, m, r));
                const long ij = i + 6 * (j - 1), ji = j + 6 * (i - 1);
                D[a][b] -= 0.5 * ((t.PLKSW(ij, m, r) - t.PLKS0(ij, m, r)) + (t.PLKSW(ji, m, r) - t.PLKS0(ji, m, r)));
            }
        }
    return k;
}

// Point row g as a combination of the retained rows: their count, numbers
// j and coefficients c (a retained row: itself alone, with 1).
int row_terms(int g, const int*& j, const double*& c) {
    SlabTables& t = FCTAB;
    const int b = t.QTPTR(g), n = t.QTPTR(g + 1) - b;
    j = n > 0 ? &t.QTIDX(b) : nullptr;
    c = n > 0 ? &t.QTVAL(b) : nullptr;
    return n;
}

// A = I + F D (the springs' change D by pile points) into ALU, factored by
// elimination with row interchanges (IPIV); false for a zero pivot. The stop
// request is read between columns.
ZOLAN_WIDE bool factor_change(int& ISTAT) {
    SlabTables& t = FCTAB;
    const int nq = FCCTRL.NQ;
    t.ALU.fill(0);
    for (int k = 1; k <= nq; ++k) t.ALU(k, k) = 1.0;
    int idx[6 * MAXPSH];
    double D[6 * MAXPSH][6 * MAXPSH];
    for (int r = 1; r <= FCCTRL.NCTSTI; ++r) {
        // F T^T D T: column jb gets F(:, ja) ca D[a][b] cb for each term ja,
        // ca of row a and jb, cb of row b.
        const int k = pile_change(r, idx, D);
        for (int b = 0; b < k; ++b) {
            const int *ja, *jb;
            const double *ca, *cb;
            const int nb = row_terms(idx[b], jb, cb);
            for (int sb = 0; sb < nb; ++sb) {
                double* col = &t.ALU(1, jb[sb]);
                for (int a = 0; a < k; ++a) {
                    const double d = D[a][b] * cb[sb];
                    if (d == 0.0) continue;
                    const int na = row_terms(idx[a], ja, ca);
                    for (int sa = 0; sa < na; ++sa) {
                        const double* f = &t.FFLX(1, ja[sa]);
                        const double w = d * ca[sa];
                        for (int u = 0; u < nq; ++u) col[u] += f[u] * w;
                    }
                }
            }
        }
    }
    for (int k = 1; k <= nq; ++k) {
        if (slab_stop(ISTAT)) return false;
        double* ak = &t.ALU(1, k);
        int p = k;
        for (int i = k + 1; i <= nq; ++i)
            if (std::fabs(ak[i - 1]) > std::fabs(ak[p - 1])) p = i;
        t.IPIV(k) = p;
        if (ak[p - 1] == 0.0 || std::isnan(ak[p - 1])) return false;
        if (p != k)
            for (int j = 1; j <= nq; ++j) std::swap(t.ALU(k, j), t.ALU(p, j));
        for (int i = k + 1; i <= nq; ++i) ak[i - 1] /= ak[k - 1];
        for (int j = k + 1; j <= nq; ++j) {
            double* aj = &t.ALU(1, j);
            const double f = aj[k - 1];
            if (f == 0.0) continue;
            for (int i = k + 1; i <= nq; ++i) aj[i - 1] -= ak[i - 1] * f;
        }
    }
    return true;
}

// Solves A z = b with the factors of factor_change (b into z, in place).
void solve_change(double* b) {
    SlabTables& t = FCTAB;
    const int nq = FCCTRL.NQ;
    for (int k = 1; k <= nq; ++k) std::swap(b[k - 1], b[t.IPIV(k) - 1]);
    for (int k = 1; k <= nq; ++k) {
        const double* ak = &t.ALU(1, k);
        for (int i = k + 1; i <= nq; ++i) b[i - 1] -= ak[i - 1] * b[k - 1];
    }
    for (int k = nq; k >= 1; --k) {
        const double* ak = &t.ALU(1, k);
        b[k - 1] /= ak[k - 1];
        for (int i = 1; i < k; ++i) b[i - 1] -= ak[i - 1] * b[k - 1];
    }
}

// H' = I + C^T D C factored, its pivots counted; once for each set of
// springs. Each pile point adds R^T (D R), R = T C the rows of C at its
// point rows (combinations of the rows at the retained variables).
ZOLAN_WIDE void factor_condensed(int& ISTAT) {
    SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    const int nq = c.NQ;
    if (c.NHFAC == c.NSTIF) return;
    for (int v = 1; v <= nq; ++v)
        for (int u = v; u <= nq; ++u) t.HM(u, v) = u == v ? 1.0 : 0.0;
    int idx[6 * MAXPSH];
    double D[6 * MAXPSH][6 * MAXPSH];
    for (int r = 1; r <= c.NCTSTI; ++r) {
        if (slab_stop(ISTAT)) return;
        const int k = pile_change(r, idx, D);
        // R (k x nq, rows of C) and M = D R, by rows in QW-sized strips.
        for (int a = 0; a < k; ++a) {
            const int* j;
            const double* cj;
            const int n = row_terms(idx[a], j, cj);
            for (int u = 1; u <= nq; ++u) {
                double v = 0;
                for (int s = 0; s < n; ++s) v += cj[s] * t.FINV(j[s], u);
                t.CRW(u, a + 1) = v;
            }
        }
        for (int a = 0; a < k; ++a)
            for (int u = 1; u <= nq; ++u) {
                double m = 0;
                for (int b = 0; b < k; ++b) m += D[a][b] * t.CRW(u, b + 1);
                t.CDR(u, a + 1) = m;
            }
        for (int a = 0; a < k; ++a) {
            const double* R = &t.CRW(1, a + 1);
            const double* M = &t.CDR(1, a + 1);
            for (int v = 1; v <= nq; ++v) {
                const double m = M[v - 1];
                if (m == 0.0) continue;
                double* h = &t.HM(1, v);
                for (int u = v; u <= nq; ++u) h[u - 1] += R[u - 1] * m;
            }
        }
    }
    for (int k = 1; k <= nq; ++k) t.QW(k) = t.HM(k, k);
    int zero = 0;
    c.HNEG = ldl(t.HM, nq, zero, ISTAT);
    if (ISTAT != ISOK) return;
    c.HSING = zero;
    if (zero == 0 && !factor_change(ISTAT)) {
        if (ISTAT != ISOK) return;
        c.HSING = 1;
    }
    c.NHFAC = c.NSTIF;
}

// The plate's variable of largest weight in retained row k (for a message).
int row_variable(int k) {
    SlabTables& t = FCTAB;
    int best = 1;
    for (int a = 2; a <= FCCTRL.NEVAB; ++a)
        if (std::fabs(t.QCOEF(a, k)) > std::fabs(t.QCOEF(best, k))) best = a;
    const int node = t.ICONN((best - 1) / 6 + 1, t.QELM(k));
    return (node - 1) * 6 + (best - 1) % 6 + 1;
}

}  // namespace

namespace {

// K x = L (element loads) through the condensed system, the restrained
// variables at REACT's values: the movement into x, the reactions of K into
// REACT. False when the solve ends (a status, or a zero pivot: KSING).
bool condensed_solve(RTab& L, RTab& x, RTab& REACT, int& ISTAT) {
    SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    const int nq = c.NQ;
    // 1. u0 = K0^-1 f, g = Q u0.
    if (!k0_solve(L, nullptr, x, REACT, ISTAT)) return false;
    for (int k = 1; k <= nq; ++k) {
        const int e = t.QELM(k);
        double g = 0;
        for (int a = 1; a <= c.NEVAB; ++a) g += t.QCOEF(a, k) * x((t.ICONN((a - 1) / 6 + 1, e) - 1) * 6 + (a - 1) % 6 + 1);
        t.QZ(k) = g;
    }
    // 2. H' and I + F D factored (the pivots of H' those of K), z.
    factor_condensed(ISTAT);
    if (ISTAT != ISOK) return false;
    c.NNEGP = c.HNEG;
    c.KSING = c.HSING != 0 ? 1 : 0;
    if (c.KSING != 0) {
        io::write_fmt(FCLSFILE, R"((" ",3X,"NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO. ",I4," OF VALUE ",E17.6))",
                      {row_variable(c.HSING), 0.0});
        slab_fatal(ISTAT);
        return false;
    }
    solve_change(&t.QZ(1));
    // 3. p = D z; x = u0 - K0^-1 Q^T p (no prescribed movement), the
    //    reactions of K those of the two solves' difference.
    t.QP.fill(0);
    int idx[6 * MAXPSH];
    double D[6 * MAXPSH][6 * MAXPSH];
    for (int r = 1; r <= c.NCTSTI; ++r) {
        // p += T^T D (T z): y the point rows' movement.
        const int k = pile_change(r, idx, D);
        double y[6 * MAXPSH];
        const int* j;
        const double* cj;
        for (int b = 0; b < k; ++b) {
            const int n = row_terms(idx[b], j, cj);
            y[b] = 0;
            for (int s = 0; s < n; ++s) y[b] += cj[s] * t.QZ(j[s]);
        }
        for (int a = 0; a < k; ++a) {
            double w = 0;
            for (int b = 0; b < k; ++b) w += D[a][b] * y[b];
            const int n = row_terms(idx[a], j, cj);
            for (int s = 0; s < n; ++s) t.QP(j[s]) += cj[s] * w;
        }
    }
    t.CR.fill(0);
    if (!k0_solve(L, &t.QP(1), t.CU, t.CR, ISTAT)) return false;
    for (long i = 1; i <= nodal_size(); ++i) {
        x(i) -= t.CU(i);
        REACT(i) -= t.CR(i);
    }
    return true;
}

// The out-of-balance of K x = ELLOD by elements, the whole system's element
// matrices (the plate's with the pile springs of their shares) taken by
// their upper triangles as the frontal solver takes them: RLOD = ELLOD - K x.
// Returns the largest assembled out-of-balance at a free variable, and in
// `size` the largest sum of the magnitudes of its terms there (its
// round-off is some 1E-13 of that).
double out_of_balance(RTab& x, double& size) {
    const SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    const int nev = c.NEVAB;
    double Ke[54][54], xe[54];
    t.CU.fill(0);
    t.CR.fill(0);
    for (int e = 1; e <= c.NELEM; ++e) {
        for (int j = 1; j <= nev; ++j) {
            xe[j - 1] = x((t.ICONN((j - 1) / 6 + 1, e) - 1) * 6 + (j - 1) % 6 + 1);
            for (int i = 1; i <= j; ++i) Ke[i - 1][j - 1] = t.ELSTF(i, j, e);
        }
        if (t.PLELM(e) != 0) slab_share_springs(e, t.PLKSW, false, Ke);
        for (int a = 0; a < nev; ++a) {
            double s = t.ELLOD(a + 1, e), m = std::fabs(s);
            for (int b = 0; b < nev; ++b) {
                const double kx = (a <= b ? Ke[a][b] : Ke[b][a]) * xe[b];
                s -= kx;
                m += std::fabs(kx);
            }
            t.RLOD(a + 1, e) = s;
            t.CR(a % 6 + 1, t.ICONN(a / 6 + 1, e)) += m;
        }
    }
    FCASSM(t.RLOD, t.CU, t.ICONN);
    double r = 0;
    size = 0;
    for (long i = 1; i <= nodal_size(); ++i)
        if (t.IRCOD(i) != 1) r = std::max(r, std::fabs(t.CU(i))), size = std::max(size, t.CR(i));
    return r;
}

}  // namespace

void FCSOLVC(RTab& FX, RTab& into, RTab& react, int& ISTAT) {
    SlabTables& t = FCTAB;
    // 1. The condensed solve with the prescribed increments.
    FCRESTR(FX, t.IFXND, react, t.IFXCD);
    if (!condensed_solve(t.ELLOD, into, react, ISTAT)) return;
    // 2. Refined against the whole system's out-of-balance: the condensed
    //    system passes through the plate's flexibility at the pile points,
    //    which a slab stiff against its piles makes nearly singular, and its
    //    movement may hold only five or six digits. Each pass solves for the
    //    out-of-balance left and adds the correction (no prescribed
    //    movement: x holds it) while that falls, until it is round-off
    //    (1E-13 of its terms) or falls by less than a hundredfold, four
    //    passes at most. The reactions are those of the last pass kept.
    double size = 0, r = out_of_balance(into, size);
    for (int pass = 1; pass <= 4 && r > 1.0E-13 * size; ++pass) {
        t.CD.fill(0);
        t.CRC.fill(0);
        if (!condensed_solve(t.RLOD, t.CD, t.CRC, ISTAT)) return;
        for (long i = 1; i <= nodal_size(); ++i) t.CX(i) = into(i) + t.CD(i);
        const double rn = out_of_balance(t.CX, size);
        if (!(rn < r)) break;
        for (long i = 1; i <= nodal_size(); ++i) {
            into(i) = t.CX(i);
            if (t.IRCOD(i) == 1) react(i) = t.CRC(i);
        }
        if (rn > 0.01 * r) break;
        r = rn;
    }
}

}  // namespace zolan
