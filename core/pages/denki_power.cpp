// The electrical page's power list, load figures, receiving decision and service entrance, and its
// trunk-feeder tab with the page's own generators.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/autoset/electrical.h"
#include "core/autoset/kansen_rules.h"
#include "core/model/project.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/pages/denki_page.h"
#include "core/ui/user_interface.h"

namespace ravelo {

namespace {

int roundDiv(long double num, int den) { return den > 0 ? static_cast<int>(roundHalfEven(num / den)) : 0; }

}  // namespace

// ---- power list, loads, receiving -----------------------------------------------------------------

void DenkiPage::MutiMOGrid54SetEditText(int col, int row) {
    if (row < 1 || (col != G54_KW && col != G54_Su)) return;
    const long double u = leadingFloat(g54.cell(G54_KW, row));
    const long double n = leadingInt(g54.cell(G54_Su, row));
    // A row of 2000 kW or more is taken for a slip of the hand: nothing is recomputed.
    if (u * n >= 2000) return;
    SumDoryokuList();
    CalcFukaYoryo();
}

double DenkiPage::SumDoryokuList() {
    long double s = 0;
    for (int r = 1; r < g54.rowCount(); ++r) {
        const long double total = leadingFloat(g54.cell(G54_KW, r)) * leadingInt(g54.cell(G54_Su, r));
        g54.setCell(G54_KWKei, r, formatGeneral(total));
        s += leadingFloat(g54.cell(G54_KWKei, r));
    }
    c.DouYouryou = static_cast<double>(s);
    c.DouKW = static_cast<int>(roundHalfEven(s));
    SetJuhen();
    Regenerate();
    return static_cast<double>(s);
}

// The cubicle from a total load: 50 kW and more installs it with its transformer line-up.
void DenkiPage::receivingFor(int keiKW) {
    if (keiKW >= 50) {
        c.QBUmu = 1;
        c.QBmVis = c.QBmEna = c.QBBasyo == 0;
        c.QBVis = true;
        SelHenatsuki(c, c.DenKW, c.DouKW);
    } else {
        c.QBUmu = 0;
        c.QBVis = false;
    }
}

void DenkiPage::CalcFukaYoryo() {
    const int A = legalArea();
    long long W = (office() ? 53LL : 5LL) * A;
    if (W < 1000) W = 1000;
    c.DenKW = static_cast<int>(roundHalfEven(W / 1000.0L));
    c.DenWm2 = roundDiv(static_cast<long double>(W), A);
    const long double P = SumDoryokuList();
    int D = 0;
    if (P <= 0) {
        c.DouKW = 0;
        c.DouWm2 = 0;
    } else {
        // 4.5 W per m2 for both the test and the value (45 A / 10000 kW).
        const long double floorKW = static_cast<long double>(45LL * A) / 10000.0L;
        D = floorKW > P ? static_cast<int>(roundHalfEven(floorKW)) : static_cast<int>(roundHalfEven(P));
        c.DouKW = D;
        c.DouWm2 = roundDiv(D * 1000.0L, A);
    }
    c.KeiKW = static_cast<int>(roundHalfEven(W / 1000.0L)) + D;
    receivingFor(c.KeiKW);
    CalcDentoYoryo();
}

void DenkiPage::SetJuhen() {
    const int A = legalArea();
    const int d1 = c.DenKW, d2 = c.DouKW;
    c.KeiKW = d1 + d2;
    c.DenWm2 = roundDiv(d1 * 1000.0L, A);
    c.DouWm2 = roundDiv(d2 * 1000.0L, A);
    if (d1 + d2 >= 50) {
        c.QBUmu = 1;
        c.QBVis = true;
        SelHenatsuki(c, d1, d2);
    } else {
        c.QBUmu = 0;
        c.QBVis = false;
    }
}

void DenkiPage::CalcDentoYoryo() {
    const ServiceEntrance e = CalcEntrance(p_, g51b, c.KeiKW, c.QBUmu);
    if (office()) {
        c.HikiHou2 = e.hikiHou;
        c.MaiLen2 = e.maiLen;
    } else {
        c.HikiHou = e.hikiHou;
        c.MaiLen = e.maiLen;
    }
}

void DenkiPage::SaNumDenChange(std::optional<int> value) {
    c.DenKW = value.value_or(0);
    if (value) SetJuhen();
}

void DenkiPage::SaNumDouChange(std::optional<int> value) {
    c.DouKW = value.value_or(0);
    if (value) SetJuhen();
}

void DenkiPage::LaEditDenChange(std::optional<int> value) {
    c.DenWm2 = value.value_or(0);
    c.DenKW = static_cast<int>(roundHalfEven(static_cast<long double>(legalArea()) * c.DenWm2 / 1000.0L));
    if (value) SetJuhen();
}

void DenkiPage::LaEditDouChange(std::optional<int> value) {
    c.DouWm2 = value.value_or(0);
    c.DouKW = static_cast<int>(roundHalfEven(static_cast<long double>(legalArea()) * c.DouWm2 / 1000.0L));
    if (value) SetJuhen();
}

void DenkiPage::SaNumKeiChange(int value) {
    c.KeiKW = value;
    receivingFor(value);
}

void DenkiPage::CmBoxQBChange(int index) {
    c.QBUmu = index;
    if (index != 0) {
        c.QBVis = true;
        SelHenatsuki(c, c.DenKW, c.DouKW);
    } else {
        c.QBVis = false;
    }
    CalcDentoYoryo();
    SetKansenZu();
}

void DenkiPage::CmBoxQBsetChange(int index) {
    c.QBBasyo = index;
    c.QBmVis = c.QBmEna = index == 0;
    Regenerate();
}

void DenkiPage::SaNumQBmChange(int value) {
    c.QBm = value;
    Regenerate();
}

// ---- trunk feeders --------------------------------------------------------------------------------

void DenkiPage::MutiMOGrid51bSetEditText(int col, int row) {
    if (row < 1 || (col != G51b_Amp && col != G51b_Sinya) || office()) return;
    MakeKansen();
    CalcDentoYoryo();
}

void DenkiPage::MutiMOGrid55SelectCell(int, int row) {
    oldKeito = leadingInt(g55.cell(G55_Keito, row));
    oldDrop = static_cast<double>(leadingFloat(g55.cell(G55_Drop, row)));
}

void DenkiPage::MutiMOGrid55SetEditText(int col, int row, const std::string& value) {
    const int v = leadingInt(value);
    if (row < 1 || v < 1) return;
    int kind = GetKansenKind(g55.cell(G55_Name, row));
    auto cell = [&](int cc) { return leadingInt(g55.cell(cc, row)); };
    auto writeDrop = [&](double drop) { g55.setCell(G55_Drop, row, formatFixed(drop, 1)); };
    int red = 0;
    if (!office()) {
        // Dwelling lines are sized to the centre of their load: the storeys of half their panels.
        const long long nh = std::max(1, cell(G55_Men) / 2);
        red = kind == KansenLight ? static_cast<int>(nh * p_.SuryoTbl[SuryoYotoSu][19] / 100) : 0;
    }
    auto sizeRow = [&](int I, int L, int k, int r) {
        const int P = GetKokaRitsu(L - r, k);
        const int size = GetCableSize(k, I, L - r, P);
        g55.setCell(G55_Kaiheiki, row, GetKaiheiki(I));
        g55.setCell(G55_Size, row, std::to_string(size));
        writeDrop(GetDropPercent(k, I, L, size, r));
    };
    switch (col) {
    case G55_Amp:
        if (!office() && kind == KansenLight && p_.ZenDenka == 1) {
            kind = KansenAllElec;
            red = 0;
        }
        sizeRow(v, cell(G55_Len), kind, red);
        break;
    case G55_Size: writeDrop(GetDropPercent(kind, cell(G55_Amp), cell(G55_Len), v, red)); break;
    case G55_Len: writeDrop(GetDropPercent(kind, cell(G55_Amp), v, cell(G55_Size), red)); break;
    case G55_Keito: {
        if (!office()) return;
        const int old = std::max(1, oldKeito);
        const int k = std::max<int>(1, static_cast<int>(roundHalfEven(static_cast<long double>(cell(G55_Men)) * old / v)));
        int I = 0;
        if (kind == KansenLight) I = 5 * k;
        else if (kind == KansenElv || kind == KansenPower) I = static_cast<int>(ceilInt(k * 2.887L / 0.6L));
        g55.setCell(G55_Men, row, std::to_string(k) + (v > 1 ? "×" + std::to_string(v) : std::string()));
        g55.setCell(G55_Amp, row, std::to_string(I));
        sizeRow(I, cell(G55_Len), kind, 0);
        oldKeito = v;
        break;
    }
    default: break;
    }
}

void DenkiPage::Regenerate() {
    if (office()) MakeKansenJim();
    else MakeKansen();
}

void DenkiPage::MakeKansen() {
    KansenJukoInput in = kansenJukoFloors(p_, g51b);
    in.commonKW = c.DenKW;
    in.qbUmu = c.QBUmu;
    in.qbBasyo = c.QBBasyo;
    in.extra = c.QBmVis && c.QBm > 3 ? c.QBm : 0;
    for (int r = 1; r <= 10; ++r) in.powerKW[r] = leadingFloat(g54.cell(G54_KWKei, r));
    in.dwellingOverflowMessage = kMsgDentoOverflow;
    const KansenJukoResult res = MakeKansenJuko(in);
    p_.ZenDenka = res.zenDenka;
    p_.SinyaDen = res.sinyaDen;
    p_.SuryoTbl[SuryoKansen2][20] = static_cast<std::int32_t>(std::clamp<long long>(res.totalKVA, INT32_MIN, INT32_MAX));
    writeKansenRows(g55, res.rows);
    for (const auto& m : res.messages) ui_.showMessage(m);
}

void DenkiPage::MakeKansenJim() {
    if (!office()) return;
    KansenJimInput in = kansenJimFloors(p_, g52);
    in.firePumpKW = leadingFloat(g54.cell(G54_KWKei, 4));
    in.airconKW = leadingFloat(g54.cell(G54_KWKei, 8));
    in.restWithRoundedFirePump = true;
    kansenJimLoadsFrom(in, c);
    const KansenJimLoads loads = KansenJimFloorLoads(in);
    c.DenKW = static_cast<int>(ceilInt(loads.totalLighting * 0.001L));
    if (loads.totalLighting > 2000) SetJuhen();
    kansenJimSupplyFrom(in, c);
    writeKansenRows(g55, KansenJimRows(in, loads));
    SetKansenZu();
}

void DenkiPage::SetKansenZu() {
    if (!office()) kansenZu = KansenZu::Juko;
    else if (c.QBUmu > 0 && c.QBBasyo == 0) kansenZu = KansenZu::QbOut;
    else if (c.QBUmu > 0 && c.QBBasyo == 2) kansenZu = KansenZu::QbRf;
    else kansenZu = KansenZu::QbIn;
}

}  // namespace ravelo
