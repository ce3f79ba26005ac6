// The mechanical breakdown run and saving and opening a project, on the sample housing project.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_kikai.h"
#include "core/model/project.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

namespace fs = std::filesystem;
using namespace ravelo;

namespace {

// A temporary data folder with a copy of the build's default data, the tables bound to it, and the
// sample housing project with its automatic setting done.
struct Fixture {
    test::DataRoot data{test::kovDataOfThisBuild()};
    fs::path root = data.path();
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
    Project sample;

    Fixture() {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
        InitJutaku(sample, *dm, ui);
        Tab2_MensekiExit(sample, FloorTableSum(sample), zaiMLookup(*dm), ui);
    }
    ~Fixture() { dm.reset(); }
};

void BM_MechanicalRunHousing(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        Project p = f.sample;
        if (!MakeUchiKikai(p, *f.dm, f.ui)) {
            state.SkipWithError("the mechanical run failed");
            break;
        }
        benchmark::DoNotOptimize(f.dm->DSetUchiPi.recordCount());
    }
}

void BM_ProjectSave(benchmark::State& state) {
    Fixture f;
    Project p = f.sample;
    MakeUchiKikai(p, *f.dm, f.ui);
    const fs::path file = f.root / "sample.qvt";
    for (auto _ : state) {
        if (!saveProject(p, *f.dm, f.ui, file)) {
            state.SkipWithError("saving failed");
            break;
        }
    }
}

void BM_ProjectOpen(benchmark::State& state) {
    Fixture f;
    Project p = f.sample;
    MakeUchiKikai(p, *f.dm, f.ui);
    const fs::path file = f.root / "sample.qvt";
    if (!saveProject(p, *f.dm, f.ui, file)) {
        state.SkipWithError("saving failed");
        return;
    }
    // As in the program, the new project an open starts from is made once and kept.
    NewProjects newProjects;
    OpenCallbacks cb;
    cb.newProjects = &newProjects;
    cb.setStatusText = [](const std::string&) {};
    cb.afterLoad = [] {};
    for (auto _ : state) {
        Project opened = f.sample;
        if (openProject(opened, *f.dm, f.ui, file, cb) != OpenOutcome::Opened) {
            state.SkipWithError("opening failed");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_MechanicalRunHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectOpen)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
