// Print jobs of the previews as a printer queue and the print service see them: the paper and
// orientation every job asks for, whatever the queue's own defaults; a job reaches the service only
// whole; a job that fails is reported; the print dialog offers the document being printed; and the
// page image of the previews drawn at the screen's own resolution. The application runs on a screen
// scaled by 2, as a high-density display is.
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>

#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/output/breakdown_preview.h"
#include "gui/output/outline_preview.h"
#include "gui/output/print_dialog.h"
#include "gui/output/print_job.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/print_dialog_support.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/queue_printer.h"
#include "support/steps_support.h"
#include "support/temporary_folder.h"
#include "support/test_access.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::QueuePrinter;
using ravelo::testing::TemporaryFolderLink;

namespace {

TemporaryFolderLink* temporaryFolder = nullptr;

// The whole content of a file, or "(none)".
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(none)";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A PDF file's title as its information dictionary holds it: UTF-16 big-endian after a byte order
// mark. Every character of the titles below is written as it is (none of them needs an escape).
QByteArray pdfTitleBytes(const QString& title) {
    QByteArray out("/Title (\xFE\xFF");
    for (const QChar c : title) {
        out.append(static_cast<char>(c.unicode() >> 8));
        out.append(static_cast<char>(c.unicode() & 0xff));
    }
    return out + ')';
}

// The print service in the test's hands: the jobs handed to it, whole, and the answer it gives.
class RecordingService : public PrintService {
  public:
    struct Job {
        QString queue, title;
        QList<std::pair<QByteArray, QByteArray>> options;
        QByteArray document;
    };
    QueueAnswer answer;
    QList<Job> jobs;

    RecordingService() { usePrintService(this); }
    ~RecordingService() override { usePrintService(nullptr); }
    QueueAnswer submit(const QString& queue, const QString& title,
                       const QList<std::pair<QByteArray, QByteArray>>& options,
                       const QByteArray& document) override {
        jobs.append({queue, title, options, document});
        return answer;
    }
};

// While it lives, no file of the process may grow past `bytes` (a write past it fails instead of
// ending the process).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        struct rlimit small = old_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    struct rlimit old_ {};
    void (*oldSignal_)(int);
};

// A document as the service got it is whole: a PDF from its head to its end mark.
bool wholePdf(const QByteArray& d) {
    return d.startsWith("%PDF-") && d.trimmed().endsWith("%%EOF");
}

// The page box of every page of a PDF document, in points.
QList<QSizeF> pdfPageSizes(const QByteArray& pdf) {
    QList<QSizeF> out;
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
    auto it = box.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        out << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return out;
}

// The same of a PDF file.
QList<QSizeF> pdfPageSizes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? pdfPageSizes(f.readAll()) : QList<QSizeF>();
}

}  // namespace

class TestPrintJobs : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void everyJobAsksForA4Portrait_data();
    void everyJobAsksForA4Portrait();
    void anEmptyBreakdownPrintsItsEmptyForm();
    void aFailedJobIsReported_data();
    void aFailedJobIsReported();
    void aPdfFileIsReplacedOnlyWhole_data();
    void aPdfFileIsReplacedOnlyWhole();
    void theQueuesAnswerInTheUsersWords_data();
    void theQueuesAnswerInTheUsersWords();
    void aQueueJobIsSentOnlyWhole_data();
    void aQueueJobIsSentOnlyWhole();
    void printDialogOffersTheDocumentBeingPrinted();
    void theSystemsServiceStopped();
    void aLandscapeSetUpStillPreviewsThePrintedPage_data();
    void aLandscapeSetUpStillPreviewsThePrintedPage();
    void previewsDrawAtTheScreensPixelRatio_data();
    void previewsDrawAtTheScreensPixelRatio();

  private:
    // The preview of `prtMode` opened by its button on step ⑥, with `printer` as the program's
    // printer and a print dialog that prints (to the printer's output file, when it has one; the
    // program's own dialog with `ownDialog`), and `use` run on it while it is shown; then it is
    // closed. 1 and 3: the preview buttons of the mechanical and the electrical breakdown; 11 to
    // 13: the outline tab's, on the tab of that outline.
    void withPreview(int prtMode, QPrinter& printer, const std::function<void(TForm_PR1&)>& use,
                     bool ownDialog = false);

    TUchi* page = nullptr;
};

// Step ⑥ of a project with 40 rows in each breakdown and 70 in each outline (two sheets of each),
// reached by the next buttons; its questions are answered No, so that it shows those rows.
void TestPrintJobs::init() {
    QVERIFY(startShown(QSize(), Answer::No));
    QVERIFY(
        ravelo::testing::reachStepSixWithTwoSheetsOfEach(*program, QStringLiteral("印刷棟"), page));
    QTRY_VERIFY(!rec.questions.empty());  // generate now? No
}

void TestPrintJobs::cleanup() {
    page = nullptr;
    stopProgram();
    PreviewTestAccess::useCurrentPrinter(nullptr);
    PreviewTestAccess::forgetDestination();
}

void TestPrintJobs::withPreview(int prtMode, QPrinter& printer,
                                const std::function<void(TForm_PR1&)>& use, bool ownDialog) {
    using ravelo::testing::clickPreviewOf;
    // The print dialog prints to the file the printer was given, as a user would choose it there.
    const QString file = printer.outputFileName();
    page->onPreview = [&printer, file, ownDialog](TForm_PR1& f) {
        PreviewTestAccess::useCurrentPrinter(&printer);
        f.setWindowState(Qt::WindowNoState);
        f.resize(900, 700);
        if (ownDialog) return;
        f.runPrintDialog = [file](QPrinter& pr) {
            if (!file.isEmpty()) pr.setOutputFileName(file);
            return true;
        };
    };
    ravelo::testing::onNextModal<TForm_PR1>([&use](TForm_PR1* f) {
        use(*f);
        QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
    });
    rec.messages.clear();
    clickPreviewOf(page, prtMode);
    page->onPreview = nullptr;
}

void TestPrintJobs::everyJobAsksForA4Portrait_data() {
    QTest::addColumn<int>("prtMode");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QString>("title");
    QTest::newRow("mechanical breakdown") << 1 << 2 << "印刷棟 - 機械設備 内訳書";
    QTest::newRow("electrical breakdown") << 3 << 2 << "印刷棟 - 電気設備 内訳書";
    QTest::newRow("sanitary outline") << 11 << 2 << "印刷棟 - 給排水衛生設備 試算概要書";
    QTest::newRow("electrical outline") << 13 << 2 << "印刷棟 - 電気設備 試算概要書";
}

// A queue whose defaults are Letter and landscape: the job sets A4 portrait over the whole sheet
// on the printer and hands the service an A4 portrait document with A4 and portrait among the
// job's own options, and a PDF printer left at Letter landscape gets A4 portrait pages. The job
// carries the project's name and the document as its title, to the queue and into the PDF file.
void TestPrintJobs::everyJobAsksForA4Portrait() {
    QFETCH(int, prtMode);
    QFETCH(int, sheets);
    QFETCH(QString, title);
    RecordingService service;
    QueuePrinter queue;
    queue.engine.options = {QStringLiteral("job-priority"), QStringLiteral("50"),
                            QStringLiteral("orientation-requested"), QStringLiteral("4")};
    int printed = 0;
    withPreview(prtMode, queue, [&printed](TForm_PR1& f) {
        QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton);
        printed = f.lastPrintedSheets();
    });
    QCOMPARE(rec.messages, std::vector<std::string>{});
    QCOMPARE(printed, sheets);
    QCOMPARE(queue.engine.sheets, 0);  // nothing painted on the queue's driver
    QCOMPARE(service.jobs.size(), 1);
    const RecordingService::Job& job = service.jobs[0];
    QCOMPARE(job.queue, QStringLiteral("office-queue"));
    QCOMPARE(job.title, title);
    QVERIFY(wholePdf(job.document));
    const QList<QSizeF> sent = pdfPageSizes(job.document);
    QCOMPARE(sent.size(), sheets);
    for (const QSizeF& s : sent)
        QVERIFY(std::abs(s.width() - 595) < 1 && std::abs(s.height() - 842) < 1);
    const QPageLayout set = queue.pageLayout();
    QCOMPARE(set.pageSize().id(), QPageSize::A4);
    QCOMPARE(set.orientation(), QPageLayout::Portrait);
    QVERIFY(queue.fullPage());
    // The options the user chose stay; the queue's landscape is replaced by portrait; colour as
    // the printer holds it.
    using Option = std::pair<QByteArray, QByteArray>;
    QCOMPARE(job.options, (QList<Option>{{"media", "A4"},
                                         {"copies", "1"},
                                         {"sides", "one-sided"},
                                         {"print-color-mode", "color"},
                                         {"page-ranges", "1-" + QByteArray::number(sheets)},
                                         {"page-set", "all"},
                                         {"orientation-requested", "3"},
                                         {"landscape", "false"},
                                         {"mirror", "false"},
                                         {"number-up", "1"},
                                         {"fit-to-page", "false"},
                                         {"print-scaling", "none"},
                                         {"scaling", "100"},
                                         {"natural-scaling", "100"},
                                         {"job-priority", "50"}}));
    // Grey chosen: the queue is asked for grey.
    queue.setColorMode(QPrinter::GrayScale);
    withPreview(prtMode, queue,
                [](TForm_PR1& f) { QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton); });
    QCOMPARE(service.jobs.size(), 2);
    QVERIFY(service.jobs[1].options.contains(Option("print-color-mode", "monochrome")));
    QVERIFY(!service.jobs[0].options.contains(Option("print-color-mode", "monochrome")));

    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageOrientation(QPageLayout::Landscape);
    const QString file = dir->filePath(QStringLiteral("job.pdf"));
    pdf.setOutputFileName(file);
    withPreview(prtMode, pdf, [](TForm_PR1& f) { QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton); });
    QCOMPARE(pdf.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(pdf.pageLayout().orientation(), QPageLayout::Portrait);
    const QList<QSizeF> pages = pdfPageSizes(file);
    QCOMPARE(pages.size(), sheets);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains(pdfTitleBytes(title)));
    for (const QSizeF& s : pages) {
        QVERIFY2(std::abs(s.width() - 595) < 1 && std::abs(s.height() - 842) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(s.width()).arg(s.height())));
    }
}

// A new project whose generation questions are answered No: each breakdown is empty, and the
// preview shows its one empty form. Printing it, to a PDF file or to a queue, prints that form on
// one sheet, as the preview shows it, and says nothing.
void TestPrintJobs::anEmptyBreakdownPrintsItsEmptyForm() {
    stopProgram();
    QVERIFY(startShown(QSize(), Answer::No));
    TMainForm& w = program->mainForm();
    QVERIFY(ravelo::testing::enterSteps12(w, QStringLiteral("空の棟"), false));
    QVERIFY(ravelo::testing::clickNextTo(w, 6));
    page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_VERIFY(!rec.questions.empty());  // generate now? No
    QCOMPARE(program->dataModule().DSetUchiPi.recordCount(), 0);
    QCOMPARE(program->dataModule().DSetUchiDen.recordCount(), 0);

    const QString file = dir->filePath(QStringLiteral("empty.pdf"));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file);
    int shown = 0, printed = 0;
    withPreview(1, pdf, [&](TForm_PR1& f) {
        shown = f.pagination().pageCount();
        QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton);
        printed = f.lastPrintedSheets();
    });
    QCOMPARE(rec.messages, std::vector<std::string>{});
    QCOMPARE(shown, 1);
    QCOMPARE(printed, 1);
    QCOMPARE(pdfPageSizes(file).size(), 1);

    RecordingService service;
    QueuePrinter queue;
    withPreview(3, queue, [&](TForm_PR1& f) {
        QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton);
        printed = f.lastPrintedSheets();
    });
    QCOMPARE(rec.messages, std::vector<std::string>{});
    QCOMPARE(printed, 1);
    QCOMPARE(service.jobs.size(), 1);
    QCOMPARE(pdfPageSizes(service.jobs[0].document).size(), 1);
}

void TestPrintJobs::aFailedJobIsReported_data() {
    QTest::addColumn<int>("prtMode");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    const QString none;
    QTest::newRow("breakdown, taken") << 1 << "taken" << none;
    QTest::newRow("breakdown, queue refuses")
        << 1 << "refused"
        << "印刷できませんでした｡\nプリンター「office-queue」は印刷を受け付けていません｡";
    QTest::newRow("outline, service stopped")
        << 12 << "stopped"
        << "印刷できませんでした｡\n印刷サービスに接続できませんでした｡";
    QTest::newRow("breakdown, file cannot be made")
        << 3 << "nofolder"
        << "印刷できませんでした｡\n印刷先のﾌｧｲﾙ out.pdf を作成できませんでした｡\n"
           "ファイルまたはフォルダーが見つかりません";
}

// The print button by click: a job that the print service refuses, or whose output cannot be
// opened, says so; the preview stays open on its page.
void TestPrintJobs::aFailedJobIsReported() {
    QFETCH(int, prtMode);
    QFETCH(QString, how);
    QFETCH(QString, message);
    RecordingService service;
    if (how == "refused") service.answer = {0x0506, 0x0000, 3, QStringLiteral("none"), true};
    if (how == "stopped") service.answer = {0x0500, 0x0406, 0, QString(), false};
    QueuePrinter queue;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir->filePath(QStringLiteral("missing/out.pdf")));
    struct After {
        int sheets = 0;
        bool visible = false;
        int page = 0;
    } after;
    withPreview(prtMode, how == "nofolder" ? static_cast<QPrinter&>(pdf) : queue,
                [&after](TForm_PR1& f) {
                    QTest::mouseClick(f.BitBtnNext, Qt::LeftButton);
                    QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton);
                    after = {f.lastPrintedSheets(), f.isVisible(), f.PrtPage};
                });
    if (message.isEmpty()) {
        QCOMPARE(rec.messages, std::vector<std::string>{});
        QCOMPARE(after.sheets, 2);
    } else {
        QCOMPARE(rec.messages, std::vector<std::string>{message.toStdString()});
        QCOMPARE(after.sheets, -1);
    }
    QVERIFY(after.visible);
    QCOMPARE(after.page, 2);
}

void TestPrintJobs::aPdfFileIsReplacedOnlyWhole_data() {
    QTest::addColumn<int>("prtMode");
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("message");
    QTest::newRow("breakdown over an old file") << 1 << "none" << QString();
    QTest::newRow("outline over an old file") << 12 << "none" << QString();
    QTest::newRow("breakdown, file size limit")
        << 1 << "limit"
        << "印刷できませんでした｡\n印刷先のﾌｧｲﾙ job.pdf に書き込めませんでした｡\n"
           "ファイルが大きすぎます";
    QTest::newRow("outline, disk full")
        << 13 << "full"
        << "印刷できませんでした｡\n印刷先のﾌｧｲﾙ job.pdf に書き込めませんでした｡\n"
           "ディスクの空き容量が足りません";
    QTest::newRow("breakdown, read-only file")
        << 3 << "readonly"
        << "印刷できませんでした｡\n印刷先のﾌｧｲﾙ job.pdf を作成できませんでした｡\n"
           "読み取り専用のファイルです (書き込みが許可されていません)";
}

// Printing to a PDF file that is there already: the whole job replaces it; a job that cannot be
// written whole (a full disk, the file size limit, a file marked read-only) says why and leaves the
// old file as it was, with nothing left beside it.
void TestPrintJobs::aPdfFileIsReplacedOnlyWhole() {
    QFETCH(int, prtMode);
    QFETCH(QString, trouble);
    QFETCH(QString, message);
    std::filesystem::path folder(dir->path().toStdString());
    std::filesystem::path mounted;
    if (trouble == "full") {
        // A small file system of its own, filled (only where one may be mounted).
        const std::filesystem::path disk = folder / "disk";
        std::filesystem::create_directory(disk);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no file system can be mounted here");
        mounted = disk;
        folder = disk;
    }
    const std::filesystem::path target = folder / "job.pdf";
    const std::string old = "%PDF-1.4 the old job";
    { std::ofstream(target, std::ios::binary) << old; }
    if (trouble == "full") {
        std::ofstream fill(folder / "fill", std::ios::binary);
        const std::string block(1024, 'x');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               fill.flush()) {
        }
    }
    if (trouble == "readonly") QCOMPARE(::chmod(target.c_str(), 0444), 0);

    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(QString::fromStdString(target.string()));
    int sheets = 0;
    withPreview(prtMode, pdf, [&](TForm_PR1& f) {
        {
            std::optional<FileSizeLimit> limit;
            if (trouble == "limit") limit.emplace(4096);
            QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton);
        }
        sheets = f.lastPrintedSheets();
    });
    const std::string after = fileText(target);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        left.push_back(e.path().filename().string());
    if (!mounted.empty()) ::umount2(mounted.c_str(), MNT_DETACH);

    for (const std::string& name : left) QVERIFY2(name.rfind(".ravelo-", 0) != 0, name.c_str());
    if (message.isEmpty()) {
        QCOMPARE(rec.messages, std::vector<std::string>{});
        QCOMPARE(sheets, 2);
        QVERIFY(after.starts_with("%PDF-"));
        QVERIFY(after.find("%%EOF", after.size() - 8) != std::string::npos);
        QCOMPARE(pdfPageSizes(QString::fromStdString(target.string())).size(), 2);
    } else {
        QCOMPARE(rec.messages, std::vector<std::string>{message.toStdString()});
        QCOMPARE(sheets, -1);
        QCOMPARE(after, old);
    }
}

void TestPrintJobs::theQueuesAnswerInTheUsersWords_data() {
    QTest::addColumn<int>("jobStatus");
    QTest::addColumn<int>("lookupStatus");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("reasons");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("notice");
    const QString none;
    const QString stopped = QStringLiteral(
        "プリンター「office-queue」は停止しています｡\n"
        "印刷はプリンターのキューで待っていて､ プリンターが再開されると印刷されます｡");
    const QString notFound = QStringLiteral("プリンター「office-queue」が見つかりません｡");
    const QString noService = QStringLiteral("印刷サービスに接続できませんでした｡");
    QTest::newRow("accepts, idle") << 0x0000 << 0x0000 << 3 << "none" << true << none << none;
    QTest::newRow("accepts with remarks, printing")
        << 0x0001 << 0x0000 << 4 << "none" << true << none << none;
    QTest::newRow("accepts, state not known")
        << 0x0000 << 0x0502 << 0 << "" << true << none << none;
    QTest::newRow("accepts, other reasons")
        << 0x0000 << 0x0000 << 4 << "media-low-report,toner-low-warning" << true << none << none;
    QTest::newRow("paused by its administrator")
        << 0x0000 << 0x0000 << 5 << "paused" << true << none << stopped;
    QTest::newRow("stopped, another reason")
        << 0x0000 << 0x0000 << 5 << "offline-report" << true << none << stopped;
    QTest::newRow("paused, state not known")
        << 0x0000 << 0x0000 << 0 << "other,paused" << true << none << stopped;
    QTest::newRow("rejecting jobs")
        << 0x0506 << 0x0000 << 3 << "none" << true
        << "プリンター「office-queue」は印刷を受け付けていません｡" << none;
    // A queue that is not there and a service that is not running: the job is refused as an
    // internal error "No such file or directory" and the look-up finds no such queue, alike; only
    // a connection to the service tells them apart.
    QTest::newRow("queue removed") << 0x0500 << 0x0406 << 0 << "" << true << notFound << none;
    QTest::newRow("service stopped") << 0x0500 << 0x0406 << 0 << "" << false << noService << none;
    QTest::newRow("not found") << 0x0406 << 0x0406 << 0 << "" << true << notFound << none;
    QTest::newRow("gone") << 0x0407 << 0x0406 << 0 << "" << true << notFound << none;
    QTest::newRow("service unavailable")
        << 0x0502 << 0x0502 << 0 << "" << true << noService << none;
    QTest::newRow("connection lost, service unavailable")
        << 0x0500 << 0x0502 << 0 << "" << true << noService << none;
    QTest::newRow("service error, queue there")
        << 0x0500 << 0x0000 << 3 << "none" << true
        << "印刷サービスに接続できないか､ 印刷サービスでエラーが起きました｡" << none;
    QTest::newRow("not allowed") << 0x0403 << 0x0000 << 3 << "none" << true
                                 << "プリンター「office-queue」で印刷する権限がありません｡" << none;
    QTest::newRow("other refusal") << 0x040a << 0x0000 << 3 << "none" << true
                                   << "プリンター「office-queue」が印刷を受け付けませんでした "
                                      "(状態 0x040a)｡"
                                   << none;
}

// The print service's answer to a job and to the look-up of its queue made after it: a taken job
// says nothing unless the queue is stopped, when it says that the job waits; a refused job says
// why, a queue that is gone and a service that cannot be reached told apart.
void TestPrintJobs::theQueuesAnswerInTheUsersWords() {
    QFETCH(int, jobStatus);
    QFETCH(int, lookupStatus);
    QFETCH(int, state);
    QFETCH(QString, reasons);
    QFETCH(bool, reached);
    QFETCH(QString, failure);
    QFETCH(QString, notice);
    const JobEnd end =
        readQueueAnswer(QStringLiteral("office-queue"),
                        QueueAnswer{jobStatus, lookupStatus, state, reasons, reached});
    QCOMPARE(end.failure, failure);
    QCOMPARE(end.notice, notice);
}

void TestPrintJobs::aQueueJobIsSentOnlyWhole_data() {
    QTest::addColumn<int>("prtMode");
    QTest::addColumn<QString>("trouble");
    QTest::newRow("breakdown, file size limit") << 1 << "limit";
    QTest::newRow("outline, temporary folder full") << 13 << "full";
}

// A job for a queue while no file can be written whole (a file-size limit, a full temporary
// folder): the service gets the whole document, and so does the next job, printed without the
// trouble; nothing is said of either.
void TestPrintJobs::aQueueJobIsSentOnlyWhole() {
    QFETCH(int, prtMode);
    QFETCH(QString, trouble);
    std::filesystem::path mounted;
    if (trouble == "full") {
        const std::filesystem::path disk = std::filesystem::path(dir->path().toStdString()) / "tmp";
        std::filesystem::create_directory(disk);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no file system can be mounted here");
        mounted = disk;
        std::ofstream fill(disk / "fill", std::ios::binary);
        const std::string block(1024, 'x');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               fill.flush()) {
        }
    }
    RecordingService service;
    QueuePrinter queue;
    std::vector<int> sheets;
    withPreview(prtMode, queue, [&](TForm_PR1& f) {
        {
            std::optional<FileSizeLimit> limit;
            if (trouble == "limit")
                limit.emplace(4096);
            else
                QVERIFY(temporaryFolder->pointAt(QByteArray::fromStdString(mounted.string())));
            QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton);
            sheets.push_back(f.lastPrintedSheets());
            if (trouble != "limit") QVERIFY(temporaryFolder->pointBack());
        }
        QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton);
        sheets.push_back(f.lastPrintedSheets());
    });
    if (!mounted.empty()) ::umount2(mounted.c_str(), MNT_DETACH);
    QCOMPARE(rec.messages, std::vector<std::string>{});
    QCOMPARE(sheets, (std::vector<int>{2, 2}));
    QCOMPARE(service.jobs.size(), 2);
    for (const RecordingService::Job& job : service.jobs) {
        QVERIFY(wholePdf(job.document));
        QCOMPARE(pdfPageSizes(job.document).size(), 2);
    }
    QCOMPARE(service.jobs[0].document.size(), service.jobs[1].document.size());
}

// The program's print dialog, on a system whose print service cannot be reached (so without printer
// queues), by keys: each print says first that the service cannot be reached; the first print of
// the run offers the document being printed in the home folder; the user types a file of a folder
// of theirs; printing the electrical breakdown then offers the PDF file named after it in that
// folder, and Enter prints it.
void TestPrintJobs::printDialogOffersTheDocumentBeingPrinted() {
    using namespace ravelo::testing;
    PreviewTestAccess::forgetDestination();
    QPrinter printer(QPrinter::HighResolution);
    const QString folder = dir->filePath(QStringLiteral("prints"));
    QVERIFY(QDir().mkpath(folder));
    QList<Offered> offered;
    QStringList asked;
    auto print = [&](int prtMode, const QString& typed) {
        onNextModal<PrintDialog>([&](PrintDialog* d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            offered << offeredBy(d);
            if (!typed.isEmpty()) typeFile(d, typed);
            pressEnter(d, asked);
        });
        withPreview(
            prtMode, printer, [](TForm_PR1& f) { QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton); },
            true);
    };
    const QString mine = folder + QStringLiteral("/mine.pdf");
    print(1, mine);
    print(3, QString());
    QCOMPARE(rec.messages, std::vector<std::string>{kMsgNoPrintServiceAtDialog});
    QCOMPARE(asked, QStringList());
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered[0].file,
             QDir::home().filePath(QStringLiteral("印刷棟 - 機械設備 内訳書.pdf")));
    const QString second = folder + QStringLiteral("/印刷棟 - 電気設備 内訳書.pdf");
    QCOMPARE(offered[1].file, second);
    QVERIFY(offered[1].fileEnabled);
    QCOMPARE(pdfPageSizes(mine).size(), 2);
    QCOMPARE(pdfPageSizes(second).size(), 2);
}

// The system's own print service client, with its service not running (the test program names
// a service socket that is not there): the job is refused and the queue not found, as for a
// removed queue, and the message says that the service could not be reached.
void TestPrintJobs::theSystemsServiceStopped() {
    if (!QLibrary(QStringLiteral("cups"), 2).load()) QSKIP("no print service client here");
    QueuePrinter queue;
    withPreview(1, queue, [](TForm_PR1& f) { QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton); });
    QCOMPARE(rec.messages, std::vector<std::string>{
                               "印刷できませんでした｡\n印刷サービスに接続できませんでした｡"});
}

void TestPrintJobs::aLandscapeSetUpStillPreviewsThePrintedPage_data() {
    QTest::addColumn<int>("prtMode");
    QTest::newRow("breakdown") << 1;
    QTest::newRow("outline") << 12;
}

// The printer set up for landscape by PR設定: the preview still lays the page out as it prints, A4
// portrait (210 x 297 mm: 793.7 x 1122.5 pixels at 96 per inch, 1.05 times that at 100 %), with its
// footer (the breakdown's rule at 1060, the outline's page mark below 1053) inside the image; the
// print is A4 portrait.
void TestPrintJobs::aLandscapeSetUpStillPreviewsThePrintedPage() {
    QFETCH(int, prtMode);
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    const QString file = dir->filePath(QStringLiteral("turned.pdf"));
    pdf.setOutputFileName(file);
    QSize shown;
    QImage image;
    withPreview(prtMode, pdf, [&](TForm_PR1& f) {
        f.runPrinterSetup = [](QPrinter& pr) { pr.setPageOrientation(QPageLayout::Landscape); };
        QTest::mouseClick(f.BitBtnPrtSet, Qt::LeftButton);
        QCOMPARE(pdf.pageLayout().orientation(), QPageLayout::Landscape);
        QTest::mouseClick(f.BitBtn50P, Qt::LeftButton);
        QTest::mouseClick(f.BitBtn100P, Qt::LeftButton);
        shown = f.Image1->size();
        image = f.pageImage();
        QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton);
        if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
            f.grab().save(qEnvironmentVariable("RAVELO_SHOTS") +
                          QStringLiteral("/preview_after_landscape_setup_%1.png").arg(prtMode));
    });
    QCOMPARE(shown, QSize(833, 1179));
    QCOMPARE(image.deviceIndependentSize().toSize(), shown);
    const qreal k = image.devicePixelRatio();
    int darkest = 255;
    for (int y = qRound(1050 * k); y <= qRound(1085 * k); ++y)
        for (int x = qRound(36 * k); x < qRound(766 * k); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    QVERIFY2(darkest < 128, qPrintable(QString::number(darkest)));
    QCOMPARE(rec.messages, std::vector<std::string>{});
    const QList<QSizeF> pages = pdfPageSizes(file);
    QCOMPARE(pages.size(), 2);
    QVERIFY(std::abs(pages[0].width() - 595) < 1 && std::abs(pages[0].height() - 842) < 1);
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        QFile::copy(file, qEnvironmentVariable("RAVELO_SHOTS") +
                              QStringLiteral("/printed_after_landscape_setup_%1.pdf").arg(prtMode));
}

void TestPrintJobs::previewsDrawAtTheScreensPixelRatio_data() {
    QTest::addColumn<int>("prtMode");
    QTest::newRow("breakdown") << 1;
    QTest::newRow("outline") << 13;
}

// On a screen scaled by 2 the page image has two device pixels per pixel of its place, at both
// zooms, so the page is as sharp as the toolbar beside it.
void TestPrintJobs::previewsDrawAtTheScreensPixelRatio() {
    QFETCH(int, prtMode);
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    withPreview(prtMode, pdf, [prtMode](TForm_PR1& f) {
        QCOMPARE(f.devicePixelRatioF(), 2.0);
        for (QPushButton* zoom : {f.BitBtn50P, f.BitBtn100P}) {
            QTest::mouseClick(zoom, Qt::LeftButton);
            const QImage img = f.pageImage();
            QCOMPARE(img.devicePixelRatio(), f.Image1->devicePixelRatioF());
            QCOMPARE(img.deviceIndependentSize().toSize(), f.Image1->size());
            QCOMPARE(img.size(), f.Image1->size() * 2);
        }
        if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
            f.grab().save(qEnvironmentVariable("RAVELO_SHOTS") +
                          QStringLiteral("/preview_x2_%1.png").arg(prtMode));
    });
}

int main(int argc, char** argv) {
    TemporaryFolderLink tmp;
    temporaryFolder = &tmp;
    qputenv("QT_SCALE_FACTOR", "2");
    // No print service runs behind this socket: the system's print service client finds none.
    QTemporaryDir service;
    qputenv("CUPS_SERVER", service.filePath(QStringLiteral("no-service.sock")).toLocal8Bit());
    // The user's data folder, where the program notes its print jobs, is the test program's own.
    qputenv("XDG_DATA_HOME", service.filePath(QStringLiteral("data")).toLocal8Bit());
    RaveloApplication app(argc, argv);
    TestPrintJobs t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_print_jobs.moc"
