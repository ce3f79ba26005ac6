// A file system as an NFS client shows it, for the tests of the lock files, loaded into a program
// with LD_PRELOAD: no file can be made without a name (O_TMPFILE fails with EOPNOTSUPP), and a name
// removed while this program has the file open under that name is renamed to a hidden name
// ".nfs..." beside it instead (the file keeps that name until this program closes it the last
// time, when the name is removed).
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
