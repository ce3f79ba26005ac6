// The main window at the scale factor QT_SCALE_FACTOR of the run (the build runs it at 0.6, 0.75,
// 1, 1.25, 1.5 and 2, on one 1920 x 1200 screen): every step page, the materials page and step ⑥
// after an open show their step bar, captions, fields and grids laid out inside the window and
// drawn: each such control seen in the view has something drawn on it besides one flat colour. The
// printer properties are drawn whole.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegion>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/scrolled_frame.h"
#include "gui/output/printer_properties.h"
#include "support/program_fixture.h"
#include "support/shots.h"
#include "support/small_screen.h"
#include "support/steps_support.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

class TestScaledWindow : public QObject, public ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown()); }
    void cleanup() { stopProgram(); }
    void everyStepIsLaidOutAndDrawn();
    void stepSixAfterAnOpenIsLaidOutAndDrawn();
    void printerPropertiesAreCoveredWhole();

  private:
    // Checks the page shown (`what` names it): the step bar and the page's controls.
    void pageDrawn(const char* what);
};

namespace {

// The part of `w` the window shows (in the window's pixels), or an empty rectangle when some of it
// lies outside what holds it (scrolled out of the view).
QRect shownWhole(QWidget* w) {
    QWidget* window = w->window();
    const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
    QRect shown = at;
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        shown &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    shown &= window->rect();
    return shown == at ? at : QRect();
}

// Whether the image holds more than one colour within `r` (in the window's pixels, the image in
// device pixels of `ratio`).
bool drawnOn(const QImage& image, const QRect& r, qreal ratio) {
    const QRect px = QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio)
                         .toAlignedRect()
                         .intersected(image.rect());
    if (px.isEmpty()) return false;
    const QRgb first = image.pixel(px.topLeft());
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x)
            if (image.pixel(x, y) != first) return true;
    return false;
}

}  // namespace

void TestScaledWindow::pageDrawn(const char* what) {
    TMainForm& w = mainForm();
    QCoreApplication::processEvents();
    const QPixmap shot = w.grab();
    ravelo::test::saveShot(shot, QStringLiteral("scaled_%1_%2.png")
                                     .arg(QLatin1String(what))
                                     .arg(qEnvironmentVariable("QT_SCALE_FACTOR")));
    const QImage image = shot.toImage();
    const qreal ratio = shot.devicePixelRatio();
    // The whole window is in the shot.
    QCOMPARE(image.size(), (QSizeF(w.size()) * ratio).toSize());

    QList<QWidget*> controls;
    for (int step = 1; step <= 8; ++step)
        if (w.stepButton(step)->isVisible()) controls << w.stepButton(step);
    QWidget* page = w.findChild<QWidget*>(QStringLiteral("PageControl1"));
    QVERIFY(page);
    for (QWidget* c : page->findChildren<QWidget*>()) {
        if (!c->isVisible() || c->width() < 4 || c->height() < 4) continue;
        auto* label = qobject_cast<QLabel*>(c);
        if ((label && !label->text().trimmed().isEmpty()) || qobject_cast<QLineEdit*>(c) ||
            qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractButton*>(c) ||
            qobject_cast<QGroupBox*>(c) || qobject_cast<TMutiMOStringGrid*>(c))
            controls << c;
    }
    int seen = 0;
    for (QWidget* c : controls) {
        const QRect r = shownWhole(c);
        if (r.isEmpty()) continue;  // scrolled out of the view
        ++seen;
        QVERIFY2(drawnOn(image, r, ratio),
                 qPrintable(QStringLiteral("%1: %2 %3 at %4,%5 %6 x %7 not drawn")
                                .arg(QLatin1String(what),
                                     QLatin1String(c->metaObject()->className()), c->objectName())
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height())));
    }
    // The step bar and the page's own controls are seen.
    QVERIFY2(seen >= 10,
             qPrintable(QStringLiteral("%1: %2 seen").arg(QLatin1String(what)).arg(seen)));
}

// Steps ① to ⑥ by their next buttons (⑥ with its breakdown generated), then the materials page.
void TestScaledWindow::everyStepIsLaidOutAndDrawn() {
    TMainForm& w = mainForm();
    pageDrawn("step1");
    if (QTest::currentTestFailed()) return;
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    pageDrawn("step2");
    if (QTest::currentTestFailed()) return;
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QCOMPARE(shownStep(w), 3);
    pageDrawn("step3");
    if (QTest::currentTestFailed()) return;
    for (int step = 4; step <= 6; ++step) {
        QVERIFY(clickNextTo(w, step));
        if (step == 6)
            QVERIFY(QTest::qWaitFor([this] { return program->project().UchiPiFlag == 3; }));
        pageDrawn(QStringLiteral("step%1").arg(step).toLatin1().constData());
        if (QTest::currentTestFailed()) return;
    }
    QTest::mouseClick(w.stepButton(8), Qt::LeftButton);
    pageDrawn("materials");
}

// The housing sample with both breakdowns current (tests/fixtures/projects, saved by the build of
// fbe0547), opened by the file menu: step ⑥ shows its header and its grid.
void TestScaledWindow::stepSixAfterAnOpenIsLaidOutAndDrawn() {
    QTemporaryDir files;
    const QString fixtures = QStringLiteral(RAVELO_TEST_FIXTURES "/projects/");
    for (const char* name : {"housing_breakdowns_current.qvt", "housing_breakdowns_currentPL.cds",
                             "housing_breakdowns_currentDL.cds"})
        QVERIFY(QFile::copy(fixtures + name, files.path() + "/" + name));
    chooseFile(files.path() + QStringLiteral("/housing_breakdowns_current.qvt"));
    chooseMenuItem(mainForm(), QStringLiteral("ファイル(&F)"),
                   QStringLiteral("開く   (既存ﾌｧｲﾙ) (&O)..."));
    QTRY_VERIFY(!rec.messages.empty() &&
                rec.messages.back().starts_with("ファイルを、オープンしました。"));
    QTest::mouseClick(mainForm().stepButton(6), Qt::LeftButton);
    QCOMPARE(shownStep(mainForm()), 6);
    pageDrawn("opened_step6");
}

// The printer properties over the main window, each of their tabs shown: the parts that draw
// their own background cover the whole dialog, its margins and the row of the tabs beside them
// too (a display may leave a window's own background undrawn at a fractional scale, showing what
// lies behind).
void TestScaledWindow::printerPropertiesAreCoveredWhole() {
    QueueOffer offer;
    offer.queue = QStringLiteral("office");
    offer.banners = {QStringLiteral("none"), QStringLiteral("standard")};
    offer.options = queueOptionsOf(
        "*PPD-Adobe: \"4.3\"\n*OpenUI *InputSlot/Media Source: PickOne\n*DefaultInputSlot: Auto\n"
        "*InputSlot Auto/Auto: \"\"\n*InputSlot Manual/Manual: \"\"\n*CloseUI: *InputSlot\n");
    PrinterProperties d(offer, {}, &mainForm());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* tabs = d.findChild<QTabWidget*>(QStringLiteral("tabs"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);
        QCoreApplication::processEvents();
        ravelo::test::saveShot(d.grab(),
                               QStringLiteral("scaled_properties_%1_%2.png").arg(t).arg(scale));
        QRegion bare(d.rect());
        for (QWidget* w : d.findChildren<QWidget*>())
            if (w->isVisible() && w->autoFillBackground())
                bare -= QRect(w->mapTo(&d, QPoint(0, 0)), w->size());
        const QRect r = bare.boundingRect();
        QVERIFY2(bare.isEmpty(), qPrintable(QStringLiteral("tab %1 at %2: %3,%4 %5 x %6 bare")
                                                .arg(t)
                                                .arg(scale)
                                                .arg(r.x())
                                                .arg(r.y())
                                                .arg(r.width())
                                                .arg(r.height())));
    }
}

int main(int argc, char** argv) {
    const QByteArray scale =
        qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toLatin1();
    return runOnScreen<TestScaledWindow>(argc, argv, scale.constData(), 1920, 1200);
}

#include "test_scaled_window.moc"
