// The light fixtures section on hand-filled fixture counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/engines_denki/denki_test_support.h"

namespace ravelo::test {
namespace {

using Codes = std::vector<int>;

// Switches the light section on and fixes the prices that the amounts below come from: 6609 at 300
// a fixture, 6580 at 2000 and 6581 at 3000, so S(45,19) = 1 and S(45,20) = 2 give 2000 + 2 x 3000
// = 8000 on the 6580 row.
struct LightBench : DenkiBench {
    LightBench() {
        p.DenkiRec.CkLight = true;
        b.prices.UchiParam[6609] = 300;
        b.prices.UchiParam[6580] = 2000;
        b.prices.UchiParam[6581] = 3000;
    }
};

TEST(DenkiLight, EmptyCellsStillWriteBothParts) {
    LightBench t;
    DenkiLight(t.run);
    const auto& rows = t.b.rows();
    // With every cell zero, the common part and the dwelling part are both still written, each as
    // 0, 6617, 0, 6630, and 6640 and 6641 close the section after them.
    EXPECT_EQ(detailCodes(rows, 6280), (Codes{0, 6617, 0, 6630, 0, 0, 6617, 0, 6630, 6640, 6641}));
    for (int code : {6617, 6630, 6640, 6641}) {
        for (const auto& r : rows) {
            if (rowCode(r) == code) {
                // Each of these rows is priced at 1000 even though no fixture was counted.
                EXPECT_EQ(kin(r), 1000) << code;
            }
        }
    }
    // The section total row has code 6280 and kno 6287; expectDenkiTotalsAreSums then checks every
    // total against its parts.
    EXPECT_EQ(kin(rowOf(rows, 6280, 6287)), 8000);
    expectDenkiTotalsAreSums(rows);
}

TEST(DenkiLight, LabelsUnitsAndKitchenRows) {
    LightBench t;
    t.S(44, 0) = 2;   // 2111, hall label
    t.S(45, 0) = 1;   // 2311, unit 基
    t.S(45, 10) = 1;  // 2415, unit 台
    t.S(44, 20) = 4;  // common 6609: 4 x 300
    t.S(45, 19) = 1;  // 6580: 2000
    t.S(45, 20) = 2;  //        + 2 x 3000
    t.S(32, 4) = 1;   // 1416, Japanese-room label
    t.S(32, 5) = 1;   // 1417, catalogue name
    t.S(32, 14) = 2;  // 1511
    t.S(32, 16) = 3;  // 1513
    DenkiLight(t.run);
    const auto& rows = t.b.rows();
    // 1581 is typed in no cell: it is the under-shelf row, whose count of 5 is 1511 (2) + 1513
    // (3).
    EXPECT_EQ(detailCodes(rows, 6280),
              (Codes{0,    2111, 2311, 2415, 6609, 6580, 6617, 0, 6630, 0,    0,
                     1416, 1417, 1511, 1513, 1581, 6609, 6617, 0, 6630, 6640, 6641}));
    struct Expect {
        int code;
        const char* mei;
        const char* unit;
        std::int64_t su;
    };
    for (const Expect& e :
         {Expect{2111, "照明器具 (ELVﾎｰﾙ･他)", "台", 2}, Expect{2311, "C2311", "基", 1},
          Expect{2415, "C2415", "台", 1}, Expect{1416, "照明器具 (和室)", "台", 1},
          Expect{1417, "C1417", "台", 1}, Expect{1581, "照明器具 (棚下灯)", "台", 5}}) {
        const UchiRow& r = rowOf(rows, e.code, 6280);
        ASSERT_EQ(r.size(), 13u);
        EXPECT_EQ(r[4].toString(), e.mei) << e.code;
        // Catalogue rows carry "S" plus the code in column 5 and are priced at 40000 a unit, so
        // 1581 comes to 5 x 40000 = 200000.
        EXPECT_EQ(r[5].toString(), "S" + std::to_string(e.code));
        EXPECT_EQ(r[6].toString(), e.unit) << e.code;
        EXPECT_EQ(su(r), e.su) << e.code;
        EXPECT_EQ(kin(r), e.su * 40000) << e.code;
    }
    // Common part: 6609 and 6580 are fixed amounts outside the balance base.
    std::vector<std::int64_t> k6609;
    for (const auto& r : rows)
        if (rowCode(r) == 6609) k6609.push_back(kin(r));
    // The dwelling count of 12 is 1416 1 + 1417 1 + 1511 2 + 1513 3 + 1581 5, so the derived 1581
    // row is counted here as well.
    EXPECT_EQ(k6609, (std::vector<std::int64_t>{1200, 3600}));  // dwellings: 12 fixtures x 300
    EXPECT_EQ(kin(rowOf(rows, 6580, 6280)), 8000);
    // Man-days per part: 4 common fixtures, 12 dwelling fixtures, 0.5 each.
    std::vector<double> manDays;
    for (const auto& r : rows)
        if (rowKno(r) == 6285) manDays.push_back(num(r[11]));
    // The labour rows (kno 6285) hold 4 x 0.5 = 2.0 and 12 x 0.5 = 6.0 in column 11.
    EXPECT_EQ(manDays, (std::vector<double>{2.0, 6.0}));
    expectDenkiTotalsAreSums(rows);
}

TEST(DenkiLight, FailedCatalogueLookUpKeepsTheLabel) {
    Project p;
    p.DenkiRec.CkLight = true;
    // The catalogue lookup here never finds a record, so the builder is made directly rather than
    // through a bench.
    UchiBuilder b{Discipline::Electrical, anyMaster(),
                  [](std::int32_t) { return std::optional<CatalogueRecord>(); }};
    b.prices = denkiPrices();
    DenkiRun run{p, b, [](int) {}};
    p.SuryoTbl[30][0] = 2;
    DenkiLight(run);
    // SuryoTbl[30][0] carries the count for code 1112; the row keeps its master label but is
    // priced at 0, and one failure naming the file and the code is recorded.
    const UchiRow& r = rowOf(b.rows(), 1112, 6280);
    EXPECT_EQ(r[4].toString(), "照明器具 (居間)");
    EXPECT_EQ(kin(r), 0);
    EXPECT_EQ(b.failures(),
              (std::vector<std::string>{"Ga_Denki.cds ﾌｧｲﾙ Code= 1112 が見つかりません"}));
}

}  // namespace
}  // namespace ravelo::test
