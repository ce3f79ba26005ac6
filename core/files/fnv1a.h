#pragma once
// FNV-1a, 64 bits: the quick digest of a project file that the save mark of its breakdown files
// names (a table file's own content is covered by SHA-256, sha256.h). It tells one save from
// another, not a forged file from a real one.
#include <string>
#include <string_view>

namespace ravelo {

// The 64-bit FNV-1a digest of `bytes`, as 16 lower-case hex digits.
std::string fnv1a64Hex(std::string_view bytes);

}  // namespace ravelo
