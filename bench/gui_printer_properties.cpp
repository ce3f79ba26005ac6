// The printer properties of a queue of many options (read beforehand, as the print dialog has them
// read away from the window): opened on 詳細設定, and closed by キャンセル (Escape) and by OK. The
// sizes are a PPD of 30,000 options in 30 groups (6.4 MB) and one of the largest size read (16 MB).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <memory>
#include <optional>

#include "bench/gui_bench_main.h"
#include "gui/output/printer_properties.h"
#include "tests/core/support/large_ppd.h"

using namespace ravelo;
using namespace ravelo::gui;

namespace {

QueueOffer offerOf(const std::string& ppd) {
    QueueOffer o;
    o.queue = QStringLiteral("many");
    o.ppd = QByteArray::fromStdString(ppd);
    o.options = queueOptionsOf(o.ppd);
    return o;
}

const QueueOffer& offerOfSize(int which) {
    static std::optional<QueueOffer> options, largest;
    if (which == 0) {
        if (!options) options = offerOf(testing::groupedOptionsPpd(30000));
        return *options;
    }
    if (!largest) largest = offerOf(testing::groupedOptionsPpdOfSize(kMostPpdBytes));
    return *largest;
}

void showAdvanced(PrinterProperties& d) {
    d.show();
    auto* tabs = d.findChild<QTabWidget*>(QStringLiteral("tabs"));
    tabs->setCurrentIndex(tabs->count() - 1);
    QApplication::processEvents();
}

// Opened and shown on 詳細設定.
void BM_OpenProperties(benchmark::State& state) {
    const QueueOffer& offer = offerOfSize(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto d = std::make_unique<PrinterProperties>(offer, JobOptions{});
        showAdvanced(*d);
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
}

// Closed by Escape (キャンセル) or OK, and gone.
void BM_CloseProperties(benchmark::State& state) {
    const QueueOffer& offer = offerOfSize(static_cast<int>(state.range(0)));
    const bool ok = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto d = std::make_unique<PrinterProperties>(offer, JobOptions{});
        showAdvanced(*d);
        state.ResumeTiming();
        if (ok)
            d->accept();
        else {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d.get(), &escape);
        }
        d.reset();
        QApplication::processEvents();
    }
}

}  // namespace

// range(0): 0 the 30,000 options, 1 the 16 MB PPD; range(1): 0 キャンセル, 1 OK.
BENCHMARK(BM_OpenProperties)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CloseProperties)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    return ravelo::bench::runWithApplication(argc, argv);
}
