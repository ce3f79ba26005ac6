#pragma once
// Step ③: the sanitary page, a view on the core page model (core/pages/eisei_page.h). It shows
// the model's values in its controls, hands every user action to the model's handler and shows the
// result again; fixtures are chosen with the mechanical catalogue picker.
#include <QSet>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/pages/eisei_page.h"
#include "gui/pages/step_page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ravelo {
class TFtCombo;
class TSaNumEdit;
}  // namespace ravelo

namespace ravelo::gui {

class TEisei : public TStepPage {
    Q_OBJECT
  public:
    TEisei(QObject* owner, QWidget* parent, Project& project, TDM1& dm, StepHost& host);
    ~TEisei() override;

    pages::EiseiPage& model() { return *m_; }

    // Shows the model's values in the controls.
    void sync();
    void refresh() override { sync(); }
    // A number still being typed is finished first (its rule runs), as leaving it does.
    void copyBack() override {
        finishTyping();
        TStepPage::copyBack();
    }

    // Frame.
    TabStrip* PageControl3 = nullptr;
    QLabel* StaticText2 = nullptr;
    QToolButton* SpeedBtn3B = nullptr;
    QToolButton* SpeedBtn3N = nullptr;
    std::array<QCheckBox*, 11> Ck{};  // [1..10]: Ck01_Eisei .. Ck10_c
    // Fixtures.
    TMutiMOStringGrid* MutiMOGrid31 = nullptr;
    TMutiMOStringGrid* MutiMOGrid32b = nullptr;
    TMutiMOStringGrid* MutiMOGrid32 = nullptr;
    TMutiMOStringGrid* MutiMOGrid33 = nullptr;
    std::array<QLineEdit*, 7> EditK{};
    std::array<QPushButton*, 7> BtnK{};
    std::array<TSaNumEdit*, 7> SaNumK{};
    // Water supply.
    QComboBox* CombHosiki = nullptr;
    TMutiMOStringGrid* MutiMOGrid34 = nullptr;
    QGroupBox* GpBoxJSuiso = nullptr;
    QGroupBox* GpBoxKSuiso = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    TSaNumEdit* SaNmYotei = nullptr;
    TSaNumEdit* SaNmYosui = nullptr;
    TSaNumEdit* SaNmPSet = nullptr;
    TSaNumEdit* SaNmJusui = nullptr;
    TSaNumEdit* SaNmKoka = nullptr;
    QLineEdit* Edit_Pump = nullptr;
    QLineEdit* Edit_Pump0 = nullptr;
    QComboBox* CombBasyo = nullptr;
    QComboBox* CombKeito = nullptr;
    QComboBox* CombSize = nullptr;
    QComboBox* CombHikiKei = nullptr;
    // Drainage.
    QComboBox* ComboHoSiki99 = nullptr;
    QComboBox* ComboDZai = nullptr;
    QComboBox* ComboHosikiOut = nullptr;
    QComboBox* ComboKoMas = nullptr;
    TFtCombo* ComboYusuiP = nullptr;
    TFtCombo* ComboOsuiP = nullptr;
    TFtCombo* ComboSnc = nullptr;
    QGroupBox* GroupBox10 = nullptr;
    TSaNumEdit* SaNmOsNaga = nullptr;
    TSaNumEdit* SaNmOsMas = nullptr;
    QWidget* PanelHai = nullptr;
    // Hot water and gas.
    TMutiMOStringGrid* MutiMOGrid36 = nullptr;
    QWidget* PanelH1 = nullptr;
    QLineEdit* EditH1 = nullptr;
    TSaNumEdit* SaNmGasRitu = nullptr;
    // Fire fighting.
    TMutiMOStringGrid* MutiMOGridBou = nullptr;
    TSaNumEdit* SaNmXyotei = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void firstShown() override { m_->FormShow(); }
    bool nextTab() override {
        finishTyping();
        return m_->SpeedBtn3NClick();
    }

  private:
    QWidget* buildWorkItems();
    QWidget* buildJuko();
    QWidget* buildKyoyo();
    QWidget* buildKigu();
    QWidget* buildKyusui();
    QWidget* buildHaisui();
    QWidget* buildKyuto();
    QWidget* buildShoka();
    QWidget* buildEmpty(const char* group);
    QWidget* buildBottomBar();

    // Control helpers: each binds a control to a model field (loaded by sync) and hands the user's
    // change to `onUser` (or stores it plainly).
    QComboBox* combo(QWidget* parent, const char* name, const std::vector<std::string>& items,
                     int pages::EiseiControls::*field, std::function<void(int)> onUser = {});
    TFtCombo* flatCombo(QWidget* parent, const char* name, const QStringList& items,
                        int pages::EiseiControls::*field, std::function<void(int)> onUser = {});
    // A number field is as wide as the widest value its field holds (eiseiFieldMax).
    TSaNumEdit* numEdit(QWidget* parent, const char* name, std::string pages::EiseiControls::*field,
                        std::function<void(const std::string&)> onUser = {}, bool readOnly = false);
    QLineEdit* textEdit(QWidget* parent, const char* name, std::string pages::EiseiControls::*field,
                        int width);
    TMutiMOStringGrid* grid(QWidget* parent, const char* name, GridData& data);
    void visibleWith(QWidget* w, bool pages::EiseiControls::*flag);
    // The user's change to a bound control: `onUser` takes it (or it is stored plainly), then the
    // controls are synced; a change while syncing is the program's own and is ignored.
    template <class T, class OnUser>
    void userChange(const T& value, T pages::EiseiControls::*field, const OnUser& onUser);
    void enterMoves(QWidget* w);
    void enabledWith(QWidget* w, bool pages::EiseiControls::*flag);
    QGroupBox* group(QWidget* parent, const QString& caption, const char* name = nullptr);
    // A water-tank box: the tank kind, and its effective volume with the hint on how it is sized
    // and the usual range; `volumeEdit` receives the volume control.
    QGroupBox* tankBox(QWidget* parent, const QString& caption, const char* name,
                       const char* kindName, const std::vector<std::string>& kinds,
                       int pages::EiseiControls::*kind, const char* volumeName,
                       std::string pages::EiseiControls::*volume,
                       std::function<void(const std::string&)> onVolume, const QString& hint,
                       const char* range, TSaNumEdit*& volumeEdit);

    // A pick through the mechanical picker; `done` receives the chosen Name after OK.
    void pick(int mode, int col, int row, const std::string& current,
              const std::function<void(const std::string&)>& done);
    // The rule of a grid's cell, run on the value finished (`data` is the grid's data).
    void ruleOnCellFinished(TMutiMOStringGrid* g, GridData& data,
                            const std::function<void(int, int, const std::string&)>& rule);
    // Finishes the number being typed, if any: the step and tab buttons take no focus from it.
    void finishTyping();
    std::vector<TSaNumEdit*> numEdits_;
    pages::EiseiPage* m_ = nullptr;
    std::vector<std::function<void()>> loaders_;
    QSet<QObject*> enterMovesOn_;
    bool syncing_ = false;
};

// The page the main window creates for step ③.
class TNewFrmEisei : public TEisei {
    Q_OBJECT
  public:
    using TEisei::TEisei;
};

}  // namespace ravelo::gui
