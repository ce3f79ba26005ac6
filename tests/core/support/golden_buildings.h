#pragma once
// Whole buildings for the golden breakdowns and outlines, beyond the sample project of each use.
// Each is set up the user's way through the model: a new project of its use, the outline of step ①
// typed field by field and the step left (which lays the sample floor plan for the new size), the
// floor step left (which runs the automatic setting), then the few choices each building is about,
// made on the step pages and released back into the project.
//
//   - housing5: a 5-storey housing block of 2,000 m2 supplied by a booster pump set straight from
//     the mains (booster pump direct) instead of the sample's pump direct supply;
//   - housingLarge: a 14-storey housing block of 12,000 m2 supplied through an elevated tank by
//     a lifting pump;
//   - office12k: an 8-storey office of 12,000 m2 with gas piping (a gas water heater on every
//     floor) and a cubicle outdoors on the ground.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/pages/denki_page.h"
#include "core/pages/eisei_page.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {

enum class GoldenBuilding { housing5, housingLarge, office12k };

// The fixture stem of a building ("housing5" ...).
inline const char* goldenName(GoldenBuilding b) {
    switch (b) {
        case GoldenBuilding::housing5:
            return "housing5";
        case GoldenBuilding::housingLarge:
            return "housing_large";
        case GoldenBuilding::office12k:
            return "office12k";
    }
    return "";
}

// The outline fields typed on step ①, in the order the user fills them.
inline std::vector<std::pair<OutlineField, const char*>> outlineOf(GoldenBuilding b) {
    using F = OutlineField;
    switch (b) {
        case GoldenBuilding::housing5:
            return {{F::Et_HoMen, "2000"}, {F::Et_Ukai, "5"}};
        case GoldenBuilding::housingLarge:
            return {{F::Et_HoMen, "12000"}, {F::Et_Ukai, "14"}, {F::Et_sikiMen, "5000"}};
        case GoldenBuilding::office12k:
            return {{F::Et_HoMen, "12000"}, {F::Et_Ukai, "8"}, {F::Et_sikiMen, "4000"}};
    }
    return {};
}

// A building of the golden set on a fresh copy of the default data, its automatic setting run and
// its choices made; the breakdowns are still to be generated.
struct GoldenProject {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm{ui};
    Project p;

    explicit GoldenProject(GoldenBuilding b) {
        dm.bindAndOpen(root.path());
        const bool office = b == GoldenBuilding::office12k;
        EXPECT_TRUE(office ? InitJimusho(p, dm, ui) : InitJutaku(p, dm, ui));

        // Step ①: the legal floor area and the floors above ground; the long and short sides,
        // the eaves height and the lifts follow from them.
        const std::vector<std::pair<OutlineField, const char*>> outline = outlineOf(b);
        for (const auto& [field, text] : outline)
            EXPECT_TRUE(outlineFieldExit(p, field, text).valid) << text;
        EXPECT_EQ(Tab1_BukenExit(p).message, "");

        // Step ②, shown and left without an edit: the automatic setting runs on the sample plan.
        const MensekiExitResult exit = Tab2_MensekiExit(p, Tab2_MensekiShow(p), zaiMLookup(dm), ui);
        EXPECT_TRUE(exit.chainRan);
        EXPECT_FALSE(exit.chainFailed);

        // Steps ③ and ⑤: the choices of the building, each page released as the user leaves it.
        pages::EiseiPage eisei(p, zaiMLookup(dm), ui);
        eisei.copyIn();
        eisei.FormShow();
        if (!office) {
            EXPECT_TRUE(eisei.selectTab(pages::tabKyusui));
            eisei.CombHosikiChange(b == GoldenBuilding::housing5 ? 1 : 3);
        } else {
            eisei.setWorkItem(&pages::EiseiControls::Ck05_Gas, true);
            // A small gas water heater in the kitchenette of every floor, picked from the
            // catalogue in place of the proposed electric one.
            EXPECT_TRUE(eisei.selectTab(pages::tabKyuto));
            for (int row = 1; row < eisei.MutiMOGrid36.rowCount(); ++row)
                eisei.setHeater36(row, "9051 5号ｶﾞｽ湯沸器", true);
        }
        eisei.commit(false);
        if (office) {
            DenkiPage denki(p, ui);
            denki.FormShow();
            denki.CmBoxQBsetChange(0);  // the cubicle outdoors on the ground
            denki.FormDestroy();
        }
        EXPECT_TRUE(ui.failureLists.empty());
        ui.failureLists.clear();
        ui.messages.clear();
        ui.progressSteps.clear();
    }
};

}  // namespace ravelo::test
