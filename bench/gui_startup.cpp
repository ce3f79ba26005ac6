// Start-up of the main window: the data module, the project reset and the main window with its
// step pages, as the program starts (without the splash and without showing the window).
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "bench/gui_bench_main.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;

namespace {

void BM_MainWindowStartUp(benchmark::State& state) {
    const test::DataRoot data(test::kovDataOfThisBuild());
    const QString root = QString::fromStdString(data.path().string());
    RecordingUserInterface rec;
    for (auto _ : state) {
        auto program = Program::start(root, false, &rec);
        program->mainForm().setConfirmClose(false);
        benchmark::DoNotOptimize(program.get());
        program.reset();
    }
}

}  // namespace

BENCHMARK(BM_MainWindowStartUp)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return ravelo::bench::runWithApplication(argc, argv);
}
