/*
 * Shows the core's messages, questions, failure lists and progress with Qt widgets. Each modal box
 * first pauses the wait cursor and paints the parent's window, then opens over parent_ with the
 * application title. ask maps the core's button sets to Qt standard buttons and maps the click
 * back, answering the safe way when the box is closed without a button. The progress gauge lives
 * on the status bar set by setStatusBar: progressBegin creates and shows it, progress moves it and
 * progressEnd deletes it; without a status bar progressBegin does nothing, and the other two do
 * nothing without a gauge.
 */
#include "gui/shell/qt_user_interface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "gui/controls/wait_cursor.h"

namespace ravelo::gui {

// Order matters: "\r\n" pairs become one "\n" first, so that the lone "\r" replacement after it
// cannot turn them into two breaks; "a\r\nb\rc" becomes "a\nb\nc".
QString toDisplayText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

void QtUserInterface::setStatusBar(QStatusBar* bar) {
    statusBar_ = bar;
}

// The window behind a box is drawn whole before the box comes up: a page shown a moment ago (an
// open, a new project) is laid out and painted now, not after the box has taken the screen.
void QtUserInterface::paintWindowBehind() {
    // Nothing is painted when no parent is set, when the parent was destroyed (parent_ is a
    // QPointer, so it reads as null), or when its window is hidden.
    QWidget* w = parent_ ? parent_->window() : nullptr;
    if (!w || !w->isVisible()) return;
    // Pending layout requests are handled first so that the repaint draws the pages at their final
    // geometry; repaint paints at once instead of queueing an update.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    w->repaint();
}

void QtUserInterface::showMessage(const std::string& text) {
    const WaitCursor::Pause ordinaryCursor;  // the user is asked to act
    paintWindowBehind();
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), toDisplayText(text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

Answer QtUserInterface::ask(const std::string& text, Buttons buttons, Icon icon) {
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
        case Icon::None:
            qicon = QMessageBox::NoIcon;
            break;
        case Icon::Information:
            qicon = QMessageBox::Information;
            break;
        case Icon::Question:
            qicon = QMessageBox::Question;
            break;
        case Icon::Warning:
            qicon = QMessageBox::Warning;
            break;
        case Icon::Error:
            qicon = QMessageBox::Critical;
            break;
    }
    // Buttons::Ok keeps these starting values: Ok is the only button and also the default.
    QMessageBox::StandardButtons std = QMessageBox::Ok;
    QMessageBox::StandardButton def = QMessageBox::Ok;
    switch (buttons) {
        case Buttons::Ok:
            break;
        case Buttons::OkCancel:
            std = QMessageBox::Ok | QMessageBox::Cancel;
            def = QMessageBox::Ok;
            break;
        case Buttons::YesNo:
            std = QMessageBox::Yes | QMessageBox::No;
            def = QMessageBox::Yes;
            break;
        case Buttons::YesNoDefaultNo:
            std = QMessageBox::Yes | QMessageBox::No;
            def = QMessageBox::No;
            break;
        case Buttons::YesCancel:
            std = QMessageBox::Yes | QMessageBox::Cancel;
            def = QMessageBox::Yes;
            break;
        case Buttons::AbortIgnore:
            std = QMessageBox::Abort | QMessageBox::Ignore;
            def = QMessageBox::Abort;
            break;
        case Buttons::SaveDiscardCancel:
            std = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
            def = QMessageBox::Save;
            break;
    }
    const WaitCursor::Pause ordinaryCursor;
    paintWindowBehind();
    QMessageBox box(qicon, QString::fromUtf8(kAppTitle), toDisplayText(text), std, parent_);
    box.setDefaultButton(def);
    if (buttons == Buttons::SaveDiscardCancel) {
        // Each button says what it does to the work (Qt's own words name no work).
        box.button(QMessageBox::Save)->setText(QStringLiteral("保存する(&S)"));
        box.button(QMessageBox::Discard)->setText(QStringLiteral("保存しない(&N)"));
        box.setEscapeButton(QMessageBox::Cancel);
    }
    // exec returns the standard button that was clicked; any other value falls through to the
    // answer for a box closed without a button.
    switch (box.exec()) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Abort:
            return Answer::Abort;
        case QMessageBox::Ignore:
            return Answer::Ignore;
        case QMessageBox::Save:
            return Answer::Save;
        case QMessageBox::Discard:
            return Answer::Discard;
        default:
            break;
    }
    // Closing the box with Escape or its frame answers the safe way.
    switch (buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoDefaultNo:
            return Answer::No;
        case Buttons::OkCancel:
        case Buttons::YesCancel:
        case Buttons::SaveDiscardCancel:
            return Answer::Cancel;
        case Buttons::AbortIgnore:
            return Answer::Abort;
        default:
            return Answer::Ok;
    }
}

void QtUserInterface::showFailures(const std::string& title,
                                   const std::vector<std::string>& lines) {
    // An empty list shows nothing: no cursor change, no repaint and no dialog.
    if (lines.empty()) return;
    const WaitCursor::Pause ordinaryCursor;
    paintWindowBehind();
    QDialog dlg(parent_);
    dlg.setWindowTitle(QString::fromUtf8(kAppTitle));
    // The layout, label, list and button box are children of dlg, which lives on the stack, so
    // they are deleted with it when the method returns.
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(new QLabel(toDisplayText(title), &dlg));
    auto* list = new QPlainTextEdit(&dlg);
    list->setReadOnly(true);
    // A long line wraps at the list's width: it is read whole without scrolling sideways.
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QString text;
    // Each line gets its own newline, the last one included.
    for (const auto& l : lines) {
        text += QString::fromStdString(l);
        text += QChar('\n');
    }
    list->setPlainText(text);
    layout->addWidget(list);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok, &dlg);
    QObject::connect(bb, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    layout->addWidget(bb);
    dlg.resize(560, 360);
    dlg.exec();
}

void QtUserInterface::progressBegin() {
    if (!statusBar_) return;
    if (!gauge_) {
        // Placed on the status bar at its own place, outside the bar's layout: left 5, top 5,
        // 130 wide, the bar's height less 8.
        gauge_ = new QProgressBar(statusBar_);
        gauge_->setObjectName(QStringLiteral("UchiGauge"));
        gauge_->setRange(0, 100);
        gauge_->setTextVisible(true);
    }
    // The place is set on every begin from the bar's current height: for a 22-pixel bar the gauge
    // is 14 pixels high.
    gauge_->setGeometry(5, 5, 130, statusBar_->height() - 8);
    statusBar_->clearMessage();
    gauge_->setValue(0);
    gauge_->show();
    gauge_->raise();
    // Lets the gauge appear now, before the work that follows holds the event loop, without
    // handling the user's clicks or keys in the meantime.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUserInterface::progress(int percent) {
    if (!gauge_) return;
    gauge_->setValue(percent);
    // repaint instead of update draws each new value at once, even when no events are processed
    // between calls.
    gauge_->repaint();
}

void QtUserInterface::progressEnd() {
    if (!gauge_) return;
    gauge_->hide();
    // deleteLater removes the gauge once control returns to the event loop; clearing the pointer
    // makes later progress calls do nothing and the next progressBegin create a new gauge.
    gauge_->deleteLater();
    gauge_ = nullptr;
}

}  // namespace ravelo::gui
