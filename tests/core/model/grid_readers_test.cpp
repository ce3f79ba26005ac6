// Typed readers of the hidden grids: one reading rule per kind of value.
#include "core/model/grid_readers.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/model/floor_plan.h"
#include "core/model/project.h"
#include "core/takeoff/floor_readers.h"

using namespace ravelo;

// Only cell (1, 1) of a 2 by 2 grid is used, and each case overwrites it, so every reader sees
// that case's text and nothing left from an earlier one.
TEST(GridReaders, CellsByKind) {
    GridData g;
    g.setRowCount(2);
    g.setColCount(2);
    // text, count, decimal, hundredths, catalogue code
    const std::tuple<const char*, int, double, long long, int> cases[] = {
        {"12a", 12, 12.0, 1200, 12},
        {"2.9", 2, 2.9, 290, 2},
        {" 2.65m", 2, 2.65, 265, 0},
        {"", 0, 0.0, 0, 0},
        {"abc", 0, 0.0, 0, 0},
        {"-1.5", -1, -1.5, -150, 0},
        {"7111 暖房便座", 7111, 7111.0, 711100, 7111},
        {"2.345", 2, 2.345, 234, 2},
    };
    // Each row shows how four readers treat one text: "2.9" counts 2 and "-1.5" counts -1, so the
    // count drops the fraction toward zero, while " 2.65m" and "-1.5" still read as numbers yet
    // give catalogue code 0.
    for (auto [text, count, decimal, hundredths, code] : cases) {
        g.setCell(1, 1, text);
        EXPECT_EQ(cellCount(g, 1, 1), count) << text;
        EXPECT_DOUBLE_EQ(static_cast<double>(cellDecimal(g, 1, 1)), decimal) << text;
        // Scale 2 gives hundredths: "2.65" reads 265 and "2.345" reads 234.
        EXPECT_EQ(cellScaled(g, 1, 1, 2), hundredths) << text;
        EXPECT_EQ(cellCatalogueCode(g, 1, 1), code) << text;
    }
}

TEST(GridReaders, FloorsOfEitherUse) {
    Project p;
    // CmB_yoto chooses the grid the floor readers use: MutiMOGrid1 under UseJutaku and MutiMOGrid2
    // under UseJimusho, as the end of this test shows.
    p.outline.CmB_yoto = UseJutaku;
    // Row 0 is the header, so 4 rows give 3 floors, just as MutiMOGrid2's 2 rows give 1.
    p.MutiMOGrid1.setRowCount(4);
    // Column 13 holds the floor area, 390 = 280 + 20 + 90, the sum of the three groups of name,
    // count and area.
    p.MutiMOGrid1.setRow(1, {"1F", "2.65", "3LDK住戸", "4", "280", "管理室", "1", "20", "店舗", "2",
                             "90", "", "", "390"});
    p.MutiMOGrid1.setRow(
        2, {"2F", "2.6", "1K住戸", "6", "150", "", "", "", "", "", "", "", "", "150"});
    p.MutiMOGrid1.setRow(3, {"3F", "1.8"});
    p.MutiMOGrid2.setRowCount(2);
    p.MutiMOGrid2.setRow(
        1, {"1F", "3.5", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "250"});

    EXPECT_EQ(floorRowCount(p), 3);
    const std::tuple<int, long long, int, int, int, int> rows[] = {
        // row, height cm, whole metres, floor area, dwellings, their area (shops and "管理室" are
        // no dwellings)
        {1, 265, 2, 390, 4, 280},
        {2, 260, 2, 150, 6, 150},
        {3, 180, 1, 0, 0, 0}};
    for (auto [row, cm, metres, area, dwellings, dwellingArea] : rows) {
        EXPECT_EQ(storeyHeightCm(p, row), cm) << row;
        // This reader takes the grid, not the project, and keeps whole metres only: 2.65 gives 2
        // and 1.8 gives 1.
        EXPECT_EQ(storeyHeightMetres(p.MutiMOGrid1, row), metres) << row;
        EXPECT_EQ(floorArea(p, row), area) << row;
        // Starting the out-value at -1 shows that the reader writes it even for row 3, where the
        // area is 0.
        int a = -1;
        EXPECT_EQ(floorDwellings(p, row, &a), dwellings) << row;
        EXPECT_EQ(a, dwellingArea) << row;
        int b = -1;
        EXPECT_EQ(GetFloorJuko(p, row, b), dwellings) << row;  // the take-off's reader agrees
        EXPECT_EQ(b, dwellingArea) << row;
    }
    // Rows 1 to 3 inclusive: 265 + 260 + 180 = 705 cm.
    EXPECT_EQ(storeyHeightsCm(p.MutiMOGrid1, 1, 3), 705);

    // Only the use changes, and MutiMOGrid1 keeps its rows but is no longer read: height 3.5 gives
    // 350 cm, and column 16 gives area 250.
    p.outline.CmB_yoto = UseJimusho;
    EXPECT_EQ(floorRowCount(p), 1);
    EXPECT_EQ(storeyHeightCm(p, 1), 350);
    EXPECT_EQ(floorArea(p, 1), 250);
    int area = 0;
    EXPECT_EQ(GetFloorNinzu(p, 1, area), 33);  // Ceil(250 x 0.66 x 0.2) = 33 exactly
}

TEST(GridReaders, DwellingTypesAndPowerList) {
    Project p;
    GridData& t = p.MutiMOGrid51b;
    t.setRowCount(4);
    // setCell takes the column first, then the row; "10戸" reads 10 units, "60A" 60 amps and "2.4"
    // 24 tenths.
    t.setCell(G51b_Kosu, 1, "40");
    t.setCell(G51b_Amp, 1, "60A");
    t.setCell(G51b_Sinya, 1, "2.4");
    t.setCell(G51b_Kosu, 2, "10戸");
    t.setCell(G51b_Amp, 2, "8KVA (全電化)");
    t.setCell(G51b_Amp, 3, "15A");
    // A KVA contract reads as ten amps per KVA, so "8KVA (全電化)" gives 80; row 3 sets 15A but no
    // units and expects 0 amps.
    const std::tuple<int, int, int, long long> types[] = {
        {1, 40, 60, 24}, {2, 10, 80, 0}, {3, 0, 0, 0}};
    for (auto [row, units, amps, tenths] : types) {
        EXPECT_EQ(typeUnits(p, row), units) << row;
        EXPECT_EQ(typeContractAmps(p, row), amps) << row;
        EXPECT_EQ(typeMidnightTenths(p, row), tenths) << row;
    }
    const std::pair<const char*, int> contracts[] = {
        {"20A", 20}, {"14KVA (全電化)", 140}, {"7KVA (全電化)", 70}, {"", 0}};
    for (auto [text, amps] : contracts) EXPECT_EQ(contractAmps(text), amps) << text;

    GridData& l = p.MutiMOGrid54;
    l.setRowCount(3);
    l.setRow(1, {"給水", "0.75", "2", "1.5"});
    l.setRow(2, {"消火", "18.5", "1台", "18.5kW"});
    // 0.75 kW is 750000 micro-kW; counts and totals ignore trailing units, so "1台" is 1 and
    // "18.5kW" is 18500 W.
    EXPECT_EQ(powerUnitMicroKw(p, 1), 750000);
    EXPECT_EQ(powerUnits(p, 1), 2);
    EXPECT_EQ(powerTotalWatts(p, 1), 1500);
    EXPECT_EQ(powerUnits(p, 2), 1);
    EXPECT_EQ(powerTotalWatts(p, 2), 18500);
}

// The floor totals sum storey heights in centimetres: the average of 2.65 m and 2.6 m is
// Round(262.5) = 262 cm, and ten storeys of 2.6 m make 26 m exactly.
TEST(GridReaders, FloorTotalsSumHeightsInCentimetres) {
    Project p;
    p.resetGlobalsAndRecords();
    p.outline.CmB_yoto = UseJutaku;
    p.outline.Et_HoMen = "1000";
    p.outline.Et_Ukai = "2";
    p.outline.Et_Gkai = "0";
    p.MutiMOGrid1.setRowCount(3);
    p.MutiMOGrid1.setRow(1, {"1F", "2.65"});
    p.MutiMOGrid1.setRow(2, {"2F", "2.6"});
    // Row 0 of SuryoTbl gets the summed storey heights in column 18 (265 + 260 = 525 cm) and their
    // average in column 19; TakasaGokei holds the sum in metres.
    SumMenseki(p);
    EXPECT_EQ(p.SuryoTbl[0][18], 525);
    EXPECT_EQ(p.SuryoTbl[0][19], 262);
    EXPECT_DOUBLE_EQ(p.TakasaGokei, 5.25);
    // The storey count and the grid grow together to ten storeys, so the average is 2600 / 10 =
    // 260.
    p.outline.Et_Ukai = "10";
    p.MutiMOGrid1.setRowCount(11);
    for (int r = 1; r <= 10; ++r) p.MutiMOGrid1.setRow(r, {std::to_string(r) + "F", "2.6"});
    SumMenseki(p);
    EXPECT_EQ(p.SuryoTbl[0][18], 2600);
    EXPECT_EQ(p.SuryoTbl[0][19], 260);
    EXPECT_DOUBLE_EQ(p.TakasaGokei, 26.0);
}
