#pragma once
// Base of the step pages ③ to ⑥: a borderless child that fills the panel it is embedded in.
//
// Life cycle with the main window: the page copies the project data it edits in when it is created
// (its constructor), the main window shows it, and every step change releases it: the catalogue
// it opened is closed, the page copies its values back (marking the breakdowns out of date where
// they differ) and the widget itself is deleted when control returns to the event loop. The copy
// back also runs before the project is saved and when the program ends while the page is shown.
#include <QColor>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QLabel;
class QToolButton;

namespace ravelo::gui {

class TChildForm : public QWidget {
    Q_OBJECT
  public:
    // A plain page that is never embedded (the program keeps one such instance).
    explicit TChildForm(QObject* owner);
    // A page embedded into `parent`, filling it.
    TChildForm(QObject* owner, QWidget* parent);
    ~TChildForm() override;

    // True when the page was created into a parent control.
    bool embedded() const { return embedded_; }
    // Answers true; kept for the pages that ask it.
    virtual bool isChildForm() const { return true; }

    // Copies the page's controls back into the project before the page is released. Pages that edit
    // project data override it; the main window calls it before the next page copies in. It may run
    // more than once (a save, then the release): a second run finds nothing new to mark.
    virtual void copyBack() {}

    // The catalogue the page opened when it was shown: closed first when the page is released.
    void setCatalogueCloser(std::function<void()> close) { closeCatalogue_ = std::move(close); }

    // Release by the main window: catalogue closed, copy back (unless `keepValues` is false: the
    // project is being replaced), hidden, deleted later. A page is released once; a second call
    // does nothing.
    void release(bool keepValues = true);
    bool released() const { return released_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool embedded_ = false;
    bool released_ = false;
    std::function<void()> closeCatalogue_;
};

// The bar of a step page: the step's title (bold, navy), its back and next buttons and the
// guidance line, on a coloured panel 37 pixels high, its parts named `names` (panel, title, back,
// next, guidance) as the page's form names them. The page lays the panel where its form has it
// and connects the buttons.
struct StepPageBar {
    QWidget* panel = nullptr;
    QLabel* title = nullptr;
    QToolButton* back = nullptr;
    QToolButton* next = nullptr;
    QLabel* guidance = nullptr;
};
StepPageBar makeStepPageBar(QWidget* parent, const QString& title, const QColor& colour,
                            const QString& backHint, const QString& nextHint,
                            std::initializer_list<const char*> names);

}  // namespace ravelo::gui
