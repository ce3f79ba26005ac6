// The window with the largest projects (15 floors and a basement, 30,999 m2): a generation of both
// breakdowns through the breakdown page, with the window's repaint; and start-up to the main window
// shown, as a ratio of wall times against a bare Qt main window with one Japanese label (the median
// of 21 runs of each, taken in turns, each in a process of its own).
#include <benchmark/benchmark.h>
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
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "gui/controls/button_ex.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "tests/core/support/largest_project.h"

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
// the program on the data folder given and shows its main window; both end once it is exposed.
int child(const std::string& mode, const std::string& root, int argc, char** argv) {
    if (mode == "bare") {
        QApplication app(argc, argv);
        QMainWindow w;
        w.setCentralWidget(new QLabel(QStringLiteral("建築設備 概算見積り"), &w));
        w.resize(798, 578);
        waitUntilExposed(w);
        return 0;
    }
    RaveloApplication app(argc, argv);
    RecordingUserInterface rec;
    auto program = Program::start(QString::fromStdString(root), true, &rec);
    program->mainForm().setConfirmClose(false);
    waitUntilExposed(program->mainForm());
    return 0;
}

double runChild(const std::string& self, const std::string& mode, const std::string& root) {
    std::vector<std::string> args = {self, "--child=" + mode, "--root=" + root};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StartUpRatio(benchmark::State& state) {
    test::DataRoot data(test::kovDataOfThisBuild());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string root = data.path().string();
    std::vector<double> bare, program;
    for (auto _ : state) {
        // One of each first, so that both find the files in the cache.
        runChild(self, "bare", root);
        runChild(self, "program", root);
        bare.clear();
        program.clear();
        for (int i = 0; i < 21; ++i) {
            const double b = runChild(self, "bare", root);
            const double p = runChild(self, "program", root);
            if (b < 0 || p < 0) {
                state.SkipWithError("a start-up failed");
                return;
            }
            bare.push_back(b);
            program.push_back(p);
        }
    }
    state.counters["bare_ms"] = median(bare);
    state.counters["program_ms"] = median(program);
    state.counters["ratio"] = median(program) / median(bare);
}

}  // namespace

BENCHMARK(BM_GenerationThroughPageLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerationThroughPageLargestOffices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    if (argc >= 3 && std::strncmp(argv[1], "--child=", 8) == 0 &&
        std::strncmp(argv[2], "--root=", 7) == 0) {
        int n = 1;
        return child(argv[1] + 8, argv[2] + 7, n, argv);
    }
    RaveloApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
