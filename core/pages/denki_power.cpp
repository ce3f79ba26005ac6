// The electrical page's power list, load figures, receiving decision and service entrance, and its
// trunk-feeder tab with the page's own generators.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/autoset/electrical.h"
#include "core/autoset/kansen_rules.h"
#include "core/autoset/typing_limits.h"
#include "core/model/project.h"
#include "core/model/receiving_text.h"
#include "core/model/value_limits.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/pages/denki_page.h"
#include "core/ui/user_interface.h"

namespace ravelo {

namespace {

// Where the capacitors begin in ReceivingChoices::lineUp: the transformers come before them.
constexpr std::ptrdiff_t kCapacitorsFirst = 16;

// Round(num / area), halves to even; 0 without an area.
int perArea(std::int64_t num, int area) {
    return area > 0 ? static_cast<int>(roundDiv(num, area)) : 0;
}

constexpr std::int64_t kMicroKw = 1000000;

// The sum of the list's column 3 as its texts read, in millionths of a kW.
std::int64_t listTotalMicroKw(const GridData& g54) {
    __int128 s = 0;
    for (int r = 1; r < g54.rowCount(); ++r) s += leadingScaled(g54.cell(G54_KWKei, r), 6);
    return static_cast<std::int64_t>(std::clamp<__int128>(s, INT64_MIN, INT64_MAX));
}

}  // namespace

// ---- power list, loads, receiving
// -----------------------------------------------------------------

void DenkiPage::MutiMOGrid54SetEditText(int col, int row) {
    if (row < 1 || (col != G54_KW && col != G54_Su)) return;
    const std::int64_t u = leadingScaled(g54.cell(G54_KW, row), 6);
    const std::int64_t n = leadingInt(g54.cell(G54_Su, row));
    // A row of 2000 kW or more is not computed (typing refuses what would make one: a row the
    // rules wrote so stands as written).
    if (static_cast<__int128>(u) * n >= kPowerRowComputedBelowKw * kMicroKw) return;
    SumDoryokuList();
    CalcFukaYoryo();
}

std::int64_t DenkiPage::cellMax(ProjectGrid grid, const GridData& g, int col, int row) const {
    // A feeder's value is bounded by the row it is computed from: the row before the edit.
    if (grid == &Project::MutiMOGrid55 && feederEdit_ && feederEdit_->row == row)
        return gridCellMax(p_, grid, feedersBeforeEdit(g), col, row, &c);
    return gridCellMax(p_, grid, g, col, row, &c);
}

std::int64_t DenkiPage::powerUnitsMax(int row) const {
    return cellMax(&Project::MutiMOGrid54, g54, G54_Su, row);
}

std::string DenkiPage::powerListRefusal(int col, int row, std::string_view text) const {
    if (col == G54_KW && (row == kSupplyPumpRow || row == kFirePumpRow)) {
        if (std::string refusal = pumpRowRefusal(row, p_.KyuhaiRec, text); !refusal.empty())
            return refusal;
    }
    return ::ravelo::powerListRefusal(g54, col, row, text);
}

std::int64_t DenkiPage::fieldMax(DenkiValue v) const {
    return denkiValueMax(p_, v);
}

double DenkiPage::SumDoryokuList() {
    return totalPowerList().kw;
}

DenkiPage::PowerListTotal DenkiPage::totalPowerList() {
    // Unit power x units in millionths of a kW, so the sum of decimal texts rounds where it lies
    // (3.5 + 0.4 + 2.2 + 0.4 is 6.5 kW and rounds to 6).
    for (int r = 1; r < g54.rowCount(); ++r) {
        const __int128 total = static_cast<__int128>(leadingScaled(g54.cell(G54_KW, r), 6)) *
                               leadingInt(g54.cell(G54_Su, r));
        g54.setCell(G54_KWKei, r, formatGeneral(static_cast<long double>(total) / kMicroKw));
    }
    const std::int64_t s = listTotalMicroKw(g54);
    const double S = static_cast<double>(static_cast<long double>(s) / kMicroKw);
    c.DouYouryou = S;
    // The power load as the automatic setting and every total of the list reckon it (a load too
    // large for the record is kept at its largest value: the breakdown run names it).
    proposeLoad(kProposedPowerKW, c.DouKW, powerLoadKW(legalArea(), s));
    SetJuhen();
    return {S, Regenerate()};
}

// The cubicle from a total load: 50 kW and more installs it with its transformer line-up for the
// lighting load `lightKW` and the power load.
void DenkiPage::receivingFor(int lightKW, int keiKW) {
    byRule([&] {
        if (proposeReceiving(keiKW)) {
            c.QBmVis = c.QBmEna = c.QBBasyo == 0;
            pickLineUp(lightKW, c.DouKW);
        }
    });
}

bool DenkiPage::proposeReceiving(int keiKW) {
    bool replaced = false;
    c.QBUmu = proposed.propose(kProposedReceiving, c.QBUmu, receivingProposed(keiKW), replaced);
    c.QBVis = c.QBUmu != 0;
    return c.QBVis;
}

void DenkiPage::CalcFukaYoryo() {
    const int A = legalArea();
    long long W = (office() ? 53LL : 5LL) * A;
    if (W < 1000) W = 1000;
    const int lightKW = static_cast<int>(roundDiv(W, 1000));
    // For offices the power-list total regenerates the trunk feeders, which propose the lighting
    // load from their own sum: a load the user typed is theirs to keep or replace.
    if (!office() || !proposed.isUsers(kProposedLightingKW, c.DenKW))
        proposeLoad(kProposedLightingKW, c.DenKW, lightKW);
    c.DenWm2 = perArea(W, A);
    const PowerListTotal list = totalPowerList();
    // The power load the list's total gave (powerLoadKW), or the user's.
    const int D = c.DouKW;
    c.DouWm2 = D > 0 ? perArea(D * 1000LL, A) : 0;
    const int light = list.feederLightingKW.value_or(c.DenKW);
    c.KeiKW = clampInt32(static_cast<std::int64_t>(light) + D);
    receivingFor(light, c.KeiKW);
    CalcDentoYoryo();
}

void DenkiPage::SetJuhen() {
    const int A = legalArea();
    const int d1 = c.DenKW, d2 = c.DouKW;
    c.KeiKW = clampInt32(static_cast<std::int64_t>(d1) + d2);
    c.DenWm2 = perArea(d1 * 1000LL, A);
    c.DouWm2 = perArea(d2 * 1000LL, A);
    byRule([&] {
        if (proposeReceiving(c.KeiKW)) pickLineUp(d1, d2);
    });
}

void DenkiPage::CalcDentoYoryo() {
    byRule([&] {
        const ServiceEntrance e = CalcEntrance(p_, g51b, c.KeiKW, c.QBUmu);
        if (office()) {
            c.HikiHou2 = e.hikiHou;
            c.MaiLen2 = e.maiLen;
        } else {
            c.HikiHou = e.hikiHou;
            c.MaiLen = e.maiLen;
        }
    });
}

void DenkiPage::SaNumDenChange(int value) {
    c.DenKW = value;
    SetJuhen();
}

void DenkiPage::SaNumDouChange(int value) {
    c.DouKW = value;
    SetJuhen();
}

void DenkiPage::LaEditDenChange(int value) {
    c.DenWm2 = value;
    c.DenKW = clampInt32(roundDiv(static_cast<std::int64_t>(legalArea()) * c.DenWm2, 1000));
    SetJuhen();
}

void DenkiPage::LaEditDouChange(int value) {
    c.DouWm2 = value;
    c.DouKW = clampInt32(roundDiv(static_cast<std::int64_t>(legalArea()) * c.DouWm2, 1000));
    SetJuhen();
}

void DenkiPage::SaNumKeiChange(int value) {
    c.KeiKW = value;
    receivingFor(c.DenKW, value);
}

void DenkiPage::CmBoxQBChange(int index) {
    c.QBUmu = index;
    // The user's choice is told from the rules' proposal for the total as it stands.
    proposed.propose(kProposedReceiving, std::to_string(receivingProposed(c.KeiKW)));
    chosen(ReceivingItem::Cubicle);
    if (index != 0) {
        c.QBVis = true;
        byRule([&] { pickLineUp(c.DenKW, c.DouKW); });
    } else {
        c.QBVis = false;
    }
    CalcDentoYoryo();
    SetKansenZu();
}

void DenkiPage::entranceChosen(int index) {
    (office() ? c.HikiHou2 : c.HikiHou) = index;
    chosen(ReceivingItem::Entrance);
}

void DenkiPage::buriedLengthTyped(int value) {
    (office() ? c.MaiLen2 : c.MaiLen) = value;
    chosen(ReceivingItem::Buried);
}

int* DenkiPage::lineUpField(int kind, int slot, bool size) {
    int* sizes[3][4] = {{&c.Tr1SizeA, &c.Tr1SizeB, &c.Tr1SizeC, &c.Tr1SizeD},
                        {&c.Tr3SizeA, &c.Tr3SizeB, &c.Tr3SizeC, &c.Tr3SizeD},
                        {&c.SCSizeA, &c.SCSizeB, &c.SCSizeC, nullptr}};
    int* units[3][4] = {{&c.Tr1SuA, &c.Tr1SuB, &c.Tr1SuC, &c.Tr1SuD},
                        {&c.Tr3SuA, &c.Tr3SuB, &c.Tr3SuC, &c.Tr3SuD},
                        {&c.SCSuA, &c.SCSuB, &c.SCSuC, nullptr}};
    if (kind < 0 || kind > 2 || slot < 0 || slot > 3) return nullptr;
    return (size ? sizes : units)[kind][slot];
}

void DenkiPage::lineUpChosen(int kind, int slot, bool size, int value) {
    int* field = lineUpField(kind, slot, size);
    if (!field) return;
    *field = value;
    chosen(ReceivingItem::LineUp);
    const LineUpSlot& s = kLineUpSlots[kind];
    const std::size_t sizeAt = static_cast<std::size_t>(s.first + slot);
    const std::size_t unitsAt = sizeAt + static_cast<std::size_t>(s.count);
    const std::array<int, 22> pick = lineUpPick();
    lineUpSlotProposed(proposed, sizeAt, unitsAt, pick[sizeAt], pick[unitsAt]);
}

int& DenkiPage::lineUpEntry(std::size_t index) {
    for (int kind = 0; kind < 3; ++kind) {
        const LineUpSlot& s = kLineUpSlots[kind];
        const std::size_t first = static_cast<std::size_t>(s.first);
        const std::size_t count = static_cast<std::size_t>(s.count);
        if (index >= first && index < first + 2 * count) {
            const bool size = index < first + count;
            return *lineUpField(kind, static_cast<int>((index - first) % count), size);
        }
    }
    throw std::out_of_range("line-up entry");
}

std::array<int, 22> DenkiPage::lineUpPick() const {
    TDenkiRec d = c;
    SelHenatsuki(d, c.DenKW, c.DouKW);
    return receivingChoicesOf(d, office()).lineUp;
}

void DenkiPage::pickLineUp(int lightKW, int powerKW) {
    SelHenatsuki(c, lightKW, powerKW);
    picked_ = {0, 22};
}

void DenkiPage::keepSlotsByHand(const std::array<int, 22>& before) {
    if (!picked_) return;
    std::array<int, 22> lineUp = receivingChoicesOf(c, office()).lineUp;
    keepLineUpByHand(lineUp, before, proposed, picked_->first, picked_->second);
    setLineUp(c, lineUp);
}

// ---- what the rules changed of the receiving choices
// ----------------------------------------------

void DenkiPage::userAction(const std::function<void()>& action) {
    struct Ended {
        DenkiPage& page;
        ~Ended() { page.actionStart_.reset(); }
    } ended{*this};
    actionStart_ = receivingChoicesOf(c, office());
    actionRuleChanged_ = false;
    // What the feeders are made from as the action finds it: an action that changes none of it
    // (a tab shown, a feeder typed) leaves the list as it is.
    const TDenkiRec record = c;
    const GridData figures = g51b, lighting = g52, power = g54;
    action();
    if (c != record || g51b != figures || g52 != lighting || g54 != power) feedersFollow();
}

void DenkiPage::byRule(const std::function<void()>& rule, bool capacitorsByCapacity) {
    const ReceivingChoices before = receivingChoicesOf(c, office());
    picked_.reset();
    rule();
    keepSlotsByHand(before.lineUp);
    picked_.reset();
    const ReceivingChoices after = receivingChoicesOf(c, office());
    if (after == before) return;
    if (!std::equal(after.lineUp.begin() + kCapacitorsFirst, after.lineUp.end(),
                    before.lineUp.begin() + kCapacitorsFirst))
        capacitorsByCapacity_ = capacitorsByCapacity;
    // Outside a user action each rule is one of its own.
    if (!actionStart_) {
        choicesBeforeRules_ = before;
        changedElsewhere_ = false;
    } else if (!actionRuleChanged_) {
        choicesBeforeRules_ = actionStart_;
        changedElsewhere_ = false;
    }
    actionRuleChanged_ = true;
}

void DenkiPage::chosen(ReceivingItem item) {
    const ReceivingChoices now = receivingChoicesOf(c, office());
    for (std::optional<ReceivingChoices>* kept : {&choicesBeforeRules_, &actionStart_}) {
        if (!*kept) continue;
        ReceivingChoices& k = **kept;
        switch (item) {
            case ReceivingItem::Cubicle:
                k.qbUmu = now.qbUmu;
                break;
            case ReceivingItem::Entrance:
                k.hikiHou = now.hikiHou;
                break;
            case ReceivingItem::Buried:
                k.maiLen = now.maiLen;
                break;
            case ReceivingItem::LineUp:
                k.lineUp = now.lineUp;
                break;
        }
    }
}

std::string DenkiPage::receivingNotice() const {
    const ReceivingChoices now = receivingChoicesOf(c, office());
    const ReceivingChoices& was = choicesBeforeRules_ ? *choicesBeforeRules_ : now;
    const std::string total = "合計 [kw] が " + std::to_string(c.KeiKW) + " kW";
    std::string notice;
    auto line = [&notice](const std::string& text) {
        notice += (notice.empty() ? "" : "\n") + std::string("※ ") + text;
    };
    if (now.qbUmu != was.qbUmu)
        line("受変電設備の有無を「" + itemText(kCubicleItems, was.qbUmu) + "」から「" +
             itemText(kCubicleItems, now.qbUmu) + "」に変えました (" + total +
             (now.qbUmu != 0 ? " で 50 kW 以上のため)。" : " で 50 kW 未満のため)。"));
    // A buried length that an entrance kind brings or takes away (an overhead entrance has none)
    // is said with the kind; another is 70 % of step ③'s water service length.
    const bool kindChanged = now.hikiHou != was.hikiHou;
    const bool lengthByKind = kindChanged && (now.maiLen == 0 || was.maiLen == 0);
    if (now.maiLen != was.maiLen && !lengthByKind)
        line("地中埋設部分の長さを " + std::to_string(was.maiLen) + " m から " +
             std::to_string(now.maiLen) + " m に変えました (" +
             eiseiValueWords(EiseiValue::HikiNaga) + "が " + std::to_string(p_.KyuhaiRec.HikiNaga) +
             " m で、その 70% を切り上げた長さのため)。");
    if (kindChanged) {
        std::string why;
        if (now.qbUmu != 0) {
            why = "受変電設備を設置するため";
        } else if (office()) {
            why = "受変電設備を設置せず、" + total +
                  (c.KeiKW >= 50 ? " で 50 kW 以上" : " で 50 kW 未満") + "のため";
        } else {
            why = "受変電設備を設置せず、電気容量 (合計 [kw] と住戸の契約容量、深夜電力) が " +
                  std::to_string(CalcEntrance(p_, g51b, c.KeiKW, c.QBUmu).demandKVA) +
                  " kVA のため";
        }
        const std::string from = office() ? itemText(kOfficeEntrances, was.hikiHou)
                                          : itemText(kHousingEntrances, was.hikiHou);
        const std::string to = office() ? itemText(kOfficeEntrances, now.hikiHou)
                                        : itemText(kHousingEntrances, now.hikiHou);
        std::string what = "引込を「" + from + "」から「" + to + "」に";
        if (lengthByKind && now.maiLen != was.maiLen)
            what += "、地中埋設部分の長さを " + std::to_string(was.maiLen) + " m から " +
                    std::to_string(now.maiLen) + " m に";
        line(what + "変えました (" + why + ")。");
    }
    // Each slot of the line-up that holds another size or count, from what to what; the
    // transformers follow the loads, the capacitors the power load with them or the installed
    // three-phase capacity alone when the power-factor option is switched.
    const auto slotsChanged = [&](int firstKind) {
        return lineUpChanges(was.lineUp, now.lineUp, firstKind);
    };
    const std::string autoSC =
        std::string(" (自動力率調整 ") + (c.SCAutoAri ? "あり" : "なし") + ")";
    if (!std::equal(now.lineUp.begin(), now.lineUp.begin() + kCapacitorsFirst,
                    was.lineUp.begin())) {
        line(slotsChanged(0) + "変えました (変圧器の構成と 6kv SC を、電灯負荷 " +
             std::to_string(c.DenKW) + " kW、動力 " + std::to_string(c.DouKW) +
             " kW から選び直したため)。");
    } else if (now.lineUp != was.lineUp) {
        line(slotsChanged(2) + "変えました (6kv SC を、" +
             (capacitorsByCapacity_ ? "3φTr の容量 計 " + std::to_string(threePhaseKva()) + " kVA"
                                    : "動力 " + std::to_string(c.DouKW) + " kW") +
             autoSC + " から選び直したため)。");
    }
    // What rules run from other steps changed, led by a line saying since when.
    std::string elsewhere = changedElsewhere_ ? notice : std::string();
    if (changedElsewhere_) notice.clear();
    // The user's loads and feeders a rule of the page replaced.
    if (!replacedOnPage.empty()) notice += (notice.empty() ? "" : "\n") + replacedOnPage;
    if (!feedersReplaced_.empty()) elsewhere += (elsewhere.empty() ? "" : "\n") + feedersReplaced_;
    if (elsewhere.empty()) return notice;
    const char* since = leftBy_ == ReceivingLeftBy::Step5     ? "前回 ⑤ を離れた後の、"
                        : leftBy_ == ReceivingLeftBy::Setting ? "自動設定の後の、"
                        : leftBy_ == ReceivingLeftBy::Open    ? "物件を開いた後の、"
                                                              : "";
    return std::string("※ ") + since + "他のページでの変更により:\n" + elsewhere +
           (notice.empty() ? "" : "\n" + notice);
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

// ---- trunk feeders
// --------------------------------------------------------------------------------

void DenkiPage::MutiMOGrid51bSetEditText(int col, int row) {
    if (row < 1 || (col != G51b_Amp && col != G51b_Sinya) || office()) return;
    MakeKansen();
    CalcDentoYoryo();
}

void DenkiPage::MutiMOGrid55SelectCell(int, int row) {
    feederEdit_.reset();
    oldKeito = leadingInt(g55.cell(G55_Keito, row));
    oldDrop = static_cast<double>(leadingFloat(g55.cell(G55_Drop, row)));
}

void DenkiPage::MutiMOGrid55EditBegin(int col, int row) {
    feederEdit_.reset();
    if (row < 1 || row >= g55.rowCount()) return;
    FeederEdit e{col, row, {}, oldKeito, oldDrop};
    for (int c = 0; c < g55.colCount(); ++c) e.cells.push_back(g55.cell(c, row));
    feederEdit_ = std::move(e);
}

GridData DenkiPage::feedersBeforeEdit(const GridData& g) const {
    GridData before = g;
    if (feederEdit_ && feederEdit_->row < before.rowCount())
        for (int c = 0; c < before.colCount() && c < static_cast<int>(feederEdit_->cells.size());
             ++c)
            before.setCell(c, feederEdit_->row, feederEdit_->cells[static_cast<std::size_t>(c)]);
    return before;
}

void DenkiPage::MutiMOGrid55SetEditText(int col, int row, std::string value) {
    if (feederEdit_ && feederEdit_->col == col && feederEdit_->row == row) {
        // The row as it stood before the edit: what the value of the edit is computed from.
        for (int c = 0; c < g55.colCount() && c < static_cast<int>(feederEdit_->cells.size()); ++c)
            g55.setCell(c, row, feederEdit_->cells[static_cast<std::size_t>(c)]);
        oldKeito = feederEdit_->oldKeito;
        oldDrop = feederEdit_->oldDrop;
        const std::string& before = feederEdit_->cells[static_cast<std::size_t>(col)];
        if (value == before) return;  // the value before the edit: the row as it was
        g55.setCell(col, row, value);
    }
    const int v = leadingInt(value);
    if (row < 1 || row >= g55.rowCount()) return;
    if (col == G55_Keito && !office()) return;  // a housing feeder's branches follow its current
    if (v < 1) {
        // Nothing is computed from an empty or zero entry; the feeder's drop is still that of its
        // row as it stands (0.0 without a current), as the list shows it after a save and an open.
        if (g55.cell(G55_Name, row).find_first_not_of(' ') != std::string::npos)
            g55.setCell(G55_Drop, row, feederRowDrop(p_, g55, row));
        return;
    }
    // The value in its cell, as the grid writes it: the row's other cells and its drop are
    // computed from the row as it then stands.
    if (g55.cell(col, row) != value) g55.setCell(col, row, value);
    int kind = GetKansenKind(g55.cell(G55_Name, row));
    auto cell = [&](int cc) { return leadingInt(g55.cell(cc, row)); };
    // Dwelling lines are sized to the centre of their load: the storeys of half their panels.
    int red = FeederReduction(kind, cell(G55_Men), p_.SuryoTbl[SuryoYotoSu][19], office());
    // The drop the row shows, once its other cells are computed: that of the row as it stands, as
    // the rules show it on the rows they make.
    auto writeDrop = [&] { g55.setCell(G55_Drop, row, feederRowDrop(p_, g55, row)); };
    // The switch and size of a line current I, chosen by the drop allowed for the length short of
    // `r`; a current beyond the largest cable is laid in parallel branches, each sized for its
    // share. Returns how the current was split.
    auto sizeRow = [&](int I, int L, int k, int r) {
        const FeederSplit f = SplitFeeder(I);
        const int P = GetKokaRitsu(L - r, k);
        const int size = GetCableSize(k, I, L - r, P);
        g55.setCell(G55_Kaiheiki, row, GetKaiheiki(f.current));
        g55.setCell(G55_Size, row, std::to_string(size));
        return f;
    };
    // An office row's load per branch when the load of `before` branches is laid in `b` (at least
    // 1), and the row's load and branch cells showing it.
    auto perBranch = [](int load, int before, int b) {
        return std::max<int>(1, static_cast<int>(roundDiv(std::int64_t{load} * before, b)));
    };
    // Branches laid in `more` each, held within what a cell's number takes.
    auto times = [](int b, int more) {
        return static_cast<int>(std::min<std::int64_t>(std::int64_t{b} * more, INT_MAX));
    };
    auto showBranches = [&](int k, int b) {
        g55.setCell(G55_Men, row,
                    std::to_string(k) + (b > 1 ? "×" + std::to_string(b) : std::string()));
        g55.setCell(G55_Keito, row, std::to_string(b));
        oldKeito = b;
    };
    switch (col) {
        case G55_Amp:
            if (!office() && kind == KansenLight && p_.ZenDenka == 1) {
                kind = KansenAllElec;
                red = 0;
            }
            if (!office()) {
                // The line current as the generator writes it: split where one cable cannot take
                // it, with the branch count (none for one branch).
                const FeederSplit f = sizeRow(v, cell(G55_Len), kind, red);
                g55.setCell(G55_Amp, row, feederCurrentText(f.current, f.branches));
                g55.setCell(G55_Keito, row, f.branches > 1 ? std::to_string(f.branches) : "");
            } else if (const FeederSplit f = sizeRow(v, cell(G55_Len), kind, 0); f.branches > 1) {
                // The current of one of the row's branches: each branch is split in turn.
                const int before = std::max(1, cell(G55_Keito));
                const int b = times(before, f.branches);
                showBranches(perBranch(cell(G55_Men), before, b), b);
                g55.setCell(G55_Amp, row, std::to_string(f.current));
            }
            writeDrop();
            break;
        case G55_Size:
        case G55_Len:
            writeDrop();
            break;
        case G55_Keito: {
            // The branches typed back to those the rules made give the row back as made, when
            // it is this feeder's and its length is as made (not what the splits before this one
            // rounded its load to).
            const GridData* made = feedersLastMade();
            const bool asMade = made && row < made->rowCount() &&
                                made->cell(G55_Name, row) == g55.cell(G55_Name, row) &&
                                leadingInt(made->cell(G55_Men, row)) >= 1;
            if (asMade && v == std::max(1, leadingInt(made->cell(G55_Keito, row))) &&
                made->cell(G55_Len, row) == g55.cell(G55_Len, row)) {
                for (int cc = 0; cc < g55.colCount() && cc < made->colCount(); ++cc)
                    g55.setCell(cc, row, made->cell(cc, row));
                oldKeito = v;
                oldDrop = static_cast<double>(leadingFloat(g55.cell(G55_Drop, row)));
                break;
            }
            // Branches whose current no cable takes are split as many times more as it needs.
            const TypedBranches b =
                TypedFeederBranches(kind, cell(G55_Men), std::max(1, oldKeito), v);
            showBranches(b.load, b.branches);
            g55.setCell(G55_Amp, row, std::to_string(b.current));
            sizeRow(b.current, cell(G55_Len), kind, 0);
            writeDrop();
            break;
        }
        default:
            break;
    }
}

std::optional<int> DenkiPage::Regenerate() {
    if (office()) return MakeKansenJim();
    MakeKansen();
    return std::nullopt;
}

void DenkiPage::MakeKansen() {
    const KansenJukoResult res = MakeKansenJuko(kansenJukoInput());
    p_.ZenDenka = res.zenDenka;
    p_.SinyaDen = res.sinyaDen;
    p_.SuryoTbl[SuryoKansen2][20] =
        static_cast<std::int32_t>(std::clamp<long long>(res.totalKVA, INT32_MIN, INT32_MAX));
    putPageFeeders(res.rows);
}

int DenkiPage::MakeKansenJim() {
    if (!office()) return c.DenKW;
    KansenJimInput in = kansenJimInput();
    const KansenJimLoads loads = KansenJimFloorLoads(in);
    const int lightKW = static_cast<int>(ceilDiv(loads.totalLighting, 1000));
    proposeLoad(kProposedLightingKW, c.DenKW, lightKW);
    if (loads.totalLighting > 2000) SetJuhen();
    kansenJimSupplyFrom(in, c);
    putPageFeeders(KansenJimRows(in, loads));
    SetKansenZu();
    return c.DenKW;
}

void DenkiPage::proposeLoad(const char* key, int& field, int proposal) {
    bool replaced = false;
    const int was = field;
    field = proposed.propose(key, field, proposal, replaced);
    if (!replaced) return;
    replacedOnPage +=
        std::string(replacedOnPage.empty() ? "" : "\n") + "※ " +
        loadReplacedWords(
            key, was, field,
            key == std::string_view(kProposedPowerKW) ? kPowerListTotalled : kLightingFromFeeders);
}

const GridData* DenkiPage::feedersLastMade() const {
    return feedersMade_ ? &*feedersMade_ : feedersMadeShown_ ? &*feedersMadeShown_ : nullptr;
}

void DenkiPage::putPageFeeders(const std::vector<KansenRow>& rows) {
    GridData made = putFeederRows(p_, g55, feedersLastMade(), rows, replacedOnPage);
    feedersMade_ = std::move(made);
    feederEdit_.reset();
}

KansenJukoInput DenkiPage::kansenJukoInput() const {
    KansenJukoInput in = kansenJukoFloors(p_, g51b);
    in.commonKW = c.DenKW;
    in.qbUmu = c.QBUmu;
    in.qbBasyo = c.QBBasyo;
    in.extra = c.QBmVis && c.QBm > 3 ? c.QBm : 0;
    for (int r = 1; r <= 10; ++r) in.powerKW[r] = leadingFloat(g54.cell(G54_KWKei, r));
    return in;
}

KansenJimInput DenkiPage::kansenJimInput() const {
    KansenJimInput in = kansenJimFloors(p_, g52);
    in.firePumpKW = leadingFloat(g54.cell(G54_KWKei, 4));
    in.airconKW = leadingFloat(g54.cell(G54_KWKei, 8));
    in.restWithRoundedFirePump = true;
    kansenJimLoadsFrom(in, c);
    return in;
}

std::vector<KansenRow> DenkiPage::feederRowsNow() const {
    if (!office()) return MakeKansenJuko(kansenJukoInput()).rows;
    KansenJimInput in = kansenJimInput();
    const KansenJimLoads loads = KansenJimFloorLoads(in);
    kansenJimSupplyFrom(in, c);
    return KansenJimRows(in, loads);
}

void DenkiPage::feedersFollow() {
    const GridData* was = feedersLastMade();
    if (!was) was = &g55;
    GridData now = g55;
    const std::vector<KansenRow> rows = feederRowsNow();
    writeKansenRows(now, rows);
    const int count = std::max(now.rowCount(), was->rowCount());
    for (int r = 1; r < count; ++r)
        for (int col = 0; col < now.colCount(); ++col) {
            const std::string& a = r < now.rowCount() ? now.cell(col, r) : std::string();
            const std::string& b =
                r < was->rowCount() && col < was->colCount() ? was->cell(col, r) : std::string();
            if (a == b) continue;
            // The office rows alone: the office generator would also decide the receiving
            // anew from the loads, over a choice the user has just made.
            if (office())
                putPageFeeders(rows);
            else
                Regenerate();
            return;
        }
}

void DenkiPage::SetKansenZu() {
    if (!office())
        kansenZu = KansenZu::Juko;
    else if (c.QBUmu > 0 && c.QBBasyo == 0)
        kansenZu = KansenZu::QbOut;
    else if (c.QBUmu > 0 && c.QBBasyo == 2)
        kansenZu = KansenZu::QbRf;
    else
        kansenZu = KansenZu::QbIn;
}

}  // namespace ravelo
