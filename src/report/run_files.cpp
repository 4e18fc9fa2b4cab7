#include "report/run_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolan::io {
namespace {

struct Unit final : fmt::LineSource, fmt::RecordSink {
    bool open = false;
    bool reading = false;
    OpenOptions opt;
    std::string name;
    std::FILE* fp = nullptr;   // null for a missing file opened ReadIfExists
    std::string line;          // open current line of a formatted output unit
    long lineno = 0;           // lines read so far
    bool too_long = false;     // the reading stopped at a line longer than fmt::MAXLINE

    bool next_line(std::string& out) override;
    long line_number() const override { return lineno; }
    bool line_too_long() const override { return too_long; }
    std::string_view file_name() const override { return name; }
    void end_record(std::string& l) override;
    void put(const void* data, std::size_t n);
};

Unit units[MAXUNIT + 1];
// The first failed write of the run; two units may fail on two threads at once.
std::mutex write_failure_lock;
std::string write_failure;

Unit* unit_at(int u) { return (u >= 0 && u <= MAXUNIT) ? &units[u] : nullptr; }

Unit* writable(int u) {
    Unit* p = unit_at(u);
    return (p && p->open && !p->reading && p->fp) ? p : nullptr;
}

Unit* readable(int u) {
    Unit* p = unit_at(u);
    return (p && p->open && p->reading) ? p : nullptr;
}

void note_failure(const Unit& u, int err) {
    if (u.opt.tolerant) return;
    char text[256];
    const char* why = strerror_r(err, text, sizeof text);
    const std::lock_guard<std::mutex> hold(write_failure_lock);
    if (write_failure.empty()) write_failure = u.name + ": " + why;
}

void note_open_failure(const std::string& why) {
    const std::lock_guard<std::mutex> hold(write_failure_lock);
    if (write_failure.empty()) write_failure = why;
}

void Unit::put(const void* data, std::size_t n) {
    if (n != 0 && std::fwrite(data, 1, n, fp) != n) note_failure(*this, errno);
}

void Unit::end_record(std::string& l) {
    l.push_back('\n');
    put(l.data(), l.size());
    l.clear();
    if (!opt.buffered && std::fflush(fp) != 0) note_failure(*this, errno);
}

// Lines are read up to fmt::MAXLINE characters: a longer one ends the reading
// (the file is not a text of records) instead of filling the memory. A UTF-8
// byte-order mark that an editor put before the first line is not part of it.
bool Unit::next_line(std::string& out) {
    if (!fp || too_long) return false;
    out.clear();
    int c;
    bool any = false;
    while ((c = getc_unlocked(fp)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (out.size() > fmt::MAXLINE) {  // room for the CR of a CR LF end
            too_long = true;
            ++lineno;
            return false;
        }
        out.push_back(static_cast<char>(c));
    }
    if (!any) return false;
    if (!out.empty() && out.back() == '\r') out.pop_back();
    if (lineno == 0 && out.starts_with("\xEF\xBB\xBF")) out.erase(0, 3);
    ++lineno;
    if (out.size() > fmt::MAXLINE) {
        too_long = true;
        return false;
    }
    return true;
}

std::string reason(std::string_view name, const char* what, int err) {
    std::string s(name);
    s += ": ";
    s += what;
    if (err != 0) {
        s += ": ";
        s += std::strerror(err);
    }
    return s;
}

// What the descriptor `fd` of `path` is, once open: empty when it can serve,
// else why not. A folder never serves; a pipe would hold the run (and so its
// caller) until some other process opened its other end; a device read as a
// file may never end. A file written may also be a character device (a null
// sink, a full device), which no open can lead out of the run folder.
const char* unfit(int fd, bool reading) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return "cannot open: its kind cannot be told";
    if (S_ISREG(st.st_mode)) return "";
    if (S_ISDIR(st.st_mode)) return "cannot open: it is a folder";
    if (S_ISFIFO(st.st_mode)) return "cannot open: it is a pipe";
    if (reading) return "cannot open for reading: not a regular file";
    return S_ISCHR(st.st_mode) ? "" : "cannot open for writing: not a regular file";
}

// Why an open of `path` with `flags` failed with `err`, in the words of unfit.
std::string open_failure(const std::string& path, int flags, int err) {
    const bool writing = (flags & O_ACCMODE) != O_RDONLY;
    struct stat st;
    if (err == ELOOP && (flags & O_NOFOLLOW) && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return reason(path, "cannot open: it is a symbolic link, which the engine never writes through", 0);
    if (err == ENXIO && ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode))
        return reason(path, "cannot open: it is a pipe", 0);
    if (err == EISDIR) return reason(path, "cannot open: it is a folder", 0);
    return reason(path, writing ? "cannot open for writing" : "cannot open for reading", err);
}

}  // namespace

// Steps of the one opener of every run file:
// 1. open non-blocking and close-on-exec, so that a pipe or a device never
//    holds the run in the open and no process the host starts inherits it;
//    a file the engine writes or creates is opened without following a
//    symbolic link in its last component (O_NOFOLLOW, at the open itself, so
//    that no link planted after any check is followed);
// 2. refuse what was opened when it is not a file (unfit);
// 3. blocking again, as a stream.
std::FILE* open_stream(const std::string& path, Access access, std::string* why, bool update) {
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const char* mode = "rb";
    if (update) {
        flags |= O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW;
        mode = "w+b";
    } else if (access == Access::Write) {
        flags |= O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW;
        mode = "wb";
    } else if (access == Access::ReadCreate) {
        flags |= O_RDONLY | O_CREAT | O_NOFOLLOW;
    } else {
        flags |= O_RDONLY;
    }
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        const int err = errno;
        if (why) *why = open_failure(path, flags, err);
        errno = err;  // the caller may tell a missing file from others
        return nullptr;
    }
    const bool reading = access != Access::Write && !update;
    const char* bad = unfit(fd, reading);
    std::FILE* fp = nullptr;
    if (!*bad && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) fp = ::fdopen(fd, mode);
    if (!fp) {
        const int err = *bad ? EINVAL : errno;
        ::close(fd);
        if (why) *why = *bad ? reason(path, bad, 0) : open_failure(path, flags, err);
        errno = err;
    }
    return fp;
}

std::FILE* open_scratch(const std::string& base, std::string* why) {
    constexpr int tries = 100;
    for (int k = 0; k < tries; ++k) {
        const std::string name = k == 0 ? base : base + "." + std::to_string(k);
        // 1. A name of its own, or the next one: O_EXCL fails on anything
        //    that stands there, a dangling link included.
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            if (why) *why = reason(name, "the scratch file cannot be created", errno);
            return nullptr;
        }
        // 2. Its name removed while it is still the file made here.
        struct stat made, named;
        if (::fstat(fd, &made) == 0 && ::lstat(name.c_str(), &named) == 0 && made.st_dev == named.st_dev &&
            made.st_ino == named.st_ino)
            ::unlink(name.c_str());
        if (std::FILE* fp = ::fdopen(fd, "w+b")) return fp;
        const int err = errno;
        ::close(fd);
        if (why) *why = reason(name, "the scratch file cannot be opened", err);
        return nullptr;
    }
    if (why)
        *why = reason(base, ("files of this name and of the names " + base + ".1 to " + base + "." +
                             std::to_string(tries - 1) + " stand in the run folder; the scratch file needs one of them")
                                .c_str(),
                      0);
    return nullptr;
}

FileId file_id(const std::string& name) {
    namespace fs = std::filesystem;
    struct stat st;
    if (::stat(name.c_str(), &st) == 0) return {st.st_dev, st.st_ino, {}};
    // A dangling link: an open for writing creates the file it points to.
    fs::path p(name);
    std::error_code ec;
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hop) {
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (::stat(folder.c_str(), &st) == 0) return {st.st_dev, st.st_ino, p.filename().string()};
    return {0, 0, fs::absolute(p, ec).lexically_normal().string()};
}

bool open_unit(int unit, std::string_view name, OpenOptions opt, std::string* why) {
    Unit* u = unit_at(unit);
    if (!u) {
        if (why) *why = reason(name, "no such unit", 0);
        return false;
    }
    close_unit(unit);
    std::string path(name);
    std::string err;
    std::FILE* fp = nullptr;
    const bool reading = opt.access != Access::Write;
    int open_errno = 0;
    if (path.empty()) {
        err = reason("(blank)", "no file name given", 0);
    } else {
        fp = open_stream(path, opt.access, &err);
        if (!fp) open_errno = errno;
        // A missing file read only if it exists reads as empty.
        if (!fp && opt.access == Access::ReadIfExists && open_errno == ENOENT) err.clear();
    }
    if (!err.empty()) {
        // A file the run cannot write fails the run (a link refused even
        // where write failures are tolerated: nothing is written through
        // it), whether or not its writer goes on without it.
        if (!reading && (!opt.tolerant || open_errno == ELOOP)) note_open_failure(err);
        if (why) *why = err;
        return false;
    }
    if (fp && opt.buffered) std::setvbuf(fp, nullptr, _IOFBF, 1 << 16);
    u->open = true;
    u->reading = reading;
    u->opt = opt;
    u->name = std::move(path);
    u->fp = fp;
    u->line.clear();
    u->lineno = 0;
    u->too_long = false;
    return true;
}

void close_unit(int unit) {
    Unit* u = unit_at(unit);
    if (!u || !u->open) return;
    if (!u->reading && !u->line.empty()) u->end_record(u->line);
    if (u->fp && std::fclose(u->fp) != 0 && !u->reading) note_failure(*u, errno);
    u->too_long = false;
    u->fp = nullptr;
    u->open = false;
    u->reading = false;
    u->line.clear();
    u->name.clear();
    u->lineno = 0;
}

void close_all_units() {
    for (int i = 0; i <= MAXUNIT; ++i) close_unit(i);
}

void flush_all_units() {
    for (int i = 0; i <= MAXUNIT; ++i) flush_unit(i);
}

bool unit_open(int unit) {
    Unit* u = unit_at(unit);
    return u && u->open;
}

void flush_unit(int unit) {
    if (Unit* u = writable(unit); u && std::fflush(u->fp) != 0) note_failure(*u, errno);
}

std::string_view unit_name(int unit) {
    Unit* u = unit_at(unit);
    return (u && u->open) ? std::string_view(u->name) : std::string_view();
}

std::string first_write_failure() {
    const std::lock_guard<std::mutex> hold(write_failure_lock);
    return write_failure;
}

void write_records(int unit, std::string_view text) {
    for (;;) {
        const std::size_t nl = text.find('\n');
        write_line(unit, text.substr(0, nl));
        if (nl == std::string_view::npos) return;
        text.remove_prefix(nl + 1);
    }
}

void reset_write_failures() {
    const std::lock_guard<std::mutex> hold(write_failure_lock);
    write_failure.clear();
}

void write_fmt(int unit, const fmt::Format& f, std::span<const fmt::Item> items) {
    Unit* u = writable(unit);
    if (!u || u->opt.unformatted) return;
    fmt::write_format(f, items, u->line, *u);
}

void write_list(int unit, std::span<const fmt::Item> items) {
    Unit* u = writable(unit);
    if (!u || u->opt.unformatted) return;
    if (!items.empty()) fmt::list_write(u->line, items);
    u->end_record(u->line);
}

std::string* current_line(int unit) {
    Unit* u = writable(unit);
    return (u && !u->opt.unformatted) ? &u->line : nullptr;
}

void end_record(int unit) {
    if (Unit* u = writable(unit); u && !u->opt.unformatted) u->end_record(u->line);
}

void write_line(int unit, std::string_view text) {
    if (Unit* u = writable(unit); u && !u->opt.unformatted) {
        u->line.append(text);
        u->end_record(u->line);
    }
}

void write_unf(int unit, std::span<const UItem> items) {
    Unit* u = writable(unit);
    if (!u || !u->opt.unformatted) return;
    std::string rec;
    rec.reserve(4 + 8 * items.size() + 4);
    auto put_le = [&rec](const void* p, std::size_t n) {
        // The engine runs on little-endian machines only (x86-64, AArch64).
        static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
        rec.append(static_cast<const char*>(p), n);
    };
    std::int32_t len = 0;
    for (const UItem& it : items) len += it.is_int ? 4 : 8;
    put_le(&len, 4);
    for (const UItem& it : items) {
        if (it.is_int) put_le(&it.i, 4);
        else put_le(&it.r, 8);
    }
    put_le(&len, 4);
    u->put(rec.data(), rec.size());
    if (!u->opt.buffered && std::fflush(u->fp) != 0) note_failure(*u, errno);
}

fmt::LineSource* line_source(int unit) { return readable(unit); }

fmt::ReadStatus read_list(int unit, std::span<const fmt::Target> targets) {
    if (Unit* u = readable(unit)) return fmt::read_list(*u, targets);
    fmt::ReadStatus st;
    st.code = fmt::ReadStatus::Code::EndOfFile;
    st.message = "unit " + std::to_string(unit) + " is not open for reading";
    return st;
}

fmt::ReadStatus read_text_line(int unit, std::span<char> text) {
    if (Unit* u = readable(unit)) return fmt::read_text_line(*u, text);
    fmt::ReadStatus st;
    st.code = fmt::ReadStatus::Code::EndOfFile;
    st.message = "unit " + std::to_string(unit) + " is not open for reading";
    return st;
}

bool read_line(int unit, std::string& line) {
    Unit* u = readable(unit);
    return u && u->next_line(line);
}

bool line_too_long(int unit) {
    Unit* u = readable(unit);
    return u && u->too_long;
}

bool read_unf(int unit, std::string& bytes) {
    Unit* u = readable(unit);
    if (!u || !u->fp) return false;
    std::int32_t head = 0, tail = 0;
    if (std::fread(&head, 4, 1, u->fp) != 1 || head < 0) return false;
    // A damaged length marker must not ask for more than the file holds.
    struct stat st;
    const long at = std::ftell(u->fp);
    if (::fstat(::fileno(u->fp), &st) != 0 || at < 0 || static_cast<long long>(head) + 4 > st.st_size - at)
        return false;
    bytes.resize(static_cast<std::size_t>(head));
    if (head > 0 && std::fread(bytes.data(), 1, bytes.size(), u->fp) != bytes.size()) return false;
    return std::fread(&tail, 4, 1, u->fp) == 1 && tail == head;
}

}  // namespace zolan::io
