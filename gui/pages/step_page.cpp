/*
 * Provides the base for the step pages: the step's catalogue is opened the first time the page is
 * shown and closed through the catalogue closer, and the page gets a bar of back and next buttons
 * plus grids bound to its data. Exceptions from the page's work are shown through the host's
 * message box. Step 5 uses the electrical catalogue and every other step the mechanical one. Next
 * advances through the page's tabs and asks the host for the following step only when nextTab
 * reports a wrap; back always asks for the previous step.
 */
#include "gui/pages/step_page.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/tab_strip.h"
#include "gui/pages/step_host.h"

namespace ravelo::gui {

QFont pageFont(int px, bool bold, const char* family) {
    QFont f(QString::fromLatin1(family));
    // The size is set in pixels, not points.
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

void fitToCaption(QPushButton& button) {
    // The width is the caption's advance plus 16 px: a caption 40 px wide gives a 56 px button.
    button.setFixedWidth(button.fontMetrics().horizontalAdvance(button.text()) + 16);
}

TStepPage::TStepPage(QObject* owner, QWidget* parent, Project& project, TDM1& dm, StepHost& host,
                     int step)
    : TChildForm(owner, parent), p_(project), dm_(dm), host_(host), step_(step) {
    // Mirrors the open in showEvent: step 5 closes the electrical catalogue, every other step the
    // mechanical one.
    setCatalogueCloser([this] {
        if (step_ == 5)
            dm_.CloseEGazo();
        else
            dm_.CloseGazo();
    });
}

TStepPage::~TStepPage() {
    // The grids outlive the model while the base class deletes its children: they let go first.
    for (TMutiMOStringGrid* g : grids_) {
        g->onEditDone = nullptr;  // an edit still open runs no rule of the page going
        g->hideEditor();
        g->onDrawCell = nullptr;
        g->onSetEditText = nullptr;
        g->onGetEditText = nullptr;
        g->onEditBegin = nullptr;
        g->onEditGivenBack = nullptr;
        g->onSelectCell = nullptr;
        g->onKeyDown = nullptr;
        g->onKeyPress = nullptr;
        g->onMouseDown = nullptr;
        g->onListBoxClick = nullptr;
        g->onEditButtonClick = nullptr;
        g->onCheckCellClick = nullptr;
        // The grid lets go of the page's data before that data goes away.
        g->setExternalData(nullptr);
    }
}

std::function<void()> TStepPage::markedOnWindow() {
    // The returned callback marks the window's status after an edit.
    return [this] { host_.setStatusText(QStringLiteral("変更あり")); };
}

void TStepPage::guarded(const std::function<void()>& f) {
    // Only std::exception is caught: its text is shown, the rest of f is skipped, and other
    // exceptions propagate.
    try {
        f();
    } catch (const std::exception& e) {
        host_.ui().showMessage(e.what());
    }
}

StepPageBar TStepPage::addStepBar(const QString& title, const QColor& colour,
                                  const QString& backHint,
                                  std::initializer_list<const char*> names) {
    StepPageBar bar =
        makeStepPageBar(this, title, colour, backHint,
                        QStringLiteral("  入力を確定して､ 次のページに進みます｡"), names);
    connect(bar.back, &QToolButton::clicked, this, &TStepPage::backClicked);
    connect(bar.next, &QToolButton::clicked, this, &TStepPage::nextClicked);
    return bar;
}

TabStrip* TStepPage::barOverTabs(const StepPageBar& bar, const char* tabsName) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(bar.panel);
    auto* tabs = new TabStrip(this);
    tabs->setObjectName(QString::fromLatin1(tabsName));
    v->addWidget(tabs, 1);
    return tabs;
}

void TStepPage::showEvent(QShowEvent* e) {
    TChildForm::showEvent(e);
    // Later shows return here, so the open, firstShown and the first refresh each run once per
    // page.
    if (shown_) return;
    shown_ = true;
    guarded([this] {
        if (step_ == 5)
            dm_.OpenEGazo(1);
        else
            dm_.OpenGazo(1);
    });
    // Guarded apart from the open, so a failing open still lets firstShown run.
    guarded([this] { firstShown(); });
    refresh();
}

TMutiMOStringGrid* TStepPage::pageGrid(QWidget* parent, const char* name, GridData& data,
                                       bool enterDown) {
    auto* g = new TMutiMOStringGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setExternalData(&data);
    g->applyDataLayout();
    // Enter is cleared so the grid does nothing more with it, then the edit is finished and a Down
    // or Tab (chosen by enterDown) is sent.
    g->onKeyPress = [g, enterDown](char32_t& key) {
        if (key != U'\r') return;
        key = 0;
        // Enter finishes the edit, on the last cell too, where it moves nowhere.
        g->finishEdit();
        g->keyDown(enterDown ? Qt::Key_Down : Qt::Key_Tab, {});
    };
    // An edit escaped or refused whole leaves the page as the edit found it: nothing computed from
    // its keys stays.
    g->onEditBegin = [this, &data](int, int) {
        // The hooks check model_, which may be null.
        if (model_) model_->editBegins(data);
    };
    g->onEditGivenBack = [this](int, int) {
        if (model_ && model_->editGivenBack()) refresh();
    };
    grids_.push_back(g);
    return g;
}

void TStepPage::copyBack() {
    // Nothing is committed before the first show or without a model, and every grid's editor is
    // hidden before the commit.
    if (!shown_ || !model_) return;
    for (TMutiMOStringGrid* g : grids_) g->hideEditor();
    guarded([this] { model_->commit(!released()); });
}

void TStepPage::nextClicked() {
    bool wrapped = false;
    // An exception from nextTab leaves wrapped false, so the page stays and is refreshed.
    guarded([&] { wrapped = nextTab(); });
    if (wrapped)
        host_.goToStep(step_ + 1);  // releases this page
    else
        refresh();
}

void TStepPage::backClicked() {
    host_.goToStep(step_ - 1);
}

}  // namespace ravelo::gui
