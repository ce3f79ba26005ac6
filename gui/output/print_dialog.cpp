#include "gui/output/print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>

namespace ravelo::gui {

QString pdfFileNameOfJob(const QString& title) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar c : title.trimmed())
        name +=
            c.category() == QChar::Other_Control || forbidden.contains(c) ? QLatin1Char('_') : c;
    // A name of dots alone names a folder.
    if (name.count(QLatin1Char('.')) == name.size()) name = QStringLiteral("print");
    return name + QStringLiteral(".pdf");
}

QString suggestedFileOfJob(const PrintDestination& last, const QString& title) {
    const QString folder =
        !last.folder.isEmpty() && QFileInfo(last.folder).isDir() ? last.folder : QDir::homePath();
    return QDir(folder).filePath(pdfFileNameOfJob(title));
}

PrintDialog::PrintDialog(QPrinter* printer, const PrintDestination& last, QWidget* parent)
    : QPrintDialog(printer, parent),
      last_(last),
      file_(suggestedFileOfJob(last, printer->docName())) {
    // Every page prints: the range the dialog would offer is not asked for.
    setOption(QAbstractPrintDialog::PrintPageRange, false);
}

void PrintDialog::setVisible(bool visible) {
    QPrintDialog::setVisible(visible);
    if (!visible) return;
    // Qt shows its range of pages (as the print service's own page selection) whenever the dialog
    // is shown; a PDF file would not honour it. Nor would either destination print the pages
    // last to first: every job prints its pages in order.
    if (auto* range = findChild<QGroupBox*>(QStringLiteral("gbPrintRange"))) range->hide();
    if (auto* reverse = findChild<QCheckBox*>(QStringLiteral("reverse"))) {
        reverse->setChecked(false);
        reverse->hide();
    }
    if (prepared_) return;
    prepared_ = true;
    auto* printers = findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !file) return;  // not the dialog this is made for
    file->setText(file_);
    // The PDF file is the last entry of the list; Qt opens on a queue whenever there is one.
    const int pdf = printers->count() - 1;
    if (last_.toFile && pdf >= 0 && printers->currentIndex() != pdf) printers->setCurrentIndex(pdf);
}

}  // namespace ravelo::gui
