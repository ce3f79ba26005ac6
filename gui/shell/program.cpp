#include "gui/shell/program.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/model/layout.h"
#include "core/model/project.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "gui/shell/child_form.h"
#include "gui/shell/main_form.h"
#include "gui/shell/qt_user_interface.h"
#include "gui/shell/splash.h"

namespace ravelo::gui {

namespace {

// "Ravelo Files (*.qvt)|*.qvt|All Files (*.*)|*.*" as a Qt dialog filter.
QString dialogFilter() {
    const QStringList parts = QString::fromUtf8(kProjectFileFilter).split(QChar('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
    return filters.join(QStringLiteral(";;"));
}

}  // namespace

Program::Program() = default;

Program::~Program() {
    mainForm_.reset();
    if (dm_) dm_->closeAll();
}

std::unique_ptr<Program> Program::start(const QString& root, bool show, UserInterface* port) {
    std::unique_ptr<Program> p(new Program);
    auto splash = std::make_unique<TForm_Spl>();
    if (show) {
        splash->show();
        splash->repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // The data module first, then the main window, which binds and opens the tables and resets
    // the project, then the one plain child page.
    p->startUi_ = std::make_unique<QtUserInterface>(nullptr);
    p->dm_ = std::make_unique<TDM1>(port ? *port : static_cast<UserInterface&>(*p->startUi_));
    p->project_ = std::make_unique<Project>();
    p->mainForm_ = std::make_unique<TMainForm>();
    p->startUi_->setParent(p->mainForm_.get());
    if (port) p->mainForm_->setUserInterface(port);

    const std::filesystem::path dataRoot =
        root.isEmpty() ? chooseDataRoot(QCoreApplication::applicationDirPath().toStdString())
                       : std::filesystem::path(root.toStdString());
    p->dm_->bindAndOpen(dataRoot);
    FormCreate(*p->project_, *p->dm_, p->mainForm_->ui());
    p->wire();

    p->childForm_ = std::make_unique<TChildForm>(qApp);

    splash->hide();
    splash.reset();
    if (show) p->mainForm_->show();
    return p;
}

void Program::wire() {
    TMainForm& w = *mainForm_;
    w.buildingUse = [this] { return project_->outline.CmB_yoto; };
    w.onMarkBreakdownsOutOfDate = [this] {
        project_->UchiPiFlag = 0;
        project_->UchiDenFlag = 0;
    };
    w.onInitProject = [this](int use) { initProject(use); };
    w.onOpenProject = [this] { openProject(); };
    w.onSaveProject = [this] { saveProject(); };
}

void Program::initProject(int use) {
    if (use == UseJimusho)
        InitJimusho(*project_, *dm_, mainForm_->ui());
    else
        InitJutaku(*project_, *dm_, mainForm_->ui());
}

void Program::saveProject() {
    TMainForm& w = *mainForm_;
    const QString path = QFileDialog::getSaveFileName(&w, QString(), QString::fromUtf8(kDefaultProjectFileName),
                                                      dialogFilter());
    if (path.isEmpty()) return;
    QString target = path;
    if (QFileInfo(target).suffix().isEmpty()) target += QStringLiteral(".") + QString::fromUtf8(kProjectFileExtension);
    ravelo::saveProject(*project_, *dm_, w.ui(), target.toStdString());
}

void Program::openProject() {
    TMainForm& w = *mainForm_;
    const QString path = QFileDialog::getOpenFileName(&w, QString(), QString(), dialogFilter());
    if (path.isEmpty()) return;
    w.FreeChildForm(1);
    OpenCallbacks cb;
    cb.initProject = [this](Project& staging, int use) {
        const bool ok = use == UseJimusho ? InitJimusho(staging, *dm_, mainForm_->ui())
                                          : InitJutaku(staging, *dm_, mainForm_->ui());
        if (!ok) throw std::runtime_error("プロジェクトの初期化に失敗しました｡");
    };
    cb.setStatusText = [&w](const std::string& text) { w.setStatusText(QString::fromStdString(text)); };
    cb.afterLoad = [&w] {
        for (int step = 2; step <= 6; ++step) w.SetNaviBtn(step);
        w.SpeedBtn1Click();
        if (w.Panel_P1) w.Panel_P1->setVisible(false);
    };
    ravelo::openProject(*project_, *dm_, w.ui(), path.toStdString(), cb);
}

}  // namespace ravelo::gui
