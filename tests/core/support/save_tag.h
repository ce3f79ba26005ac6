#pragma once
// A project file as a save writes it carries the save's tag after the text of item 4
// (encodeProjectFile's saveTag): a copy without it compares with encodeProjectFile of the project,
// or with another save of the same project.
#include <cstddef>
#include <string>

namespace ravelo::test {

inline std::string withoutSaveTag(std::string bytes) {
    const auto count = [&bytes](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes.at(at))) |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes.at(at + 1))) << 8;
    };
    std::size_t at = 8;   // items 1 and 2
    at += 2 + count(at);  // item 3
    const std::size_t n = count(at);
    const std::size_t text = bytes.find('\0', at + 2) - (at + 2);
    if (text + 1 >= n) return bytes;  // no tag
    bytes.erase(at + 2 + text + 1, n - text - 1);
    bytes[at] = static_cast<char>((text + 1) & 0xFF);
    bytes[at + 1] = static_cast<char>((text + 1) >> 8);
    return bytes;
}

}  // namespace ravelo::test
