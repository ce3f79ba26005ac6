// Print jobs as a printer queue of the system's print scheduler takes them. The scheduler fills in
// every option a job leaves unsaid from the queue's own defaults: the job asks for what decides
// the pages (the paper, every page, upright, one a sheet at its own size, the copies, sides and
// colour chosen) and leaves the rest to the queue (print_job.h). The test program starts a
// scheduler of its own with a queue whose defaults go against every one of those, and reads back
// the job as the scheduler holds it.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "gui/output/breakdown_preview.h"
#include "gui/output/job_printer.h"
#include "gui/output/print_dialog.h"
#include "gui/output/print_job.h"
#include "gui/output/print_job_record.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "support/passing_service.h"
#include "support/print_dialog_support.h"
#include "support/print_scheduler.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/test_access.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

namespace {

constexpr auto kQueue = "contrary";
// A colour printer's queue set up to print in grey unless a job says otherwise.
constexpr auto kColourQueue = "colour";
const QByteArray kColourPpd =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"COLOUR.PPD\"\n"
    "*Manufacturer: \"Test\"\n*Product: \"(Colour)\"\n*ModelName: \"Colour\"\n"
    "*ShortNickName: \"Colour\"\n*NickName: \"Colour\"\n*PSVersion: \"(3010.000) 0\"\n"
    "*ColorDevice: True\n*DefaultColorSpace: RGB\n*cupsFilter: \"application/pdf 0 -\"\n"
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
    "*DefaultImageableArea: A4\n*ImageableArea A4: \"0 0 595 842\"\n"
    "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n"
    "*OpenUI *ColorModel/Color Mode: PickOne\n*DefaultColorModel: Gray\n"
    "*ColorModel Gray/Grayscale: \"<</ProcessColorModel /DeviceGray>>setpagedevice\"\n"
    "*ColorModel RGB/Color: \"<</ProcessColorModel /DeviceRGB>>setpagedevice\"\n"
    "*CloseUI: *ColorModel\n";

// The queue's own defaults, each against what the program's pages need: another paper, landscape,
// two pages a sheet, fitted, scaled, mirrored, a range and a set of pages, two copies on both
// sides, grey, and settings that leave the pages as they are: the order the sheets come out in,
// how pages would be laid out and framed on a sheet of several, the quality, where a smaller page
// would stand on the sheet.
const QStringList kQueueDefaults = {
    "media na_letter_8.5x11in",
    "orientation-requested 4",
    "landscape true",
    "number-up 2",
    "number-up-layout btlr",
    "page-border double",
    "fit-to-page true",
    "print-scaling fill",
    "scaling 50",
    "natural-scaling 50",
    "mirror true",
    "page-ranges 2",
    "page-set even",
    "copies 2",
    "sides two-sided-short-edge",
    "outputorder reverse",
    "print-color-mode monochrome",
    "print-quality 3",
    "position top",
};

bool schedulerRuns = false;
OwnPrintScheduler* scheduler = nullptr;

// The system's print service, as the program uses it, with the scheduler suspended by the test
// at a step of the next job: as the job is sent, or once the job has been made.
class SuspendingService : public PassingService {
  public:
    enum class At { Nowhere, AsTheJobIsSent, OnceTheJobIsMade };
    explicit SuspendingService(At at)
        : PassingService(printService()), stop_(std::make_shared<Stop>(at)) {
        usePrintService(this);
    }
    ~SuspendingService() override { usePrintService(nullptr); }
    QueueAnswer sendJob(const QString& queue, const QString& title,
                        const QList<std::pair<QByteArray, QByteArray>>& options,
                        const QByteArray& document, const JobWatch& watch) override {
        if (stop_->at == At::AsTheJobIsSent) scheduler->suspend();
        JobWatch suspending = watch;
        // The job's worker may answer after the window gave the job up and this service went:
        // what it reads is shared with it.
        suspending.answered = [stop = stop_, watch](QueueAnswer::GivenUp stage) {
            // The first answer is the job made.
            if (stop->at == At::OnceTheJobIsMade && !stop->suspended.exchange(true))
                scheduler->suspend();
            return watch.answered ? watch.answered(stage) : true;
        };
        return PassingService::sendJob(queue, title, options, document, suspending);
    }

  private:
    struct Stop {
        explicit Stop(At where) : at(where) {}
        const At at;
        std::atomic<bool> suspended{false};
    };
    const std::shared_ptr<Stop> stop_;
};

// The state of the one job that is not one of `before` once it has ended ("canceled", "aborted",
// "completed"); empty while there is none, more than one, or it has not ended.
QByteArray endOfNewJob(const QList<QByteArray>& before) {
    QList<QByteArray> states;
    for (const auto& job : OwnPrintScheduler::jobsOf(QLatin1String(kQueue)))
        if (!before.contains(job.value("job-id"))) states << job.value("job-state");
    if (states.size() != 1) return {};
    const QByteArray& state = states.front();
    return state == "canceled" || state == "aborted" || state == "completed" ? state : QByteArray();
}

// The states the one job that is not one of `before` has been seen in, in order, each once, looked
// at every quarter of a second for `span`.
QList<QByteArray> statesOfNewJob(const QList<QByteArray>& before, std::chrono::milliseconds span) {
    QList<QByteArray> seen;
    QDeadlineTimer deadline(span);
    do {
        for (const auto& job : OwnPrintScheduler::jobsOf(QLatin1String(kQueue)))
            if (!before.contains(job.value("job-id")) &&
                (seen.isEmpty() || seen.back() != job.value("job-state")))
                seen << job.value("job-state");
        QTest::qWait(250);
    } while (!deadline.hasExpired());
    return seen;
}

// The id of the one job that is not one of `before`; empty while there is none, or more than one.
QByteArray onlyNewJob(const QList<QByteArray>& before) {
    QList<QByteArray> ids;
    for (const auto& job : OwnPrintScheduler::jobsOf(QLatin1String(kQueue)))
        if (!before.contains(job.value("job-id"))) ids << job.value("job-id");
    return ids.size() == 1 ? ids.front() : QByteArray();
}

QList<QByteArray> jobIds() {
    QList<QByteArray> ids;
    for (const auto& job : OwnPrintScheduler::jobsOf(QLatin1String(kQueue)))
        ids << job.value("job-id");
    return ids;
}

// How long the scheduler waits for the rest of the documents of a job that has not said its last
// has come, before it closes the job itself, in seconds.
constexpr int kDocumentsWait = 2;

// The test program started as a program that sends a job to the queue with the system's print
// service as the program uses it, suspends the scheduler (process `scheduler`) once the job is
// made, writes whether the job was given up, and ends at once: what the program does for the job
// after that never happens.
int sendAndEnd(pid_t scheduler) {
    QByteArray document;
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        QPainter p(&pdf);
        p.fillRect(QRect(100, 100, 400, 400), Qt::black);
    }
    JobWatch watch;
    watch.limit = std::chrono::milliseconds(1000);
    auto suspended = std::make_shared<std::atomic<bool>>(false);
    watch.answered = [scheduler, suspended](QueueAnswer::GivenUp) {
        if (!suspended->exchange(true)) ::kill(scheduler, SIGSTOP);
        return true;
    };
    const QueueAnswer a =
        printService().sendJob(QLatin1String(kQueue), QStringLiteral("given up"),
                               {{"media", "A4"}, {"copies", "1"}}, document, watch);
    std::fputs(a.givenUp == QueueAnswer::GivenUp::BeforeTheDocument ? "given up\n" : "sent\n",
               stdout);
    if (!a.recorded)
        std::fputs(qPrintable(readQueueAnswer(QLatin1String(kQueue), a).failure + u'\n'), stdout);
    std::fflush(stdout);
    ::_exit(0);
}

// A slow link to the scheduler on a socket of its own: what a client sends reaches the scheduler at
// `rate` bytes a second, the scheduler's answers come back at once. The scheduler itself works.
class SlowLink {
  public:
    SlowLink(const QString& scheduler, int rate) : scheduler_(scheduler), rate_(rate) {
        listening_ = bindTo(socket(), fd_);
        if (listening_) accepting_ = std::thread([this] { accept(); });
    }
    ~SlowLink() {
        stop_.store(true);
        if (accepting_.joinable()) accepting_.join();
        for (std::thread& t : links_) t.join();
        if (fd_ >= 0) ::close(fd_);
    }
    SlowLink(const SlowLink&) = delete;
    SlowLink& operator=(const SlowLink&) = delete;
    bool listening() const { return listening_; }
    QString socket() const { return dir_.filePath(QStringLiteral("slow.sock")); }

  private:
    static bool address(const QString& path, sockaddr_un& a) {
        const QByteArray name = QFile::encodeName(path);
        if (name.size() >= static_cast<qsizetype>(sizeof a.sun_path)) return false;
        a = {};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, name.constData(), static_cast<size_t>(name.size()));
        return true;
    }
    static bool bindTo(const QString& path, int& fd) {
        sockaddr_un a;
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        return fd >= 0 && address(path, a) &&
               ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 64) == 0;
    }
    void accept() {
        while (!stop_.load()) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            sockaddr_un a;
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (client < 0 || server < 0 || !address(scheduler_, a) ||
                ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                if (client >= 0) ::close(client);
                if (server >= 0) ::close(server);
                continue;
            }
            links_.emplace_back([this, client, server] { relay(client, server); });
        }
    }
    // Passes bytes both ways until either side closes: toward the scheduler a share of the rate
    // every 20 ms.
    void relay(int client, int server) {
        char buffer[64 * 1024];
        const int share = std::max(1, rate_ / 50);
        bool open = true;
        while (open && !stop_.load()) {
            pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            ::poll(p, 2, 20);
            if (p[1].revents) {
                const ssize_t n = ::read(server, buffer, sizeof buffer);
                open = n > 0 && ::send(client, buffer, static_cast<size_t>(n), MSG_NOSIGNAL) == n;
            }
            if (open && p[0].revents) {
                const ssize_t n = ::read(client, buffer, static_cast<size_t>(share));
                open = n > 0 && ::send(server, buffer, static_cast<size_t>(n), MSG_NOSIGNAL) == n;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        ::close(client);
        ::close(server);
    }

    QTemporaryDir dir_;
    const QString scheduler_;
    const int rate_;
    int fd_ = -1;
    bool listening_ = false;
    std::atomic<bool> stop_{false};
    std::thread accepting_;
    std::vector<std::thread> links_;  // only the accepting thread adds to it
};

}  // namespace

class TestPrintQueue : public QObject, public ProgramFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void noQueueDefaultTurnsOrRescalesAJob_data();
    void noQueueDefaultTurnsOrRescalesAJob();
    void aJobGivenUpIsCancelledOnceTheServiceAnswers_data();
    void aJobGivenUpIsCancelledOnceTheServiceAnswers();
    void aJobGivenUpNeverPrintsAfterTheProgramEnds();
    void aJobGivenUpWithoutItsRecordIsSaidToStayHeld();
    void aSilentServiceIsSaidWithinTheQuestionsTime();
    void aServiceSlowToTakeTheDocumentIsWaitedFor();
    void aQueuesPpdIsReadAwayFromTheWindowUpToItsLimit();
    void theColourShownIsTheColourPrinted_data();
    void theColourShownIsTheColourPrinted();

  private:
    TUchi* page = nullptr;
};

// Step ⑥ of a project with 40 rows in each breakdown (two sheets), its questions answered No.
void TestPrintQueue::init() {
    if (!schedulerRuns) QSKIP("no print scheduler can be started here");
    QVERIFY(startShown(QSize(), Answer::No));
    QVERIFY(reachStepSixWithTwoSheetsOfEach(*program, QStringLiteral("印刷棟"), page));
    QTRY_VERIFY(!rec.questions.empty());  // generate now? No
    QTRY_VERIFY(serviceListsQueue(QLatin1String(kQueue)));
}

void TestPrintQueue::cleanup() {
    if (scheduler) scheduler->resume();
    page = nullptr;
    stopProgram();
    PreviewTestAccess::useCurrentPrinter(nullptr);
}

void TestPrintQueue::noQueueDefaultTurnsOrRescalesAJob_data() {
    QTest::addColumn<QStringList>("dialogOptions");  // what the print dialog passed on
    QTest::addColumn<bool>("held");                  // whether the job waits in the queue
    QTest::newRow("the dialog's own options") << QStringList{} << false;
    QTest::newRow("a range, a set and two pages a sheet from the dialog")
        << QStringList{"page-ranges",      "1-1",  "page-set", "odd", "number-up", "2",
                       "number-up-layout", "btlr", "mirror",   "true"}
        << false;
    QTest::newRow("held in the queue by the dialog's choice")
        << QStringList{"job-hold-until", "indefinite"} << true;
}

// The electrical breakdown printed by its preview's 印刷 to the queue: the job as the scheduler
// holds it is every page of the A4 document, upright, one a sheet at its own size, once and one
// sided as the print dialog set the printer, whatever the queue's defaults and whatever the dialog
// passed on; what the job leaves to the queue is the queue's.
void TestPrintQueue::noQueueDefaultTurnsOrRescalesAJob() {
    QFETCH(QStringList, dialogOptions);
    QFETCH(bool, held);
    JobPrinter queue;
    setQueueOf(queue, QLatin1String(kQueue));
    queue.setCopyCount(1);
    queue.setDuplex(QPrinter::DuplexNone);
    if (!dialogOptions.isEmpty())
        queue.printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00),
                                         dialogOptions);
    const qsizetype before = OwnPrintScheduler::jobsOf(QLatin1String(kQueue)).size();
    page->onPreview = [&queue](TForm_PR1& f) {
        PreviewTestAccess::useCurrentPrinter(&queue);
        f.runPrintDialog = [](QPrinter&) { return true; };  // the dialog is confirmed as it is
    };
    int printed = 0;
    onNextModal<TForm_PR1>([&printed](TForm_PR1* f) {
        QTest::mouseClick(f->BitBtnPrt, Qt::LeftButton);
        printed = f->lastPrintedSheets();
        QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
    });
    clickPreviewOf(page, 3);
    page->onPreview = nullptr;
    QVERIFY2(rec.messages.empty(), rec.messages.empty() ? "" : rec.messages.front().c_str());
    QCOMPARE(printed, 2);
    // Printed means taken: the queue holds the job with its whole document by the time the
    // program says so.
    const QList<QMap<QByteArray, QByteArray>> jobs =
        OwnPrintScheduler::jobsOf(QLatin1String(kQueue));
    QCOMPARE(jobs.size(), before + 1);
    const QMap<QByteArray, QByteArray>& job = jobs.back();
    QCOMPARE(job.value("number-of-documents"), QByteArray("1"));
    QCOMPARE(job.value("document-name-supplied"), QByteArray("印刷棟 - 電気設備 内訳書"));
    // Released to print, or held as the user chose.
    QCOMPARE(job.value("job-state") == "pending-held", held);
    QCOMPARE(job.value("job-hold-until"), QByteArray(held ? "indefinite" : "no-hold"));
    // Option by option, as the queue prints the job, by hand: what the job asks for, then what it
    // leaves to the queue.
    const QList<std::pair<QByteArray, QByteArray>> asked = {
        {"media", "A4"},          {"orientation-requested", "portrait"},
        {"landscape", "false"},   {"number-up", "1"},
        {"fit-to-page", "false"}, {"print-scaling", "none"},
        {"scaling", "100"},       {"natural-scaling", "100"},
        {"mirror", "false"},      {"page-ranges", "1-2"},
        {"page-set", "all"},      {"copies", "1"},
        {"sides", "one-sided"},   {"print-color-mode", "color"},
    };
    // Left to the queue: the order its sheets come out in (a printer that stacks them face up is
    // set up to put out the last first), and what does nothing to one A4 page on an A4 sheet at its
    // own size (the layout and frame of pages on a sheet of several, where a smaller page stands),
    // and quality.
    const QList<std::pair<QByteArray, QByteArray>> left = {
        {"outputorder", "reverse"}, {"number-up-layout", "btlr"}, {"page-border", "double"},
        {"print-quality", "draft"}, {"position", "top"},
    };
    for (const auto& [option, value] : asked + left)
        QVERIFY2(job.value(option, "(none)") == value,
                 qPrintable(QStringLiteral("%1: %2, not %3")
                                .arg(QString::fromLatin1(option),
                                     QString::fromUtf8(job.value(option, "(none)")),
                                     QString::fromLatin1(value))));
    // Every default of the queue is one of the two.
    for (const QString& d : kQueueDefaults) {
        const QByteArray option = d.section(QLatin1Char(' '), 0, 0).toLatin1();
        const auto named = [&option](const auto& p) { return p.first == option; };
        QVERIFY2(std::any_of(asked.begin(), asked.end(), named) ||
                     std::any_of(left.begin(), left.end(), named),
                 option.constData());
    }
}

void TestPrintQueue::aJobGivenUpIsCancelledOnceTheServiceAnswers_data() {
    QTest::addColumn<int>("at");
    QTest::newRow("the service stopped as the job was sent")
        << int(SuspendingService::At::AsTheJobIsSent);
    QTest::newRow("the service stopped once the job was made")
        << int(SuspendingService::At::OnceTheJobIsMade);
}

// The scheduler stops answering while the electrical breakdown is sent to the queue by its
// preview's 印刷: the job is given up and said to be, and the scheduler is resumed once the user
// has been told. The job the scheduler made of what it was sent, whether or not the program ever
// heard of it, is cancelled once the scheduler answers again: it never prints.
void TestPrintQueue::aJobGivenUpIsCancelledOnceTheServiceAnswers() {
    QFETCH(int, at);
    const PrintServiceWaits waits = printServiceWaits();
    setPrintServiceWaits({waits.question, std::chrono::milliseconds(1000)});
    const auto restore = qScopeGuard([waits] { setPrintServiceWaits(waits); });
    JobPrinter queue;
    setQueueOf(queue, QLatin1String(kQueue));
    QList<QByteArray> before;
    for (const auto& job : OwnPrintScheduler::jobsOf(QLatin1String(kQueue)))
        before << job.value("job-id");
    page->onPreview = [&queue](TForm_PR1& f) {
        PreviewTestAccess::useCurrentPrinter(&queue);
        f.runPrintDialog = [](QPrinter&) { return true; };  // the dialog is confirmed as it is
    };
    {
        SuspendingService service(static_cast<SuspendingService::At>(at));
        onNextModal<TForm_PR1>([](TForm_PR1* f) {
            QTest::mouseClick(f->BitBtnPrt, Qt::LeftButton);
            QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
        });
        clickPreviewOf(page, 3);
        page->onPreview = nullptr;
    }
    scheduler->resume();
    QCOMPARE(rec.messages,
             std::vector<std::string>{"印刷できませんでした｡\n印刷サービスが応答しなくなりました｡ "
                                      "印刷を取りやめました｡\nPDF ファイルには出力できます｡"});
    QByteArray end;
    QTRY_VERIFY_WITH_TIMEOUT(!(end = endOfNewJob(before)).isEmpty(), 15000);
    QCOMPARE(end, QByteArray("canceled"));
}

// A job given up while its document was sent, by a program that then ends before the scheduler
// answers again: the scheduler, resumed, takes the rest of what was sent and waits for the job's
// documents until its own wait runs out; the job stays held and never prints. Then a job of the
// same title is made and held, as a retry of the same breakdown is while its document is sent:
// the program started again cancels the job given up, and no other.
void TestPrintQueue::aJobGivenUpNeverPrintsAfterTheProgramEnds() {
    const QList<QByteArray> before = jobIds();
    QProcess sender;
    sender.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--send-and-end"), QString::number(scheduler->processId())});
    QVERIFY(sender.waitForFinished(30000));
    const QByteArray said = sender.readAllStandardOutput();
    scheduler->resume();
    QCOMPARE(said, QByteArray("given up\n"));
    const QList<QByteArray> states =
        statesOfNewJob(before, std::chrono::seconds(kDocumentsWait + 4));
    QCOMPARE(states.join(" "), QByteArray("pending-held"));
    const QByteArray givenUp = onlyNewJob(before);
    QVERIFY(!givenUp.isEmpty());
    // The retry: the same title, made held as the program makes each job.
    int retry = 0;
    const auto client = [](const char* symbol) {
        static void* lib = dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
        return lib ? dlsym(lib, symbol) : nullptr;
    };
    std::thread([&retry, &client] {
        struct Option {
            const char* name;
            const char* value;
        } hold{"job-hold-until", "indefinite"};
        using Create = int (*)(void*, const char*, const char*, int, Option*);
        if (auto create = reinterpret_cast<Create>(client("cupsCreateJob")))
            retry = create(nullptr, kQueue, "given up", 1, &hold);
    }).join();
    QVERIFY(retry > givenUp.toInt());
    const auto dropRetry = qScopeGuard([retry, &client] {
        using Cancel = int (*)(void*, const char*, int, int);
        if (auto cancel = reinterpret_cast<Cancel>(client("cupsCancelJob2")))
            std::thread([cancel, retry] { cancel(nullptr, kQueue, retry, 0); }).join();
    });
    // The program's next start.
    cancelPrintJobsLeftBehind();
    QTRY_VERIFY_WITH_TIMEOUT(
        recordedJobs().isEmpty() &&
            !endOfNewJob(before + QList<QByteArray>{QByteArray::number(retry)}).isEmpty(),
        15000);
    QMap<QByteArray, QByteArray> now;
    for (const auto& job : OwnPrintScheduler::jobsOf(QLatin1String(kQueue)))
        now[job.value("job-id")] = job.value("job-state");
    QCOMPARE(now.value(givenUp), QByteArray("canceled"));
    QCOMPARE(now.value(QByteArray::number(retry)), QByteArray("pending-held"));
}

// A job given up by a program that cannot write its record of jobs (its data folder cannot be
// made: a file stands where it would be): the message says the job stays held in its queue if the
// program ends before the service answers, and so it does.
void TestPrintQueue::aJobGivenUpWithoutItsRecordIsSaidToStayHeld() {
    const QList<QByteArray> before = jobIds();
    QTemporaryDir home;
    QFile blocker(home.filePath(QStringLiteral("data")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcess sender;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), blocker.fileName());
    sender.setProcessEnvironment(env);
    sender.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--send-and-end"), QString::number(scheduler->processId())});
    QVERIFY(sender.waitForFinished(30000));
    const QString said = QString::fromUtf8(sender.readAllStandardOutput());
    scheduler->resume();
    QCOMPARE(said,
             QStringLiteral("given up\n"
                            "印刷サービスが応答しなくなりました｡ 印刷を取りやめました｡\n"
                            "保留にしたジョブは､ 印刷サービスが応答し次第取り消します｡ "
                            "ただし､ その記録を書けなかったため､ それまでにこのプログラムを"
                            "終了すると､ ジョブはプリンター「%1」のキューに保留のまま残ります｡\n"
                            "PDF ファイルには出力できます｡\n")
                 .arg(QLatin1String(kQueue)));
    const QList<QByteArray> states =
        statesOfNewJob(before, std::chrono::seconds(kDocumentsWait + 4));
    QCOMPARE(states.join(" "), QByteArray("pending-held"));
    const int left = onlyNewJob(before).toInt();
    QVERIFY(left > 0);
    using Cancel = int (*)(void*, const char*, int, int);
    static void* lib = dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (auto cancel = reinterpret_cast<Cancel>(lib ? dlsym(lib, "cupsCancelJob2") : nullptr))
        std::thread([cancel, left] { cancel(nullptr, kQueue, left, 0); }).join();
}

// The scheduler stops answering once the job is made, with the program's own waits: the job is
// given up and said, with the PDF file that can still be written, long before the scheduler comes
// back eight seconds later.
void TestPrintQueue::aSilentServiceIsSaidWithinTheQuestionsTime() {
    JobPrinter queue;
    setQueueOf(queue, QLatin1String(kQueue));
    const QList<QByteArray> before = jobIds();
    page->onPreview = [&queue](TForm_PR1& f) {
        PreviewTestAccess::useCurrentPrinter(&queue);
        f.runPrintDialog = [](QPrinter&) { return true; };  // the dialog is confirmed as it is
    };
    bool resumedByTimer = false;
    QTimer back;
    back.setSingleShot(true);
    connect(&back, &QTimer::timeout, [&resumedByTimer] {
        resumedByTimer = true;
        scheduler->resume();
    });
    {
        SuspendingService service(SuspendingService::At::OnceTheJobIsMade);
        onNextModal<TForm_PR1>([&back](TForm_PR1* f) {
            back.start(8000);
            QTest::mouseClick(f->BitBtnPrt, Qt::LeftButton);
            QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
        });
        clickPreviewOf(page, 3);
        page->onPreview = nullptr;
    }
    back.stop();
    scheduler->resume();
    QVERIFY2(!resumedByTimer, "the program waited on the silent service for eight seconds");
    QCOMPARE(rec.messages,
             std::vector<std::string>{"印刷できませんでした｡\n印刷サービスが応答しなくなりました｡ "
                                      "印刷を取りやめました｡\nPDF ファイルには出力できます｡"});
    QByteArray end;
    QTRY_VERIFY_WITH_TIMEOUT(!(end = endOfNewJob(before)).isEmpty(), 15000);
    QCOMPARE(end, QByteArray("canceled"));
}

// The scheduler takes the document over a slow link, for some seconds, and answers the program's
// questions meanwhile: the job is waited for, however much longer it takes than the service may be
// silent, and is taken whole.
void TestPrintQueue::aServiceSlowToTakeTheDocumentIsWaitedFor() {
    const PrintServiceWaits waits = printServiceWaits();
    setPrintServiceWaits({std::chrono::milliseconds(1000), std::chrono::milliseconds(1000)});
    SlowLink link(scheduler->socket(), 8 * 1024);
    QVERIFY(link.listening());
    // The program's print service reached through the link; the test's own questions go to the
    // scheduler itself.
    usePrintService(&printServiceAt(QFile::encodeName(link.socket())));
    const auto restore = qScopeGuard([waits] {
        setPrintServiceWaits(waits);
        usePrintService(nullptr);
    });
    JobPrinter queue;
    setQueueOf(queue, QLatin1String(kQueue));
    const qsizetype before = jobIds().size();
    page->onPreview = [&queue](TForm_PR1& f) {
        PreviewTestAccess::useCurrentPrinter(&queue);
        f.runPrintDialog = [](QPrinter&) { return true; };  // the dialog is confirmed as it is
    };
    onNextModal<TForm_PR1>([](TForm_PR1* f) {
        QTest::mouseClick(f->BitBtnPrt, Qt::LeftButton);
        QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
    });
    clickPreviewOf(page, 3);
    page->onPreview = nullptr;
    QVERIFY2(rec.messages.empty(), rec.messages.empty() ? "" : rec.messages.front().c_str());
    const QList<QMap<QByteArray, QByteArray>> jobs =
        OwnPrintScheduler::jobsOf(QLatin1String(kQueue));
    QCOMPARE(jobs.size(), before + 1);
    QCOMPARE(jobs.back().value("number-of-documents"), QByteArray("1"));
    QVERIFY(jobs.back().value("job-state") != "pending-held");
}

// A scheduler of its own with three queues, asked of each as the print dialog asks (the answer
// handed to the window's thread): "small", whose PPD offers an input slot, is read; "choices",
// whose one option has 30,000 choices (0.9 MB), is read and named whatever the time that takes (it
// is no silence of the service); "large", whose PPD (8 MB) is beyond what the program reads (the
// limit made 256 KB here), is said to be too large, its queue found and answering, and the
// scheduler is not made to send it whole.
void TestPrintQueue::aQueuesPpdIsReadAwayFromTheWindowUpToItsLimit() {
    const QByteArray head =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
        "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n"
        "*Manufacturer: \"Test\"\n*Product: \"(Test)\"\n*ModelName: \"Test\"\n"
        "*ShortNickName: \"Test\"\n*NickName: \"Test\"\n*PSVersion: \"(3010.000) 0\"\n"
        "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
        "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
        "*DefaultImageableArea: A4\n*ImageableArea A4: \"0 0 595 842\"\n"
        "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n";
    const QByteArray small =
        head +
        "*OpenUI *InputSlot/Media Source: PickOne\n*DefaultInputSlot: Upper\n"
        "*InputSlot Upper/Upper Tray: \"\"\n*InputSlot Manual/Manual Feed: \"\"\n"
        "*CloseUI: *InputSlot\n";
    QByteArray large = small;
    const QByteArray comment = "*% " + QByteArray(1000, 'x') + "\n";
    while (large.size() <= 8 * 1024 * 1024) large += comment;
    QByteArray choices = head +
                         "*OpenUI *MediaType/Media Type: PickOne\n*DefaultMediaType: Plain\n"
                         "*MediaType Plain/Plain Paper: \"\"\n";
    for (int i = 1; i < 30000; ++i)
        choices += "*MediaType Type" + QByteArray::number(i) + "/Type " + QByteArray::number(i) +
                   ": \"\"\n";
    choices += "*CloseUI: *MediaType\n";
    // Over a port of its own, as a scheduler reached by its host's name.
    int port = 0;
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
            port = ntohs(a.sin_port);
        if (fd >= 0) ::close(fd);
    }
    QVERIFY(port > 0);
    OwnPrintScheduler other;
    other.addDirective(QStringLiteral("Listen 127.0.0.1:%1").arg(port));
    other.addDirective(QStringLiteral("AccessLogLevel all"));
    const std::pair<const char*, QByteArray> queues[] = {
        {"small", small}, {"large", large}, {"choices", choices}};
    for (const auto& [name, ppd] : queues) {
        other.addQueue(QLatin1String(name));
        other.givePpd(QLatin1String(name), ppd);
    }
    QVERIFY(other.start());
    usePrintService(&printServiceAt("127.0.0.1:" + QByteArray::number(port)));
    const auto restoreService = qScopeGuard([] { usePrintService(nullptr); });
    // The service is waited on for a second: reading what it gave is not waited on that way.
    const PrintServiceWaits waited = printServiceWaits();
    setPrintServiceWaits({std::chrono::milliseconds(1000), waited.jobStep});
    const auto restoreWaits = qScopeGuard([waited] { setPrintServiceWaits(waited); });
    QObject window;
    auto ask = [&window](const char* queue) {
        std::optional<QueueDetails> answer;
        askQueueDetails(&window, QLatin1String(queue), [&answer](QueueDetails d) { answer = d; });
        const QDeadlineTimer bound(60000);
        while (!answer && !bound.hasExpired()) QTest::qWait(10);
        QueueDetails none;
        none.reach = ServiceReach::Unreachable;
        return answer.value_or(none);
    };

    const QueueDetails read = ask("small");
    QCOMPARE(read.reach, ServiceReach::Answers);
    QVERIFY(read.found);
    QVERIFY(!read.offer.ppdTooLarge);
    QVERIFY(read.offer.options);
    QStringList keywords;
    for (const auto& o : read.offer.options->options) keywords << QString::fromStdString(o.keyword);
    QCOMPARE(keywords, (QStringList{"PageSize", "InputSlot"}));

    const QueueDetails many = ask("choices");
    QCOMPARE(many.reach, ServiceReach::Answers);
    QVERIFY(many.offer.options);
    QCOMPARE(many.offer.options->options.size(), 2u);
    const auto& media = many.offer.options->options[1].choices;
    QCOMPARE(media.size(), 30000u);
    QCOMPARE(QString::fromStdString(media.front().text), QStringLiteral("普通紙"));
    QCOMPARE(QString::fromStdString(media.back().text), QStringLiteral("Type 29999"));

    setMostPpdBytes(256 * 1024);
    const auto restoreLimit = qScopeGuard([] { setMostPpdBytes(kMostPpdBytes); });
    const QueueDetails big = ask("large");
    QCOMPARE(big.reach, ServiceReach::Answers);
    QVERIFY(big.found);
    QVERIFY(big.offer.ppdTooLarge);
    QVERIFY(big.offer.ppd.isEmpty());
    QVERIFY(!big.offer.options);
    QCOMPARE(big.entry.state, 3);  // idle, taking jobs
    QVERIFY(big.entry.accepting);
    // The scheduler answers one request after another: once it has logged a later one, it has
    // logged whatever it sent of the large file.
    QCOMPARE(ask("small").reach, ServiceReach::Answers);
    QTRY_COMPARE(other.bytesSent(QStringLiteral("/printers/small.ppd")).size(), 2);
    for (const qint64 sent : other.bytesSent(QStringLiteral("/printers/large.ppd")))
        QVERIFY2(sent < large.size() / 2, qPrintable(QString::number(sent)));
}

void TestPrintQueue::theColourShownIsTheColourPrinted_data() {
    QTest::addColumn<QString>("chosen");  // the colour button pressed
    QTest::addColumn<QByteArray>("printed");
    QTest::newRow("カラー as shown") << QString() << QByteArray("color");
    QTest::newRow("グレースケール") << QStringLiteral("grayscale") << QByteArray("monochrome");
    QTest::newRow("カラー pressed") << QStringLiteral("color") << QByteArray("color");
}

// The electrical breakdown printed by its preview's 印刷 through the print dialog to a colour
// printer's queue set up to print in grey: the dialog offers カラー and shows it chosen, and the
// job as the scheduler holds it prints in the colour the dialog showed when 印刷(P) was pressed.
void TestPrintQueue::theColourShownIsTheColourPrinted() {
    QFETCH(QString, chosen);
    QFETCH(QByteArray, printed);
    JobPrinter printer;
    setQueueOf(printer, QLatin1String(kColourQueue));
    const qsizetype before = OwnPrintScheduler::jobsOf(QLatin1String(kColourQueue)).size();
    page->onPreview = [&printer](TForm_PR1&) { PreviewTestAccess::useCurrentPrinter(&printer); };
    QStringList shown;
    onNextModal<TForm_PR1>([&shown, chosen](TForm_PR1* f) {
        onNextModal<PrintDialog>([&shown, chosen](PrintDialog* d) {
            QVERIFY(queuesListedIn(d));
            QCOMPARE(offeredBy(d).destination, QLatin1String(kColourQueue));
            for (const char* name : {"color", "grayscale"}) {
                auto* b = d->findChild<QRadioButton*>(QLatin1String(name));
                QVERIFY(b);
                shown << QLatin1String(name) + (b->isEnabled() ? QStringLiteral(" offered") : "") +
                             (b->isChecked() ? QStringLiteral(" chosen") : "");
            }
            if (!chosen.isEmpty())
                QTest::mouseClick(d->findChild<QRadioButton*>(chosen), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("print")), Qt::LeftButton);
        });
        QTest::mouseClick(f->BitBtnPrt, Qt::LeftButton);
        QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
    });
    clickPreviewOf(page, 3);
    page->onPreview = nullptr;
    QCOMPARE(shown, (QStringList{"color offered chosen", "grayscale offered"}));
    QVERIFY2(rec.messages.empty(), rec.messages.empty() ? "" : rec.messages.front().c_str());
    const QList<QMap<QByteArray, QByteArray>> jobs =
        OwnPrintScheduler::jobsOf(QLatin1String(kColourQueue));
    QCOMPARE(jobs.size(), before + 1);
    QCOMPARE(jobs.back().value("print-color-mode", "(none)"), printed);
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--send-and-end") == 0) {
        QGuiApplication app(argc, argv);
        return sendAndEnd(static_cast<pid_t>(std::atoi(argv[2])));
    }
    OwnPrintScheduler own;
    own.addDirective(QStringLiteral("MultipleOperationTimeout %1").arg(kDocumentsWait));
    scheduler = &own;
    own.addQueue(QLatin1String(kQueue), kQueueDefaults);
    own.addQueue(QLatin1String(kColourQueue), {QStringLiteral("print-color-mode monochrome")});
    own.givePpd(QLatin1String(kColourQueue), kColourPpd);
    schedulerRuns = own.start();
    if (schedulerRuns) qputenv("CUPS_SERVER", own.socket().toLocal8Bit());
    // The user's data folder, where the program keeps its record of print jobs, is the test
    // program's own (and its senders', started from it).
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    RaveloApplication app(argc, argv);
    TestPrintQueue t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_print_queue.moc"
