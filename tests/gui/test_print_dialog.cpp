// The print dialog of the previews as the user drives it by keys and clicks, with a printer queue
// of the system's print service beside the PDF file: the file it offers for the document being
// printed, the destination it opens on, the page range and reverse order it does not offer, and its
// texts. The test program starts a print scheduler of its own (support/print_scheduler.h), with
// one queue; jobs for the queue go to a recording print service instead.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include <memory>
#include <thread>

#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/output/breakdown_preview.h"
#include "gui/output/outline_preview.h"
#include "gui/output/print_dialog.h"
#include "gui/output/print_job.h"
#include "gui/output/printer_properties.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/passing_service.h"
#include "support/print_dialog_support.h"
#include "support/print_scheduler.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/shots.h"
#include "support/steps_support.h"
#include "support/test_access.h"
#include "support/text_recorder.h"
#include "tests/core/support/large_ppd.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

namespace {

constexpr auto kQueue = "office";
constexpr auto kOtherQueue = "plotter";  // listed after kQueue
// The banner pages the test's scheduler offers: those print services commonly offer.
constexpr const char* kBanners[] = {"classified", "confidential", "form",        "secret",
                                    "standard",   "topsecret",    "unclassified"};

bool schedulerRuns = false;
// The test program's home folder, set as it starts (no thread may read the environment while it
// changes); emptied before and after each test.
QTemporaryDir* homeFolder = nullptr;

void emptyHome() {
    QDir home(homeFolder->path());
    for (const QFileInfo& entry :
         home.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
}

OwnPrintScheduler* scheduler = nullptr;

// The print service in the test's hands: the jobs handed to it are counted, with the copies each
// asked for, and taken; questions go to the system's service (the test's scheduler).
class RecordingService : public PrintService {
  public:
    QStringList queues;
    QStringList titles;
    QList<QByteArray> copies;
    QList<std::pair<QByteArray, QByteArray>> lastOptions;  // of the last job
    RecordingService() : system_(printService()) { usePrintService(this); }
    ~RecordingService() override { usePrintService(nullptr); }
    ServiceReach ask(std::chrono::milliseconds limit) override { return system_.ask(limit); }
    QueueList listQueues(std::chrono::milliseconds limit) override {
        return system_.listQueues(limit);
    }
    QueueDetails queueDetails(const QString& queue, std::chrono::milliseconds limit) override {
        return system_.queueDetails(queue, limit);
    }
    void keepWindowOff(bool off) override { system_.keepWindowOff(off); }
    QueueAnswer submit(const QString& queue, const QString& title,
                       const QList<std::pair<QByteArray, QByteArray>>& options,
                       const QByteArray&) override {
        queues << queue;
        titles << title;
        lastOptions = options;
        for (const auto& [name, value] : options)
            if (name == "copies") copies << value;
        return {};
    }

  private:
    PrintService& system_;
};

// The number of copies the print dialog shows.
int copiesShown(QDialog* d) {
    auto* copies = d->findChild<QSpinBox*>(QStringLiteral("copies"));
    return copies && copies->isVisible() ? copies->value() : -1;
}

// Every text of `window` as the user can see it, its tabs each shown in turn: captions, labels,
// titles, list entries, tool tips, the window's title and what each widget paints itself; `window`
// is left on its first tabs. Not the texts that come from the printer itself (its name, place and
// make, the paper sizes it lists and its driver's own options).
QStringList textsOf(QWidget* window) {
    QStringList out{window->windowTitle()};
    std::function<void(QWidget*)> walk = [&](QWidget* w) {
        const QString name = w->objectName();
        if (name == QLatin1String("location") || name == QLatin1String("type") ||
            name == QLatin1String("printers") || name == QLatin1String("status") ||
            name == QLatin1String("pageSizeCombo") || name == QLatin1String("cupsPropertiesPage"))
            return;
        if (!w->isVisibleTo(window)) return;
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                out << tabs->tabText(i);
                tabs->setCurrentIndex(i);
                walk(tabs->widget(i));
            }
            tabs->setCurrentIndex(0);
            return;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) out << b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) out << l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) out << g->title();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        out << w->toolTip();
        // What the widget paints itself (its own sample texts too), its children apart; not the
        // values of the fields (a file's path).
        if (!qobject_cast<QLineEdit*>(w))
            for (const auto& t : ravelo::testing::TextRecorder::of(w, false)) out << t.text;
        for (QObject* o : w->children())
            if (auto* child = qobject_cast<QWidget*>(o); child && !child->isWindow()) walk(child);
    };
    walk(window);
    out.removeAll(QString());
    return out;
}

// The texts of `texts` that hold a word in Latin letters other than those Japanese screens write
// so ("PDF", "OK", and the units of a length: "mm", "in", "pt", "pc", "DD", "CC").
QStringList latinTexts(const QStringList& texts) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QStringList kept = {
        QStringLiteral("PDF"), QStringLiteral("OK"), QStringLiteral("mm"), QStringLiteral("in"),
        QStringLiteral("pt"),  QStringLiteral("pc"), QStringLiteral("DD"), QStringLiteral("CC")};
    QStringList out;
    for (const QString& t : texts) {
        auto it = word.globalMatch(t);
        while (it.hasNext())
            if (!kept.contains(it.next().captured())) {
                out << t;
                break;
            }
    }
    return out;
}

// Every field of `window` but `skip`, each tab shown in turn, worked by keys as the user changes
// it: a list one entry down and back, a number one up, a box or choice pressed by Space. The names
// of the fields worked.
QStringList workFields(QWidget* window, QWidget* skip) {
    QList<std::pair<QTabWidget*, int>> tabs{{nullptr, 0}};
    for (auto* t : window->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) tabs.append({t, i});
    QList<QWidget*> fields;
    for (const auto& [t, i] : tabs) {
        if (t) t->setCurrentIndex(i);
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w != skip && w->isVisible() && w->isEnabled() && !fields.contains(w)) fields << w;
    }
    QStringList worked;
    for (QWidget* w : fields) {
        for (const auto& [t, i] : tabs)
            if (t && !w->isVisible() && t->widget(i)->isAncestorOf(w)) t->setCurrentIndex(i);
        if (!w->isVisible() || !w->isEnabled()) continue;
        w->setFocus();
        if (qobject_cast<QComboBox*>(w)) {
            QTest::keyClick(w, Qt::Key_Down);
            QTest::keyClick(w, Qt::Key_Up);
        } else if (qobject_cast<QAbstractSpinBox*>(w)) {
            QTest::keyClick(w, Qt::Key_Up);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            QTest::keyClick(w, Qt::Key_Space);
        } else {
            continue;
        }
        worked << w->objectName();
    }
    return worked;
}

}  // namespace

class TestPrintDialog : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    // First: the run's first preview makes the program's printer.
    void thePreviewsPrinterIsMadeAwayFromTheWindow();
    void offersTheDocumentBeingPrintedAsItsFile();
    void opensOnTheDestinationOfTheLastJob();
    void offersNoPageRangeNorReverseOrder();
    void speaksJapanese();
    void eachPrintStartsFromOneCopy();
    void aPdfFileOffersNoCopies();
    void aPrintServiceStoppedBeforeTheDialogIsSaid();
    void aSilentServiceIsAskedBeforeEachDialogUsesIt_data();
    void aSilentServiceIsAskedBeforeEachDialogUsesIt();
    void everyControlWorksWhileTheServiceIsSilent();
    void aServiceStoppingRightAfterAnsweringHoldsNothingUp();
    void aFileThatCannotBeWrittenIsRefusedAndOneThatExistsAsked_data();
    void aFileThatCannotBeWrittenIsRefusedAndOneThatExistsAsked();
    void thePrinterPropertiesWorkWhileTheServiceIsSilent();
    void showsWhatTheServiceSaysOfTheQueueChosen();
    void thePropertiesOfTheLargestPpdsClose();

  private:
    // Opens, by clicks, the print dialog with its options and its printer properties, for the queue
    // and for the PDF file, and the printer set-up of PR設定, and runs `visit` on each with a name
    // for its screenshot.
    void visitEveryDialog(const std::function<void(QWidget*, const QString&)>& visit);
    // The preview of `prtMode` (1, 3: the breakdowns' preview buttons; 11 to 13: the outline
    // tab's), opened by its button on step ⑥; its print button is clicked and `answer` is given
    // the print dialog that comes up; then the preview is closed.
    void printFrom(int prtMode, const std::function<void(PrintDialog*)>& answer);

    TUchi* page = nullptr;
    QStringList asked;  // the questions and warnings of the print dialogs
    QTemporaryDir* home = nullptr;
};

// Step ⑥ of a project named with a dot and a slash, with 40 rows in each breakdown and 70 in each
// outline; the home folder is a folder of the test's.
void TestPrintDialog::init() {
    if (!schedulerRuns) QSKIP("no print scheduler can be started here");
    PreviewTestAccess::forgetDestination();
    asked.clear();
    home = homeFolder;
    emptyHome();
    QVERIFY(startShown(QSize(), Answer::No));
    QVERIFY(ravelo::testing::reachStepSixWithTwoSheetsOfEach(
        *program, QStringLiteral("第2期 No.5棟 A工区/B棟"), page));
    QTRY_VERIFY(!rec.questions.empty());  // generate now? No
    QTRY_VERIFY(serviceListsQueue(QLatin1String(kQueue)));
}

void TestPrintDialog::cleanup() {
    page = nullptr;
    PreviewTestAccess::useCurrentPrinter(nullptr);
    stopProgram();
    if (home) emptyHome();
    home = nullptr;
}

void TestPrintDialog::printFrom(int prtMode, const std::function<void(PrintDialog*)>& answer) {
    using ravelo::testing::clickPreviewOf;
    using ravelo::testing::onNextModal;
    bool answered = false;
    onNextModal<TForm_PR1>([&](TForm_PR1* f) {
        onNextModal<PrintDialog>([&](PrintDialog* d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QVERIFY(queuesListedIn(d));
            answer(d);
            answered = true;
            if (d->isVisible()) d->reject();  // also when a check of `answer` failed
        });
        QTest::mouseClick(f->BitBtnPrt, Qt::LeftButton);
        QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
    });
    clickPreviewOf(page, prtMode);
    QVERIFY(answered);
}

// The first preview of the run: the print service answers the question about the preview's printer
// and then stops answering. The printer of its default queue is made away from the window, which
// goes on handling its events and never waits on the service; once the service answers again, the
// preview's printer is the default queue.
void TestPrintDialog::thePreviewsPrinterIsMadeAwayFromTheWindow() {
    // The system's service, its answer to the question held back until the test lets it go.
    class HeldAnswer : public PassingService {
      public:
        using PassingService::PassingService;
        std::atomic<bool> answered{false};
        std::atomic<bool> release{false};
        QueueList listQueues(std::chrono::milliseconds limit) override {
            QueueList list = PassingService::listQueues(limit);
            answered.store(true);
            for (int i = 0; i < 1000 && !release.load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return list;
        }
    };
    static HeldAnswer held(printService());  // outlives a question that a failed test leaves
    usePrintService(&held);
    const auto restore = qScopeGuard([] {
        held.release.store(true);
        usePrintService(nullptr);
    });
    constexpr std::chrono::milliseconds kBound(8000);
    int ticks = -1;
    bool waitedOn = false;
    QString printer;
    onNextModal<TForm_PR1>([&](TForm_PR1* f) {
        QTRY_VERIFY(held.answered.load());
        {
            SuspendedScheduler silent(*scheduler, kBound);
            held.release.store(true);
            QTest::qWait(1000);
            ticks = silent.ticks();
            waitedOn = silent.resumedByBound();
        }
        QTRY_COMPARE(TForm_PR1::currentPrinter().printerName(), QLatin1String(kQueue));
        printer = TForm_PR1::currentPrinter().printerName();
        QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
    });
    clickPreviewOf(page, 1);
    QVERIFY2(!waitedOn, "the window waited on the silent service");
    QVERIFY2(ticks > 50, "the window handled few events while the service was silent");
    QCOMPARE(printer, QLatin1String(kQueue));
    QCOMPARE(TForm_PR1::currentPrinter().pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(TForm_PR1::currentPrinter().pageLayout().orientation(), QPageLayout::Portrait);
}

// The file offered is the document being printed, with the slash of the project's name replaced
// and its dot kept, in the home folder at first and then in the folder last printed to, also after
// a job sent to the queue; printing the other breakdown asks to replace no file.
void TestPrintDialog::offersTheDocumentBeingPrintedAsItsFile() {
    RecordingService service;
    const QString name = QStringLiteral("第2期 No.5棟 A工区_B棟");
    const QString folder = dir->filePath(QStringLiteral("prints"));
    QVERIFY(QDir().mkpath(folder));
    QList<Offered> offered;
    // The first job: the file offered is taken, in the home folder.
    printFrom(1, [&](PrintDialog* d) {
        offered << offeredBy(d);
        chooseDestination(d, Qt::Key_End);
        offered << offeredBy(d);
        pressEnter(d, asked);
    });
    // The user's own file in a folder of theirs.
    printFrom(3, [&](PrintDialog* d) {
        offered << offeredBy(d);
        typeFile(d, folder + QStringLiteral("/mine.pdf"));
        pressEnter(d, asked);
    });
    // The mechanical breakdown again, to the queue, then the outlines.
    printFrom(1, [&](PrintDialog* d) {
        offered << offeredBy(d);
        chooseDestination(d, Qt::Key_Home);
        pressEnter(d, asked);
    });
    printFrom(11, [&](PrintDialog* d) {
        offered << offeredBy(d);
        chooseDestination(d, Qt::Key_End);
        pressEnter(d, asked);
    });
    printFrom(13, [&](PrintDialog* d) {
        offered << offeredBy(d);
        pressEnter(d, asked);
    });
    QCOMPARE(rec.messages, std::vector<std::string>{});
    QCOMPARE(asked, QStringList());
    const QString homeFolder = home->path();
    const QStringList files = {
        homeFolder + QStringLiteral("/%1 - 機械設備 内訳書.pdf").arg(name),
        homeFolder + QStringLiteral("/%1 - 機械設備 内訳書.pdf").arg(name),
        homeFolder + QStringLiteral("/%1 - 電気設備 内訳書.pdf").arg(name),
        folder + QStringLiteral("/%1 - 機械設備 内訳書.pdf").arg(name),
        folder + QStringLiteral("/%1 - 給排水衛生設備 試算概要書.pdf").arg(name),
        folder + QStringLiteral("/%1 - 電気設備 試算概要書.pdf").arg(name),
    };
    QCOMPARE(offered.size(), files.size());
    for (qsizetype i = 0; i < files.size(); ++i) QCOMPARE(offered[i].file, files[i]);
    QVERIFY(QFileInfo::exists(files[1]));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/mine.pdf")));
    QVERIFY(QFileInfo::exists(files[4]));
    QVERIFY(QFileInfo::exists(files[5]));
    QCOMPARE(service.titles,
             QStringList{QStringLiteral("第2期 No.5棟 A工区/B棟 - 機械設備 内訳書")});
}

// After a print to a PDF file the dialog opens on the PDF file, its name ready to be changed, and
// Enter prints to a file again; after a job to the queue it opens on the queue.
void TestPrintDialog::opensOnTheDestinationOfTheLastJob() {
    RecordingService service;
    QList<Offered> offered;
    auto take = [&](PrintDialog* d) {
        offered << offeredBy(d);
        pressEnter(d, asked);
    };
    printFrom(1, take);  // the queue, the first time
    printFrom(3, [&](PrintDialog* d) {
        offered << offeredBy(d);
        chooseDestination(d, Qt::Key_End);
        pressEnter(d, asked);
    });
    printFrom(1, take);
    printFrom(12, take);
    printFrom(13, [&](PrintDialog* d) {
        offered << offeredBy(d);
        chooseDestination(d, Qt::Key_Home);
        pressEnter(d, asked);
    });
    printFrom(3, take);
    QCOMPARE(rec.messages, std::vector<std::string>{});
    QCOMPARE(asked, QStringList());
    const QString pdf = QStringLiteral("PDF ファイルに出力");
    QCOMPARE(offered.size(), 6);
    QCOMPARE(offered[0].destination, QLatin1String(kQueue));
    QCOMPARE(offered[1].destination, QLatin1String(kQueue));
    for (int i : {2, 3, 4}) {
        QCOMPARE(offered[i].destination, pdf);
        QVERIFY(offered[i].fileEnabled);
    }
    QCOMPARE(offered[5].destination, QLatin1String(kQueue));
    QVERIFY(!offered[5].fileEnabled);
    const QString name = QStringLiteral("第2期 No.5棟 A工区/B棟");
    QCOMPARE(service.titles, (QStringList{name + QStringLiteral(" - 機械設備 内訳書"),
                                          name + QStringLiteral(" - 電気設備 試算概要書"),
                                          name + QStringLiteral(" - 電気設備 内訳書")}));
    for (const QString& file :
         {QStringLiteral("電気設備 内訳書"), QStringLiteral("機械設備 内訳書"),
          QStringLiteral("空調設備 試算概要書")})
        QVERIFY2(QFileInfo::exists(home->filePath(QStringLiteral("第2期 No.5棟 A工区_B棟 - ") +
                                                  file + QStringLiteral(".pdf"))),
                 qPrintable(file));
}

// With its options shown, the dialog offers no page range and no reverse order for a queue nor for
// a PDF file: every job holds every page, first to last (the order in which a queue puts out its
// sheets is the queue's own).
void TestPrintDialog::offersNoPageRangeNorReverseOrder() {
    for (Qt::Key destination : {Qt::Key_Home, Qt::Key_End}) {
        printFrom(1, [&](PrintDialog* d) {
            chooseDestination(d, destination);
            for (const char* range : {"printRange", "from", "to", "pagesRadioButton",
                                      "pagesLineEdit", "pageSetCombo", "reverse"}) {
                auto* w = d->findChild<QWidget*>(QLatin1String(range));
                QVERIFY2(!w || !w->isVisibleTo(d), range);
            }
            for (QWidget* w : d->findChildren<QWidget*>()) {
                const auto* b = qobject_cast<QAbstractButton*>(w);
                const auto* g = qobject_cast<QGroupBox*>(w);
                const QString text = b ? b->text() : g ? g->title() : QString();
                QVERIFY2(!text.contains(QStringLiteral("ページ")) &&
                             !text.contains(QStringLiteral("逆順")),
                         qPrintable(text));
            }
            ravelo::test::saveShot(d->grab(), destination == Qt::Key_Home
                                                  ? QStringLiteral("print_dialog_queue.png")
                                                  : QStringLiteral("print_dialog_file.png"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
    }
}

void TestPrintDialog::visitEveryDialog(const std::function<void(QWidget*, const QString&)>& visit) {
    for (Qt::Key destination : {Qt::Key_Home, Qt::Key_End}) {
        const bool toQueue = destination == Qt::Key_Home;
        const QString to = toQueue ? QStringLiteral("queue") : QStringLiteral("file");
        printFrom(3, [&](PrintDialog* d) {
            chooseDestination(d, destination);
            visit(d, QStringLiteral("print_dialog_") + to);
            auto* properties = d->findChild<QPushButton*>(QStringLiteral("properties"));
            QVERIFY(properties);
            // A PDF file has no printer properties.
            QCOMPARE(properties->isEnabled(), toQueue);
            if (toQueue) {
                bool opened = false;
                onNextDialogOver(d, [&](QDialog* p) {
                    QVERIFY(QTest::qWaitForWindowExposed(p));
                    visit(p, QStringLiteral("print_properties_") + to);
                    opened = true;
                    QTest::keyClick(p, Qt::Key_Escape);
                });
                QTest::mouseClick(properties, Qt::LeftButton);
                QTRY_VERIFY(opened);
            }
            QTest::keyClick(d, Qt::Key_Escape);
        });
    }
    ravelo::testing::onNextModal<TForm_PR1>([&](TForm_PR1* f) {
        ravelo::testing::onNextModal<PrinterSetupDialog>([&](PrinterSetupDialog* d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QTRY_VERIFY(d->queuesAnswered());
            visit(d, QStringLiteral("printer_setup"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::mouseClick(f->BitBtnPrtSet, Qt::LeftButton);
        QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
    });
    QTest::mouseClick(page->SpBtnEView, Qt::LeftButton);
}

// The print dialog for the queue and for the PDF file, the queue's printer properties, and the
// printer set-up: every text is Japanese.
void TestPrintDialog::speaksJapanese() {
    QStringList texts;
    QStringList banners;  // 開始バナー, then 終了バナー, as listed
    int shots = 0;
    visitEveryDialog([&](QWidget* dialog, const QString& name) {
        ++shots;
        texts << textsOf(dialog);
        for (const char* list : {"bannerStart", "bannerEnd"})
            if (auto* box = dialog->findChild<QComboBox*>(QLatin1String(list)))
                for (int i = 0; i < box->count(); ++i) banners << box->itemText(i);
        ravelo::test::saveShot(dialog->grab(), name + QStringLiteral(".png"));
    });
    QVERIFY(texts.size() > 40);
    QCOMPARE(shots, 4);
    QCOMPARE(latinTexts(texts), QStringList());
    // Every banner the service offers, by its Japanese name.
    const QStringList named{"なし", "機密扱い", "内密",     "フォーム",
                            "機密", "標準",     "最高機密", "機密扱いなし"};
    QCOMPARE(banners, named + named);
}

// Two copies of the mechanical breakdown typed in the dialog's options and printed on the queue;
// the next print, of an outline, shows one copy and prints one.
void TestPrintDialog::eachPrintStartsFromOneCopy() {
    RecordingService service;
    QList<int> shown;
    printFrom(1, [&](PrintDialog* d) {
        chooseDestination(d, Qt::Key_Home);
        shown << copiesShown(d);
        auto* copies = d->findChild<QSpinBox*>(QStringLiteral("copies"));
        QVERIFY(copies);
        copies->setFocus();
        QTest::keyClick(copies, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(copies, QStringLiteral("2"));
        QCOMPARE(copies->value(), 2);
        pressEnter(d, asked);
    });
    printFrom(12, [&](PrintDialog* d) {
        shown << copiesShown(d);
        chooseDestination(d, Qt::Key_Home);  // the focus back on the list, the queue kept
        pressEnter(d, asked);
    });
    QCOMPARE(asked, QStringList());
    QCOMPARE(shown, (QList<int>{1, 1}));
    QCOMPARE(service.copies, (QList<QByteArray>{"2", "1"}));
}

// Three copies typed for the queue; the PDF file chosen shows 1 in 印刷部数, which it offers
// not, nor 丁合い; the queue chosen again shows the 3 copies, and its job asks for them. The next
// print goes to a PDF file, which holds the breakdown's two sheets once.
void TestPrintDialog::aPdfFileOffersNoCopies() {
    RecordingService service;
    // 印刷部数 shown, and whether 印刷部数 and 丁合い are offered.
    auto seenIn = [](PrintDialog* d) {
        auto* copies = d->findChild<QSpinBox*>(QStringLiteral("copies"));
        auto* collate = d->findChild<QCheckBox*>(QStringLiteral("collate"));
        auto offered = [](QWidget* w) {
            return w->isEnabled() ? QStringLiteral("offered") : QStringLiteral("greyed");
        };
        return QStringLiteral("%1 %2 %3")
            .arg(copies->value())
            .arg(offered(copies), offered(collate));
    };
    QStringList seen;
    const QString file = dir->filePath(QStringLiteral("copies.pdf"));
    printFrom(1, [&](PrintDialog* d) {
        chooseDestination(d, Qt::Key_Home);
        auto* copies = d->findChild<QSpinBox*>(QStringLiteral("copies"));
        QVERIFY(copies);
        copies->setFocus();
        QTest::keyClick(copies, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(copies, QStringLiteral("3"));
        seen << seenIn(d);
        chooseDestination(d, Qt::Key_End);
        seen << seenIn(d);
        chooseDestination(d, Qt::Key_Home);
        seen << seenIn(d);
        pressEnter(d, asked);
    });
    printFrom(1, [&](PrintDialog* d) {
        chooseDestination(d, Qt::Key_End);
        seen << seenIn(d);
        typeFile(d, file);
        pressEnter(d, asked);
    });
    QCOMPARE(asked, QStringList());
    QCOMPARE(seen, (QStringList{"3 offered offered", "1 greyed greyed", "3 offered offered",
                                "1 greyed greyed"}));
    QCOMPARE(service.copies, QList<QByteArray>{"3"});
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    QCOMPARE(QString::fromLatin1(pdf.readAll()).count(page), 2);
}

// The print service stopped before the print dialog opens: the dialog lists the PDF file alone,
// and the program says first that the service cannot be reached (as a job to a queue does once
// it is refused). Once the service runs again the dialog lists the queue and says nothing.
void TestPrintDialog::aPrintServiceStoppedBeforeTheDialogIsSaid() {
    QStringList listed;
    scheduler->stop();
    rec.messages.clear();
    printFrom(3, [&](PrintDialog* d) {
        auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        for (int i = 0; i < printers->count(); ++i) listed << printers->itemText(i);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QCOMPARE(listed, QStringList{QStringLiteral("PDF ファイルに出力")});
    QCOMPARE(rec.messages, std::vector<std::string>{kMsgNoPrintServiceAtDialog});
    QVERIFY(QString::fromUtf8(kMsgNoPrintServiceAtDialog)
                .startsWith(QString::fromUtf8(kMsgNoPrintService)));

    QVERIFY(scheduler->start());
    QTRY_VERIFY(serviceListsQueue(QLatin1String(kQueue)));
    rec.messages.clear();
    listed.clear();
    printFrom(3, [&](PrintDialog* d) {
        auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        for (int i = 0; i < printers->count(); ++i) listed << printers->itemText(i);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QVERIFY(listed.contains(QLatin1String(kQueue)));
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

void TestPrintDialog::aSilentServiceIsAskedBeforeEachDialogUsesIt_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("印刷(P) with the queue chosen") << QStringLiteral("print");
    QTest::newRow("プロパティ(R) with the queue chosen") << QStringLiteral("properties");
}

// The print service stops answering while the print dialog is open on the queue: 印刷(P) and
// プロパティ(R), each pressed twice, ask it first, the window handling its events meanwhile, then
// say once that it does not answer (the queue's state says it from then on) and go no further:
// nothing is printed, no printer properties come up, and the print dialog stays open (the PDF file
// can still be chosen).
void TestPrintDialog::aSilentServiceIsAskedBeforeEachDialogUsesIt() {
    QFETCH(QString, button);
    RecordingService service;
    const PrintServiceWaits waits = printServiceWaits();
    setPrintServiceWaits({std::chrono::milliseconds(1000), waits.jobStep});
    const auto restore = qScopeGuard([waits] { setPrintServiceWaits(waits); });
    // What comes up over `under` is noted by its class and closed.
    QStringList opened;
    QPointer<QWidget> under;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!under || !d || d == under) return;
        opened << QString::fromLatin1(d->metaObject()->className());
        d->reject();
    });
    closer.start(20);
    constexpr std::chrono::milliseconds kBound(8000);
    int ticks = -1;
    bool waitedOn = false;
    bool stayedOpen = false;
    QStringList states;
    rec.messages.clear();
    printFrom(3, [&](PrintDialog* d) {
        chooseDestination(d, Qt::Key_Home);
        QCOMPARE(offeredBy(d).destination, QLatin1String(kQueue));
        QVERIFY(queuesListedIn(d));  // what the service says of it too
        under = d;
        auto* state = d->findChild<QLabel*>(QStringLiteral("status"));
        QVERIFY(state);
        states << state->text();
        {
            SuspendedScheduler silent(*scheduler, kBound);
            for (int press = 0; press < 2; ++press) {
                if (button == QLatin1String("print")) {
                    QWidget* focus = QApplication::focusWidget();
                    QTest::keyClick(focus ? focus : d, Qt::Key_Return);
                } else {
                    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("properties")),
                                      Qt::LeftButton);
                    // Usable while the service is asked: the copies take a key before anything
                    // is said.
                    QVERIFY(d->isEnabled());
                    auto* copies = d->findChild<QSpinBox*>(QStringLiteral("copies"));
                    QVERIFY(copies && copies->isEnabled());
                    const int before = copies->value();
                    copies->setFocus();
                    QTest::keyClick(copies, Qt::Key_Up);
                    QCOMPARE(copies->value(), before + 1);
                    QCOMPARE(rec.messages.size(), size_t(press));
                }
                QTRY_VERIFY_WITH_TIMEOUT(d->isEnabled(), 5000);
                QTRY_VERIFY_WITH_TIMEOUT(!rec.messages.empty(), 5000);
                states << state->text();
            }
            ravelo::test::saveShot(d->grab(),
                                   QStringLiteral("print_dialog_silent_%1.png").arg(button));
            ticks = silent.ticks();
            waitedOn = silent.resumedByBound();
            stayedOpen = d->isVisible() && d->isEnabled();
        }
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QVERIFY(stayedOpen);
    QVERIFY2(!waitedOn, "the window waited on the silent service");
    QVERIFY2(ticks > 50, "the window handled few events while the service was silent");
    QCOMPARE(rec.messages,
             std::vector<std::string>{"印刷サービスが応答しません｡\nプリンターには"
                                      "印刷できません｡ PDF ファイルには出力できます｡"});
    QCOMPARE(opened, QStringList());
    QCOMPARE(service.titles, QStringList());
    QCOMPARE(states,
             (QStringList{"待機中", "印刷サービスが応答しません", "印刷サービスが応答しません"}));
}

// The print dialog open on the queue (the service's queues listed while it answered), then the
// print service stops answering and the user works every control of the dialog by keys and
// clicks: 名前(N) by Alt+N and Down through each queue and the PDF file and back to the queue by
// the mouse, the copies, collation, sides and colour, the file field and its browse button,
// プロパティ(R), 印刷(P) and Escape; then PR設定 of the preview: its 名前(N), プロパティ(R), OK,
// キャンセル and Escape; last, 印刷 while it is silent, and キャンセル. The window handles its
// events all the while and never waits on the service; what needs the service finds that it does
// not answer (a queue chosen, as its details do not come; プロパティ(R); 印刷(P); 印刷 in the
// preview), which each dialog says once, and the dialogs stay open and usable.
void TestPrintDialog::everyControlWorksWhileTheServiceIsSilent() {
    RecordingService service;
    const PrintServiceWaits waits = printServiceWaits();
    setPrintServiceWaits({std::chrono::milliseconds(1000), waits.jobStep});
    const auto restore = qScopeGuard([waits] { setPrintServiceWaits(waits); });
    constexpr std::chrono::milliseconds kBound(30000);
    const std::string kSilent = kMsgSilentPrintServiceAtDialog;
    const QString pdf = QStringLiteral("PDF ファイルに出力");
    QStringList shown;  // what 名前(N) showed as it was worked
    int ticks = -1;
    bool waitedOn = false;
    std::vector<std::string> said;  // the messages while the service was silent
    QStringList asked;
    rec.messages.clear();
    ravelo::testing::onNextModal<TForm_PR1>([&](TForm_PR1* f) {
        ravelo::testing::onNextModal<PrintDialog>([&](PrintDialog* d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QVERIFY(queuesListedIn(d));
            auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers);
            QCOMPARE(printers->count(), 3);
            chooseDestination(d, Qt::Key_Home);
            QVERIFY(queuesListedIn(d));
            SuspendedScheduler silent(*scheduler, kBound);
            // 名前(N) by keys, through every entry.
            QTest::keyClick(d, Qt::Key_N, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), printers);
            shown << printers->currentText();
            for (int i = 0; i < 2; ++i) {
                QTest::keyClick(printers, Qt::Key_Down);
                shown << printers->currentText();
            }
            // The PDF file: its field typed in, its browse button opens the file dialog.
            auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(file && file->isEnabled());
            typeFile(d, dir->filePath(QStringLiteral("silent.pdf")));
            bool browsed = false;
            onNextDialogOver(d, [&browsed](QDialog* files) {
                browsed = true;
                QTest::keyClick(files, Qt::Key_Escape);
            });
            QTest::mouseClick(d->findChild<QToolButton*>(QStringLiteral("fileBrowser")),
                              Qt::LeftButton);
            QTRY_VERIFY(browsed);
            // Back to the queue by the mouse.
            QTest::mouseClick(printers, Qt::LeftButton);
            QAbstractItemView* list = printers->view();
            QTRY_VERIFY(list->isVisible());
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            const QRect at = list->visualRect(printers->model()->index(0, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
            shown << printers->currentText();
            // Its details do not come: said once.
            QTRY_COMPARE_WITH_TIMEOUT(rec.messages.size(), size_t(1), 5000);
            // The copies, collation, sides and colour.
            auto* copies = d->findChild<QSpinBox*>(QStringLiteral("copies"));
            copies->setFocus();
            QTest::keyClick(copies, Qt::Key_Up);
            QCOMPARE(copies->value(), 2);
            auto* collate = d->findChild<QCheckBox*>(QStringLiteral("collate"));
            const bool collated = collate->isChecked();
            QTest::mouseClick(collate, Qt::LeftButton);
            QCOMPARE(collate->isChecked(), !collated);
            for (const char* name : {"noDuplex", "grayscale", "color"}) {
                auto* b = d->findChild<QRadioButton*>(QLatin1String(name));
                QVERIFY2(b && b->isEnabled(), name);
                QTest::mouseClick(b, Qt::LeftButton);
                QVERIFY2(b->isChecked(), name);
            }
            // プロパティ(R): the service is asked, the dialog usable meanwhile, and said not to
            // answer.
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("properties")),
                              Qt::LeftButton);
            QVERIFY(d->isEnabled());
            QTRY_VERIFY_WITH_TIMEOUT(d->isEnabled(), 5000);
            QCOMPARE(rec.messages.size(), size_t(1));
            // 印刷(P) with the queue: asked first, and the dialog stays open.
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("print")), Qt::LeftButton);
            QCOMPARE(rec.messages.size(), size_t(1));
            QCOMPARE(d->findChild<QLabel*>(QStringLiteral("status"))->text(),
                     QStringLiteral("印刷サービスが応答しません"));
            QVERIFY(d->isVisible() && d->isEnabled());
            QTest::keyClick(d, Qt::Key_Escape);
            QVERIFY(!d->isVisible());
            ticks = silent.ticks();
            waitedOn = silent.resumedByBound();
            said = rec.messages;
        });
        QTest::mouseClick(f->BitBtnPrt, Qt::LeftButton);
        QCOMPARE(f->lastPrintedSheets(), 0);

        // PR設定: opened while the service answers, then worked while it is silent.
        rec.messages.clear();
        for (const char* close : {"ok", "cancel", "escape"}) {
            ravelo::testing::onNextModal<PrinterSetupDialog>([&, close](PrinterSetupDialog* d) {
                QVERIFY(QTest::qWaitForWindowExposed(d));
                QTRY_VERIFY(d->queuesAnswered());
                auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
                QVERIFY(printers);
                QCOMPARE(printers->count(), 2);  // the queues alone
                SuspendedScheduler silent(*scheduler, kBound);
                const size_t before = rec.messages.size();
                QTest::keyClick(d, Qt::Key_N, Qt::AltModifier);
                const bool onOther = printers->currentText() == QLatin1String(kOtherQueue);
                QTest::keyClick(printers, onOther ? Qt::Key_Home : Qt::Key_End);
                QCOMPARE(printers->currentText(), QLatin1String(onOther ? kQueue : kOtherQueue));
                QTRY_COMPARE_WITH_TIMEOUT(rec.messages.size(), before + 1, 5000);
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("properties")),
                                  Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(d->isEnabled(), 5000);
                QCOMPARE(rec.messages.size(), before + 1);
                if (QLatin1String(close) == QLatin1String("ok"))
                    QTest::mouseClick(
                        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                        Qt::LeftButton);
                else if (QLatin1String(close) == QLatin1String("cancel"))
                    QTest::mouseClick(
                        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                        Qt::LeftButton);
                else
                    QTest::keyClick(d, Qt::Key_Escape);
                QVERIFY(!d->isVisible());
                QVERIFY2(silent.ticks() > 50, close);
                QVERIFY2(!silent.resumedByBound(), close);
            });
            QTest::mouseClick(f->BitBtnPrtSet, Qt::LeftButton);
            // OK set the other queue up for the next print; キャンセル and Escape kept it.
            QCOMPARE(TForm_PR1::currentPrinter().printerName(), QLatin1String(kOtherQueue));
        }
        // The next print dialog opens on the queue set up.
        QString next;
        ravelo::testing::onNextModal<PrintDialog>([&next](PrintDialog* d) {
            QVERIFY(queuesListedIn(d));
            next = offeredBy(d).destination;
            d->reject();
        });
        QTest::mouseClick(f->BitBtnPrt, Qt::LeftButton);
        QCOMPARE(next, QLatin1String(kOtherQueue));
        // 印刷 while the service is silent: said first, the PDF file alone offered, キャンセル.
        {
            SuspendedScheduler silent(*scheduler, kBound);
            bool cancelled = false;
            ravelo::testing::onNextModal<PrintDialog>([&cancelled](PrintDialog* d) {
                QVERIFY(queuesListedIn(d));
                QCOMPARE(d->findChild<QComboBox*>(QStringLiteral("printers"))->count(), 1);
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cancel")),
                                  Qt::LeftButton);
                cancelled = !d->isVisible();
            });
            QTest::mouseClick(f->BitBtnPrt, Qt::LeftButton);
            QVERIFY(cancelled);
            QVERIFY(silent.ticks() > 50 && !silent.resumedByBound());
        }
        QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
    });
    clickPreviewOf(page, 3);
    QVERIFY2(!waitedOn, "the window waited on the silent service");
    QVERIFY2(ticks > 200, "the window handled few events while the service was silent");
    QCOMPARE(shown, (QStringList{QLatin1String(kQueue), QLatin1String(kOtherQueue), pdf,
                                 QLatin1String(kQueue)}));
    QCOMPARE(said, (std::vector<std::string>{kSilent}));
    // Once in each of the three printer set-ups, and once before the last print dialog.
    QCOMPARE(rec.messages, (std::vector<std::string>(4, kSilent)));
    QCOMPARE(service.titles, QStringList());
}

// The print service answers the question asked as 印刷 is clicked in the preview and stops at
// once, before the dialog comes up: the dialog comes up all the same and the window handles its
// events; the service's queues do not come and that is said; the PDF file is offered and printed.
void TestPrintDialog::aServiceStoppingRightAfterAnsweringHoldsNothingUp() {
    // The system's service; the scheduler is stopped as soon as it has answered a question.
    class StopsOnceAnswered : public RecordingService {
      public:
        std::atomic<bool> stopped{false};
        ServiceReach ask(std::chrono::milliseconds limit) override {
            const ServiceReach reach = RecordingService::ask(limit);
            if (!stopped.exchange(true)) scheduler->suspend();
            return reach;
        }
    };
    StopsOnceAnswered service;
    const PrintServiceWaits waits = printServiceWaits();
    setPrintServiceWaits({std::chrono::milliseconds(1000), waits.jobStep});
    // A window that waits on the stopped service without end goes on once it runs again.
    std::atomic<bool> over{false};
    std::thread bound([&over] {
        for (int i = 0; i < 800 && !over.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        scheduler->resume();
    });
    const auto restore = qScopeGuard([&] {
        over.store(true);
        bound.join();
        setPrintServiceWaits(waits);
    });
    int ticks = 0;
    QTimer clock;
    connect(&clock, &QTimer::timeout, [&] {
        if (service.stopped.load()) ++ticks;
    });
    clock.start(10);
    rec.messages.clear();
    QStringList listed;
    const QString file = dir->filePath(QStringLiteral("stopped.pdf"));
    printFrom(1, [&](PrintDialog* d) {
        auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        QTRY_VERIFY_WITH_TIMEOUT(!rec.messages.empty(), 5000);
        for (int i = 0; i < printers->count(); ++i) listed << printers->itemText(i);
        typeFile(d, file);
        pressEnter(d, asked);
    });
    QVERIFY2(service.stopped.load(), "the service was not asked");
    QVERIFY2(ticks > 100, "the window handled few events while the service was stopped");
    QCOMPARE(rec.messages, std::vector<std::string>{kMsgSilentPrintServiceAtDialog});
    QCOMPARE(listed, QStringList{QStringLiteral("PDF ファイルに出力")});
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(service.titles, QStringList());
}

void TestPrintDialog::aFileThatCannotBeWrittenIsRefusedAndOneThatExistsAsked_data() {
    QTest::addColumn<QString>("file");  // in the test's folder
    QTest::addColumn<QString>("said");  // %1 the file's path
    QTest::newRow("a file there") << QStringLiteral("old.pdf")
                                  << QStringLiteral("%1 は既に存在します。\n上書きしますか?");
    QTest::newRow("a folder") << QStringLiteral("folder")
                              << QStringLiteral(
                                     "%1 はディレクトリです。\n"
                                     "別のファイル名を指定してください。");
    QTest::newRow("in a folder that is not there")
        << QStringLiteral("none/new.pdf")
        << QStringLiteral(
               "ファイル %1 は書き込み可能ではありません。\n"
               "別のファイル名を指定してください。");
    QTest::newRow("no name") << QString() << QStringLiteral("出力ファイル名を入力してください。");
}

// The PDF file typed, and Enter: a file that is there is asked about (Escape: not replaced), one
// that cannot be written is refused, naming it; the dialog stays open and nothing is printed.
void TestPrintDialog::aFileThatCannotBeWrittenIsRefusedAndOneThatExistsAsked() {
    QFETCH(QString, file);
    QFETCH(QString, said);
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("folder"))));
    const QString old = dir->filePath(QStringLiteral("old.pdf"));
    {
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    const QString path = file.isEmpty() ? QString() : dir->filePath(file);
    bool stayed = false;
    printFrom(1, [&](PrintDialog* d) {
        chooseDestination(d, Qt::Key_End);
        typeFile(d, path);
        QStringList seen;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&seen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen << box->text();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        watch.start(20);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!seen.isEmpty());
        asked << seen;
        stayed = d->isVisible();
    });
    QVERIFY(stayed);
    QCOMPARE(asked, QStringList{file.isEmpty() ? said : said.arg(path)});
    QFile f(old);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("mine"));
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("none"))));
}

// The printer properties of the other queue, opened by プロパティ(R) while the print service
// answers; then the service stops answering and the user works every field of them by keys: the
// window handles its events all the while and nothing is said. キャンセル keeps what was chosen
// before; OK (the priority one up) takes what was chosen, and the job to that queue carries it.
void TestPrintDialog::thePrinterPropertiesWorkWhileTheServiceIsSilent() {
    RecordingService service;
    constexpr std::chrono::milliseconds kBound(8000);
    int ticks = -1;
    bool waitedOn = false;
    QStringList worked;
    rec.messages.clear();
    printFrom(3, [&](PrintDialog* d) {
        auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        printers->setFocus();
        QTest::keyClick(printers, Qt::Key_Down);
        QCOMPARE(printers->currentText(), QLatin1String(kOtherQueue));
        QVERIFY(queuesListedIn(d));
        auto* properties = d->findChild<QPushButton*>(QStringLiteral("properties"));
        for (const auto button : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
            bool opened = false;
            onNextDialogOver(d, [&](QDialog* p) {
                QVERIFY(QTest::qWaitForWindowExposed(p));
                opened = true;
                {
                    SuspendedScheduler silent(*scheduler, kBound);
                    worked = workFields(p, nullptr);
                    auto* priority = p->findChild<QSpinBox*>(QStringLiteral("jobPriority"));
                    QVERIFY(priority);
                    QCOMPARE(priority->value(), 51);  // one up from the queue's 50
                    QTest::qWait(100);                // the window's clock goes on
                    ticks = silent.ticks();
                    waitedOn = silent.resumedByBound();
                }
                QTest::mouseClick(p->findChild<QDialogButtonBox*>()->button(button),
                                  Qt::LeftButton);
                QVERIFY(!p->isVisible());
            });
            QTest::mouseClick(properties, Qt::LeftButton);
            QTRY_VERIFY(opened);
            QVERIFY(!waitedOn && ticks > 0);
        }
        QVERIFY(d->isVisible());
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("print")), Qt::LeftButton);
    });
    QVERIFY2(!waitedOn, "the window waited on the silent service");
    QVERIFY2(ticks > 0, "the window handled no event while the service was silent");
    QVERIFY2(
        worked.contains(QLatin1String("jobHold")) && worked.contains(QLatin1String("jobPriority")),
        qPrintable(worked.join(QLatin1Char(' '))));
    QCOMPARE(rec.messages, std::vector<std::string>{});
    QCOMPARE(service.queues, QStringList{QLatin1String(kOtherQueue)});
    QVERIFY(service.lastOptions.contains(std::pair<QByteArray, QByteArray>("job-priority", "51")));
}

// Each destination chosen in 名前(N) shows its state, place and type, and offers the sides the
// service says its queue prints (the other queue here says it prints both sides on the long edge);
// a PDF file has no sides. The sides chosen go with the job.
void TestPrintDialog::showsWhatTheServiceSaysOfTheQueueChosen() {
    class DuplexOther : public RecordingService {
      public:
        QueueDetails queueDetails(const QString& queue, std::chrono::milliseconds limit) override {
            QueueDetails d = RecordingService::queueDetails(queue, limit);
            if (queue == QLatin1String(kOtherQueue))
                d.sides =
                    QStringList{QStringLiteral("one-sided"), QStringLiteral("two-sided-long-edge")};
            return d;
        }
    };
    DuplexOther service;
    struct Shown {
        QString destination, status, location, type;
        bool longEdge, shortEdge, none;
    };
    QList<Shown> shown;
    printFrom(3, [&](PrintDialog* d) {
        auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        auto text = [d](const char* name) {
            return d->findChild<QLabel*>(QLatin1String(name))->text();
        };
        auto enabled = [d](const char* name) {
            return d->findChild<QRadioButton*>(QLatin1String(name))->isEnabled();
        };
        printers->setFocus();
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down}) {
            QTest::keyClick(printers, key);
            QVERIFY(queuesListedIn(d));
            shown << Shown{
                printers->currentText(), text("status"),         text("location"),   text("type"),
                enabled("duplexLong"),   enabled("duplexShort"), enabled("noDuplex")};
        }
        QTest::keyClick(printers, Qt::Key_Up);  // the other queue again
        QVERIFY(queuesListedIn(d));
        QTest::mouseClick(d->findChild<QRadioButton*>(QStringLiteral("duplexLong")),
                          Qt::LeftButton);
        pressEnter(d, asked);
    });
    QCOMPARE(shown.size(), 3);
    const QString pdf = QStringLiteral("PDF ファイルに出力");
    QCOMPARE(shown[0].destination, QLatin1String(kQueue));
    QCOMPARE(shown[1].destination, QLatin1String(kOtherQueue));
    QCOMPARE(shown[2].destination, pdf);
    for (int i : {0, 1}) {
        QCOMPARE(shown[i].status, QStringLiteral("待機中"));
        QCOMPARE(shown[i].type, QStringLiteral("Local Raw Printer"));
    }
    // Where the queue stands, not its description; a queue that says no place shows none.
    QCOMPARE(shown[0].location, QStringLiteral("3階 コピー室"));
    QCOMPARE(shown[1].location, QString());
    QCOMPARE(shown[2].status, QString());
    QCOMPARE(shown[2].location, QStringLiteral("ローカルファイル"));
    QCOMPARE(shown[2].type, QStringLiteral("PDF ファイルへ書き込み"));
    QCOMPARE((QList<bool>{shown[0].longEdge, shown[0].shortEdge, shown[0].none}),
             (QList<bool>{false, false, true}));
    QCOMPARE((QList<bool>{shown[1].longEdge, shown[1].shortEdge, shown[1].none}),
             (QList<bool>{true, false, true}));
    QCOMPARE((QList<bool>{shown[2].longEdge, shown[2].shortEdge, shown[2].none}),
             (QList<bool>{false, false, false}));
    QCOMPARE(asked, QStringList());
    QCOMPARE(service.queues, QStringList{QLatin1String(kOtherQueue)});
    QVERIFY(service.lastOptions.contains(
        std::pair<QByteArray, QByteArray>("sides", "two-sided-long-edge")));
}

// The printer properties of a queue whose PPD is as large as is read (16 MB), with 30,000
// options in 30 groups and as many constraints and one more, on a scheduler of the test's own:
// opened by プロパティ(R), shown on 詳細設定 with the last option's choice changed by keys, and
// closed by キャンセル and by OK; each time they go, and the print dialog stays, usable. (How long
// they take to open and close is measured in bench/gui_printer_properties.)
void TestPrintDialog::thePropertiesOfTheLargestPpdsClose() {
    OwnPrintScheduler large;
    const char* const queues[] = {"largest"};
    large.addQueue(QLatin1String(queues[0]));
    large.givePpd(QLatin1String(queues[0]),
                  QByteArray::fromStdString(ravelo::testing::paddedPpd(
                      ravelo::testing::groupedOptionsPpd(30000), std::size_t(kMostPpdBytes))));
    // The scheduler reads the PPD before it answers, for as long as that takes.
    QVERIFY(large.start(std::chrono::minutes(5)));
    usePrintService(&printServiceAt(large.socket().toLocal8Bit()));
    const auto restore = qScopeGuard([] { usePrintService(nullptr); });
    QStringList closed;
    printFrom(3, [&](PrintDialog* d) {
        auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* properties = d->findChild<QPushButton*>(QStringLiteral("properties"));
        QVERIFY(printers && properties);
        for (const char* queue : queues) {
            QTest::keyClick(d, Qt::Key_N, Qt::AltModifier);
            QTest::keyClick(printers, Qt::Key_Home);
            for (int i = 0; i < printers->count() && printers->currentText() != queue; ++i)
                QTest::keyClick(printers, Qt::Key_Down);
            QCOMPARE(printers->currentText(), QLatin1String(queue));
            for (const auto button : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
                bool opened = false;
                QString changed;
                QPointer<QDialog> shown;
                onNextDialogOver(d, [&](QDialog* p) {
                    shown = p;
                    opened = true;
                    QVERIFY(QTest::qWaitForWindowExposed(p));
                    auto* tabs = p->findChild<QTabWidget*>(QStringLiteral("tabs"));
                    QVERIFY(tabs && tabs->count() == 2);
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                      tabs->tabBar()->tabRect(1).center());
                    auto* view = p->findChild<QTreeView*>(QStringLiteral("ppdOptions"));
                    QVERIFY(view && view->isVisible());
                    view->setFocus();
                    QTest::keyClick(view, Qt::Key_End);  // the last option, its choice's list
                    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
                    QVERIFY(box);
                    QCOMPARE(box->currentText(), QStringLiteral("Choice 0"));
                    QTest::keyClick(box, Qt::Key_Down);
                    changed = box->objectName() + QLatin1Char('=') + box->currentText();
                    QTest::mouseClick(p->findChild<QDialogButtonBox*>()->button(button),
                                      Qt::LeftButton);
                });
                QTest::mouseClick(properties, Qt::LeftButton);
                // Read away from the window for as long as that takes.
                QTRY_VERIFY_WITH_TIMEOUT(opened, 120000);
                QTRY_VERIFY(!shown);
                closed << QLatin1String(queue) + QLatin1Char(' ') + changed;
            }
            QVERIFY(d->isVisible() && d->isEnabled());
        }
    });
    const QString last = QStringLiteral("ppd_Opt%1=Choice 1");
    QCOMPARE(closed, QStringList(2, QStringLiteral("largest ") + last.arg(29999)));
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

int main(int argc, char** argv) {
    OwnPrintScheduler own;
    scheduler = &own;
    own.addQueue(QLatin1String(kQueue));
    own.addQueue(QLatin1String(kOtherQueue));
    for (const char* banner : kBanners) own.addBanner(QLatin1String(banner));
    own.describeQueue(QLatin1String(kQueue), QStringLiteral("事務所の複合機"),
                      QStringLiteral("3階 コピー室"));
    schedulerRuns = own.start();
    if (schedulerRuns) qputenv("CUPS_SERVER", own.socket().toLocal8Bit());
    QTemporaryDir home;
    homeFolder = &home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")).toLocal8Bit());
    RaveloApplication app(argc, argv);
    TestPrintDialog t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_print_dialog.moc"
