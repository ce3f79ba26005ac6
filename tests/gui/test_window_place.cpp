// Where the program's windows come up: centred in the screen's available area, and a window too
// large for it with its top-left corner inside it. The program runs here on a 1920 x 1080 screen
// scaled by 2, as an estimator's high-resolution screen would be (960 x 540 to the program).
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "core/tables/data_module.h"
#include "gui/controls/window_place.h"
#include "gui/output/breakdown_preview.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/about_box.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/small_screen.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::onNextModal;

namespace {

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// `frame` lies in the available area where it fits, and starts inside it where it does not.
QString placementFault(const QRect& frame) {
    const QRect area = available();
    const QString where = QStringLiteral("(%1,%2 %3x%4) in (%5,%6 %7x%8)")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(area.x())
                              .arg(area.y())
                              .arg(area.width())
                              .arg(area.height());
    if (!area.contains(frame.topLeft())) return QStringLiteral("corner outside ") + where;
    for (bool across : {true, false}) {
        const int length = across ? frame.width() : frame.height();
        const int room = across ? area.width() : area.height();
        const int offCentre = across ? frame.center().x() - area.center().x()
                                     : frame.center().y() - area.center().y();
        if (length <= room && std::abs(offCentre) > 2)
            return QStringLiteral("not centred ") + where;
    }
    return {};
}

}  // namespace

class TestWindowPlace : public QObject {
    Q_OBJECT
  private slots:
    void placeInArea_data();
    void placeInArea();
    void windowsOnAScaledScreen();
};

void TestWindowPlace::placeInArea_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("corner");
    const QRect full(0, 0, 1920, 1080);
    const QRect belowPanel(0, 32, 1920, 1048);  // a panel across the top
    const QRect scaled(0, 0, 960, 540);
    QTest::newRow("fits") << QSize(800, 600) << full << QPoint(560, 240);
    QTest::newRow("fits below a panel") << QSize(800, 600) << belowPanel << QPoint(560, 256);
    QTest::newRow("exactly as high") << QSize(800, 540) << scaled << QPoint(80, 0);
    QTest::newRow("too high") << QSize(800, 580) << scaled << QPoint(80, 0);
    QTest::newRow("too high below a panel") << QSize(800, 1100) << belowPanel << QPoint(560, 32);
    QTest::newRow("too wide") << QSize(1000, 300) << scaled << QPoint(0, 120);
    QTest::newRow("too large") << QSize(1600, 1160) << scaled << QPoint(0, 0);
    QTest::newRow("second screen")
        << QSize(800, 600) << QRect(1920, 0, 1280, 1024) << QPoint(2160, 212);
}

void TestWindowPlace::placeInArea() {
    QFETCH(QSize, size);
    QFETCH(QRect, area);
    QFETCH(QPoint, corner);
    QCOMPARE(ravelo::placeInArea(size, area), corner);
}

// The main window (798 x 578, higher than the scaled screen) has its title bar and menu on the
// screen; the about box and a preview fit and are centred.
void TestWindowPlace::windowsOnAScaledScreen() {
    QVERIFY(qFuzzyCompare(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0));
    QCOMPARE(available().size(), QSize(960, 540));
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    QVERIFY2(placementFault(w.frameGeometry()).isEmpty(),
             qPrintable(placementFault(w.frameGeometry())));
    QVERIFY(w.menuBar()->mapToGlobal(QPoint(0, 0)).y() >= available().top());

    // バージョン情報 from the help menu, closed by Return (its OK).
    QRect about;
    onNextModal<TAboutBox>([&about](TAboutBox* box) {
        about = box->frameGeometry();
        QTest::keyClick(box, Qt::Key_Return);
    });
    ravelo::testing::chooseMenuItem(w, QStringLiteral("ヘルプ(&H)"),
                                    QStringLiteral("バージョン情報(&A)..."));
    QTRY_VERIFY(!about.isEmpty());
    QVERIFY2(placementFault(about).isEmpty(), qPrintable(placementFault(about)));

    // A print preview, by the preview button of step ⑥ (nothing generated): maximised, and the
    // size it has when it is not fits the screen as well.
    rec.defaultAnswer = Answer::No;
    QVERIFY(ravelo::testing::enterSteps12(w, QStringLiteral("Place"), false));
    QVERIFY(ravelo::testing::clickNextTo(w, 6));
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    struct Shown {
        bool exposed = false;
        bool maximized = false;
        QRect frame, normal;
    } preview;
    onNextModal<TForm_PR1>([&preview](TForm_PR1* f) {
        preview.exposed = QTest::qWaitForWindowExposed(f);
        preview.maximized = f->isMaximized();
        preview.frame = f->frameGeometry();
        preview.normal = f->normalGeometry();
        QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
    });
    QTest::mouseClick(page->SpdBtnPreVew, Qt::LeftButton);
    QVERIFY(preview.exposed);
    QVERIFY(preview.maximized);
    QVERIFY(available().contains(preview.frame));
    QVERIFY2(available().contains(preview.normal), qPrintable(placementFault(preview.normal)));
}

int main(int argc, char** argv) {
    // A 1920 x 1080 screen scaled by 2, where the tests run off-screen.
    QTemporaryDir screens;
    ravelo::testing::useOneOffscreenScreen(screens, 1920, 1080);
    if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QStringLiteral("offscreen")))
        qputenv("QT_SCALE_FACTOR", "2");
    RaveloApplication app(argc, argv);
    TestWindowPlace t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_window_place.moc"
