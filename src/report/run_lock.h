// The lock of a run folder. A run holds an exclusive lock on the lock file
// of the folder it runs in (the folder holding the names file) from before
// it opens any file there until it has closed them all, so that a second run
// into the folder is refused at once instead of writing over the first's
// reports. The lock is the system's (flock): it belongs to the open lock
// file and goes with it, when the run closes it or when the process holding
// it ends, however it ends. The lock file stays in the folder, empty; it is
// no report and no run writes into it. A lock file that is a symbolic link is
// never followed (a link could lead the lock, and the file it creates, out of
// the folder), and one that is no regular file (a pipe, a folder) is no lock
// of a run: the folder is refused, naming it. Header only: the command-line
// front end takes the same lock before it writes the names file, and hands it
// to the engine for the run.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolan::io {

constexpr const char* LOCKFILE = "zolan.lock";

enum class LockState : unsigned char {
    Held,         // this open file holds the lock
    Busy,         // another open file holds it: another run is in the folder
    Unavailable,  // the file cannot be made or locked (a read-only folder, a file system without locks)
    Link,         // the lock file is a symbolic link, never followed: the folder is refused
    NotFile,      // the lock file is a pipe, a folder or a device, no lock of a run: the folder is refused
};

struct FolderLock {
    int fd = -1;
    LockState state = LockState::Unavailable;
    bool adopted = false;  // held through a descriptor handed over by the front end: never closed here
    std::string why;       // Busy, Unavailable, Link or NotFile: the file and the reason
};

// What a file of the kind `mode` is, when it is no regular file (for messages).
inline const char* file_kind(mode_t mode) {
    return S_ISDIR(mode) ? "a folder" : S_ISFIFO(mode) ? "a pipe" : S_ISSOCK(mode) ? "a socket" : "a device";
}

namespace detail {

// The exclusive lock of the open file `fd` of `path`, without waiting; the
// file is closed unless the lock is held.
inline FolderLock lock_open_file(int fd, const std::string& path) {
    FolderLock lk;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lk.fd = fd;
        lk.state = LockState::Held;
        return lk;
    }
    const int err = errno;
    ::close(fd);
    lk.state = err == EWOULDBLOCK ? LockState::Busy : LockState::Unavailable;
    lk.why = path + ": " + std::strerror(err);
    return lk;
}

}  // namespace detail

// Takes the lock of the lock file `path` without waiting: the file is
// created empty when it is missing; one that cannot be opened for writing is
// locked as it is (a lock needs no write access). A symbolic link there is
// neither followed nor locked (Link): nothing is created or opened through
// it. Nor is anything that is not a regular file (NotFile): a pipe or a
// folder there is opened without waiting and closed at once, as it was.
inline FolderLock take_lock(const std::string& path) {
    FolderLock lk;
    const int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    const int err = errno;
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | flags);
    // What was opened, or what stands there when nothing could be.
    struct stat st;
    const bool known = fd >= 0 ? ::fstat(fd, &st) == 0 : ::lstat(path.c_str(), &st) == 0;
    if (fd >= 0 && (!known || S_ISREG(st.st_mode))) return detail::lock_open_file(fd, path);
    if (fd >= 0) ::close(fd);
    if (known && S_ISLNK(st.st_mode)) {
        lk.state = LockState::Link;
        lk.why = path + " is a symbolic link";
    } else if (known && !S_ISREG(st.st_mode)) {
        lk.state = LockState::NotFile;
        lk.why = path + " is " + file_kind(st.st_mode) + ", not a regular file";
    } else {
        lk.why = path + ": " + std::strerror(err);
    }
    return lk;
}

// Whether a lock state refuses the folder: another run holds it, or its lock
// file is a link or no regular file.
inline bool refuses(LockState s) { return s == LockState::Busy || s == LockState::Link || s == LockState::NotFile; }

// Takes the lock of the folder `path` itself (a link to a folder is the
// folder it names), without waiting.
inline FolderLock take_folder_lock(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        FolderLock lk;
        lk.why = path + ": " + std::strerror(errno);
        return lk;
    }
    return detail::lock_open_file(fd, path);
}

// Gives the lock up (closes its file); nothing when it is not held. A lock
// handed over is only forgotten: its descriptor stays with the front end.
inline void release_lock(FolderLock& lk) {
    if (lk.fd >= 0 && !lk.adopted) ::close(lk.fd);
    lk = FolderLock{};
}

// The hand-over of the lock from the front end to the engine in its own
// process, so that the folder is never unlocked between the front end's
// set-up and the run: the front end, holding the locks of the folder and of
// its lock file, names the lock file's descriptor and its own process in the
// process's environment for the call (offer_lock, withdraw_lock), and the
// engine runs under that lock instead of taking it again (adopt_lock). The
// engine takes only a descriptor offered by its own process (a child made
// by fork shares the descriptor and its lock, and inherits the variable: it
// takes the lock itself and finds it held), open on the lock file `path`
// itself (no link) and holding its lock: nothing named there can make it
// run unlocked, run beside its parent, or touch another file. The variable
// is the front end's own, not for other callers.
constexpr const char* HANDOVER = "ZOLAN_RUN_LOCK_FD";

inline void offer_lock(const FolderLock& lk) {
    if (lk.state == LockState::Held)
        ::setenv(HANDOVER, (std::to_string(lk.fd) + ":" + std::to_string(::getpid())).c_str(), 1);
}

inline void withdraw_lock() { ::unsetenv(HANDOVER); }

// The lock handed over for the lock file `path`: Held and adopted when the
// variable reads "FD:PID" with this process's id and the descriptor FD is
// open on that very file and holds its lock; else Unavailable (the caller
// then takes the lock itself).
inline FolderLock adopt_lock(const std::string& path) {
    FolderLock lk;
    const char* offered = std::getenv(HANDOVER);
    if (offered == nullptr) return lk;
    int fd = -1;
    long pid = -1;
    const char* end = offered + std::strlen(offered);
    const auto [colon, err] = std::from_chars(offered, end, fd);
    if (err != std::errc() || colon == end || *colon != ':') return lk;
    const auto [at, perr] = std::from_chars(colon + 1, end, pid);
    struct stat named, held;
    if (perr != std::errc() || at != end || pid != static_cast<long>(::getpid()) || fd < 0 ||
        ::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || ::fstat(fd, &held) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return lk;
    lk.fd = fd;
    lk.state = LockState::Held;
    lk.adopted = true;
    return lk;
}

}  // namespace zolan::io
