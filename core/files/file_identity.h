#pragma once
// What tells a file apart from another one and from itself changed, without reading it: its
// device, inode, size, and modification and change times (to the nanosecond).
#include <cstdint>
#include <filesystem>
#include <optional>

namespace ravelo {

struct FileIdentity {
    std::uint64_t dev = 0, ino = 0;
    std::int64_t size = -1, mtimeNs = 0, ctimeNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file at `path` (symbolic links followed); nothing when there is none.
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path);

}  // namespace ravelo
