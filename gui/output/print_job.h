#pragma once
// A print job of the program's pages: the paper it asks for, how a job reaches a printer queue and
// how the job ended.
//
// Every job is laid out on A4 portrait sheets. A job for a printer queue is made whole in memory as
// a PDF document first, checked, and only then handed to the print service as one job, which is
// made held and released (and may print) only once the service has taken the whole document. No
// spool file is written on the way.
//
// The print service fills in every option a job leaves unsaid from the queue's own defaults. A job
// therefore asks for all that decides its pages: A4 paper; the copies, collation and sides chosen
// in the print dialog, and colour or grey as it shows chosen; every page of the document, one a
// sheet, upright, at its own size (no landscape, mirroring, fitting or scaling). It leaves the rest
// to the queue: the order in which the sheets come out (a queue set up to put out the last sheet
// first, for a printer that stacks them face up, still does), the tray and the kind of paper, the
// print quality, and what does nothing to one A4 page on an A4 sheet at its own size (how pages
// would be laid out and framed on a sheet of several, where a smaller page would stand).
#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPrintEngine>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "gui/output/printer_properties.h"

class QPagedPaintDevice;
class QPrinter;

namespace ravelo::gui {

// The print engines of printer queues keep the options that the print dialog chose for a job under
// this key (a list of names and values).
inline constexpr auto kJobOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Where the last job of the program's run went: a PDF file (in `folder`) or a printer queue.
struct PrintDestination {
    bool toFile = false;
    QString folder;  // empty before the first print to a file
};

// Sets A4, portrait and the whole sheet as the page on `device`.
void requestA4Portrait(QPagedPaintDevice& device);

// How a job ended: why it failed, in the user's words (empty when nothing says it did), and what
// the user should know of a job that was taken (empty when nothing).
struct JobEnd {
    QString failure;
    QString notice;
};

// How the job just ended on `device`. `begun` and `ended` are what opening and closing the painter
// answered, `sheetsStarted` whether every new sheet could be started.
JobEnd printJobEnd(QPagedPaintDevice& device, bool begun, bool sheetsStarted, bool ended);

// What the print service said of a job sent to a queue, in plain values: the status of the job's
// request, then the status of a look-up of the queue made after it and the queue's state as that
// look-up gave it, and whether the service could be reached at all. Statuses are the protocol's
// (below 0x0400 successful; 0x0406 not found, 0x0500 internal error, 0x0502 service unavailable,
// 0x0506 not accepting jobs, ...). The service answers a queue that is gone and a service that is
// not running alike (the job 0x0500, the look-up 0x0406): only a connection to the service tells
// them apart, and it is tried when a queue was not found.
struct QueueAnswer {
    int jobStatus = 0;
    int lookupStatus = 0;
    int state = 0;               // 3 idle, 4 printing, 5 stopped; 0 when the look-up gave none
    QString reasons;             // the queue's state reasons, comma separated ("paused", ...)
    bool serviceReached = true;  // false when a connection to the service failed
    // The service stopped answering while the job was sent, and the job was given up: before the
    // job was released (the job is not printed: it stays held, and is cancelled once the service
    // answers again), or while the answer to its release was awaited (it may be printed).
    enum class GivenUp { No, BeforeTheDocument, AwaitingTheAnswer };
    GivenUp givenUp = GivenUp::No;
    // False when the program's record of the job (print_job_record.h) could not be written: a job
    // given up is then cancelled only while the program runs, and stays held in its queue if the
    // program ends before the service answers again.
    bool recorded = true;
};
// What a job to a queue says when the print service cannot be reached.
inline constexpr const char* kMsgNoPrintService = "印刷サービスに接続できませんでした｡";
// What the print dialog is preceded by while the print service cannot be reached: it then lists
// no printer.
inline constexpr const char* kMsgNoPrintServiceAtDialog =
    "印刷サービスに接続できませんでした｡\nプリンターには印刷できません｡ "
    "PDF ファイルには出力できます｡";

// What the print dialog is preceded by while the print service takes a connection and does not
// answer: the dialog then lists no printer either.
inline constexpr const char* kMsgSilentPrintServiceAtDialog =
    "印刷サービスが応答しません｡\nプリンターには印刷できません｡ "
    "PDF ファイルには出力できます｡";

// The service's answer in the user's words for the queue named `queue`.
JobEnd readQueueAnswer(const QString& queue, const QueueAnswer& answer);

// The options a job of `sheets` pages to a queue carries (name and value, in the order sent): A4
// paper, the copies and sides set on `printer`, every page from the first to the last, one page a
// sheet, portrait and at its own size, then the options the print dialog gave it, less those that
// would change the paper, the pages printed, or turn or scale the pages. What it leaves unsaid is
// the queue's (above).
QList<std::pair<QByteArray, QByteArray>> queueJobOptions(const QPrinter& printer, int sheets);

// How the print service answered a short question.
enum class ServiceReach {
    Answers,      // it answered (or the system has no print service to ask)
    Unreachable,  // no connection could be made: it is not running
    Silent,       // it took the connection and did not answer in time
};

// A printer queue as the print service lists it.
struct QueueEntry {
    QString name;            // the queue's, or "queue/instance" for an instance of it (lpoptions)
    bool isDefault = false;  // the user's default (lpoptions), else the service's
    QString info;            // its description
    QString location;
    QString makeAndModel;
    int state = 0;    // 3 idle, 4 printing, 5 stopped; 0 when not said
    QString reasons;  // comma separated ("paused", ...)
    bool accepting = true;
};

// The queues of the print service, as it answered.
struct QueueList {
    ServiceReach reach = ServiceReach::Answers;
    QList<QueueEntry> queues;
    // The default queue's name (empty when none is the default).
    QString defaultQueue() const;
};

// What the print service says of one queue: whether it found it, what it lists of it, and what a
// job to it may ask for.
struct QueueDetails {
    ServiceReach reach = ServiceReach::Answers;
    bool found = false;
    QueueEntry entry;
    QStringList sides;  // sides-supported ("one-sided", "two-sided-long-edge", ...)
    bool color = true;  // whether it prints in colour
    QueueOffer offer;   // what its printer properties offer (banners, priority, its PPD)
};

// How a job is watched while it is sent: how long the service may be silent (answer neither a step
// of the job nor a short question asked meanwhile), and what is told as the service answers (what
// giving the job up from then on would mean). A `answered` that says false has given the job up
// meanwhile: the job is then not released, and is cancelled.
struct JobWatch {
    std::chrono::milliseconds limit{3000};
    std::function<bool(QueueAnswer::GivenUp)> answered;
    // Told, before the job is made, whether the program's record of it was written.
    std::function<void(bool)> recorded;
};

// The print service as the program uses it: one whole document handed to a queue as one job.
// The window calls it away from its own thread (sendToQueue, askPrintService below).
class PrintService {
  public:
    virtual ~PrintService() = default;
    // Sends `document` (a whole PDF) to `queue` as one job titled `title`, with `options`; then
    // looks the queue up. The service's answers, as they came.
    virtual QueueAnswer submit(const QString& queue, const QString& title,
                               const QList<std::pair<QByteArray, QByteArray>>& options,
                               const QByteArray& document) = 0;
    // submit, watched: a service that stops answering for `watch.limit` is given up
    // (QueueAnswer::givenUp). A job given up before it was released never prints: the service
    // holds it until the release, and it is cancelled once the service answers again, away from
    // the window.
    virtual QueueAnswer sendJob(const QString& queue, const QString& title,
                                const QList<std::pair<QByteArray, QByteArray>>& options,
                                const QByteArray& document, const JobWatch& watch) {
        (void)watch;
        return submit(queue, title, options, document);
    }
    // Whether the service answers a short question within `limit`.
    virtual ServiceReach ask(std::chrono::milliseconds limit) {
        (void)limit;
        return ServiceReach::Answers;
    }
    // The service's queues, asked within `limit`.
    virtual QueueList listQueues(std::chrono::milliseconds limit) {
        (void)limit;
        return {};
    }
    // What the service says of `queue` ("queue" or "queue/instance"), asked within `limit`, with
    // its PPD's text fetched up to mostPpdBytes() (its options are not read here).
    virtual QueueDetails queueDetails(const QString& queue, std::chrono::milliseconds limit) {
        (void)queue;
        (void)limit;
        return {};
    }
    // While `off` holds, the calls that Qt's printing classes make to the service on the calling
    // thread fail at once, as with no service running: they see no printer queue. The program
    // keeps the window's thread off the service for the whole run (keepWindowOffPrintService).
    virtual void keepWindowOff(bool off) { (void)off; }
};

// The service that jobs to a queue go to: the system's, or the one put in its place.
PrintService& printService();
// The system's print service reached at `server` (a scheduler's socket path, or "host[:port]")
// rather than where the client library's settings point; it lives to the end of the run.
PrintService& printServiceAt(const QByteArray& server);
// Cancels, away from the window, the jobs that runs of the program which have ended left held
// (print_job_record.h) once the system's print service answers. Made as the program starts.
void cancelPrintJobsLeftBehind();
// Puts `service` in the place of the system's print service (nullptr: the system's again).
void usePrintService(PrintService* service);

// How long the window lets the print service take: to answer the question before the print dialog,
// and to answer while a job is sent (a step of the job, or a question asked meanwhile: a service
// that works on a long step still answers those). Test seam: setPrintServiceWaits shortens them.
struct PrintServiceWaits {
    std::chrono::milliseconds question{3000};
    std::chrono::milliseconds jobStep{3000};
};
const PrintServiceWaits& printServiceWaits();
void setPrintServiceWaits(const PrintServiceWaits& waits);

// How many bytes of a queue's PPD are read at most (kMostPpdBytes): a larger one is not fetched
// further, and is said to be too large. Test seam: setMostPpdBytes makes it smaller.
qsizetype mostPpdBytes();
void setMostPpdBytes(qsizetype bytes);

// Keeps the window's thread (the calling one) off the print service for the rest of the run:
// whatever asks the service from it (a printer of Qt's, a list of printers) finds none at once.
// Made once as the program starts, before any printer exists.
void keepWindowOffPrintService();

// Runs `work` on a thread of its own and hands what it returns to `done` on the thread of
// `context` (the window's), by a queued call: the window goes on handling every event meanwhile.
// Nothing is handed once `context` is gone; `work` then ends on its own.
template <class T>
void askAwayFromWindow(QObject* context, std::function<T()> work, std::function<void(T)> done) {
    struct Mailbox {
        std::mutex m;
        QObject* context;
    };
    auto box = std::make_shared<Mailbox>();
    box->context = context;
    QObject::connect(context, &QObject::destroyed, [box] {
        const std::lock_guard lock(box->m);
        box->context = nullptr;
    });
    std::thread([box, work = std::move(work), done = std::move(done)]() mutable {
        T answer = work();
        const std::lock_guard lock(box->m);
        if (!box->context) return;
        QMetaObject::invokeMethod(
            box->context,
            [done = std::move(done), answer = std::move(answer)]() mutable {
                done(std::move(answer));
            },
            Qt::QueuedConnection);
    }).detach();
}

// The print service's queues, asked away from the window within the question's time; handed to
// `done` on the window's thread (a service that has not answered by then is Silent).
void askQueueList(QObject* context, std::function<void(QueueList)> done);
// What the print service says of `queue`, asked the same way; the options of its PPD are read
// (queueOptionsOf) once the service has answered, in whatever time that takes: only the service's
// own silence makes it Silent.
void askQueueDetails(QObject* context, const QString& queue,
                     std::function<void(QueueDetails)> done);

// Asks the print service away from the window's thread whether it answers, the window's events
// processed meanwhile (the user's keys and clicks too); one that has not answered when the
// question's time is up is Silent.
ServiceReach askPrintService();

// Sends a job as PrintService::submit does, away from the window's thread, the window's events
// processed meanwhile; a service that stops answering for the job's time is given up.
QueueAnswer sendToQueue(const QString& queue, const QString& title,
                        const QList<std::pair<QByteArray, QByteArray>>& options,
                        const QByteArray& document);

}  // namespace ravelo::gui
