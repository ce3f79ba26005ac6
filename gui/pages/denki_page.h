#pragma once
// Step ⑤: the electrical page. A thin view of the page model (core/pages/denki_page.h): it lays out
// the sixteen tabs, shows the model after every change and forwards the user's clicks, picks and
// typing to the model's rules.
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "core/pages/denki_page.h"
#include "gui/pages/step_page.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace ravelo {
class TFtCombo;
class TSaNumEdit;
}  // namespace ravelo

namespace ravelo::gui {

class TDenki : public TStepPage {
    Q_OBJECT
  public:
    TDenki(QObject* owner, QWidget* parent, Project& project, TDM1& dm, StepHost& host);
    ~TDenki() override;

    DenkiPage& model() { return *m_; }
    // Every control from the model.
    void refresh() override;
    // A number still being typed is finished first (its rule runs), as leaving it does.
    void copyBack() override {
        finishTyping();
        TStepPage::copyBack();
    }

    // Header.
    QLabel* StaticText4 = nullptr;
    QToolButton* SpeedBtn5B = nullptr;
    QToolButton* SpeedBtn5N = nullptr;
    TabStrip* PageControl5 = nullptr;
    // Tab 0: the work items in WorkItem order.
    std::array<QCheckBox*, 15> workItems{};
    QLabel* Label_Kahou = nullptr;
    QLabel* Label_Keihou = nullptr;
    QLabel* Label_Hirai = nullptr;
    // Lighting.
    TMutiMOStringGrid* MutiMOGrid51 = nullptr;
    TMutiMOStringGrid* MutiMOGrid51b = nullptr;
    TMutiMOStringGrid* MutiMOGrid52 = nullptr;
    TMutiMOStringGrid* MutiMOGrid53 = nullptr;
    QLineEdit* EditS1 = nullptr;
    QLineEdit* EditS2 = nullptr;
    QLineEdit* EditSK1 = nullptr;
    QLineEdit* EditSK2 = nullptr;
    QPushButton* BtnS1 = nullptr;
    QPushButton* BtnS2 = nullptr;
    QPushButton* BtnSK1 = nullptr;
    QPushButton* BtnSK2 = nullptr;
    QCheckBox* Chk_WHM = nullptr;
    QFrame* Panel_LCalc = nullptr;
    std::array<QLabel*, 4> lumenLabels{};  // Label51 .. Label54
    TSaNumEdit* SaNum_men = nullptr;
    TSaNumEdit* SaNum_lm = nullptr;
    TSaNumEdit* SaNum_U = nullptr;
    TSaNumEdit* SaNum_M = nullptr;
    // Power, receiving, trunk feeders (shown; their editing comes with their own tabs' rules).
    TMutiMOStringGrid* MutiMOGrid54 = nullptr;
    TMutiMOStringGrid* MutiMOGrid55 = nullptr;
    TSaNumEdit* SaNumEdit2 = nullptr;
    QLabel* KansenZu = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    TSaNumEdit* SaNumDen = nullptr;
    TSaNumEdit* LaEditDen = nullptr;
    TSaNumEdit* SaNumDou = nullptr;
    TSaNumEdit* LaEditDou = nullptr;
    TSaNumEdit* SaNumKei = nullptr;
    QComboBox* CmBoxQB = nullptr;
    QWidget* GroupBoxQB = nullptr;
    QComboBox* CmBoxQBset = nullptr;
    QLabel* Label161 = nullptr;
    TSaNumEdit* SaNumQBm = nullptr;
    // ComBox1A..1D / SaNum1A..1D, ComBox3A..3D / SaNum3A..3D, ComBox4A..4C / SaNum4A..4C.
    std::array<std::pair<QComboBox*, TSaNumEdit*>, 12> transformers{};
    QRadioButton* RBtn_oil = nullptr;
    QRadioButton* RBtn_mld = nullptr;
    QRadioButton* RBtn_nav = nullptr;
    QRadioButton* RBtn_yav = nullptr;
    // Which receiving choices a rule of the page changed, and why (shown under every tab).
    QLabel* ReceivingNotice = nullptr;
    QComboBox* ComBoxHiki = nullptr;  // ComBoxHiki (housing) or ComBoxHiki2 (offices)
    TSaNumEdit* SaNumMai = nullptr;   // SaNumMai or SaNumMai2
    // Telephone, TV, LAN.
    QComboBox* ComBoxANT = nullptr;
    QGroupBox* GroupBoxANT = nullptr;
    std::array<QCheckBox*, 3> antennas{};                       // ChkBoxVU, ChkBoxBS, ChkBoxCS
    std::array<std::array<QRadioButton*, 2>, 3> antennaKind{};  // RBtn3/4, RBtn11/12, RBtn13/14
    QGroupBox* GroupBoxTEL_TV = nullptr;
    QComboBox* ComBoxTelCon = nullptr;
    QGroupBox* PanelKabe = nullptr;
    QGroupBox* PanelFLR = nullptr;
    QGroupBox* PanelOA = nullptr;
    QComboBox* ComBoxSiyo = nullptr;
    QComboBox* ComBoxHani = nullptr;
    QComboBox* ComBoxSiyoOA = nullptr;
    std::array<TSaNumEdit*, 18> outletEdits{};  // in OutletEdit order
    // The captions of the LAN rows of the floor and OA-floor panels: LabelLAN11..13,
    // LabelLAN21..23.
    std::array<QLabel*, 6> lanLabels{};
    // Intercom.
    QComboBox* ComBoxIhon = nullptr;
    QWidget* PanelISpec = nullptr;
    QCheckBox* ChkBoxJoo = nullptr;
    QCheckBox* ChkBoxMon = nullptr;
    QRadioButton* RBtn5 = nullptr;
    QRadioButton* RBtn6 = nullptr;
    // Fire alarm, emergency alarm.
    QGroupBox* GroupBoxKa = nullptr;
    QComboBox* ComBoxKaho = nullptr;
    TSaNumEdit* SaNumSogo = nullptr;
    QGroupBox* RadioGrpSyu = nullptr;
    std::array<QRadioButton*, 2> syu{};
    std::array<QRadioButton*, 2> ume{};
    QGroupBox* GroupBoxKosu = nullptr;
    std::array<TSaNumEdit*, 9> detectors{};  // KaSa2J .. KaRer
    std::array<QWidget*, 8> dwellingDetectorRow{};
    QLabel* Label30 = nullptr;
    QGroupBox* GroupBoxKe = nullptr;
    QComboBox* ComBoxKeiho = nullptr;
    TSaNumEdit* SaNumEdit5 = nullptr;
    TMutiMOStringGrid* MutiMOGridKaho = nullptr;
    // Lightning protection.
    TSaNumEdit* SaNumMuNe = nullptr;
    TSaNumEdit* SaNumDoBan = nullptr;
    std::array<TFtCombo*, 6>
        hirai{};  // ComBoxJiRi, ComBoxJPol, ComBoxJZai, ComBoxSoku, ComBoxSPol, ComBoxSZai

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void firstShown() override { m_->FormShow(); }
    bool nextTab() override {
        finishTyping();
        return m_->SpeedBtn5NClick();
    }

  private:
    QWidget* buildWorkItems();
    QWidget* buildJuko();
    QWidget* buildLight();
    QWidget* buildLightK();
    QWidget* buildDou();
    QWidget* buildHiki();
    QWidget* buildKansen();
    QWidget* buildTel();
    QWidget* buildIhone();
    QWidget* buildBosai();
    QWidget* buildHirai();
    int* slotField(int kind, int slot, bool size);  // kind 0 1φ, 1 3φ, 2 capacitors
    void addTransfer(QWidget* w, QHBoxLayout* h, QLineEdit*& edit, QPushButton*& btn,
                     const char* name, const char* btnName, int mode, std::function<void()> rule);
    TMutiMOStringGrid* makeGrid(DenkiGrid g, QWidget* parent, const char* name,
                                bool enterMovesDown);
    void gridPressed(DenkiGrid g, TMutiMOStringGrid* grid, int x, int y);
    void pickEdit(int mode, int col);
    // Runs a handler of the model guarded, then shows the model again; a number still being typed
    // is finished first.
    void act(const std::function<void()>& f);
    // The rule of a number field, run once on the value the user finished, never on the keys of an
    // edit in progress.
    void ruleOnFinished(TSaNumEdit* e, std::function<void(TSaNumEdit*)> rule);
    // The rule of a grid's cell, run once on the value the user finished, never on each key.
    void ruleOnCellFinished(TMutiMOStringGrid* g, std::function<void(int col, int row)> rule);
    // Finishes the number or the cell being typed, if any (its rule runs), before another action
    // of the page: the step, next and tab buttons take no focus from it.
    void finishTyping();

    DenkiPage* m_ = nullptr;
    bool refreshing_ = false;
};

// The page the main window creates for step ⑤.
class TNewFrmDenki : public TDenki {
    Q_OBJECT
  public:
    using TDenki::TDenki;
};

}  // namespace ravelo::gui
