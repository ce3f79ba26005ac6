#pragma once
// The largest project the outline allows (15 floors above ground and one basement, 30,999 m2) of
// either building use, in a temporary data folder with a copy of a Kov_Data folder: what the
// read-count tests and the benchmarks run on.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/autoset/autoset.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"

namespace ravelo::test {

// A fresh folder under the system's temporary folder holding a copy of `kovData` as Kov_Data,
// removed with everything in it.
class TempDataRoot {
public:
    explicit TempDataRoot(const std::filesystem::path& kovData) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ravelo-largest-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr)
            throw std::filesystem::filesystem_error("mkdtemp", tmpl, std::error_code(errno, std::generic_category()));
        path_ = tmpl;
        std::filesystem::copy(kovData, path_ / "Kov_Data", std::filesystem::copy_options::recursive);
    }
    ~TempDataRoot() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataRoot(const TempDataRoot&) = delete;
    TempDataRoot& operator=(const TempDataRoot&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The Kov_Data the build makes, seen from a program one folder below the build tree (a benchmark
// in <build>/bench): <build>/bin/Kov_Data.
inline std::filesystem::path buildKovData() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "Kov_Data";
}

// The project of `use` initialised, its outline set to the largest values and step ① left (the
// sample floor plan made for them); the automatic setting of step ② is not yet run.
inline void makeLargestOutline(Project& p, TDM1& dm, UserInterface& ui, int use) {
    if (!(use == UseJimusho ? InitJimusho(p, dm, ui) : InitJutaku(p, dm, ui)))
        throw std::runtime_error("the initialisation failed");
    p.outline.Et_HoMen = "30999";
    outlineFieldExit(p, OutlineField::Et_HoMen);
    p.outline.Et_Ukai = "15";
    outlineFieldExit(p, OutlineField::Et_Ukai);
    p.outline.Et_Gkai = "1";
    outlineFieldExit(p, OutlineField::Et_Gkai);
    Tab1_BukenExit(p);
}

// A data folder, the tables bound to it and the largest project of `use`, with its automatic
// setting done when `autoset` is on.
struct LargestProject {
    TempDataRoot data;
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
    Project project;

    LargestProject(const std::filesystem::path& kovData, int use, bool autoset = true) : data(kovData) {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(data.path());
        makeLargestOutline(project, *dm, ui, use);
        if (autoset) Tab2_MensekiExit(project, FloorTableSum(project), zaiMLookup(*dm), ui);
    }
    ~LargestProject() { dm.reset(); }
};

}  // namespace ravelo::test
