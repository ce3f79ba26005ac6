#include "gui/shell/program.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/breakdown/retotal.h"
#include "core/model/layout.h"
#include "core/model/master_values.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/projectfile/held_project_file.h"
#include "core/projectfile/project_io.h"
#include "core/projectfile/saved_work.h"
#include "core/tables/data_module.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/wait_cursor.h"
#include "gui/pages/child_form.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/kucho_page.h"
#include "gui/pages/materials_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/font_config_start.h"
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

// Runs a project file dialog that starts with the name and folder of `start` (empty: the dialog's
// own start; a name alone: in the current folder). The file chosen, or empty when cancelled.
QString chooseProjectFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& start) {
    QFileDialog dialog(parent, QString(), QString(), dialogFilter());
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptSave) {
        // The dialog adds the extension itself, so that its overwrite question is asked about the
        // file that is really written ("Tower" typed while "Tower.qvt" exists).
        dialog.setDefaultSuffix(QString::fromUtf8(kProjectFileExtension));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!start.isEmpty()) {
        const QFileInfo info(start);
        if (info.isAbsolute()) dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty()) return {};
    if (mode == QFileDialog::AcceptSave && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".") + QString::fromUtf8(kProjectFileExtension);
    return path;
}

// Waits `time` with the window answering meanwhile: it is drawn and its timers run; what the user
// types or clicks waits until after.
void waitAnswering(std::chrono::milliseconds time) {
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

// The start-up's messages while the tables are read beside the building of the window: held, then
// shown in their order once the window stands; from then on everything goes straight through.
// The start-up asks no question and shows no progress.
class HeldMessages : public UserInterface {
  public:
    void showMessage(const std::string& text) override {
        if (target_) return target_->showMessage(text);
        held_.push_back({std::string(), {text}, false});
    }
    void showFailures(const std::string& title, const std::vector<std::string>& lines) override {
        if (target_) return target_->showFailures(title, lines);
        held_.push_back({title, lines, true});
    }
    Answer ask(const std::string& text, Buttons buttons, Icon icon) override {
        if (!target_) throw std::logic_error("a question during the start-up's table work");
        return target_->ask(text, buttons, icon);
    }
    void progressBegin() override {
        if (target_) target_->progressBegin();
    }
    void progress(int percent) override {
        if (target_) target_->progress(percent);
    }
    void progressEnd() override {
        if (target_) target_->progressEnd();
    }
    void release(UserInterface& target) {
        target_ = &target;
        for (const Held& h : std::exchange(held_, {})) {
            if (h.failures)
                target.showFailures(h.title, h.lines);
            else
                target.showMessage(h.lines.front());
        }
    }

  private:
    struct Held {
        std::string title;
        std::vector<std::string> lines;
        bool failures = false;
    };
    UserInterface* target_ = nullptr;
    std::vector<Held> held_;
};

Program::Program() : saveDialogFile_(QString::fromUtf8(kDefaultProjectFileName)) {}

Program::~Program() {
    // Hidden first, while every part still stands: the field that had the focus is left (and
    // stored) now, not from inside the window's destruction.
    if (mainForm_) mainForm_->hide();
    mainForm_.reset();
    if (!dm_) return;
    // A start that failed has said why; the tables hold nothing of the user's: nothing is written,
    // and nothing more said.
    if (!started_) {
        dm_->closeAllUnwritten();
        return;
    }
    try {
        dm_->closeAll();
    } catch (const std::exception& e) {
        // A table could not be written back: say which, and what that loses, rather than nothing.
        if (port_) {
            port_->showMessage(e.what());
        } else {
            QtUserInterface ui(nullptr);
            ui.showMessage(e.what());
        }
    }
}

std::unique_ptr<Program> Program::start(const QString& root, bool show, UserInterface* port) {
    std::unique_ptr<Program> p(new Program);
    p->port_ = port;
    p->newProjects_ = std::make_unique<NewProjects>();
    p->projectFile_ = std::make_unique<HeldProjectFile>();
    // An open or a save that waits for another program on its way out of the project file keeps
    // the window answering.
    p->projectFile_->setPause(waitAnswering);
    // The data module binds and opens the tables and resets the project (core work, no widgets)
    // on a thread of its own while the main window's widgets are built, then the one plain child
    // page; its messages are held and shown, in their order, before anything else is done with
    // the window.
    p->startUi_ = std::make_unique<QtUserInterface>(nullptr);
    p->dmUi_ = std::make_unique<HeldMessages>();
    const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
    const std::filesystem::path givenRoot = root.toStdString();
    std::future<DataFolderChoice> tables =
        std::async(std::launch::async | std::launch::deferred, [&p, programDir, givenRoot] {
            // The data module and the project are made here too: nothing else uses them until
            // the tables are in.
            p->dm_ = std::make_unique<TDM1>(*p->dmUi_);
            p->project_ = std::make_unique<Project>();
            const DataFolderChoice dataRoot =
                givenRoot.empty() ? chooseDataFolder(programDir) : DataFolderChoice{givenRoot};
            // Nothing in the folders is touched while another program uses them.
            p->dataLock_ = lockDataFolders(dataRoot.path, *p->dmUi_);
            p->dm_->setDefaultData(defaultDataFolder(programDir, dataRoot.path));
            p->dm_->bindAndOpen(dataRoot.path);
            // A figure of a master beyond what the materials page takes is named before anything
            // reads it.
            reportMasterValueFaults(*p->dm_, *p->dmUi_);
            FormCreate(*p->project_, *p->dm_, *p->dmUi_);
            // The project the program starts with is a new one: what the working breakdowns still
            // hold was generated for the project of an earlier run.
            try {
                p->dm_->emptyWorkingBreakdowns();
            } catch (const std::exception& e) {
                p->dmUi_->showMessage(e.what());
            }
            // The banner starts with the outline's values, as the fields show them.
            OutlineValues& o = p->project_->outline;
            if (o.Label227.empty()) o.Label227 = formatGrouped(leadingInt(o.Et_HoMen));
            if (o.Label229.empty()) o.Label229 = o.Et_Ukai;
            if (o.Label231.empty()) o.Label231 = o.Et_Gkai;
            // and the sample's dwelling count, as a new project of its use shows it.
            o.Label_ko = sampleDwellingCount(o.CmB_yoto);
            return dataRoot;
        });
    // The font list is gathered beside the first steps below, which need no font; the first text
    // measured waits for it rather than gathering it again. The image readers are loaded after
    // it, before the window's menu bar needs them: its first picture read (its own icon) would
    // otherwise load them all.
    const std::future<void> fonts = std::async(std::launch::async | std::launch::deferred, [] {
        // Once the font configuration the application object's making started loading is in.
        waitForFontConfig();
        QFontDatabase::families();
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        QImageReader(&none, "png").canRead();
    });
    // The splash is shown while the tables are read and the font list gathered.
    auto splash = std::make_unique<TForm_Spl>();
    if (show) {
        splash->show();
        splash->repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    p->mainForm_ = std::make_unique<TMainForm>();
    p->startUi_->setParent(p->mainForm_.get());
    if (port) p->mainForm_->setUserInterface(port);

    // While the tables are still being read, the window's fixed parts are drawn once off-screen,
    // one after the other until the tables are in: drawing one lays out the whole window, and its
    // first showing then finds their texts measured and their glyphs drawn.
    for (const char* part : {"Panel169", "Panel53", "Panel_P1", "MainMenu1"}) {
        if (tables.wait_for(std::chrono::seconds(0)) == std::future_status::ready) break;
        if (auto* w = p->mainForm_->findChild<QWidget*>(QString::fromLatin1(part))) {
            QPixmap scratch(p->mainForm_->width(), w->sizeHint().height());
            w->render(&scratch);
        }
    }

    DataFolderChoice dataRoot;
    try {
        dataRoot = tables.get();
    } catch (...) {
        // What was said before the failure is still shown before it.
        p->dmUi_->release(port ? *port : static_cast<UserInterface&>(*p->startUi_));
        throw;
    }
    p->dmUi_->release(port ? *port : static_cast<UserInterface&>(*p->startUi_));
    p->wire();
    // The lock of the project file open, where it could not be had when the file was opened or
    // saved (another program held it alone), is sought away from the window's thread from then on;
    // the window takes it once found, without waiting, and says so only where another program had
    // opened the file meanwhile. The timer runs only while there is such a lock to be had: a window
    // at rest runs none.
    p->lockRetry_ = new QTimer(p->mainForm_.get());
    p->lockRetry_->setInterval(kLockRetry);
    QObject::connect(p->lockRetry_, &QTimer::timeout, p->lockRetry_, [raw = p.get()] {
        raw->projectFile_->lockWhenFree();
        raw->followLock();
        const std::string note = raw->projectFile_->lockNote();
        if (!note.empty()) raw->mainForm_->ui().showMessage(note);
    });

    p->childForm_ = std::make_unique<TChildForm>(qApp);

    splash->hide();
    splash.reset();
    if (show) {
        p->mainForm_->show();
        // The keyboard is the window's from the first key: a window system need not give it to a
        // window it shows (an X server without a window manager does not), and the window's
        // shortcuts act only in the window that holds it.
        p->mainForm_->raise();
        p->mainForm_->activateWindow();
    }
    p->started_ = true;
    // The new project the program starts with holds no work.
    p->workKept();
    // An installed program tells the user once where its data lives.
    if (!dataRoot.besideProgram && dataRoot.firstUse)
        p->mainForm_->ui().showMessage(dataFolderNotice(dataRoot.path));
    return p;
}

void Program::wire() {
    TMainForm& w = *mainForm_;
    w.buildingUse = [this] { return project_->outline.CmB_yoto; };
    w.onMarkBreakdownsOutOfDate = [this] {
        project_->UchiPiFlag = 0;
        project_->UchiDenFlag = 0;
    };
    w.onInitProject = [this](int use) {
        const bool made = initProject(use);
        if (made) workKept();
        return made;
    };
    w.hasUnsavedWork = [this] { return unsavedWork(); };
    w.watchWork = [this]() -> std::function<bool()> {
        auto now = std::make_shared<const SavedWork>(currentWork());
        return [this, now] { return currentWork() != *now; };
    };
    // Step ⑥: the breakdown page, and the re-totals that storing an edited breakdown row runs.
    installReTotals(*project_, *dm_);
    w.pageFactory = [this](int step, QWidget* parent) -> TChildForm* {
        if (step == 3) return new TNewFrmEisei(qApp, parent, *project_, *dm_, *mainForm_);
        if (step == 4) return new TNewFrmKucho(qApp, parent, *project_, *dm_, *mainForm_);
        if (step == 5) return new TNewFrmDenki(qApp, parent, *project_, *dm_, *mainForm_);
        if (step != 6) return nullptr;
        return new TNewFrmUchi(qApp, parent, *project_, *dm_, *mainForm_);
    };
    w.onOpenProject = [this] { openProject(); };
    w.settingCurrent = [this] { return settingCurrent(*project_); };
    w.floorStepOpen = [this] { return project_->StageFlg[1] >= 1 || settingCurrent(*project_); };
    w.onSaveProject = [this] { return saveProject(); };

    // Steps ① and ② edit the project directly.
    outlinePage_ = new OutlinePage(*project_);
    floorPage_ = new FloorPage(*project_);
    w.setStepPages(outlinePage_, floorPage_);
    auto status = [&w](const QString& text) { w.setStatusText(text); };
    auto banner = [this] { refreshView(); };
    auto henko = [&w] { w.SetHenkoAri(); };
    outlinePage_->setStatus = status;
    outlinePage_->refreshBanner = banner;
    outlinePage_->henkoAri = henko;
    outlinePage_->showMessage = [&w](const std::string& m) { w.ui().showMessage(m); };
    outlinePage_->ui = [&w]() -> UserInterface& { return w.ui(); };
    outlinePage_->confirm = [&w](const std::string& q) {
        return w.ui().ask(q, Buttons::YesNo, Icon::Question) == Answer::Yes;
    };
    // A change of use closes steps ② to ⑥ as a new project does (the new project's command resets
    // the step bar itself).
    outlinePage_->initProject = [this, &w](int use) {
        return w.withFailureSummary("用途変更", [this, &w, use] {
            const bool ok = initProject(use);
            if (ok) w.FormCreateView();
            return ok;
        });
    };
    floorPage_->setStatus = status;
    floorPage_->refreshBanner = banner;
    floorPage_->henkoAri = henko;
    floorPage_->leaveStep = [this](const FloorStepVisit& visit) {
        const MensekiExitResult r =
            Tab2_MensekiExit(*project_, visit, zaiMLookup(*dm_), mainForm_->ui());
        return r.henkoAri;
    };
    // The materials page (step 8) is built when it is first shown.
    w.onPageLeave = [this, &w](int page) {
        if (page == 0) outlinePage_->pageLeft();
        // Step ② left for a project that replaces this one does not set this one up.
        if (page == 1) floorPage_->pageLeft(!w.replacingProject());
        if (page == 4 && materialsPage_) materialsPage_->pageLeft();
    };
    w.onPageShown = [this](int page) {
        if (page == 0) outlinePage_->pageShown();
        if (page == 1) floorPage_->pageShown();
        if (page == 4) materialsPage().pageShown();
    };
    w.onPageAboutToShow = [this](int page) {
        if (page == 4) materialsPage();
    };
    // Step ①'s next button leaves the step once its fields are taken; the sample notice is not
    // shown again for this project.
    w.outlineFieldsTaken = [this] { return outlinePage_->acceptFields(true); };
    w.canLeaveOutline = [this] {
        if (!outlinePage_->acceptFields(true)) return false;
        project_->outline.Panel_P1Visible = false;
        return true;
    };
    refreshView();
    outlinePage_->pageShown();
}

// Every control of the main window from the model: the banner, steps ① and ②.
void Program::refreshView() {
    TMainForm& w = *mainForm_;
    const OutlineValues& o = project_->outline;
    const InitBannerLayout banner = initBannerLayout(o.CmB_yoto);
    if (!banner.panelMode.empty()) w.Panel_mode->setText(QString::fromStdString(banner.panelMode));
    if (w.Label96 && !banner.label96.empty())
        w.Label96->setText(QString::fromStdString(banner.label96));
    if (w.Label_ko) w.Label_ko->setVisible(banner.labelKoVisible);
    w.Label2->setText(QString::fromStdString(o.Label2));
    w.Label227->setText(QString::fromStdString(o.Label227));
    w.Label229->setText(QString::fromStdString(o.Label229));
    w.Label231->setText(QString::fromStdString(o.Label231));
    w.Label_ko->setText(QString::fromStdString(o.Label_ko));
    if (w.Panel_P1) w.Panel_P1->setVisible(o.Panel_P1Visible);
    if (outlinePage_) outlinePage_->loadFromModel();
    if (floorPage_) floorPage_->loadFromModel();
    followStages();
}

void Program::followStages() {
    mainForm_->followSetting();
}

void Program::startFloorGrids() {
    for (TMutiMOStringGrid* g : {floorPage_->MutiMOGrid1, floorPage_->MutiMOGrid2}) {
        g->hideEditor();
        // The cell being left belonged to the project replaced: nothing is taken from it.
        const auto select = std::exchange(g->onSelectCell, nullptr);
        g->moveTo(g->fixedCols(), g->fixedRows());
        g->onSelectCell = select;
        g->setLeftCol(g->fixedCols());
        g->setTopRow(g->fixedRows());
    }
}

MaterialsPage& Program::materialsPage() {
    if (!materialsPage_) {
        TMainForm& w = *mainForm_;
        materialsPage_ = new MaterialsPage(*project_, *dm_, w.ui());
        materialsPage_->setStatus = [&w](const QString& text) { w.setStatusText(text); };
        auto* t8 = new QVBoxLayout(w.Tab8_Zairyo);
        t8->setContentsMargins(0, 0, 0, 0);
        t8->addWidget(materialsPage_);
    }
    return *materialsPage_;
}

bool Program::initProject(int use) {
    const bool ok = use == UseJimusho ? InitJimusho(*project_, *dm_, mainForm_->ui())
                                      : InitJutaku(*project_, *dm_, mainForm_->ui());
    // The breakdowns of the previous project do not belong to the new one, nor its file, nor what
    // step ①'s notice said of it.
    if (ok) {
        if (outlinePage_) outlinePage_->dropNotices();
        projectFile_->release();
        followLock();
        try {
            dm_->emptyWorkingBreakdowns();
        } catch (const std::exception& e) {
            mainForm_->ui().showMessage(e.what());
        }
        startFloorGrids();
    }
    refreshView();
    return ok;
}

bool Program::saveProject() {
    TMainForm& w = *mainForm_;
    // The field being edited on step ① is checked first, as the next button checks it: a value it
    // refuses keeps the focus there and nothing is saved.
    if (w.currentPageIndex() == 0 && outlinePage_ && !outlinePage_->acceptFields()) return false;
    // The project's own file where it has one (opened or saved), else the last file chosen here.
    const std::filesystem::path& own = projectFile_->fileAsGiven();
    const QString target =
        chooseProjectFile(&w, QFileDialog::AcceptSave,
                          own.empty() ? saveDialogFile_ : QString::fromStdString(own.string()));
    if (target.isEmpty()) return false;
    saveDialogFile_ = target;
    const WaitCursor wait;
    // What a shown step page holds goes into the project before it is written.
    w.copyBackPages();
    if (w.currentPageIndex() == 0 && outlinePage_) outlinePage_->storeTexts();
    const bool saved = projectFile_->save(*project_, *dm_, w.ui(), target.toStdString());
    followLock();
    if (saved) {
        project_->SettingValuesInFile = settingValuesDigest(*project_);
        workKept();
    }
    return saved;
}

void Program::workKept() {
    keptWork_ = std::make_unique<SavedWork>(savedWorkOf(*project_, *dm_));
}

SavedWork Program::currentWork() {
    TMainForm& w = *mainForm_;
    w.copyBackPages();
    if (w.currentPageIndex() == 0 && outlinePage_) outlinePage_->storeTexts();
    return savedWorkOf(*project_, *dm_);
}

bool Program::unsavedWork() {
    const SavedWork now = currentWork();
    return !keptWork_ || now != *keptWork_;
}

void Program::openProject() {
    TMainForm& w = *mainForm_;
    const QString path = chooseProjectFile(&w, QFileDialog::AcceptOpen, openDialogFile_);
    if (path.isEmpty()) return;
    openDialogFile_ = path;
    const WaitCursor wait;
    OpenCallbacks cb;
    // Only an open that goes through leaves the page being shown: its page is released and step ①
    // shown before the loaded project takes the current one's place. A failed or abandoned open
    // leaves the window, and what its page shows, as it was. Nothing is done on the project being
    // replaced: what the page holds does not go into it (the loaded project takes none of it: the
    // file or the initialisation sets every value a step page edits), and step ②'s exit (the
    // automatic setting) does not run on it.
    cb.beforeReplace = [&w] { w.leaveForReplace(false); };
    // A new project of each use is made once, at its first open, and kept for the next ones.
    cb.newProjects = newProjects_.get();
    cb.setStatusText = [&w](const std::string& text) {
        w.setStatusText(QString::fromStdString(text));
    };
    cb.afterLoad = [this, &w] {
        // The steps open as far as the project is set up, as they did when it was saved: ② once
        // its floor table is made from the outline, ③ to ⑥ once the automatic setting has run.
        // One never set up opens as a new project does: leaving ① opens ②, leaving ② runs the
        // setting.
        w.FormCreateView();
        w.PageControl1->setCurrentIndex(0);
        project_->outline.Panel_P1Visible = false;
        startFloorGrids();
        refreshView();
        outlinePage_->pageShown();
    };
    const OpenOutcome outcome = projectFile_->open(*project_, *dm_, w.ui(), path.toStdString(), cb);
    followLock();
    if (outcome == OpenOutcome::Opened) workKept();
}

void Program::followLock() {
    if (!lockRetry_) return;
    const bool toBeHad = projectFile_->lockPending();
    if (!toBeHad)
        lockRetry_->stop();
    else if (!lockRetry_->isActive())
        lockRetry_->start();
}

}  // namespace ravelo::gui
