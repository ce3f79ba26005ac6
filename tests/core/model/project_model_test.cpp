// The project model: record resets, grid shapes, per-use layouts and the price grids.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/model/layout.h"
#include "core/model/project.h"
#include "core/model/work_image.h"
#include "core/tables/data_module.h"
#include "tests/core/support/recording_ui.h"

namespace fs = std::filesystem;
using namespace ravelo;

namespace {

// A data module whose masters hold `mechanical` and `electrical` records with codes 1000 +
// position.
class MasterFixture {
  public:
    // Each fixture makes its own temporary folder, named from the process id and a running
    // counter, so fixtures in one run and test processes run side by side never share master
    // files.
    MasterFixture(int mechanical, int electrical) : dm(ui) {
        dir = fs::temp_directory_path() /
              ("ravelo_model_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(dir);
        // The mechanical master fills DSetZaiM and the electrical one DSetZaiE; a count of 0 still
        // creates an empty table.
        fill(dm.DSetZaiM, dir / "ZairyoML.cds", mechanical);
        fill(dm.DSetZaiE, dir / "ZairyoEL.cds", electrical);
    }
    // The tables are closed before their folder is removed, and the error_code overload keeps a
    // failed removal from throwing out of the destructor.
    ~MasterFixture() {
        dm.closeAll();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // ui is declared before dm, so it is built first and dm(ui) in the constructor receives a
    // constructed object; swapping these two members would break that.
    RecordingUserInterface ui;
    TDM1 dm;
    fs::path dir;

  private:
    // Creates the data set at the file, appends n records, then closes it. Record i has code 1000
    // + i and second field i % 7, so i = 26 gives 1026, 5, "名称26" and price 126.
    static void fill(Table& t, const fs::path& file, int n) {
        t.setFileName(file);
        t.createDataSet();
        for (int i = 0; i < n; ++i)
            t.appendRecord({Value::integer(1000 + i), Value::integer(i % 7),
                            Value::text("名称" + std::to_string(i)), Value::text("仕様"),
                            Value::text("m"), Value::currency(Currency::fromInt(100 + i)),
                            Value::real(1.5), Value::text("")});
        t.close();
    }
    // Shared by every fixture and raised once per construction, so each folder name is new within
    // a process.
    static inline int counter = 0;
};

}  // namespace

// The reset sets work items and defaults but leaves other fields alone: the fields marked kept
// survive, Hosiki goes from 0 to 2, and CableDanmen, StageFlg and UchiPiFlag are overwritten.
TEST(Records, ResetSetsWorkItemsAndDefaultsAndKeepsTheRest) {
    Project p;
    p.DenkiRec.Tr1SizeA = 4;  // kept
    p.KyuhaiRec.XRyo = 2;     // kept
    p.KyuhaiRec.KiguText[3] = "7311 小便器";
    p.KyuhaiRec.Hosiki = 0;
    p.CableDanmen[4] = 1.0;
    p.StageFlg[3] = 1;
    p.UchiPiFlag = 3;
    p.resetGlobalsAndRecords();

    const TKyuhai& k = p.KyuhaiRec;
    EXPECT_TRUE(k.CkEisei && k.CkKyusui && k.CkHaisui && k.CkKyuto && k.CkGas && k.CkONai &&
                k.CkRen);
    EXPECT_FALSE(k.CkSP);
    EXPECT_EQ(k.JZai, 3);
    EXPECT_EQ(k.Hosiki, 2);
    EXPECT_EQ(k.JZaiCaption, "・住戸内の配管:");
    EXPECT_EQ(k.XRyo, 2);
    EXPECT_EQ(k.KiguText[3], "7311 小便器");

    const TDenkiRec& d = p.DenkiRec;
    EXPECT_FALSE(d.CkGE || d.CkLAN || d.CkHouso || d.CkKeiho);
    EXPECT_TRUE(d.CkHiki && d.CkJuhen && d.CkKansen && d.CkDou && d.CkDento && d.CkLight &&
                d.CkTel && d.CkTV && d.CkIhone && d.CkKasai && d.CkHirai);
    EXPECT_EQ(d.QBBasyo, 1);
    EXPECT_EQ(d.QBm, 10);
    EXPECT_EQ(d.TelCon, 1);
    EXPECT_EQ(d.OAHani, 1);
    EXPECT_EQ(d.Ihon, 1);
    EXPECT_EQ(d.Tr1SizeA, 4);
    EXPECT_EQ(p.KuchoRec.OkibaIdx, 1);

    EXPECT_EQ(p.CableDanmen, (std::array<double, 9>{14.08, 21.99, 37.16, 59.7, 100.9, 153.7, 196.4,
                                                    253.5, 323.8}));
    EXPECT_EQ(p.StageFlg[3], 0);
    EXPECT_EQ(p.UchiPiFlag, 0);
    EXPECT_EQ(p.PageRows, 30);
    EXPECT_EQ(p.VerNo, 1115);
    // The floor use names follow CmB_yoto at the time of the reset: FloorYotoOld under the default
    // use, and FloorYotoNew after switching to UseJimusho and resetting again.
    EXPECT_EQ(p.FloorYotoOld, "3LDK住戸");
    p.outline.CmB_yoto = UseJimusho;
    p.resetGlobalsAndRecords();
    EXPECT_EQ(p.FloorYotoNew, "事務所A");
}

TEST(Grids, ShapesAsTheFormDefinesThem) {
    Project p;
    // Each entry refers to a grid and gives the column count, fixed columns and fixed rows it must
    // have; MutiMOGrid32, 33, 53 and 55 have no fixed column, and the Gai grids have no fixed row
    // either.
    struct Shape {
        const GridData& g;
        int cols, fixedCols, fixedRows;
    } shapes[] = {
        {p.MutiMOGrid1, 14, 1, 1},   {p.MutiMOGrid2, 17, 1, 1},   {p.MutiMOGrid31, 11, 1, 1},
        {p.MutiMOGrid32b, 3, 1, 1},  {p.MutiMOGrid32, 9, 0, 1},   {p.MutiMOGrid33, 18, 0, 1},
        {p.MutiMOGrid34, 4, 1, 1},   {p.MutiMOGrid36, 4, 1, 1},   {p.MutiMOGridBou, 3, 1, 1},
        {p.MutiMOGrid41, 9, 1, 1},   {p.MutiMOGrid42, 16, 1, 1},  {p.MutiMOGrid43, 10, 1, 1},
        {p.MutiMOGrid44, 17, 1, 1},  {p.MutiMOGrid51, 11, 1, 1},  {p.MutiMOGrid51b, 8, 1, 1},
        {p.MutiMOGrid52, 19, 1, 1},  {p.MutiMOGrid53, 9, 0, 1},   {p.MutiMOGrid54, 4, 1, 1},
        {p.MutiMOGrid55, 11, 0, 1},  {p.MutiMOGridKaho, 2, 1, 1}, {p.MutiMOGridGai1, 3, 0, 0},
        {p.MutiMOGridGai2, 3, 0, 0}, {p.MutiMOGridGai3, 3, 0, 0}, {p.MutiMOGrid81, 8, 1, 1},
        {p.MutiMOGrid82, 8, 1, 1},
    };
    for (const Shape& s : shapes) {
        EXPECT_EQ(s.g.colCount(), s.cols);
        EXPECT_EQ(s.g.fixedCols(), s.fixedCols);
        EXPECT_EQ(s.g.fixedRows(), s.fixedRows);
    }
    // Column types normalise typed text as the grid control will.
    EXPECT_EQ(p.MutiMOGrid54.column(G54_KWKei).dataType, InputDataType::Float);
    EXPECT_EQ(p.MutiMOGridKaho.column(GKaho_Sogo).dataType, InputDataType::Integer);
    // Column 2 of MutiMOGrid1 offers a drop list whose entry 3 is "3LDK住戸", and column 13 takes no
    // input.
    EXPECT_EQ(p.MutiMOGrid1.column(3).dataType, InputDataType::Integer);
    EXPECT_EQ(p.MutiMOGrid1.column(2).buttonStyle, ColumnButtonStyle::DropList);
    EXPECT_EQ(p.MutiMOGrid1.column(2).listStrings.at(3), "3LDK住戸");
    EXPECT_FALSE(p.MutiMOGrid1.column(13).canEdit);
    EXPECT_EQ(p.MutiMOGrid52.column(3).buttonStyle, ColumnButtonStyle::CheckBox);
    EXPECT_EQ(p.MutiMOGrid82.column(G82_bu).caption, "歩掛;[掛率]");
    EXPECT_FALSE(p.MutiMOGrid81.column(G82_cd).canEdit);
}

TEST(Grids, FloorHintsNameTheColumnAndRowOneOfTheHousingUseColumn) {
    // The hint depends on use, column and row: under UseJutaku, column 5 names 『管理,集会室』 in row 1
    // only.
    EXPECT_NE(floorGridHint(UseJutaku, 5, 1).find("『管理,集会室』"), std::string::npos);
    EXPECT_EQ(floorGridHint(UseJutaku, 5, 2).find("『管理,集会室』"), std::string::npos);
    EXPECT_EQ(floorGridHint(UseJimusho, 14, 1),
              "  全階段室面積[m2]を入力します。\u3000 （※ "
              "内容変更にて、以降の自動設定が再実行されます）");
}

TEST(Layout, HousingAndOfficeRowCounts) {
    MasterFixture f(90, 100);
    Project p;
    // Rows are one header plus the storeys above and below ground: 9 + 0 gives MutiMOGrid1 10
    // rows, while MutiMOGrid34 and MutiMOGrid36 get 21 under this use.
    p.outline.Et_Ukai = "9";
    p.outline.Et_Gkai = "0";
    SetGridJutaku(p, f.dm, f.ui);
    EXPECT_EQ(p.MutiMOGrid1.rowCount(), 10);
    EXPECT_EQ(p.MutiMOGrid34.rowCount(), 21);
    EXPECT_EQ(p.MutiMOGrid36.rowCount(), 21);
    EXPECT_EQ(p.MutiMOGrid34.column(0).caption, "用  途");
    EXPECT_EQ(p.MutiMOGrid1.column(13).color, kBtnFaceColor);

    p.outline.CmB_yoto = UseJimusho;
    // Laying out UseJimusho reshapes MutiMOGrid2 and the shared MutiMOGrid34, whose first column
    // changes caption and gets a bold fixed font.
    SetGridJimusho(p, f.dm, f.ui);
    EXPECT_EQ(p.MutiMOGrid2.rowCount(), 10);
    EXPECT_EQ(p.MutiMOGrid34.rowCount(), 10);
    EXPECT_EQ(p.MutiMOGrid34.column(0).caption, "階数");
    EXPECT_TRUE(p.MutiMOGrid34.column(0).fixCellFont.bold);
    EXPECT_EQ(p.MutiMOGrid1.rowCount(), 10);  // the other use's grid keeps its rows
}

TEST(Layout, PriceGridsCopyFixedStretchesOfTheMasters) {
    MasterFixture f(90, 98);
    Project p;
    SetZaiGrids(p, f.dm, f.ui);
    // Row 0 is the header, so MutiMOGrid81 holds 50 price rows and MutiMOGrid82 holds 52.
    ASSERT_EQ(p.MutiMOGrid81.rowCount(), 51);
    ASSERT_EQ(p.MutiMOGrid82.rowCount(), 53);
    // Subtracting 1000 turns a code back into the record's position in the master, since fill
    // numbers each record 1000 + position.
    auto codeAt = [](const GridData& g, int row) {
        return std::stoi(g.cell(G82_code, row)) - 1000;
    };
    // Rows 1 to 35 take positions 26 to 60 in order, and later rows jump ahead in stretches,
    // ending at 89, the last of 90 mechanical records, and at 97, the last of 98 electrical ones.
    EXPECT_EQ(codeAt(p.MutiMOGrid81, 1), 26);
    EXPECT_EQ(codeAt(p.MutiMOGrid81, 35), 60);
    EXPECT_EQ(codeAt(p.MutiMOGrid81, 36), 67);
    EXPECT_EQ(codeAt(p.MutiMOGrid81, 43), 77);
    EXPECT_EQ(codeAt(p.MutiMOGrid81, 45), 84);
    EXPECT_EQ(codeAt(p.MutiMOGrid81, 50), 89);
    EXPECT_EQ(codeAt(p.MutiMOGrid82, 1), 35);
    EXPECT_EQ(codeAt(p.MutiMOGrid82, 32), 67);
    EXPECT_EQ(codeAt(p.MutiMOGrid82, 34), 74);
    EXPECT_EQ(codeAt(p.MutiMOGrid82, 38), 81);
    EXPECT_EQ(codeAt(p.MutiMOGrid82, 43), 88);
    EXPECT_EQ(codeAt(p.MutiMOGrid82, 52), 97);
    // Row 1 copies every field of record 26 as text, the currency 126 and the real 1.5 included.
    EXPECT_EQ(p.MutiMOGrid81.row(1),
              (std::vector<std::string>{"1026", "5", "名称26", "仕様", "m", "126", "1.5", ""}));
    // With masters this long, laying out the price grids reports no failure list.
    EXPECT_TRUE(f.ui.failureLists.empty());
}

TEST(Layout, ShortAndEmptyMastersRepeatTheLastRecordOrLeaveRowsEmpty) {
    MasterFixture f(40, 0);
    Project p;
    SetZaiGrids(p, f.dm, f.ui);
    ASSERT_EQ(p.MutiMOGrid81.rowCount(), 51);
    // Row 1 takes position 26, so row 14 reaches 26 + 13 = 39, the last of 40 records, and every
    // later row through 50 repeats it.
    EXPECT_EQ(p.MutiMOGrid81.cell(G82_code, 14), "1039");  // position 39, the last record
    EXPECT_EQ(p.MutiMOGrid81.cell(G82_code, 50), "1039");
    ASSERT_EQ(p.MutiMOGrid82.rowCount(), 53);
    // With an empty electrical master, every data row of MutiMOGrid82 stays without a name, though
    // the grid still gets its 53 rows.
    for (int r = 1; r < 53; ++r) EXPECT_EQ(p.MutiMOGrid82.cell(G82_mei, r), "");
}

TEST(Layout, FormCreateReadsTheBasinPricesAndLaysOutTheUse) {
    MasterFixture f(90, 98);
    Project p;
    p.outline.CmB_yoto = UseJimusho;
    p.outline.Et_Ukai = "6";
    p.outline.Et_Gkai = "1";
    p.KyuhaiRec.KoMasHi = 777;  // no code 2161 in this master: the previous value stays
    // FormCreate also lays out the grids for the use: 6 + 1 storeys plus the header give
    // MutiMOGrid2 8 rows, and the price grids get their 53 rows.
    FormCreate(p, f.dm, f.ui);
    EXPECT_EQ(p.KyuhaiRec.KoMasHi, 777);
    EXPECT_EQ(p.MutiMOGrid2.rowCount(), 8);
    EXPECT_EQ(p.MutiMOGrid82.rowCount(), 53);
    EXPECT_EQ(p.FloorYotoOld, "事務所A");
}

TEST(Layout, FloorGridKeys) {
    struct Case {
        const char* cell;
        char32_t key;
        bool accepted;
    } cases[] = {
        {"", U'7', true},  {"12", U'\b', true}, {"12", U'.', true}, {"1.2", U'.', false},
        {"", U'-', false}, {"", U'a', false},   {"", U'５', false},
    };
    // A digit, a backspace and a first '.' are accepted; a second '.', '-', a letter and a
    // full-width digit are refused.
    for (const Case& c : cases) EXPECT_EQ(floorGridAcceptsKey(c.cell, c.key), c.accepted) << c.cell;
}

// The digest of the values of steps ③ to ⑤ that a save keeps (the setting's proposal for them): it
// moves with any of those values and with nothing else, and a project of this build's new records
// gives the digest that files saved by this build keep for them.
TEST(SettingValues, TheDigestReadsTheValuesOfStepsThreeToFiveAlone) {
    // The base is a reset project, and each case changes its own copy of it, so changes never add
    // up from one case to the next.
    Project base;
    base.resetGlobalsAndRecords();
    const std::string made = settingValuesDigest(base);
    EXPECT_EQ(made, "683419e19e531911f6081c0a3bf9e95a");
    // Each case names a change, applies it to a Project and states whether the digest must then
    // differ from the base's.
    const struct {
        const char* what;
        std::function<void(Project&)> change;
        bool moves;
    } cases[] = {
        {"③ a work item", [](Project& p) { p.KyuhaiRec.CkGas = !p.KyuhaiRec.CkGas; }, true},
        {"③ a cell of the fixtures", [](Project& p) { p.MutiMOGrid31.setCell(1, 1, "7"); }, true},
        {"③ the fire pump's power", [](Project& p) { p.KyuhaiRec.XPumpKw = 5.5; }, true},
        {"④ a fan's text", [](Project& p) { p.KuchoRec.WCFanText = "ﾊﾟｲﾌﾟﾌｧﾝ"; }, true},
        {"⑤ a transformer's size", [](Project& p) { p.DenkiRec.Tr1SizeA = 3; }, true},
        {"⑤ the LAN outlets", [](Project& p) { p.DenkiRec.LANsu1 = 4; }, true},
        {"⑤ a cell of the alarms", [](Project& p) { p.MutiMOGridKaho.setCell(1, 1, "2"); }, true},
        {"① a figure", [](Project& p) { p.outline.Et_noki = "40"; }, false},
        {"② a cell of the floor table", [](Project& p) { p.MutiMOGrid1.setCell(3, 1, "7"); },
         false},
        {"the tab a step shows", [](Project& p) { p.EiseiPageIdx = 2; }, false},
        {"a group shown", [](Project& p) { p.KyuhaiRec.GasVis = !p.KyuhaiRec.GasVis; }, false},
        {"an outline", [](Project& p) { p.MutiMOGridGai1.setCell(0, 1, "□"); }, false},
        {"a price grid", [](Project& p) { p.MutiMOGrid81.setCell(1, 1, "1"); }, false},
        {"the quantities table", [](Project& p) { p.SuryoTbl[0][0] = 5; }, false},
    };
    for (const auto& c : cases) {
        Project p = base;
        c.change(p);
        EXPECT_EQ(settingValuesDigest(p) != made, c.moves) << c.what;
    }
    // The same while the images of grids are kept (as a save and an open keep them): a grid
    // changed since it was imaged, in a copy or in place, is imaged anew.
    const GridImagesKept kept;
    EXPECT_EQ(settingValuesDigest(base), made);
    for (const auto& c : cases) {
        Project p = base;
        c.change(p);
        EXPECT_EQ(settingValuesDigest(p) != made, c.moves) << c.what;
        // q is digested first, so its grids are imaged unchanged, and only then changed in place;
        // reading that stale image would leave q at made and make it differ from p.
        Project q;
        q.resetGlobalsAndRecords();
        EXPECT_EQ(settingValuesDigest(q), made) << c.what;
        c.change(q);
        EXPECT_EQ(settingValuesDigest(q), settingValuesDigest(p)) << c.what;
    }
}
