// Saving and opening the largest project the outline allows (15 floors and a basement, 30,999 m2),
// for both building uses, with both its breakdowns generated: one save followed by one open per
// iteration. Under callgrind the inclusive counts of saveProject and openProject split the two.
// The first open of a run makes the new project an open starts from (and keeps it) and opens the
// connections the table files are read with: the FirstOpen benchmarks take that too; the others
// measure a program that has opened before. Both save over a save of the same project.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/model/project.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "measure.h"
#include "tests/core/support/largest_project.h"

namespace fs = std::filesystem;
using namespace ravelo;

namespace {

// A temporary data folder with a copy of the build's default data, the tables bound to it, and the
// largest project of the use with its automatic setting done and its breakdowns generated into the
// working breakdowns.
struct Largest : test::LargestProject {
    fs::path root = data.path();

    explicit Largest(int use) : LargestProject(test::kovDataOfThisBuild(), use) {
        if (!test::generateBothBreakdowns(project, *dm, ui, use))
            throw std::runtime_error("a breakdown was not generated");
    }
};

// `firstOpen`: every open makes the new project it starts from, as the first open of a run does.
void saveAndOpen(benchmark::State& state, int use, bool firstOpen) {
    Largest f(use);
    const GridData& floors = use == UseJimusho ? f.project.MutiMOGrid2 : f.project.MutiMOGrid1;
    state.counters["floors"] = floors.rowCount() - 1;
    state.counters["breakdown_rows"] =
        f.dm->DSetUchiPi.recordCount() + f.dm->DSetUchiDen.recordCount();
    const fs::path file = f.root / "largest.qvt";
    // As in the program, the new project an open starts from is made at the first open of its use
    // and kept: made here, outside the measured part, it is the open of every later project; the
    // first open of a run makes its own, inside the measured part.
    NewProjects kept;
    kept.of(use, *f.dm);
    // A program that has saved a project before (the databases its table files are built in are
    // made), and, but for the first open of a run, opened one (the connections they are read with
    // are open). The first save of a run makes those databases once: about 0.8 M instructions a
    // breakdown file, not measured here.
    {
        Project p = f.project;
        OpenCallbacks cb;
        cb.newProjects = &kept;
        cb.setStatusText = [](const std::string&) {};
        cb.afterLoad = [] {};
        if (!saveProject(p, *f.dm, f.ui, file) ||
            (!firstOpen && openProject(p, *f.dm, f.ui, file, cb) != OpenOutcome::Opened))
            throw std::runtime_error("saving or opening failed");
    }
    for (auto _ : state) {
        Project p = f.project;
        NewProjects fresh;
        OpenCallbacks cb;
        cb.newProjects = firstOpen ? &fresh : &kept;
        cb.setStatusText = [](const std::string&) {};
        cb.afterLoad = [] {};
        ravelo::bench::Measured m;
        if (!saveProject(p, *f.dm, f.ui, file) ||
            openProject(p, *f.dm, f.ui, file, cb) != OpenOutcome::Opened) {
            state.SkipWithError("saving or opening failed");
            break;
        }
        benchmark::DoNotOptimize(p.UchiPiFlag);
    }
}

void BM_SaveOpenLargestHousing(benchmark::State& state) {
    saveAndOpen(state, UseJutaku, false);
}
void BM_SaveOpenLargestOffices(benchmark::State& state) {
    saveAndOpen(state, UseJimusho, false);
}
void BM_SaveFirstOpenLargestHousing(benchmark::State& state) {
    saveAndOpen(state, UseJutaku, true);
}
void BM_SaveFirstOpenLargestOffices(benchmark::State& state) {
    saveAndOpen(state, UseJimusho, true);
}

}  // namespace

BENCHMARK(BM_SaveOpenLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOpenLargestOffices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFirstOpenLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFirstOpenLargestOffices)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
