// The window with the largest projects (15 floors and a basement, 30,999 m2) of both uses, driven
// as a user drives it: a generation of both breakdowns through the breakdown page, with the
// window's repaint; every other step a user waits for on them (leaving step ② with a floor area
// changed, so that the automatic setting runs and fills the step pages; opening each step page; the
// print previews; printing each to a PDF file; the workbook exports; save and open); and start-up
// to the main window shown, as a ratio of wall times against a bare Qt main window with one
// Japanese label (the median of 31 runs of each, taken in turns, each in a process of its own; and
// the median of each start's ratio to the bare start of its pair, pair_ratio). A start-up is
// timed from the process's launch to its window being shown (the child says so through a pipe); the
// times to the process's end, which add the teardown, are reported beside them.
//
// A step is timed from the click (or, behind a file dialog, from the dialog's OK) until the window
// has shown its result: the events it posted handled and the window, or the preview, repainted.
// What leads to it (the step it starts from, a value typed, a file dialog coming up) is not timed;
// the time a file dialog takes to come up is reported beside as dialog_ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/gui_bench_main.h"
#include "bench/measure.h"
#include "core/model/floor_columns.h"
#include "core/model/project.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "gui/controls/button_ex.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/output/breakdown_preview.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "tests/core/support/largest_project.h"
#include "tests/core/support/recording_ui.h"

extern char** environ;

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::bench::Measured;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

void waitUntilExposed(QWidget& w) {
    w.show();
    for (int i = 0; i < 10000 && !(w.windowHandle() && w.windowHandle()->isExposed()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    QApplication::processEvents();
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The result of a step as the user sees it: the events it posted handled (a page's first paint
// schedules its show-time steps), `w` repainted, and what that paint posted handled.
void settle(QWidget& w) {
    QApplication::processEvents();
    w.repaint();
    QApplication::processEvents();
}

// A click of the left button at `at` on `w`, and keys typed into `w`, as the window system sends
// them.
void clickAt(QWidget* w, QPoint at) {
    const QPointF local(at), global(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}
void pressKey(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// A figure typed into the cell (`col`, `row`) of a grid: the cell clicked, the figure's digits
// (the first opens the cell editor) and Enter.
void typeIntoCell(TMutiMOStringGrid* g, int col, int row, const QString& figure) {
    g->setLeftCol(std::max(g->fixedCols(), col - 1));
    g->setTopRow(std::max(g->fixedRows(), row - 1));
    clickAt(g->viewport(), g->cellRect(col, row).center());
    auto target = [g]() -> QWidget* {
        QWidget* e = g->inplaceEditor();
        return e && e->isVisible() ? e : static_cast<QWidget*>(g);
    };
    for (const QChar c : figure) pressKey(target(), Qt::Key_0 + c.digitValue(), QString(c));
    pressKey(target(), Qt::Key_Return);
}

// Answers each file dialog of the program, as it comes up, with the file `path` and its OK, and
// notes when it had come up and when it was answered.
class FileDialogAnswer : public QObject {
  public:
    QString path;
    Clock::time_point shown;
    Clock::time_point answered;
    bool measure = false;              // whether the part after the OK is measured
    std::optional<Measured> measured;  // from the OK, for the caller to end

    FileDialogAnswer() { qApp->installEventFilter(this); }
    ~FileDialogAnswer() override { qApp->removeEventFilter(this); }
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* d = event->type() == QEvent::Show ? qobject_cast<QFileDialog*>(watched) : nullptr;
        if (d)
            QTimer::singleShot(0, d, [this, d] {
                d->repaint();
                shown = Clock::now();
                d->selectFile(path);
                answered = Clock::now();
                if (measure) measured.emplace();
                static_cast<QDialog*>(d)->accept();  // the dialog's OK
            });
        return false;
    }
};

// The largest project of `use` with both breakdowns generated, saved to `file` by the core as a
// user's save would leave it.
bool writeLargestProject(int use, const fs::path& file) {
    test::LargestProject f(test::kovDataOfThisBuild(), use);
    return test::generateBothBreakdowns(f.project, *f.dm, f.ui, use) &&
           saveProject(f.project, *f.dm, f.ui, file);
}

// The program on a data folder of its own, its main window shown, with the largest project of
// `use` (both breakdowns generated) opened through the window from the file `project`, as a user
// opens it, then step ⑥ shown (its questions answered Yes: both breakdowns generated anew).
struct LargestWindow {
    test::DataRoot data{test::kovDataOfThisBuild()};
    RecordingUserInterface rec;
    FileDialogAnswer dialogs;
    std::unique_ptr<Program> program;
    TMainForm* w = nullptr;
    QString project;  // the project file
    double rows = 0;  // of both breakdowns once generated

    LargestWindow(benchmark::State& state, int use) {
        const fs::path file = data.path() / "largest.qvt";
        project = QString::fromStdString(file.string());
        if (!writeLargestProject(use, file)) {
            state.SkipWithError("the largest project was not made");
            return;
        }
        program = Program::start(QString::fromStdString(data.path().string()), false, &rec);
        w = &program->mainForm();
        w->setConfirmClose(false);
        w->resize(1000, 700);
        waitUntilExposed(*w);
        dialogs.path = project;
        w->action(QStringLiteral("FileOpen1"))->trigger();
        settle(*w);
        const TDM1& dm = program->dataModule();
        if (program->project().outline.CmB_yoto != use || dm.DSetUchiPi.recordCount() == 0 ||
            dm.DSetUchiDen.recordCount() == 0 || !w->stepButton(6)->isEnabled()) {
            state.SkipWithError("the largest project was not opened");
            w = nullptr;
            return;
        }
        // Step ⑥'s first paints after an open ask whether to generate the breakdowns (each once):
        // answered Yes, they are generated before anything is measured.
        goTo(6);
        rows = dm.DSetUchiPi.recordCount() + dm.DSetUchiDen.recordCount();
    }
    bool ready() const { return w != nullptr; }

    // Step `step` of the step bar clicked, its page shown.
    void goTo(int step) {
        w->stepButton(step)->click();
        settle(*w);
    }
    // Step ⑥ with the tab `tab` of its pages shown.
    TUchi* breakdownPage(int tab) {
        goTo(6);
        auto* page = dynamic_cast<TUchi*>(w->heldPage(6));
        if (page) page->PageControl2->setCurrentIndex(tab);
        settle(*w);
        return page;
    }
    void count(benchmark::State& state) { state.counters["rows"] = rows; }
};

void BM_GenerationThroughPage(benchmark::State& state, int use) {
    LargestWindow f(state, use);
    if (!f.ready()) return;
    TUchi* page = f.breakdownPage(TUchi::pgMechanical);
    if (!page) return state.SkipWithError("no breakdown page");
    auto generateBoth = [&] {
        page->SpdBtnSei1->click();
        page->SpBtnESaku->click();
        QApplication::processEvents();
        f.w->repaint();
    };
    generateBoth();
    const std::size_t questionsBefore = f.rec.questions.size();
    for (auto _ : state) {
        Measured m;
        generateBoth();
    }
    f.count(state);
    state.counters["questions"] = static_cast<double>(f.rec.questions.size() - questionsBefore);
}

// Step ② left by its next button after a floor area was changed: the automatic setting runs and
// fills the step pages, and step ③ shows. The common area of the first floor row is typed one less
// and as it was by turns (the largest building takes no more).
void BM_LeaveStepTwo(benchmark::State& state, int use) {
    LargestWindow f(state, use);
    if (!f.ready()) return;
    const Project& p = f.program->project();
    auto* floors = f.w->findChild<FloorPage*>();
    TMutiMOStringGrid* g = use == UseJimusho ? floors->MutiMOGrid2 : floors->MutiMOGrid1;
    const int col = floorColumnOf(use, FloorColumnRole::CommonArea);
    const int area = std::atoi(g->cell(col, 1).c_str());
    int turn = 0;
    for (auto _ : state) {
        f.goTo(2);
        typeIntoCell(g, col, 1, QString::number(area - (turn++ % 2 == 0 ? 1 : 0)));
        if (p.StageFlg[3] >= 1) return state.SkipWithError("the setting is not due");
        const auto t0 = Clock::now();
        {
            Measured m;
            f.w->SpeedBtn2N->click();
            settle(*f.w);
        }
        state.SetIterationTime(secondsBetween(t0, Clock::now()));
        if (p.StageFlg[3] < 1 || f.w->heldPage(3) == nullptr)
            return state.SkipWithError("the setting did not run");
    }
    f.count(state);
}

// A step's page opened by its button of the step bar from the step before it (step ① from ②,
// 【材料ﾃﾞｰﾀ】 from ⑥).
void BM_OpenStep(benchmark::State& state, int use, int step) {
    LargestWindow f(state, use);
    if (!f.ready()) return;
    const int from = step == 1 ? 2 : step == 8 ? 6 : step - 1;
    for (auto _ : state) {
        f.goTo(from);
        const auto t0 = Clock::now();
        {
            Measured m;
            f.goTo(step);
        }
        state.SetIterationTime(secondsBetween(t0, Clock::now()));
    }
    f.count(state);
}

// The preview buttons of step ⑥ and the tab each is on.
struct PreviewOf {
    int tab;
    QPushButton* TUchi::*button;
    QPushButton* TUchi::*exportButton;
};
constexpr PreviewOf kMechanical{TUchi::pgMechanical, &TUchi::SpdBtnPreVew, &TUchi::SpdBtnXLS};
constexpr PreviewOf kElectrical{TUchi::pgElectrical, &TUchi::SpBtnEView, &TUchi::SpdBtnXLS2};
constexpr PreviewOf kOutline{TUchi::pgOutline, &TUchi::SpButton1PGai, &TUchi::SpeedButton1};

// The preview opened by its button (timed until it is shown, painted), then printed by its 印刷
// to a PDF file, the file chosen in the print dialog (the dialog itself is the tests' stand-in,
// not timed), when `print`; then closed.
void previewAndPrint(benchmark::State& state, int use, PreviewOf of, bool print) {
    LargestWindow f(state, use);
    if (!f.ready()) return;
    TUchi* page = f.breakdownPage(of.tab);
    if (!page) return state.SkipWithError("no breakdown page");
    const QString pdf = QString::fromStdString((f.data.path() / "printed.pdf").string());
    std::optional<Measured> measured;
    Clock::time_point t0, t1;
    int sheets = 0;
    page->onPreview = [&](TForm_PR1& form) {
        form.runPrintDialog = [pdf](QPrinter& pr) {
            pr.setOutputFormat(QPrinter::PdfFormat);
            pr.setOutputFileName(pdf);
            return true;
        };
        QTimer::singleShot(0, &form, [&, form = &form] {
            if (print) {
                t0 = Clock::now();
                measured.emplace();
                form->BitBtnPrt->click();
                sheets = form->lastPrintedSheets();
            } else {
                form->repaint();
            }
            measured.reset();
            t1 = Clock::now();
            form->BitBtnClose->click();
        });
    };
    for (auto _ : state) {
        if (!print) {
            t0 = Clock::now();
            measured.emplace();
        }
        (page->*of.button)->click();
        settle(*f.w);
        state.SetIterationTime(secondsBetween(t0, t1));
        if (print && sheets <= 0) return state.SkipWithError("nothing was printed");
    }
    page->onPreview = nullptr;
    if (print) state.counters["sheets"] = sheets;
    f.count(state);
}
void BM_Preview(benchmark::State& state, int use, PreviewOf of) {
    previewAndPrint(state, use, of, false);
}
void BM_PrintToPdf(benchmark::State& state, int use, PreviewOf of) {
    previewAndPrint(state, use, of, true);
}

// A command behind a file dialog (a workbook export, a save, an open) after `before`, timed from
// the dialog's OK until the window shows the result; the file `target` is removed first when
// `fresh`. The time from the command to its dialog shown is reported as dialog_ms.
template <class Before, class Command>
void behindFileDialog(benchmark::State& state, LargestWindow& f, const QString& target, bool fresh,
                      Before before, Command command) {
    f.dialogs.path = target;
    f.dialogs.measure = true;
    double toDialog = 0;
    for (auto _ : state) {
        if (fresh) QFile::remove(target);
        before();
        f.rec.messages.clear();
        const auto commanded = Clock::now();
        command();
        settle(*f.w);
        f.dialogs.measured.reset();
        state.SetIterationTime(secondsBetween(f.dialogs.answered, Clock::now()));
        toDialog += secondsBetween(commanded, f.dialogs.shown);
        if (!QFileInfo::exists(target)) return state.SkipWithError("no file was written");
    }
    state.counters["dialog_ms"] =
        benchmark::Counter(toDialog * 1000, benchmark::Counter::kAvgIterations);
    f.count(state);
}

// The workbook export of a tab of step ⑥ by its xls出力, into a new file.
void BM_ExportXlsx(benchmark::State& state, int use, PreviewOf of) {
    LargestWindow f(state, use);
    if (!f.ready()) return;
    TUchi* page = f.breakdownPage(of.tab);
    if (!page) return state.SkipWithError("no breakdown page");
    const QString xlsx = QString::fromStdString((f.data.path() / "exported.xlsx").string());
    behindFileDialog(
        state, f, xlsx, true, [] {}, [&] { (page->*of.exportButton)->click(); });
    if (f.rec.messages.empty() || f.rec.messages.back() != "XLSファイルへ保存しました。")
        state.SkipWithError("the workbook was not written");
}

// 上書き保存 from step ⑥, into a new file.
void BM_Save(benchmark::State& state, int use) {
    LargestWindow f(state, use);
    if (!f.ready()) return;
    f.breakdownPage(TUchi::pgMechanical);
    const QString saved = QString::fromStdString((f.data.path() / "saved.qvt").string());
    behindFileDialog(
        state, f, saved, true, [] {}, [&] { f.w->action(QStringLiteral("FileSave1"))->trigger(); });
}

// 開く of the largest project from step ⑥, in a program that has opened a project of its use
// before (the first open of a use makes the new project every later open starts from).
void BM_Open(benchmark::State& state, int use) {
    LargestWindow f(state, use);
    if (!f.ready()) return;
    behindFileDialog(
        state, f, f.project, false, [&] { f.goTo(6); },
        [&] { f.w->action(QStringLiteral("FileOpen1"))->trigger(); });
    if (f.w->currentPageIndex() != 0 || f.rec.messages.empty() ||
        f.rec.messages.back() != "ファイルを、オープンしました。")
        state.SkipWithError("the project was not opened");
}

// ---- start-up ---------------------------------------------------------------------------------

// The child processes: "bare" shows a plain main window with one Japanese label, "program" starts
// the program on the data folder given and shows its main window; both write one byte to `ready`
// once it is exposed, and end.
void shown(int ready) {
    const char byte = 1;
    if (write(ready, &byte, 1) != 1) std::_Exit(3);
    close(ready);
}

int child(const std::string& mode, const std::string& root, int ready, int argc, char** argv) {
    if (mode == "bare") {
        QApplication app(argc, argv);
        QMainWindow w;
        w.setCentralWidget(new QLabel(QStringLiteral("建築設備 概算見積り"), &w));
        w.resize(798, 578);
        waitUntilExposed(w);
        shown(ready);
        return 0;
    }
    RaveloApplication app(argc, argv);
    RecordingUserInterface rec;
    auto program = Program::start(QString::fromStdString(root), true, &rec);
    program->mainForm().setConfirmClose(false);
    waitUntilExposed(program->mainForm());
    shown(ready);
    return 0;
}

// Milliseconds from a child's launch to its window shown, and to its end; nothing if it failed.
struct ChildTimes {
    double shown = -1;
    double ended = -1;
};

ChildTimes runChild(const std::string& self, const std::string& mode, const std::string& root) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);  // the child has only the end it writes to
    std::vector<std::string> args = {self, "--child=" + mode, "--root=" + root,
                                     "--ready=" + std::to_string(pipeFds[1])};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool spawned =
        posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
    close(pipeFds[1]);
    char byte = 0;
    const bool said = spawned && read(pipeFds[0], &byte, 1) == 1;
    const auto t1 = std::chrono::steady_clock::now();
    close(pipeFds[0]);
    if (!spawned) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    const auto t2 = std::chrono::steady_clock::now();
    if (!said || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return {std::chrono::duration<double, std::milli>(t1 - t0).count(),
            std::chrono::duration<double, std::milli>(t2 - t0).count()};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StartUpRatio(benchmark::State& state) {
    test::DataRoot data(test::kovDataOfThisBuild());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string root = data.path().string();
    std::vector<double> bare, program, bareEnded, programEnded, pairs;
    for (auto _ : state) {
        // One of each first, so that both find the files in the cache.
        runChild(self, "bare", root);
        runChild(self, "program", root);
        bare.clear();
        program.clear();
        bareEnded.clear();
        programEnded.clear();
        pairs.clear();
        // Which of a pair starts first is drawn (from a fixed seed), so that a machine whose speed
        // swings in step with the runs favours neither.
        std::mt19937 order(84);
        for (int i = 0; i < 31; ++i) {
            const bool bareFirst = order() % 2 == 0;
            ChildTimes b, p;
            if (bareFirst) b = runChild(self, "bare", root);
            p = runChild(self, "program", root);
            if (!bareFirst) b = runChild(self, "bare", root);
            if (b.shown < 0 || p.shown < 0) {
                state.SkipWithError("a start-up failed");
                return;
            }
            bare.push_back(b.shown);
            program.push_back(p.shown);
            bareEnded.push_back(b.ended);
            programEnded.push_back(p.ended);
            pairs.push_back(p.shown / b.shown);
        }
    }
    state.counters["bare_ms"] = median(bare);
    state.counters["program_ms"] = median(program);
    state.counters["ratio"] = median(program) / median(bare);
    state.counters["ratio_to_end"] = median(programEnded) / median(bareEnded);
    // Each start beside the bare one of its pair: on a machine whose speed drifts, or whose
    // processors differ, between the runs, this says more than the medians' ratio.
    state.counters["pair_ratio"] = median(pairs);
}

}  // namespace

BENCHMARK_CAPTURE(BM_GenerationThroughPage, LargestHousing, UseJutaku)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerationThroughPage, LargestOffices, UseJimusho)
    ->Unit(benchmark::kMillisecond);
#define RAVELO_WINDOW_STEP(name, ...) \
    BENCHMARK_CAPTURE(name, __VA_ARGS__)->Unit(benchmark::kMillisecond)->UseManualTime()
RAVELO_WINDOW_STEP(BM_LeaveStepTwo, LargestHousing, UseJutaku);
RAVELO_WINDOW_STEP(BM_LeaveStepTwo, LargestOffices, UseJimusho);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestHousing_1, UseJutaku, 1);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestHousing_2, UseJutaku, 2);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestHousing_3, UseJutaku, 3);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestHousing_4, UseJutaku, 4);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestHousing_5, UseJutaku, 5);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestHousing_6, UseJutaku, 6);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestHousing_Materials, UseJutaku, 8);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestOffices_1, UseJimusho, 1);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestOffices_2, UseJimusho, 2);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestOffices_3, UseJimusho, 3);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestOffices_4, UseJimusho, 4);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestOffices_5, UseJimusho, 5);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestOffices_6, UseJimusho, 6);
RAVELO_WINDOW_STEP(BM_OpenStep, LargestOffices_Materials, UseJimusho, 8);
RAVELO_WINDOW_STEP(BM_Preview, LargestHousing_Mechanical, UseJutaku, kMechanical);
RAVELO_WINDOW_STEP(BM_Preview, LargestHousing_Electrical, UseJutaku, kElectrical);
RAVELO_WINDOW_STEP(BM_Preview, LargestHousing_Outline, UseJutaku, kOutline);
RAVELO_WINDOW_STEP(BM_Preview, LargestOffices_Mechanical, UseJimusho, kMechanical);
RAVELO_WINDOW_STEP(BM_Preview, LargestOffices_Electrical, UseJimusho, kElectrical);
RAVELO_WINDOW_STEP(BM_Preview, LargestOffices_Outline, UseJimusho, kOutline);
RAVELO_WINDOW_STEP(BM_PrintToPdf, LargestHousing_Mechanical, UseJutaku, kMechanical);
RAVELO_WINDOW_STEP(BM_PrintToPdf, LargestHousing_Electrical, UseJutaku, kElectrical);
RAVELO_WINDOW_STEP(BM_PrintToPdf, LargestHousing_Outline, UseJutaku, kOutline);
RAVELO_WINDOW_STEP(BM_PrintToPdf, LargestOffices_Mechanical, UseJimusho, kMechanical);
RAVELO_WINDOW_STEP(BM_PrintToPdf, LargestOffices_Electrical, UseJimusho, kElectrical);
RAVELO_WINDOW_STEP(BM_PrintToPdf, LargestOffices_Outline, UseJimusho, kOutline);
RAVELO_WINDOW_STEP(BM_ExportXlsx, LargestHousing_Mechanical, UseJutaku, kMechanical);
RAVELO_WINDOW_STEP(BM_ExportXlsx, LargestHousing_Electrical, UseJutaku, kElectrical);
RAVELO_WINDOW_STEP(BM_ExportXlsx, LargestHousing_Outline, UseJutaku, kOutline);
RAVELO_WINDOW_STEP(BM_ExportXlsx, LargestOffices_Mechanical, UseJimusho, kMechanical);
RAVELO_WINDOW_STEP(BM_ExportXlsx, LargestOffices_Electrical, UseJimusho, kElectrical);
RAVELO_WINDOW_STEP(BM_ExportXlsx, LargestOffices_Outline, UseJimusho, kOutline);
RAVELO_WINDOW_STEP(BM_Save, LargestHousing, UseJutaku);
RAVELO_WINDOW_STEP(BM_Save, LargestOffices, UseJimusho);
RAVELO_WINDOW_STEP(BM_Open, LargestHousing, UseJutaku);
RAVELO_WINDOW_STEP(BM_Open, LargestOffices, UseJimusho);
BENCHMARK(BM_StartUpRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    if (argc >= 4 && std::strncmp(argv[1], "--child=", 8) == 0 &&
        std::strncmp(argv[2], "--root=", 7) == 0 && std::strncmp(argv[3], "--ready=", 8) == 0) {
        int n = 1;
        return child(argv[1] + 8, argv[2] + 7, std::atoi(argv[3] + 8), n, argv);
    }
    return ravelo::bench::runWithApplication(argc, argv);
}
