// The office mechanical breakdown run on the sample office project.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;

namespace {

// A temporary data folder with a copy of the build's default data, the tables bound to it, and the
// sample office project with its automatic setting done.
struct Fixture {
    test::DataRoot data{test::kovDataOfThisBuild()};
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
    Project sample;

    Fixture() {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(data.path());
        InitJimusho(sample, *dm, ui);
        Tab2_MensekiExit(sample, FloorTableSum(sample), zaiMLookup(*dm), ui);
    }
    ~Fixture() { dm.reset(); }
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
