#include <gtest/gtest.h>

#include <stdexcept>

#include "breakdown_fixture.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo {
namespace {

using test::Fixture;
using test::load;
using test::rowOfNo;
using test::tanOfNo;

std::vector<int> viewKnos(Table& t) {
    std::vector<int> out;
    for (const auto& r : t.viewRows(0, t.recordCount())) out.push_back(r[uKno].toInteger());
    return out;
}

// ---- large-item view -------------------------------------------------------------------------

TEST(LargeItemView, MechanicalTabShowFiltersAndTotals) {
    Fixture f;
    load(f.mech(), test::mechanicalRows());
    int hookRuns = 0;
    f.dm.ReCalcUchiPi = [&] { ++hookRuns; };
    f.mech().last();

    showLargeItems(f.p, f.dm, Discipline::Mechanical);

    EXPECT_EQ(viewKnos(f.mech()),
              (std::vector<int>{2000, 2000, 2307, 2207, 2807, 2000, 3907, 4000, 4000, 4000, 4000,
                                4107, 4207, 4000, 4907, 4000, 4000, 4909}));
    EXPECT_EQ(f.p.SumKnoP1, 3907);
    EXPECT_EQ(f.p.SumKnoP2, 4907);
    EXPECT_EQ(f.p.SumKnoP3, 4909);
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 100), 64000.25);  // 2307 + 2207 + 2807
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 190), 57000.5);   // 4107 + 4207
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 220), 121000.75);
    EXPECT_DOUBLE_EQ(rowOfNo(f.mech(), 220)[6].toFloat(), 121000.75);  // kin = tan
    // Rows outside the view are not touched; the walk runs no update handler.
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 50), 30870);
    EXPECT_EQ(hookRuns, 0);
    EXPECT_EQ(f.mech().recNo(), 1);
    EXPECT_FALSE(f.mech().controlsDisabled());
}

TEST(LargeItemView, TypedValuesCountWhereTheyStand) {
    Fixture f;
    auto rows = test::mechanicalRows();
    rows[1].su = 1;
    rows[1].tan = 11;  // blank row under the title: first group
    rows[5].su = 2;    // section total with su 2 counts twice
    rows[10].su = 1;
    rows[10].tan = 22;  // blank above the second group total: second group
    rows[20].su = 1;
    rows[20].tan = 33;     // blank between the second group total and the grand total
    rows[18].tan = 77777;  // a typed group total is replaced
    load(f.mech(), rows);

    showLargeItems(f.p, f.dm, Discipline::Mechanical);

    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 100), 11 + 2 * 34000.25 + 10000 + 20000);
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 190), 22 + 57000.5);
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 220), 11 + 2 * 34000.25 + 30000 + 22 + 57000.5);
    // The total row's own su stays as typed.
    EXPECT_DOUBLE_EQ(rowOfNo(f.mech(), 190)[4].toFloat(), 1);
}

TEST(LargeItemView, ElectricalTotalStopsAtTheFirstGrandTotal) {
    Fixture f;
    load(f.elec(), test::electricalRows());
    showLargeItems(f.p, f.dm, Discipline::Electrical);

    EXPECT_EQ(f.p.SumKnoE, 6997);
    EXPECT_EQ(viewKnos(f.elec()),
              (std::vector<int>{6200, 6200, 6217, 6227, 6447, 6200, 6997, 6997}));
    EXPECT_DOUBLE_EQ(tanOfNo(f.elec(), 80), 1000 + 1001 + 300 + 7);
    EXPECT_DOUBLE_EQ(tanOfNo(f.elec(), 90), 4);  // the walk stopped before it
    EXPECT_EQ(f.elec().recNo(), 1);
}

// Totals of very large sections are the currency figures their rows add up to: Double sums of
// 871,192,026,000.56 and 999.4 would come to 871,192,026,999.9601.
TEST(LargeItemView, TotalsOfVeryLargeSectionsAreTheirFigures) {
    Fixture f;
    load(f.mech(), test::mechanicalRows());
    load(f.elec(), test::electricalRows());
    // Amounts as the tables hold them, to the ten-thousandth (a Double would not carry .56 here).
    auto setAmount = [](Table& t, int no, const char* amount) {
        t.disableControls();
        ASSERT_TRUE(t.locate("No", Value::integer(no)));
        t.edit();
        t.field("su").setCurrency(Currency::fromInt(1));
        t.field("tan").setCurrency(*Currency::parse(amount));
        t.post();
        t.enableControls();
    };
    for (const auto& [no, amount] :
         {std::pair{60, "871192026000.56"}, std::pair{70, "999.4"}, std::pair{80, "0"},
          std::pair{160, "871192026000.56"}, std::pair{170, "999.4"}})
        setAmount(f.mech(), no, amount);
    for (const auto& [no, amount] : {std::pair{40, "871192026000.56"}, std::pair{50, "999.4"},
                                     std::pair{60, "0"}, std::pair{70, "0"}})
        setAmount(f.elec(), no, amount);

    showLargeItems(f.p, f.dm, Discipline::Mechanical);
    showLargeItems(f.p, f.dm, Discipline::Electrical);

    auto figure = [](Table& t, int no, int field) {
        return rowOfNo(t, no)[field].toCurrency().toString();
    };
    for (int field : {5, 6}) {  // tan and kin
        EXPECT_EQ(figure(f.mech(), 100, field), "871192026999.96");
        EXPECT_EQ(figure(f.mech(), 190, field), "871192026999.96");
        EXPECT_EQ(figure(f.mech(), 220, field), "1742384053999.92");
        EXPECT_EQ(figure(f.elec(), 80, field), "871192026999.96");
    }
}

TEST(LargeItemView, EmptyOrClosedTablesAreLeftAlone) {
    Fixture f;
    showLargeItems(f.p, f.dm, Discipline::Mechanical);
    EXPECT_TRUE(f.mech().filtered());
    EXPECT_EQ(f.p.SumKnoP3, 4909);

    Project p;
    RecordingUserInterface ui;
    TDM1 closed(ui);
    EXPECT_NO_THROW(showLargeItems(p, closed, Discipline::Electrical));
    EXPECT_TRUE(closed.DSetUchiDen.filtered());

    // No grand-total row: the electrical walk writes nothing.
    auto rows = test::electricalRows();
    rows.resize(6);
    load(f.elec(), rows);
    showLargeItems(f.p, f.dm, Discipline::Electrical);
    EXPECT_DOUBLE_EQ(tanOfNo(f.elec(), 40), 1000);
}

TEST(LargeItemView, FiltersListTheLargeItems) {
    EXPECT_EQ(largeItemKnos(Discipline::Mechanical).size(), 16u);
    EXPECT_EQ(largeItemKnos(Discipline::Electrical).size(), 20u);
    const TableFilter f = largeItemFilter(Discipline::Electrical);
    EXPECT_EQ(f.field(), "kno");
    ASSERT_EQ(f.rangeList().size(), 20u);
    EXPECT_EQ(f.rangeList().front().low, 6200);
    EXPECT_EQ(f.rangeList().back().high, 6997);
}

TEST(LargeItemView, LabourPricesFromThePriceGrids) {
    Project p;
    p.NinTan662 = 17;
    p.NinTan6619 = 19;
    p.MutiMOGrid81.setColCount(8);
    p.MutiMOGrid81.setRowCount(5);
    p.MutiMOGrid81.setRow(0, {"660", "", "", "", "", "999"});  // title row: never read
    p.MutiMOGrid81.setRow(1, {"660", "", "", "", "", "12000"});
    p.MutiMOGrid81.setRow(2, {"  660x", "", "", "", "", " 12345円"});
    p.MutiMOGrid81.setRow(3, {"661", "", "", "", "", "5"});
    p.MutiMOGrid81.setRow(4, {"6618", "", "", "", "", "7"});
    readLabourPrices(p, Discipline::Mechanical);
    EXPECT_EQ(p.NinTan660, 12345);  // a later row overrides
    EXPECT_EQ(p.NinTan662, 17);     // no row: kept
    EXPECT_EQ(p.NinTan6618, 0);     // not this grid's code

    p.MutiMOGrid82.setColCount(8);
    p.MutiMOGrid82.setRowCount(3);
    p.MutiMOGrid82.setRow(1, {"6618", "", "", "", "", "23000"});
    p.MutiMOGrid82.setRow(2, {"6619", "", "", "", "", ""});
    readLabourPrices(p, Discipline::Electrical);
    EXPECT_EQ(p.NinTan6618, 23000);
    EXPECT_EQ(p.NinTan6619, 0);  // an empty price cell reads 0
}

// ---- labour amount -----------------------------------------------------------------------------

TEST(ReTotal, LabourAmountRule) {
    struct Case {
        std::int64_t price;
        double manDays;
        std::int64_t amount;
    } cases[] = {
        {12345, 2.5, 31000},  // Ceil(30,862.5) = 30,863 -> 31,000
        {12345, 0.04, 1000},  // 494 -> 0 -> the minimum
        {1000, 2.5, 2000},    // 2,500: the half goes to even
        {1000, 3.5, 4000},
        {0, 5.0, 1000},       // a price never read
        {12345, -1.0, 1000},  // a negative change below zero man-days
        {20000, 1.0, 20000},
        // The extended product 2,500.00000000000014 carries the noise of the Double 0.1: it is
        // taken up from 2,500, as the engines take it, and 2,500 goes to the even 2,000.
        {25000, 0.1, 2000},
        {15000, 0.1 + 0.2, 4000},  // 4,500.0000000000006
        {22000, 54.00000000000001, 1188000},
        {1000, 2.5000001, 3000},  // a real fraction still counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(labourAmount(c.price, c.manDays), c.amount) << c.price << " x " << c.manDays;
    EXPECT_THROW(labourAmount(2'000'000'000, 1e9), std::overflow_error);
    // The amount goes into the currency fields: beyond their range it is an error, not a
    // wrapped value.
    EXPECT_EQ(labourAmount(1, 922'337'203'685'000.0), 922'337'203'685'000);
    EXPECT_THROW(labourAmount(1, 922'337'203'685'500.0), std::overflow_error);
    EXPECT_THROW(labourAmount(2'000'000'000, 1e6), std::overflow_error);
}

// ---- re-totals after an edit -------------------------------------------------------------------

struct EditFixture : Fixture {
    EditFixture() {
        load(mech(), test::mechanicalRows());
        load(elec(), test::electricalRows());
        p.NinTan660 = 12345;
        showLargeItems(p, dm, Discipline::Mechanical);
        showLargeItems(p, dm, Discipline::Electrical);
    }
    void editNo(Table& t, int no, const char* field, Value v) {
        ASSERT_TRUE(t.locate("No", Value::integer(no)));
        t.edit();
        t.field(field).setValue(v);
        t.post();
    }
};

TEST(ReTotal, AmountOfASectionTotalInTheLargeItemView) {
    EditFixture f;
    const auto elecBefore = f.elec().viewRows(0, 100);
    f.editNo(f.mech(), 60, "tan", Value::real(40000));

    EXPECT_DOUBLE_EQ(rowOfNo(f.mech(), 60)[6].toFloat(), 40000);  // kin
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 100), 70000);
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 220), 70000 + 57000.5);
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 50), 30870);   // labour rows are not in the view
    EXPECT_EQ(f.mech().field("No").asInteger(), 60);  // the edited row is current again
    EXPECT_FALSE(f.mech().controlsDisabled());
    EXPECT_EQ(f.elec().viewRows(0, 100), elecBefore);
}

TEST(ReTotal, QuantityOfASectionTotalAndTypedTotals) {
    EditFixture f;
    f.editNo(f.mech(), 170, "su", Value::real(2));
    EXPECT_DOUBLE_EQ(rowOfNo(f.mech(), 170)[6].toFloat(), 14001);  // kin = su x tan
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 190), 64001);
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 220), 64000.25 + 64001);

    // A typed grand total does not stay; its su and texts keep the user's values.
    ASSERT_TRUE(f.mech().locate("No", Value::integer(220)));
    f.mech().edit();
    f.mech().field("tan").setFloat(5);
    f.mech().field("su").setFloat(3);
    f.mech().field("mei").setString("総合計");
    f.mech().post();
    const auto r = rowOfNo(f.mech(), 220);
    EXPECT_DOUBLE_EQ(r[5].toFloat(), 64000.25 + 64001);
    EXPECT_DOUBLE_EQ(r[6].toFloat(), 64000.25 + 64001);
    EXPECT_DOUBLE_EQ(r[4].toFloat(), 3);
    EXPECT_EQ(r[3].toString(), "総合計");
}

TEST(ReTotal, ElectricalEditLeavesTheMechanicalTableAlone) {
    EditFixture f;
    const auto mechBefore = f.mech().viewRows(0, 100);
    f.editNo(f.elec(), 40, "tan", Value::real(2000));
    EXPECT_DOUBLE_EQ(tanOfNo(f.elec(), 80), 2000 + 1001 + 300 + 7);
    EXPECT_DOUBLE_EQ(tanOfNo(f.elec(), 30), 12000);  // the labour row above is not priced
    EXPECT_EQ(f.mech().viewRows(0, 100), mechBefore);
}

TEST(ReTotal, ChangedLabourGoesIntoTheFirstLabourRowBelow) {
    EditFixture f;
    f.mech().setFiltered(false);
    // su 2 -> 3 with bu 0.5: nin 1.0 -> 1.5, so the 660 row below gets 2.5 + 0.5 man-days.
    f.editNo(f.mech(), 40, "su", Value::real(3));
    auto labour = rowOfNo(f.mech(), 50);
    EXPECT_DOUBLE_EQ(labour[5].toFloat(), 37000);  // Ceil(12345 x 3) = 37,035 -> 37,000
    EXPECT_DOUBLE_EQ(labour[6].toFloat(), 37000);
    EXPECT_DOUBLE_EQ(labour[7].toFloat(), 3.0);
    EXPECT_DOUBLE_EQ(labour[8].toFloat(), 3.0);
    EXPECT_DOUBLE_EQ(rowOfNo(f.mech(), 40)[6].toFloat(), 4500);
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 150), 5000);  // only one labour row per edit
    EXPECT_EQ(f.mech().field("No").asInteger(), 40);

    // A change of the name alone prices the labour row again with its man-days unchanged.
    f.editNo(f.mech(), 40, "mei", Value::text("配管 (改)"));
    labour = rowOfNo(f.mech(), 50);
    EXPECT_DOUBLE_EQ(labour[5].toFloat(), 37000);
    EXPECT_DOUBLE_EQ(labour[7].toFloat(), 3.0);
}

TEST(ReTotal, NameChangeRepricesByTheThousandsRule) {
    EditFixture f;
    f.mech().setFiltered(false);
    f.editNo(f.mech(), 40, "mei", Value::text("x"));
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 50), 31000);  // 30,870 -> Ceil(30,862.5) -> 31,000
}

TEST(ReTotal, EditedLabourRowKeepsItsOwnAmount) {
    EditFixture f;
    f.mech().setFiltered(false);
    f.editNo(f.mech(), 50, "su", Value::real(2));
    const auto r = rowOfNo(f.mech(), 50);
    EXPECT_DOUBLE_EQ(r[5].toFloat(), 61740);  // su x tan
    EXPECT_DOUBLE_EQ(r[6].toFloat(), 61740);
    EXPECT_DOUBLE_EQ(r[7].toFloat(), 5.0);  // bu + (su x bu - old nin) = 2.5 + (5 - 2.5)
    EXPECT_DOUBLE_EQ(r[8].toFloat(), 5.0);
    EXPECT_DOUBLE_EQ(tanOfNo(f.mech(), 150), 5000);
}

TEST(ReTotal, LabourCodesAndTheirPrices) {
    struct Case {
        Discipline d;
        int code;
        double amount;  // after the edit; -1: not priced
    } cases[] = {
        {Discipline::Mechanical, 681, 20000},  {Discipline::Mechanical, 662, 40000},
        {Discipline::Mechanical, 660, 20000},  {Discipline::Electrical, 6622, 80000},
        {Discipline::Electrical, 6618, 60000}, {Discipline::Mechanical, 6618, -1},
        {Discipline::Electrical, 660, -1},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.p.NinTan660 = 10000;
        f.p.NinTan662 = 20000;
        f.p.NinTan6618 = 30000;
        f.p.NinTan6619 = 40000;
        Table& t = c.d == Discipline::Mechanical ? f.mech() : f.elec();
        load(t, {{10, 2302, 1, "", "m", 1, 100, 1.0}, {20, 2303, c.code, "", "人", 1, 3, 1.0}});
        ASSERT_TRUE(t.locate("No", Value::integer(10)));
        t.edit();
        t.field("su").setFloat(2);  // nin 1 -> 2
        t.post();
        EXPECT_DOUBLE_EQ(tanOfNo(t, 20), c.amount < 0 ? 3 : c.amount) << c.code;
    }
}

TEST(ReTotal, NewRowIsCountedAndStaysCurrent) {
    EditFixture f;
    Table& t = f.mech();
    ASSERT_TRUE(t.append());
    t.field("No").setInteger(85);
    t.field("kno").setInteger(2000);
    t.field("su").setFloat(1);
    t.field("tan").setFloat(100);
    t.post();
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.field("No").asInteger(), 85);
    EXPECT_DOUBLE_EQ(tanOfNo(t, 100), 64100.25);
    EXPECT_DOUBLE_EQ(rowOfNo(t, 85)[6].toFloat(), 100);
}

TEST(ReTotal, OverflowEndsTheReTotalAndRestoresTheTable) {
    EditFixture f;
    Table& t = f.mech();
    t.setFiltered(false);
    f.p.NinTan660 = 2'000'000'000;
    ASSERT_TRUE(t.locate("No", Value::integer(50)));
    t.edit();
    t.field("bu").setFloat(1e9);
    t.post();  // the labour row itself keeps su x tan: no overflow
    ASSERT_TRUE(t.locate("No", Value::integer(40)));
    t.edit();
    t.field("su").setFloat(3);
    EXPECT_THROW(t.post(), std::overflow_error);
    EXPECT_FALSE(t.controlsDisabled());
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.field("No").asInteger(), 40);
    EXPECT_DOUBLE_EQ(tanOfNo(t, 50), 30870);
}

// Every row of a table, filter off, each with all its fields as one line of text (the cursor goes
// to the first row).
std::vector<std::string> allRows(Table& t) {
    const bool filtered = t.filtered();
    t.setFiltered(false);
    std::vector<std::string> out;
    for (const auto& row : t.viewRows(0, 1000)) {
        std::string line;
        for (const Value& v : row) line += v.toString() + "|";
        out.push_back(line);
    }
    t.setFiltered(filtered);
    return out;
}

TEST(ReTotal, AnEditWhoseLabourOrTotalWouldOverflowIsRefusedWhole) {
    // bu of the first row from 1 to `manDays`: the 660 row below is priced at 1,000 x its
    // man-days. 922,337,203,685 man-days give the largest amount there is, which the section
    // total then cannot hold with the other rows; one more and the amount itself is too large.
    struct Case {
        const char* name;
        double manDays;
    } cases[] = {{"the section total", 922'337'203'685.0},
                 {"the labour amount", 922'337'203'686.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.p.NinTan660 = 1000;
        f.p.SumKnoP1 = kSumKnoP1;
        f.p.SumKnoP3 = kSumKnoP3;
        Table& t = f.mech();
        load(t, {{10, 2302, 1, "", "m", 1, 0, 1.0},
                 {20, 2305, 660, "", "人", 1, 1000, 1.0},
                 {30, 2307, 230, "", "式", 1, 1000},
                 {40, 3907, 820, "", "", 1, 0},
                 {50, 4909, 0, "", "", 1, 0}});
        const auto before = allRows(t);
        ASSERT_TRUE(t.locate("No", Value::integer(10)));
        t.edit();
        t.field("bu").setFloat(c.manDays);
        EXPECT_THROW(t.post(), std::overflow_error);
        EXPECT_EQ(t.state(), TableState::Browse);
        EXPECT_EQ(t.field("No").asInteger(), 10);
        EXPECT_FALSE(t.controlsDisabled());
        EXPECT_EQ(allRows(t), before);
    }
    // The same edit one man-day short of the limit goes through, labour row and totals alike.
    Fixture f;
    f.p.NinTan660 = 1000;
    f.p.SumKnoP1 = kSumKnoP1;
    Table& t = f.mech();
    load(t, {{10, 2302, 1, "", "m", 1, 0, 1.0},
             {20, 2305, 660, "", "人", 1, 1000, 1.0},
             {40, 3907, 820, "", "", 1, 0}});
    ASSERT_TRUE(t.locate("No", Value::integer(10)));
    t.edit();
    t.field("bu").setFloat(922'337'203'684.0);
    t.post();
    EXPECT_DOUBLE_EQ(tanOfNo(t, 20), 922'337'203'684'000.0);
    EXPECT_DOUBLE_EQ(tanOfNo(t, 40), 922'337'203'684'000.0);
    EXPECT_DOUBLE_EQ(rowOfNo(t, 10)[7].toFloat(), 922'337'203'684.0);
}

TEST(ReTotal, ANewRowWhoseAmountOverflowsTheTotalIsNotStored) {
    EditFixture f;
    Table& t = f.mech();
    const auto before = allRows(t);
    ASSERT_TRUE(t.append());
    t.field("No").setInteger(85);
    t.field("kno").setInteger(2000);
    t.field("su").setFloat(1);
    t.field("tan").setFloat(922'337'203'600'000.0);
    EXPECT_THROW(t.post(), CurrencyOverflow);
    EXPECT_EQ(allRows(t), before);
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_FALSE(t.controlsDisabled());
}

// What the page refuses where a quantity or unit amount is typed is what storing the row would
// refuse: its amount, or a total the re-total writes, beyond the currency range; anything else is
// stored.
TEST(ReTotal, ARowFigureIsRefusedWhereTypedExactlyWhenItsStoreWouldBe) {
    const std::string row = "この行の金額 (数量 × 単価) が桁あふれします";
    const std::string total = "合計の金額が桁あふれします";
    const struct {
        const char* name;
        RowFigure figure;
        Currency value;
        std::string refusal;
    } cases[] = {
        {"an amount", RowFigure::UnitAmount, Currency::fromInt(40000), ""},
        {"an amount the totals just hold", RowFigure::UnitAmount,
         Currency::fromInt(922'337'203'000'000), ""},
        {"an amount the totals cannot hold", RowFigure::UnitAmount,
         Currency::fromInt(922'337'203'685'000), total},
        {"a quantity of a unit amount of 10^12", RowFigure::Quantity, Currency::fromInt(900), ""},
        {"a quantity that makes the row's amount too large", RowFigure::Quantity,
         Currency::fromInt(999), row},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f;
        Table& t = f.mech();
        if (c.figure == RowFigure::Quantity)
            f.editNo(t, 60, "tan", Value::currency(Currency::fromInt(1'000'000'000'000)));
        int shown = 0;  // the row's place in the view, as the page shows it
        const auto rows = t.viewRows(0, t.recordCount());
        while (rows[static_cast<std::size_t>(shown)][uNo].toInteger() != 60) ++shown;
        EXPECT_EQ(rowFigureRefusal(f.p, t, Discipline::Mechanical, shown, c.figure, c.value),
                  c.refusal);
        const auto before = allRows(t);
        ASSERT_TRUE(t.locate("No", Value::integer(60)));
        t.edit();
        t.field(c.figure == RowFigure::Quantity ? "su" : "tan").setCurrency(c.value);
        if (c.refusal.empty()) {
            EXPECT_NO_THROW(t.post());
        } else {
            EXPECT_THROW(t.post(), std::overflow_error);
            if (t.state() == TableState::Edit) t.cancel();  // as the page's grid cancels it
            EXPECT_EQ(allRows(t), before);
        }
    }
}

// A quantity whose man-days price the labour row beyond the range of an amount is refused where it
// is typed, by the words storing the row refuses it with: 922,337,203,686 m at 1 man-day a metre
// and 1,000 yen a man-day is 922,337,203,686,000 yen, past the largest amount 922,337,203,685,477;
// one metre less is 922,337,203,685,000 yen and is taken, labour row and totals alike.
TEST(ReTotal, AQuantityWhoseLabourOverflowsIsRefusedWhereTyped) {
    const struct {
        std::int64_t quantity;
        std::string refusal;
    } cases[] = {{922'337'203'685, ""},
                 {922'337'203'686, "人工単価の計算で桁あふれが発生しました｡"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        Fixture f;
        f.p.NinTan660 = 1000;
        f.p.SumKnoP1 = kSumKnoP1;
        Table& t = f.mech();
        load(t, {{10, 2302, 1, "", "m", 1, 0, 1.0},
                 {20, 2305, 660, "", "人", 1, 1000, 1.0},
                 {40, 3907, 820, "", "", 1, 0}});
        const Currency quantity = Currency::fromInt(c.quantity);
        EXPECT_EQ(
            rowFigureRefusal(f.p, t, Discipline::Mechanical, 0, RowFigure::Quantity, quantity),
            c.refusal);
        const auto before = allRows(t);
        ASSERT_TRUE(t.locate("No", Value::integer(10)));
        t.edit();
        t.field("su").setCurrency(quantity);
        if (c.refusal.empty()) {
            EXPECT_NO_THROW(t.post());
            EXPECT_DOUBLE_EQ(tanOfNo(t, 20), 922'337'203'685'000.0);
        } else {
            EXPECT_THROW(t.post(), std::overflow_error);
            if (t.state() == TableState::Edit) t.cancel();
            EXPECT_EQ(allRows(t), before);
        }
    }
}

// ---- the question -----------------------------------------------------------------------------

TEST(RegenerateQuestionTest, AskedOnceAfterTheFirstPaint) {
    Project p;
    RecordingUserInterface ui;
    TDM1 dm{ui};
    RegenerateQuestion q(p, dm);
    q.created();
    EXPECT_FALSE(q.AskRegenerate(Discipline::Mechanical, ui));  // before the first paint
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(p.UchiPiFlag, 0);

    EXPECT_EQ(q.painted(3),
              (std::vector<Discipline>{Discipline::Mechanical, Discipline::Electrical}));
    EXPECT_EQ(q.painted(0), (std::vector<Discipline>{Discipline::Mechanical}));
    EXPECT_EQ(q.painted(1), (std::vector<Discipline>{Discipline::Mechanical}));
    EXPECT_EQ(q.painted(2), (std::vector<Discipline>{Discipline::Electrical}));
    EXPECT_TRUE(q.painted(-1).empty());
    EXPECT_EQ(q.PaintFlg, 2);

    ui.answers = {Answer::No};
    EXPECT_FALSE(q.AskRegenerate(Discipline::Mechanical, ui));
    EXPECT_EQ(p.UchiPiFlag, 3);
    EXPECT_TRUE(q.AskRegenerate(Discipline::Electrical, ui));
    EXPECT_EQ(p.UchiDenFlag, 3);
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[0], RegenerateQuestion::questionText(Discipline::Mechanical));
    EXPECT_EQ(ui.questions[1], RegenerateQuestion::questionText(Discipline::Electrical));

    // Flags at 3: nothing more is asked, also on a new page, until an input change.
    RegenerateQuestion again(p, dm);
    again.painted(3);
    EXPECT_FALSE(again.AskRegenerate(Discipline::Mechanical, ui));
    EXPECT_FALSE(again.AskRegenerate(Discipline::Electrical, ui));
    EXPECT_EQ(ui.questions.size(), 2u);
}

TEST(RegenerateQuestionTest, FlagIsSetBeforeTheQuestionShows) {
    Project p;
    struct Ui : RecordingUserInterface {
        Project* p = nullptr;
        int flagSeen = -1;
        Answer ask(const std::string& text, Buttons b, Icon i) override {
            flagSeen = p->UchiPiFlag;
            return RecordingUserInterface::ask(text, b, i);
        }
    } ui;
    ui.p = &p;
    TDM1 dm{ui};
    RegenerateQuestion q(p, dm);
    q.painted(0);
    q.AskRegenerate(Discipline::Mechanical, ui);
    EXPECT_EQ(ui.flagSeen, 3);
}

}  // namespace
}  // namespace ravelo

namespace ravelo {
namespace {

TEST(ReTotal, UnsetMarkersNameNoRow) {
    // An edit before any breakdown tab was shown (markers 0): rows without kno keep their values.
    test::Fixture f;
    test::load(f.mech(), test::mechanicalRows());
    test::load(f.elec(), {{10, std::nullopt, 0, "", "", 1, 5}, {20, 6217, 6210, "", "式", 1, 100}});
    ASSERT_TRUE(f.mech().locate("No", Value::integer(60)));
    f.mech().edit();
    f.mech().field("tan").setFloat(1);
    f.mech().post();
    EXPECT_DOUBLE_EQ(test::tanOfNo(f.mech(), 230), 999);
    EXPECT_DOUBLE_EQ(test::tanOfNo(f.mech(), 100), 5);
    ASSERT_TRUE(f.elec().locate("No", Value::integer(20)));
    f.elec().edit();
    f.elec().field("tan").setFloat(200);
    f.elec().post();
    EXPECT_DOUBLE_EQ(test::tanOfNo(f.elec(), 10), 5);
}

}  // namespace
}  // namespace ravelo
