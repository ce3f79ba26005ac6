// A key that a number field refuses is seen where it is typed, through the real main window: the
// outline fields of step ①, the penthouse of step ② and the buried service-entrance length of step
// ⑤ take whole numbers only, and a point, a minus or a digit too many shows a tip at the field
// saying why, and the keys typed after it go with it ("15.5" typed keeps 15, never 155). The tip
// stays in view while the user types on at a normal speed, until a few seconds have passed or the
// field is left, so it is read and the value looked at again.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "gui/controls/sa_num_edit.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;

class TestRefusedKeyTips : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown(QSize(798, 578))); }

    void cleanup() { stopProgram(); }

    void aRefusedKeyShowsWhyAtTheField_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");   // typed first
        QTest::addColumn<QString>("refused");  // the key refused
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("after");  // typed next
        QTest::addColumn<QString>("value");  // "entered": the value the field was entered with
        const QString point = QStringLiteral("小数点は入力できません");
        QTest::newRow("step 1: short side 15.5") << 1 << "Et_TanHen"
                                                 << "15"
                                                 << "." << point << "5"
                                                 << "entered";
        QTest::newRow("step 1: site area 1234.5") << 1 << "Et_sikiMen"
                                                  << "1234"
                                                  << "." << point << "5"
                                                  << "entered";
        QTest::newRow("step 1: a negative short side")
            << 1 << "Et_TanHen"
            << ""
            << "-" << QStringLiteral("マイナスは入力できません (3～200)") << "8"
            << "entered";
        // A value beyond the most of a field's range is refused whole as it is typed, with the
        // range, as every key refused is: the field shows the value it was entered with again,
        // never the figures typed before; one below its least waits for the field to be left.
        QTest::newRow("step 1: site area 95000")
            << 1 << "Et_sikiMen"
            << "9500"
            << "0" << QStringLiteral("20 ～ 90,000 の範囲で入力して下さい") << "0"
            << "entered";
        QTest::newRow("step 1: short side 950")
            << 1 << "Et_TanHen"
            << "95"
            << "0" << QStringLiteral("3 ～ 200 の範囲で入力して下さい") << ""
            << "entered";
        QTest::newRow("step 1: floors above ground 20")
            << 1 << "Et_Ukai"
            << "2"
            << "0" << QStringLiteral("1 ～ 15 の範囲で入力して下さい") << ""
            << "entered";
        QTest::newRow("step 1: legal floor area 31000")
            << 1 << "Et_HoMen"
            << "3100"
            << "0" << QStringLiteral("10 ～ 30,999 の範囲で入力して下さい") << ""
            << "entered";
        QTest::newRow("step 1: floors above ground, a third digit")
            << 1 << "Et_Ukai"
            << "12"
            << "3" << QStringLiteral("桁数が多すぎます") << ""
            << "entered";
        // The penthouse area is a whole number, as the floor totals and the file take it.
        QTest::newRow("step 2: penthouse 15.5") << 2 << "SaNumPH"
                                                << "15"
                                                << "." << point << "5"
                                                << "15";
        // A field of step ⑤ takes nothing below 0: the tip gives its range.
        QTest::newRow("step 5: a negative buried length")
            << 5 << "SaNumMai"
            << "1"
            << "-" << QStringLiteral("マイナスは入力できません (0～9,999)") << "8"
            << "entered";
        QTest::newRow("step 5: buried length 12.5") << 5 << "SaNumMai"
                                                    << "12"
                                                    << "." << point << "5"
                                                    << "entered";
    }

    void aRefusedKeyShowsWhyAtTheField() {
        QFETCH(int, step);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, refused);
        QFETCH(QString, tip);
        QFETCH(QString, after);
        QFETCH(QString, value);
        TMainForm& w = program->mainForm();
        if (step == 2) QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
        if (step == 5) {
            QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
            QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
            QVERIFY(ravelo::testing::clickNextTo(w, 5));
        }
        auto* e = w.findChild<TSaNumEdit*>(field);
        QVERIFY(e);
        for (QWidget* p = e->parentWidget(); p; p = p->parentWidget())
            if (auto* t = qobject_cast<QTabWidget*>(p)) ravelo::testing::clickTabHolding(t, e);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(e->isVisible());

        QTest::mouseClick(e, Qt::LeftButton);
        const QString entered = e->Text();
        if (value == QLatin1String("entered")) {
            QVERIFY(entered != before);
            value = entered;
        }
        for (int i = 0; i < 8; ++i) QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, before);
        QVERIFY(!QToolTip::isVisible());
        QTest::keyClicks(e, refused);
        QElapsedTimer shown;
        shown.start();
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        QCOMPARE(e->Text(), value);
        screenshot(QString::fromLatin1(QTest::currentDataTag()));
        QTest::keyClicks(e, after, Qt::NoModifier, 100);  // typed on at a normal speed
        QCOMPARE(e->Text(), value);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        // Then it goes by itself, after a few seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 10000);
        QVERIFY2(shown.elapsed() >= 2500, qPrintable(QString::number(shown.elapsed())));
    }

    // Leaving the field takes its tip away at once.
    void leavingTheFieldTakesTheTipAway() {
        TMainForm& w = program->mainForm();
        auto* e = w.findChild<TSaNumEdit*>(QStringLiteral("Et_TanHen"));
        QVERIFY(e);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClicks(e, QStringLiteral("15."));
        QVERIFY(QToolTip::isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!e->hasFocus());
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 1000);
    }

  private:
    // The window with the tip over it, for a look by eye (only when RAVELO_SHOTS names a
    // folder).
    void screenshot(const QString& name) {
        const QString dir = qEnvironmentVariable("RAVELO_SHOTS");
        if (dir.isEmpty()) return;
        TMainForm& w = program->mainForm();
        QImage shot = w.grab().toImage();
        QPainter p(&shot);
        for (QWidget* tip : QApplication::topLevelWidgets())
            if (tip->inherits("QTipLabel") && tip->isVisible())
                p.drawPixmap(tip->pos() - w.geometry().topLeft(), tip->grab());
        p.end();
        QDir().mkpath(dir);
        QString file = name;
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        shot.save(QStringLiteral("%1/tip_%2.png").arg(dir, file));
    }
};

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestRefusedKeyTips t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_refused_key_tips.moc"
