// What each breakdown reads is the list its run reads: a value changed as its page changes it
// leaves a breakdown current exactly when generating that breakdown again gives the same rows. A
// table of cases: every field of step ③ (the rules the page runs on it following), and fields of
// steps ①, ②, ④ and ⑤, for both uses, on the sample project with every work item of step ③
// ticked and both breakdowns generated.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/floor_columns.h"
#include "core/num/parse.h"
#include "core/pages/eisei_page.h"
#include "core/projectfile/breakdown_reads.h"
#include "core/projectfile/project_file.h"
#include "core/tables/table_lookup.h"
#include "tests/core/support/project_site.h"

namespace ravelo::test {
namespace {

using pages::EiseiPage;

// Indexed by the breakdown number d: 0 is the mechanical breakdown and 1 the electrical one, the
// same number passed to the generation and currency calls.
const char* const kNames[] = {"mechanical", "electrical"};

// Bit flags, so kBothUses is 3; a case runs for a use when its mask shares that use's bit.
constexpr int kHousing = 1, kOffice = 2, kBothUses = kHousing | kOffice;

// A field of step ③ changed on its tab as the user changes it there, the page's rules following;
// `uses` the uses whose page offers it.
struct PageCase {
    // Names the case in failure messages.
    const char* what;
    // The page tab that selectTab must open before the change runs.
    int tab;
    // The uses whose page offers the field, as a mask of kHousing and kOffice.
    int uses;
    // Acts on the open page; commit follows outside it.
    std::function<void(EiseiPage&)> change;
    // The uses where the change moves a value the electrical run reads only within a band of its
    // figures (a feeder's current in a rounded share): the electrical breakdown may then go out
    // of date with its rows the same, and must whenever they differ.
    int electricalBand = 0;
};

// A value of another step changed as it is stored.
struct ValueCase {
    // Names the case in failure messages.
    const char* what;
    // The uses the change applies to, as a mask of kHousing and kOffice.
    int uses;
    // Changes the project directly, with no page open.
    std::function<void(Project&)> change;
};

// Sets a control's text directly, without running any change handler of the page; the commit then
// takes it as it stands.
void typed(std::string& field, const char* text) {
    field = text;
}

// Built once on first call and returned by reference. Where a case reads the current value, it
// picks another one (for example 2 becomes 1, anything else becomes 2), so the value always moves
// and judged's guard holds.
const std::vector<PageCase>& pageCases() {
    using namespace pages;
    static const std::vector<PageCase> cases = {
        // Work items.
        {"衛生器具 設備工事 unticked", tabKyusui, kBothUses,
         [](EiseiPage& e) { e.setWorkItem(&EiseiControls::Ck01_Eisei, false); }},
        {"給水 unticked", tabKyusui, kBothUses,
         [](EiseiPage& e) { e.setWorkItem(&EiseiControls::Ck02_Kyusui, false); }},
        {"給湯 unticked", tabKyusui, kBothUses,
         [](EiseiPage& e) { e.setWorkItem(&EiseiControls::Ck04_Kyuto, false); }},
        {"ガス配管 unticked", tabKyusui, kBothUses,
         [](EiseiPage& e) { e.setWorkItem(&EiseiControls::Ck05_Gas, false); }},
        {"屋内消火栓 unticked", tabKyusui, kBothUses,
         [](EiseiPage& e) { e.setWorkItem(&EiseiControls::Ck06_oNai, false); }},
        {"連結送水管 unticked", tabKyusui, kBothUses,
         [](EiseiPage& e) { e.setWorkItem(&EiseiControls::Ck07_Ren, false); }},
        // Fixtures.
        {"住戸 便器 of the first dwelling type", tabJuko, kHousing,
         [](EiseiPage& e) { e.setFixture31(2, 1, "洋風便器(ﾛｰﾀﾝｸ)"); }},
        {"屋外 散水 count 3", tabJuko, kHousing,
         [](EiseiPage& e) { e.MutiMOGrid32b.setCell(2, 1, "3"); }},
        {"1F 洋風便器 女性 one more", tabKigu, kOffice,
         [](EiseiPage& e) {
             // Goes through the grid's edit handler rather than setCell, with the count read and
             // raised by one, so the page's rules run on the new count.
             e.MutiMOGrid33SetEditText(2, 1,
                                       std::to_string(leadingInt(e.MutiMOGrid33.cell(2, 1)) + 1));
         }},
        {"器具 text 1", tabKigu, kOffice, [](EiseiPage& e) { e.setEditK(1, "その他"); }},
        // Water supply.
        {"給水方式 高置水槽", tabKyusui, kBothUses, [](EiseiPage& e) { e.CombHosikiChange(3); }},
        {"給水方式 直結直圧", tabKyusui, kBothUses, [](EiseiPage& e) { e.CombHosikiChange(0); }},
        {"対象人員 a hundred more", tabKyusui, kBothUses,
         [](EiseiPage& e) {
             // Raises the count in cell (1,1) by a hundred, through the edit handler, so the rules
             // that follow from it run.
             e.MutiMOGrid34SetEditText(1, 1,
                                       std::to_string(leadingInt(e.MutiMOGrid34.cell(1, 1)) + 100));
         }},
        {"受水槽 材質", tabKyusui, kBothUses,
         [](EiseiPage& e) { e.c.CombJusui = e.c.CombJusui == 2 ? 1 : 2; }},
        {"受水槽 容量 99", tabKyusui, kBothUses, [](EiseiPage& e) { e.SaNmJusuiChange("99"); }},
        {"予定 揚程 55", tabKyusui, kBothUses, [](EiseiPage& e) { e.SaNmYoteiChange("55"); }},
        {"ポンプ 仕様", tabKyusui, kBothUses, [](EiseiPage& e) { typed(e.c.Edit_Pump, "別仕様"); }},
        {"ポンプ 名称", tabKyusui, kBothUses,
         [](EiseiPage& e) { typed(e.c.Edit_Pump0, "揚水ﾎﾟﾝﾌﾟ"); }},
        {"ポンプ 設置場所 屋外", tabKyusui, kBothUses, [](EiseiPage& e) { e.CombBasyoChange(1); }},
        {"ポンプ 口径 65", tabKyusui, kBothUses, [](EiseiPage& e) { typed(e.c.SaNmKei, "65"); }},
        {"ポンプ 動力 9.9", tabKyusui, kBothUses, [](EiseiPage& e) { typed(e.c.SaNmKw, "9.9"); }},
        {"引込 長さ 77", tabKyusui, kBothUses, [](EiseiPage& e) { typed(e.c.SaNmMai, "77"); }},
        {"引込 口径", tabKyusui, kBothUses, [](EiseiPage& e) { e.c.CombHikiKei = 5; }},
        {"給水 系統", tabKyusui, kBothUses, [](EiseiPage& e) { e.CombKeitoChange(2); }},
        {"給水管 サイズ", tabKyusui, kBothUses,
         [](EiseiPage& e) { e.c.CombSize = e.c.CombSize == 6 ? 7 : 6; }},
        {"給水管 材質", tabKyusui, kBothUses, [](EiseiPage& e) { e.c.CombZaisitu = 1; }},
        {"住戸内 給水材質", tabKyusui, kBothUses, [](EiseiPage& e) { e.c.ComboJZai = 2; }},
        // Drainage.
        {"排水方式 合流 → 分流", tabHaisui, kBothUses,
         [](EiseiPage& e) { e.ComboHoSiki99Change(e.c.ComboHoSiki99 == 0 ? 1 : 0); }},
        {"排水 系統 (合流)", tabHaisui, kBothUses, [](EiseiPage& e) { e.c.ComboGouKei = 2; }},
        {"排水管の材質 CIP (DVLP where it was CIP)", tabHaisui, kBothUses,
         [](EiseiPage& e) { e.c.ComboDZai = e.c.ComboDZai == 1 ? 0 : 1; }},
        {"排水管の材質 VP (DVLP where it was VP)", tabHaisui, kBothUses,
         [](EiseiPage& e) { e.c.ComboDZai = e.c.ComboDZai == 2 ? 0 : 2; }},
        {"ｽﾛｯﾌﾟｼﾝｸ 系統", tabHaisui, kHousing, [](EiseiPage& e) { e.c.ComboSnc = 2; }},
        {"湧水ﾎﾟﾝﾌﾟ", tabHaisui, kBothUses, [](EiseiPage& e) { e.ComboYusuiPSelect(3); }},
        {"汚水ﾎﾟﾝﾌﾟ", tabHaisui, kBothUses, [](EiseiPage& e) { e.ComboOsuiPChange(2); }},
        {"屋外排水 方式", tabHaisui, kBothUses,
         [](EiseiPage& e) { e.ComboHosikiOutChange(e.c.ComboHosikiOut == 0 ? 1 : 0); }},
        {"屋外 汚水管 長さ 123", tabHaisui, kBothUses,
         [](EiseiPage& e) { typed(e.c.SaNmOsNaga, "123"); }},
        {"屋外 汚水桝 9", tabHaisui, kBothUses, [](EiseiPage& e) { typed(e.c.SaNmOsMas, "9"); }},
        {"屋外 雨水管 長さ 123", tabHaisui, kBothUses,
         [](EiseiPage& e) { typed(e.c.SaNmUsNaga, "123"); }},
        {"屋外 雨水桝 9", tabHaisui, kBothUses, [](EiseiPage& e) { typed(e.c.SaNmUsMas, "9"); }},
        {"公設桝", tabHaisui, kBothUses,
         [](EiseiPage& e) { e.ComboKoMasChange(e.c.ComboKoMas == 0 ? 1 : 0); }},
        {"公設桝 費用 500000", tabHaisui, kBothUses,
         [](EiseiPage& e) {
             // 公設桝 is set to 1 before the cost is typed, so the cost is entered with it at 1
             // whatever the sample held.
             e.ComboKoMasChange(1);
             typed(e.c.SaNmKoMas, "500000");
         }},
        // Hot water and gas.
        {"給湯器 text", tabKyuto, kBothUses, [](EiseiPage& e) { e.setEditH1("ｶﾞｽ給湯器 24号"); }},
        {"給湯器 台数 ten more", tabKyuto, kBothUses,
         [](EiseiPage& e) {
             // Adds ten to the heater count in cell (1,1) through the grid's edit handler.
             e.MutiMOGrid36SetEditText(1, 1,
                                       std::to_string(leadingInt(e.MutiMOGrid36.cell(1, 1)) + 10));
         }},
        {"ガス種 LPG", tabKyuto, kBothUses,
         [](EiseiPage& e) { e.ComboGasSyuChange(e.c.ComboGasSyu == 0 ? 1 : 0); }},
        {"ガス消費量 [kcal/h] 99999", tabKyuto, kBothUses,
         [](EiseiPage& e) { e.SaNmGasRyoChange("99999"); }},
        {"同時使用率 50", tabKyuto, kBothUses,
         [](EiseiPage& e) {
             // The change handler and then the exit handler are run, in the order leaving the
             // field calls them, so whatever the exit does is covered too.
             e.SaNmGasRituChange("50");
             e.SaNmGasRituExit();
         }},
        {"ガス 系統", tabKyuto, kBothUses, [](EiseiPage& e) { e.ComboGkeitoChange(3); }},
        {"ガス 管材", tabKyuto, kBothUses,
         [](EiseiPage& e) { e.c.ComboGkanZai = e.c.ComboGkanZai == 0 ? 1 : 0; }},
        {"ガス 枝管材", tabKyuto, kBothUses,
         [](EiseiPage& e) { e.c.ComboGedaZai = e.c.ComboGedaZai == 0 ? 1 : 0; }},
        // Fire fighting.
        {"屋内消火栓 1号 → 易操作性", tabShoka, kBothUses,
         [](EiseiPage& e) { e.ComboXhosikiChange(e.c.ComboXhosiki == 0 ? 1 : 0); }},
        {"消火栓 系統", tabShoka, kBothUses, [](EiseiPage& e) { e.ComboXkeitoChange(1); }},
        {"消火栓箱 材質", tabShoka, kBothUses,
         [](EiseiPage& e) { e.c.ComboXboxZai1 = e.c.ComboXboxZai1 == 0 ? 1 : 0; }},
        {"消火 予定揚程 88", tabShoka, kBothUses, [](EiseiPage& e) { e.SaNmXyoteiChange("88"); }},
        {"消火ﾎﾟﾝﾌﾟ 吐出量 the least", tabShoka, kBothUses,
         [](EiseiPage& e) { e.CmbBox_XryoChange(e.c.CmbBox_Xryo == 0 ? 3 : 0); }, kBothUses},
        {"消火ﾎﾟﾝﾌﾟ 仕様", tabShoka, kBothUses,
         [](EiseiPage& e) { typed(e.c.Edit_Xpump, "別仕様"); }},
        {"消火ﾎﾟﾝﾌﾟ 口径 80", tabShoka, kBothUses, [](EiseiPage& e) { typed(e.c.SaNmXkei, "80"); }},
        {"消火ﾎﾟﾝﾌﾟ 動力 9.9", tabShoka, kBothUses,
         [](EiseiPage& e) { typed(e.c.SaNmXkw, "9.9"); }},
        {"連結送水管 系統", tabShoka, kBothUses, [](EiseiPage& e) { e.ComboXSkeitoChange(1); }},
        {"消火栓箱 of a floor one more", tabShoka, kBothUses,
         [](EiseiPage& e) {
             // Column 1, row 2 of the fire grid: the count is read, raised by one and typed back
             // through its handler.
             e.MutiMOGridBouSetEditText(1, 2,
                                        std::to_string(leadingInt(e.MutiMOGridBou.cell(1, 2)) + 1));
         }},
    };
    return cases;
}

// Built once and returned by reference; unlike the page cases, no handler runs, so only the stored
// value moves.
const std::vector<ValueCase>& valueCases() {
    static const std::vector<ValueCase> cases = {
        // Step ①.
        {"軒高 ten more", kBothUses,
         [](Project& p) {
             // Et_noki is stored as text: its leading integer is raised by ten and written back as
             // text.
             p.outline.Et_noki = std::to_string(leadingInt(p.outline.Et_noki) + 10);
         }},
        {"構造", kBothUses, [](Project& p) { p.outline.CmB_SRC = p.outline.CmB_SRC == 0 ? 1 : 0; }},
        {"都道府県", kBothUses, [](Project& p) { p.outline.CmB_ken += 1; }},
        {"建設場所", kBothUses, [](Project& p) { p.outline.Et_Basyo += "町"; }},
        {"物件名", kBothUses, [](Project& p) { p.outline.Et_Bkn += "2"; }},
        // Step ②: a floor's height, the area of a floor's first use.
        {"1F 階高 one more", kHousing,
         [](Project& p) {
             // The height is copied before typing, because typeFloorCell writes the same cell.
             const std::string h = p.floorGrid().cell(1, 2);
             typeFloorCell(p, 1, 2, std::to_string(leadingInt(h) + 1));
         }},
        {"1F 用途-1 面積 ten more", kBothUses,
         [](Project& p) {
             // The column of the first use's area depends on the project's use, so floorCols picks
             // it for housing and office alike.
             const int col = floorCols(p.use()).area[0];
             const std::string a = p.floorGrid().cell(col, 2);
             typeFloorCell(p, col, 2, std::to_string(leadingInt(a) + 10));
         }},
        // Step ④.
        {"④ 換気扇 of the first floor one more", kOffice,
         [](Project& p) {
             // Column 5 of row 1 in step ④'s grid, raised by one.
             GridData& g = p.MutiMOGrid42;
             g.setCell(5, 1, std::to_string(leadingInt(g.cell(5, 1)) + 1));
         }},
        {"④ 空調機 置場", kBothUses, [](Project& p) { p.KuchoRec.OkibaIdx = 3; }},
        {"④ 換気 work item", kBothUses,
         [](Project& p) { p.KuchoRec.CkKanki = !p.KuchoRec.CkKanki; }},
        // Step ⑤.
        {"⑤ 接地 極数 one more", kBothUses, [](Project& p) { p.DenkiRec.JiRiSu += 1; }},
        {"⑤ 電灯 転写 text", kBothUses, [](Project& p) { p.DenkiRec.LightS1 = "蛍光灯"; }},
        {"⑤ 棟上げ導体長さ one more", kOffice, [](Project& p) { p.DenkiRec.MuNe += 1; }},
    };
    return cases;
}

// The items of `p` that differ from those of `base`, the rows of the quantities table and the
// feeder list among them: what a failure names.
std::string changedItems(const Project& base, const Project& p) {
    // Each name is prefixed by a space, which follows the "changed:" in the failure message.
    std::string names;
    // Items are paired by index up to the shorter list, so both descriptions are taken to list
    // items in the same order.
    const auto was = describeProjectItems(base), now = describeProjectItems(p);
    for (std::size_t i = 0; i < was.size() && i < now.size(); ++i)
        if (was[i].values != now[i].values) names += " " + was[i].name;
    // Rows of the quantities table are compared whole and named by index.
    for (int r = 0; r < SuryoRows; ++r)
        if (base.SuryoTbl[static_cast<std::size_t>(r)] != p.SuryoTbl[static_cast<std::size_t>(r)])
            names += " SuryoTbl[" + std::to_string(r) + "]";
    // The feeder list is compared as a whole and named once.
    if (!(base.MutiMOGrid55 == p.MutiMOGrid55)) names += " feeders";
    return names;
}

// The parameter is the use (UseJutaku or UseJimusho). SetUp builds one base project per use, and
// every case starts from a copy of it.
class BreakdownReadsCases : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        const int use = GetParam();
        base = w.newProject(use);
        // Every work item of step ③ ticked, as its page ticks them.
        {
            // Scoped so the page is gone before generation runs. The order copyIn, FormShow,
            // change, commit is the one the page cases also follow.
            EiseiPage e(base, zaiMLookup(w.dm), w.ui);
            e.copyIn();
            e.FormShow();
            for (bool pages::EiseiControls::*box :
                 {&pages::EiseiControls::Ck04_Kyuto, &pages::EiseiControls::Ck05_Gas,
                  &pages::EiseiControls::Ck06_oNai, &pages::EiseiControls::Ck07_Ren})
                e.setWorkItem(box, true);
            e.commit(false);
        }
        // For each breakdown: its rows are generated, which must not be refused, then a generation
        // record is taken, and it must be current right after.
        for (int d = 0; d < 2; ++d) {
            made[d] = generatedBreakdownRows(w, base, d);
            ASSERT_NE(made[d], std::vector<std::string>{"refused"});
            breakdownGenerated(base, w.dm, d);
            ASSERT_TRUE(breakdownUpToDate(base, w.dm, d));
        }
    }

    // Each breakdown of `p` is current exactly when generating it again gives the rows it gave.
    void judged(const Project& p, const std::string& what, bool electricalBand = false) {
        // A case that moves nothing the work image holds, and neither of the two work items
        // compared beside it, would prove nothing. It stops here instead of passing.
        ASSERT_TRUE(projectWorkImage(p) != projectWorkImage(base) ||
                    p.KyuhaiRec.CkEisei != base.KyuhaiRec.CkEisei ||
                    p.KyuhaiRec.CkKyusui != base.KyuhaiRec.CkKyusui)
            << what << " changes nothing";
        for (int d = 0; d < 2; ++d) {
            // The rows are generated before the skip below, so each case also runs the electrical
            // generation.
            const bool same = generatedBreakdownRows(w, p, d) == made[d];
            // Within a band, an out-of-date electrical breakdown is accepted whatever its rows. A
            // current one still falls through and must have the same rows.
            if (d == 1 && electricalBand && !breakdownUpToDate(p, w.dm, d)) continue;
            EXPECT_EQ(breakdownUpToDate(p, w.dm, d), same)
                << what << ": the " << kNames[d] << " breakdown's rows are "
                << (same ? "the same" : "others") << "; changed:" << changedItems(base, p);
        }
    }

    // The site the tests run in, with its data module and UI; every generation and currency check
    // reads w.dm.
    ProjectSite w;
    // The project with all of step ③'s work items ticked and both breakdowns generated; cases work
    // on copies.
    Project base;
    // The rows each breakdown gave in SetUp, indexed like kNames.
    std::vector<std::string> made[2];
};

TEST_P(BreakdownReadsCases, EveryFieldOfStep3LeavesABreakdownCurrentExactlyWhenItsRowsStay) {
    // Maps the use parameter to its bit, so pageCases can be filtered by their masks.
    const int use = GetParam() == UseJimusho ? kOffice : kHousing;
    for (const PageCase& c : pageCases()) {
        if (!(c.uses & use)) continue;
        // A fresh copy per case, so no change carries into the next case.
        Project p = base;
        EiseiPage e(p, zaiMLookup(w.dm), w.ui);
        e.copyIn();
        e.FormShow();
        // Stops the case if the tab cannot be opened, since the change assumes it is shown.
        ASSERT_TRUE(e.selectTab(c.tab)) << c.what;
        c.change(e);
        e.commit(false);
        // The band applies only when the case's electricalBand mask holds this use.
        judged(p, c.what, (c.electricalBand & use) != 0);
    }
}

TEST_P(BreakdownReadsCases, ValuesOfOtherStepsLeaveABreakdownCurrentExactlyWhenItsRowsStay) {
    const int use = GetParam() == UseJimusho ? kOffice : kHousing;
    for (const ValueCase& c : valueCases()) {
        if (!(c.uses & use)) continue;
        // A fresh copy per case; no page is opened, so the value changes as stored.
        Project p = base;
        c.change(p);
        judged(p, c.what);
    }
}

// Runs every case for both uses, with the test names ending in "Housing" or "Office".
INSTANTIATE_TEST_SUITE_P(Uses, BreakdownReadsCases, ::testing::Values(UseJutaku, UseJimusho),
                         [](const auto& info) {
                             return info.param == UseJimusho ? "Office" : "Housing";
                         });

}  // namespace
}  // namespace ravelo::test
