// Air-conditioning and ventilation defaults: housing rows per dwelling or room type; office
// ventilation, toilet ventilation and air conditioning per floor and use block.
#include <algorithm>
#include <string>

#include "core/autoset/autoset.h"
#include "core/autoset/autoset_util.h"
#include "core/model/floor_columns.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"

namespace ravelo {

using namespace autoset_detail;

namespace {

// The use word: the first two characters of a use text ("事務所A" -> "事務").
std::string useWord(std::string_view useText) {
    // Steps over the first two characters by their UTF-8 lead bytes: one byte below 0x80, two,
    // three or four for the 110, 1110 and 11110 lead patterns, and one for any other byte.
    // Clamping pos to the size keeps a sequence cut short at the end of the text inside it. With
    // "事務所A" each kanji is three bytes, so pos ends at 6.
    std::size_t pos = 0;
    for (int chars = 0; chars < 2 && pos < useText.size(); ++chars) {
        const unsigned char c = static_cast<unsigned char>(useText[pos]);
        const std::size_t len = c < 0x80           ? 1
                                : (c >> 5) == 0x6  ? 2
                                : (c >> 4) == 0xE  ? 3
                                : (c >> 3) == 0x1E ? 4
                                                   : 1;
        pos = std::min(useText.size(), pos + len);
    }
    return std::string(useText.substr(0, pos));
}

// The group picks which fan list SelFanKishu bands the airflow against. None ends with no model.
enum class UseGroup { None, OfficeShop, MeetingReception, Staff };

UseGroup fanGroup(const std::string& w) {
    if (w == "事務" || w == "店舗") return UseGroup::OfficeShop;
    if (w == "会議" || w == "応接") return UseGroup::MeetingReception;
    if (w == "更衣" || w == "休憩" || w == "管理") return UseGroup::Staff;
    return UseGroup::None;
}

// Persons divisor K of a use word (0 outside the table).
int personsDivisor(const std::string& w) {
    // K divides twenty times the room area in SelFanKishu. A word with 0 here gets no airflow and
    // no model.
    if (w == "事務" || w == "店舗") return 5;
    if (w == "応接" || w == "会議" || w == "更衣" || w == "休憩" || w == "管理") return 3;
    return 0;
}

// A model chosen by bands of a value: `units` of `model` up to and including `upTo`.
struct UnitBand {
    // The bands are searched in order and upTo is inclusive, so they must rise. Units is how many
    // of the model the band calls for.
    int upTo;
    int units;
    const char* model;
};

// The first band that holds v; nullptr above the last band.
template <std::size_t N>
const UnitBand* unitBand(int v, const UnitBand (&bands)[N]) {
    // The first band whose bound is at least v wins. Any v at or below the first bound, zero and
    // negatives included, takes the first band.
    for (const UnitBand& b : bands)
        if (v <= b.upTo) return &b;
    return nullptr;
}

}  // namespace

std::string SelCassette(int a, int& units) {
    // Banded by the area a of one dwelling, in m2. For a = 45 the band {50, 2} gives two 4 kW
    // cassettes.
    static constexpr UnitBand kBands[] = {{20, 1, "9314 天ｶｾ型 3.2kw"}, {25, 1, "9315 天ｶｾ型 4kw"},
                                          {30, 1, "9316 天ｶｾ型 5kw"},   {40, 1, "9317 天ｶｾ ﾏﾙﾁ型"},
                                          {50, 2, "9315 天ｶｾ型 4kw"},   {60, 2, "9316 天ｶｾ型 5kw"},
                                          {80, 2, "9317 天ｶｾ ﾏﾙﾁ型"}};
    if (const UnitBand* b = unitBand(a, kBands)) {
        units = b->units;
        return b->model;
    }
    // Above the last band (over 80 m2) the multi model is used and the count grows with the area.
    // For a = 81, ceil(2025 / 1000) gives 3 units.
    units = static_cast<int>(ceilDiv(a * 25LL, 1000));  // a x 0.025: 120 m2 is 3 units
    return "9317 天ｶｾ ﾏﾙﾁ型";
}

// The airflow is q = ceil(a x 20 / K). For an office (K = 5) of 50 m2, q = 200, which falls in the
// first office band, 9811.
std::string SelFanKishu(std::string_view useText, int a, int& q) {
    const std::string w = useWord(useText);
    const int K = personsDivisor(w);
    if (K == 0) {  // a use outside the table has no persons rate: no airflow, no model
        q = 0;
        return {};
    }
    q = static_cast<int>(ceilDiv(a * 20LL, K));
    // This happens only for a room area of zero or below. q keeps its value, but no model is
    // named.
    if (q < 1) return {};
    switch (fanGroup(w)) {
        case UseGroup::OfficeShop:
            // Above one model's band, the names go back to smaller models. The unit count is left
            // to GetFanDaisu, which divides the airflow by the catalogue capacity of the name
            // chosen here.
            if (q <= 210) return "9811 空調換気扇250m3/h";
            if (q <= 300) return "9812 空調換気扇350m3/h";
            if (q <= 420) return "9813 空調換気扇500m3/h";
            if (q <= 600) return "9812 空調換気扇350m3/h";
            return "9813 空調換気扇500m3/h";
        case UseGroup::MeetingReception:
            if (q <= 420) return "9821 天井換気扇420m3/h";
            if (q <= 600) return "9822 天井換気扇600m3/h";
            if (q <= 680) return "9823 天井換気扇750m3/h";
            if (q <= 1200) return "9822 天井換気扇600m3/h";
            return "9823 天井換気扇750m3/h";
        case UseGroup::Staff:
            if (q <= 365) return "9831 天井扇365m3/h";
            if (q <= 520) return "9832 天井扇520m3/h";
            if (q <= 600) return "9833 天井扇600m3/h";
            if (q <= 680) return "9831 天井扇365m3/h";
            if (q <= 1040) return "9832 天井扇520m3/h";
            return "9833 天井扇600m3/h";
        case UseGroup::None:
            break;
    }
    return {};
}

std::string SelACKishu(std::string_view useText, int a, int& w, bool topFloor) {
    const std::string word = useWord(useText);
    // A use outside these three groups leaves w as the caller passed it in. SetKuchoJimusho relies
    // on this to carry the load of the block before.
    if (word == "事務" || word == "応接")
        w = topFloor ? 200 : 180;
    else if (word == "店舗" || word == "会議")
        w = topFloor ? 240 : 230;
    else if (word == "更衣" || word == "休憩" || word == "管理")
        w = topFloor ? 160 : 140;
    // This is the demand in watts. Taking kACCapacityUsePercent as 85, as the trailing comment
    // gives, an office below the top floor (w = 180) of 20 m2 gives ceil(360000 / 85) = 4236,
    // which selects 9420 at 4.5 kW.
    const std::int64_t d =
        ceilDiv(static_cast<long long>(w) * a * 100, kACCapacityUsePercent);  // w x a / 0.85
    if (d < 1) return {};
    if (d <= 3600) return "9410 天ｶｾ 3.6kw";
    if (d <= 4500) return "9420 天ｶｾ 4.5kw";
    if (d <= 5600) return "9430 天ｶｾ 5.6kw";
    if (d <= 7100) return "9440 天ｶｾ 7.1kw";
    if (d <= 10000) return "9450 天ｶｾ 10kw ﾂｲﾝ";
    // Above 10 kW the returned model cycles through the 14, 20 and 25 kW twins. GetACDaisu later
    // turns the model's capacity into a unit count.
    const char* k14 = "9460 天ｶｾ 14kw ﾂｲﾝ";
    const char* k20 = "9470 天ｶｾ 20kw ﾄﾘﾌﾟﾙ";
    const char* k25 = "9480 天ｶｾ 25kw Dﾂｲﾝ";
    if (d <= 14000) return k14;
    if (d <= 20000) return k20;
    if (d <= 25000) return k25;
    if (d <= 28000) return k14;
    if (d <= 40000) return k20;
    if (d <= 42000) return k14;
    if (d <= 50000) return k25;
    if (d <= 60000) return k20;
    if (d <= 75000) return k25;
    if (d <= 80000) return k20;
    return k25;
}

std::string SelKankiSen(int q, int& count) {
    static constexpr UnitBand kBands[] = {
        {365, 1, "9831 天井扇365m3/h"},  {520, 1, "9832 天井扇520m3/h"},
        {600, 1, "9833 天井扇600m3/h"},  {730, 2, "9831 天井扇365m3/h"},
        {1040, 2, "9832 天井扇520m3/h"}, {1200, 2, "9833 天井扇600m3/h"},
        {1560, 3, "9832 天井扇520m3/h"}, {1800, 3, "9833 天井扇600m3/h"}};
    // A q below 1 skips the bands and takes the fallback below, with count ceilDiv(q, 600).
    if (const UnitBand* b = q >= 1 ? unitBand(q, kBands) : nullptr) {
        count = b->units;
        return b->model;
    }
    // Above 1800 m3/h the count is ceil(q / 600). For q = 2000 that is 4.
    count = static_cast<int>(ceilDiv(q, 600));
    return "9613 天井扇600m3/h";
}

namespace {

// This is a linear lookup by catalogue code. A code that is not in the list gives 0, which every
// caller here treats as "no units".
int capacityOf(std::span<const UnitCapacity> list, int code) {
    for (const UnitCapacity& u : list)
        if (u.code == code) return u.capacity;
    return 0;
}

}  // namespace

int acCapacity(int code) {
    return capacityOf(kACCapacities, code);
}

int wcFanCapacity(int code) {
    return capacityOf(kWCFanCapacities, code);
}

int fanCapacity(int code) {
    const int capacity = capacityOf(kFanCapacities, code);
    // A code missing from the general fan list is looked up again in the toilet-fan list.
    return capacity != 0 ? capacity : wcFanCapacity(code);
}

long double toiletArea(const GridData& g, int r) {
    auto c = [&](int col) { return static_cast<long double>(cellInt(g, col, r)); };
    // This is a weighted sum of the fixture columns of row r. A row with 2 in column 2 and nothing
    // else gives 7.
    return 3.5L * (c(2) + c(5)) + 2 * (c(3) + c(6) + c(15)) + 1.5L * c(8) + 2.5L * (c(10) + c(11));
}

std::int64_t toiletAirflow(long double area, std::int64_t changes, std::int64_t toilets) {
    // With no toilets there is nothing to divide by, so there is no airflow.
    if (toilets <= 0) return 0;
    return ceilInt(area * kToiletAirHeightM * changes / toilets);
}

int GetWCFanDaisu(std::string_view model, int q) {
    const int cap = wcFanCapacity(catalogueCode(model));
    // An unknown model gives no units. Otherwise the count is ceil(q / capacity).
    if (cap == 0) return 0;
    return static_cast<int>(ceilDiv(q, cap));
}

namespace {
// Floor-grid columns of the use block whose model column in grids 42/44 is c (4, 9, 14).
bool blockColumns(int c, int& roomsCol, int& areaCol) {
    // Model columns 4, 9 and 14 are use blocks 0, 1 and 2. The value the callers read sits one
    // column to the left, at c - 1.
    if (c != 4 && c != 9 && c != 14) return false;
    const int u = (c - 4) / 5;
    const FloorCols& fc = floorCols(UseJimusho);
    roomsCol = fc.count[u];
    areaCol = fc.area[u];
    return true;
}
}  // namespace

int GetACDaisu(const GridData& floors, const GridData& grid44, std::string_view model, int c,
               int r) {
    int roomsCol, areaCol;
    if (!blockColumns(c, roomsCol, areaCol)) return 0;
    const int cap = acCapacity(catalogueCode(model));
    const int rooms = cellInt(floors, roomsCol, r);
    const int area = cellInt(floors, areaCol, r);
    if (cap == 0 || rooms < 1 || area < 1) return 0;
    // Each room's area is rounded up. The product is taken in 128 bits so that area x load x 100
    // cannot overflow. For a = 20, w = 180 and a 4500 W model: ceil(360000 / 382500) = 1 unit per
    // room.
    const std::int64_t a = ceilDiv(area, rooms);
    const int w = cellInt(grid44, c - 1, r);
    return static_cast<int>(
        ceilDiv(static_cast<__int128>(a) * w * 100,
                static_cast<__int128>(cap) * kACCapacityUsePercent));  // / cap / 0.85
}

int GetFanDaisu(const GridData& floors, const GridData& grid42, std::string_view model, int c,
                int r) {
    int roomsCol, areaCol;
    if (!blockColumns(c, roomsCol, areaCol)) return 0;
    const int cap = fanCapacity(catalogueCode(model));
    if (cap == 0 || cellInt(floors, roomsCol, r) <= 0 || cellInt(floors, areaCol, r) <= 0) return 0;
    // This reads the airflow that SetKuchoJimusho writes to column c - 1 just before the call.
    // Writing that cell after the call would count units from the old value.
    return static_cast<int>(ceilDiv(cellInt(grid42, c - 1, r), cap));
}

void SetKuchoJutaku(Project& p) {
    GridData& g = p.MutiMOGrid41;
    // Rows are grown one at a time as dwelling types with a count are found. The final resize
    // trims the grid to the rows written, so no types leaves only row 0.
    g.setRowCount(2);
    int r = 0;
    for (int t = 0; t < 10; ++t) {
        const int count = p.SuryoTbl[SuryoYotoSu][t];
        if (count < 1) continue;
        ++r;
        g.setRowCount(r + 1);
        std::string vent, vent24, hood, unit, units;
        // Types 0..2 get a 24-hour fan and a 4 kW wall unit per dwelling. Types 3..4 get a 2.8 kW
        // unit per dwelling. Type 5 gets no air conditioning. Type 6 gets a single unit whatever
        // the count.
        if (t <= 2) {
            vent = "9111 2室(UB･洗面)+WC";
            vent24 = "9121 24H空調換気扇";
            hood = "9206 建築工事(同時給排)";
            unit = "9313 壁掛型 4kw";
            units = num(count);
        } else if (t <= 4) {
            vent = "9111 2室(UB･洗面)+WC";
            hood = "9205 建築工事(排気ﾀｲﾌﾟ)";
            unit = "9312 壁掛型 2.8kw";
            units = num(count);
        } else if (t == 5) {
            vent = "9111 2室(UB･洗面)+WC";
            hood = "9205 建築工事(排気ﾀｲﾌﾟ)";
        } else if (t == 6) {
            vent = "9114 天井換気扇330□";
            hood = "9213 天井扇ﾀｲﾌﾟ";
            unit = "9311 壁掛型 2.5kw";
            units = "1";
        } else {
            vent = "9115 天井換気扇390□";
            if (t == 8) hood = "9213 天井扇ﾀｲﾌﾟ";
            // The cassette is sized on the average area per dwelling, rounded up, and its units
            // are multiplied by the count. For 300 m2 over 4 dwellings, a = 75, which gives band
            // {80, 2} and 8 units.
            const int a = static_cast<int>(ceilDiv(p.SuryoTbl[SuryoYotoMen][t], count));
            int per = 0;
            unit = SelCassette(a, per);
            units = num(static_cast<long long>(per) * count);
        }
        g.setCell(G41_Madori, r, kJukoTypeNames[t]);
        g.setCell(G41_Kosu, r, num(count));
        g.setCell(G41_Kanki, r, vent);
        g.setCell(G41_Kanki24, r, vent24);
        g.setCell(G41_Hood, r, hood);
        g.setCell(G41_AC1, r, unit);
        g.setCell(G41_AC1Su, r, units);
    }
    g.setRowCount(r + 1);
}

void SetKuchoJimusho(Project& p) {
    // The floor count is above-ground plus basement floors, each read from the leading digits of
    // its text, and never below 0.
    const int N = std::max(0, leadingInt(p.outline.Et_Ukai) + leadingInt(p.outline.Et_Gkai));
    GridData& g42 = p.MutiMOGrid42;
    GridData& g43 = p.MutiMOGrid43;
    GridData& g44 = p.MutiMOGrid44;
    const GridData& floors = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);
    // All three grids get one row per floor plus row 0.
    for (GridData* g : {&g42, &g43, &g44}) g->setRowCount(N + 1);
    auto& kr = p.KuchoRec;
    // Only blocks 1 and 2 have fan and AC text slots. They are cleared here so that a block now
    // empty does not keep an old model.
    kr.FanText[1].clear();
    kr.FanText[2].clear();
    kr.WCFanText.clear();
    kr.SonotaText.clear();
    kr.ACText[1].clear();
    kr.ACText[2].clear();

    int w = 0;  // load of the block before, kept for a use outside the table
    for (int r = 1; r <= N; ++r) {
        const std::string& label = floors.cell(fc.floor, r);
        g42.setCell(0, r, label);
        g43.setCell(0, r, label);
        g44.setCell(0, r, label);
        bool anyAC = false;
        for (int j = 1; j <= 3; ++j) {
            const std::string& useText = floors.cell(fc.type[j - 1], r);
            const int rooms = cellInt(floors, fc.count[j - 1], r);
            const int area = cellInt(floors, fc.area[j - 1], r);
            // The first column of block j is 1, 6 or 11. Its five columns hold the use, rooms,
            // airflow or load, model and units.
            const int b = 5 * (j - 1) + 1;
            // An unused block is blanked in the fan and AC grids only. Grid 43 has one toilet row
            // per floor and no blocks.
            if (useText.empty() || rooms < 1 || area < 1) {
                for (int c = b; c < b + 5; ++c) {
                    g42.setCell(c, r, "");
                    g44.setCell(c, r, "");
                }
                continue;
            }
            const int a = rooms == 1 ? area : static_cast<int>(ceilDiv(area, rooms));
            // Ventilation.
            int q = 0;
            const std::string fan = SelFanKishu(useText, a, q);
            g42.setCell(b, r, useText);
            g42.setCell(b + 1, r, num(rooms));
            g42.setCell(b + 2, r, num(q));
            g42.setCell(b + 3, r, fan);
            g42.setCell(
                b + 4, r,
                num(static_cast<long long>(rooms) * GetFanDaisu(floors, g42, fan, b + 3, r)));
            if (j <= 2) kr.FanText[j] = fan;
            // Air conditioning.
            const std::string ac = SelACKishu(useText, a, w, r == N);
            g44.setCell(b, r, useText);
            g44.setCell(b + 1, r, num(rooms));
            g44.setCell(b + 2, r, num(w));
            g44.setCell(b + 3, r, ac);
            g44.setCell(b + 4, r,
                        num(static_cast<long long>(rooms) * GetACDaisu(floors, g44, ac, b + 3, r)));
            if (j <= 2) kr.ACText[j] = ac;
            if (!ac.empty()) anyAC = true;
        }
        // Column 16 is the place column that kansenJimFloors reads back for the air-conditioning
        // feeders.
        if (anyAC) g44.setCell(16, r, "屋上");

        // Toilet ventilation from the floor's fixture counts.
        const long double A = toiletArea(p.MutiMOGrid33, r);
        // The airflow is ceil(A x 2.5 x 10 / 2), using the 2 and 10 written to columns 1 and 2.
        // toiletVentilationEdit reads those two columns back as the toilets and changes. A = 7
        // gives ceil(87.5) = 88.
        const int q = static_cast<int>(ceilInt(A * 2.5L / 2 * 10));
        int u = 0;
        const std::string model = SelKankiSen(q, u);
        g43.setCell(1, r, "2");
        g43.setCell(2, r, "10");
        g43.setCell(3, r, num(q));
        g43.setCell(4, r, model);
        // The units of one fan run are doubled, matching the 2 written to column 1.
        g43.setCell(5, r, num(2LL * u));
        for (int c = 6; c <= 9; ++c) g43.setCell(c, r, "");
        // Every floor overwrites this text, so the last floor's model is the one kept.
        kr.WCFanText = model;
    }
}

void toiletVentilationEdit(GridData& g, const GridData& fixtures, int col, int r) {
    // An edit of the toilets or changes recomputes both the airflow and the units, but only when
    // both are positive. An edit of the airflow itself recomputes only the units. The model in
    // column 4 is used as it stands.
    if (col == 1 || col == 2) {
        const int t = cellInt(g, 1, r);
        const int n = cellInt(g, 2, r);
        if (t > 0 && n > 0) {
            const long double A = toiletArea(fixtures, r);
            const int q = static_cast<int>(toiletAirflow(A, n, t));
            g.setCell(5, r, num(static_cast<long long>(GetWCFanDaisu(g.cell(4, r), q)) * t));
            g.setCell(3, r, num(q));
        }
    } else if (col == 3) {
        g.setCell(5, r,
                  num(static_cast<long long>(GetWCFanDaisu(g.cell(4, r), cellInt(g, 3, r))) *
                      cellInt(g, 1, r)));
    }
}

void MutiMOGrid43SetEditText(Project& p, int col, int r) {
    // The fixture counts for the toilet area come from grid 33, row for row.
    toiletVentilationEdit(p.MutiMOGrid43, p.MutiMOGrid33, col, r);
}

}  // namespace ravelo
