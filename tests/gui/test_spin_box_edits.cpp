// 印刷部数 of the print dialog (1 to 999) and ジョブ優先度 of the printer properties (1 to 100),
// edited as the user edits them: typed keys, what an input method commits, Ctrl+V, Shift+Insert,
// the menu's Paste and the middle button. An edit that makes no count the box takes is refused
// whole, as every number field of the program refuses one: the box shows its value from before the
// edit again, whole selected, with the tip saying why, and what the dialog then sends is that
// value. An edit it takes is sent as typed. The print service is the test's own: it lists one
// queue and takes nothing from the machine.
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolTip>
#include <QWindow>
#include <QtTest>

#include "gui/controls/number_keys.h"
#include "gui/output/job_printer.h"
#include "gui/output/print_dialog.h"
#include "gui/output/print_job.h"
#include "gui/output/printer_properties.h"
#include "gui/shell/application.h"
#include "support/context_menu.h"

using namespace ravelo;
using namespace ravelo::gui;

namespace {

// One queue, "office", the default; every question answered at once.
class OneQueue : public PrintService {
  public:
    OneQueue() { usePrintService(this); }
    ~OneQueue() override { usePrintService(nullptr); }
    QueueAnswer submit(const QString&, const QString&,
                       const QList<std::pair<QByteArray, QByteArray>>&,
                       const QByteArray&) override {
        return {};
    }
    QueueList listQueues(std::chrono::milliseconds) override {
        QueueList l;
        QueueEntry e;
        e.name = QStringLiteral("office");
        e.isDefault = true;
        e.state = 3;
        l.queues << e;
        return l;
    }
    QueueDetails queueDetails(const QString& queue, std::chrono::milliseconds) override {
        QueueDetails d;
        d.found = queue == QLatin1String("office");
        d.entry.name = queue;
        d.entry.state = 3;
        d.sides = {QStringLiteral("one-sided")};
        d.offer.queue = queue;
        d.offer.priority = 50;
        return d;
    }
};

QueueOffer offer() {
    QueueOffer o;
    o.queue = QStringLiteral("office");
    o.priority = 50;
    return o;
}

void clickButton(QWidget* d, const QString& text) {
    for (auto* b : d->findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == text && b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no button ") + text));
}

}  // namespace

class TestSpinBoxEdits : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() {
        setSelectionStandIn({});
        QToolTip::hideText();
    }
    void anEditIsRefusedWholeOrTakenAsTyped_data();
    void anEditIsRefusedWholeOrTakenAsTyped();
    void theBoxStepsAndTheValueStepsBackToIt();
};

void TestSpinBoxEdits::anEditIsRefusedWholeOrTakenAsTyped_data() {
    QTest::addColumn<QString>("box");  // "copies" (印刷部数) or "priority" (ジョブ優先度)
    QTest::addColumn<QString>("way");  // how it comes in
    QTest::addColumn<QString>("what");  // put in over the whole value selected
    QTest::addColumn<QString>("tip");   // the tip; empty when taken
    QTest::addColumn<int>("sent");      // the count the dialog then sends
    const QString copiesRange = QStringLiteral("1 ～ 999 の範囲で入力して下さい");
    const QString priorityRange = QStringLiteral("1 ～ 100 の範囲で入力して下さい");
    const QString notNumber = QStringLiteral("数字以外は入力できません");
    for (const char* way : {"keys", "ime", "Ctrl+V", "Shift+Insert", "menu", "middle"}) {
        const bool keys = QLatin1String(way) == QLatin1String("keys");
        auto row = [way](const char* what) -> QTestData& {
            return QTest::addRow("%s, %s", what, way);
        };
        // 印刷部数 shows 3 before the edit.
        row("印刷部数 1000") << "copies" << way << "1000" << copiesRange << 3;
        row("印刷部数 0") << "copies" << way << "0" << copiesRange << 3;
        row("印刷部数 -1") << "copies" << way << "-1"
                           << QStringLiteral("マイナスは入力できません (1～999)") << 3;
        row("印刷部数 12x") << "copies" << way << "12x" << notNumber << 3;
        row("印刷部数 5000") << "copies" << way << "5000" << copiesRange << 3;
        row("印刷部数 +5") << "copies" << way << "+5" << notNumber << 3;
        row("印刷部数 1.5") << "copies" << way << "1.5" << QStringLiteral("小数点は入力できません")
                            << 3;
        row("印刷部数 999") << "copies" << way << "999"
                            << "" << 999;
        row("印刷部数 1") << "copies" << way << "1"
                          << "" << 1;
        if (!keys) {
            row("印刷部数 １２") << "copies" << way << QStringLiteral("１２") << "" << 12;
            row("印刷部数 7 with blanks around") << "copies" << way << " 7\n"
                                                 << "" << 7;
            row("印刷部数 1 2") << "copies" << way << "1 2" << notNumber << 3;
        }
        // ジョブ優先度 shows 50 before the edit.
        row("ジョブ優先度 101") << "priority" << way << "101" << priorityRange << 50;
        row("ジョブ優先度 999") << "priority" << way << "999" << priorityRange << 50;
        row("ジョブ優先度 -5") << "priority" << way << "-5"
                               << QStringLiteral("マイナスは入力できません (1～100)") << 50;
        row("ジョブ優先度 0") << "priority" << way << "0" << priorityRange << 50;
        row("ジョブ優先度 9a") << "priority" << way << "9a" << notNumber << 50;
        row("ジョブ優先度 100") << "priority" << way << "100"
                                << "" << 100;
        row("ジョブ優先度 1") << "priority" << way << "1"
                              << "" << 1;
    }
}

void TestSpinBoxEdits::anEditIsRefusedWholeOrTakenAsTyped() {
    QFETCH(QString, box);
    QFETCH(QString, way);
    QFETCH(QString, what);
    QFETCH(QString, tip);
    QFETCH(int, sent);

    OneQueue service;
    JobPrinter printer;
    printer.setCopyCount(3);
    std::unique_ptr<QDialog> d;
    if (box == QLatin1String("copies")) {
        auto* p = new PrintDialog(&printer, PrintDestination{}, [](const std::string&) {});
        d.reset(p);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QTRY_VERIFY(p->queuesAnswered());
    } else {
        d = std::make_unique<PrinterProperties>(offer(), JobOptions{});
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    }
    auto* spin = d->findChild<QSpinBox*>(
        box == QLatin1String("copies") ? QStringLiteral("copies") : QStringLiteral("jobPriority"));
    QVERIFY(spin && spin->isVisible() && spin->isEnabled());
    auto* edit = spin->findChild<QLineEdit*>();
    QVERIFY(edit);
    const int before = box == QLatin1String("copies") ? 3 : 50;
    QCOMPARE(spin->value(), before);

    // The box entered by a click, its value whole selected.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(spin->hasFocus());
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), QString::number(before));
    QToolTip::hideText();

    if (way == QLatin1String("keys")) {
        QTest::keyClicks(spin, what);
    } else if (way == QLatin1String("ime")) {
        QInputMethodEvent commit;
        commit.setCommitString(what);
        QApplication::sendEvent(spin, &commit);
    } else if (way == QLatin1String("Ctrl+V")) {
        QApplication::clipboard()->setText(what);
        QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("Shift+Insert")) {
        QApplication::clipboard()->setText(what);
        QTest::keyClick(spin, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == QLatin1String("menu")) {
        QApplication::clipboard()->setText(what);
        QVERIFY(
            ravelo::testing::pick(ravelo::testing::openMenu(edit), QStringLiteral("edit-paste")));
    } else {
        setSelectionStandIn([what] { return std::optional<QString>(what); });
        QWindow* win = d->windowHandle();
        QTest::mouseClick(win, Qt::MiddleButton, {},
                          win->mapFromGlobal(edit->mapToGlobal(edit->rect().center())));
    }

    if (tip.isEmpty()) {
        QCOMPARE(spin->value(), sent);
        QCOMPARE(edit->text(), QString::number(sent));
        QVERIFY(!QToolTip::isVisible());
    } else {
        // Refused whole: the value from before the edit, whole selected, and the tip.
        QCOMPARE(edit->text(), QString::number(before));
        QCOMPARE(spin->value(), before);
        QCOMPARE(edit->selectedText(), QString::number(before));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        // A figure typed after it goes on with it, refused with the same tip.
        QToolTip::hideText();
        QTest::keyClick(spin, Qt::Key_7);
        QCOMPARE(edit->text(), QString::number(before));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
    }

    // What the dialog sends is what the box shows.
    if (box == QLatin1String("copies")) {
        clickButton(d.get(), QStringLiteral("印刷(P)"));
        QTRY_VERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(printer.copyCount(), sent);
    } else {
        clickButton(d.get(), QStringLiteral("OK"));
        QTRY_VERIFY(!d->isVisible());
        const JobOptions chosen = static_cast<PrinterProperties*>(d.get())->chosen();
        QByteArray priority;
        for (const auto& [name, value] : chosen)
            if (name == "job-priority") priority = value;
        QCOMPARE(priority, sent == 50 ? QByteArray() : QByteArray::number(sent));
    }
}

// The arrows and the up/down keys step the box as before; an edit refused after a step goes back to
// the value the step left, and Backspace is part of the edit it is typed in.
void TestSpinBoxEdits::theBoxStepsAndTheValueStepsBackToIt() {
    PrinterProperties d(offer(), JobOptions{});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* spin = d.findChild<QSpinBox*>(QStringLiteral("jobPriority"));
    QVERIFY(spin);
    auto* edit = spin->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(spin->hasFocus());
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->value(), 52);
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, "9");
    QCOMPARE(spin->value(), 9);
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClicks(spin, "1000");
    QCOMPARE(edit->text(), QStringLiteral("52"));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("1 ～ 100 の範囲で入力して下さい"));
    QTest::keyClick(spin, Qt::Key_Backspace);  // ends the keys refused
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, "75");
    QCOMPARE(spin->value(), 75);
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(spin->value(), 74);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestSpinBoxEdits t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_spin_box_edits.moc"
