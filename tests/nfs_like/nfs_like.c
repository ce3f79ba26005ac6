// A file system as an NFS client shows it, for the tests of the lock files, loaded into a program
// with LD_PRELOAD: no file can be made without a name (O_TMPFILE fails with EOPNOTSUPP), and a name
// removed while this program has the file open under that name is renamed to a hidden name
// ".nfs..." beside it instead (the file keeps that name until this program closes it the last
// time, when the name is removed).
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
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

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
    return (int)syscall(SYS_openat, dirfd, path, flags, mode);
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

// Whether a file is open in this program under the absolute name `name` (other than `except`).
static int openUnder(const char* name, int except) {
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return 0;
    int found = 0;
    struct dirent* e;
    while (!found && (e = readdir(fds))) {
        if (e->d_name[0] == '.') continue;
        int fd = atoi(e->d_name);
        if (fd == except || fd == dirfd(fds)) continue;
        char link[64];
        char target[PATH_MAX];
        snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        ssize_t n = readlink(link, target, sizeof target - 1);
        if (n < 0) continue;
        target[n] = 0;
        found = strcmp(target, name) == 0;
    }
    closedir(fds);
    return found;
}

int unlinkat(int dirfd, const char* path, int flags) {
    char name[PATH_MAX];
    if (!(flags & AT_REMOVEDIR) && absoluteName(dirfd, path, name, sizeof name) &&
        openUnder(name, -1)) {
        static unsigned count;
        char hidden[PATH_MAX + 32];
        *strrchr(name, '/') = 0;
        snprintf(hidden, sizeof hidden, "%s/.nfs%08x%08x", name, (unsigned)getpid(), count++);
        return (int)syscall(SYS_renameat, dirfd, path, AT_FDCWD, hidden);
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
    if (n > 0) {
        target[n] = 0;
        const char* base = strrchr(target, '/');
        if (base && strncmp(base + 1, ".nfs", 4) == 0 && !openUnder(target, -1))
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
