#pragma once
// The main of a benchmark that needs the program's application object: offscreen unless a platform
// is set, then Google Benchmark's usual run.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "gui/shell/application.h"

namespace ravelo::bench {

inline int runWithApplication(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    gui::RaveloApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace ravelo::bench
