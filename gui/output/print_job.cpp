#include "gui/output/print_job.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

namespace ravelo::gui {

namespace {

// The print engines of printer queues keep the options a job carries under this key (a list of
// names and values); other engines ignore it.
constexpr auto kJobOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The answer of the print service to the last request made on this thread, or 0 when no request
// was made. The printer queue's engine submits the job inside QPainter::end and drops the answer;
// the service's client library keeps it per thread until the next request. The library is only
// looked at when the print plugin has loaded it already: otherwise no job went to a queue.
int lastQueueAnswer() {
    void* lib = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) return 0;
    int status = 0;
    using LastError = int (*)();
    if (auto f = reinterpret_cast<LastError>(dlsym(lib, "cupsLastError"))) status = f();
    dlclose(lib);
    return status;
}

// The queue's refusal in the user's words; empty when it took the job.
QString queueRefusal(const QString& queue) {
    const int status = lastQueueAnswer();
    if (status < 0x0400) return {};  // successful answers, with or without remarks
    switch (status) {
        case 0x0506:  // not accepting jobs
            return QStringLiteral("プリンター「%1」は印刷を受け付けていません｡").arg(queue);
        case 0x0502:  // service unavailable
            return QStringLiteral("印刷サービスに接続できませんでした｡");
        case 0x0500:  // internal error, also what a lost connection to the service gives
            return QStringLiteral(
                "印刷サービスに接続できないか､ 印刷サービスでエラーが起きました｡");
        case 0x0406:  // not found
        case 0x0407:  // gone
            return QStringLiteral("プリンター「%1」が見つかりません｡").arg(queue);
        case 0x0401:  // forbidden
        case 0x0402:  // not authenticated
        case 0x0403:  // not authorized
        case 0x1000:  // authentication cancelled
            return QStringLiteral("プリンター「%1」で印刷する権限がありません｡").arg(queue);
        default:
            return QStringLiteral("プリンター「%1」が印刷を受け付けませんでした (状態 0x%2)｡")
                .arg(queue)
                .arg(status, 4, 16, QLatin1Char('0'));
    }
}

bool isA4Portrait(const QPageLayout& l) {
    return l.pageSize().id() == QPageSize::A4 && l.orientation() == QPageLayout::Portrait;
}

// The job option of a printer queue that asks for portrait sheets ("orientation-requested" 3),
// as it stands among the options a job carries (name, value, name, value, ...).
constexpr const char* kOrientationOption = "orientation-requested";
constexpr const char* kPortraitValue = "3";

// The options that the next job of `printer` carries to its queue (name, value, ...).
QStringList jobOptions(const QPrinter& printer) {
    return printer.printEngine()->property(kJobOptionsKey).toStringList();
}

}  // namespace

void requestA4Portrait(QPagedPaintDevice& device) {
    QPageLayout layout = device.pageLayout();
    layout.setPageSize(QPageSize(QPageSize::A4));
    layout.setOrientation(QPageLayout::Portrait);
    layout.setMode(QPageLayout::FullPageMode);
    if (!device.setPageLayout(layout) || !isA4Portrait(device.pageLayout())) {
        // A device can refuse a layout as a whole (margins it cannot print): its parts one by one.
        device.setPageSize(QPageSize(QPageSize::A4));
        device.setPageOrientation(QPageLayout::Portrait);
    }
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        printer->setFullPage(true);
        // A queue applies its own default orientation to a job that names none, and the engine
        // names one only for landscape: portrait goes with the job too.
        QStringList options = jobOptions(*printer);
        bool named = false;
        for (qsizetype i = 0; i + 1 < options.size(); i += 2)
            if (options[i] == QLatin1String(kOrientationOption)) {
                options[i + 1] = QLatin1String(kPortraitValue);
                named = true;
            }
        if (!named) options << QLatin1String(kOrientationOption) << QLatin1String(kPortraitValue);
        printer->printEngine()->setProperty(kJobOptionsKey, options);
    }
}

QString printJobFailure(QPagedPaintDevice& device, bool begun, bool sheetsStarted, bool ended) {
    auto* printer = dynamic_cast<QPrinter*>(&device);
    const QString file = printer ? printer->outputFileName() : QString();
    if (!begun) {
        if (!file.isEmpty())
            return QStringLiteral("印刷先のﾌｧｲﾙ %1 を作成できませんでした｡")
                .arg(QFileInfo(file).fileName());
        return QStringLiteral("プリンターを開けませんでした｡");
    }
    if (!sheetsStarted || !ended || (printer && printer->printerState() == QPrinter::Error))
        return QStringLiteral("プリンターがエラーを返しました｡");
    if (printer && printer->outputFormat() == QPrinter::NativeFormat && file.isEmpty() &&
        !printer->printerName().isEmpty())
        return queueRefusal(printer->printerName());
    return {};
}

}  // namespace ravelo::gui
