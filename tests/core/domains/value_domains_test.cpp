// One range per stored value, read by typing, by what the pages compute, by the breakdown runs and
// by the open: a value the pages take and compute generates, saves and opens again; what no page
// holds refuses the open; a value whose figures would leave their fields is refused where it is
// typed, or named by the run with what its page takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/autoset/typing_limits.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/floor_values.h"
#include "core/model/outline_steps.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"
#include "core/pages/denki_page.h"
#include "core/pages/eisei_page.h"
#include "core/pages/kucho_page.h"
#include "core/projectfile/project_check.h"
#include "core/projectfile/project_file.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "tests/core/support/both_runs.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/grid_rows.h"
#include "tests/core/support/largest_project.h"
#include "tests/core/support/project_parts.h"
#include "tests/core/support/project_site.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {
namespace {

// What the office electrical run says of `p`, when it refuses it: its message after the run's own
// first line; empty when it generates.
std::string electricalRefusal(ProjectSite& w, Project& p) {
    w.ui.messages.clear();
    const bool generated = MakeUchiDenkiJim(p, w.dm, w.ui);
    const std::string lead = "電気設備の内訳を作成できませんでした。\n";
    if (generated) return w.ui.messages.empty() ? "" : "generated, saying " + w.ui.messages[0];
    if (w.ui.messages.size() != 1 || !w.ui.messages[0].starts_with(lead)) return "?";
    return w.ui.messages[0].substr(lead.size());
}

// ---- the open refuses what no page holds, texts included --------------------------------------

// A flipped byte or a foreign hand gives a stored text that no page holds: a floor cell that is not
// a number its column takes (it was read as 0 and priced without a word), a use no list offers, a
// control character in any text, a price grid's code out of the masters' order or no number, a
// price class beyond the run's classes. The open refuses each, naming the cell.
TEST(ValueDomains, TheOpenRefusesATextNoPageHolds) {
    ProjectSite w;
    // `text` put in a cell of a grid.
    auto put = [](Project& p, GridData Project::*grid, int col, int row, const std::string& text) {
        (p.*grid).setCell(col, row, text);
    };
    // `text` put in a price grid's code of row 5 (named by its place, the code being its name):
    // the refusal says it is no number.
    auto notACode = [put](GridData Project::*grid, std::string text) {
        return [=](Project& p) {
            put(p, grid, G82_code, 5, text);
            return std::string("【材料ﾃﾞｰﾀ】 ") +
                   (grid == &Project::MutiMOGrid82 ? "電気" : "機械") +
                   "データ操作 の 5 行目「code」の値 " + text + " が数値ではありません。";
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
             put(p, &Project::MutiMOGrid41, G41_Kanki, 1, "9111 2室\x01");
             return std::string(
                 "④ 空調･換気(住戸) の 4LDK住戸「住戸内 換気設備」の値に使えない文字があります。");
         }},
        {"a price code 65r7", UseJimusho, notACode(&Project::MutiMOGrid82, "65r7")},
        {"a price code >540", UseJutaku, notACode(&Project::MutiMOGrid81, ">540")},
        {"a price code twice", UseJutaku,
         [&](Project& p) {
             const int row = rowOf(p.MutiMOGrid81, G82_code, "523") + 1;
             put(p, &Project::MutiMOGrid81, G82_code, row, "523");
             return "【材料ﾃﾞｰﾀ】 機械データ操作 の " + std::to_string(row) +
                    " 行目「code」の値 523 が材料マスターの順ではありません。";
         }},
        {"a price class beyond the classes", UseJutaku,
         [&](Project& p) {
             put(p, &Project::MutiMOGrid81, G82_cd, rowOf(p.MutiMOGrid81, G82_code, "519"), "41");
             return std::string(
                 "【材料ﾃﾞｰﾀ】 機械データ操作 の 519「cd」の値 41 が大きすぎます (40 まで)。");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project p = w.newProject(c.use);
        const std::string said = c.change(p);
        EXPECT_EQ(w.writtenAndOpened(p), "物件ファイルを読み込めませんでした。\r\n" +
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
    ProjectSite w;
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

// ---- the open's bounds, written by hand from the pages -----------------------------------------

// For each kind of value the file stores, the largest value its page takes and one beyond that the
// page refuses, written by hand from the pages, set into the last row of its grid: the open takes
// the one and refuses the other, for the reason its page would give. The floor table: the sample
// plan of housing counts 3,485 m2 and a penthouse of 15 m2, 1F's first use 314 m2 of them, so 1F
// takes 314 + 30,999 - 3,500 = 27,813 m2 there. The service pipe takes 14,284 m (70 % of it is
// the buried length of step ⑤, which takes 9,999 m). The loads of step ⑤ take what 999
// transformers carry (200 kVA of lighting, 300 kVA of power each), a load per m2 that load on the
// least floor area of 10 m2. A unit power of the power list is an item of its list (up to 22 kW),
// or what the rules write into its row (the pumps' powers of their tables, an office's air
// conditioning and other power in whole kW up to the power load).
TEST(ValueDomains, TheOpenTakesWhatThePagesTakeAndRefusesWhatTheyRefuse) {
    using Set = std::function<void(Project&, const std::string&)>;
    auto outline = [](std::string OutlineValues::*field) -> Set {
        return [field](Project& p, const std::string& v) { p.outline.*field = v; };
    };
    auto floorCell = [](const char* floor, int col) -> Set {
        return [floor, col](Project& p, const std::string& v) {
            p.floorGrid().setCell(col, rowOf(p.floorGrid(), 0, floor), v);
        };
    };
    auto sanitary = [](int TKyuhai::*field) -> Set {
        return [field](Project& p, const std::string& v) {
            p.KyuhaiRec.*field = static_cast<int>(std::stoll(v));
        };
    };
    auto electrical = [](int TDenkiRec::*field) -> Set {
        return [field](Project& p, const std::string& v) {
            p.DenkiRec.*field = static_cast<int>(std::stoll(v));
        };
    };
    // A cell of the last row of a grid, or of the row whose column `keyCol` holds `key`.
    auto cell = [](ProjectGrid grid, int col, int keyCol = -1, const char* key = "") -> Set {
        return [=](Project& p, const std::string& v) {
            GridData& g = p.*grid;
            const int row = keyCol < 0 ? g.rowCount() - 1 : rowOf(g, keyCol, key);
            g.setCell(col, row, v);
        };
    };
    struct Bound {
        const char* where;
        int use;
        Set set;
        const char* taken;
        const char* refused;
        const char* why;  // what the refusal says of the refused value
    };
    const Bound bounds[] = {
        {"① 法延床面積", UseJutaku, outline(&OutlineValues::Et_HoMen), "30999", "31000",
         "が大きすぎます (30,999 まで)"},
        {"① 階数 (地上)", UseJimusho, outline(&OutlineValues::Et_Ukai), "15", "16",
         "が大きすぎます (15 まで)"},
        {"① 機械駐車台数", UseJutaku, outline(&OutlineValues::Et_PKsu), "1000", "1001",
         "が大きすぎます (1,000 まで)"},
        {"② 1F 面積計 1", UseJutaku, floorCell("1F", 4), "27813", "27814",
         "「集計面積 [m2]」の値 31,000 が大きすぎます (30,999 まで)"},
        {"② 1F 戸数", UseJutaku, floorCell("1F", 3), "9999", "10000",
         "が大きすぎます (9,999 まで)"},
        {"② 2F 階高", UseJimusho, floorCell("2F", 1), "99.99", "100",
         "が大きすぎます (99.99 まで)"},
        {"② 塔屋面積", UseJutaku, outline(&OutlineValues::SaNumPH), "9999", "10000",
         "が大きすぎます (9,999 まで)"},
        {"③ 雑汚水 排水桝数", UseJutaku, sanitary(&TKyuhai::OsMas), "9999", "10000",
         "が大きすぎます (9,999 まで)"},
        {"③ 引込管の長さ", UseJimusho, sanitary(&TKyuhai::HikiNaga), "14284", "14285",
         "が大きすぎます (14,284 まで)"},
        {"③ 給水ポンプの揚程", UseJutaku, sanitary(&TKyuhai::Yotei), "9999", "10000",
         "が大きすぎます (9,999 まで)"},
        {"③ 同時使用率", UseJutaku, sanitary(&TKyuhai::GasRitu), "100", "101",
         "が大きすぎます (100 まで)"},
        {"③ 同時使用率 below 0", UseJutaku, sanitary(&TKyuhai::GasRitu), "0", "-1",
         "が範囲外です (0～100)"},
        {"③ 給湯器の台数", UseJutaku, cell(&Project::MutiMOGrid36, 1), "999999", "1000000",
         "が大きすぎます (999,999 まで)"},
        {"③ 給湯器", UseJutaku, cell(&Project::MutiMOGrid36, 2), "9051 5号ｶﾞｽ湯沸器", "-",
         "は一覧にありません"},
        {"③ 住戸便器", UseJutaku, cell(&Project::MutiMOGrid31, 2), "7111 暖房便座 A", "-5",
         "は一覧にありません"},
        {"③ 洋風便器 女性", UseJimusho, cell(&Project::MutiMOGrid33, 2), "9999", "10000",
         "が大きすぎます (9,999 まで)"},
        {"③ 洋風便器 仕様", UseJimusho, cell(&Project::MutiMOGrid33, 1), "8514 暖房座 FV式",
         "99999999", "は一覧にありません"},
        {"④ 換気m3/h･室", UseJimusho, cell(&Project::MutiMOGrid42, 3), "999999", "1000000",
         "が大きすぎます (999,999 まで)"},
        {"④ 便所 ヶ所数", UseJimusho, cell(&Project::MutiMOGrid43, 1), "999", "1000",
         "が大きすぎます (999 まで)"},
        {"④ 負荷 w/m2", UseJimusho, cell(&Project::MutiMOGrid44, 3), "9999", "10000",
         "が大きすぎます (9,999 まで)"},
        {"④ 負荷 w/m2 below 0", UseJimusho, cell(&Project::MutiMOGrid44, 3), "0", "-1",
         "が範囲外です (0～9,999)"},
        {"③ 洋風便器 女性 below 0", UseJimusho, cell(&Project::MutiMOGrid33, 2), "0", "-9999",
         "の値 -9,999 が範囲外です (0～9,999)"},
        {"⑤ 電灯負荷 [kw]", UseJimusho, electrical(&TDenkiRec::DenKW), "199800", "199801",
         "が大きすぎます (199,800 まで)"},
        {"⑤ 動力 [kw]", UseJutaku, electrical(&TDenkiRec::DouKW), "299700", "299701",
         "が大きすぎます (299,700 まで)"},
        {"⑤ 合計 [kw]", UseJimusho, electrical(&TDenkiRec::KeiKW), "499500", "499501",
         "が大きすぎます (499,500 まで)"},
        {"⑤ 電灯負荷 [w/m2]", UseJimusho, electrical(&TDenkiRec::DenWm2), "19980050", "19980051",
         "が大きすぎます (19,980,050 まで)"},
        {"⑤ 1φTr の台数", UseJimusho, electrical(&TDenkiRec::Tr1SuA), "999", "1000",
         "が大きすぎます (999 まで)"},
        {"⑤ 屋外QB ～ 建物間", UseJutaku, electrical(&TDenkiRec::QBm), "9999", "10000",
         "が大きすぎます (9,999 まで)"},
        {"⑤ 接地板 箇所数", UseJimusho, electrical(&TDenkiRec::DoBan), "999", "1000",
         "が大きすぎます (999 まで)"},
        {"⑤ 共用 照明の台数", UseJutaku, cell(&Project::MutiMOGrid53, 2), "99999", "100000",
         "が大きすぎます (99,999 まで)"},
        {"⑤ 一般ｺﾝｾﾝﾄ", UseJutaku, cell(&Project::MutiMOGrid51b, 2), "9", "10",
         "が大きすぎます (9 まで)"},
        {"⑤ 一般ｺﾝｾﾝﾄ below 0", UseJutaku, cell(&Project::MutiMOGrid51b, 2), "0", "-1",
         "が範囲外です (0～9)"},
        {"⑤ 電灯負荷 [w/m2] below 0", UseJimusho, electrical(&TDenkiRec::DenWm2), "0", "-1",
         "が範囲外です (0～19,980,050)"},
        {"⑤ 動力 機器数", UseJutaku, cell(&Project::MutiMOGrid54, G54_Su), "999", "1000",
         "が大きすぎます (999 まで)"},
        {"⑤ 動力 電気容量", UseJimusho, cell(&Project::MutiMOGrid54, G54_KW), "22", "１２",
         "が数値ではありません"},
        {"⑤ 動力 電気容量 below 0", UseJutaku, cell(&Project::MutiMOGrid54, G54_KW), "0", "-1",
         "が範囲外です (0～22)"},
        {"⑤ 動力 電気容量 off the list", UseJutaku, cell(&Project::MutiMOGrid54, G54_KW), "18.5",
         "19", "の値 19 は一覧にありません"},
        {"⑤ 動力 電気容量 of the office's other power", UseJimusho,
         [](Project& p, const std::string& v) { p.MutiMOGrid54.setCell(G54_KW, 9, v); }, "299700",
         "299701", "が大きすぎます (299,700 まで)"},
        {"⑤ 総合盤等", UseJimusho, cell(&Project::MutiMOGridKaho, GKaho_Sogo), "19998", "19999",
         "が大きすぎます (19,998 まで)"},
        {"材料 機械 歩掛", UseJutaku, cell(&Project::MutiMOGrid81, G82_bu, G82_code, "532"), "9",
         "+12", "が大きすぎます (9 まで)"},
        {"材料 機械 歩掛 of a class factor", UseJutaku,
         cell(&Project::MutiMOGrid81, G82_bu, G82_code, "532"), "9", "10",
         "が大きすぎます (9 まで)"},
        {"材料 機械 歩掛 of the length factor", UseJimusho,
         cell(&Project::MutiMOGrid81, G82_bu, G82_code, "593"), "9", "10",
         "が大きすぎます (9 まで)"},
        {"材料 機械 単価 once a building", UseJimusho,
         cell(&Project::MutiMOGrid81, G82_tan, G82_code, "671"), "9999999", "10000000",
         "が大きすぎます (9,999,999 まで)"},
        {"材料 機械 単価 a unit", UseJutaku, cell(&Project::MutiMOGrid81, G82_tan, G82_code, "660"),
         "9999999", "10000000", "が大きすぎます (9,999,999 まで)"},
        {"材料 機械 単価 below 0", UseJutaku,
         cell(&Project::MutiMOGrid81, G82_tan, G82_code, "660"), "0", "-1",
         "の値 -1 が範囲外です (0～"},
        {"材料 機械 歩掛 below 0", UseJutaku, cell(&Project::MutiMOGrid81, G82_bu, G82_code, "512"),
         "0", "-0.1", "の値 -0.1 が範囲外です (0～"},
        {"材料 電気 分類", UseJutaku, cell(&Project::MutiMOGrid82, G82_cd, G82_code, "6532"), "50",
         "51", "が大きすぎます (50 まで)"},
    };
    ProjectSite w;
    const Project samples[] = {w.newProject(UseJutaku), w.newProject(UseJimusho)};
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.where);
        const Project& base = samples[b.use == UseJimusho ? 1 : 0];
        ASSERT_EQ(projectValueFault(base), "");
        Project at = base;
        b.set(at, b.taken);
        EXPECT_EQ(projectValueFault(at), "");
        Project past = base;
        b.set(past, b.refused);
        const std::string fault = projectValueFault(past);
        EXPECT_NE(fault.find(b.why), std::string::npos) << fault;
    }
}

// Each price grid takes its own limits, written out by hand, where it is typed (the materials
// page's grids read gridCellMax), where a run reads it and where the open reads it: the mechanical
// grid's classes up to 40, its length factor (593) and a rate (650) up to 9, a labour unit price
// (660) and an amount taken once (671) 9,999,999 yen; the electrical grid's classes up to 50, a
// rate (6616) up to 9, a labour unit price (6618) and an amount taken once (6635) 9,999,999 yen.
// The value one past each is refused with its limit. (The grids share their columns and their
// codes do not meet: a grid read with the other's limits takes another figure in its classes.)
TEST(ValueDomains, EachPriceGridTakesItsOwnLimits) {
    struct Case {
        ProjectGrid grid;
        const char* code;
        int col;
        std::int64_t most;
        const char* taken;
        const char* refused;
        const char* why;
    };
    const ProjectGrid mech = &Project::MutiMOGrid81, elec = &Project::MutiMOGrid82;
    const Case cases[] = {
        {mech, "519", G82_cd, 40, "40", "41", "(40 まで)"},
        {mech, "593", G82_bu, 9, "9", "9.5", "(9 まで)"},
        {mech, "650", G82_bu, 9, "9", "9.5", "(9 まで)"},
        {mech, "660", G82_tan, 9999999, "9999999", "10000000", "(9,999,999 まで)"},
        {mech, "671", G82_tan, 9999999, "9999999", "10000000", "(9,999,999 まで)"},
        {elec, "6532", G82_cd, 50, "50", "51", "(50 まで)"},
        {elec, "6616", G82_bu, 9, "9", "9.5", "(9 まで)"},
        {elec, "6618", G82_tan, 9999999, "9999999", "10000000", "(9,999,999 まで)"},
        {elec, "6635", G82_tan, 9999999, "9999999", "10000000", "(9,999,999 まで)"},
    };
    ProjectSite w;
    const Project sample = w.newProject(UseJimusho);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grid == mech ? "MutiMOGrid81 " : "MutiMOGrid82 ") + c.code);
        Project p = sample;
        GridData& g = p.*c.grid;
        const int row = rowOf(g, G82_code, c.code);
        ASSERT_GT(row, 0);
        EXPECT_EQ(gridCellMost(c.grid, g, c.col, row), c.most);
        EXPECT_EQ(gridCellMax(p, c.grid, g, c.col, row), c.most);
        g.setCell(c.col, row, c.taken);
        EXPECT_EQ(gridValueFault(p, c.grid), "");
        EXPECT_EQ(projectValueFault(p), "");
        g.setCell(c.col, row, c.refused);
        EXPECT_NE(gridValueFault(p, c.grid).find(c.why), std::string::npos)
            << gridValueFault(p, c.grid);
        EXPECT_NE(projectValueFault(p).find(c.why), std::string::npos) << projectValueFault(p);
    }
}

// A breakdown run reads a number cell strictly, as the open does, and names it in the same words:
// a cell of 12abc is no number (it was read as 12 before); blanks around a number are taken.
TEST(ValueDomains, ARunReadsACellStrictlyAsTheOpenDoes) {
    ProjectSite w;
    Project p = w.newProject(UseJimusho);
    GridData& g = p.MutiMOGrid44;
    const int row = rowOf(g, 0, "1F");
    g.setCell(3, row, " 12 ");
    EXPECT_EQ(kikaiValueFault(p), "");
    EXPECT_EQ(projectValueFault(p), "");
    g.setCell(3, row, "12abc");
    const std::string said = "④ 空調(専有部分) の 1F「負荷 w/m2」の値 12abc が数値ではありません。";
    EXPECT_EQ(kikaiValueFault(p), said);
    EXPECT_EQ(projectValueFault(p), said);
}

// What the pages of steps ③ to ⑤ take where the user types, written out by hand for values
// whose limits no other value narrows on the sample projects: the drains of step ③ up to 99,999 m
// and their basins 9,999, the pump sets 99, a basin's price 9,999,999 yen, the pump heads 9,999
// m, the hydrant boxes 999,999 and the standpipe outlets 99,999, the simultaneous-use rate 100 %,
// the service pipe 14,284 m (its 70 %, the buried length of step ⑤, takes 9,999 m); the toilets
// of a floor of step ④ 999 and their air changes 99; on step ⑤ the outlets and the area an outlet
// 99,999, the detectors 999,999, the ridge conductor 99,999 m, the earth plates 999, the buried
// lengths and the cubicle's distance 9,999 m, the common lights 99,999 and a dwelling's sockets 9.
TEST(ValueDomains, ThePagesTakeTheLimitsWrittenOut) {
    ProjectSite w;
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        Project p = w.newProject(use);
        std::vector<std::pair<std::string, std::int64_t>> taken;  // what, the page's limit
        {
            pages::EiseiPage e(p, zaiMLookup(w.dm), w.ui);
            e.copyIn();
            e.FormShow();
            for (const char* control :
                 {"SaNmOsNaga", "SaNmOsMas", "SaNmUsNaga", "SaNmUsMas", "SaNmPSet", "SaNmKoMas",
                  "SaNmKoJoint", "SaNmYotei", "SaNmXyotei", "SaNmXbox1", "SaNmXSbox10",
                  "SaNmXSbox11", "SaNmGasRitu", "SaNmMai"})
                taken.emplace_back(std::string("③ ") + control, e.fieldMax(control));
        }
        if (use == UseJimusho) {
            KuchoPage k(p);
            taken.emplace_back("④ 43 便所 ヶ所数", k.cellMax(43, 1, 1));
            taken.emplace_back("④ 43 換気回数", k.cellMax(43, 2, 1));
        }
        {
            DenkiPage d(p, w.ui);
            d.FormShow();
            const DenkiValue values[] = {DenkiValue::TELsu0, DenkiValue::CsuP1, DenkiValue::LANsu2,
                                         DenkiValue::KaSa2,  DenkiValue::KaKe3, DenkiValue::MuNe,
                                         DenkiValue::DoBan,  DenkiValue::QBm,   DenkiValue::MaiLen,
                                         DenkiValue::MaiLen2};
            for (const DenkiValue v : values)
                taken.emplace_back(std::string("⑤ ") + denkiValueLimit(v).caption, d.fieldMax(v));
            taken.emplace_back("⑤ 53 共用 照明", d.cellMax(&Project::MutiMOGrid53, d.g53, 2, 1));
            if (use == UseJutaku)
                taken.emplace_back("⑤ 51b 一般ｺﾝｾﾝﾄ",
                                   d.cellMax(&Project::MutiMOGrid51b, d.g51b, 2, 1));
            d.FormDestroy();
        }
        const std::map<std::string, std::int64_t> written = {
            {"③ SaNmOsNaga", 99999},
            {"③ SaNmOsMas", 9999},
            {"③ SaNmUsNaga", 99999},
            {"③ SaNmUsMas", 9999},
            {"③ SaNmPSet", 99},
            {"③ SaNmKoMas", 9999999},
            {"③ SaNmKoJoint", 9999999},
            {"③ SaNmYotei", 9999},
            {"③ SaNmXyotei", 9999},
            {"③ SaNmXbox1", 999999},
            {"③ SaNmXSbox10", 99999},
            {"③ SaNmXSbox11", 99999},
            {"③ SaNmGasRitu", 100},
            {"③ SaNmMai", 14284},
            {"④ 43 便所 ヶ所数", 999},
            {"④ 43 換気回数", 99},
            {"⑤ (一般壁付式) TEL壁ｱｳﾄﾚｯﾄ [個]", 99999},
            {"⑤ (床付器具 対応) 床ｺﾝｾﾝﾄ数 [㎡/個]", 99999},
            {"⑤ (OAﾌﾛｱｰ 対応) LAN MJ数 [個]", 99999},
            {"⑤ 差動式2種", 999999},
            {"⑤ 煙式3種", 999999},
            {"⑤ 棟上げ導体長さ [ｍ]", 99999},
            {"⑤ 接地板 箇所数 [ヶ所]", 999},
            {"⑤ 屋外QB ～ 建物間 [m]", 9999},
            {"⑤ 地中埋設部分の長さ [m]", 9999},
            {"⑤ 53 共用 照明", 99999},
            {"⑤ 51b 一般ｺﾝｾﾝﾄ", 9},
        };
        for (const auto& [what, most] : taken) {
            const auto it = written.find(what);
            ASSERT_NE(it, written.end()) << what;
            EXPECT_EQ(most, it->second) << what;
        }
    }
}

// Five bounds at their border, each beside what depends on it, written out by hand: the value at
// its most is taken where it is typed and by the open, with what it gives within its own field, and
// one more is refused.
//   - ⑤ the floor area a TV unit (TVsuP): 99,999 m2 typed on the office of 1,990 m2 gives it
//     Round(1,990 / 99,999) = 0 units; 100,000 is refused.
//   - ⑤ the faces of the emergency alarm panel (KeihoMen), the fire alarm panels of the floors
//     summed: the sample office's 6 floors typed to their most, 19,998 panels each, give
//     119,988; 999,999 is taken, 1,000,000 refused.
//   - ③ the gas use in kcal/h (SaNmGasRyo): 477,783,086 typed gives 1,999,999,998 kJ/h (x 4.186,
//     rounded), within the kJ's 1,999,999,999; one more would give 2,000,000,002 kJ/h.
//   - ③ the persons of the water-use list (SaNumEdit1): at 1 L a person a row takes 999,999
//     persons, and then no other row a person more; 1,000,000 in all is refused.
//   - the mechanical price grid's price, in a row without a code, which no row's own limit
//     narrows: 9,999,999 yen, not 10,000,000.
TEST(ValueDomains, EachBoundAtItsBorderKeepsWhatDependsOnIt) {
    ProjectSite w;
    const Project office = w.newProject(UseJimusho);
    // The open's refusal of `p`, from "の値 ...": what the value is and what is taken.
    auto refusal = [](const Project& p) {
        const std::string fault = projectValueFault(p);
        const std::size_t at = fault.find("の値 ");
        return at == std::string::npos ? fault : fault.substr(at);
    };
    {
        SCOPED_TRACE("TVsuP");
        Project p = office;
        ASSERT_EQ(p.outline.Et_HoMen, "1990.00");
        DenkiPage d(p, w.ui);
        d.FormShow();
        EXPECT_EQ(d.fieldMax(DenkiValue::TVsuP), 99999);
        d.outletTyped(OutletEdit::TVsuP, 99999);
        EXPECT_EQ(d.c.TVsu, 0);
        d.FormDestroy();
        ASSERT_EQ(p.DenkiRec.TVsuP, 99999);
        EXPECT_EQ(projectValueFault(p), "");
        p.DenkiRec.TVsuP = 100000;
        EXPECT_EQ(refusal(p), "の値 100,000 が大きすぎます (99,999 まで)。");
    }
    {
        SCOPED_TRACE("KeihoMen");
        Project p = office;
        DenkiPage d(p, w.ui);
        d.FormShow();
        ASSERT_EQ(d.gKaho.rowCount(), 7);
        for (int r = 1; r < d.gKaho.rowCount(); ++r) {
            EXPECT_EQ(d.cellMax(&Project::MutiMOGridKaho, d.gKaho, GKaho_Sogo, r), 19998);
            d.gKaho.setCell(GKaho_Sogo, r, "19998");
        }
        d.MutiMOGridKahoSetEditText();
        EXPECT_EQ(d.c.KeihoMen, 119988);
        d.FormDestroy();
        ASSERT_EQ(p.DenkiRec.KeihoMen, 119988);
        EXPECT_EQ(projectValueFault(p), "");
        p.DenkiRec.KeihoMen = 999999;
        EXPECT_EQ(projectValueFault(p), "");
        p.DenkiRec.KeihoMen = 1000000;
        EXPECT_EQ(refusal(p), "の値 1,000,000 が大きすぎます (999,999 まで)。");
    }
    {
        SCOPED_TRACE("SaNmGasRyo");
        Project p = w.newProject(UseJutaku);
        {
            pages::EiseiPage e(p, zaiMLookup(w.dm), w.ui);
            e.copyIn();
            e.FormShow();
            EXPECT_EQ(e.fieldMax("SaNmGasRyo"), 477783086);
            e.SaNmGasRyoChange("477783086");
            EXPECT_EQ(e.c.SaNmGasRyoJ, "1999999998");
            e.copyBack();
        }
        ASSERT_EQ(p.KyuhaiRec.GasRyo, 477783086);
        ASSERT_EQ(p.KyuhaiRec.GasRyoJ, 1999999998);
        EXPECT_EQ(projectValueFault(p), "");
        EXPECT_EQ(kJOfKcal(477783087), 2000000002);
        p.KyuhaiRec.GasRyo = 477783087;
        EXPECT_EQ(refusal(p), "の値 477,783,087 が大きすぎます (477,783,086 まで)。");
    }
    {
        SCOPED_TRACE("SaNumEdit1");
        Project p = office;
        {
            pages::EiseiPage e(p, zaiMLookup(w.dm), w.ui);
            e.copyIn();
            e.FormShow();
            ASSERT_GE(e.MutiMOGrid34.rowCount(), 3);
            for (int r = 1; r < e.MutiMOGrid34.rowCount(); ++r) {
                e.MutiMOGrid34.setCell(G34_Litres, r, "1");
                e.MutiMOGrid34SetEditText(G34_Litres, r, "1");
                e.MutiMOGrid34.setCell(G34_Persons, r, "0");
                e.MutiMOGrid34SetEditText(G34_Persons, r, "0");
            }
            EXPECT_EQ(e.waterUseCellMax(G34_Persons, 1), 999999);
            e.MutiMOGrid34.setCell(G34_Persons, 1, "999999");
            e.MutiMOGrid34SetEditText(G34_Persons, 1, "999999");
            EXPECT_EQ(e.waterUseCellMax(G34_Persons, 2), 0);
            EXPECT_EQ(e.c.SaNumEdit1, "999999");
            e.copyBack();
        }
        ASSERT_EQ(p.KyuhaiRec.Ninzu, 999999);
        EXPECT_EQ(projectValueFault(p), "");
        p.KyuhaiRec.Ninzu = 1000000;
        EXPECT_EQ(refusal(p), "の値 1,000,000 が大きすぎます (999,999 まで)。");
    }
    {
        SCOPED_TRACE("the price grid's price");
        Project p = w.newProject(UseJutaku);
        GridData& g = p.MutiMOGrid81;
        const int row = g.rowCount();
        g.setRowCount(row + 1);
        EXPECT_EQ(gridCellMax(p, &Project::MutiMOGrid81, g, G82_tan, row), 9999999);
        g.setCell(G82_tan, row, "9999999");
        EXPECT_EQ(projectValueFault(p), "");
        g.setCell(G82_tan, row, "10000000");
        EXPECT_EQ(refusal(p), "の値 10,000,000 が大きすぎます (9,999,999 まで)。");
    }
}

// ---- the table of ranges, written out by hand ------------------------------------------------

// Every range the table holds, least and most, written out by hand from what each page takes, so
// that a bound changed in the table changes a figure here. Every value is listed: a value of the
// electrical page, a number column of a stored grid or a number field of the sanitary page that
// the table holds and this list does not (or the other way round) fails too. Every least is 0.
//
// The figures the others derive from:
//   - the largest building 30,999 m2, the least legal floor area 10 m2;
//   - the receiving line-up's 999 units a slot: 999 x 200 kVA carry 199,800 kW of lighting,
//     999 x 300 kVA 299,700 kW of power, 499,500 kW in all;
//   - a load per m2 w sets the load Round(10 x w / 1000) on 10 m2: 19,980,050 w/m2 gives
//     199,800.5, which rounds to the even 199,800 (one more gives 199,801); 29,970,050 gives the
//     even 299,700;
//   - a feeder's current at the power load: Ceil(299,700.5 kW x 1000 / (1.732 x 200 x 0.6)) =
//     Ceil(1,441,977.78) = 1,441,978 A;
//   - the service pipe: 70 % of 14,284 m is 9,998.8, rounded up 9,999 m, the buried length's most
//     (14,285 gives 9,999.5, 10,000);
//   - the gas use in kcal/h: 477,783,086 x 4.186 = 1,999,999,997.996 kJ/h, within the kJ's
//     1,999,999,999 (one more gives 2,000,000,002.182);
//   - the fire alarm panels of a floor: both kinds of its hydrant boxes, 2 x 9,999 = 19,998.
TEST(ValueDomains, TheTableHoldsTheRangesWrittenOut) {
    // The whole-number fields of the electrical page, in the page's order.
    struct Denki {
        DenkiValue value;
        std::int64_t least, most;
    };
    using V = DenkiValue;
    const Denki denki[] = {
        {V::DenKW, 0, 199800},    {V::DenWm2, 0, 19980050}, {V::DouKW, 0, 299700},
        {V::DouWm2, 0, 29970050}, {V::KeiKW, 0, 499500},    {V::QBm, 0, 9999},
        {V::Tr1SuA, 0, 999},      {V::Tr1SuB, 0, 999},      {V::Tr1SuC, 0, 999},
        {V::Tr1SuD, 0, 999},      {V::Tr3SuA, 0, 999},      {V::Tr3SuB, 0, 999},
        {V::Tr3SuC, 0, 999},      {V::Tr3SuD, 0, 999},      {V::SCSuA, 0, 999},
        {V::SCSuB, 0, 999},       {V::SCSuC, 0, 999},       {V::MaiLen, 0, 9999},
        {V::MaiLen2, 0, 9999},    {V::TELsu0, 0, 99999},    {V::TsuP0, 0, 99999},
        {V::CONsu0, 0, 99999},    {V::CsuP0, 0, 99999},     {V::TELsu1, 0, 99999},
        {V::TsuP1, 0, 99999},     {V::CONsu1, 0, 99999},    {V::CsuP1, 0, 99999},
        {V::LANsu1, 0, 99999},    {V::LsuP1, 0, 99999},     {V::TELsu2, 0, 99999},
        {V::TsuP2, 0, 99999},     {V::CONsu2, 0, 99999},    {V::CsuP2, 0, 99999},
        {V::LANsu2, 0, 99999},    {V::LsuP2, 0, 99999},     {V::TVsu, 0, 99999},
        {V::TVsuP, 0, 99999},     {V::KaSa2J, 0, 999999},   {V::KaTe1J, 0, 999999},
        {V::KaTe0J, 0, 999999},   {V::KaTewJ, 0, 999999},   {V::KaSa2, 0, 999999},
        {V::KaTew, 0, 999999},    {V::KaKe2, 0, 999999},    {V::KaKe3, 0, 999999},
        {V::KaRer, 0, 999999},    {V::SogoSu, 0, 999999},   {V::KeihoMen, 0, 999999},
        {V::MuNe, 0, 99999},      {V::DoBan, 0, 999},
    };
    ASSERT_EQ(std::size(denki), static_cast<std::size_t>(kDenkiValueCount));
    for (int i = 0; i < kDenkiValueCount; ++i) {
        const Denki& d = denki[i];
        ASSERT_EQ(static_cast<int>(d.value), i) << "the list is in the page's order";
        const DenkiValueLimit& l = denkiValueLimit(d.value);
        EXPECT_EQ(l.least, d.least) << l.caption;
        EXPECT_EQ(l.most, d.most) << l.caption;
    }

    // The number columns of the stored grids.
    struct Column {
        ProjectGrid grid;
        int col;
        std::int64_t least, most;
    };
    using P = Project;
    const Column columns[] = {
        // ③ the dwellings of a type, outdoor taps, the office fixtures of a floor, the water-use
        // list's persons, litres a person and daily use (m3), heaters, hydrant boxes of a floor.
        {&P::MutiMOGrid31, 1, 0, 999999},
        {&P::MutiMOGrid32b, 2, 0, 9999},
        {&P::MutiMOGrid33, 2, 0, 9999},
        {&P::MutiMOGrid33, 3, 0, 9999},
        {&P::MutiMOGrid33, 5, 0, 9999},
        {&P::MutiMOGrid33, 6, 0, 9999},
        {&P::MutiMOGrid33, 8, 0, 9999},
        {&P::MutiMOGrid33, 10, 0, 9999},
        {&P::MutiMOGrid33, 11, 0, 9999},
        {&P::MutiMOGrid33, 13, 0, 9999},
        {&P::MutiMOGrid33, 15, 0, 9999},
        {&P::MutiMOGrid33, 17, 0, 9999},
        {&P::MutiMOGrid34, 1, 0, 999999},
        {&P::MutiMOGrid34, 2, 0, 9999},
        {&P::MutiMOGrid34, 3, 0, 99999},
        {&P::MutiMOGrid36, 1, 0, 999999},
        {&P::MutiMOGridBou, 1, 0, 9999},
        {&P::MutiMOGridBou, 2, 0, 9999},
        // ④ the dwellings of a type and their air conditioners; rooms, airflow or load a room and
        // units of each room group; toilets, air changes, toilet airflow and fans of a floor.
        {&P::MutiMOGrid41, 1, 0, 999999},
        {&P::MutiMOGrid41, 6, 0, 999999},
        {&P::MutiMOGrid41, 8, 0, 999999},
        {&P::MutiMOGrid42, 2, 0, 9999},
        {&P::MutiMOGrid42, 3, 0, 999999},
        {&P::MutiMOGrid42, 5, 0, 99999},
        {&P::MutiMOGrid42, 7, 0, 9999},
        {&P::MutiMOGrid42, 8, 0, 999999},
        {&P::MutiMOGrid42, 10, 0, 99999},
        {&P::MutiMOGrid42, 12, 0, 9999},
        {&P::MutiMOGrid42, 13, 0, 999999},
        {&P::MutiMOGrid42, 15, 0, 99999},
        {&P::MutiMOGrid43, 1, 0, 999},
        {&P::MutiMOGrid43, 2, 0, 99},
        {&P::MutiMOGrid43, 3, 0, 9999999},
        {&P::MutiMOGrid43, 5, 0, 99999},
        {&P::MutiMOGrid43, 7, 0, 9999},
        {&P::MutiMOGrid43, 9, 0, 9999},
        {&P::MutiMOGrid44, 2, 0, 9999},
        {&P::MutiMOGrid44, 3, 0, 9999},
        {&P::MutiMOGrid44, 5, 0, 99999},
        {&P::MutiMOGrid44, 7, 0, 9999},
        {&P::MutiMOGrid44, 8, 0, 9999},
        {&P::MutiMOGrid44, 10, 0, 99999},
        {&P::MutiMOGrid44, 12, 0, 9999},
        {&P::MutiMOGrid44, 13, 0, 9999},
        {&P::MutiMOGrid44, 15, 0, 99999},
        // ⑤ the dwelling outline: dwellings of a type, fixtures a dwelling or room, outlets.
        {&P::MutiMOGrid51, 1, 0, 999999},
        {&P::MutiMOGrid51, 6, 0, 9999},
        {&P::MutiMOGrid51, 10, 0, 9999},
        {&P::MutiMOGrid51b, 1, 0, 999999},
        {&P::MutiMOGrid51b, 2, 0, 9},
        {&P::MutiMOGrid51b, 3, 0, 99},
        {&P::MutiMOGrid51b, 4, 0, 99},
        {&P::MutiMOGrid51b, 5, 0, 99},
        // ⑤ office lighting: rooms, illuminance and fixtures of each room group.
        {&P::MutiMOGrid52, 2, 0, 9999},
        {&P::MutiMOGrid52, 4, 0, 9999},
        {&P::MutiMOGrid52, 6, 0, 99999},
        {&P::MutiMOGrid52, 8, 0, 9999},
        {&P::MutiMOGrid52, 10, 0, 9999},
        {&P::MutiMOGrid52, 12, 0, 99999},
        {&P::MutiMOGrid52, 14, 0, 9999},
        {&P::MutiMOGrid52, 16, 0, 9999},
        {&P::MutiMOGrid52, 18, 0, 99999},
        // ⑤ common and outdoor lighting.
        {&P::MutiMOGrid53, 2, 0, 99999},
        {&P::MutiMOGrid53, 4, 0, 99999},
        {&P::MutiMOGrid53, 6, 0, 99999},
        {&P::MutiMOGrid53, 8, 0, 99999},
        // ⑤ the power list's units and a row's power (up to the power load), the trunk feeders'
        // current, cable size (the list's largest, 325 mm2), length and branches, the fire alarm
        // panels of a floor.
        {&P::MutiMOGrid54, 2, 0, 999},
        {&P::MutiMOGrid54, 3, 0, 299700},
        {&P::MutiMOGrid55, 5, 0, 1441978},
        {&P::MutiMOGrid55, 7, 0, 325},
        {&P::MutiMOGrid55, 8, 0, 9999999},
        {&P::MutiMOGrid55, 10, 0, 9999},
        {&P::MutiMOGridKaho, 1, 0, 19998},
        // The price grids: code, price class, price and factor.
        {&P::MutiMOGrid81, 0, 0, 9999},
        {&P::MutiMOGrid81, 1, 0, 40},
        {&P::MutiMOGrid81, 5, 0, 9999999},
        {&P::MutiMOGrid81, 6, 0, 9},
        {&P::MutiMOGrid82, 0, 0, 9999},
        {&P::MutiMOGrid82, 1, 0, 50},
        {&P::MutiMOGrid82, 5, 0, 9999999},
        {&P::MutiMOGrid82, 6, 0, 9},
    };
    for (const auto& [name, grid] : projectGrids())
        for (int col = 0; col < kGridLimitColumns + 2; ++col) {
            SCOPED_TRACE(std::string(name) + " column " + std::to_string(col));
            const Column* written = nullptr;
            for (const Column& c : columns)
                if (c.grid == grid && c.col == col) written = &c;
            const GridValueLimit* l = gridValueLimit(grid, col);
            ASSERT_EQ(l != nullptr, written != nullptr);
            if (!l) continue;
            EXPECT_EQ(l->least, written->least);
            EXPECT_EQ(l->most, written->most);
            EXPECT_EQ(gridCellLeast(grid, col), written->least);
        }

    // The number fields of the sanitary page.
    struct Field {
        const char* control;
        std::int64_t least, most;
    };
    const Field fields[] = {
        {"SaNumEdit1", 0, 999999},
        {"SaNmSuiryo", 0, 99999},
        {"SaNmJusui", 0, 99999},
        {"SaNmKoka", 0, 99999},
        {"SaNmYotei", 0, 9999},
        {"SaNmYosui", 0, 99999},
        {"SaNmPSet", 0, 99},
        {"SaNmKei", 0, 999},
        {"SaNmXkei", 0, 999},
        {"SaNmMai", 0, 14284},
        {"SaNmOsNaga", 0, 99999},
        {"SaNmOsMas", 0, 9999},
        {"SaNmUsNaga", 0, 99999},
        {"SaNmUsMas", 0, 9999},
        {"SaNmKoMas", 0, 9999999},
        {"SaNmKoJoint", 0, 9999999},
        {"SaNmGasRyoJ", 0, 1999999999},
        {"SaNmGasRyo", 0, 477783086},
        {"SaNmGasRitu", 0, 100},
        {"SaNmXbox1", 0, 999999},
        {"SaNmXSbox10", 0, 99999},
        {"SaNmXSbox11", 0, 99999},
        {"SaNmXyotei", 0, 9999},
        {"SaNumK", 0, 999999},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(eiseiFieldLeast(f.control), f.least) << f.control;
        EXPECT_EQ(eiseiFieldMax(f.control), f.most) << f.control;
    }
    // A tank's volume takes what its share of the largest daily use keeps within its field: the
    // daily use shown (99,999 x d / 99,999), and 99,999 below 1 m3 a day.
    for (const auto& [control, dailyUse, most] :
         {std::tuple{"SaNmJusui", 0, 99999}, std::tuple{"SaNmKoka", 50000, 50000},
          std::tuple{"SaNmJusui", 120000, 99999}})
        EXPECT_EQ(tankVolumeMax(control, dailyUse), most) << control << " " << dailyUse;

    // The floor table's cells by kind (a height in hundredths of a metre), the penthouse field,
    // the largest building and the least legal floor area.
    struct Floor {
        FloorCellKind kind;
        std::int64_t least, most;
        int decimals;
    };
    const Floor floorKinds[] = {{FloorCellKind::Height, 0, 9999, 2},
                                {FloorCellKind::Count, 0, 9999, 0},
                                {FloorCellKind::Area, 0, 30999, 0},
                                {FloorCellKind::Total, 0, 30999, 0},
                                {FloorCellKind::Other, 0, 0, 0}};
    for (const Floor& f : floorKinds) {
        SCOPED_TRACE(static_cast<int>(f.kind));
        const ValueRange r = floorCellRange(f.kind);
        EXPECT_EQ(r.low, f.least);
        EXPECT_EQ(r.high, f.most);
        EXPECT_EQ(r.decimals, f.decimals);
    }
    EXPECT_EQ(kPenthouseFieldMax, 9999);
    EXPECT_EQ(kLargestBuildingM2, 30999);
    EXPECT_EQ(kLeastLegalAreaM2, 10);

    // The figures of the materials: the records the price grids copy (500 to 780, 6500 to 6645)
    // take a price factor, a length factor or a rate of 9 and a price of 9,999,999 yen; the others,
    // and a catalogue's items, a labour factor of 99 and a list price of 9,999,999 yen.
    struct Material {
        bool electrical;
        MaterialField field;
        std::optional<int> code;
        std::int64_t least, most;
    };
    using F = MaterialField;
    const std::optional<int> item;
    const Material materials[] = {
        {false, F::Class, 1002, 0, 40},     {true, F::Class, 6761, 0, 50},
        {false, F::Class, item, 0, 40},     {false, F::Price, 1002, 0, 9999999},
        {false, F::Price, 660, 0, 9999999}, {false, F::Price, 671, 0, 9999999},
        {true, F::Price, 6618, 0, 9999999}, {true, F::Price, 6635, 0, 9999999},
        {true, F::Price, item, 0, 9999999}, {false, F::Factor, 499, 0, 99},
        {false, F::Factor, 500, 0, 9},      {false, F::Factor, 569, 0, 9},
        {false, F::Factor, 570, 0, 9},      {false, F::Factor, 593, 0, 9},
        {false, F::Factor, 650, 0, 9},      {false, F::Factor, 780, 0, 9},
        {false, F::Factor, 781, 0, 99},     {false, F::Factor, 1201, 0, 99},
        {false, F::Factor, item, 0, 99},    {true, F::Factor, 6499, 0, 99},
        {true, F::Factor, 6500, 0, 9},      {true, F::Factor, 6543, 0, 9},
        {true, F::Factor, 6572, 0, 9},      {true, F::Factor, 6573, 0, 9},
        {true, F::Factor, 6616, 0, 9},      {true, F::Factor, 6645, 0, 9},
        {true, F::Factor, 6646, 0, 99},     {true, F::Factor, item, 0, 99},
    };
    for (const Material& m : materials) {
        SCOPED_TRACE(::testing::Message()
                     << (m.electrical ? "electrical " : "mechanical ") << static_cast<int>(m.field)
                     << " at " << (m.code ? std::to_string(*m.code) : "an item"));
        const ValueRange r = materialFieldRange(m.electrical, m.field, m.code);
        EXPECT_EQ(r.low, m.least);
        EXPECT_EQ(r.high, m.most);
        if (m.code && priceGridCode(m.electrical, *m.code)) {
            EXPECT_EQ(m.field == F::Factor ? priceGridFactorMost(m.electrical, *m.code)
                                           : priceGridPriceMost(m.electrical, *m.code),
                      m.most);
        }
    }

    // The receiving line-up's sizes: a single-phase transformer up to 200 kVA, a three-phase one
    // up to 500 kVA, a capacitor up to 100 kvar.
    EXPECT_EQ(kTransformerKVA[kTr1SizeLast], 200);
    EXPECT_EQ(kTransformerKVA[kTr3SizeLast], 500);
    EXPECT_EQ(kCapacitorKvar[kSCSizeLast], 100);
    // A row of the power list is computed below 2,000 kW; a type's fixtures take 999,999.
    EXPECT_EQ(kPowerRowComputedBelowKw, 2000);
    EXPECT_EQ(kTypeFixturesMax, 999999);
}

// ---- typed values whose figures would leave their fields -------------------------------------

// An office of 9,999 rooms on the first floor. An airflow a room takes what keeps the
// group's fan count within its column whatever fan is chosen (2147483647 was taken, the count
// became 85,890,760,065 and the open refused the file); the toilets and their airflow likewise.
// At their largest the counts stay in range, and the project saves and opens.
TEST(ValueDomains, AnAirflowOrAToiletCountTakesWhatKeepsTheFanCountsInRange) {
    ProjectSite w;
    Project p = w.newProject(UseJimusho);
    const int row = rowOf(p.MutiMOGrid2, 0, "1F");
    ASSERT_GT(row, 0);
    typeFloorCell(p, 5, row, "27000");
    typeFloorCell(p, 4, row, "9999");
    ASSERT_TRUE(w.leaveFloors(p));
    {
        KuchoPage k(p);
        const std::int64_t airflow = k.cellMax(42, 3, row);
        EXPECT_EQ(airflow, 200 * (99999 / 9999));  // the least fan's 200 m3/h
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

// A lighting or power load in kW takes what keeps the transformers and capacitors the page
// proposes for it within their fields: 999 units of 200 kVA hold 199,800 kW of lighting, 999 of
// 300 kVA (and of 100 kvar) 299,700 kW of power. A load per m2 takes what keeps the load it sets
// within the load's: on the 8,000 m2 office Round(8 x 24,975) = 199,800, on 10 m2 Round(199,800.5)
// = 199,800 (halves to even). At their largest the page's figures stay in their fields and the run
// generates.
TEST(ValueDomains, ALoadTakesWhatKeepsItsFiguresInTheirFields) {
    ProjectSite w;
    Project p = w.newProject(UseJimusho);
    p.outline.Et_HoMen = "8000";
    EXPECT_EQ(denkiValueMax(p, DenkiValue::DenKW), 199800);
    EXPECT_EQ(denkiValueMax(p, DenkiValue::DenWm2), 24975);
    EXPECT_EQ(denkiValueMax(p, DenkiValue::DouKW), 299700);
    EXPECT_EQ(denkiValueMax(p, DenkiValue::DouWm2), 37462);  // 8 x 37,463 is 299,704 kW
    p.outline.Et_HoMen = "10";
    EXPECT_EQ(denkiValueMax(p, DenkiValue::DenKW), 199800);
    EXPECT_EQ(denkiValueMax(p, DenkiValue::DenWm2), 19980050);
    p.outline.Et_HoMen = "8000";
    {
        DenkiPage d(p, w.ui);
        d.FormShow();
        d.showTab(tabHiki);
        d.SaNumDenChange(199800);
        EXPECT_EQ(d.c.DenWm2, 24975);
        for (int su : {d.c.Tr1SuA, d.c.Tr1SuB, d.c.Tr1SuC, d.c.Tr1SuD}) EXPECT_LE(su, 999);
        EXPECT_EQ(d.c.Tr1SuA, 999);  // 200 kVA x Ceil(199,800 / 200)
        d.SaNumDouChange(299700);
        for (int su :
             {d.c.Tr3SuA, d.c.Tr3SuB, d.c.Tr3SuC, d.c.Tr3SuD, d.c.SCSuA, d.c.SCSuB, d.c.SCSuC})
            EXPECT_LE(su, 999);
        EXPECT_EQ(d.c.Tr3SuA, 999);  // 300 kVA x Ceil(299,700 / 300)
        d.LaEditDenChange(24975);
        EXPECT_EQ(d.c.DenKW, 199800);
        d.FormDestroy();
    }
    EXPECT_EQ(electricalRefusal(w, p), "");
}

// A count of the receiving line-up beyond its field, as an older project brings it, is named by
// the run by its row and the size chosen beside it, as the page shows them (it was named "1φTr A
// の台数", which no field is called).
TEST(ValueDomains, ATransformerCountIsNamedAsThePageShowsIt) {
    ProjectSite w;
    Project p = w.newProject(UseJimusho);
    p.DenkiRec.QBUmu = 1;
    p.DenkiRec.Tr1SizeA = 5;
    p.DenkiRec.Tr1SuA = 1000;
    EXPECT_EQ(electricalRefusal(w, p),
              "⑤ 引込・受変電 の「1φTr 200 kVA の台数」の値 1,000 が大きすぎます (999 まで)。");
}

// The materials page's masters take the figures that the price grids of a new project, copied from
// them, the breakdown runs and the open take: a price class within the run's classes; a list price
// of 9,999,999 yen; a labour factor of 99 man-days a unit. The records the price grids copy (codes
// 500 to 780, 6500 to 6645) take what their rows take: a price factor (掛率) 9, the length factors
// (593, 6572, 6573) 9, a rate 9, a labour unit price, a price a unit or an amount taken once (6635
// 受電 試験･検査費) 9,999,999 yen. The labour factor 999 typed into the price factor record 532
// made every project after it fail its generation; it is refused where it is typed. The largest
// each takes gives a new project that generates, saves and opens.
TEST(ValueDomains, TheMastersTakeWhatTheirProjectsOpenWith) {
    const std::optional<int> material = 1002, factorRow = 532, catalogueItem;
    struct Case {
        bool electrical;
        MaterialField field;
        std::optional<int> code;
        const char* text;
        const char* refusal;
    };
    using F = MaterialField;
    const Case cases[] = {
        {false, F::Class, material, "41", "値が大きすぎます (40 まで)"},
        {true, F::Class, 6761, "51", "値が大きすぎます (50 まで)"},
        {false, F::Class, material, "-1", "値が範囲外です (0～40)"},
        {false, F::Class, material, "40", ""},
        {false, F::Price, material, "3000000000", "値が大きすぎます (9,999,999 まで)"},
        {false, F::Price, material, "9999999", ""},
        // A price keeps four decimals: a fifth is refused, not rounded away.
        {false, F::Price, material, "100.1234", ""},
        {false, F::Price, material, "100.12345", "小数は 4 桁までしか入力できません"},
        {false, F::Price, catalogueItem, "0.00005", "小数は 4 桁までしか入力できません"},
        {false, F::Factor, material, "1000000", "値が大きすぎます (99 まで)"},
        {false, F::Factor, material, "999", "値が大きすぎます (99 まで)"},
        {false, F::Factor, material, "99", ""},
        {false, F::Factor, catalogueItem, "99", ""},
        // A labour factor keeps four decimals, as a price does, in a catalogue and a master; a
        // price factor as many as are typed.
        {false, F::Factor, catalogueItem, "1.1234", ""},
        {false, F::Factor, catalogueItem, "1.12345", "小数は 4 桁までしか入力できません"},
        {true, F::Factor, catalogueItem, "0.00001", "小数は 4 桁までしか入力できません"},
        {false, F::Factor, material, "98.12345", "小数は 4 桁までしか入力できません"},
        {false, F::Factor, factorRow, "0.987654321098765", ""},
        {false, F::Factor, factorRow, "999", "値が大きすぎます (9 まで)"},
        {true, F::Factor, 6532, "9.5", "値が大きすぎます (9 まで)"},
        {false, F::Factor, factorRow, "9", ""},
        {false, F::Factor, 593, "9", ""},
        {false, F::Factor, 593, "10", "値が大きすぎます (9 まで)"},
        {true, F::Factor, 6572, "9", ""},
        {true, F::Factor, 6573, "9", ""},
        {true, F::Factor, 6573, "9.01", "値が大きすぎます (9 まで)"},
        {false, F::Factor, 650, "10", "値が大きすぎます (9 まで)"},
        {true, F::Factor, 6641, "9", ""},
        {false, F::Price, 660, "10000000", "値が大きすぎます (9,999,999 まで)"},
        {true, F::Price, 6618, "9999999", ""},
        {true, F::Price, 6635, "9999999", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + (c.code ? std::to_string(*c.code) : "an item"));
        EXPECT_EQ(materialValueRefusal(c.electrical, c.field, c.code, c.text), c.refusal);
    }

    ProjectSite w;
    w.dm.OpenZaiM();
    Table& m = w.dm.DSetZaiM;
    for (m.first(); !m.eof(); m.next()) {
        const int code = m.field("code").asInteger();
        if (code != 519 && code != 660 && code != 532 && code != 1002) continue;
        m.edit();
        if (code == 519) m.field("cd").setInteger(40);
        if (code == 660) m.field("ltan").setCurrency(Currency::fromInt(9999999));
        if (code == 532) m.field("lbu").setFloat(9);
        if (code == 1002) m.field("lbu").setFloat(99);
        m.post();
    }
    w.dm.CloseZaiM();
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        Project p = w.newProject(use);
        EXPECT_EQ(p.MutiMOGrid81.cell(G82_cd, rowOf(p.MutiMOGrid81, G82_code, "519")), "40");
        EXPECT_EQ(p.MutiMOGrid81.cell(G82_bu, rowOf(p.MutiMOGrid81, G82_code, "532")), "9");
        EXPECT_EQ(w.generationWords(p), std::vector<std::string>{});
        EXPECT_EQ(w.saveAndOpen(p), "");
    }
}

}  // namespace
}  // namespace ravelo::test
