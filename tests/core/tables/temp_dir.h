#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/core/support/data_root.h"

// A fresh folder under the system's temporary folder, removed with everything in it.
using TempDir = ravelo::test::TempFolder;

inline void writeText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
