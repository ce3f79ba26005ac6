// Amounts of the closing rows and the catalogue look-up of the row scheme.
#include <gtest/gtest.h>

#include <map>

#include "core/engines/uchi_frame.h"
#include "core/tables/data_module.h"

using namespace ravelo;

namespace {

// Every code has a record (name "M<code>", list price 1000, labour 0.1).
ZaiMasterLookup anyMaster() {
    return [](std::int32_t code) -> std::optional<MasterRecord> {
        MasterRecord r;
        r.code = code;
        r.mei = "M" + std::to_string(code);
        r.tai = "式";
        r.ltan = Currency::fromInt(1000);
        r.lbu = 0.1;
        return r;
    };
}

std::int64_t yen(const Value& v) {
    return v.toCurrency().roundToInt();
}

}  // namespace

TEST(UchiClosingRows, AmountsAndFloors) {
    UchiBuilder b(Discipline::Mechanical, anyMaster(), nullptr);
    // Parameters are Doubles read from the grid.
    b.prices.UchiParam = {{690, 0.05}, {750, 0.1}, {730, 0.05}};
    b.kno = 2302;
    b.knoBase = 2300;

    struct LabourCase {
        double nin;
        std::int64_t price, amount;
    };
    // Min1000(Round1000(Ceil(price x man-days))); 52500 lies on a half thousand and goes to the
    // even 52,000; 2500.5 is raised to 2501 first and goes up (to nearest it would be 2500 and go
    // to the even 2,000).
    for (const LabourCase c : {LabourCase{2.35, 21000, 49000}, LabourCase{2.5, 21000, 52000},
                               LabourCase{2.6, 21000, 55000}, LabourCase{0.0, 21000, 1000},
                               LabourCase{0.00001, 21000, 1000}, LabourCase{0.5, 5001, 3000}}) {
        b.NinSection = c.nin;
        EXPECT_EQ(static_cast<std::int64_t>(b.labourRow(660, c.price)), c.amount) << c.nin;
        const UchiRow& r = b.rows().back();
        EXPECT_EQ(rowKno(r), 2305);
        EXPECT_EQ(r.size(), 12u);
        EXPECT_DOUBLE_EQ(r[10].toFloat(), c.nin);
        EXPECT_DOUBLE_EQ(r[11].toFloat(), c.nin);
        EXPECT_EQ(b.kno, 2302);
    }
    // 662 of the gas section is written as kind 4.
    b.NinSection = 1;
    b.labourRow(662, 18000, rkLabourSub2);
    EXPECT_EQ(rowKno(b.rows().back()), 2304);

    struct Case {
        long double in;
        std::int64_t out;
    };
    // On the labour amount: Min1000(Round1000(Round(labour x rate))); 3500 (70,000 x 0.05) goes to
    // the even 4,000, 2,500 (50,000 x 0.05) to the even 2,000.
    for (const Case c :
         {Case{52000, 3000}, Case{10000, 1000}, Case{70000, 4000}, Case{50000, 2000}})
        EXPECT_EQ(static_cast<std::int64_t>(b.labourPercentRow(690, c.in)), c.out)
            << static_cast<double>(c.in);
    // Percentage rows: Min1000(Round1000(base x rate)); 750 has a floor of 35000.
    for (const Case c :
         {Case{100000, 35000}, Case{1000000, 100000}, Case{354999, 35000}, Case{365001, 37000}})
        EXPECT_EQ(static_cast<std::int64_t>(b.percentRow(750, c.in, 35000)), c.out)
            << static_cast<double>(c.in);
    for (const Case c : {Case{0, 1000}, Case{44000, 2000}, Case{-50000, 1000}})
        EXPECT_EQ(static_cast<std::int64_t>(b.percentRow(730, c.in)), c.out)
            << static_cast<double>(c.in);
    // Lump sums.
    for (const Case c : {Case{12345.6L, 12000}, Case{400, 1000}, Case{2500, 2000}}) {
        EXPECT_EQ(static_cast<std::int64_t>(b.lumpSumRow(710, c.in)), c.out)
            << static_cast<double>(c.in);
        EXPECT_EQ(b.rows().back()[6].toString(), "式");
        EXPECT_EQ(b.rows().back().size(), 10u);
    }
    EXPECT_TRUE(b.failures().empty());
}

TEST(UchiClosingRows, BalanceShareBelow500CountsAsNothing) {
    UchiBuilder b(Discipline::Mechanical, anyMaster(), nullptr);
    b.prices.UchiParam[651] = 0.03;
    b.kno = 2502;
    b.KinBaseB = -100000;
    b.KinSection = Currency::fromInt(5400);
    EXPECT_EQ(static_cast<std::int64_t>(b.balanceRow(651)), 600);
    b.KinBaseB = 16600;  // 498 -> Round1000 gives 0
    b.KinSection = Currency::fromInt(7000);
    EXPECT_EQ(static_cast<std::int64_t>(b.balanceRow(651)), 1000);
    b.KinBaseB = 20000;  // 600 -> 1000
    b.KinSection = Currency::fromInt(8000);
    EXPECT_EQ(static_cast<std::int64_t>(b.balanceRow(651)), 2000);
}

TEST(UchiClosingRows, CatalogueRowsOpenAndCloseTheCatalogueAroundEachLookUp) {
    Table cat("DSetGazo", catalogueFields(), "Code");
    cat.createDataSet();
    // Code Name Gazo Siyo Siyo2 Kakaku bu Biko Ga
    cat.appendRecord({Value::integer(9032), Value::text("9032 24号"), Value(),
                      Value::text("給湯器"), Value::text("24号ｵｰﾄ"),
                      Value::currency(Currency::fromInt(171)), Value::real(0.5),
                      Value::text("壁掛")});
    cat.setFilter(TableFilter::range("Code", 1, 2));  // a page's filter that hides the row
    cat.setFiltered(true);
    int opens = 0, closes = 0;
    UchiBuilder b(Discipline::Mechanical, anyMaster(),
                  catalogueLookupOf(
                      cat, [&] { ++opens; }, [&] { ++closes; }));
    b.prices.KakeritsuTbl.assign(41, 0.5);
    b.setClass(34);
    b.kno = 2402;

    b.buf.biko = "前の行";
    const auto a = b.catalogueRow(9032, Currency::fromInt(3), "台");
    const auto m = b.catalogueRow(9999, Currency::fromInt(2), "台");
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(closes, 2);

    const UchiRow& r = b.rows()[0];
    ASSERT_EQ(r.size(), 13u);
    EXPECT_EQ(r[4].toString(), "給湯器");
    EXPECT_EQ(r[5].toString(), "24号ｵｰﾄ");
    EXPECT_EQ(r[6].toString(), "台");
    EXPECT_EQ(yen(r[8]), 86);  // 85.5 to the even 86
    EXPECT_EQ(yen(r[9]), 258);
    EXPECT_DOUBLE_EQ(r[11].toFloat(), 1.5);
    EXPECT_EQ(r[12].toString(), "壁掛");
    EXPECT_EQ(static_cast<double>(a.nin), 1.5);

    // A code missing from the catalogue: the row keeps its count, with empty texts and 0 price.
    const UchiRow& miss = b.rows()[1];
    EXPECT_EQ(miss[1].toInteger(), 9999);
    EXPECT_EQ(miss[4].toString(), "");
    EXPECT_EQ(miss[12].toString(), "");
    EXPECT_EQ(miss[7].toCurrency().roundToInt(), 2);
    EXPECT_EQ(yen(miss[9]), 0);
    EXPECT_EQ(m.kin, Currency());
    ASSERT_EQ(b.failures().size(), 1u);
    EXPECT_EQ(b.failures()[0], "Ga_Kikai.cds ﾌｧｲﾙ Code= 9999 が見つかりません");
}
