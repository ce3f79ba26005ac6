// Saving and opening the largest project the outline allows (15 floors and a basement, 30,999 m2),
// for both building uses, with both its breakdowns generated and current, as step ⑥ leaves them:
// what a user waits for when saving it, and when opening the saved project with its breakdown
// files. Each benchmark measures one call an iteration (BM_SaveAndOpen*: one save and one open of
// what it saved); under callgrind (--collect-atstart=no, which counts only the measured part) a run
// of one iteration counts one save or one open as the program's first of its run does:
//   valgrind --tool=callgrind --collect-atstart=no bench/bench_project_save_open
//       --benchmark_filter=BM_SaveAndOpenLargestOffices --benchmark_min_time=0.0001
// Counted so, a save and an open take some 2.33 M and 5.65 M instructions for housing, 2.66 M and
// 6.03 M for offices. Of each open some 2.7-2.8 M is
// the reading of the two breakdown files through SQLite: for each, opening it, reading its schema
// (0.23 M), preparing its statements (0.33 M) and stepping through its rows and side tables.
// Each breakdown file carries the XXH3-128 digest of its content, taken by the save and checked by
// the open; the breakdown files are read through SQLite, each opened by its path
// (core/tables/table_file.cpp); the grids of the project, imaged more than once by a save and by
// an open (what the setting made, what each breakdown reads), are imaged once each
// (GridImagesKept). After each, the window keeps what was saved, to tell later whether the project
// holds work not saved (BM_KeepSavedWork*, one taking of it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/model/project.h"
#include "core/projectfile/breakdown_reads.h"
#include "core/projectfile/project_io.h"
#include "core/projectfile/saved_work.h"
#include "core/tables/data_module.h"
#include "measure.h"
#include "tests/core/support/largest_project.h"

namespace fs = std::filesystem;
using namespace ravelo;

namespace {

// A temporary data folder with a copy of the build's default data, the tables bound to it, and the
// largest project of the use with its automatic setting done and both its breakdowns generated
// into the working breakdowns and current, each with the record of what it was made from, as step
// ⑥ leaves them. The project saved once as `file`, as a program that has saved before saves it
// again (the databases its table files are built in are made).
struct Largest : test::LargestProject {
    fs::path file = data.path() / "largest.qvt";

    explicit Largest(int use) : LargestProject(test::kovDataOfThisBuild(), use) {
        if (!test::generateBothBreakdowns(project, *dm, ui, use))
            throw std::runtime_error("a breakdown was not generated");
        breakdownGenerated(project, *dm, 0);
        breakdownGenerated(project, *dm, 1);
        project.UchiPiFlag = project.UchiDenFlag = 3;
        if (!saveProject(project, *dm, ui, file)) throw std::runtime_error("saving failed");
    }

    OpenCallbacks callbacks(NewProjects& made) const {
        OpenCallbacks cb;
        cb.newProjects = &made;
        cb.setStatusText = [](const std::string&) {};
        cb.afterLoad = [] {};
        return cb;
    }

    void counters(benchmark::State& state, int use) const {
        const GridData& floors = use == UseJimusho ? project.MutiMOGrid2 : project.MutiMOGrid1;
        state.counters["floors"] = floors.rowCount() - 1;
        state.counters["breakdown_rows"] =
            dm->DSetUchiPi.recordCount() + dm->DSetUchiDen.recordCount();
    }
};

// One save of the project over its earlier save.
void save(benchmark::State& state, int use) {
    Largest f(use);
    f.counters(state, use);
    for (auto _ : state) {
        ravelo::bench::Measured m;
        if (!saveProject(f.project, *f.dm, f.ui, f.file)) {
            state.SkipWithError("saving failed");
            break;
        }
    }
}

// One open of the saved project with its breakdown files over the project shown before it (the
// same project, as it stood before its save). `firstOpen`: the open is the first of the program's
// run, which makes the new project an open starts from; otherwise that was made by an earlier
// open of the use and kept.
void open(benchmark::State& state, int use, bool firstOpen) {
    Largest f(use);
    f.counters(state, use);
    NewProjects kept;
    if (!firstOpen) kept.of(use, *f.dm);
    std::optional<Project> p;
    std::optional<NewProjects> fresh;
    for (auto _ : state) {
        state.PauseTiming();
        p.emplace(f.project);
        fresh.emplace();
        const OpenCallbacks cb = f.callbacks(firstOpen ? *fresh : kept);
        state.ResumeTiming();
        {
            ravelo::bench::Measured m;
            if (openProject(*p, *f.dm, f.ui, f.file, cb) != OpenOutcome::Opened) {
                state.SkipWithError("opening failed");
                break;
            }
        }
        if (!p->breakdownCurrent(0) || !p->breakdownCurrent(1)) {
            state.SkipWithError("a breakdown opened out of date");
            break;
        }
    }
}

// One save of the project over its earlier save, then one open of the project saved, over the
// project shown before it (as open() with firstOpen false): the figure held to 6 M instructions.
void saveAndOpen(benchmark::State& state, int use) {
    Largest f(use);
    f.counters(state, use);
    NewProjects kept;
    kept.of(use, *f.dm);
    std::optional<Project> p;
    for (auto _ : state) {
        state.PauseTiming();
        p.emplace(f.project);
        const OpenCallbacks cb = f.callbacks(kept);
        state.ResumeTiming();
        {
            ravelo::bench::Measured m;
            if (!saveProject(f.project, *f.dm, f.ui, f.file)) {
                state.SkipWithError("saving failed");
                break;
            }
            if (openProject(*p, *f.dm, f.ui, f.file, cb) != OpenOutcome::Opened) {
                state.SkipWithError("opening failed");
                break;
            }
        }
        if (!p->breakdownCurrent(0) || !p->breakdownCurrent(1)) {
            state.SkipWithError("a breakdown opened out of date");
            break;
        }
    }
}

// What the window keeps of the work saved after a save or an open (savedWorkOf).
void keepSavedWork(benchmark::State& state, int use) {
    Largest f(use);
    std::optional<SavedWork> kept;
    for (auto _ : state) {
        state.PauseTiming();
        kept.reset();
        state.ResumeTiming();
        ravelo::bench::Measured m;
        kept = savedWorkOf(f.project, *f.dm);
    }
}

void BM_SaveLargestHousing(benchmark::State& state) {
    save(state, UseJutaku);
}
void BM_SaveLargestOffices(benchmark::State& state) {
    save(state, UseJimusho);
}
void BM_OpenLargestHousing(benchmark::State& state) {
    open(state, UseJutaku, false);
}
void BM_OpenLargestOffices(benchmark::State& state) {
    open(state, UseJimusho, false);
}
void BM_SaveAndOpenLargestHousing(benchmark::State& state) {
    saveAndOpen(state, UseJutaku);
}
void BM_SaveAndOpenLargestOffices(benchmark::State& state) {
    saveAndOpen(state, UseJimusho);
}
void BM_FirstOpenLargestHousing(benchmark::State& state) {
    open(state, UseJutaku, true);
}
void BM_FirstOpenLargestOffices(benchmark::State& state) {
    open(state, UseJimusho, true);
}

}  // namespace

void BM_KeepSavedWorkLargestHousing(benchmark::State& state) {
    keepSavedWork(state, UseJutaku);
}
void BM_KeepSavedWorkLargestOffices(benchmark::State& state) {
    keepSavedWork(state, UseJimusho);
}

BENCHMARK(BM_SaveLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLargestOffices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLargestOffices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAndOpenLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAndOpenLargestOffices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOpenLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOpenLargestOffices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeepSavedWorkLargestHousing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeepSavedWorkLargestOffices)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
