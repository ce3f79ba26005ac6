// The office electrical run: its frame (skeleton, numbering, progress, the labour limit, commit),
// the office sections 6210, 6240, 6260 (office rows) and 6270 on hand-filled quantity cells, the
// failure list of an empty master in the order of the look-ups, and the sample office project with
// the default data.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "core/autoset/autoset.h"
#include "core/engines/denki_section_rows.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/num/parse.h"
#include "core/tables/data_module.h"
#include "tests/core/engines_denki/denki_test_support.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {
namespace {

using Codes = std::vector<int>;

// An office project with every section off and nothing for the take-off to count.
void officeAllOff(Project& p) {
    p.outline.CmB_yoto = UseJimusho;
    p.outline.Et_Ukai = "1";
    TDenkiRec& d = p.DenkiRec;
    d.QBUmu = 0;
    d.CkKansen = d.CkDou = d.CkDento = d.CkLight = d.CkTel = d.CkTV = d.CkIhone = d.CkKasai =
        d.CkKeiho = d.CkHirai = d.CkLAN = false;
    d.DouYouryou = 0;
}

// A master whose siyo is "S<code>" and whose ltan of the codes in `prices` is given.
ZaiMasterLookup masterWith(std::map<int, std::pair<std::string, std::int64_t>> texts) {
    return [texts](std::int32_t code) -> std::optional<MasterRecord> {
        auto r = anyMaster()(code);
        auto it = texts.find(code);
        if (it != texts.end()) {
            r->siyo = it->second.first;
            r->ltan = Currency::fromInt(it->second.second);
        }
        return r;
    };
}

std::vector<std::string> headings(const std::vector<UchiRow>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows)
        if (rowKno(row) % 10 == rkHeading || rowKno(row) % 10 == rkTotal)
            out.push_back(row[4].toString());
    return out;
}

// ---- the run ----------------------------------------------------------------------------------

TEST(UchiDenkiJimRun, EverySectionOffLeavesTheSkeleton) {
    RecordingUserInterface ui;
    Project p;
    officeAllOff(p);
    p.SuryoTbl[SuryoKeiho][5] = 9;  // a stale electrical cell is zeroed by the run
    std::vector<int> progress;
    const UchiDenkiResult r = BuildUchiDenkiJim(
        p, anyMaster(), anyCatalogue(), "26.12.12  09:30", [&](int k) { progress.push_back(k); },
        ui);
    ASSERT_EQ(r.rows.size(), 4u);
    const int nos[] = {5000, 5001, 5002, 5003};
    const int knos[] = {6200, 6200, 6200, 6997};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.rows[i][0].toInteger(), nos[i]);
        EXPECT_EQ(rowKno(r.rows[i]), knos[i]);
    }
    EXPECT_EQ(r.rows[0][12].toString(), "【26.12.12  09:30】作成");
    EXPECT_EQ(r.rows[3][4].toString(), "M6647  (電気設備工事)");
    EXPECT_EQ(kin(r.rows[3]), 0);
    EXPECT_TRUE(r.failures.empty());
    // A progress step at every skip place of the sections built so far.
    EXPECT_EQ(progress, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(p.GaugePer, 100);
    EXPECT_EQ(p.SuryoTbl[SuryoKeiho][5], 0);
}

// Skipped sections use up no number; the power switch compares with 0.1 in extended precision, so
// the double nearest to 0.1 runs the section.
TEST(UchiDenkiJimRun, NumberingAndThePowerThreshold) {
    struct Case {
        double kw;
        std::vector<std::string> want;
    } const cases[] = {
        {0.1,
         {" 1. M6240", " 1. M6240", " 2. M6260", " 2. M6260", " 3. M6270", " 3. M6270",
          "M6647  (電気設備工事)"}},
        {0.0, {" 1. M6240", " 1. M6240", " 2. M6270", " 2. M6270", "M6647  (電気設備工事)"}},
    };
    for (const Case& c : cases) {
        RecordingUserInterface ui;
        Project p;
        officeAllOff(p);
        p.DenkiRec.CkKansen = p.DenkiRec.CkDou = p.DenkiRec.CkDento = true;
        p.DenkiRec.DouYouryou = c.kw;
        const UchiDenkiResult r =
            BuildUchiDenkiJim(p, anyMaster(), anyCatalogue(), "s", nullptr, ui);
        EXPECT_EQ(headings(r.rows), c.want) << c.kw;
        // The grand total adds the section totals.
        std::int64_t sum = 0;
        for (const auto& row : r.rows)
            if (rowKno(row) % 10 == rkTotal && rowKno(row) < 6990) sum += kin(row);
        EXPECT_EQ(kin(r.rows.back()), sum);
    }
}

// A labour amount beyond 32 bits is priced as money, in the office run as in the housing run: a
// large building's labour does not end the run (the floor table takes floors whose labour is that
// large).
TEST(UchiDenkiJimRun, LabourBeyond32BitsIsPriced) {
    std::int64_t labour[2] = {};
    for (const bool office : {false, true}) {
        DenkiBench t;
        t.run.office = office;
        t.p.DenkiRec.CkKansen = true;
        t.p.NinTan6618 = std::numeric_limits<std::int32_t>::max();
        t.S(SuryoKansen2, 10) = 100;  // 100 m of cable at 0.125 man-days: 12.5 man-days
        if (office)
            ASSERT_NO_THROW(DenkiJimKansen(t.run));
        else
            ASSERT_NO_THROW(DenkiKansen(t.run));
        labour[office] = kin(rowOf(t.b.rows(), 6618, 6240));
    }
    // Round1000(Ceil(2,147,483,647 x 12.5)) = Round1000(26,843,545,588).
    EXPECT_EQ(labour[true], 26843546000);
    EXPECT_EQ(labour[false], labour[true]);
}

// The balance row lifts the section to the next whole thousand and adds the rounded share of
// KinBaseB (nothing for a share below 500); KinBaseA takes the amount before it.
TEST(UchiDenkiJimRun, BalanceRows) {
    struct Case {
        double section, share;
        std::int64_t want;
    } const cases[] = {{12000, 0, 1000},
                       {12345, 0, 655},
                       {12345, 400, 655},
                       {123456, 2345, 2544},
                       {124000, 2345, 3000}};
    for (const Case& c : cases) {
        UchiBuilder b(Discipline::Electrical, anyMaster(), anyCatalogue());
        b.prices = denkiPrices();
        b.prices.UchiParam[6616] = 0.01;
        b.KinSection = Currency::fromLongDouble(c.section);
        b.KinBaseB = c.share * 100;
        b.balanceRow(6616);
        EXPECT_EQ(kin(b.rows()[0]), c.want) << c.section << " " << c.share;
        EXPECT_DOUBLE_EQ(b.KinBaseA, c.section);
    }
}

// ---- 6210 service entrance --------------------------------------------------------------------

struct OfficeHikiBench : DenkiBench {
    explicit OfficeHikiBench(int kind) {
        p.DenkiRec.QBUmu = 1;
        S(SuryoHiki, 0) = 7029;
        S(SuryoHiki, 5) = 6763;  // FP cable (indoor hydrants)
        if (kind == 0) {
            S(SuryoHiki, 10) = 8062;
        } else {
            S(SuryoHiki, 1) = 44;
            S(SuryoHiki, 2) = 10;
            S(SuryoHiki, 6) = 40;
            S(SuryoHiki, 8) = 20;
            S(SuryoHiki, 13) = 2;
            if (kind == 1) {
                S(SuryoHiki, 10) = 8063;
                S(SuryoHiki, 12) = 1;
            } else {
                S(SuryoHiki, 9) = 8064;
                S(SuryoHiki, 14) = 1;
            }
        }
    }
};

TEST(DenkiJimHiki, RowsByEntranceKind) {
    struct Case {
        int kind;
        Codes want;
    } const cases[] = {
        // Overhead to the wall, outdoor cubicle: no cable length, no buried run.
        {0, {0, 8062, 6675, 6773, 6783, 7041, 7051, 6606, 6634, 6616, 0, 6630, 6640, 6641}},
        // Pole and buried.
        {1, {0,    8063, 6675, 6861, 6763, 6773, 6783, 7029, 7031, 6989, 6991, 7041, 7051,
             6606, 8053, 8001, 8011, 8021, 6634, 6616, 0,    6620, 6630, 6640, 6641}},
        // Distribution tower and buried: the tower instead of the wall item, one termination pair
        // of 2.
        {2, {0,    8064, 6675, 6861, 6763, 6773, 7029, 7031, 6989, 6991, 7041, 7051,
             6606, 8053, 8054, 8021, 6634, 6616, 0,    6620, 6630, 6640, 6641}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        OfficeHikiBench t(c.kind);
        DenkiJimHiki(t.run);
        const auto& rows = t.b.rows();
        EXPECT_EQ(detailCodes(rows, 6210), c.want);
        expectDenkiTotalsAreSums(rows);
        if (c.kind == 2) {
            EXPECT_EQ(su(rowOf(rows, 6773, 6210)), 2);
        }
    }
}

TEST(DenkiJimHiki, GroupBaseQuantitiesAndTail) {
    OfficeHikiBench t(1);
    DenkiJimHiki(t.run);
    const auto& rows = t.b.rows();
    // Price 1000 x 0.8 = 800 everywhere; lengths by the factors 1.0.
    EXPECT_EQ(su(rowOf(rows, 6675, 6210)), 15);
    EXPECT_EQ(su(rowOf(rows, 6763, 6210)), 40);
    EXPECT_EQ(su(rowOf(rows, 7029, 6210)), 44);
    EXPECT_EQ(su(rowOf(rows, 6989, 6210)), 10);  // conduit code - 40
    EXPECT_EQ(su(rowOf(rows, 7041, 6210)), 10);
    EXPECT_EQ(kin(rowOf(rows, 7031, 6210)), 4400);  // Ceil10(35200 x 0.125)
    EXPECT_EQ(kin(rowOf(rows, 7051, 6210)), 1000);  // Ceil10(8000 x 0.125)
    // 6606 on the group sum G of the conduit rows: (35200 + 8000 + 8000) x 0.125.
    EXPECT_EQ(kin(rowOf(rows, 6606, 6210)), 6400);
    EXPECT_EQ(rowOf(rows, 8001, 6210).size(), 10u);
    EXPECT_EQ(kin(rowOf(rows, 8011, 6210)), 100);    // Ceil10(800 x 0.125)
    EXPECT_EQ(kin(rowOf(rows, 6620, 6210)), 50000);  // 2500 x 20
    EXPECT_EQ(kin(rowOf(rows, 6634, 6210)), 50000);
}

// ---- 6240 trunk feeders -----------------------------------------------------------------------

TEST(DenkiJimKansen, SwitchboardTextAndItsCodes) {
    struct Case {
        int receiving, hikiHou2, code;
        bool written;
    } const cases[] = {
        {0, 0, 8375, true}, {0, 1, 8365, true}, {0, 2, 8365, true}, {1, 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hikiHou2);
        DenkiBench t;
        t.b = UchiBuilder(Discipline::Electrical,
                          masterWith({{8362, {"T1", 1000}},
                                      {8364, {"T3", 2000}},
                                      {8372, {"T1", 1000}},
                                      {8374, {"T3", 2000}}}),
                          anyCatalogue());
        t.b.prices = denkiPrices();
        t.b.prices.KakeritsuTbl[32] = 1.0;
        t.p.DenkiRec.CkKansen = true;
        t.p.DenkiRec.QBUmu = c.receiving;
        t.p.DenkiRec.HikiHou2 = c.hikiHou2;
        t.S(SuryoKansen2, 0) = 2;
        t.S(SuryoKansen2, 2) = 1;
        DenkiJimKansen(t.run);
        const auto codes = detailCodes(t.b.rows(), 6240);
        ASSERT_GE(codes.size(), 2u);
        if (!c.written) {
            EXPECT_EQ(codes[1], 6616);
            continue;
        }
        EXPECT_EQ(codes[1], c.code);
        const UchiRow& row = t.b.rows()[2];
        EXPECT_EQ(row[4].toString(), "M" + std::to_string(c.code - 4));  // mei of 8361 | 8371
        EXPECT_EQ(row[5].toString(), "T1-2 T3-1 ");
        EXPECT_EQ(kin(row), 4000);
        EXPECT_DOUBLE_EQ(row[11].toFloat(), 0.375);
    }
}

// The man-days of a composite row (the switchboard of 6240, the panels of 6260) are a Double sum
// taken component by component: counts 2, 2 and 3 of labour factors 0.3, 0.4 and 0.6 give
// 3.1999999999999997, where an extended sum would give 3.2.
TEST(DenkiJimComposites, ManDaysAreADoubleSum) {
    const ZaiMasterLookup master = [](std::int32_t code) -> std::optional<MasterRecord> {
        static const std::map<int, double> kLbu = {{8362, 0.3}, {8363, 0.4}, {8364, 0.6},
                                                   {8432, 0.3}, {8433, 0.4}, {8434, 0.6},
                                                   {8452, 0.3}, {8453, 0.4}, {8454, 0.6}};
        auto r = anyMaster()(code);
        if (auto it = kLbu.find(code); it != kLbu.end()) r->lbu = it->second;
        return r;
    };
    const double L = 3.1999999999999997;
    struct Case {
        int section, code, row;  // the composite row and the quantity row of its counts
    } const cases[] = {
        {6240, 8365, SuryoKansen2}, {6260, 8431, SuryoDou1}, {6260, 8451, SuryoKansen3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DenkiBench t;
        t.b = UchiBuilder(Discipline::Electrical, master, anyCatalogue());
        t.b.prices = denkiPrices();
        TDenkiRec& d = t.p.DenkiRec;
        d.CkKansen = d.CkDou = true;
        d.QBUmu = 0;
        d.HikiHou2 = 1;
        d.DouYouryou = 20;
        t.S(c.row, 0) = 2;
        t.S(c.row, 1) = 2;
        t.S(c.row, 2) = 3;
        if (c.section == 6240)
            DenkiJimKansen(t.run);
        else
            DenkiDou(t.run, true);
        const auto& rows = t.b.rows();
        const UchiRow& row = rowOf(rows, c.code, c.section);
        EXPECT_EQ(row[10].toFloat(), L);
        EXPECT_EQ(row[11].toFloat(), L);
        EXPECT_EQ(rowOf(rows, 6618, c.section)[10].toFloat(), L);  // the section's man-days
    }
}

TEST(DenkiJimKansen, GroupBasesOfThePercentageRows) {
    DenkiBench t;
    t.p.DenkiRec.CkKansen = true;
    t.p.DenkiRec.QBUmu = 1;
    t.b.prices.KakeritsuTbl[11] = 1.0;
    // Groups B, C, D worth 100,000, 20,000 and 30,000 (1000 yen a metre).
    t.S(SuryoKansen3, 9) = 100;
    t.S(SuryoKansen3, 6) = 20;
    t.S(SuryoKansen3, 14) = 30;
    t.S(SuryoKansen3, 17) = 8;  // group E
    t.S(SuryoKansen4, 10) = 6;
    t.S(SuryoKansen4, 11) = 2;
    DenkiJimKansen(t.run);
    const auto& rows = t.b.rows();
    EXPECT_EQ(detailCodes(rows, 6240), (Codes{0, 7003, 7011, 6988, 6991, 7103, 7111, 6606, 7151,
                                              7161, 7182, 6616, 0, 6620, 6630, 6640, 6641}));
    EXPECT_EQ(kin(rowOf(rows, 7011, 6240)), 12500);  // 100,000 x 0.125
    EXPECT_EQ(kin(rowOf(rows, 6991, 6240)), 2500);
    EXPECT_EQ(kin(rowOf(rows, 7111, 6240)), 3750);
    EXPECT_EQ(kin(rowOf(rows, 6606, 6240)), 18750);  // Ceil10(150,000 x 0.125)
    EXPECT_EQ(kin(rowOf(rows, 7161, 6240)), 1000);
    EXPECT_EQ(kin(rowOf(rows, 7182, 6240)), 1000);   // the same base as 7161
    EXPECT_EQ(kin(rowOf(rows, 6620, 6240)), 30000);  // 2500 x 6 x 2
    expectDenkiTotalsAreSums(rows);
}

// Each feeder cable cell of the office run writes its own row, the first and last of each list
// alike: the general feeders (SuryoKansen2 columns 10 to 18, 6711 to 6719), the fire-pump feeders
// (SuryoKansen1 columns 9 to 18, 6824 to 6833) and the lengths per size group (SuryoKansen4 columns
// 0 to 3). 30 m at 1,000 yen a metre (length factor 1, price factor 1) is 30,000 yen, and the
// percentage row 6604 on it Ceil10(30,000 x 0.1) = 3,000.
TEST(DenkiJimKansen, EveryFeederCableCellWritesItsRow) {
    const struct {
        int row, col;
        std::int32_t code;
    } cases[] = {{SuryoKansen2, 10, 6711}, {SuryoKansen2, 18, 6719}, {SuryoKansen1, 9, 6824},
                 {SuryoKansen1, 18, 6833}, {SuryoKansen4, 0, 6673},  {SuryoKansen4, 3, 6677}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        DenkiBench t;
        t.p.DenkiRec.CkKansen = true;
        t.p.DenkiRec.QBUmu = 1;
        t.b.prices.KakeritsuTbl[12] = 1.0;
        t.b.prices.UchiParam[6572] = 1.0;
        t.b.prices.UchiParam[6604] = 0.1;
        t.S(c.row, c.col) = 30;
        DenkiJimKansen(t.run);
        const auto& rows = t.b.rows();
        const UchiRow& cable = rowOf(rows, c.code, 6240);
        EXPECT_EQ(su(cable), 30);
        EXPECT_EQ(kin(cable), 30000);
        EXPECT_EQ(kin(rowOf(rows, 6604, 6240)), 3000);
        expectDenkiTotalsAreSums(rows);
    }
}

// The group percentage rows hold the product as a currency amount before rounding up; the
// parameter percentage rows round up the floating product.
TEST(DenkiJimKansen, GroupPercentageRoundsTheCurrencyProduct) {
    UchiBuilder b(Discipline::Electrical, anyMaster(), anyCatalogue());
    b.prices = denkiPrices();
    b.prices.UchiParam[6604] = 0.125;
    b.KinBaseA = 98720.00008;  // x 0.125 = 12,340.00001
    denki_rows::groupRateRow(b, 7011);
    denki_rows::basePercent(b, 6604);
    ASSERT_EQ(b.rows().size(), 2u);
    EXPECT_EQ(kin(b.rows()[0]), 12340);
    EXPECT_EQ(kin(b.rows()[1]), 12350);
}

// The accessory rate rows of the sections both runs write take the run's rule: on a product of
// 12,340.00001 the housing row rounds the extended product up, the office row the currency one.
TEST(DenkiSharedSections, AccessoryRateRowFollowsTheRun) {
    for (bool office : {false, true}) {
        DenkiBench t;
        t.run.office = office;
        t.b.KinBaseA = 0;
        denki_rows::accessoryRate(t.run, 7091);  // no amount in the group: no row
        EXPECT_TRUE(t.b.rows().empty());
        t.b.KinBaseA = 98720.00008;  // x 0.125 = 12,340.00001
        denki_rows::accessoryRate(t.run, 7091);
        ASSERT_EQ(t.b.rows().size(), 1u);
        EXPECT_EQ(kin(t.b.rows()[0]), office ? 12340 : 12350);
        EXPECT_EQ(t.b.KinBaseB, office ? 12340 : 12350);
    }
}

// ---- 6260 power: the office rows -----------------------------------------------------------

TEST(DenkiDou, OfficeRows) {
    auto bench = [](bool office) {
        auto t = std::make_unique<DenkiBench>();
        t->p.DenkiRec.CkDou = true;
        t->p.DenkiRec.DouYouryou = 50;
        t->S(SuryoDou1, 1) = 3;
        t->S(SuryoKansen3, 0) = 2;  // air-conditioning circuits up to 6 kW
        t->S(SuryoKansen3, 2) = 1;
        t->S(SuryoKansen3, 4) = 8383;
        t->S(SuryoKansen3, 5) = 2;
        t->S(SuryoKansen4, 13) = 1;
        t->S(SuryoKansen4, 14) = 10;
        DenkiDou(t->run, office);
        return t;
    };
    const auto office = bench(true);
    const auto& rows = office->b.rows();
    EXPECT_EQ(detailCodes(rows, 6260), (Codes{0, 8431, 8433, 8451, 8452, 8454, 8383, 8053, 6616, 0,
                                              6620, 6630, 6640, 6641}));
    // The bundle: 2 x 800 + 1 x 800; man-days 3 x 0.125.
    const UchiRow& bundle = rowOf(rows, 8451, 6260);
    EXPECT_EQ(kin(bundle), 2400);
    EXPECT_DOUBLE_EQ(bundle[11].toFloat(), 0.375);
    const UchiRow& caption = rowOf(rows, 8452, 6260);
    EXPECT_EQ(caption.size(), 9u);
    EXPECT_EQ(caption[4].toString(), std::string(12, ' ') + "2 組 ････");
    EXPECT_EQ(su(rowOf(rows, 8383, 6260)), 2);
    EXPECT_EQ(kin(rowOf(rows, 6620, 6260)), 25000);  // 2500 x 10
    EXPECT_EQ(rowOf(rows, 8053, 6260).size(), 10u);  // no labour
    expectDenkiTotalsAreSums(rows);

    const auto housing = bench(false);
    EXPECT_EQ(detailCodes(housing->b.rows(), 6260),
              (Codes{0, 8431, 8433, 6616, 0, 6630, 6640, 6641}));
}

// ---- 6270 lighting circuits and outlets -------------------------------------------------------

TEST(DenkiJimDento, RowsBranchCircuitsAndTheDeliveryOnlyRule) {
    struct Case {
        int oaHani;
        bool oaVis;
        double bu;
        const char* biko;
    } const cases[] = {{1, true, 0.0, "器具納品のみ"}, {2, true, 0.125, ""}, {1, false, 0.125, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oaHani);
        DenkiBench t;
        t.p.DenkiRec.CkDento = true;
        t.p.DenkiRec.OAHani = c.oaHani;
        t.p.DenkiRec.OAVis = c.oaVis;
        t.b.prices.UchiParam[6572] = 1.5;
        t.S(SuryoLight4, 12) = 2;   // 8471
        t.S(SuryoLight5, 11) = 1;   // 8390
        t.S(SuryoDento1, 3) = 4;    // 8403
        t.S(SuryoDento3, 0) = 95;   // 6701: Ceil(95 x 1.5) = 143
        t.S(SuryoDento3, 8) = 10;   // 7061
        t.S(SuryoDento3, 10) = 5;   // 7101
        t.S(SuryoDento3, 16) = 7;   // 7251
        t.S(SuryoDento3, 14) = 12;  // 7261
        t.S(SuryoDento3, 13) = 3;   // 7267
        t.S(SuryoDento3, 18) = 4;   // outlet devices: Ceil(4 x 1.5) = 6
        t.S(SuryoDento3, 19) = 7317;
        t.S(SuryoDento3, 12) = 115;  // site row
        DenkiJimDento(t.run);
        const auto& rows = t.b.rows();
        EXPECT_EQ(detailCodes(rows, 6270),
                  (Codes{0,    8471, 8390, 8403, 0,    6701, 6604, 7061, 7071, 7101, 7111,
                         7251, 6606, 7261, 7267, 7317, 6616, 0,    6620, 6630, 6640, 6641}));
        EXPECT_EQ(su(rowOf(rows, 6701, 6270)), 143);
        // 6606 on 7061, 7101 and 7251 (not on the group percentage rows): (8000 + 4000 + 5600) x
        // 0.125.
        EXPECT_EQ(kin(rowOf(rows, 6606, 6270)), 2200);
        const UchiRow& branch = rowOf(rows, 7261, 6270);
        EXPECT_EQ(branch[5].toString(), "1P15A×12個 相当");
        EXPECT_EQ(branch[6].toString(), "式");
        EXPECT_EQ(kin(branch), 9600);
        EXPECT_DOUBLE_EQ(branch[11].toFloat(), 1.5);
        const UchiRow& device = rowOf(rows, 7317, 6270);
        ASSERT_EQ(device.size(), 13u);
        EXPECT_EQ(su(device), 6);
        EXPECT_EQ(kin(device), 4800);
        EXPECT_DOUBLE_EQ(device[10].toFloat(), c.bu);
        EXPECT_EQ(device[12].toString(), c.biko);
        EXPECT_EQ(kin(rowOf(rows, 6620, 6270)), 288000);  // Round1000(2500 x 115)
        expectDenkiTotalsAreSums(rows);
    }
}

TEST(DenkiJimDento, ThePercentageRowOnTheWiringGroup) {
    UchiBuilder b(Discipline::Electrical, anyMaster(), anyCatalogue());
    b.prices = denkiPrices();
    b.prices.UchiParam[6604] = 0.05;
    b.KinBaseA = 1234567;
    denki_rows::basePercent(b, 6604);
    EXPECT_EQ(kin(b.rows()[0]), 61730);
}

// ---- 6280 light fixtures ---------------------------------------------------------------------

TEST(DenkiJimLight, CatalogueRowsLabelsAndLumps) {
    DenkiBench t;
    t.p.DenkiRec.CkLight = true;
    t.b.prices.UchiParam[6609] = 300;
    t.b.prices.UchiParam[6580] = 5000;
    t.b.prices.UchiParam[6581] = 2000;
    t.b.prices.KakeritsuTbl[37] = 1.0;
    t.S(SuryoLight1, 0) = 4;   // 2011 in the office rooms
    t.S(SuryoLight1, 4) = 9;   // never read
    t.S(SuryoLight4, 1) = 2;   // 2112 corridor
    t.S(SuryoLight4, 6) = 3;   // 2011 machine room
    t.S(SuryoDento3, 20) = 1;  // 2023 machine room
    t.S(SuryoLight2, 13) = 2;  // 3024 stairs
    t.S(SuryoLight5, 2) = 1;   // 2313 pole light
    t.S(SuryoLight5, 19) = 1;
    t.S(SuryoLight5, 20) = 2;
    t.S(SuryoLight4, 20) = 12;
    DenkiJimLight(t.run);
    const auto& rows = t.b.rows();
    EXPECT_EQ(detailCodes(rows, 6280), (Codes{0, 2011, 2112, 2011, 2023, 3024, 2313, 6609, 6580,
                                              6617, 0, 6630, 6640, 6641}));
    // The same code twice: the catalogue's name, then the machine-room caption.
    std::vector<std::string> names;
    for (const auto& r : rows)
        if (rowCode(r) == 2011) names.push_back(r[4].toString());
    EXPECT_EQ(names, (std::vector<std::string>{"C2011", "照明器具 (機械室･倉庫)"}));
    EXPECT_EQ(rowOf(rows, 2112, 6280)[4].toString(), "照明器具 (廊下･ﾎｰﾙ)");
    EXPECT_EQ(rowOf(rows, 2313, 6280)[6].toString(), "基");
    EXPECT_EQ(rowOf(rows, 2011, 6280).size(), 13u);
    EXPECT_EQ(kin(rowOf(rows, 2011, 6280)), 200000);
    EXPECT_EQ(kin(rowOf(rows, 6609, 6280)), 3600);
    const UchiRow& outdoor = rowOf(rows, 6580, 6280);
    EXPECT_EQ(kin(outdoor), 9000);  // 2 x 2000 + 1 x 5000
    EXPECT_EQ(outdoor[4].toString(), "M6580");
    EXPECT_EQ(outdoor[5].toString(), "");
    expectDenkiTotalsAreSums(rows);
}

TEST(DenkiJimLight, SwitchNeedsIndoorFixtures) {
    DenkiBench t;
    t.p.DenkiRec.CkLight = true;
    t.S(SuryoLight5, 0) = 3;  // pole lights only
    t.S(SuryoLight5, 19) = 3;
    DenkiJimLight(t.run);
    EXPECT_TRUE(t.b.rows().empty());
    EXPECT_EQ(t.b.OhMokuNo, 0);
}

// ---- 6300 telephone conduits ------------------------------------------------------------------

TEST(DenkiJimTel, OutletTypesAndTheIncludedDevices) {
    struct Case {
        int telCon, device, oaHani;
        bool oaVis;
        Codes want;
        const char* siyo;
        std::int64_t kin;
        double bu;
        const char* biko;
    } const cases[] = {
        {0, 7305, 1, false, {0, 7251, 6606, 7273, 6636, 6616, 0, 6630, 6640, 6641}, "", 0, 0, ""},
        {1,
         7306,
         1,
         false,
         {0, 7251, 7250, 6606, 7273, 7306, 6636, 6616, 0, 6630, 6640, 6641},
         "",
         4000,
         0.125,
         ""},
        {1,
         7300,
         2,
         true,
         {0, 7251, 7250, 6606, 7273, 7300, 6636, 6616, 0, 6630, 6640, 6641},
         "※電灯ｺﾝｾﾝﾄに含む",
         0,
         0,
         ""},
        {2,
         7317,
         1,
         true,
         {0, 7251, 6606, 7273, 7317, 6636, 6616, 0, 6630, 6640, 6641},
         "※電灯ｺﾝｾﾝﾄに含む",
         0,
         0,
         "器具納品のみ"},
        {2,
         7313,
         1,
         true,
         {0, 7251, 6606, 7273, 7313, 6636, 6616, 0, 6630, 6640, 6641},
         "",
         4000,
         0,
         "器具納品のみ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        DenkiBench t;
        TDenkiRec& d = t.p.DenkiRec;
        d.CkTel = true;
        d.TelCon = c.telCon;
        d.OAHani = c.oaHani;
        d.OAVis = c.oaVis;
        t.S(SuryoTel2, 3) = 6;
        t.S(SuryoTel2, 4) = c.telCon == 0 ? 0 : 5;
        t.S(SuryoTel2, 5) = c.device;
        DenkiJimTel(t.run);
        const auto& rows = t.b.rows();
        EXPECT_EQ(detailCodes(rows, 6300), c.want);
        EXPECT_EQ(kin(rowOf(rows, 6636, 6300)), 1000);  // the stored price, without the factor 0.8
        if (c.telCon == 0) continue;
        const UchiRow& device = rowOf(rows, c.device, 6300);
        ASSERT_EQ(device.size(), 13u);
        EXPECT_EQ(su(device), 5);
        EXPECT_EQ(device[5].toString(), c.siyo == std::string() ? "" : c.siyo);
        EXPECT_EQ(kin(device), c.kin);
        EXPECT_DOUBLE_EQ(device[10].toFloat(), c.bu);
        EXPECT_EQ(device[12].toString(), c.biko);
        expectDenkiTotalsAreSums(rows);
    }
}

TEST(DenkiJimTel, BoardsGroupsAndEntranceRows) {
    DenkiBench t;
    t.p.DenkiRec.CkTel = true;
    t.S(SuryoTel1, 0) = 8493;
    t.S(SuryoTel1, 1) = 1;
    t.S(SuryoTel1, 2) = 3;    // 8501
    t.S(SuryoTel1, 14) = 40;  // 7002
    t.S(SuryoTel1, 20) = 9;   // 6674
    t.S(SuryoTel2, 1) = 12;   // 7061
    t.S(SuryoTel2, 6) = 60;   // 7101 and a 6620 row: Ceil(60 / 2 x 0.9) = 27 x 2500
    t.S(SuryoTel2, 0) = 70;   // 6948
    t.S(SuryoTel2, 8) = 2;    // 8055
    DenkiJimTel(t.run);
    const auto& rows = t.b.rows();
    EXPECT_EQ(detailCodes(rows, 6300),
              (Codes{0,    8501, 8493, 6674, 7002, 7011, 7061, 7071, 7101, 7111,
                     6606, 6948, 6636, 8055, 6616, 0,    6620, 6630, 6640, 6641}));
    EXPECT_EQ(kin(rowOf(rows, 7011, 6300)), 4000);  // 32,000 x 0.125
    EXPECT_EQ(kin(rowOf(rows, 6606, 6300)), 6000);  // 48,000 (row 7101 alone) x 0.125
    EXPECT_EQ(kin(rowOf(rows, 6620, 6300)), 68000);
    EXPECT_EQ(rowOf(rows, 8055, 6300).size(), 10u);
    expectDenkiTotalsAreSums(rows);
}

// ---- 6320 TV reception and 6330 intercom ------------------------------------------------------

TEST(DenkiJimTV, AntennasHeadEndAndOutlets) {
    DenkiBench t;
    t.run.office = true;
    t.p.NinTan6619 = 20000;
    t.p.DenkiRec.CkTV = true;
    t.S(SuryoTV, 0) = 11;   // free-standing VHF/UHF
    t.S(SuryoTV, 1) = 12;   // wall-mounted BS
    t.S(SuryoTV, 2) = 12;   // wall-mounted CS
    t.S(SuryoTV, 6) = 3;    // 7426
    t.S(SuryoTV, 20) = 10;  // outlets: 7274 and 7251
    t.S(SuryoTV, 13) = 30;  // 7061
    DenkiJimTV(t.run);
    const auto& rows = t.b.rows();
    EXPECT_EQ(detailCodes(rows, 6320),
              (Codes{0,    7401, 7405, 7411, 7383, 7392, 7381, 7392, 0, 7421, 7422, 7423,
                     7426, 7274, 0,    7061, 7071, 7251, 6606, 6616, 0, 6630, 6640, 6641}));
    // Equipment labour: 23 pieces x 0.125 = 2.875 man-days at 20000 = 57,500, whole thousands up.
    const UchiRow& labour = rowOf(rows, 6622, 6320);
    EXPECT_EQ(rowKno(labour), 6323);
    EXPECT_EQ(kin(labour), 58000);
    // 6606 on 7061 and 7251 (not 7071): (24000 + 8000) x 0.125.
    EXPECT_EQ(kin(rowOf(rows, 6606, 6320)), 4000);
    expectDenkiTotalsAreSums(rows);
}

TEST(DenkiJimIhone, EquipmentWithAddedLabourAndTheFloorOfItsLabourRow) {
    struct Case {
        int ninTan6619;
        std::int64_t labour;
    } const cases[] = {{4938, 2000}, {0, 1000}};  // 0.25 man-days: 1,234.5 yen, then 0
    for (const Case& c : cases) {
        DenkiBench t;
        t.run.office = true;
        t.p.NinTan6619 = c.ninTan6619;
        t.p.DenkiRec.CkIhone = true;
        t.p.DenkiRec.Ihon = 1;
        t.S(SuryoIhone, 1) = 8522;
        t.S(SuryoTel2, 17) = 20;  // 7062
        DenkiIhone(t.run);
        const auto& rows = t.b.rows();
        EXPECT_EQ(detailCodes(rows, 6330),
                  (Codes{0, 8522, 0, 7062, 7071, 6606, 6616, 0, 6630, 6640, 6641}));
        EXPECT_DOUBLE_EQ(rowOf(rows, 8522, 6330)[11].toFloat(), 0.25);  // its lbu and that of 8520
        EXPECT_EQ(kin(rowOf(rows, 6622, 6330)), c.labour);
    }
}

// ---- 6370, 6390 and 6410 ----------------------------------------------------------------------

TEST(DenkiJimKasai, EquipmentDetectorsAndTheirLabour) {
    struct Case {
        int kaUme;
        Codes equipment;
    } const cases[] = {{0, {7502, 7481, 7451, 7452, 7455, 7456, 7472, 7478}},
                       {1, {7502, 7481, 7441, 7452, 7445, 7446, 7472, 7478}}};
    for (const Case& c : cases) {
        DenkiBench t;
        t.run.office = true;
        t.p.NinTan6619 = 1001;
        TDenkiRec& d = t.p.DenkiRec;
        d.CkKasai = true;
        d.KaUme = c.kaUme;
        d.KaSa2 = 3;
        d.KaTew = 1;
        d.KaKe2 = 2;
        d.KaKe3 = 1;
        d.KaRer = 1;
        t.S(SuryoKasai2, 0) = 7502;
        t.S(SuryoKasai2, 1) = 1;
        t.S(SuryoKasai2, 4) = 1;
        t.S(SuryoKasai2, 9) = 5;  // the housing-only row 7476 stays out
        t.S(SuryoKasai2, 16) = 40;
        DenkiJimKasai(t.run);
        const auto& rows = t.b.rows();
        Codes want{0};
        want.insert(want.end(), c.equipment.begin(), c.equipment.end());
        want.insert(want.end(), {0, 7002, 7011, 7251, 6606, 6616, 0, 6630, 6640, 6641});
        EXPECT_EQ(detailCodes(rows, 6370), want);
        // 11 pieces x 0.125 = 1.375 man-days at 1001: 1,376.375, up to whole tens, no floor.
        EXPECT_EQ(kin(rowOf(rows, 6622, 6370)), 1380);
        EXPECT_EQ(t.S(SuryoKasai2, 20), 8);  // the detectors and releases
        EXPECT_EQ(su(rowOf(rows, 7251, 6370)), 8);
        expectDenkiTotalsAreSums(rows);
    }
}

// A master whose labour factors are those given (0 for the other codes).
ZaiMasterLookup masterWithLbu(std::map<int, double> lbu) {
    return [lbu](std::int32_t code) {
        auto r = anyMaster()(code);
        auto it = lbu.find(code);
        r->lbu = it != lbu.end() ? it->second : 0.0;
        return r;
    };
}

// The two forms of the equipment labour row 6622: whole thousands up with a floor of 1000 (TV
// reception), tens up without a floor (fire alarm). The labour price is held to four decimals
// before it is rounded up: the detectors of the sample office (2.9 + 6 x 0.8 + 37 x 0.1 + 6 x 0.1 +
// 9 x 0.12 + 6 x 0.12 + 6 x 0.5) sum to 16.800000000000004 in binary, and 16.8 man-days are priced
// at 16.8 x the price.
TEST(DenkiJimLabourSub, TheTwoFormsOfTheEquipmentLabourRow) {
    struct Case {
        bool alarm;
        double lbu;  // TV: the labour factor of its one head-end piece
        int ninTan6619;
        std::int64_t labour;
    } const cases[] = {
        {false, 2.25, 20000, 45000}, {false, 2.26, 20000, 46000}, {false, 0.01, 20000, 1000},
        {true, 0, 23000, 386400},    {true, 0, 10000, 168000},    {true, 0, 23001, 386420},
    };
    for (const Case& c : cases) {
        DenkiBench t;
        t.run.office = true;
        t.p.NinTan6619 = c.ninTan6619;
        TDenkiRec& d = t.p.DenkiRec;
        if (c.alarm) {
            t.b = UchiBuilder(Discipline::Electrical,
                              masterWithLbu({{7512, 2.9},
                                             {7491, 0.8},
                                             {7441, 0.1},
                                             {7452, 0.1},
                                             {7445, 0.12},
                                             {7446, 0.12},
                                             {7472, 0.5}}),
                              anyCatalogue());
            d.CkKasai = true;
            d.KaUme = 1;
            d.KaSa2 = 37;
            d.KaTew = 6;
            d.KaKe2 = 9;
            d.KaKe3 = 6;
            d.KaRer = 6;
            t.S(SuryoKasai2, 0) = 7512;
            t.S(SuryoKasai2, 2) = 6;
        } else {
            t.b =
                UchiBuilder(Discipline::Electrical, masterWithLbu({{7426, c.lbu}}), anyCatalogue());
            d.CkTV = true;
            t.S(SuryoTV, 6) = 1;  // one 7426
        }
        t.b.prices = denkiPrices();
        if (c.alarm)
            DenkiJimKasai(t.run);
        else
            DenkiJimTV(t.run);
        const UchiRow& labour = rowOf(t.b.rows(), 6622, c.alarm ? 6370 : 6320);
        if (c.alarm) {
            EXPECT_DOUBLE_EQ(labour[11].toFloat(), 16.8);
        }
        EXPECT_EQ(kin(labour), c.labour) << c.alarm << " " << c.lbu << " " << c.ninTan6619;
    }
}

TEST(DenkiJimKeiho, PanelsAndTheLabourWithoutFloor) {
    struct Case {
        int ninTan6619;
        std::int64_t labour;
    } const cases[] = {{98730, 12350}, {33, 10}};  // 0.125 man-days: 12,341.25 and 4.125
    for (const Case& c : cases) {
        DenkiBench t;
        t.run.office = true;
        t.p.NinTan6619 = c.ninTan6619;
        t.p.DenkiRec.CkKeiho = true;
        t.S(SuryoKeiho, 0) = 7544;
        t.S(SuryoKeiho, 1) = 7552;
        t.S(SuryoKeiho, 3) = 2;  // the housing-only row 7558 stays out
        t.S(SuryoKeiho, 6) = 30;
        DenkiKeiho(t.run);
        const auto& rows = t.b.rows();
        EXPECT_EQ(detailCodes(rows, 6390), (Codes{0, 7544, 0, 6914, 6616, 0, 6630, 6640, 6641}));
        EXPECT_EQ(kin(rowOf(rows, 6622, 6390)), c.labour);
    }
}

TEST(DenkiJimHirai, NoPageFillOfItsOwn) {
    for (const bool office : {false, true}) {
        DenkiBench t;
        t.run.office = office;
        t.p.DenkiRec.CkHirai = true;
        t.S(SuryoHirai, 0) = 2;
        DenkiHirai(t.run);
        const auto& rows = t.b.rows();
        EXPECT_EQ(rowKno(rows.back()), office ? 6417 : 6412) << office;
        EXPECT_EQ(t.b.fillCounter, office ? static_cast<int>(rows.size()) : 0);
    }
}

// ---- 6440 LAN wiring -------------------------------------------------------------------------

TEST(DenkiJimLAN, VariantMatrix) {
    struct Case {
        bool ckLan;
        int lanSu2, oaSiyo;
        bool oaVis;
        int oaHani, telCon;
        char variant;  // 'A', 'B' or '-'
    } const cases[] = {
        {true, 10, 1, true, 1, 2, 'A'},  {true, 10, 0, true, 1, 2, '-'},
        {true, 10, 1, true, 0, 2, '-'},  {true, 10, 1, true, 2, 2, 'B'},
        {true, 10, 0, false, 1, 1, 'B'}, {true, 10, 0, false, 0, 0, '-'},
        {false, 10, 1, true, 1, 2, '-'}, {true, 0, 1, true, 1, 2, '-'},
        {true, 0, 0, false, 0, 1, '-'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.variant) + " " + std::to_string(c.oaHani));
        DenkiBench t;
        t.run.office = true;
        TDenkiRec& d = t.p.DenkiRec;
        d.CkLAN = c.ckLan;
        d.LANsu2 = c.lanSu2;
        d.OASiyo = c.oaSiyo;
        d.OAVis = c.oaVis;
        d.OAHani = c.oaHani;
        d.TelCon = c.telCon;
        t.S(SuryoKeiho, 16) = 4;
        t.S(SuryoKeiho, 17) = 7315;
        t.S(SuryoKeiho, 13) = 20;  // 7062 in variant B
        DenkiJimLAN(t.run);
        EXPECT_EQ(t.b.OhMokuNo, 1);  // the number is taken in every case
        const auto& rows = t.b.rows();
        if (c.variant == '-') {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        const Codes want = c.variant == 'A'
                               ? Codes{0, 7315, 0, 6640, 6641}
                               : Codes{0, 7315, 7062, 7071, 7250, 6606, 6616, 0, 6630, 6640, 6641};
        EXPECT_EQ(detailCodes(rows, 6440), want);
        const UchiRow& outlet = rowOf(rows, 7315, 6440);
        EXPECT_DOUBLE_EQ(outlet[10].toFloat(), c.variant == 'A' ? 0.0 : 0.125);
        EXPECT_EQ(outlet[12].toString(), c.variant == 'A' ? "器具納品のみ" : "");
        // The total carries the name of 6645 as its item text.
        const UchiRow& total = rowOf(rows, 6440, 6447);
        EXPECT_EQ(total[5].toString(), "M6645");
        EXPECT_EQ(total[4].toString(), " 1. M6440");
        EXPECT_EQ(rows.size() % 30, 0u);
        expectDenkiTotalsAreSums(rows);
    }
}

// The LAN section of an OA floor with separate outlets delivered only (variant A): ten outlets
// 7313.
void runVariantA(DenkiBench& t) {
    TDenkiRec& d = t.p.DenkiRec;
    d.CkLAN = d.OAVis = true;
    d.LANsu2 = 10;
    d.OASiyo = 1;
    d.OAHani = 1;
    t.S(SuryoKeiho, 16) = 10;
    t.S(SuryoKeiho, 17) = 7313;
    DenkiJimLAN(t.run);
}

// Variant A prices the percentage and the lift to the next whole thousand in one row 6640.
TEST(DenkiJimLAN, VariantARoundingRow) {
    struct Case {
        double p6640;
        std::int64_t want;
    } const cases[] = {{0.05, 2700}, {0.0, 1000}};
    for (const Case& c : cases) {
        DenkiBench t;
        t.b =
            UchiBuilder(Discipline::Electrical, masterWith({{7313, {"S", 4830}}}), anyCatalogue());
        t.b.prices = denkiPrices();
        t.b.prices.KakeritsuTbl[35] = 1.0;
        t.b.prices.UchiParam[6640] = c.p6640;
        t.run.office = true;
        runVariantA(t);
        EXPECT_EQ(kin(rowOf(t.b.rows(), 6640, 6440)), c.want);  // on 48,300
    }
}

// The rows of 6410 count on into the page fill after the LAN section.
TEST(DenkiJimLAN, PageFillCountsTheLightningRows) {
    DenkiBench t;
    t.run.office = true;
    t.b.fillCounter = 12;
    runVariantA(t);
    // Heading, blank, outlet, blank, 6640, 6641, blank, total: 8 rows, padded with 10.
    EXPECT_EQ(t.b.rows().size(), 18u);
    EXPECT_EQ(t.b.fillCounter, 0);
}

// ---- the catalogue look-up ----------------------------------------------------------------------

// The price is Kakaku x the factor in force, halves to even; a factor of 0 prices 0 and keeps the
// texts; a missing code writes the row with empty texts and amounts 0 and reports it.
TEST(GetEGazoDataJim, PriceTextsAndFailure) {
    struct Case {
        std::int32_t code;
        double factor;
        std::int64_t tan;
        const char* mei;
    } const cases[] = {{1, 1.0, 1234, "A"}, {2, 1.0, 1236, "B"}, {1, 0.0, 0, "A"}, {3, 1.0, 0, ""}};
    const GazoLookup catalogue = [](std::int32_t code) -> std::optional<CatalogueRecord> {
        if (code == 3) return std::nullopt;
        CatalogueRecord r;
        r.code = code;
        r.siyo = code == 1 ? "A" : "B";
        r.siyo2 = "S";
        r.kakaku = Currency::fromRaw(code == 1 ? 12345000 : 12355000);  // 1234.50 and 1235.50
        r.bu = 0.5;
        r.biko = "R";
        return r;
    };
    for (const Case& c : cases) {
        UchiBuilder b(Discipline::Electrical, anyMaster(), catalogue);
        b.Kakeritsu = c.factor;
        b.catalogueRow(c.code, Currency::fromInt(2), "台");
        const UchiRow& row = b.rows()[0];
        EXPECT_EQ(tan(row), c.tan) << c.code << " " << c.factor;
        EXPECT_EQ(kin(row), 2 * c.tan);
        EXPECT_EQ(row[4].toString(), c.mei);
        EXPECT_EQ(b.failures().size(), c.code == 3 ? 1u : 0u);
        if (c.code == 3) {
            EXPECT_EQ(b.failures()[0], "Ga_Denki.cds ﾌｧｲﾙ Code= 3 が見つかりません");
        }
    }
}

// An item without a price fails after its texts, in either discipline: the row keeps the item's
// name and item text, has no price, labour factor, remark, amount or man-days, and the failure
// is listed. A text row of a pair fails the same way, after the name and item text.
TEST(GetEGazoDataJim, AnItemWithoutAPriceFailsAfterItsTexts) {
    const GazoLookup catalogue = [](std::int32_t code) -> std::optional<CatalogueRecord> {
        CatalogueRecord r;
        r.code = code;
        r.siyo = "A";
        r.siyo2 = "S";
        r.bu = 0.5;
        r.biko = "R";
        return r;
    };
    for (const Discipline d : {Discipline::Electrical, Discipline::Mechanical}) {
        UchiBuilder b(d, anyMaster(), catalogue);
        b.Kakeritsu = 1.0;
        const UchiBuilder::Added a = b.catalogueRow(2011, Currency::fromInt(3), "台");
        const UchiRow& row = b.rows()[0];
        EXPECT_EQ(row[4].toString(), "A");
        EXPECT_EQ(row[5].toString(), "S");
        EXPECT_EQ(row[6].toString(), "台");
        EXPECT_EQ(su(row), 3);
        EXPECT_EQ(tan(row), 0);
        EXPECT_EQ(kin(row), 0);
        EXPECT_EQ(row[10].toFloat(), 0.0);
        EXPECT_EQ(row[11].toFloat(), 0.0);
        EXPECT_EQ(row[12].toString(), "");
        EXPECT_EQ(a.nin, 0.0L);
        EXPECT_FALSE(b.catalogueText(2012));
        EXPECT_EQ(b.buf.mei, "A");
        EXPECT_EQ(b.buf.biko, "");
        const char* file = d == Discipline::Electrical ? "Ga_Denki.cds" : "Ga_Kikai.cds";
        // The item is there, its price is not: nothing failed to be read.
        EXPECT_EQ(b.failures(),
                  (std::vector<std::string>{
                      std::string(file) + " ﾌｧｲﾙ Code= 2011 の単価が見つかりません",
                      std::string(file) + " ﾌｧｲﾙ Code= 2012 の単価が見つかりません"}));
    }
}

// A fixture whose catalogue price was emptied on the materials page: its man-days leave the
// section's labour row, exactly as a fixture of no labour would, and the failure is listed at the
// end of the run.
TEST(GetEGazoDataJim, AFixtureWithoutAPriceAddsNoLabour) {
    SampleOffice s;
    // Plain references: the lambdas below capture them (a structured binding cannot be captured
    // by every compiler this builds with).
    RecordingUserInterface& ui = s.ui;
    TDM1& dm = s.dm;
    Project& p = s.p;
    p.DenkiRec.CkLight = true;
    const int code = leadingInt(p.MutiMOGrid52.cell(5, 1).substr(0, 4));
    ASSERT_GT(code, 2000);
    auto setItem = [&](bool priced, double bu) {
        dm.OpenEGazo(2);
        ASSERT_TRUE(dm.DSetEGazo.findKey(code));
        dm.DSetEGazo.edit();
        if (priced)
            dm.DSetEGazo.field("Kakaku").setCurrency(Currency::fromInt(12000));
        else
            dm.DSetEGazo.field("Kakaku").clear();
        dm.DSetEGazo.field("bu").setFloat(bu);
        dm.DSetEGazo.post();
        dm.CloseEGazo();
    };
    // The section's man-days (its labour row) and the failures of a run.
    auto run = [&](Project q) {
        ui.failureLists.clear();
        EXPECT_TRUE(MakeUchiDenkiJim(q, dm, ui));
        double manDays = -1;
        Table& t = dm.DSetUchiDen;
        t.setFiltered(false);
        for (t.first(); !t.eof(); t.next())
            if (t.field("kno").asInteger() == 6285) manDays = t.field("bu").asFloat();
        return std::make_pair(manDays, ui.failureLists);
    };
    setItem(true, 0.75);
    const auto [withLabour, noFailures] = run(p);
    EXPECT_TRUE(noFailures.empty());
    setItem(true, 0.0);
    const auto [noLabour, none] = run(p);
    ASSERT_LT(noLabour, withLabour);
    setItem(false, 0.75);
    const auto [unpriced, failures] = run(p);
    EXPECT_EQ(unpriced, noLabour);
    ASSERT_EQ(failures.size(), 1u);
    ASSERT_FALSE(failures[0].empty());
    for (const std::string& f : failures[0])
        EXPECT_EQ(f, "Ga_Denki.cds ﾌｧｲﾙ Code= " + std::to_string(code) + " の単価が見つかりません");
}

// On the data module the catalogue is closed after every look-up, found or not.
TEST(GetEGazoDataJim, ClosesTheCatalogueAfterEveryLookUp) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    const GazoLookup look = GetEGazoDataJim(dm);
    dm.OpenEGazo(1);
    const auto found = look(1111);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->siyo, "引掛ｼｰﾘﾝｸﾞ");
    EXPECT_FALSE(dm.DSetEGazo.active());
    EXPECT_FALSE(look(9999).has_value());
    EXPECT_FALSE(dm.DSetEGazo.active());
}

// A catalogue file that cannot be read any more is a read error of the code looked up, not a
// missing item; the catalogue is left closed and the row written without a price.
TEST(GetEGazoDataJim, AnUnreadableCatalogueIsAReadError) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    std::ofstream(root.path() / kDataFolder / "Ga_Denki.cds", std::ios::trunc)
        << "garbage that is not a table file, not at all.........";
    UchiBuilder b(Discipline::Electrical, anyMaster(), GetEGazoDataJim(dm));
    b.Kakeritsu = 1.0;
    b.catalogueRow(1111, Currency::fromInt(2), "台");
    EXPECT_FALSE(b.catalogueText(1112));
    EXPECT_FALSE(dm.DSetEGazo.active());
    EXPECT_EQ(kin(b.rows()[0]), 0);
    EXPECT_EQ(b.failures(),
              (std::vector<std::string>{"Ga_Denki.cds ﾌｧｲﾙ Code= 1111 で読込みエラー",
                                        "Ga_Denki.cds ﾌｧｲﾙ Code= 1112 で読込みエラー"}));
}

// ---- failures and the sample project ----------------------------------------------------------

// With an empty master every look-up that the sections reach is reported, each time it is made,
// in the order in which the sections make them.
TEST(UchiDenkiJimRun, EmptyMasterListsTheFailuresInLookUpOrder) {
    OfficeHikiBench t(0);  // overhead to the wall: the wall item and both terminations
    t.b = UchiBuilder(
        Discipline::Electrical, [](std::int32_t) { return std::optional<MasterRecord>(); },
        anyCatalogue());
    t.b.prices = denkiPrices();
    TDenkiRec& d = t.p.DenkiRec;
    d.CkKansen = d.CkDou = d.CkDento = true;
    d.DouYouryou = 1;
    DenkiJimHiki(t.run);
    DenkiJuhen(t.run);
    d.QBUmu = 0;  // the switchboard row of a building without receiving station
    t.S(SuryoKansen2, 0) = 2;
    DenkiJimKansen(t.run);
    t.S(SuryoDou1, 0) = 1;
    t.S(SuryoKansen3, 0) = 1;
    t.S(SuryoKansen3, 4) = 8380;
    t.S(SuryoKansen3, 5) = 1;
    DenkiDou(t.run, true);
    t.S(SuryoDento3, 14) = 2;
    t.S(SuryoDento3, 18) = 1;
    t.S(SuryoDento3, 19) = 7301;
    DenkiJimDento(t.run);

    std::vector<int> codes;
    for (const auto& f : t.b.failures()) {
        ASSERT_EQ(f.rfind("材料ﾌｧｲﾙ Code= ", 0), 0u) << f;
        const auto a = f.find("Code= ") + 6;
        codes.push_back(std::stoi(f.substr(a, f.find(' ', a) - a)));
    }
    const Codes tail = {6616, 6618, 6630, 6640, 6641, 6645};
    Codes want = {6210, 8062, 6675, 6773, 6783, 7041, 7051, 6634};
    want.insert(want.end(), tail.begin(), tail.end());
    want.insert(want.end(), {6210, 6220, 6634, 6635, 6636, 6637, 6617, 6618, 8240, 8241, 8242, 6640,
                             6641, 6645, 6220, 6240, 8371, 8372});
    want.insert(want.end(), tail.begin(), tail.end());
    want.insert(want.end(), {6240, 6260, 8432, 8431, 8432, 8452, 8451, 8452, 8380});
    want.insert(want.end(), tail.begin(), tail.end());
    want.insert(want.end(), {6260, 6270, 7261, 7301});
    want.insert(want.end(), tail.begin(), tail.end());
    want.push_back(6270);
    EXPECT_EQ(codes, want);
    // The rows are written all the same, with the fields the look-up would have set left empty.
    const UchiRow& board = rowOf(t.b.rows(), 8375, 6240);
    EXPECT_EQ(board[4].toString(), "");
    EXPECT_EQ(board[5].toString(), "-2 ");
    EXPECT_EQ(kin(board), 0);
}

// The same for the sections from 6280 on, each with one row of every kind it can write, and the
// grand total of the run's end.
TEST(UchiDenkiJimRun, EmptyMasterListsTheLaterFailuresInLookUpOrder) {
    DenkiBench t;
    t.b = UchiBuilder(
        Discipline::Electrical, [](std::int32_t) { return std::optional<MasterRecord>(); },
        anyCatalogue());
    t.b.prices = denkiPrices();
    t.run.office = true;
    TDenkiRec& d = t.p.DenkiRec;
    d.CkLight = d.CkTel = d.CkTV = d.CkIhone = d.CkKasai = d.CkKeiho = d.CkHirai = d.CkLAN = true;
    d.Ihon = 1;
    d.KaSa2 = 1;
    d.LANsu2 = 4;
    d.TelCon = 1;
    t.S(SuryoLight4, 20) = 3;
    t.S(SuryoLight1, 0) = 3;
    t.S(SuryoLight5, 19) = 1;
    t.S(SuryoTel1, 0) = 8491;
    t.S(SuryoTel2, 3) = 5;
    t.S(SuryoTV, 0) = 12;
    t.S(SuryoIhone, 1) = 8522;
    t.S(SuryoKasai2, 0) = 7501;
    t.S(SuryoKeiho, 0) = 7544;
    t.S(SuryoHirai, 0) = 1;
    t.S(SuryoKeiho, 16) = 4;
    t.S(SuryoKeiho, 17) = 7308;
    DenkiJimLight(t.run);
    DenkiJimTel(t.run);
    DenkiJimTV(t.run);
    DenkiIhone(t.run);
    DenkiJimKasai(t.run);
    DenkiKeiho(t.run);
    DenkiHirai(t.run);
    DenkiJimLAN(t.run);

    std::vector<int> codes;
    for (const auto& f : t.b.failures()) {
        const auto a = f.find("Code= ") + 6;
        codes.push_back(std::stoi(f.substr(a, f.find(' ', a) - a)));
    }
    const Codes tail = {6616, 6618, 6630, 6640, 6641, 6645};
    Codes want;
    auto add = [&](std::initializer_list<int> c, bool withTail) {
        want.insert(want.end(), c);
        if (withTail) want.insert(want.end(), tail.begin(), tail.end());
    };
    add({6280, 6609, 6581, 6580, 6617, 6618, 6630, 6640, 6641, 6645, 6280}, false);
    add({6300, 8491, 7251, 7273, 6636}, true);
    // No man-days without labour factors: no equipment labour rows 6622.
    add({6300, 6320, 7401, 7405, 7412, 7422}, true);
    add({6320, 6330, 8520, 8522}, true);
    add({6330, 6370, 7501, 7451, 7251}, true);
    add({6370, 6390, 7544}, true);
    add({6390, 6410, 8601}, true);
    add({6410, 6440, 7308, 7250}, true);
    // The LAN total takes only the name of 6645.
    want.push_back(6440);
    EXPECT_EQ(codes, want);
}

TEST(UchiDenkiJimRun, EmptyMasterWithEverySectionOff) {
    RecordingUserInterface ui;
    Project p;
    officeAllOff(p);
    const UchiDenkiResult r = BuildUchiDenkiJim(
        p, [](std::int32_t) { return std::optional<MasterRecord>(); }, anyCatalogue(), "s", nullptr,
        ui);
    EXPECT_EQ(r.failures, (std::vector<std::string>{"材料ﾌｧｲﾙ Code= 6200 が見つかりません",
                                                    "材料ﾌｧｲﾙ Code= 6647 が見つかりません"}));
    EXPECT_EQ(r.rows.back()[4].toString(), "  (電気設備工事)");
}

TEST(UchiDenkiJimRun, SampleOfficeProjectWithTheDefaultData) {
    for (const bool receiving : {false, true}) {
        SCOPED_TRACE(receiving);
        SampleOffice s;
        auto& [root, ui, dm, p] = s;
        p.DenkiRec.CkKansen = p.DenkiRec.CkDou = p.DenkiRec.CkDento = true;
        // LAN wiring on a floor-outlet project (variant B).
        p.DenkiRec.CkLAN = true;
        p.DenkiRec.TelCon = 1;
        p.DenkiRec.OAVis = false;
        p.DenkiRec.LANsu1 = 12;
        p.DenkiRec.LANsu2 = 12;
        if (receiving) {
            p.DenkiRec.QBUmu = 1;
            p.DenkiRec.QBBasyo = 0;
            p.DenkiRec.HikiHou2 = 1;
            p.DenkiRec.MaiLen2 = 30;
            p.DenkiRec.Tr3SizeA = 4;
            p.DenkiRec.Tr3SuA = 2;
            p.KyuhaiRec.CkONai = true;
        } else {
            p.DenkiRec.QBUmu = 0;
        }
        ui.failureLists.clear();
        ui.messages.clear();
        ASSERT_TRUE(MakeUchiDenkiJim(p, dm, ui)) << (ui.messages.empty() ? "" : ui.messages.back());
        std::string missing;
        for (const auto& list : ui.failureLists)
            for (const auto& f : std::set<std::string>(list.begin(), list.end()))
                missing += "\n  " + f;
        EXPECT_TRUE(ui.failureLists.empty()) << "codes missing from the default data:" << missing;
        EXPECT_FALSE(dm.DSetZaiE.active());

        std::set<int> totals;
        std::int64_t sum = 0, grand = -1;
        Table& t = dm.DSetUchiDen;
        EXPECT_TRUE(t.filtered());
        t.setFiltered(false);
        for (t.first(); !t.eof(); t.next()) {
            const int kno = t.field("kno").asInteger();
            EXPECT_NE(kno % 10, rkDetail);
            if (kno % 10 == rkTotal && kno != 6997) {
                totals.insert(kno);
                sum += t.field("kin").asCurrency().roundToInt();
            }
            if (kno == 6997) grand = t.field("kin").asCurrency().roundToInt();
        }
        // The sections the sample switches on (the receiving station as set above).
        std::set<int> want{6247, 6267, 6277, 6287, 6307, 6327, 6337, 6377, 6417, 6447};
        if (receiving) want.insert({6217, 6227});
        EXPECT_EQ(totals, want);
        EXPECT_EQ(grand, sum);
        EXPECT_EQ(ui.progressSteps.back(), 100);
    }
}

// The combined outlet boxes of a floor-outlet or OA-floor office (7300, 7317) are priced in the
// lighting and outlet section from the default data, and the telephone and LAN sections count them
// in there: the run lists no failure.
TEST(UchiDenkiJimRun, CombinedOutletBoxesArePricedFromTheDefaultData) {
    struct Case {
        int telCon, flrSiyo, oaSiyo;
    } const cases[] = {{1, 2, 0}, {2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.telCon);
        SampleOffice s;
        auto& [root, ui, dm, p] = s;
        TDenkiRec& d = p.DenkiRec;
        d.CkDento = d.CkTel = d.CkLAN = true;
        d.TelCon = c.telCon;
        d.FLRSiyo = c.flrSiyo;
        d.OASiyo = c.oaSiyo;
        d.OAVis = false;
        d.CONsu1 = d.CONsu2 = 40;
        d.TELsu1 = d.TELsu2 = 20;
        d.LANsu1 = d.LANsu2 = 20;
        ui.failureLists.clear();
        ASSERT_TRUE(MakeUchiDenkiJim(p, dm, ui));
        std::string listed;
        for (const auto& list : ui.failureLists)
            for (const auto& f : list) listed += "\n  " + f;
        EXPECT_TRUE(ui.failureLists.empty()) << listed;
        EXPECT_EQ(p.SuryoTbl[SuryoDento3][19], c.telCon == 1 ? 7300 : 7317);
    }
}

TEST(UchiDenkiJimRun, AFailedRunKeepsThePreviousBreakdown) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    Project p;
    officeAllOff(p);
    ASSERT_TRUE(MakeUchiDenkiJim(p, dm, ui));
    ASSERT_EQ(dm.DSetUchiDen.recordCount(), 4);

    Project bad = p;
    bad.DenkiRec.CkKansen = true;
    bad.MutiMOGrid82.setRowCount(40);
    bad.MutiMOGrid82.setCell(0, 2, "6501");
    bad.MutiMOGrid82.setCell(1, 2, "51");  // a price class beyond the table
    ui.messages.clear();
    EXPECT_FALSE(MakeUchiDenkiJim(bad, dm, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(dm.DSetUchiDen.recordCount(), 4);
    EXPECT_FALSE(dm.DSetZaiE.active());
}

}  // namespace
}  // namespace ravelo::test
