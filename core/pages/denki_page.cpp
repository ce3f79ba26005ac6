// The electrical page: creation, showing, tabs, work items, checksums, release and navigation.
#include "core/pages/denki_page.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "core/autoset/electrical.h"
#include "core/autoset/kansen_rules.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/rules/denki_takeoff.h"
#include "core/ui/user_interface.h"

namespace ravelo {

namespace {

// The work items as the record's fields.
bool TDenkiRec::*workField(WorkItem item) {
    switch (item) {
        case WorkItem::Hiki:
            return &TDenkiRec::CkHiki;
        case WorkItem::Juhen:
            return &TDenkiRec::CkJuhen;
        case WorkItem::GE:
            return &TDenkiRec::CkGE;
        case WorkItem::Kansen:
            return &TDenkiRec::CkKansen;
        case WorkItem::Dou:
            return &TDenkiRec::CkDou;
        case WorkItem::Dento:
            return &TDenkiRec::CkDento;
        case WorkItem::Light:
            return &TDenkiRec::CkLight;
        case WorkItem::Tel:
            return &TDenkiRec::CkTel;
        case WorkItem::TV:
            return &TDenkiRec::CkTV;
        case WorkItem::LAN:
            return &TDenkiRec::CkLAN;
        case WorkItem::Ihone:
            return &TDenkiRec::CkIhone;
        case WorkItem::Houso:
            return &TDenkiRec::CkHouso;
        case WorkItem::Kasai:
            return &TDenkiRec::CkKasai;
        case WorkItem::Keiho:
            return &TDenkiRec::CkKeiho;
        case WorkItem::Hirai:
            return &TDenkiRec::CkHirai;
    }
    return &TDenkiRec::CkHiki;
}

// StaticText4 by tab; tab 11 leaves the title as it was (nullptr).
const char* const kTabTitles[kDenkiTabCount] = {
    "（工事項目の選択）",
    "/住戸概要 設備/",
    "/照明設備（専有部分)/",
    "/照明設備（共用）/",
    "/動力 設備/",
    "/電灯 設備/",
    "/引込･受変電 設備/",
    "/発電機 設備/",
    "/幹線 設備/",
    "/電話･TV共聴 設備/",
    "/ｲﾝﾀｰﾎﾝ 設備/",
    nullptr,
    "/防災 設備/",
    "/避雷針 設備/",
    nullptr,
    nullptr,
};

// Only the listed columns of a page grid can be typed into, whole numbers.
void editableOnly(GridData& g, std::initializer_list<int> cols) {
    pages::editableOnly(g, cols);
    for (int col : cols) g.column(col).dataType = InputDataType::Integer;
}

void widths(GridData& g, std::initializer_list<int> w) {
    int col = 0;
    for (int x : w)
        if (col < g.colCount()) g.column(col++).width = x;
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

DenkiPage::DenkiPage(Project& p, UserInterface& ui, std::function<void()> henkoAri)
    : PageValuesFrame(p), ui_(ui), use_(p.outline.CmB_yoto) {
    onMarked = std::move(henkoAri);
    // The page's grids have the look of the data-store grids and their own editing rights.
    g51 = p.MutiMOGrid51;
    g51b = p.MutiMOGrid51b;
    g52 = p.MutiMOGrid52;
    g53 = p.MutiMOGrid53;
    g54 = p.MutiMOGrid54;
    g55 = p.MutiMOGrid55;
    gKaho = p.MutiMOGridKaho;
    editableOnly(g51, {6, 10});
    editableOnly(g51b, {2, 3, 4, 5});
    editableOnly(g52, {4, 6, 10, 12, 16, 18});
    editableOnly(g53, {2, 4, 6, 8});
    editableOnly(g54, {G54_Su});
    editableOnly(g55, {G55_Amp, G55_Len});
    editableOnly(gKaho, {1});
    // Choices from lists: contracts and midnight power, unit powers, switch frames and cable sizes.
    for (GridColumn* col : {&g51b.column(G51b_Amp), &g51b.column(G51b_Sinya), &g54.column(G54_KW)})
        col->canEdit = true;
    {
        GridColumn& k = g55.column(G55_Kaiheiki);
        k.setButtonStyle(ColumnButtonStyle::DropList);
        k.listStrings.assign(kFeederSwitchChoices.begin(), kFeederSwitchChoices.end());
        k.canEdit = true;
        GridColumn& z = g55.column(G55_Size);
        z.setButtonStyle(ColumnButtonStyle::DropList);
        z.listStrings.clear();
        for (const int size : kCableSizes) z.listStrings.push_back(std::to_string(size));
        z.canEdit = true;
        GridColumn& b = g55.column(G55_Keito);
        b.setButtonStyle(ColumnButtonStyle::Spin);
        b.spin = SpinOption{kFeederBranchesBoxLeast, kFeederBranchesBoxMost, 1};
        b.canEdit = p.outline.CmB_yoto != UseJutaku;
    }
    g53.setFixedCols(0);
    setTrunkFeederCaptions(g55, use_);
    g55.setFixedCols(5);
    // The fixture columns show the widest name that their pickers offer; the number columns (0
    // here) are sized where the page shows them, to the widest value their bounds allow
    // (core/model/value_limits.h).
    widths(g51, {72, 0, 124, 124, 124, 124, 0, 112, 112, 112, 0});
    widths(g51b, {72, 0, 0, 0, 0, 0, 112, 64});
    widths(g52, {36, 72, 0, 30, 0, 136, 0, 72, 0, 30, 0, 136, 0, 72, 0, 30, 0, 136, 0});
    widths(g53, {40, 150, 0, 150, 0, 150, 0, 150, 0});
    widths(g54, {170, 80, 0, 80});
    // Every feeder column in view beside the picture: a feeder's name is at most five characters
    // ("L共用", "空調12").
    widths(g55, {2, 40, 80, 70, 56, 86, 70, 76, 60, 60, 40});
    widths(gKaho, {50, 0});

    // 1. Grids in (the trunk list after its check, below).
    for (const GridLink& l : gridLinks())
        if (l.page != &g55) pages::copyGridRows(*l.project, *l.page);

    // 2. The record into the controls; the groups that creation places get their places.
    const TDenkiRec& rec = p.DenkiRec;
    c = rec;
    c.HikiJuLeft = c.HikiIpLeft = 13;
    c.HikiJuTop = c.HikiIpTop = 210;
    c.YouryouLeft = c.YouryouTop = 13;
    c.KeLeft = c.KeTop = 20;
    tabVisible.fill(true);
    // A control set to a value other than its form default runs its click rule. The capacitor rule
    // and the detector-type rule only propose values (capacitor slots, detector counts) whose
    // controls are copied from the record after them: the stored values stand, and a visit that
    // changes nothing marks nothing.
    if (!rec.CkKasai) Ck12_KasaiClick();
    if (rec.CkKeiho) Ck12_KeihoClick();
    c.KaVis = rec.KaVis;
    c.KeVis = rec.KeVis;
    antennaRadios = {rec.AntVU, rec.AntBS, rec.AntCS};
    monitorRadiosEnabled = rec.effectiveIhMon();

    // 3. The outlet panel of the outlet type.
    c.KabeVis = c.TelCon == 0;
    c.FLRVis = c.TelCon == 1;
    c.OAVis = c.TelCon == 2;
    c.FLRLeft = 67;
    c.FLRTop = 63;

    // 4, 5. Per-use layout (it rebuilds the intercom items; the index stays the record's).
    applyUseLayout();
    c.Ihon = rec.Ihon;

    // 6. An empty or zero trunk list is generated now; housing refreshes its derived quantities.
    // The list is empty when none of its rows holds a line current of 1 A or more: a list whose
    // first row is blank (a building without dwelling lines or common load, its first power
    // feeder in row 2) is the user's list, as typed or as taken from the project's files, and a
    // generation would throw it away.
    const GridData& g = p.MutiMOGrid55;
    bool empty = true;
    for (int r = 1; r < g.rowCount() && empty; ++r)
        if (leadingInt(g.cell(G55_Amp, r)) >= 1) empty = false;
    // An empty list holds no edit to keep: it is made whole.
    if (empty) forgetFeeders(p.proposals);
    if (use_ == UseJutaku) {
        CalcDenkiSuryo(p);
        if (empty) ravelo::MakeKansen(p, ui);
    } else if (empty) {
        ravelo::MakeKansenJim(p);
    }
    // 7, 8. The trunk list in, and the remembered values of its first row.
    pages::copyGridRows(p.MutiMOGrid55, g55);
    oldKeito = leadingInt(g55.cell(G55_Keito, 1));
    oldDrop = static_cast<double>(leadingFloat(g55.cell(G55_Drop, 1)));

    // 9. The tab of the last visit (shown by FormShow).
    activeTab = std::clamp(p.DenkiPageIdx, 0, kDenkiTabCount - 1);

    // 10. Receiving choices a rule run from another step set anew since the page was last left.
    if (p.ReceivingLeft && *p.ReceivingLeft != receivingChoicesOf(c, office())) {
        choicesBeforeRules_ = p.ReceivingLeft;
        changedElsewhere_ = true;
    }
    leftBy_ = p.ReceivingLeftFrom;
    feedersReplaced_ = p.FeedersReplaced;
    feedersMadeShown_ = feedersMadeOf(p);
    proposed = p.proposals;
    proposalsAtShow_ = proposed;
}

void DenkiPage::putPageValuesBack() {
    PageValuesFrame::putPageValuesBack();
    feederEdit_.reset();
}

std::vector<pages::PageFrame::GridLink> DenkiPage::gridLinks() {
    return {{&g51, &p_.MutiMOGrid51},    {&g51b, &p_.MutiMOGrid51b}, {&g52, &p_.MutiMOGrid52},
            {&g53, &p_.MutiMOGrid53},    {&g54, &p_.MutiMOGrid54},   {&g55, &p_.MutiMOGrid55},
            {&gKaho, &p_.MutiMOGridKaho}};
}

void DenkiPage::applyUseLayout() {
    const bool off = office();
    if (off) lumen.visible = false;
    setCommonLightingCaptions(g53, use_);
    setTrunkFeederCaptions(g55, use_);
    GridColumn& k = g55.column(G55_Keito);
    k.color = off ? 0xFFFFFF : 0xF0F0F0;
    k.font.color = off ? 0x000000 : 0xC0C0C0;
    k.width = off ? 40 : 2;
    g55Hint = off ? "  幹線の表示です｡(一部編集可)  (60m未満=2%, ～120m=3%, ～200m=4%, 200m超過=5% "
                    "で初期計算)"
                  : "  幹線の表示です｡(一部編集可)  ※電圧降下[%]は､負荷の中心にて計算  "
                    "(60m未満=2%, ～120m=3%, "
                    "～200m=4%, 200m超過=5% で初期計算)";
    SetKansenZu();
    groupBox1Caption =
        off ? " 1. 現在の電気容量 (参考値) " : " 1. 現在の電気容量 (参考値)(住戸内は除く) ";
    labelKahou = off ? "(事務所): 地階･無窓階又は3階以上で､300㎡以上の階がある時, "
                       "延面積1,000㎡以上の時, 11階以上の時 必要"
                     : "(共同住宅): 地階･無窓階又は3階以上で､300㎡以上の階がある時, 延面積 "
                       "500㎡以上の時, 11階以上の時 必要";
    labelKeihou = std::string(off ? "(事務所)" : "(共同住宅)") +
                  ": 地下又は無窓階で､収容人員が20人以上の時, 収容人員50人以上の時 必要 "
                  "(自火報有効範囲は免除)";
    labelHirai = "(高さが､20mを超える建物に必要)";
    ihonItems = off ? std::vector<std::string>{"  なし", "集合ｲﾝﾀｰﾎﾝ"}
                    : std::vector<std::string>{"  なし", "集合ｲﾝﾀｰﾎﾝ", "戸別ｲﾝﾀｰﾎﾝ"};
    groupBoxKosuCaption = off ? "( 感知器数 )" : "(住戸内 /共用部 感知器数)";
    label30Caption = off ? "一般 差動式2種 ：" : "共用 差動式2種 ：";
    dwellingDetectorsVisible = !off;
}

// ---- showing, tabs ------------------------------------------------------------------------------

void DenkiPage::FormShow() {
    if (use_ == UseJutaku) {
        tabVisible[tabJuko] = true;
        tabVisible[tabLight] = false;
    } else if (use_ == UseJimusho) {
        tabVisible[tabJuko] = false;
        tabVisible[tabLight] = true;
    }
    for (int t : {tabDento, tabGE, tabSpare1, tabSpare2}) tabVisible[t] = false;
    tabVisible[tabKansen] = true;
    workItemVisibility();
    tabVisible[tabBosai] = c.CkKasai || c.CkKeiho;
    // A tab of the last visit that is hidden now gives way to the work items.
    if (!tabVisible[activeTab]) activeTab = tabWork;
    shown_ = true;
    tabShown(activeTab);
}

std::string DenkiPage::tabCaption(int index) const {
    return denkiTabCaption(index, use_);
}

void DenkiPage::showTab(int index) {
    if (index < 0 || index >= kDenkiTabCount || !tabVisible[index]) return;
    if (index == activeTab) return;
    tabLeft(activeTab);
    activeTab = index;
    tabShown(index);
}

bool DenkiPage::SpeedBtn5NClick() {
    const pages::NextTab next = pages::nextShownTab(activeTab, tabVisible);
    showTab(next.tab);
    return next.wrapped;
}

std::vector<pages::GridCells> DenkiPage::tabCells(int index) const {
    switch (index) {
        case tabJuko:
            return {{&g51, 2, 10}, {&g51b, 2, 7}};
        case tabLight:
            return {{&g52, 3, 18}};
        case tabLightK:
            return {{&g53, 1, 8}};
        case tabKansen:
            return {{&g55, 6, 8}};
        default:
            return {};
    }
}

void DenkiPage::tabShown(int index) {
    if (const char* t = kTabTitles[index]) title_ = t;
    snapshot.take(tabCells(index));
    // The telephone tab shows the outlet panel that the creation and a change of the outlet type
    // laid out; showing it lays out nothing again, and the trunk list is not generated again (no
    // input of it changed, and a generation would throw away the feeders edited on tab 8).
    if (index == tabIhone) TabSheet62Show();
}

void DenkiPage::tabLeft(int index) {
    tabChecked(index);
    if (index == tabLight) lumen.visible = false;
}

// What leaving a tab checks and stores.
void DenkiPage::tabChecked(int index) {
    if (snapshot.changed(tabCells(index))) SetHenkoAri();
    if (index == tabLight) p_.DenkiRec.WHM = c.WHM;
    if (index == tabIhone) {
        // The intercom kind goes into the record at once; a changed kind makes the breakdown out of
        // date.
        if (p_.DenkiRec.Ihon != c.Ihon) SetHenkoAri();
        p_.DenkiRec.Ihon = c.Ihon;
    }
}

// ---- work items ---------------------------------------------------------------------------------

bool DenkiPage::workItem(WorkItem item) const {
    return c.*workField(item);
}

bool DenkiPage::workItemEnabled(WorkItem item) const {
    switch (item) {
        case WorkItem::Dou:
        case WorkItem::Tel:
        case WorkItem::TV:
        case WorkItem::Ihone:
        case WorkItem::Kasai:
        case WorkItem::Keiho:
        case WorkItem::Hirai:
            return true;
        case WorkItem::LAN:
            return office();
        default:
            return false;
    }
}

bool DenkiPage::workItemVisible(WorkItem item) const {
    return item != WorkItem::GE && item != WorkItem::Houso;
}

void DenkiPage::clickWorkItem(WorkItem item, bool ticked) {
    c.*workField(item) = ticked;
    switch (item) {
        case WorkItem::Kasai:
            Ck12_KasaiClick();
            break;
        case WorkItem::Keiho:
            Ck12_KeihoClick();
            break;
        case WorkItem::Hiki:
        case WorkItem::Kansen:
        case WorkItem::Dento:
        case WorkItem::Light:
            break;
        default:
            workItemVisibility();
            break;
    }
    // A tab that the click hid gives way to the next visible one.
    if (shown_ && !tabVisible[activeTab]) {
        const int i = pages::nextShownTab(activeTab, tabVisible).tab;
        tabLeft(activeTab);
        activeTab = i;
        tabShown(i);
    }
}

void DenkiPage::workItemVisibility() {
    tabVisible[tabHiki] = c.CkJuhen;
    tabVisible[tabGE] = c.CkGE;
    tabVisible[tabDou] = c.CkDou;
    tabVisible[tabTel] = c.CkTel || c.CkTV || c.CkLAN;
    tabVisible[tabIhone] = c.CkIhone;
    tabVisible[tabHouso] = c.CkHouso;
    tabVisible[tabHirai] = c.CkHirai;
    lanFieldsEnabled = c.CkLAN;
}

void DenkiPage::Ck12_KasaiClick() {
    if (c.CkKasai) {
        tabVisible[tabBosai] = true;
        c.KaVis = true;
        if (c.CkKeiho) {
            c.CkKeiho = false;
            Ck12_KeihoClick();
        }
        c.KeVis = false;
    } else {
        tabVisible[tabBosai] = c.CkKeiho;
        c.KaVis = false;
    }
}

void DenkiPage::Ck12_KeihoClick() {
    if (c.CkKeiho) {
        tabVisible[tabBosai] = true;
        c.KeVis = true;
        c.KeLeft = c.KeTop = 20;
        if (c.CkKasai) {
            c.CkKasai = false;
            Ck12_KasaiClick();
        }
        c.KaVis = false;
    } else {
        tabVisible[tabBosai] = c.CkKasai;
        c.KeVis = false;
    }
}

void DenkiPage::SetHenkoAri() {
    p_.UchiDenFlag = 0;
    ++marks_;
    if (onMarked) onMarked();
}

GridData& DenkiPage::grid(DenkiGrid g) {
    switch (g) {
        case DenkiGrid::G51:
            return g51;
        case DenkiGrid::G51b:
            return g51b;
        case DenkiGrid::G52:
            return g52;
        case DenkiGrid::G53:
            return g53;
        case DenkiGrid::G54:
            return g54;
        case DenkiGrid::G55:
            return g55;
        case DenkiGrid::Kaho:
            return gKaho;
    }
    return g51;
}

int DenkiPage::legalArea() const {
    return leadingInt(p_.outline.Et_HoMen);
}

// ---- release ------------------------------------------------------------------------------------

void DenkiPage::FormDestroy() {
    commit(false);
    shown_ = false;
}

// The tab shown last is checked too, so that a change on it is not lost to the change detection.
void DenkiPage::leaveShownTab() {
    if (shown_) tabChecked(activeTab);
}

void DenkiPage::resumeShownTab() {
    if (shown_) snapshot.take(tabCells(activeTab));
}

void DenkiPage::copyBack() {
    p_.DenkiPageIdx = activeTab;
    copyGridsBack();

    TDenkiRec& rec = p_.DenkiRec;
    const TDenkiRec old = rec;
    // The power total is the sum of the rows the page leaves, whatever its size: the figure the
    // breakdowns price and the outline prints.
    const TDenkiRec next = c;
    bool changed = next.DouYouryou != old.DouYouryou;
    auto cmp = [&](auto TDenkiRec::*f) { changed = changed || next.*f != old.*f; };
    for (auto f : {&TDenkiRec::CkGE,    &TDenkiRec::CkDou,       &TDenkiRec::CkTel,
                   &TDenkiRec::CkTV,    &TDenkiRec::CkLAN,       &TDenkiRec::CkIhone,
                   &TDenkiRec::CkHouso, &TDenkiRec::CkKasai,     &TDenkiRec::CkKeiho,
                   &TDenkiRec::CkHirai, &TDenkiRec::WHM,         &TDenkiRec::TrOil,
                   &TDenkiRec::TrMold,  &TDenkiRec::SCAutoNashi, &TDenkiRec::SCAutoAri,
                   &TDenkiRec::AntVU,   &TDenkiRec::VUJiritu,    &TDenkiRec::VUKabe,
                   &TDenkiRec::AntBS,   &TDenkiRec::BSJiritu,    &TDenkiRec::BSKabe,
                   &TDenkiRec::AntCS,   &TDenkiRec::CSJiritu,    &TDenkiRec::CSKabe,
                   &TDenkiRec::IhJoo,   &TDenkiRec::IhMon,       &TDenkiRec::IhMono,
                   &TDenkiRec::IhColor})
        cmp(f);
    for (auto f :
         {&TDenkiRec::KeiKW,    &TDenkiRec::QBUmu,    &TDenkiRec::QBBasyo,   &TDenkiRec::QBm,
          &TDenkiRec::Tr1SizeA, &TDenkiRec::Tr1SizeB, &TDenkiRec::Tr1SizeC,  &TDenkiRec::Tr1SizeD,
          &TDenkiRec::Tr1SuA,   &TDenkiRec::Tr1SuB,   &TDenkiRec::Tr1SuC,    &TDenkiRec::Tr1SuD,
          &TDenkiRec::Tr3SizeA, &TDenkiRec::Tr3SizeB, &TDenkiRec::Tr3SizeC,  &TDenkiRec::Tr3SizeD,
          &TDenkiRec::Tr3SuA,   &TDenkiRec::Tr3SuB,   &TDenkiRec::Tr3SuC,    &TDenkiRec::Tr3SuD,
          &TDenkiRec::SCSizeA,  &TDenkiRec::SCSizeB,  &TDenkiRec::SCSizeC,   &TDenkiRec::SCSuA,
          &TDenkiRec::SCSuB,    &TDenkiRec::SCSuC,    &TDenkiRec::HikiHou,   &TDenkiRec::MaiLen,
          &TDenkiRec::HikiHou2, &TDenkiRec::MaiLen2,  &TDenkiRec::TVJusin,   &TDenkiRec::TelCon,
          &TDenkiRec::TELsu0,   &TDenkiRec::CONsu0,   &TDenkiRec::FLRSiyo,   &TDenkiRec::TELsu1,
          &TDenkiRec::CONsu1,   &TDenkiRec::LANsu1,   &TDenkiRec::OAHani,    &TDenkiRec::OASiyo,
          &TDenkiRec::TELsu2,   &TDenkiRec::CONsu2,   &TDenkiRec::LANsu2,    &TDenkiRec::TVsu,
          &TDenkiRec::Ihon,     &TDenkiRec::KahoJuki, &TDenkiRec::SogoSu,    &TDenkiRec::KanSyu,
          &TDenkiRec::KaUme,    &TDenkiRec::KaSa2J,   &TDenkiRec::KaTe1J,    &TDenkiRec::KaTe0J,
          &TDenkiRec::KaTewJ,   &TDenkiRec::KaSa2,    &TDenkiRec::KaTew,     &TDenkiRec::KaKe2,
          &TDenkiRec::KaKe3,    &TDenkiRec::KaRer,    &TDenkiRec::KeihoKind, &TDenkiRec::KeihoMen,
          &TDenkiRec::JiRiSu,   &TDenkiRec::JPol,     &TDenkiRec::JZai,      &TDenkiRec::SokuSu,
          &TDenkiRec::SPol,     &TDenkiRec::SZai,     &TDenkiRec::MuNe,      &TDenkiRec::DoBan})
        cmp(f);
    rec = next;
    if (changed) SetHenkoAri();
    p_.ReceivingLeft = receivingChoicesOf(rec, office());
    p_.ReceivingLeftFrom = ReceivingLeftBy::Step5;
    // The proposals the page changed; those it did not are the project's as they stand.
    for (const auto& [key, proposal] : proposed.all())
        if (const std::string* was = proposalsAtShow_.proposalFor(key); !was || *was != proposal)
            p_.proposals.propose(key, proposal);
    for (const auto& [key, proposal] : proposalsAtShow_.all())
        if (!proposed.proposalFor(key)) p_.proposals.forget(key);
    p_.FeedersReplaced.clear();
    if (feedersMade_) {
        // The rows the page made, in the project's grid.
        GridData made = p_.MutiMOGrid55;
        pages::copyGridRows(*feedersMade_, made);
        proposeFeeders(p_.proposals, made);
    }
}

}  // namespace ravelo
