#pragma once
// The outline tab of step ⑥ gone through as the user does: the outlines read, one edited, a row
// inserted and deleted, the preview printed to PDF and both outline workbooks exported and read
// back.
#include <QApplication>
#include <QString>
#include <QtTest>
#include <string>
#include <vector>

#include "breakdown_support.h"
#include "core/breakdown/outline_output.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/main_form.h"
#include "steps_support.h"
#include "tests/core/support/recording_ui.h"
#include "xlsx_read.h"

namespace ravelo::testing {

// The texts of the three outlines as composed, and of the sanitary one after the edit.
struct ComposedOutlines {
    std::vector<std::string> sanitary, air, electrical;
    std::vector<std::string> sanitaryEdited;
};

// On step ⑥ with both breakdowns current: the outline tab clicked (nothing is asked) and the three
// outlines read into `out`; "EDITED" typed into row 2 of the sanitary outline, a row inserted
// before row 3 and deleted again; the outline preview printed to a PDF in `folder`; both outline
// workbooks exported to `folder` and read back. A failed check ends the current test.
inline void editPrintAndExportOutlines(gui::TMainForm& w, gui::TUchi& page, const QString& folder,
                                       RecordingUserInterface& rec, const QString& projectName,
                                       ComposedOutlines& out) {
    const std::size_t asked = rec.questions.size();
    clickTab(page.PageControl2, gui::TUchi::pgOutline);
    QCoreApplication::processEvents();
    QCOMPARE(rec.questions.size(), asked);
    TMutiMOStringGrid* g1 = page.MutiMOGridGai1;
    QCOMPARE(g1->cell(0, 1), std::string("□ 給排水衛生 設備"));
    QCOMPARE(page.MutiMOGridGai2->cell(0, 1), std::string("□ 空調 設備"));
    QCOMPARE(page.MutiMOGridGai3->cell(0, 1), std::string("□ 電気 設備"));
    out.sanitary = outlineTexts(g1->data());
    out.air = outlineTexts(page.MutiMOGridGai2->data());
    out.electrical = outlineTexts(page.MutiMOGridGai3->data());
    const int rows = g1->rowCount();
    QVERIFY(rows > 10);
    QVERIFY(out.air.size() > 2 && out.electrical.size() > 2);

    // One cell edited; a row inserted before row 3 and deleted again.
    clickTab(page.PageControl10, 0);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    clickOutlineCell(g1, 2, 2);
    QVERIFY(g1->editorMode());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("EDITED"));
    QCOMPARE(g1->cell(2, 2), std::string("EDITED"));
    out.sanitaryEdited = out.sanitary;
    out.sanitaryEdited[2] = "EDITED";
    clickOutlineCell(g1, 0, 3);
    QTest::mouseClick(page.SpButton2PIns, Qt::LeftButton);
    QCOMPARE(g1->rowCount(), rows + 1);
    QCOMPARE(g1->cell(2, 3), std::string());
    QTest::mouseClick(page.SpButton3PDel, Qt::LeftButton);
    QCOMPARE(outlineTexts(g1->data()), out.sanitaryEdited);

    // The preview printed to PDF: the edit is on its first page.
    const QString pdf = folder + QStringLiteral("/outline.pdf");
    const OutlinePrint printed = outlinePreviewToPdf(page, pdf);
    QCOMPARE(printed.line2, std::string("EDITED"));
    QCOMPARE(printed.pages, (rows + kOutlineRowsPerPage - 1) / kOutlineRowsPerPage);
    QCOMPARE(printed.printed, printed.pages);
    QCOMPARE(pdfPageCount(pdf), printed.pages);

    // The workbooks: both mechanical outlines in one, the electrical one in the other.
    const QString kxlsx =
        exportTo(page.SpeedButton1, folder + QStringLiteral("/Gaiyo_K.xlsx"), rec);
    QVERIFY(!kxlsx.isEmpty());
    QString name1, name2, name3;
    const auto k1 = testsupport::readSheet(kxlsx, 1, &name1);
    const auto k2 = testsupport::readSheet(kxlsx, 2, &name2);
    QCOMPARE(name1, QStringLiteral("給排水"));
    QCOMPARE(name2, QStringLiteral("空調"));
    QCOMPARE(k1.value(QStringLiteral("A3")), QStringLiteral("件名: ") + projectName);
    QCOMPARE(k1.value(QStringLiteral("A5")), QStringLiteral("□ 給排水衛生 設備"));
    QCOMPARE(k1.value(QStringLiteral("C6")), QStringLiteral("EDITED"));
    QCOMPARE(k1.value(QStringLiteral("C%1").arg(rows + 3)),
             QString::fromStdString(out.sanitary.back()));
    QVERIFY(!k1.contains(QStringLiteral("A%1").arg(rows + 4)));
    QCOMPARE(k2.value(QStringLiteral("C2")), QStringLiteral("空調設備 試算概要書"));
    QCOMPARE(k2.value(QStringLiteral("A5")), QStringLiteral("□ 空調 設備"));
    QCOMPARE(k2.value(QStringLiteral("C%1").arg(static_cast<int>(out.air.size()) + 3)),
             QString::fromStdString(out.air.back()));
    clickTab(page.PageControl10, 2);
    const QString exlsx =
        exportTo(page.SpeedButton1, folder + QStringLiteral("/Gaiyo_E.xlsx"), rec);
    QVERIFY(!exlsx.isEmpty());
    const auto e1 = testsupport::readSheet(exlsx, 1, &name3);
    QCOMPARE(name3, QStringLiteral("電気概要"));
    QCOMPARE(e1.value(QStringLiteral("A5")), QStringLiteral("□ 電気 設備"));
    QCOMPARE(e1.value(QStringLiteral("C%1").arg(static_cast<int>(out.electrical.size()) + 3)),
             QString::fromStdString(out.electrical.back()));
}

}  // namespace ravelo::testing
