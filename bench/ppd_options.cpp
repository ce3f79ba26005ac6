// A queue's PPD read and its conflicts checked: the time grows with the file's size, and a change
// of one option reads only the constraints that name it. Sizes are counted in options (each with
// two choices and two constraints with its neighbour) or in the choices of one option; the choices
// of one option are named in time that grows with their number.
#include "core/print/ppd_options.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "core/print/ppd_names.h"
#include "tests/core/support/large_ppd.h"

using namespace ravelo::print;

namespace {

// `n` options, each with two choices, each forbidding its second choice with the next option's.
std::string manyOptions(int n) {
    std::string ppd = "*PPD-Adobe: \"4.3\"\n*LanguageEncoding: ISOLatin1\n*OpenGroup: General\n";
    for (int i = 0; i < n; ++i) {
        const std::string k = "Option" + std::to_string(i);
        ppd += "*OpenUI *" + k + "/Option " + std::to_string(i) + ": PickOne\n*Default" + k +
               ": Off\n*" + k + " Off/Off: \"\"\n*" + k + " On/On: \"\"\n*CloseUI: *" + k + "\n";
    }
    ppd += "*CloseGroup: General\n";
    for (int i = 0; i + 1 < n; ++i) {
        const std::string a = "*Option" + std::to_string(i), b = "*Option" + std::to_string(i + 1);
        ppd += "*UIConstraints: " + a + " On " + b + " On\n";
        ppd += "*UIConstraints: " + b + " On " + a + " On\n";
    }
    return ppd;
}

// One option with `n` choices.
std::string manyChoices(int n) {
    std::string ppd =
        "*PPD-Adobe: \"4.3\"\n*OpenUI *MediaType/Media Type: PickOne\n"
        "*DefaultMediaType: Type0\n";
    for (int i = 0; i < n; ++i)
        ppd += "*MediaType Type" + std::to_string(i) + "/Type " + std::to_string(i) + ": \"\"\n";
    ppd += "*CloseUI: *MediaType\n";
    return ppd;
}

void BM_ReadManyOptions(benchmark::State& state) {
    const std::string ppd = manyOptions(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(readPpdOptions(ppd));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ppd.size()));
    state.SetComplexityN(state.range(0));
}

void BM_ReadManyChoices(benchmark::State& state) {
    const std::string ppd = manyChoices(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(readPpdOptions(ppd));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ppd.size()));
    state.SetComplexityN(state.range(0));
}

// The choices of one option named as the properties show them: the time grows with their number.
void BM_NameManyChoices(benchmark::State& state) {
    const PpdOptions read = readPpdOptions(manyChoices(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        PpdOptions named = read;
        nameInJapanese(named);
        benchmark::DoNotOptimize(named);
    }
    state.SetComplexityN(state.range(0));
}

// Every choice checked at once, as when the properties open.
void BM_CheckAllConflicts(benchmark::State& state) {
    const PpdOptions read = readPpdOptions(manyOptions(static_cast<int>(state.range(0))));
    std::map<std::string, std::string> chosen;
    for (const PpdOption& o : read.options) chosen[o.keyword] = "On";
    for (auto _ : state) benchmark::DoNotOptimize(PpdConflicts(read, chosen).any());
    state.SetComplexityN(state.range(0));
}

// One drop list changed: its constraints alone are read, whatever the file's size.
void BM_CheckOneChange(benchmark::State& state) {
    const PpdOptions read = readPpdOptions(manyOptions(static_cast<int>(state.range(0))));
    PpdConflicts conflicts(read, {});
    const std::string middle = "Option" + std::to_string(state.range(0) / 2);
    bool on = false;
    for (auto _ : state) {
        on = !on;
        benchmark::DoNotOptimize(conflicts.choose(middle, on ? "On" : "Off"));
    }
    state.SetComplexityN(state.range(0));
}

// A PPD of 30,000 options in 30 groups with as many constraints and one more (5.9 MB), and one of
// options alone as large as is read (16 MB, 85,000 options): read with its translations into
// Japanese and named as the printer properties show it.
void BM_ReadGroupedOptions(benchmark::State& state) {
    const std::string ppd = state.range(0) == 0
                                ? ravelo::testing::groupedOptionsPpd(30000)
                                : ravelo::testing::groupedOptionsPpdOfSize(16 * 1024 * 1024);
    for (auto _ : state) {
        PpdOptions read = readPpdOptions(ppd, "ja");
        nameInJapanese(read);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ppd.size()));
}

}  // namespace

BENCHMARK(BM_ReadGroupedOptions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadManyOptions)
    ->RangeMultiplier(4)
    ->Range(2000, 32000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadManyChoices)
    ->RangeMultiplier(4)
    ->Range(2000, 32000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameManyChoices)
    ->RangeMultiplier(4)
    ->Range(2000, 32000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckAllConflicts)
    ->RangeMultiplier(4)
    ->Range(2000, 32000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckOneChange)->RangeMultiplier(4)->Range(2000, 32000)->Complexity();

BENCHMARK_MAIN();
