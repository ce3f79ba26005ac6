#pragma once
// The frame of the step pages ③ to ⑤: a child page that views a page model
// (core/pages/page_frame.h). It holds what the three pages share: the bar with the step's title,
// back and next buttons and guidance line; the catalogue the pickers list, opened when the page is
// first shown and closed when it is released; the guarded handler; the page grids on the model's
// data (layout from the data, Enter moving on); the next button's tab order with the hand-over to
// the next step; and the copy back of a release or a save.
#include <QColor>
#include <QFont>
#include <functional>
#include <memory>
#include <vector>

#include "core/pages/page_frame.h"
#include "gui/controls/tab_strip.h"
#include "gui/pages/child_form.h"

class QPushButton;
class QTabWidget;

namespace ravelo {
class GridData;
class Project;
class TDM1;
class TMutiMOStringGrid;
}  // namespace ravelo

namespace ravelo::gui {

class StepHost;

// The font of the step pages' controls, `px` pixels high.
QFont pageFont(int px, bool bold = false, const char* family = "IPAPGothic");

// Makes a button as wide as its caption needs and no wider (the "↑転写" buttons, several of which
// share a row).
void fitToCaption(QPushButton& button);

class TStepPage : public TChildForm {
    Q_OBJECT
  public:
    // The page of step `step` (3 to 5). The catalogue its pickers list (the electrical one for step
    // ⑤, the mechanical one otherwise) is opened when the page is first shown and closed at the
    // release.
    TStepPage(QObject* owner, QWidget* parent, Project& project, TDM1& dm, StepHost& host,
              int step);
    ~TStepPage() override;

    // The copy back of a release or of a save while the page stays: a cell still being edited is
    // stored, then the model's commit (the shown tab checked, the values copied back, the shown tab
    // taken again when the page stays). A page that was never shown was never edited: it copies
    // nothing back.
    void copyBack() override;

    // The next button: the model's next tab; coming round to the first tab hands over to the next
    // step. The back button: the step before.
    void nextClicked();
    void backClicked();

    // The model's values into the controls.
    virtual void refresh() {}

  protected:
    // The page's model, owned by the frame so that the grids let go of it before it goes; its
    // marker shows "変更あり" in the host's status bar.
    template <class M>
    M& adopt(std::unique_ptr<M> model) {
        M& m = *model;
        model_ = std::move(model);
        model_->onMarked = markedOnWindow();
        return m;
    }
    std::function<void()> markedOnWindow();

    // The step bar, placed by the page; its buttons run backClicked and nextClicked. The object
    // names are the form's: panel, title, back, next, guidance.
    StepPageBar addStepBar(const QString& title, const QColor& colour, const QString& backHint,
                           std::initializer_list<const char*> names);
    // Lays the page out as a column without margins: the step bar at the top, and under it the
    // page's tab control, named `tabsName`, taking the rest.
    TabStrip* barOverTabs(const StepPageBar& bar, const char* tabsName);

    // What the page runs when it is first shown, after the catalogue is open.
    virtual void firstShown() {}

    // A grid on the page model's data: columns and rows as the data lays them out, Enter moving on
    // to the next cell (or down, `enterDown`); its editor is closed before a copy back, and it lets
    // go of the data before the model goes.
    TMutiMOStringGrid* pageGrid(QWidget* parent, const char* name, GridData& data,
                                bool enterDown = false);

    // The model's next tab; true when it wrapped to the first one.
    virtual bool nextTab() = 0;

    // Runs a handler, showing what it raises as a message instead of letting it leave the event.
    void guarded(const std::function<void()>& f);

    void showEvent(QShowEvent* e) override;

    Project& p_;
    TDM1& dm_;
    StepHost& host_;
    std::vector<TMutiMOStringGrid*> grids_;

  private:
    std::unique_ptr<pages::PageFrame> model_;
    int step_;
    bool shown_ = false;
};

}  // namespace ravelo::gui
