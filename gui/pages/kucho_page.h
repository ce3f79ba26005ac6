#pragma once
// Step ④: the air-conditioning page. A view of the page model (core/pages/kucho_page.h): the
// work-item tab, the housing tab (grid 41) and the three office tabs (grids 42, 43, 44) with their
// transfer edits and buttons; the catalogue picker opens from the equipment cells and edits.
#include <array>
#include <functional>
#include <memory>

#include "core/pages/kucho_page.h"
#include "gui/pages/step_page.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ravelo::gui {

class TKucho : public TStepPage {
    Q_OBJECT
  public:
    TKucho(QObject* owner, QWidget* parent, Project& project, TDM1& dm, StepHost& host);
    ~TKucho() override;

    KuchoPage& model() { return model_; }
    void refresh() override;

    // Step header.
    QLabel* Label4 = nullptr;
    QLabel* StaticText3 = nullptr;
    QToolButton* SpeedBtn4B = nullptr;
    QToolButton* SpeedBtn4N = nullptr;
    // Tabs.
    TabStrip* PageControl4 = nullptr;
    std::array<QWidget*, kKuchoTabCount> AC_Sheet{};  // AC_Sheet1 .. AC_Sheet6
    QCheckBox* Ck01_AC = nullptr;
    QCheckBox* Ck02_Kanki = nullptr;
    TMutiMOStringGrid* MutiMOGrid41 = nullptr;
    TMutiMOStringGrid* MutiMOGrid42 = nullptr;
    TMutiMOStringGrid* MutiMOGrid43 = nullptr;
    TMutiMOStringGrid* MutiMOGrid44 = nullptr;
    QLineEdit* EditF1 = nullptr;
    QLineEdit* EditF2 = nullptr;
    QLineEdit* EditFB1 = nullptr;
    QLineEdit* EditFB2 = nullptr;
    QLineEdit* EditA1 = nullptr;
    QLineEdit* EditA2 = nullptr;
    QPushButton* BtnF1 = nullptr;
    QPushButton* BtnF2 = nullptr;
    QPushButton* BtnFB1 = nullptr;
    QPushButton* SpeedButton5 = nullptr;
    QPushButton* BtnA1 = nullptr;
    QPushButton* BtnA2 = nullptr;
    QComboBox* CombA4 = nullptr;
    QPushButton* BtnA4 = nullptr;

    TMutiMOStringGrid* gridOf(int number) const;  // 41 .. 44

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nextTab() override;

  private:
    QWidget* buildGridTab(int tab, int number, TMutiMOStringGrid*& grid);
    // The row of transfer controls under the grid of a tab.
    QHBoxLayout* transferBar(int tab);
    QWidget* transferRow(QWidget* parent, const char* label, QLineEdit*& edit, const char* editName,
                         QPushButton*& button, const char* buttonName, const char* hint);
    void wireGrid(int number, TMutiMOStringGrid* grid);
    void FormShow();
    void tabChanged(int index);
    void pickOnGrid(int number, int col, int row);
    void pickOnEdit(int mode, QLineEdit* edit);

    KuchoPage& model_;
    int shownTab_ = -1;
};

// The page the main window creates for step ④.
class TNewFrmKucho : public TKucho {
    Q_OBJECT
  public:
    using TKucho::TKucho;
};

}  // namespace ravelo::gui
