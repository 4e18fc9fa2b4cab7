/*
 * Holds the slab program's shared state: its control block, its work tables, and the units its
 * listing, results and log go to. Table sizes come from the counts in FCCTRL. Eliminated equations
 * are kept as fixed-length records in a scratch file, and an EquationStore holds the condensed
 * plate's equations in memory up to a bound, putting the rest on that file in window-sized chunks.
 * Each failure sets ISTAT only while it is still ISOK, so the first status stays. FCRELEASE ends
 * an analysis and routes output back to the slab's own units.
 */
#include "flexcap/slab_tables.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "model/run_state.h"
#include "model/status_codes.h"
#include "report/fortran_format.h"
#include "report/run_files.h"
#include "report/visible_text.h"

namespace zolan {

SlabControl FCCTRL;
SlabTables FCTAB;
// The slab's own units until slab_route sends its output to other open units.
int FCLSFILE = FCLSOWN, FCRSFILE = FCRSOWN, FCLGFILE = FCLGOWN;

void slab_route(int listing, int results, int log) {
    FCLSFILE = listing;
    FCRSFILE = results;
    FCLGFILE = log;
}

// NEVAB, NEVBM and NEVBP come from NNODE, so NNODE must be set before this call: with NNODE 9 they
// are 54, 18 and 27.
void FCFIXV(SlabControl& c) {
    c.NCASE = 1;
    c.NTYPE = 0;
    c.NDOFN = 6;
    c.NPROP = 3;
    c.NDIME = 2;
    c.NSTRE = 8;
    c.NEVAB = 6 * c.NNODE;
    c.NSTRM = 3;
    c.NSTRP = 5;
    c.NEVBM = 2 * c.NNODE;
    c.NEVBP = 3 * c.NNODE;
    c.NDOFM = 2;
    c.NDOFP = 3;
    c.NDOFR = 1;
}

// ---- scratch file of the eliminated equations ----

bool EquationScratch::open(const std::string& name, std::size_t mfron, std::string* why) {
    // Reopening drops any earlier file and its record count.
    close();
    // The equations are only read back within the solve: a file made new
    // (never one that stands in the run folder), nameless once open.
    f_ = io::open_scratch(name, why);
    if (f_ == nullptr) return false;
    mfron_ = mfron;
    nrec_ = 0;
    return true;
}

void EquationScratch::close() {
    if (f_ != nullptr) std::fclose(f_);
    f_ = nullptr;
    nrec_ = 0;
}

void EquationScratch::rewind() {
    if (f_ != nullptr) std::fseek(f_, 0, SEEK_SET);
    nrec_ = 0;
}

namespace {
// Bytes per record: mfron doubles of the row, the right-hand side, then two ints, in the order
// write puts them. With 8-byte doubles and 4-byte ints, MFRON 60 gives 61*8 + 8 = 496.
std::size_t record_bytes(std::size_t mfron) { return (mfron + 1) * sizeof(double) + 2 * sizeof(int); }
}  // namespace

// Appends at the current position; the record count rises only when all four parts are written.
bool EquationScratch::write(const double* row, double rhs, int pos, int var) {
    if (f_ == nullptr) return false;
    const bool ok = std::fwrite(row, sizeof(double), mfron_, f_) == mfron_ && std::fwrite(&rhs, sizeof rhs, 1, f_) == 1 &&
                    std::fwrite(&pos, sizeof pos, 1, f_) == 1 && std::fwrite(&var, sizeof var, 1, f_) == 1;
    if (ok) ++nrec_;
    return ok;
}

// Seeks to the start of the last record and reads it. It then seeks back to that start, so the
// next write goes over the record just read.
bool EquationScratch::read_back(double* row, double& rhs, int& pos, int& var) {
    if (f_ == nullptr || nrec_ <= 0) return false;
    const long rb = static_cast<long>(record_bytes(mfron_));
    if (std::fseek(f_, (nrec_ - 1) * rb, SEEK_SET) != 0) return false;
    const bool ok = std::fread(row, sizeof(double), mfron_, f_) == mfron_ && std::fread(&rhs, sizeof rhs, 1, f_) == 1 &&
                    std::fread(&pos, sizeof pos, 1, f_) == 1 && std::fread(&var, sizeof var, 1, f_) == 1;
    --nrec_;
    std::fseek(f_, nrec_ * rb, SEEK_SET);
    return ok;
}

// Offsets are counted in doubles from the start of the file and do not use or change the record
// count.
bool EquationScratch::write_at(std::size_t at, const double* v, std::size_t n) {
    return f_ != nullptr && std::fseek(f_, static_cast<long>(at * sizeof(double)), SEEK_SET) == 0 &&
           std::fwrite(v, sizeof(double), n, f_) == n;
}

bool EquationScratch::read_at(std::size_t at, double* v, std::size_t n) {
    return f_ != nullptr && std::fseek(f_, static_cast<long>(at * sizeof(double)), SEEK_SET) == 0 &&
           std::fread(v, sizeof(double), n, f_) == n;
}

bool scratch_failed(int& ISTAT, bool writing) {
    FAILTXT.push_back(std::string("    ") + FCSCR2NAME +
                      (writing ? ": the scratch file could not be written" : ": the scratch file could not be read back"));
    if (ISTAT == ISOK) ISTAT = ISFILE;
    return false;
}

// ---- eliminated equations of the condensed plate ----

void EquationStore::plan(ITab& w, long n, std::size_t bound, std::size_t window, EquationScratch* file) {
    release();
    file_ = file;
    // 1. All in memory when they fit.
    const auto len = [&](long q) { return static_cast<std::size_t>(w(q)); };
    std::size_t total = 0, widest = 1;
    for (long q = 1; q <= n; ++q) total += len(q), widest = std::max(widest, len(q));
    at_.resize(static_cast<std::size_t>(n) + 1);
    chunk_.assign(static_cast<std::size_t>(n) + 1, 0);
    cfile_.assign(1, 0);
    clen_.assign(1, 0);
    // win and most are in doubles. With total 2000, most 1000 and win 300, keep is 700; with total
    // 900 and most 1000, all 900 stay in memory. When the window alone exceeds the bound, keep is
    // 0.
    const std::size_t win = std::max(window / sizeof(double), widest), most = bound / sizeof(double);
    const std::size_t keep = total <= most ? total : most > win ? most - win : 0;
    // 2. The records in memory while they fit beside the window, then the
    //    chunks of the file, each no longer than the window.
    std::size_t at = 0, filed = 0;
    long q = 1;
    // Records stay in memory in order until the first one that does not fit; every record after it
    // goes to the file.
    for (; q <= n && at + len(q) <= keep; ++q) at_[q] = at, at += len(q);
    base_ = at;
    for (; q <= n; ++q) {
        // Entry 0 of cfile_ and clen_ stands for "in memory". A new chunk starts when there is
        // none yet or when the record would overflow the window. Since win is at least the widest
        // record, every record fits in a chunk.
        if (clen_.size() == 1 || clen_.back() + len(q) > win) cfile_.push_back(filed), clen_.push_back(0);
        chunk_[q] = static_cast<int>(clen_.size() - 1);
        // A filed record's place in mem_ is inside the window, at its offset in its chunk.
        at_[q] = base_ + clen_.back();
        clen_.back() += len(q);
        filed += len(q);
    }
    // When chunks exist the memory is the kept records plus one window. At least 1 double is
    // allocated, so &mem_(1) is always valid.
    mem_.allocate(std::max<std::size_t>(on_file() ? base_ + win : total, 1));
    total_ = total;
}

bool EquationStore::flush() {
    // With no chunk held there is nothing to write. Otherwise the window goes to its chunk's place
    // on the file.
    return held_ == 0 || (file_ != nullptr && file_->write_at(cfile_[held_], &mem_(1) + base_, clen_[held_]));
}

double* EquationStore::put(long q) {
    const int c = chunk_[q];
    // Moving to another chunk writes the held one first. Records must be put in order, so each
    // chunk is written once it is full.
    if (c != 0 && c != held_) {
        if (!flush()) return nullptr;
        held_ = c;
    }
    return &mem_(1) + at_[q];
}

bool EquationStore::seal() { return flush(); }

const double* EquationStore::get(long q) {
    const int c = chunk_[q];
    if (c != 0 && c != held_) {
        // The window is marked empty before the read, so a failed read leaves no chunk wrongly
        // held.
        held_ = 0;
        if (file_ == nullptr || !file_->read_at(cfile_[c], &mem_(1) + base_, clen_[c])) return nullptr;
        held_ = c;
    }
    return &mem_(1) + at_[q];
}

bool scratch_name_free(const std::string& name, std::string* why) {
    // Files are compared by identity rather than by name, against every open unit from 1 to
    // MAXUNIT.
    const io::FileId id = io::file_id(name);
    for (int u = 1; u <= io::MAXUNIT; ++u) {
        if (!io::unit_open(u) || io::file_id(std::string(io::unit_name(u))) != id) continue;
        if (why) *why = name + ": the scratch file would overwrite the run's file on unit " + std::to_string(u);
        return false;
    }
    return true;
}

// ---- work tables ----

void FCALLOC(int& ISTAT) {
    SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    // Negative counts give empty tables.
    const auto z = [](int n) { return static_cast<std::size_t>(n > 0 ? n : 0); };
    const std::size_t nd = z(c.NDOFN), np = z(c.NPOIN), ne = z(c.NELEM), nev = z(c.NEVAB);
    try {
        t.XYNOD.allocate(z(c.NDIME), np);
        t.PRMAT.allocate(z(c.NPROP), z(c.NMATS));
        t.FXVAL.allocate(nd, z(c.NVFIX));
        t.VNLOD.allocate(nd, z(c.NNLOD));
        t.VNSTI.allocate(nd, z(c.NNSTI));
        t.VEDLD.allocate(3, z(c.NELOD));
        t.VEDST.allocate(3, z(c.NESTI));
        t.VDLOD.allocate(nd, z(c.NDLOD));
        t.VDSTI.allocate(nd, z(c.NDSTI));
        t.VCLOD.allocate(nd, z(c.NCLOD));
        t.VCSTI.allocate(nd, z(c.NCSTI));
        t.PCLOD.allocate(2, z(c.NCLOD));
        t.PCSTI.allocate(2, z(c.NCSTI));
        t.PCTST.allocate(2, z(c.NCTSTI));
        // Seven tables, each NDOFN by NPOIN.
        for (RTab* v : {&t.ASDIS, &t.DSDIS, &t.TSDIS, &t.REACT, &t.DUPRV, &t.DSREF, &t.RCREF}) v->allocate(nd, np);
        t.ELLOD.allocate(nev, ne);
        t.STRND.allocate(z(c.NSTRE), np);
        t.WSTRN.allocate(np);
        t.ELSTF.allocate(nev, nev, ne);
        t.ELREC.allocate(NREC, ne);
        t.PLDIS.allocate(6, z(c.NCTSTI));
        t.PLFOR.allocate(6, z(c.NCTSTI));
        t.PLSTF.allocate(6, 6, z(c.NCTSTI));
        t.PLKSW.allocate(36, MAXPSH, z(c.NCTSTI));
        t.PSHEL.allocate(1 + MAXPSH, z(c.NCTSTI));
        t.PSHXI.allocate(2 * MAXPSH, z(c.NCTSTI));
        t.IFXND.allocate(z(c.NVFIX));
        t.IFXCD.allocate(nd, z(c.NVFIX));
        t.INLND.allocate(z(c.NNLOD));
        t.INSND.allocate(z(c.NNSTI));
        t.IEDLD.allocate(3, z(c.NELOD));
        t.IEDST.allocate(3, z(c.NESTI));
        t.IDLEL.allocate(z(c.NDLOD));
        t.IDSEL.allocate(z(c.NDSTI));
        t.ICLEL.allocate(z(c.NCLOD));
        t.ICSEL.allocate(z(c.NCSTI));
        t.ICTEL.allocate(z(c.NCTSTI));
        t.ICONN.allocate(z(c.NNODE), ne);
        t.IMATE.allocate(ne);
        t.IELLAB.allocate(ne);
        t.INDLAB.allocate(np);
        t.FRCHG.allocate(ne);
        t.IRCOD.allocate(nd, np);
        t.FRPOS.allocate(nev);
    } catch (const std::bad_alloc&) {
        io::write_fmt(FCLSFILE, R"((/,/," THE WORK TABLES OF THE SLAB DECK COULD NOT BE ALLOCATED"))");
        slab_fatal(ISTAT);
    } catch (const std::length_error&) {
        io::write_fmt(FCLSFILE, R"((/,/," THE WORK TABLES OF THE SLAB DECK COULD NOT BE ALLOCATED"))");
        slab_fatal(ISTAT);
    }
}

void FCFRALLOC(int& ISTAT) {
    // The eliminated equations go to a scratch file of the run's folder.
    std::string why;
    // The scratch file is opened before the front tables are sized; if it cannot be opened, ISTAT
    // becomes ISFILE and no table is allocated.
    if (!FCTAB.FCSCR2.open(FCSCR2NAME, static_cast<std::size_t>(FCCTRL.MFRON), &why)) {
        FAILTXT.push_back("    " + why);
        if (ISTAT == ISOK) ISTAT = ISFILE;
        return;
    }
    SlabTables& t = FCTAB;
    const std::size_t m = static_cast<std::size_t>(FCCTRL.MFRON);
    try {
        // Packed triangle of the front matrix: MFRON 60 gives 1830 entries.
        t.FRSTF.allocate(m * (m + 1) / 2);
        for (RTab* v : {&t.FRRHS, &t.EQROW, &t.FRVAL, &t.FRDIA}) v->allocate(m);
        t.FRVAR.allocate(m);
    } catch (const std::bad_alloc&) {
        io::write_fmt(FCLSFILE, R"((/,/," THE FRONT OF THE SLAB MESH COULD NOT BE ALLOCATED"))");
        slab_fatal(ISTAT);
    }
}

void FCRELEASE() {
    FCTAB.FCSCR2.close();
    // Assigning a fresh SlabTables frees every table's storage.
    FCTAB = SlabTables{};
    io::close_unit(FCDKFILE);
    // Only the slab's own files are closed; the run's report files stay open.
    for (int u : {FCLSFILE, FCRSFILE, FCLGFILE})
        if (u == FCLSOWN || u == FCRSOWN || u == FCLGOWN) io::close_unit(u);
        else io::flush_unit(u);
    // The next analysis starts on the slab's own units again.
    slab_route(FCLSOWN, FCRSOWN, FCLGOWN);
}

void reset_flexcap_tables() {
    // FCRELEASE has already restored the routing; the tables and the control block then go back to
    // their defaults.
    FCRELEASE();
    FCLSFILE = FCLSOWN;
    FCRSFILE = FCRSOWN;
    FCLGFILE = FCLGOWN;
    FCTAB = SlabTables{};
    FCCTRL = SlabControl{};
}

void slab_fatal(int& ISTAT) {
    for (int u : {FCLSFILE, FCLGFILE}) io::flush_unit(u);
    // ISSLAB only when no earlier status is set.
    if (ISTAT == ISOK) ISTAT = ISSLAB;
}

void slab_diverged(const std::string& what) {
    const std::string text = "THE SLAB ITERATION DIVERGED: " + what + " IS NOT A FINITE NUMBER";
    for (int u : {FCLSFILE, FCLGFILE}) {
        io::write_fmt(u, R"((/,/," ",A))", {text});
        io::flush_unit(u);
    }
    // A non-finite value fails the iteration through KDIVG; no status is set here.
    FCCTRL.KDIVG = 1;
}

void deck_fault(int& ISTAT, long line, const std::string& record, const std::string& problem) {
    // The formats are built once, on the first fault.
    static const fmt::Format head(R"((/,/,/,29X,"**** FATAL ERROR ****"))");
    static const fmt::Format body("(5X,A)");
    const std::string lines[] = {fmt::visible("SLAB DECK " + FCTAB.deck_name + ", LINE " + std::to_string(line)),
                                 fmt::visible("RECORD: " + record), fmt::visible(problem)};
    for (int unit : {FCLSFILE, FCLGFILE}) {
        io::write_fmt(unit, head);
        for (const std::string& l : lines) io::write_fmt(unit, body, {l});
        io::flush_unit(unit);
    }
    // The same three lines also go to the failure text for the end of the run.
    for (const std::string& l : lines) FAILTXT.push_back("    " + l);
    if (ISTAT == ISOK) ISTAT = ISINPUT;
}

}  // namespace zolan
