// What a project file brings that its pages would never hold: a value the rules derive from others
// is derived again when the project opens (and the breakdowns come out as those of the project as
// it was saved), a value no page or rule produces refuses the open, naming it; and a storey height
// typed into step ② derives the floor totals at once, so that the project saved after it opens with
// the same figures and its breakdowns current.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/autoset/electrical.h"
#include "core/autoset/mech_rules.h"
#include "core/files/fnv1a.h"
#include "core/files/read_file.h"
#include "core/model/floor_columns.h"
#include "core/model/layout.h"
#include "core/model/outline_steps.h"
#include "core/model/value_limits.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/pages/denki_page.h"
#include "core/pages/eisei_page.h"
#include "core/projectfile/breakdown_reads.h"
#include "core/projectfile/breakdown_sides.h"
#include "core/projectfile/priced_with.h"
#include "core/projectfile/project_file.h"
#include "tests/core/support/golden_breakdown.h"
#include "tests/core/support/grid_rows.h"
#include "tests/core/support/project_parts.h"
#include "tests/core/support/project_site.h"

namespace ravelo::test {
namespace {

namespace fs = std::filesystem;

// The site's projects, with what an open gives and what both breakdowns come out as.
struct Site : ProjectSite {
    // `p` with both breakdowns generated and current, as step ⑥ leaves it: their rows.
    std::vector<std::string> generatedCurrent(Project& p) {
        std::vector<std::string> rows = generatedRows(p);
        p.breakdownMade(0);
        p.breakdownMade(1);
        p.UchiPiFlag = p.UchiDenFlag = 3;
        return rows;
    }
    // `p` with both breakdowns generated, saved and opened: the open says only that it opened, both
    // breakdowns open current and generate the rows they were saved with. The project opened.
    Project roundTrip(Project& p) {
        const std::vector<std::string> rows = generatedCurrent(p);
        const fs::path file = files / "saved.qvt";
        EXPECT_TRUE(saveProject(p, dm, ui, file));
        Project opened;
        std::string said;
        EXPECT_EQ(open(file, p.use(), opened, said), OpenOutcome::Opened);
        EXPECT_EQ(said, kMsgProjectOpened);
        EXPECT_TRUE(opened.breakdownCurrent(0));
        EXPECT_TRUE(opened.breakdownCurrent(1));
        EXPECT_EQ(generatedRows(opened), rows);
        return opened;
    }
};

std::string cellOf(const GridData& g, const char* key, int col) {
    return g.cell(col, rowOf(g, 0, key));
}

// The dwellings of a type in each grid that lists the types (the sample housing has 4 of 4LDK),
// the power list's total and row totals (the sample office's list adds up to 138.9 kW), the fire
// riser pipe's length of the quantities table (the sample housing's one riser runs its nine
// storeys of 2.9 m and 7 m more, Ceil(26.1 + 7) = 34 m, made 1,180 m) and the fire pump's code
// (the housing's 300 L/min at a head of 68 m give 3254, the office's 150 L/min at 63 m 3253; -1,
// 0, 1 and 99,999 are no pump's, 3268 another's), changed in the file: the open derives them again
// from the floor table, the power list and the pump table, the breakdowns are those of the project
// saved (the dwelling lighting was priced 44,955,000 for 8,749,000; with the trunk feeders made
// from the power total, the office's grand total 84,929,000 for 52,261,000; the riser pipe priced
// as 1,180 m, a code of -1 named as no material and its pump's labour dropped), and those saved
// with the file that read the value are not current.
TEST(OpenedValues, WhatTheRulesDeriveIsDerivedAgain) {
    // The breakdowns that read a value.
    enum class Reads { Both, Mechanical, Electrical, Neither };
    struct Case {
        const char* what;
        int use;
        std::function<void(Project&)> change;
        // The derived value, as the project holds it.
        std::function<std::string(const Project&)> value;
        // The trunk feeders are made again from the opened values (the breakdown file that keeps
        // them as typed is not there).
        bool feedersMade = false;
        Reads reads = Reads::Both;
    };
    auto dwellings = [](GridData Project::*grid) {
        return [grid](const Project& p) { return cellOf(p.*grid, "4LDK住戸", 1); };
    };
    auto riserPipe = [](const Project& p) { return std::to_string(p.SuryoTbl[SuryoShoka][1]); };
    auto pumpCode = [](const Project& p) { return std::to_string(p.XPumpCode); };
    auto fourHundred = [](GridData Project::*grid) {
        return [grid](Project& p) { EXPECT_TRUE(setCellOf(p.*grid, 0, "4LDK住戸", 1, "400")); };
    };
    const Case cases[] = {
        {"dwelling lighting", UseJutaku, fourHundred(&Project::MutiMOGrid51),
         dwellings(&Project::MutiMOGrid51)},
        {"dwelling outlets", UseJutaku, fourHundred(&Project::MutiMOGrid51b),
         dwellings(&Project::MutiMOGrid51b)},
        {"dwelling fixtures", UseJutaku, fourHundred(&Project::MutiMOGrid31),
         dwellings(&Project::MutiMOGrid31)},
        {"dwelling air conditioning", UseJutaku, fourHundred(&Project::MutiMOGrid41),
         dwellings(&Project::MutiMOGrid41)},
        {"power total", UseJimusho, [](Project& p) { p.DenkiRec.DouYouryou = 5000; },
         [](const Project& p) { return formatGeneral(p.DenkiRec.DouYouryou); }, true,
         Reads::Electrical},
        {"a row total of the power list", UseJimusho,
         [](Project& p) { p.MutiMOGrid54.setCell(G54_KWKei, 8, "500"); },
         [](const Project& p) { return p.MutiMOGrid54.cell(G54_KWKei, 8); }, false,
         Reads::Electrical},
        {"the fire riser pipe's length", UseJutaku,
         [](Project& p) { p.SuryoTbl[SuryoShoka][1] = 1180; }, riserPipe, false, Reads::Mechanical},
    };
    // The sample office has no indoor hydrants: its pump is priced by no breakdown.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (const int use : {UseJutaku, UseJimusho})
        for (const int code : {-1, 0, 1, 99999, 3268})
            all.push_back({"the fire pump's code", use, [code](Project& p) { p.XPumpCode = code; },
                           pumpCode, false, use == UseJutaku ? Reads::Mechanical : Reads::Neither});
    Site site;
    for (const Case& c : all) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.use));
        Project saved = site.newProject(c.use);
        const std::vector<std::string> rows = site.generatedCurrent(saved);
        Project edited = saved;
        c.change(edited);
        ASSERT_NE(c.value(edited), c.value(saved));
        const fs::path file = site.files / "edited.qvt";
        ASSERT_TRUE(saveProject(edited, site.dm, site.ui, file));
        if (c.feedersMade) fs::remove(electricalBreakdownPath(file));
        Project opened;
        std::string said;
        ASSERT_EQ(site.open(file, c.use, opened, said), OpenOutcome::Opened) << said;
        EXPECT_EQ(c.value(opened), c.value(saved));
        EXPECT_EQ(opened.breakdownCurrent(0),
                  c.reads == Reads::Electrical || c.reads == Reads::Neither);
        EXPECT_EQ(opened.breakdownCurrent(1),
                  c.reads == Reads::Mechanical || c.reads == Reads::Neither);
        EXPECT_EQ(site.generatedRows(opened), rows);
    }
    // The sample office's power total as the list gives it; the samples' riser pipe and pumps.
    const Project office = site.newProject(UseJimusho);
    EXPECT_EQ(formatGeneral(office.DenkiRec.DouYouryou), "138.9");
    EXPECT_FALSE(office.KyuhaiRec.CkONai);
    EXPECT_EQ(pumpCode(office), "3253");
    const Project housing = site.newProject(UseJutaku);
    EXPECT_TRUE(housing.KyuhaiRec.CkONai);
    EXPECT_EQ(riserPipe(housing), "34");
    EXPECT_EQ(pumpCode(housing), "3254");
}

// Every number column of the grids the pages show has its limit in the one table, which the open
// checks a stored cell against: the floor tables have theirs by kind of cell (floorCellRange); the
// trunk feeders and the fixtures of common floors that no page shows are left out.
TEST(OpenedValues, EveryNumberColumnOfTheStoredGridsHasItsLimit) {
    const Project p;
    for (const auto& [name, grid] : projectGrids()) {
        if (grid == &Project::MutiMOGrid1 || grid == &Project::MutiMOGrid2 ||
            grid == &Project::MutiMOGrid55 || grid == &Project::MutiMOGrid32)
            continue;
        const GridData& g = p.*grid;
        for (int c = 0; c < g.colCount(); ++c) {
            const GridColumn& column = g.column(c);
            if (column.dataType == InputDataType::String ||
                column.buttonStyle == ColumnButtonStyle::DropList)
                continue;
            EXPECT_NE(gridValueLimit(grid, c), nullptr) << name << " column " << c;
        }
    }
}

// A choice of step ③ beyond its list, written into the file's bytes (the writer refuses it): the
// hydrant system (the rules know two), the supply and gas risers' materials (the outlines name
// two).
TEST(OpenedValues, AChoiceBeyondItsListIsRefused) {
    struct Case {
        int TKyuhai::*field;
        const char* refusal;
    };
    const Case cases[] = {
        {&TKyuhai::XHosiki, "「③給排水 消防設備 屋内消火栓の設備方式」の値 2 が範囲外です。"},
        {&TKyuhai::KyusuiZai, "「③給排水 給水 給水管の材質」の値 2 が範囲外です。"},
        {&TKyuhai::GKanZai, "「③給排水 給湯・ガス配管 ガス立管の材質」の値 2 が範囲外です。"},
    };
    Site site;
    const Project sample = site.newProject(UseJutaku);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        // The place of the value in the file: where two files that differ only in it part.
        Project p = sample;
        p.KyuhaiRec.*c.field = 0;
        const std::string zero = encodeProjectFile(p);
        p.KyuhaiRec.*c.field = 1;
        std::string bytes = encodeProjectFile(p);
        const auto at = std::mismatch(zero.begin(), zero.end(), bytes.begin()).first - zero.begin();
        bytes[static_cast<std::size_t>(at)] = 2;
        const fs::path file = site.files / "choice.qvt";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        Project opened;
        std::string said;
        EXPECT_EQ(site.open(file, UseJutaku, opened, said), OpenOutcome::Failed);
        EXPECT_EQ(said, "物件ファイルを読み込めませんでした。\r\n" + file.string() + ": " +
                            c.refusal + "\r\n現在の物件は変更されていません。");
    }
}

// A storey height typed into step ② (1F of either sample to 9.9 m) derives the floor totals at
// once, as a count or an area does: the breakdowns generated after it, saved with the project, open
// current, with the same floor totals, and generate the same rows (the housing's stale totals,
// 2,610 and 290 cm, priced the water supply 10,229,000 and opened with 10,561,000).
TEST(OpenedValues, AStoreyHeightTypedDerivesTheFloorTotalsAtOnce) {
    Site site;
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        Project p = site.newProject(use);
        const FloorCols& fc = floorCols(use);
        const int first = rowOf(p.floorGrid(), fc.floor, "1F");
        const std::int64_t before = heightCentimetres(p.floorGrid().cell(fc.storeyHeight, first));
        const auto heights = p.SuryoTbl[SuryoYotoSu][18];
        typeFloorCell(p, fc.storeyHeight, first, "9.9");
        EXPECT_EQ(p.SuryoTbl[SuryoYotoSu][18], heights + 990 - before);
        EXPECT_EQ(site.roundTrip(p).SuryoTbl[SuryoYotoSu], p.SuryoTbl[SuryoYotoSu]);
    }
}

// A dwelling moved from one use of a floor to another (the sample housing's 9F: one of its four
// 4LDK dwellings made a 3LDK one) keeps the floor's units and total but not the counts of its
// types: the automatic setting is due, and leaving step ② lists the types as the floor table counts
// them, so that the project saved opens with the same figures and its breakdowns current.
TEST(OpenedValues, ADwellingMovedBetweenTheUsesOfAFloorMakesTheSettingDue) {
    Site site;
    Project p = site.newProject(UseJutaku);
    const FloorCols& fc = floorCols(UseJutaku);
    const int floor = rowOf(p.MutiMOGrid1, fc.floor, "9F");
    ASSERT_EQ(p.MutiMOGrid1.cell(fc.type[0], floor), "4LDK住戸");
    ASSERT_EQ(p.MutiMOGrid1.cell(fc.count[0], floor), "4");
    // The floor's second use a 3LDK of no dwellings yet, the setting run for it.
    p.MutiMOGrid1.setCell(fc.type[1], floor, "3LDK住戸");
    floorGridSetEditText(p, fc.type[1], floor, "3LDK住戸");
    ASSERT_TRUE(site.leaveFloors(p));
    floorValuesShown(p);
    typeFloorCell(p, fc.count[0], floor, "3");
    typeFloorCell(p, fc.count[1], floor, "1");
    EXPECT_EQ(p.StageFlg[3], 0);
    ASSERT_TRUE(site.leaveFloors(p));
    EXPECT_EQ(cellOf(p.MutiMOGrid51, "4LDK住戸", 1), "3");
    site.roundTrip(p);
}

// Every value the open derives again (the floor totals, the dwellings of each type, the
// fire-fighting row, the pumps, the power list's totals) is derived at once when a value it reads
// is typed: each field of step ①, each number cell of step ②'s 1F, the automatic setting run where
// the typing makes it due. The breakdowns generated then, saved, open current and generate the same
// rows. (The housing's short side 13 typed as 30 left the fire row's riser and branch at 27 and 26
// m and priced the indoor hydrants 4,430,000; the open derived 13 and 16 m and 4,343,000.)
TEST(OpenedValues, WhatTheOpenDerivesFollowsEveryFieldOfStepsOneAndTwo) {
    struct Typed {
        OutlineField field;
        const char* text;
    };
    const Typed outline[] = {
        {OutlineField::Et_HoMen, "2800"}, {OutlineField::Et_Ukai, "7"},
        {OutlineField::Et_Gkai, "2"},     {OutlineField::Et_sikiMen, "3100"},
        {OutlineField::Et_ChoHen, "61"},  {OutlineField::Et_TanHen, "30"},
        {OutlineField::Et_noki, "33"},    {OutlineField::Et_EVsu, "3"},
        {OutlineField::Et_PKsu, "17"},
    };
    Site site;
    for (const int use : {UseJutaku, UseJimusho}) {
        const Project sample = site.newProject(use);
        for (const Typed& t : outline) {
            SCOPED_TRACE(std::to_string(use) + " " + t.text);
            Project p = sample;
            site.generatedCurrent(p);
            outlineValuesShown(p);
            // The basement floors take 0 or 1: the other one.
            const std::string text = t.field != OutlineField::Et_Gkai ? t.text
                                     : p.outline.Et_Gkai == "1"       ? "0"
                                                                      : "1";
            ASSERT_NE(outlineFieldText(p.outline, t.field), text);
            const FieldExit exit = outlineFieldTyped(p, t.field, text);
            ASSERT_TRUE(exit.valid);
            if (exit.stageCleared) {
                Tab1_BukenExit(p);
                ASSERT_TRUE(site.leaveFloors(p));
            }
            site.roundTrip(p);
        }
        const FloorCols& fc = floorCols(use);
        const int first = rowOf(sample.floorGrid(), fc.floor, "1F");
        for (int col = 0; col < sample.floorGrid().colCount(); ++col) {
            const bool height = col == fc.storeyHeight;
            if (!height && !isFloorCountOrAreaColumn(use, col)) continue;
            SCOPED_TRACE(std::to_string(use) + " column " + std::to_string(col));
            Project p = sample;
            site.generatedCurrent(p);
            floorValuesShown(p);
            const std::string before = p.floorGrid().cell(col, first);
            typeFloorCell(p, col, first, height ? "3.45" : std::to_string(leadingInt(before) + 7));
            ASSERT_TRUE(site.leaveFloors(p));
            site.roundTrip(p);
        }
    }
}

// A project file's bytes with its save's id (which makes each save a file of its own) blanked.
std::string withoutSaveId(std::string bytes) {
    const std::size_t state = bytes.find("stages=");
    if (state != std::string::npos && state > kSaveIdDigits)
        bytes.replace(state - 1 - kSaveIdDigits, kSaveIdDigits, kSaveIdDigits, '0');
    return bytes;
}

// A save writes what the open derives again: the project saved, opened and saved again gives the
// same file but for the save's id, and the first file holds the quantities table and the floor
// table as the open derives them. The project the program starts with, and the new projects of
// each use: as made; step ① left, saved on ② before it is left; the same with each row's last keys
// typed into its common and outside areas (共用, 機械室, 階段, 算入外). The program's first
// project, saved at once, holds its fire row (row 14 of the quantities table: risers, boxes and
// pipes 65, 28, 14, 25, 6 and 11), and saved on ② its floor totals (row 0: 4 dwellings of 1LDK, 39
// of 2LDK, ..., 2,610 dm of storeys).
TEST(OpenedValues, ASaveWritesWhatItsOpenDerives) {
    struct Start {
        const char* what;
        std::function<bool(Project&, TDM1&, UserInterface&)> make;
        bool programStart = false;
    };
    const Start starts[] = {
        {"the program's first project",
         [](Project& p, TDM1& dm, UserInterface& ui) {
             FormCreate(p, dm, ui);
             return true;
         },
         true},
        {"a new housing project", InitJutaku},
        {"a new office project", InitJimusho},
    };
    struct Case {
        const char* what;
        std::function<void(Project&)> made;
    };
    const Case cases[] = {
        {"as made", [](Project&) {}},
        {"saved on step 2 before it is left", [](Project& p) { Tab1_BukenExit(p); }},
        {"common areas typed last on step 2",
         [](Project& p) {
             Tab1_BukenExit(p);
             const std::span<const FloorColumn> cols = floorColumns(p.use());
             int n = 0;
             for (int r = 1; r < p.floorGrid().rowCount(); ++r)
                 for (std::size_t c = 0; c < cols.size(); ++c)
                     if (cols[c].role == FloorColumnRole::CommonArea ||
                         cols[c].role == FloorColumnRole::OutsideArea)
                         typeFloorCell(p, static_cast<int>(c), r, std::to_string(11 + n++ % 7));
         }},
    };
    Site site;
    for (const Start& start : starts) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(start.what) + ", " + c.what);
            Project p;
            ASSERT_TRUE(start.make(p, site.dm, site.ui));
            c.made(p);
            const fs::path first = site.files / "first.qvt";
            const fs::path second = site.files / "second.qvt";
            ASSERT_TRUE(saveProject(p, site.dm, site.ui, first));
            Project opened;
            std::string said;
            ASSERT_EQ(site.open(first, p.use(), opened, said), OpenOutcome::Opened) << said;
            ASSERT_TRUE(saveProject(opened, site.dm, site.ui, second));
            const std::string bytes = readFileBytes(first).bytes;
            ASSERT_FALSE(bytes.empty());
            EXPECT_EQ(withoutSaveId(readFileBytes(second).bytes), withoutSaveId(bytes));
            // The first file holds the quantities table and the floor table as the open derives
            // them.
            Project held = opened;
            applyProjectFile(readProjectFile(bytes, held), held);
            EXPECT_EQ(held.SuryoTbl, opened.SuryoTbl);
            EXPECT_EQ(held.floorGrid(), opened.floorGrid());
            if (!start.programStart) continue;
            const auto& fire = held.SuryoTbl[SuryoShoka];
            if (&c == &cases[0])
                EXPECT_EQ((std::vector<std::int32_t>{fire[0], fire[1], fire[3], fire[11], fire[12],
                                                     fire[13]}),
                          (std::vector<std::int32_t>{65, 28, 14, 25, 6, 11}));
            if (&c != &cases[1]) continue;
            const auto& totals = held.SuryoTbl[SuryoYotoSu];
            EXPECT_EQ((std::vector<std::int32_t>{totals[1], totals[2], totals[6], totals[7],
                                                 totals[17], totals[18], totals[19]}),
                      (std::vector<std::int32_t>{4, 39, 1, 1, 152, 2610, 290}));
        }
    }
}

// The choices of step ③ that the fire-fighting row and the pumps are derived from, each made on
// the page of a sample with the setting done: the breakdowns generated then, saved, open current
// and generate the same rows.
TEST(OpenedValues, WhatTheOpenDerivesFollowsTheSanitaryChoices) {
    using pages::EiseiControls;
    using pages::EiseiPage;
    const std::pair<const char*, std::function<void(EiseiPage&)>> choices[] = {
        {"hydrant system", [](EiseiPage& e) { e.ComboXhosikiChange(1 - e.c.ComboXhosiki); }},
        {"indoor hydrants",
         [](EiseiPage& e) { e.setWorkItem(&EiseiControls::Ck06_oNai, !e.c.Ck06_oNai); }},
        {"standpipes",
         [](EiseiPage& e) { e.setWorkItem(&EiseiControls::Ck07_Ren, !e.c.Ck07_Ren); }},
        {"hydrant risers", [](EiseiPage& e) { e.ComboXkeitoChange(e.c.ComboXkeito == 0 ? 1 : 0); }},
        {"fire pump flow", [](EiseiPage& e) { e.CmbBox_XryoChange((e.c.CmbBox_Xryo + 1) % 4); }},
        {"fire pump head", [](EiseiPage& e) { e.SaNmXyoteiChange("91"); }},
        {"supply method", [](EiseiPage& e) { e.CombHosikiChange(e.c.CombHosiki == 2 ? 1 : 2); }},
        {"supply pump head", [](EiseiPage& e) { e.SaNmYoteiChange("57"); }},
        {"supply pump flow", [](EiseiPage& e) { e.SaNmYosuiChange("430"); }},
    };
    Site site;
    for (const int use : {UseJutaku, UseJimusho}) {
        const Project sample = site.newProject(use);
        for (const auto& [what, choose] : choices) {
            SCOPED_TRACE(std::to_string(use) + " " + what);
            Project p = sample;
            site.generatedCurrent(p);
            EiseiPage page(p, zaiMLookup(site.dm), site.ui);
            page.copyIn();
            page.FormShow();
            choose(page);
            page.commit(false);
            site.roundTrip(p);
        }
    }
}

// A pump's selection sets its code, bore and power together, and the open derives them together
// from the pump table: the housing's fire pump chosen for 150 L/min at 60 m is 3248, 40A, 3.7 kW
// (the table's column of 150 L/min, band of heads up to 60 m); a file that says 15 kW and 65A
// opens with 3.7 kW and 40A, its breakdowns current and priced as saved, and so does one whose
// supply pump says 0.4 kW, 25A and 5 units. The power list's pump rows take their pump's power
// alone (or 0): 15 kW in the fire pump's row opens as the pump's 3.7, said naming the row, the
// value it held and the pump's power as step ③ shows it.
// The fire row of the quantities table is derived before anything checks it: a riser bore of 999
// opens as the rules derive it.
TEST(OpenedValues, ThePumpsAndTheFireRowAreDerivedBeforeTheyAreChecked) {
    Site site;
    Project p = site.newProject(UseJutaku);
    {
        pages::EiseiPage page(p, zaiMLookup(site.dm), site.ui);
        page.copyIn();
        page.FormShow();
        page.CmbBox_XryoChange(2);
        page.SaNmXyoteiChange("60");
        page.commit(false);
    }
    ASSERT_TRUE(p.KyuhaiRec.CkONai);
    EXPECT_EQ(p.XPumpCode, 3248);
    EXPECT_EQ(p.KyuhaiRec.XPumpKei, 40);
    EXPECT_EQ(formatGeneral(p.KyuhaiRec.XPumpKw), "3.7");
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_KW, 4), "3.7");
    const std::vector<std::string> rows = site.generatedCurrent(p);
    const TKyuhai pumps = p.KyuhaiRec;
    const auto fireRow = p.SuryoTbl[SuryoShoka];

    const std::pair<const char*, std::function<void(Project&)>> edits[] = {
        {"fire pump",
         [](Project& e) {
             e.KyuhaiRec.XPumpKw = 15;
             e.KyuhaiRec.XPumpKei = 65;
         }},
        {"supply pump",
         [](Project& e) {
             e.KyuhaiRec.PumpKw = 0.4;
             e.KyuhaiRec.PumpKei = 25;
             e.KyuhaiRec.PumpSu = 5;
         }},
        {"fire row", [](Project& e) { e.SuryoTbl[SuryoShoka][0] = 999; }},
    };
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        Project edited = p;
        edit(edited);
        const fs::path file = site.files / "pumps.qvt";
        ASSERT_TRUE(saveProject(edited, site.dm, site.ui, file));
        Project opened;
        std::string said;
        ASSERT_EQ(site.open(file, UseJutaku, opened, said), OpenOutcome::Opened) << said;
        EXPECT_EQ(opened.KyuhaiRec.XPumpKw, pumps.XPumpKw);
        EXPECT_EQ(opened.KyuhaiRec.XPumpKei, pumps.XPumpKei);
        EXPECT_EQ(opened.KyuhaiRec.PumpKw, pumps.PumpKw);
        EXPECT_EQ(opened.KyuhaiRec.PumpKei, pumps.PumpKei);
        EXPECT_EQ(opened.KyuhaiRec.PumpSu, pumps.PumpSu);
        EXPECT_EQ(opened.SuryoTbl[SuryoShoka], fireRow);
        EXPECT_EQ(opened.breakdownCurrent(1), true);
        EXPECT_EQ(site.generatedRows(opened), rows);
    }

    // A file that holds 15 kW in the fire pump's row (and for the pump): the open sets the row to
    // the pump's power as its selection sets it, and says so.
    Project edited = p;
    edited.KyuhaiRec.XPumpKw = 15;
    edited.KyuhaiRec.XPumpKei = 65;
    edited.MutiMOGrid54.setCell(G54_KW, 4, "15");
    const fs::path file = site.files / "row4.qvt";
    std::ofstream(file, std::ios::binary) << encodeProjectFile(edited, "0123456789abcdef");
    Project opened;
    std::string said;
    ASSERT_EQ(site.open(file, UseJutaku, opened, said), OpenOutcome::Opened) << said;
    EXPECT_TRUE(
        said.ends_with("\r\n\r\n⑤ 動力 の 消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基)「電気容量 [ kw ]」を 15 から 3.7 "
                       "にしました (③ 消防設備 の 消火ポンプユニット (仕様「認定品 40A "
                       "3.7kw」) の出力 3.7 です)。"))
        << said;
    EXPECT_EQ(opened.MutiMOGrid54.cell(G54_KW, 4), "3.7");
    EXPECT_EQ(opened.DenkiRec.DouYouryou, p.DenkiRec.DouYouryou);
}

// Project files of the build of c0b97f9 (tests/fixtures/projects) with a pump row of the power list
// at a unit power that build's page offered from the row's drop list, not the pump's: each opens
// with the row at its pump's power and the list totalled again (the housing's fire pump 5.5 kW a
// unit, its supply pump 2.2 kW × 2, the office's fire pump 3.7 kW with no unit), said from what to
// what and naming the pump as step ③ shows it; the electrical breakdown (none beside the file) is
// generated anew. Saved and opened again, it says nothing more and the file is the same but for
// the save's id.
TEST(OpenedValues, APumpRowAnEarlierBuildWroteOpensAtItsPumpsPower) {
    struct Case {
        const char* file;
        int use;
        int row;
        const char* kw;
        const char* said;
    };
    const Case cases[] = {
        {"housing_fire_pump_row_7.5.qvt", UseJutaku, 4, "5.5",
         "⑤ 動力 の 消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基)「電気容量 [ kw ]」を 7.5 から 5.5 にしました (③ 消防設備 の "
         "消火ポンプユニット (仕様「認定品 40A 5.5kw」) の出力 5.5 です)。"},
        {"housing_supply_pump_row_7.5.qvt", UseJutaku, 1, "2.2",
         "⑤ 動力 の 給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ「電気容量 [ kw ]」を 7.5 から 2.2 にしました (③ 給水 の "
         "給水ポンプ (仕様「受水槽式 40A 2.2kw」) の出力 2.2 です)。"},
        {"office_fire_pump_row_5.5.qvt", UseJimusho, 4, "3.7",
         "⑤ 動力 の 消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基)「電気容量 [ kw ]」を 5.5 から 3.7 にしました (③ 消防設備 の "
         "消火ポンプユニット (仕様「認定品 40A 3.7kw」) の出力 3.7 です)。"},
    };
    Site site;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Project sample = site.newProject(c.use);
        const fs::path file = site.files / c.file;
        fs::copy_file(fs::path(RAVELO_TEST_FIXTURES) / "projects" / c.file, file,
                      fs::copy_options::overwrite_existing);
        Project opened;
        std::string said;
        ASSERT_EQ(site.open(file, c.use, opened, said), OpenOutcome::Opened) << said;
        EXPECT_TRUE(said.ends_with(std::string("\r\n\r\n") + c.said)) << said;
        EXPECT_EQ(opened.MutiMOGrid54.cell(G54_KW, c.row), c.kw);
        EXPECT_EQ(opened.MutiMOGrid54.cell(G54_KWKei, c.row),
                  sample.MutiMOGrid54.cell(G54_KWKei, c.row));
        EXPECT_EQ(opened.DenkiRec.DouYouryou, sample.DenkiRec.DouYouryou);
        EXPECT_FALSE(opened.breakdownCurrent(1));

        const fs::path first = site.files / "first.qvt";
        const fs::path second = site.files / "second.qvt";
        ASSERT_TRUE(saveProject(opened, site.dm, site.ui, first));
        Project again;
        ASSERT_EQ(site.open(first, c.use, again, said), OpenOutcome::Opened) << said;
        EXPECT_EQ(said.find("にしました"), std::string::npos) << said;
        ASSERT_TRUE(saveProject(again, site.dm, site.ui, second));
        EXPECT_EQ(withoutSaveId(readFileBytes(second).bytes),
                  withoutSaveId(readFileBytes(first).bytes));
    }
}

// A file whose fire-pump row (power list row 4) a rule of an earlier build wrote opens with the row
// as its one rule writes it, said value by value, the electrical breakdown out of date; a row the
// user changed stays, unsaid. The sample housing's pump is 5.5 kW; each file is without indoor
// hydrants (no unit). Without the record of the rules' row (an earlier build's file), the row of
// any earlier rule is the rules': the list made afresh (5.5 kW, 1 unit) and the automatic setting
// ("0" throughout); with it, the row the record names, the record becoming this rule's row. The
// values as the setting made them stay so: the next setting asks nothing of them.
TEST(OpenedValues, AFirePumpRowAnEarlierRuleWroteOpensAsItsRuleWritesIt) {
    using Row = std::array<std::string, 2>;
    const std::string units =
        "⑤ 動力 の 消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基)「機器数 [台･組･1式]」を 1 から 0 にしました (消火ﾎﾟﾝﾌﾟは、③ "
        "消防設備 の "
        "屋内消火栓 があり、出力が 0.1 kw を超えるとき 1 台、他は 0 台です)。";
    const std::string power =
        "⑤ 動力 の 消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基)「電気容量 [ kw ]」を 0 から 5.5 にしました (③ 消防設備 の "
        "消火ポンプユニット (仕様「認定品 40A 5.5kw」) の出力 5.5 です)。";
    struct Case {
        const char* what;
        Row row;
        std::optional<Row> made;
        Row opened;
        std::string said;
        std::optional<Row> madeOpened;
    };
    const Case cases[] = {
        {"the list's row", {"5.5", "1"}, std::nullopt, {"5.5", "0"}, units, Row{"5.5", "0"}},
        {"the setting's row", {"0", "0"}, std::nullopt, {"5.5", "0"}, power, Row{"5.5", "0"}},
        {"the user's units", {"5.5", "2"}, std::nullopt, {"5.5", "2"}, "", Row{"5.5", "0"}},
        {"the recorded row", {"0", "0"}, Row{"0", "0"}, {"5.5", "0"}, power, Row{"5.5", "0"}},
        {"the user's row beside the record",
         {"5.5", "1"},
         Row{"0", "0"},
         {"5.5", "1"},
         "",
         Row{"5.5", "0"}},
    };
    Site site;
    Project sample = site.newProject(UseJutaku);
    {
        pages::EiseiPage page(sample, zaiMLookup(site.dm), site.ui);
        page.copyIn();
        page.FormShow();
        page.setWorkItem(&pages::EiseiControls::Ck06_oNai, false);
        page.CmbBox_XryoChange(3);
        page.SaNmXyoteiChange("60");
        page.commit(false);
    }
    ASSERT_FALSE(sample.KyuhaiRec.CkONai);
    ASSERT_EQ(formatGeneral(sample.KyuhaiRec.XPumpKw), "5.5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project edited = sample;
        edited.MutiMOGrid54.setCell(G54_KW, 4, c.row[0]);
        edited.MutiMOGrid54.setCell(G54_Su, 4, c.row[1]);
        edited.MutiMOGrid54.setCell(G54_KWKei, 4,
                                    formatGeneral(leadingFloat(c.row[0]) * leadingInt(c.row[1])));
        powerListDerivedAgain(edited);
        forgetPowerRowsMade(edited.proposals);
        if (c.made) powerRowProposed(edited.proposals, 4, *c.made);
        edited.proposals.propose(kProposedSettingValues, settingValuesDigest(edited));
        const fs::path file = site.files / "fire_row.qvt";
        site.writeProjectFile(edited, file);
        Project opened;
        std::string said;
        ASSERT_EQ(site.open(file, UseJutaku, opened, said), OpenOutcome::Opened) << said;
        if (c.said.empty())
            EXPECT_EQ(said.find("にしました"), std::string::npos) << said;
        else
            EXPECT_TRUE(said.ends_with("\r\n\r\n" + c.said)) << said;
        const GridData& g = opened.MutiMOGrid54;
        EXPECT_EQ((Row{g.cell(G54_KW, 4), g.cell(G54_Su, 4)}), c.opened);
        EXPECT_EQ(g.cell(G54_KWKei, 4),
                  formatGeneral(leadingFloat(c.opened[0]) * leadingInt(c.opened[1])));
        EXPECT_EQ(powerRowMade(opened.proposals, 4), c.madeOpened);
        EXPECT_FALSE(settingValuesChanged(opened));
        if (!c.said.empty()) EXPECT_FALSE(opened.breakdownCurrent(1));

        // Saved and opened again, it says nothing more.
        const fs::path again = site.files / "again.qvt";
        ASSERT_TRUE(saveProject(opened, site.dm, site.ui, again));
        Project reopened;
        ASSERT_EQ(site.open(again, UseJutaku, reopened, said), OpenOutcome::Opened) << said;
        EXPECT_EQ(said.find("にしました"), std::string::npos) << said;
        EXPECT_EQ(
            (Row{reopened.MutiMOGrid54.cell(G54_KW, 4), reopened.MutiMOGrid54.cell(G54_Su, 4)}),
            c.opened);

        // One unit typed on ⑤ afterwards (the row an earlier rule wrote without hydrants) is the
        // user's: a save and an open bring it back, saying nothing.
        reopened.MutiMOGrid54.setCell(G54_Su, 4, "1");
        reopened.MutiMOGrid54.setCell(G54_KWKei, 4, "5.5");
        powerListDerivedAgain(reopened);
        ASSERT_TRUE(saveProject(reopened, site.dm, site.ui, again));
        Project typed;
        ASSERT_EQ(site.open(again, UseJutaku, typed, said), OpenOutcome::Opened) << said;
        EXPECT_EQ(said.find("にしました"), std::string::npos) << said;
        EXPECT_EQ((Row{typed.MutiMOGrid54.cell(G54_KW, 4), typed.MutiMOGrid54.cell(G54_Su, 4)}),
                  (Row{"5.5", "1"}));
    }
}

// Step ⑤'s receiving choices as the user left them there (the housing sample's cubicle, as the
// rules proposed it, 設置する) stay with the project: a fire pump head typed on ③ afterwards sums
// the power list again and takes the cubicle away (the sample's total is below 50 kW), and ⑤, shown
// next, says so, whether the project was saved and opened before the change, after it, or not at
// all. Shown again after that, it says nothing.
TEST(OpenedValues, AReceivingChoiceAnotherStepChangesIsSaidOnStep5AfterAnOpenToo) {
    Site site;
    Project chosen = site.newProject(UseJutaku);
    {
        DenkiPage d(chosen, site.ui);
        d.FormShow();
        EXPECT_EQ(d.receivingNotice(), "");
        d.userAction([&] { d.CmBoxQBChange(1); });
        d.FormDestroy();
    }
    ASSERT_EQ(chosen.DenkiRec.QBUmu, 1);
    // The cubicle as the rules proposed it (for a total of 50 kW and more, as before the loads
    // fell): a total of the rules under 50 kW takes it away. (A cubicle the user chose under 50 kW
    // is the user's and stays.)
    ASSERT_TRUE(chosen.proposals.isUsers(kProposedReceiving, 1));
    chosen.proposals.propose(kProposedReceiving, "1");
    const auto roundTrip = [&site](const Project& p, const char* name) {
        const fs::path file = site.files / name;
        EXPECT_TRUE(saveProject(p, site.dm, site.ui, file));
        Project opened;
        std::string said;
        EXPECT_EQ(site.open(file, p.use(), opened, said), OpenOutcome::Opened);
        EXPECT_EQ(said, kMsgProjectOpened);
        return opened;
    };
    const auto pumpHeadTyped = [&site](Project& p) {
        pages::EiseiPage e(p, zaiMLookup(site.dm), site.ui);
        e.copyIn();
        e.FormShow();
        e.SaNmXyoteiChange("45");
        e.commit(false);
    };
    enum class Open { Not, BeforeTheChange, AfterIt };
    for (const Open when : {Open::Not, Open::BeforeTheChange, Open::AfterIt}) {
        SCOPED_TRACE(static_cast<int>(when));
        Project q = when == Open::BeforeTheChange ? roundTrip(chosen, "chosen.qvt") : chosen;
        ASSERT_EQ(q.DenkiRec.QBUmu, 1);
        pumpHeadTyped(q);
        ASSERT_EQ(q.DenkiRec.QBUmu, 0);
        if (when == Open::AfterIt) q = roundTrip(q, "changed.qvt");
        {
            DenkiPage d(q, site.ui);
            d.FormShow();
            const std::string notice = d.receivingNotice();
            EXPECT_EQ(notice.rfind("※ 前回 ⑤ を離れた後の、他のページでの変更により:\n", 0), 0u)
                << notice;
            EXPECT_NE(
                notice.find("受変電設備の有無を「設置する」から「設置しない」に変えました (合計 "
                            "[kw] が " +
                            std::to_string(q.DenkiRec.KeiKW) + " kW で 50 kW 未満のため)。"),
                std::string::npos)
                << notice;
            d.FormDestroy();
        }
        DenkiPage again(q, site.ui);
        again.FormShow();
        EXPECT_EQ(again.receivingNotice(), "");
    }
    // The save keeps the choices as left only while something is left to say.
    EXPECT_FALSE(savedStateOf(chosen).receivingLeft);
    Project changed = chosen;
    pumpHeadTyped(changed);
    EXPECT_EQ(savedStateOf(changed).receivingLeft, receivingChoicesOf(chosen.DenkiRec, false));
}

// ⑤ says since when the rules of other steps changed its receiving choices: an office after its
// automatic setting, ⑤ never shown, whose first floor is given 30 water heaters on ③ (the feeders
// made again pick the transformers anew for their lighting load), says so after the automatic
// setting, also when saved and opened after the change; opened before it, after the open; shown
// and left before it, after that visit.
TEST(OpenedValues, Step5SaysSinceWhenAnotherStepChangedItsChoices) {
    Site site;
    const Project fresh = site.newProject(UseJimusho);
    const auto roundTrip = [&site](const Project& p, const char* name) {
        const fs::path file = site.files / name;
        EXPECT_TRUE(saveProject(p, site.dm, site.ui, file));
        Project opened;
        std::string said;
        EXPECT_EQ(site.open(file, p.use(), opened, said), OpenOutcome::Opened);
        return opened;
    };
    // What step ③ does with a heater count typed.
    const auto heatersTyped = [](Project& p) {
        p.MutiMOGrid36.setCell(1, 1, "30");
        MakeKansenJim(p);
    };
    struct Case {
        const char* what;
        std::function<void(Project&)> before;  // before the change on ③
        bool openAfter;                        // saved and opened after it
        const char* since;
    };
    const Case cases[] = {
        {"never shown", nullptr, false, "※ 自動設定の後の、他のページでの変更により:\n※ "},
        {"never shown, opened after the change", nullptr, true,
         "※ 自動設定の後の、他のページでの変更により:\n※ "},
        {"opened before the change", [&](Project& p) { p = roundTrip(p, "before.qvt"); }, false,
         "※ 物件を開いた後の、他のページでの変更により:\n※ "},
        {"shown and left before the change",
         [&](Project& p) {
             DenkiPage d(p, site.ui);
             d.FormShow();
             d.FormDestroy();
         },
         true, "※ 前回 ⑤ を離れた後の、他のページでの変更により:\n※ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project q = fresh;
        if (c.before) c.before(q);
        const ReceivingChoices set = receivingChoicesOf(q.DenkiRec, true);
        heatersTyped(q);
        ASSERT_NE(receivingChoicesOf(q.DenkiRec, true), set);
        if (c.openAfter) q = roundTrip(q, "after.qvt");
        DenkiPage d(q, site.ui);
        d.FormShow();
        const std::string notice = d.receivingNotice();
        EXPECT_EQ(notice.substr(0, std::string(c.since).size()), c.since) << notice;
    }
}

// The rules' last proposals beside step ⑤'s loads go with the project: a lighting load typed on
// step ⑤ (60 kW over the rules' 18) is the user's after a save and an open, beside the same
// proposals. A file of an earlier build, which kept none, gets them at the open from its own
// values: its loads, as its automatic setting made them, are the rules'.
TEST(OpenedValues, TheLoadsProposalsAreSavedAndAnEarlierBuildsFileGetsThem) {
    Site site;
    Project p = site.newProject(UseJutaku);
    ASSERT_NE(p.proposals.proposalFor(kProposedLightingKW), nullptr);
    ASSERT_EQ(*p.proposals.proposalFor(kProposedLightingKW), "18");
    ASSERT_NE(p.proposals.proposalFor(kProposedPowerKW), nullptr);
    ASSERT_EQ(*p.proposals.proposalFor(kProposedPowerKW), std::to_string(p.DenkiRec.DouKW));
    {
        DenkiPage page(p, site.ui);
        page.FormShow();
        page.userAction([&] { page.SaNumDenChange(60); });
        page.FormDestroy();
    }
    ASSERT_EQ(p.DenkiRec.DenKW, 60);
    ASSERT_TRUE(p.proposals.isUsers(kProposedLightingKW, p.DenkiRec.DenKW));
    const fs::path file = site.files / "typed_load.qvt";
    ASSERT_TRUE(saveProject(p, site.dm, site.ui, file));
    Project opened;
    std::string said;
    ASSERT_EQ(site.open(file, UseJutaku, opened, said), OpenOutcome::Opened) << said;
    EXPECT_EQ(opened.DenkiRec.DenKW, 60);
    EXPECT_EQ(opened.proposals, p.proposals);

    const fs::path earlier = site.files / "housing_breakdowns_current.qvt";
    fs::copy_file(fs::path(RAVELO_TEST_FIXTURES) / "projects" / "housing_breakdowns_current.qvt",
                  earlier, fs::copy_options::overwrite_existing);
    Project old;
    ASSERT_EQ(site.open(earlier, UseJutaku, old, said), OpenOutcome::Opened) << said;
    // Beside the feeder list as the rules made it (feedersMadeOf): the loads' two, step ①'s for the
    // eaves the file holds, 26 m where the rules give 27 (the user's), the fire pump row of the
    // power list the open derived again, and the setting's for steps ③ to ⑤ as a whole.
    std::vector<std::string> keys;
    for (const auto& [key, proposal] : old.proposals.all())
        if (!key.starts_with("MutiMOGrid55.")) keys.push_back(key);
    ASSERT_EQ(keys, (std::vector<std::string>{outlineProposalKey(OutlineField::Et_noki),
                                              powerCellKey(4, G54_KW), powerCellKey(4, G54_Su),
                                              kProposedLightingKW, kProposedPowerKW,
                                              kProposedSettingValues}));
    EXPECT_TRUE(outlineValueIsUsers(old, OutlineField::Et_noki));
    ASSERT_EQ(powerRowMade(old.proposals, 4),
              (std::array<std::string, 2>{old.MutiMOGrid54.cell(G54_KW, 4),
                                          old.MutiMOGrid54.cell(G54_Su, 4)}));
    EXPECT_FALSE(old.proposals.isUsers(kProposedLightingKW, old.DenkiRec.DenKW));
    EXPECT_FALSE(old.proposals.isUsers(kProposedPowerKW, old.DenkiRec.DouKW));
}

// A file of an earlier build kept the slots of the line-up chosen by hand and the power list's pump
// rows as the rules wrote them apart from the other proposals, and no proposal for the receiving:
// the open makes them proposals, and a cubicle installed under 50 kW is the user's. A rule run then
// keeps the user's cubicle and slot; a save writes them among the proposals alone.
TEST(OpenedValues, AnEarlierBuildsSlotsPumpRowsAndCubicleAreTheUsersAfterTheOpen) {
    Site site;
    Project p = site.newProject(UseJutaku);
    ASSERT_LT(p.DenkiRec.KeiKW, 50);
    TDenkiRec rules = p.DenkiRec;
    SelHenatsuki(rules, rules.DenKW, rules.DouKW);
    ASSERT_LT(rules.Tr1SizeA, kTr1SizeLast);
    p.DenkiRec.QBUmu = 1;
    p.DenkiRec.QBVis = true;
    p.DenkiRec.Tr1SizeA = rules.Tr1SizeA + 1;
    p.DenkiRec.Tr1SuA = rules.Tr1SuA;
    SavedState state = savedStateOf(p);
    state.proposals.reset();
    state.lineUpByHand = {
        SlotByHand{0, 4, rules.Tr1SizeA + 1, rules.Tr1SuA, rules.Tr1SizeA, rules.Tr1SuA}};
    state.powerRowsMade[0] = std::array<std::string, 2>{p.MutiMOGrid54.cell(G54_KW, 1), "1"};
    const fs::path file = site.files / "earlier.qvt";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << encodeProjectFile(p, "0123456789abcdef", state);
    Project opened;
    std::string said;
    ASSERT_EQ(site.open(file, UseJutaku, opened, said), OpenOutcome::Opened) << said;
    const auto proposal = [&opened](const std::string& key) {
        const std::string* v = opened.proposals.proposalFor(key);
        return v ? *v : std::string("none");
    };
    EXPECT_EQ(proposal(lineUpKey(0)), std::to_string(rules.Tr1SizeA));
    EXPECT_EQ(proposal(lineUpKey(4)), std::to_string(rules.Tr1SuA));
    EXPECT_EQ(powerRowMade(opened.proposals, 1), state.powerRowsMade[0]);
    EXPECT_EQ(proposal(kProposedReceiving), "0");

    SetJuhen(opened);
    EXPECT_EQ(opened.DenkiRec.QBUmu, 1);
    EXPECT_EQ(opened.DenkiRec.Tr1SizeA, rules.Tr1SizeA + 1);
    const std::string saved = encodeProjectFile(opened, "0123456789abcdef");
    EXPECT_EQ(saved.find("line_up_by_hand="), std::string::npos);
    EXPECT_EQ(saved.find("power_rows_made="), std::string::npos);
    const SavedState again = savedStateOf(opened);
    ASSERT_TRUE(again.proposals);
    EXPECT_EQ(*again.proposals, opened.proposals);
}

// The sample housing as a build whose feeders did not follow a load left it: the lighting load
// typed 60 kW (the cubicle comes with it, the common line and the ELV grow), L1's length typed 99 m
// and the ELV's 60 m, then the load typed 20 kW with the list kept as made for 60 kW. The save kept
// the list with the breakdowns (the electrical one current) and, beside it, what the rules had made
// of each cell the user edited (feeders_made). The open makes the list as the same loads typed make
// it at once: the rows that held the rules' last proposal are the rules' for 20 kW, L1 stays as
// typed, the ELV's typed length is replaced and said; the electrical breakdown opens out of date.
// Saved again, it opens as saved.
TEST(OpenedValues, FeederRowsAnEarlierBuildKeptForLoadsChangedSinceAreMadeAgainAtTheOpen) {
    Site site;
    const auto rowNamed = [](const GridData& g, const std::string& name) {
        for (int r = 1; r < g.rowCount(); ++r)
            if (g.cell(G55_Name, r) == name) return r;
        return -1;
    };
    Project p = site.newProject(UseJutaku);
    const int l1 = rowNamed(p.MutiMOGrid55, "L1"), common = rowNamed(p.MutiMOGrid55, "L共用"),
              elv = rowNamed(p.MutiMOGrid55, "ELV");
    ASSERT_GT(l1, 0);
    ASSERT_GT(common, 0);
    ASSERT_GT(elv, 0);
    Project at60 = p;
    std::string shownOn5;
    const auto onPage = [&site, &shownOn5](Project& q, const std::function<void(DenkiPage&)>& f) {
        DenkiPage page(q, site.ui);
        page.FormShow();
        f(page);
        shownOn5 = page.receivingNotice();
        page.FormDestroy();
    };
    const auto typeLoad = [](int kw) {
        return [kw](DenkiPage& d) { d.userAction([&] { d.SaNumDenChange(kw); }); };
    };
    onPage(at60, typeLoad(60));
    onPage(at60, [&](DenkiPage& d) {
        for (const auto& typed : {std::pair{l1, "99"}, std::pair{elv, "60"}}) {
            const int row = typed.first;
            const char* length = typed.second;
            d.MutiMOGrid55SelectCell(G55_Len, row);
            d.MutiMOGrid55EditBegin(G55_Len, row);
            d.userAction([&] { d.MutiMOGrid55SetEditText(G55_Len, row, length); });
        }
    });
    ASSERT_EQ(at60.MutiMOGrid55.cell(G55_Len, elv), "60");
    // The same load typed in this build: the list follows.
    Project at20 = at60;
    onPage(at20, typeLoad(20));
    ASSERT_EQ(at20.DenkiRec.DenKW, 20);
    ASSERT_EQ(at20.MutiMOGrid55.cell(G55_Len, l1), "99");
    ASSERT_NE(at20.MutiMOGrid55.cell(G55_Amp, common), at60.MutiMOGrid55.cell(G55_Amp, common));
    ASSERT_NE(at20.MutiMOGrid55.cell(G55_Len, elv), "60");
    const std::optional<GridData> madeAt60 = feedersMadeOf(at60);
    ASSERT_TRUE(madeAt60);

    // The earlier build's save: the list made for 60 kW beside the loads of 20 kW.
    Project stale = at20;
    stale.MutiMOGrid55 = at60.MutiMOGrid55;
    forgetFeeders(stale.proposals);
    const std::vector<std::string> rows = site.generatedCurrent(stale);
    SavedState state = savedStateOf(stale);
    ASSERT_TRUE(state.proposals);
    forgetFeeders(*state.proposals);
    SavedState::FeedersMadeRecord record{madeAt60->rowCount(), {}};
    for (int r = 1; r < madeAt60->rowCount(); ++r)
        for (int c = 0; c < madeAt60->colCount(); ++c)
            if (madeAt60->cell(c, r) != stale.MutiMOGrid55.cell(c, r))
                record.cells.push_back({r, c, madeAt60->cell(c, r)});
    ASSERT_FALSE(record.cells.empty());
    state.feedersMade = record;
    state.breakdownsCurrent = {true, true};
    const fs::path file = site.files / "stale_feeders.qvt";
    const std::string bytes = encodeProjectFile(stale, "0123456789abcdef", state);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const SaveMark mark{fnv1a64Hex(bytes), "0123456789abcdef"};
    std::ofstream(mechanicalBreakdownPath(file), std::ios::binary | std::ios::trunc)
        << site.dm.DSetUchiPi.encodeFile(
               mark, {workItemSide(stale), pricedWithSide(site.dm, 0), madeBySide()});
    std::ofstream(electricalBreakdownPath(file), std::ios::binary | std::ios::trunc)
        << site.dm.DSetUchiDen.encodeFile(
               mark, {trunkFeederSide(stale), pricedWithSide(site.dm, 1), madeBySide()});

    Project opened;
    std::string said;
    ASSERT_EQ(site.open(file, UseJutaku, opened, said), OpenOutcome::Opened) << said;
    EXPECT_EQ(opened.DenkiRec.DenKW, 20);
    EXPECT_EQ(opened.MutiMOGrid55, at20.MutiMOGrid55);
    EXPECT_EQ(feedersMadeOf(opened), feedersMadeOf(at20));
    EXPECT_EQ(
        said,
        std::string(kMsgProjectOpened) +
            "\r\n\r\n内訳が、開いた物件の値で作成したものと異なります。\r\n・電気設備の内訳: "
            "開く時に求め直した値 (面積の合計など) が、保存された値と異なるため、古い内訳として"
            "開きました\r\n\r\n⑥内訳･印刷 で内訳を生成し直して下さい。\r\n\r\n⑤電気 の 幹線 "
            "L共用 を、開いた物件の負荷から作り直しました (保存された幹線が、いまの負荷から作ら"
            "れたものではなかったため)。\r\n\r\n※ 幹線 ELV の 幹線長[m] を「60」から「20」に、"
            "電圧降下[%] を「1.5」から「0.8」に変えました (幹線を作り直したため)。");
    EXPECT_TRUE(opened.breakdownCurrent(0));
    EXPECT_FALSE(opened.breakdownCurrent(1));
    EXPECT_TRUE(site.generatedRows(opened) != rows);

    // Saved by this build, whose list follows: it opens as saved.
    const Project again = site.roundTrip(opened);
    EXPECT_EQ(again.MutiMOGrid55, at20.MutiMOGrid55);
}

}  // namespace
}  // namespace ravelo::test
