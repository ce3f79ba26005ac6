// The electrical page's tabs: lighting (dwellings, offices with the lumen panel, common parts),
// telephone / TV / LAN, intercom, fire alarm and emergency alarm, and the capacitors.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/autoset/electrical.h"
#include "core/model/floor_columns.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/pages/denki_page.h"

namespace ravelo {

namespace {

// A cell holding nothing or a single space counts as no fixture; MutiMOGrid53GetEditText zeroes
// the count beside such a cell.
bool emptyFixture(const std::string& s) {
    return s.empty() || s == " ";
}

// A percentage as a fraction with two decimals ("%1.2f" of U / 100): 65 -> "0.65".
std::string fraction2(int percent) {
    // Integer division splits the percent into whole and hundredths: 65 gives "0.65", 165 gives
    // "1.65", 5 gives "0.05". A negative percent is shown as "0.00".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d.%02d", percent / 100, percent % 100);
    return percent < 0 ? std::string("0.00") : std::string(buf);
}

// A decimal text in hundredths (the lumen panel's two-decimal edits): "0.65" -> 65.
int hundredths(const std::string& text) {
    // This reverses fraction2, so the U and M fields of the lumen panel read back in the same
    // hundredths: "0.65" gives 65, "1.2" gives 120.
    return static_cast<int>(leadingScaled(text, 2));
}

// Round(a / v), halves to even, in whole numbers; 0 when v < 1.
int perOutlet(long long a, long long v) {
    // The quotient is rounded half to even. For 250 / 4, q is 62 and twice the remainder (4)
    // equals v, so q stays at 62 because it is even. For 350 / 100, q is 3 and odd, so it becomes
    // 4.
    if (v < 1) return 0;
    long long q = a / v;
    const long long r2 = 2 * (a % v);
    if (r2 > v || (r2 == v && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

}  // namespace

// ---- lighting -----------------------------------------------------------------------------------

int DenkiPage::pickModeAt(DenkiGrid g, int col, int row) const {
    // The result is the picker a cell opens (51, 52 or 53), or 0 for none. The header row never
    // opens one.
    if (row < 1) return 0;
    switch (g) {
        case DenkiGrid::G51:
            return (col >= 2 && col <= 5) || (col >= 7 && col <= 9) ? 51 : 0;
        case DenkiGrid::G52:
            // Only the fixture columns 5, 11 and 17 open the picker, and only while the room count
            // three columns to the left (2, 8 or 14) is positive.
            if (col != 5 && col != 11 && col != 17) return 0;
            return leadingInt(g52.cell(col - 3, row)) > 0 ? 52 : 0;
        case DenkiGrid::G53: {
            if (col == 1 || col == 3) return 53;
            // The outdoor lights go on the ground-floor row, the row after the floors below ground.
            const int outdoorRow = leadingInt(p_.outline.Et_Gkai) + 1;
            // With Et_Gkai "2", the outdoor columns 5 and 7 pick only on row 3. Columns 1 and 3
            // pick on any row.
            return (col == 5 || col == 7) && row == outdoorRow ? 53 : 0;
        }
        default:
            return 0;
    }
}

void DenkiPage::pickedIntoGrid(DenkiGrid g, int col, int row,
                               const std::optional<std::string>& name) {
    if (name) grid(g).setCell(col, row, *name);
    // The group is recounted even when no name was picked. col - 4 maps fixture columns 5, 11 and
    // 17 to the group starts 1, 7 and 13 that countGroup accepts.
    if (g == DenkiGrid::G52) countGroup(col - 4, row);
}

void DenkiPage::pickedIntoEdit(int mode, const std::optional<std::string>& name) {
    // A cancelled pick leaves every edit as it was. Modes other than the four listed are ignored.
    if (!name) return;
    switch (mode) {
        case 521:
            c.LightS1 = *name;
            break;
        case 522:
            c.LightS2 = *name;
            break;
        case 531:
            c.LightSK1 = *name;
            break;
        case 532:
            c.LightSK2 = *name;
            break;
        default:
            break;
    }
}

// The lumen count of one office room group, shown on the lumen panel.
int DenkiPage::lumenCount(const std::string& fixture, int col, int row) {
    const ShomeiResult r = CalcShomeiBlock(p_, g52, fixture, col, row);
    // Column 5 is group 0, column 11 is group 1, and any other column is group 2. This index
    // selects the room-type column of the office floor table used in the label.
    const int u = col == 5 ? 0 : col == 11 ? 1 : 2;
    lumen.visible = true;
    // The panel's target is the count cell just right of the fixture. SaNum_menChange writes there
    // later, so only the three fixture columns set it.
    if (col == 5 || col == 11 || col == 17) {
        lumen.col = col + 1;
        lumen.row = row;
    }
    const GridData& g2 = p_.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);
    const int E = leadingInt(g52.cell(col - 1, row));
    lumen.label51 = g2.cell(fc.floor, row) + " " + g2.cell(fc.type[u], row) + ": " +
                    std::to_string(r.perRoom) + " [台/1室] ＝ 照度:" + std::to_string(E) +
                    "Lx × 面積:";
    lumen.label52 = "m2 ÷ 光束:";
    lumen.label53 = "Lm ÷ 照明率(" + r.letter + "):";
    lumen.label54 = " ÷ 保守率:";
    lumen.men = std::to_string(r.areaPerRoom);
    lumen.lm = std::to_string(r.lumens);
    lumen.U = fraction2(r.utilisation);
    lumen.M = fraction2(r.maintenance);
    return r.perRoom;
}

void DenkiPage::countGroup(int b, int row) {
    // b is a group's first column. Rooms are at b+1 and the fixture at b+4, and the count goes to
    // b+5. For example, 3 rooms at 4 fixtures per room give "12", multiplied in long long. A group
    // with no rooms is left untouched.
    if (b != 1 && b != 7 && b != 13) return;
    const int rooms = leadingInt(g52.cell(b + 1, row));
    if (rooms <= 0) return;
    const int per = lumenCount(g52.cell(b + 4, row), b + 4, row);
    g52.setCell(b + 5, row, std::to_string(static_cast<long long>(rooms) * per));
    // Every recount rebuilds the office trunk feeders, since the lighting count feeds their loads.
    MakeKansenJim();
}

void DenkiPage::MutiMOGrid52CheckCellClick(int col, int row) {
    // Check columns 3, 9 and 15 belong to the groups starting at 1, 7 and 13.
    if (row >= 1 && (col == 3 || col == 9 || col == 15)) countGroup(col - 2, row);
}

void DenkiPage::MutiMOGrid52SetEditText(int col, int row) {
    // Any edit drops the panel's target, so an area typed on the panel writes nothing until a
    // fixture is counted again.
    lumen.col = 0;
    lumen.row = 0;
    if (row >= 1 && (col == 4 || col == 10 || col == 16)) countGroup(col - 3, row);
}

void DenkiPage::BtnS1Click() {
    // Only rows whose room count in column 2 is positive get the fixture. Each recount regenerates
    // the feeders, so they are rebuilt once per such row.
    for (int r = 1; r < g52.rowCount(); ++r) {
        if (leadingInt(g52.cell(2, r)) <= 0) continue;
        g52.setCell(5, r, c.LightS1);
        countGroup(1, r);
    }
}

void DenkiPage::BtnS2Click() {
    for (int r = 1; r < g52.rowCount(); ++r) {
        if (leadingInt(g52.cell(8, r)) <= 0) continue;
        g52.setCell(11, r, c.LightS2);
        countGroup(7, r);
    }
}

void DenkiPage::BtnSK1Click() {
    // The common-part fixture is written to every row without a recount.
    for (int r = 1; r < g53.rowCount(); ++r) g53.setCell(1, r, c.LightSK1);
}

void DenkiPage::BtnSK2Click() {
    for (int r = 1; r < g53.rowCount(); ++r) g53.setCell(3, r, c.LightSK2);
}

void DenkiPage::Chk_WHMClick(bool ticked) {
    c.WHM = ticked;
    // The change flag is raised only when the tick differs from the saved record.
    if (ticked != p_.DenkiRec.WHM) SetHenkoAri();
}

void DenkiPage::MutiMOGrid53GetEditText(int col, int row) {
    if (row >= 1 && (col == 1 || col == 3 || col == 5 || col == 7) &&
        emptyFixture(g53.cell(col, row)))
        g53.setCell(col + 1, row, "0");
}

// col is the count column. Rooms are at col-4 and illuminance at col-2, matching the cells
// lumenCount reads. Any zero or negative factor makes the count per room 0, so the cell shows 0.
void DenkiPage::SaNum_menChange() {
    const int col = lumen.col, row = lumen.row;
    if (col <= 0 || row <= 0) return;
    const long long a = leadingInt(lumen.men);
    const long long n = leadingInt(g52.cell(col - 4, row));
    const long long E = leadingInt(g52.cell(col - 2, row));
    const int lm = leadingInt(lumen.lm);
    const int U = hundredths(lumen.U);
    const int M = hundredths(lumen.M);
    const int N = a > 0 && n > 0 && lm > 0 && U > 0 && M > 0 ? LumenCount(a, E, U, M, lm) : 0;
    lumen.label51 = g52.cell(0, row) + " " + g52.cell(col - 5, row) + ": " + std::to_string(N) +
                    " [台/1室] ＝ 照度:" + std::to_string(E) + "Lx × 面積:";
    g52.setCell(col, row, std::to_string(N * n));
}

// ---- telephone, TV, LAN
// ---------------------------------------------------------------------------

int& DenkiPage::outlet(OutletEdit e) {
    // Each edit maps to exactly one field of the page record.
    switch (e) {
        case OutletEdit::TEL0:
            return c.TELsu0;
        case OutletEdit::TsuP0:
            return c.TsuP0;
        case OutletEdit::CON0:
            return c.CONsu0;
        case OutletEdit::CsuP0:
            return c.CsuP0;
        case OutletEdit::TEL1:
            return c.TELsu1;
        case OutletEdit::TsuP1:
            return c.TsuP1;
        case OutletEdit::CON1:
            return c.CONsu1;
        case OutletEdit::CsuP1:
            return c.CsuP1;
        case OutletEdit::LAN1:
            return c.LANsu1;
        case OutletEdit::LsuP1:
            return c.LsuP1;
        case OutletEdit::TEL2:
            return c.TELsu2;
        case OutletEdit::TsuP2:
            return c.TsuP2;
        case OutletEdit::CON2:
            return c.CONsu2;
        case OutletEdit::CsuP2:
            return c.CsuP2;
        case OutletEdit::LAN2:
            return c.LANsu2;
        case OutletEdit::LsuP2:
            return c.LsuP2;
        case OutletEdit::TV:
            return c.TVsu;
        case OutletEdit::TVsuP:
            return c.TVsuP;
    }
    // This is reached only for a value outside the enumeration.
    return c.TVsu;
}

void DenkiPage::outletTyped(OutletEdit e, int value) {
    using O = OutletEdit;
    outlet(e) = value;
    // The partner is the area divided by the typed value, rounded half to even. A count gives the
    // area per outlet, and an area per outlet gives the count. For example, 250 m² with 4 outlets
    // gives 62.
    const int partner = perOutlet(legalArea(), value);
    bool sockets = false;
    auto set = [&](std::initializer_list<O> edits) {
        for (O o : edits) outlet(o) = partner;
    };
    switch (e) {
        case O::TEL0:
            set({O::TsuP0});
            break;
        case O::TsuP0:
            set({O::TEL0});
            break;
        case O::CON0:
            set({O::CsuP0});
            sockets = true;
            break;
        case O::CsuP0:
            set({O::CON0});
            sockets = true;
            break;
        // An edit to either floor range writes its partner into both ranges 1 and 2 alike.
        case O::TEL1:
        case O::TEL2:
            set({O::TsuP1, O::TsuP2});
            break;
        case O::TsuP1:
        case O::TsuP2:
            set({O::TEL1, O::TEL2});
            break;
        case O::CON1:
        case O::CON2:
            set({O::CsuP1, O::CsuP2});
            sockets = true;
            break;
        case O::CsuP1:
        case O::CsuP2:
            set({O::CON1, O::CON2});
            sockets = true;
            break;
        case O::LAN1:
        case O::LAN2:
            set({O::LsuP1, O::LsuP2});
            break;
        case O::LsuP1:
        case O::LsuP2:
            set({O::LAN1, O::LAN2});
            break;
        case O::TV:
            set({O::TVsuP});
            break;
        case O::TVsuP:
            set({O::TV});
            break;
    }
    // Only socket edits on an office change feeder loads, so only they regenerate the feeders.
    if (sockets && office()) MakeKansenJim();
}

void DenkiPage::ComBoxANTChange(int index) {
    c.TVJusin = index;
    c.AntVis = index == 0;
}

void DenkiPage::antennaClick(int which, bool ticked) {
    if (which < 0 || which > 2) return;
    // A pointer-to-member table maps which = 0, 1, 2 to the VU, BS and CS flags. The radio mirror
    // keeps the same index.
    bool TDenkiRec::*f[3] = {&TDenkiRec::AntVU, &TDenkiRec::AntBS, &TDenkiRec::AntCS};
    c.*f[which] = ticked;
    antennaRadios[static_cast<std::size_t>(which)] = ticked;
}

void DenkiPage::ComBoxTelConChange(int index) {
    outletPanel(index);
    if (office()) MakeKansenJim();
}

void DenkiPage::outletPanel(int index) {
    c.TelCon = index;
    // The wall, floor and OA panels are shown one at a time by index. The floor panel's position
    // is fixed whatever the index.
    c.KabeVis = index == 0;
    c.FLRVis = index == 1;
    c.OAVis = index == 2;
    c.FLRLeft = 67;
    c.FLRTop = 63;
}

void DenkiPage::ComBoxHaniChange(int index) {
    c.OAHani = index;
    // Index 0 empties range 2. Index 1 fills it with the fixture count summed over every floor of
    // the floor table, and the area per outlet from that total. Any other index leaves the fields
    // as they stand.
    if (index == 0) {
        c.TELsu2 = c.TsuP2 = c.CONsu2 = c.CsuP2 = c.LANsu2 = c.LsuP2 = 0;
    } else if (index == 1) {
        long long n = 0;
        const GridData& g2 = p_.MutiMOGrid2;
        for (int r = 1; r < g2.rowCount(); ++r) {
            int tv = 0, sockets = 0, phones = 0;
            n += CountFloorKigu(p_, r, c.TelCon, tv, sockets, phones);
        }
        const int per = n > 0 ? perOutlet(legalArea(), n) : 0;
        c.TELsu2 = c.CONsu2 = c.LANsu2 = static_cast<int>(n);
        c.TsuP2 = c.CsuP2 = c.LsuP2 = per;
    }
}

// ---- intercom
// -------------------------------------------------------------------------------------

void DenkiPage::ChkBoxMonClick(bool ticked) {
    c.IhMon = ticked;
    monitorRadiosEnabled = ticked;
}

// Showing the tab writes nothing: a function that does not apply to the system shown is shown
// unticked (TDenkiRec::effectiveIhJoo, effectiveIhMon) and the controls are enabled as the system
// allows.
void DenkiPage::TabSheet62Show() {
    // The system is read back from the saved record each time the tab is shown, discarding an
    // unsaved change to it.
    c.Ihon = p_.DenkiRec.Ihon;
    const bool intercom = c.Ihon != 0;
    panelISpecEnabled = intercom;
    chkBoxMonEnabled = intercom;
    monitorRadiosEnabled = c.effectiveIhMon();
}

void DenkiPage::ComBoxIhonChange(int index) {
    c.Ihon = index;
    // With no intercom, every function is unticked, its controls are disabled, and its work item
    // is cleared.
    if (index == 0) {
        c.IhJoo = false;
        ChkBoxMonClick(false);
        chkBoxMonEnabled = false;
        monitorRadiosEnabled = false;
        panelISpecEnabled = false;
        clickWorkItem(WorkItem::Ihone, false);
        return;
    }
    panelISpecEnabled = true;
    chkBoxMonEnabled = true;
    // System 1 ticks the monitor only for non-office buildings but enables its radios either way.
    // Other systems untick it, which also disables the radios.
    if (index == 1) {
        c.IhJoo = true;
        ChkBoxMonClick(!office());
        monitorRadiosEnabled = true;
    } else {
        c.IhJoo = false;
        ChkBoxMonClick(false);
    }
}

// ---- fire alarm, emergency alarm, capacitors
// -------------------------------------------------------

void DenkiPage::RadioGrpSyuClick(int index) {
    // The counts follow the panels and receiver the page shows, on a copy of the project, so that
    // the take-off cells of the project are left to the engines. A count that cannot be computed
    // leaves the choice and the counts as they were.
    Project work = p_;
    work.DenkiRec.KanSyu = index;
    work.MutiMOGridKaho = gKaho;
    work.MutiMOGrid51b = g51b;
    work.DenkiRec.SogoSu = c.SogoSu;
    work.DenkiRec.KahoJuki = c.KahoJuki;
    // The choice and the counts are assigned only after the computation succeeds, so a failure
    // leaves the page and the project as they were.
    try {
        CalcDenkiKaho(work, office() ? 1 : 0);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("感知器の数を計算できませんでした。\n") + e.what());
    }
    c.KanSyu = index;
    p_.DenkiRec.KanSyu = index;
    const TDenkiRec& d = work.DenkiRec;
    c.KaSa2J = d.KaSa2J;
    c.KaTe1J = d.KaTe1J;
    c.KaTe0J = d.KaTe0J;
    c.KaTewJ = d.KaTewJ;
    c.KaSa2 = d.KaSa2;
    c.KaTew = d.KaTew;
    c.KaKe2 = d.KaKe2;
    c.KaKe3 = d.KaKe3;
    c.KaRer = d.KaRer;
    SetHenkoAri();
}

namespace {

// The receiver for L lines: the smallest class-1 receiver with at least L lines.
int receiverFor(long long L) {
    // L is called with the alarm total plus 10. A total of 0 gives L = 10 and receiver 4, 5 gives
    // L = 15 and receiver 5, and 80 gives L = 90 and receiver 12. Anything above 90 gives 13.
    if (L == 0) return 0;
    if (L == 1) return 1;
    if (L == 3) return 2;
    if (L == 5) return 3;
    if (L >= 6 && L <= 90) return 4 + static_cast<int>((L - 1) / 10);
    return 13;
}

int alarmUnitFor(long long n) {
    // Zero to five alarm points map to the classes 0 to 3, and six or more map to 4.
    if (n == 0) return 0;
    if (n == 1) return 1;
    if (n == 2 || n == 3) return 2;
    if (n == 4 || n == 5) return 3;
    return 4;
}

}  // namespace

void DenkiPage::MutiMOGridKahoSetEditText() {
    long long n = 0;
    for (int r = 1; r < gKaho.rowCount(); ++r) n += leadingInt(gKaho.cell(GKaho_Sogo, r));
    // The sum is clamped only for the int fields. The receiver is chosen from the unclamped total.
    const int total = static_cast<int>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
    c.SogoSu = total;
    c.KahoJuki = receiverFor(n + 10);
    c.KeihoMen = total;
    c.KeihoKind = alarmUnitFor(n);
}

long long DenkiPage::threePhaseKva() const {
    // Each of the four three-phase slots adds its size in kVA times its count, in long long so a
    // large count cannot overflow.
    return static_cast<long long>(Tr3SizeKva(c.Tr3SizeA)) * c.Tr3SuA +
           static_cast<long long>(Tr3SizeKva(c.Tr3SizeB)) * c.Tr3SuB +
           static_cast<long long>(Tr3SizeKva(c.Tr3SizeC)) * c.Tr3SuC +
           static_cast<long long>(Tr3SizeKva(c.Tr3SizeD)) * c.Tr3SuD;
}

void DenkiPage::RBtn_navClick() {
    const long long T = threePhaseKva();
    byRule(
        [&] {
            // The capacity is clamped to the int the rule takes.
            SelCondensers(c, static_cast<int>(std::min<long long>(T, INT32_MAX)));
            // Only line-up entries 16 to 21, the capacitors, are candidates for keeping the user's
            // own slots. The true argument makes the notice name the three-phase capacity as the
            // reason.
            picked_ = {16, 22};
        },
        true);
}

}  // namespace ravelo
