#include "gui/output/print_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>

#include "gui/controls/wait_cursor.h"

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

namespace {

QStringList& missing() {
    static QStringList parts;
    return parts;
}

// Notes a part of Qt's dialogs that was looked for and not found, once a run.
void noteMissing(const QString& name) {
    if (missing().contains(name)) return;
    missing() << name;
    qWarning(
        "Ravelo LT: the part \"%s\" of Qt's print dialogs was not found; it is shown as Qt "
        "made it.",
        qPrintable(name));
}

// The part of `root` that Qt names `name`, or nullptr (noted).
template <class T>
T* part(QObject* root, const char* name) {
    if (auto* found = root->findChild<T*>(QLatin1String(name))) return found;
    noteMissing(QLatin1String(name));
    return nullptr;
}

// Paints Qt's page-layout preview in its place: the sheet as the page set-up shows its size and
// margins, with a shadow, the margins dotted, and grey lines standing for the text inside them.
class TextFreePagePreview : public QObject {
  public:
    TextFreePagePreview(QWidget* preview, QWidget* setup) : QObject(preview) {
        for (const char* name :
             {"pageWidth", "pageHeight", "leftMargin", "topMargin", "rightMargin", "bottomMargin"})
            boxes_.push_back(part<QDoubleSpinBox>(setup, name));
        for (QDoubleSpinBox* box : boxes_)
            if (box)
                connect(box, &QDoubleSpinBox::valueChanged, preview, qOverload<>(&QWidget::update));
        preview->installEventFilter(this);
        preview->update();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        paint(static_cast<QWidget*>(watched));
        return true;
    }

  private:
    // The value of box `i`, or `otherwise` without the box.
    double value(std::size_t i, double otherwise) const {
        return boxes_[i] ? boxes_[i]->value() : otherwise;
    }

    void paint(QWidget* w) const {
        // The page as the set-up shows it, in its own unit; A4 without margins when it says none.
        const QSizeF page(value(0, 210), value(1, 297));
        const QMarginsF margins(value(2, 0), value(3, 0), value(4, 0), value(5, 0));
        if (page.width() <= 0 || page.height() <= 0) return;
        const QRectF area = QRectF(w->rect()).adjusted(4, 4, -8, -8);
        QRectF sheet(QPointF(), page.scaled(area.size(), Qt::KeepAspectRatio));
        sheet.moveCenter(area.center());
        const qreal k = sheet.width() / page.width();
        const QPalette& pal = w->palette();
        QPainter p(w);
        p.fillRect(sheet.translated(3, 3), pal.color(QPalette::Mid));
        p.fillRect(sheet, pal.color(QPalette::Light));
        QRectF text(sheet.left() + margins.left() * k, sheet.top() + margins.top() * k,
                    sheet.width() - (margins.left() + margins.right()) * k,
                    sheet.height() - (margins.top() + margins.bottom()) * k);
        if (text.width() < 4 || text.height() < 4) return;
        p.setPen(QPen(pal.color(QPalette::Dark), 0, Qt::DotLine));
        p.drawRect(text);
        // Lines of text in paragraphs of five, each paragraph's last line shorter.
        const qreal pitch = std::max<qreal>(3, text.height() / 40);
        p.setPen(QPen(pal.color(QPalette::Mid), std::max<qreal>(1, pitch / 3)));
        int line = 0;
        for (qreal y = text.top() + pitch; y < text.bottom() - pitch / 2; y += pitch, ++line) {
            if (line % 6 == 5) continue;  // the space between paragraphs
            const qreal length = line % 6 == 4 ? text.width() * 0.55 : text.width() - 4;
            p.drawLine(QPointF(text.left() + 2, y), QPointF(text.left() + 2 + length, y));
        }
    }

    std::vector<QDoubleSpinBox*> boxes_;
};

}  // namespace

bool printServiceAnswersFor(QWidget* greyed, const SayToUser& say) {
    ServiceReach reach = ServiceReach::Answers;
    {
        const WaitCursor wait;
        const bool enabled = greyed->isEnabled();
        greyed->setEnabled(false);
        reach = askPrintService();
        greyed->setEnabled(enabled);
    }
    if (reach != ServiceReach::Silent) return true;
    if (say) say(kMsgSilentPrintServiceAtDialog);
    return false;
}

QStringList missingDialogParts() {
    return missing();
}

void drawPagePreviewsWithoutText(QWidget* dialog) {
    bool any = false;
    for (QWidget* setup : dialog->findChildren<QWidget*>()) {
        if (!setup->inherits("QPageSetupWidget")) continue;
        any = true;
        QWidget* frame = part<QWidget>(setup, "preview");
        if (!frame) continue;
        // Qt's preview is the frame's one widget, without a name of its own.
        QWidget* preview = frame->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        if (!preview) {
            noteMissing(QStringLiteral("preview (its page)"));
            continue;
        }
        if (preview->findChild<TextFreePagePreview*>(QString(), Qt::FindDirectChildrenOnly))
            continue;
        new TextFreePagePreview(preview, setup);
    }
    if (!any) noteMissing(QStringLiteral("QPageSetupWidget"));
}

PrintDialog::PrintDialog(QPrinter* printer, const PrintDestination& last, SayToUser say,
                         QWidget* parent)
    : QPrintDialog(printer, parent),
      say_(std::move(say)),
      last_(last),
      file_(suggestedFileOfJob(last, printer->docName())) {
    // Every page prints: the range the dialog would offer is not asked for.
    setOption(QAbstractPrintDialog::PrintPageRange, false);
    // プロパティ(R) opens the printer properties by a slot of Qt's own print widget: the button is
    // connected to the program instead, which asks the print service first.
    static constexpr char kOpener[] = "_q_btnPropertiesClicked()";
    if (auto* properties = part<QPushButton>(this, "properties")) {
        for (QObject* o = properties->parent(); o && o != parent; o = o->parent())
            if (o->metaObject()->indexOfSlot(kOpener) >= 0) {
                propertiesOpener_ = o;
                break;
            }
        if (propertiesOpener_ && disconnect(properties, SIGNAL(clicked()), propertiesOpener_,
                                            SLOT(_q_btnPropertiesClicked())))
            connect(properties, &QPushButton::clicked, this, &PrintDialog::openProperties);
        else
            noteMissing(QStringLiteral("properties (what opens them)"));
    }
    // Choosing a queue in 名前(N) has Qt's print widget look the queue up at the print service: the
    // list is connected to the program instead, which asks the service first.
    static constexpr char kChooser[] = "_q_printerChanged(int)";
    if (auto* printers = part<QComboBox>(this, "printers")) {
        for (QObject* o = printers->parent(); o && o != parent; o = o->parent())
            if (o->metaObject()->indexOfSlot(kChooser) >= 0) {
                printerChooser_ = o;
                break;
            }
        if (printerChooser_ && disconnect(printers, SIGNAL(currentIndexChanged(int)),
                                          printerChooser_, SLOT(_q_printerChanged(int)))) {
            shownDestination_ = printers->currentIndex();
            connect(printers, &QComboBox::currentIndexChanged, this,
                    &PrintDialog::destinationChosen);
        } else {
            printerChooser_ = nullptr;
            noteMissing(QStringLiteral("printers (what takes a choice)"));
        }
    }
    // The printer properties are made again whenever another printer is chosen: each is caught as
    // it comes up.
    qApp->installEventFilter(this);
}

PrintDialog::~PrintDialog() {
    qApp->removeEventFilter(this);
}

bool PrintDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && w != this) {
            for (QObject* o = w->parent(); o; o = o->parent())
                if (o == this) {
                    drawPagePreviewsWithoutText(w);
                    break;
                }
        }
    }
    return QPrintDialog::eventFilter(watched, e);
}

bool PrintDialog::queueChosen() const {
    // The PDF file is the last entry of the list: it is written without the service.
    auto* printers = findChild<QComboBox*>(QStringLiteral("printers"));
    return !printers || printers->currentIndex() < printers->count() - 1;
}

void PrintDialog::accept() {
    if (queueChosen() && (!printServiceAnswersFor(this, say_) || !isVisible())) return;
    QPrintDialog::accept();
}

void PrintDialog::openProperties() {
    if (queueChosen() && (!printServiceAnswersFor(this, say_) || !isVisible())) return;
    if (propertiesOpener_) QMetaObject::invokeMethod(propertiesOpener_, "_q_btnPropertiesClicked");
}

void PrintDialog::destinationChosen(int index) {
    // A choice made while the service is asked is taken once it has answered.
    if (asking_) return;
    auto* printers = qobject_cast<QComboBox*>(sender());
    if (!printers) return;
    if (index >= 0 && index < printers->count() - 1) {
        asking_ = true;
        const bool answers = printServiceAnswersFor(this, say_);
        asking_ = false;
        if (!answers) {
            // The list goes back to the destination the dialog shows.
            const QSignalBlocker quiet(printers);
            printers->setCurrentIndex(shownDestination_);
            return;
        }
        index = printers->currentIndex();
        if (index == shownDestination_) return;
    }
    shownDestination_ = index;
    QMetaObject::invokeMethod(printerChooser_, "_q_printerChanged", Q_ARG(int, index));
}

void PrintDialog::setVisible(bool visible) {
    QPrintDialog::setVisible(visible);
    if (!visible) return;
    // Qt shows its range of pages (as the print service's own page selection) whenever the dialog
    // is shown, and its reverse order: neither is offered (see print_dialog.h).
    if (auto* range = part<QGroupBox>(this, "gbPrintRange")) range->hide();
    if (auto* reverse = part<QCheckBox>(this, "reverse")) {
        reverse->setChecked(false);
        reverse->hide();
    }
    if (prepared_) return;
    prepared_ = true;
    auto* printers = part<QComboBox>(this, "printers");
    auto* file = part<QLineEdit>(this, "filename");
    if (!printers || !file) return;
    file->setText(file_);
    // The PDF file is the last entry of the list; Qt opens on a queue whenever there is one.
    const int pdf = printers->count() - 1;
    if (last_.toFile && pdf >= 0 && printers->currentIndex() != pdf) printers->setCurrentIndex(pdf);
}

PageSetupDialog::PageSetupDialog(QPrinter* printer, QWidget* parent)
    : QPageSetupDialog(printer, parent) {
    drawPagePreviewsWithoutText(this);
}

}  // namespace ravelo::gui
