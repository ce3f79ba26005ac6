// The golden building "housing_large" priced on price factors that differ for every material
// class, so that a row priced with another class than its own shows. With the default data many
// classes share a factor (0.55 for the pipe classes 10 to 12, 0.6 for 13, 14, 18, 33 to 35, 37 and
// 39, 1 for the spare classes), and a row priced with a neighbour of the same factor moves no
// figure.
//
// Class k is given the factor 0.5 + k / 100 on the materials page's grids. The runs keep only the
// summary rows, so the rows are read as the runs write them before their final pass: the sections
// in the order of the run, on the quantities the run's take-off left. The figures below are worked
// by hand: the list price of the default data (data/ZairyoML.tsv, ZairyoEL.tsv, Ga_Kikai.tsv,
// Ga_Denki.tsv) times the factor of the class the section's table gives the row, rounded to the
// yen. Where that class differs from the item's own price class in the master (the receiving tank
// 3375 of class 32 is priced as class 31), the section's class holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/engines/kikai_sections.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_frame.h"
#include "core/engines/uchi_kikai.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/golden_buildings.h"

namespace ravelo::test {
namespace {

// "0.61" for class 11: 0.5 + k / 100.
std::string classFactor(int k) {
    const int hundredths = 50 + k;
    return std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "") +
           std::to_string(hundredths % 100);
}

// The factor of every price-class row (the rows of classes 10 and up, codes first..last) of a
// price grid, as the user types it into the grid's "歩掛;[掛率]" column.
void typeClassFactors(GridData& g, int first, int last) {
    for (int r = 1; r < g.rowCount(); ++r) {
        const int code = std::atoi(g.cell(G82_code, r).c_str());
        const int cd = std::atoi(g.cell(G82_cd, r).c_str());
        if (code >= first && code <= last && cd >= 10) g.setCell(G82_bu, r, classFactor(cd));
    }
}

const GoldenBuilding& building(const char* name) {
    for (const GoldenBuilding& b : goldenBuildings())
        if (std::string(b.name) == name) return b;
    throw std::runtime_error(name);
}

// kno -> amount of every section, group and grand total (row kind 7) of a stored breakdown.
std::map<int, long double> storedTotals(Table& t) {
    std::map<int, long double> m;
    t.setFiltered(false);
    for (t.first(); !t.eof(); t.next()) {
        const int kno = t.field("kno").asInteger();
        if (kno % 10 == rkTotal) m[kno] = t.field("kin").value().toCurrency().toLongDouble();
    }
    return m;
}
std::map<int, long double> builtTotals(const std::vector<UchiRow>& rows) {
    std::map<int, long double> m;
    for (const UchiRow& r : rows)
        if (rowKno(r) % 10 == rkTotal) m[rowKno(r)] = r[9].toCurrency().toLongDouble();
    return m;
}

// The first detail row of `code` in the section of `kno` (its detail kno), or nullptr.
const UchiRow* detailRow(const std::vector<UchiRow>& rows, int kno, int code) {
    for (const UchiRow& r : rows)
        if (rowKno(r) == kno && rowCode(r) == code) return &r;
    return nullptr;
}

class PriceClasses : public ::testing::Test {
  protected:
    void SetUp() override {
        Project& p = g.p;
        typeClassFactors(p.MutiMOGrid81, 510, 540);
        typeClassFactors(p.MutiMOGrid82, 6510, 6543);
        ASSERT_TRUE(MakeUchiKikai(p, g.dm, g.ui));
        ASSERT_TRUE(MakeUchiDenki(p, g.dm, g.ui));
        ASSERT_TRUE(g.ui.failureLists.empty());

        // The sections again, in the order of the runs (mechanical: water supply to standpipe, the
        // group close, air conditioning and ventilation; electrical: service entrance to lightning
        // protection), on the quantities the runs left.
        g.dm.OpenZaiM();
        {
            UchiBuilder b = KikaiRunStart(
                p, masterLookupOf(g.dm.DSetZaiM),
                catalogueLookupOf(
                    g.dm.DSetGazo, [this] { g.dm.OpenGazo(1); }, [this] { g.dm.CloseGazo(); }),
                "");
            KikaiRun run{p, b, [](int) {}};
            for (auto section : {KikaiKyusui, KikaiKyuto, KikaiEisei, KikaiHaisui}) section(run);
            KikaiGas(run);
            KikaiONai(run);
            KikaiRen(run);
            KikaiKyuhaiGroupClose(b, nullptr);
            KikaiReidanbo(run);
            KikaiKanki(run);
            mechanical = b.rows();
        }
        g.dm.CloseZaiM();
        g.dm.OpenZaiE();
        {
            UchiBuilder b = DenkiRunStart(
                p, masterLookupOf(g.dm.DSetZaiE),
                catalogueLookupOf(
                    g.dm.DSetEGazo, [this] { g.dm.OpenEGazo(1); }, [this] { g.dm.CloseEGazo(); }),
                "");
            DenkiRun run{p, b, [](int) {}};
            for (auto section : {DenkiHiki, DenkiJuhen, DenkiKansen}) section(run);
            DenkiDou(run);
            for (auto section : {DenkiDento, DenkiLight, DenkiTel, DenkiTV, DenkiIhone, DenkiKasai,
                                 DenkiKeiho, DenkiHirai})
                section(run);
            electrical = b.rows();
        }
        g.dm.CloseZaiE();
    }

    GoldenProject g{building("housing_large")};
    std::vector<UchiRow> mechanical, electrical;
};

}  // namespace

// The rows read again are the runs' rows: every total they lead to is the stored one. (The fire
// alarm section counts its detectors into the outlet-box cells of the quantities as it writes them,
// so its second pass counts them twice; it is left out of this check.)
TEST_F(PriceClasses, TheSectionsReadAgainGiveTheStoredTotals) {
    std::map<int, long double> stored = storedTotals(g.dm.DSetUchiPi);
    for (const auto& [kno, kin] : builtTotals(mechanical))
        EXPECT_EQ(kin, stored[kno]) << "mechanical total " << kno;
    stored = storedTotals(g.dm.DSetUchiDen);
    std::map<int, long double> built = builtTotals(electrical);
    built.erase(6377);
    EXPECT_EQ(built.size(), 10u);
    for (const auto& [kno, kin] : built) EXPECT_EQ(kin, stored[kno]) << "electrical total " << kno;
}

TEST_F(PriceClasses, OneRowOfEveryClassOfTheMechanicalBreakdown) {
    struct Row {
        int kno, code, cls;
        long long listPrice, unitPrice;  // unitPrice = Round(listPrice x (0.5 + cls / 100))
    } rows[] = {
        {2302, 1002, 11, 520, 317},          // dwelling pipe 13A: 317.2
        {2302, 1101, 12, 1150, 713},         // supply pipe 20A
        {2902, 1206, 13, 4300, 2709},        // gas pipe 50A
        {2302, 2001, 14, 3300, 2112},        // gate valve 20A
        {4202, 5153, 15, 1700, 1105},        // spiral duct 150φ
        {2702, 2141, 17, 9800, 6566},        // soil basin
        {2802, 1389, 18, 4800, 3264},        // stack cleanout
        {2702, 2161, 22, 180000, 129600},    // public basin
        {2202, 2277, 23, 420000, 306600},    // main tapping 75A
        {2302, 3375, 31, 4142000, 3355020},  // receiving tank (class 32 in the master)
        {2302, 3065, 32, 1830000, 1500600},  // lifting pump
        {2502, 7112, 33, 148000, 122840},    // WC, catalogue price
        {2402, 9032, 34, 228000, 191520},    // gas water heater, catalogue price
        {3102, 3741, 36, 185000, 159100},    // hydrant box
        {4102, 9313, 37, 198000, 172260},    // wall unit, catalogue price
        {4202, 9121, 39, 42000, 37380},      // 24-hour fan, catalogue price
    };
    for (const Row& r : rows) {
        const UchiRow* row = detailRow(mechanical, r.kno, r.code);
        ASSERT_TRUE(row) << "row " << r.code << " of section " << r.kno / 10 * 10;
        EXPECT_EQ((*row)[8].toCurrency().roundToInt(), r.unitPrice)
            << "unit price of " << r.code << " (class " << r.cls << ", list " << r.listPrice << ")";
    }
    // Class 16 prices the insulation lump sum of the water supply's common part (row 710): the
    // take-off's lengths of 20A to 150A, 203, 57, 238, 119, 70, 0, 0, 88 and 63 m, at Round(list x
    // 0.66): 594 x 203 + 660 x 57 + 759 x 238 + 825 x 119 + 957 x 70 + 1518 x 88 + 2112 x 63 =
    // 770,649, to the thousand 771,000.
    const UchiRow* insulation = detailRow(mechanical, 2302, 710);
    ASSERT_TRUE(insulation);
    EXPECT_EQ((*insulation)[9].toCurrency().roundToInt(), 771000) << "insulation lump sum 710";
}

TEST_F(PriceClasses, OneRowOfEveryClassOfTheElectricalBreakdown) {
    struct Row {
        int kno, code, cls;
        long long listPrice, unitPrice;
    } rows[] = {
        {6212, 7030, 11, 1700, 1037},        // buried conduit
        {6212, 6762, 12, 7800, 4836},        // high-voltage service cable
        {6212, 8053, 13, 98000, 61740},      // hand hole
        {6242, 7145, 14, 18000, 11520},      // cable-rack penetration
        {6222, 8304, 30, 185000, 148000},    // capacitor
        {6222, 8252, 31, 615000, 498150},    // single-phase transformer
        {6222, 8181, 32, 2800000, 2296000},  // receiving panel
        {6242, 7361, 33, 28000, 23240},      // dwelling service board
        {6262, 8462, 35, 45000, 38250},      // pump supply panel
        {6282, 2111, 37, 12000, 10440},      // hall light, catalogue price
        {6322, 7401, 39, 12500, 11125},      // UHF aerial
        {6372, 7515, 41, 540000, 491400},    // fire-alarm receiver
        {6412, 8601, 43, 38000, 35340},      // lightning rod
    };
    for (const Row& r : rows) {
        const UchiRow* row = detailRow(electrical, r.kno, r.code);
        ASSERT_TRUE(row) << "row " << r.code << " of section " << r.kno / 10 * 10;
        EXPECT_EQ((*row)[8].toCurrency().roundToInt(), r.unitPrice)
            << "unit price of " << r.code << " (class " << r.cls << ", list " << r.listPrice << ")";
    }
}

}  // namespace ravelo::test
