// Start-up of the main window: the data module, the project reset and the main window with its
// step pages, as the program starts (without the splash and without showing the window).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <filesystem>

#include "core/ui/user_interface.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"

namespace fs = std::filesystem;
using namespace ravelo;
using namespace ravelo::gui;

namespace {

void BM_MainWindowStartUp(benchmark::State& state) {
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    fs::create_directories(root / "Kov_Data");
    const fs::path defaults = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "Kov_Data";
    if (fs::exists(defaults))
        for (const auto& e : fs::directory_iterator(defaults))
            if (e.is_regular_file()) fs::copy_file(e.path(), root / "Kov_Data" / e.path().filename());
    RecordingUserInterface rec;
    for (auto _ : state) {
        auto program = Program::start(dir.path(), false, &rec);
        program->mainForm().setConfirmClose(false);
        benchmark::DoNotOptimize(program.get());
        program.reset();
    }
}

}  // namespace

BENCHMARK(BM_MainWindowStartUp)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    RaveloApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
