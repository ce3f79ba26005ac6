#pragma once
// Base of the step pages ③ to ⑥: a borderless child that fills the panel it is embedded in.
#include <QWidget>

namespace ravelo::gui {

class TChildForm : public QWidget {
    Q_OBJECT
public:
    // A plain page that is never embedded (the program keeps one such instance).
    explicit TChildForm(QObject* owner);
    // A page embedded into `parent`, filling it.
    TChildForm(QObject* owner, QWidget* parent);
    ~TChildForm() override;

    // Copies the page's controls back into the project before the page is released. Pages that edit
    // project data override it; the main window calls it before the next page copies in.
    virtual void copyBack() {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ravelo::gui
