// An office project from start to finish through the real main window, by clicks and keys only: a
// new project of the office use, its name typed on step ① and the floor step left; on steps ③, ④
// and ⑤ one value typed on a page and the pages left by their next buttons; on step ⑥ the
// mechanical and electrical breakdowns generated, the mechanical one previewed and printed to PDF,
// exported as a workbook; the outlines composed with them, one edited, a row inserted and deleted,
// previewed, printed to PDF and exported as both workbooks; the project saved and opened, and both
// breakdowns and the outlines generated again with the same results.
#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "core/breakdown/pagination.h"
#include "core/breakdown/retotal.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/tables/data_module.h"
#include "gui/controls/button_ex.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/output/outline_preview.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/kucho_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/breakdown_support.h"
#include "support/outline_support.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "support/xlsx_read.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

class TestE2eOffice : public QObject {
    Q_OBJECT
  private slots:
    void officeProjectByTheNextButtonsToPrintExportSaveOpenAndGenerateAgain();
};

void TestE2eOffice::officeProjectByTheNextButtonsToPrintExportSaveOpenAndGenerateAgain() {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec, QSize(1000, 680));
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    TDM1& dm = program->dataModule();
    QApplication::setActiveWindow(&w);

    // ---- a new project (confirmed by the default answer), then steps ① and ② of the office use.
    w.action(QStringLiteral("FileNew1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
    QVERIFY(enterSteps12(w, QStringLiteral("試験 事務所ﾋﾞﾙ"), true));
    QCOMPARE(p.use(), static_cast<int>(UseJimusho));
    QCOMPARE(p.outline.Et_Bkn, std::string("試験 事務所ﾋﾞﾙ"));
    QCOMPARE(p.StageFlg[3], 1);

    // ---- step ③: one more washbasin typed on the office fixtures tab.
    auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(eisei);
    QTRY_VERIFY(eisei->isVisible());
    clickTab(eisei->PageControl3, pages::tabKigu);
    QCOMPARE(eisei->PageControl3->currentIndex(), static_cast<int>(pages::tabKigu));
    TMutiMOStringGrid* g33 = eisei->MutiMOGrid33;
    const int row33 = firstRowWith(g33, 11);
    QVERIFY(row33 > 0);
    const int basins = leadingInt(g33->cell(11, row33));
    clickCell(g33, 11, row33);
    typeIntoCell(g33, QString::number(basins + 1));
    QVERIFY(clickNextTo(w, 4));
    QCOMPARE(leadingInt(p.MutiMOGrid33.cell(11, row33)), basins + 1);

    // ---- step ④: a cooling load of 300 W/m2 typed on the air-conditioner tab.
    auto* kucho = qobject_cast<TKucho*>(w.heldPage(4));
    QVERIFY(kucho);
    clickTab(kucho->PageControl4, AC_Sheet5);
    TMutiMOStringGrid* g44 = kucho->MutiMOGrid44;
    const int row44 = firstRowWith(g44, 2);
    QVERIFY(row44 > 0);
    clickCell(g44, 3, row44);
    typeIntoCell(g44, QStringLiteral("300"));
    QCOMPARE(p.MutiMOGrid44.cell(3, row44), std::string("300"));
    QVERIFY(clickNextTo(w, 5));

    // ---- step ⑤: three units of other power typed on the power list (a row of the user's own: the
    //      rows of the pumps are sized again by the generation).
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    clickTab(denki->PageControl5, tabDou);
    QCOMPARE(denki->PageControl5->currentIndex(), static_cast<int>(tabDou));
    TMutiMOStringGrid* g54 = denki->MutiMOGrid54;
    int row54 = -1;
    for (int r = 1; r < g54->rowCount() && row54 < 0; ++r)
        if (QString::fromStdString(g54->cell(G54_Mei, r))
                .startsWith(QStringLiteral("その他動力 1")))
            row54 = r;
    QVERIFY(row54 > 0);
    clickCell(g54, G54_Su, row54);
    typeIntoCell(g54, QStringLiteral("3"));
    rec.questions.clear();
    QVERIFY(clickNextTo(w, 6));
    QCOMPARE(leadingInt(p.MutiMOGrid54.cell(G54_Su, row54)), 3);

    // ---- step ⑥: the first paint asks for the mechanical breakdown; Yes generates it.
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_VERIFY(!rec.questions.empty());
    QCOMPARE(rec.questions.front(), RegenerateQuestion::questionText(Discipline::Mechanical));
    QCOMPARE(p.UchiPiFlag, 3);
    Table& pi = dm.DSetUchiPi;
    const int rows = pi.recordCount();
    QVERIFY2(rows >= 8, qPrintable(QString::number(rows)));
    const auto generated = knoAndTan(pi);
    const double grand = tanOfKno(pi, 4909);
    QVERIFY(grand > 0);
    QCOMPARE(grand, tanOfKno(pi, 3907) + tanOfKno(pi, 4907));
    QCOMPARE(page->HVMutiDBGrid4->model()->rowCount(), rows);

    // The electrical breakdown, generated on its own tab.
    clickTabHolding(page->PageControl2, page->SpBtnESaku);
    QTest::mouseClick(page->SpBtnESaku, Qt::LeftButton);
    QTRY_COMPARE(p.UchiDenFlag, 3);
    Table& den = dm.DSetUchiDen;
    QVERIFY(den.recordCount() > 0);
    QCOMPARE(p.UchiPiFlag, 3);
    const auto elecGenerated = knoAndTan(den);
    const double elecGrand = tanOfKno(den, kSumKnoE);
    QVERIFY(elecGrand > 0);
    clickTabHolding(page->PageControl2, page->SpdBtnSei1);

    // ---- the print preview, printed to a PDF file.
    const QString pdf = dir.filePath(QStringLiteral("office.pdf"));
    const int previewPages = previewToPdf(*page, pdf);
    const int sheets = (rows + kPrintRowsPerPage - 1) / kPrintRowsPerPage;
    QCOMPARE(previewPages, sheets);
    QCOMPARE(pdfPageCount(pdf), sheets);

    // ---- the workbook export, read back.
    const QString xlsx =
        exportTo(page->SpdBtnXLS, dir.filePath(QStringLiteral("Uchiwake_K.xlsx")), rec);
    QVERIFY(!xlsx.isEmpty());
    QString sheetName;
    const QMap<QString, QString> cells = testsupport::readFirstSheet(xlsx, &sheetName);
    QCOMPARE(sheetName, QStringLiteral("機械設備"));
    QCOMPARE(cells.value("A2"), QStringLiteral("件名: 試験 事務所ﾋﾞﾙ"));
    int grandRow = -1;
    for (std::size_t i = 0; i < generated.size(); ++i)
        if (generated[i].first == 4909) grandRow = static_cast<int>(i) + 4;
    QVERIFY(grandRow > 0);
    QCOMPARE(cells.value(QStringLiteral("F%1").arg(grandRow)).toDouble(), grand);
    QVERIFY(!cells.contains(QStringLiteral("A%1").arg(rows + 4)));

    // ---- the outline tab: the three outlines were composed with the two generations; one is
    //      edited, previewed, printed to PDF and both outline workbooks exported.
    ComposedOutlines composed;
    editPrintAndExportOutlines(w, *page, dir.path(), rec, QStringLiteral("試験 事務所ﾋﾞﾙ"),
                               composed);
    if (QTest::currentTestFailed()) return;

    // ---- save, open: the project and its breakdown are back.
    const QString qvt = dir.filePath(QStringLiteral("office.qvt"));
    rec.messages.clear();
    chooseFile(qvt);
    w.action(QStringLiteral("FileSave1"))->trigger();
    QVERIFY(QFileInfo::exists(qvt));
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    w.activateWindow();
    chooseFile(qvt);
    w.action(QStringLiteral("FileOpen1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(p.use(), static_cast<int>(UseJimusho));
    // (The trunk-feeder list is kept by the electrical breakdown file of the save.)
    QCOMPARE(p.MutiMOGrid44.cell(3, row44), std::string("300"));
    QCOMPARE(leadingInt(p.MutiMOGrid33.cell(11, row33)), basins + 1);
    QCOMPARE(outlineTexts(p.MutiMOGridGai1),
             composed.sanitaryEdited);  // the edited outline was saved

    // ---- step ⑥ by its step button: the saved breakdown, then generated again with the same
    // totals.
    rec.questions.clear();
    QVERIFY(w.stepButton(6)->isEnabled());
    QTest::mouseClick(w.stepButton(6), Qt::LeftButton);
    page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QCoreApplication::processEvents();
    QVERIFY(rec.questions.empty());  // the opened project's breakdown is current
    QVERIFY(knoAndTan(pi) == generated);
    // An amount changed by hand first, so that the generation is seen to run: it is replaced.
    int waterRow = -1;
    for (std::size_t i = 0; i < generated.size(); ++i)
        if (generated[i].first == 2307) waterRow = static_cast<int>(i);
    QVERIFY(waterRow >= 0);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    THVMutiDBGrid* grid = page->HVMutiDBGrid4;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(waterRow, 9));  // the amount column
    QTest::keyClick(grid, Qt::Key_7);
    QVERIFY(grid->editorShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(tanOfKno(pi, 2307), 7.0);
    QTest::mouseClick(page->SpdBtnSei1, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(pi.recordCount(), rows);
    QVERIFY(knoAndTan(pi) == generated);
    QCOMPARE(tanOfKno(pi, 4909), grand);
    // The mechanical outlines are composed again: as first composed, the edit replaced.
    QCOMPARE(outlineTexts(page->MutiMOGridGai1->data()), composed.sanitary);
    QCOMPARE(outlineTexts(page->MutiMOGridGai2->data()), composed.air);

    // ---- the electrical breakdown generated again on its own tab: every section and the grand
    // total as before the save.
    clickTabHolding(page->PageControl2, page->SpBtnESaku);
    QCoreApplication::processEvents();
    QVERIFY(rec.questions.empty());  // the opened project's electrical breakdown is current too
    QVERIFY(knoAndTan(den) == elecGenerated);
    QTest::mouseClick(page->SpBtnESaku, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(p.UchiDenFlag, 3);
    const auto elecAgain = knoAndTan(den);
    QCOMPARE(elecAgain.size(), elecGenerated.size());
    // The trunk-feeder list came back with the electrical breakdown file, so every section total
    // and the grand total come out as before.
    QCOMPARE(tanOfKno(den, kSumKnoE), elecGrand);
    QVERIFY(elecAgain == elecGenerated);
    QCOMPARE(outlineTexts(page->MutiMOGridGai3->data()), composed.electrical);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestE2eOffice t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_office.moc"
