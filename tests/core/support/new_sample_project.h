#pragma once
// The sample project of a building use as a user first meets it: a new project of the use (its
// sample outline and floor plan), then its floor step shown and left, so that the automatic
// setting has proposed everything.
#include <gtest/gtest.h>

#include "core/autoset/autoset.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {

// Makes `p` the sample project of `use` (UseJutaku or UseJimusho) on the tables of `dm`, and says
// what leaving the floor step did. A new project that cannot be made fails the test and leaves the
// step unvisited (nothing ran).
inline MensekiExitResult newSampleProject(Project& p, TDM1& dm, UserInterface& ui, int use) {
    p = Project();
    const bool made = use == UseJimusho ? InitJimusho(p, dm, ui) : InitJutaku(p, dm, ui);
    if (!made) {
        ADD_FAILURE() << "no new project of use " << use;
        return {};
    }
    return Tab2_MensekiExit(p, Tab2_MensekiShow(p), zaiMLookup(dm), ui);
}

// The sample project of a use on its own copy of the default data. What making it told the user
// is forgotten, so that a test sees only what follows.
struct SampleProject {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm{ui};
    Project p;

    explicit SampleProject(int use) {
        dm.bindAndOpen(root.path());
        EXPECT_FALSE(newSampleProject(p, dm, ui, use).chainFailed);
        ui.failureLists.clear();
        ui.messages.clear();
        ui.progressSteps.clear();
    }
};

}  // namespace ravelo::test
