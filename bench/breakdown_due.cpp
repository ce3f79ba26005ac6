// Whether the breakdowns are current, on the largest project the outline allows (15 floors and a
// basement, 30,999 m2) of both building uses with both breakdowns generated and current, as step ⑥
// leaves them: what a refresh of step ⑥'s labels of out-of-date figures costs (both breakdowns
// judged on one reading of the project as opened, BM_BothDue*), and what the judgement of one
// breakdown costs (its question, its print or export, BM_OneDue*). Each iteration is one
// judgement; under callgrind (--collect-atstart=no, which counts only the measured part) a run of
// one iteration counts one:
//   valgrind --tool=callgrind --collect-atstart=no bench/bench_breakdown_due
//       --benchmark_filter=BM_BothDueLargestHousing --benchmark_min_time=0.0001
#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>

#include "core/model/project.h"
#include "core/projectfile/breakdown_reads.h"
#include "measure.h"
#include "tests/core/support/largest_project.h"

using namespace ravelo;

namespace {

// The largest project of the use with both its breakdowns generated and the record of what each
// was made from, as step ⑥ leaves them.
struct Largest : test::LargestProject {
    explicit Largest(int use) : LargestProject(test::kovDataOfThisBuild(), use) {
        if (!test::generateBothBreakdowns(project, *dm, ui, use))
            throw std::runtime_error("a breakdown was not generated");
        breakdownGenerated(project, *dm, 0);
        breakdownGenerated(project, *dm, 1);
        project.UchiPiFlag = project.UchiDenFlag = 3;
    }
};

void bothDue(benchmark::State& state, int use) {
    Largest f(use);
    for (auto _ : state) {
        ravelo::bench::Measured m;
        const std::array<bool, 2> current = breakdownsUpToDate(f.project, *f.dm);
        if (!current[0] || !current[1]) {
            state.SkipWithError("a breakdown was found out of date");
            break;
        }
    }
}

void oneDue(benchmark::State& state, int use) {
    Largest f(use);
    for (auto _ : state) {
        ravelo::bench::Measured m;
        if (!breakdownUpToDate(f.project, *f.dm, 1)) {
            state.SkipWithError("the breakdown was found out of date");
            break;
        }
    }
}

void BM_BothDueLargestHousing(benchmark::State& state) {
    bothDue(state, UseJutaku);
}
void BM_BothDueLargestOffices(benchmark::State& state) {
    bothDue(state, UseJimusho);
}
void BM_OneDueLargestHousing(benchmark::State& state) {
    oneDue(state, UseJutaku);
}
void BM_OneDueLargestOffices(benchmark::State& state) {
    oneDue(state, UseJimusho);
}

}  // namespace

BENCHMARK(BM_BothDueLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothDueLargestOffices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneDueLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneDueLargestOffices)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
