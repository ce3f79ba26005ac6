/*
 * The air-conditioning step's page model. The constructor copies the project's grids 41 to 44 into
 * page grids with their own editable columns, and loads the transfer texts, ticks and place index
 * from KuchoRec. tabShown and tabLeft snapshot the column run that tabCells gives for a tab, and
 * mark a change through SetHenkoAri when it differs. Picks, edits and transfer buttons recompute a
 * group's count as rooms times units per room. Every grid 44 change is copied straight into the
 * project, and for office use MakeKansenJim runs on it; copyBack writes everything else on
 * release.
 */
#include "core/pages/kucho_page.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "core/autoset/electrical.h"
#include "core/autoset/mech_rules.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"

namespace ravelo {

namespace {

// Indexed by the AC_Sheet constants; kuchoTabText falls back to entry 0 for an index out of range.
const KuchoTabText kTabs[kKuchoTabCount] = {
    {kKuchoTabCaptions[AC_Sheet1], "（工事項目の選択）", ""},
    {kKuchoTabCaptions[AC_Sheet2], "/空調･換気(住戸)/", "換気設備 (住戸内)"},
    {kKuchoTabCaptions[AC_Sheet3], "/換気設備 (一般)/", "換気設備 (専有部分)"},
    {kKuchoTabCaptions[AC_Sheet4], "/換気設備 (共用･他)/", "換気設備 (共用部分)"},
    {kKuchoTabCaptions[AC_Sheet5], "/空調 設備/", "冷暖房 設備"},
    {kKuchoTabCaptions[AC_Sheet6], "/AC_Sheeet6 設備/", ""},
};

// The grid of a tab and the columns its change detection looks at.
struct TabCells {
    int grid = 0;
    int firstCol = 0;
    int lastCol = -1;
};
// Grid number and inclusive column run per tab; for example AC_Sheet3 gives grid 42, columns 3 to
// 15. The default's grid 0 means the tab has no grid, and callers test that.
TabCells tabCells(int tab) {
    switch (tab) {
        case AC_Sheet2:
            return {41, 2, 8};
        case AC_Sheet3:
            return {42, 3, 15};
        case AC_Sheet4:
            return {43, 1, 9};
        // The outdoor-unit place (column 16) is compared too: grid 44 is written through to the
        // project at once, so comparing the place with the project's grid on leaving never sees a
        // change.
        case AC_Sheet5:
            return {44, 3, 16};
        default:
            return {};
    }
}

// Each group spans five columns: rooms at model-2, load at model-1, the model, and the count at
// model+1, so model columns 4, 9 and 14 go with rooms columns 2, 7 and 12.
bool isGroupModelColumn(int col) {
    return col == 4 || col == 9 || col == 14;
}

std::string num(long long v) {
    return std::to_string(v);
}

// The page's grid: the project grid's shape, columns and rows, with the page's edit permissions.
GridData pageGrid(const GridData& main, std::initializer_list<int> editable) {
    // Whole copy, captions and column attributes included; only the edit flags are then set for
    // this page.
    GridData g = main;
    pages::editableOnly(g, editable);
    return g;
}

}  // namespace

const KuchoTabText& kuchoTabText(int tab) {
    return kTabs[tab >= 0 && tab < kKuchoTabCount ? tab : 0];
}

const std::vector<std::string>& okibaItems() {
    // Index 0 is the empty item, so OkibaIdx 0 writes an empty place into column 16.
    static const std::vector<std::string> items = {"", "屋上", "同じ階", "1F･地上"};
    return items;
}

std::array<bool, kKuchoTabCount> kuchoTabsVisible(int use,
                                                  std::array<bool, kKuchoTabCount> current) {
    // Only housing and office uses replace the flags; the sixth entry is false in both.
    if (use == UseJutaku)
        current = {true, true, false, false, false, false};
    else if (use == UseJimusho)
        current = {true, false, true, true, true, false};
    return current;
}

KuchoPage::KuchoPage(Project& project) : PageValuesFrame(project) {
    // Grids are taken whole from the project here, not through copyGridRows, so the page grids
    // start with the project's rows and row count.
    MutiMOGrid41 = pageGrid(p_.MutiMOGrid41, {G41_AC1Su, G41_AC2Su});
    MutiMOGrid42 = pageGrid(p_.MutiMOGrid42, {3, 5, 8, 10, 13, 15});
    MutiMOGrid43 = pageGrid(p_.MutiMOGrid43, {1, 2, 3, 5, 7, 9});
    MutiMOGrid44 = pageGrid(p_.MutiMOGrid44, {3, 5, 8, 10, 13, 15, 16});
    const TKuchoRec& k = p_.KuchoRec;
    Ck01_AC = k.CkAC;
    Ck02_Kanki = k.CkKanki;
    EditF1 = k.FanText[1];
    EditF2 = k.FanText[2];
    EditFB1 = k.WCFanText;
    EditFB2 = k.SonotaText;
    EditA1 = k.ACText[1];
    EditA2 = k.ACText[2];
    CombA4 = k.OkibaIdx;
    // copyBack stores activeTab into KuchoPageIdx again, so the page reopens on the tab last
    // shown.
    activeTab = p_.KuchoPageIdx;
}

int KuchoPage::use() const {
    return p_.use();
}

const GridData* KuchoPage::grid(int number) const {
    // Delegates to the non-const overload, which only returns a member's address.
    return const_cast<KuchoPage*>(this)->grid(number);
}

ProjectGrid KuchoPage::projectGrid(int number) {
    constexpr ProjectGrid grids[] = {&Project::MutiMOGrid41, &Project::MutiMOGrid42,
                                     &Project::MutiMOGrid43, &Project::MutiMOGrid44};
    // Index is number-41, so 41 maps to MutiMOGrid41 and 44 to MutiMOGrid44.
    return number >= 41 && number <= 44 ? grids[number - 41] : nullptr;
}

GridData* KuchoPage::grid(int number) {
    switch (number) {
        case 41:
            return &MutiMOGrid41;
        case 42:
            return &MutiMOGrid42;
        case 43:
            return &MutiMOGrid43;
        case 44:
            return &MutiMOGrid44;
        default:
            return nullptr;
    }
}

// ---- tabs
// -----------------------------------------------------------------------------------------

namespace {
pages::GridCells cellsOf(KuchoPage& k, int tab) {
    const TabCells t = tabCells(tab);
    return {k.grid(t.grid), t.firstCol, t.lastCol};
}
}  // namespace

void KuchoPage::tabShown(int tab) {
    // Set before the snapshot so that tabLeft's tab == activeTab test matches this tab.
    activeTab = tab;
    // A tab without a grid forgets any earlier snapshot, so leaving it never compares stale cells.
    if (tabCells(tab).grid)
        snapshot.take({cellsOf(*this, tab)});
    else
        snapshot.forget();
}

bool KuchoPage::tabLeft(int tab) {
    bool marked = false;
    // Compares only the tab last shown; changed is false when no snapshot was taken.
    if (tabCells(tab).grid && tab == activeTab && snapshot.changed({cellsOf(*this, tab)})) {
        SetHenkoAri();
        marked = true;
    }
    // Outdoor-unit places from row 1 on; SetHenkoAri runs once per row that differs, so marks()
    // can rise by more than one here.
    if (tab == AC_Sheet5) {
        for (int r = 1; r < MutiMOGrid44.rowCount(); ++r)
            if (MutiMOGrid44.cell(16, r) != p_.MutiMOGrid44.cell(16, r)) {
                SetHenkoAri();
                marked = true;
            }
    }
    // Forgotten in every case, so a second tabLeft without tabShown finds nothing to compare.
    snapshot.forget();
    return marked;
}

// ---- unit counts
// ----------------------------------------------------------------------------------

int KuchoPage::fansPerRoom(const std::string& model, int modelCol, int row) const {
    // Uses the project's grid 2 with the page's grid 42; setsPerRoom below does the same with grid
    // 44.
    return GetFanDaisu(p_.MutiMOGrid2, MutiMOGrid42, model, modelCol, row);
}

int KuchoPage::setsPerRoom(const std::string& model, int modelCol, int row) const {
    return GetACDaisu(p_.MutiMOGrid2, MutiMOGrid44, model, modelCol, row);
}

void KuchoPage::copyGrid44Through() {
    // Page rows into the project first, so MakeKansenJim sees the new grid 44.
    pages::copyGridRows(MutiMOGrid44, p_.MutiMOGrid44);
    if (use() == UseJimusho) MakeKansenJim(p_);
}

// ---- picks
// ----------------------------------------------------------------------------------------

bool KuchoPage::pickOffered(int number, int col, int row) const {
    // Row 0 holds the captions and never opens the picker.
    if (row < 1) return false;
    switch (number) {
        case 41:
            return col == G41_Kanki || col == G41_Kanki24 || col == G41_Hood || col == G41_AC1 ||
                   col == G41_AC2;
        case 42:
            // A model column is offered only when its rooms column holds a positive number; for
            // example column 9 checks column 7.
            return isGroupModelColumn(col) && leadingInt(MutiMOGrid42.cell(col - 2, row)) > 0;
        case 43:
            return col == 4 || col == 6 || col == 8;
        case 44:
            return isGroupModelColumn(col) && leadingInt(MutiMOGrid44.cell(col - 2, row)) > 0;
        default:
            return false;
    }
}

void KuchoPage::afterGridPick(int number, int col, int row,
                              const std::optional<std::string>& picked) {
    GridData* g = grid(number);
    if (!g) return;
    // A cancel (nullopt) leaves the cell as it was, but the follow-up below still recounts.
    if (picked) g->setCell(col, row, *picked);
    // Read for every grid, but only the group cases of 42 and 44 use it; for example rooms "3"
    // with 2 units per room writes "6" to col+1.
    const long long rooms = leadingInt(g->cell(col - 2, row));
    switch (number) {
        case 42:
            if (isGroupModelColumn(col))
                g->setCell(col + 1, row, num(rooms * fansPerRoom(g->cell(col, row), col, row)));
            break;
        case 43:
            // Grid 43's count in column 5 is GetWCFanDaisu of model column 4 and column 3's
            // number, times column 1's number.
            if (col == 4)
                g->setCell(5, row,
                           num(static_cast<long long>(
                                   GetWCFanDaisu(g->cell(4, row), leadingInt(g->cell(3, row)))) *
                               leadingInt(g->cell(1, row))));
            break;
        case 44:
            if (isGroupModelColumn(col)) {
                g->setCell(col + 1, row, num(rooms * setsPerRoom(g->cell(col, row), col, row)));
                copyGrid44Through();
            }
            break;
        default:
            break;
    }
}

std::string* KuchoPage::transferEdit(int mode) {
    // Modes are the grid number times ten plus the transfer's index.
    switch (mode) {
        case 421:
            return &EditF1;
        case 422:
            return &EditF2;
        case 431:
            return &EditFB1;
        case 432:
            return &EditFB2;
        case 441:
            return &EditA1;
        case 442:
            return &EditA2;
        default:
            return nullptr;
    }
}

// ---- edits
// ----------------------------------------------------------------------------------------

void KuchoPage::recountGroup(GridData& g, int loadCol, int row, PerRoom perRoom) {
    // Only the load columns of the three groups trigger a recount; any other column is ignored.
    if (loadCol != 3 && loadCol != 8 && loadCol != 13) return;
    const long long rooms = leadingInt(g.cell(loadCol - 1, row));
    // With no positive room count the group's count cell keeps its old text.
    if (rooms > 0)
        g.setCell(loadCol + 2, row,
                  num(rooms * (this->*perRoom)(g.cell(loadCol + 1, row), loadCol + 1, row)));
}

void KuchoPage::gridSetEditText(int number, int col, int row) {
    if (row < 1) return;
    switch (number) {
        case 42:
            recountGroup(MutiMOGrid42, col, row, &KuchoPage::fansPerRoom);
            break;
        case 43:
            toiletVentilationEdit(MutiMOGrid43, p_.MutiMOGrid33, col, row);
            break;
        case 44:
            recountGroup(MutiMOGrid44, col, row, &KuchoPage::setsPerRoom);
            // These are the editable columns of page grid 44, so every typed change there reaches
            // the project at once.
            if (col == 3 || col == 5 || col == 8 || col == 10 || col == 13 || col == 15 ||
                col == 16)
                copyGrid44Through();
            break;
        default:
            break;
    }
}

std::int64_t KuchoPage::cellMax(int number, int col, int row) const {
    // Rejects other numbers before grid(number) is dereferenced, since it would be nullptr.
    if (number < 41 || number > 44) return -1;
    return gridCellMax(p_, projectGrid(number), *grid(number), col, row);
}

// ---- transfers
// ------------------------------------------------------------------------------------

void KuchoPage::groupTransfer(GridData& g, const std::string& model, int roomsCol,
                              PerRoom perRoom) {
    const int modelCol = roomsCol + 2;
    for (int r = 1; r < g.rowCount(); ++r) {
        const long long rooms = leadingInt(g.cell(roomsCol, r));
        // Rows without rooms keep their model and count untouched.
        if (rooms <= 0) continue;
        g.setCell(modelCol, r, model);
        g.setCell(modelCol + 1, r, num(rooms * (this->*perRoom)(model, modelCol, r)));
    }
}

void KuchoPage::fanTransfer(const std::string& model, int roomsCol) {
    groupTransfer(MutiMOGrid42, model, roomsCol, &KuchoPage::fansPerRoom);
}

void KuchoPage::acTransfer(const std::string& model, int roomsCol) {
    groupTransfer(MutiMOGrid44, model, roomsCol, &KuchoPage::setsPerRoom);
    copyGrid44Through();
}

void KuchoPage::BtnF1Click() {
    // Rooms column 2 selects the first group (model column 4); BtnF2Click's 7 selects the second
    // (model column 9).
    fanTransfer(EditF1, 2);
}
void KuchoPage::BtnF2Click() {
    fanTransfer(EditF2, 7);
}

void KuchoPage::BtnFB1Click() {
    // Unlike groupTransfer, the model goes into every row, whatever its room count.
    for (int r = 1; r < MutiMOGrid43.rowCount(); ++r) {
        MutiMOGrid43.setCell(4, r, EditFB1);
        MutiMOGrid43.setCell(5, r,
                             num(static_cast<long long>(
                                     GetWCFanDaisu(EditFB1, leadingInt(MutiMOGrid43.cell(3, r)))) *
                                 leadingInt(MutiMOGrid43.cell(1, r))));
    }
}

void KuchoPage::SpeedButton5Click() {
    // Column 6 in every row; no count is derived and nothing is written through.
    for (int r = 1; r < MutiMOGrid43.rowCount(); ++r) MutiMOGrid43.setCell(6, r, EditFB2);
}

void KuchoPage::BtnA1Click() {
    acTransfer(EditA1, 2);
}
void KuchoPage::BtnA2Click() {
    acTransfer(EditA2, 7);
}

void KuchoPage::BtnA4Click() {
    const auto& items = okibaItems();
    // A CombA4 outside the item list writes an empty place.
    const std::string place = CombA4 >= 0 && CombA4 < static_cast<int>(items.size())
                                  ? items[static_cast<std::size_t>(CombA4)]
                                  : std::string();
    for (int r = 1; r < MutiMOGrid44.rowCount(); ++r) MutiMOGrid44.setCell(16, r, place);
    copyGrid44Through();
}

// ---- release
// --------------------------------------------------------------------------------------

std::vector<pages::PageFrame::GridLink> KuchoPage::gridLinks() {
    // The pairs copyGridsBack walks in copyBack.
    return {{&MutiMOGrid41, &p_.MutiMOGrid41},
            {&MutiMOGrid42, &p_.MutiMOGrid42},
            {&MutiMOGrid43, &p_.MutiMOGrid43},
            {&MutiMOGrid44, &p_.MutiMOGrid44}};
}

void KuchoPage::copyBack() {
    p_.KuchoPageIdx = activeTab;
    // Grid rows go back before the control values, all into the live project.
    copyGridsBack();
    TKuchoRec& k = p_.KuchoRec;
    k.CkAC = Ck01_AC;
    k.CkKanki = Ck02_Kanki;
    k.FanText[1] = EditF1;
    k.FanText[2] = EditF2;
    k.WCFanText = EditFB1;
    k.SonotaText = EditFB2;
    k.ACText[1] = EditA1;
    k.ACText[2] = EditA2;
    k.OkibaIdx = CombA4;
}

}  // namespace ravelo
