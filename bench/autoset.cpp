// Automatic setting: the chain run when the floor step is left, for both building uses.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/autoset/autoset.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"

namespace fs = std::filesystem;
using namespace ravelo;

namespace {

struct Fixture {
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
    fs::path root;
    Fixture() {
        root = fs::temp_directory_path() / "ravelo_bench_autoset";
        fs::remove_all(root);
        fs::create_directories(root / "Kov_Data");
        // The build's default data: <build>/bin/Kov_Data beside <build>/bench.
        const fs::path defaults =
            fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "Kov_Data";
        if (fs::exists(defaults))
            for (const auto& e : fs::directory_iterator(defaults))
                if (e.is_regular_file()) fs::copy_file(e.path(), root / "Kov_Data" / e.path().filename());
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
    }
    ~Fixture() {
        dm.reset();
        fs::remove_all(root);
    }
};

void runChain(benchmark::State& state, bool offices) {
    Fixture f;
    Project base;
    if (offices)
        InitJimusho(base, *f.dm, f.ui);
    else
        InitJutaku(base, *f.dm, f.ui);
    const MasterLookup lookup = zaiMLookup(*f.dm);
    for (auto _ : state) {
        Project p = base;
        const MensekiExitResult r = Tab2_MensekiExit(p, FloorTableSum(p), lookup, f.ui);
        benchmark::DoNotOptimize(r);
    }
}

void BM_ChainHousing(benchmark::State& state) { runChain(state, false); }
void BM_ChainOffices(benchmark::State& state) { runChain(state, true); }

}  // namespace

BENCHMARK(BM_ChainHousing);
BENCHMARK(BM_ChainOffices);
BENCHMARK_MAIN();
