#include "core/files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <stdexcept>

#include "core/files/system_reason.h"

namespace ravelo {

namespace {

// Steps in which a file that grew after it was sized is read on.
constexpr std::size_t kReadOnStep = 16 * 1024;

FileBytes failed(int err) {
    FileBytes f;
    f.error = err;
    return f;
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

}  // namespace

FileBytes readFileBytes(const std::filesystem::path& path, std::size_t maxSize) {
    // Not blocking, so that opening a pipe with no writer returns at once (and is refused below).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return failed(errno);
    const Descriptor closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed(errno);
    if (S_ISDIR(st.st_mode)) return failed(EISDIR);
    if (!S_ISREG(st.st_mode)) return failed(EOPNOTSUPP);
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxSize) return failed(EFBIG);

    FileBytes out;
    try {
        // As far as the file was long when it was opened.
        out.bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < out.bytes.size()) {
            const ssize_t n = ::read(fd, out.bytes.data() + done, out.bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return failed(errno);
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        out.bytes.resize(done);
        // On in case it grew meanwhile, a step at a time, one byte past the limit at most.
        char more[kReadOnStep];
        for (;;) {
            const std::size_t room = maxSize - out.bytes.size();
            const ssize_t n = ::read(fd, more, room < sizeof more ? room + 1 : sizeof more);
            if (n < 0) {
                if (errno == EINTR) continue;
                return failed(errno);
            }
            if (n == 0) break;
            out.bytes.append(more, static_cast<std::size_t>(n));
            if (out.bytes.size() > maxSize) return failed(EFBIG);
        }
    } catch (const std::bad_alloc&) {
        return failed(ENOMEM);
    } catch (const std::length_error&) {
        return failed(EFBIG);
    }
    return out;
}

std::string readFailureReason(int err) {
    return err == EOPNOTSUPP ? std::string(kNotAFileReason) : systemReason(err);
}

}  // namespace ravelo
