#pragma once
// Reading a whole file into memory: every reader of a whole file (tables, project files, a written
// workbook read back, an imported picture) reads it here, so that each gets the same checks and
// the system's own reason when it fails.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

namespace ravelo {

// The content of a file, or why it could not be read.
struct FileBytes {
    std::string bytes;  // empty when the read failed
    int error = 0;      // 0, or the errno of the failure
};

// Reads the whole file at `path` (symbolic links followed): in one piece into a buffer of the size
// the file has when it is opened, and on to its end if it grew meanwhile. Refused without reading:
// a folder (EISDIR), anything else that is not a regular file, such as a pipe or a device
// (EOPNOTSUPP), and a file of more than `maxSize` bytes (EFBIG; also when it grows past it).
FileBytes readFileBytes(const std::filesystem::path& path,
                        std::size_t maxSize = std::numeric_limits<std::size_t>::max());

// Why a file that is a link is not read where links are not followed (a table file).
inline constexpr const char* kLinkNotFollowedReason =
    "他のファイルへのリンクです (リンクは開きません)";

// Why a read failed with the errno `err`, in the user's words: the system's reason, except that
// something that is no file (a pipe, a device) is said to be so.
std::string readFailureReason(int err);

}  // namespace ravelo
