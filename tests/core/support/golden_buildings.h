#pragma once
// Whole buildings for the golden breakdowns, take-offs, outlines and settings, beyond the sample
// project of each use. Each is set up the user's way through the model: a new project of its use,
// the outline of step ① typed field by field (and its lists chosen) and the step left, which lays
// the sample floor plan for the new size; the floor cells the building changes typed on step ②
// and the step left, which runs the automatic setting; then the choices the building is about,
// made on the step pages ③, ④ and ⑤ in that order, each page released back into the project.
//
// Three buildings have rows checked by hand (tests/fixtures/engines/*_hand_check.txt):
//   - housing5: a 5-storey housing block of 2,000 m2 supplied by a booster pump set straight from
//     the mains (booster pump direct) instead of the sample's pump direct supply;
//   - housing_large: a 14-storey housing block of 12,000 m2 supplied through an elevated tank by
//     a lifting pump;
//   - office12k: an 8-storey office of 12,000 m2 with gas piping (a gas water heater on every
//     floor) and a cubicle outdoors on the ground.
// The others are there so that together the buildings take every choice of steps ① to ⑤ and the
// bands the rules branch on; each says below what it takes. The table of all of them is in
// tests/fixtures/golden/README.md.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/pages/denki_page.h"
#include "core/pages/eisei_page.h"
#include "core/pages/kucho_page.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {

// A floor-table cell typed on step ②.
struct FloorCell {
    int row;
    int col;
    const char* text;
};

struct GoldenBuilding {
    const char* name;  // fixture stem
    int use;           // UseJutaku or UseJimusho
    // The outline fields typed on step ①, in the order the user fills them.
    std::vector<std::pair<OutlineField, const char*>> outline;
    // The lists of step ① chosen (structure, lifts, parking), before the fields are typed.
    std::function<void(OutlineValues&)> lists;
    std::vector<FloorCell> floors;
    std::function<void(pages::EiseiPage&)> eisei;  // step ③, when the building visits it
    std::function<void(KuchoPage&)> kucho;         // step ④
    std::function<void(DenkiPage&)> denki;         // step ⑤
    bool handChecked = false;
};

inline std::ostream& operator<<(std::ostream& os, const GoldenBuilding& b) {
    return os << b.name;
}

namespace golden_choices {

using pages::EiseiControls;
using pages::EiseiPage;

// A floor-table cell typed as the user does: the editor opens on it, the text is typed, the
// selection leaves it.
inline void typeFloorCell(Project& p, const FloorCell& f) {
    floorGridGetEditText(p, f.col, f.row);
    p.floorGrid().setCell(f.col, f.row, f.text);
    floorGridSetEditText(p, f.col, f.row, f.text);
    floorGridSelectCell(p, f.col, f.row);
}

// A heater picked on a row of the hot-water tab, and its place chosen.
inline void heater(EiseiPage& e, int row, const char* name, const char* place = nullptr) {
    e.setHeater36(row, name, true);
    if (place) e.MutiMOGrid36SetEditText(3, row, place);
}

// A kucho page tab shown as the user's click does.
inline void showKuchoTab(KuchoPage& k, int tab) {
    k.tabLeft(k.activeTab);
    k.tabShown(tab);
}

}  // namespace golden_choices

// The golden buildings, in the order of the table in tests/fixtures/golden/README.md.
inline const std::vector<GoldenBuilding>& goldenBuildings() {
    using namespace golden_choices;
    using F = OutlineField;
    using C = EiseiControls;
    static const std::vector<GoldenBuilding> all = {
        // ---- the hand-checked three -----------------------------------------------------------
        {"housing5",
         UseJutaku,
         {{F::Et_HoMen, "2000"}, {F::Et_Ukai, "5"}},
         {},
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.CombHosikiChange(1);
         },
         {},
         {},
         true},
        {"housing_large",
         UseJutaku,
         {{F::Et_HoMen, "12000"}, {F::Et_Ukai, "14"}, {F::Et_sikiMen, "5000"}},
         {},
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.CombHosikiChange(3);
         },
         {},
         {},
         true},
        {"office12k",
         UseJimusho,
         {{F::Et_HoMen, "12000"}, {F::Et_Ukai, "8"}, {F::Et_sikiMen, "4000"}},
         {},
         {},
         [](EiseiPage& e) {
             e.setWorkItem(&C::Ck05_Gas, true);
             // A small gas water heater in the kitchenette of every floor, picked from the
             // catalogue in place of the proposed electric one.
             EXPECT_TRUE(e.selectTab(pages::tabKyuto));
             for (int row = 1; row < e.MutiMOGrid36.rowCount(); ++row)
                 e.setHeater36(row, "9051 5号ｶﾞｽ湯沸器", true);
         },
         {},
         [](DenkiPage& d) { d.CmBoxQBsetChange(0); },  // the cubicle outdoors on the ground
         true},
    };
    return all;
}

// A building of the golden set on a fresh copy of the default data, its automatic setting run and
// its choices made; the breakdowns are still to be generated.
struct GoldenProject {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm{ui};
    Project p;

    explicit GoldenProject(const GoldenBuilding& b) {
        dm.bindAndOpen(root.path());
        const bool office = b.use == UseJimusho;
        EXPECT_TRUE(office ? InitJimusho(p, dm, ui) : InitJutaku(p, dm, ui));

        // Step ①: the lists, then the fields; the long and short sides, the eaves height and the
        // lifts follow from the area and the floors unless they are typed after them.
        if (b.lists) b.lists(p.outline);
        for (const auto& [field, text] : b.outline)
            EXPECT_TRUE(outlineFieldExit(p, field, text).valid) << text;
        EXPECT_EQ(Tab1_BukenExit(p).message, "");

        // Step ②: the floor cells of the building typed, then the step left: the automatic setting
        // runs on the plan.
        const int shown = Tab2_MensekiShow(p);
        for (const FloorCell& f : b.floors) golden_choices::typeFloorCell(p, f);
        const MensekiExitResult exit = Tab2_MensekiExit(p, shown, zaiMLookup(dm), ui);
        EXPECT_TRUE(exit.chainRan);
        EXPECT_FALSE(exit.chainFailed);

        // Steps ③ to ⑤: the choices of the building, each page released as the user leaves it.
        if (b.eisei) {
            pages::EiseiPage eisei(p, zaiMLookup(dm), ui);
            eisei.copyIn();
            eisei.FormShow();
            b.eisei(eisei);
            eisei.commit(false);
        }
        if (b.kucho) {
            KuchoPage kucho(p);
            kucho.tabShown(kucho.activeTab);
            b.kucho(kucho);
            kucho.commit(false);
        }
        if (b.denki) {
            DenkiPage denki(p, ui);
            denki.FormShow();
            b.denki(denki);
            denki.FormDestroy();
        }
        EXPECT_TRUE(ui.failureLists.empty());
        ui.failureLists.clear();
        ui.messages.clear();
        ui.progressSteps.clear();
    }
};

}  // namespace ravelo::test
