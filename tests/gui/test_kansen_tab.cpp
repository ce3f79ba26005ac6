// The feeder tab of step ⑤: a housing feeder's current typed beyond what one cable takes is laid in
// parallel branches once the user finished it (the keys on the way are only held), and nothing is
// said (with RAVELO_SHOTS set to
// a folder, the tab is saved there as a picture); a feeder edit refused or escaped leaves its row
// as it was.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <cstdlib>

#include "core/model/project.h"
#include "core/num/parse.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/picker_dialog.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/shots.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;

class TestKansenTab : public QObject {
    Q_OBJECT
    // The program started with the default data, steps ① and ② entered, on the ⑤ 幹線 tab.
    struct Started {
        QTemporaryDir dir;
        RecordingUserInterface rec;
        std::unique_ptr<Program> program;
        TDenki* page = nullptr;
    };
    static void startOnKansenTab(Started& s, bool office);

  private slots:
    void aHousingCurrentBeyondOneCableIsLaidInBranchesOnceFinished();
    void anEditRefusedOrEscapedLeavesTheFeederRowAsItWas();
    void aFeederEditStaysUntilAnotherStepChangesItsRow();
    void everyFeederShowsItsOwnDropAndOnlyWhatTheUserChangedIsSaid();
};

void TestKansenTab::startOnKansenTab(Started& s, bool office) {
    ravelo::testing::withDefaultData(s.dir);
    s.program = Program::start(s.dir.path(), false, &s.rec);
    TMainForm& w = s.program->mainForm();
    w.setConfirmClose(false);
    w.resize(1000, 680);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    QVERIFY(ravelo::testing::enterSteps12(w, QStringLiteral("Kansen"), office));
    QVERIFY(ravelo::testing::clickNextTo(w, 5));
    s.page = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(s.page);
    ravelo::testing::clickTab(s.page->PageControl5, tabKansen);
}

// 7,750 A typed into the common line: Ceil(7750 / 535) = 15 branches of Ceil(516.7) = 517 A, each
// on a 600 AF switch. On the way "775" (2 branches of 388 A) is only held as typed: the row is
// computed once, from the 7,750 A finished with Enter.
void TestKansenTab::aHousingCurrentBeyondOneCableIsLaidInBranchesOnceFinished() {
    Started s;
    startOnKansenTab(s, false);
    if (QTest::currentTestFailed()) return;
    RecordingUserInterface& rec = s.rec;
    std::unique_ptr<Program>& program = s.program;
    TMainForm& w = program->mainForm();
    TDenki* page = s.page;
    TMutiMOStringGrid* g = page->MutiMOGrid55;
    const GridData& d = page->model().g55;
    int row = -1;
    for (int r = 1; r < d.rowCount(); ++r)
        if (d.cell(G55_Name, r) == "L共用") row = r;
    QVERIFY(row > 0);
    QTRY_VERIFY(g->isVisible() && !g->cellRect(G55_Amp, row).isEmpty());
    rec.messages.clear();
    ravelo::testing::clickCell(g, G55_Amp, row);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_7);  // starts the cell editor
    QVERIFY(QApplication::focusWidget());
    const std::string branches = d.cell(G55_Keito, row), size = d.cell(G55_Size, row);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("75"));
    QCOMPARE(QString::fromStdString(d.cell(G55_Amp, row)), QStringLiteral("775"));
    QCOMPARE(d.cell(G55_Keito, row), branches);
    QCOMPARE(d.cell(G55_Size, row), size);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QString::fromStdString(d.cell(G55_Amp, row)), QStringLiteral("517×15"));
    QCOMPARE(QString::fromStdString(d.cell(G55_Keito, row)), QStringLiteral("15"));
    QCOMPARE(QString::fromStdString(d.cell(G55_Kaiheiki, row)), QStringLiteral("600AF"));
    QVERIFY(rec.messages.empty());
    ravelo::test::saveShot(w.grab(), QStringLiteral("kansen_tab_branches.png"));
    // Left and shown again, the project keeps the row as the tab showed it.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(program->project().MutiMOGrid55.cell(G55_Amp, row), std::string("517×15"));
    program.reset();
}

// An office feeder's current or branches typed are computed, once finished, from the row as it
// was before the edit: a value refused whole (beyond what the feeders take), or an edit escaped,
// leaves the whole row as it was, and the bound the tip names is one that every value typed before
// it kept (99,999 A, once taken, is not followed by a tip of 635 A). A branch count typed next is
// laid from the row as it was.
void TestKansenTab::anEditRefusedOrEscapedLeavesTheFeederRowAsItWas() {
    Started s;
    startOnKansenTab(s, true);
    if (QTest::currentTestFailed()) return;
    RecordingUserInterface& rec = s.rec;
    std::unique_ptr<Program>& program = s.program;
    TDenki* page = s.page;
    TMutiMOStringGrid* g = page->MutiMOGrid55;
    const GridData& d = page->model().g55;
    // A lighting line of one branch.
    int row = -1;
    for (int r = 1; r < d.rowCount() && row < 0; ++r)
        if (QString::fromStdString(d.cell(G55_Name, r)).startsWith(QLatin1Char('L')) &&
            leadingInt(d.cell(G55_Amp, r)) >= 1 && leadingInt(d.cell(G55_Keito, r)) <= 1)
            row = r;
    QVERIFY(row > 0);
    QTRY_VERIFY(g->isVisible() && !g->cellRect(G55_Amp, row).isEmpty());
    auto rowCells = [&] {
        QStringList cells;
        for (int c = 0; c < d.colCount(); ++c) cells << QString::fromStdString(d.cell(c, row));
        return cells;
    };
    const QStringList before = rowCells();
    const int load = leadingInt(d.cell(G55_Men, row));
    // A click on the cell (it opens the editor of a cell already current), then the keys.
    auto typeInto = [&](int col, const QString& keys) {
        ravelo::testing::clickCell(g, col, row);
        if (!g->editorMode()) g->setFocus();
        for (const QChar k : keys) QTest::keyClick(QApplication::focusWidget(), k.toLatin1());
    };
    // The bound a tip names, as a number.
    auto tipBound = [] {
        const QString t = QToolTip::text();
        const int open = t.indexOf(QLatin1Char('('));
        return t.mid(open + 1)
            .section(QLatin1Char(' '), 0, 0)
            .remove(QLatin1Char(','))
            .toLongLong();
    };
    rec.messages.clear();

    QToolTip::hideText();
    typeInto(G55_Amp, QStringLiteral("99999999"));
    QVERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().startsWith(QStringLiteral("値が大きすぎます (")),
             qPrintable(QToolTip::text()));
    QVERIFY2(tipBound() >= 999999, qPrintable(QToolTip::text()));  // six figures were taken
    QCOMPARE(rowCells(), before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(rowCells(), before);

    typeInto(G55_Amp, QStringLiteral("99999"));
    QVERIFY(rowCells() != before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(rowCells(), before);

    QToolTip::hideText();
    typeInto(G55_Keito, QStringLiteral("10000"));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("値が大きすぎます (9,999 まで)"));
    QCOMPARE(rowCells(), before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(rowCells(), before);

    // Two branches share the row's load as it was.
    typeInto(G55_Keito, QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QString::fromStdString(d.cell(G55_Keito, row)), QStringLiteral("2"));
    const QString men = QString::fromStdString(d.cell(G55_Men, row));
    QVERIFY2(men.endsWith(QStringLiteral("×2")), qPrintable(men));
    QVERIFY2(std::abs(2 * leadingInt(men.toStdString()) - load) <= 1, qPrintable(men));
    QVERIFY(rec.messages.empty());
    program.reset();
}

// An office's L1 laid in 2 branches on the feeder tab. On step ③ another water heater picked for
// the top floor makes the feeder list again, with L1's row as it was made: ⑤ shows L1 as the user
// left it, and says nothing. Another heater picked for L1's own floor changes L1's load: ⑤ shows
// the row the rules made and says each value of the user's row it replaced, from what to what.
void TestKansenTab::aFeederEditStaysUntilAnotherStepChangesItsRow() {
    Started s;
    startOnKansenTab(s, true);
    if (QTest::currentTestFailed()) return;
    TMainForm& w = s.program->mainForm();
    Project& p = s.program->project();
    TMutiMOStringGrid* g = s.page->MutiMOGrid55;
    const GridData& d = s.page->model().g55;
    constexpr int row = 1;
    QCOMPARE(d.cell(G55_Name, row), std::string("L1"));
    const std::string floor = d.cell(G55_Kai, row);
    QTRY_VERIFY(g->isVisible() && !g->cellRect(G55_Keito, row).isEmpty());
    ravelo::testing::clickCell(g, G55_Keito, row);
    if (!g->editorMode()) g->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(d.cell(G55_Keito, row), std::string("2"));
    const auto rowOf = [](const GridData& grid) {
        QStringList cells;
        for (int c = 0; c < grid.colCount(); ++c)
            cells << QString::fromStdString(grid.cell(c, row));
        return cells;
    };
    const QStringList edited = rowOf(d);

    // Another heater, picked on ③ for a floor of the heater list.
    const auto heaterPicked = [&](bool ownFloor, int downs) {
        QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
        QVERIFY(eisei);
        ravelo::testing::clickTab(eisei->PageControl3, 6);
        const GridData& heaters = p.MutiMOGrid36;
        int at = -1;
        for (int r = 1; r < heaters.rowCount(); ++r)
            if ((heaters.cell(0, r) == floor) == ownFloor && leadingInt(heaters.cell(1, r)) > 0)
                at = r;
        QVERIFY(at > 0);
        const std::string before = heaters.cell(2, at);
        ravelo::testing::onNextModal<PickerDialog>([downs](PickerDialog* dlg) {
            for (int i = 0; i < downs; ++i) QTest::keyClick(dlg->HVMutiDBGrid1, Qt::Key_Down);
            QTest::mouseClick(dlg->BitBtnOK, Qt::LeftButton);
        });
        ravelo::testing::clickCell(eisei->MutiMOGrid36, 2, at);
        QVERIFY(heaters.cell(2, at) != before);
        QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto shown = [&w] { return qobject_cast<TDenki*>(w.heldPage(5)); };
    heaterPicked(false, 1);
    if (QTest::currentTestFailed()) return;
    QVERIFY(shown());
    QCOMPARE(rowOf(shown()->model().g55), edited);
    auto* notice = shown()->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice);
    QVERIFY2(notice->isHidden() || !notice->text().contains(QStringLiteral("幹線")),
             qPrintable(notice->text()));

    heaterPicked(true, 2);
    if (QTest::currentTestFailed()) return;
    QVERIFY(shown());
    const QStringList made = rowOf(shown()->model().g55);
    QCOMPARE(made[G55_Keito], QStringLiteral("1"));
    notice = shown()->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice && !notice->isHidden());
    // Led by the line saying since when, after what the change did to the receiving choices.
    const QString said = notice->text();
    QVERIFY2(said.startsWith(QStringLiteral("※ 前回 ⑤ を離れた後の、他のページでの変更により:\n")),
             qPrintable(said));
    QVERIFY2(said.endsWith(QStringLiteral(
                 "\n※ 幹線 L1 の 負荷[kw] を「10×2」から「21」に、1線負荷電流[A] を「50」から"
                 "「105」に、線ｻｲｽﾞ[mm2] を「22」から"
                 "「60」に、電圧降下[%] を「1.7」から「1.3」に、系統[本] を「2」から「1」に"
                 "変えました (幹線を作り直したため)。")),
             qPrintable(said));
}

// Housing: the 幹線 tab shows each feeder's own voltage drop, on the rows as the rules made them
// and on a row the user edited alike. L2's length typed 61 → 80 and back gives the row as made;
// water heaters of another kind picked on ③ make the list again and ⑤ says nothing of L2. L2's
// length typed 80 again: a heater count typed on ③ makes the same list, and L2 stays as the user
// left it, nothing said; another heater kind changes L2's current, and ⑤ says what of the user's
// row the list made again replaced, drop for drop.
void TestKansenTab::everyFeederShowsItsOwnDropAndOnlyWhatTheUserChangedIsSaid() {
    Started s;
    startOnKansenTab(s, false);
    if (QTest::currentTestFailed()) return;
    TMainForm& w = s.program->mainForm();
    Project& p = s.program->project();
    const auto shown = [&w] { return qobject_cast<TDenki*>(w.heldPage(5)); };
    const auto drops = [&] {
        QStringList d;
        const GridData& g = shown()->model().g55;
        for (int r = 1; r < g.rowCount(); ++r) d << QString::fromStdString(g.cell(G55_Drop, r));
        return d;
    };
    const auto rowOf = [](const GridData& grid, int row) {
        QStringList cells;
        for (int c = 0; c < grid.colCount(); ++c)
            cells << QString::fromStdString(grid.cell(c, row));
        return cells;
    };
    // The sample's list: nine dwellings a riser (L1 to L4; L5 seven), 200 A (177 A) each, storeys
    // of 2.9 m; a line of 9 dwellings is sized 11 m short of its length (8 m for 7). 17.8 x 42 x
    // 200 / 1000 / 100.9 = 1.48 (L1, 53 m on 100 mm2); 50 m, 1.76 (L2); 58 m on 150 mm2, 1.34
    // (L3); 66 m, 2.33 (L4); 177 A over 73 m, 2.28 (L5); L共用 90 A over 20 m on 22 mm2, 1.46;
    // 動力 22 A and 消火P 27 A over 20 m on 14 mm2, 30.8 x 20 x 22 / 1000 / 14.08 / 2 = 0.48 and
    // 0.59; ELV 37 A, 34.2 x 20 x 37 x 0.861 / 1000 / 14.08 / 2 = 0.77.
    QCOMPARE(drops(), (QStringList{"1.5", "1.8", "1.3", "2.3", "2.3", "1.5", "0.5", "0.6", "0.8"}));
    constexpr int row = 2;
    const GridData& d = shown()->model().g55;
    QCOMPARE(d.cell(G55_Name, row), std::string("L2"));
    const QStringList made = rowOf(d, row);
    TMutiMOStringGrid* g = shown()->MutiMOGrid55;
    QTRY_VERIFY(g->isVisible() && !g->cellRect(G55_Len, row).isEmpty());
    const auto typeLength = [&](const QString& length) {
        TDenki* page = shown();
        ravelo::testing::clickTab(page->PageControl5, tabKansen);
        TMutiMOStringGrid* grid = page->MutiMOGrid55;
        QTRY_VERIFY(grid->isVisible() && !grid->cellRect(G55_Len, row).isEmpty());
        ravelo::testing::clickCell(grid, G55_Len, row);
        if (!grid->editorMode()) grid->setFocus();
        ravelo::testing::typeIntoCell(grid, length);
    };
    typeLength(QStringLiteral("80"));
    QCOMPARE(QString::fromStdString(d.cell(G55_Len, row)), QStringLiteral("80"));
    // 17.8 x 69 x 200 / 1000 / 100.9 = 2.43.
    QCOMPARE(QString::fromStdString(d.cell(G55_Drop, row)), QStringLiteral("2.4"));
    typeLength(QStringLiteral("61"));
    QCOMPARE(rowOf(d, row), made);
    // The same length pasted by Ctrl+V: the same drop; pasted and undone by Ctrl+Z before Enter:
    // the row as made.
    const auto pasteLength = [&](bool undo) {
        TMutiMOStringGrid* grid = shown()->MutiMOGrid55;
        ravelo::testing::clickCell(grid, G55_Len, row);
        if (!grid->editorMode()) grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(QStringLiteral("80"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        if (undo) QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    pasteLength(true);
    QCOMPARE(rowOf(d, row), made);
    pasteLength(false);
    QCOMPARE(QString::fromStdString(d.cell(G55_Len, row)), QStringLiteral("80"));
    QCOMPARE(QString::fromStdString(d.cell(G55_Drop, row)), QStringLiteral("2.4"));
    typeLength(QStringLiteral("61"));
    QCOMPARE(rowOf(d, row), made);

    // Step ③'s water heater of the dwellings picked `downs` items on in its list, or its count
    // typed one more; then step ⑤.
    const auto onStep3 = [&](int downs) {
        QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
        QVERIFY(eisei);
        ravelo::testing::clickTab(eisei->PageControl3, 6);
        const GridData& heaters = p.MutiMOGrid36;
        QCOMPARE(heaters.cell(0, 1), std::string("4LDK住戸"));  // dwellings on L2's riser
        if (downs > 0) {
            const std::string before = heaters.cell(2, 1);
            ravelo::testing::onNextModal<PickerDialog>([downs](PickerDialog* dlg) {
                for (int i = 0; i < downs; ++i) QTest::keyClick(dlg->HVMutiDBGrid1, Qt::Key_Down);
                QTest::mouseClick(dlg->BitBtnOK, Qt::LeftButton);
            });
            ravelo::testing::clickCell(eisei->MutiMOGrid36, 2, 1);
            QVERIFY(heaters.cell(2, 1) != before);
        } else {
            const int count = leadingInt(heaters.cell(1, 1));
            ravelo::testing::clickCell(eisei->MutiMOGrid36, 1, 1);
            ravelo::testing::typeIntoCell(eisei->MutiMOGrid36, QString::number(count + 1));
            QCOMPARE(leadingInt(heaters.cell(1, 1)), count + 1);
        }
        QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown());
    };
    const auto notice = [&] {
        auto* label = shown()->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
        return label && !label->isHidden() ? label->text() : QString();
    };
    // 9032 24号ｵｰﾄ → 9041, an electric heater on midnight power (2.4 kW).
    onStep3(2);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(leadingInt(p.MutiMOGrid36.cell(2, 1)) == 9041, p.MutiMOGrid36.cell(2, 1).c_str());
    QVERIFY2(!notice().contains(QStringLiteral("L2")), qPrintable(notice()));
    // L2 made again for the all-electric 4LDK dwellings: 128 A on 60 mm2 over 61 m, 11 m short,
    // 17.8 x 50 x 128 / 1000 / 59.7 = 1.91.
    // The demand factor of 9 dwellings of an all-electric project is 50 %.
    QStringList again = made;
    again[G55_Juyo] = QStringLiteral("50");
    again[G55_Amp] = QStringLiteral("128");
    again[G55_Size] = QStringLiteral("60");
    again[G55_Drop] = QStringLiteral("1.9");
    QCOMPARE(rowOf(shown()->model().g55, row), again);

    typeLength(QStringLiteral("80"));
    const QStringList edited = rowOf(shown()->model().g55, row);
    // 17.8 x 69 x 128 / 1000 / 59.7 = 2.63.
    QCOMPARE(edited[G55_Drop], QStringLiteral("2.6"));
    onStep3(0);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(rowOf(shown()->model().g55, row), edited);
    QVERIFY2(!notice().contains(QStringLiteral("幹線")), qPrintable(notice()));

    // 9041 → 9042 (4.6 kW at midnight): L2 takes 139 A, 17.8 x 50 x 139 / 1000 / 59.7 = 2.07 over
    // its 61 m as made.
    onStep3(1);
    if (QTest::currentTestFailed()) return;
    again[G55_Amp] = QStringLiteral("139");
    again[G55_Drop] = QStringLiteral("2.1");
    QCOMPARE(rowOf(shown()->model().g55, row), again);
    QVERIFY2(notice().endsWith(QStringLiteral(
                 "\n※ 幹線 L2 の 幹線長[m] を「80」から「61」に、電圧降下[%] を「2.6」から「2.1」に"
                 "変えました (幹線を作り直したため)。")),
             qPrintable(notice()));
}

// The program's own application object: its fonts, its Japanese buttons, its dialog fitting.
int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestKansenTab t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kansen_tab.moc"
