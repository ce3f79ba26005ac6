#pragma once
// The largest project the outline allows (15 floors above ground and one basement, 30,999 m2) of
// either building use, in a temporary data folder with a copy of a Kov_Data folder (DataRoot): what
// the read-count tests and the benchmarks run on.
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {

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

// Both breakdowns of the project of `use` generated into the working breakdowns, as step ⑥'s
// buttons generate them; false when one was not.
inline bool generateBothBreakdowns(Project& p, TDM1& dm, UserInterface& ui, int use) {
    return use == UseJimusho ? MakeUchiKikaiJim(p, dm, ui) && MakeUchiDenkiJim(p, dm, ui)
                             : MakeUchiKikai(p, dm, ui) && MakeUchiDenki(p, dm, ui);
}

// A data folder, the tables bound to it and the largest project of `use`, with its automatic
// setting done when `autoset` is on.
struct LargestProject {
    DataRoot data;
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
    Project project;

    LargestProject(const std::filesystem::path& kovData, int use, bool autoset = true)
        : data(kovData) {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(data.path());
        makeLargestOutline(project, *dm, ui, use);
        if (autoset) Tab2_MensekiExit(project, FloorTableSum(project), zaiMLookup(*dm), ui);
    }
    ~LargestProject() { dm.reset(); }
};

}  // namespace ravelo::test
