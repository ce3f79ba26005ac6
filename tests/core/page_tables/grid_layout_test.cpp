// The grids the project reset lays out, compared column by column with hand-typed tables: the floor
// grid of step ② for each building use, the water-use and water-heater grids, the two price grids
// of the materials page, and the captions of the hidden data-store grids.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/model/layout.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

// Short aliases keep each column entry on one line; in the floor grids S and W take turns by
// column group, and F marks the read-only total column.
constexpr std::uint32_t S = kStripeColor;
constexpr std::uint32_t W = kWindowColor;
constexpr std::uint32_t F = kBtnFaceColor;
constexpr std::uint32_t L = k3DLightColor;

constexpr int kAny = -1;  // editing rights that the layout leaves alone

// One laid-out column. `wider`: the program gives the column more room than the form's width so
// that the widest value it takes shows whole; the form's width is then a lower bound.
struct Laid {
    // Compared exactly with GridColumn::caption, so spaces and full-width characters must match
    // byte for byte.
    const char* caption;
    // kDefaultColor means the colour is not checked, so columns left at the grid's own colour are
    // not pinned.
    std::uint32_t color;
    // An exact width unless `wider` is set, in which case it is only a minimum.
    int width;
    // 1 expects an editable column and 0 a read-only one; kAny skips the check. The default of 1
    // lets most entries leave it out.
    int edit = 1;
    bool wider = false;
};

// Checks `cols` against the columns from firstCol onward, one entry per column, so a table may
// cover only a leading run of the grid. Columns past the end of `cols` and the grid's column count
// are not checked here. Each message names the grid, the column and the property, such as
// "MutiMOGrid1 column 13: editable".
void expectLaid(const GridData& g, const char* grid, int firstCol, const std::vector<Laid>& cols) {
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const int c = firstCol + static_cast<int>(i);
        const Laid& want = cols[i];
        const GridColumn& col = g.column(c);
        EXPECT_EQ(col.caption, want.caption) << grid << " column " << c << ": caption";
        // The default-colour sentinel turns off this check for the column.
        if (want.color != kDefaultColor) {
            EXPECT_EQ(col.color, want.color) << grid << " column " << c << ": colour";
        }
        // With `wider`, the program may add room beyond the form's width, so only the lower bound
        // holds.
        if (want.wider)
            EXPECT_GE(col.width, want.width) << grid << " column " << c << ": width";
        else
            EXPECT_EQ(col.width, want.width) << grid << " column " << c << ": width";
        // Any value other than kAny is read as a flag: 1 must be editable and anything else must
        // be read-only.
        if (want.edit != kAny) {
            EXPECT_EQ(col.canEdit, want.edit == 1) << grid << " column " << c << ": editable";
        }
    }
}

// Each test gets its own data module, opened on a fresh copy of the test data root.
class GridLayout : public ::testing::Test {
  protected:
    // reset calls FormCreate with dm, so the module must be bound and open before any test calls
    // reset.
    void SetUp() override {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
    }
    // Drops the data module opened in SetUp at the end of each test.
    void TearDown() override { dm.reset(); }

    // A project reset of the use for nine floors above ground and one below.
    void reset(int use) {
        // Starts from a default project, so nothing from an earlier reset in the same test carries
        // over. WaterUseAndHeaterGridsByUse resets twice.
        p = Project();
        p.outline.CmB_yoto = use;
        // The floor counts are text fields, so they are given as strings: nine floors above ground
        // and one below.
        p.outline.Et_Ukai = "9";
        p.outline.Et_Gkai = "1";
        // Lays out the grids from p.outline, so the use and floor fields must be set before this
        // call.
        FormCreate(p, *dm, ui);
    }

    // Members are initialised in declaration order, so `data` must stay above `root`, which reads
    // data.path().
    ravelo::test::DataRoot data;
    fs::path root = data.path();
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
    Project p;
};

}  // namespace

// The housing floor grid has three use groups. Each group is a use, a count and an area, with S
// and W alternating. These are followed by the common-area columns and a read-only floor total.
TEST_F(GridLayout, HousingFloorGrid) {
    reset(UseJutaku);
    const GridData& g = p.MutiMOGrid1;
    // ASSERT rather than EXPECT, so the column lookups below never run past a shorter grid.
    ASSERT_EQ(g.colCount(), 14);
    EXPECT_EQ(g.defaultRowHeight, 18) << "MutiMOGrid1: row height";
    EXPECT_EQ(g.titleRowHeight, 26) << "MutiMOGrid1: caption row height";
    expectLaid(g, "MutiMOGrid1", 0,
               {{"階", kDefaultColor, 27},
                {"階高;[m]", kDefaultColor, 32, 1, true},
                {"用途-1", S, 73},
                {"戸数;室数", S, 36},
                {"面積計;1 [m2]", S, 50},
                {"用途-2", W, 85},
                {"戸数;室数", W, 36},
                {"面積計;2 [m2]", W, 50},
                {"用途-3", S, 73},
                {"戸数;室数", S, 36},
                {"面積計;3 [m2]", S, 50},
                {"共用部;[m2]", W, 50},
                {"外廊下 等;(法面積外)", W, 65},
                {"階 面積;合計[m2]", F, 65, 0}});
    // Twelve choices in order. The first is a full-width space followed by an ASCII space, not an
    // empty string.
    const std::vector<std::string> uses = {"\u3000 ",  "5LDK住戸", "4LDK住戸", "3LDK住戸",
                                           "2LDK住戸", "1LDK住戸", "1K住戸",   "管理,集会 室",
                                           "管理室",   "集会室",   "事務所",   "店舗"};
    // Columns 2, 5 and 8 are the first column of each use group, and all three share the same
    // list.
    for (int c : {2, 5, 8}) {
        EXPECT_EQ(g.column(c).buttonStyle, ColumnButtonStyle::DropList) << "column " << c;
        EXPECT_EQ(g.column(c).listStrings, uses) << "MutiMOGrid1 column " << c << ": items";
    }
    // Every column except the floor, the floor height and the three use columns must take
    // integers. The floor column is not checked here, unlike in the office grid.
    for (int c : {3, 4, 6, 7, 9, 10, 11, 12, 13})
        EXPECT_EQ(g.column(c).dataType, InputDataType::Integer) << "MutiMOGrid1 column " << c;
}

// The office grid adds a ceiling column and common-area columns, which makes 17 columns. Its use
// groups are use, room count and area, starting at column 3.
TEST_F(GridLayout, OfficeFloorGrid) {
    reset(UseJimusho);
    const GridData& g = p.MutiMOGrid2;
    // Fatal on a wrong count, since the loops below index up to column 16.
    ASSERT_EQ(g.colCount(), 17);
    EXPECT_EQ(g.defaultRowHeight, 18) << "MutiMOGrid2: row height";
    EXPECT_EQ(g.titleRowHeight, 26) << "MutiMOGrid2: caption row height";
    expectLaid(g, "MutiMOGrid2", 0,
               {{"階", kDefaultColor, 27},
                {"階高;[m]", kDefaultColor, 32, 1, true},
                {"天井;[m]", W, 32, 1, true},
                {"用途-1", S, 62},
                {"室数", S, 30, 1, true},
                {"面積計;1 [m2]", S, 42},
                {"用途-2", W, 62},
                {"室数", W, 30, 1, true},
                {"面積計;2 [m2]", W, 42},
                {"用途-3", S, 62},
                {"室数", S, 30, 1, true},
                {"面積計;3 [m2]", S, 42},
                {"共用(ﾛｰｶ,;ﾎｰﾙ,ﾄｲﾚ,)", W, 58},
                {"機械室･;倉庫･PS", W, 48},
                {"階段;[m2]", W, 35, 1, true},
                {"算入外;床面積", W, 40},
                {"床面積;合計[m2]", F, 52}});
    // Ten choices. Here the first is a lone full-width space, unlike the housing list.
    const std::vector<std::string> uses = {"\u3000", "事務所A", "事務所B", "事務所C", "会議室",
                                           "応接室", "更衣室",  "休憩室",  "管理室",  "店舗"};
    for (int c : {3, 6, 9}) {
        EXPECT_EQ(g.column(c).buttonStyle, ColumnButtonStyle::DropList) << "column " << c;
        EXPECT_EQ(g.column(c).listStrings, uses) << "MutiMOGrid2 column " << c << ": items";
    }
    EXPECT_EQ(g.column(0).dataType, InputDataType::Integer) << "MutiMOGrid2 column 0";
    // Together with column 0, this covers every column but the floor height, the ceiling and the
    // three use columns.
    for (int c : {4, 5, 7, 8, 10, 11, 12, 13, 14, 15, 16})
        EXPECT_EQ(g.column(c).dataType, InputDataType::Integer) << "MutiMOGrid2 column " << c;
    // Column 15 is the one column whose alignment is pinned.
    EXPECT_EQ(g.column(15).alignment, HAlign::Left) << "MutiMOGrid2 column 15: alignment";
}

TEST_F(GridLayout, WaterUseAndHeaterGridsByUse) {
    // g34 is the water-use grid and g36 the water-heater grid. `bold` is the expected boldness of
    // column 0's fixed-cell font, which is set only for office use.
    struct Case {
        int use;
        std::vector<Laid> g34, g36;
        bool bold;
    } cases[] = {
        {UseJutaku,
         {{"用  途", F, 85},
          {"対象住戸;対象人員", W, 60},
          {"使用水量;[㍑/人]", W, 60},
          {"１日 使用;水量 [m3]", L, 60}},
         {{"用  途", F, 85}, {"台数;[台]", W, 40}, {"機  種", W, 130}, {"設置場所", L, 85}},
         false},
        {UseJimusho,
         {{"階数", F, 55},
          {"対象人員;[人/階]", W, 60},
          {"使用水量;[㍑/人]", W, 60},
          {"１日 使用;水量 [m3]", L, 65}},
         {{"階数", F, 55}, {"台数;[台]", W, 40}, {"機  種", W, 140}, {"設置場所", L, 80}},
         true},
    };
    // Not const, because the loop below rewrites each entry's `edit` before checking.
    for (Case& k : cases) {
        reset(k.use);
        const char* use = k.use == UseJimusho ? "office" : "housing";
        SCOPED_TRACE(use);
        // The hidden grids' editing rights are not the layout's business.
        for (Laid& l : k.g34) l.edit = kAny;
        for (Laid& l : k.g36) l.edit = kAny;
        expectLaid(p.MutiMOGrid34, "MutiMOGrid34", 0, k.g34);
        expectLaid(p.MutiMOGrid36, "MutiMOGrid36", 0, k.g36);
        EXPECT_EQ(p.MutiMOGrid34.column(0).fixCellFont.bold, k.bold) << "MutiMOGrid34: bold";
        EXPECT_EQ(p.MutiMOGrid36.column(0).fixCellFont.bold, k.bold) << "MutiMOGrid36: bold";
        // Both grids must use the same row heights as the floor grids: 18 for rows and 26 for the
        // caption row.
        for (const GridData* g : {&p.MutiMOGrid34, &p.MutiMOGrid36}) {
            EXPECT_EQ(g->defaultRowHeight, 18) << "row height";
            EXPECT_EQ(g->titleRowHeight, 26) << "caption row height";
        }
    }
}

TEST_F(GridLayout, PriceGridsOfTheMaterialsPage) {
    reset(UseJutaku);
    // Shared by both price grids. Columns 0 and 1 hold codes and are the only read-only ones.
    const char* captions[] = {"code", "cd",         "名 称 ・ 項 目", "仕 様 ・  他",
                              "単位", "単 価 [円]", "歩掛;[掛率]",    "備  考"};
    // One type per column, in the same order as the captions.
    const InputDataType types[] = {InputDataType::Integer, InputDataType::Integer,
                                   InputDataType::String,  InputDataType::String,
                                   InputDataType::String,  InputDataType::Integer,
                                   InputDataType::Float,   InputDataType::String};
    // Every column carries this same hint. It contains full-width spaces and half-width
    // punctuation that must match exactly, including the trailing space.
    const char* hint =
        "■■\u3000この表内の 『単価』・『歩掛』欄の数値は、現在の物件にのみ "
        "適用となります。\u3000■■   ( この表は､ マスターデータ表から "
        "一部コピーにて作成されています ) ";
    // Holds references into the fixture's project, which outlives the loop.
    struct Grid {
        const GridData& g;
        const char* name;
        std::vector<int> widths;
    } grids[] = {
        {p.MutiMOGrid81, "MutiMOGrid81", {36, 30, 160, 172, 32, 64, 46, 196}},
        {p.MutiMOGrid82, "MutiMOGrid82", {36, 30, 158, 176, 32, 64, 46, 192}},
    };
    for (const Grid& k : grids) {
        ASSERT_EQ(k.g.colCount(), 8) << k.name;
        EXPECT_EQ(k.g.defaultRowHeight, 18) << k.name << ": row height";
        EXPECT_EQ(k.g.titleRowHeight, 26) << k.name << ": caption row height";
        // Adds up the laid-out widths of all eight columns, to compare with the form's total
        // below.
        int shown = 0;
        for (int c = 0; c < 8; ++c) {
            const GridColumn& col = k.g.column(c);
            EXPECT_EQ(col.caption, captions[c]) << k.name << " column " << c << ": caption";
            EXPECT_EQ(col.dataType, types[c]) << k.name << " column " << c << ": type";
            // Only the two code columns are read-only. Every column from the name onward can be
            // typed into.
            EXPECT_EQ(col.canEdit, c >= 2) << k.name << " column " << c << ": editable";
            EXPECT_EQ(col.hint, hint) << k.name << " column " << c << ": hint";
            shown += col.width;
        }
        // The unit column shows "人工" whole; the remark column gives up what it takes, so the
        // grid keeps the form's width.
        for (int c : {0, 1, 2, 3, 5, 6})
            EXPECT_EQ(k.g.column(c).width, k.widths[static_cast<std::size_t>(c)])
                << k.name << " column " << c << ": width";
        // G82_tai is used as the column index for both grids.
        EXPECT_GE(k.g.column(G82_tai).width, 32) << k.name << " unit column: width";
        // Whatever the unit column gains, the other columns must give up. If it grows from 32 to
        // 40, the remark column must shrink by 8 for MutiMOGrid81 to still total 736.
        EXPECT_EQ(shown, std::accumulate(k.widths.begin(), k.widths.end(), 0))
            << k.name << ": grid width";
    }
}

// A plain test without the fixture: a default-constructed project already carries these captions,
// so no data module or reset is needed.
TEST(HiddenGrids, CaptionsOfTheDataStoreGrids) {
    // The grids the step pages do not lay out again themselves (the pages show the others).
    const Project p;
    struct Grid {
        const GridData& g;
        const char* name;
        std::vector<const char*> captions;
    } grids[] = {
        {p.MutiMOGrid31,
         "MutiMOGrid31",
         {"住戸;間取り", "住戸数;(ｾｯﾄ数)", "住戸便器", "洗濯機 水栓", "洗面化粧台", "台所 水栓",
          "ﾕﾆｯﾄﾊﾞｽ水栓", "洗濯機;防水ﾊﾟﾝ", "ｽﾛｯﾌﾟｼﾝｸ", "その他1", "その他2"}},
        {p.MutiMOGrid32b, "MutiMOGrid32b", {" ", "屋外 散水栓", "散水;[ヶ所]"}},
        {p.MutiMOGrid32,
         "MutiMOGrid32",
         {"階", "共用部 便器類", "便器;[台数]", "手洗器", "手洗;[台]", "掃除用 流し", "ＳＫ;[台]",
          "屋外 散水栓", "散水;[ヶ所]"}},
        {p.MutiMOGrid33,
         "MutiMOGrid33",
         {"階", "洋風便器 仕様;(男女共)", "女性;[組]", "男性;[組]", "和風便器仕様;(男女共)",
          "女性;[組]", "男性;[組]", "小便器 仕様", "小便;[組]", "洗面器 仕様;(男女共)", "女性;[組]",
          "男性;[組]", "車ｲｽ用;便器仕様", "便器;[組]", "掃除流し", "SK;[組]", "散水栓", "[組]"}},
        {p.MutiMOGridBou, "MutiMOGridBou", {"階", "屋内消火栓;専用", "連送単独又は;屋消併設型"}},
        {p.MutiMOGrid55,
         "MutiMOGrid55",
         {"ﾗﾝｸ", "長さ", "幹線名;(1φ3w負荷)", "接続盤;面数", "需要率;[%]",
          "負荷電流[A];(1線当たり)", "主開閉器", "幹線ｻｲｽﾞ;[mm2]", " ", " ", " "}},
    };
    for (const Grid& k : grids) {
        // The count must match before captions are compared. Because this is an ASSERT inside the
        // loop, a mismatch stops the whole test at that grid.
        ASSERT_EQ(k.g.colCount(), static_cast<int>(k.captions.size())) << k.name;
        for (int c = 0; c < k.g.colCount(); ++c)
            EXPECT_EQ(k.g.column(c).caption, k.captions[static_cast<std::size_t>(c)])
                << k.name << " column " << c << ": caption";
    }
}
