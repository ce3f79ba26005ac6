#pragma once
// Step ⑤, the electrical page, as a model without any toolkit: the page's own copies of the
// electrical grids, the values of its controls (held as a TDenkiRec, one field per control, with
// the layout fields standing for the visibility of their groups), the tab set, the work items with
// the fire-alarm / emergency-alarm exclusivity, the tab checksums, the change marker and the rules
// of the lighting, telephone / TV / LAN, intercom, fire-alarm and lightning-protection tabs. The Qt
// page shows this model and forwards the user's actions to it.
//
// Life: the constructor is the page's creation (copy-in, per-use layout, trunk-list check),
// FormShow its showing, FormDestroy its release (copy-back with change detection).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/autoset/kansen.h"
#include "core/autoset/typing_limits.h"
#include "core/model/denki_captions.h"
#include "core/model/grid_data.h"
#include "core/model/proposals.h"
#include "core/model/receiving_choices.h"
#include "core/model/records.h"
#include "core/pages/page_frame.h"

namespace ravelo {

class Project;
class UserInterface;

// The tabs of the page (DenkiTab) and their captions: core/model/denki_captions.h.

// The work-item check boxes of tab 0.
enum class WorkItem {
    Hiki,
    Juhen,
    GE,
    Kansen,
    Dou,
    Dento,
    Light,
    Tel,
    TV,
    LAN,
    Ihone,
    Houso,
    Kasai,
    Keiho,
    Hirai
};

// The grids of the page.
enum class DenkiGrid { G51, G51b, G52, G53, G54, G55, Kaho };

// The count and area-per-outlet edits of the telephone / TV / LAN tab.
enum class OutletEdit {
    TEL0,
    TsuP0,
    CON0,
    CsuP0,
    TEL1,
    TsuP1,
    CON1,
    CsuP1,
    LAN1,
    LsuP1,
    TEL2,
    TsuP2,
    CON2,
    CsuP2,
    LAN2,
    LsuP2,
    TV,
    TVsuP
};

// The lumen panel of the office lighting tab: the figures of the last lumen count and the cell its
// own recount writes (column 0, row 0: none).
struct LumenPanel {
    bool visible = true;
    std::string label51, label52, label53, label54;
    std::string men, lm, U, M;  // the four edits' texts
    int col = 0;                // LCalcCol
    int row = 0;                // LCalcRow

    bool operator==(const LumenPanel&) const = default;
};

// Which trunk diagram tab 8 shows.
enum class KansenZu { Juko, QbIn, QbOut, QbRf };

// The values of the electrical page that its controls and grids show (the view edits them
// directly): what an edit given back puts back whole.
struct DenkiPageValues {
    // c.DouYouryou is the power total shown on tab 4 (SaNumEdit2).
    TDenkiRec c;
    GridData g51, g51b, g52, g53, g54, g55, gKaho;
    std::array<bool, kDenkiTabCount> tabVisible{};
    int activeTab = 0;

    // Enabled states.
    bool lanFieldsEnabled = false;                        // the LAN rows of tab 9
    std::array<bool, 3> antennaRadios{true, true, true};  // VU, BS, CS radio pairs
    bool panelISpecEnabled = true;
    bool chkBoxMonEnabled = true;
    bool monitorRadiosEnabled = true;  // RBtn5, RBtn6

    // Texts and items that follow the building use.
    std::vector<std::string> ihonItems;
    std::string labelKahou, labelKeihou, labelHirai, groupBox1Caption, groupBoxKosuCaption,
        label30Caption;
    std::string g55Hint;
    bool dwellingDetectorsVisible = true;
    KansenZu kansenZu = KansenZu::Juko;

    LumenPanel lumen;
    int oldKeito = 0;
    double oldDrop = 0;

    // The rules' last proposals for the values the page's rules derive (Project::proposals, the
    // project's as the page was created). Those the page changed, proposed or forgot, go into the
    // project's when it is left (proposalsAtShow_ tells them): a proposal a rule run on the project
    // made meanwhile stays.
    Proposals proposed;
    Proposals proposalsAtShow_;
    // The user's values that a rule of the page replaced (a load, a feeder), one line each, said
    // on the page from then on.
    std::string replacedOnPage;

    bool operator==(const DenkiPageValues&) const = default;
};

class DenkiPage : public pages::PageValuesFrame<DenkiPageValues> {
  public:
    // The page's creation. `ui` receives the messages of the trunk generators; `henkoAri` runs
    // after every call of the change marker (the status bar text), also during the creation.
    DenkiPage(Project& p, UserInterface& ui, std::function<void()> henkoAri = {});

    // ---- life ---------------------------------------------------------------------------------
    void FormShow();
    // The release: commit(false), the page no longer shown.
    void FormDestroy();
    // The page index, the grids and the controls back into the project; a compared field that
    // changed marks the breakdown. (The frame's commit compares the active tab first.)
    void copyBack() override;

    // The page's change marker: only the electrical breakdown is out of date ("変更あり").
    void SetHenkoAri() override;

    // ---- frame ----------------------------------------------------------------------------------
    int use() const { return use_; }
    bool office() const { return use_ != 0; }
    // Ticks or unticks a work item as a click does, running its rule.
    void clickWorkItem(WorkItem item, bool ticked);
    bool workItem(WorkItem item) const;
    bool workItemEnabled(WorkItem item) const;
    bool workItemVisible(WorkItem item) const;
    // Shows a tab as the user's click does: the tab being left runs its exit, the new one its show.
    void showTab(int index);
    // The next button: the next visible tab (wrapping); true when it wrapped to tab 0, so that the
    // main window moves on to step ⑥.
    bool SpeedBtn5NClick();
    // The caption of a tab and the title shown for the active tab.
    std::string tabCaption(int index) const;
    std::string title() const { return title_; }

    // ---- the values of the controls and grids (DenkiPageValues)
    // ----------------------------------
    GridData& grid(DenkiGrid g);

    // ---- tab 1 / 2 / 3: lighting
    // ------------------------------------------------------------------ The picker context of a
    // grid cell or transfer edit (0: the click opens no picker).
    int pickModeAt(DenkiGrid g, int col, int row) const;
    // After the picker of a grid cell closed: writes the chosen name (nothing after Cancel); in
    // grid 52 the room group is counted again in either case.
    void pickedIntoGrid(DenkiGrid g, int col, int row, const std::optional<std::string>& name);
    // After the picker of a transfer edit (mode 521, 522, 531, 532) closed.
    void pickedIntoEdit(int mode, const std::optional<std::string>& name);
    void MutiMOGrid52CheckCellClick(int col, int row);  // after the grid toggled the cell
    void MutiMOGrid52SetEditText(int col, int row);     // after an edit of the cell
    void BtnS1Click();
    void BtnS2Click();
    void BtnSK1Click();
    void BtnSK2Click();
    void Chk_WHMClick(bool ticked);
    void MutiMOGrid53GetEditText(int col, int row);
    // The lumen panel's recount after one of its four edits changed.
    void SaNum_menChange();

    // ---- tab 9: telephone, TV, LAN
    // ------------------------------------------------------------------
    void ComBoxANTChange(int index);
    void antennaClick(int which, bool ticked);  // 0 VU, 1 BS, 2 CS
    void ComBoxTelConChange(int index);
    // The user typed `value` into an outlet edit: the partner edits follow.
    void outletTyped(OutletEdit edit, int value);
    int& outlet(OutletEdit edit);
    void ComBoxHaniChange(int index);

    // ---- tab 10 / 12: intercom and fire alarm
    // ---------------------------------------------------------
    void ComBoxIhonChange(int index);
    void ChkBoxMonClick(bool ticked);
    void RadioGrpSyuClick(int index);
    void MutiMOGridKahoSetEditText();
    // The capacitor rule of the automatic power-factor option (run when it is switched).
    void RBtn_navClick();

    // ---- tab 4 / 6: power list, loads, receiving, service entrance
    // ----------------------------------------
    void MutiMOGrid54SetEditText(int col, int row);
    // The largest value typing takes in a cell of the page's grid `g` (a copy of the project's
    // `grid`), the page's fields as they stand (gridCellMax in core/model/value_limits.h; -1: a
    // column without a limit); the power list's units and a field of the page likewise.
    std::int64_t cellMax(ProjectGrid grid, const GridData& g, int col, int row) const;
    std::int64_t powerUnitsMax(int row) const;
    // Why the power list refuses `text` in its unit power or units of `row` (a row the page would
    // not compute), in the words of the cell's tip; empty when it takes it.
    std::string powerListRefusal(int col, int row, std::string_view text) const;
    std::int64_t fieldMax(DenkiValue v) const;
    double SumDoryokuList();  // the page's totaller: returns the sum
    void CalcFukaYoryo();
    void SetJuhen();
    void CalcDentoYoryo();
    // The user finished a load figure (a field left empty is the 0 it shows).
    void SaNumDenChange(int value);
    void SaNumDouChange(int value);
    void LaEditDenChange(int value);
    void LaEditDouChange(int value);
    void SaNumKeiChange(int value);
    void CmBoxQBChange(int index);
    void CmBoxQBsetChange(int index);
    void SaNumQBmChange(int value);
    // The receiving choices a rule of the page set anew (from the loads, the receiving decision or
    // the dwellings' contracts) since the page was created, or a rule run from another step since
    // the page was last left (led by a line saying so): which, from what to what, and why, one
    // line each; empty when every choice holds what the user left or chose in it. The user's own
    // choice of an item (entranceChosen, buriedLengthTyped, lineUpChosen, or the cubicle itself,
    // CmBoxQBChange) is what that item holds from then on.
    std::string receivingNotice() const;
    // Runs what the user did on the page (a handler, with what it writes): the rules it runs that
    // set receiving choices anew are what receivingNotice says from then on, from the choices as
    // they stood before it; an action whose rules change none leaves the notice as it was.
    void userAction(const std::function<void()>& action);
    void entranceChosen(int index);
    void buriedLengthTyped(int value);
    // A transformer or capacitor of the line-up (kind 0 1φ, 1 3φ, 2 capacitors; slot 0..3),
    // its size or its count. The slot is the user's from then on: a rule run again keeps it while
    // what the rule picks for the slot is what it picked when the user chose, and otherwise puts
    // its own pick in (said by receivingNotice).
    void lineUpChosen(int kind, int slot, bool size, int value);
    // The record's field of that transformer or capacitor (null for the fourth capacitor).
    int* lineUpField(int kind, int slot, bool size);

    // ---- tab 8: trunk feeders
    // --------------------------------------------------------------------------
    void MutiMOGrid51bSetEditText(int col, int row);
    void MutiMOGrid55SelectCell(int col, int row);
    // An edit of the feeder cell (col, row) begins, the cell still holding its value from before
    // it. The value the edit finishes with is computed from the row as it stands now, its largest
    // value too (cellMax), and the value from before the edit (the edit refused whole, or escaped)
    // gives the row back as it was. A move to another cell, or a feeder list generated anew, ends
    // the edit.
    void MutiMOGrid55EditBegin(int col, int row);
    // `value` is taken whole before the row is set back (a cell of the row may be passed).
    void MutiMOGrid55SetEditText(int col, int row, std::string value);
    // The page's trunk generators (by building use: Regenerate).
    void MakeKansen();
    // The office generator sets the lighting load DenKW from the feeders' own sum and returns it
    // (kW); Regenerate returns it for offices, nothing for housing.
    int MakeKansenJim();
    std::optional<int> Regenerate();
    void SetKansenZu();
    // The feeders follow what they are made from: when the rules make other rows from the page's
    // values as they stand than they last made, the list is made again (the user's rows kept where
    // the rules make them as before, else replaced and said). Run after every user action that
    // changes a value. An office's list is put alone: the loads and the receiving stay as the
    // action left them.
    void feedersFollow();

  private:
    void applyUseLayout();
    void workItemVisibility();  // Ck05_DouClick
    void Ck12_KasaiClick();
    void Ck12_KeihoClick();
    void tabShown(int index);
    void tabLeft(int index);
    void tabChecked(int index);
    // The cells of the grids a tab's change detection looks at (none for most tabs).
    std::vector<pages::GridCells> tabCells(int index) const;
    void leaveShownTab() override;
    void resumeShownTab() override;
    std::vector<GridLink> gridLinks() override;
    // The lighting and fire-alarm grids' edits change the page alone.
    bool editWritesProject(const GridData& grid) const override {
        return &grid != &g51 && &grid != &g52 && &grid != &g53 && &grid != &gKaho;
    }
    void putPageValuesBack() override;
    void TabSheet62Show();
    void outletPanel(int index);
    void countGroup(int base, int row);
    int lumenCount(const std::string& fixture, int col, int row);
    void receivingFor(int lightKW, int keiKW);
    // The receiving (QBUmu) as the rules propose it for the total load `keiKW`: a choice the user
    // made stays while the proposal for it does. Sets QBVis; true when a cubicle is installed.
    bool proposeReceiving(int keiKW);
    // The installed three-phase capacity of the line-up [kVA], which the capacitors follow.
    long long threePhaseKva() const;
    // Runs a rule that can set receiving choices anew: the first change keeps what they held
    // before it, for receivingNotice. `capacitorsByCapacity`: the rule chooses the capacitors
    // from the installed three-phase capacity (else, with the transformers, from the loads).
    void byRule(const std::function<void()>& rule, bool capacitorsByCapacity = false);
    enum class ReceivingItem { Cubicle, Entrance, Buried, LineUp };
    // The user chose `item`: what it holds now is the user's.
    void chosen(ReceivingItem item);
    std::optional<ReceivingChoices> choicesBeforeRules_;
    // Whether those are the choices as the page was last left (Project::ReceivingLeft), set anew
    // since by rules run from other steps.
    bool changedElsewhere_ = false;
    // What those choices stand for (Project::ReceivingLeftFrom): the line that leads the notice.
    ReceivingLeftBy leftBy_ = ReceivingLeftBy::Step5;
    // The feeder edits a list made again from another step replaced (Project::FeedersReplaced).
    std::string feedersReplaced_;
    // The feeder list as the page's own generators last made it: the project's, once left.
    std::optional<GridData> feedersMade_;
    // The project's list as the rules last made it when the page was shown.
    std::optional<GridData> feedersMadeShown_;
    // The choices as the user action under way found them (with what it chose itself), and
    // whether a rule of it has set choices anew yet.
    std::optional<ReceivingChoices> actionStart_;
    bool actionRuleChanged_ = false;
    // The entries of ReceivingChoices::lineUp the rule under way picked anew ([first, last)).
    std::optional<std::pair<std::size_t, std::size_t>> picked_;
    // The rules' pick of the line-up for the loads as they stand.
    std::array<int, 22> lineUpPick() const;
    // SelHenatsuki on the page's record (transformers and capacitors from the loads).
    void pickLineUp(int lightKW, int powerKW);
    // After a rule picked the line-up anew over `before`: each slot the user chose (its proposals,
    // lineUpKey) whose pick is unchanged holds the user's choice again.
    void keepSlotsByHand(const std::array<int, 22>& before);
    int& lineUpEntry(std::size_t index);
    // Whether the rule that last set the capacitors anew chose them from the three-phase capacity.
    bool capacitorsByCapacity_ = false;
    // The list's total in kW, with the lighting load the office feeders set (see Regenerate).
    struct PowerListTotal {
        double kw = 0;
        std::optional<int> feederLightingKW;
    };
    PowerListTotal totalPowerList();
    int legalArea() const;
    // The rules' `proposal` for the load `field` (key kProposedLightingKW or kProposedPowerKW): a
    // value the user typed stays while the proposal for it does, else it is replaced and said.
    void proposeLoad(const char* key, int& field, int proposal);
    // The feeder rows the page's generator of the building use makes of the values as they stand.
    std::vector<KansenRow> feederRowsNow() const;
    KansenJukoInput kansenJukoInput() const;
    // The office generator's input with the loads of the page's values (its supply is read after
    // the receiving decision).
    KansenJimInput kansenJimInput() const;
    // The feeder list as the rules last made it: the page's own, else the project's; none when
    // nothing says (every row is then the rules').
    const GridData* feedersLastMade() const;
    // The rows `rows` into the page's list (putFeederRows), the user's rows kept or said.
    void putPageFeeders(const std::vector<KansenRow>& rows);
    // The feeder row of an edit under way as it stood when the edit began (MutiMOGrid55EditBegin).
    struct FeederEdit {
        int col = -1, row = -1;
        std::vector<std::string> cells;
        int oldKeito = 0;
        double oldDrop = 0;
    };
    std::optional<FeederEdit> feederEdit_;
    // The feeder list `g` with the row of the edit under way as it stood when the edit began.
    GridData feedersBeforeEdit(const GridData& g) const;

    UserInterface& ui_;
    int use_ = 0;
    std::string title_;
    bool shown_ = false;
};

}  // namespace ravelo
