// Fire-fighting water: hydrant and standpipe boxes per floor, risers, riser bore, fire-pump flow
// and head, the fire pump itself, the fire-fighting quantities and the fire-alarm panels.
#include <algorithm>
#include <string>

#include "core/autoset/autoset.h"
#include "core/autoset/autoset_util.h"
#include "core/model/floor_columns.h"
#include "core/model/floor_values.h"
#include "core/model/grid_readers.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/rounding.h"

namespace ravelo {

using namespace autoset_detail;

namespace {

// Length value Ceil(m x factor / Y), the factor in hundredths (1.08 -> 108) and computed exactly;
// a short side of 0 gives no length (one hydrant a floor).
int lengthValue(int m, int factorHundredths, int Y) {
    // Works out the fire-fighting defaults. shokaInput collects the short side, storey counts,
    // legal area, and each floor's area and storey height from the outline and the floor grid.
    // calcShokaCore turns these into per-floor box and panel counts, riser counts, quantities,
    // riser bore, flow and head. CalcShoka writes that result into the box and panel grids,
    // KyuhaiRec, the quantity table and DenkiRec. SelShokaPump then maps the flow and head through
    // firePumpCell and the master lookup to the pump fields.
    return static_cast<int>(ceilDiv(std::int64_t{m} * factorHundredths, std::int64_t{Y} * 100, 0));
}

}  // namespace

// For system 1, the short side Y in bands of 20 gives n from 2 to 6 (7 outside 0 to 100), reduced
// by one when the area m is below the band's threshold; Y = 35 with m = 500 gives 3 - 1 = 2. For
// other systems, Y from 0 to 15 and from 16 to 20 use step rules on the length X, and any other Y
// uses ceil(m / 800).
int hydrantsOnFloor(int system, int Y, int X, int m) {
    if (system == 1) {
        int n, threshold;
        if (Y < 0 || Y > 100) {
            n = 7;
            threshold = 1801;
        } else if (Y <= 20) {
            n = 2;
            threshold = 301;
        } else if (Y <= 40) {
            n = 3;
            threshold = 601;
        } else if (Y <= 60) {
            n = 4;
            threshold = 901;
        } else if (Y <= 80) {
            n = 5;
            threshold = 1201;
        } else {
            n = 6;
            threshold = 1501;
        }
        return m < threshold ? n - 1 : n;
    }
    if (Y >= 0 && Y <= 15) {
        if (X < 38) return 1;
        if (X <= 74) return 2;
        if (X <= 111) return 3;
        // Beyond 111, one more per 37: X = 150 gives ceil(150 / 37) = 5.
        return static_cast<int>(ceilDiv(X, 37));
    }
    if (Y >= 16 && Y <= 20) {
        if (X < 28) return 1;
        if (X <= 54) return 2;
        if (X <= 81) return 3;
        if (X <= 108) return 4;
        // Beyond 108, one more per 27: X = 120 gives 5.
        return static_cast<int>(ceilDiv(X, 27));
    }
    return static_cast<int>(ceilDiv(m, 800));
}

int standpipeOutlets(int Y, int X, int m) {
    // A Y above 28 or below 0 counts by area; otherwise X = 200 gives ceil(200 / 74) = 3.
    if (Y > 28 || Y < 0) return static_cast<int>(ceilDiv(m, 3000));
    if (X < 75) return 1;
    if (X <= 111) return 2;
    return static_cast<int>(ceilDiv(X, 74));
}

// The bore picks the column and the flow's index in kFirePumpFlows picks the row. An unknown bore
// or flow gives 0. Example: length 40 with the entry 371 gives round(1.484) = 1.
int CalcMasatsuSon(int size, int flow, int length) {
    int col;
    switch (size) {
        case 40:
            col = 0;
            break;
        case 50:
            col = 1;
            break;
        case 65:
            col = 2;
            break;
        case 80:
            col = 3;
            break;
        default:
            return 0;
    }
    // Loss per metre in ten-thousandths, so Round(L x loss) is decided exactly.
    static constexpr int kLoss[4][4] = {
        {300, 93, 28, 12}, {1083, 371, 100, 43}, {1230, 382, 113, 49}, {4435, 1376, 408, 176}};
    const int row = firePumpFlowIndex(flow);
    if (row < 0) return 0;
    return static_cast<int>(roundDiv(std::int64_t{length} * kLoss[row][col], 10000));
}

// Returns -1 for a flow that is not listed, which callers treat as no row or no pump.
int firePumpFlowIndex(int flow) {
    for (std::size_t i = 0; i < kFirePumpFlows.size(); ++i)
        if (kFirePumpFlows[i] == flow) return static_cast<int>(i);
    return -1;
}

namespace {

// The fire pump table: a cell a head band (up to and including its head) and flow; a cell without
// a code has no pump.
struct FirePumpRaw {
    int code;
    int bore;
    const char* power;
};
// The head bands are in ascending order and the first bound at least as large as the head is used,
// so a head above 128 finds no pump.
constexpr int kFirePumpHeads[10] = {30, 40, 50, 60, 70, 80, 90, 100, 110, 128};
constexpr FirePumpRaw kFirePumpCells[10][4] = {
    {{3231, 40, "2.2"}, {3232, 40, "2.2"}, {3233, 40, "2.2"}, {3234, 40, "3.7"}},
    {{3236, 40, "2.2"}, {3237, 40, "2.2"}, {3238, 40, "2.2"}, {3239, 40, "3.7"}},
    {{3241, 40, "3.7"}, {3242, 40, "3.7"}, {3243, 40, "3.7"}, {3244, 40, "3.7"}},
    {{3246, 40, "3.7"}, {3247, 40, "3.7"}, {3248, 40, "3.7"}, {3249, 40, "5.5"}},
    {{3251, 40, "3.7"}, {3252, 40, "3.7"}, {3253, 40, "3.7"}, {3254, 40, "5.5"}},
    {{3256, 40, "5.5"}, {3257, 40, "5.5"}, {3258, 40, "5.5"}, {3259, 40, "7.5"}},
    {{3261, 40, "5.5"}, {3262, 40, "5.5"}, {3263, 40, "5.5"}, {3264, 40, "11"}},
    {{3266, 40, "5.5"}, {3267, 40, "5.5"}, {3268, 40, "5.5"}, {3269, 40, "11"}},
    {{3271, 50, "7.5"}, {3272, 50, "7.5"}, {3273, 65, "11"}, {3274, 65, "11"}},
    {{0, 0, nullptr}, {0, 0, nullptr}, {3276, 65, "15"}, {3277, 65, "15"}},
};

}  // namespace

// Returns none for an unlisted flow, a negative head, a head beyond the last band or an empty
// cell. For example, the third flow with head 55 falls in the 60 band and gives code 3248.
FirePumpCell firePumpCell(int flow, int head) {
    const FirePumpCell none{kFirePumpNoneCode, 0, "0.0"};
    const int col = firePumpFlowIndex(flow);
    if (col < 0 || head < 0) return none;
    for (int i = 0; i < 10; ++i) {
        if (head <= kFirePumpHeads[i]) {
            const FirePumpRaw& c = kFirePumpCells[i][col];
            if (c.code == 0) return none;
            return FirePumpCell{c.code, c.bore, c.power};
        }
    }
    return none;
}

// This is the message text for a flow and head that firePumpCell finds no pump for, with both
// numbers grouped.
std::string noFirePumpText(int flow, int head) {
    return "③ 消防設備 の「消火ポンプの揚程 [ｍ]」" + formatGrouped(head) + "・「揚水量 [L/分]」" +
           formatGrouped(flow) + " に合う消火ポンプがありません (該当機種なし・別途選定)。";
}

void writeShokaRow(decltype(ShokaResult::suryo)& row, const ShokaResult& res) {
    // The whole row is zeroed first, so every column outside entry 0 and kShokaQuantityCols stays
    // 0.
    row.fill(0);
    row[0] = res.suryo[0];
    for (const int c : kShokaQuantityCols)
        row[static_cast<std::size_t>(c)] = res.suryo[static_cast<std::size_t>(c)];
}

int kahoJukiIndex(int n) {
    if (n <= 0) return 4;
    if (n > 80) return 13;
    // 1 to 10 gives 5 and each further ten adds one, so 25 gives 7.
    return 5 + (n - 1) / 10;
}

int keihoKindIndex(int n) {
    if (n <= 0) return 0;
    if (n == 1) return 1;
    if (n <= 3) return 2;
    if (n <= 5) return 3;
    return 4;
}

ShokaResult calcShokaCore(const ShokaInput& in) {
    ShokaResult res;
    const int N = static_cast<int>(in.floors.size());
    // Each vector holds one entry per floor. Floors 1 to B are basements, and later floors are
    // above ground.
    res.boxHydrant.assign(N, "");
    res.boxCombined.assign(N, "");
    res.panels.assign(N, 0);
    const int Y = in.shortSide;
    const int B = in.below;
    int largestK = 0, largestW = 0, total = 0, out10 = 0, out11 = 0, lastX = 0;
    std::int64_t hbCm = 0, huCm = 0;

    for (int r = 1; r <= N; ++r) {
        // A floor area or storey height beyond what the floor table takes (the sanitary page works
        // the layout out from whatever a project file brought) is held to the table's range, so
        // that no sum or product below leaves its range.
        ShokaFloor f = in.floors[r - 1];
        f.area = std::clamp(f.area, -kMaxFloorTotal, kMaxFloorTotal);
        f.heightCm = std::clamp<std::int64_t>(f.heightCm, 0, kMaxStoreyHeightCm);
        const int m = f.area;
        // Basement floors use the factor 1.00, add only to the basement height and get hydrants,
        // never standpipe outlets or combined boxes.
        if (r <= B) {
            const int X = lengthValue(m, 100, Y);
            lastX = X;
            hbCm += f.heightCm;
            const int k = hydrantsOnFloor(in.system, Y, X, m);
            total += k;
            largestK = std::max(largestK, k);
            res.boxHydrant[r - 1] = num(k);
            res.boxCombined[r - 1] = "";
            res.panels[r - 1] = k;
            continue;
        }
        const int i = r - B;  // floor number above ground
        // The first above-ground floor uses 0.87 and the others 1.08; m = 1000 and Y = 20 give
        // ceil(108000 / 2000) = 54.
        const int X = lengthValue(m, r == B + 1 ? 87 : 108, Y);
        lastX = X;
        huCm += f.heightCm;
        const int k = hydrantsOnFloor(in.system, Y, X, m);
        total += k;
        const int w = standpipeOutlets(Y, X, m);
        // Outlets are summed separately for above-ground floors 3 to 10 and for floors 11 upward;
        // floors 1 and 2 add to neither.
        if (i >= 3 && i <= 10) out10 += w;
        if (i >= 11) out11 += w;
        int hydrantOnly = 0, combined = 0;
        if (in.hydrants && in.standpipe) {
            // With both systems, w of the k hydrants become combined boxes and the remainder are
            // hydrant-only boxes.
            hydrantOnly = k - w;
            combined = w;
        } else if (in.hydrants) {
            hydrantOnly = k;
        } else if (in.standpipe) {
            combined = w;
        }
        // The first two above-ground floors show all k in the hydrant column when hydrants are on,
        // and they never show a combined box.
        if (r < B + 3) {
            res.boxHydrant[r - 1] = in.hydrants ? num(k) : "";
            res.boxCombined[r - 1] = "";
        } else {
            res.boxHydrant[r - 1] = hydrantOnly >= 1 ? num(hydrantOnly) : "";
            res.boxCombined[r - 1] = combined >= 1 ? num(combined) : "";
        }
        res.panels[r - 1] = k;
        largestK = std::max(largestK, k);
        largestW = std::max(largestW, w);
    }

    res.totalHydrants = total;
    // XBox counts every hydrant, basements included, but only when hydrants are enabled.
    res.XBox = in.hydrants ? total : 0;
    res.XSBox10 = in.standpipe ? out10 : 0;
    res.XSBox11 = in.standpipe ? out11 : 0;
    // A building without any hydrant or outlet still has one riser position in the lists; the
    // lists hold as many risers as the largest floor within the steps' bounds has hydrants and
    // outlets (kHydrantRiserChoices, kStandpipeRiserChoices).
    res.XKeito = std::max(0, largestK - 1);
    res.XSKeito = std::max(0, largestW - 1);

    // The rule's factors and measures are plain decimals: heights are summed in centimetres, the
    // hose loss and the factors are held in hundredths, so every Ceil and Round below is decided
    // on the exact value (a height of 26 m stays 26, 20 x 0.55 stays 11).
    const std::int64_t hsCm = hbCm + huCm + 700;
    res.staticHead = hsCm / 100.0L;
    res.suryo[11] = static_cast<std::int32_t>(ceilDiv(huCm + 400, 100));

    const bool second = in.system == 1;
    const int hoseLossCm = second ? 600 : 780;
    res.hoseLoss = hoseLossCm / 100.0L;
    res.nozzleHead = second ? 25 : 17;
    // System 1 gives a flow of 70 or 140 and any other system 150 or 300, with the larger value
    // once XBox reaches 2.
    res.flow = second ? (res.XBox < 2 ? 70 : 140) : (res.XBox < 2 ? 150 : 300);

    auto share = [](int risers) { return risers == 0 ? 55 : risers == 1 ? 75 : 82; };  // hundredths
    // Example: lastX = 30 with one riser gives ceil(30 x 75 / 100) = 23.
    res.branch = static_cast<int>(ceilDiv(std::int64_t{lastX} * share(res.XKeito), 100));
    // Le is the branch in centimetres plus the static height, times 1.5, rounded to metres; a
    // branch of 23 with hsCm = 1700 gives 60.
    const int Le = static_cast<int>(roundDiv((std::int64_t{res.branch} * 100 + hsCm) * 15, 1000));

    // Without risers and with at most three storeys above ground, the first bore is used and 2 is
    // added to the friction. Otherwise the third bore is used only when there are risers, at least
    // 9 storeys above ground and a legal area of at least 9000, with the second bore in every
    // other case, and 1 is added.
    if (res.XKeito == 0 && in.above <= 3) {
        res.riserBore = kFireRiserBores[0];
        res.friction = CalcMasatsuSon(res.riserBore, res.flow, Le) + 2;
    } else {
        res.riserBore = (res.XKeito == 0 || in.above < 9 || in.legalArea < 9000)
                            ? kFireRiserBores[1]
                            : kFireRiserBores[2];
        res.friction = CalcMasatsuSon(res.riserBore, res.flow, Le) + 1;
    }
    res.suryo[0] = res.riserBore;
    const std::int64_t headBase = roundDiv(hoseLossCm + hsCm, 100) + res.friction + res.nozzleHead;
    // Example: 600 + 1600 cm gives 22; adding friction 3 and nozzle head 25 gives 50, and the head
    // is then 55.
    res.head = static_cast<int>(roundDiv(headBase * 11, 10));

    // The riser count times the static height, rounded up to metres.
    res.suryo[1] = static_cast<std::int32_t>(ceilDiv((res.XKeito + 1) * hsCm, 100));
    res.suryo[2] = res.branch;
    res.lastLength = lastX;
    // 1.5 per box, rounded up; the same rule applies to the outlet sums below.
    res.suryo[3] = static_cast<std::int32_t>(ceilDiv(std::int64_t{res.XBox} * 15, 10));
    res.suryo[12] =
        static_cast<std::int32_t>(ceilDiv(std::int64_t{lastX} * share(res.XSKeito), 100) + 6);
    res.suryo[13] = static_cast<std::int32_t>(ceilDiv(std::int64_t{res.XSBox10} * 15, 10) +
                                              ceilDiv(std::int64_t{res.XSBox11} * 15, 10));

    res.KahoJuki = kahoJukiIndex(res.XBox);
    res.KeihoKind = keihoKindIndex(res.XBox);
    return res;
}

void setFirePump(int& code, TKyuhai& k, const FirePumpCell& cell) {
    code = cell.code;
    k.XPumpKei = cell.bore;
    k.XPumpKw = static_cast<double>(leadingFloat(cell.power));
}

int SelShokaPump(Project& p, int flow, int head, const MasterLookup& lookup,
                 FailureList& failures) {
    const FirePumpCell cell = firePumpCell(flow, head);
    std::optional<MasterItem> item = lookUpMasterItem(lookup, cell.code, failures);
    // A failed lookup is recorded in failures and replaced by a default MasterItem, while the code
    // and bore still come from the cell.
    if (!item) item = MasterItem{};
    auto& k = p.KyuhaiRec;
    k.XPumpMei = item->mei;
    k.XPumpSiyo = item->siyo;
    setFirePump(p.XPumpCode, k, cell);
    k.XYotei = head;
    const int idx = firePumpFlowIndex(flow);
    // XRyo changes only for a listed flow; otherwise it keeps its earlier value.
    if (idx >= 0) k.XRyo = idx;
    return cell.code;
}

ShokaInput shokaInput(const Project& p, int system, bool hydrants, bool standpipe) {
    const GridData& floors = floorGrid(p);
    ShokaInput in;
    in.system = system;
    in.hydrants = hydrants;
    in.standpipe = standpipe;
    in.shortSide = leadingInt(p.outline.Et_TanHen);
    in.below = strictOutlineInt(p.outline.Et_Gkai);
    in.above = strictOutlineInt(p.outline.Et_Ukai);
    in.legalArea = leadingInt(p.outline.Et_HoMen);
    // Floor rows start at 1 and are pushed in order, so in.floors[r - 1] belongs to row r.
    for (int r = 1; r < floors.rowCount(); ++r) {
        ShokaFloor f;
        f.area = floorArea(p, r);
        const std::int64_t h = storeyHeightCm(floors, r);
        f.heightCm = h < 200 ? 230 : h;  // a storey below 2 m is taken as 2.3 m
        in.floors.push_back(f);
    }
    return in;
}

void CalcShoka(Project& p, const MasterLookup& lookup, FailureList& failures) {
    const int use = p.use();
    const GridData& floors = floorGrid(p);
    auto& k = p.KyuhaiRec;
    const ShokaInput in = shokaInput(p, k.XHosiki, k.CkONai, k.CkRen);

    // Only housing and office projects get the two grids resized and their floor labels copied.
    if (use == UseJutaku || use == UseJimusho) {
        for (GridData* g : {&p.MutiMOGridBou, &p.MutiMOGridKaho}) {
            g->setRowCount(floors.rowCount());
            for (int r = 1; r < floors.rowCount(); ++r)
                g->setCell(0, r, floors.cell(floorCols(use).floor, r));
        }
    }

    const ShokaResult res = calcShokaCore(in);
    for (int r = 1; r <= static_cast<int>(in.floors.size()); ++r) {
        p.MutiMOGridBou.setCell(1, r, res.boxHydrant[r - 1]);
        p.MutiMOGridBou.setCell(2, r, res.boxCombined[r - 1]);
        p.MutiMOGridKaho.setCell(GKaho_Sogo, r, num(res.panels[r - 1]));
    }
    k.XBox = res.XBox;
    k.XSBox10 = res.XSBox10;
    k.XSBox11 = res.XSBox11;
    k.XKeito = res.XKeito;
    k.XSKeito = res.XSKeito;
    writeShokaRow(p.SuryoTbl[SuryoShoka], res);
    // SelShokaPump has already set XPumpCode through setFirePump, and it returns the same code.
    p.XPumpCode = SelShokaPump(p, res.flow, res.head, lookup, failures);

    auto& d = p.DenkiRec;
    d.SogoSu = res.totalHydrants;
    d.KeihoMen = res.totalHydrants;
    d.KahoJuki = res.KahoJuki;
    d.KeihoKind = res.KeihoKind;
}

}  // namespace ravelo
