// The row scheme shared by the engines: rounding, pricing, closing rows, page fill, sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/engines/kikai_section_rows.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_frame.h"
#include "core/engines/uchi_kikai.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"

using namespace ravelo;

namespace {

ZaiMasterLookup fakeMaster(std::map<int, MasterRecord> recs) {
    return [recs = std::move(recs)](std::int32_t code) -> std::optional<MasterRecord> {
        auto it = recs.find(code);
        if (it == recs.end()) return std::nullopt;
        return it->second;
    };
}

MasterRecord rec(int code, const char* mei, const char* tai, double ltan, double lbu = 0.0,
                 const char* siyo = "") {
    MasterRecord r;
    r.code = code;
    r.mei = mei;
    r.siyo = siyo;
    r.tai = tai;
    r.ltan = Currency::fromDouble(ltan);
    r.lbu = lbu;
    return r;
}

std::int64_t yen(const Value& v) {
    return v.toCurrency().roundToInt();
}

}  // namespace

// Rounding to thousands halves to even on the settled value, and the ceilings take it up: the
// figures a hand check with the rules gives.
TEST(UchiRounding, RulesOnAmounts) {
    struct Case {
        long double x;
        std::int64_t round1000, ceil10, ceil1000;
    };
    const Case cases[] = {
        {2500, 2000, 2500, 3000},
        {3500, 4000, 3500, 4000},
        {71500, 72000, 71500, 72000},
        {500, 0, 500, 1000},
        {1500, 2000, 1500, 2000},
        {3501, 4000, 3510, 4000},
        {3499.9999L, 3000, 3500, 4000},
        {1499, 1000, 1500, 2000},
        {101, 0, 110, 1000},
        {0, 0, 0, 0},
        {-1600, -2000, -1600, -1000},
        {-2500, -2000, -2500, -2000},
        {-3500, -4000, -3500, -3000},
        // 5 % of 1,090,000 with the Double 0.05 is 54,500.000000000003: a half thousand.
        {1090000 * static_cast<long double>(0.05), 54000, 54500, 55000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round1000(c.x), c.round1000) << static_cast<double>(c.x);
        EXPECT_EQ(Ceil10(c.x), c.ceil10) << static_cast<double>(c.x);
        EXPECT_EQ(Ceil1000(c.x), c.ceil1000) << static_cast<double>(c.x);
    }
    EXPECT_EQ(Min1000(0), 1000);
    EXPECT_EQ(Min1000(999), 1000);
    EXPECT_EQ(Min1000(1000), 1000);
    EXPECT_EQ(Min1000(12000), 12000);
    EXPECT_EQ(Ceil10(1.1L * 10 * 10), 110);
}

// Every whole thousand and a half below ten million, and its negative, rounds as the integer rule
// does: to the even thousand.
TEST(UchiRounding, EveryHalfThousandGoesToTheEvenThousand) {
    std::vector<std::int64_t> wrong;
    for (std::int64_t k = 0; k < 10000; ++k) {
        const std::int64_t x = k * 1000 + 500;
        const std::int64_t even = (k % 2 == 0 ? k : k + 1) * 1000;
        if (Round1000(static_cast<long double>(x)) != even ||
            Round1000(static_cast<long double>(-x)) != -even)
            wrong.push_back(x);
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " go the other way, the first " << wrong[0];
}

// The closing rows on a half thousand, worked by hand. Labour at 22,000 yen a man-day: 0.25,
// 1.25 and 2.25 man-days are 5,500, 27,500 and 49,500 yen, so 6,000, 28,000 and 50,000. Section
// 220 with 1,090,000 yen before its 5 % rows: 760 is 54,500 -> 54,000, then 770 on 1,144,000 is
// 57,200 -> 57,000, and the section total 1,201,000.
TEST(UchiRounding, ClosingRowsOnAHalfThousand) {
    UchiBuilder b(Discipline::Mechanical,
                  fakeMaster({{220, rec(220, "給水引込工事", "式", 0)},
                              {800, rec(800, "", "", 0, 0.0, "小　計")},
                              {660, rec(660, "配管工 労務費", "人工", 0)},
                              {690, rec(690, "運搬費", "式", 0)},
                              {730, rec(730, "諸経費", "式", 0)},
                              {740, rec(740, "運搬費", "式", 0)},
                              {760, rec(760, "現場管理費", "式", 0)},
                              {770, rec(770, "一般管理費", "式", 0)},
                              {2276, rec(2276, "引込工事", "式", 1088000)}}),
                  nullptr);
    for (const auto& [manDays, amount] : {std::pair{0.25, 6000}, std::pair{1.25, 28000},
                                          std::pair{2.25, 50000}, std::pair{0.75, 16000}}) {
        b.NinSection = manDays;
        EXPECT_EQ(b.labourRow(660, 22000), static_cast<long double>(amount)) << manDays;
    }

    // The labour percentage: 3,000 x the Double 0.8335 is 2,500.5 and a trace, which settles at
    // 2,500.5: Round gives the even 2,500, and to thousands 2,000 (3,000 from the trace).
    b.prices.UchiParam[690] = 0.8335;
    EXPECT_EQ(b.labourPercentRow(690, 3000), 2000.0L);

    b.prices.UchiParam = {{730, 0.0}, {740, 0.0}, {760, 0.05}, {770, 0.05}};
    b.prices.KakeritsuTbl = {1.0};
    b.setClass(0);
    b.sectionStart(220);
    b.addSums(b.pricedRow(2276, Currency::fromInt(1)), UchiBuilder::sumS);
    kikai_rows::closingPercentages(b);  // 730 and 740 at their floor of 1,000 each
    b.sectionTotal(220);
    std::vector<std::int64_t> amounts;
    for (const UchiRow& r : b.rows())
        if (rowKno(r) >= 2202) amounts.push_back(yen(r[9]));
    EXPECT_EQ(amounts, (std::vector<std::int64_t>{1088000, 1000, 1000, 54000, 57000, 1201000}));
}

// Section, group and grand totals of very large sections are the currency figures their rows add
// up to: Double sums of 871,192,026,000.56 and 999.4 would come to 871,192,026,999.9601.
TEST(UchiTotals, VeryLargeSectionsAddUpToTheirFigures) {
    std::map<int, MasterRecord> recs;
    for (int code : {230, 220, 400, 410, 420, 800, 820, 2276}) recs[code] = rec(code, "M", "式", 0);
    UchiBuilder b(Discipline::Mechanical, fakeMaster(recs), nullptr);
    auto section = [&b](int code, const char* amount) {
        b.sectionStart(code);
        b.amountRow(2276, Currency::parse(amount)->toLongDouble());
        b.sectionTotal(code);
    };
    section(230, "871192026000.56");
    section(220, "999.4");
    KikaiKyuhaiGroupClose(b, {});
    section(410, "871192026000.56");
    section(420, "999.4");
    KikaiRunClose(b);
    std::map<int, std::string> totals;
    for (const UchiRow& r : b.rows())
        if (r.size() > 9) totals[rowKno(r)] = r[9].toCurrency().toString();
    EXPECT_EQ(totals[2307], "871192026000.56");
    EXPECT_EQ(totals[3907], "871192026999.96");
    EXPECT_EQ(totals[4907], "871192026999.96");
    EXPECT_EQ(totals[4909], "1742384053999.92");
}

// A rate row's amount by the two rules: the housing runs round the extended product up, the
// office electrical run the product held as currency and its tenth again kept to four decimals.
TEST(UchiRounding, RateRowsByTheRunsRule) {
    struct Case {
        long double base, rate;
        std::int64_t extended, currency;
    } const cases[] = {
        {98720.00008L, 0.125, 12350, 12340},  // the product 12,340.00001
        {12340, 1, 12340, 12340},
        {12340.0005L, 1, 12350, 12340},  // the tenth 1,234.00005 kept as 1,234.0000
        {12340.0015L, 1, 12350, 12350},  // the tenth 1,234.00015 kept as 1,234.0002
        {1000, 0.07, 70, 70},            // the Double 0.07 lies just above 7/100: noise only
        {5, 1, 10, 10},
        {0.00004L, 1, 10, 0},
        {0, 0.07, 0, 0},
    };
    for (const Case& c : cases) {
        const auto master =
            fakeMaster({{7071, rec(7071, "付属品", "式", 0, static_cast<double>(c.rate))}});
        for (RateRounding r : {RateRounding::Extended, RateRounding::Currency}) {
            UchiBuilder b(Discipline::Electrical, master, nullptr);
            b.KinBaseA = static_cast<double>(c.base);
            const auto added = b.derivedRow(7071, r);
            const std::int64_t want = r == RateRounding::Extended ? c.extended : c.currency;
            EXPECT_EQ(yen(b.rows().back()[9]), want)
                << static_cast<double>(c.base) << " x " << c.rate;
            EXPECT_EQ(added.kin, Currency::fromInt(want));
        }
    }
    // A rate row of three billion yen fits its currency fields (a 32-bit bound once refused the
    // run); one beyond what they hold is refused.
    EXPECT_EQ(Ceil10Currency(3e9), 3000000000);
    EXPECT_EQ(Ceil10Currency(2147483640), 2147483640);
    EXPECT_THROW(Ceil10Currency(1e15), std::overflow_error);
}

TEST(UchiPricing, UnitPriceRoundsHalvesToEvenAndFailureLeavesFieldsEmpty) {
    UchiBuilder b(Discipline::Mechanical,
                  fakeMaster({{5001, rec(5001, "管A", "m", 171, 0.1)},
                              {5002, rec(5002, "管B", "m", 173, 0.2)}}),
                  nullptr);
    b.prices.KakeritsuTbl.assign(41, 0.0);
    b.prices.KakeritsuTbl[12] = 0.5;
    b.setClass(12);
    b.kno = 2302;
    auto a1 = b.materialRow(5001, Currency::fromInt(3));
    auto a2 = b.materialRow(5002, Currency::fromInt(2));
    ASSERT_EQ(b.rows().size(), 2u);
    EXPECT_EQ(yen(b.rows()[0][8]), 86);  // 85.5 -> 86
    EXPECT_EQ(yen(b.rows()[1][8]), 86);  // 86.5 -> 86
    EXPECT_EQ(a1.kin, Currency::fromInt(258));
    EXPECT_EQ(a2.kin, Currency::fromInt(172));
    EXPECT_NEAR(static_cast<double>(a1.nin), 0.3, 1e-12);

    // A code missing from the master: the row is still written, with empty texts and price 0,
    // never with the previous row's values; the failure is recorded.
    b.materialRow(9999, Currency::fromInt(5));
    const UchiRow& r = b.rows()[2];
    ASSERT_EQ(r.size(), 12u);
    EXPECT_EQ(r[1].toInteger(), 9999);
    EXPECT_EQ(r[4].toString(), "");
    EXPECT_EQ(r[6].toString(), "");
    EXPECT_EQ(yen(r[8]), 0);
    EXPECT_EQ(r[10].toFloat(), 0.0);
    ASSERT_EQ(b.failures().size(), 1u);
    EXPECT_EQ(b.failures()[0], "材料ﾌｧｲﾙ Code= 9999 が見つかりません");

    // A missing price class prices its items at 0.
    b.setClass(13);
    b.materialRow(5001, Currency::fromInt(3));
    EXPECT_EQ(yen(b.rows()[3][8]), 0);
    EXPECT_THROW(b.setClass(41), std::out_of_range);
}

TEST(UchiFrame, PageFillPadsToWholePages) {
    struct Case {
        int counted, pad;
    };
    for (const Case c :
         {Case{30, 0}, Case{31, 29}, Case{1, 29}, Case{60, 0}, Case{61, 29}, Case{0, 0}}) {
        UchiBuilder b(Discipline::Mechanical, fakeMaster({}), nullptr);
        b.No = 1000;
        b.kno = 2302;
        for (int i = 0; i < c.counted; ++i) b.blankRow();
        b.PageFill(2307);
        ASSERT_EQ(static_cast<int>(b.rows().size()), c.counted + c.pad) << c.counted;
        EXPECT_EQ(b.fillCounter, 0);
        EXPECT_EQ(b.No, 1000 + c.counted + c.pad);
        if (c.pad) {
            EXPECT_EQ(rowKno(b.rows().back()), 2302);
            EXPECT_EQ(b.rows().back().size(), 5u);
        }
    }
}

TEST(UchiFrame, BalanceRowBringsTheSectionToTheNextThousandPlusItsShare) {
    UchiBuilder b(Discipline::Mechanical, fakeMaster({{650, rec(650, "雑材料", "式", 0)}}),
                  nullptr);
    b.prices.UchiParam[650] = 0.03L;
    b.kno = 2302;
    struct Case {
        double kinBaseB;
        std::int64_t kinSection, amount;
    };
    const Case cases[] = {
        {100000, 123456, 3000 + 1000 - 456},
        {100000, 120000, 3000 + 1000},  // already whole thousands: 1000 more
        {10000, 5400, 0 + 1000 - 400},  // 300 is below 500: no share
    };
    for (const auto& c : cases) {
        b.KinBaseB = c.kinBaseB;
        b.KinSection = Currency::fromInt(c.kinSection);
        const long double amount = b.balanceRow(650);
        EXPECT_EQ(static_cast<std::int64_t>(amount), c.amount);
        EXPECT_EQ(b.KinBaseA, static_cast<double>(c.kinSection));
        EXPECT_EQ(b.KinSection, Currency::fromInt(c.kinSection + c.amount));
    }
}

TEST(UchiFrame, ClosingRowsOfASectionWithoutItems) {
    UchiBuilder b(Discipline::Mechanical,
                  fakeMaster({{230, rec(230, "給水設備", "", 0)},
                              {650, rec(650, "雑材料", "式", 0)},
                              {660, rec(660, "労務費", "人", 0)},
                              {690, rec(690, "運搬費", "式", 0)},
                              {800, rec(800, "計", "", 0, 0, "小計")}}),
                  nullptr);
    b.prices.UchiParam[650] = 0.03L;
    b.prices.UchiParam[690] = 0.05L;
    b.No = 1000;
    b.OhMokuNo = 2;
    b.sectionStart(230);
    b.balanceRow(650);
    const long double labour = b.labourRow(660, 20000);
    b.labourPercentRow(690, labour);
    b.blankRows(2);
    b.sectionTotal(230);

    const auto& rows = b.rows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0][4].toString(), " 3. 給水設備");
    EXPECT_EQ(rowKno(rows[0]), 2301);
    EXPECT_EQ(rowKno(rows[1]), 2302);
    EXPECT_EQ(yen(rows[1][9]), 1000);  // balance on an empty section
    EXPECT_EQ(rowKno(rows[2]), 2305);
    EXPECT_EQ(yen(rows[2][9]), 1000);  // labour with no man-days
    EXPECT_EQ(rowKno(rows[3]), 2302);
    EXPECT_EQ(yen(rows[3][9]), 1000);  // Round1000(Round(1000 x 0.05)) = 0, floored
    EXPECT_EQ(rowKno(rows[4]), 2306);
    EXPECT_EQ(rowKno(rows[6]), 2307);
    EXPECT_EQ(rows[6][4].toString(), " 3. 給水設備");
    EXPECT_EQ(rows[6][5].toString(), "小計");
    EXPECT_EQ(rows[6][6].toString(), "式");
    EXPECT_EQ(yen(rows[6][9]), 3000);
    EXPECT_EQ(b.KinTotal, Currency::fromInt(3000));
    EXPECT_TRUE(b.failures().empty());

    b.SweepDetailRows();
    for (const auto& r : b.rows()) EXPECT_NE(rowKno(r) % 10, rkDetail);
    EXPECT_EQ(b.rows().size(), 5u);
}

TEST(UchiFrame, PriceTablesFromTheMaterialsGrid) {
    GridData g(8, 40);
    auto put = [&](int row, int code, int cd, const char* tan, const char* bu) {
        g.setCell(0, row, std::to_string(code));
        g.setCell(1, row, std::to_string(cd));
        g.setCell(5, row, tan);
        g.setCell(6, row, bu);
    };
    put(2, 501, 11, "", "0.8");
    put(3, 502, 12, "", "0.75");
    put(4, 570, 13, "", "0.9");  // above 569: still stored, then the factors end
    put(5, 571, 14, "", "0.6");
    put(33, 650, 0, "", "0.03");
    put(34, 660, 0, "21000", "");
    put(35, 999, 0, "5", "5");  // above 780: ends the parameters
    put(36, 670, 0, "7000", "");

    PriceTables t = readPriceTables(g, Discipline::Mechanical);
    EXPECT_EQ(t.KakeritsuTbl.size(), 41u);
    EXPECT_DOUBLE_EQ(t.KakeritsuTbl[11], 0.8);
    EXPECT_DOUBLE_EQ(t.KakeritsuTbl[13], 0.9);
    EXPECT_DOUBLE_EQ(t.KakeritsuTbl[14], 0.0);
    EXPECT_EQ(t.param(593), 1.0L);  // no 593 row: the length factor stays 1
    EXPECT_NEAR(static_cast<double>(t.param(650)), 0.03, 1e-15);
    EXPECT_EQ(t.param(660), 21000.0L);
    EXPECT_EQ(t.param(670), 0.0L);

    put(3, 502, 41, "", "0.75");
    EXPECT_THROW(readPriceTables(g, Discipline::Mechanical), std::out_of_range);
}

TEST(UchiFrame, CommitReplacesTheWorkingBreakdown) {
    Table t("DSetUchiPi", breakdownFields(), "No");
    t.createDataSet();
    t.appendRecord({Value::integer(1), Value::integer(7)});
    UchiBuilder b(Discipline::Mechanical, fakeMaster({}), nullptr);
    b.No = 1000;
    b.kno = 2000;
    b.appendNamed(0, "a");
    b.appendNamed(0, "b");
    commitRows(t, b.rows(), false);
    EXPECT_EQ(t.recordCount(), 2);
    t.first();
    EXPECT_EQ(t.field("No").asInteger(), 1000);
    EXPECT_EQ(t.field("mei").asString(), "a");
}

// A master record without a list price is a failed look-up where the row is priced: the failure
// list names its code, the row keeps the texts and carries 0 unit price and labour factor. A code
// the master lacks fails the same way; a record with a price of 0 does not fail.
TEST(UchiPricing, EmptyListPriceIsAFailedLookUp) {
    Table master("DSetZaiM",
                 {{"code", FieldType::Integer},
                  {"cd", FieldType::Integer},
                  {"mei", FieldType::Text, 30},
                  {"siyo", FieldType::Text, 30},
                  {"tai", FieldType::Text, 4},
                  {"ltan", FieldType::Currency},
                  {"lbu", FieldType::Float}},
                 "code");
    master.createDataSet();
    master.appendRecord({Value::integer(5001), Value::integer(0), Value::text("管A"),
                         Value::text("20A"), Value::text("m"), Value(), Value::real(0.2)});
    master.appendRecord({Value::integer(5002), Value::integer(0), Value::text("管B"),
                         Value::text("25A"), Value::text("m"),
                         Value::currency(Currency::fromInt(0)), Value::real(0.3)});
    master.appendRecord({Value::integer(5003), Value::integer(0), Value::text("管C"),
                         Value::text("32A"), Value::text("m"),
                         Value::currency(Currency::fromInt(500)), Value::real(0.4)});
    struct Case {
        int code;
        bool fails;
        const char* mei;
        std::int64_t tan;
        double bu;
    };
    const Case cases[] = {{5001, true, "管A", 0, 0.0},
                          {5002, false, "管B", 0, 0.3},
                          {5003, false, "管C", 500, 0.4},
                          {5009, true, "", 0, 0.0}};
    for (const Case& c : cases) {
        UchiBuilder b(Discipline::Mechanical, masterLookupOf(master), nullptr);
        b.prices.KakeritsuTbl.assign(41, 1.0);
        b.setClass(0);
        b.kno = 2302;
        b.buf.bu = 9.0;  // left by an earlier row
        b.materialRow(c.code, Currency::fromInt(2));
        ASSERT_EQ(b.rows().size(), 1u);
        EXPECT_EQ(b.failures().size(), c.fails ? 1u : 0u) << c.code;
        if (c.fails) {
            // A record without a price is named so; a code the master lacks as not found.
            EXPECT_EQ(b.failures()[0],
                      "材料ﾌｧｲﾙ Code= " + std::to_string(c.code) +
                          (*c.mei ? " の単価が見つかりません" : " が見つかりません"));
        }
        EXPECT_EQ(b.rows()[0][4].toString(), c.mei) << c.code;
        EXPECT_EQ(yen(b.rows()[0][8]), c.tan) << c.code;
        EXPECT_DOUBLE_EQ(b.buf.bu, c.bu) << c.code;
        b.priceOf(c.code);
        EXPECT_EQ(b.failures().size(), c.fails ? 2u : 0u) << c.code;
    }
}

// An amount beyond the range ends the row with the error the run's error path reports, rather
// than a wrapped or saturated figure: a list price of 9,999,999 yen at a price factor of 9 for
// 10,300,000 units. A record whose list price is beyond the most a master takes is refused by its
// words before it is priced.
TEST(UchiPricing, AmountBeyondTheRangeThrows) {
    UchiBuilder b(Discipline::Mechanical,
                  fakeMaster({{5001, rec(5001, "管A", "m", 9999999)},
                              {5002, rec(5002, "管B", "m", 900000000)}}),
                  nullptr);
    b.prices.KakeritsuTbl.assign(41, 9.0);
    b.setClass(0);
    b.kno = 2302;
    EXPECT_THROW(b.materialRow(5001, Currency::fromInt(10300000)), CurrencyOverflow);
    EXPECT_NO_THROW(b.materialRow(5001, Currency::fromInt(9)));
    try {
        b.materialRow(5002, Currency::fromInt(1));
        ADD_FAILURE() << "priced a list price beyond its range";
    } catch (const ValueTooLarge& e) {
        EXPECT_STREQ(e.what(),
                     "【材料ﾃﾞｰﾀ】 機械マスタデータ表 の code 5002「単価」の値 900,000,000 が"
                     "大きすぎます (9,999,999 まで)。");
    }
}

// The pricing helpers at the edges of the range: a result that fits is kept exactly, one beyond it
// throws the overflow the run reports, never a wrapped or saturated figure.
TEST(UchiPricing, HelpersAtTheEdgesOfTheRange) {
    const auto master =
        fakeMaster({{5001, rec(5001, "管A", "m", 5000)}, {5002, rec(5002, "管B", "m", 1000000)}});
    auto builder = [&](double factor) {
        UchiBuilder b(Discipline::Mechanical, master, nullptr);
        b.prices.KakeritsuTbl.assign(41, factor);
        b.setClass(23);
        b.kno = 2302;
        return b;
    };
    struct Case {
        const char* what;
        std::function<std::int64_t()> f;
        std::int64_t expected;  // -1: throws
    };
    const Case cases[] = {
        {"fromInt at the top", [] { return Currency::fromInt(922337203685477).raw(); },
         922337203685477 * 10000},
        {"fromInt above it", [] { return Currency::fromInt(922337203685478).raw(); }, -1},
        {"fromInt below the bottom", [] { return Currency::fromInt(-922337203685478).raw(); }, -1},
        {"float amount above the top", [] { return Currency::fromLongDouble(9.3e14L).raw(); }, -1},
        {"float amount not a number",
         [] {
             return Currency::fromLongDouble(std::numeric_limits<long double>::quiet_NaN()).raw();
         },
         -1},
        {"Round1000 fits", [] { return Round1000(9.2e18L); }, 9200000000000000000},
        {"Round1000 beyond", [] { return Round1000(9.3e18L); }, -1},
        {"Round1000 x 1000 beyond", [] { return Round1000(9223372036854775.0e3L + 600); }, -1},
        {"Ceil10 fits", [] { return Ceil10(9.2e18L); }, 9200000000000000000},
        {"Ceil10 beyond", [] { return Ceil10(9.3e18L); }, -1},
        {"Ceil1000 beyond", [] { return Ceil1000(-9.3e18L); }, -1},
        {"unit price at factor 123456789012345",
         [&] {
             auto b = builder(123456789012345.0);
             b.materialRow(5001, Currency::fromInt(1));
             return yen(b.rows().back()[8]);
         },
         -1},
        {"unit price at factor 123456789012",
         [&] {
             auto b = builder(123456789012.0);
             b.materialRow(5001, Currency::fromInt(1));
             return yen(b.rows().back()[8]);
         },
         617283945060000},
        {"lump-sum price beyond the 64-bit range",
         [&] { return builder(123456789012345.0).priceOf(5002); }, -1},
    };
    for (const Case& c : cases) {
        if (c.expected == -1) {
            EXPECT_THROW(c.f(), CurrencyOverflow) << c.what;
        } else {
            EXPECT_EQ(c.f(), c.expected) << c.what;
        }
    }
}

// Ceilings of money and man-days are taken on the value settled to six decimals: the binary noise
// of a Double man-day sum does not lift a figure, a real fraction still does.
TEST(UchiRounding, NoiseDoesNotMoveACeiling) {
    const double manDays = 54.00000000000001;  // a Double sum of labour factors
    ASSERT_GT(22000.0L * manDays, 1188000.0L);
    EXPECT_EQ(Ceil10(22000.0L * manDays), 1188000);
    EXPECT_EQ(Ceil1000(22000.0L * manDays), 1188000);
    EXPECT_EQ(Ceil10(1000.0L * 0.07), 70);   // the Double 0.07 lies just above 7/100
    EXPECT_EQ(Ceil10(25 * 1.2L * 10), 300);  // the extended 1.2 lies just above 1.2
    EXPECT_EQ(Ceil10(1188000.0001L), 1188010);
    EXPECT_EQ(Ceil1000(1188000.0001L), 1189000);

    // Section labour: Ceil(15,000 x 0.30000000000000004) is 4,500, and its nearest thousand 4,000
    // (halves to even), where the noise gave 4,501 and 5,000.
    UchiBuilder b(
        Discipline::Mechanical,
        fakeMaster({{650, rec(650, "雑材料", "式", 0)}, {660, rec(660, "労務費", "式", 0)}}),
        nullptr);
    b.knoBase = 2300;
    b.NinSection = 0.1 + 0.2;
    EXPECT_EQ(b.labourRow(660, 15000), 4000.0L);

    // Balance row: ten rows of 123,499.9 yen make a section of exactly 1,234,999 yen (a Double sum
    // would be 1,234,998.9999999998), which the row lifts by 1 yen to the next thousand.
    b.prices.UchiParam[650] = 0.0L;
    b.KinBaseB = 0;
    b.KinSection = Currency();
    for (int i = 0; i < 10; ++i) b.addSums({*Currency::parse("123499.9"), 0}, UchiBuilder::sumS);
    EXPECT_EQ(b.KinSection, Currency::fromInt(1234999));
    EXPECT_EQ(b.balanceRow(650), 1.0L);
}

// The part of a section sum below whole thousands, which the balance rows (650, 651, 6616, 6617)
// and the office row 6640 lift to the next thousand: exact on the sum to four decimals.
TEST(UchiRounding, PartBelowAThousand) {
    const struct {
        const char* amount;
        std::int64_t below;
    } cases[] = {
        {"1234567.5", 568},  // halves to even
        {"1234566.5", 566}, {"1234567.4999", 567},         {"1234999.9999", 1000},
        {"120000", 0},      {"922337203685477.5807", 478},  // the largest amount
        {"-1500", -500},  // toward zero, as the truncation of the rule
    };
    for (const auto& c : cases)
        EXPECT_EQ(belowThousand(*Currency::parse(c.amount)), c.below) << c.amount;
}

// Lengths after a length factor held as a Double: 10 m at 1.1 are 11 m (the Double 1.1 lies just
// above 1.1), 11 m at 1.1 are 12.1 and so 13 m.
TEST(UchiRounding, LengthsAfterADoubleFactorAreNotLiftedByItsNoise) {
    UchiBuilder b(Discipline::Electrical, fakeMaster({}), nullptr);
    for (int code : {593, 6572, 6573}) b.prices.UchiParam[code] = static_cast<long double>(1.1);
    Project p;
    DenkiRun run{p, b, [](int) {}};
    for (const auto& [length, expected] : {std::pair{10, 11}, std::pair{11, 13}, std::pair{0, 0}}) {
        EXPECT_EQ(run.len72(length), Currency::fromInt(expected)) << length;
        EXPECT_EQ(run.len73(length), Currency::fromInt(expected)) << length;
        EXPECT_EQ(kikai_rows::ceilLen(b, length), Currency::fromInt(expected)) << length;
    }
}
