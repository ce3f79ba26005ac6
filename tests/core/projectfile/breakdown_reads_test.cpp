// A breakdown is current exactly when what its run reads is what it was generated from: every
// input of the runs changed (each value the project file stores, step ⑤'s trunk-feeder list, step
// ③'s work items, the masters and catalogues) either leaves the rows a generation makes the same or
// makes that breakdown out of date, for both uses and both breakdowns; and what it was generated
// from is kept by a save.
#include "core/projectfile/breakdown_reads.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/autoset/derived_values.h"
#include "core/autoset/electrical.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/files/fnv1a.h"
#include "core/model/floor_columns.h"
#include "core/model/receiving_text.h"
#include "core/num/parse.h"
#include "core/projectfile/breakdown_sides.h"
#include "core/projectfile/priced_with.h"
#include "core/projectfile/project_file.h"
#include "core/projectfile/project_io.h"
#include "tests/core/support/project_site.h"

namespace ravelo::test {
namespace {

const char* const kNames[] = {"mechanical", "electrical"};

// Another value of a cell or a text: a whole number one more, another number or text one digit
// longer, an empty one "1".
std::string changed(const std::string& text) {
    if (text.empty()) return "1";
    if (const auto n = strictInt(text)) return std::to_string(*n + 1);
    return text + "1";
}

// A change of the project as a page makes it, named.
struct Change {
    std::string what;
    std::function<void(Project&)> apply;
};

// Every change of the project's inputs this test makes, one a value: each cell of each grid the
// file stores, each text it stores, each cell of the feeder list, each work item, and the tabs
// each step shows.
std::vector<Change> projectChanges(const Project& base) {
    std::vector<Change> changes;
    Project probe = base;
    const std::vector<GridData*> grids = storedGrids(probe);
    for (std::size_t gi = 0; gi < grids.size(); ++gi)
        for (int r = 1; r < grids[gi]->rowCount(); ++r)
            for (int c = 0; c < grids[gi]->colCount(); ++c)
                changes.push_back({"stored grid " + std::to_string(gi) + " cell " +
                                       std::to_string(c) + "," + std::to_string(r),
                                   [gi, c, r](Project& p) {
                                       GridData& g = *storedGrids(p)[gi];
                                       g.setCell(c, r, changed(g.cell(c, r)));
                                   }});
    const std::size_t texts = storedTexts(probe).size();
    for (std::size_t t = 0; t < texts; ++t)
        changes.push_back({"stored text " + std::to_string(t), [t](Project& p) {
                               // The text is p's own, and p may be changed.
                               auto& text = const_cast<std::string&>(*storedTexts(p)[t]);
                               text = changed(text);
                           }});
    const GridData& feeders = base.MutiMOGrid55;
    for (int r = 1; r < feeders.rowCount(); ++r)
        for (int c = 0; c < feeders.colCount(); ++c)
            changes.push_back({"feeder list cell " + std::to_string(c) + "," + std::to_string(r),
                               [c, r](Project& p) {
                                   p.MutiMOGrid55.setCell(c, r, changed(p.MutiMOGrid55.cell(c, r)));
                               }});
    for (int r = 0; r < SuryoRows; ++r)
        for (int c = 0; c < SuryoCols; ++c)
            changes.push_back(
                {"quantities table cell " + std::to_string(r) + "," + std::to_string(c),
                 [r, c](Project& p) {
                     p.SuryoTbl[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] += 1;
                 }});
    changes.push_back(
        {"work item 衛生器具", [](Project& p) { p.KyuhaiRec.CkEisei = !p.KyuhaiRec.CkEisei; }});
    changes.push_back(
        {"work item 給水", [](Project& p) { p.KyuhaiRec.CkKyusui = !p.KyuhaiRec.CkKyusui; }});
    for (int Project::*tab :
         {&Project::EiseiPageIdx, &Project::KuchoPageIdx, &Project::DenkiPageIdx,
          &Project::UchiPageIdx, &Project::UchiGaiPageIdx})
        changes.push_back({"a step's tab", [tab](Project& p) { p.*tab += 1; }});
    return changes;
}

class BreakdownReads : public ::testing::TestWithParam<int> {};

TEST_P(BreakdownReads, EveryInputChangedLeavesTheRowsOrMakesTheBreakdownOutOfDate) {
    ProjectSite w;
    Project base = w.newProject(GetParam());
    std::vector<std::string> made[2];
    for (int d = 0; d < 2; ++d) {
        made[d] = generatedBreakdownRows(w, base, d);
        ASSERT_NE(made[d], std::vector<std::string>{"refused"});
        breakdownGenerated(base, w.dm, d);
        EXPECT_TRUE(breakdownUpToDate(base, w.dm, d));
    }
    const std::string priced[2] = {pricedWithDigest(w.dm, 0), pricedWithDigest(w.dm, 1)};
    // Judged current: what the breakdown reads now (its master and catalogue as they are) is what
    // it was generated from.
    const auto current = [&](const Project& p, int d) {
        return breakdownReads(p, d, priced[d]) == *base.UchiMadeFrom[static_cast<std::size_t>(d)];
    };

    // Each change judged to leave a breakdown current is made again, and the run of that
    // breakdown makes the rows it made.
    int judgedOutOfDate[2] = {0, 0};
    for (const Change& c : projectChanges(base)) {
        Project p = base;
        c.apply(p);
        for (int d = 0; d < 2; ++d) {
            if (!current(p, d)) {
                ++judgedOutOfDate[d];
                continue;
            }
            EXPECT_EQ(generatedBreakdownRows(w, p, d), made[d])
                << c.what << " is read by the " << kNames[d]
                << " breakdown's run, which is judged current without it";
        }
    }
    // The changes the list holds reach both breakdowns: the list is not empty of them.
    EXPECT_GT(judgedOutOfDate[0], 100);
    EXPECT_GT(judgedOutOfDate[1], 100);

    // A record of a master or a catalogue changed as the materials page stores it: the breakdown
    // it prices is out of date, the other is judged current and its rows are the same.
    struct TableChange {
        Table* table;
        std::function<void()> open;
        std::function<void()> close;
        int discipline;
    } tables[] = {
        {&w.dm.DSetZaiM, [&] { w.dm.OpenZaiM(); }, [&] { w.dm.CloseZaiM(); }, 0},
        {&w.dm.DSetGazo, [&] { w.dm.OpenGazo(1); }, [&] { w.dm.CloseGazo(); }, 0},
        {&w.dm.DSetZaiE, [&] { w.dm.OpenZaiE(); }, [&] { w.dm.CloseZaiE(); }, 1},
        {&w.dm.DSetEGazo, [&] { w.dm.OpenEGazo(1); }, [&] { w.dm.CloseEGazo(); }, 1},
    };
    for (const TableChange& t : tables) {
        SCOPED_TRACE(t.table->name());
        // The first number of its first record other than the code, one more.
        const auto put = [&](int step) {
            t.open();
            t.table->first();
            const int key = t.table->fieldIndex(t.table->indexField());
            for (int f = 0; f < t.table->fieldCount(); ++f) {
                const FieldDef& def = t.table->fieldDefs()[static_cast<std::size_t>(f)];
                if (f == key || def.calculated || def.type == FieldType::Text ||
                    def.type == FieldType::Blob)
                    continue;
                const Value v = t.table->field(f).value();
                if (v.isNull()) continue;
                t.table->edit();
                t.table->field(f).setValue(Value::real(v.toFloat() + step));
                t.table->post();
                break;
            }
            t.close();
        };
        put(1);
        for (int d = 0; d < 2; ++d) {
            if (d == t.discipline)
                EXPECT_FALSE(breakdownUpToDate(base, w.dm, d));
            else if (breakdownUpToDate(base, w.dm, d))
                EXPECT_EQ(generatedBreakdownRows(w, base, d), made[d]);
            else
                ADD_FAILURE() << "a record the " << kNames[d] << " breakdown does not read";
        }
        put(-1);
        EXPECT_TRUE(breakdownUpToDate(base, w.dm, t.discipline));
    }
}

// Every cell of step ⑤'s feeder list but the voltage drop it shows is read by the electrical
// breakdown: changed (系統 1 → 2 among them), the breakdown is out of date; the drop changed leaves
// it current.
TEST_P(BreakdownReads, EveryFeederCellButTheDropShownIsRead) {
    ProjectSite w;
    Project base = w.newProject(GetParam());
    ASSERT_GT(base.MutiMOGrid55.rowCount(), 1);
    breakdownGenerated(base, w.dm, 1);
    for (int r = 1; r < base.MutiMOGrid55.rowCount(); ++r)
        for (int c = 0; c < base.MutiMOGrid55.colCount(); ++c) {
            Project p = base;
            p.MutiMOGrid55.setCell(c, r, changed(p.MutiMOGrid55.cell(c, r)));
            EXPECT_EQ(breakdownUpToDate(p, w.dm, 1), c == G55_Drop)
                << "feeder list cell " << c << "," << r;
        }
}

INSTANTIATE_TEST_SUITE_P(Uses, BreakdownReads, ::testing::Values(UseJutaku, UseJimusho),
                         [](const auto& info) {
                             return info.param == UseJimusho ? "Office" : "Housing";
                         });

// What each breakdown was generated from is kept by a save: both breakdowns saved out of date (a
// storey height changed since their generation) open out of date in another project, with the
// record their generation took, and the height typed back there makes both current again.
TEST(BreakdownReadsKept, ValuesTypedBackAfterAnOpenMakeTheBreakdownsCurrent) {
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        ProjectSite w;
        Project p = w.newProject(use);
        w.generationWords(p);
        for (int d = 0; d < 2; ++d) breakdownGenerated(p, w.dm, d);
        const std::string height = p.floorGrid().cell(1, 2);
        typeFloorCell(p, 1, 2, height + "5");
        for (int d = 0; d < 2; ++d) EXPECT_FALSE(breakdownUpToDate(p, w.dm, d));
        p.UchiPiFlag = p.UchiDenFlag = 0;
        const std::filesystem::path file = w.files / "due.qvt";
        ASSERT_TRUE(saveProject(p, w.dm, w.ui, file));

        Project opened = w.newProject(use);
        ASSERT_EQ(w.openOver(opened, file), OpenOutcome::Opened);
        for (int d = 0; d < 2; ++d) {
            EXPECT_FALSE(breakdownUpToDate(opened, w.dm, d));
            EXPECT_EQ(opened.UchiMadeFrom[static_cast<std::size_t>(d)],
                      p.UchiMadeFrom[static_cast<std::size_t>(d)]);
        }
        typeFloorCell(opened, 1, 2, height);
        for (int d = 0; d < 2; ++d) EXPECT_TRUE(breakdownUpToDate(opened, w.dm, d)) << d;
    }
}

// Both breakdowns judged at once, on one reading of the project (what step ⑥ shows), are judged
// as each alone: current, one of them or both out of date, and without a record as their flags say.
TEST(BreakdownReadsKept, BothBreakdownsJudgedAtOnceAreJudgedAsEachAlone) {
    ProjectSite w;
    Project made = w.newProject(UseJutaku);
    w.generationWords(made);
    for (int d = 0; d < 2; ++d) breakdownGenerated(made, w.dm, d);
    made.UchiPiFlag = made.UchiDenFlag = 3;
    struct Case {
        const char* what;
        std::function<void(Project&)> change;
        std::array<bool, 2> current;
    };
    const std::string height = made.floorGrid().cell(1, 2);
    for (const Case& k : std::initializer_list<Case>{
             {"as generated", [](Project&) {}, {true, true}},
             {"an intercom of another system",
              [](Project& p) { p.DenkiRec.Ihon = 2; },
              {true, false}},
             {"a storey height",
              [&](Project& p) { typeFloorCell(p, 1, 2, height + "5"); },
              {false, false}},
             {"no record, the electrical flag out of date",
              [](Project& p) {
                  p.UchiMadeFrom = {};
                  p.UchiDenFlag = 0;
              },
              {true, false}},
         }) {
        SCOPED_TRACE(k.what);
        Project p = made;
        k.change(p);
        EXPECT_EQ(breakdownsUpToDate(p, w.dm), k.current);
        for (std::size_t d = 0; d < 2; ++d) {
            EXPECT_EQ(breakdownUpToDate(p, w.dm, static_cast<int>(d)), k.current[d]);
            std::array<bool, 2> asked{};
            asked[d] = true;
            std::array<bool, 2> alone{};
            alone[d] = k.current[d];
            EXPECT_EQ(breakdownsUpToDate(p, w.dm, asked), alone);
        }
    }
}

// The text the open says of breakdowns whose files keep no record of the rules that made them.
std::string madeByAnEarlierBuild() {
    const std::string unrecorded =
        "作成したプログラムの計算規則の版の記録がないため (以前の版で保存されたファイルです)、"
        "古い内訳として開きました (この版の計算規則で作成した内訳とは異なる可能性があります)";
    return std::string(kMsgProjectOpened) +
           "\r\n\r\n内訳を作成した計算規則が、このプログラムの計算規則と異なります。"
           "\r\n・機械設備の内訳: " +
           unrecorded + "\r\n・電気設備の内訳: " + unrecorded +
           "\r\n\r\n⑥内訳･印刷 で内訳を生成し直して下さい。";
}

// A project an earlier build (fbe0547) saved with both breakdowns current, each with its record of
// what it was made from (SHA-256 digests, 64 hex digits) and none of the rules that made it
// (tests/fixtures/projects/README.md): both open out of date, the closing message saying why, and
// without those records, so that a storey height changed and typed back leaves them out of date
// (their rows are that build's). Generated again, each takes a record of 32 digits and is current;
// saved and opened again, both are current and the open says nothing more.
TEST(BreakdownReadsKept, BreakdownsAnEarlierBuildMadeOpenOutOfDateUntilGeneratedAgain) {
    namespace fs = std::filesystem;
    ProjectSite w;
    w.placeFixture("housing_breakdowns_current");
    const auto record = [](const Project& p, int d) {
        return p.UchiMadeFrom[static_cast<std::size_t>(d)].value_or("none");
    };

    Project opened;
    std::string said;
    ASSERT_EQ(w.open(w.files / "housing_breakdowns_current.qvt", UseJutaku, opened, said),
              OpenOutcome::Opened);
    EXPECT_EQ(said, madeByAnEarlierBuild());
    for (int d = 0; d < 2; ++d) {
        EXPECT_FALSE(opened.breakdownCurrent(d)) << kNames[d];
        EXPECT_FALSE(breakdownUpToDate(opened, w.dm, d)) << kNames[d];
        EXPECT_EQ(record(opened, d), "none");
    }
    const std::string height = opened.floorGrid().cell(1, 2);
    typeFloorCell(opened, 1, 2, height + "5");
    typeFloorCell(opened, 1, 2, height);
    for (int d = 0; d < 2; ++d) EXPECT_FALSE(breakdownUpToDate(opened, w.dm, d)) << kNames[d];

    ASSERT_TRUE(MakeUchiKikai(opened, w.dm, w.ui));
    breakdownGenerated(opened, w.dm, 0);
    ASSERT_TRUE(MakeUchiDenki(opened, w.dm, w.ui));
    breakdownGenerated(opened, w.dm, 1);
    for (int d = 0; d < 2; ++d) {
        EXPECT_TRUE(breakdownUpToDate(opened, w.dm, d)) << kNames[d];
        EXPECT_TRUE(readsOfThisBuild(record(opened, d))) << record(opened, d);
    }
    const fs::path file = w.files / "generated.qvt";
    ASSERT_TRUE(saveProject(opened, w.dm, w.ui, file));
    Project again;
    ASSERT_EQ(w.open(file, UseJutaku, again, said), OpenOutcome::Opened);
    EXPECT_EQ(said, kMsgProjectOpened);
    for (int d = 0; d < 2; ++d) {
        EXPECT_TRUE(again.breakdownCurrent(d)) << kNames[d];
        EXPECT_TRUE(breakdownUpToDate(again, w.dm, d)) << kNames[d];
        EXPECT_EQ(record(again, d), record(opened, d));
    }
}

// The housing sample with both breakdowns current, as this build (d5d263f) saves it
// (tests/fixtures/projects/README.md): each breakdown file keeps its record of what it was made
// from, of the master and catalogue it was priced with, by the names of the tables ("master",
// "catalogue"), and of the rules that made it. It opens with both current and nothing more said,
// each record as kept; a storey height changed makes both out of date, typed back current again. A
// change of the master then makes the mechanical one open out of date, naming the master.
TEST(BreakdownReadsKept, AProjectThisBuildSavedOpensWithItsBreakdownsCurrent) {
    ProjectSite w;
    w.placeFixture("housing_breakdowns_rules_1");
    // The records as the files keep them.
    for (int d = 0; d < 2; ++d) {
        Table& t = d == 0 ? w.dm.DSetUchiPi : w.dm.DSetUchiDen;
        const TableFileImage image =
            t.readImage(w.files / (d == 0 ? "housing_breakdowns_rules_1PL.cds"
                                          : "housing_breakdowns_rules_1DL.cds"),
                        1 << 26);
        const SideTable* priced = image.side(kPricedWithSide);
        ASSERT_NE(priced, nullptr);
        ASSERT_EQ(priced->rows.size(), 2u);
        EXPECT_EQ(priced->rows[0].front(), "master");
        EXPECT_EQ(priced->rows[1].front(), "catalogue");
        EXPECT_EQ(madeByOf(image.side(kMadeBySide)), 1);
        ASSERT_TRUE(madeFromOf(image.side(kMadeFromSide)));
    }
    Project opened;
    std::string said;
    ASSERT_EQ(w.open(w.files / "housing_breakdowns_rules_1.qvt", UseJutaku, opened, said),
              OpenOutcome::Opened);
    EXPECT_EQ(said, kMsgProjectOpened);
    for (int d = 0; d < 2; ++d) {
        EXPECT_TRUE(opened.breakdownCurrent(d)) << kNames[d];
        EXPECT_TRUE(breakdownUpToDate(opened, w.dm, d)) << kNames[d];
        // The record an earlier build took, found current, is taken again of what the run reads.
        EXPECT_TRUE(
            readsOfThisBuild(opened.UchiMadeFrom[static_cast<std::size_t>(d)].value_or("")));
    }
    const std::string height = opened.floorGrid().cell(1, 2);
    typeFloorCell(opened, 1, 2, height + "5");
    for (int d = 0; d < 2; ++d) EXPECT_FALSE(breakdownUpToDate(opened, w.dm, d)) << kNames[d];
    typeFloorCell(opened, 1, 2, height);
    for (int d = 0; d < 2; ++d) EXPECT_TRUE(breakdownUpToDate(opened, w.dm, d)) << kNames[d];

    // A labour factor of the mechanical master changed since (510's lbu, one more): that breakdown
    // opens out of date, the closing message naming the master by the record of it kept with it;
    // the electrical one opens current.
    w.dm.OpenZaiM();
    ASSERT_TRUE(w.dm.DSetZaiM.findKey(510));
    const Value lbu = w.dm.DSetZaiM.field("lbu").value();
    w.dm.DSetZaiM.edit();
    w.dm.DSetZaiM.field("lbu").setValue(Value::real(lbu.toFloat() + 1));
    w.dm.DSetZaiM.post();
    w.dm.CloseZaiM();
    ASSERT_EQ(w.open(w.files / "housing_breakdowns_rules_1.qvt", UseJutaku, opened, said),
              OpenOutcome::Opened);
    EXPECT_EQ(said, std::string(kMsgProjectOpened) +
                        "\r\n\r\n内訳の単価が現在の材料データと異なります。\r\n・機械設備の内訳: "
                        "保存した後で 【材料ﾃﾞｰﾀ】 の「機械マスタデータ表」 (単価・歩掛など) "
                        "が変更されたため、古い内訳として開きました (保存した時の単価で作成されて"
                        "います)\r\n\r\n⑥内訳･印刷 で内訳を生成し直して下さい。");
    EXPECT_FALSE(opened.breakdownCurrent(0));
    EXPECT_TRUE(opened.breakdownCurrent(1));
}

// The electrical breakdown's file put in WAL mode by another program, its content and digest
// unchanged: the project opens with both breakdowns current, as it was saved.
TEST(BreakdownReadsKept, ABreakdownFileInWalModeOpensAsSaved) {
    ProjectSite w;
    const std::filesystem::path file = w.placeFixture("housing_breakdowns_rules_1");
    const std::filesystem::path dl = w.files / "housing_breakdowns_rules_1DL.cds";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dl.c_str(), &db), SQLITE_OK);
    const int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);
    Project opened;
    std::string said;
    ASSERT_EQ(w.open(file, UseJutaku, opened, said), OpenOutcome::Opened);
    EXPECT_EQ(said, kMsgProjectOpened);
    for (int d = 0; d < 2; ++d) EXPECT_TRUE(opened.breakdownCurrent(d)) << kNames[d];
}

// The kno of a mechanical breakdown's row: the section total of 「7. ガス設備工事」.
constexpr std::int64_t kGasSectionTotal = 2907;

std::int64_t storedKin(Table& t, std::int64_t kno) {
    t.setFiltered(false);
    for (t.first(); !t.eof(); t.next())
        if (t.field("kno").asInteger() == kno)
            return static_cast<std::int64_t>(t.field("kin").asCurrency().toLongDouble());
    return -1;
}

// The sample office with two 10号 gas heaters (9052) on its first floor, chosen on step ③ and
// both breakdowns generated, as the previous build (c4206f5) saved it
// (tests/fixtures/projects/README.md): that build counted no gas for them, so the file holds a gas
// consumption of 0, the gas work item unticked, and a mechanical breakdown without the gas section,
// both breakdowns current. It opens with the gas counted, worked by hand: 2 x 14,500 = 29,000
// kcal/h at the rate for two heaters, Round(97.5 x 2^-0.41) = 73 %: 21,170 kcal/h and
// Round(21,170 x 4.186) = 88,618 kJ/h, the gas work item ticked; the power list's fire-pump row,
// which that build's setting wrote "0" throughout for an office without indoor hydrants, at the
// pump's 3.7 kW with no unit; both breakdowns out of date, the open saying why and what it changed.
// Generated again, the mechanical breakdown has its gas section.
TEST(BreakdownReadsKept, AnOfficeThePreviousBuildSavedWithTwo10GouHeatersOpensWithItsGasCounted) {
    namespace fs = std::filesystem;
    ProjectSite w;
    w.placeFixture("office_9052_c4206f5");
    Project opened;
    std::string said;
    ASSERT_EQ(w.open(w.files / "office_9052_c4206f5.qvt", UseJimusho, opened, said),
              OpenOutcome::Opened);
    EXPECT_EQ(said,
              madeByAnEarlierBuild() +
                  "\r\n\r\n⑤ 動力 の 消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基)「電気容量 [ kw ]」を 0 から 3.7 にしました "
                  "(③ 消防設備 の 消火ポンプユニット (仕様「認定品 40A 3.7kw」) の出力 3.7 "
                  "です)。"
                  "\r\n\r\n③給排水 の ガス消費量 [kcal/h] を「0」から「21,170」に変えました "
                  "(10号の ガス湯沸器 のガスを、この版の計算規則で数えるため)。工事項目の "
                  "ガス配管 にチェックを付けました。");
    ASSERT_EQ(opened.MutiMOGrid36.cell(2, 1), "9052 10号ｶﾞｽ湯沸器");
    ASSERT_EQ(opened.MutiMOGrid36.cell(1, 1), "2");
    const TKyuhai& k = opened.KyuhaiRec;
    EXPECT_EQ(k.GasRyo, 21170);
    EXPECT_EQ(k.GasRyoJ, 88618);
    EXPECT_EQ(k.GasRitu, 73);
    EXPECT_EQ(k.GasRituCalc, 73);
    EXPECT_TRUE(k.CkGas);
    for (int d = 0; d < 2; ++d) {
        EXPECT_FALSE(opened.breakdownCurrent(d)) << kNames[d];
        EXPECT_FALSE(breakdownUpToDate(opened, w.dm, d)) << kNames[d];
    }
    EXPECT_EQ(storedKin(w.dm.DSetUchiPi, kGasSectionTotal), -1);
    ASSERT_TRUE(MakeUchiKikaiJim(opened, w.dm, w.ui));
    EXPECT_GT(storedKin(w.dm.DSetUchiPi, kGasSectionTotal), 0);

    // Saved by this build and opened again: nothing more is said or derived.
    breakdownGenerated(opened, w.dm, 0);
    const fs::path file = w.files / "again.qvt";
    ASSERT_TRUE(saveProject(opened, w.dm, w.ui, file));
    Project again;
    ASSERT_EQ(w.open(file, UseJimusho, again, said), OpenOutcome::Opened);
    EXPECT_EQ(said, std::string(kMsgProjectOpened));
    EXPECT_EQ(again.KyuhaiRec.GasRyo, 21170);
    EXPECT_TRUE(again.breakdownCurrent(0));
}

// The gas figures of a file of an earlier build whose heaters hold a 10号 heater: derived again
// where they are what that build derived (none for the 10号 heater), kept and said where the user
// typed others; a file of this build's rules keeps what it holds without a word.
TEST(BreakdownReadsKept, GasFiguresAnEarlierBuildDerivedAreDerivedAgainAndTypedOnesSaid) {
    ProjectSite w;
    Project p = w.newProject(UseJimusho);
    // Two 10号 heaters on the first floor and one 5号 on the second: 3 x 14,500 = 43,500 kcal/h at
    // Round(97.5 x 3^-0.41) = 62 %: 26,970 kcal/h. The earlier rules counted the 5号 one alone:
    // 14,500 kcal/h at 100 %.
    p.MutiMOGrid36.setCell(1, 1, "2");
    p.MutiMOGrid36.setCell(2, 1, "9052 10号ｶﾞｽ湯沸器");
    p.MutiMOGrid36.setCell(1, 2, "1");
    p.MutiMOGrid36.setCell(2, 2, "9051 5号ｶﾞｽ湯沸器");
    MakeKansenJim(p);  // the loads follow the heaters, as step ③ makes them follow
    const auto asEarlier = [](Project& q, int kcal, int kJ, int rate, bool tick) {
        q.KyuhaiRec.GasRyo = kcal;
        q.KyuhaiRec.GasRyoJ = kJ;
        q.KyuhaiRec.GasRitu = q.KyuhaiRec.GasRituCalc = rate;
        q.KyuhaiRec.GHikiKei = q.KyuhaiRec.GKoKei = 0;
        q.KyuhaiRec.CkGas = tick;
    };
    const std::string why = " (10号の ガス湯沸器 のガスを、この版の計算規則で数えるため)";
    const struct {
        const char* what;
        int kcal, kJ, rate;
        bool earlierBuild;
        std::string said;  // after the closing message
        int kcalOpened;
    } cases[] = {
        {"as the earlier rules derived them", 14500, 60697, 100, true,
         "③給排水 の ガス消費量 [kcal/h] を「14,500」から「26,970」に変えました" + why + "。",
         26970},
        {"typed", 20000, 83720, 100, true,
         "③給排水 の ガス消費量 [kcal/h] は、この版の計算規則では「26,970」です" + why +
             "。保存された値「20,000」のままにしました。",
         20000},
        {"typed, in a file of this build's rules", 20000, 83720, 100, false, "", 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Project q = p;
        asEarlier(q, c.kcal, c.kJ, c.rate, true);
        SavedState state = savedStateOf(q);
        if (c.earlierBuild) state.rulesEdition.reset();
        const std::filesystem::path file = w.files / "gas.qvt";
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << encodeProjectFile(q, "0123456789abcdef", state);
        Project opened = w.newProject(UseJimusho);
        std::string said;
        ASSERT_EQ(w.openOver(opened, file, &said), OpenOutcome::Opened);
        const std::size_t at = said.find("③給排水");
        EXPECT_EQ(at == std::string::npos ? std::string() : said.substr(at), c.said) << said;
        EXPECT_EQ(opened.KyuhaiRec.GasRyo, c.kcalOpened);
        EXPECT_TRUE(opened.KyuhaiRec.CkGas);
    }
}

// A breakdown file whose record of the rules names another edition (one a later build made), or
// one that is no edition this program writes (a leading zero, a word, two rows), opens out of
// date, the closing message naming the edition or saying there is no record; the other breakdown,
// of this edition, opens current.
TEST(BreakdownReadsKept, ABreakdownOfAnotherEditionOfTheRulesOpensOutOfDate) {
    namespace fs = std::filesystem;
    const std::string unrecorded =
        "作成したプログラムの計算規則の版の記録がないため (以前の版で保存されたファイルです)、"
        "古い内訳として開きました (この版の計算規則で作成した内訳とは異なる可能性があります)";
    const struct {
        std::vector<std::vector<std::string>> rows;
        std::string line;
    } cases[] = {
        {{{"rules", "2"}},
         "計算規則の第 2 版で作成されたため、古い内訳として開きました (このプログラムの計算規則は"
         "第 1 版です)"},
        {{{"rules", "01"}}, unrecorded},
        {{{"rules", "one"}}, unrecorded},
        {{{"rule", "1"}}, unrecorded},
        {{{"rules", "1"}, {"rules", "1"}}, unrecorded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.front().back());
        ProjectSite w;
        Project p = w.newProject(UseJimusho);
        ASSERT_EQ(w.generationWords(p), std::vector<std::string>{});
        for (int k = 0; k < 2; ++k) breakdownGenerated(p, w.dm, k);
        const fs::path file = w.files / "tower.qvt";
        ASSERT_TRUE(saveProject(p, w.dm, w.ui, file));
        const fs::path path = mechanicalBreakdownPath(file);
        const std::vector<SideTable> sides = {
            workItemSide(p), pricedWithSide(w.dm, 0), *madeFromSide(p, 0), {kMadeBySide, c.rows}};
        const std::string bytes =
            w.dm.DSetUchiPi.encodeFile(w.dm.DSetUchiPi.readSaveMark(path), sides);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

        Project opened;
        std::string said;
        ASSERT_EQ(w.open(file, UseJimusho, opened, said), OpenOutcome::Opened);
        EXPECT_EQ(said, std::string(kMsgProjectOpened) +
                            "\r\n\r\n内訳を作成した計算規則が、このプログラムの計算規則と異なりま"
                            "す。\r\n・機械設備の内訳: " +
                            c.line + "\r\n\r\n⑥内訳･印刷 で内訳を生成し直して下さい。");
        EXPECT_FALSE(opened.breakdownCurrent(0));
        EXPECT_FALSE(breakdownUpToDate(opened, w.dm, 0));
        EXPECT_TRUE(opened.breakdownCurrent(1));
    }
}

// A breakdown saved current whose record of what it was generated from is not what it reads as
// opened, the master and catalogue as they were (its record made otherwise here, the file's own
// digest made again), opens out of date, and the open says why.
TEST(BreakdownReadsKept, ABreakdownThatReadsOtherwiseAsOpenedSaysWhy) {
    namespace fs = std::filesystem;
    ProjectSite w;
    Project p = w.newProject(UseJutaku);
    ASSERT_EQ(w.generationWords(p), std::vector<std::string>{});
    for (int k = 0; k < 2; ++k) breakdownGenerated(p, w.dm, k);
    const fs::path file = w.files / "reads.qvt";
    ASSERT_TRUE(saveProject(p, w.dm, w.ui, file));
    const fs::path path = mechanicalBreakdownPath(file);
    std::string record = *p.UchiMadeFrom[0];
    record.back() = record.back() == '0' ? '1' : '0';
    const std::vector<SideTable> sides = {
        workItemSide(p), pricedWithSide(w.dm, 0), {kMadeFromSide, {{record}}}, madeBySide()};
    const std::string bytes = w.dm.DSetUchiPi.encodeFile(w.dm.DSetUchiPi.readSaveMark(path), sides);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    Project opened;
    std::string said;
    ASSERT_EQ(w.open(file, UseJutaku, opened, said), OpenOutcome::Opened);
    EXPECT_EQ(said, std::string(kMsgProjectOpened) +
                        "\r\n\r\n内訳が、開いた物件の値で作成したものと異なります。\r\n・機械設備"
                        "の内訳: 物件の値が、内訳を作成した時の値と異なるため、古い内訳として開き"
                        "ました\r\n\r\n⑥内訳･印刷 で内訳を生成し直して下さい。");
    EXPECT_FALSE(opened.breakdownCurrent(0));
    EXPECT_FALSE(breakdownUpToDate(opened, w.dm, 0));
    EXPECT_TRUE(opened.breakdownCurrent(1));
}

// A breakdown file whose record of the master and catalogue it was priced with is damaged (one
// cell changed: a digest, a table's name; the file's own digest made again) while its record of
// what it was generated from is whole: the open and step ⑥ judge it by the one comparison of what
// it reads now with what it was generated from. Nothing changed since, so it opens current, the
// open names no change of a master or a catalogue, and step ⑥ finds it current.
TEST(BreakdownReadsKept, ADamagedRecordOfThePricesIsNotTakenForAChange) {
    namespace fs = std::filesystem;
    for (const int use : {UseJutaku, UseJimusho}) {
        for (int d = 0; d < 2; ++d) {
            for (std::size_t cell = 0; cell < 2; ++cell) {
                SCOPED_TRACE(std::string(use == UseJimusho ? "office, " : "housing, ") + kNames[d] +
                             (cell == 0 ? ", the master's digest" : ", the catalogue's name"));
                ProjectSite w;
                Project p = w.newProject(use);
                ASSERT_EQ(w.generationWords(p), std::vector<std::string>{});
                for (int k = 0; k < 2; ++k) breakdownGenerated(p, w.dm, k);
                const fs::path file = w.files / "tower.qvt";
                ASSERT_TRUE(saveProject(p, w.dm, w.ui, file));

                Table& table = d == 0 ? w.dm.DSetUchiPi : w.dm.DSetUchiDen;
                const fs::path path =
                    d == 0 ? mechanicalBreakdownPath(file) : electricalBreakdownPath(file);
                SideTable priced = pricedWithSide(w.dm, d);
                ASSERT_EQ(priced.rows.size(), 2u);
                std::string& damaged = cell == 0 ? priced.rows[0].back() : priced.rows[1].front();
                damaged[0] = damaged[0] == '0' ? '1' : '0';
                std::vector<SideTable> sides = {d == 0 ? workItemSide(p) : trunkFeederSide(p),
                                                priced, *madeFromSide(p, d), madeBySide()};
                const std::string bytes = table.encodeFile(table.readSaveMark(path), sides);
                std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

                Project opened;
                std::string said;
                ASSERT_EQ(w.open(file, use, opened, said), OpenOutcome::Opened);
                EXPECT_EQ(said, kMsgProjectOpened);
                for (int k = 0; k < 2; ++k) {
                    EXPECT_TRUE(opened.breakdownCurrent(k)) << kNames[k];
                    EXPECT_TRUE(breakdownUpToDate(opened, w.dm, k)) << kNames[k];
                }
            }
        }
    }
}

// The sample office of the c4206f5 fixture above with the count of the second floor's heater
// (9061, 1,500 W) at 10 where it was 1, the loads as they were (tests/fixtures/projects/README.md):
// an earlier build kept the lighting load of the count before when a count was typed. The open
// derives the load again from the heaters as a heater changed on step ③ does, and what follows it,
// and says each value it changed: nine heaters more add 13,500 W, 117 kW (the load that build
// derived for one heater, which the c4206f5 file opens with unchanged) becoming 131 kW; per m2
// Round(131,000 / 1,985) = 66 where it was Round(117,000 / 1,985) = 59; the total 131 + 139 = 270
// where it was 256. The cubicle, the line-up and the way in stay the rules' picks for 131 kW, which
// are those for 117 kW. Nothing else the file holds changes but the gas figures and the fire pump's
// power row, said as for the c4206f5 file; both breakdowns open out of date, saying why.
TEST(BreakdownReadsKept, AnOfficeSavedWithLoadsOfAnEarlierHeaterCountOpensWithThemDerived) {
    namespace fs = std::filesystem;
    ProjectSite w;
    const std::string base = "office_2f_10_heaters_c4206f5";
    w.placeFixture(base);
    Project opened;
    std::string said;
    ASSERT_EQ(w.open(w.files / (base + ".qvt"), UseJimusho, opened, said), OpenOutcome::Opened);
    EXPECT_EQ(
        said,
        madeByAnEarlierBuild() +
            "\r\n\r\n⑤ 動力 の 消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基)「電気容量 [ kw ]」を 0 から 3.7 にしました (③ "
            "消防設備 の 消火ポンプユニット (仕様「認定品 40A 3.7kw」) の出力 3.7 です)。"
            "\r\n\r\n③給排水 の ガス消費量 [kcal/h] を「0」から「21,170」に変えました "
            "(10号の ガス湯沸器 のガスを、この版の計算規則で数えるため)。工事項目の "
            "ガス配管 にチェックを付けました。\r\n\r\n⑤電気 の 電灯負荷 [kw] を「117」"
            "から「131」に、電灯負荷 [w/m2] を「59」から「66」に、合計 [kw] を「256」から"
            "「270」に変えました (電灯負荷を、照明、③給排水 の 給湯設備 と床面積から、この"
            "版の計算規則で求め直したため)。");
    ASSERT_EQ(opened.MutiMOGrid36.cell(1, 2), "10");
    const TDenkiRec& d = opened.DenkiRec;
    EXPECT_EQ(d.DenKW, 131);
    EXPECT_EQ(d.DenWm2, 66);
    EXPECT_EQ(d.DouKW, 139);
    EXPECT_EQ(d.KeiKW, 270);
    for (int k = 0; k < 2; ++k) EXPECT_FALSE(opened.breakdownCurrent(k)) << kNames[k];

    // Nothing else moves: the file's values with those said changed are the values opened.
    Project stored = w.newProject(UseJimusho);
    std::ifstream in(w.files / (base + ".qvt"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    decodeProjectFile(bytes, stored);
    ASSERT_EQ(stored.DenkiRec.DenKW, 117);
    stored.DenkiRec.DenKW = 131;
    stored.DenkiRec.DenWm2 = 66;
    stored.DenkiRec.KeiKW = 270;
    stored.KyuhaiRec = opened.KyuhaiRec;        // the gas figures said
    stored.MutiMOGrid54 = opened.MutiMOGrid54;  // the fire pump's row said, and the list's totals
    stored.DenkiRec.DouYouryou = opened.DenkiRec.DouYouryou;
    EXPECT_EQ(settingValuesDigest(opened), settingValuesDigest(stored));

    // Saved by this build and opened again: nothing more is said or derived.
    const fs::path file = w.files / "again.qvt";
    ASSERT_TRUE(saveProject(opened, w.dm, w.ui, file));
    Project again;
    ASSERT_EQ(w.open(file, UseJimusho, again, said), OpenOutcome::Opened);
    EXPECT_EQ(said.find("⑤電気"), std::string::npos) << said;
    EXPECT_EQ(settingValuesDigest(again), settingValuesDigest(opened));
}

// A lighting load that is not what the rule derives from the heaters: derived again and said in a
// file of an earlier build whose automatic setting is current, the line-up picked anew for it
// (named from what it was); kept without a word in a file of this build's rules (typed on step ⑤,
// or left so by any way) and in one whose setting is due (the setting derives it when it runs).
// Values the file keeps as the automatic setting made them stay the setting's so derived.
// Worked by hand on the sample office: its load as set up is 119 kW; twenty electric heaters of
// 3,000 W (9063) in place of the first floor's one of 1,500 W (9061) add 58,500 W: 177 kW, and the
// line-up the rules pick for it.
TEST(BreakdownReadsKept, ALightingLoadAnEarlierBuildKeptIsDerivedAgainOnlyThere) {
    ProjectSite w;
    Project p = w.newProject(UseJimusho);
    ASSERT_EQ(p.DenkiRec.DenKW, 119);
    Project derived = p;
    derived.MutiMOGrid36.setCell(1, 1, "20");
    derived.MutiMOGrid36.setCell(2, 1, "9063 電気式 50㍑");
    MakeKansenJim(derived);
    ASSERT_EQ(derived.DenkiRec.DenKW, 177);
    Project stale = p;
    stale.MutiMOGrid36 = derived.MutiMOGrid36;
    const std::string was = lineUpChanges(receivingChoicesOf(stale.DenkiRec, true).lineUp,
                                          receivingChoicesOf(derived.DenkiRec, true).lineUp);
    const struct {
        const char* what;
        bool earlierBuild, settingCurrent;
        int denKW;
        bool settingRecord = false;  // the file keeps the values as the setting made them
    } cases[] = {
        {"an earlier build's, set up", true, true, 177},
        {"an earlier build's, set up, as the setting made it", true, true, 177, true},
        {"this build's", false, true, 119},
        {"an earlier build's, the setting due", true, false, 119},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SavedState state = savedStateOf(stale);
        if (c.earlierBuild) {
            state.rulesEdition.reset();
            state.proposals.reset();
        }
        state.stages[2] = c.settingCurrent;
        state.settingMade.reset();
        if (c.settingRecord) state.settingMade = settingValuesDigest(stale);
        const std::filesystem::path file = w.files / "loads.qvt";
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << encodeProjectFile(stale, "0123456789abcdef", state);
        Project opened = w.newProject(UseJimusho);
        std::string said;
        ASSERT_EQ(w.openOver(opened, file, &said), OpenOutcome::Opened);
        EXPECT_EQ(opened.DenkiRec.DenKW, c.denKW);
        const std::size_t at = said.find("⑤電気");
        if (c.denKW == 119) {
            EXPECT_EQ(at, std::string::npos) << said;
            EXPECT_EQ(settingValuesDigest(opened), settingValuesDigest(stale));
            continue;
        }
        ASSERT_NE(at, std::string::npos) << said;
        EXPECT_NE(said.find("電灯負荷 [kw] を「119」から「177」に"), std::string::npos) << said;
        EXPECT_FALSE(was.empty());
        EXPECT_NE(said.find(was), std::string::npos) << said;
        EXPECT_EQ(receivingChoicesOf(opened.DenkiRec, true),
                  receivingChoicesOf(derived.DenkiRec, true));
        // What a rule derived is not the user's: the values stay the setting's where they were. A
        // file that kept no record of them gets one from its own steps ① and ②, whose setting
        // makes none of these heaters: they are the user's.
        ASSERT_TRUE(opened.proposals.proposalFor(kProposedSettingValues));
        EXPECT_EQ(settingValuesChanged(opened), !c.settingRecord);
    }
}

// The sample office as an earlier build kept it with loads that took no cubicle: 20 kW of lighting
// and 10 kW of power, 30 kW in all, below the 50 kW that takes one. Opened with its setting
// current, the lighting load derived again from its lights, heaters and floor areas is 119 kW,
// 129 kW in all: the open gives it a cubicle and says so, from what to what.
TEST(BreakdownReadsKept, ALoadDerivedAgainThatTakesACubicleSaysItsChoice) {
    ProjectSite w;
    Project stale = w.newProject(UseJimusho);
    stale.DenkiRec.DenKW = 20;
    stale.DenkiRec.DouKW = 10;
    SetJuhen(stale);
    ASSERT_EQ(stale.DenkiRec.QBUmu, 0);
    SavedState state = savedStateOf(stale);
    state.rulesEdition.reset();
    state.stages[2] = true;
    state.settingMade.reset();
    const std::filesystem::path file = w.files / "cubicle.qvt";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << encodeProjectFile(stale, "0123456789abcdef", state);
    Project opened = w.newProject(UseJimusho);
    std::string said;
    ASSERT_EQ(w.openOver(opened, file, &said), OpenOutcome::Opened);
    EXPECT_EQ(opened.DenkiRec.DenKW, 119);
    EXPECT_EQ(opened.DenkiRec.KeiKW, 129);
    EXPECT_EQ(opened.DenkiRec.QBUmu, 1);
    EXPECT_NE(said.find("⑤電気 の 電灯負荷 [kw] を「20」から「119」に、"), std::string::npos)
        << said;
    EXPECT_NE(said.find("合計 [kw] を「30」から「129」に、受変電設備の有無を「設置しない」から"
                        "「設置する」に"),
              std::string::npos)
        << said;
}

// The housing rules take no load from the heaters (the lighting load is 5 W per m2 of the legal
// floor area; a heater's count changes none of the trunk feeders' inputs): a heater count an
// earlier build saved without deriving anything from it opens as saved, nothing said of step ⑤.
TEST(BreakdownReadsKept, AHousingHeaterCountAnEarlierBuildSavedDerivesNoLoad) {
    ProjectSite w;
    Project p = w.newProject(UseJutaku);
    ASSERT_GT(p.MutiMOGrid36.rowCount(), 1);
    p.MutiMOGrid36.setCell(1, 1, std::to_string(strictIntDef(p.MutiMOGrid36.cell(1, 1), 0) + 9));
    SavedState state = savedStateOf(p);
    state.rulesEdition.reset();
    const std::filesystem::path file = w.files / "housing.qvt";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << encodeProjectFile(p, "0123456789abcdef", state);
    Project opened = w.newProject(UseJutaku);
    std::string said;
    ASSERT_EQ(w.openOver(opened, file, &said), OpenOutcome::Opened);
    EXPECT_EQ(said.find("⑤電気"), std::string::npos) << said;
    EXPECT_EQ(opened.MutiMOGrid36.cell(1, 1), p.MutiMOGrid36.cell(1, 1));
    EXPECT_EQ(settingValuesDigest(opened), settingValuesDigest(p));
}

}  // namespace

namespace {

std::vector<std::string> feederDrops(const GridData& g) {
    std::vector<std::string> drops;
    for (int r = 1; r < g.rowCount(); ++r) drops.push_back(g.cell(G55_Drop, r));
    return drops;
}

// The housing sample's list (L1 to L4 nine dwellings of 200 A, L5 seven of 177 A, storeys of
// 2.9 m, so 11 m and 8 m short; then L共用, 動力, 消火P, ELV), each row's own drop: 17.8 x 42 x 200
// / 1000 / 100.9 = 1.48 (L1, 53 m on 100 mm2); 50 m, 1.76; 58 m on 150 mm2, 1.34; 66 m, 2.33;
// 177 A over 73 m, 2.28; 90 A over 20 m on 22 mm2, 1.46; 30.8 x 20 x 22 (27) / 1000 / 14.08 / 2 =
// 0.48 (0.59); 34.2 x 20 x 37 x 0.861 / 1000 / 14.08 / 2 = 0.77.
const std::vector<std::string> kSampleDrops = {"1.5", "1.8", "1.3", "2.3", "2.3",
                                               "1.5", "0.5", "0.6", "0.8"};

}  // namespace

// The housing sample saved by d5d263f keeps its feeder list with the breakdowns, showing the
// allowed drop on the rows as the rules made them (2 %, 3 %). It opens with each row showing its
// own drop, nothing said, both breakdowns current, no edit of the list; the list made again says
// nothing and leaves it as opened.
TEST(BreakdownReadsKept, AFeederListShowingTheAllowedDropsOpensShowingEachRowsOwn) {
    ProjectSite w;
    w.placeFixture("housing_breakdowns_rules_1");
    Project opened;
    std::string said;
    ASSERT_EQ(w.open(w.files / "housing_breakdowns_rules_1.qvt", UseJutaku, opened, said),
              OpenOutcome::Opened);
    EXPECT_EQ(said, kMsgProjectOpened);
    EXPECT_EQ(feederDrops(opened.MutiMOGrid55), kSampleDrops);
    for (int d = 0; d < 2; ++d) EXPECT_TRUE(breakdownUpToDate(opened, w.dm, d)) << kNames[d];
    EXPECT_FALSE(feedersEdited(opened));
    const GridData list = opened.MutiMOGrid55;
    MakeKansen(opened, w.ui);
    EXPECT_EQ(opened.FeedersReplaced, "");
    EXPECT_EQ(opened.MutiMOGrid55, list);
}

// A list an earlier build kept, as its page left it: L2's length typed 61 → 80 (the row showing
// the drop computed, 17.8 x 69 x 200 / 1000 / 100.9 = 2.43), L3's length typed and typed back (its
// drop computed, 1.3), every other row the allowed drop; the save kept the list as the rules made
// it (L2's 61 m and each allowed drop) among its proposals. It opens with L2 the user's edit and
// nothing else: a list made again that makes L2 as before keeps it and says nothing.
TEST(BreakdownReadsKept, AnEditAnEarlierBuildKeptIsToldFromTheRowsAsMadeAlone) {
    namespace fs = std::filesystem;
    ProjectSite w;
    w.placeFixture("housing_breakdowns_rules_1");
    Project p;
    std::string said;
    ASSERT_EQ(w.open(w.files / "housing_breakdowns_rules_1.qvt", UseJutaku, p, said),
              OpenOutcome::Opened);
    // The list as the earlier build made it.
    const std::vector<std::string> allowed = {"2", "2", "2", "3", "3", "2", "2", "2", "2"};
    GridData made = p.MutiMOGrid55;
    for (int r = 1; r < made.rowCount(); ++r)
        made.setCell(G55_Drop, r, allowed[static_cast<std::size_t>(r - 1)]);
    GridData typed = made;
    typed.setCell(G55_Len, 2, "80");
    typed.setCell(G55_Drop, 2, "2.4");
    typed.setCell(G55_Drop, 3, "1.3");
    p.MutiMOGrid55 = typed;
    proposeFeeders(p.proposals, made);
    const fs::path file = w.files / "earlier.qvt";
    ASSERT_TRUE(saveProject(p, w.dm, w.ui, file));

    Project opened;
    ASSERT_EQ(w.open(file, UseJutaku, opened, said), OpenOutcome::Opened);
    std::vector<std::string> drops = kSampleDrops;
    drops[1] = "2.4";
    EXPECT_EQ(feederDrops(opened.MutiMOGrid55), drops);
    EXPECT_EQ(opened.MutiMOGrid55.cell(G55_Len, 2), "80");
    const std::optional<GridData> openedMade = feedersMadeOf(opened);
    ASSERT_TRUE(openedMade);
    EXPECT_EQ(feederDrops(*openedMade), kSampleDrops);
    EXPECT_EQ(openedMade->cell(G55_Len, 2), "61");
    // Only L2 differs from the list as made, by its length and the drop that follows from it.
    for (int r = 1; r < opened.MutiMOGrid55.rowCount(); ++r)
        for (int c = 0; c < opened.MutiMOGrid55.colCount(); ++c)
            EXPECT_EQ(opened.MutiMOGrid55.cell(c, r) != openedMade->cell(c, r),
                      r == 2 && (c == G55_Len || c == G55_Drop))
                << r << "," << c;
    const GridData list = opened.MutiMOGrid55;
    MakeKansen(opened, w.ui);
    EXPECT_EQ(opened.FeedersReplaced, "");
    EXPECT_EQ(opened.MutiMOGrid55, list);
}

// Every value of the floor table typed (a use's count and area, a common and an outside area, a
// storey height): the floor totals are derived at once as an open derives them, so the breakdowns
// read the same of the project as typed and as a save writes it and its open gives it back.
TEST(BreakdownReadsKept, EveryFloorValueTypedReadsAsTheProjectSavedAndOpened) {
    ProjectSite w;
    for (const int use : {UseJutaku, UseJimusho}) {
        const Project sample = w.newProject(use);
        for (int col = 1; col < sample.floorGrid().colCount(); ++col) {
            const FloorColumnRole role = floorColumnRole(use, col);
            if (role == FloorColumnRole::UseType || role == FloorColumnRole::Total) continue;
            SCOPED_TRACE(std::to_string(use) + " column " + std::to_string(col));
            Project p = sample;
            p.floorGrid().setCell(col, 1, "3");
            floorCellTyped(p, col, 1, "3");
            const Project opened = asOpened(p);
            for (int d = 0; d < 2; ++d)
                EXPECT_EQ(breakdownReads(p, w.dm, d), breakdownReads(opened, w.dm, d)) << kNames[d];
        }
    }
}

// An office the previous build (5d1a7d5) saved with both breakdowns current: the office sample of
// its automatic setting, step ③'s drain tab never shown, so that the file keeps the combined riser
// flag (GouEnabled) the setting wrote, 1, beside the separate drain method (HaiHosiki 1), and the
// records of what both breakdowns were made from were taken with that flag
// (tests/fixtures/projects/README.md). The flag follows from the method, and no breakdown reads
// it: both open current and the open says nothing more; saved and opened again, the same.
TEST(BreakdownReadsKept, AnOfficeThePreviousBuildSavedCurrentOpensCurrent) {
    namespace fs = std::filesystem;
    ProjectSite w;
    const fs::path fixture = w.placeFixture("office_breakdowns_current_5d1a7d5");
    {
        std::ifstream in(fixture, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        Project held;
        applyProjectFile(readProjectFile(bytes, held), held, true);
        ASSERT_TRUE(held.LooksInFile);
        EXPECT_TRUE((*held.LooksInFile)[3]) << "GouEnabled as the file holds it";
        EXPECT_EQ(held.KyuhaiRec.HaiHosiki, 1);
        EXPECT_FALSE(held.KyuhaiRec.combinedRisers());
    }
    Project opened;
    std::string said;
    ASSERT_EQ(w.open(fixture, UseJimusho, opened, said), OpenOutcome::Opened);
    EXPECT_EQ(said, kMsgProjectOpened);
    EXPECT_FALSE(opened.LooksInFile);
    for (int d = 0; d < 2; ++d) {
        EXPECT_TRUE(opened.breakdownCurrent(d)) << kNames[d];
        EXPECT_TRUE(breakdownUpToDate(opened, w.dm, d)) << kNames[d];
    }
    const fs::path file = w.files / "again.qvt";
    ASSERT_TRUE(saveProject(opened, w.dm, w.ui, file));
    Project again;
    ASSERT_EQ(w.open(file, UseJimusho, again, said), OpenOutcome::Opened);
    EXPECT_EQ(said, kMsgProjectOpened);
    for (int d = 0; d < 2; ++d) {
        EXPECT_TRUE(again.breakdownCurrent(d)) << kNames[d];
        EXPECT_TRUE(breakdownUpToDate(again, w.dm, d)) << kNames[d];
    }
}

// A project file an earlier build saved (no record of what its breakdowns were made from) with both
// breakdowns current and a power-list row whose figure it did not compute (the row's count ten
// times what it was beside the figure of the count before; the electrical breakdown was made of
// that figure): the open derives the figure again, which the electrical breakdown reads, so that
// one opens out of date, saying why, and step ⑥ finds it so (generated again, its rows are
// others); the mechanical one, which does not read it, opens current.
TEST(BreakdownReadsKept, ABreakdownReadingAValueTheOpenDerivesOtherwiseOpensOutOfDate) {
    namespace fs = std::filesystem;
    ProjectSite w;
    Project p = w.newProject(UseJutaku);
    GridData& list = p.MutiMOGrid54;
    int row = 1;
    while (row < list.rowCount() && leadingFloat(list.cell(G54_KWKei, row)) <= 0) ++row;
    ASSERT_LT(row, list.rowCount());
    const int count = leadingInt(list.cell(G54_Su, row));
    ASSERT_GT(count, 0);
    list.setCell(G54_Su, row, std::to_string(count * 10));
    ASSERT_EQ(w.generationWords(p), std::vector<std::string>{});
    const std::vector<std::string> rows = golden::dumpBreakdown(w.dm.DSetUchiDen);

    // The files as that build wrote them: the project file without a tag, each breakdown file
    // marked with its digest, keeping no record of what it was made from.
    const fs::path file = w.files / "earlier.qvt";
    const std::string bytes = encodeProjectFile(p);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const SaveMark mark{fnv1a64Hex(bytes), "0123456789abcdef"};
    std::ofstream(mechanicalBreakdownPath(file), std::ios::binary | std::ios::trunc)
        << w.dm.DSetUchiPi.encodeFile(mark,
                                      {workItemSide(p), pricedWithSide(w.dm, 0), madeBySide()});
    std::ofstream(electricalBreakdownPath(file), std::ios::binary | std::ios::trunc)
        << w.dm.DSetUchiDen.encodeFile(mark,
                                       {trunkFeederSide(p), pricedWithSide(w.dm, 1), madeBySide()});

    Project opened;
    std::string said;
    ASSERT_EQ(w.open(file, UseJutaku, opened, said), OpenOutcome::Opened);
    EXPECT_NE(said.find("・電気設備の内訳: 開く時に求め直した値 (面積の合計など) が、保存された値と"
                        "異なるため、古い内訳として開きました"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("・機械設備の内訳"), std::string::npos) << said;
    EXPECT_EQ(opened.MutiMOGrid54.cell(G54_Su, row), std::to_string(count * 10));
    EXPECT_FALSE(opened.breakdownCurrent(1));
    EXPECT_FALSE(breakdownUpToDate(opened, w.dm, 1));
    EXPECT_TRUE(opened.breakdownCurrent(0));
    EXPECT_TRUE(breakdownUpToDate(opened, w.dm, 0));
    ASSERT_TRUE(MakeUchiDenki(opened, w.dm, w.ui));
    EXPECT_NE(golden::dumpBreakdown(w.dm.DSetUchiDen), rows);
}

}  // namespace ravelo::test
