#include "core/model/value_limits.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/model/denki_captions.h"
#include "core/model/mech_captions.h"
#include "core/model/project.h"
#include "core/num/currency.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/number_entry.h"
#include "core/num/parse.h"
#include "core/text/stored_text.h"

namespace ravelo {

namespace {

using D = TDenkiRec;

// The buried length of the service entrance (step ⑤), proposed from the water service pipe.
constexpr std::int64_t kBuriedLengthMost = figures(4);

// In DenkiValue order. The loads take what the receiving line-up proposed from them keeps within
// its counts' fields (a transformer per 200 kVA of lighting, per 300 kVA of power, a capacitor per
// 300 kW beyond the tables' bands); the loads per m2 what a load gives on the least legal floor
// area (typing takes what keeps the load within, on the project's own area: denkiValueMax in
// core/autoset/typing_limits.h); the outlets and detectors are proposed from the floor areas; the
// per-outlet areas from the legal floor area and the outlet counts.
const DenkiValueLimit kDenki[kDenkiValueCount] = {
    {&D::DenKW, tabHiki, "電灯負荷 [kw]", kLightingLoadMax, true, true, true},
    {&D::DenWm2, tabHiki, "電灯負荷 [w/m2]", perM2Max(kLightingLoadMax), true, false, true},
    {&D::DouKW, tabHiki, "動力 [kw]", kPowerLoadMax, true, true, true},
    {&D::DouWm2, tabHiki, "動力 [w/m2]", perM2Max(kPowerLoadMax), false, true, true},
    {&D::KeiKW, tabHiki, "合計 [kw]", kLightingLoadMax + kPowerLoadMax, false, true, true},
    {&D::QBm, tabHiki, "屋外QB ～ 建物間 [m]", figures(4), true, true, true},
    {&D::Tr1SuA, tabHiki, "1φTr の台数", kLineUpUnits, true, true, true},
    {&D::Tr1SuB, tabHiki, "1φTr の台数", kLineUpUnits, true, true, true},
    {&D::Tr1SuC, tabHiki, "1φTr の台数", kLineUpUnits, true, true, true},
    {&D::Tr1SuD, tabHiki, "1φTr の台数", kLineUpUnits, true, true, true},
    {&D::Tr3SuA, tabHiki, "3φTr の台数", kLineUpUnits, true, true, true},
    {&D::Tr3SuB, tabHiki, "3φTr の台数", kLineUpUnits, true, true, true},
    {&D::Tr3SuC, tabHiki, "3φTr の台数", kLineUpUnits, true, true, true},
    {&D::Tr3SuD, tabHiki, "3φTr の台数", kLineUpUnits, true, true, true},
    {&D::SCSuA, tabHiki, "6kv SC +SR(6%) の台数", kLineUpUnits, true, true, true},
    {&D::SCSuB, tabHiki, "6kv SC +SR(6%) の台数", kLineUpUnits, true, true, true},
    {&D::SCSuC, tabHiki, "6kv SC +SR(6%) の台数", kLineUpUnits, true, true, true},
    // The buried lengths are proposed as 70 % of the water service pipe of step ③, which takes
    // what keeps them within (EiseiValue::HikiNaga).
    {&D::MaiLen, tabHiki, "地中埋設部分の長さ [m]", kBuriedLengthMost, true, true, false},
    {&D::MaiLen2, tabHiki, "地中埋設部分の長さ [m]", kBuriedLengthMost, true, false, true},
    {&D::TELsu0, tabTel, "(一般壁付式) TEL壁ｱｳﾄﾚｯﾄ [個]", figures(5), true, false, true},
    {&D::TsuP0, tabTel, "(一般壁付式) TEL壁ｱｳﾄﾚｯﾄ [㎡/個]", figures(5), true, false, true},
    {&D::CONsu0, tabTel, "(一般壁付式) 壁ｺﾝｾﾝﾄ数 [個]", figures(5), true, false, true},
    {&D::CsuP0, tabTel, "(一般壁付式) 壁ｺﾝｾﾝﾄ数 [㎡/個]", figures(5), true, false, true},
    {&D::TELsu1, tabTel, "(床付器具 対応) TELｱｳﾄﾚｯﾄ数 [個]", figures(5), true, false, true},
    {&D::TsuP1, tabTel, "(床付器具 対応) TELｱｳﾄﾚｯﾄ数 [㎡/個]", figures(5), true, false, true},
    {&D::CONsu1, tabTel, "(床付器具 対応) 床ｺﾝｾﾝﾄ数 [個]", figures(5), true, false, true},
    {&D::CsuP1, tabTel, "(床付器具 対応) 床ｺﾝｾﾝﾄ数 [㎡/個]", figures(5), true, false, true},
    {&D::LANsu1, tabTel, "(床付器具 対応) LAN MJ数 [個]", figures(5), true, false, true},
    {&D::LsuP1, tabTel, "(床付器具 対応) LAN MJ数 [㎡/個]", figures(5), true, false, true},
    {&D::TELsu2, tabTel, "(OAﾌﾛｱｰ 対応) TELｱｳﾄﾚｯﾄ数 [個]", figures(5), true, false, true},
    {&D::TsuP2, tabTel, "(OAﾌﾛｱｰ 対応) TELｱｳﾄﾚｯﾄ数 [㎡/個]", figures(5), true, false, true},
    {&D::CONsu2, tabTel, "(OAﾌﾛｱｰ 対応) 床ｺﾝｾﾝﾄ数 [個]", figures(5), true, false, true},
    {&D::CsuP2, tabTel, "(OAﾌﾛｱｰ 対応) 床ｺﾝｾﾝﾄ数 [㎡/個]", figures(5), true, false, true},
    {&D::LANsu2, tabTel, "(OAﾌﾛｱｰ 対応) LAN MJ数 [個]", figures(5), true, false, true},
    {&D::LsuP2, tabTel, "(OAﾌﾛｱｰ 対応) LAN MJ数 [㎡/個]", figures(5), true, false, true},
    {&D::TVsu, tabTel, "TVﾕﾆｯﾄ数 [個]", figures(5), true, false, true},
    {&D::TVsuP, tabTel, "TVﾕﾆｯﾄ数 [㎡･室/個]", figures(5), true, false, true},
    {&D::KaSa2J, tabBosai, "住戸 差動式2種", figures(6), true, true, false},
    {&D::KaTe1J, tabBosai, "住戸 定温式1種", figures(6), true, true, false},
    {&D::KaTe0J, tabBosai, "住戸 定温式特種", figures(6), true, true, false},
    {&D::KaTewJ, tabBosai, "住戸 定温式1種wp", figures(6), true, true, false},
    {&D::KaSa2, tabBosai, "差動式2種", figures(6), true, true, true},
    {&D::KaTew, tabBosai, "定温式1種wp", figures(6), true, true, true},
    {&D::KaKe2, tabBosai, "煙式2種", figures(6), true, true, true},
    {&D::KaKe3, tabBosai, "煙式3種", figures(6), true, true, true},
    {&D::KaRer, tabBosai, "防火戸ﾚﾘｰｽﾞ", figures(6), true, true, true},
    // The sums of the panels of the floor list (up to 19,998 on each of at most sixteen floors).
    {&D::SogoSu, tabBosai, "総合盤数 [面]", figures(6), true, true, true},
    {&D::KeihoMen, tabBosai, "非常警報設備一体型 [面]", figures(6), true, true, true},
    // The ridge conductor is proposed from the top floor's area.
    {&D::MuNe, tabHirai, "棟上げ導体長さ [ｍ]", figures(5), true, true, true},
    {&D::DoBan, tabHirai, "接地板 箇所数 [ヶ所]", figures(3), true, true, true},
};

// A material's list price, and the labour unit prices, prices a unit and fixed amounts of the
// price grids' rows, as the materials page takes them.
constexpr std::int64_t kPriceLimit = figures(7);

// Hydrant boxes of a floor, of each kind; the fire alarm panels of a floor are their sum.
constexpr std::int64_t kHydrantBoxesMost = figures(4);
constexpr std::int64_t kFloorPanelsMost = 2 * kHydrantBoxesMost;
// The water-use list of step ③: the persons of a row and of the list in all (the list's total
// takes no more than a row), and the daily use (m3) of a row and of the list in all. The automatic
// setting makes at most 35,177 m3 of the largest floor table (30,999 dwellings of 4.5 persons at
// 250 L and 30,999 m2 of offices at 0.13 persons and 75 L: Ceil(139,496 x 0.25) + Ceil(4,030 x
// 0.075)) and 143,526 persons; typing takes what keeps the list within these, its tanks and its
// peak flow within theirs (gridCellMax).
constexpr std::int64_t kWaterPersonsMost = figures(6);
constexpr std::int64_t kDailyUseMost = figures(5);
// The gas use of step ③ (kJ/h): ten figures within the 32 bits the record keeps (eiseiFieldMax).
constexpr std::int64_t kGasUseKJMost = 1'999'999'999;
// Fixtures of one dwelling or room: the rules propose one a 4.5 m2 of an office's room in housing,
// and a room can be the whole of the largest building (Ceil(30,999 / 4.5) = 6,889).
constexpr std::int64_t kDwellingFixturesMost = figures(4);
// A price factor of a class (掛率: a unit price is the list price times it, and a markup takes more
// than 1), a length factor (lengths are taken times it) and a rate (of a material cost, of labour,
// of the works) each at most 9, as the materials page takes them. Prices, factors and
// rates within their limits can still carry a breakdown of a large building past the range of an
// amount: its run then stops and names the row it could not price (UchiBuilder::overflowText).
constexpr std::int64_t kPriceFactorMost = figures(1);
constexpr std::int64_t kLengthFactorMost = figures(1);
constexpr std::int64_t kRateMost = figures(1);
constexpr std::int64_t kFactorColumnMost =
    std::max({kPriceFactorMost, kLengthFactorMost, kRateMost});
// A material's labour factor (man-days a unit) at most 99.
constexpr std::int64_t kLabourFactorLimit = figures(2);

const GridValueLimit kGrids[] = {
    // Sanitary (step ③): the dwellings of a type, outdoor taps, fixtures a floor, persons and
    // their water, water heaters of a dwelling type (its dwellings), hydrant boxes a floor.
    {&Project::MutiMOGrid31, 1, figures(6)},
    {&Project::MutiMOGrid32b, 2, figures(4)},
    {&Project::MutiMOGrid33, 2, figures(4)},
    {&Project::MutiMOGrid33, 3, figures(4)},
    {&Project::MutiMOGrid33, 5, figures(4)},
    {&Project::MutiMOGrid33, 6, figures(4)},
    {&Project::MutiMOGrid33, 8, figures(4)},
    {&Project::MutiMOGrid33, 10, figures(4)},
    {&Project::MutiMOGrid33, 11, figures(4)},
    {&Project::MutiMOGrid33, 13, figures(4)},
    {&Project::MutiMOGrid33, 15, figures(4)},
    {&Project::MutiMOGrid33, 17, figures(4)},
    {&Project::MutiMOGrid34, 1, kWaterPersonsMost},
    {&Project::MutiMOGrid34, 2, figures(4)},
    {&Project::MutiMOGrid34, 3, kDailyUseMost},
    {&Project::MutiMOGrid36, 1, figures(6)},
    {&Project::MutiMOGridBou, 1, kHydrantBoxesMost},
    {&Project::MutiMOGridBou, 2, kHydrantBoxesMost},
    // Air conditioning (step ④): the dwellings of a type and their air conditioners; the rooms of
    // a use group (the floor table's counts), their airflow or load a room and the group's unit
    // count; toilets, air changes, the toilet airflow and the fan counts of a floor.
    {&Project::MutiMOGrid41, 1, figures(6)},
    {&Project::MutiMOGrid41, 6, figures(6)},
    {&Project::MutiMOGrid41, 8, figures(6)},
    {&Project::MutiMOGrid42, 2, figures(4)},
    {&Project::MutiMOGrid42, 3, figures(6)},
    {&Project::MutiMOGrid42, 5, figures(5)},
    {&Project::MutiMOGrid42, 7, figures(4)},
    {&Project::MutiMOGrid42, 8, figures(6)},
    {&Project::MutiMOGrid42, 10, figures(5)},
    {&Project::MutiMOGrid42, 12, figures(4)},
    {&Project::MutiMOGrid42, 13, figures(6)},
    {&Project::MutiMOGrid42, 15, figures(5)},
    {&Project::MutiMOGrid43, 1, figures(3)},
    {&Project::MutiMOGrid43, 2, figures(2)},
    {&Project::MutiMOGrid43, 3, figures(7)},
    {&Project::MutiMOGrid43, 5, figures(5)},
    {&Project::MutiMOGrid43, 7, figures(4)},
    {&Project::MutiMOGrid43, 9, figures(4)},
    {&Project::MutiMOGrid44, 2, figures(4)},
    {&Project::MutiMOGrid44, 3, figures(4)},
    {&Project::MutiMOGrid44, 5, figures(5)},
    {&Project::MutiMOGrid44, 7, figures(4)},
    {&Project::MutiMOGrid44, 8, figures(4)},
    {&Project::MutiMOGrid44, 10, figures(5)},
    {&Project::MutiMOGrid44, 12, figures(4)},
    {&Project::MutiMOGrid44, 13, figures(4)},
    {&Project::MutiMOGrid44, 15, figures(5)},
    // Dwelling outline: the dwellings of a type (the floors give up to 16 x 3 x 9,999), the
    // fixtures and outlets per dwelling or room.
    {&Project::MutiMOGrid51, 1, figures(6)},
    {&Project::MutiMOGrid51, G51_Units, kDwellingFixturesMost},
    {&Project::MutiMOGrid51, G51_Units2, kDwellingFixturesMost},
    {&Project::MutiMOGrid51b, 1, figures(6)},
    {&Project::MutiMOGrid51b, 2, figures(1)},
    {&Project::MutiMOGrid51b, 3, figures(2)},
    {&Project::MutiMOGrid51b, 4, figures(2)},
    {&Project::MutiMOGrid51b, 5, figures(2)},
    // Office lighting: rooms (the floor table's counts), illuminance, fixtures of a room group (the
    // lumen method proposes them from the areas).
    {&Project::MutiMOGrid52, 2, figures(4)},
    {&Project::MutiMOGrid52, 4, figures(4)},
    {&Project::MutiMOGrid52, 6, figures(5)},
    {&Project::MutiMOGrid52, 8, figures(4)},
    {&Project::MutiMOGrid52, 10, figures(4)},
    {&Project::MutiMOGrid52, 12, figures(5)},
    {&Project::MutiMOGrid52, 14, figures(4)},
    {&Project::MutiMOGrid52, 16, figures(4)},
    {&Project::MutiMOGrid52, 18, figures(5)},
    // Common and outdoor lighting, proposed from the common areas.
    {&Project::MutiMOGrid53, 2, figures(5)},
    {&Project::MutiMOGrid53, 4, figures(5)},
    {&Project::MutiMOGrid53, 6, figures(5)},
    {&Project::MutiMOGrid53, 8, figures(5)},
    // Power list: units (the cell editor takes three characters), and a row's power, which the
    // list's total, the power load, holds.
    {&Project::MutiMOGrid54, G54_Su, figures(3)},
    {&Project::MutiMOGrid54, G54_KWKei, kPowerLoadMax},
    // Trunk feeders: a feeder's line current, cable size, length and parallel branches. The
    // generators' largest current is a power feeder of the power list at the power load's limit:
    // its total rounds to at most 299,700 kW, so it lies below 299,700.5 kW, and Ceil(kW x 1000 /
    // 1.732 / 200 / 0.6) is at most 1,441,978 A (an office's air-conditioning floor within the
    // list's air-conditioning row gives 1,441,058 A, its other power 1,441,063 A; a lighting
    // feeder within the lighting load's 199,800 kVA 999,000 A). A current beyond 635 A is laid in
    // parallel branches of at most 535 A: the largest in Ceil(1,441,978 / 535) = 2,696. Typing
    // takes a feeder's current as a whole (housing) or as one of its branches, laid again in as
    // many as it needs (offices): the branches stay within four figures (gridCellMax). The longest
    // feeder runs to the air-conditioning units of a floor that stand on the ground, 6 m a set:
    // the floor's three groups of up to 99,999 sets each make 1,799,982 m, and the run up sixteen
    // storeys of 99.99 m and the eaves, along the long side proposed for the largest building
    // (Ceil(2,742 x 0.6 + 5) = 1,651 m) and to the cubicle or the service pole (up to 9,999 m)
    // brings it under 1,814,000 m: seven figures. The sizes are the cable list's.
    {&Project::MutiMOGrid55, G55_Amp, kFeederCurrentMost},
    {&Project::MutiMOGrid55, G55_Size, kCableSizeMost},
    {&Project::MutiMOGrid55, G55_Len, figures(7)},
    {&Project::MutiMOGrid55, G55_Keito, kFeederBranchesMost},
    // Fire alarm panels per floor: the floor's hydrant boxes of both kinds (step ③).
    {&Project::MutiMOGridKaho, GKaho_Sogo, kFloorPanelsMost},
    // Price grids: the codes and price classes (read only; the masters' records give them: codes
    // of four figures), unit prices and labour unit prices, price factors and rates (the masters'
    // records of these rows take the same: materialFieldRange).
    {&Project::MutiMOGrid81, G82_code, figures(4)},
    {&Project::MutiMOGrid81, G82_cd, priceClasses(false).lastClass},
    {&Project::MutiMOGrid81, G82_tan, kPriceLimit},
    {&Project::MutiMOGrid81, G82_bu, kFactorColumnMost},
    {&Project::MutiMOGrid82, G82_code, figures(4)},
    {&Project::MutiMOGrid82, G82_cd, priceClasses(true).lastClass},
    {&Project::MutiMOGrid82, G82_tan, kPriceLimit},
    {&Project::MutiMOGrid82, G82_bu, kFactorColumnMost},
};

using K = TKyuhai;
namespace P = pages;

// In EiseiValue order. What each field keeps, with the largest value the rules derive into it from
// inputs within their limits: step ① (legal floor area 30,999 m2, 15 + 1 floors, sides up to 200 m
// as typed and 2,742 m as proposed, site up to 90,000 m2), the floor table of step ② (its areas
// and its dwellings and rooms each up to 30,999 in all, sixteen storeys of at most 99.99 m) and the
// page's own fields and grids.
const EiseiValueLimit kEisei[kEiseiValueCount] = {
    // The water-use list's totals: persons and daily use (m3), kept as its rows are.
    {&K::Ninzu, P::tabKyusui, "SaNumEdit1", "人数合計 [人]", kWaterPersonsMost},
    {&K::Suiryo, P::tabKyusui, "SaNmSuiryo", "1日使用水量 [m3]", kDailyUseMost},
    // The tanks (m3): a share of the daily use, half and a tenth of it unless a volume is typed; a
    // volume typed sets the share, which the next daily use keeps, so typing takes at most the
    // daily use (the share 1: EiseiPage::fieldMax) and the largest daily use keeps the volume
    // within: 99,999.
    {&K::JusuiRyo, P::tabKyusui, "SaNmJusui", "受水槽の有効水量 [m3]", kDailyUseMost},
    {&K::KokaRyo, P::tabKyusui, "SaNmKoka", "高置水槽の有効水量 [m3]", kDailyUseMost},
    // The supply pump's head (m): Round(((L + H) x 1.5 x 0.05 + (H + 6)) x 1.1), 6 m more for the
    // elevated tank, H the storey heights summed; sixteen storeys of 99.99 m and a long side of
    // 200 m give Round(((200 + 1,599.84) x 0.075 + 1,605.84) x 1.1) = 1,915, 1,921 m with the
    // elevated tank (one storey of 99.99 m and the long side of 2,742 m proposed for 30,999 m2 on
    // it give 351 m).
    {&K::Yotei, P::tabKyusui, "SaNmYotei", "給水ポンプの揚程 [m]", figures(4)},
    // The peak flow (L/min) of the daily use: housing 8.2078 x (W x 4)^0.67, 46,516 at the largest
    // daily use of 99,999 m3; offices W x 7.2917, within 99,999 up to 13,714 m3 a day, which typing
    // keeps (gridCellMax); the automatic setting gives 23,099 for housing (35,177 m3) and some
    // 3,100 for offices.
    {&K::Yosui, P::tabKyusui, "SaNmYosui", "給水ポンプの給水量 [L/分]", figures(5)},
    // The pump sets (the tables give up to 4), and the supply and fire pumps' bores (mm: the tables
    // give up to 125).
    {&K::PumpSu, P::tabKyusui, "SaNmPSet", "ポンプユニット数", figures(2)},
    {&K::PumpKei, P::tabKyusui, "SaNmKei", "給水ポンプの口径", figures(3)},
    // The service pipe: 70 % of it, rounded up, is proposed as the buried length of step ⑤, within
    // that field (the site's side gives up to 300 m).
    {&K::HikiNaga, P::tabKyusui, "SaNmMai", "引込管の長さ [m]", kBuriedLengthMost * 10 / 7},
    // The drains (m) and their basins: the site's side, Ceil(sqrt(90,000)) = 300, plus the long
    // side (up to 3,042 m) or the perimeter (up to 2 x (2,742 + 200), 6,184 m in all); a basin
    // every 10 or 12 m.
    {&K::OsNaga, P::tabHaisui, "SaNmOsNaga", "屋外 雑汚水管長さ [ｍ]", figures(5)},
    {&K::OsMas, P::tabHaisui, "SaNmOsMas", "雑汚水 排水桝数 [ヶ所]", figures(4)},
    {&K::UsNaga, P::tabHaisui, "SaNmUsNaga", "屋外 雨水管長さ [ｍ]", figures(5)},
    {&K::UsMas, P::tabHaisui, "SaNmUsMas", "雨水桝数 [ヶ所]", figures(4)},
    // The basins' and the sewer connection's prices (yen), as a unit price.
    {&K::KoMasHi, P::tabHaisui, "SaNmKoMas", "桝設置工事費 [円]", kPriceLimit},
    {&K::KoJointHi, P::tabHaisui, "SaNmKoJoint", "下水本管接続費 [円]", kPriceLimit},
    // The gas use (kJ/h) of the water heaters: their load (kcal/h) at the simultaneity rate, times
    // 4.186. The largest floor table's heaters give 1,881,711,650 kJ/h: one dwelling (a 24-go
    // heater of 54,000 kcal/h at its rate of 100 %) and 30,998 shops and offices (a 5-go heater of
    // 14,500 kcal/h each), 449,525,000 kcal/h; 30,999 dwellings at 13 % give 910,927,934. The
    // record keeps 32 bits: ten figures up to 1,999,999,999, which the heater counts, the heaters
    // chosen and the rate typed keep (gridCellMax, EiseiPage::fieldMax).
    {&K::GasRyoJ, P::tabKyuto, "SaNmGasRyoJ", "ガス消費量 [kJ/h]", kGasUseKJMost},
    // In kcal/h: the most whose kJ, Round(kcal x 4.186), stay within theirs (477,783,086 x 4.186 =
    // 1,999,999,997.996; one more gives 2,000,000,002.2).
    {&K::GasRyo, P::tabKyuto, "SaNmGasRyo", "ガス消費量 [kcal/h]", 477'783'086},
    // The simultaneity rate (%): the rules give 1 to 100 and take no more on leaving the field; the
    // rate they compute is shown beside it.
    {&K::GasRitu, P::tabKyuto, "SaNmGasRitu", "同時使用率 [%]", 100},
    {&K::GasRituCalc, P::tabKyuto, "LabelGrit2", "同時使用率 (計算値) [%]", 100},
    // The hydrant boxes: those of the floors summed, up to 2 x 9,999 on each of sixteen floors,
    // 319,968 (the automatic setting gives some three hundred); the standpipe outlets of the 3rd to
    // the 10th floor, eight floors of 9,999 (79,992), and of the 11th to the 15th, 49,995.
    {&K::XBox, P::tabShoka, "SaNmXbox1", "消火栓箱 [基]", figures(6)},
    // The fire pump's head (m): the static head (the storeys summed and 7 m), the hose, the nozzle
    // and the friction of the pipe up to the last floor, times 1.1. A last floor of 30,999 m2 on a
    // short side of 3 m spans Ceil(30,999 x 1.08 / 3) = 11,160 m: 302 hydrants, a branch of 9,152
    // m, 16,138 m of 65A pipe at 300 L/min (659 m of friction); with sixteen storeys of 99.99 m,
    // Round((1,615 + 659 + 17) x 1.1) = 2,520 m.
    {&K::XYotei, P::tabShoka, "SaNmXyotei", "消火ポンプの揚程 [ｍ]", figures(4)},
    {&K::XPumpKei, P::tabShoka, "SaNmXkei", "消火ポンプの口径", figures(3)},
    {&K::XSBox10, P::tabShoka, "SaNmXSbox10", "放水口格納箱 10階以下 [基]", figures(5)},
    {&K::XSBox11, P::tabShoka, "SaNmXSbox11", "放水口格納箱 11階以上 [基]", figures(5)},
};

// The grids with limits, each with its columns' limits by column.
struct GridIndex {
    ProjectGrid grid;
    GridColumnLimits cols{};
};

const std::vector<GridIndex>& gridIndex() {
    static const std::vector<GridIndex> index = [] {
        std::vector<GridIndex> out;
        for (const GridValueLimit& l : kGrids) {
            auto it = std::find_if(out.begin(), out.end(),
                                   [&](const GridIndex& g) { return g.grid == l.grid; });
            if (it == out.end()) {
                out.push_back({l.grid, {}});
                it = out.end() - 1;
            }
            if (l.col >= 0 && l.col < kGridLimitColumns)
                it->cols[static_cast<std::size_t>(l.col)] = &l;
        }
        return out;
    }();
    return index;
}

// The first line of a caption shown on one line: "台数 [台]" gives "台数".
std::string firstWord(const std::string& caption) {
    return caption.substr(0, caption.find(' '));
}

std::string oneLine(std::string caption) {
    std::replace(caption.begin(), caption.end(), ';', ' ');
    return caption;
}

std::string withoutSlash(std::string tab) {
    const std::string slash = "／";
    if (tab.rfind(slash, 0) == 0) tab.erase(0, slash.size());
    return tab;
}

// The step and tab that show a grid of steps ③ and ④, as their tab strips name them.
struct GridTab {
    ProjectGrid grid;
    const char* step;
    const char* tab;
};
constexpr GridTab kMechanicalTabs[] = {
    {&Project::MutiMOGrid31, "③", pages::kEiseiTabCaptions[pages::tabJuko]},
    {&Project::MutiMOGrid32b, "③", pages::kEiseiTabCaptions[pages::tabJuko]},
    {&Project::MutiMOGrid33, "③", pages::kEiseiTabCaptions[pages::tabKigu]},
    {&Project::MutiMOGrid34, "③", pages::kEiseiTabCaptions[pages::tabKyusui]},
    {&Project::MutiMOGrid36, "③", pages::kEiseiTabCaptions[pages::tabKyuto]},
    {&Project::MutiMOGridBou, "③", pages::kEiseiTabCaptions[pages::tabShoka]},
    {&Project::MutiMOGrid41, "④", kKuchoTabCaptions[AC_Sheet2]},
    {&Project::MutiMOGrid42, "④", kKuchoTabCaptions[AC_Sheet3]},
    {&Project::MutiMOGrid43, "④", kKuchoTabCaptions[AC_Sheet4]},
    {&Project::MutiMOGrid44, "④", kKuchoTabCaptions[AC_Sheet5]},
};

// A tab's caption as a message names it: without the leading slash and the blanks around it
// ("／住戸器具" gives "住戸器具", " 空調(専有部分)" "空調(専有部分)").
std::string tabWords(const char* caption) {
    std::string tab = withoutSlash(caption);
    const auto first = tab.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    tab.erase(0, first);
    tab.erase(tab.find_last_not_of(' ') + 1);
    return tab;
}

// The page that shows a grid.
std::string gridPage(const Project& p, ProjectGrid grid) {
    const int use = p.use();
    for (const GridTab& t : kMechanicalTabs)
        if (t.grid == grid) return std::string(t.step) + " " + tabWords(t.tab);
    if (grid == &Project::MutiMOGrid81) return "【材料ﾃﾞｰﾀ】 機械データ操作";
    if (grid == &Project::MutiMOGrid82) return "【材料ﾃﾞｰﾀ】 電気データ操作";
    int tab = tabHiki;
    if (grid == &Project::MutiMOGrid51 || grid == &Project::MutiMOGrid51b)
        tab = tabJuko;
    else if (grid == &Project::MutiMOGrid52)
        tab = tabLight;
    else if (grid == &Project::MutiMOGrid53)
        tab = tabLightK;
    else if (grid == &Project::MutiMOGrid54)
        tab = tabDou;
    else if (grid == &Project::MutiMOGrid55)
        tab = tabKansen;
    else if (grid == &Project::MutiMOGridKaho)
        tab = tabBosai;
    return "⑤ " + withoutSlash(denkiTabCaption(tab, use));
}

// The captions the use gives columns of the common lighting's grid (MutiMOGrid53) or the feeders'
// (MutiMOGrid55) whatever the project's grid holds, by column; none where the grid's own caption
// stands. Worked out once for each grid and use.
const std::vector<std::optional<std::string>>& captionsOfTheUse(ProjectGrid grid, int use) {
    const auto make = [](ProjectGrid of, int u) {
        constexpr int kColumns = 32;  // more than either grid has
        const std::string unset = "\x01";
        GridData g(kColumns, 1, 0, 0);
        for (GridColumn& c : g.columns()) c.caption = unset;
        if (of == &Project::MutiMOGrid53)
            setCommonLightingCaptions(g, u);
        else
            setTrunkFeederCaptions(g, u);
        std::vector<std::optional<std::string>> out;
        for (const GridColumn& c : g.columns())
            out.push_back(c.caption == unset ? std::nullopt : std::optional(c.caption));
        return out;
    };
    static const std::vector<std::optional<std::string>> made[4] = {
        make(&Project::MutiMOGrid53, UseJutaku), make(&Project::MutiMOGrid53, UseJimusho),
        make(&Project::MutiMOGrid55, UseJutaku), make(&Project::MutiMOGrid55, UseJimusho)};
    return made[(grid == &Project::MutiMOGrid55 ? 2 : 0) + (use == UseJutaku ? 0 : 1)];
}

// The column as the page shows it: a count after the column that names its fixture is named by
// both ("ELVﾎｰﾙ･廊下･WC等 の台数").
std::string gridColumnWords(const Project& p, ProjectGrid grid, int col) {
    const GridData& held = p.*grid;
    const bool ofTheUse = grid == &Project::MutiMOGrid53 || grid == &Project::MutiMOGrid55;
    const auto* const shaped = ofTheUse ? &captionsOfTheUse(grid, p.use()) : nullptr;
    // The caption of a column as the page shows it, read without a copy of the grid.
    const auto captionOf = [&](int c) -> const std::string& {
        if (shaped && c < static_cast<int>(shaped->size()) &&
            (*shaped)[static_cast<std::size_t>(c)])
            return *(*shaped)[static_cast<std::size_t>(c)];
        return held.column(c).caption;
    };
    if (col < 0 || col >= held.colCount()) return {};
    // A housing feeder's branches are shown beside its current.
    if (grid == &Project::MutiMOGrid55 && col == G55_Keito && p.use() == UseJutaku)
        return oneLine(captionOf(G55_Amp)) + " の系統数";
    const std::string caption = oneLine(captionOf(col));
    const bool countOfItem = (grid == &Project::MutiMOGrid53 && col % 2 == 0) ||
                             (grid == &Project::MutiMOGrid51 && (col == 6 || col == 10));
    if (countOfItem && col > 0) return oneLine(captionOf(col - 1)) + " の" + firstWord(caption);
    return caption;
}

}  // namespace

const EiseiValueLimit& eiseiValueLimit(EiseiValue v) {
    return kEisei[std::clamp(static_cast<int>(v), 0, kEiseiValueCount - 1)];
}

const EiseiDecimalField& eiseiDecimalField(EiseiDecimal v) {
    static const EiseiDecimalField fields[] = {
        {&K::PumpKw, P::tabKyusui, "SaNmKw", "給水ポンプ", &K::PumpSiyo},
        {&K::XPumpKw, P::tabShoka, "SaNmXkw", "消火ポンプユニット", &K::XPumpSiyo},
    };
    return fields[v == EiseiDecimal::XPumpKw ? 1 : 0];
}

namespace {

// The limit of the field of `control`: every number field of the page is listed.
std::pair<std::int64_t, std::int64_t> eiseiFieldRange(std::string_view control) {
    if (control == "SaNumK") return {0, kFixtureTotalMost};
    for (const EiseiValueLimit& l : kEisei)
        if (control == l.control) return {l.least, l.most};
    throw std::logic_error("eiseiFieldMax: no limit for " + std::string(control));
}

}  // namespace

std::int64_t eiseiFieldMax(std::string_view control) {
    return eiseiFieldRange(control).second;
}

std::int64_t eiseiFieldLeast(std::string_view control) {
    return eiseiFieldRange(control).first;
}

std::span<const PriceParamRow> priceParamRows(bool electrical) {
    static constexpr PriceParamRow kMechanical[] = {
        {660, false}, {661, false}, {662, false}, {670, false}, {671, true}};
    static constexpr PriceParamRow kElectrical[] = {
        {6580, false}, {6581, false}, {6609, false}, {6618, false}, {6619, false},
        {6620, false}, {6634, true},  {6635, true},  {6636, true},  {6637, true}};
    if (electrical) return kElectrical;
    return kMechanical;
}

std::int64_t priceGridPriceMost(bool electrical, int) {
    // Every row's price takes the price column's most.
    return gridValueLimit(electrical ? &Project::MutiMOGrid82 : &Project::MutiMOGrid81, G82_tan)
        ->most;
}

std::int64_t priceGridFactorMost(bool electrical, int code) {
    if (code <= priceClasses(electrical).lastFactorCode) return kPriceFactorMost;
    return lengthFactorCode(electrical, code) ? kLengthFactorMost : kRateMost;
}

ValueRange materialFieldRange(bool electrical, MaterialField f, std::optional<int> code) {
    // A price and a labour factor keep four decimals, as every amount and quantity; a price
    // factor or a rate (the factor of a price grid's row) as many as are typed (decimals 0).
    switch (f) {
        case MaterialField::Class:
            return {priceClasses(electrical).lastClass, 0, 0};
        case MaterialField::Price:
            return {code && priceGridCode(electrical, *code) ? priceGridPriceMost(electrical, *code)
                                                             : kPriceLimit,
                    Currency::kDecimals, 0};
        case MaterialField::Factor:
            if (code && priceGridCode(electrical, *code))
                return {priceGridFactorMost(electrical, *code), 0, 0};
            return {kLabourFactorLimit, Currency::kDecimals, 0};
    }
    return {};
}

std::string materialValueRefusal(bool electrical, MaterialField f, std::optional<int> code,
                                 std::string_view text) {
    const auto v = strictFloat(text);
    if (!v) return {};
    const ValueRange range = materialFieldRange(electrical, f, code);
    // A decimal beyond those the figure keeps is refused, never rounded away.
    if (range.decimals > 0) {
        const std::size_t point = text.find('.');
        std::size_t end = point == std::string_view::npos
                              ? point
                              : text.find_first_not_of("0123456789", point + 1);
        if (end == std::string_view::npos) end = text.size();
        if (point != std::string_view::npos &&
            end - (point + 1) > static_cast<std::size_t>(range.decimals))
            return "小数は " + std::to_string(range.decimals) + " 桁までしか入力できません";
    }
    const auto high = static_cast<long double>(range.high);
    if (*v > high) return numEditRefusalText(NumEditRefusal::TooLarge, range.high);
    if (*v < static_cast<long double>(range.low))
        return "値が範囲外です (" + rangeText(range.low, range.high) + ")";
    return {};
}

std::string materialFieldCaption(bool catalogue, MaterialField f) {
    switch (f) {
        case MaterialField::Class:
            return "cd";
        case MaterialField::Price:
            return catalogue ? "価 格" : "単価";
        case MaterialField::Factor:
            return "歩掛";
    }
    return {};
}

std::string materialWords(bool electrical, bool catalogue, int code, MaterialField f) {
    const char* page = catalogue ? (electrical ? "電気設備 画像データ" : "機械設備 画像データ")
                                 : (electrical ? "電気マスタデータ表" : "機械マスタデータ表");
    return std::string("【材料ﾃﾞｰﾀ】 ") + page + " の " + (catalogue ? "Code " : "code ") +
           std::to_string(code) + "「" + materialFieldCaption(catalogue, f) + "」";
}

std::string materialValueFault(bool electrical, bool catalogue, int code, MaterialField f,
                               long double value) {
    const ValueRange range =
        materialFieldRange(electrical, f, catalogue ? std::nullopt : std::optional<int>(code));
    if (value <= static_cast<long double>(range.high) &&
        value >= static_cast<long double>(range.low))
        return {};
    const bool whole = value == std::floor(value) && std::fabs(value) < 1e15L;
    const std::string shown =
        whole ? formatGrouped(static_cast<std::int64_t>(value)) : formatGeneral(value);
    return outsideRangeText(materialWords(electrical, catalogue, code, f), shown, value, range.low,
                            range.high);
}

const DenkiValueLimit& denkiValueLimit(DenkiValue v) {
    return kDenki[std::clamp(static_cast<int>(v), 0, kDenkiValueCount - 1)];
}

std::string limitText(std::int64_t max) {
    return formatGrouped(max);
}

std::string rangeText(std::int64_t least, std::int64_t most) {
    return limitText(least) + "～" + limitText(most);
}

std::string outsideRangeText(const std::string& words, const std::string& shown, long double value,
                             std::int64_t least, std::int64_t most) {
    if (value > static_cast<long double>(most))
        return words + "の値 " + shown + " が大きすぎます (" + limitText(most) + " まで)。";
    return words + "の値 " + shown + " が範囲外です (" + rangeText(least, most) + ")。";
}

namespace {

// The receiving line-up's slot of a count (its kind's row, the slot A to D as the page places them
// left to right, the size chosen beside it), or nothing for another value.
struct Slot {
    const char* kind;
    int index;
    int size;
    const char* unit;
    const int* sizes;
};

std::optional<Slot> slotOf(const TDenkiRec& d, DenkiValue v) {
    const int* kva = kTransformerKVA;
    const int* kvar = kCapacitorKvar;
    const int i = static_cast<int>(v);
    if (v >= DenkiValue::Tr1SuA && v <= DenkiValue::Tr1SuD) {
        const int sizes[] = {d.Tr1SizeA, d.Tr1SizeB, d.Tr1SizeC, d.Tr1SizeD};
        const int k = i - static_cast<int>(DenkiValue::Tr1SuA);
        return Slot{"1φTr", k, sizes[k] >= 0 && sizes[k] <= kTr1SizeLast ? sizes[k] : 0, "kVA",
                    kva};
    }
    if (v >= DenkiValue::Tr3SuA && v <= DenkiValue::Tr3SuD) {
        const int sizes[] = {d.Tr3SizeA, d.Tr3SizeB, d.Tr3SizeC, d.Tr3SizeD};
        const int k = i - static_cast<int>(DenkiValue::Tr3SuA);
        return Slot{"3φTr", k, sizes[k] >= 0 && sizes[k] <= kTr3SizeLast ? sizes[k] : 0, "kVA",
                    kva};
    }
    if (v >= DenkiValue::SCSuA && v <= DenkiValue::SCSuC) {
        const int sizes[] = {d.SCSizeA, d.SCSizeB, d.SCSizeC};
        const int k = i - static_cast<int>(DenkiValue::SCSuA);
        return Slot{"6kv SC +SR(6%)", k, sizes[k] >= 0 && sizes[k] <= kSCSizeLast ? sizes[k] : 0,
                    "kvar", kvar};
    }
    return std::nullopt;
}

std::string pageWords(DenkiValue v, int use, const std::string& caption) {
    return denkiFieldWords(denkiValueLimit(v).tab, use, caption);
}

}  // namespace

std::string denkiFieldWords(int tab, int use, const std::string& caption) {
    return "⑤ " + withoutSlash(denkiTabCaption(tab, use)) + " の「" + caption + "」";
}

std::string eiseiValueWords(EiseiValue v) {
    const EiseiValueLimit& l = eiseiValueLimit(v);
    return "③ " + withoutSlash(pages::kEiseiTabCaptions[static_cast<std::size_t>(l.tab)]) +
           " の「" + l.caption + "」";
}

std::string eiseiPumpPowerWords(EiseiDecimal v, const TKyuhai& k) {
    const EiseiDecimalField& f = eiseiDecimalField(v);
    const std::string& spec = k.*f.spec;
    return "③ " + withoutSlash(pages::kEiseiTabCaptions[static_cast<std::size_t>(f.tab)]) + " の " +
           f.caption + (spec.empty() ? std::string() : " (仕様「" + spec + "」)") + " の出力 " +
           formatGeneral(k.*f.field);
}

std::string denkiValueWords(DenkiValue v, int use) {
    const DenkiValueLimit& l = denkiValueLimit(v);
    std::string caption = l.caption;
    // The common detectors are "共用" for housing and "一般" for offices, as the page labels them.
    if (v == DenkiValue::KaSa2) caption = use == UseJutaku ? "共用 差動式2種" : "一般 差動式2種";
    return pageWords(v, use, caption);
}

std::string denkiValueWords(const Project& p, DenkiValue v) {
    const auto slot = slotOf(p.DenkiRec, v);
    if (!slot) return denkiValueWords(v, p.use());
    // A count of the line-up is named by its row and the size chosen beside it, as the page shows
    // them: "1φTr 200 kVA の台数"; a slot without a size by its place in the row.
    const std::string where = slot->size > 0
                                  ? std::to_string(slot->sizes[slot->size]) + " " + slot->unit
                                  : "(" + std::to_string(slot->index + 1) + " つ目)";
    return pageWords(v, p.use(), std::string(slot->kind) + " " + where + " の台数");
}

const GridColumnLimits& gridColumnLimits(ProjectGrid grid) {
    static const GridColumnLimits none{};
    for (const GridIndex& g : gridIndex())
        if (g.grid == grid) return g.cols;
    return none;
}

const GridValueLimit* gridValueLimit(ProjectGrid grid, int col) {
    if (col < 0 || col >= kGridLimitColumns) return nullptr;
    return gridColumnLimits(grid)[static_cast<std::size_t>(col)];
}

std::int64_t gridCellLeast(ProjectGrid grid, int col) {
    const GridValueLimit* l = gridValueLimit(grid, col);
    return l ? l->least : 0;
}

std::int64_t gridCellMost(ProjectGrid grid, const GridData& g, int col, int row) {
    const GridValueLimit* l = gridValueLimit(grid, col);
    if (!l) return -1;
    const bool electrical = grid == &Project::MutiMOGrid82;
    if ((electrical || grid == &Project::MutiMOGrid81) && col == G82_bu)
        if (const auto code = strictInt(g.cell(G82_code, row)))
            return std::min(l->most, priceGridFactorMost(electrical, static_cast<int>(*code)));
    return l->most;
}

std::int64_t gridColumnLeastMost(ProjectGrid grid, int col) {
    const GridValueLimit* l = gridValueLimit(grid, col);
    if (!l) return -1;
    const bool electrical = grid == &Project::MutiMOGrid82;
    if (!electrical && grid != &Project::MutiMOGrid81) return l->most;
    const PriceClasses classes = priceClasses(electrical);
    std::int64_t most = l->most;
    if (col == G82_bu) {
        for (const int code : {classes.firstCode, classes.lastFactorCode + 1, classes.lastCode})
            most = std::min(most, priceGridFactorMost(electrical, code));
        for (const int code : classes.lengthFactorCodes)
            if (code > 0) most = std::min(most, priceGridFactorMost(electrical, code));
    }
    return most;
}

void applyValueLimits(Project& p) {
    for (const GridIndex& g : gridIndex()) applyValueLimits(p.*g.grid, g.grid);
}

void applyValueLimits(GridData& g, ProjectGrid grid) {
    const GridColumnLimits& limits = gridColumnLimits(grid);
    for (int c = 0; c < g.colCount() && c < kGridLimitColumns; ++c)
        if (const GridValueLimit* l = limits[static_cast<std::size_t>(c)]) {
            g.column(c).maxValue = l->most;
            g.column(c).minValue = l->least;
        }
}

std::string gridCellWords(const Project& p, ProjectGrid grid, int col, int row) {
    const GridData& g = p.*grid;
    // A row is named by its name (a feeder's: "L1", "動力"); by its place where it has none, or
    // where the cell named is its name.
    const int nameCol = grid == &Project::MutiMOGrid55 ? G55_Name : 0;
    std::string label = col == nameCol ? std::string() : g.cell(nameCol, row);
    label.erase(label.find_last_not_of(' ') + 1);
    if (label.empty() || hasControlCharacter(label))
        label = std::to_string(g.fixedRows() > 0 ? row : row + 1) + " 行目";
    // A column without a caption (a row's name, shown as the row's head) is named by its row.
    const std::string column = gridColumnWords(p, grid, col);
    if (column.find_first_not_of(' ') == std::string::npos)
        return gridPage(p, grid) + " の " + label;
    return gridPage(p, grid) + " の " + label + "「" + column + "」";
}

namespace {

// A cell's value as the messages quote it: a whole number grouped, a decimal as it is.
std::string shownCell(std::string_view text) {
    const auto whole = strictInt(text);
    return whole ? limitText(*whole) : std::string(text);
}

// A number cell's text without the blanks around it.
std::string_view trimmedCell(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The number of a cell of a stored grid, read strictly as the open reads it: the whole text is the
// number. A housing feeder's current holds its branches after it ("388×2"): the current of a
// branch is the number, its branches a whole number above 1.
std::optional<long double> cellNumber(ProjectGrid grid, int col, std::string_view text) {
    if (grid == &Project::MutiMOGrid55 && col == G55_Amp)
        if (const auto times = text.find("×"); times != std::string_view::npos) {
            const auto branches = strictInt(text.substr(times + std::string_view("×").size()));
            if (!branches || *branches < 2) return std::nullopt;
            text = text.substr(0, times);
        }
    return strictFloat(text);
}

bool shownForUse(ProjectGrid grid, int use) {
    // The dwelling outline is a tab of housing only, the office lighting one of offices; so are
    // the dwelling fixtures and the dwellings' air conditioning, and the office fixtures and the
    // offices' ventilation and air conditioning.
    if (grid == &Project::MutiMOGrid51 || grid == &Project::MutiMOGrid51b ||
        grid == &Project::MutiMOGrid31 || grid == &Project::MutiMOGrid32b ||
        grid == &Project::MutiMOGrid41)
        return use == UseJutaku;
    if (grid == &Project::MutiMOGrid52 || grid == &Project::MutiMOGrid33 ||
        grid == &Project::MutiMOGrid42 || grid == &Project::MutiMOGrid43 ||
        grid == &Project::MutiMOGrid44)
        return use == UseJimusho;
    return true;
}

}  // namespace

std::string gridValueFault(const Project& p, ProjectGrid grid) {
    const GridData& g = p.*grid;
    const GridColumnLimits& limits = gridColumnLimits(grid);
    const int cols = std::min(g.colCount(), kGridLimitColumns);
    std::array<std::int64_t, kGridLimitColumns> mostOfAll{};
    for (int c = 0; c < cols; ++c)
        mostOfAll[static_cast<std::size_t>(c)] = gridColumnLeastMost(grid, c);
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        for (int c = 0; c < cols; ++c) {
            const GridValueLimit* l = limits[static_cast<std::size_t>(c)];
            if (!l) continue;
            const std::int64_t least = l->least;
            const std::string_view text = trimmedCell(g.cell(c, r));
            if (text.empty()) continue;
            const auto number = cellNumber(grid, c, text);
            if (!number)
                return gridCellWords(p, grid, c, r) + "の値 " + std::string(text) +
                       " が数値ではありません。";
            const long double v = *number;
            if (v >= static_cast<long double>(least) &&
                v <= static_cast<long double>(mostOfAll[static_cast<std::size_t>(c)]))
                continue;
            const std::int64_t most = gridCellMost(grid, g, c, r);
            if (v > static_cast<long double>(most) || v < static_cast<long double>(least))
                return outsideRangeText(gridCellWords(p, grid, c, r), shownCell(text), v, least,
                                        most);
        }
    if (grid == &Project::MutiMOGrid55)
        if (const std::int64_t cable = feedersCable(g); cable > kFeederCableMost)
            return gridPage(p, grid) + " の「" + gridColumnWords(p, grid, G55_Len) +
                   "」× 系統数 の合計 " + limitText(cable) + " m が大きすぎます (" +
                   limitText(kFeederCableMost) + " まで)。";
    return {};
}

std::int64_t feedersCable(const GridData& g55, int except) {
    const std::int64_t lengthMost = gridValueLimit(&Project::MutiMOGrid55, G55_Len)->most;
    const std::int64_t branchesMost = gridValueLimit(&Project::MutiMOGrid55, G55_Keito)->most;
    std::int64_t cable = 0;
    for (int r = 1; r < g55.rowCount(); ++r)
        if (r != except)
            cable +=
                std::clamp<std::int64_t>(leadingInt64(g55.cell(G55_Len, r)), 0, lengthMost) *
                std::clamp<std::int64_t>(leadingInt64(g55.cell(G55_Keito, r)), 1, branchesMost);
    return cable;
}

std::string denkiValueFault(const Project& p) {
    const int use = p.use();
    for (int i = 0; i < kDenkiValueCount; ++i) {
        const auto v = static_cast<DenkiValue>(i);
        const DenkiValueLimit& l = denkiValueLimit(v);
        if (!l.read || !(use == UseJutaku ? l.housing : l.office)) continue;
        const std::int64_t value = p.DenkiRec.*l.field;
        if (value > l.most || value < l.least)
            return outsideRangeText(denkiValueWords(p, v), limitText(value),
                                    static_cast<long double>(value), l.least, l.most);
    }
    for (ProjectGrid grid :
         {&Project::MutiMOGrid51, &Project::MutiMOGrid51b, &Project::MutiMOGrid52,
          &Project::MutiMOGrid53, &Project::MutiMOGrid54, &Project::MutiMOGrid55,
          &Project::MutiMOGridKaho, &Project::MutiMOGrid82}) {
        if (!shownForUse(grid, use)) continue;
        const std::string fault = gridValueFault(p, grid);
        if (!fault.empty()) return fault;
    }
    return {};
}

std::string kikaiValueFault(const Project& p) {
    const int use = p.use();
    for (ProjectGrid grid :
         {&Project::MutiMOGrid31, &Project::MutiMOGrid32b, &Project::MutiMOGrid33,
          &Project::MutiMOGrid34, &Project::MutiMOGrid36, &Project::MutiMOGridBou,
          &Project::MutiMOGrid41, &Project::MutiMOGrid42, &Project::MutiMOGrid43,
          &Project::MutiMOGrid44, &Project::MutiMOGrid81}) {
        if (!shownForUse(grid, use)) continue;
        const std::string fault = gridValueFault(p, grid);
        if (!fault.empty()) return fault;
    }
    return {};
}

void checkDenkiValues(const Project& p) {
    const std::string fault = denkiValueFault(p);
    if (!fault.empty()) throw ValueTooLarge(fault);
}

}  // namespace ravelo
