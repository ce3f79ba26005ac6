#pragma once
// Helpers of the Qt tests that read a generated breakdown and its outputs: the large items' codes
// and amounts, the amount of one code, the print preview printed to a PDF file and the pages of a
// PDF.
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QTimer>
#include <QtTest>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/breakdown/pagination.h"
#include "core/tables/table.h"
#include "gui/output/breakdown_preview.h"
#include "gui/pages/uchi_page.h"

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
        QPrinter& pr = gui::TForm_PR1::currentPrinter();
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setOutputFileName(pdf);
        f.runPrintDialog = [](QPrinter&) { return true; };
        QTimer::singleShot(0, &f, [&f, &previewPages] {
            previewPages = f.pagination().previewPageCount();
            f.BitBtnPrt->click();
            f.BitBtnClose->click();
        });
    };
    QTest::mouseClick(page.SpdBtnPreVew, Qt::LeftButton);
    page.onPreview = nullptr;
    return previewPages;
}

}  // namespace ravelo::testing
