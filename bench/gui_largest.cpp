// The window with the largest projects (15 floors and a basement, 30,999 m2): a generation of both
// breakdowns through the breakdown page, with the window's repaint; and start-up to the main window
// shown, as a ratio of wall times against a bare Qt main window with one Japanese label (the median
// of 21 runs of each, taken in turns, each in a process of its own). A start-up is timed from the
// process's launch to its window being shown (the child says so through a pipe); the times to the
// process's end, which add the teardown, are reported beside them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QMainWindow>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/gui_bench_main.h"
#include "bench/measure.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/controls/button_ex.h"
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

namespace {

void waitUntilExposed(QWidget& w) {
    w.show();
    for (int i = 0; i < 10000 && !(w.windowHandle() && w.windowHandle()->isExposed()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    QApplication::processEvents();
}

// Both breakdowns generated with the buttons of the breakdown page, the window repainted.
void generationThroughThePage(benchmark::State& state, int use) {
    test::DataRoot data(test::kovDataOfThisBuild());
    RecordingUserInterface rec;
    auto program = Program::start(QString::fromStdString(data.path().string()), false, &rec);
    TMainForm& w = program->mainForm();
    w.setConfirmClose(false);
    w.resize(1000, 700);
    waitUntilExposed(w);
    Project& p = program->project();
    test::makeLargestOutline(p, program->dataModule(), rec, use);
    Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(program->dataModule()), rec);
    w.SpeedBtn6Click();
    auto* page = dynamic_cast<TUchi*>(w.heldPage(6));
    if (!page) {
        state.SkipWithError("no breakdown page");
        return;
    }
    auto generateBoth = [&] {
        page->SpdBtnSei1->click();
        page->SpBtnESaku->click();
        QApplication::processEvents();
        w.repaint();
    };
    // The page's first paints ask about the breakdowns out of date (each once): answered, and their
    // generations run, before measuring.
    QApplication::processEvents();
    generateBoth();
    const std::size_t questionsBefore = rec.questions.size();
    for (auto _ : state) {
        Measured m;
        generateBoth();
    }
    state.counters["rows"] = program->dataModule().DSetUchiPi.recordCount() +
                             program->dataModule().DSetUchiDen.recordCount();
    state.counters["questions"] = static_cast<double>(rec.questions.size() - questionsBefore);
}

void BM_GenerationThroughPageLargestHousing(benchmark::State& s) {
    generationThroughThePage(s, UseJutaku);
}
void BM_GenerationThroughPageLargestOffices(benchmark::State& s) {
    generationThroughThePage(s, UseJimusho);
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
    std::vector<double> bare, program, bareEnded, programEnded;
    for (auto _ : state) {
        // One of each first, so that both find the files in the cache.
        runChild(self, "bare", root);
        runChild(self, "program", root);
        bare.clear();
        program.clear();
        bareEnded.clear();
        programEnded.clear();
        for (int i = 0; i < 21; ++i) {
            const ChildTimes b = runChild(self, "bare", root);
            const ChildTimes p = runChild(self, "program", root);
            if (b.shown < 0 || p.shown < 0) {
                state.SkipWithError("a start-up failed");
                return;
            }
            bare.push_back(b.shown);
            program.push_back(p.shown);
            bareEnded.push_back(b.ended);
            programEnded.push_back(p.ended);
        }
    }
    state.counters["bare_ms"] = median(bare);
    state.counters["program_ms"] = median(program);
    state.counters["ratio"] = median(program) / median(bare);
    state.counters["ratio_to_end"] = median(programEnded) / median(bareEnded);
}

}  // namespace

BENCHMARK(BM_GenerationThroughPageLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerationThroughPageLargestOffices)->Unit(benchmark::kMillisecond);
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
