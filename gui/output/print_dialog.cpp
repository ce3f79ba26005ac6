/*
 * Builds the print dialog and the printer set-up dialog around one shared queue picker.
 * QueuePicker fills a combo box with the queues that the print service sends back later, keeping
 * the PDF file entry, when there is one, after them. Each change of choice asks for that queue's
 * details, and only the newest answer is shown; the picker reports each change through
 * destinationChanged and detailsChanged. PrintDialog listens to those signals to enable the file,
 * copies, sides and colour controls, and on accept writes the choices onto the QPrinter. Each
 * queue's job options are kept in the picker and travel on the print engine as a flat list of
 * alternating names and values.
 */
#include "gui/output/print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "gui/controls/number_keys.h"
#include "gui/controls/wait_cursor.h"
#include "gui/output/job_printer.h"
#include "gui/output/printer_properties.h"

namespace ravelo::gui {

// Builds the name from the trimmed title, changing each control character and each character in
// `forbidden` to an underscore. For example, "Plan: A" becomes "Plan_ A.pdf".
QString pdfFileNameOfJob(const QString& title) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar c : title.trimmed())
        name +=
            c.category() == QChar::Other_Control || forbidden.contains(c) ? QLatin1Char('_') : c;
    // A name of dots alone names a folder.
    if (name.count(QLatin1Char('.')) == name.size()) name = QStringLiteral("print");
    // An empty title also arrives here as "print", since its zero dots equal its zero characters.
    // A title of ".." does too.
    return name + QStringLiteral(".pdf");
}

// The last folder is used only while it still exists as a directory; otherwise the file is
// suggested in the home folder.
QString suggestedFileOfJob(const PrintDestination& last, const QString& title) {
    const QString folder =
        !last.folder.isEmpty() && QFileInfo(last.folder).isDir() ? last.folder : QDir::homePath();
    return QDir(folder).filePath(pdfFileNameOfJob(title));
}

namespace {

// The entry of 名前(N) for the PDF file.
const char* const kPdfEntry = "PDF ファイルに出力";

// A queue's state in the user's words.
QString stateText(const QueueEntry& e) {
    // Only states 3, 4 and 5 have a word; any other state gives an empty text.
    QString text;
    switch (e.state) {
        case 3:
            text = QStringLiteral("待機中");
            break;
        case 4:
            text = QStringLiteral("印刷中");
            break;
        case 5:
            text = QStringLiteral("停止中");
            break;
        default:
            break;
    }
    // A queue that refuses jobs gets that refusal after its state, joined by the separator. With
    // no state word, the refusal stands alone.
    if (!e.accepting) {
        if (!text.isEmpty()) text += QStringLiteral("､ ");
        text += QStringLiteral("印刷を受け付けていません");
    }
    return text;
}

// The options a printer holds for a job (a list of names and values).
JobOptions optionsHeldBy(QPrinter& printer) {
    // The list alternates names and values. The loop needs both items of a pair, so an odd last
    // item is dropped: a list of three gives one option.
    const QStringList list = printer.printEngine()->property(kJobOptionsKey).toStringList();
    JobOptions out;
    for (qsizetype i = 0; i + 1 < list.size(); i += 2)
        out.emplaceBack(list[i].toUtf8(), list[i + 1].toUtf8());
    return out;
}

// This is the counterpart of optionsHeldBy. Empty options store an empty list, which clears
// whatever the printer held before.
void holdOptions(QPrinter& printer, const JobOptions& options) {
    QStringList list;
    for (const auto& [name, value] : options)
        list << QString::fromUtf8(name) << QString::fromUtf8(value);
    printer.printEngine()->setProperty(kJobOptionsKey, list);
}

}  // namespace

// Greys `greyed` while the blocking question runs, then restores its earlier state rather than
// enabling it, so a widget that was already disabled stays disabled.
ServiceReach askPrintServiceGreying(QWidget* greyed) {
    const WaitCursor wait;
    const bool enabled = greyed->isEnabled();
    greyed->setEnabled(false);
    const ServiceReach reach = askPrintService();
    greyed->setEnabled(enabled);
    return reach;
}

// ---- the printer part ---------------------------------------------------------------------------

QueuePicker::QueuePicker(bool withFile, SayToUser say, QWidget* parent)
    : QGroupBox(QStringLiteral("プリンタ"), parent), say_(std::move(say)), withFile_(withFile) {
    setObjectName(QStringLiteral("printerGroup"));
    grid_ = new QGridLayout(this);
    printers_ = new QComboBox(this);
    printers_->setObjectName(QStringLiteral("printers"));
    printers_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    printers_->setMinimumContentsLength(24);
    auto* name = new QLabel(QStringLiteral("名前(&N):"), this);
    name->setBuddy(printers_);
    properties_ = new QPushButton(QStringLiteral("プロパティ(&R)"), this);
    properties_->setObjectName(QStringLiteral("properties"));
    properties_->setAutoDefault(false);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    location_ = new QLabel(this);
    location_->setObjectName(QStringLiteral("location"));
    type_ = new QLabel(this);
    type_->setObjectName(QStringLiteral("type"));
    // Rows 0 to 3 hold the name and the queue's lines. PrintDialog adds its file row at row 4 of
    // this grid.
    grid_->addWidget(name, 0, 0);
    grid_->addWidget(printers_, 0, 1);
    grid_->addWidget(properties_, 0, 2);
    grid_->addWidget(new QLabel(QStringLiteral("状態:"), this), 1, 0);
    grid_->addWidget(status_, 1, 1, 1, 2);
    grid_->addWidget(new QLabel(QStringLiteral("設置場所:"), this), 2, 0);
    grid_->addWidget(location_, 2, 1, 1, 2);
    grid_->addWidget(new QLabel(QStringLiteral("タイプ:"), this), 3, 0);
    grid_->addWidget(type_, 3, 1, 1, 2);
    grid_->setColumnStretch(1, 1);
    // The PDF entry goes in first. Queues are later inserted before it, so it always ends up after
    // them, and fileChosen treats any index past queues_ as the file.
    if (withFile_) printers_->addItem(QString::fromUtf8(kPdfEntry));
    connect(printers_, &QComboBox::currentIndexChanged, this, &QueuePicker::chosen);
    connect(properties_, &QPushButton::clicked, this, &QueuePicker::openProperties);
    // With no queues yet, this shows the file's lines, or blank lines when there is no file entry.
    showLines();
}

// wanted_ and toFile_ are kept for the moment the list comes back. Without asking, the picker
// counts as answered at once and offers only what it already holds.
void QueuePicker::start(bool ask, const QString& wanted, bool toFile) {
    wanted_ = wanted;
    toFile_ = toFile;
    if (!ask) {
        answered_ = true;
        return;
    }
    askQueueList(this, [this](QueueList list) { listAnswered(list); });
}

void QueuePicker::listAnswered(const QueueList& list) {
    // Marked answered even when the service failed, so the owner can tell that the list question
    // has ended.
    answered_ = true;
    heard(list.reach);
    if (list.reach == ServiceReach::Unreachable && say_) say_(kMsgNoPrintServiceAtDialog);
    // When the service does not answer, or lists no queue, the combo box keeps just what it held.
    if (list.reach != ServiceReach::Answers || list.queues.isEmpty()) return;
    queues_ = list.queues;
    // The shown text is remembered because inserting queues before the PDF entry moves it. For
    // example, with three queues it goes from index 0 to index 3.
    const QString shown = printers_->currentText();
    {
        // Signals are blocked so the insertions do not reach chosen() and count as the user's
        // choice.
        const QSignalBlocker quiet(printers_);
        for (qsizetype i = 0; i < queues_.size(); ++i)
            printers_->insertItem(static_cast<int>(i), queues_[i].name);
    }
    int index = printers_->findText(shown);
    // Until the user picks, the choice falls to the wanted queue, then the service's default, then
    // the first queue, taking only names that are actually listed. If the last job went to a file
    // in a dialog with a file entry, the PDF entry stays selected.
    if (!userChose_) {
        QString queue;
        for (const QString& name : {wanted_, list.defaultQueue()})
            if (queue.isEmpty() && !name.isEmpty() && printers_->findText(name) >= 0) queue = name;
        if (queue.isEmpty()) queue = queues_.front().name;
        if (!(withFile_ && toFile_)) index = printers_->findText(queue);
    }
    // A name that is no longer found falls back to the first entry.
    if (index < 0) index = 0;
    if (index != printers_->currentIndex()) {
        // Blocked here too, so setting the index leaves userChose_ false.
        const QSignalBlocker quiet(printers_);
        printers_->setCurrentIndex(index);
    }
    // The old details belong to no listed choice, so they are cleared, and fresh ones are asked
    // for the queue now shown.
    details_ = QueueDetails();
    details_.entry.name = queue();
    showLines();
    askDetails();
    emit destinationChanged();
}

// Also true for index -1, an empty combo box in the set-up dialog before any queue is listed;
// queue() then returns an empty name.
bool QueuePicker::fileChosen() const {
    const int i = printers_->currentIndex();
    return i < 0 || i >= queues_.size();
}

QString QueuePicker::queue() const {
    return fileChosen() ? QString() : queues_[printers_->currentIndex()].name;
}

// Options are keyed by queue name, so moving to another queue and back keeps each queue's choices.
void QueuePicker::setOptionsOf(const QString& queue, const JobOptions& options) {
    options_[queue] = options;
}

// Every index change the code makes itself is blocked, so reaching here means the user chose.
// Later list answers then no longer move the selection.
void QueuePicker::chosen(int) {
    userChose_ = true;
    details_ = QueueDetails();
    details_.entry.name = queue();
    showLines();
    askDetails();
    emit destinationChanged();
}

void QueuePicker::askDetails() {
    // Each question gets a higher number; an answer tagged with an older number is dropped.
    // Nothing is pending for the file entry.
    const int asked = ++detailsAsked_;
    detailsPending_ = !fileChosen();
    if (fileChosen()) return;
    askQueueDetails(this, queue(), [this, asked](QueueDetails d) {
        if (asked != detailsAsked_) return;  // another destination was chosen meanwhile
        detailsPending_ = false;
        heard(d.reach);
        if (d.reach != ServiceReach::Answers || !d.found) return;
        // The name and default flag come from the list entry now shown, not from the details
        // answer.
        d.entry.name = queue();
        d.entry.isDefault = queues_[printers_->currentIndex()].isDefault;
        details_ = d;
        showLines();
        emit detailsChanged();
    });
}

// The file entry gets fixed local-file lines, or blank ones when the picker has no file entry, and
// no Properties button.
void QueuePicker::showLines() {
    properties_->setEnabled(!fileChosen());
    if (fileChosen()) {
        status_->clear();
        location_->setText(withFile_ ? QStringLiteral("ローカルファイル") : QString());
        type_->setText(withFile_ ? QStringLiteral("PDF ファイルへ書き込み") : QString());
        return;
    }
    // Uses the fuller details once they are found, else the entry from the list.
    const QueueEntry& e = details_.found ? details_.entry : queues_[printers_->currentIndex()];
    // A silent service hides the queue's state behind the notice that the service does not
    // respond.
    status_->setText(silent_ ? QStringLiteral("印刷サービスが応答しません") : stateText(e));
    location_->setText(e.location);
    // The maker and model are preferred, with the queue's info text as a fallback.
    type_->setText(e.makeAndModel.isEmpty() ? e.info : e.makeAndModel);
}

// Only a change between silent and not silent acts, so the user is told about silence once each
// time it begins.
void QueuePicker::heard(ServiceReach reach) {
    const bool silent = reach == ServiceReach::Silent;
    if (silent == silent_) return;
    silent_ = silent;
    if (silent_ && say_) say_(kMsgSilentPrintServiceAtDialog);
    showLines();
}

void QueuePicker::openProperties() {
    // asking_ keeps a second press from starting another question while the first is still
    // unanswered.
    if (fileChosen() || asking_) return;
    const QString name = queue();
    QWidget* dialog = window();
    // The dialog stays usable while the service is asked, as it is for the queue's details; a
    // second press meanwhile asks nothing more.
    asking_ = true;
    askQueueDetails(this, name, [this, dialog, name](QueueDetails d) {
        asking_ = false;
        heard(d.reach);
        // A silent service was already announced through heard(), so nothing more is said.
        if (d.reach == ServiceReach::Silent) return;
        // Closed meanwhile (printed, or cancelled): nothing comes up over what is gone.
        if (!dialog->isVisible()) return;
        if (d.reach != ServiceReach::Answers || !d.found) {
            if (say_)
                say_(QStringLiteral("プリンター「%1」が見つかりません｡").arg(name).toStdString());
            return;
        }
        // The user moved to another queue while waiting, so its properties are not shown over it.
        if (queue() != name) return;  // another destination is shown
        d.offer.queue = name;
        PrinterProperties properties(d.offer, options_.value(name), dialog);
        // Accepted choices replace that queue's options; a cancelled properties dialog keeps the
        // earlier ones.
        if (properties.exec() == QDialog::Accepted) options_[name] = properties.chosen();
    });
}

// ---- the print dialog ---------------------------------------------------------------------------

PrintDialog::PrintDialog(QPrinter* printer, const PrintDestination& last, SayToUser say,
                         QWidget* parent, ServiceReach reach)
    : QDialog(parent), printer_(printer), say_(std::move(say)), last_(last) {
    setWindowTitle(QStringLiteral("印刷"));
    auto* v = new QVBoxLayout(this);
    // This picker includes the PDF file entry.
    picker_ = new QueuePicker(true, say_, this);
    v->addWidget(picker_);
    fileLabel_ = new QLabel(QStringLiteral("出力ファイル名(&F):"), picker_);
    file_ = new QLineEdit(picker_);
    file_->setObjectName(QStringLiteral("filename"));
    fileLabel_->setBuddy(file_);
    browse_ = new QToolButton(picker_);
    browse_->setObjectName(QStringLiteral("fileBrowser"));
    browse_->setText(QStringLiteral("..."));
    // The file name row shares the picker's grid, below its four rows of lines.
    picker_->grid()->addWidget(fileLabel_, 4, 0);
    picker_->grid()->addWidget(file_, 4, 1);
    picker_->grid()->addWidget(browse_, 4, 2);

    auto* options = new QHBoxLayout;
    v->addLayout(options);
    auto* copiesGroup = new QGroupBox(QStringLiteral("出力設定"), this);
    copiesGroup->setObjectName(QStringLiteral("copiesGroup"));
    auto* copiesGrid = new QGridLayout(copiesGroup);
    copies_ = new QSpinBox(copiesGroup);
    copies_->setObjectName(QStringLiteral("copies"));
    copies_->setRange(1, 999);
    // Typed, committed or pasted, a count outside 1 to 999 is refused whole, with the tip.
    judgeSpinBoxEdits(copies_);
    copiesLabel_ = new QLabel(QStringLiteral("印刷部数:"), copiesGroup);
    copiesLabel_->setBuddy(copies_);
    collate_ = new QCheckBox(QStringLiteral("丁合い"), copiesGroup);
    collate_->setObjectName(QStringLiteral("collate"));
    copiesGrid->addWidget(copiesLabel_, 0, 0);
    copiesGrid->addWidget(copies_, 0, 1);
    copiesGrid->addWidget(collate_, 1, 0, 1, 2);
    copiesGrid->setRowStretch(2, 1);
    options->addWidget(copiesGroup);

    sidesGroup_ = new QGroupBox(QStringLiteral("両面印刷"), this);
    sidesGroup_->setObjectName(QStringLiteral("duplex"));
    auto* sides = new QVBoxLayout(sidesGroup_);
    noDuplex_ = new QRadioButton(QStringLiteral("なし"), sidesGroup_);
    noDuplex_->setObjectName(QStringLiteral("noDuplex"));
    duplexLong_ = new QRadioButton(QStringLiteral("長辺綴じ"), sidesGroup_);
    duplexLong_->setObjectName(QStringLiteral("duplexLong"));
    duplexShort_ = new QRadioButton(QStringLiteral("短辺綴じ"), sidesGroup_);
    duplexShort_->setObjectName(QStringLiteral("duplexShort"));
    for (QRadioButton* b : {noDuplex_, duplexLong_, duplexShort_}) sides->addWidget(b);
    options->addWidget(sidesGroup_);

    colorGroup_ = new QGroupBox(QStringLiteral("カラーモード"), this);
    colorGroup_->setObjectName(QStringLiteral("colorMode"));
    auto* colors = new QVBoxLayout(colorGroup_);
    color_ = new QRadioButton(QStringLiteral("カラー"), colorGroup_);
    color_->setObjectName(QStringLiteral("color"));
    grayscale_ = new QRadioButton(QStringLiteral("グレースケール"), colorGroup_);
    grayscale_->setObjectName(QStringLiteral("grayscale"));
    colors->addWidget(color_);
    colors->addWidget(grayscale_);
    colors->addStretch();
    options->addWidget(colorGroup_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    print_ = buttons->addButton(QStringLiteral("印刷(&P)"), QDialogButtonBox::AcceptRole);
    print_->setObjectName(QStringLiteral("print"));
    print_->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrintDialog::reject);
    v->addWidget(buttons);

    // What the printer holds.
    copies_->setValue(std::max(1, printer_->copyCount()));
    collate_->setChecked(printer_->collateCopies());
    // DuplexAuto is shown as long-edge binding, since the dialog offers no automatic choice.
    switch (printer_->duplex()) {
        case QPrinter::DuplexLongSide:
        case QPrinter::DuplexAuto:
            duplexLong_->setChecked(true);
            break;
        case QPrinter::DuplexShortSide:
            duplexShort_->setChecked(true);
            break;
        case QPrinter::DuplexNone:
            noDuplex_->setChecked(true);
            break;
    }
    (printer_->colorMode() == QPrinter::GrayScale ? grayscale_ : color_)->setChecked(true);
    // The suggested file is named after the printer's document name, in the last folder used.
    file_->setText(suggestedFileOfJob(last, printer_->docName()));
    // A held queue counts only when the printer is not set to write a file. That queue's held
    // options seed the picker, so its properties open with them.
    const QString held = printer_->outputFileName().isEmpty() ? printer_->printerName() : QString();
    if (!held.isEmpty()) picker_->setOptionsOf(held, optionsHeldBy(*printer_));

    connect(picker_, &QueuePicker::destinationChanged, this, &PrintDialog::destinationShown);
    connect(picker_, &QueuePicker::detailsChanged, this, &PrintDialog::destinationShown);
    connect(browse_, &QToolButton::clicked, this, &PrintDialog::browse);
    QWidget::setTabOrder(picker_->printers(), file_);
    picker_->printers()->setFocus();
    // Run once before start() so the controls fit the first entry shown before any queue arrives.
    destinationShown();
    // The queues are asked for only when the caller found the service answering; otherwise only
    // the PDF entry is offered.
    picker_->start(reach == ServiceReach::Answers, held, last_.toFile);
}

PrintDialog::~PrintDialog() = default;

QueuePicker::~QueuePicker() = default;

bool PrintDialog::queuesAnswered() const {
    return picker_->answered();
}

bool PrintDialog::queueChosen() const {
    return !picker_->fileChosen();
}

void PrintDialog::destinationShown() {
    const bool toFile = !queueChosen();
    fileLabel_->setEnabled(toFile);
    file_->setEnabled(toFile);
    browse_->setEnabled(toFile);
    // Copies: a PDF file holds the document once and shows 1; the copies chosen for a queue come
    // back with the queue.
    if (copiesOffered_ == toFile) {
        copiesOffered_ = !toFile;
        if (toFile) {
            copiesForQueue_ = copies_->value();
            copies_->setValue(1);
        } else {
            copies_->setValue(copiesForQueue_);
        }
        for (QWidget* w : {static_cast<QWidget*>(copiesLabel_), static_cast<QWidget*>(copies_),
                           static_cast<QWidget*>(collate_)})
            w->setEnabled(!toFile);
    }
    // Sides: as the queue says it prints them; a PDF file has none.
    const QStringList& offered = picker_->details().sides;
    // Until the details are found, both binding choices stay disabled, but a checked one is reset
    // only once the details prove it unsupported, or when the destination is a file.
    const bool known = queueChosen() && picker_->details().found;
    duplexLong_->setEnabled(known && offered.contains(QLatin1String("two-sided-long-edge")));
    duplexShort_->setEnabled(known && offered.contains(QLatin1String("two-sided-short-edge")));
    sidesGroup_->setEnabled(queueChosen());
    if ((duplexLong_->isChecked() && !duplexLong_->isEnabled() && known) ||
        (duplexShort_->isChecked() && !duplexShort_->isEnabled() && known) || toFile)
        noDuplex_->setChecked(true);
    // Colour: offered unless the queue prints in grey alone.
    const bool grey = known && !picker_->details().color;
    color_->setEnabled(!grey);
    if (grey) grayscale_->setChecked(true);
}

void PrintDialog::browse() {
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("ファイルへ出力..."), file_->text(), QStringLiteral("PDF (*.pdf)"));
    // A cancelled file dialog leaves the typed name as it was.
    if (!chosen.isEmpty()) file_->setText(chosen);
}

void PrintDialog::accept() {
    if (queueChosen()) {
        // A queue needs the service to answer now. Silence keeps the dialog open, and a dialog
        // closed while waiting does not accept.
        const ServiceReach reach = askPrintServiceGreying(this);
        picker_->heard(reach);
        if (reach == ServiceReach::Silent || !isVisible()) return;
    } else {
        // The checks run in order: a missing name, a folder, then write access to the existing
        // file or, for a new file, to its folder.
        const QString name = file_->text().trimmed();
        const QFileInfo info(name);
        QString refusal;
        if (name.isEmpty())
            refusal = QStringLiteral("出力ファイル名を入力してください。");
        else if (info.isDir())
            refusal = QStringLiteral("%1 はディレクトリです。\n別のファイル名を指定してください。")
                          .arg(name);
        else if (info.exists() ? !info.isWritable()
                               : !QFileInfo(info.absolutePath()).isDir() ||
                                     !QFileInfo(info.absolutePath()).isWritable())
            refusal = QStringLiteral(
                          "ファイル %1 は書き込み可能ではありません。\n"
                          "別のファイル名を指定してください。")
                          .arg(name);
        if (!refusal.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), refusal);
            file_->setFocus();
            return;
        }
        // Overwriting needs an explicit Yes; the question defaults to No.
        if (info.exists() &&
            QMessageBox::question(
                this, windowTitle(),
                QStringLiteral("%1 は既に存在します。\n上書きしますか?").arg(name),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    // The choices go on the printer.
    if (queueChosen()) {
        // The choices reach the printer only after every check above has passed.
        const QString queue = picker_->queue();
        setQueueOf(*printer_, queue);
        holdOptions(*printer_, picker_->optionsOf(queue));
    } else {
        setFileOf(*printer_, file_->text().trimmed());
        // A file job carries no queue options, so any options held from a queue are cleared.
        holdOptions(*printer_, {});
    }
    // A file always gets one copy, whatever the copies box held before it was disabled.
    printer_->setCopyCount(queueChosen() ? copies_->value() : 1);
    printer_->setCollateCopies(collate_->isChecked());
    printer_->setDuplex(duplexLong_->isChecked()    ? QPrinter::DuplexLongSide
                        : duplexShort_->isChecked() ? QPrinter::DuplexShortSide
                                                    : QPrinter::DuplexNone);
    printer_->setColorMode(grayscale_->isChecked() ? QPrinter::GrayScale : QPrinter::Color);
    QDialog::accept();
}

// ---- the printer set-up ------------------------------------------------------------------------

PrinterSetupDialog::PrinterSetupDialog(QPrinter* printer, SayToUser say, QWidget* parent)
    : QDialog(parent), printer_(printer) {
    // The set-up dialog has no file entry; the paper lines are fixed labels for A4 portrait.
    setWindowTitle(QStringLiteral("プリンターの設定"));
    auto* v = new QVBoxLayout(this);
    picker_ = new QueuePicker(false, std::move(say), this);
    v->addWidget(picker_);
    auto* paper = new QGroupBox(QStringLiteral("用紙"), this);
    paper->setObjectName(QStringLiteral("paperGroup"));
    auto* grid = new QGridLayout(paper);
    grid->addWidget(new QLabel(QStringLiteral("用紙サイズ:"), paper), 0, 0);
    auto* size = new QLabel(QStringLiteral("A4"), paper);
    size->setObjectName(QStringLiteral("paperSize"));
    grid->addWidget(size, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("印刷の向き:"), paper), 1, 0);
    auto* orientation = new QLabel(QStringLiteral("縦 (ポートレート)"), paper);
    orientation->setObjectName(QStringLiteral("orientation"));
    grid->addWidget(orientation, 1, 1);
    grid->setColumnStretch(1, 1);
    v->addWidget(paper);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PrinterSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrinterSetupDialog::reject);
    v->addWidget(buttons);
    const QString held = printer_->outputFileName().isEmpty() ? printer_->printerName() : QString();
    if (!held.isEmpty()) picker_->setOptionsOf(held, optionsHeldBy(*printer_));
    picker_->printers()->setFocus();
    // The set-up dialog always asks for the queues, preferring the queue the printer holds.
    picker_->start(true, held, false);
}

bool PrinterSetupDialog::queuesAnswered() const {
    return picker_->answered();
}

void PrinterSetupDialog::accept() {
    // An empty name, when no queue was listed, leaves the printer's destination as it was.
    const QString queue = picker_->queue();
    if (!queue.isEmpty()) {
        setQueueOf(*printer_, queue);
        holdOptions(*printer_, picker_->optionsOf(queue));
    }
    // A4 portrait is requested on every accept, whether or not a queue was set.
    requestA4Portrait(*printer_);
    QDialog::accept();
}

}  // namespace ravelo::gui
