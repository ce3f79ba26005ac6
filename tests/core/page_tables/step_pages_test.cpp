// The tables the step pages ③ to ⑤ show, compared entry by entry with hand-typed tables: each tab's
// caption and title, and each grid column's caption, whether it can be typed into and, where the
// page fixes it, its list of choices or its width. The pages are opened on the sample project of
// each building use after its floor step, as a user reaches them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/model/project.h"
#include "core/pages/denki_page.h"
#include "core/pages/eisei_page.h"
#include "core/pages/kucho_page.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/recording_ui.h"
#include "tests/core/support/step_tab_titles.h"

using namespace ravelo;
using namespace ravelo::pages;
namespace fs = std::filesystem;

namespace {

// Values for Col::edit. Both are compared exactly against canEdit, so there is no "unchecked"
// value here.
constexpr bool RO = false;  // shown, picked or ticked, never typed into
constexpr bool ED = true;   // typed into, or chosen from the column's list

struct Col {
    std::string caption;
    bool edit;
};

// Every column of `g`, in order: its caption and whether it can be edited.
void expectColumns(const GridData& g, const char* grid, const std::vector<Col>& cols) {
    // Fatal on a count mismatch, so `cols` is never indexed past its end. An extra or missing
    // column fails here rather than as a run of shifted captions.
    ASSERT_EQ(g.colCount(), static_cast<int>(cols.size())) << grid << ": column count";
    for (int c = 0; c < g.colCount(); ++c) {
        const Col& want = cols[static_cast<std::size_t>(c)];
        EXPECT_EQ(g.column(c).caption, want.caption) << grid << " column " << c << ": caption";
        EXPECT_EQ(g.column(c).canEdit, want.edit) << grid << " column " << c << ": editable";
    }
}

// Checks only the button style and the full item list, in order and with blanks. Editability is
// left to expectColumns.
void expectDropList(const GridData& g, const char* grid, int col,
                    const std::vector<std::string>& items) {
    EXPECT_EQ(g.column(col).buttonStyle, ColumnButtonStyle::DropList)
        << grid << " column " << col << ": drop list";
    EXPECT_EQ(g.column(col).listStrings, items) << grid << " column " << col << ": items";
}

class StepPageTables : public ::testing::Test {
  protected:
    // Every page helper below needs the data module open before the sample project is built.
    void SetUp() override {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
    }
    void TearDown() override { dm.reset(); }

    // The sample project of the use after its floor step.
    void sample(int use) { ASSERT_TRUE(test::newSampleProject(p, *dm, ui, use).chainRan); }
    // The page is built on p after the sample exists. copyIn then runs before FormShow, and only
    // after that are the grids read.
    std::unique_ptr<EiseiPage> eisei(int use) {
        sample(use);
        auto page = std::make_unique<EiseiPage>(p, zaiMLookup(*dm), ui);
        page->copyIn();
        page->FormShow();
        return page;
    }
    // Unlike the sanitary page, this one gets no lookup and no copyIn; it is shown straight after
    // being built.
    std::unique_ptr<DenkiPage> denki(int use) {
        sample(use);
        auto page = std::make_unique<DenkiPage>(p, ui);
        page->FormShow();
        return page;
    }

    // `data` must stay declared above `root`, since member initialisation follows declaration
    // order.
    ravelo::test::DataRoot data;
    fs::path root = data.path();
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
    Project p;
};

// Any use other than UseJimusho is reported as housing. Used in SCOPED_TRACE and failure messages.
const char* useName(int use) {
    return use == UseJimusho ? "office" : "housing";
}

}  // namespace

// ---- ③ sanitary ------------------------------------------------------------------------------

TEST(SanitaryPageTabs, CaptionsAndGuidance) {
    // The captions come from the test support's hand-typed tab list and are compared with the
    // page's own caption table.
    const std::vector<std::string> captions = test::stepTabTitles("sanitary");
    // Fatal on a size mismatch, so the loop below can index `captions` for every tab.
    ASSERT_EQ(captions.size(), static_cast<std::size_t>(kEiseiTabCount));
    const std::array<const char*, kEiseiTabCount> guidance = {
        "（工事項目の選択）", "/衛生器具(住戸内)/", "/衛生器具(共用部)/",   "/衛生器具(一般)/",
        "/給水設備/",         "/排水設備/",         "/給湯･ガス配管 設備/", "/消防設備/",
        "/ｽﾌﾟﾘﾝｸﾗｰ設備/",     "/TabSheet14 設備/"};
    // Each tab's caption is compared as a std::string and its guidance as a C string.
    for (int t = 0; t < kEiseiTabCount; ++t) {
        EXPECT_EQ(kEiseiTabCaptions[static_cast<std::size_t>(t)],
                  captions[static_cast<std::size_t>(t)])
            << "tab " << t << ": caption";
        // EXPECT_STREQ compares the text, not the pointers.
        EXPECT_STREQ(kEiseiGuidance[static_cast<std::size_t>(t)],
                     guidance[static_cast<std::size_t>(t)])
            << "tab " << t << ": guidance";
    }
}

TEST_F(StepPageTables, SanitaryFixtureGrids) {
    auto page = eisei(UseJutaku);
    // Every column of the housing fixture grid is read-only. The page's last two captions use
    // full-width digits, while the project's data-store grid of the same name has ASCII digits
    // (see the hidden-grid captions test).
    expectColumns(page->MutiMOGrid31, "MutiMOGrid31",
                  {{"住戸;間取り", RO},
                   {"住戸数;(ｾｯﾄ数)", RO},
                   {"住戸便器", RO},
                   {"洗濯機 水栓", RO},
                   {"洗面化粧台", RO},
                   {"台所 水栓", RO},
                   {"ﾕﾆｯﾄﾊﾞｽ水栓", RO},
                   {"洗濯機;防水ﾊﾟﾝ", RO},
                   {"ｽﾛｯﾌﾟｼﾝｸ", RO},
                   {"その他１", RO},
                   {"その他２", RO}});
    // The garden taps: only the count can be typed, and only after a click on it.
    expectColumns(page->MutiMOGrid32b, "MutiMOGrid32b",
                  {{" ", RO}, {"屋外 散水栓", RO}, {"散水;[ヶ所]", ED}});
    // Column 2 has canEdit set, but the page keeps its own flag off until the count cell is
    // clicked.
    EXPECT_FALSE(page->grid32bEditable) << "MutiMOGrid32b: editable before a click";

    // Reassigning destroys the housing page. eisei then builds the office sample into the same p
    // and opens a new page on it.
    page = eisei(UseJimusho);
    // The columns alternate in a fixed pattern: each fixture's spec column is read-only, and the
    // counts after it can be typed into.
    expectColumns(page->MutiMOGrid33, "MutiMOGrid33",
                  {{"階", RO},
                   {"洋風便器 仕様;(男女共)", RO},
                   {"女性;[組]", ED},
                   {"男性;[組]", ED},
                   {"和風便器仕様;(男女共)", RO},
                   {"女性;[組]", ED},
                   {"男性;[組]", ED},
                   {"小便器 仕様", RO},
                   {"小便;[組]", ED},
                   {"洗面器 仕様;(男女共)", RO},
                   {"女性;[組]", ED},
                   {"男性;[組]", ED},
                   {"車ｲｽ用;便器仕様", RO},
                   {"便器;[組]", ED},
                   {"掃除流し", RO},
                   {"SK;[組]", ED},
                   {"散水栓", RO},
                   {"[組]", ED}});
}

TEST_F(StepPageTables, SanitaryWaterHeaterAndHydrantGridsByUse) {
    // `useCaption` and `persons` are the captions that differ by use. `places` is the expected
    // drop list of the heater grid's placement column.
    struct Case {
        int use;
        const char* useCaption;
        const char* persons;
        std::vector<std::string> places;
    } cases[] = {
        {UseJutaku, "用  途", "対象住戸;対象人員", {"玄関側ＭＢ内", "室内に設置", "ﾍﾞﾗﾝﾀﾞに設置"}},
        {UseJimusho, "階  数", "対象人員;[人/階]", {"湯沸室"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(useName(k.use));
        auto page = eisei(k.use);
        expectColumns(page->MutiMOGrid34, "MutiMOGrid34",
                      {{k.useCaption, RO},
                       {k.persons, ED},
                       {"使用水量;[㍑/人]", ED},
                       {"１日 使用;水量 [m3]", RO}});
        expectColumns(page->MutiMOGrid36, "MutiMOGrid36",
                      {{k.useCaption, RO}, {"台数;[台]", ED}, {"機  種", RO}, {"設置場所", ED}});
        // Column 3 holds the place. Housing offers three places and office use only one.
        expectDropList(page->MutiMOGrid36, "MutiMOGrid36", 3, k.places);
        expectColumns(page->MutiMOGridBou, "MutiMOGridBou",
                      {{"階", RO}, {"屋内消火栓;専用", ED}, {"連送単独又は;屋消併設型", ED}});
    }
}

// ---- ④ air conditioning --------------------------------------------------------------------

TEST(AirConditioningPageTabs, CaptionsTitlesAndHeadings) {
    const std::vector<std::string> captions = test::stepTabTitles("air conditioning");
    ASSERT_EQ(captions.size(), static_cast<std::size_t>(kKuchoTabCount));
    // `heading` is empty for the selection tab and the last tab.
    struct Tab {
        const char* title;
        const char* heading;
    } tabs[kKuchoTabCount] = {
        {"（工事項目の選択）", ""},
        {"/空調･換気(住戸)/", "換気設備 (住戸内)"},
        {"/換気設備 (一般)/", "換気設備 (専有部分)"},
        {"/換気設備 (共用･他)/", "換気設備 (共用部分)"},
        {"/空調 設備/", "冷暖房 設備"},
        {"/AC_Sheeet6 設備/", ""},
    };
    for (int t = 0; t < kKuchoTabCount; ++t) {
        // kuchoTabText gives each tab's caption, title and heading together. Only the caption is
        // compared with the support list.
        EXPECT_EQ(kuchoTabText(t).caption, captions[static_cast<std::size_t>(t)])
            << "tab " << t << ": caption";
        // EXPECT_STREQ also accepts the empty headings, comparing them as "" rather than as null.
        EXPECT_STREQ(kuchoTabText(t).title, tabs[t].title) << "tab " << t << ": title";
        EXPECT_STREQ(kuchoTabText(t).heading, tabs[t].heading) << "tab " << t << ": heading";
    }
}

TEST_F(StepPageTables, AirConditioningGrids) {
    // The first page is opened in its own block, so it is destroyed before the office sample is
    // built into the same p. The block also lets the second page reuse the name k.
    sample(UseJutaku);
    {
        KuchoPage k(p);
        // On the housing page only the two air-conditioner counts can be typed into.
        expectColumns(k.MutiMOGrid41, "MutiMOGrid41",
                      {{"住戸;間取り", RO},
                       {"住戸数;(ｾｯﾄ数)", RO},
                       {"住戸内 換気設備", RO},
                       {"２４時間 換気", RO},
                       {"ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ 仕様", RO},
                       {"居間 ｴｱｺﾝ設備", RO},
                       {"台数;[台]", ED},
                       {"その他 部屋;ｴｱｺﾝ設備", RO},
                       {"台数;[台]", ED}});
    }
    sample(UseJimusho);
    KuchoPage k(p);
    // The office ventilation grid has a floor column followed by three groups: use, rooms,
    // airflow, model and total. That makes 1 + 3 × 5 = 16 columns, with the airflow and total
    // editable in each group.
    expectColumns(k.MutiMOGrid42, "MutiMOGrid42",
                  {{"階", RO},
                   {"用途;1", RO},
                   {"室;数", RO},
                   {"換気m3;/h･室", ED},
                   {"機種 -1", RO},
                   {"合計;台数", ED},
                   {"用途;2", RO},
                   {"室;数", RO},
                   {"換気m3;/h･室", ED},
                   {"機種 -2", RO},
                   {"合計;台数", ED},
                   {"用途;3", RO},
                   {"室;数", RO},
                   {"換気m3;/h･室", ED},
                   {"機種 -3", RO},
                   {"合計;台数", ED}});
    expectColumns(k.MutiMOGrid43, "MutiMOGrid43",
                  {{"階", RO},
                   {"便所;ヶ所数", ED},
                   {"換気;回数", ED},
                   {"WC換気量;[m3/h･室]", ED},
                   {"便所ﾌｧﾝ 機種", RO},
                   {"合計;台数", ED},
                   {"その他換気 -１", RO},
                   {"台数", ED},
                   {"その他換気 -２", RO},
                   {"台数", ED}});
    // Same pattern as MutiMOGrid42, with load in place of airflow, plus a seventeenth, editable
    // column for where the outdoor units go.
    expectColumns(k.MutiMOGrid44, "MutiMOGrid44",
                  {{"階", RO},
                   {"用途;1", RO},
                   {"室;数", RO},
                   {"負荷;w/m2", ED},
                   {"機 種 -1", RO},
                   {"合計;組数", ED},
                   {"用途;2", RO},
                   {"室;数", RO},
                   {"負荷;w/m2", ED},
                   {"機 種 -2", RO},
                   {"合計;組数", ED},
                   {"用途;3", RO},
                   {"室;数", RO},
                   {"負荷;w/m2", ED},
                   {"機 種 -3", RO},
                   {"合計;組数", ED},
                   {"室外機;置場所", ED}});
    // Column 16 is the outdoor-unit placement column. Its first choice is an empty string.
    expectDropList(k.MutiMOGrid44, "MutiMOGrid44", 16, {"", "屋上", "同じ階", "1F･地上"});
}

// ---- ⑤ electrical --------------------------------------------------------------------------

TEST(ElectricalPageTabs, CaptionsByUse) {
    // The electrical tabs are captioned differently for each use, so each use has its own support
    // list.
    const std::vector<std::string> housing = test::stepTabTitles("electrical, housing");
    const std::vector<std::string> offices = test::stepTabTitles("electrical, offices");
    ASSERT_EQ(housing.size(), static_cast<std::size_t>(kDenkiTabCount));
    ASSERT_EQ(offices.size(), static_cast<std::size_t>(kDenkiTabCount));
    // denkiTabCaption picks the caption by tab and use, and each one must match that use's list
    // entry.
    for (int t = 0; t < kDenkiTabCount; ++t) {
        EXPECT_EQ(denkiTabCaption(t, UseJutaku), housing[static_cast<std::size_t>(t)])
            << "housing tab " << t;
        EXPECT_EQ(denkiTabCaption(t, UseJimusho), offices[static_cast<std::size_t>(t)])
            << "office tab " << t;
    }
}

// Thirteen entries have a title, so for each use exactly three of them must be hidden for the
// count below to reach 10.
TEST_F(StepPageTables, ElectricalTabTitles) {
    // Titles of the tabs a user can show (the generator, the spare tabs and the broadcast tab are
    // hidden, and the broadcast tab would leave the title as it was).
    const std::array<const char*, kDenkiTabCount> titles = {"（工事項目の選択）",
                                                            "/住戸概要 設備/",
                                                            "/照明設備（専有部分)/",
                                                            "/照明設備（共用）/",
                                                            "/動力 設備/",
                                                            "/電灯 設備/",
                                                            "/引込･受変電 設備/",
                                                            "/発電機 設備/",
                                                            "/幹線 設備/",
                                                            "/電話･TV共聴 設備/",
                                                            "/ｲﾝﾀｰﾎﾝ 設備/",
                                                            nullptr,
                                                            "/防災 設備/",
                                                            "/避雷針 設備/",
                                                            nullptr,
                                                            nullptr};
    for (int use : {UseJutaku, UseJimusho}) {
        auto d = denki(use);
        int shown = 0;
        for (int t = 0; t < kDenkiTabCount; ++t) {
            // Skips tabs the page hides and tabs with no expected title. Only the remaining tabs
            // are shown and checked.
            if (!d->tabVisible[static_cast<std::size_t>(t)] || !titles[static_cast<std::size_t>(t)])
                continue;
            // The title is read just after each tab is shown, so every check sees the title set by
            // that tab.
            d->showTab(t);
            EXPECT_EQ(d->title(), titles[static_cast<std::size_t>(t)])
                << useName(use) << " tab " << t << ": title";
            ++shown;
        }
        EXPECT_EQ(shown, 10) << useName(use) << ": tabs shown";
    }
}

// The page's grids are named g51 and so on here, and are reported under their MutiMOGrid names.
TEST_F(StepPageTables, ElectricalLightingGrids) {
    auto d = denki(UseJutaku);
    expectColumns(d->g51, "MutiMOGrid51",
                  {{"住戸;間取り", RO},
                   {"住戸数;[戸]", RO},
                   {"居間 照明", RO},
                   {"食堂 照明", RO},
                   {"洋室 照明", RO},
                   {"和室 照明 /;(他 用途照明)", RO},
                   {"台数;[ｹ/戸]", ED},
                   {"台所 照明", RO},
                   {"玄関 照明", RO},
                   {"廊下･便所;洗面 照明", RO},
                   {"台数;[ｹ/戸]", ED}});
    expectColumns(d->g51b, "MutiMOGrid51b",
                  {{"住戸;間取り", RO},
                   {"住戸数;[戸]", RO},
                   {"一般ｺﾝｾﾝﾄ;[ヶ/部屋]", ED},
                   {"ｴｱｺﾝｺﾝｾﾝﾄ;[ヶ/住戸]", ED},
                   {"TV端子;[ヶ/住戸]", ED},
                   {"TEL端子;[ヶ/住戸]", ED},
                   {"住戸の電気容量;Max [Ａ/住戸]", ED},
                   {"深夜電力;[ kw ]", ED}});
    // Fourteen choices for the maximum capacity. The first is "0", and the later ones give
    // capacities in KVA.
    expectDropList(
        d->g51b, "MutiMOGrid51b", G51b_Amp,
        {"0", "20A", "30A", "40A", "50A", "60A", "7KVA (全電化)", "8KVA (全電化)", "9KVA (全電化)",
         "10KVA (全電化)", "11KVA (全電化)", "12KVA (全電化)", "13KVA (全電化)", "14KVA (全電化)"});
    // The midnight powers after the first, "0" (which the hidden grid writes "0 ").
    const std::vector<std::string>& sinya = d->g51b.column(G51b_Sinya).listStrings;
    // Drops the first choice before comparing. The empty guard keeps begin() + 1 from passing the
    // end, so an empty list fails on content instead.
    EXPECT_EQ(std::vector<std::string>(sinya.begin() + (sinya.empty() ? 0 : 1), sinya.end()),
              (std::vector<std::string>{"2.4", "4.6", "5.6", "6.6", "7.6", "8.6"}))
        << "MutiMOGrid51b column 7: items";

    d = denki(UseJimusho);
    // One floor column plus three groups of six columns, which makes 19 columns.
    std::vector<Col> g52 = {{"階", RO}};
    // Each literal is copied into a string, so the caption can be built with +.
    for (const std::string k : {"1", "2", "3"}) {
        g52.push_back({"用途;" + k, RO});
        g52.push_back({"室;数", RO});
        g52.push_back({"机;上", RO});  // ticked by a click, not typed
        g52.push_back({"照度;[Lx]", ED});
        g52.push_back({"照明器具-" + k, RO});
        g52.push_back({"合計;台数", ED});
    }
    expectColumns(d->g52, "MutiMOGrid52", g52);
    // The desk column is the third column of each group, at 1 + 6 × group + 2. That gives 3, 9 and
    // 15 for groups 0, 1 and 2.
    for (int c : {3, 9, 15})
        EXPECT_EQ(d->g52.column(c).buttonStyle, ColumnButtonStyle::CheckBox)
            << "MutiMOGrid52 column " << c << ": check box";
}

TEST_F(StepPageTables, ElectricalCommonLightingByUse) {
    // Only the indoor and outside captions change with the use. The outdoor light and garden light
    // columns are the same for both.
    struct Case {
        int use;
        const char* indoor;
        const char* outside;
    } cases[] = {
        {UseJutaku, "ELVﾎｰﾙ･廊下･WC等", "外廊下等 照明;(法床面積除外部分)"},
        {UseJimusho, "廊下･ELVﾎｰﾙ･ﾄｲﾚ等", "機械室･倉庫･他"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(useName(k.use));
        auto d = denki(k.use);
        expectColumns(d->g53, "MutiMOGrid53",
                      {{"階", RO},
                       {k.indoor, RO},
                       {"台数;[台]", ED},
                       {k.outside, RO},
                       {"台数;[台]", ED},
                       {"外灯 (ﾎﾟｰﾙ型)", RO},
                       {"台数;[基]", ED},
                       {"庭 園 灯", RO},
                       {"台数;[基]", ED}});
        // This grid has no fixed columns for either use.
        EXPECT_EQ(d->g53.fixedCols(), 0) << "MutiMOGrid53: fixed columns";
    }
}

TEST_F(StepPageTables, ElectricalPowerTrunkAndPanelGridsByUse) {
    struct Case {
        int use;
        const char* men;    // column 3 of the trunk list
        const char* keito;  // column 10
        bool keitoEdit;
        // The system column is editable only for office use. Its width is 2 for housing and 40 for
        // offices.
        int keitoWidth;
    } cases[] = {
        {UseJutaku, "接続盤;面数", " ", RO, 2},
        {UseJimusho, "負荷;[kw]", "系統;[本]", ED, 40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(useName(k.use));
        auto d = denki(k.use);
        expectColumns(d->g54, "MutiMOGrid54",
                      {{"負荷名称", RO},
                       {"電気容量;[ kw ]", ED},
                       {"機器数;[台･組･1式]", ED},
                       {"容量計;[ kw ]", RO}});
        // Thirteen motor capacities in kW, from 0.4 up to 22, as text.
        expectDropList(d->g54, "MutiMOGrid54", G54_KW,
                       {"0.4", "0.5", "0.75", "1.0", "1.5", "2.2", "3.7", "5.5", "7.5", "11", "15",
                        "18.5", "22"});
        expectColumns(d->g55, "MutiMOGrid55",
                      {{" ", RO},
                       {" ", RO},
                       {"幹線名", RO},
                       {k.men, RO},
                       {"需要;率[%]", RO},
                       {"1線負荷;電流[A]", ED},
                       {"主開閉器", ED},
                       {"線ｻｲｽﾞ;[mm2]", ED},
                       {"幹線長;[m]", ED},
                       {"電圧　;降下[%]", RO},
                       {k.keito, k.keitoEdit}});
        // The first five columns stay fixed, whatever the use.
        EXPECT_EQ(d->g55.fixedCols(), 5) << "MutiMOGrid55: fixed columns";
        EXPECT_EQ(d->g55.column(G55_No).width, 2) << "MutiMOGrid55 column 0: width";
        EXPECT_EQ(d->g55.column(G55_Keito).width, k.keitoWidth) << "MutiMOGrid55 column 10: width";
        expectDropList(d->g55, "MutiMOGrid55", G55_Kaiheiki,
                       {"  ", "100AF", "225AF", "400AF", "600AF"});
        expectDropList(d->g55, "MutiMOGrid55", G55_Size,
                       {"14", "22", "38", "60", "100", "150", "200", "250", "325"});
        // Only the editable system column is a spin box, ranging from 1 to 10 systems. The housing
        // column is not checked for a button style.
        if (k.keitoEdit) {
            EXPECT_EQ(d->g55.column(G55_Keito).buttonStyle, ColumnButtonStyle::Spin)
                << "MutiMOGrid55 column 10: spin";
            EXPECT_EQ(d->g55.column(G55_Keito).spin.minValue, 1) << "MutiMOGrid55 spin minimum";
            EXPECT_EQ(d->g55.column(G55_Keito).spin.maxValue, 10) << "MutiMOGrid55 spin maximum";
        }
        // The same two-column panel grid is expected for both uses.
        expectColumns(d->gKaho, "MutiMOGridKaho", {{"階", RO}, {"総合盤等;[ 面 ]", ED}});
    }
}
