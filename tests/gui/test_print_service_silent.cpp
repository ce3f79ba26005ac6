// A print service that takes every connection and never answers (a scheduler that has stopped
// working with its socket still open), as the previews meet it: while the service is asked the
// window goes on handling its events, its toolbar greyed; the print dialog is preceded by what is
// wrong and offers the PDF file alone; a job for a queue is given up and said. The test program
// listens on a socket of its own that the system queues every connection to and that never reads
// or answers, names it as the print service, and shortens the program's waits on the service.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "gui/output/breakdown_preview.h"
#include "gui/output/print_dialog.h"
#include "gui/output/print_job.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "support/passing_service.h"
#include "support/print_dialog_support.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/queue_printer.h"
#include "support/test_access.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

namespace {

// A service socket bound to `path` and listening, for as long as it lives; the system queues the
// connections to it until they are taken.
class ListeningSocket {
  public:
    explicit ListeningSocket(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd_ < 0 || name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return;
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 128) == 0;
    }
    ~ListeningSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    bool listening() const { return listening_; }

  protected:
    int fd_;
    bool listening_ = false;
};

// A service socket that takes connections and never answers, for as long as it lives.
class SilentService : public ListeningSocket {
  public:
    using ListeningSocket::ListeningSocket;
};

// A service socket that takes each connection and closes it at once, unanswered (a stopped
// scheduler behind a socket that still listens), for as long as it lives.
class ClosingService : public ListeningSocket {
  public:
    explicit ClosingService(const QString& path) : ListeningSocket(path) {
        if (!listening_) return;
        closing_ = std::thread([this] {
            while (!over_.load()) {
                pollfd p{fd_, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
                const int client = ::accept(fd_, nullptr, nullptr);
                if (client >= 0) ::close(client);
            }
        });
    }
    ~ClosingService() {
        over_.store(true);
        if (closing_.joinable()) closing_.join();
    }

  private:
    std::atomic<bool> over_{false};
    std::thread closing_;
};

// The printers the next print dialog lists, put in `listed` once it is up; Escape then closes it.
void listTheNextDialogsPrinters(QStringList& listed) {
    onNextModal<PrintDialog>([&listed](PrintDialog* d) {
        auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        for (int i = 0; i < printers->count(); ++i) listed << printers->itemText(i);
        QTest::keyClick(d, Qt::Key_Escape);
    });
}

// The broken-pipe signals the test program has been sent while it counts them.
std::atomic<int> brokenPipes{0};

SilentService* service = nullptr;
QueuePrinter* queuePrinter = nullptr;

// The system's print service, as the program uses it, noting whether a question to it (whether it
// answers, or its queues) is under way (asked, and not yet answered or given up). While a gate is
// set, a question for the queues is held until the test opens it, and is then answered with the
// gate's queue as the default.
class WatchedService : public PassingService {
  public:
    explicit WatchedService(PrintService& system) : PassingService(system) {}
    ServiceReach ask(std::chrono::milliseconds limit) override {
        ++asking_;
        const ServiceReach reach = PassingService::ask(limit);
        --asking_;
        return reach;
    }
    QueueList listQueues(std::chrono::milliseconds limit) override {
        ++asking_;
        QueueList list;
        {
            std::unique_lock lock(m_);
            if (gated_) {
                cv_.wait(lock, [this] { return !gated_; });
                QueueEntry e;
                e.name = gateQueue_;
                e.isDefault = true;
                list.queues.append(e);
            } else {
                lock.unlock();
                list = PassingService::listQueues(limit);
            }
        }
        --asking_;
        return list;
    }
    bool asking() const { return asking_.load() > 0; }
    // Holds the next questions for the queues until open() answers them with `queue`.
    void gate(const QString& queue) {
        const std::lock_guard lock(m_);
        gated_ = true;
        gateQueue_ = queue;
    }
    void open() {
        {
            const std::lock_guard lock(m_);
            gated_ = false;
        }
        cv_.notify_all();
    }

  private:
    std::atomic<int> asking_{0};
    std::mutex m_;
    std::condition_variable cv_;
    bool gated_ = false;
    QString gateQueue_;
};
WatchedService* watched = nullptr;

// A window that waits on the service without end takes no event: rather than hang, the test
// program ends, saying so, once a test has run for three minutes (a test takes seconds).
void endHungTest(int) {
    static const char said[] = "FAIL: the window waited on the print service for minutes\n";
    (void)!::write(STDERR_FILENO, said, sizeof said - 1);
    ::_exit(1);
}

}  // namespace

class TestPrintServiceSilent : public QObject, public ProgramFixture {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theFirstPreviewTakesClicksWhileTheServiceIsAsked();
    void theDialogIsPrecededByWhatIsWrongAndOffersThePdfFile();
    void aJobForAQueueIsGivenUpAndSaid();
    void aServiceThatClosesEveryConnectionIsSaidNotToAnswer();
    void aJobGivenUpIsSaidByWhatItMeans_data();
    void aJobGivenUpIsSaidByWhatItMeans();

  private:
    // Clicks 印刷 in the preview of `prtMode` (`setUp` run on it as it opens), then 閉じる; the
    // clock ticks that came while its toolbar was greyed are counted.
    int printFrom(int prtMode, const std::function<void(TForm_PR1&)>& setUp);

    TUchi* page = nullptr;
};

void TestPrintServiceSilent::initTestCase() {
    QVERIFY(service && service->listening());
    // A few tenths of a second in the place of the program's seconds.
    setPrintServiceWaits({std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
}

void TestPrintServiceSilent::init() {
    std::signal(SIGALRM, endHungTest);
    ::alarm(180);
    QVERIFY(startShown(QSize(), Answer::No));
    QVERIFY(reachStepSixWithTwoSheetsOfEach(*program, QStringLiteral("印刷棟"), page));
    QTRY_VERIFY(!rec.questions.empty());  // generate now? No
    rec.messages.clear();
}

void TestPrintServiceSilent::cleanup() {
    ::alarm(0);
    page = nullptr;
    stopProgram();
    PreviewTestAccess::useCurrentPrinter(nullptr);
    PreviewTestAccess::forgetDestination();
}

int TestPrintServiceSilent::printFrom(int prtMode, const std::function<void(TForm_PR1&)>& setUp) {
    QPointer<TForm_PR1> preview;
    int ticks = 0;
    QTimer clock;
    connect(&clock, &QTimer::timeout, [&] {
        if (preview && !preview->BitBtnPrt->isEnabled()) ++ticks;
    });
    clock.start(10);
    page->onPreview = [&](TForm_PR1& f) {
        preview = &f;
        setUp(f);
    };
    onNextModal<TForm_PR1>([](TForm_PR1* f) {
        QTest::mouseClick(f->BitBtnPrt, Qt::LeftButton);
        QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
    });
    clickPreviewOf(page, prtMode);
    page->onPreview = nullptr;
    return ticks;
}

// The first preview of the run opens at once while the service is asked about the printer it is
// to show the page on: it comes up, and its 次頁 turns the page, while the service's answer is
// held back; the answer, let through only then, still reaches the preview's printer.
void TestPrintServiceSilent::theFirstPreviewTakesClicksWhileTheServiceIsAsked() {
    // The program's own limit far beyond what the test takes: a window that waited for the
    // answer would come up only once that limit had given the question up, and the answer let
    // through after it would then be dropped.
    const PrintServiceWaits waits = printServiceWaits();
    setPrintServiceWaits({std::chrono::milliseconds(120000), waits.jobStep});
    const auto restore = qScopeGuard([waits] {
        watched->open();
        setPrintServiceWaits(waits);
    });
    watched->gate(QStringLiteral("gate-queue"));
    QPrinter* printer = nullptr;
    QString queueWhenShown = QStringLiteral("?");
    int pageAfterClick = 0;
    onNextModal<TForm_PR1>([&](TForm_PR1* f) {
        printer = &TForm_PR1::currentPrinter();
        queueWhenShown = printer->printerName();
        QTest::mouseClick(f->BitBtnNext, Qt::LeftButton);
        pageAfterClick = f->PrtPage;
        watched->open();
        QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
    });
    clickPreviewOf(page, 1);
    QVERIFY(printer);
    QCOMPARE(queueWhenShown, QString());  // shown, the service's answer not yet in
    QCOMPARE(pageAfterClick, 2);          // and the click taken
    // The answer, let through after the click, is the one the printer then takes.
    QTRY_COMPARE_WITH_TIMEOUT(printer->printerName(), QStringLiteral("gate-queue"), 60000);
}

// The first preview of the run opens (its printer made without the service), and 印刷 in it: the
// window handles its events while the service is asked; the service is said not to answer before
// the dialog, which lists the PDF file alone; Escape closes it and the preview. The next print, in
// a breakdown preview, asks again.
void TestPrintServiceSilent::theDialogIsPrecededByWhatIsWrongAndOffersThePdfFile() {
    for (int prtMode : {12, 1}) {
        QStringList listed;
        listTheNextDialogsPrinters(listed);
        rec.messages.clear();
        const int ticks = printFrom(prtMode, [](TForm_PR1&) {});
        QVERIFY2(ticks > 0, "no event was handled while the service was asked");
        QCOMPARE(rec.messages, std::vector<std::string>{kMsgSilentPrintServiceAtDialog});
        QCOMPARE(listed, QStringList{QStringLiteral("PDF ファイルに出力")});
    }
}

// A queue chosen in the dialog: the job is given up once the service has not answered it, the
// window handling its events meanwhile, and the user is told that nothing prints.
void TestPrintServiceSilent::aJobForAQueueIsGivenUpAndSaid() {
    const int ticks = printFrom(3, [](TForm_PR1& f) {
        PreviewTestAccess::useCurrentPrinter(queuePrinter);
        f.runPrintDialog = [](QPrinter&) { return true; };  // the dialog confirmed as it is
    });
    QVERIFY2(ticks > 0, "no event was handled while the job was sent");
    QCOMPARE(rec.messages,
             std::vector<std::string>{"印刷できませんでした｡\n印刷サービスが応答しなくなりました｡ "
                                      "印刷を取りやめました｡\nPDF ファイルには出力できます｡"});
}

// A service whose socket takes each connection and closes it unanswered: the print dialog is
// preceded by the service not answering, and offers the PDF file alone.
void TestPrintServiceSilent::aServiceThatClosesEveryConnectionIsSaidNotToAnswer() {
    QTemporaryDir folder;
    const QString socket = folder.filePath(QStringLiteral("closing.sock"));
    ClosingService closing(socket);
    QVERIFY(closing.listening());
    struct sigaction count {
    }, before{};
    count.sa_handler = [](int) { ++brokenPipes; };
    sigemptyset(&count.sa_mask);
    brokenPipes.store(0);
    ::sigaction(SIGPIPE, &count, &before);
    const auto handlerBack = qScopeGuard([before] { ::sigaction(SIGPIPE, &before, nullptr); });
    usePrintService(&printServiceAt(QFile::encodeName(socket)));
    const auto back = qScopeGuard([] { usePrintService(watched); });
    QStringList listed;
    listTheNextDialogsPrinters(listed);
    rec.messages.clear();
    printFrom(1, [](TForm_PR1&) {});
    QCOMPARE(rec.messages, std::vector<std::string>{kMsgSilentPrintServiceAtDialog});
    QCOMPARE(listed, QStringList{QStringLiteral("PDF ファイルに出力")});
    // No write to a closed connection raised the signal that ends a program by default.
    QCOMPARE(brokenPipes.load(), 0);
}

void TestPrintServiceSilent::aJobGivenUpIsSaidByWhatItMeans_data() {
    QTest::addColumn<int>("givenUp");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("notice");
    QTest::newRow("before the whole document was handed over")
        << int(QueueAnswer::GivenUp::BeforeTheDocument)
        << "印刷サービスが応答しなくなりました｡ 印刷を取りやめました｡\nPDF "
           "ファイルには出力できます｡"
        << "";
    QTest::newRow("the document handed over, its answer awaited")
        << int(QueueAnswer::GivenUp::AwaitingTheAnswer) << ""
        << "印刷サービスが応答しなくなりました｡\n印刷されたかどうかは､ "
           "プリンター「office」のキューで確かめて下さい｡";
}

// A job given up before its document was whole does not print and is said to have failed; one
// given up while its last answer was awaited may print: the user is told where to look.
void TestPrintServiceSilent::aJobGivenUpIsSaidByWhatItMeans() {
    QFETCH(int, givenUp);
    QFETCH(QString, failure);
    QFETCH(QString, notice);
    QueueAnswer answer;
    answer.jobStatus = 0x0500;  // what the client library says of a request it stopped waiting on
    answer.givenUp = static_cast<QueueAnswer::GivenUp>(givenUp);
    const JobEnd end = readQueueAnswer(QStringLiteral("office"), answer);
    QCOMPARE(end.failure, failure);
    QCOMPARE(end.notice, notice);
}

int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString socket = folder.filePath(QStringLiteral("print-service.sock"));
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    // The user's data folder, where the program notes the print jobs it gives up, is the test
    // program's own.
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toLocal8Bit());
    RaveloApplication app(argc, argv);
    // The test's queue is a printer too: Qt makes it while no service is there.
    QueuePrinter queue;
    queuePrinter = &queue;
    // It lives to the end of the run: a question may still be under way then, on its own thread.
    watched = new WatchedService(printService());
    usePrintService(watched);
    SilentService silent(socket);
    service = &silent;
    TestPrintServiceSilent t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_print_service_silent.moc"
