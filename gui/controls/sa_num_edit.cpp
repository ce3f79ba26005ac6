#include "gui/controls/sa_num_edit.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <algorithm>

#include "gui/controls/click_elsewhere.h"
#include "gui/controls/edit_menu.h"
#include "gui/controls/number_keys.h"
#include "gui/controls/refusal_tip.h"

namespace ravelo {

TSaNumEdit::TSaNumEdit(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setAcceptDrops(true);
    color_ = palette().color(QPalette::Base);
    disabledColor_ = palette().color(QPalette::Disabled, QPalette::WindowText);
    resize(121, 20);
    model_.fits = [this](const std::string& image) {
        // The input area of the field as it is now sized.
        const int f = border_ == BorderStyle::Single ? 2 : 1;
        const int area =
            layoutGeometry().clientWidth - geometry_.leftMargin - geometry_.rightMargin - 2 * f;
        return textWidth(image) <= area;
    };
    fontChanged();
    // A click anywhere outside the field (the page's empty area too, which takes no focus)
    // finishes the edit, as leaving the field does.
    finishOnClickElsewhere(this, [this] { finishEdit(); });
}

// ---- measurement and layout ---------------------------------------------------------------------

int TSaNumEdit::textWidth(std::string_view s) const {
    if (s.empty()) return 0;
    return QFontMetrics(font()).horizontalAdvance(
               QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()))) +
           1;
}

int TSaNumEdit::frameWidth() const {
    return border_ == BorderStyle::Single ? 2 : 0;
}

NumEditGeometry TSaNumEdit::layoutGeometry() const {
    NumEditGeometry g = geometry_;
    g.clientWidth = width() - 2 * frameWidth();
    g.clientHeight = height() - 2 * frameWidth();
    return g;
}

NumEditLayout TSaNumEdit::currentLayout() const {
    return layoutNumEdit(model_, layoutGeometry(),
                         [this](std::string_view s) { return textWidth(s); });
}

QPoint TSaNumEdit::caretPos() const {
    const NumEditLayout l = currentLayout();
    return {l.caretX + frameWidth(), l.caretY + frameWidth()};
}

void TSaNumEdit::adjustHeight() {
    if (!autoSize_) return;
    const int h =
        geometry_.lineHeight + geometry_.topMargin + geometry_.bottomMargin + 2 * frameWidth();
    if (h != height()) resize(width(), h);
}

void TSaNumEdit::fontChanged() {
    geometry_.lineHeight = QFontMetrics(font()).height();
    caretWidth_ = font().bold() ? 2 : 1;
    adjustHeight();
    fitWidest();
    update();
}

void TSaNumEdit::setWidestText(const QString& widest) {
    widest_ = widest;
    fitWidest();
}

void TSaNumEdit::fitWidest() {
    if (widest_.isEmpty()) return;
    // The text with the margins and the border (the caret stands in the right margin); a field
    // that stops typing at its edge (eoORInputStop) keeps the border's inner line free too.
    const int inner = !model_.settings().inputStop ? 0 : border_ == BorderStyle::Single ? 2 : 1;
    setFixedWidth(textWidth(widest_.toStdString()) + geometry_.leftMargin + geometry_.rightMargin +
                  2 * frameWidth() + 2 * inner);
}

QSize TSaNumEdit::sizeHint() const {
    return {121,
            geometry_.lineHeight + geometry_.topMargin + geometry_.bottomMargin + 2 * frameWidth()};
}

QSize TSaNumEdit::minimumSizeHint() const {
    return {0, geometry_.lineHeight + 2 + 2 * frameWidth()};
}

// ---- settings -----------------------------------------------------------------------------------

void TSaNumEdit::setText(const QString& s) {
    if (model_.setText(s.toStdString())) update();
    finishedText_ = model_.text();
}

void TSaNumEdit::finishEdit() {
    if (model_.text() == finishedText_) return;
    finishedText_ = model_.text();
    if (onFinished) onFinished(this);
}

void TSaNumEdit::setAlignment(NumAlign a) {
    geometry_.alignment = a;
    update();
}
void TSaNumEdit::setVertAlignment(NumVAlign a) {
    geometry_.vertAlignment = a;
    update();
}
void TSaNumEdit::setAutoSize(bool on) {
    autoSize_ = on;
    adjustHeight();
    update();
}
void TSaNumEdit::setBorderStyle(BorderStyle s) {
    border_ = s;
    adjustHeight();
    fitWidest();
    update();
}

void TSaNumEdit::setMargins(int left, int top, int right, int bottom) {
    if (left >= 0) geometry_.leftMargin = left;
    if (top >= 0) geometry_.topMargin = top;
    if (right >= 0) geometry_.rightMargin = right;
    if (bottom >= 0) geometry_.bottomMargin = bottom;
    adjustHeight();
    fitWidest();
    update();
}

void TSaNumEdit::setColor(const QColor& c) {
    color_ = c;
    update();
}
void TSaNumEdit::setDisabledColor(const QColor& c) {
    disabledColor_ = c;
    update();
}
void TSaNumEdit::setComma(bool on) {
    model_.setComma(on);
    update();
}
void TSaNumEdit::setDecimalFixed(bool on) {
    model_.setDecimalFixed(on);
    update();
}
void TSaNumEdit::setDecimalLength(int n) {
    model_.setDecimalLength(n);
    update();
}
void TSaNumEdit::setIntegerFixed(bool on) {
    model_.setIntegerFixed(on);
    update();
}
void TSaNumEdit::setIntegerLength(int n) {
    model_.setIntegerLength(n);
    update();
}
void TSaNumEdit::setLeftMark(const QString& s) {
    model_.setLeftMark(s.toStdString());
    update();
}
void TSaNumEdit::setRightMark(const QString& s) {
    model_.setRightMark(s.toStdString());
    update();
}
void TSaNumEdit::setMinus(bool on) {
    model_.setMinus(on);
    update();
}

void TSaNumEdit::setOptions(int options) {
    options_ = options;
    model_.setMinusOnly(options & eoMinusOnly);
    model_.setInputStop(options & eoORInputStop);
    fitWidest();
}

// ---- operations ---------------------------------------------------------------------------------

void TSaNumEdit::selectAll() {
    model_.selectAll();
    update();
}
void TSaNumEdit::deselect() {
    model_.deselect();
    update();
}
void TSaNumEdit::clear() {
    model_.clear();
    update();
}
void TSaNumEdit::deleteSelected() {
    if (!readOnly() && model_.selected()) apply(model_.deleteChar(), true);
}
void TSaNumEdit::undo() {
    if (!readOnly()) apply(model_.undo(), true);
}
void TSaNumEdit::redo() {
    if (!readOnly()) apply(model_.redo(), true);
}

void TSaNumEdit::copyToClipboard() {
    if (auto t = model_.copyText()) QApplication::clipboard()->setText(QString::fromStdString(*t));
}

void TSaNumEdit::cutToClipboard() {
    if (readOnly() || !model_.selected()) return;
    copyToClipboard();
    apply(model_.cut(nullptr), true);
}

void TSaNumEdit::pasteFromClipboard() {
    if (readOnly()) return;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return;
    pasteText(data->text());
}

void TSaNumEdit::pasteText(const QString& text) {
    if (readOnly()) return;
    // Blanks and a line break around a figure (a sheet's cell copied) are no part of it; blanks
    // alone are no number.
    apply(model_.paste(text.toStdString()), true);
}

void TSaNumEdit::refused(NumEditRefusal why) {
    ++beeps_;
    if (errorBeep_) QApplication::beep();
    // The tip stands just under the field (the tip is put below the point given, as below a mouse
    // pointer), and stays while the user types on: a key taken next does not take it away.
    const QString text = QString::fromStdString(model_.refusalText(why));
    if (text.isEmpty()) return;
    beginRefusedRun(this, text);
}

void TSaNumEdit::refusedAgain() {
    ++beeps_;
    if (errorBeep_) QApplication::beep();
}

void TSaNumEdit::apply(const NumEditResult& r, bool whole) {
    if (r.refused) refused(r.why);
    update();
    if (r.changed && onChange) onChange(this);
    // A change refused leaves the edit as it was.
    if (whole && !r.refused) finishEdit();
    if (r.focus != NumEditResult::Focus::None) moveFocus(r.focus == NumEditResult::Focus::Next);
}

void TSaNumEdit::moveFocus(bool next) {
    // Asked of the form through the event loop, as a posted request.
    QPointer<TSaNumEdit> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, next] {
            if (self) self->focusNextPrevChild(next);
        },
        Qt::QueuedConnection);
}

// ---- keyboard -----------------------------------------------------------------------------------

void TSaNumEdit::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = e->key();

    // A key typed after one refused goes on with it, refused with it, the tip again; Backspace
    // erases the keys refused and nothing more, and another key that types nothing ends them.
    // (A key held with Ctrl, Alt or Meta types nothing, whatever text it comes with.)
    const bool held = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!readOnly() && goesOnWithRefused(this, held ? QString() : e->text(), key)) {
        if (key != Qt::Key_Backspace) refusedAgain();
        return;
    }

    // Key down.
    if (e->matches(QKeySequence::Undo)) {
        undo();
        return;
    }
    if (redoes(e)) {
        redo();
        return;
    }
    if ((mods == Qt::ShiftModifier && (key == Qt::Key_Left || key == Qt::Key_Right)) ||
        (mods == Qt::ControlModifier && key == Qt::Key_A)) {
        selectAll();
        return;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_C) {
        copyToClipboard();
        return;
    }
    if (mods == Qt::NoModifier) {
        switch (key) {
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_End:
            case Qt::Key_Home:
            case Qt::Key_Left:
            case Qt::Key_Right:
                deselect();
                return;
            case Qt::Key_Up:
            case Qt::Key_Down: {
                deselect();
                const bool up = key == Qt::Key_Up;
                if (arrowFocusMove_ && (options_ & (up ? eoArrowUp : eoArrowDown))) moveFocus(!up);
                return;
            }
            default:
                break;
        }
    }
    if (pastes(e)) {  // Ctrl+V, Shift+Insert
        pasteFromClipboard();
        return;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_X) {
        cutToClipboard();
        return;
    }
    if (mods == Qt::NoModifier && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        apply(model_.deleteChar());
        return;
    }

    // Key press: the character.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        finishEdit();
        if (!model_.settings().enterFocusMove) {
            e->ignore();  // left to the form (its default button)
            return;
        }
        apply(model_.keyPress('\r'));
        return;
    }
    const QString text = e->text();
    if (text.isEmpty() || (mods & Qt::AltModifier) || key == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    for (const char32_t ch : text.toUcs4()) apply(model_.keyPress(ch));
}

void TSaNumEdit::inputMethodEvent(QInputMethodEvent* e) {
    if (!readOnly() && goesOnWithRefused(this, e->commitString())) {
        refusedAgain();
        e->accept();
        return;
    }
    // One character committed is the key that types it; more come whole, as a paste does, and
    // are judged as one. Either is typed: the edit goes on until it is finished.
    const std::u32string commit = e->commitString().toStdU32String();
    if (commit.size() == 1)
        apply(model_.keyPress(commit[0]));
    else if (!commit.empty() && !readOnly())
        apply(model_.paste(e->commitString().toStdString()));
    e->accept();
}

QVariant TSaNumEdit::inputMethodQuery(Qt::InputMethodQuery q) const {
    switch (q) {
        case Qt::ImEnabled:
            return !readOnly();
        case Qt::ImCursorRectangle: {
            const QPoint p = caretPos();
            return QRect(p, QSize(caretWidth_, geometry_.lineHeight));
        }
        default:
            return QWidget::inputMethodQuery(q);
    }
}

// ---- focus and mouse ----------------------------------------------------------------------------

void TSaNumEdit::focusInEvent(QFocusEvent* e) {
    // Only entering the control counts, not a window activated again or a pop-up closed.
    const bool entered =
        e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
    if (entered) model_.enter();
    if (autoSelect_ && entered) model_.selectAll();
    update();
    QWidget::focusInEvent(e);
}

void TSaNumEdit::focusOutEvent(QFocusEvent* e) {
    // Only leaving the control counts, not a window deactivation or a pop-up.
    hideRefusalTip(this);
    endRefusedRun(this);
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) {
        finishEdit();
        model_.leave();
        if (hideSelection_) model_.deselect();
    }
    update();
    QWidget::focusOutEvent(e);
}

void TSaNumEdit::mousePressEvent(QMouseEvent* e) {
    endRefusedRun(this);  // a click starts anew
    model_.endTyping();
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::LeftButton) deselect();
}

void TSaNumEdit::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button pastes the system's selection as Ctrl+V pastes the clipboard.
    if (const auto pasted = middleButtonPaste(e)) {
        pasteText(*pasted);
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

// The second press of a double click has already arrived (and deselected) when this comes, so
// nothing is left for a later press to skip.
void TSaNumEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    selectAll();
}

void TSaNumEdit::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton)) return;
    const NumEditLayout l = currentLayout();
    const int x = static_cast<int>(e->position().x()) - frameWidth();
    if (x >= l.text.left && x < l.text.left + l.text.width) selectAll();
}

void TSaNumEdit::contextMenuEvent(QContextMenuEvent* e) {
    endRefusedRun(this);
    model_.endTyping();
    EditMenuField f;
    f.readOnly = readOnly();
    f.undoAvailable = model_.undoAvailable();
    f.redoAvailable = model_.redoAvailable();
    f.text = !model_.text().empty();
    f.selection = f.allSelected = f.text && model_.selected();
    f.undo = [this] { undo(); };
    f.redo = [this] { redo(); };
    f.cut = [this] { cutToClipboard(); };
    f.copy = [this] { copyToClipboard(); };
    f.deleteSelection = [this] { deleteSelected(); };
    f.selectAll = [this] { selectAll(); };
    popUpEditMenu(this, f, e->globalPos());
}

void TSaNumEdit::dragEnterEvent(QDragEnterEvent* e) {
    if (!readOnly() && e->mimeData()->hasText())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TSaNumEdit::dragMoveEvent(QDragMoveEvent* e) {
    if (!readOnly() && e->mimeData()->hasText())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TSaNumEdit::dropEvent(QDropEvent* e) {
    // The field is entered as a click enters it (its value whole selected), and what is dropped
    // is pasted there as Ctrl+V pastes it.
    const bool outside = !hasFocus();
    const auto dropped = readOnly() ? std::nullopt : droppedText(e, this);
    if (!dropped) {
        e->ignore();
        return;
    }
    model_.endTyping();
    // Entered from outside, whether or not its window has become active (a drag from another
    // program leaves it inactive, and the focus comes in only later): the drop replaces the value
    // as a click and a paste there would.
    if (outside) {
        model_.enter();
        if (autoSelect_) model_.selectAll();
    }
    pasteText(*dropped);
}

void TSaNumEdit::resizeEvent(QResizeEvent*) {
    update();
}

void TSaNumEdit::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange)
        fontChanged();
    else if (e->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(e);
}

// ---- painting -----------------------------------------------------------------------------------

bool TSaNumEdit::shownWhole() const {
    if (model_.displayText().empty()) return true;
    const NumEditLayout l = currentLayout();
    const int area = width() - 2 * frameWidth();
    const int left = l.leftMark.width > 0 ? l.leftMark.left : l.text.left;
    const int right =
        l.rightMark.width > 0 ? l.rightMark.left + l.rightMark.width : l.text.left + l.text.width;
    return left >= 0 && right <= area;
}

bool TSaNumEdit::event(QEvent* e) {
    // A value shown as "#" shows itself in the tooltip; otherwise the field's own tooltip.
    if (e->type() == QEvent::ToolTip && !shownWhole()) {
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), imageText(), this);
        return true;
    }
    return QWidget::event(e);
}

void TSaNumEdit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const int fw = frameWidth();
    const QRect client = rect().adjusted(fw, fw, -fw, -fw);
    p.fillRect(client, color_);
    if (border_ == BorderStyle::Single) qDrawWinPanel(&p, rect(), pal, true);

    const NumEditLayout l = currentLayout();
    const QPoint o = client.topLeft();
    auto toRect = [&](const NumEditRect& r) {
        return QRect(r.left + o.x(), r.top + o.y(), r.width, r.height);
    };

    QColor text = isEnabled() ? palette().color(QPalette::WindowText) : disabledColor_;
    QColor back = color_;
    if (model_.selected() && isEnabled()) {
        text = pal.color(QPalette::HighlightedText);
        back = pal.color(QPalette::Highlight);
    }

    const std::string display = model_.displayText();
    if (!shownWhole()) {
        // Too wide for the field: a fill of "#" across the input area, in the field's alignment.
        const QFontMetrics fm(font());
        const int room =
            std::max(0, client.width() - geometry_.leftMargin - geometry_.rightMargin - 2);
        const int hash = std::max(1, fm.horizontalAdvance(QLatin1Char('#')));
        const QString fill(std::max(1, room / hash), QLatin1Char('#'));
        const QRect area(client.left() + geometry_.leftMargin + 1, client.top() + l.text.top, room,
                         geometry_.lineHeight);
        const Qt::Alignment h = geometry_.alignment == NumAlign::Left    ? Qt::AlignLeft
                                : geometry_.alignment == NumAlign::Right ? Qt::AlignRight
                                                                         : Qt::AlignHCenter;
        p.fillRect(area, back);
        p.setPen(text);
        p.drawText(area, h | Qt::AlignTop | Qt::TextSingleLine, fill);
        if (hasFocus())
            p.fillRect(QRect(area.right(), area.top(), caretWidth_, geometry_.lineHeight),
                       pal.color(QPalette::WindowText));
        return;
    }
    QRect block = toRect(l.text);
    if (!display.empty()) {
        if (l.leftMark.width > 0) block = block.united(toRect(l.leftMark));
        if (l.rightMark.width > 0) block = block.united(toRect(l.rightMark));
    }
    p.fillRect(block, back);
    p.setPen(text);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    if (!display.empty()) {
        const auto& s = model_.settings();
        if (l.leftMark.width > 0)
            p.drawText(toRect(l.leftMark).adjusted(0, 0, 8, 0), flags,
                       QString::fromStdString(s.leftMark));
        if (l.rightMark.width > 0)
            p.drawText(toRect(l.rightMark).adjusted(0, 0, 8, 0), flags,
                       QString::fromStdString(s.rightMark));
        p.drawText(toRect(l.text).adjusted(0, 0, 8, 0), flags, QString::fromStdString(display));
    }

    if (hasFocus()) {
        p.fillRect(QRect(l.caretX + o.x(), l.caretY + o.y(), caretWidth_, geometry_.lineHeight),
                   pal.color(QPalette::WindowText));
    }
}

}  // namespace ravelo
