#pragma once
// The print dialog and the printer set-up of the previews: Qt's own, set up the program's way.
//
// - The print dialog offers the document being printed as a PDF file named after the job's title,
//   in the folder that the last job printed to a file went to (the home folder before the first),
//   whichever destination is chosen: Qt's own suggestion cuts a title at its first dot and takes a
//   "/" in it for a folder.
// - It opens on the destination the last job went to: the PDF file after a print to a file (Qt
//   itself goes back to a queue then), the queue after a job to a queue.
// - It offers no range of pages and no reverse order: every job holds every page, first to last.
//   A PDF file keeps them so. A printer queue is asked for every page and prints them in the
//   order its own setting gives: a queue set up to put out its sheets last to first (one whose
//   printer stacks them face up) still does, so that the stack comes out in order; what a job asks
//   of a queue and what it leaves to it is said in print_job.h.
// - The page-layout preview of Qt's page set-up (the printer set-up of PR設定 and the printer
//   properties of プロパティ(R)) shows its page with lines standing for text: Qt's own fills the
//   page with a Latin sample text, and every text of the program's dialogs is Japanese.
//
// - Its 印刷(P) with a queue chosen, its プロパティ(R), and a queue chosen in 名前(N) (by the mouse
//   or by keys) ask the print service first, away from the window and for a few seconds at most,
//   the dialog greyed meanwhile: Qt's own dialog asks the service on the window's thread, with no
//   limit the window could keep. A service that does not answer is said, and the dialog stays
//   open without asking it, on the destination it showed (a PDF file can still be chosen).
//
// Qt offers no public way to these parts of its dialogs: they are found by the names Qt gives them.
// A part that is not found is named on the program's warning output and listed by
// missingDialogParts(); the dialog then shows that part as Qt made it.
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "gui/output/print_job.h"

class QPrinter;

namespace ravelo::gui {

// The name of the PDF file of the job titled `title`: the title with every character that cannot
// stand in a file name (on this system or on a shared drive) replaced by "_", and ".pdf".
QString pdfFileNameOfJob(const QString& title);

// The PDF file offered for the job titled `title` after the jobs that went to `last`.
QString suggestedFileOfJob(const PrintDestination& last, const QString& title);

// The parts of Qt's dialogs, by their names, that the program looked for in this run and did not
// find (empty when every one was found).
QStringList missingDialogParts();

// How the program tells the user something (its message box).
using SayToUser = std::function<void(const std::string&)>;

// Asks the print service away from the window's thread, `greyed` disabled and the wait cursor
// shown meanwhile: false when it does not answer, which `say` then tells the user
// (kMsgSilentPrintServiceAtDialog); true when it answers or cannot be reached at all (the calls
// into it then fail at once).
bool printServiceAnswersFor(QWidget* greyed, const SayToUser& say);

// Draws the page-layout previews of Qt's page set-ups inside `dialog` (the set-up dialog, or the
// printer properties inside a print dialog) with lines standing for text; one already so drawn is
// left as it is.
void drawPagePreviewsWithoutText(QWidget* dialog);

class PrintDialog : public QPrintDialog {
    Q_OBJECT
  public:
    // The dialog for `printer`, whose document name is the job's title, after the jobs that went
    // to `last`; what it has to say goes to `say`.
    PrintDialog(QPrinter* printer, const PrintDestination& last, SayToUser say,
                QWidget* parent = nullptr);
    ~PrintDialog() override;

    void setVisible(bool visible) override;
    // 印刷(P): with a queue chosen, once the print service has answered.
    void accept() override;

  protected:
    // The printer properties that the dialog opens over itself, as they come up.
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // The printer properties of プロパティ(R), once the print service has answered.
    void openProperties();
    // Whether a printer queue is chosen (not the PDF file).
    bool queueChosen() const;
    // The destination at `index` of 名前(N), chosen: a queue once the print service has answered;
    // otherwise the list goes back to the destination shown.
    void destinationChosen(int index);

    SayToUser say_;
    QObject* propertiesOpener_ = nullptr;  // the part of Qt's dialog that opens them
    QObject* printerChooser_ = nullptr;    // the part of Qt's dialog that takes a destination
    int shownDestination_ = -1;            // the entry of 名前(N) that the dialog is set up for
    bool asking_ = false;                  // the print service is being asked
    PrintDestination last_;
    QString file_;
    bool prepared_ = false;
};

// The printer set-up of PR設定: Qt's page set-up dialog, its preview drawn without sample text.
class PageSetupDialog : public QPageSetupDialog {
    Q_OBJECT
  public:
    explicit PageSetupDialog(QPrinter* printer, QWidget* parent = nullptr);
};

}  // namespace ravelo::gui
