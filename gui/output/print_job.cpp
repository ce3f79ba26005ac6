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

// The print service's client library, when the print plugin has loaded it already: otherwise no
// job went to a queue. It is not linked: only looked at.
class ServiceClient {
  public:
    ServiceClient() : lib_(dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD)) {}
    ~ServiceClient() {
        if (lib_) dlclose(lib_);
    }
    ServiceClient(const ServiceClient&) = delete;
    ServiceClient& operator=(const ServiceClient&) = delete;
    explicit operator bool() const { return lib_ != nullptr; }

    // The answer to the last request made on this thread, or 0 when no request was made. The
    // printer queue's engine submits the job inside QPainter::end and drops the answer; the
    // library keeps it per thread until the next request.
    int lastStatus() const {
        using LastError = int (*)();
        auto f = reinterpret_cast<LastError>(symbol("cupsLastError"));
        return f ? f() : 0;
    }

    // Looks `queue` up at the service and fills the look-up's status, the queue's state and its
    // reasons into `a`.
    void lookUp(const QString& queue, QueueAnswer& a) const {
        struct Option {
            char* name;
            char* value;
        };
        struct Dest {
            char* name;
            char* instance;
            int isDefault;
            int numOptions;
            Option* options;
        };
        using GetNamedDest = Dest* (*)(void*, const char*, const char*);
        using FreeDests = void (*)(int, Dest*);
        auto get = reinterpret_cast<GetNamedDest>(symbol("cupsGetNamedDest"));
        auto freeDests = reinterpret_cast<FreeDests>(symbol("cupsFreeDests"));
        if (!get || !freeDests) return;
        // A queue's instance ("queue/instance") shares the queue's state.
        const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
        Dest* dest = get(nullptr, name.constData(), nullptr);
        a.lookupStatus = lastStatus();
        if (!dest) {
            if (a.lookupStatus < 0x0400) a.lookupStatus = 0x0406;  // no such queue, said quietly
            return;
        }
        for (int i = 0; i < dest->numOptions; ++i) {
            const QByteArray option(dest->options[i].name);
            if (option == "printer-state")
                a.state = QByteArray(dest->options[i].value).toInt();
            else if (option == "printer-state-reasons")
                a.reasons = QString::fromUtf8(dest->options[i].value);
        }
        freeDests(1, dest);
    }

  private:
    void* symbol(const char* name) const { return lib_ ? dlsym(lib_, name) : nullptr; }
    void* lib_;
};

// The printer queue's answer to the job just sent to `queue`.
JobEnd queueAnswer(const QString& queue) {
    const ServiceClient client;
    if (!client) return {};
    QueueAnswer a;
    a.jobStatus = client.lastStatus();  // before the look-up makes a request of its own
    client.lookUp(queue, a);
    return readQueueAnswer(queue, a);
}

bool isNotFound(int status) {
    return status == 0x0406 || status == 0x0407;  // not found, gone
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

JobEnd readQueueAnswer(const QString& queue, const QueueAnswer& a) {
    if (a.jobStatus < 0x0400) {  // taken, with or without remarks
        const bool paused = a.reasons.split(QLatin1Char(',')).contains(QLatin1String("paused"));
        if (a.state == 5 || paused)
            return {QString(), QStringLiteral("プリンター「%1」は停止しています｡\n"
                                              "印刷はプリンターのキューで待っていて､ "
                                              "プリンターが再開されると印刷されます｡")
                                   .arg(queue)};
        return {};
    }
    // A refusal: the look-up made after it tells a queue that is gone and a service that cannot
    // be reached from the service's own errors.
    if (isNotFound(a.jobStatus) || isNotFound(a.lookupStatus))
        return {QStringLiteral("プリンター「%1」が見つかりません｡").arg(queue), {}};
    if (a.jobStatus == 0x0502 || a.lookupStatus == 0x0502)  // service unavailable
        return {QStringLiteral("印刷サービスに接続できませんでした｡"), {}};
    switch (a.jobStatus) {
        case 0x0506:  // not accepting jobs
            return {QStringLiteral("プリンター「%1」は印刷を受け付けていません｡").arg(queue), {}};
        case 0x0500:  // internal error, also what a lost connection to the service gives
            return {
                QStringLiteral("印刷サービスに接続できないか､ 印刷サービスでエラーが起きました｡"),
                {}};
        case 0x0401:  // forbidden
        case 0x0402:  // not authenticated
        case 0x0403:  // not authorized
        case 0x1000:  // authentication cancelled
            return {QStringLiteral("プリンター「%1」で印刷する権限がありません｡").arg(queue), {}};
        default:
            return {QStringLiteral("プリンター「%1」が印刷を受け付けませんでした (状態 0x%2)｡")
                        .arg(queue)
                        .arg(a.jobStatus, 4, 16, QLatin1Char('0')),
                    {}};
    }
}

JobEnd printJobEnd(QPagedPaintDevice& device, bool begun, bool sheetsStarted, bool ended) {
    auto* printer = dynamic_cast<QPrinter*>(&device);
    const QString file = printer ? printer->outputFileName() : QString();
    if (!begun) {
        if (!file.isEmpty())
            return {QStringLiteral("印刷先のﾌｧｲﾙ %1 を作成できませんでした｡")
                        .arg(QFileInfo(file).fileName()),
                    {}};
        return {QStringLiteral("プリンターを開けませんでした｡"), {}};
    }
    if (!sheetsStarted || !ended || (printer && printer->printerState() == QPrinter::Error))
        return {QStringLiteral("プリンターがエラーを返しました｡"), {}};
    if (printer && printer->outputFormat() == QPrinter::NativeFormat && file.isEmpty() &&
        !printer->printerName().isEmpty())
        return queueAnswer(printer->printerName());
    return {};
}

}  // namespace ravelo::gui
