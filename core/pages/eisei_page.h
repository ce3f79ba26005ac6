#pragma once
// Step ③, the sanitary page, without its window: the values its controls show (named after the
// controls), its six grids, the copy in from and back into KyuhaiRec and the hidden data-store
// grids with the change marks, the tab visibility by building use and work items, the tab
// checksums and the guidance line, and the rules its tabs run on their own values (fixtures,
// water supply, drainage). The rules call the same core functions as the automatic setting.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/autoset/mech_rules.h"
#include "core/model/grid_data.h"
#include "core/model/mech_captions.h"
#include "core/pages/page_frame.h"

namespace ravelo {

class UserInterface;

namespace pages {

// Guidance texts of the tabs (their captions: kEiseiTabCaptions).
extern const std::array<const char*, kEiseiTabCount> kEiseiGuidance;

// The values of the page's controls: check boxes as their state, combos as their item index,
// numeric edits and texts as their text, group visibility and enabling as flags.
struct EiseiControls {
    // Work items.
    bool Ck01_Eisei = true, Ck02_Kyusui = true, Ck03_Haisui = true, Ck04_Kyuto = false,
         Ck05_Gas = false, Ck06_oNai = false, Ck07_Ren = false, Ck08_SP = false, Ck09_b = false,
         Ck10_c = false;
    // Office fixture transfer edits and totals ([1..6]).
    std::array<std::string, 7> EditK{};
    std::array<std::string, 7> SaNumK{};
    // Water supply.
    int CombHosiki = 2;
    std::string SaNumEdit1, SaNmSuiryo;
    bool GpBoxJSuisoVisible = true, GpBoxKSuisoVisible = false, GroupBox8Visible = true;
    int CombJusui = 0;
    std::string SaNmJusui;
    int CombKoka = 0;
    std::string SaNmKoka;
    std::string SaNmYotei, SaNmYosui;
    std::string SaNmYoteiHint, SaNmYosuiHint;
    std::string Edit_Pump, Edit_Pump0;
    std::string SaNmPSet;
    int CombBasyo = 0;
    std::string SaNmKei, SaNmKw;
    std::string SaNmMai;
    int CombHikiKei = 0, CombKeito = 0, CombSize = 0, CombZaisitu = 0, ComboJZai = 0;
    std::string Label90;
    // Drainage.
    int ComboHoSiki99 = 0;
    bool Label70Enabled = true;   // with ComboGouKei
    bool Label73Enabled = false;  // with ComboOsuiKei
    bool Label74Enabled = false;  // with ComboZatuKei
    int ComboGouKei = 0, ComboOsuiKei = 0, ComboZatuKei = 0, ComboDZai = 0;
    int ComboSnc = 0, ComboYusuiP = 0, ComboOsuiP = 0;
    bool ComboSncEnabled = true;  // with LabelSnc; off for offices
    int ComboHosikiOut = 0;
    std::string SaNmOsNaga, SaNmOsMas, SaNmUsNaga, SaNmUsMas;
    int ComboKoMas = 0;
    std::string SaNmKoMas, SaNmKoJoint;
    bool KoMasCostEnabled = true;  // Label83, SaNmKoMas, Label84, SaNmKoJoint
    bool PanelHaiVisible = false;
    // Hot water and gas.
    bool GroupBox14Visible = true, GroupBoxGasVisible = true;
    std::string EditH1;
    int ComboGasSyu = 0;
    std::string SaNmGasRyoJ, SaNmGasRyo, SaNmGasRitu;
    std::string LabelGrit2;
    int ComboGMkoKei = 0, ComboGkeito = 0, ComboGkanZai = 0, ComboGkoKei = 0, ComboGedaZai = 0;
    // Fire fighting.
    bool GroupBoxXVisible = true, GroupBoxXSVisible = true;
    int ComboXhosiki = 0, ComboXkeito = 0;
    std::string SaNmXbox1;
    int ComboXboxZai1 = 0;
    std::string SaNmXyotei, SaNmXyoteiHint;
    int CmbBox_Xryo = 0;
    std::string Edit_Xpump, Edit_Xpump2, SaNmXkei, SaNmXkw;
    int ComboXSkeito = 0;
    std::string SaNmXSbox10, SaNmXSbox11;
    bool GroupBoxSPVisible = false, GroupBoxBVVisible = false;

    bool operator==(const EiseiControls&) const = default;
};

// The texts that the copy in sets by building use.
struct EiseiUseTexts {
    std::string Label_Okunai, Label_Rensou;
    std::vector<std::string> ComboJZaiItems;
    std::string ComboJZaiHint;
    std::string grid34Caption0, grid34Caption1, grid34Hint;
    std::vector<std::string> ComboHosikiOutItems;
    bool PanelH1Visible = false;
    std::string grid36Caption0, grid36Hint;
    std::vector<std::string> grid36Places;
    std::vector<std::string> ComboGedaZaiItems;

    bool operator==(const EiseiUseTexts&) const = default;
};
EiseiUseTexts eiseiUseTexts(int use);

// Outdoor soil drain of the drainage tab: length and basins from the site area, the route, the
// building length and the supply risers. The site area and the building length are the outline's
// texts read strictly: a text that is not a whole number throws std::invalid_argument.
struct OutdoorSoil {
    int length = 0;
    int basins = 0;
};
OutdoorSoil outdoorSoilDrain(std::string_view siteArea, std::string_view buildingLength, int route,
                             int risers);

// Receiving- or elevated-tank ratio from the volume typed and the daily use (1 below 1 m3), as the
// exact fraction volume / daily use.
Ratio tankRatio(std::string_view volume, std::string_view dailyUse);

// Totals of the office fixture grid (SaNumK01..06, [1..6]) as texts.
std::array<std::string, 7> officeFixtureTotals(const GridData& g33);

// The values of the sanitary page that its controls and grids show: what an edit given back puts
// back whole.
struct EiseiPageValues {
    EiseiControls c;
    EiseiUseTexts texts;

    // The page's grids (copies of the main window's hidden grids).
    GridData MutiMOGrid31, MutiMOGrid32b, MutiMOGrid33, MutiMOGrid34, MutiMOGrid36, MutiMOGridBou;
    bool grid32bEditable = false;

    bool operator==(const EiseiPageValues&) const = default;
};

class EiseiPage : public PageValuesFrame<EiseiPageValues> {
  public:
    // `lookup` reads the mechanical master (pump texts); `ui` shows look-up failures and what the
    // trunk-feeder regeneration has to say.
    EiseiPage(Project& p, MasterLookup lookup, UserInterface& ui);

    int use() const { return use_; }

    // The largest value typing takes in the number field `control` ("SaNmJusui"): its limit
    // (eiseiFieldMax), and less where a value computed from it would pass its own: a tank's volume
    // what keeps it within its field beside the daily use shown (tankVolumeMax); the simultaneous-
    // use rate what keeps the gas use of the heaters within its field (gasRateMax).
    std::int64_t fieldMax(std::string_view control) const;

    // ---- life cycle ----------------------------------------------------------------------
    void copyIn();             // FormCreate
    void FormShow();           // tab visibility
    void copyBack() override;  // FormDestroy: grids, record with marks, EiseiPageIdx

    // ---- tabs ------------------------------------------------------------------------------
    int activeTab() const { return tab_; }
    bool tabVisible(int t) const { return visible_[static_cast<size_t>(t)]; }
    const std::string& StaticText2() const { return guidance_; }
    // Selects a tab as the user does: the tab being left runs its exit, the new one its enter
    // and show. An invisible tab is refused (false).
    bool selectTab(int t);
    // The next button: the next visible tab; true when that wraps to tab 0 (go to step ④).
    bool SpeedBtn3NClick();
    void TabShow(int t);
    void TabExit(int t);

    // ---- work items ------------------------------------------------------------------------
    void Ck04_KyutoClick();
    // The tabs and groups the work-item boxes show (the first part of the click rule).
    void workItemVisibility();
    void setWorkItem(bool EiseiControls::*box, bool on);

    // ---- fixtures ----------------------------------------------------------------------------
    // Whether a click on a cell asks the picker, and in which mode (0: none).
    int pickModeAt31(int col, int row) const;
    int pickModeAt33(int col, int row) const;
    // The chosen item written into a page cell after OK.
    void setFixture31(int col, int row, const std::string& text);
    void setFixture32b(int col, int row, const std::string& text);
    void setFixture33(int col, int row, const std::string& text);
    // A click on the garden-tap grid: its count cell becomes editable, any other cell read-only.
    void MutiMOGrid32bMouseDown(int col, int row);
    // An edit of the office fixture grid (totals, then the toilet ventilation of the floor).
    void MutiMOGrid33SetEditText(int col, int row, const std::string& text);
    void setEditK(int k, const std::string& text);
    void BtnKClick(int k);
    // The slop-sink riser choice from the slop-sink cells.
    void slopSinkRisers();
    // The toilet ventilation of an office floor row in the main MutiMOGrid43.
    void toiletVentilation(int row);

    // ---- water supply ------------------------------------------------------------------------
    void TabSheet9Enter();
    // The largest value typing takes in a cell of the water-use list as the page holds it
    // (gridCellMax in core/model/value_limits.h; -1: a column without a limit).
    std::int64_t waterUseCellMax(int col, int row) const;
    void MutiMOGrid34SetEditText(int col, int row, const std::string& text);
    void CombHosikiChange(int index);
    void SaNmJusuiChange(const std::string& text);
    void SaNmKokaChange(const std::string& text);
    void SaNmYoteiChange(const std::string& text);
    void SaNmYosuiChange(const std::string& text);
    void SaNmPSetChange(const std::string& text);
    void CombBasyoChange(int index);
    void CombKeitoChange(int index);
    void methodVisibility();
    void CalcKyusui();
    int SelKyusuiPump(int flow);
    void SetKyusuiKei();
    void SetDoryokuKyusui(const std::string& loadName);

    // ---- drainage ----------------------------------------------------------------------------
    void methodEnabling();
    void ComboHoSiki99Change(int index);
    void ComboHosikiOutChange(int index);
    void ComboKoMasChange(int index);
    void GroupBox10Click();  // waste-water pump row
    void ComboOsuiPChange(int index);
    void ComboYusuiPSelect(int index);  // the combo itself runs nothing
    void showRoutePictures(bool on) { c.PanelHaiVisible = on; }

    // ---- hot water and gas
    // ------------------------------------------------------------------------ Whether a click on a
    // heater cell asks the picker.
    bool pickAt36(int col, int row) const;
    // Why the heater `model` cannot be chosen on row `row`: its count would pass what the row takes
    // with it (heaterCellMax), in the words of the tip at the cell; empty when it can.
    std::string heaterRefusal(int row, const std::string& model) const;
    // A heater chosen (or the pick cancelled: `text` empty and `picked` false) on a row.
    void setHeater36(int row, const std::string& text, bool picked);
    void MutiMOGrid36SetEditText(int col, int row, const std::string& text);
    // The largest value typing takes in a cell of the heater grid as the page holds it
    // (gridCellMax in core/model/value_limits.h; -1: a column without a limit).
    std::int64_t heaterCellMax(int col, int row) const;
    void setEditH1(const std::string& text);
    // Why the heater of EditH1 cannot be written into every row (a row's count would pass what it
    // takes with it), naming the row; empty when it can.
    std::string BtnH1Refusal() const;
    void BtnH1Click();
    void ComboGasSyuChange(int index);
    void ComboGkeitoChange(int index);
    void SaNmGasRyoJChange(const std::string& text);
    void SaNmGasRyoChange(const std::string& text);
    void SaNmGasRituChange(const std::string& text);
    void SaNmGasRituExit();
    // The heater rule of an edit of row r, column k.
    void heaterRule(int row, int col);
    void CalcGasRyo();
    void SetGasKei(int load, int rate, int floorRate);

    // ---- fire fighting
    // ---------------------------------------------------------------------------
    void TabSheet13Enter();
    void ComboXhosikiChange(int index);
    void ComboXkeitoChange(int index);
    void ComboXSkeitoChange(int index);
    void MutiMOGridBouSetEditText(int col, int row, const std::string& text);
    void SaNmXyoteiChange(const std::string& text);
    void CmbBox_XryoChange(int index);
    void CalcShoka();
    int SelShokaPump(int flow, int head);
    void SumBouBox();
    void SetDoryokuShoka();

    // Any other plain choice of a control (no rule runs).
    template <class T>
    void set(T EiseiControls::*field, T value) {
        c.*field = value;
    }

    // The view repaints after every handler; the handlers that write into another control tell it.
    std::function<void()> onChanged;

  protected:
    // The exit of the tab shown (the page is left as a whole: a step button, a save), and after a
    // copy back for a save the tab's state taken again, as if it were shown anew.
    void leaveShownTab() override;
    void resumeShownTab() override;
    std::vector<GridLink> gridLinks() override;
    // The fixture and garden-tap grids' edits change the page alone.
    bool editWritesProject(const GridData& grid) const override {
        return &grid != &MutiMOGrid31 && &grid != &MutiMOGrid32b;
    }

  private:
    // After every handler: the look-up failures it met are shown together, then the view repaints.
    void changed() {
        runFailures();
        if (onChanged) onChanged();
    }
    void runFailures();
    void regenerateFeeders();
    // The copy table: the record into the controls, and back (true when a marked field differed).
    void copyRecordIn();
    bool copyRecordBack();
    void setCheck(bool EiseiControls::*box, bool on);
    void sumPowerList();
    int supplyRisers() const { return c.CombKeito + 1; }

    MasterLookup lookup_;
    UserInterface& ui_;
    std::vector<std::string> failures_;
    int use_ = 0;
    int tab_ = 0;
    std::array<bool, kEiseiTabCount> visible_{};
    std::string guidance_;
};

}  // namespace pages
}  // namespace ravelo
