#include "gui/shell/program.h"

#include <QApplication>

#include "gui/shell/child_form.h"
#include "gui/shell/main_form.h"
#include "gui/shell/splash.h"

namespace ravelo::gui {

Program::Program() = default;
Program::~Program() = default;

std::unique_ptr<Program> Program::start(const QString& programDir) {
    Q_UNUSED(programDir);
    std::unique_ptr<Program> p(new Program);
    auto splash = std::make_unique<TForm_Spl>();
    splash->show();
    splash->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    p->mainForm_ = std::make_unique<TMainForm>();
    p->childForm_ = std::make_unique<TChildForm>(qApp);

    splash->hide();
    splash.reset();
    p->mainForm_->show();
    return p;
}

}  // namespace ravelo::gui
