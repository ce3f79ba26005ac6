#include "gui/controls/number_keys.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QObject>
#include <QVariant>
#include <string>

#include "core/num/number_entry.h"
#include "gui/controls/cell_editing.h"
#include "gui/controls/edit_menu.h"
#include "gui/controls/refusal_tip.h"

namespace ravelo {

namespace {

bool controlChar(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

void tipAt(QWidget* le, const QString& tip) {
    showRefusalTip(le, le->mapToGlobal(QPoint(0, le->height() - 12)), tip);
}

// `chars` put into `le` in place of its selection, each judged as the key that types it: the first
// that cannot make a number where it stands refuses them all, with the tip saying why; else they
// are put in as ASCII characters. A pasted control character is a character no number takes.
// False when the edit is left to take them as they are (ASCII keys typed, or an edit holding a text
// that is no number).
bool putIntoNumber(QLineEdit* le, const std::u32string& chars, bool decimals, bool pasted) {
    QString text = le->text();
    for (const QChar c : text)
        if (c.unicode() >= 0x80) return false;  // no number is being typed
    int from = le->cursorPosition(), to = from;
    if (le->hasSelectedText()) {
        from = le->selectionStart();
        to = from + static_cast<int>(le->selectedText().size());
    }
    QString ascii;
    bool changed = pasted;
    for (char32_t c : chars) {
        const char key = controlChar(c) ? '\x01' : numberChar(c);
        changed = changed || c >= 0x80;
        const NumEditRefusal why =
            numberKey(text.toStdString(), from, to, key ? key : '\x01', decimals);
        if (why != NumEditRefusal::None) {
            const QString tip = QString::fromUtf8(numEditRefusalText(why));
            beginRefusedRun(le, tip);
            return true;
        }
        text = text.left(from) + QChar(key) + text.mid(to);
        from = to = from + 1;
        ascii += QChar(key);
    }
    if (!changed) return false;
    le->insert(ascii);
    return true;
}

constexpr const char* kRefusedTip = "ravelo_refusedTip";

}  // namespace

bool typedIntoNumber(QLineEdit* le, const QString& typed, bool decimals) {
    if (typed.isEmpty()) return false;
    const std::u32string chars = typed.toStdU32String();
    for (char32_t c : chars)
        if (controlChar(c)) return false;  // control keys are the editor's
    return putIntoNumber(le, chars, decimals, false);
}

bool pastedIntoNumber(QLineEdit* le, const QString& pasted, bool decimals) {
    // Blanks and line breaks around a value copied from a sheet's cell are no part of it.
    return putIntoNumber(le, pasted.trimmed().toStdU32String(), decimals, true);
}

bool typesMinus(const QString& typed) {
    for (char32_t c : typed.toStdU32String())
        if (numberChar(c) == '-') return true;
    return false;
}

bool pastes(const QKeyEvent* e) {
    return e->matches(QKeySequence::Paste);
}

bool redoes(const QKeyEvent* e) {
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return e->matches(QKeySequence::Redo) || (mods == Qt::ControlModifier && e->key() == Qt::Key_Y);
}

namespace {
std::function<std::optional<QString>()>& selectionStandIn() {
    static std::function<std::optional<QString>()> standIn;
    return standIn;
}
}  // namespace

void setSelectionStandIn(std::function<std::optional<QString>()> standIn) {
    selectionStandIn() = std::move(standIn);
}

std::optional<QString> middleButtonPaste(const QEvent* e) {
    if (e->type() != QEvent::MouseButtonRelease ||
        static_cast<const QMouseEvent*>(e)->button() != Qt::MiddleButton)
        return std::nullopt;
    if (QApplication::clipboard()->supportsSelection())
        return QApplication::clipboard()->text(QClipboard::Selection);
    if (selectionStandIn()) return selectionStandIn()();
    return std::nullopt;
}

std::optional<QString> droppedText(QEvent* e, QWidget* field) {
    if (e->type() != QEvent::Drop) return std::nullopt;
    auto* d = static_cast<QDropEvent*>(e);
    if (!d->mimeData() || !d->mimeData()->hasText()) return std::nullopt;
    d->acceptProposedAction();
    endRefusedRun(field);
    // The field is entered, as a click enters it: leaving it later stores what it holds.
    if (!field->hasFocus()) field->setFocus(Qt::MouseFocusReason);
    return d->mimeData()->text();
}

void refuseWhole(QLineEdit* edit, const QString& tip) {
    selectWholeValue(edit);
    beginRefusedRun(edit, tip);
}

void beginRefusedRun(QWidget* field, const QString& tip) {
    keepRefusing(field, tip);
    tipAt(field, tip);
}

void keepRefusing(QWidget* field, const QString& tip) {
    field->setProperty(kRefusedTip, tip);
}

bool goesOnWithRefused(QWidget* edit, const QString& typed, int key) {
    const QVariant tip = edit->property(kRefusedTip);
    if (!tip.isValid()) return false;
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
            return false;  // a key held with another types nothing by itself
        default:
            break;
    }
    if (typed.isEmpty() && key == 0) return false;  // an input method composing
    bool types = !typed.isEmpty();
    for (char32_t c : typed.toStdU32String()) types = types && !controlChar(c);
    if (!types) {
        endRefusedRun(edit);
        return key == Qt::Key_Backspace;  // it erases the keys refused, and nothing more
    }
    tipAt(edit, tip.toString());
    return true;
}

void endRefusedRun(QWidget* edit) {
    edit->setProperty(kRefusedTip, QVariant());
}

namespace {

class NumberKeyGuard : public QObject {
  public:
    NumberKeyGuard(QLineEdit* edit, bool decimals, const QString& minusTip,
                   NumberFieldValues values)
        : QObject(edit), decimals_(decimals), minusTip_(minusTip), values_(std::move(values)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* le = qobject_cast<QLineEdit*>(watched);
        if (!le) return false;
        switch (e->type()) {
            case QEvent::KeyPress: {
                auto* k = static_cast<QKeyEvent*>(e);
                if (goesOnWithRefused(le, k->text(), k->key())) return true;
                if (pastes(k))
                    return !le->isReadOnly() && typed(le, QApplication::clipboard()->text(), true);
                if (redoes(k)) {
                    if (!le->isReadOnly()) le->redo();
                    return true;
                }
                if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                    return false;
                return !le->isReadOnly() && typed(le, k->text());
            }
            case QEvent::InputMethod: {
                const QString commit = static_cast<QInputMethodEvent*>(e)->commitString();
                return goesOnWithRefused(le, commit) || (!le->isReadOnly() && typed(le, commit));
            }
            case QEvent::MouseButtonPress:
                endRefusedRun(le);  // a click starts anew
                return false;
            case QEvent::MouseButtonRelease:
                if (const auto pasted = middleButtonPaste(e))
                    return !le->isReadOnly() && typed(le, *pasted, true);
                return false;
            case QEvent::Drop:
                // A drop is pasted where the drag left the caret, judged as Ctrl+V's paste is.
                if (le->isReadOnly()) return false;
                if (const auto dropped = droppedText(e, le)) {
                    if (!typed(le, *dropped, true)) le->insert(*dropped);
                    return true;
                }
                return false;
            case QEvent::FocusOut:
                hideRefusalTip(le);
                endRefusedRun(le);
                return false;
            default:
                return false;
        }
    }

  private:
    bool typed(QLineEdit* le, const QString& text, bool pasted = false) const {
        if (!minusTip_.isEmpty() && typesMinus(text)) {
            beginRefusedRun(le, minusTip_);
            return true;
        }
        if (refusedWhole(le, pasted ? text.trimmed() : text)) return true;
        return pasted ? pastedIntoNumber(le, text, decimals_)
                      : typedIntoNumber(le, text, decimals_);
    }

    // `put` in place of the selection would make a value the field cannot hold: the field shows
    // its stored value again, whole, and the tip says why.
    bool refusedWhole(QLineEdit* le, const QString& put) const {
        if (!values_.refused || put.isEmpty()) return false;
        QString ascii;
        for (const char32_t c : put.toStdU32String()) {
            if (c < 0x20 || c == 0x7F) return false;  // control keys are the edit's
            const char a = c < 0x80 ? static_cast<char>(c) : fullWidthToAscii(c);
            ascii += a ? QString(QChar(a)) : QString::fromUcs4(&c, 1);
        }
        const int from = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
        const int to = le->hasSelectedText() ? le->selectionEnd() : from;
        const QString why = values_.refused(le->text().left(from) + ascii + le->text().mid(to));
        if (why.isEmpty()) return false;
        if (values_.held) le->setText(values_.held());
        refuseWhole(le, why);
        return true;
    }

    bool decimals_;
    QString minusTip_;
    NumberFieldValues values_;
};

}  // namespace

void refuseNonNumberKeys(QLineEdit* edit, bool decimals, const QString& minusTip,
                         NumberFieldValues values) {
    offerEditMenu(edit);
    edit->installEventFilter(new NumberKeyGuard(edit, decimals, minusTip, std::move(values)));
}

}  // namespace ravelo
