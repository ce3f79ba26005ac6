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
#include "core/model/floor_values.h"
#include "core/model/outline_steps.h"
#include "core/model/value_limits.h"
#include "core/projectfile/project_file.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/largest_project.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/project_parts.h"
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

// A data folder with its tables, a folder for project files, and the open as the program runs it
// (over the new project of the file's use).
struct Workplace {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm{ui};
    fs::path files = root.path() / "Est";

    Workplace() {
        dm.bindAndOpen(root.path());
        fs::create_directories(files);
    }
    NewProjects newProjects;
    OpenCallbacks callbacks() {
        OpenCallbacks cb;
        cb.newProjects = &newProjects;
        return cb;
    }
    // A new project of `use` with its floor step left.
    Project newProject(int use) {
        Project p;
        EXPECT_FALSE(newSampleProject(p, dm, ui, use).chainFailed);
        return p;
    }
};

int rowOf(const GridData& g, int col, const std::string& text) {
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.cell(col, r) == text) return r;
    return -1;
}

// One value of each page beyond what the page takes or its rules can carry, saved (the writer
// stores what it is given) and opened over another project: the open is refused with the value
// named as its page shows it, and the project that was open, and its working breakdowns, stay.
TEST(ProjectCheck, AStoredValueBeyondWhatItsPageTakesRefusesTheOpen) {
    // The row of a grid as the messages count it, and the cell changed.
    auto cell = [](GridData& g, int keyCol, const char* key, int col, const char* text) {
        const int row = rowOf(g, keyCol, key);
        g.setCell(col, row, text);
        return std::to_string(row) + " 行目";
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
                 "② 面積概要 の 1F「面積計 1 [m2]」の値が大きすぎます (99,999 まで)。");
         }},
        {"sanitary field below 0", UseJutaku,
         [](Project& p) {
             p.KyuhaiRec.Yotei = -1;
             return std::string(
                 "「③給排水 給水 給水ポンプの揚程」の値 -1 が範囲外です (0～2,147,483,647)。");
         }},
        {"air-conditioning grid", UseJimusho,
         [&](Project& p) {
             return "「④空調 空調(専有部分)の表」の " + cell(p.MutiMOGrid44, 0, "1F", 3, "12a") +
                    "「負荷 w/m2」欄の値 12a が数値ではありません。";
         }},
        {"electrical field", UseJimusho,
         [](Project& p) {
             p.DenkiRec.DenWm2 = 1000000000;
             return std::string(
                 "「⑤電気 引込・受変電 電灯負荷 [w/m2]」の値 1,000,000,000 が大きすぎます "
                 "(999,999,999 まで)。");
         }},
        {"electrical count below 0", UseJutaku,
         [](Project& p) {
             p.DenkiRec.Tr1SuA = -1;
             return std::string(
                 "「⑤電気 引込・受変電 1φTr 1 台目の数」の値 -1 が範囲外です (0～9,999,999)。");
         }},
        {"electrical grid", UseJimusho,
         [&](Project& p) {
             return "「⑤電気 照明(共用)の表」の " + cell(p.MutiMOGrid53, 0, "1F", 2, "100000000") +
                    "「台数 [台]」欄の値 100,000,000 が大きすぎます (99,999,999 まで)。";
         }},
        {"price grid", UseJimusho,
         [&](Project& p) {
             return "「【材料ﾃﾞｰﾀ】 電気データの表」の " +
                    cell(p.MutiMOGrid82, G82_code, "6640", G82_bu, "1000000") +
                    "「歩掛 [掛率]」欄の値 1,000,000 が大きすぎます (999,999 まで)。";
         }},
        {"floor totals", UseJutaku,
         [](Project& p) {
             p.SuryoTbl[SuryoYotoMen][0] |= 1 << 24;
             return "「数量表」の 1 行 0 列の値 " + limitText(p.SuryoTbl[SuryoYotoMen][0]) +
                    " が大きすぎます (4,899,951 まで)。";
         }},
    };
    Workplace w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project saved = w.newProject(c.use);
        const std::string reason = c.change(saved);
        const fs::path file = w.files / (std::string("damaged") + std::to_string(c.use) + ".qvt");
        ASSERT_TRUE(saveProject(saved, w.dm, w.ui, file));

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

// The value of the quantities table a damaged file brought: one bit of the stored area of the
// 5LDK dwellings flipped in the file's bytes (2,876 m2 became 16,780,092 m2, and the breakdowns
// priced the larger area). Its breakdown files' marks no longer match, but the open is refused for
// the value itself.
TEST(ProjectCheck, AFlippedBitOfTheQuantitiesTableIsRefused) {
    Workplace w;
    Project saved = w.newProject(UseJutaku);
    saved.SuryoTbl[SuryoYotoMen][0] = 2876;
    const fs::path file = w.files / "flipped.qvt";
    ASSERT_TRUE(saveProject(saved, w.dm, w.ui, file));
    const std::string bytes = ravelo::test::withoutSaveTag(readAll(file));
    Project flipped = saved;
    flipped.SuryoTbl[SuryoYotoMen][0] ^= 1 << 24;
    ASSERT_EQ(flipped.SuryoTbl[SuryoYotoMen][0], 16780092);
    const std::string other = encodeProjectFile(flipped);
    ASSERT_EQ(other.size(), bytes.size());
    int differing = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) differing += bytes[i] != other[i];
    ASSERT_EQ(differing, 1);
    writeAll(file, other);

    Project current = w.newProject(UseJimusho);
    const Project before = current;
    w.ui.messages.clear();
    EXPECT_EQ(openProject(current, w.dm, w.ui, file, w.callbacks()), OpenOutcome::Failed);
    ASSERT_EQ(w.ui.messages.size(), 1u);
    EXPECT_NE(w.ui.messages[0].find("「数量表」の 1 行 0 列の値 16,780,092 が大きすぎます"),
              std::string::npos)
        << w.ui.messages[0];
    EXPECT_EQ(differingParts(current, before), "");
}

// What the program itself stores opens again: the sample projects, and the largest building the
// floor table takes with its proposals (loads per m2 and counts beyond what may be typed) and with
// every value of the electrical page at its limit.
TEST(ProjectCheck, WhatTheProgramStoresOpensAgain) {
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        Workplace w;
        EXPECT_EQ(projectValueFault(w.newProject(use)), "");
        LargestProject lp(RAVELO_DEFAULT_KOV_DATA, use, false);
        Project& p = lp.project;
        const GridData& g = p.floorGrid();
        for (int r = 1; r < g.rowCount(); ++r)
            for (int c = 1; c < g.colCount(); ++c) {
                const FloorCellKind k = floorCellKind(use, c);
                const char* text = k == FloorCellKind::Area     ? "99999"
                                   : k == FloorCellKind::Count  ? "9999"
                                   : k == FloorCellKind::Height ? "99.99"
                                                                : nullptr;
                if (!text) continue;
                p.floorGrid().setCell(c, r, text);
                floorGridSetEditText(p, c, r, text);
            }
        ASSERT_FALSE(Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(*lp.dm), lp.ui).chainFailed);
        EXPECT_EQ(projectValueFault(p), "");
        for (int i = 0; i < kDenkiValueCount; ++i) {
            const DenkiValueLimit& l = denkiValueLimit(static_cast<DenkiValue>(i));
            p.DenkiRec.*l.field = static_cast<int>(l.most);
        }
        EXPECT_EQ(projectValueFault(p), "");
        const fs::path file = w.files / "largest.qvt";
        ASSERT_TRUE(saveProject(p, w.dm, w.ui, file));
        Project current = w.newProject(use);
        w.ui.messages.clear();
        EXPECT_EQ(openProject(current, w.dm, w.ui, file, w.callbacks()), OpenOutcome::Opened)
            << (w.ui.messages.empty() ? "" : w.ui.messages[0]);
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
    const char* dwellingLights = "「⑤電気 住戸概要 照明の表」の 1 行目";
    const char* dwellingOutlets = "「⑤電気 住戸概要 ｺﾝｾﾝﾄ･端子の表」の 1 行目";
    const char* officeLights = "「⑤電気 照明(専有部)の表」の 1 行目";
    const char* commonLights = "「⑤電気 照明(共用)の表」の 1 行目";
    const char* large = "が大きすぎます";
    const Case cases[] = {
        {UseJutaku, &Project::MutiMOGrid51, 1, 999999, "「住戸数 [戸]」欄の値 1,000,000"},
        {UseJutaku, &Project::MutiMOGrid51, 6, 99, "「台数 [ｹ/戸]」欄の値 100"},
        {UseJutaku, &Project::MutiMOGrid51, 10, 99, "「台数 [ｹ/戸]」欄の値 100"},
        {UseJutaku, &Project::MutiMOGrid51b, 1, 999999, "「住戸数 [戸]」欄の値 1,000,000"},
        {UseJutaku, &Project::MutiMOGrid51b, 2, 99, "「一般ｺﾝｾﾝﾄ [ヶ/部屋]」欄の値 100"},
        {UseJutaku, &Project::MutiMOGrid51b, 3, 99, "「ｴｱｺﾝｺﾝｾﾝﾄ [ヶ/住戸]」欄の値 100"},
        {UseJutaku, &Project::MutiMOGrid51b, 4, 99, "「TV端子 [ヶ/住戸]」欄の値 100"},
        {UseJutaku, &Project::MutiMOGrid51b, 5, 99, "「TEL端子 [ヶ/住戸]」欄の値 100"},
        {UseJimusho, &Project::MutiMOGrid52, 2, 9999, "「室 数」欄の値 10,000"},
        {UseJimusho, &Project::MutiMOGrid52, 4, 9999, "「照度 [Lx]」欄の値 10,000"},
        {UseJimusho, &Project::MutiMOGrid52, 6, 99999999, "「合計 台数」欄の値 100,000,000"},
        {UseJimusho, &Project::MutiMOGrid52, 8, 9999, "「室 数」欄の値 10,000"},
        {UseJimusho, &Project::MutiMOGrid52, 10, 9999, "「照度 [Lx]」欄の値 10,000"},
        {UseJimusho, &Project::MutiMOGrid52, 12, 99999999, "「合計 台数」欄の値 100,000,000"},
        {UseJimusho, &Project::MutiMOGrid52, 14, 9999, "「室 数」欄の値 10,000"},
        {UseJimusho, &Project::MutiMOGrid52, 16, 9999, "「照度 [Lx]」欄の値 10,000"},
        {UseJimusho, &Project::MutiMOGrid52, 18, 99999999, "「合計 台数」欄の値 100,000,000"},
        {UseJutaku, &Project::MutiMOGrid53, 2, 99999999, "「台数 [台]」欄の値 100,000,000"},
        {UseJimusho, &Project::MutiMOGrid53, 4, 99999999, "「台数 [台]」欄の値 100,000,000"},
        {UseJutaku, &Project::MutiMOGrid53, 6, 99999999, "「台数 [基]」欄の値 100,000,000"},
        {UseJimusho, &Project::MutiMOGrid53, 8, 99999999, "「台数 [基]」欄の値 100,000,000"},
        {UseJutaku, &Project::MutiMOGrid54, G54_Su, 999,
         "「⑤電気 動力の表」の 1 行目「機器数 [台･組･1式]」欄の値 1,000"},
        {UseJimusho, &Project::MutiMOGridKaho, GKaho_Sogo, 9999,
         "「⑤電気 防災 各階 ﾘｽﾄ」の 1 行目「総合盤等 [ 面 ]」欄の値 10,000"},
        {UseJutaku, &Project::MutiMOGrid81, G82_tan, 2147483647,
         "「【材料ﾃﾞｰﾀ】 機械データの表」の 1 行目「単 価 [円]」欄の値 2147483648"},
        {UseJimusho, &Project::MutiMOGrid81, G82_bu, 999999,
         "「【材料ﾃﾞｰﾀ】 機械データの表」の 1 行目「歩掛 [掛率]」欄の値 1,000,000"},
        {UseJutaku, &Project::MutiMOGrid82, G82_tan, 2147483647,
         "「【材料ﾃﾞｰﾀ】 電気データの表」の 1 行目「単 価 [円]」欄の値 2147483648"},
        {UseJimusho, &Project::MutiMOGrid82, G82_bu, 999999,
         "「【材料ﾃﾞｰﾀ】 電気データの表」の 1 行目「歩掛 [掛率]」欄の値 1,000,000"},
    };
    Workplace w;
    const Project samples[] = {w.newProject(UseJutaku), w.newProject(UseJimusho)};
    for (const Case& c : cases) {
        Project p = samples[c.use == UseJimusho ? 1 : 0];
        GridData& g = p.*c.grid;
        const std::string grid = c.grid == &Project::MutiMOGrid51    ? dwellingLights
                                 : c.grid == &Project::MutiMOGrid51b ? dwellingOutlets
                                 : c.grid == &Project::MutiMOGrid52  ? officeLights
                                 : c.grid == &Project::MutiMOGrid53  ? commonLights
                                                                     : "";
        const std::string refusal =
            grid + c.refusal + " " + large + " (" + limitText(c.most) + " まで)。";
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

}  // namespace
}  // namespace ravelo::test
