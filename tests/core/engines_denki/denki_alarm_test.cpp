// The intercom, fire alarm and emergency alarm sections on hand-filled quantity cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/engines_denki/denki_test_support.h"

namespace ravelo::test {
namespace {

using Codes = std::vector<int>;

// A master whose labour factors are 0.5 for the items below 8500 and 0.2 for the fixed intercom
// labour codes, list price 1000.
ZaiMasterLookup intercomMaster() {
    // Each call builds a fresh record, so no code is ever reported missing from this master.
    return [](std::int32_t code) -> std::optional<MasterRecord> {
        MasterRecord r;
        r.code = code;
        r.mei = "M" + std::to_string(code);
        r.tai = "m";
        r.ltan = Currency::fromInt(1000);
        // Only these three codes get 0.2 man-days; every other code, including the intercom
        // equipment, gets 0.5.
        r.lbu = (code == 8520 || code == 8530 || code == 8570) ? 0.2 : 0.5;
        return r;
    };
}

TEST(DenkiIhone, EquipmentWithAddedLabourAndColumnOrder) {
    Project p;
    p.DenkiRec.CkIhone = true;
    p.DenkiRec.Ihon = 1;
    p.NinTan6619 = 18000;
    UchiBuilder b{Discipline::Electrical, intercomMaster(), anyCatalogue()};
    b.prices = denkiPrices();
    DenkiRun run{p, b, [](int) {}};
    auto S = [&](int r, int c) -> std::int32_t& {
        return p.SuryoTbl[static_cast<size_t>(r)][static_cast<size_t>(c)];
    };
    // Cell 0 of row 49 is the count, and the later cells hold item codes.
    S(49, 0) = 3;
    S(49, 1) = 8521;
    S(49, 3) = 8541;
    S(49, 10) = 8561;
    S(49, 13) = 8581;
    S(47, 12) = 10;  // 6901
    DenkiIhone(run);
    const auto& rows = b.rows();
    // 8581 (cell 13) comes before 8561 (cell 10): the section writes its items in its own order,
    // not the cells' order.
    EXPECT_EQ(detailCodes(rows, 6330),
              (Codes{0, 8521, 8541, 8581, 8561, 0, 6901, 6616, 0, 6630, 6640, 6641}));
    const UchiRow& unit = rowOf(rows, 8521, 6330);
    EXPECT_EQ(su(unit), 1);
    // One unit carries 0.7 man-days, more than the 0.5 the master gives the item alone: the added
    // labour.
    EXPECT_DOUBLE_EQ(num(unit[10]), 0.7);
    EXPECT_DOUBLE_EQ(num(unit[11]), 0.7);
    EXPECT_EQ(su(rowOf(rows, 8541, 6330)), 3);
    EXPECT_EQ(su(rowOf(rows, 8561, 6330)), 3);
    // NinSub = 0.7 + 1.5 + 0.5 + 1.5 = 4.2 man-days: Ceil1000(18000 x 4.2) = 76000.
    const UchiRow& sub = rowOf(rows, 6622, 6330);
    EXPECT_EQ(rowKno(sub), 6333);
    EXPECT_DOUBLE_EQ(num(sub[11]), 4.2);
    EXPECT_EQ(kin(sub), 76000);
    // 10 metres of 6901 at 0.5 man-days each give 5.0.
    EXPECT_DOUBLE_EQ(num(rowOf(rows, 6618, 6330)[11]), 5.0);  // the wiring only
    expectDenkiTotalsAreSums(rows);
}

TEST(DenkiIhone, NoSystemOrNothingToPrice) {
    // With the switch on but system 0, the section writes no rows at all.
    DenkiBench none;
    none.p.DenkiRec.CkIhone = true;
    none.p.DenkiRec.Ihon = 0;
    DenkiIhone(none.run);
    EXPECT_TRUE(none.b.rows().empty());

    // System 2 with every cell empty still writes the frame rows, with only their fixed amounts.
    DenkiBench t;
    t.p.DenkiRec.CkIhone = true;
    t.p.DenkiRec.Ihon = 2;
    DenkiIhone(t.run);
    EXPECT_EQ(detailCodes(t.b.rows(), 6330), (Codes{0, 0, 6616, 0, 6630, 6640, 6641}));
    EXPECT_EQ(kin(rowOf(t.b.rows(), 6330, 6337)), 5000);
}

TEST(DenkiKasai, DetectorCodesCountsAndSubsidiaryLabour) {
    // The flag picks the first detector code: 7441 when set, 7451 when not.
    for (int ume : {0, 1}) {
        DenkiBench t;
        std::vector<int> progress;
        // Records the raw step value, so the one step the section reports shows up as 90.
        t.run.ProgressStep = [&](int k) { progress.push_back(k); };
        TDenkiRec& d = t.p.DenkiRec;
        d.CkKasai = true;
        d.KaUme = ume;
        d.KaSa2 = 12;
        d.KaTew = 3;
        d.KaRer = 2;
        d.KaSa2J = 4;
        t.p.NinTan6619 = 18000;
        t.S(51, 20) = 5;
        t.S(34, 2) = 1;
        DenkiKasai(t.run);
        const auto& rows = t.b.rows();
        const int sa2 = ume ? 7441 : 7451;
        EXPECT_EQ(detailCodes(rows, 6370),
                  (Codes{0, sa2, 7452, 7472, 0,    7251, 6606, 6616, 0,    6630, 0,
                         0, sa2, 0,    7251, 6606, 6616, 0,    6630, 6640, 6641}));
        EXPECT_EQ(su(rowOf(rows, sa2, 6370)), 12);
        // One piece per detector on top of the take-off's count, kept in the quantities.
        EXPECT_EQ(t.S(51, 20), 22);
        // 1 + 4 = 5, adding the KaSa2J count.
        EXPECT_EQ(t.S(34, 2), 5);
        // Subsidiary labour: 17 detectors x 0.125 = 2.125 man-days x 18000 = 38250, to 10 yen.
        std::vector<std::int64_t> sub;
        for (const auto& r : rows)
            if (rowKno(r) == 6373) sub.push_back(kin(r));
        // The second labour row is 4 x 0.125 x 18000 = 9000.
        EXPECT_EQ(sub, (std::vector<std::int64_t>{38250, 9000}));
        EXPECT_EQ(progress, (std::vector<int>{90}));
        expectDenkiTotalsAreSums(rows);
    }
}

TEST(DenkiKasai, SubsidiaryLabourHasNoFloor) {
    // Only the two parameters set below are left, so nothing else can raise the labour.
    DenkiBench t;
    t.p.DenkiRec.CkKasai = true;
    t.p.NinTan6619 = 18000;
    t.b.prices.UchiParam.clear();
    t.b.prices.UchiParam[6572] = 1.0;
    t.b.prices.UchiParam[6573] = 1.0;
    t.p.SuryoTbl[51][0] = 7401;  // a receiver of 0.125 man-days
    DenkiKasai(t.run);
    // 0.125 x 18000 = 2250 stands as computed, with no minimum amount applied.
    EXPECT_EQ(kin(rowOf(t.b.rows(), 6622, 6370)), 2250);
}

TEST(DenkiKeiho, RowsAndCountCell) {
    DenkiBench t;
    t.p.DenkiRec.CkKeiho = true;
    t.p.NinTan6619 = 18000;
    t.S(52, 0) = 7551;
    t.S(52, 1) = 7555;
    t.S(52, 2) = 0;  // the count, not the code, decides
    t.S(52, 3) = 2;
    t.S(52, 9) = 4;  // 7002
    t.S(52, 4) = 3;  // 7251
    DenkiKeiho(t.run);
    const auto& rows = t.b.rows();
    EXPECT_EQ(detailCodes(rows, 6390),
              (Codes{0, 7551, 7558, 0, 7002, 7011, 7251, 6606, 6616, 0, 6630, 6640, 6641}));
    // Subsidiary labour goes on the section's kno plus 3 (6393), not on its detail kno.
    EXPECT_EQ(rowKno(rowOf(rows, 6622, 6390)), 6393);
    EXPECT_EQ(kin(rowOf(rows, 6622, 6390)), 6750);  // 3 x 0.125 x 18000
    EXPECT_EQ(kin(rowOf(rows, 6606, 6390)), 700);   // (3200 + 2400) x 0.125
    expectDenkiTotalsAreSums(rows);
}

}  // namespace
}  // namespace ravelo::test
