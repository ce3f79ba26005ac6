#pragma once
// The print dialog and the printer set-up of the previews: the program's own, which never wait on
// the print service. The print service's queues and what it says of each are asked away from the
// window, for a few seconds at most, and shown as they are answered: the window handles every
// event meanwhile, and the PDF file is offered at once.
//
// - The print dialog offers the document being printed as a PDF file named after the job's title,
//   in the folder that the last job printed to a file went to (the home folder before the first),
//   whichever destination is chosen.
// - It opens on the destination the last job went to: the PDF file after a print to a file, the
//   printer's queue after a job to a queue (the service's default queue before the first).
// - It offers no range of pages and no reverse order: every job holds every page, first to last.
//   A PDF file keeps them so. A printer queue is asked for every page and prints them in the
//   order its own setting gives: a queue set up to put out its sheets last to first (one whose
//   printer stacks them face up) still does, so that the stack comes out in order; what a job asks
//   of a queue and what it leaves to it is said in print_job.h.
// - Its copies and collation are offered for a printer queue; a PDF file holds the document once
//   (印刷部数 shows 1, greyed), and the copies chosen come back when a queue is chosen again.
// - Its sides are offered as the chosen queue says it can print them (none for a PDF file). Its
//   colour mode is set on the printer: a queue's job chosen grey asks the queue for grey, one
//   chosen in colour prints as the queue is set up to (print_job.h). A PDF file holds the pages
//   as they are drawn, in black on white.
// - Its 印刷(P) with a queue chosen asks the print service first, and its プロパティ(R) asks the
//   service what the queue offers, each away from the window and for a few seconds at most, the
//   dialog greyed meanwhile. A service that does not answer is said, and the dialog stays open on
//   the destination it shows (a PDF file can still be chosen).
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "gui/output/print_job.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace ravelo::gui {

// The name of the PDF file of the job titled `title`: the title with every character that cannot
// stand in a file name (on this system or on a shared drive) replaced by "_", and ".pdf".
QString pdfFileNameOfJob(const QString& title);

// The PDF file offered for the job titled `title` after the jobs that went to `last`.
QString suggestedFileOfJob(const PrintDestination& last, const QString& title);

// How the program tells the user something (its message box).
using SayToUser = std::function<void(const std::string&)>;

// Asks the print service away from the window's thread, `greyed` disabled and the wait cursor
// shown meanwhile: how it answered.
ServiceReach askPrintServiceGreying(QWidget* greyed);

// The printer part shared by the print dialog and the printer set-up: 名前(N) with the queues as
// the service lists them (and the PDF file, last, in the print dialog), the chosen queue's state,
// place and type, and プロパティ(R), which opens the chosen queue's printer properties. The list
// and the details of the chosen queue are asked away from the window and shown as they come.
//
// A service that does not answer a question of its dialog (the list, a queue's details,
// プロパティ(R), 印刷(P)) is said once (kMsgSilentPrintServiceAtDialog), and the state of the queue
// shown reads 「印刷サービスが応答しません」 while its last answer is that silence; it is said
// again only after it has answered meanwhile.
class QueuePicker : public QGroupBox {
    Q_OBJECT
  public:
    // `withFile`: the PDF file is offered, last. `say` tells the user what goes wrong.
    QueuePicker(bool withFile, SayToUser say, QWidget* parent);
    ~QueuePicker() override;

    // Asks the service for its queues (unless `ask` is false: the PDF file alone is offered), then
    // shows the PDF file when `toFile`, else the queue `wanted` if listed, else the default one,
    // else the first; a destination the user chose meanwhile is kept.
    void start(bool ask, const QString& wanted, bool toFile);
    // Whether the list of queues, and what the service says of the chosen queue, have been
    // answered (or were not asked).
    bool answered() const { return answered_ && !detailsPending_; }
    // The PDF file is chosen (or nothing is listed).
    bool fileChosen() const;
    // The queue chosen, empty for the PDF file.
    QString queue() const;
    // What the service said of the chosen queue (found false while not answered).
    const QueueDetails& details() const { return details_; }
    // The printer properties chosen for `queue` (what the printer held for its queue at first).
    JobOptions optionsOf(const QString& queue) const { return options_.value(queue); }
    void setOptionsOf(const QString& queue, const JobOptions& options);
    // How the service answered the last question of this dialog.
    void heard(ServiceReach reach);

    QComboBox* printers() const { return printers_; }
    QGridLayout* grid() const { return grid_; }

  signals:
    // Another destination is shown.
    void destinationChanged();
    // The chosen queue's details came.
    void detailsChanged();

  private:
    void listAnswered(const QueueList& list);
    void chosen(int index);
    void askDetails();
    void showLines();
    void openProperties();

    SayToUser say_;
    bool withFile_;
    QComboBox* printers_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* location_ = nullptr;
    QLabel* type_ = nullptr;
    QPushButton* properties_ = nullptr;
    QList<QueueEntry> queues_;
    QueueDetails details_;
    QHash<QString, JobOptions> options_;
    QString wanted_;       // the queue to show once listed
    bool toFile_ = false;  // the PDF file to show
    bool answered_ = false;
    bool userChose_ = false;
    bool silent_ = false;          // the service's last answer was silence (said)
    bool asking_ = false;          // the properties' details are asked
    int detailsAsked_ = 0;         // the number of the last question about details
    bool detailsPending_ = false;  // its answer has not come
};

class PrintDialog : public QDialog {
    Q_OBJECT
  public:
    // The dialog for `printer`, whose document name is the job's title, after the jobs that went
    // to `last`; what it has to say goes to `say`. `reach` is the print service's answer to the
    // question asked before the dialog: a service that did not answer is not asked for its queues
    // (the dialog offers the PDF file alone).
    PrintDialog(QPrinter* printer, const PrintDestination& last, SayToUser say,
                QWidget* parent = nullptr, ServiceReach reach = ServiceReach::Answers);
    ~PrintDialog() override;

    // 印刷(P): with a queue chosen, once the print service has answered; the choices go on the
    // printer.
    void accept() override;
    // Whether the service's list of queues, and what it says of the queue shown, have been
    // answered (or were not asked).
    bool queuesAnswered() const;

  private:
    // The destination shown in 名前(N) changed: the fields follow it.
    void destinationShown();
    // The chosen queue's sides and colour, as the service said.
    void detailsAnswered(const QueueDetails& details);
    // Whether a printer queue is chosen (not the PDF file).
    bool queueChosen() const;
    // The file field's browse button.
    void browse();

    QPrinter* printer_;
    SayToUser say_;
    PrintDestination last_;
    QueuePicker* picker_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QLineEdit* file_ = nullptr;
    QToolButton* browse_ = nullptr;
    QLabel* copiesLabel_ = nullptr;
    QSpinBox* copies_ = nullptr;
    QCheckBox* collate_ = nullptr;
    bool copiesOffered_ = true;  // a queue is chosen: 印刷部数 and 丁合い are offered
    int copiesForQueue_ = 1;     // the copies chosen for a queue, while the PDF file is shown
    QGroupBox* sidesGroup_ = nullptr;
    QRadioButton* noDuplex_ = nullptr;
    QRadioButton* duplexLong_ = nullptr;
    QRadioButton* duplexShort_ = nullptr;
    QGroupBox* colorGroup_ = nullptr;
    QRadioButton* color_ = nullptr;
    QRadioButton* grayscale_ = nullptr;
    QPushButton* print_ = nullptr;
};

// The printer set-up of PR設定: the printer queue (as in the print dialog) and the paper, A4
// portrait (every job prints on it); OK puts the queue and its properties on the printer.
class PrinterSetupDialog : public QDialog {
    Q_OBJECT
  public:
    PrinterSetupDialog(QPrinter* printer, SayToUser say, QWidget* parent = nullptr);
    void accept() override;
    bool queuesAnswered() const;

  private:
    QPrinter* printer_;
    QueuePicker* picker_ = nullptr;
};

}  // namespace ravelo::gui
