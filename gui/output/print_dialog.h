#pragma once
// The print dialog of the previews: Qt's own, set up the program's way.
//
// - It offers the document being printed as a PDF file named after the job's title, in the folder
//   that the last job printed to a file went to (the home folder before the first), whichever
//   destination is chosen: Qt's own suggestion cuts a title at its first dot and takes a "/" in it
//   for a folder.
// - It opens on the destination the last job went to: the PDF file after a print to a file (Qt
//   itself goes back to a queue then), the queue after a job to a queue.
// - It offers no page range and no reverse order: every job prints every page, first to last, to
//   a file as to a queue.
#include <QPrintDialog>
#include <QString>

#include "gui/output/print_job.h"

class QPrinter;

namespace ravelo::gui {

// The name of the PDF file of the job titled `title`: the title with every character that cannot
// stand in a file name (on this system or on a shared drive) replaced by "_", and ".pdf".
QString pdfFileNameOfJob(const QString& title);

// The PDF file offered for the job titled `title` after the jobs that went to `last`.
QString suggestedFileOfJob(const PrintDestination& last, const QString& title);

class PrintDialog : public QPrintDialog {
    Q_OBJECT
  public:
    // The dialog for `printer`, whose document name is the job's title, after the jobs that went
    // to `last`.
    PrintDialog(QPrinter* printer, const PrintDestination& last, QWidget* parent = nullptr);

    void setVisible(bool visible) override;

  private:
    PrintDestination last_;
    QString file_;
    bool prepared_ = false;
};

}  // namespace ravelo::gui
