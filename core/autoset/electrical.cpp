// Power-equipment list, transformers and capacitors, load estimate, receiving decision, service
// entrance and the fire-alarm detector figures.
#include "core/autoset/electrical.h"

#include <algorithm>
#include <optional>

#include "core/autoset/autoset.h"
#include "core/model/floor_columns.h"
#include "core/model/grid_readers.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/exact.h"
#include "core/num/rounding.h"
#include "core/rules/denki_takeoff.h"
#include "core/rules/electrical_cells.h"
#include "core/rules/electrical_rules.h"
#include "core/text/cp932.h"
#include "core/ui/user_interface.h"

namespace ravelo {

using namespace elec;
using namespace suryo;

namespace {

// Fixed load names of the power list, rows 1..10, with their trailing blanks.
const char* const kDoryokuNames[11] = {
    "",
    "給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ     ",
    "雑ﾎﾟﾝﾌﾟ 1             ",
    "汚物ﾎﾟﾝﾌﾟ 2          ",
    "消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基) ",
    "ELV(ﾛｰﾌﾟ式)         ",
    "機械駐車              ",
    "雑ﾎﾟﾝﾌﾟ 3             ",
    "空調機器類           ",
    "その他動力 1         ",
    "その他動力 2         ",
};

void ensureListRows(GridData& g) {
    if (g.rowCount() < 11) g.setRowCount(11);
}

void writeRow(GridData& g, int r, std::string_view kw, std::int64_t n, long double total) {
    put(g, G54_KW, r, std::string(kw));
    putInt(g, G54_Su, r, n);
    putNum(g, G54_KWKei, r, total);
}

// Rows 6 and 7 from the parking spaces (the parking rule totals the list after them).
void writeParking(Project& p) {
    GridData& g = p.MutiMOGrid54;
    ensureListRows(g);
    const int n = ParkingUnits(textInt(p.outline.Et_PKsu));
    writeRow(g, 6, "5.5", n, 5.5L * n);
    writeRow(g, 7, "0.4", 2 * n, 0.4L * n);
}

int legalArea(const Project& p) {
    return textInt(p.outline.Et_HoMen);
}

// Round(num / area), 0 for a legal floor area of 0 or less.
int perArea(std::int64_t num, int area) {
    return area > 0 ? static_cast<int>(roundDiv(num, area)) : 0;
}

// The list's kW in millionths of a kW: unit powers are decimal texts, so the totals, the 4.5 W/m2
// floor and Round(P) are decided on exact decimals (3.7 + 2.2 x 4 is 12.5 and rounds to 12).
constexpr std::int64_t kKwUnit = 1000000;

// The list's total P in millionths of a kW, and for offices the lighting load (kW) that the
// regenerated trunk feeders set from their own sum (housing feeders leave the lighting load alone).
struct ListTotal {
    std::int64_t microKw = 0;
    std::optional<int> feederLightingKW;
};

// Totals the list as SumDoryokuList does.
ListTotal sumDoryokuExact(Project& p, UserInterface& ui) {
    GridData& g = p.MutiMOGrid54;
    std::int64_t s = 0;
    for (int r = 1; r < g.rowCount(); ++r) {
        const std::int64_t total = powerUnitMicroKw(p, r) * powerUnits(p, r);
        putNum(g, G54_KWKei, r, static_cast<long double>(total) / kKwUnit);
        s += total;
    }
    p.DenkiRec.DouYouryou = static_cast<double>(static_cast<long double>(s) / kKwUnit);
    const std::int64_t m = static_cast<std::int64_t>(legalArea(p)) * 4500;  // A x 4.5 / 1000 kW
    const std::int64_t total = m > s ? m : s;
    // The power load as the load estimate reckons it, so that a total of the list derives what the
    // automatic setting derives; a load the user typed stays while it does not move.
    proposeLoad(p, kProposedPowerKW, p.DenkiRec.DouKW, powerLoadKW(legalArea(p), s),
                kPowerListTotalled);
    SetJuhen(p);
    ListTotal result{total, std::nullopt};
    if (p.use() == UseJutaku)
        MakeKansen(p, ui);
    else if (p.use() == UseJimusho)
        result.feederLightingKW = MakeKansenJim(p);
    return result;
}

}  // namespace

bool powerListDerivedAgain(Project& p) {
    GridData& g = p.MutiMOGrid54;
    bool differed = false;
    std::int64_t s = 0;
    for (int r = 1; r < g.rowCount(); ++r) {
        const std::int64_t total = powerUnitMicroKw(p, r) * powerUnits(p, r);
        if (cellScaled(g, G54_KWKei, r, 6) != total) {
            putNum(g, G54_KWKei, r, static_cast<long double>(total) / kKwUnit);
            differed = true;
        }
        s += total;
    }
    // The total is the sum of the rows, whatever the difference (an earlier build kept one within
    // the same whole kW).
    const double sum = static_cast<double>(static_cast<long double>(s) / kKwUnit);
    if (p.DenkiRec.DouYouryou != sum) {
        p.DenkiRec.DouYouryou = sum;
        differed = true;
    }
    return differed;
}

namespace {

// Writes chosen slots into a record's lettered size and unit fields (A, B, ...).
template <std::size_t N>
void putSlots(const std::array<TrSlot, N>& slots, const std::array<int*, N>& sizes,
              const std::array<int*, N>& units) {
    for (std::size_t i = 0; i < N; ++i) {
        *sizes[i] = slots[i].size;
        *units[i] = slots[i].su;
    }
}

void applyTransformers(TDenkiRec& d, int light, int power) {
    putSlots(SelTrans1(light), {&d.Tr1SizeA, &d.Tr1SizeB, &d.Tr1SizeC, &d.Tr1SizeD},
             {&d.Tr1SuA, &d.Tr1SuB, &d.Tr1SuC, &d.Tr1SuD});
    putSlots(SelTrans3(power), {&d.Tr3SizeA, &d.Tr3SizeB, &d.Tr3SizeC, &d.Tr3SizeD},
             {&d.Tr3SuA, &d.Tr3SuB, &d.Tr3SuC, &d.Tr3SuD});
    SelCondensers(d, power);
}

}  // namespace

void SelCondensers(TDenkiRec& d, int power) {
    putSlots(SelSC(power, d.SCAutoAri), {&d.SCSizeA, &d.SCSizeB, &d.SCSizeC},
             {&d.SCSuA, &d.SCSuB, &d.SCSuC});
}

// ---- power-equipment list ----------------------------------------------------------------------

void MakeDoryokuList(Project& p, UserInterface& ui) {
    GridData& g = p.MutiMOGrid54;
    g.setRowCount(11);
    const TKyuhai& k = p.KyuhaiRec;
    for (int r = 1; r <= 10; ++r) put(g, G54_Mei, r, kDoryokuNames[r]);

    setSupplyPumpRow(g, k.Hosiki, k.PumpKw, k.PumpSu, {});

    writeRow(g, 2, "0.4", 2LL * k.YusuiP, 0.4L * 2 * k.YusuiP);
    writeRow(g, 3, "2.2", 2LL * k.OsuiP, 2.2L * 2 * k.OsuiP);

    setFirePumpRow(g, firePumpPowerText(p.XPumpCode, k.XPumpKw), k.CkONai);

    const std::int64_t lifts = p.outline.CmB_ELV == 1 ? textInt(p.outline.Et_EVsu) : 0;
    writeRow(g, 5, "7.5", lifts, 7.5L * lifts);

    // The parking rule also totals the list (receiving decision and trunk feeders included), with
    // rows 8 to 10 as they stand; the list is totalled once more at the end.
    Et_PKsuChange(p, ui);

    if (p.use() == UseJimusho) {
        const GridData& ac = p.MutiMOGrid44;
        std::int64_t w = 0;
        for (int r = 1; r < ac.rowCount(); ++r)
            for (int c : {4, 9, 14})
                w += static_cast<std::int64_t>(cellInt(ac, c + 1, r)) *
                     AirconWatts(cellInt(ac, c, r));
        const std::int64_t kw = ceilDiv(w, 1000);
        const std::int64_t other = ceilDiv(static_cast<std::int64_t>(legalArea(p)) * 10, 1000);
        writeRow(g, 8, std::to_string(kw), 1, static_cast<long double>(kw));
        writeRow(g, 9, std::to_string(other), 1, static_cast<long double>(other));
    } else {
        for (int r : {8, 9}) {
            put(g, G54_KW, r, "0");
            put(g, G54_Su, r, "0");
            put(g, G54_KWKei, r, "0");
        }
    }
    put(g, G54_KW, 10, "0");
    put(g, G54_Su, 10, "0");
    put(g, G54_KWKei, 10, "0");

    SumDoryokuList(p, ui);
}

double SumDoryokuList(Project& p, UserInterface& ui) {
    return static_cast<double>(static_cast<long double>(sumDoryokuExact(p, ui).microKw) / kKwUnit);
}

void Et_EVsuChange(Project& p, UserInterface& ui) {
    GridData& g = p.MutiMOGrid54;
    ensureListRows(g);
    const long double u = LiftKw(textInt(p.outline.Et_Ukai), legalArea(p));
    const std::int64_t n = p.outline.CmB_ELV == 1 ? textInt(p.outline.Et_EVsu) : 0;
    writeRow(g, 5, formatGeneral(u), n, u * n);
    SumDoryokuList(p, ui);
}

void Et_PKsuChange(Project& p, UserInterface& ui) {
    writeParking(p);
    SumDoryokuList(p, ui);
}

// ---- transformers and capacitors ----------------------------------------------------------------

void SelHenatsuki(Project& p, int LightKW, int PowerKW) {
    TDenkiRec& d = p.DenkiRec;
    const bool office = p.use() == UseJimusho;
    const std::array<int, 22> before = receivingChoicesOf(d, office).lineUp;
    applyTransformers(d, LightKW, PowerKW);
    // The slots the user chose stay while the pick for them is the one the user replaced.
    std::array<int, 22> lineUp = receivingChoicesOf(d, office).lineUp;
    keepLineUpByHand(lineUp, before, p.proposals);
    setLineUp(d, lineUp);
}
void SelHenatsuki(TDenkiRec& d, int LightKW, int PowerKW) {
    applyTransformers(d, LightKW, PowerKW);
}

// ---- demand, receiving, service entrance
// ----------------------------------------------------------

void CalcFukaYoryo(Project& p, UserInterface& ui) {
    TDenkiRec& d = p.DenkiRec;
    const int A = legalArea(p);
    std::int64_t W = 0;
    if (p.use() == UseJimusho) {
        const GridData& g52 = p.MutiMOGrid52;
        for (int r = 1; r < g52.rowCount(); ++r) {
            for (int c : {5, 11, 17})
                W += static_cast<std::int64_t>(cellInt(g52, c + 1, r)) *
                     FixtureWatts(cellInt(g52, c, r));
            W += static_cast<std::int64_t>(cellInt(p.MutiMOGrid36, 1, r)) *
                 HeaterWatts(cellInt(p.MutiMOGrid36, 2, r));
            const FloorCols& fc = floorCols(UseJimusho);
            std::int64_t common = 0;
            for (int c : {fc.common, fc.plant, fc.stairs, fc.outside})
                common += cellInt(p.MutiMOGrid2, c, r);
            W += 16 * common;
        }
        W += 150LL * (d.CONsu0 + d.CONsu1);
    } else {
        W = 5LL * A;
    }
    if (W < 1000) W = 1000;
    const int denKW = clampInt32(roundDiv(W, 1000));
    proposeLoad(p, kProposedLightingKW, d.DenKW, denKW, kLoadsEstimated);
    d.DenWm2 = perArea(W, A);

    const ListTotal list = sumDoryokuExact(p, ui);
    // The power load the list's total gave (powerLoadKW), or the user's.
    const int D = d.DouKW;
    d.DouWm2 = D > 0 ? perArea(static_cast<std::int64_t>(D) * 1000, A) : 0;
    // For offices the power-list total has regenerated the trunk feeders, which set the lighting
    // load from their own sum: the total is taken from that load, as the transformers are.
    const int lightKW = list.feederLightingKW.value_or(d.DenKW);
    d.KeiKW = clampInt32(static_cast<std::int64_t>(lightKW) + D);
    if (proposeReceiving(p)) {
        d.QBmVis = d.QBmEna = (d.QBBasyo == 0);
        SelHenatsuki(p, lightKW, D);
    }
}

bool proposeReceiving(Project& p) {
    TDenkiRec& d = p.DenkiRec;
    bool replaced = false;
    d.QBUmu =
        p.proposals.propose(kProposedReceiving, d.QBUmu, receivingProposed(d.KeiKW), replaced);
    d.QBVis = d.QBUmu != 0;
    return d.QBVis;
}

int powerLoadKW(int area, std::int64_t listMicroKw) {
    const std::int64_t A = area;
    // The list's total, at least 4.5 W per m2 of the legal floor area.
    const std::int64_t P = std::max(A * 4500, listMicroKw);
    if (P <= 0) return 0;
    if (A * 5000 > P) return clampInt32(roundDiv(A * 55, 10000));  // under 5 W/m2: 5.5 W/m2
    return clampInt32(roundDiv(P, kKwUnit));
}

std::string loadFieldWords(std::string_view key) {
    return key == kProposedLightingKW ? "電灯負荷 [kw]" : "動力 [kw]";
}

void proposeLoad(Project& p, const char* key, int& field, int proposal, const char* why) {
    bool replaced = false;
    const int was = field;
    field = p.proposals.propose(key, field, proposal, replaced);
    if (!replaced) return;
    p.FeedersReplaced += std::string(p.FeedersReplaced.empty() ? "" : "\n") + "※ 引込・受変電 の " +
                         loadReplacedWords(key, was, field, why);
}

std::string loadReplacedWords(std::string_view key, int was, int now, const char* why) {
    return loadFieldWords(key) + " を「" + std::to_string(was) + "」から「" + std::to_string(now) +
           "」に変えました (" + why + ")。";
}

Proposals loadProposalsOf(const Project& p) {
    Proposals r;
    const TDenkiRec& d = p.DenkiRec;
    const int A = legalArea(p);
    int lighting = 0;
    if (p.use() == UseJimusho) {
        Project work = p;
        work.proposals.forget(kProposedLightingKW);
        work.proposals.forget(kProposedPowerKW);
        lighting = MakeKansenJim(work);
    } else {
        lighting = clampInt32(roundDiv(std::max<std::int64_t>(5LL * A, 1000), 1000));
    }
    std::int64_t s = 0;
    for (int row = 1; row < p.MutiMOGrid54.rowCount(); ++row)
        s += powerUnitMicroKw(p, row) * powerUnits(p, row);
    const int power = powerLoadKW(A, s);
    // What the totals of an earlier build derived are the rules' too: the list's total, at least
    // 4.5 W/m2, and step ⑤'s total of the list as it stands.
    const std::int64_t floored = std::max(static_cast<std::int64_t>(A) * 4500, s);
    const bool powerByRules = d.DouKW == power ||
                              d.DouKW == clampInt32(roundDiv(floored, kKwUnit)) ||
                              d.DouKW == clampInt32(roundDiv(s, kKwUnit));
    r.propose(kProposedLightingKW, std::to_string(lighting));
    r.propose(kProposedPowerKW, std::to_string(powerByRules ? d.DouKW : power));
    return r;
}

void SetJuhen(Project& p) {
    TDenkiRec& d = p.DenkiRec;
    const int A = legalArea(p);
    d.KeiKW = clampInt32(static_cast<std::int64_t>(d.DenKW) + d.DouKW);
    if (d.DenKW > 1) d.DenWm2 = perArea(static_cast<std::int64_t>(d.DenKW) * 1000, A);
    if (d.DouKW > 1) d.DouWm2 = perArea(static_cast<std::int64_t>(d.DouKW) * 1000, A);
    if (proposeReceiving(p)) SelHenatsuki(p, d.DenKW, d.DouKW);
}

namespace {

// Buried length of the entrance: 70 % of the water service length, rounded up.
int buriedLength(const Project& p) {
    int L = p.KyuhaiRec.HikiNaga;
    if (L > 0) L = static_cast<int>(ceilDiv(L * 7LL, 10));
    return L;
}

// Midnight power (kW x units, in tenths of a kW) and contract demand (kVA, rounded per row) of
// the dwelling types of a dwelling-figures grid.
void dwellingDemand(const GridData& g, std::int64_t& smTenths, std::int64_t& sa) {
    smTenths = 0;
    sa = 0;
    for (int r = 1; r < g.rowCount(); ++r) {
        const std::int64_t units = cellCount(g, G51b_Kosu, r);
        smTenths += cellScaled(g, G51b_Sinya, r, 1) * units;
        sa += roundDiv(static_cast<std::int64_t>(contractAmps(g.cell(G51b_Amp, r))) * units, 10);
    }
}

}  // namespace

ServiceEntrance CalcEntrance(const Project& p, const GridData& g51b, int K, int qbUmu) {
    ServiceEntrance e;
    const int L = buriedLength(p);
    if (p.use() == UseJutaku) {
        std::int64_t sm = 0, sa = 0;
        dwellingDemand(g51b, sm, sa);
        const std::int64_t T = roundDiv(sm, 10) + K + sa;
        if (qbUmu == 0 && T <= 120)
            e = {0, 0};
        else if (qbUmu == 0 && T <= 320)
            e = {1, L};
        else
            e = {3, L};
        e.demandKVA = T;
    } else if (p.use() == UseJimusho) {
        if (qbUmu != 0)
            e = {2, L};
        else if (K >= 50)
            e = {1, L};
        else
            e = {0, 0};
    }
    return e;
}

void CalcDentoYoryo(Project& p) {
    TDenkiRec& d = p.DenkiRec;
    const ServiceEntrance e = CalcEntrance(p, p.MutiMOGrid51b, d.KeiKW, d.QBUmu);
    if (p.use() == UseJutaku) {
        d.HikiHou = e.hikiHou;
        d.MaiLen = e.maiLen;
    } else if (p.use() == UseJimusho) {
        d.HikiHou2 = e.hikiHou;
        d.MaiLen2 = e.maiLen;
    }
}

// Default entrance of the electrical defaults (without the building load for housing).
void SetDefaultEntrance(Project& p) {
    TDenkiRec& d = p.DenkiRec;
    const int L = buriedLength(p);
    if (p.use() == UseJutaku) {
        std::int64_t sm = 0, sa = 0;
        dwellingDemand(p.MutiMOGrid51b, sm, sa);
        const std::int64_t T = roundDiv(sm, 10) + sa;
        d.MaiLen = L;
        if (T <= 90) {
            d.HikiHou = 0;
            d.MaiLen = 0;
        } else if (T <= 320) {
            d.HikiHou = 1;
        } else {
            d.HikiHou = 3;
        }
    } else {
        d.MaiLen2 = L;
        if (d.QBUmu == 0) {
            if (d.KeiKW >= 50) {
                d.HikiHou2 = 1;
            } else {
                d.HikiHou2 = 0;
                d.MaiLen2 = 0;
            }
        } else {
            d.HikiHou2 = 2;
        }
    }
}

// ---- fire-alarm detector figures
// ------------------------------------------------------------------

void CalcDenkiKaho(Project& p, int Use) {
    if (Use != 0 && Use != 1) return;
    for (int c = 5; c <= 8; ++c) setQ(p, SuryoKasai2, c, 0);
    setQ(p, SuryoKasai2, 19, 0);
    if (Use == 0) {
        for (int c = 3; c <= 6; ++c) setQ(p, SuryoKasai1, c, 0);
        const GridData& g = p.MutiMOGrid51b;
        int kind = 0;
        for (int r = 1; r < g.rowCount(); ++r) {
            const std::size_t pos =
                bytePos(byteCopy(g.cell(G51b_Madori, r), 1, 2), "5L4L3L2L1L1K管集事店");
            if (pos >= 1 && pos <= 19 && pos % 2 == 1) kind = static_cast<int>((pos - 1) / 2);
            const std::int32_t count = q(p, SuryoYotoSu, kind);
            // A kind without dwellings has no average area (no division by zero).
            const double avg =
                count != 0 ? static_cast<double>(q(p, SuryoYotoMen, kind)) / count : 0.0;
            CountJukoDenki(p, r, kind, avg);
        }
        TDenkiRec& d = p.DenkiRec;
        d.KaSa2J = q(p, SuryoKasai1, 3);
        d.KaTe1J = q(p, SuryoKasai1, 4);
        d.KaTe0J = q(p, SuryoKasai1, 5);
        d.KaTewJ = q(p, SuryoKasai1, 6);
        CalcKahoBan(p);
    } else {
        CalcKahoBanJim(p);
    }
    TDenkiRec& d = p.DenkiRec;
    d.KaSa2 = q(p, SuryoKasai2, 5);
    d.KaTew = q(p, SuryoKasai2, 6);
    d.KaKe2 = q(p, SuryoKasai2, 7);
    d.KaKe3 = q(p, SuryoKasai2, 8);
    d.KaRer = q(p, SuryoKasai2, 19);
}

}  // namespace ravelo
