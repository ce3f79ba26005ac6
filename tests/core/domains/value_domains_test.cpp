// One range per stored value, read by typing, by what the pages compute, by the breakdown runs and
// by the open: a value the pages take and compute generates, saves and opens again; what no page
// holds refuses the open; a value whose figures would leave their fields is refused where it is
// typed, or named by the run with what its page takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/model/floor_values.h"
#include "core/model/outline_steps.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"
#include "core/pages/denki_page.h"
#include "core/pages/kucho_page.h"
#include "core/projectfile/project_check.h"
#include "core/projectfile/project_file.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/largest_project.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {
namespace {

namespace fs = std::filesystem;

int rowOf(const GridData& g, int col, const std::string& text) {
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.cell(col, r) == text) return r;
    return -1;
}

// A floor-table cell typed key by key, as step ② takes it.
void typeFloorCell(Project& p, int col, int row, const std::string& text) {
    for (std::size_t n = 1; n <= text.size(); ++n) {
        p.floorGrid().setCell(col, row, text.substr(0, n));
        floorGridSetEditText(p, col, row, text.substr(0, n));
    }
}

// A data folder with its tables, a folder for project files, and the open as the program runs it.
struct Workplace {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm{ui};
    fs::path files = root.path() / "Est";
    NewProjects newProjects;

    Workplace() {
        dm.bindAndOpen(root.path());
        fs::create_directories(files);
    }
    Project newProject(int use) {
        Project p;
        EXPECT_TRUE(use == UseJimusho ? InitJimusho(p, dm, ui) : InitJutaku(p, dm, ui));
        EXPECT_FALSE(Tab2_MensekiExit(p, Tab2_MensekiShow(p), zaiMLookup(dm), ui).chainFailed);
        return p;
    }
    // What the office electrical run says of `p`, when it refuses it: its message after the
    // run's own first line; empty when it generates.
    std::string electricalRefusal(Project& p) {
        ui.messages.clear();
        const bool generated = MakeUchiDenkiJim(p, dm, ui);
        const std::string lead = "電気設備の内訳を作成できませんでした。\n";
        if (generated) return ui.messages.empty() ? "" : "generated, saying " + ui.messages[0];
        if (ui.messages.size() != 1 || !ui.messages[0].starts_with(lead)) return "?";
        return ui.messages[0].substr(lead.size());
    }
    // Saves `p` and opens the file over a new project of the same use: the open's message.
    std::string saveAndOpen(const Project& p, const std::string& name = "p.qvt") {
        const fs::path file = files / name;
        if (!saveProject(p, dm, ui, file)) return "not saved";
        Project current = newProject(p.use());
        ui.messages.clear();
        OpenCallbacks cb;
        cb.newProjects = &newProjects;
        const OpenOutcome outcome = openProject(current, dm, ui, file, cb);
        if (outcome == OpenOutcome::Opened) return {};
        return ui.messages.empty() ? "not opened" : ui.messages.back();
    }
};

// ---- the open refuses what no page holds, texts included --------------------------------------

// A flipped byte or a foreign hand gives a stored text that no page holds: a floor cell that is not
// a number its column takes (it was read as 0 and priced without a word), a use no list offers, a
// control character in any text, a price grid's code out of the masters' order or no number, a
// price class beyond the run's classes. The open refuses each, naming the cell.
TEST(ValueDomains, TheOpenRefusesATextNoPageHolds) {
    Workplace w;
    // `text` put in a cell of a grid: the words a refusal names the cell's value with.
    auto put = [](Project& p, GridData Project::*grid, int col, int row, const std::string& text) {
        GridData& g = p.*grid;
        g.setCell(col, row, text);
        return storedItemLabel(p, &g) + storedCellLabel(g, col, row) + "の値";
    };
    // `text` put in a cell that takes a number: the refusal says it is none.
    auto notANumber = [put](GridData Project::*grid, int col, int row, std::string text) {
        return [=](Project& p) {
            return put(p, grid, col, row, text) + " " + text + " が数値ではありません。";
        };
    };
    struct Case {
        const char* what;
        int use;
        std::function<std::string(Project&)> change;  // gives what the refusal says
    };
    const Case cases[] = {
        {"a floor total of s26", UseJimusho,
         [](Project& p) {
             const int row = rowOf(p.MutiMOGrid2, 0, "3F");
             p.MutiMOGrid2.setCell(16, row, "s26");
             return std::string(
                 "② 面積概要 の 3F「床面積 合計[m2]」の値 s26 が数値ではありません。");
         }},
        {"a count with a control character", UseJutaku,
         [](Project& p) {
             p.MutiMOGrid1.setCell(3, rowOf(p.MutiMOGrid1, 0, "2F"), "22\x12");
             return std::string(
                 "② 面積概要 の 2F「用途-1」の「戸数 室数」の値に使えない文字があります。");
         }},
        {"an area of 2.>", UseJutaku,
         [](Project& p) {
             p.MutiMOGrid1.setCell(4, rowOf(p.MutiMOGrid1, 0, "2F"), "2.>");
             return std::string("② 面積概要 の 2F「面積計 1 [m2]」の値 2.> が数値ではありません。");
         }},
        {"a use no list offers", UseJimusho,
         [](Project& p) {
             p.MutiMOGrid2.setCell(3, rowOf(p.MutiMOGrid2, 0, "2F"), "椁務所B");
             return std::string("② 面積概要 の 2F「用途-1」の値 椁務所B は一覧にありません。");
         }},
        {"a fixture name with a control character", UseJutaku,
         [&](Project& p) {
             return put(p, &Project::MutiMOGrid41, G41_Kanki, 1, "9111 2室\x01") +
                    "に使えない文字があります。";
         }},
        {"a price code 65r7", UseJimusho, notANumber(&Project::MutiMOGrid82, G82_code, 5, "65r7")},
        {"a price code >540", UseJutaku, notANumber(&Project::MutiMOGrid81, G82_code, 5, ">540")},
        {"a price code twice", UseJutaku,
         [&](Project& p) {
             const int row = rowOf(p.MutiMOGrid81, G82_code, "523");
             return put(p, &Project::MutiMOGrid81, G82_code, row + 1, "523") +
                    " 523 が材料マスターの順ではありません。";
         }},
        {"a price class beyond the classes", UseJutaku,
         [&](Project& p) {
             const int row = rowOf(p.MutiMOGrid81, G82_code, "519");
             return put(p, &Project::MutiMOGrid81, G82_cd, row, "41") +
                    " 41 が大きすぎます (40 まで)。";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project p = w.newProject(c.use);
        const std::string said = c.change(p);
        EXPECT_EQ(w.saveAndOpen(p), "物件ファイルを読み込めませんでした。\r\n" +
                                        (w.files / "p.qvt").string() + ": " + said +
                                        "\r\n現在の物件は変更されていません。");
    }
}

// A control character is found wherever it stands in a text, eight bytes at a time or in the
// bytes after them; the bytes of multi-byte characters and the printable bytes are none.
TEST(ValueDomains, AControlCharacterIsFoundAnywhereInAText) {
    const std::string printable = " ~!0Az事務所ｱｲｳ設備ﾌﾟﾙ";
    EXPECT_FALSE(hasControlCharacter(printable));
    EXPECT_FALSE(hasControlCharacter(""));
    for (const char control : {'\0', '\x01', '\t', '\n', '\x1F', '\x7F'})
        for (std::size_t at = 0; at <= printable.size(); ++at) {
            std::string text = printable;
            text.insert(at, 1, control);
            EXPECT_TRUE(hasControlCharacter(text)) << at << " " << int(control);
        }
}

// What the pages hold opens: the new projects, a price grid whose master was shorter than the
// grid (its last record repeated to the grid's end), and floor cells with leading zeros and blanks
// as the floor table takes them typed.
TEST(ValueDomains, WhatThePagesHoldOpens) {
    Workplace w;
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        Project p = w.newProject(use);
        EXPECT_EQ(projectValueFault(p), "");
        GridData& prices = use == UseJimusho ? p.MutiMOGrid82 : p.MutiMOGrid81;
        const int last = prices.rowCount() - 1;
        for (int r = last - 2; r <= last; ++r) prices.setRow(r, prices.row(last - 3));
        const int row = rowOf(p.floorGrid(), 0, "2F");
        typeFloorCell(p, use == UseJimusho ? 5 : 4, row, "0120");
        EXPECT_EQ(w.saveAndOpen(p), "");
    }
}

// ---- the open's bounds, at the last entry of each table --------------------------------------

// Every number a page holds, at the largest value the open takes and one beyond, in the last row
// of its grid: each column of each grid with a limit, each field of the electrical page, the last
// stored cells of the quantities table, the last fields of the outline and of the sanitary page.
TEST(ValueDomains, TheOpenTakesEachBoundAndRefusesOneBeyondItAtTheLastEntryOfEachTable) {
    Workplace w;
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        const Project base = w.newProject(use);
        ASSERT_EQ(projectValueFault(base), "");
        struct Probe {
            std::string what;
            std::function<void(Project&, bool beyond)> set;
        };
        std::vector<Probe> probes;
        for (const ProjectGrid grid :
             {&Project::MutiMOGrid32b, &Project::MutiMOGrid33, &Project::MutiMOGrid34,
              &Project::MutiMOGrid36, &Project::MutiMOGridBou, &Project::MutiMOGrid41,
              &Project::MutiMOGrid42, &Project::MutiMOGrid43, &Project::MutiMOGrid44,
              &Project::MutiMOGrid51, &Project::MutiMOGrid51b, &Project::MutiMOGrid52,
              &Project::MutiMOGrid53, &Project::MutiMOGrid54, &Project::MutiMOGridKaho,
              &Project::MutiMOGrid81, &Project::MutiMOGrid82}) {
            const GridData& g = base.*grid;
            for (int c = 0; c < g.colCount(); ++c) {
                const GridValueLimit* l = gridValueLimit(grid, c);
                if (!l) continue;
                probes.push_back({"grid column " + std::to_string(c) + " of " +
                                      storedItemLabel(base, &(base.*grid)),
                                  [grid, c, l](Project& p, bool beyond) {
                                      GridData& pg = p.*grid;
                                      const int row = std::max(pg.rowCount() - 1, 1);
                                      pg.setRowCount(row + 1);
                                      pg.setCell(c, row, std::to_string(l->stored + beyond));
                                  }});
            }
        }
        for (int i = 0; i < kDenkiValueCount; ++i) {
            const DenkiValueLimit& l = denkiValueLimit(static_cast<DenkiValue>(i));
            probes.push_back(
                {std::string("electrical field ") + l.caption, [&l](Project& p, bool beyond) {
                     p.DenkiRec.*l.field = static_cast<int>(l.stored + beyond);
                 }});
        }
        // The last stored cells of the quantities table: the last row nothing writes and the last
        // column of the floor totals.
        probes.push_back({"quantities table, last row, last column", [](Project& p, bool beyond) {
                              p.SuryoTbl[SuryoRows - 1][SuryoCols - 2] = beyond;
                          }});
        probes.push_back(
            {"quantities table, floor areas, last column",
             [](Project& p, bool beyond) { p.SuryoTbl[SuryoYotoMen][SuryoCols - 2] = beyond; }});
        // The last floor row and the last number column of the floor table.
        probes.push_back({"floor table, last row, last column", [](Project& p, bool beyond) {
                              GridData& g = p.floorGrid();
                              g.setCell(g.colCount() - 1, g.rowCount() - 1,
                                        beyond ? "1000000" : "999999");
                          }});
        probes.push_back({"outline, parking", [](Project& p, bool beyond) {
                              p.outline.Et_PKsu = beyond ? "1001" : "1000";
                          }});
        probes.push_back({"sanitary, the last figure",
                          [](Project& p, bool beyond) { p.KyuhaiRec.XSBox11 = beyond ? -1 : 0; }});
        for (const Probe& probe : probes) {
            SCOPED_TRACE(probe.what);
            Project at = base;
            probe.set(at, false);
            EXPECT_EQ(projectValueFault(at), "");
            Project past = base;
            probe.set(past, true);
            EXPECT_NE(projectValueFault(past), "");
        }
    }
}

// ---- typed values whose figures would leave their fields -------------------------------------

// An office of 9,999 rooms on the first floor. An airflow a room takes what keeps the
// group's fan count within its column whatever fan is chosen (2147483647 was taken, the count
// became 85,890,760,065 and the open refused the file); the toilets and their airflow likewise.
// At their largest the counts stay in range, and the project saves and opens.
TEST(ValueDomains, AnAirflowOrAToiletCountTakesWhatKeepsTheFanCountsInRange) {
    Workplace w;
    Project p = w.newProject(UseJimusho);
    const int row = rowOf(p.MutiMOGrid2, 0, "1F");
    ASSERT_GT(row, 0);
    typeFloorCell(p, 5, row, "99999");
    typeFloorCell(p, 4, row, "9999");
    ASSERT_FALSE(Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(w.dm), w.ui).chainFailed);
    {
        KuchoPage k(p);
        const std::int64_t airflow = k.cellMax(42, 3, row);
        EXPECT_EQ(airflow, 200 * (99999 / 9999));
        EXPECT_TRUE(GridData::passesMax(airflow, k.MutiMOGrid42.cell(3, row), "2147483647"));
        k.MutiMOGrid42.setCell(3, row, std::to_string(airflow));
        k.gridSetEditText(42, 3, row);
        EXPECT_EQ(k.cellMax(43, 1, row), 999);
        k.MutiMOGrid43.setCell(1, row, "999");
        k.gridSetEditText(43, 1, row);
        const std::int64_t toiletAirflow = k.cellMax(43, 3, row);
        EXPECT_EQ(toiletAirflow, 200 * (99999 / 999));
        k.MutiMOGrid43.setCell(3, row, std::to_string(toiletAirflow));
        k.gridSetEditText(43, 3, row);
        // The smallest fans of the lists: the most units.
        k.EditF1 = "9841 天井扇200m3/h";
        k.BtnF1Click();
        k.EditFB1 = "9841 天井扇200m3/h";
        k.BtnFB1Click();
        k.commit(false);
    }
    EXPECT_LE(leadingInt64(p.MutiMOGrid42.cell(5, row)), 99999);
    EXPECT_GT(leadingInt64(p.MutiMOGrid42.cell(5, row)), 90000);
    EXPECT_LE(leadingInt64(p.MutiMOGrid43.cell(5, row)), 99999);
    EXPECT_GT(leadingInt64(p.MutiMOGrid43.cell(5, row)), 90000);
    EXPECT_EQ(projectValueFault(p), "");
    EXPECT_EQ(w.saveAndOpen(p), "");
}

// A lighting or power load in kW takes what keeps its load per m2 of the legal floor area (read by
// the run) and the transformers the page proposes for it within their fields: on the 8,000 m2
// office 79,995 kW would keep the load per m2, but 99 transformers of 200 kVA hold
// 19,800. A load per m2 takes what keeps the load it sets within the load's. At their largest the
// page's figures stay in their fields and the run generates.
TEST(ValueDomains, ALoadTakesWhatKeepsItsFiguresInTheirFields) {
    Workplace w;
    Project p = w.newProject(UseJimusho);
    p.outline.Et_HoMen = "8000";
    EXPECT_EQ(denkiValueMax(p, DenkiValue::DenKW), 19800);
    EXPECT_EQ(denkiValueMax(p, DenkiValue::DenWm2), 2475);  // Round(8 x 2,475) = 19,800 kW
    EXPECT_EQ(denkiValueMax(p, DenkiValue::DouKW), 29700);  // 99 x 300 kVA
    p.outline.Et_HoMen = "10";
    EXPECT_EQ(denkiValueMax(p, DenkiValue::DenKW), 99);     // 99 kW is 9,900 W/m2, 100 is 10,000
    EXPECT_EQ(denkiValueMax(p, DenkiValue::DenWm2), 9949);  // 9,950 sets 100 kW
    p.outline.Et_HoMen = "8000";
    {
        DenkiPage d(p, w.ui);
        d.FormShow();
        d.showTab(tabHiki);
        d.SaNumDenChange(19800);
        EXPECT_EQ(d.c.DenWm2, 2475);
        for (int su : {d.c.Tr1SuA, d.c.Tr1SuB, d.c.Tr1SuC, d.c.Tr1SuD}) EXPECT_LE(su, 99);
        d.SaNumDouChange(29700);
        for (int su :
             {d.c.Tr3SuA, d.c.Tr3SuB, d.c.Tr3SuC, d.c.Tr3SuD, d.c.SCSuA, d.c.SCSuB, d.c.SCSuC})
            EXPECT_LE(su, 99);
        d.LaEditDenChange(2475);
        EXPECT_EQ(d.c.DenKW, 19800);
        d.FormDestroy();
    }
    EXPECT_EQ(w.electricalRefusal(p), "");
}

// A count of the receiving line-up beyond its field, as an older project brings it, is named by
// the run by its row and the size chosen beside it, as the page shows them (it was named "1φTr A
// の台数", which no field is called).
TEST(ValueDomains, ATransformerCountIsNamedAsThePageShowsIt) {
    Workplace w;
    Project p = w.newProject(UseJimusho);
    p.DenkiRec.QBUmu = 1;
    p.DenkiRec.Tr1SizeA = 5;
    p.DenkiRec.Tr1SuA = 400;
    EXPECT_EQ(w.electricalRefusal(p),
              "⑤ 引込・受変電 の「1φTr 200 kVA の台数」の値 400 が大きすぎます (99 まで)。");
}

// A use's dwellings or rooms on a floor are at most one to 5 m2 of its area: 9,999 rooms of an
// office on 641 m2 were taken without a word and priced the electrical works fifteen times over.
// Typing refuses them with what the area holds; a count the page took before its area was made
// smaller is named by the run with the same figure.
TEST(ValueDomains, ARoomCountTakesWhatItsAreaHolds) {
    Workplace w;
    Project p = w.newProject(UseJimusho);
    const int row = rowOf(p.MutiMOGrid2, 0, "3F");
    ASSERT_GT(row, 0);
    const GridData& g = p.MutiMOGrid2;
    typeFloorCell(p, 8, row, "641");
    EXPECT_EQ(floorCountMax(g, UseJimusho, 7, row), 128);
    EXPECT_EQ(floorCellRefusal(g, UseJimusho, 7, row, "", "128"), FloorRefusal::None);
    EXPECT_EQ(floorCellRefusal(g, UseJimusho, 7, row, "", "9999"), FloorRefusal::TooLarge);
    EXPECT_EQ(roomCountTip(UseJimusho, 128), "値が大きすぎます (この階の面積では 128 室まで)");
    // A count beyond what the area holds, as the page held it before.
    p.MutiMOGrid2.setCell(6, row, "事務所B");
    p.MutiMOGrid2.setCell(7, row, "9999");
    ASSERT_FALSE(Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(w.dm), w.ui).chainFailed);
    EXPECT_EQ(projectValueFault(p), "");  // the page held it: the file opens
    EXPECT_EQ(w.electricalRefusal(p),
              "② 面積概要 の 3F「用途-2」の「室数」から求めた数量が大きすぎます (この階の面積では "
              "128 室まで)。");
}

// The materials page's masters take the figures that the price grids of a new project, copied from
// them, and the open take: a price class within the run's classes, a price and a labour factor
// within the grids' columns. A class of 41, a price of 3,000,000,000 and a factor of 1,000,000 are
// refused; the largest each takes, in records the price grids copy, gives a new project that saves
// and opens.
TEST(ValueDomains, TheMastersTakeWhatTheirProjectsOpenWith) {
    EXPECT_EQ(materialValueRefusal(false, MaterialField::Class, "41"),
              "値が大きすぎます (40 まで)");
    EXPECT_EQ(materialValueRefusal(true, MaterialField::Class, "51"), "値が大きすぎます (50 まで)");
    EXPECT_EQ(materialValueRefusal(false, MaterialField::Class, "-1"), "値が範囲外です (0～40)");
    EXPECT_EQ(materialValueRefusal(false, MaterialField::Price, "3000000000"),
              "値が大きすぎます (9,999,999 まで)");
    EXPECT_EQ(materialValueRefusal(false, MaterialField::Factor, "1000000"),
              "値が大きすぎます (999 まで)");
    EXPECT_EQ(materialValueRefusal(false, MaterialField::Factor, "999"), "");
    EXPECT_EQ(materialValueRefusal(false, MaterialField::Class, "40"), "");

    Workplace w;
    w.dm.OpenZaiM();
    Table& m = w.dm.DSetZaiM;
    for (m.first(); !m.eof(); m.next()) {
        const int code = m.field("code").asInteger();
        if (code != 519 && code != 660 && code != 512) continue;
        m.edit();
        if (code == 519) m.field("cd").setInteger(40);
        if (code == 660) m.field("ltan").setCurrency(Currency::fromInt(9999999));
        if (code == 512) m.field("lbu").setFloat(999);
        m.post();
    }
    w.dm.CloseZaiM();
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        Project p = w.newProject(use);
        EXPECT_EQ(p.MutiMOGrid81.cell(G82_cd, rowOf(p.MutiMOGrid81, G82_code, "519")), "40");
        EXPECT_EQ(w.saveAndOpen(p), "");
    }
}

}  // namespace
}  // namespace ravelo::test
