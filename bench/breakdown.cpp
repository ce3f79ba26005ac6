// The mechanical breakdown run and saving and opening a project, on the sample housing project.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_kikai.h"
#include "core/model/project.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"

namespace fs = std::filesystem;
using namespace ravelo;

namespace {

// A data folder with a copy of the build's default Kov_Data (<build>/bin/Kov_Data beside
// <build>/bench), the tables bound to it, and the sample housing project with its automatic
// setting done.
struct Fixture {
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
    fs::path root;
    Project sample;

    explicit Fixture(const char* name) {
        root = fs::temp_directory_path() / name;
        fs::remove_all(root);
        fs::create_directories(root / "Kov_Data");
        const fs::path defaults =
            fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "Kov_Data";
        if (fs::exists(defaults))
            for (const auto& e : fs::directory_iterator(defaults))
                if (e.is_regular_file()) fs::copy_file(e.path(), root / "Kov_Data" / e.path().filename());
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
        InitJutaku(sample, *dm, ui);
        Tab2_MensekiExit(sample, FloorTableSum(sample), zaiMLookup(*dm), ui);
    }
    ~Fixture() {
        dm.reset();
        fs::remove_all(root);
    }
};

void BM_MechanicalRunHousing(benchmark::State& state) {
    Fixture f("ravelo_bench_mech_run");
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
    Fixture f("ravelo_bench_save");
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
    Fixture f("ravelo_bench_open");
    Project p = f.sample;
    MakeUchiKikai(p, *f.dm, f.ui);
    const fs::path file = f.root / "sample.qvt";
    if (!saveProject(p, *f.dm, f.ui, file)) {
        state.SkipWithError("saving failed");
        return;
    }
    OpenCallbacks cb;
    cb.initProject = [&f](Project& staging, int use) {
        const bool ok = use == UseJimusho ? InitJimusho(staging, *f.dm, f.ui) : InitJutaku(staging, *f.dm, f.ui);
        if (!ok) throw std::runtime_error("init failed");
    };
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
