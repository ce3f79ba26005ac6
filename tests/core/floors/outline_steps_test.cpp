// Steps ① and ②: outline checks and derived values, the change sums, floor-table edits.
#include "core/model/outline_steps.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/model/floor_plan.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;

TEST(OutlineRules, DerivedValues) {
    EXPECT_EQ(longSideOf(UseJutaku, 3500, 9, 0), 34);
    EXPECT_EQ(longSideOf(UseJimusho, 1990, 6, 0), 25);
    EXPECT_EQ(longSideOf(UseJutaku, 10, 15, 1), 3);
    EXPECT_EQ(longSideOf(UseJutaku, 10000, 3, 0), 200);  // limited to 200
    EXPECT_EQ(longSideOf(UseJimusho, 30999, 1, 0), 200);
    EXPECT_EQ(shortSideOf(30999, 1, 0, 3), 200);  // limited to 200
    EXPECT_EQ(eavesHeightOf(UseJutaku, 9), 27);
    EXPECT_EQ(eavesHeightOf(UseJimusho, 6), 23);
    struct Lift {
        int use, area, floors, lifts;
    };
    for (const Lift c :
         {Lift{UseJutaku, 3500, 9, 1}, Lift{UseJutaku, 9001, 9, 3}, Lift{UseJutaku, 30000, 3, 0},
          Lift{UseJimusho, 1990, 6, 1}, Lift{UseJimusho, 2501, 6, 2}, Lift{UseJimusho, 31000, 9, 8},
          Lift{UseJimusho, 31001, 9, 9}, Lift{UseJimusho, 5000, 2, 0}})
        EXPECT_EQ(liftCountOf(c.use, c.area, c.floors), c.lifts)
            << c.use << " " << c.area << " " << c.floors;
}

TEST(OutlineRules, FieldExitRangesAndEffects) {
    Project p;
    p.outline.Et_Ukai = "9";
    p.outline.Et_Gkai = "0";
    p.StageFlg.fill(1);
    struct Case {
        OutlineField f;
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {OutlineField::Et_HoMen, "30999", true}, {OutlineField::Et_HoMen, "31000", false},
        {OutlineField::Et_HoMen, "9", false},    {OutlineField::Et_HoMen, "", false},
        {OutlineField::Et_Ukai, "16", false},    {OutlineField::Et_Gkai, "2", false},
        {OutlineField::Et_EVsu, "", true},       {OutlineField::Et_PKsu, "1001", false},
        {OutlineField::Et_noki, "61", false},    {OutlineField::Et_sikiMen, "19", false},
    };
    for (const auto& c : cases) {
        Project q = p;
        switch (c.f) {
            case OutlineField::Et_HoMen:
                q.outline.Et_HoMen = c.text;
                break;
            case OutlineField::Et_Ukai:
                q.outline.Et_Ukai = c.text;
                break;
            case OutlineField::Et_Gkai:
                q.outline.Et_Gkai = c.text;
                break;
            case OutlineField::Et_EVsu:
                q.outline.Et_EVsu = c.text;
                break;
            case OutlineField::Et_PKsu:
                q.outline.Et_PKsu = c.text;
                break;
            case OutlineField::Et_noki:
                q.outline.Et_noki = c.text;
                break;
            case OutlineField::Et_sikiMen:
                q.outline.Et_sikiMen = c.text;
                break;
            default:
                break;
        }
        EXPECT_EQ(outlineFieldExit(q, c.f).valid, c.valid) << c.text;
    }

    p.outline.Et_HoMen = "3500";
    auto r = outlineFieldExit(p, OutlineField::Et_HoMen);
    EXPECT_TRUE(r.stageCleared);
    EXPECT_EQ(r.status, " 変更あり");
    EXPECT_EQ(p.outline.Et_ChoHen, "34");
    EXPECT_EQ(p.outline.Et_EVsu, "1");
    EXPECT_EQ(p.outline.Label227, "3,500");
    EXPECT_EQ(p.StageFlg[1], 0);
    EXPECT_EQ(p.StageFlg[4], 1);  // only 1, 2, 3 and 5 are cleared
    outlineFieldExit(p, OutlineField::Et_Ukai);
    EXPECT_EQ(p.outline.Et_noki, "27");
    EXPECT_EQ(p.outline.Label229, "9");
}

namespace {

// A housing project of `area` m2 on nine storeys above ground and none below, its long side, short
// side, eaves and lifts as given.
Project nineStoreys(const char* area, std::array<const char*, 4> derived) {
    Project p;
    OutlineValues& o = p.outline;
    o.CmB_yoto = UseJutaku;
    o.Et_HoMen = area;
    o.Et_Ukai = "9";
    o.Et_Gkai = "0";
    o.Et_ChoHen = derived[0];
    o.Et_TanHen = derived[1];
    o.Et_noki = derived[2];
    o.Et_EVsu = derived[3];
    return p;
}

}  // namespace

// A field left with the value the project holds derives nothing over the user's own values; a
// changed value derives; a refused one leaves the project as it was.
TEST(OutlineRules, LeavingAFieldDerivesOnlyAChangedValue) {
    // The long side the user's own, not the derived 34.
    Project base = nineStoreys("3500.00", {"50", "20", "30", ""});
    base.StageFlg.fill(1);
    struct Case {
        OutlineField f;
        const char* text;
        bool valid, derived;
    };
    const Case cases[] = {
        {OutlineField::Et_HoMen, "3500", true, false},
        {OutlineField::Et_HoMen, "3500.4", true, false},  // the same integer value
        {OutlineField::Et_HoMen, "3501", true, true},
        {OutlineField::Et_HoMen, "0", false, false},
        {OutlineField::Et_Ukai, "9", true, false},
        {OutlineField::Et_Ukai, "8", true, true},
        {OutlineField::Et_Gkai, "0", true, false},
        {OutlineField::Et_ChoHen, "50", true, false},
        {OutlineField::Et_ChoHen, "40", true, true},
        {OutlineField::Et_EVsu, "0", true, false},  // an empty count reads as 0
    };
    for (const Case& c : cases) {
        Project p = base;
        const FieldExit r = outlineFieldExit(p, c.f, c.text);
        EXPECT_EQ(r.valid, c.valid) << c.text;
        const bool derivedSomething =
            p.outline.Et_ChoHen != "50" || p.outline.Et_TanHen != "20" || p.outline.Et_noki != "30";
        EXPECT_EQ(derivedSomething, c.derived) << c.text;
        if (!c.derived) {
            EXPECT_EQ(p.StageFlg, base.StageFlg) << c.text;
            EXPECT_TRUE(r.status.empty()) << c.text;
        }
        if (!c.valid) {
            EXPECT_EQ(p.outline.Et_HoMen, "3500.00");
        }
    }
    Project p = base;
    outlineFieldExit(p, OutlineField::Et_HoMen, "4000");
    EXPECT_EQ(p.outline.Et_HoMen, "4000");
    EXPECT_EQ(p.outline.Et_ChoHen, "39");
    EXPECT_EQ(p.StageFlg[1], 0);
}

// A derived value of step ① is the user's while it differs from the rules' last proposal for it: a
// change of what it is derived from replaces it and says so. A value typed back to the proposal,
// or one the rules came to propose themselves, is the rules' and follows them without a word.
TEST(OutlineRules, ADerivedValueIsTheUsersWhileItDiffersFromTheRulesProposal) {
    const Project base = nineStoreys("3500", {"34", "13", "27", "1"});  // as the rules give them
    struct Case {
        const char* what;
        std::vector<std::pair<OutlineField, const char*>> typed;
        bool users;
        std::string said;  // when eight storeys are typed next
    };
    const Case cases[] = {
        {"typed over the rules' value",
         {{OutlineField::Et_ChoHen, "40"}},
         true,
         "※ 地上 階数を 9 階 から 8 階 にしたため、建物長辺長さを 40 m から 39 m に変えました。"},
        {"typed back to the rules' value",
         {{OutlineField::Et_ChoHen, "40"}, {OutlineField::Et_ChoHen, "34"}},
         false,
         ""},
        // Ten storeys give a long side of 3,500 / 10 x 1.15 / 13 = 30.96, 31.
        {"typed as what the rules came to give",
         {{OutlineField::Et_ChoHen, "31"}, {OutlineField::Et_Ukai, "10"}},
         false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project p = base;
        for (const auto& [field, text] : c.typed)
            ASSERT_TRUE(outlineFieldExit(p, field, text).valid) << text;
        EXPECT_EQ(outlineValueIsUsers(p, OutlineField::Et_ChoHen), c.users);
        const FieldExit r = outlineFieldExit(p, OutlineField::Et_Ukai, "8");
        EXPECT_EQ(p.outline.Et_ChoHen, "39");
        EXPECT_EQ(r.replaced, c.said);
        EXPECT_EQ(p.OutlineReplaced.empty(), c.said.empty());
        EXPECT_FALSE(outlineValueIsUsers(p, OutlineField::Et_ChoHen));
    }
}

TEST(OutlineRules, StepOneExitComparesSums) {
    Project p;
    p.StageFlg[1] = 1;
    p.Tab1SumShow = outlineSum(p.outline);
    p.UchiPiFlag = p.UchiDenFlag = 3;
    // eaves +1 and lifts -1 keep the sum: no change is seen
    p.outline.Et_noki = std::to_string(std::stoi(p.outline.Et_noki) + 1);
    p.outline.Et_EVsu = std::to_string(std::stoi(p.outline.Et_EVsu) - 1);
    EXPECT_FALSE(Tab1_BukenExit(p).henkoAri);
    EXPECT_EQ(p.UchiPiFlag, 3);
    p.outline.Et_sikiMen = "2500";
    auto r = Tab1_BukenExit(p);
    EXPECT_TRUE(r.henkoAri);
    EXPECT_EQ(p.UchiPiFlag, 0);
    EXPECT_TRUE(r.message.empty());
    p.outline.Et_ChoHen = "201";
    EXPECT_EQ(Tab1_BukenExit(p).message, "①物件概要ページの\r\r建物長辺長さが範囲外です｡");
}

namespace {

// A housing project of 3,500 m2 on nine floors with its sample floor plan.
// A project of `use` with the sample plan of 3,500 m2 on nine storeys.
Project samplePlan(int use) {
    Project p;
    p.outline.CmB_yoto = use;
    p.outline.Et_HoMen = "3500";
    p.outline.Et_Ukai = "9";
    p.outline.Et_Gkai = "0";
    p.outline.Et_noki = "26";
    use == UseJimusho ? MakeSampleMenJim(p) : MakeSampleMen(p);
    return p;
}

Project sampleHousing() {
    return samplePlan(UseJutaku);
}

}  // namespace

TEST(FloorEdits, TypingRetotalsTheRowAndThePage) {
    Project p = sampleHousing();
    p.StageFlg.fill(1);
    GridData& g = p.MutiMOGrid1;
    // Typing 12 into the use-3 area cell of row 3: two edits, "1" then "12".
    g.setCell(10, 3, "1");
    EXPECT_EQ(floorGridSetEditText(p, 10, 3, "1"), " 変更あり");
    EXPECT_EQ(g.cell(13, 3), "378");
    g.setCell(10, 3, "12");
    floorGridSetEditText(p, 10, 3, "12");
    EXPECT_EQ(g.cell(13, 3), "389");
    EXPECT_EQ(p.outline.G_Homen, "3512");
    EXPECT_EQ(p.StageFlg[3], 0);
    EXPECT_EQ(p.StageFlg[5], 0);
    EXPECT_EQ(p.StageFlg[1], 1);
    EXPECT_EQ(p.SuryoTbl[1][18], 106 + 7 * 11 + 11);  // the floor totals ran

    // An emptied cell counts as 0 in its row's total (the grid empties a number cell only when
    // Escape gives back the empty text it had) and still runs the floor totals.
    g.setCell(10, 3, "");
    p.SuryoTbl[1][18] = 0;
    EXPECT_EQ(floorGridSetEditText(p, 10, 3, ""), " 変更あり");
    EXPECT_EQ(g.cell(13, 3), "377");
    EXPECT_EQ(p.SuryoTbl[1][18], 106 + 7 * 11 + 11);

    // Text such as 12a counts as 12.
    g.setCell(11, 4, "12a");
    floorGridSetEditText(p, 11, 4, "12a");
    EXPECT_EQ(g.cell(13, 4), "378");

    // The penthouse area changes G_Homen only.
    p.StageFlg.fill(1);
    p.outline.SaNumPH = "20";
    penthouseChanged(p);
    EXPECT_EQ(p.StageFlg[3], 1);
}

TEST(FloorEdits, UseTypeChangesAreSeenWhenTheCellIsLeft) {
    Project p = sampleHousing();
    p.StageFlg.fill(1);
    GridData& g = p.MutiMOGrid1;

    // Visiting a type cell without a change marks nothing.
    floorGridGetEditText(p, 2, 2);
    EXPECT_EQ(floorGridSelectCell(p, 2, 2), std::nullopt);

    // A changed type is seen once, when the cell is left.
    floorGridGetEditText(p, 2, 3);
    g.setCell(2, 3, "2LDK住戸");
    floorGridSetEditText(p, 2, 3, "2LDK住戸");
    EXPECT_EQ(floorGridSelectCell(p, 2, 3), " 用途変更あり");
    EXPECT_EQ(p.StageFlg[3], 0);
    // The floor totals count the row under its new type at once: what they hold is what they
    // derive again (as the open derives them).
    Project again = p;
    EXPECT_FALSE(floorTableDerivedAgain(again));
    EXPECT_EQ(again.SuryoTbl, p.SuryoTbl);

    // Another type cell visited afterwards is not marked by the earlier edit.
    p.StageFlg.fill(1);
    EXPECT_EQ(floorGridSelectCell(p, 2, 4), std::nullopt);
    EXPECT_EQ(p.StageFlg[3], 1);

    // Another building use: nothing happens.
    p.outline.CmB_yoto = 5;
    EXPECT_EQ(floorGridSetEditText(p, 10, 3, "5"), std::nullopt);
}

// The change mark of step ② follows the values: while step ② was shown with the automatic setting
// current, an edit undone (by Escape, which gives the cell its old text back, or by typing the old
// value again) leaves the setting current, so leaving the step keeps the choices of steps ③ to ⑤.
TEST(FloorEdits, TheChangeMarkFollowsTheValues) {
    struct Edit {
        int col, row;
        const char* text;    // nullptr: the text the cell was shown with
        bool leave = false;  // the cell is left afterwards (a use type is seen then)
    };
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        bool current;            // the setting still current afterwards
        const char* lastStatus;  // the status of the last edit (nullptr: none)
    };
    const Case cases[] = {
        {"a count typed into an empty cell, then Escape", {{6, 4, "5"}, {6, 4, ""}}, true, ""},
        {"an area typed over, then the old value again",
         {{4, 3, "3"}, {4, 3, "36"}, {4, 3, "366"}},
         true,
         ""},
        {"an area typed over", {{4, 3, "3"}, {4, 3, "36"}}, false, " 変更あり"},
        {"a use type changed and changed back",
         {{2, 3, "2LDK住戸", true}, {2, 3, "3LDK住戸", true}},
         true,
         ""},
        {"a use type changed, then a count typed and undone",
         {{2, 3, "2LDK住戸", true}, {3, 3, "7"}, {3, 3, "5"}},
         false,
         " 変更あり"},
        // The setting reads the storey heights (the pumps' heads, the feeders' lengths).
        {"a storey height", {{1, 3, "3.5"}}, false, " 変更あり"},
        {"a storey height typed back", {{1, 3, "3.5"}, {1, 3, nullptr}}, true, ""},
        // The floor's total as it was, not the areas of its uses, which the floor totals count
        // by type.
        {"an area moved between the uses of a floor",
         {{4, 3, "300"}, {10, 3, "66"}},
         false,
         " 変更あり"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project p = sampleHousing();
        p.StageFlg.fill(1);
        p.KyuhaiRec.Hosiki = 1;  // mains direct, chosen on step ③ in place of pump direct
        floorValuesShown(p);
        GridData& g = p.MutiMOGrid1;
        const GridData shown = g;
        std::optional<std::string> status;
        for (const Edit& e : c.edits) {
            const std::string text = e.text ? e.text : shown.cell(e.col, e.row);
            floorGridGetEditText(p, e.col, e.row);
            g.setCell(e.col, e.row, text);
            status = floorGridSetEditText(p, e.col, e.row, text);
            if (e.leave) status = floorGridSelectCell(p, e.col, e.row);
        }
        EXPECT_EQ(p.StageFlg[3], c.current ? 1 : 0);
        EXPECT_EQ(p.StageFlg[5], c.current ? 1 : 0);
        EXPECT_EQ(p.KyuhaiRec.Hosiki, 1);  // the floor totals of an edit set no switch
        if (c.lastStatus)
            EXPECT_EQ(status, std::string(c.lastStatus));
        else
            EXPECT_EQ(status, std::nullopt);
    }

    // Shown while the setting was due: nothing brings it back.
    Project p = sampleHousing();
    floorValuesShown(p);
    p.MutiMOGrid1.setCell(6, 4, "5");
    EXPECT_EQ(floorGridSetEditText(p, 6, 4, "5"), " 変更あり");
    p.MutiMOGrid1.setCell(6, 4, "");
    EXPECT_EQ(floorGridSetEditText(p, 6, 4, ""), " 変更あり");
    EXPECT_EQ(p.StageFlg[3], 0);
}

// Any value of the floor table the breakdowns read, changed while step ② is shown, makes both
// breakdowns due where it is typed, whatever the sums; the table back as it was shown gives the
// flags back; leaving the step says whether it changed.
TEST(FloorEdits, TheBreakdownsFollowEveryValueTheyRead) {
    struct Edit {
        int col, row;
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        bool due;
    };
    // Row 1 is the first floor, its storey height 4.5 as shown.
    const std::vector<Case> cases = {
        {"a storey height of the same whole metres", {{1, 1, "4.0"}}, true},
        {"a storey height written otherwise", {{1, 1, "4.50"}}, false},
        {"a storey height typed and typed back", {{1, 1, "4.0"}, {1, 1, "4.5"}}, false},
        {"two storey heights keeping their sum", {{1, 1, "5.5"}, {1, 2, "2.0"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project p = sampleHousing();
        p.StageFlg.fill(1);
        p.MutiMOGrid1.setCell(1, 1, "4.5");
        p.MutiMOGrid1.setCell(1, 2, "3.0");
        p.UchiPiFlag = p.UchiDenFlag = 3;
        floorValuesShown(p);
        const int shownSum = FloorTableSum(p);
        for (const Edit& e : c.edits) {
            p.MutiMOGrid1.setCell(e.col, e.row, e.text);
            floorGridSetEditText(p, e.col, e.row, e.text);
        }
        EXPECT_EQ(p.UchiPiFlag, c.due ? 0 : 3);
        EXPECT_EQ(p.UchiDenFlag, c.due ? 0 : 3);
        RecordingUserInterface ui;
        const MensekiExitResult r = Tab2_MensekiExit(
            p, shownSum, [](int) { return std::optional<MasterItem>(); }, ui);
        // A storey height is read by the automatic setting too, which runs again.
        EXPECT_EQ(r.chainRan, c.due);
        EXPECT_EQ(r.henkoAri, c.due);
        EXPECT_EQ(p.UchiPiFlag, c.due ? 0 : 3);
        EXPECT_FALSE(p.FloorShownValues);  // the showing ends with the step
    }
}

// Any figure or choice of step ① the breakdowns read, changed while the step is shown, makes both
// breakdowns due, also where the sum of its figures stays (the eaves one metre higher and one lift
// fewer) and for a choice the sum leaves out (the structure).
TEST(OutlineRules, TheBreakdownsFollowEveryValueOfStepOneTheyRead) {
    Project p;
    p.StageFlg.fill(1);
    p.UchiPiFlag = p.UchiDenFlag = 3;
    p.Tab1SumShow = outlineSum(p.outline);
    outlineValuesShown(p);
    outlineFieldExit(p, OutlineField::Et_noki, std::to_string(leadingInt(p.outline.Et_noki) + 1));
    EXPECT_EQ(p.UchiPiFlag, 0);
    outlineFieldExit(p, OutlineField::Et_EVsu, std::to_string(leadingInt(p.outline.Et_EVsu) - 1));
    EXPECT_EQ(outlineSum(p.outline), p.Tab1SumShow);
    EXPECT_EQ(p.UchiDenFlag, 0);
    EXPECT_TRUE(Tab1_BukenExit(p).henkoAri);

    p.UchiPiFlag = p.UchiDenFlag = 3;
    outlineValuesShown(p);
    p.outline.CmB_SRC = p.outline.CmB_SRC == 0 ? 1 : 0;
    EXPECT_TRUE(outlineValuesFollowed(p));
    EXPECT_EQ(p.UchiDenFlag, 0);
    p.outline.CmB_SRC = p.outline.CmB_SRC == 0 ? 1 : 0;  // chosen back
    EXPECT_FALSE(outlineValuesFollowed(p));
    EXPECT_EQ(p.UchiDenFlag, 3);
    EXPECT_FALSE(Tab1_BukenExit(p).henkoAri);
}

// Leaving step ① after a change of the area or the floors: a floor table as the program made it
// gives way to the new sample plan without a question; one the user typed into (or one opened from
// a file) is replaced only on Yes. Kept, the typed rows stay with their floors: the floors still
// there keep what was typed, a floor added takes the plan's row, a floor gone goes; the area total
// follows the table.
TEST(FloorPlanQuestion, ATypedTableIsKeptWithItsFloors) {
    Project p = sampleHousing();
    p.StageFlg.fill(1);
    RecordingUserInterface ui;
    GridData& g = p.MutiMOGrid1;
    auto type = [&p, &g](int col, int row, const char* text) {
        g.setCell(col, row, text);
        floorGridSetEditText(p, col, row, text);
    };
    // The plan's own table goes without a question.
    EXPECT_FALSE(floorTableTyped(p));
    outlineFieldExit(p, OutlineField::Et_HoMen, "4000");
    Tab1_BukenExit(p, ui);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(p.outline.G_Homen, "4000");

    type(3, 2, "7");
    type(1, 9, "3.5");
    type(4, 9, "0");
    EXPECT_TRUE(floorTableTyped(p));
    const GridData typed = g;
    const std::string penthouse = p.outline.SaNumPH;

    // One floor more, kept: rows 1F to 9F as typed, 10F as the plan has it.
    outlineFieldExit(p, OutlineField::Et_Ukai, "10");
    ui.answers = {Answer::No};
    Tab1_BukenExit(p, ui);
    ASSERT_EQ(ui.questions, std::vector<std::string>{kReplaceFloorsQuestion});
    EXPECT_EQ(ui.questionButtons.back(), Buttons::YesNo);
    EXPECT_EQ(p.StageFlg[1], 1);
    Project plan = p;
    MakeSampleMen(plan);
    ASSERT_EQ(g.rowCount(), 11);
    for (int c = 0; c < g.colCount(); ++c) {
        for (int r = 1; r <= 9; ++r) EXPECT_EQ(g.cell(c, r), typed.cell(c, r)) << c << "," << r;
        EXPECT_EQ(g.cell(c, 10), plan.MutiMOGrid1.cell(c, 10)) << c;
    }
    EXPECT_EQ(p.outline.SaNumPH, penthouse);
    int total = leadingInt(penthouse);
    for (int r = 1; r < g.rowCount(); ++r) total += leadingInt(g.cell(13, r));
    EXPECT_EQ(p.outline.G_Homen, std::to_string(total));
    EXPECT_TRUE(floorTableTyped(p));

    // A basement added, kept: B1F as the plan has it, the floors above as they were.
    const GridData ten = g;
    outlineFieldExit(p, OutlineField::Et_Gkai, "1");
    ui.answers = {Answer::No};
    Tab1_BukenExit(p, ui);
    ASSERT_EQ(g.rowCount(), 12);
    EXPECT_EQ(g.cell(0, 1), "B1F");
    for (int r = 1; r <= 10; ++r)
        for (int c = 0; c < g.colCount(); ++c) EXPECT_EQ(g.cell(c, r + 1), ten.cell(c, r));

    // The same floors, kept: the table exactly as it was.
    const GridData same = g;
    outlineFieldExit(p, OutlineField::Et_HoMen, "5000");
    ui.answers = {Answer::No};
    Tab1_BukenExit(p, ui);
    EXPECT_EQ(ui.questions.size(), 3u);
    EXPECT_TRUE(g == same);

    // Yes: the plan of the outline.
    outlineFieldExit(p, OutlineField::Et_HoMen, "4500");
    ui.answers = {Answer::Yes};
    Tab1_BukenExit(p, ui);
    EXPECT_EQ(ui.questions.size(), 4u);
    plan = p;
    MakeSampleMen(plan);
    EXPECT_TRUE(g == plan.MutiMOGrid1);
    EXPECT_FALSE(floorTableTyped(p));

    // A table opened from a file is the user's: asked.
    p.FloorTableMade.reset();
    outlineFieldExit(p, OutlineField::Et_HoMen, "4600");
    ui.answers = {Answer::No};
    Tab1_BukenExit(p, ui);
    EXPECT_EQ(ui.questions.size(), 5u);
    EXPECT_TRUE(g == plan.MutiMOGrid1);
}

// For either use, a floor table as the program made it gives way to each new sample plan of step ①
// without a question, however often the outline changes; one cell typed into, and the next change
// asks.
TEST(FloorPlanQuestion, TheProgramsOwnTableGoesWithoutAQuestionForEitherUse) {
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        Project p = samplePlan(use);
        p.StageFlg.fill(1);
        RecordingUserInterface ui;
        for (const char* area : {"4000", "4500", "5000"}) {
            outlineFieldExit(p, OutlineField::Et_HoMen, area);
            Tab1_BukenExit(p, ui);
            EXPECT_EQ(p.outline.G_Homen, area);
        }
        EXPECT_EQ(ui.questions, std::vector<std::string>{});
        EXPECT_FALSE(floorTableTyped(p));

        GridData& g = p.floorGrid();
        const int count = use == UseJimusho ? 4 : 3;  // the first use's count column
        g.setCell(count, 2, "77");
        floorGridSetEditText(p, count, 2, "77");
        EXPECT_TRUE(floorTableTyped(p));
        outlineFieldExit(p, OutlineField::Et_HoMen, "5500");
        ui.answers = {Answer::No};
        Tab1_BukenExit(p, ui);
        EXPECT_EQ(ui.questions, std::vector<std::string>{kReplaceFloorsQuestion});
        EXPECT_EQ(g.cell(count, 2), "77");
    }
}

// For either use, the storeys made fewer (above and below ground) with the table kept: the rows of
// the storeys beyond the count leave the table and its totals, and each comes back as it was typed
// when its storey does, the question asked again however little the table within the count was
// typed into; Yes lets them go with the table.
TEST(FloorPlanQuestion, RowsOfStoreysBeyondTheCountComeBackAsTyped) {
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        Project p = samplePlan(use);
        p.StageFlg.fill(1);
        RecordingUserInterface ui;
        GridData& g = p.floorGrid();
        outlineFieldExit(p, OutlineField::Et_Gkai, "1");
        Tab1_BukenExit(p, ui);
        ASSERT_EQ(g.cell(0, 1), "B1F");
        const int rows = g.rowCount();
        const int count = use == UseJimusho ? 4 : 3;  // the first use's count column
        const int total = floorTotalColumn(use);
        // Only the basement and the top two storeys typed into.
        for (int r : {1, rows - 2, rows - 1}) {
            g.setCell(count, r, "9");
            floorGridSetEditText(p, count, r, "9");
        }
        const GridData typed = g;
        const std::string homen = p.outline.G_Homen;

        outlineFieldExit(p, OutlineField::Et_Gkai, "0");
        outlineFieldExit(p, OutlineField::Et_Ukai, "2");
        ui.answers = {Answer::No};
        Tab1_BukenExit(p, ui);
        ASSERT_EQ(ui.questions.size(), 1u);
        ASSERT_EQ(g.rowCount(), 3);
        std::int64_t counted = leadingInt(p.outline.SaNumPH);
        for (int r = 1; r <= 2; ++r) {
            for (int c = 0; c < g.colCount(); ++c) EXPECT_EQ(g.cell(c, r), typed.cell(c, r + 1));
            counted += leadingInt(g.cell(total, r));
        }
        EXPECT_EQ(p.outline.G_Homen, std::to_string(counted));
        EXPECT_TRUE(floorTableTyped(p));

        outlineFieldExit(p, OutlineField::Et_Gkai, "1");
        outlineFieldExit(p, OutlineField::Et_Ukai, std::to_string(rows - 2));
        ui.answers = {Answer::No};
        Tab1_BukenExit(p, ui);
        ASSERT_EQ(ui.questions.size(), 2u);
        EXPECT_TRUE(g == typed);
        EXPECT_EQ(p.outline.G_Homen, homen);

        // Fewer again, replaced: the storeys back bring the plan's rows, without a question.
        outlineFieldExit(p, OutlineField::Et_Ukai, "2");
        ui.answers = {Answer::Yes};
        Tab1_BukenExit(p, ui);
        outlineFieldExit(p, OutlineField::Et_Ukai, std::to_string(rows - 2));
        Tab1_BukenExit(p, ui);
        EXPECT_EQ(ui.questions.size(), 3u);
        Project plan = p;
        if (use == UseJimusho)
            MakeSampleMenJim(plan);
        else
            MakeSampleMen(plan);
        EXPECT_TRUE(g == plan.floorGrid());
    }
}
