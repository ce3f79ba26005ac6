// Automatic setting: the chain run when the floor step is left, for both building uses.
#include "core/autoset/autoset.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;

namespace {

// A temporary data folder with a copy of the build's default data and the tables bound to it.
struct Fixture {
    test::DataRoot data{test::kovDataOfThisBuild()};
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
    Fixture() {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(data.path());
    }
    ~Fixture() { dm.reset(); }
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

void BM_ChainHousing(benchmark::State& state) {
    runChain(state, false);
}
void BM_ChainOffices(benchmark::State& state) {
    runChain(state, true);
}

}  // namespace

BENCHMARK(BM_ChainHousing);
BENCHMARK(BM_ChainOffices);
BENCHMARK_MAIN();
