#pragma once
// Folders for the core tests: a fresh folder of their own under the system's temporary folder
// (a unique name, so that test programs can run side by side), removed with everything in it.
// DataRoot also holds a copy of Kov_Data, ready for TDM1::bindAndOpen, as the Qt tests'
// withDefaultData gives a program its data folder. The benchmarks use them too.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace ravelo::test {

class TempFolder {
  public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ravelo-test-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr)
            throw std::filesystem::filesystem_error(
                "mkdtemp", tmpl, std::error_code(errno, std::generic_category()));
        path_ = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// A data root: a TempFolder with a copy of a Kov_Data folder, by default the one the build makes
// from data/ (the benchmarks, which have no build paths compiled in, name it).
class DataRoot : public TempFolder {
  public:
#ifdef RAVELO_DEFAULT_KOV_DATA
    DataRoot() : DataRoot(std::filesystem::path(RAVELO_DEFAULT_KOV_DATA)) {}
#endif
    explicit DataRoot(const std::filesystem::path& kovData) {
        std::filesystem::copy(kovData, path() / "Kov_Data",
                              std::filesystem::copy_options::recursive);
    }
};

// The Kov_Data the build makes, seen from a program one folder below the build tree (a benchmark
// in <build>/bench): <build>/bin/Kov_Data.
inline std::filesystem::path kovDataOfThisBuild() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" /
           "Kov_Data";
}

}  // namespace ravelo::test
