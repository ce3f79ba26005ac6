// Numbers typed into the floor table of step ② through the real main window: each number column
// takes only what the rules can carry, a refused key or pasted text is seen in a tip at the cell,
// the row and page totals stay figures, and leaving the step goes on without a failure. A typing
// slip undone (Escape, or the old value typed again) leaves the step unchanged, so the choices
// made on the later steps stay.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QToolTip>
#include <QtTest>

#include "core/model/floor_values.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/pages/eisei_page.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/outline_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/page_cases.h"
#include "support/program_fixture.h"
#include "support/steps_support.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

namespace {

enum Leave { Stay, Back, Next };

// Taken: the value the cell held before the keys (what was typed refused whole).
const QString kBefore = QStringLiteral("(before)");

}  // namespace

class TestFloorEntry : public QObject, public ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown(QSize(798, 578))); }
    void cleanup() { stopProgram(); }

    void eachColumnTakesWhatTheRulesCarry_data();
    void eachColumnTakesWhatTheRulesCarry();
    void aPastedNumberTooLongIsRefused();
    void aValueBeyondWhatTheTableTakesIsRefusedWhole_data();
    void aValueBeyondWhatTheTableTakesIsRefusedWhole();
    void thePenthouseTakesWhatTheTableLeaves();
    void aRefusalTipStaysAtTheCellLongEnoughToRead_data();
    void aRefusalTipStaysAtTheCellLongEnoughToRead();
    void leavingTheCellTakesTheTipAway();
    void anUndoneSlipKeepsTheChoicesOfLaterSteps();

  private:
    FloorPage* floors() { return mainForm().findChild<FloorPage*>(); }
    // Step ② of a new project of the use, reached by step ①'s next button.
    TMutiMOStringGrid* showFloors(bool office) {
        TMainForm& w = mainForm();
        if (office) {
            auto* outline = w.findChild<OutlinePage*>();
            outline->CmB_yoto->setFocus();
            QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);  // "事務所ﾋﾞﾙ", confirmed
        }
        QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
        if (w.currentPageIndex() != 1) return nullptr;
        return office ? floors()->MutiMOGrid2 : floors()->MutiMOGrid1;
    }
    static QWidget* keyTarget(TMutiMOStringGrid* g) {
        QWidget* e = g->inplaceEditor();
        return e && e->isVisible() ? e : static_cast<QWidget*>(g);
    }
    // Ctrl+V as a keyboard sends it: the key with the control character it types.
    static void paste(QWidget* w) {
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    }
    static void noTipShown() {
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }
    // The tip window on the screen, when one is shown.
    static QWidget* tipWindow() {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->inherits("QTipLabel") && t->isVisible()) return t;
        return nullptr;
    }
};

void TestFloorEntry::eachColumnTakesWhatTheRulesCarry_data() {
    QTest::addColumn<bool>("office");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("tip");  // the last refusal's tip, or none
    QTest::addColumn<int>("leave");
    // A number beyond its column is refused whole: the cell keeps the value it had before, and
    // the keys after the one too many go on with it.
    const QString height = QStringLiteral("値が大きすぎます (99.99 まで)");
    const QString area = QStringLiteral("値が大きすぎます (30,999 まで)");
    const QString count = QStringLiteral("値が大きすぎます (9,999 まで)");
    // Values far beyond their columns: a count takes its four figures, an area its five, while
    // the table stays within the largest building, and the key of a fifth or a sixth figure is
    // refused with the column's limit.
    QTest::newRow("housing 1F storey height of 20 nines, then back")
        << false << 1 << 1 << "99999999999999999999" << kBefore << height << int(Back);
    QTest::newRow("housing 2F area 1 of 2147483647")
        << false << 4 << 2 << "2147483647" << kBefore << area << int(Stay);
    QTest::newRow("office 1F rooms of 2147483647, then next")
        << true << 4 << 1 << "2147483647" << kBefore << count << int(Next);
    QTest::newRow("housing 2F dwellings of 2147483647, then next")
        << false << 3 << 2 << "2147483647" << kBefore << count << int(Next);
    QTest::newRow("housing 3F storey height of 15655352147483704, then back")
        << false << 1 << 3 << "15655352147483704" << kBefore << height << int(Back);
    // The edges of each column.
    QTest::newRow("storey height 99.99") << false << 1 << 2 << "99.99"
                                         << "99.99" << QString() << int(Next);
    QTest::newRow("storey height 99.999")
        << false << 1 << 2 << "99.999" << kBefore
        << QStringLiteral("小数は 2 桁までしか入力できません") << int(Stay);
    QTest::newRow("storey height 100")
        << false << 1 << 2 << "100" << kBefore << height << int(Stay);
    QTest::newRow("office ceiling 99.99") << true << 2 << 2 << "99.99"
                                          << "99.99" << QString() << int(Next);
    QTest::newRow("office ceiling 100.5")
        << true << 2 << 2 << "100.5" << kBefore << height << int(Stay);
    // The new office of 1,990 m2: its 1F office area of 222 m2 takes 222 + 30,999 - 1,990 = 29,231.
    QTest::newRow("office 1F area 99999, worked by hand")
        << true << 5 << 1 << "99999" << kBefore
        << QStringLiteral("値が大きすぎます (集計面積は 30,999 m2 まで: この欄は 29,231 m2 まで)")
        << int(Next);
    // What the rest of the table leaves a cell, worked by hand. The new housing block counts
    // 3,485 m2 and a penthouse of 15 m2: its 2F balcony (11 m2) takes 11 + 30,999 - 3,500 =
    // 27,510. The new office counts 1,990 m2 with its penthouse: its 3F stairs (17 m2) take 17 +
    // 30,999 - 1,990 = 29,026; its areas outside the floor area, 17 m2 on each of six floors, leave
    // 3F's 17 + 30,999 - 102 = 30,914. The housing block's 2 rooms on 1F, of its 45 dwellings and
    // rooms, take their four figures, 9,999.
    const QString balcony =
        QStringLiteral("値が大きすぎます (集計面積は 30,999 m2 まで: この欄は 27,510 m2 まで)");
    QTest::newRow("area at its most") << false << 11 << 2 << "27510"
                                      << "27510" << QString() << int(Next);
    QTest::newRow("area 99999") << false << 11 << 2 << "99999" << kBefore << balcony << int(Next);
    QTest::newRow("area 999999") << false << 11 << 2 << "999999" << kBefore << balcony << int(Stay);
    const QString stairs =
        QStringLiteral("値が大きすぎます (集計面積は 30,999 m2 まで: この欄は 29,026 m2 まで)");
    QTest::newRow("office stairs at its most") << true << 14 << 3 << "29026"
                                               << "29026" << QString() << int(Next);
    QTest::newRow("office stairs 29027")
        << true << 14 << 3 << "29027" << kBefore << stairs << int(Next);
    QTest::newRow("office stairs 99999")
        << true << 14 << 3 << "99999" << kBefore << stairs << int(Next);
    QTest::newRow("office outside area at its most") << true << 15 << 3 << "30914"
                                                     << "30914" << QString() << int(Next);
    QTest::newRow("office outside area 999999")
        << true << 15 << 3 << "999999" << kBefore
        << QStringLiteral(
               "値が大きすぎます (算入外床面積の合計は 30,999 m2 まで: この欄は 30,914 m2 まで)")
        << int(Stay);
    QTest::newRow("dwellings at their most") << false << 6 << 1 << "9999"
                                             << "9999" << QString() << int(Next);
    QTest::newRow("dwellings 99999") << false << 6 << 1 << "99999" << kBefore << count << int(Stay);
    // Keys no number column takes: refused, and the keys typed after them go on with them (a
    // minus first leaves the value selected as it was).
    QTest::newRow("a minus") << false << 4 << 2 << "-5" << kBefore
                             << QStringLiteral("マイナスは入力できません (0～30,999)") << int(Stay);
    QTest::newRow("a letter") << false << 1 << 2 << "3a"
                              << "3" << QStringLiteral("数字以外は入力できません") << int(Stay);
    QTest::newRow("a point in an area")
        << true << 5 << 2 << "1.5"
        << "1" << QStringLiteral("小数点は入力できません") << int(Stay);
    QTest::newRow("a second point in a height")
        << false << 1 << 2 << "2.7.5"
        << "2.7" << QStringLiteral("小数点は一つしか入力できません") << int(Stay);
}

// Each value typed into its cell from the keyboard (the click selects the old value, so the first
// key replaces it); the tip of the last refused key shows under the cell; the floor's total and
// the page's total are the sums of what the cells show; leaving the step runs the automatic
// setting without a failure.
void TestFloorEntry::eachColumnTakesWhatTheRulesCarry() {
    QFETCH(bool, office);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    QFETCH(QString, tip);
    QFETCH(int, leave);
    TMainForm& w = mainForm();
    Project& p = program->project();
    TMutiMOStringGrid* g = showFloors(office);
    QVERIFY(g);
    const QString before = QString::fromStdString(g->cell(col, row));
    if (taken == kBefore) taken = before;
    noTipShown();
    clickCell(g, col, row);
    QTest::keyClicks(keyTarget(g), typed);
    QCOMPARE(QString::fromStdString(g->cell(col, row)), taken);
    if (tip.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
    }

    const int totalCol = office ? 16 : 13;
    const QList<int> parts = office ? QList<int>{5, 8, 11, 12, 13, 14} : QList<int>{4, 7, 10, 11};
    long long rowTotal = 0;
    for (int c : parts) rowTotal += leadingInt(g->cell(c, row));
    QCOMPARE(g->cell(totalCol, row), std::to_string(rowTotal));
    long long pageTotal = leadingInt(p.outline.SaNumPH);
    for (int r = 1; r < g->rowCount(); ++r) pageTotal += leadingInt(g->cell(totalCol, r));
    QCOMPARE(floors()->G_Homen->Text(), QString::number(pageTotal));

    if (leave == Back) {
        QTest::mouseClick(w.SpeedBtn2B, Qt::LeftButton);
        QCOMPARE(w.currentPageIndex(), 0);
    } else if (leave == Next) {
        QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
        QCOMPARE(w.currentPageIndex(), 2);
    }
    if (leave != Stay) QCOMPARE(p.StageFlg[3], 1);  // the automatic setting ran, and completed
    for (const std::string& m : rec.messages) QFAIL(m.c_str());
}

// A paste is typing too: a number longer than its column takes is refused whole, with the tip; one
// within it is taken without the line break a copied cell brings.
void TestFloorEntry::aPastedNumberTooLongIsRefused() {
    TMutiMOStringGrid* g = showFloors(false);
    QVERIFY(g);
    const std::string before = g->cell(4, 2);
    noTipShown();
    QApplication::clipboard()->setText(QStringLiteral("123456"));
    clickCell(g, 4, 2);
    paste(keyTarget(g));
    QCOMPARE(g->cell(4, 2), before);
    QCOMPARE(g->inplaceEditor()->text(), QString::fromStdString(before));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("値が大きすぎます (30,999 まで)"));
    // A sheet's cell copied, with the line break after its figures.
    QApplication::clipboard()->setText(QStringLiteral("12345\r\n"));
    clickCell(g, 4, 3);
    paste(keyTarget(g));
    QCOMPARE(g->cell(4, 3), std::string("12345"));
}

void TestFloorEntry::aValueBeyondWhatTheTableTakesIsRefusedWhole_data() {
    QTest::addColumn<int>("col");         // of the 2nd floor of the housing sample
    QTest::addColumn<QString>("others");  // typed into the same column of 3F, 4F, ...
    QTest::addColumn<int>("most");        // what the rest of the table then leaves the cell
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tip");
    const FloorCols& fc = floorCols(UseJutaku);
    // The housing sample counts 3,500 m2 (the penthouse 15, 1F 314 + 49 + 106 = 469, 2F to 9F
    // 366 + 11 = 377 each) and 45 dwellings and rooms (1F 4 + 2, 2F to 8F 5 each, 9F 4); the
    // largest building takes 30,999 of each.
    // 共用部 28697 stored 2,869: 3F's 11 m2 made 7,521 leaves the others 3,500 - 11 + 7,510 =
    // 10,999 m2, and 2F's common area 30,999 - 10,999 = 20,000.
    QTest::newRow("共用部 28697 beside 20,000")
        << fc.common << "7521" << 20000 << "28697"
        << QStringLiteral("値が大きすぎます (集計面積は 30,999 m2 まで: この欄は 20,000 m2 まで)");
    // 面積計 1 99999 stored 999 (the cell took 1,773): 3F's 366 m2 made 26,458 leaves the others
    // 3,500 - 366 + 26,092 = 29,226 m2, and 2F's area 30,999 - 29,226 = 1,773.
    QTest::newRow("面積計 1 99999 beside 1,773")
        << fc.area[0] << "26458" << 1773 << "99999"
        << QStringLiteral("値が大きすぎます (集計面積は 30,999 m2 まで: この欄は 1,773 m2 まで)");
    // 戸数 740 stored 74: 3F, 4F and 5F's 5 dwellings made 9,999 (a cell's most) and 6F's 282
    // leave the others 45 - 5 + 3 x 9,994 + 277 = 30,299, and 2F's count 30,999 - 30,299 = 700.
    QTest::newRow("戸数 740 beside 700")
        << fc.count[0] << "9999 9999 9999 282" << 700 << "740"
        << QStringLiteral("値が大きすぎます (戸数・室数の合計は 30,999 まで: この欄は 700 まで)");
}

// With the rest of the table taking all but `most` of the largest building (the cells of the same
// column on the floors above typed as worked out by hand), a value typed beyond `most` is refused
// whole: the
// cell keeps the value it had before the keys, never their first figures, and the tip names the
// total and the cell's most.
void TestFloorEntry::aValueBeyondWhatTheTableTakesIsRefusedWhole() {
    QFETCH(int, col);
    QFETCH(QString, others);
    QFETCH(int, most);
    QFETCH(QString, typed);
    QFETCH(QString, tip);
    Project& p = program->project();
    TMutiMOStringGrid* g = showFloors(false);
    QVERIFY(g);
    int row = 3;
    for (const QString& value : others.split(QLatin1Char(' '))) {
        clickCell(g, col, row);
        QTest::keyClicks(keyTarget(g), value);
        QCOMPARE(g->cell(col, row), value.toStdString());
        ++row;
    }
    QCOMPARE(floorCellMax(p.floorGrid(), UseJutaku, col, 2, leadingInt64(p.outline.SaNumPH)),
             std::int64_t{most});
    const std::string before = g->cell(col, 2);
    noTipShown();
    clickCell(g, col, 2);
    QTest::keyClicks(keyTarget(g), typed);
    QCOMPARE(g->cell(col, 2), before);
    QCOMPARE(g->inplaceEditor()->text(), QString::fromStdString(before));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    // The keys after it go on with it; Backspace ends them, and a value within is taken.
    QTest::keyClicks(keyTarget(g), QStringLiteral("5"));
    QCOMPARE(g->cell(col, 2), before);
    QTest::keyClick(keyTarget(g), Qt::Key_Backspace);
    QTest::keyClicks(keyTarget(g), QStringLiteral("5"));
    QCOMPARE(g->cell(col, 2), std::string("5"));
    for (const std::string& m : rec.messages) QFAIL(m.c_str());
}

// The penthouse takes its four figures while the table leaves them, and no more than the table
// leaves: the housing sample counts 3,485 m2 beside its penthouse of 15 m2; its 3F common area of
// 11 m2 typed 20,000 leaves the penthouse 30,999 - (3,485 - 11 + 20,000) = 7,525 m2. A figure that
// passes it is refused with the tip naming the total and the most; the most is taken, and the
// page's total is then the largest building.
void TestFloorEntry::thePenthouseTakesWhatTheTableLeaves() {
    TMutiMOStringGrid* g = showFloors(false);
    QVERIFY(g);
    TSaNumEdit* penthouse = floors()->SaNumPH;
    auto typePenthouse = [penthouse](const QString& keys) {
        QTest::mouseClick(penthouse, Qt::LeftButton);
        QTest::keyClick(penthouse, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(penthouse, keys);
    };
    typePenthouse(QStringLiteral("9999"));
    QCOMPARE(penthouse->Text(), QStringLiteral("9999"));
    typePenthouse(QStringLiteral("15"));
    clickCell(g, floorCols(UseJutaku).common, 3);
    QTest::keyClicks(keyTarget(g), QStringLiteral("20000"));
    QTest::keyClick(keyTarget(g), Qt::Key_Return);
    QCOMPARE(g->cell(floorCols(UseJutaku).common, 3), std::string("20000"));
    noTipShown();
    typePenthouse(QStringLiteral("7526"));
    QVERIFY(penthouse->Text() != QStringLiteral("7526"));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(
        QToolTip::text(),
        QStringLiteral("値が大きすぎます (集計面積は 30,999 m2 まで: この欄は 7,525 m2 まで)"));
    typePenthouse(QStringLiteral("7525"));
    QCOMPARE(penthouse->Text(), QStringLiteral("7525"));
    QCOMPARE(floors()->G_Homen->Text(), QStringLiteral("30999"));
    for (const std::string& m : rec.messages) QFAIL(m.c_str());
}

void TestFloorEntry::aRefusalTipStaysAtTheCellLongEnoughToRead_data() {
    QTest::addColumn<bool>("office");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("before");   // typed first
    QTest::addColumn<QString>("refused");  // the key refused
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("after");  // typed on, going on with the key refused
    QTest::addColumn<QString>("value");  // the cell's text at the end, or the one it held
    QTest::newRow("storey height, a second point")
        << false << 1 << 2 << "2.7"
        << "." << QStringLiteral("小数点は一つしか入力できません") << "5"
        << "2.7";
    QTest::newRow("area, a letter") << false << 4 << 2 << "12"
                                    << "a" << QStringLiteral("数字以外は入力できません") << "3"
                                    << "12";
    QTest::newRow("office rooms, a point") << true << 4 << 1 << "3"
                                           << "." << QStringLiteral("小数点は入力できません") << "0"
                                           << "3";
    // A use type is picked from its list by the key its entry begins with.
    QTest::newRow("use type, a letter")
        << false << 2 << 2 << QString() << "x"
        << QStringLiteral("「x」で始まる項目は一覧にありません") << QString() << QString();
}

// A refused key's tip stands just under the cell, stays in view while the user types on at a
// normal speed (the keys going on with the one refused), and goes by itself after a few seconds.
void TestFloorEntry::aRefusalTipStaysAtTheCellLongEnoughToRead() {
    QFETCH(bool, office);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, before);
    QFETCH(QString, refused);
    QFETCH(QString, tip);
    QFETCH(QString, after);
    QFETCH(QString, value);
    TMutiMOStringGrid* g = showFloors(office);
    QVERIFY(g);
    noTipShown();
    const std::string held = g->cell(col, row);
    clickCell(g, col, row);
    QTest::keyClicks(keyTarget(g), before);
    QVERIFY(!QToolTip::isVisible());
    QTest::keyClicks(keyTarget(g), refused);
    QElapsedTimer shown;
    shown.start();
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    QWidget* t = tipWindow();
    QVERIFY(t);
    const QRect cell(g->viewport()->mapToGlobal(g->cellRect(col, row).topLeft()),
                     g->cellRect(col, row).size());
    QVERIFY2(
        t->y() >= cell.bottom() - 4 && t->y() <= cell.bottom() + 24,
        qPrintable(QStringLiteral("tip at %1, cell bottom %2").arg(t->y()).arg(cell.bottom())));
    QVERIFY(t->x() >= cell.left() && t->x() <= cell.left() + 24);

    QTest::keyClicks(keyTarget(g), after, Qt::NoModifier, 100);
    QCOMPARE(QString::fromStdString(g->cell(col, row)),
             value.isNull() ? QString::fromStdString(held) : value);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 10000);
    QVERIFY2(shown.elapsed() >= 2500, qPrintable(QString::number(shown.elapsed())));
}

// Moving on to the next cell takes the tip of the cell left away at once.
void TestFloorEntry::leavingTheCellTakesTheTipAway() {
    TMutiMOStringGrid* g = showFloors(false);
    QVERIFY(g);
    noTipShown();
    clickCell(g, 4, 2);
    QTest::keyClicks(keyTarget(g), QStringLiteral("-"));
    QVERIFY(QToolTip::isVisible());
    QTest::keyClick(keyTarget(g), Qt::Key_Tab);
    QCOMPARE(g->col(), 5);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 1000);
}

// A choice made on step ③ survives a slip on step ② that the user undoes: a dwelling count typed
// into an empty cell and taken back with Escape, an area typed over and typed back. Leaving step
// ② then runs no automatic setting. A change that stays still runs it.
void TestFloorEntry::anUndoneSlipKeepsTheChoicesOfLaterSteps() {
    TMainForm& w = mainForm();
    Project& p = program->project();
    QVERIFY(enterSteps12(w, QStringLiteral("取消"), false));
    QVERIFY(clickNextTo(w, 5));  // the step buttons of steps ③ to ⑤ open
    // The supply method chosen on step ③ (mains direct, in place of the proposed pump direct).
    QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
    QTRY_VERIFY(w.heldPage(3));
    auto* tabs = w.heldPage(3)->findChild<QTabWidget*>(QStringLiteral("PageControl3"));
    QVERIFY(tabs);
    clickTab(tabs, pages::tabKyusui);
    auto* method = w.heldPage(3)->findChild<QComboBox*>(QStringLiteral("CombHosiki"));
    QVERIFY(method);
    QCOMPARE(method->currentIndex(), 2);
    QVERIFY(keyToItem(method, 1));

    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    QCOMPARE(p.KyuhaiRec.Hosiki, 1);
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    QVERIFY(g->isVisible());
    QVERIFY(g->cell(6, 2).empty());  // no second use on the 2nd floor
    clickCell(g, 6, 2);
    QTest::keyClicks(keyTarget(g), QStringLiteral("5"));
    QCOMPARE(w.statusText(), QStringLiteral(" 変更あり"));
    QTest::keyClick(keyTarget(g), Qt::Key_Escape);
    QCOMPARE(g->cell(6, 2), std::string());
    QCOMPARE(w.statusText(), QString());
    QCOMPARE(p.StageFlg[3], 1);

    const std::string area = g->cell(4, 3);
    clickCell(g, 4, 3);
    QTest::keyClicks(keyTarget(g), QStringLiteral("1"));
    QCOMPARE(w.statusText(), QStringLiteral(" 変更あり"));
    QTest::keyClick(keyTarget(g), Qt::Key_Backspace);
    QTest::keyClicks(keyTarget(g), QString::fromStdString(area));
    QCOMPARE(g->cell(4, 3), area);
    QCOMPARE(w.statusText(), QString());

    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QTRY_VERIFY(w.heldPage(3));
    QCOMPARE(p.KyuhaiRec.Hosiki, 1);
    auto* combo = w.heldPage(3)->findChild<QComboBox*>(QStringLiteral("CombHosiki"));
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), 1);

    // A count that stays changed: leaving step ② proposes afresh.
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    clickCell(g, 6, 2);
    QTest::keyClicks(keyTarget(g), QStringLiteral("5"));
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QTRY_VERIFY(w.heldPage(3));
    QCOMPARE(p.KyuhaiRec.Hosiki, 2);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestFloorEntry t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_floor_entry.moc"
