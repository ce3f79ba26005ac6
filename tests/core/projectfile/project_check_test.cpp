// Opening a project checks every value it stores against what its page takes and its rules can
// carry: a project file damaged so that it still decodes (one flipped bit turns a stored count into
// a believable larger one) is refused, naming the value, and the current project stays as it was.
#include "core/projectfile/project_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/derived_values.h"
#include "core/autoset/electrical.h"
#include "core/autoset/typing_limits.h"
#include "core/model/floor_values.h"
#include "core/model/outline_steps.h"
#include "core/model/value_limits.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/projectfile/project_file.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "tests/core/support/beyond_tables.h"
#include "tests/core/support/both_runs.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/golden_breakdown.h"
#include "tests/core/support/grid_rows.h"
#include "tests/core/support/largest_project.h"
#include "tests/core/support/project_parts.h"
#include "tests/core/support/project_site.h"
#include "tests/core/support/recording_ui.h"
#include "tests/core/support/save_tag.h"

namespace ravelo::test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The open as the program runs it (over the new project of the file's use), on a data folder with
// its tables and a folder for project files.
struct Workplace : ProjectSite {
    // Saves `p` as `name` and opens it over a new project of its use: the open's outcome, and the
    // opened project in `opened`; the open's last message in `said`.
    OpenOutcome saveAndOpen(const Project& p, const std::string& name, Project& opened,
                            std::string& said) {
        const fs::path file = files / name;
        EXPECT_TRUE(saveProject(p, dm, ui, file));
        return open(file, p.use(), opened, said);
    }
};

// A floor-table cell given its new text at once, then the edit handled as step ② handles it.
void setFloorCell(Project& p, int col, int row, const std::string& text) {
    p.floorGrid().setCell(col, row, text);
    floorCellTyped(p, col, row, text);
}

// A use type chosen in a floor-table cell and the cell left, as step ② takes it.
void chooseFloorUse(Project& p, int col, int row, const std::string& type) {
    floorGridGetEditText(p, col, row);
    setFloorCell(p, col, row, type);
    floorGridSelectCell(p, col, row);
}

// One value of each page beyond what the page takes or its rules can carry, saved (the writer
// stores what it is given) and opened over another project: the open is refused with the value
// named as its page shows it, and the project that was open, and its working breakdowns, stay.
TEST(ProjectCheck, AStoredValueBeyondWhatItsPageTakesRefusesTheOpen) {
    // The cell of the row `key` changed.
    auto cell = [](GridData& g, int keyCol, const char* key, int col, const char* text) {
        g.setCell(col, rowOf(g, keyCol, key), text);
    };
    struct Case {
        const char* what;
        int use;
        // Changes the project and gives what the refusal names.
        std::function<std::string(Project&)> change;
    };
    const Case cases[] = {
        {"outline", UseJimusho,
         [](Project& p) {
             p.outline.Et_HoMen = "40000";
             return std::string(
                 "「①物件概要 法延床面積」の値 40,000 が大きすぎます (30,999 まで)。");
         }},
        {"floor table", UseJimusho,
         [&](Project& p) {
             cell(p.MutiMOGrid2, 0, "1F", 5, "123456");
             return std::string(
                 "② 面積概要 の 1F「面積計 1 [m2]」の値が大きすぎます (30,999 まで)。");
         }},
        {"sanitary field below 0", UseJutaku,
         [](Project& p) {
             p.KyuhaiRec.Yotei = -1;
             return std::string(
                 "③ 給水 の「給水ポンプの揚程 [m]」の値 -1 が範囲外です (0～9,999)。");
         }},
        {"air-conditioning grid", UseJimusho,
         [&](Project& p) {
             cell(p.MutiMOGrid44, 0, "1F", 3, "12a");
             return std::string(
                 "④ 空調(専有部分) の 1F「負荷 w/m2」の値 12a が数値ではありません。");
         }},
        {"electrical field", UseJimusho,
         [](Project& p) {
             p.DenkiRec.DenWm2 = 1000000000;
             return std::string(
                 "⑤ 引込・受変電 の「電灯負荷 [w/m2]」の値 1,000,000,000 が大きすぎます "
                 "(19,980,050 まで)。");
         }},
        {"electrical count below 0", UseJutaku,
         [](Project& p) {
             p.DenkiRec.Tr1SuA = -1;
             return std::string(
                 "⑤ 引込・受変電 の「1φTr (1 つ目) の台数」の値 -1 が範囲外です (0～999)。");
         }},
        // Each value of step ⑤ named by the tab that shows it.
        {"electrical field of the telephone tab", UseJimusho,
         [](Project& p) {
             p.DenkiRec.TELsu1 = 100000;
             return std::string(
                 "⑤ 電話･TV･LAN の「(床付器具 対応) TELｱｳﾄﾚｯﾄ数 [個]」の値 100,000 が大きすぎ"
                 "ます (99,999 まで)。");
         }},
        {"electrical field of the fire-alarm tab", UseJutaku,
         [](Project& p) {
             p.DenkiRec.KaSa2J = 1000000;
             return std::string(
                 "⑤ 防災 の「住戸 差動式2種」の値 1,000,000 が大きすぎます (999,999 まで)。");
         }},
        {"electrical field of the lightning tab", UseJimusho,
         [](Project& p) {
             p.DenkiRec.MuNe = 100000;
             return std::string(
                 "⑤ 避雷針 の「棟上げ導体長さ [ｍ]」の値 100,000 が大きすぎます (99,999 まで)。");
         }},
        {"electrical grid", UseJimusho,
         [&](Project& p) {
             cell(p.MutiMOGrid53, 0, "1F", 2, "100000");
             return std::string(
                 "⑤ 照明(共用) の 1F「廊下･ELVﾎｰﾙ･ﾄｲﾚ等 の台数」の値 100,000 が大きすぎます "
                 "(99,999 まで)。");
         }},
        {"price grid", UseJimusho,
         [&](Project& p) {
             cell(p.MutiMOGrid82, G82_code, "6640", G82_bu, "10");
             return std::string(
                 "【材料ﾃﾞｰﾀ】 電気データ操作 の 6640「歩掛 [掛率]」の値 10 が大きすぎます (9 "
                 "まで)。");
         }},
        // A count is a whole number, as where it is typed.
        {"a decimal in a count cell", UseJimusho,
         [&](Project& p) {
             cell(p.MutiMOGrid33, 0, "1F", 2, "2.5");
             return std::string(
                 "③ 衛生器具(共用) の 1F「女性 [組]」の値 2.5 が整数ではありません。");
         }},
        // A load per m2 takes what keeps its load, Round(1,990 m2 x w / 1000), within 199,800 kW
        // (100,402 w/m2 give 199,799.98 kW), as typing does.
        {"a load per m2 beyond its load on the floor area", UseJimusho,
         [](Project& p) {
             EXPECT_EQ(p.outline.Et_HoMen, "1990.00");
             p.DenkiRec.DenWm2 = 19980050;
             return std::string(
                 "⑤ 引込・受変電 の「電灯負荷 [w/m2]」の値 19,980,050 が大きすぎます "
                 "(100,402 まで)。");
         }},
        // A unit power is an item of the page's list, or what the rules write into its row: a
        // pump's row its pump's power (the new housing project's supply pump gives 2.2 kW), or 0.
        {"a unit power off its list", UseJutaku,
         [](Project& p) {
             p.MutiMOGrid54.setCell(G54_KW, 2, "0.45");
             return std::string(
                 "⑤ 動力 の 雑ﾎﾟﾝﾌﾟ 1「電気容量 [ kw ]」の値 0.45 は一覧にありません。");
         }},
        {"the supply pump's row at another power than its pump's", UseJutaku,
         [](Project& p) {
             p.MutiMOGrid54.setCell(G54_KW, 1, "299700");
             p.MutiMOGrid54.setCell(G54_Su, 1, "999");
             return std::string(
                 "⑤ 動力 の 給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ「電気容量 [ kw ]」の値 299,700 が ③ 給水 の 給水ポンプ "
                 "(仕様「受水槽式 40A 2.2kw」) の出力 2.2 と合いません (この値か 0 です)。");
         }},
        // The office's air-conditioning row takes the whole kW the rules write: 299,700 kW x 999
        // units total 299,400,300 kW, which the open derives and refuses (the row takes 299,700).
        {"a row of the power list that totals beyond its column", UseJimusho,
         [](Project& p) {
             p.MutiMOGrid54.setCell(G54_KW, 8, "299700");
             p.MutiMOGrid54.setCell(G54_Su, 8, "999");
             return std::string(
                 "⑤ 動力 の 空調機器類「容量計 [ kw ]」の値 299,400,300 が大きすぎます (299,700 "
                 "まで)。");
         }},
        // Two rows within their column, 200,000 kW each, total beyond the power load.
        {"the power list's total beyond the power load", UseJimusho,
         [](Project& p) {
             GridData& g = p.MutiMOGrid54;
             long double others = 0;
             for (int r = 1; r < g.rowCount(); ++r)
                 if (r != 8 && r != 9) others += leadingFloat(g.cell(G54_KWKei, r));
             for (const int r : {8, 9}) {
                 g.setCell(G54_KW, r, "200000");
                 g.setCell(G54_Su, r, "1");
             }
             return "⑤ 動力 の「動力容量計 [kw]」の値 " + formatGeneral(others + 400000) +
                    " が大きすぎます (299,700 まで)。";
         }},
    };
    Workplace w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project saved = w.newProject(c.use);
        const std::string reason = c.change(saved);
        const fs::path file = w.files / (std::string("damaged") + std::to_string(c.use) + ".qvt");
        w.writeProjectFile(saved, file);

        Project current = w.newProject(UseJimusho + UseJutaku - c.use);
        current.outline.Et_Bkn = "今の物件";
        const Project before = current;
        const int rowsBefore = w.dm.DSetUchiDen.recordCount();
        w.ui.messages.clear();
        EXPECT_EQ(openProject(current, w.dm, w.ui, file, w.callbacks()), OpenOutcome::Failed);
        EXPECT_EQ(w.ui.messages, std::vector<std::string>{
                                     "物件ファイルを読み込めませんでした。\r\n" + file.string() +
                                     ": " + reason + "\r\n現在の物件は変更されていません。"});
        EXPECT_EQ(differingParts(current, before), "");
        EXPECT_EQ(w.dm.DSetUchiDen.recordCount(), rowsBefore);
    }
}

// The floor totals of the quantities table, which step ② derives from its floor table, are derived
// again when a project opens: one bit of the stored area of the 3LDK dwellings flipped in the
// file's bytes (1F 314 m2 and 2F to 8F 366 m2 each, 2,876 m2, became 16,780,092 m2, and the
// breakdowns priced the larger area) opens with the area the floor table gives.
TEST(ProjectCheck, AFlippedBitOfTheFloorTotalsIsDerivedAgain) {
    Workplace w;
    const Project saved = w.newProject(UseJutaku);
    constexpr int k3LDK = 2;
    ASSERT_EQ(saved.SuryoTbl[SuryoYotoMen][k3LDK], 2876);
    const fs::path file = w.files / "flipped.qvt";
    ASSERT_TRUE(saveProject(saved, w.dm, w.ui, file));
    const std::string bytes = ravelo::test::withoutSaveTag(readAll(file));
    Project flipped = saved;
    flipped.SuryoTbl[SuryoYotoMen][k3LDK] ^= 1 << 24;
    ASSERT_EQ(flipped.SuryoTbl[SuryoYotoMen][k3LDK], 16780092);
    const std::string other = encodeProjectFile(flipped);
    ASSERT_EQ(other.size(), bytes.size());
    int differing = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) differing += bytes[i] != other[i];
    ASSERT_EQ(differing, 1);
    writeAll(file, other);

    Project current = w.newProject(UseJimusho);
    EXPECT_EQ(openProject(current, w.dm, w.ui, file, w.callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(current.SuryoTbl[SuryoYotoMen][k3LDK], 2876);
    EXPECT_EQ(current.SuryoTbl, saved.SuryoTbl);
}

// What the program itself stores opens again: the sample projects, and the largest outline with
// its sample plan, its proposals and every value of the electrical page at the limit typing takes;
// and both loads at their limit with the loads per m2 the page shows beside them, which on 30,001
// m2 lie one past what typing takes (199,800 kW give 6,660 w/m2, Round(30,001 x 6,660 / 1000) =
// 199,807 kW; typing stops at 6,659). (The proof that every input the pages take at its limit
// saves and opens again is the limit-driving test of the domains.)
TEST(ProjectCheck, WhatTheProgramStoresOpensAgain) {
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        Workplace w;
        EXPECT_EQ(projectValueFault(w.newProject(use)), "");
        LargestProject lp(RAVELO_DEFAULT_KOV_DATA, use);
        Project& p = lp.project;
        EXPECT_EQ(projectValueFault(p), "");
        auto opens = [&] {
            const fs::path file = w.files / "largest.qvt";
            ASSERT_TRUE(saveProject(p, w.dm, w.ui, file));
            Project current = w.newProject(use);
            w.ui.messages.clear();
            EXPECT_EQ(openProject(current, w.dm, w.ui, file, w.callbacks()), OpenOutcome::Opened)
                << (w.ui.messages.empty() ? "" : w.ui.messages[0]);
        };
        for (int i = 0; i < kDenkiValueCount; ++i) {
            const auto v = static_cast<DenkiValue>(i);
            p.DenkiRec.*denkiValueLimit(v).field = static_cast<int>(denkiValueMax(p, v));
        }
        EXPECT_EQ(projectValueFault(p), "");
        opens();
        p.outline.Et_HoMen = "30001";
        p.DenkiRec.DenKW = 199800;
        p.DenkiRec.DouKW = 299700;
        SetJuhen(p);
        EXPECT_EQ(p.DenkiRec.DenWm2, 6660);
        EXPECT_EQ(denkiValueMax(p, DenkiValue::DenWm2), 6659);
        opens();
    }
}

// Every column with a limit of its own, in every grid that has one, is checked when a project
// opens: a value one beyond what the column's cells can carry refuses the open, naming the grid's
// page, the cell and the limit as the page shows them; the limit itself is taken.
TEST(ProjectCheck, EveryLimitedColumnOfEveryGridIsChecked) {
    struct Case {
        int use;
        ProjectGrid grid;
        int col;
        std::int64_t most;  // the largest value a stored cell may hold
        const char* refusal;
    };
    // The first row of each grid of a new project: the housing grids' 4LDK住戸, the floor lists'
    // 1F, the power list's supply pump, the price grids' first code.
    const char* large = "が大きすぎます";
    const Case cases[] = {
        {UseJutaku, &Project::MutiMOGrid51, 1, 999999,
         "⑤ 住戸概要 の 4LDK住戸「住戸数 [戸]」の値 1,000,000"},
        {UseJutaku, &Project::MutiMOGrid51, 6, 9999,
         "⑤ 住戸概要 の 4LDK住戸「和室 照明 / (他 用途照明) の台数」の値 10,000"},
        {UseJutaku, &Project::MutiMOGrid51, 10, 9999,
         "⑤ 住戸概要 の 4LDK住戸「廊下･便所 洗面 照明 の台数」の値 10,000"},
        {UseJutaku, &Project::MutiMOGrid51b, 1, 999999,
         "⑤ 住戸概要 の 4LDK住戸「住戸数 [戸]」の値 1,000,000"},
        {UseJutaku, &Project::MutiMOGrid51b, 2, 9,
         "⑤ 住戸概要 の 4LDK住戸「一般ｺﾝｾﾝﾄ [ヶ/部屋]」の値 10"},
        {UseJutaku, &Project::MutiMOGrid51b, 3, 99,
         "⑤ 住戸概要 の 4LDK住戸「ｴｱｺﾝｺﾝｾﾝﾄ [ヶ/住戸]」の値 100"},
        {UseJutaku, &Project::MutiMOGrid51b, 4, 99,
         "⑤ 住戸概要 の 4LDK住戸「TV端子 [ヶ/住戸]」の値 100"},
        {UseJutaku, &Project::MutiMOGrid51b, 5, 99,
         "⑤ 住戸概要 の 4LDK住戸「TEL端子 [ヶ/住戸]」の値 100"},
        {UseJimusho, &Project::MutiMOGrid52, 2, 9999, "⑤ 照明(専有部) の 1F「室 数」の値 10,000"},
        {UseJimusho, &Project::MutiMOGrid52, 4, 9999,
         "⑤ 照明(専有部) の 1F「照度 [Lx]」の値 10,000"},
        {UseJimusho, &Project::MutiMOGrid52, 6, 99999,
         "⑤ 照明(専有部) の 1F「合計 台数」の値 100,000"},
        {UseJimusho, &Project::MutiMOGrid52, 8, 9999, "⑤ 照明(専有部) の 1F「室 数」の値 10,000"},
        {UseJimusho, &Project::MutiMOGrid52, 10, 9999,
         "⑤ 照明(専有部) の 1F「照度 [Lx]」の値 10,000"},
        {UseJimusho, &Project::MutiMOGrid52, 12, 99999,
         "⑤ 照明(専有部) の 1F「合計 台数」の値 100,000"},
        {UseJimusho, &Project::MutiMOGrid52, 14, 9999, "⑤ 照明(専有部) の 1F「室 数」の値 10,000"},
        {UseJimusho, &Project::MutiMOGrid52, 16, 9999,
         "⑤ 照明(専有部) の 1F「照度 [Lx]」の値 10,000"},
        {UseJimusho, &Project::MutiMOGrid52, 18, 99999,
         "⑤ 照明(専有部) の 1F「合計 台数」の値 100,000"},
        {UseJutaku, &Project::MutiMOGrid53, 2, 99999,
         "⑤ 照明(共用) の 1F「ELVﾎｰﾙ･廊下･WC等 の台数」の値 100,000"},
        {UseJimusho, &Project::MutiMOGrid53, 4, 99999,
         "⑤ 照明(共用) の 1F「機械室･倉庫･他 の台数」の値 100,000"},
        {UseJutaku, &Project::MutiMOGrid53, 6, 99999,
         "⑤ 照明(共用) の 1F「外灯 (ﾎﾟｰﾙ型) の台数」の値 100,000"},
        {UseJimusho, &Project::MutiMOGrid53, 8, 99999,
         "⑤ 照明(共用) の 1F「庭 園 灯 の台数」の値 100,000"},
        {UseJutaku, &Project::MutiMOGrid54, G54_Su, 999,
         "⑤ 動力 の 給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ「機器数 [台･組･1式]」の値 1,000"},
        // A row's power is at most the power load: 999 transformers of 300 kVA.
        {UseJimusho, &Project::MutiMOGrid54, G54_KWKei, 299700,
         "⑤ 動力 の 給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ「容量計 [ kw ]」の値 299,701"},
        {UseJimusho, &Project::MutiMOGridKaho, GKaho_Sogo, 19998,
         "⑤ 防災 の 1F「総合盤等 [ 面 ]」の値 19,999"},
        {UseJutaku, &Project::MutiMOGrid31, 1, 999999,
         "③ 住戸器具 の 4LDK住戸「住戸数 (ｾｯﾄ数)」の値 1,000,000"},
        {UseJutaku, &Project::MutiMOGrid81, G82_tan, 9999999,
         "【材料ﾃﾞｰﾀ】 機械データ操作 の 500「単 価 [円]」の値 10,000,000"},
        {UseJimusho, &Project::MutiMOGrid81, G82_bu, 9,
         "【材料ﾃﾞｰﾀ】 機械データ操作 の 500「歩掛 [掛率]」の値 10"},
        {UseJutaku, &Project::MutiMOGrid82, G82_tan, 9999999,
         "【材料ﾃﾞｰﾀ】 電気データ操作 の 6500「単 価 [円]」の値 10,000,000"},
        {UseJimusho, &Project::MutiMOGrid82, G82_bu, 9,
         "【材料ﾃﾞｰﾀ】 電気データ操作 の 6500「歩掛 [掛率]」の値 10"},
    };
    Workplace w;
    const Project samples[] = {w.newProject(UseJutaku), w.newProject(UseJimusho)};
    for (const Case& c : cases) {
        Project p = samples[c.use == UseJimusho ? 1 : 0];
        GridData& g = p.*c.grid;
        const std::string refusal =
            std::string(c.refusal) + " " + large + " (" + limitText(c.most) + " まで)。";
        SCOPED_TRACE(refusal);
        ASSERT_LT(g.fixedRows(), g.rowCount());
        g.setCell(c.col, g.fixedRows(), std::to_string(c.most));
        EXPECT_EQ(projectValueFault(p), "");
        g.setCell(c.col, g.fixedRows(), std::to_string(c.most + 1));
        EXPECT_EQ(projectValueFault(p), refusal);
    }
}

// Every field of step ① the project file stores is checked when a project opens, each against its
// own range: a value beyond it refuses the open, naming the field as step ① shows it (the long side
// up to the longest the proposal gives: 30,999 m2 on one floor x 1.15 / 13 = 2,742 m).
TEST(ProjectCheck, EveryOutlineFieldIsCheckedAgainstItsOwnRange) {
    struct Case {
        std::string OutlineValues::*field;
        const char* text;
        const char* refusal;
    };
    const Case cases[] = {
        {&OutlineValues::Et_HoMen, "31000",
         "「①物件概要 法延床面積」の値 31,000 が大きすぎます (30,999 まで)。"},
        {&OutlineValues::Et_Ukai, "16",
         "「①物件概要 階数 (地上)」の値 16 が大きすぎます (15 まで)。"},
        {&OutlineValues::Et_Ukai, "0", "「①物件概要 階数 (地上)」の値 0 が範囲外です (1～15)。"},
        {&OutlineValues::Et_Gkai, "2", "「①物件概要 階数 (地下)」の値 2 が大きすぎます (1 まで)。"},
        {&OutlineValues::Et_sikiMen, "90001",
         "「①物件概要 敷地面積」の値 90,001 が大きすぎます (90,000 まで)。"},
        {&OutlineValues::Et_sikiMen, "19",
         "「①物件概要 敷地面積」の値 19 が範囲外です (20～90,000)。"},
        {&OutlineValues::Et_ChoHen, "100000",
         "「①物件概要 建物長辺長さ」の値 100,000 が大きすぎます (2,742 まで)。"},
        {&OutlineValues::Et_TanHen, "201",
         "「①物件概要 建物短辺長さ」の値 201 が大きすぎます (200 まで)。"},
        {&OutlineValues::Et_TanHen, "2",
         "「①物件概要 建物短辺長さ」の値 2 が範囲外です (3～200)。"},
        {&OutlineValues::Et_noki, "61",
         "「①物件概要 建物の軒高」の値 61 が大きすぎます (60 まで)。"},
        {&OutlineValues::Et_EVsu, "101",
         "「①物件概要 ｴﾚﾍﾞｰﾀｰ台数」の値 101 が大きすぎます (100 まで)。"},
        {&OutlineValues::Et_PKsu, "1001",
         "「①物件概要 機械駐車台数」の値 1,001 が大きすぎます (1,000 まで)。"},
    };
    Workplace w;
    const Project sample = w.newProject(UseJutaku);
    for (const Case& c : cases) {
        Project p = sample;
        p.outline.*c.field = c.text;
        EXPECT_EQ(projectValueFault(p), c.refusal);
    }
}

// A saved project file holding a value no page holds is refused, naming the value and its cell as
// the page shows it, and the current project stays as it was.
TEST(ProjectCheck, WhatNoPageHoldsIsRefusedNamingItsCell) {
    struct Case {
        const char* what;
        int use;
        std::function<void(Project&)> change;
        const char* refusal;
    };
    const Case cases[] = {
        {"drain basins beyond their field's 9,999", UseJutaku,
         [](Project& p) { p.KyuhaiRec.OsMas = 2147483647; },
         "③ 排水 の「雑汚水 排水桝数 [ヶ所]」の値 2,147,483,647 が大きすぎます (9,999 まで)。"},
        {"a water heater no list offers", UseJutaku,
         [](Project& p) { p.MutiMOGrid36.setCell(2, 1, "-"); },
         "③ 給湯・ガス配管 の 4LDK住戸「機  種」の値 - は一覧にありません。"},
        {"a dwelling fixture no list offers", UseJutaku,
         [](Project& p) { p.MutiMOGrid31.setCell(2, 1, "-5"); },
         "③ 住戸器具 の 4LDK住戸「住戸便器」の値 -5 は一覧にありません。"},
        {"a common fixture no list offers", UseJimusho,
         [](Project& p) { p.MutiMOGrid33.setCell(1, 1, "99999999"); },
         "③ 衛生器具(共用) の 1F「洋風便器 仕様 (男女共)」の値 99999999 は一覧にありません。"},
        {"a unit power below 0", UseJutaku,
         [](Project& p) { p.MutiMOGrid54.setCell(G54_KW, 2, "-2147483649"); },
         "⑤ 動力 の 雑ﾎﾟﾝﾌﾟ 1「電気容量 [ kw ]」の値 -2147483649 が範囲外です (0～22)。"},
        {"a pump's row below 0", UseJutaku,
         [](Project& p) { p.MutiMOGrid54.setCell(G54_KW, 1, "-2147483649"); },
         "⑤ 動力 の 給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ「電気容量 [ kw ]」の値 -2147483649 が ③ 給水 の 給水ポンプ "
         "(仕様「受水槽式 40A 2.2kw」) の出力 2.2 と合いません (この値か 0 です)。"},
        {"a unit power in full-width figures", UseJimusho,
         [](Project& p) { p.MutiMOGrid54.setCell(G54_KW, 1, "１２"); },
         "⑤ 動力 の 給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ「電気容量 [ kw ]」の値 １２ が数値ではありません。"},
        {"a control character in the dwelling outlets", UseJutaku,
         [](Project& p) { p.MutiMOGrid51b.setCell(G51b_Madori, 1, "3LDK\x01"); },
         "⑤ 住戸概要 の 1 行目「住戸 間取り」の値に使えない文字があります。"},
        {"a floor label in full-width figures", UseJutaku,
         [](Project& p) { p.MutiMOGrid1.setCell(0, 1, "１"); },
         "② 面積概要 の 1 行目「階」の値 １ が、この行の階 1F と合いません。"},
        {"a project name longer than its field", UseJutaku,
         [](Project& p) { p.outline.Et_Bkn = std::string(41, 'A'); },
         "「①物件概要 物件名」の値が長すぎます (40 文字まで)。"},
        {"a line break in a text of the settings", UseJutaku,
         [](Project& p) { p.KyuhaiRec.PumpSiyo = "40φ\n1.5kW"; },
         "「③給排水 給水 給水ポンプの仕様」の値に使えない文字があります。"},
        {"a transfer edit no list offers", UseJutaku,
         [](Project& p) { p.KyuhaiRec.KyutoText = "1234 給湯器"; },
         "「③給排水 給湯・ガス配管 転写する給湯器」の値 1234 給湯器 は一覧にありません。"},
        {"a place no drop list offers", UseJimusho,
         [](Project& p) { p.MutiMOGrid44.setCell(16, 1, "屋根"); },
         "④ 空調(専有部分) の 1F「室外機 置場所」の値 屋根 は一覧にありません。"},
        {"a penthouse below 0", UseJutaku, [](Project& p) { p.outline.SaNumPH = "-5"; },
         "「②面積概要 塔屋面積」の値 -5 が範囲外です (0～9,999)。"},
        {"both building types", UseJutaku, [](Project& p) { p.outline.RBtn_2 = true; },
         "「①物件概要 建物のタイプ (片廊下ﾀｲﾌﾟ)」と「①物件概要 建物のタイプ (階段室ﾀｲﾌﾟ)」の"
         "両方が選ばれています (どちらか一方です)。"},
        {"no building type", UseJimusho, [](Project& p) { p.outline.RBtn_1 = false; },
         "「①物件概要 建物のタイプ (片廊下ﾀｲﾌﾟ)」と「①物件概要 建物のタイプ (階段室ﾀｲﾌﾟ)」の"
         "どちらも選ばれていません (どちらか一方です)。"},
        {"an office fixtures' total that is no number", UseJimusho,
         [](Project& p) { p.KyuhaiRec.KiguSu[1] = "abc"; },
         "「③給排水 衛生器具(共用) 集計 洋風便器」の値 abc が数値ではありません。"},
        {"a price grid's code below its master's", UseJutaku,
         [](Project& p) { p.MutiMOGrid81.setCell(G82_code, 1, "-1"); },
         "【材料ﾃﾞｰﾀ】 機械データ操作 の 1 行目「code」の値 -1 が範囲外です (0～9,999)。"},
        {"a site of 300 characters", UseJutaku,
         [](Project& p) { p.outline.Et_Basyo = std::string(300, 'A'); },
         "「物件ファイルの 建設場所 (画面に表示されない項目)」の値が長すぎます (40 文字まで)。"},
        {"a dwelling type no floor table counts", UseJutaku,
         [](Project& p) {
             p.MutiMOGrid51.setCell(0, rowOf(p.MutiMOGrid51, 0, "4LDK住戸"), "9LDK住戸");
         },
         "⑤ 住戸概要 の 1 行目「住戸 間取り」の値 9LDK住戸 は一覧にありません。"},
        // The rows of the quantities table that nothing fills hold 0 (row 23, rows 24 to 26 and
        // row 53); the rows between are filled again before every read.
        {"a row of the quantities table that nothing fills", UseJutaku,
         [](Project& p) { p.SuryoTbl[25][20] = 7; },
         "「数量表」の 25 行 20 列の値 7 が範囲外です (0 のみ)。"},
        {"the last row of the quantities table", UseJimusho,
         [](Project& p) { p.SuryoTbl[53][0] = -1; },
         "「数量表」の 53 行 0 列の値 -1 が範囲外です (0 のみ)。"},
        {"a labour factor with a plus", UseJutaku,
         [](Project& p) {
             p.MutiMOGrid81.setCell(G82_bu, rowOf(p.MutiMOGrid81, G82_code, "532"), "+12");
         },
         "【材料ﾃﾞｰﾀ】 機械データ操作 の 532「歩掛 [掛率]」の値 +12 が大きすぎます (9 まで)。"},
    };
    Workplace w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project saved = w.newProject(c.use);
        c.change(saved);
        const std::string refusal = c.refusal;
        const fs::path file = w.files / "edited.qvt";
        w.writeProjectFile(saved, file);
        Project current = w.newProject(UseJimusho + UseJutaku - c.use);
        const Project before = current;
        w.ui.messages.clear();
        EXPECT_EQ(openProject(current, w.dm, w.ui, file, w.callbacks()), OpenOutcome::Failed);
        EXPECT_EQ(w.ui.messages, std::vector<std::string>{
                                     "物件ファイルを読み込めませんでした。\r\n" + file.string() +
                                     ": " + refusal + "\r\n現在の物件は変更されていません。"});
        EXPECT_EQ(differingParts(current, before), "");
    }
}

// A choice beyond its list, written into the file's bytes (the writer refuses to write it): the
// soil risers 100,000 (the list holds 1 to 31 risers; the breakdown priced 100,001 stacks).
TEST(ProjectCheck, AChoiceBeyondItsListIsRefused) {
    Workplace w;
    Project p = w.newProject(UseJutaku);
    // The place of the value in the file: where two files that differ only in it part.
    p.KyuhaiRec.OsuiKeito = 1;
    const std::string one = encodeProjectFile(p);
    p.KyuhaiRec.OsuiKeito = 2;
    std::string bytes = encodeProjectFile(p);
    ASSERT_EQ(one.size(), bytes.size());
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(one.begin(), one.end(), bytes.begin()).first - one.begin());
    const std::uint32_t v = 100000;
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    const fs::path file = w.files / "risers.qvt";
    writeAll(file, bytes);
    Project opened;
    std::string said;
    EXPECT_EQ(w.open(file, UseJutaku, opened, said), OpenOutcome::Failed);
    EXPECT_EQ(said, "物件ファイルを読み込めませんでした。\r\n" + file.string() +
                        ": 「③給排水 排水 汚水立管」の値 100000 が範囲外です。"
                        "\r\n現在の物件は変更されていません。");
    p.KyuhaiRec.OsuiKeito = 31;
    EXPECT_THROW(encodeProjectFile(p), ProjectFileError);
    p.KyuhaiRec.OsuiKeito = 30;
    EXPECT_EQ(w.saveAndOpen(p, "risers.qvt", opened, said), OpenOutcome::Opened) << said;
}

// The dwelling count the floor table gives (1F 4, 2F to 8F 5 each, 9F 4: 43 dwellings) is derived
// again when the project opens: a file whose count says 44 with the floor table unchanged opens
// with 43 and generates the breakdowns of the project saved (they priced 44 dwellings), and the
// breakdowns saved with the file are not taken as current.
TEST(ProjectCheck, TheDwellingCountIsDerivedAgainFromTheFloorTable) {
    Workplace w;
    Project saved = w.newProject(UseJutaku);
    ASSERT_EQ(saved.outline.Label_ko, "43");
    const std::vector<std::string> rows = w.generatedRows(saved);
    saved.breakdownMade(0);
    saved.breakdownMade(1);
    saved.UchiPiFlag = saved.UchiDenFlag = 3;
    Project edited = saved;
    edited.outline.Label_ko = "44";
    Project opened;
    std::string said;
    ASSERT_EQ(w.saveAndOpen(edited, "count.qvt", opened, said), OpenOutcome::Opened) << said;
    EXPECT_EQ(opened.outline.Label_ko, "43");
    EXPECT_FALSE(opened.breakdownCurrent(0));
    EXPECT_FALSE(opened.breakdownCurrent(1));
    EXPECT_EQ(w.generatedRows(opened), rows);
    // Saved as it is, the same project opens with its breakdowns current.
    ASSERT_EQ(w.saveAndOpen(saved, "count.qvt", opened, said), OpenOutcome::Opened) << said;
    EXPECT_TRUE(opened.breakdownCurrent(0));
    EXPECT_TRUE(opened.breakdownCurrent(1));
}

// A project saved in the middle of edits of step ② opens again, with what the floor table derives
// derived from it: a count typed without leaving the step (the automatic setting due), and a use
// type changed and changed back around count edits, the setting current again.
TEST(ProjectCheck, AProjectSavedInTheMiddleOfFloorEditsOpens) {
    Workplace w;
    const FloorCols& fc = floorCols(UseJutaku);
    {
        Project p = w.newProject(UseJutaku);
        setFloorCell(p, fc.count[0], 1, "6");
        ASSERT_EQ(p.StageFlg[3], 0);
        Project opened;
        std::string said;
        ASSERT_EQ(w.saveAndOpen(p, "typed.qvt", opened, said), OpenOutcome::Opened) << said;
        EXPECT_EQ(opened.outline.Label_ko, "45");        // 43 + 2
        EXPECT_EQ(opened.SuryoTbl[SuryoYotoSu][2], 41);  // 3LDK: 4 + 2 + 35
        EXPECT_EQ(opened.StageFlg[3], 0);
        EXPECT_EQ(opened.MutiMOGrid1, p.MutiMOGrid1);
    }
    {
        Project p = w.newProject(UseJutaku);
        floorValuesShown(p);
        chooseFloorUse(p, fc.type[0], 1, "店舗");
        setFloorCell(p, fc.count[0], 2, "6");
        setFloorCell(p, fc.count[0], 2, "5");
        chooseFloorUse(p, fc.type[0], 1, "3LDK住戸");
        ASSERT_EQ(p.StageFlg[3], 1);
        // The four dwellings of 1F counted under their type as it is again.
        ASSERT_EQ(p.outline.Label_ko, "43");
        Project opened;
        std::string said;
        ASSERT_EQ(w.saveAndOpen(p, "changed.qvt", opened, said), OpenOutcome::Opened) << said;
        EXPECT_EQ(opened.outline.Label_ko, "43");
        EXPECT_EQ(opened.SuryoTbl[SuryoYotoSu][2], 39);  // 3LDK: 4 + 35
        EXPECT_EQ(opened.StageFlg[3], 1);
    }
}

// Many dwellings on one floor, as step ② takes them: 9,999 dwellings typed on the first floor of
// 491 m2 (its first use 336 m2) make 10,040 dwellings and rooms in all, within the largest
// building's 30,999. The project generates, saves, opens and generates the same breakdowns.
TEST(ProjectCheck, ManyDwellingsOnOneFloorOpenAndGenerate) {
    Workplace w;
    Project p = w.newProject(UseJutaku);
    const FloorCols& fc = floorCols(UseJutaku);
    setFloorCell(p, fc.area[0], 1, "336");
    setFloorCell(p, fc.count[0], 1, "9999");
    ASSERT_EQ(p.MutiMOGrid1.cell(fc.total, 1), "491");
    ASSERT_FALSE(Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(w.dm), w.ui).chainFailed);
    // Both runs generate (the supply pump of so many dwellings is beyond the pump table: its row
    // is said to have no price).
    std::vector<std::string> runs;
    const std::vector<std::string> rows = w.generatedRows(p, &runs);
    EXPECT_EQ(beyondTheRulesTablesLeftOut(runs), std::vector<std::string>{});
    Project opened;
    std::string said;
    ASSERT_EQ(w.saveAndOpen(p, "many.qvt", opened, said), OpenOutcome::Opened) << said;
    EXPECT_EQ(opened.outline.Label_ko, "10038");  // 9,999 on 1F, 35 on 2F to 8F, 4 on 9F
    EXPECT_EQ(w.generatedRows(opened), rows);
}

// The fixtures a dwelling of the dwelling outline take what keeps their type's fixtures, times its
// dwellings, within 999,999, as typing does: with 9,999 dwellings on the first floor the 3LDK
// dwellings are 10,034 (9,999 and 5 on each of 2F to 8F), which take 99 of the lights counted a
// dwelling (999,999 / 10,034 = 99.7). 100 refuse the open, naming the cell and what typing takes;
// 99 open.
TEST(ProjectCheck, TheFixturesOfADwellingTakeWhatTypingTakesBesideItsDwellings) {
    Workplace w;
    Project p = w.newProject(UseJutaku);
    const FloorCols& fc = floorCols(UseJutaku);
    setFloorCell(p, fc.area[0], 1, "336");
    setFloorCell(p, fc.count[0], 1, "9999");
    ASSERT_FALSE(Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(w.dm), w.ui).chainFailed);
    const int row = rowOf(p.MutiMOGrid51, 0, "3LDK住戸");
    ASSERT_EQ(p.MutiMOGrid51.cell(G51_Count, row), "10034");
    Project opened;
    std::string said;
    p.MutiMOGrid51.setCell(G51_Units, row, "100");
    EXPECT_EQ(w.saveAndOpen(p, "lights.qvt", opened, said), OpenOutcome::Failed);
    EXPECT_NE(
        said.find("⑤ 住戸概要 の 3LDK住戸「和室 照明 / (他 用途照明) の台数」の値 100 が大きすぎ"
                  "ます (99 まで)。"),
        std::string::npos)
        << said;
    p.MutiMOGrid51.setCell(G51_Units, row, "99");
    EXPECT_EQ(w.saveAndOpen(p, "lights.qvt", opened, said), OpenOutcome::Opened) << said;
}

// The desk cells of the office lighting (a check cell in each of the three blocks) hold "1"
// checked, "0" or nothing, as the page writes them: any other value refuses the open, naming the
// cell; the three it takes open.
TEST(ProjectCheck, TheDeskCellsOfTheOfficeLightingTakeOnlyACheck) {
    Workplace w;
    const Project office = w.newProject(UseJimusho);
    for (const int col : {3, 9, 15}) {
        for (const char* value : {"-1", "2147483648", "ab", "2"}) {
            SCOPED_TRACE(std::to_string(col) + " " + value);
            Project p = office;
            p.MutiMOGrid52.setCell(col, 1, value);
            EXPECT_EQ(projectValueFault(p), gridCellWords(p, &Project::MutiMOGrid52, col, 1) +
                                                "の値 " + value +
                                                " はチェック欄の値 (1 か 0) ではありません。");
        }
        for (const char* value : {"1", "0", ""}) {
            Project p = office;
            p.MutiMOGrid52.setCell(col, 1, value);
            EXPECT_EQ(projectValueFault(p), "") << col << " " << value;
        }
    }
}

// Every number of a project at its limits that a page shows, driven in turn to -1, refuses the
// open, naming it with its range from 0: every row of every number column of the grids of steps ③
// to ⑤ and of the price grids, the whole numbers of the sanitary and electrical pages, every number
// cell of the floor table, and the penthouse. A count, load, area, length, price, factor or rate
// takes nothing below 0.
TEST(ProjectCheck, EveryNumberBelowZeroRefusesTheOpenNamingIt) {
    const ProjectGrid grids[] = {
        &Project::MutiMOGrid31,   &Project::MutiMOGrid32b, &Project::MutiMOGrid33,
        &Project::MutiMOGrid34,   &Project::MutiMOGrid36,  &Project::MutiMOGridBou,
        &Project::MutiMOGrid41,   &Project::MutiMOGrid42,  &Project::MutiMOGrid43,
        &Project::MutiMOGrid44,   &Project::MutiMOGrid51,  &Project::MutiMOGrid51b,
        &Project::MutiMOGrid52,   &Project::MutiMOGrid53,  &Project::MutiMOGrid54,
        &Project::MutiMOGridKaho, &Project::MutiMOGrid81,  &Project::MutiMOGrid82,
    };
    int TKyuhai::*const sanitary[] = {
        &TKyuhai::Ninzu,       &TKyuhai::Suiryo,  &TKyuhai::JusuiRyo, &TKyuhai::KokaRyo,
        &TKyuhai::Yotei,       &TKyuhai::Yosui,   &TKyuhai::HikiNaga, &TKyuhai::OsNaga,
        &TKyuhai::OsMas,       &TKyuhai::UsNaga,  &TKyuhai::UsMas,    &TKyuhai::KoMasHi,
        &TKyuhai::KoJointHi,   &TKyuhai::GasRyoJ, &TKyuhai::GasRyo,   &TKyuhai::GasRitu,
        &TKyuhai::GasRituCalc, &TKyuhai::XBox,    &TKyuhai::XYotei,   &TKyuhai::XSBox10,
        &TKyuhai::XSBox11,
    };
    const std::string below = "の値 -1 が範囲外です (0～";
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        LargestProject lp(RAVELO_DEFAULT_KOV_DATA, use);
        Project& p = lp.project;
        ASSERT_EQ(projectValueFault(p), "");
        int numbers = 0;
        // The open's refusal of the value at `words` driven to -1, then the value put back.
        auto refuses = [&](const std::string& words, auto& value, auto minus, auto kept) {
            ++numbers;
            value = minus;
            const std::string fault = projectValueFault(p);
            value = kept;
            EXPECT_TRUE(fault.starts_with(words + below) && fault.ends_with(")。"))
                << words << ": " << fault;
        };
        for (ProjectGrid grid : grids) {
            GridData& g = p.*grid;
            const bool prices = grid == &Project::MutiMOGrid81 || grid == &Project::MutiMOGrid82;
            for (int c = 0; c < g.colCount(); ++c) {
                // A price grid's codes are the masters' keys, no value.
                const bool number = gridValueLimit(grid, c) ||
                                    g.column(c).dataType != InputDataType::String ||
                                    (grid == &Project::MutiMOGrid54 && c == G54_KW);
                if (!number || (prices && c == G82_code)) continue;
                for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
                    const std::string kept = g.cell(c, r);
                    g.setCell(c, r, "-1");
                    const std::string fault = projectValueFault(p);
                    g.setCell(c, r, kept);
                    ++numbers;
                    // Named as the breakdown runs name it; a pump's row beside its pump's
                    // power, once the open has derived the pumps.
                    const std::string words = gridCellWords(p, grid, c, r);
                    if (grid == &Project::MutiMOGrid54 && c == G54_KW && (r == 1 || r == 4)) {
                        g.setCell(c, r, "-1");
                        const std::string derived = derivedValueFault(p, true);
                        g.setCell(c, r, kept);
                        EXPECT_EQ(fault, "");
                        EXPECT_TRUE(derived.starts_with(words + "の値 -1 が ③ "))
                            << words << ": " << derived;
                        continue;
                    }
                    EXPECT_TRUE(fault.starts_with(words + below)) << words << ": " << fault;
                }
            }
        }
        // Named as the page shows it.
        for (int TKyuhai::*field : sanitary) {
            int& v = p.KyuhaiRec.*field;
            int i = 0;
            while (i < kEiseiValueCount &&
                   eiseiValueLimit(static_cast<EiseiValue>(i)).field != field)
                ++i;
            ASSERT_LT(i, kEiseiValueCount);
            refuses(eiseiValueWords(static_cast<EiseiValue>(i)), v, -1, v);
        }
        for (int i = 0; i < kDenkiValueCount; ++i) {
            const auto value = static_cast<DenkiValue>(i);
            int& v = p.DenkiRec.*denkiValueLimit(value).field;
            const int kept = v;
            v = -1;
            const std::string words = denkiValueWords(p, value);
            v = kept;
            refuses(words, v, -1, v);
        }
        GridData& floors = p.floorGrid();
        for (int r = 1; r < floors.rowCount(); ++r)
            for (int c = 1; c < floors.colCount(); ++c) {
                if (floorCellKind(use, c) == FloorCellKind::Other) continue;
                const std::string kept = floors.cell(c, r);
                floors.setCell(c, r, "-1");
                const std::string fault = projectValueFault(p);
                floors.setCell(c, r, kept);
                ++numbers;
                EXPECT_TRUE(fault.starts_with("② 面積概要 の ") &&
                            fault.find(below) != std::string::npos)
                    << r << " " << c << ": " << fault;
            }
        refuses(storedItemLabel(p, &p.outline.SaNumPH), p.outline.SaNumPH, std::string("-1"),
                p.outline.SaNumPH);
        EXPECT_GT(numbers, 300);
    }
}

}  // namespace
}  // namespace ravelo::test
