// A file system as an NFS client shows it, for the tests of the lock files, loaded into a program
// with LD_PRELOAD: no file can be made without a name (O_TMPFILE fails with EOPNOTSUPP), and a name
// removed while this program has the file open under that name is renamed to a hidden name
// ".nfs..." beside it instead (the file keeps that name until this program closes it the last
// time, when the name is removed).
//
// Where RAVELO_NFS_LIKE_WHOLE_MACHINE names a folder that every user may write, a name is kept so
// while any program of the machine that has this file system has the file open under it, as an
// NFS client keeps it for all its programs, until the last of them closes it: each program writes
// there, for each file it has open, the name it has it open under (a file "PID.FD"), as its open
// files are not for other users to see.
//
// Where RAVELO_NFS_LIKE_HIDDEN_PREFIX is given (".fuse_hidden"), the hidden names begin with it
// instead of ".nfs", as a FUSE file system (sshfs) names them.
//
// Where RAVELO_NFS_LIKE_INODES names a file, the file numbers the program is shown are the ones
// that file gives: each of its lines, "NUMBER SHOWN", shows the file numbered NUMBER as numbered
// SHOWN (the file is read at every look, so that the test can change it while the program runs),
// as a file system that gives a removed file's number to a new one shows them. The test's files
// are on one file system.
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// The folder where the programs of the machine write what they have open
// (RAVELO_NFS_LIKE_WHOLE_MACHINE); none: each program's own.
static const char* machine(void) {
    return getenv("RAVELO_NFS_LIKE_WHOLE_MACHINE");
}

// What the hidden names begin with (RAVELO_NFS_LIKE_HIDDEN_PREFIX, else ".nfs").
static const char* hiddenPrefix(void) {
    const char* prefix = getenv("RAVELO_NFS_LIKE_HIDDEN_PREFIX");
    return prefix && *prefix ? prefix : ".nfs";
}

// Writes `name` into the machine's file of the open file `fd` of the program `pid` ("PID.FD").
static void writeEntry(const char* entry, const char* name) {
    const int fd =
        (int)syscall(SYS_openat, AT_FDCWD, entry, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return;
    (void)syscall(SYS_fchmod, fd, 0666);
    (void)!write(fd, name, strlen(name));
    syscall(SYS_close, fd);
}

static int entryOf(int fd, char* out, size_t size) {
    return snprintf(out, size, "%s/%d.%d", machine(), (int)getpid(), fd) < (int)size;
}

// Writes down, for the machine, the name the file just opened as `fd` is open under.
static void noteOpen(int fd) {
    char entry[PATH_MAX];
    char link[64];
    char name[PATH_MAX];
    if (!machine() || !entryOf(fd, entry, sizeof entry)) return;
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, name, sizeof name - 1);
    if (n <= 0) return;
    name[n] = 0;
    writeEntry(entry, name);
}

static int unnamed(int flags) {
    return (flags & __O_TMPFILE) == __O_TMPFILE;
}

static int modeWanted(int flags) {
    return (flags & O_CREAT) || unnamed(flags);
}

int openat(int dirfd, const char* path, int flags, ...) {
    mode_t mode = 0;
    if (modeWanted(flags)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    if (unnamed(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const int fd = (int)syscall(SYS_openat, dirfd, path, flags, mode);
    if (fd >= 0) noteOpen(fd);
    return fd;
}

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (modeWanted(flags)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    return openat(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int dirfd, const char* path, int flags, ...) __attribute__((alias("openat")));

// The absolute name of `path` in the folder open as `dirfd`, as /proc/self/fd shows the files
// open under it; 0 when it cannot be had.
static int absoluteName(int dirfd, const char* path, char* out, size_t size) {
    char dir[PATH_MAX];
    const char* slash = strrchr(path, '/');
    char folder[PATH_MAX];
    const char* base = path;
    if (slash) {
        size_t n = (size_t)(slash - path);
        if (n >= sizeof folder) return 0;
        memcpy(folder, path, n);
        folder[n] = 0;
        if (n == 0) strcpy(folder, "/");
        base = slash + 1;
    }
    int at = dirfd;
    int opened = -1;
    if (slash) {
        opened = (int)syscall(SYS_openat, dirfd, folder, O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
        if (opened < 0) return 0;
        at = opened;
    }
    char link[64];
    ssize_t got;
    if (at == AT_FDCWD) {
        got = getcwd(dir, sizeof dir) ? (ssize_t)strlen(dir) : -1;
    } else {
        snprintf(link, sizeof link, "/proc/self/fd/%d", at);
        got = readlink(link, dir, sizeof dir - 1);
    }
    if (opened >= 0) syscall(SYS_close, opened);
    if (got < 0) return 0;
    dir[got] = 0;
    return snprintf(out, size, "%s/%s", strcmp(dir, "/") == 0 ? "" : dir, base) < (int)size;
}

// Whether a file is open under the absolute name `name` in the process whose open files the folder
// `fds` (as /proc/self/fd) lists.
static int openUnderIn(const char* fds, const char* name) {
    DIR* dir = opendir(fds);
    if (!dir) return 0;
    int found = 0;
    struct dirent* e;
    while (!found && (e = readdir(dir))) {
        if (e->d_name[0] == '.') continue;
        char link[PATH_MAX];
        char target[PATH_MAX];
        snprintf(link, sizeof link, "%s/%s", fds, e->d_name);
        ssize_t n = readlink(link, target, sizeof target - 1);
        if (n < 0) continue;
        target[n] = 0;
        found = strcmp(target, name) == 0;
    }
    closedir(dir);
    return found;
}

// Calls `each` with every file of the machine's folder of a program still running and what it says
// (the name that program has the file open under), until `each` returns nonzero; what it returned.
static int eachOpenFile(int (*each)(const char* entry, const char* name, const char* wanted),
                        const char* wanted) {
    DIR* dir = opendir(machine());
    if (!dir) return 0;
    int done = 0;
    struct dirent* e;
    while (!done && (e = readdir(dir))) {
        const int pid = atoi(e->d_name);
        if (pid <= 0 || (kill(pid, 0) != 0 && errno != EPERM)) continue;
        char entry[PATH_MAX];
        char name[PATH_MAX];
        if (snprintf(entry, sizeof entry, "%s/%s", machine(), e->d_name) >= (int)sizeof entry)
            continue;
        const int fd = (int)syscall(SYS_openat, AT_FDCWD, entry, O_RDONLY | O_CLOEXEC, 0);
        if (fd < 0) continue;
        const ssize_t n = read(fd, name, sizeof name - 1);
        syscall(SYS_close, fd);
        if (n <= 0) continue;
        name[n] = 0;
        done = each(entry, name, wanted);
    }
    closedir(dir);
    return done;
}

static int sameName(const char* entry, const char* name, const char* wanted) {
    (void)entry;
    return strcmp(name, wanted) == 0;
}

// Whether a file is open under the absolute name `name`: in this program, or, where the whole
// machine keeps removed names (RAVELO_NFS_LIKE_WHOLE_MACHINE), in any of its programs.
static int openUnder(const char* name) {
    return openUnderIn("/proc/self/fd", name) || (machine() && eachOpenFile(sameName, name));
}

// The name `renamed` ("OLD\0NEW") now given where OLD was.
static int renamedEntry(const char* entry, const char* name, const char* renamed) {
    if (strcmp(name, renamed) == 0) writeEntry(entry, renamed + strlen(renamed) + 1);
    return 0;
}

int unlinkat(int dirfd, const char* path, int flags) {
    char name[PATH_MAX];
    if (!(flags & AT_REMOVEDIR) && absoluteName(dirfd, path, name, sizeof name) &&
        openUnder(name)) {
        static unsigned count;
        char hidden[PATH_MAX + 32];
        char folder[PATH_MAX];
        strcpy(folder, name);
        *strrchr(folder, '/') = 0;
        snprintf(hidden, sizeof hidden, "%s/%s%08x%08x", folder, hiddenPrefix(), (unsigned)getpid(),
                 count++);
        const int renamed = (int)syscall(SYS_renameat, dirfd, path, AT_FDCWD, hidden);
        if (renamed == 0 && machine()) {
            char both[2 * PATH_MAX + 32];
            const size_t n = strlen(name) + 1;
            memcpy(both, name, n);
            strcpy(both + n, hidden);
            eachOpenFile(renamedEntry, both);
        }
        return renamed;
    }
    return (int)syscall(SYS_unlinkat, dirfd, path, flags);
}

int unlink(const char* path) {
    return unlinkat(AT_FDCWD, path, 0);
}

int close(int fd) {
    char link[64];
    char target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    const int closed = (int)syscall(SYS_close, fd);
    char entry[PATH_MAX];
    if (closed == 0 && machine() && entryOf(fd, entry, sizeof entry))
        syscall(SYS_unlinkat, AT_FDCWD, entry, 0);
    if (n > 0) {
        target[n] = 0;
        const char* base = strrchr(target, '/');
        if (base && strncmp(base + 1, hiddenPrefix(), strlen(hiddenPrefix())) == 0 &&
            !openUnder(target))
            syscall(SYS_unlinkat, AT_FDCWD, target, 0);
    }
    return closed;
}

// The number the file numbered `ino` is shown as (RAVELO_NFS_LIKE_INODES).
static ino_t shownAs(ino_t ino) {
    const char* table = getenv("RAVELO_NFS_LIKE_INODES");
    if (!table) return ino;
    const int fd = (int)syscall(SYS_openat, AT_FDCWD, table, O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return ino;
    char text[4096];
    const ssize_t n = read(fd, text, sizeof text - 1);
    syscall(SYS_close, fd);
    if (n <= 0) return ino;
    text[n] = 0;
    char* line = text;
    while (*line) {
        char* end = NULL;
        const unsigned long long number = strtoull(line, &end, 10);
        if (end == line) break;
        line = end;
        const unsigned long long shown = strtoull(line, &end, 10);
        if (end == line) break;
        line = end;
        if ((ino_t)number == ino) return (ino_t)shown;
        while (*line == ' ' || *line == '\n') ++line;
    }
    return ino;
}

static int shown(int result, struct stat* st) {
    if (result == 0) st->st_ino = shownAs(st->st_ino);
    return result;
}

int fstatat(int dirfd, const char* path, struct stat* st, int flags) {
    return shown((int)syscall(SYS_newfstatat, dirfd, path, st, flags), st);
}

int stat(const char* path, struct stat* st) {
    return fstatat(AT_FDCWD, path, st, 0);
}

int lstat(const char* path, struct stat* st) {
    return fstatat(AT_FDCWD, path, st, AT_SYMLINK_NOFOLLOW);
}

int fstat(int fd, struct stat* st) {
    return shown((int)syscall(SYS_fstat, fd, st), st);
}

int fstatat64(int dirfd, const char* path, struct stat64* st, int flags)
    __attribute__((alias("fstatat")));
int stat64(const char* path, struct stat64* st) __attribute__((alias("stat")));
int lstat64(const char* path, struct stat64* st) __attribute__((alias("lstat")));
int fstat64(int fd, struct stat64* st) __attribute__((alias("fstat")));
