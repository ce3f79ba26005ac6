#pragma once
// Helpers of the Qt tests that read a generated breakdown and its outputs: the large items' codes
// and amounts, the amount of one code, the texts of an outline, the print previews printed to a PDF
// file, the pages of a PDF and a workbook export.
#include <QAbstractButton>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QTimer>
#include <QtTest>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/breakdown/pagination.h"
#include "core/tables/table.h"
#include "gui/output/breakdown_preview.h"
#include "gui/output/outline_preview.h"
#include "gui/pages/uchi_page.h"
#include "program_support.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::testing {

// The code and amount of every line of the breakdown view, in order.
inline std::vector<std::pair<std::int32_t, double>> knoAndTan(Table& t) {
    std::vector<std::pair<std::int32_t, double>> out;
    for (const BreakdownLine& l : readBreakdownView(t))
        out.emplace_back(l.kno.value_or(-1), l.tan ? l.tan->toDouble() : 0.0);
    return out;
}

// The amount of the line with code `kno`, or -1.
inline double tanOfKno(Table& t, std::int32_t kno) {
    for (const BreakdownLine& l : readBreakdownView(t))
        if (l.kno && *l.kno == kno) return l.tan ? l.tan->toDouble() : 0.0;
    return -1;
}

// The pages of a PDF file, or -1 when it cannot be read.
inline int pdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(page));
}

// The preview button of the mechanical breakdown clicked; the preview prints to `pdf` through its
// print button and is closed. Returns the pages the preview showed.
inline int previewToPdf(gui::TUchi& page, const QString& pdf) {
    int previewPages = 0;
    page.onPreview = [&](gui::TForm_PR1& f) {
        f.runPrintDialog = [pdf](QPrinter& pr) {
            pr.setOutputFormat(QPrinter::PdfFormat);
            pr.setOutputFileName(pdf);  // the file the user chooses in the dialog
            return true;
        };
        QTimer::singleShot(0, &f, [&f, &previewPages] {
            previewPages = f.pagination().pageCount();
            f.BitBtnPrt->click();
            f.BitBtnClose->click();
        });
    };
    QTest::mouseClick(page.SpdBtnPreVew, Qt::LeftButton);
    page.onPreview = nullptr;
    return previewPages;
}

// Column 2 (the text) of every row of an outline.
inline std::vector<std::string> outlineTexts(const GridData& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rowCount(); ++r) out.push_back(g.cell(2, r));
    return out;
}

// What the outline preview showed and printed.
struct OutlinePrint {
    int pages = 0;      // pages of the preview
    int printed = -1;   // sheets its print button printed
    std::string line2;  // the text of row 2 on its first page
};

// The outline preview button clicked; the preview prints to `pdf` through its print button and is
// closed.
inline OutlinePrint outlinePreviewToPdf(gui::TUchi& page, const QString& pdf) {
    OutlinePrint out;
    page.onPreview = [pdf](gui::TForm_PR1& f) {
        f.setWindowState(Qt::WindowNoState);
        f.runPrintDialog = [pdf](QPrinter& pr) {
            pr.setOutputFormat(QPrinter::PdfFormat);
            pr.setOutputFileName(pdf);
            return true;
        };
    };
    onNextModal<gui::TForm_PRGai>([&out](gui::TForm_PRGai* f) {
        out.pages = f->outlinePages().pageCount();
        out.line2 = f->outlinePages().page(1).lines[2][2];
        QTest::mouseClick(f->BitBtnPrt, Qt::LeftButton);
        out.printed = f->lastPrintedSheets();
        QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
    });
    QTest::mouseClick(page.SpButton1PGai, Qt::LeftButton);
    page.onPreview = nullptr;
    return out;
}

// An export button clicked and its file dialog answered with `path`: the path when the program
// said the workbook was written, otherwise empty.
inline QString exportTo(QAbstractButton* button, const QString& path, RecordingUserInterface& rec) {
    rec.messages.clear();
    chooseFile(path);
    QTest::mouseClick(button, Qt::LeftButton);
    return !rec.messages.empty() && rec.messages.back() == "XLSファイルへ保存しました。"
               ? path
               : QString();
}

}  // namespace ravelo::testing
