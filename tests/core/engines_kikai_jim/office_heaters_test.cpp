// The water heaters an office's step ③ offers, chosen on a floor of the sample office: each is
// counted by the take-off, priced in the hot-water section and named with its count in the sanitary
// outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/project.h"
#include "core/outline/gaiyo.h"
#include "core/outline/outline_frame.h"
#include "core/pages/eisei_page.h"
#include "core/tables/data_module.h"
#include "tests/core/support/new_sample_project.h"

using namespace ravelo;
using namespace ravelo::test;

namespace {

// The office mechanical breakdown of `p` generated on the sample's data; the detail rows of its
// hot-water section (the stored breakdown keeps its section rows only).
std::vector<UchiRow> generate(SampleProject& s) {
    std::vector<UchiRow> detail;
    const bool made =
        RunKikaiBreakdown(s.p, s.dm, s.ui,
                          [&](Project& w, const ZaiMasterLookup& m, const GazoLookup& c,
                              const std::string& stamp, const std::function<void(int)>& progress) {
                              UchiKikaiResult r = BuildUchiKikaiJim(w, m, c, stamp, progress);
                              for (const UchiRow& row : r.swept)
                                  if (rowKno(row) == 2402 && rowCode(row) != 0)
                                      detail.push_back(row);
                              return r;
                          });
    EXPECT_TRUE(made);
    return detail;
}

long double storedTotal(TDM1& dm, int kno) {
    Table& t = dm.DSetUchiPi;
    t.setFiltered(false);
    for (t.first(); !t.eof(); t.next())
        if (t.field("kno").asInteger() == kno) return t.field("kin").asCurrency().toLongDouble();
    return -1;
}

std::vector<std::string> outlineTexts(const Project& p) {
    std::vector<std::string> out;
    for (int r = 0; r < p.MutiMOGridGai1.rowCount(); ++r)
        out.push_back(p.MutiMOGridGai1.cell(2, r));
    return out;
}

// A heater row of the outline: the lead, the name, the catalogue's Siyo2, the count and the place.
std::string heaterText(const char* lead, const char* name, const char* siyo2, const char* count,
                       const char* place = "台 (湯沸室 設置)") {
    return lead + padR(name + padR(siyo2, 30), 50) + "×" + count + place;
}

constexpr const char* kWall = "貯湯式電気湯沸器(壁掛) ";
constexpr const char* kStand = "貯湯式電気湯沸器(置台) ";

// The sample office has a 9061 heater (20 L, wall) on each of its six floors and twelve 9072
// heaters for its wash basins. Its first floor takes two heaters of each code the office's heater
// list offers: the code's column of the quantities table holds them, the electric heaters' total
// (column 20) the seven heaters of the list (the basins' heaters are not in it), and each wall
// heater brings 3 m of hot-water pipe. The breakdown prices them at the catalogue price x 0.6 (the
// class 35 factor), and the outline names them with their count.
TEST(OfficeHeaters, EachHeaterChosenOnAFloorIsCountedPricedAndNamed) {
    struct Case {
        const char* heater;  // the cell as the picker writes it
        int code;
        int column;
        bool wall;
        std::int64_t tan;   // price x 0.6
        const char* siyo2;  // the catalogue's Siyo2
        const char* name;   // the outline's heater name
    } cases[] = {
        {"9061 電気式 20㍑(壁掛)", 9061, 10, true, 58800, "貯湯式 20L 壁掛", kWall},
        {"9062 電気式 30㍑(壁掛)", 9062, 11, true, 70800, "貯湯式 30L 壁掛", kWall},
        {"9063 電気式 50㍑(床置)", 9063, 12, true, 88800, "貯湯式 50L 床置", kWall},
        {"9065 電気式 12㍑(ｼﾝｸ下)", 9065, 13, false, 46800, "貯湯式 12L ｼﾝｸ下", kStand},
        {"9066 電気式 6㍑(ｼﾝｸ下)", 9066, 14, false, 37200, "貯湯式 6L ｼﾝｸ下", kStand},
        {"9067 電気式 100㍑(床置)", 9067, 15, false, 136800, "貯湯式 100L 床置", kStand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heater);
        SampleProject s(UseJimusho);
        Project& p = s.p;
        ASSERT_EQ(p.MutiMOGrid36.rowCount(), 7);
        ASSERT_EQ(p.MutiMOGrid36.cell(2, 1), "9061 電気式 20㍑(壁掛)");
        p.MutiMOGrid36.setCell(1, 1, "2");
        p.MutiMOGrid36.setCell(2, 1, c.heater);
        const std::vector<UchiRow> rows = generate(s);
        ASSERT_TRUE(s.ui.failureLists.empty());

        const bool same = c.code == 9061;
        const auto& kyuto = p.SuryoTbl[SuryoKyuto1];
        EXPECT_EQ(kyuto[static_cast<std::size_t>(c.column)], same ? 7 : 2);
        if (!same) EXPECT_EQ(kyuto[10], 5);
        EXPECT_EQ(kyuto[20], 7);
        EXPECT_EQ(p.SuryoTbl[SuryoKyuto2][11], 3 * (5 + (c.wall ? 2 : 0)));

        int priced = 0;
        for (const UchiRow& r : rows) {
            if (rowCode(r) != c.code) continue;
            ++priced;
            EXPECT_EQ(r.at(7).toFloat(), same ? 7 : 2);
            EXPECT_EQ(r.at(8).toFloat(), c.tan);
            EXPECT_EQ(r.at(9).toFloat(), (same ? 7 : 2) * c.tan);
        }
        EXPECT_EQ(priced, 1);

        ASSERT_TRUE(MakeGaiyoEiseiJim(p, s.dm, s.ui));
        const std::vector<std::string> texts = outlineTexts(p);
        const std::vector<std::string> want =
            same ? std::vector<std::string>{heaterText("：　", kWall, "貯湯式 20L 壁掛", "  7")}
                 : std::vector<std::string>{heaterText("：　", kWall, "貯湯式 20L 壁掛", "  5"),
                                            heaterText("　　", c.name, c.siyo2, "  2")};
        for (const std::string& w : want)
            EXPECT_NE(std::find(texts.begin(), texts.end(), w), texts.end()) << w;
    }
}

// The gas heaters the office's list offers, two chosen on the first floor of the sample office:
// counted in the code's column and the gas heaters' total (column 19), priced in the hot-water
// section at the catalogue price x 0.6 (the class 34 factor), and named first in the outline, above
// the five 20 L wall heaters left on the other floors.
TEST(OfficeHeaters, AGasHeaterChosenOnAFloorIsCountedPricedAndNamed) {
    struct Case {
        const char* heater;
        int code;
        int column;
        std::int64_t tan;
        const char* siyo2;
    } cases[] = {
        {"9051 5号ｶﾞｽ湯沸器", 9051, 0, 28800, "5号 元止め式"},
        {"9052 10号ｶﾞｽ湯沸器", 9052, 1, 52800, "10号 屋外壁掛"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heater);
        SampleProject s(UseJimusho);
        Project& p = s.p;
        p.MutiMOGrid36.setCell(1, 1, "2");
        p.MutiMOGrid36.setCell(2, 1, c.heater);
        const std::vector<UchiRow> rows = generate(s);
        ASSERT_TRUE(s.ui.failureLists.empty());

        const auto& kyuto = p.SuryoTbl[SuryoKyuto1];
        EXPECT_EQ(kyuto[static_cast<std::size_t>(c.column)], 2);
        EXPECT_EQ(kyuto[19], 2);
        EXPECT_EQ(kyuto[10], 5);

        int priced = 0;
        for (const UchiRow& r : rows) {
            if (rowCode(r) != c.code) continue;
            ++priced;
            EXPECT_EQ(r.at(7).toFloat(), 2);
            EXPECT_EQ(r.at(8).toFloat(), c.tan);
            EXPECT_EQ(r.at(9).toFloat(), 2 * c.tan);
        }
        EXPECT_EQ(priced, 1);

        ASSERT_TRUE(MakeGaiyoEiseiJim(p, s.dm, s.ui));
        const std::vector<std::string> texts = outlineTexts(p);
        const auto first = std::find(texts.begin(), texts.end(),
                                     heaterText("：　", "ガス湯沸器　　　　　　 ", c.siyo2, "  2"));
        ASSERT_NE(first, texts.end());
        ASSERT_LT(first + 1, texts.end());
        EXPECT_EQ(first[1], heaterText("　　", kWall, "貯湯式 20L 壁掛", "  5"));
    }
}

// A gas heater chosen on step ③ for the first floor of the sample office (long side 25 m, short
// side 15 m, eaves 23 m, one riser, town gas, a service pipe of 32 m), worked by hand. The 5号
// (9051) and the 10号 (9052) each count 14,500 kcal/h; one heater is used at 100 %: 14,500 kcal/h
// and 14,500 x 4.186 = 60,697 kJ/h. The service pipe carries Round(14,500 / 11,000) = 1 m3/h over
// 32 + Ceil(25 x 0.8) = 52 m, the riser Ceil(14,500 / 11,000) = 2 m3/h over 20 m: 16 mm, both 20A.
// The gas work item is ticked, and the breakdown has the gas section: PLS 20A 15 m (the short side,
// one riser) + 32 m = 47 m at 990 = 46,530; SGP 20A 23 m of riser + 5 m of branch = 28 m at 578 =
// 16,184; with the fittings, supports, valve, meter cock, hose, flexible pipe, alarm, flue and
// the balance row, materials 122,000; labour 151,000; overheads 15,000, test 5,000, transport
// 2,000, temporary works 2,000, the gas company's inspection 6,000, site management 15,000,
// general management 16,000: 334,000.
TEST(OfficeHeaters, AGasHeaterChosenOnAFloorBringsItsGasLoadAndTheGasSection) {
    for (const char* heater : {"9051 5号ｶﾞｽ湯沸器", "9052 10号ｶﾞｽ湯沸器"}) {
        SCOPED_TRACE(heater);
        SampleProject s(UseJimusho);
        Project& p = s.p;
        {
            pages::EiseiPage page(p, zaiMLookup(s.dm), s.ui);
            page.copyIn();
            page.FormShow();
            ASSERT_EQ(page.MutiMOGrid36.cell(1, 1), "1");
            ASSERT_FALSE(page.c.Ck05_Gas);
            page.setHeater36(1, heater, true);
            EXPECT_EQ(page.c.SaNmGasRyo, "14500");
            EXPECT_EQ(page.c.SaNmGasRyoJ, "60697");
            EXPECT_EQ(page.c.SaNmGasRitu, "100");
            EXPECT_EQ(page.c.ComboGMkoKei, 0);
            EXPECT_EQ(page.c.ComboGkoKei, 0);
            EXPECT_TRUE(page.c.Ck05_Gas);
            page.commit(false);
        }
        EXPECT_EQ(p.KyuhaiRec.GasRyo, 14500);
        EXPECT_EQ(p.KyuhaiRec.GasRyoJ, 60697);
        EXPECT_TRUE(p.KyuhaiRec.CkGas);

        std::vector<std::string> gas;
        const bool made = RunKikaiBreakdown(
            p, s.dm, s.ui,
            [&](Project& w, const ZaiMasterLookup& m, const GazoLookup& c, const std::string& stamp,
                const std::function<void(int)>& progress) {
                UchiKikaiResult r = BuildUchiKikaiJim(w, m, c, stamp, progress);
                for (const UchiRow& row : r.swept)
                    if (rowKno(row) == 2902 && (rowCode(row) == 1201 || rowCode(row) == 1141))
                        gas.push_back(std::to_string(rowCode(row)) + " " + row.at(7).toString() +
                                      " x " + row.at(8).toString() + " = " + row.at(9).toString());
                return r;
            });
        ASSERT_TRUE(made);
        EXPECT_EQ(gas,
                  (std::vector<std::string>{"1201 47 x 990 = 46530", "1141 28 x 578 = 16184"}));
        EXPECT_EQ(storedTotal(s.dm, 2904), 151000);
        EXPECT_EQ(storedTotal(s.dm, 2907), 334000);
    }
}

// The first floor's heater of the sample office set to 9063 (50 L): the hot-water section, worked
// by hand. Heaters 5 x 58,800 + 1 x 88,800 + 12 x 37,200 (9072) = 829,200; their fitting (681)
// (5 x 0.8 + 1.0 + 12 x 0.6 = 12.2 man-days) x 22,000 = 268,400; the pipe 1071, 6 x 3 = 18 m x 429
// = 7,722, its fittings 2,710 and supports 780: 1,108,812. The balance row (650): 11,212 x 0.03
// rounds to 0 below 500, + 1,000 - 812 = 188, so 1,109,000. Insulation (710) 11,000, pipe labour
// (660) 18,000, its overheads (690) 2,000: 1,140,000. Transport (730) and temporary works (740)
// each Round1000(1,108,812 x 0.02 = 22,176) = 22,000: 1,184,000. Site management (760)
// Round1000(59,200) = 59,000: 1,243,000; general management (770) Round1000(62,150) = 62,000:
// 1,305,000. The outline names five 20 L heaters and one 50 L heater: six, as chosen.
TEST(OfficeHeaters, TheFirstFloorsHeaterOfTheSampleOfficeSetTo9063) {
    SampleProject s(UseJimusho);
    Project& p = s.p;
    p.MutiMOGrid36.setCell(2, 1, "9063 電気式 50㍑(床置)");
    generate(s);
    EXPECT_EQ(storedTotal(s.dm, 2407), 1305000);
    EXPECT_EQ(storedTotal(s.dm, 2403), 268400);
    ASSERT_TRUE(MakeGaiyoEiseiJim(p, s.dm, s.ui));
    const std::vector<std::string> texts = outlineTexts(p);
    const auto first =
        std::find(texts.begin(), texts.end(), heaterText("：　", kWall, "貯湯式 20L 壁掛", "  5"));
    ASSERT_NE(first, texts.end());
    ASSERT_LT(first + 2, texts.end());
    EXPECT_EQ(first[1], heaterText("　　", kWall, "貯湯式 50L 床置", "  1"));
    EXPECT_EQ(first[2], heaterText("　　", "小型電気温水器(台下)   ", "貯湯式 6L 洗面用", " 12",
                                   "台 (洗面室 設置)"));
}

}  // namespace
