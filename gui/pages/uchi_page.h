#pragma once
// Step ⑥: the breakdown page. Per discipline it runs the generation (the breakdown engine of the
// building use, then its outline composers), asks to regenerate a breakdown that an input change
// has made out of date, shows both breakdowns as their large items in data grids whose edits are
// re-totalled by the data module, opens the print preview and exports the breakdowns to workbooks;
// its outline tab edits the three outlines, previews and prints them and exports them to workbooks.
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "core/breakdown/retotal.h"
#include "gui/pages/child_form.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ravelo {
class Project;
class TDM1;
class UserInterface;
class TButtonEx;
class THVMutiDBGrid;
class TMutiMOStringGrid;
}  // namespace ravelo

namespace ravelo::gui {

class StepHost;
class TForm_PR1;

// What one generation runs for a building use: the breakdown engine (true when it completed),
// then its outline composers in order.
struct GenerationSteps {
    std::function<bool(Project&, TDM1&, UserInterface&)> engine;
    std::vector<std::function<bool(Project&, TDM1&, UserInterface&)>> composers;
};
GenerationSteps generationSteps(Discipline d, int use);

class TUchi : public TChildForm {
    Q_OBJECT
  public:
    TUchi(QObject* owner, QWidget* parent, Project& project, TDM1& dm, StepHost& host);
    ~TUchi() override;

    // Page indexes of PageControl2.
    enum PageIndex { pgMechanical = 0, pgMechanical2 = 1, pgElectrical = 2, pgOutline = 3 };

    // Release: the page indexes go back into the project (the main window calls this before the
    // page is destroyed).
    void copyBack() override;

    // Handlers.
    void SpdBtnSei1Click();  // mechanical generation
    void SpBtnESakuClick();  // electrical generation
    void AskRegenerate(Discipline d);
    void TabSheet1Show();
    void TabSheet3Show();
    void TabSheet21Show();
    void SpdBtnPreVewClick();
    void SpBtnEViewClick();
    void SpdBtnXLSClick();
    void SpdBtnXLS2Click();
    void SpeedBtn6BClick();
    void PageControl10Change(int index);
    // The outline page's buttons: preview, export, row insertion and deletion on the outline
    // shown.
    void SpButton1PGaiClick();
    void SpeedButton1Click();
    void SpButton2PInsClick();
    void SpButton3PDelClick();
    void InsertGridRows(TMutiMOStringGrid* grid, int index, int count);
    void DeleteGridRows(TMutiMOStringGrid* grid, int fromRow, int toRow);
    // The grid of the outline page shown, or nullptr.
    TMutiMOStringGrid* shownOutlineGrid() const;
    // The freshly composed outlines from the project into the page's outline grids.
    void GetGaiyoKikai();
    void GetGaiyoDenki();

    // The out-of-date question's state (PaintFlg and the asking rule).
    RegenerateQuestion& question() { return question_; }

    // The show-time steps: the hidden tab kept hidden, the outline tab restored and highlighted,
    // the regeneration question. The first paint of each show schedules them once.
    void runPaintSteps();

    // Runs just before a preview is shown modally (tests drive the window through it).
    std::function<void(TForm_PR1&)> onPreview;

    // Step header.
    QWidget* Panel15 = nullptr;
    QLabel* Label65 = nullptr;
    QToolButton* SpeedBtn6B = nullptr;
    QToolButton* SpeedBtn6N = nullptr;
    QLabel* StaticText5 = nullptr;
    // Pages.
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet21 = nullptr;
    // Mechanical page.
    TButtonEx* SpdBtnSei1 = nullptr;
    QPushButton* SpdBtnPreVew = nullptr;
    QPushButton* SpdBtnXLS = nullptr;
    QTabWidget* PageControl6 = nullptr;
    THVMutiDBGrid* HVMutiDBGrid4 = nullptr;
    // Second mechanical view (its tab hidden).
    TButtonEx* ButtonEx3 = nullptr;
    QPushButton* SpeedButton4 = nullptr;
    QTabWidget* PageControl7 = nullptr;
    THVMutiDBGrid* HVMutiDBGrid13 = nullptr;
    // Electrical page.
    TButtonEx* SpBtnESaku = nullptr;
    QPushButton* SpBtnEView = nullptr;
    QPushButton* SpdBtnXLS2 = nullptr;
    QTabWidget* PageControl8 = nullptr;
    THVMutiDBGrid* HVMutiDBGrid20 = nullptr;
    // Outline pages and the page's copies of the three outlines.
    QPushButton* SpButton1PGai = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpButton2PIns = nullptr;
    QPushButton* SpButton3PDel = nullptr;
    QTabWidget* PageControl10 = nullptr;
    TMutiMOStringGrid* MutiMOGridGai1 = nullptr;
    TMutiMOStringGrid* MutiMOGridGai2 = nullptr;
    TMutiMOStringGrid* MutiMOGridGai3 = nullptr;
    // Beside the grids: said while the breakdown (or the outline) shown there is out of date.
    QLabel* LabelDueMech = nullptr;
    QLabel* LabelDueElec = nullptr;
    QLabel* LabelDueGai = nullptr;

    // The text of the labels above, and the question a preview, print or export of an out-of-date
    // breakdown or outline asks first ("Yes" stops it, and is the default).
    static QString dueText(Discipline d, bool outline);
    static std::string dueQuestion(Discipline d, bool outline, bool exporting);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    QWidget* buildBreakdownPage(int index, QTabWidget*& inner, THVMutiDBGrid*& grid,
                                TButtonEx*& generate, QPushButton*& preview,
                                QPushButton** exportButton);
    QWidget* buildOutlinePage();
    void pageShown(int index);
    // The keyboard in the breakdown grid of the tab shown, where the user works on the page (and
    // where it is back after the page's question).
    void focusShownGrid();
    void generate(Discipline d);
    void preview(int prtMode);
    // Stores the value being typed into the discipline's grids and the row being edited; false
    // when the value was refused (and told).
    bool storePendingEdit(Discipline d);
    void exportBreakdown(Discipline d);
    void reSumAfterDelete(Discipline d);
    void highlightOutlineTab();
    // Whether the breakdown of `d` (or its outline, for `outline`) holds figures.
    bool showsFigures(Discipline d, bool outline) const;
    // Whether the breakdown of `d` (or its outline, for `outline`) holds figures that are not
    // current; the labels beside the grids say so.
    bool shownOutOfDate(Discipline d, bool outline) const;
    void showDue();
    // False when the output of an out-of-date breakdown or outline is stopped by its question.
    bool goesOutAsIs(Discipline d, bool outline, bool exporting);
    // Runs a handler, showing any error it raises instead of letting it leave the event.
    void guarded(const std::function<void()>& f);
    // Connects a button's click to a handler run through guarded().
    void onClicked(QAbstractButton* b, void (TUchi::*handler)());

    Project& p_;
    TDM1& dm_;
    StepHost& host_;
    RegenerateQuestion question_;
    bool paintPending_ = false;
    bool showStepsDue_ = false;
    bool busy_ = false;
    bool firstShow_ = true;
};

// The page the main window creates for step ⑥.
class TNewFrmUchi : public TUchi {
    Q_OBJECT
  public:
    using TUchi::TUchi;
};

}  // namespace ravelo::gui
