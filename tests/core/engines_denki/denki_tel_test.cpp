// The telephone and TV reception sections on hand-filled quantity cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/core/engines_denki/denki_test_support.h"

namespace ravelo::test {
namespace {

using Codes = std::vector<int>;

TEST(DenkiTel, EmptyCellsWriteBothPartsWithoutCableWork) {
    DenkiBench t;
    t.p.DenkiRec.CkTel = true;
    DenkiTel(t.run);
    const auto& rows = t.b.rows();
    EXPECT_EQ(detailCodes(rows, 6300), (Codes{0, 6616, 0, 6630, 0, 0, 6616, 0, 6630, 6640, 6641}));
    EXPECT_EQ(kin(rowOf(rows, 6300, 6307)), 8000);
    expectDenkiTotalsAreSums(rows);
}

TEST(DenkiTel, TerminalLabourCableWorkAndDwellings) {
    DenkiBench t;
    t.p.DenkiRec.CkTel = true;
    t.p.NinTan6619 = 18000;
    t.b.prices.UchiParam[6620] = 2500;
    t.S(46, 2) = 1;     // 8501
    t.S(46, 0) = 8491;  // main terminal board
    t.S(46, 1) = 2;
    t.S(47, 6) = 7;   // 7101 and a 6620 row on Ceil(7 / 2 x 0.9) = 4 units
    t.S(47, 3) = 2;   // terminal labour: 2 x 2 x f1
    t.S(33, 0) = 10;  // 6931 with 10 % allowance, 7061
    DenkiTel(t.run);
    const auto& rows = t.b.rows();
    EXPECT_EQ(detailCodes(rows, 6300),
              (Codes{0, 8501, 8491, 7101, 7111, 6606, 6966, 6616, 0,    6620, 6630,
                     0, 0,    6931, 7061, 7071, 6606, 6616, 0,    6630, 6640, 6641}));
    EXPECT_EQ(su(rowOf(rows, 8491, 6300)), 2);
    const UchiRow& terminal = rowOf(rows, 6966, 6300);
    ASSERT_EQ(terminal.size(), 11u);
    EXPECT_EQ(terminal[4].toString(), "M6960");
    EXPECT_DOUBLE_EQ(num(terminal[10]), 4 * 0.125);
    EXPECT_EQ(kin(terminal), 9000);  // Round1000(18000 x 0.5)
    EXPECT_EQ(kin(rowOf(rows, 6620, 6300)), 10000);
    EXPECT_EQ(su(rowOf(rows, 6931, 6300)), 11);
    // The terminal man-days stay out of the labour row: 8501 1, 8491 2, 7101 7 units.
    EXPECT_DOUBLE_EQ(num(rowOf(rows, 6618, 6300)[11]), 10 * 0.125);
    expectDenkiTotalsAreSums(rows);
}

TEST(DenkiTV, AntennasAndSubsidiaryLabour) {
    struct Case {
        std::int32_t vu, bs;
        Codes equipment;
    };
    for (const Case& c : {Case{11, 0, {7401, 7405, 7411, 0, 7422}},
                          Case{12, 11, {7401, 7405, 7412, 7383, 7391, 0, 7422, 7423}}}) {
        DenkiBench t;
        t.p.DenkiRec.CkTV = true;
        t.p.NinTan6619 = 18000;
        t.S(48, 0) = c.vu;
        t.S(48, 1) = c.bs;
        DenkiTV(t.run);
        const auto& rows = t.b.rows();
        Codes want{0};
        want.insert(want.end(), c.equipment.begin(), c.equipment.end());
        for (int code : {0, 6616, 0, 6630, 0, 0, 0, 6616, 0, 6630, 6640, 6641})
            want.push_back(code);
        EXPECT_EQ(detailCodes(rows, 6320), want);
        // One subsidiary labour row in the common part on the equipment's man-days.
        const UchiRow& sub = rowOf(rows, 6622, 6320);
        EXPECT_EQ(rowKno(sub), 6323);
        const double nin = 0.125 * static_cast<double>(c.equipment.size() - 1);
        EXPECT_DOUBLE_EQ(num(sub[11]), nin);
        EXPECT_EQ(kin(sub), std::max<std::int64_t>(
                                1000, static_cast<std::int64_t>(std::ceil(18 * nin)) * 1000));
        // The equipment stays out of the section labour.
        EXPECT_DOUBLE_EQ(num(rowOf(rows, 6618, 6320)[11]), 0.0);
        expectDenkiTotalsAreSums(rows);
    }
}

TEST(DenkiTV, CableReceptionWritesNoEquipmentButTheBlankRow) {
    DenkiBench t;
    t.p.DenkiRec.CkTV = true;
    t.S(33, 7) = 3;  // dwelling outlets 7274: subsidiary labour in the dwelling part only
    DenkiTV(t.run);
    const auto& rows = t.b.rows();
    EXPECT_EQ(detailCodes(rows, 6320),
              (Codes{0, 0, 0, 6616, 0, 6630, 0, 0, 7274, 0, 6616, 0, 6630, 6640, 6641}));
    int subRows = 0;
    for (const auto& r : rows)
        if (rowKno(r) == 6323) ++subRows;
    EXPECT_EQ(subRows, 1);
    expectDenkiTotalsAreSums(rows);
}

}  // namespace
}  // namespace ravelo::test
