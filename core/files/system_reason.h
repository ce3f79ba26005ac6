#pragma once
// The reason of a failed system call in the user's words: every message that shows why a file could
// not be read, written, created or renamed takes its reason from here, so that the reason is
// Japanese like the rest of the message and worded the same everywhere.
#include <string>
#include <system_error>

namespace ravelo {

// Why something that is no file (a pipe, a device) cannot be read or replaced as a file.
inline constexpr const char* kNotAFileReason = "ファイルではありません (パイプやデバイスなど)";

// The reason of an errno value ("ディスクの空き容量が足りません" for ENOSPC). An errno without
// words of its own is given by its number.
std::string systemReason(int err);
// The same for an error code of the system or generic category; another category's own message.
std::string systemReason(const std::error_code& ec);

}  // namespace ravelo
