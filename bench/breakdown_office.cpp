// The office mechanical breakdown run on the sample office project.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"

namespace fs = std::filesystem;
using namespace ravelo;

namespace {

// A data folder with a copy of the build's default Kov_Data (<build>/bin/Kov_Data beside
// <build>/bench), the tables bound to it, and the sample office project with its automatic
// setting done.
struct Fixture {
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
    fs::path root;
    Project sample;

    Fixture() {
        root = fs::temp_directory_path() / "ravelo_bench_mech_run_office";
        fs::remove_all(root);
        fs::create_directories(root / "Kov_Data");
        const fs::path defaults = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "Kov_Data";
        if (fs::exists(defaults))
            for (const auto& e : fs::directory_iterator(defaults))
                if (e.is_regular_file()) fs::copy_file(e.path(), root / "Kov_Data" / e.path().filename());
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
        InitJimusho(sample, *dm, ui);
        Tab2_MensekiExit(sample, FloorTableSum(sample), zaiMLookup(*dm), ui);
    }
    ~Fixture() {
        dm.reset();
        fs::remove_all(root);
    }
};

void BM_MechanicalRunOffice(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        Project p = f.sample;
        if (!MakeUchiKikaiJim(p, *f.dm, f.ui)) {
            state.SkipWithError("the office mechanical run failed");
            break;
        }
        benchmark::DoNotOptimize(f.dm->DSetUchiPi.recordCount());
    }
}

}  // namespace

BENCHMARK(BM_MechanicalRunOffice)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
