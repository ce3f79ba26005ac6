// The largest projects the outline allows (15 floors and a basement, 30,999 m2) of both uses: the
// automatic setting and every engine run, in a temporary data folder with the build's default data.
#include <benchmark/benchmark.h>

#include "bench/measure.h"
#include "core/autoset/autoset.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/largest_project.h"

using namespace ravelo;
using ravelo::bench::Measured;

namespace {

// The automatic setting run when step ② is left, on the largest outline.
void autoset(benchmark::State& state, int use) {
    test::LargestProject f(test::kovDataOfThisBuild(), use, false);
    const MasterLookup lookup = zaiMLookup(*f.dm);
    for (auto _ : state) {
        state.PauseTiming();
        Project p = f.project;
        state.ResumeTiming();
        Measured m;
        benchmark::DoNotOptimize(Tab2_MensekiExit(p, FloorTableSum(p), lookup, f.ui));
    }
}

// Steps ① and ② left one after the other, as the step buttons leave them, on the largest outline
// with its setting done: with nothing changed (`changed` 0), or with the eaves height typed anew on
// step ① (1), so that leaving step ② runs the setting again.
void stepExits(benchmark::State& state, int use) {
    test::LargestProject f(test::kovDataOfThisBuild(), use);
    const MasterLookup lookup = zaiMLookup(*f.dm);
    const bool changed = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Project p = f.project;
        if (changed) outlineFieldExit(p, OutlineField::Et_noki, "40");
        state.ResumeTiming();
        Measured m;
        benchmark::DoNotOptimize(Tab1_BukenExit(p));
        benchmark::DoNotOptimize(Tab2_MensekiExit(p, FloorTableSum(p), lookup, f.ui));
    }
}

using Engine = bool (*)(Project&, TDM1&, UserInterface&);

// One or more engine runs, one after the other, on the largest project with its setting done.
void runs(benchmark::State& state, int use, std::initializer_list<Engine> engines) {
    test::LargestProject f(test::kovDataOfThisBuild(), use);
    for (auto _ : state) {
        state.PauseTiming();
        Project p = f.project;
        state.ResumeTiming();
        Measured m;
        for (Engine e : engines)
            if (!e(p, *f.dm, f.ui)) state.SkipWithError("a run failed");
    }
    state.counters["rows"] = f.dm->DSetUchiPi.recordCount() + f.dm->DSetUchiDen.recordCount();
}

void BM_AutosetLargestHousing(benchmark::State& s) {
    autoset(s, UseJutaku);
}
void BM_AutosetLargestOffices(benchmark::State& s) {
    autoset(s, UseJimusho);
}
void BM_StepExitsLargestOffices(benchmark::State& s) {
    stepExits(s, UseJimusho);
}
void BM_MechanicalRunLargestHousing(benchmark::State& s) {
    runs(s, UseJutaku, {MakeUchiKikai});
}
void BM_ElectricalRunLargestHousing(benchmark::State& s) {
    runs(s, UseJutaku, {MakeUchiDenki});
}
void BM_BothRunsLargestHousing(benchmark::State& s) {
    runs(s, UseJutaku, {MakeUchiKikai, MakeUchiDenki});
}
void BM_MechanicalRunLargestOffices(benchmark::State& s) {
    runs(s, UseJimusho, {MakeUchiKikaiJim});
}
void BM_ElectricalRunLargestOffices(benchmark::State& s) {
    runs(s, UseJimusho, {MakeUchiDenkiJim});
}
void BM_BothRunsLargestOffices(benchmark::State& s) {
    runs(s, UseJimusho, {MakeUchiKikaiJim, MakeUchiDenkiJim});
}

}  // namespace

BENCHMARK(BM_AutosetLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutosetLargestOffices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepExitsLargestOffices)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MechanicalRunLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElectricalRunLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothRunsLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MechanicalRunLargestOffices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElectricalRunLargestOffices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothRunsLargestOffices)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
