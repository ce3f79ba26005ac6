// The printer properties as the user drives them by keys and clicks: each job option and each PPD
// option chosen gives the name/value pair the job sends, a default gives none, conflicting PPD
// choices are marked and said on OK, キャンセル keeps what was chosen before, the page options are
// not offered, and the dialog shows every part small and large. The test program runs in Japan's
// time zone, so that a time to print is written out in UTC.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeView>
#include <QtTest>
#include <ctime>
#include <functional>
#include <future>

#include "gui/output/printer_properties.h"
#include "gui/shell/application.h"
#include "support/program_support.h"
#include "support/shots.h"
#include "support/small_screen.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

namespace {

// The PPD behind most of the tests. Its InputSlot, MediaType, Staple, Grayscale and OptionDuplexer
// are what pageOptionsAreNotOffered expects the view to offer, so its PageSize, PageRegion,
// Duplex, Collate, Orientation, NupPages, PageScaling and KMDuplex must stay left out. The
// constraints give three conflicts the tests drive: Label with Auto (both ways), Staple True with
// Label (one way, yet both options are expected marked), and Manual with A4.
const char* const kPpd =
    "*PPD-Adobe: \"4.3\"\n"
    "*LanguageEncoding: UTF-8\n"
    "*OpenGroup: Paper/用紙\n"
    "*OpenUI *PageSize/用紙サイズ: PickOne\n*DefaultPageSize: Letter\n"
    "*PageSize Letter/レター: \"\"\n*PageSize A4/A4: \"\"\n*PageSize B5/B5: \"\"\n"
    "*CloseUI: *PageSize\n"
    "*OpenUI *PageRegion/印刷範囲: PickOne\n*DefaultPageRegion: A4\n"
    "*PageRegion A4/A4: \"\"\n*CloseUI: *PageRegion\n"
    "*OpenUI *InputSlot/給紙方法: PickOne\n*DefaultInputSlot: Auto\n"
    "*InputSlot Auto/自動: \"\"\n*InputSlot Tray1/トレイ1: \"\"\n*InputSlot Manual/手差し: \"\"\n"
    "*CloseUI: *InputSlot\n"
    "*OpenUI *MediaType/用紙の種類: PickOne\n*DefaultMediaType: Plain\n"
    "*MediaType Plain/普通紙: \"\"\n*MediaType Label/ラベル紙: \"\"\n*CloseUI: *MediaType\n"
    "*CloseGroup: Paper\n"
    "*OpenGroup: Finishing/仕上げ\n"
    "*OpenUI *Duplex/両面: PickOne\n*DefaultDuplex: None\n"
    "*Duplex None/片面: \"\"\n*Duplex DuplexNoTumble/長辺綴じ: \"\"\n*CloseUI: *Duplex\n"
    "*OpenUI *Collate/部単位: Boolean\n*DefaultCollate: False\n"
    "*Collate True/する: \"\"\n*Collate False/しない: \"\"\n*CloseUI: *Collate\n"
    "*OpenUI *Orientation/向き: PickOne\n*DefaultOrientation: Portrait\n"
    "*Orientation Portrait/縦: \"\"\n*Orientation Landscape/横: \"\"\n*CloseUI: *Orientation\n"
    "*OpenUI *NupPages/割り付け: PickOne\n*DefaultNupPages: 1\n"
    "*NupPages 1/1: \"\"\n*NupPages 2/2: \"\"\n*CloseUI: *NupPages\n"
    "*OpenUI *PageScaling/拡大縮小: PickOne\n*DefaultPageScaling: 100\n"
    "*PageScaling 100/100%: \"\"\n*PageScaling 50/50%: \"\"\n*CloseUI: *PageScaling\n"
    "*OpenUI *Staple/ホチキス: Boolean\n*DefaultStaple: False\n"
    "*Staple True/する: \"\"\n*Staple False/しない: \"\"\n*CloseUI: *Staple\n"
    "*OpenUI *Grayscale/白黒: Boolean\n*DefaultGrayscale: False\n"
    "*Grayscale True/する: \"\"\n*Grayscale False/しない: \"\"\n*CloseUI: *Grayscale\n"
    "*OpenUI *KMDuplex/両面 (本体): PickOne\n*DefaultKMDuplex: Single\n"
    "*KMDuplex Single/片面: \"\"\n*KMDuplex Double/両面: \"\"\n*CloseUI: *KMDuplex\n"
    "*CloseGroup: Finishing\n"
    "*OpenGroup: InstallableOptions/オプション装置\n"
    "*OpenUI *OptionDuplexer/両面ユニット: Boolean\n*DefaultOptionDuplexer: False\n"
    "*OptionDuplexer True/装着: \"\"\n*OptionDuplexer False/未装着: \"\"\n"
    "*CloseUI: *OptionDuplexer\n"
    "*CloseGroup: InstallableOptions\n"
    "*UIConstraints: *MediaType Label *InputSlot Auto\n"
    "*UIConstraints: *InputSlot Auto *MediaType Label\n"
    "*UIConstraints: *Staple True *MediaType Label\n"
    // The job's paper, A4, is not the queue's default.
    "*UIConstraints: *InputSlot Manual *PageSize A4\n";

// The queue's PPD text `ppd` and its options, read away from the window's thread as the program
// reads them when it asks for the queue's details.
void withPpd(QueueOffer& o, const QByteArray& ppd) {
    // The PPD text is kept as given, and the options are read from it separately; the queue's PPD
    // is what the dialog reads its groups, captions and choices from.
    o.ppd = ppd;
    // get() blocks until the task ends, so the lambda's reference to `ppd` never outlives the
    // call, and the window's thread waits just as it would for the real read.
    o.options = std::async(std::launch::async, [&ppd] { return queueOptionsOf(ppd); }).get();
}

// `n` options in one group, each with two choices (Off, On), On forbidden with the next option's
// On both ways: as large as 4.7 MB for 30,000.
QByteArray manyOptions(int n) {
    // Every name written below is ASCII, so the Latin-1 encoding never changes a byte.
    QByteArray ppd = "*PPD-Adobe: \"4.3\"\n*LanguageEncoding: ISOLatin1\n*OpenGroup: General\n";
    for (int i = 0; i < n; ++i) {
        const QByteArray k = "Option" + QByteArray::number(i);
        // Each option is PickOne, with Off as its default, so only a change to On gives a
        // name/value pair.
        ppd += "*OpenUI *" + k + "/Option " + QByteArray::number(i) + ": PickOne\n*Default" + k +
               ": Off\n*" + k + " Off/Off: \"\"\n*" + k + " On/On: \"\"\n*CloseUI: *" + k + "\n";
    }
    ppd += "*CloseGroup: General\n";
    // There are n - 1 neighbouring pairs, so for 30 options there are 29 pairs and 58 constraint
    // lines, and a single option gets none. Option28 and Option29 are the last pair
    // manyOptionsAddNoWidgets sets to On together.
    for (int i = 0; i + 1 < n; ++i) {
        const QByteArray a = "*Option" + QByteArray::number(i),
                         b = "*Option" + QByteArray::number(i + 1);
        ppd += "*UIConstraints: " + a + " On " + b + " On\n";
        ppd += "*UIConstraints: " + b + " On " + a + " On\n";
    }
    return ppd;
}

// The queue most tests use. Its priority of 50 is the value a typed 50 must match to give no pair,
// and the one two presses of Up raise to 52. The four banners fill both banner lists in this
// order: none, standard, confidential, topsecret.
QueueOffer offer() {
    QueueOffer o;
    o.queue = QStringLiteral("office");
    o.banners = {QStringLiteral("none"), QStringLiteral("standard"), QStringLiteral("confidential"),
                 QStringLiteral("topsecret")};
    o.priority = 50;
    withPpd(o, kPpd);
    return o;
}

// Each option becomes "name=value" in the order JobOptions yields them, so every expected list in
// these tests fixes that order as well as the contents.
QStringList pairs(const JobOptions& options) {
    QStringList out;
    for (const auto& [name, value] : options)
        out << QString::fromUtf8(name) + QLatin1Char('=') + QString::fromUtf8(value);
    return out;
}

// Searches all descendants by object name. When nothing matches, the warning names the missing
// part in the log before the null pointer is returned.
template <class T>
T* part(QWidget& d, const char* name) {
    auto* w = d.findChild<T*>(QLatin1String(name));
    if (!w) qWarning("no %s", name);
    return w;
}

// Focus comes first, as it does when the user moves to the widget; then the key is clicked `count`
// times. For a combo box, each Down moves one item on and stops at the last.
void presses(QWidget* w, Qt::Key key, int count) {
    w->setFocus();
    for (int i = 0; i < count; ++i) QTest::keyClick(w, key);
}

// Typed as the user types: Latin keys one by one, Japanese committed by the input method.
void typeText(QWidget* w, const QString& text) {
    // For example, "設備部 12" commits 設, 備 and 部 as three input-method events, then sends space, 1
    // and 2 as key clicks. Each non-ASCII character is committed on its own.
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(w, ch.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QCoreApplication::sendEvent(w, &commit);
        }
    }
}

// Clicks the first push button whose text matches exactly, so a label such as "OK" must be unique
// in the dialog.
void clickButton(QWidget& d, const QString& text) {
    for (auto* b : d.findChildren<QPushButton*>())
        if (b->text() == text) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no button ") + text));
}

// Several tabs with the same text leave the last of them current; no match leaves the current tab
// as it was.
void openTab(PrinterProperties& d, const QString& text) {
    auto* tabs = part<QTabWidget>(d, "tabs");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == text) tabs->setCurrentIndex(i);
}

// The view of the PPD's options on 詳細設定.
QTreeView* optionsView(QWidget& d) {
    // Null when the dialog has no PPD options to show, as with a queue without a PPD or with one
    // too large to read.
    return d.findChild<QTreeView*>(QStringLiteral("ppdOptions"));
}

// The row of the PPD option `keyword` in the view, at `column` (0 its caption, 1 its choice).
QModelIndex optionRow(QWidget& d, const QString& keyword, int column) {
    // The model has two levels: group rows at the top, and under each group its options. Column 0
    // of an option row carries the option's keyword under Qt::UserRole.
    QTreeView* view = optionsView(d);
    if (!view) return {};
    const QAbstractItemModel* m = view->model();
    for (int g = 0; g < m->rowCount(); ++g) {
        const QModelIndex group = m->index(g, 0);
        for (int r = 0; r < m->rowCount(group); ++r)
            if (m->index(r, 0, group).data(Qt::UserRole).toString() == keyword)
                return m->index(r, column, group);
    }
    return {};
}

// The keywords of the options the view offers, group by group.
QStringList offeredOptions(QWidget& d) {
    // Only option rows are collected, not the group rows themselves, and the view's order is kept
    // so that callers can sort when order does not matter.
    QStringList out;
    QTreeView* view = optionsView(d);
    if (!view) return out;
    const QAbstractItemModel* m = view->model();
    for (int g = 0; g < m->rowCount(); ++g)
        for (int r = 0; r < m->rowCount(m->index(g, 0)); ++r)
            out << m->index(r, 0, m->index(g, 0)).data(Qt::UserRole).toString();
    return out;
}

// The drop list of the choices of the PPD option `keyword` as the user opens it: 詳細設定, the view
// scrolled to the option, a click on its choice (F2 when it is the current one already). Null when
// the option is not offered.
QComboBox* choiceBox(QWidget& d, const char* keyword) {
    // Switching to 詳細設定 first makes the view visible, so its editors can open and the isVisible()
    // tests below mean something.
    auto* tabs = d.findChild<QTabWidget*>(QStringLiteral("tabs"));
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->tabText(i) == QStringLiteral("詳細設定")) tabs->setCurrentIndex(i);
    const QString name = QStringLiteral("ppd_") + QLatin1String(keyword);
    // Drop lists the view closed are only scheduled for deletion. Deleting them now keeps a closed
    // box with the same object name from being returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A drop list already open for this option is reused rather than opened a second time.
    for (auto* box : d.findChildren<QComboBox*>(name))
        if (box->isVisible()) return box;
    const QModelIndex at = optionRow(d, QLatin1String(keyword), 1);
    if (!at.isValid()) return nullptr;
    QTreeView* view = optionsView(d);
    view->scrollTo(at);
    if (view->currentIndex() == at) {
        // Already the current choice (its list closed): F2 opens it.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F2);
    } else {
        // Clicking the centre of the choice cell opens its drop list, and the row becomes current.
        // Because of that, a second call for the same option goes through the F2 branch.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    }
    // Searched again after the click or F2, because the drop list only exists once the view has
    // opened it.
    for (auto* box : d.findChildren<QComboBox*>(name))
        if (box->isVisible()) return box;
    qWarning("no drop list %s", keyword);
    return nullptr;
}

// The options the view marks as in conflict ("conflict_<keyword>"), sorted.
QStringList markedOptions(QWidget& d) {
    // Only column 1 of each option row is checked, and its decoration is what counts as the mark.
    // The keyword is read from Qt::UserRole on that same cell.
    QStringList out;
    QTreeView* view = optionsView(d);
    if (!view) return out;
    const QAbstractItemModel* m = view->model();
    for (int g = 0; g < m->rowCount(); ++g)
        for (int r = 0; r < m->rowCount(m->index(g, 0)); ++r) {
            const QModelIndex at = m->index(r, 1, m->index(g, 0));
            if (at.data(Qt::DecorationRole).isNull()) continue;
            const QString keyword = at.data(Qt::UserRole).toString();
            // Marked, and said as the mouse rests on it.
            if (at.data(Qt::ToolTipRole).toString() !=
                QStringLiteral("矛盾する設定があります｡ 直してください｡"))
                out << QStringLiteral("no tip ") + keyword;
            out << QStringLiteral("conflict_") + keyword;
        }
    // Sorting makes comparisons independent of where the options sit in the view;
    // "conflict_InputSlot" sorts before "conflict_MediaType".
    out.sort();
    return out;
}

// The next message box: its title and text noted, answered by a click on `answer`.
void answerNextQuestion(QStringList& said, const QString& answer) {
    // Set up before the click that raises the box: the box is modal, so that click does not return
    // while the box is open.
    onNextModal<QMessageBox>([&said, answer](QMessageBox* box) {
        said << box->windowTitle() << box->text();
        for (auto* b : box->buttons())
            if (b->text() == answer) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        // With no matching button, the missing answer is noted so the caller's comparison of what
        // was said fails. rejecting the box closes it so the test can go on.
        said << QStringLiteral("no button ") + answer;
        box->reject();
    });
}

}  // namespace

// Each test builds its own dialog from offer() or a changed copy, works it through keys, clicks
// and input-method commits, and checks chosen(), the widgets and the view's model.
class TestPrinterProperties : public QObject {
    Q_OBJECT
  private slots:
    void jobOptionsGiveTheirPairs();
    void ppdOptionGivesItsPairAndItsDefaultNone();
    void ppdOptionsTakeKeys();
    void conflictsAreMarkedAndSaidOnOk();
    void cancelKeepsWhatWasChosenBefore();
    void pageOptionsAreNotOffered();
    void namesWhatItKnowsInJapanese();
    void queueWithoutBannersOrPpd();
    void aPpdTooLargeIsSaidAndTheJobOptionsStay();
    void manyOptionsAddNoWidgets();
    void showsEveryPartSmallAndLarge();
};

// Table-driven: each case gets a fresh dialog with nothing chosen before, performs its action,
// presses OK, and must find exactly the expected pairs.
void TestPrinterProperties::jobOptionsGiveTheirPairs() {
    struct Case {
        const char* what;
        std::function<void(PrinterProperties&)> act;
        QStringList expected;
    };
    // The hold list starts at すぐに印刷, so 1 to 6 presses of Down give 待機 through 週末, and End gives
    // 指定時刻, the last item.
    auto holdBy = [](int downs) {
        return [downs](PrinterProperties& d) {
            presses(part<QComboBox>(d, "jobHold"), Qt::Key_Down, downs);
        };
    };
    // Ctrl+A selects what the field holds (50 in jobPriority) so the typed text replaces it. The
    // click first gives the field focus, as the user would.
    auto typeInto = [](const char* name, const char* text) {
        return [name, text](PrinterProperties& d) {
            auto* w = part<QWidget>(d, name);
            QTest::mouseClick(w, Qt::LeftButton);
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            typeText(w, QString::fromUtf8(text));
        };
    };
    // A default gives no pair: すぐに印刷, a blank billing text, a priority equal to the queue's 50,
    // and banner lists left at none. Values the field refuses (999, 0) also give none.
    const Case cases[] = {
        {"nothing", [](PrinterProperties&) {}, {}},
        {"待機", holdBy(1), {"job-hold-until=indefinite"}},
        {"昼間", holdBy(2), {"job-hold-until=day-time"}},
        {"夜間", holdBy(3), {"job-hold-until=night"}},
        {"第2直", holdBy(4), {"job-hold-until=second-shift"}},
        {"第3直", holdBy(5), {"job-hold-until=third-shift"}},
        {"週末", holdBy(6), {"job-hold-until=weekend"}},
        {"すぐに印刷 again",
         [](PrinterProperties& d) {
             // Down 3 reaches 夜間, and Home returns to すぐに印刷, so what counts is the final choice,
             // not any passed through.
             presses(part<QComboBox>(d, "jobHold"), Qt::Key_Down, 3);
             presses(part<QComboBox>(d, "jobHold"), Qt::Key_Home, 1);
         },
         {}},
        {"指定時刻 09:30 in Japan",
         [](PrinterProperties& d) {
             // Tab must land on the time field, which is only enabled once 指定時刻 is chosen. The
             // 09:30 typed is local to Tokyo (UTC+9), so the pair holds 00:30:00 in UTC.
             presses(part<QComboBox>(d, "jobHold"), Qt::Key_End, 1);
             QTest::keyClick(part<QComboBox>(d, "jobHold"), Qt::Key_Tab);
             auto* time = part<QTimeEdit>(d, "jobHoldTime");
             QVERIFY(time->hasFocus());
             typeText(time, QStringLiteral("0930"));
         },
         {"job-hold-until=00:30:00"}},
        {"課金情報", typeInto("jobBilling", "設備部 12"), {"job-billing=設備部 12"}},
        {"課金情報 blank", typeInto("jobBilling", "   "), {}},
        {"ジョブ優先度", typeInto("jobPriority", "80"), {"job-priority=80"}},
        {"ジョブ優先度 default", typeInto("jobPriority", "50"), {}},
        {"ジョブ優先度 over 100, refused whole", typeInto("jobPriority", "999"), {}},
        {"ジョブ優先度 0, below the least", typeInto("jobPriority", "0"), {}},
        {"開始バナー",
         [](PrinterProperties& d) { presses(part<QComboBox>(d, "bannerStart"), Qt::Key_Down, 1); },
         {"job-sheets=standard,none"}},
        {"終了バナー",
         [](PrinterProperties& d) { presses(part<QComboBox>(d, "bannerEnd"), Qt::Key_Down, 3); },
         {"job-sheets=none,topsecret"}},
        {"all of them",
         [&](PrinterProperties& d) {
             holdBy(1)(d);
             typeInto("jobBilling", "A-1")(d);
             typeInto("jobPriority", "1")(d);
             // Down 2 on the start list gives confidential and Down 1 on the end list gives
             // standard, joined as "start,end" in one job-sheets pair.
             presses(part<QComboBox>(d, "bannerStart"), Qt::Key_Down, 2);
             presses(part<QComboBox>(d, "bannerEnd"), Qt::Key_Down, 1);
         },
         {"job-hold-until=indefinite", "job-billing=A-1", "job-priority=1",
          "job-sheets=confidential,standard"}},
    };
    // A new dialog per case keeps one case's choices from leaking into the next.
    for (const Case& c : cases) {
        PrinterProperties d(offer(), {});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        c.act(d);
        clickButton(d, QStringLiteral("OK"));
        // After OK the dialog must be hidden and accepted before its pairs are compared.
        QVERIFY2(!d.isVisible(), c.what);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // On a mismatch, the actual pairs are printed beside the case's name.
        if (pairs(d.chosen()) != c.expected)
            QFAIL(qPrintable(QString::fromUtf8(c.what) + QStringLiteral(": ") +
                             pairs(d.chosen()).join(QLatin1Char(' '))));
    }
}

// One PPD option from its default to a new choice and back. Any option at its default, including
// one returned to it, gives no pair.
void TestPrinterProperties::ppdOptionGivesItsPairAndItsDefaultNone() {
    PrinterProperties d(offer(), {});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    openTab(d, QStringLiteral("詳細設定"));
    // Column 0 holds the caption, its parent row holds the group's title, and column 1 holds the
    // current choice, here the default 自動.
    const QModelIndex caption = optionRow(d, QStringLiteral("InputSlot"), 0);
    QCOMPARE(caption.data().toString(), QStringLiteral("給紙方法"));
    QCOMPARE(caption.parent().data().toString(), QStringLiteral("用紙"));
    QCOMPARE(optionRow(d, QStringLiteral("InputSlot"), 1).data().toString(),
             QStringLiteral("自動"));
    auto* slot = choiceBox(d, "InputSlot");
    QVERIFY(slot && slot->isVisible());
    QCOMPARE(slot->currentText(), QStringLiteral("自動"));
    // choiceBox returns the same open list, and Down 2 moves 自動 → トレイ1 → 手差し, which gives
    // InputSlot=Manual.
    presses(choiceBox(d, "InputSlot"), Qt::Key_Down, 2);
    QCOMPARE(slot->currentText(), QStringLiteral("手差し"));
    QCOMPARE(pairs(d.chosen()), QStringList{"InputSlot=Manual"});
    // Another option's choice taken: the first shows what was chosen.
    presses(choiceBox(d, "MediaType"), Qt::Key_Down, 1);
    QCOMPARE(optionRow(d, QStringLiteral("InputSlot"), 1).data().toString(),
             QStringLiteral("手差し"));
    // Up puts MediaType back on 普通紙, its default, so it gives no pair.
    presses(choiceBox(d, "MediaType"), Qt::Key_Up, 1);
    slot = choiceBox(d, "InputSlot");
    QCOMPARE(slot->currentText(), QStringLiteral("手差し"));
    presses(choiceBox(d, "Staple"), Qt::Key_Down, 1);  // しない -> none
    // する is listed first, so Up from the default しない gives Grayscale=True.
    presses(choiceBox(d, "Grayscale"), Qt::Key_Up, 1);
    QCOMPARE(pairs(d.chosen()), (QStringList{"InputSlot=Manual", "Grayscale=True"}));
    // Both options return to their defaults, so after OK there are no pairs at all.
    presses(choiceBox(d, "InputSlot"), Qt::Key_Home, 1);
    presses(choiceBox(d, "Grayscale"), Qt::Key_Down, 1);
    clickButton(d, QStringLiteral("OK"));
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(pairs(d.chosen()), QStringList());
}

// 詳細設定 by keys alone: arrows to an option open its drop list, arrows then change its choice,
// Tab goes on to the next option's.
void TestPrinterProperties::ppdOptionsTakeKeys() {
    // The PPD's defaults are Auto and Plain, so each Down below moves one choice on, giving Tray1
    // and then Label.
    PrinterProperties d(offer(), {});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    openTab(d, QStringLiteral("詳細設定"));
    QTreeView* view = optionsView(d);
    view->setFocus();
    // The view comes to its first row (用紙, the group) as it takes the focus.
    QTest::keyClick(view, Qt::Key_Down);  // 給紙方法
    // Moving onto an option row must open its drop list and give it the focus; the list is found
    // through the application's focus, not by name.
    QWidget* slot = QApplication::focusWidget();
    QVERIFY(slot);
    QCOMPARE(slot->objectName(), QStringLiteral("ppd_InputSlot"));
    QTest::keyClick(slot, Qt::Key_Down);
    QCOMPARE(pairs(d.chosen()), QStringList{"InputSlot=Tray1"});
    // Tab from one option's list must move to the next option's list within the view, here
    // MediaType under the same group.
    QTest::keyClick(slot, Qt::Key_Tab);
    QWidget* media = QApplication::focusWidget();
    QVERIFY(media);
    QCOMPARE(media->objectName(), QStringLiteral("ppd_MediaType"));
    QTest::keyClick(media, Qt::Key_Down);
    // Tray1 has no constraint with Label, so both pairs are given without a conflict.
    QCOMPARE(pairs(d.chosen()), (QStringList{"InputSlot=Tray1", "MediaType=Label"}));
    QCOMPARE(optionRow(d, QStringLiteral("InputSlot"), 1).data().toString(),
             QStringLiteral("トレイ1"));
}

// Conflicts appear as marks and a label while choices are made, and OK asks before closing. はい
// keeps the dialog open, and いいえ accepts the conflicting choices as chosen.
void TestPrinterProperties::conflictsAreMarkedAndSaidOnOk() {
    PrinterProperties d(offer(), {});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    openTab(d, QStringLiteral("詳細設定"));
    auto marked = [&d] { return markedOptions(d); };
    auto* said = part<QLabel>(d, "ppdConflicts");
    // The defaults, Auto and Plain, do not conflict, so nothing is marked and the label is hidden.
    QCOMPARE(marked(), QStringList());
    QVERIFY(!said->isVisible());

    // 手差し cannot take the job's A4 paper.
    presses(choiceBox(d, "InputSlot"), Qt::Key_End, 1);
    // Only InputSlot is marked, because the other side of its constraint, PageSize, is not
    // offered.
    QCOMPARE(marked(), QStringList{"conflict_InputSlot"});
    QVERIFY(said->isVisible());
    presses(choiceBox(d, "InputSlot"), Qt::Key_Home, 1);

    // Label with Auto is forbidden both ways, so both options are marked.
    presses(choiceBox(d, "MediaType"), Qt::Key_Down, 1);  // ラベル紙 with 自動
    QCOMPARE(marked(), (QStringList{"conflict_InputSlot", "conflict_MediaType"}));
    QVERIFY(said->isVisible());
    QCOMPARE(said->text(), QStringLiteral("矛盾する設定があります｡ 直してください｡"));

    // はい: the dialog stays, on the first conflicting option.
    QStringList asked;
    answerNextQuestion(asked, QStringLiteral("はい(&Y)"));
    // OK is pressed from the other tab so that the test shows the dialog brings the user back to
    // 詳細設定.
    openTab(d, QStringLiteral("ジョブオプション"));
    clickButton(d, QStringLiteral("OK"));
    QCOMPARE(asked, (QStringList{"詳細設定の矛盾", "詳細設定に矛盾があります｡ 直しますか?"}));
    QVERIFY(d.isVisible());
    // Polled, because focus reaches the option's list only after the box has closed and events
    // have run. On failure, the focused widget's name and class are shown.
    QTRY_VERIFY2(d.focusWidget() &&
                     d.focusWidget()->objectName() == QStringLiteral("ppd_InputSlot") &&
                     d.focusWidget()->isVisible(),
                 qPrintable(QApplication::focusWidget()
                                ? QApplication::focusWidget()->objectName() +
                                      QApplication::focusWidget()->metaObject()->className()
                                : QStringLiteral("none")));

    // Mended: no more marks, and OK closes without asking.
    presses(choiceBox(d, "InputSlot"), Qt::Key_Down, 1);
    QCOMPARE(marked(), QStringList());
    QVERIFY(!said->isVisible());
    // Staple True with Label comes from a one-way constraint, yet both options are expected
    // marked.
    presses(choiceBox(d, "Staple"), Qt::Key_Up, 1);  // ホチキス with ラベル紙
    QCOMPARE(marked(), (QStringList{"conflict_MediaType", "conflict_Staple"}));

    // いいえ: kept as chosen.
    asked.clear();
    answerNextQuestion(asked, QStringLiteral("いいえ(&N)"));
    clickButton(d, QStringLiteral("OK"));
    QCOMPARE(asked, (QStringList{"詳細設定の矛盾", "詳細設定に矛盾があります｡ 直しますか?"}));
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // いいえ keeps the conflicting choices, and all three become pairs.
    QCOMPARE(pairs(d.chosen()), (QStringList{"InputSlot=Tray1", "MediaType=Label", "Staple=True"}));
}

// The options chosen before are shown, changed, then cancelled twice, by the button and by Escape.
// Each time, chosen() must still give them in the same order and values.
void TestPrinterProperties::cancelKeepsWhatWasChosenBefore() {
    const JobOptions before{{"job-hold-until", "00:30:00"},
                            {"job-billing", "設備部"},
                            {"job-priority", "80"},
                            {"job-sheets", "standard,topsecret"},
                            {"InputSlot", "Manual"}};
    PrinterProperties d(offer(), before);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // What was chosen is shown.
    QCOMPARE(part<QComboBox>(d, "jobHold")->currentText(), QStringLiteral("指定時刻"));
    // 00:30:00 UTC is shown as 09:30 local time in Tokyo, and the time field is enabled because
    // the hold list shows 指定時刻.
    QCOMPARE(part<QTimeEdit>(d, "jobHoldTime")->time(), QTime(9, 30));
    QVERIFY(part<QTimeEdit>(d, "jobHoldTime")->isEnabled());
    QCOMPARE(part<QLineEdit>(d, "jobBilling")->text(), QStringLiteral("設備部"));
    QCOMPARE(part<QSpinBox>(d, "jobPriority")->value(), 80);
    // The banner names are shown translated: standard as 標準 and topsecret as 最高機密.
    QCOMPARE(part<QComboBox>(d, "bannerStart")->currentText(), QStringLiteral("標準"));
    QCOMPARE(part<QComboBox>(d, "bannerEnd")->currentText(), QStringLiteral("最高機密"));
    QCOMPARE(choiceBox(d, "InputSlot")->currentText(), QStringLiteral("手差し"));

    // Home gives すぐに印刷, which disables the time field.
    presses(part<QComboBox>(d, "jobHold"), Qt::Key_Home, 1);
    QVERIFY(!part<QTimeEdit>(d, "jobHoldTime")->isEnabled());
    typeText(part<QLineEdit>(d, "jobBilling"), QStringLiteral("X"));
    presses(part<QComboBox>(d, "bannerEnd"), Qt::Key_Home, 1);
    openTab(d, QStringLiteral("詳細設定"));
    presses(choiceBox(d, "InputSlot"), Qt::Key_Home, 1);
    clickButton(d, QStringLiteral("キャンセル"));
    QCOMPARE(d.result(), int(QDialog::Rejected));
    // Identical to `before`, because キャンセル restores the choices from before the dialog was opened.
    const QStringList expected{"job-hold-until=00:30:00", "job-billing=設備部", "job-priority=80",
                               "job-sheets=standard,topsecret", "InputSlot=Manual"};
    QCOMPARE(pairs(d.chosen()), expected);

    // Shown again, it shows them again; Escape cancels as well.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(choiceBox(d, "InputSlot")->currentText(), QStringLiteral("手差し"));
    presses(choiceBox(d, "InputSlot"), Qt::Key_Home, 1);
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QCOMPARE(pairs(d.chosen()), expected);
}

// Page options and options the queue lacks are left out of both chosen() and the view. An
// installable option is offered and chosen like any other.
void TestPrinterProperties::pageOptionsAreNotOffered() {
    // Page options given are left out, as are options the queue does not have.
    PrinterProperties d(offer(), {{"PageSize", "B5"},
                                  {"Duplex", "DuplexNoTumble"},
                                  {"Orientation", "Landscape"},
                                  {"Resolution", "600dpi"}});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* tabs = part<QTabWidget>(d, "tabs");
    QStringList tabTexts;
    for (int i = 0; i < tabs->count(); ++i) tabTexts << tabs->tabText(i);
    // No tab is added for page options: there is only the job tab and 詳細設定.
    QCOMPARE(tabTexts, (QStringList{"ジョブオプション", "詳細設定"}));
    QStringList offered = offeredOptions(d);
    offered.sort();
    // Sorted, because only which options are offered is checked here, not their order.
    QCOMPARE(offered,
             (QStringList{"Grayscale", "InputSlot", "MediaType", "OptionDuplexer", "Staple"}));
    QCOMPARE(pairs(d.chosen()), QStringList());
    // An installable option says what the printer has: shown in its group, as any other.
    QCOMPARE(optionRow(d, QStringLiteral("OptionDuplexer"), 0).parent().data().toString(),
             QStringLiteral("オプション装置"));
    auto* duplexer = choiceBox(d, "OptionDuplexer");
    QVERIFY(duplexer && duplexer->isVisible());
    // 装着 (True) is listed first, so Home moves away from the default 未装着 and gives a pair.
    presses(duplexer, Qt::Key_Home, 1);
    QCOMPARE(duplexer->currentText(), QStringLiteral("装着"));
    QCOMPARE(pairs(d.chosen()), QStringList{"OptionDuplexer=True"});
}

// The 詳細設定 tab as the user reads it: each group's title, then each option's caption and its
// choices ("給紙方法: 自動 | 手差し").
QStringList advancedTab(PrinterProperties& d) {
    QStringList out;
    QTreeView* view = optionsView(d);
    if (!view) return out;
    const QAbstractItemModel* m = view->model();
    for (int g = 0; g < m->rowCount(); ++g) {
        const QModelIndex group = m->index(g, 0);
        out << group.data().toString();
        for (int r = 0; r < m->rowCount(group); ++r) {
            const QModelIndex caption = m->index(r, 0, group);
            // qPrintable's buffer lives to the end of this full expression, which is as long as
            // choiceBox needs the keyword.
            QComboBox* box = choiceBox(d, qPrintable(caption.data(Qt::UserRole).toString()));
            if (!box) continue;
            QStringList choices;
            for (int i = 0; i < box->count(); ++i) choices << box->itemText(i);
            out << caption.data().toString() + QStringLiteral(": ") +
                       choices.join(QStringLiteral(" | "));
        }
    }
    return out;
}

// What the program knows it names in Japanese: the standard groups, options and choices of a
// PPD written in English, and the banners print services commonly offer; what it does not know
// keeps the driver's own words, and a PPD written in Japanese, or with its own translations into
// Japanese, keeps its own.
void TestPrinterProperties::namesWhatItKnowsInJapanese() {
    // A PPD in English. Its known keywords, captions and choices are expected in Japanese, and
    // what the program does not know is expected as the driver wrote it.
    const char* const english =
        "*PPD-Adobe: \"4.3\"\n*LanguageEncoding: ISOLatin1\n*LanguageVersion: English\n"
        "*OpenGroup: General/General\n"
        "*OpenUI *ColorModel/Color Mode: PickOne\n*DefaultColorModel: RGB\n"
        "*ColorModel Gray/Grayscale: \"\"\n*ColorModel RGB/Color: \"\"\n*CloseUI: *ColorModel\n"
        "*OpenUI *Resolution/Resolution: PickOne\n*DefaultResolution: 600dpi\n"
        "*Resolution 300dpi/300 DPI: \"\"\n*Resolution 600dpi/600 DPI: \"\"\n"
        "*Resolution 1200x600dpi/1200x600 DPI: \"\"\n*Resolution Best/Best: \"\"\n"
        "*CloseUI: *Resolution\n"
        "*OpenUI *InputSlot/Media Source: PickOne\n*DefaultInputSlot: Auto\n"
        "*InputSlot Auto/Automatically Select: \"\"\n*InputSlot Manual/Manual Feed: \"\"\n"
        "*InputSlot Upper/Tray 1: \"\"\n*InputSlot Tray3/Bottom Drawer: \"\"\n"
        "*CloseUI: *InputSlot\n"
        "*OpenUI *MediaType/Media Type: PickOne\n*DefaultMediaType: Plain\n"
        "*MediaType Plain/Plain Paper: \"\"\n*MediaType Glossy/Glossy Paper: \"\"\n"
        "*MediaType Vellum/Vellum: \"\"\n*MediaType Label/Labels: \"\"\n"
        "*MediaType Labels/Labels (Thick): \"\"\n*CloseUI: *MediaType\n"
        "*OpenUI *EconoMode/EconoMode: Boolean\n*DefaultEconoMode: False\n"
        "*EconoMode True/On: \"\"\n*EconoMode False/Off: \"\"\n*CloseUI: *EconoMode\n"
        "*CloseGroup: General\n"
        "*OpenGroup: Finishing/Finishing\n"
        "*OpenUI *Duplex/2-Sided Printing: PickOne\n*DefaultDuplex: None\n"
        "*Duplex None/Off: \"\"\n*Duplex DuplexNoTumble/Long Edge: \"\"\n*CloseUI: *Duplex\n"
        "*OpenUI *StapleLocation/Staple: PickOne\n*DefaultStapleLocation: None\n"
        "*StapleLocation None/None: \"\"\n*StapleLocation UpperLeft/Upper Left: \"\"\n"
        "*CloseUI: *StapleLocation\n"
        "*OpenUI *OutputOrder/Output Order: PickOne\n*DefaultOutputOrder: Normal\n"
        "*OutputOrder Normal/Normal: \"\"\n*OutputOrder Reverse/Reverse: \"\"\n"
        "*CloseUI: *OutputOrder\n"
        "*OpenUI *Jog/Offset Stacking: PickOne\n*DefaultJog: None\n"
        "*Jog None/Off: \"\"\n*Jog EndOfSet/Each Copy: \"\"\n*CloseUI: *Jog\n"
        "*OpenUI *Fold/Fold: Boolean\n*DefaultFold: False\n"
        "*Fold True/Yes: \"\"\n*Fold False/No: \"\"\n*CloseUI: *Fold\n"
        "*OpenUI *Smoothing/Smoothing: Boolean\n*DefaultSmoothing: True\n"
        "*Smoothing True/On: \"\"\n*Smoothing False/Off: \"\"\n*CloseUI: *Smoothing\n"
        "*OpenUI *MediaColor/Media Color: PickOne\n*DefaultMediaColor: White\n"
        "*MediaColor White/White: \"\"\n*MediaColor Blue/Blue: \"\"\n"
        "*MediaColor Lavender/Lavender: \"\"\n*CloseUI: *MediaColor\n"
        "*OpenUI *MediaWeight/Media Weight: PickOne\n*DefaultMediaWeight: 75\n"
        "*MediaWeight 75/75 g/m2: \"\"\n*MediaWeight 120/120 g/m2: \"\"\n"
        "*CloseUI: *MediaWeight\n"
        "*CloseGroup: Finishing\n"
        "*OpenGroup: InstallableOptions/Installable Options\n"
        "*OpenUI *OptionDuplexer/Duplex Unit: Boolean\n*DefaultOptionDuplexer: False\n"
        "*OptionDuplexer True/Installed: \"\"\n*OptionDuplexer False/Not Installed: \"\"\n"
        "*CloseUI: *OptionDuplexer\n"
        "*OpenUI *InstalledMemory/Printer Memory: PickOne\n*DefaultInstalledMemory: 64MB\n"
        "*InstalledMemory 64MB/64 MB: \"\"\n*InstalledMemory 256MB/256 MB: \"\"\n"
        "*CloseUI: *InstalledMemory\n*CloseGroup: InstallableOptions\n";
    // A driver's own Japanese: its translations into Japanese (those for Japan first) take the
    // place of its English; what it does not translate is named as in an English PPD.
    const char* const translated =
        "*PPD-Adobe: \"4.3\"\n*LanguageEncoding: ISOLatin1\n*LanguageVersion: English\n"
        "*cupsLanguages: \"ja de\"\n"
        "*OpenGroup: Finishing/Finishing\n"
        "*OpenUI *OutputOrder/Output Order: PickOne\n*DefaultOutputOrder: Normal\n"
        "*OutputOrder Normal/Normal: \"\"\n*OutputOrder Reverse/Reverse: \"\"\n"
        "*CloseUI: *OutputOrder\n"
        "*OpenUI *AcmeFinish/Finisher Mode: PickOne\n*DefaultAcmeFinish: Eco\n"
        "*AcmeFinish Eco/Economy: \"\"\n*AcmeFinish Fast/Fast: \"\"\n"
        "*AcmeFinish Quiet/Quiet: \"\"\n*CloseUI: *AcmeFinish\n"
        "*OpenUI *StapleLocation/Staple: PickOne\n*DefaultStapleLocation: None\n"
        "*StapleLocation None/None: \"\"\n*StapleLocation UpperLeft/Upper Left: \"\"\n"
        "*CloseUI: *StapleLocation\n"
        "*CloseGroup: Finishing\n"
        "*ja.Translation Finishing/仕上げ: \"\"\n"
        "*ja.Translation OutputOrder/出力順序: \"\"\n"
        "*ja.OutputOrder Normal/通常: \"\"\n*ja.OutputOrder Reverse/逆: \"\"\n"
        "*ja.Translation AcmeFinish/フィニッシャーの動作: \"\"\n"
        "*ja.AcmeFinish Eco/エコ: \"\"\n*ja.AcmeFinish Fast/速い: \"\"\n"
        "*ja_JP.AcmeFinish Fast/高速: \"\"\n"
        "*de.Translation AcmeFinish/Finisher-Modus: \"\"\n*de.AcmeFinish Quiet/Leise: \"\"\n";
    // Each case replaces offer()'s PPD and compares the whole 詳細設定 tab, group titles included,
    // with what advancedTab reads.
    struct Case {
        const char* what;
        QByteArray ppd;
        QStringList expected;
    };
    // Best, Bottom Drawer, Vellum and Lavender are unknown and keep the driver's words. In the
    // translated PPD, Fast takes ja_JP's 高速 over ja's 速い, and Quiet, translated only into German,
    // stays English.
    const Case cases[] = {
        {"in English",
         english,
         {"一般", "カラーモード: グレースケール | カラー",
          "解像度: 300 dpi | 600 dpi | 1200 × 600 dpi | Best",
          "給紙方法: 自動 | 手差し | 上段トレイ | Bottom Drawer",
          // Two choices the program would name alike keep the driver's words.
          "用紙の種類: 普通紙 | 光沢紙 | Vellum | Labels | Labels (Thick)",
          "EconoMode: オン | オフ", "Finishing", "ステープル位置: なし | 左上",
          "排紙順: 標準 | 逆順", "オフセット排紙: なし | 部ごと", "折り: オン | オフ",
          "スムージング: オン | オフ", "用紙の色: 白 | 青 | Lavender",
          "用紙の重さ: 75 g/m2 | 120 g/m2", "オプション装置", "Duplex Unit: あり | なし",
          "搭載メモリー: 64 MB | 256 MB"}},
        {"in the driver's own Japanese",
         translated,
         {"仕上げ", "出力順序: 通常 | 逆", "フィニッシャーの動作: エコ | 高速 | Quiet",
          "ステープル位置: なし | 左上"}},
        {"in Japanese",
         kPpd,
         {"用紙", "給紙方法: 自動 | トレイ1 | 手差し", "用紙の種類: 普通紙 | ラベル紙", "仕上げ",
          "ホチキス: する | しない", "白黒: する | しない", "オプション装置",
          "両面ユニット: 装着 | 未装着"}},
    };
    for (const Case& c : cases) {
        QueueOffer o = offer();
        withPpd(o, c.ppd);
        PrinterProperties d(o, {});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        openTab(d, QStringLiteral("詳細設定"));
        // A screenshot per case, named after the case, so the names can be checked by eye.
        ravelo::test::saveShot(
            d.grab(),
            QStringLiteral("printer_properties_named_%1.png").arg(QString::fromUtf8(c.what)));
        // advancedTab is read again only to print what was shown when the comparison fails.
        if (advancedTab(d) != c.expected)
            QFAIL(qPrintable(QString::fromUtf8(c.what) + QStringLiteral(":\n") +
                             advancedTab(d).join(QLatin1Char('\n'))));
    }

    // The banner lists are filled when the dialog is built, so they are read here without showing
    // it.
    QueueOffer o = offer();
    o.banners = QStringList{"none",     "classified", "confidential", "form",       "secret",
                            "standard", "topsecret",  "unclassified", "site-notice"};
    PrinterProperties d(o, {});
    for (const char* name : {"bannerStart", "bannerEnd"}) {
        QStringList shown;
        for (int i = 0; i < part<QComboBox>(d, name)->count(); ++i)
            shown << part<QComboBox>(d, name)->itemText(i);
        QCOMPARE(shown, (QStringList{"なし", "機密扱い", "内密", "フォーム", "機密", "標準",
                                     "最高機密", "機密扱いなし", "site-notice"}));
    }
    // Down 3 from なし reaches フォーム, and End reaches site-notice. The pair uses the queue's names,
    // not the shown ones.
    presses(part<QComboBox>(d, "bannerStart"), Qt::Key_Down, 3);
    presses(part<QComboBox>(d, "bannerEnd"), Qt::Key_End, 1);
    QCOMPARE(pairs(d.chosen()), QStringList{"job-sheets=form,site-notice"});
}

// A queue with no banners and no PPD offers neither, and drops any earlier choice of them.
void TestPrinterProperties::queueWithoutBannersOrPpd() {
    QueueOffer plain;
    plain.queue = QStringLiteral("plain");
    plain.priority = 30;
    PrinterProperties d(plain, {{"job-sheets", "standard,none"}, {"InputSlot", "Manual"}});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(!d.findChild<QComboBox*>(QStringLiteral("bannerStart")));
    QVERIFY(!d.findChild<QComboBox*>(QStringLiteral("bannerEnd")));
    QVERIFY(!optionsView(d));
    QCOMPARE(part<QTabWidget>(d, "tabs")->count(), 1);
    // The priority shown starts from the queue's own value, 30, not the 50 of offer().
    QCOMPARE(part<QSpinBox>(d, "jobPriority")->value(), 30);
    QCOMPARE(pairs(d.chosen()), QStringList());
    // Twenty presses of Up raise 30 to 50. The result differs from this queue's default, so a pair
    // is given even though 50 gives none for offer().
    presses(part<QSpinBox>(d, "jobPriority"), Qt::Key_Up, 20);
    QCOMPARE(pairs(d.chosen()), QStringList{"job-priority=50"});
}

// A queue whose PPD was too large to be read: 詳細設定 says so, and the job's options are offered
// as ever.
void TestPrinterProperties::aPpdTooLargeIsSaidAndTheJobOptionsStay() {
    // An empty PPD with ppdTooLarge set: the InputSlot chosen before gives no pair, as only the
    // priority pair is expected below.
    QueueOffer large = offer();
    withPpd(large, {});
    large.ppdTooLarge = true;
    PrinterProperties d(large, {{"InputSlot", "Manual"}});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* tabs = part<QTabWidget>(d, "tabs");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), QStringLiteral("詳細設定"));
    // 詳細設定 is still the second tab, and shows the label instead of an options view.
    tabs->setCurrentIndex(1);
    auto* said = part<QLabel>(d, "ppdTooLarge");
    QVERIFY(said && said->isVisible());
    QCOMPARE(said->text(),
             QStringLiteral("このプリンターの PPD ファイルは大きすぎる (16 MB を超える) "
                            "ため､ 読みませんでした｡ 詳細設定はプリンターの設定のままです｡"));
    QVERIFY(!optionsView(d));
    tabs->setCurrentIndex(0);
    // The job options still work: 50 plus two presses of Up gives 52.
    presses(part<QSpinBox>(d, "jobPriority"), Qt::Key_Up, 2);
    QCOMPARE(pairs(d.chosen()), QStringList{"job-priority=52"});
}

// 詳細設定 of a PPD of 30 options and of one of 30,000 (4.7 MB, with constraints), its last option
// changed: as many widgets either way, and the last options work as the first do.
void TestPrinterProperties::manyOptionsAddNoWidgets() {
    // The count of child widgets for each PPD size, compared after the loop.
    QList<qsizetype> widgets;
    for (const int n : {30, 30000}) {
        QueueOffer o = offer();
        withPpd(o, manyOptions(n));
        PrinterProperties d(o, {});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QByteArray last = "Option" + QByteArray::number(n - 1);
        const QByteArray before = "Option" + QByteArray::number(n - 2);
        // For n = 30 these are Option29 and Option28. Each starts at Off, shown as オフ.
        QComboBox* box = choiceBox(d, last.constData());
        QVERIFY(box);
        QCOMPARE(box->currentText(), QStringLiteral("オフ"));
        // Setting both to On gives the constraint between them, forbidden both ways, so both are
        // marked.
        presses(box, Qt::Key_Down, 1);
        presses(choiceBox(d, before.constData()), Qt::Key_Down, 1);
        QCOMPARE(markedOptions(d), (QStringList{QStringLiteral("conflict_") + before,
                                                QStringLiteral("conflict_") + last}));
        QCOMPARE(pairs(d.chosen()), (QStringList{before + "=On", last + "=On"}));
        // Closed drop lists are deleted before counting, so only lasting widgets are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        widgets << d.findChildren<QWidget*>().size();
    }
    // Equal counts mean the view adds no widget per option, whether there are 30 or 30,000.
    QCOMPARE(widgets[1], widgets[0]);
}

void TestPrinterProperties::showsEveryPartSmallAndLarge() {
    // 0.6 and 2.0 times the size hint; main's screen gives room for the larger.
    for (const double factor : {0.6, 2.0}) {
        PrinterProperties d(offer(), {});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.resize(d.sizeHint() * factor);
        // Pending layout requests are handled now, so geometry reflects the new size before any
        // part is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        struct Part {
            const char* tab;
            const char* name;
        };
        const Part parts[] = {
            {"ジョブオプション", "jobHold"},
            {"ジョブオプション", "jobHoldTime"},
            {"ジョブオプション", "jobBilling"},
            {"ジョブオプション", "jobPriority"},
            {"ジョブオプション", "bannerStart"},
            {"ジョブオプション", "bannerEnd"},
            {"詳細設定", "InputSlot"},
            {"詳細設定", "MediaType"},
            {"詳細設定", "Staple"},
            {"詳細設定", "Grayscale"},
            {"詳細設定", "OptionDuplexer"},
        };
        for (const Part& p : parts) {
            openTab(d, QString::fromUtf8(p.tab));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // A PPD option's part is its open drop list; a job option's part is found by object
            // name.
            QWidget* w = p.tab == std::string_view("詳細設定") ? choiceBox(d, p.name)
                                                               : part<QWidget>(d, p.name);
            QVERIFY2(w, p.name);
            // Every enclosing scroll area is scrolled, inner ones included, so nested areas each
            // bring the part into view.
            for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(up)) {
                    // The whole of it (ensureWidgetVisible shows only a text cursor).
                    const QPoint c = w->mapTo(area->widget(), w->rect().center());
                    // The margins, half the width and height plus one, make the whole rectangle
                    // around the part's centre visible.
                    area->ensureVisible(c.x(), c.y(), w->width() / 2 + 1, w->height() / 2 + 1);
                }
            // One screenshot per size and part, named after both.
            ravelo::test::saveShot(d.grab(), QStringLiteral("printer_properties_%1_%2.png")
                                                 .arg(factor)
                                                 .arg(QLatin1String(p.name)));
            QVERIFY2(seenWhole(w), qPrintable(QStringLiteral("%1 at %2").arg(p.name).arg(factor)));
        }
        // The dialog's buttons must also be wholly seen at each size.
        for (auto* b : part<QDialogButtonBox>(d, "buttons")->buttons())
            QVERIFY2(seenWhole(b), qPrintable(b->text()));
        for (int i = 0; i < part<QTabWidget>(d, "tabs")->count(); ++i) {
            auto* bar = part<QTabWidget>(d, "tabs")->tabBar();
            // Every tab's rectangle must lie within the tab bar, so no tab is cut off at either
            // size.
            QVERIFY(QRect(QPoint(0, 0), bar->size()).contains(bar->tabRect(i)));
        }
    }
}

int main(int argc, char** argv) {
    // Tokyo is UTC+9 with no daylight saving, so 09:30 local is always 00:30:00 UTC. tzset makes
    // the C library read the new TZ before any test runs.
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    // A screen with room for the dialog at twice its size.
    return runOnScreen<TestPrinterProperties>(argc, argv, "1", 1920, 1200);
}

#include "test_printer_properties.moc"
