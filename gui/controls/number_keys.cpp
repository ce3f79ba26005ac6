/*
 * Guards number fields, both plain line edits and spin boxes, by passing each key, input-method
 * commit, paste, middle-button paste and drop through the core's judgeEdit as one edit. The judged
 * text is put in, or the whole edit is refused. A refusal opens a "refused run", marked by a
 * dynamic property on the widget. While that property is set, goesOnWithRefused swallows typing
 * keys and shows the tip again; a key that types nothing, a click, a drop or a focus loss clears
 * it. NumberKeyGuard and SpinBoxGuard are event filters parented to the widget they guard, and the
 * spin box guard keeps the value from before the edit so that a refusal can restore it.
 */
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
#include <QSpinBox>
#include <QVariant>
#include <algorithm>
#include <string>

#include "core/edit/edit_judgement.h"
#include "core/num/format.h"
#include "core/num/number_entry.h"
#include "gui/controls/cell_editing.h"
#include "gui/controls/edit_menu.h"
#include "gui/controls/refusal_tip.h"

namespace ravelo {

namespace {

// C0 controls and DEL count as typing nothing, so keys whose text is such a character (Enter, Tab,
// Backspace, Escape) end a refused run rather than continue it.
bool controlChar(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

void tipAt(QWidget* le, const QString& tip) {
    // The point is at the field's left edge, 12 pixels above its bottom, in global coordinates;
    // showRefusalTip places the tip just below it.
    showRefusalTip(le, le->mapToGlobal(QPoint(0, le->height() - 12)), tip);
}

// Dynamic property name: present with a valid QVariant while a run is open, and the run is over
// once it is reset to an invalid QVariant.
constexpr const char* kRefusedTip = "ravelo_refusedTip";

}  // namespace

// Converts the Qt rules and UTF-16 positions to the core's types, calls the core judgement and
// converts the verdict back; an empty `refused` stays empty in the limits.
EditVerdict judgeEdit(const QString& text, int from, int to, const QString& in, bool pasted,
                      const EditRules& rules) {
    EditLimits limits;
    limits.number = rules.number;
    limits.decimals = rules.decimals;
    limits.minusTip = rules.minusTip.toStdString();
    if (rules.refused)
        limits.refused = [&rules](const std::u32string& after) {
            return rules.refused(QString::fromStdU32String(after)).toStdString();
        };
    // Where the edit stands, counted in characters rather than UTF-16 units.
    const auto chars = [&text](int at) {
        // Counts code points before `at`: a text holding one character outside the BMP followed by
        // "5" has UTF-16 position 3 after the "5", and this gives 2; a negative position counts as
        // 0.
        return text.left(std::max(at, 0)).toStdU32String().size();
    };
    const EditJudgement j = judgeEdit(text.toStdU32String(), chars(from), chars(to),
                                      in.toStdU32String(), pasted, limits);
    EditVerdict v;
    v.tip = QString::fromStdString(j.tip);
    v.put = QString::fromStdU32String(j.put);
    v.asIs = j.asIs;
    return v;
}

bool putJudged(QLineEdit* le, const QString& in, bool pasted, const EditRules& rules,
               const std::function<QString()>& held) {
    // With a selection the edit replaces it; otherwise from == to, an insertion at the caret.
    const int from = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    const int to = le->hasSelectedText() ? le->selectionEnd() : from;
    const EditVerdict v = judgeEdit(le->text(), from, to, in, pasted, rules);
    // Refused: the held value is restored when given, then selected whole with the tip; true tells
    // the caller the event is used up.
    if (!v.tip.isEmpty()) {
        if (held) le->setText(held());
        refuseWhole(le, v.tip);
        return true;
    }
    // False lets the line edit handle the event itself, taking `in` unchanged.
    if (v.asIs) return false;
    // insert() replaces the selection with the judged text, such as full-width figures turned into
    // ASCII.
    le->insert(v.put);
    return true;
}

bool typesMinus(const QString& typed) {
    return typesMinus(std::u32string_view(typed.toStdU32String()));
}

bool pastes(const QKeyEvent* e) {
    return e->matches(QKeySequence::Paste);
}

bool redoes(const QKeyEvent* e) {
    // Only Shift, Ctrl and Alt are compared, so Ctrl+Shift+Y is not taken as Ctrl+Y.
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return e->matches(QKeySequence::Redo) || (mods == Qt::ControlModifier && e->key() == Qt::Key_Y);
}

bool undoOrRedoKey(const QKeyEvent* e, const std::function<void()>& undo,
                   const std::function<void()>& redo) {
    if (e->matches(QKeySequence::Undo)) {
        undo();
        return true;
    }
    if (!redoes(e)) return false;
    redo();
    return true;
}

bool undoOrRedoKey(QLineEdit* edit, const QKeyEvent* e, const std::function<void()>& ownerUndo,
                   const std::function<void()>& ownerRedo) {
    // A read-only editor never undoes its own typing; the keys go to the owner then.
    const bool own = !edit->isReadOnly();
    // The lambdas capture by reference, which holds because they run synchronously inside this
    // call.
    return undoOrRedoKey(
        e,
        [&] {
            if (own && edit->isUndoAvailable())
                edit->undo();
            else
                ownerUndo();
        },
        [&] {
            if (own && edit->isRedoAvailable())
                edit->redo();
            else
                ownerRedo();
        });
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
    // A drop without text is neither accepted nor consumed, so the caller passes it on.
    if (!d->mimeData() || !d->mimeData()->hasText()) return std::nullopt;
    d->acceptProposedAction();
    // The drop is a fresh edit: keys refused before it no longer continue.
    endRefusedRun(field);
    // The field is entered, as a click enters it: leaving it later stores what it holds.
    if (!field->hasFocus()) field->setFocus(Qt::MouseFocusReason);
    return d->mimeData()->text();
}

bool dragKeepsCaret(QEvent* e, const QLineEdit* edit) {
    if (e->type() != QEvent::DragEnter && e->type() != QEvent::DragMove) return false;
    // QDragEnterEvent derives from QDragMoveEvent, so the cast serves both event types; accepting
    // here keeps the widget's own drag handling from moving the caret.
    auto* d = static_cast<QDragMoveEvent*>(e);
    if (edit->isReadOnly() || !d->mimeData() || !d->mimeData()->hasText()) return false;
    d->acceptProposedAction();
    return true;
}

bool middlePressKeepsCaret(const QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
        return false;
    if (static_cast<const QMouseEvent*>(e)->button() != Qt::MiddleButton) return false;
    // The press is held back only where the release will yield text; otherwise the widget sees it
    // as usual.
    return QApplication::clipboard()->supportsSelection() || selectionStandIn() != nullptr;
}

void refuseWhole(QLineEdit* edit, const QString& tip) {
    // The whole value is selected before the run begins, so the next accepted key replaces it.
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
    // No run open: the key is for normal handling.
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
    // Key 0 with nothing committed is an input method's preedit update; it neither continues nor
    // ends the run.
    if (typed.isEmpty() && key == 0) return false;  // an input method composing
    bool types = !typed.isEmpty();
    // Any control character in the text makes it type nothing: Enter's "\r" ends the run and
    // returns false, so Enter reaches the edit; Backspace ends the run and is swallowed, erasing
    // nothing.
    for (char32_t c : typed.toStdU32String()) types = types && !controlChar(c);
    if (!types) {
        endRefusedRun(edit);
        return key == Qt::Key_Backspace;  // it erases the keys refused, and nothing more
    }
    // A typing key during the run is refused again: the tip shows anew and the key is consumed.
    tipAt(edit, tip.toString());
    return true;
}

void endRefusedRun(QWidget* edit) {
    edit->setProperty(kRefusedTip, QVariant());
}

bool inRefusedRun(const QWidget* edit) {
    return edit->property(kRefusedTip).isValid();
}

namespace {

class NumberKeyGuard : public QObject {
  public:
    // Parented to the edit, so the guard is deleted with it.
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
                // Checked first: paste and redo keys type nothing, so they end any run here and
                // are then handled below as usual.
                if (goesOnWithRefused(le, k->text(), k->key())) return true;
                if (pastes(k))
                    return !le->isReadOnly() && typed(le, QApplication::clipboard()->text(), true);
                // Consumed even when read-only, so the edit's own redo handling never runs for
                // these keys.
                if (redoes(k)) {
                    if (!le->isReadOnly()) le->redo();
                    return true;
                }
                // Other Ctrl, Alt or Meta combinations are shortcuts such as select all and undo,
                // left to the edit.
                if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                    return false;
                return !le->isReadOnly() && typed(le, k->text());
            }
            case QEvent::InputMethod: {
                // What an input method commits comes whole, as a paste does.
                const QString commit = static_cast<QInputMethodEvent*>(e)->commitString();
                // A commit during a run is refused with it; otherwise it is judged whole, like a
                // paste.
                return goesOnWithRefused(le, commit) ||
                       (!le->isReadOnly() && typed(le, commit, true));
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                endRefusedRun(le);  // a click starts anew
                // The press is swallowed to keep the caret and selection, so focus must be given
                // here, as the edit never sees the click.
                if (middlePressKeepsCaret(e) && !le->isReadOnly()) {
                    if (!le->hasFocus()) le->setFocus(Qt::MouseFocusReason);
                    return true;
                }
                return false;
            case QEvent::DragEnter:
            case QEvent::DragMove:
                return dragKeepsCaret(e, le);
            case QEvent::MouseButtonRelease:
                if (const auto pasted = middleButtonPaste(e))
                    return !le->isReadOnly() && typed(le, *pasted, true);
                return false;
            case QEvent::Drop:
                // A drop is pasted where Ctrl+V's paste goes, judged as it is.
                if (le->isReadOnly()) return false;
                if (const auto dropped = droppedText(e, le)) {
                    // A verdict of asIs is still put in here, trimmed, because droppedText has
                    // already accepted the event and this filter consumes it.
                    if (!typed(le, *dropped, true)) le->insert(dropped->trimmed());
                    return true;
                }
                return false;
            // Neither the tip nor the run outlasts the focus; the event still reaches the edit.
            case QEvent::FocusOut:
                hideRefusalTip(le);
                endRefusedRun(le);
                return false;
            default:
                return false;
        }
    }

  private:
    // Rules are built afresh on each call from the guard's settings, always as a number field.
    bool typed(QLineEdit* le, const QString& text, bool pasted = false) const {
        EditRules rules;
        rules.number = true;
        rules.decimals = decimals_;
        rules.minusTip = minusTip_;
        rules.refused = values_.refused;
        return putJudged(le, text, pasted, rules, values_.held);
    }

    bool decimals_;
    QString minusTip_;
    NumberFieldValues values_;
};

}  // namespace

namespace {

// The guard of a spin box: it watches the box (which has the focus and takes the keys and what an
// input method commits) and the box's line edit (the mouse and the menu).
class SpinBoxGuard : public QObject {
  public:
    SpinBoxGuard(QSpinBox* box, QLineEdit* edit)
        : QObject(box), box_(box), edit_(edit), held_(box->value()) {
        QObject::connect(box, &QSpinBox::valueChanged, this, [this](int v) {
            // While typing_ is set, changes come from an edit being judged, and held_ keeps the
            // value from before it.
            if (!typing_) held_ = v;  // an edit of its own: its arrows, its keys, the program
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
            case QEvent::FocusIn:
                // Only the box taking focus resets the held value; focus events of the inner edit
                // do not.
                if (watched == box_) held_ = box_->value();
                return false;
            case QEvent::FocusOut:
                // Focus moving into the field's own menu keeps the tip and the run.
                if (watched == box_ && !focusGoesToOwnMenu(edit_, e)) {
                    hideRefusalTip(edit_);
                    endRefusedRun(edit_);
                }
                return false;
            case QEvent::KeyPress:
                return key(watched, static_cast<QKeyEvent*>(e));
            case QEvent::InputMethod: {
                // Commits are judged only as they reach the box, so none is judged twice; an empty
                // commit (preedit) is passed on.
                if (watched != box_) return false;
                const QString commit = static_cast<QInputMethodEvent*>(e)->commitString();
                if (goesOnWithRefused(edit_, commit)) return true;
                if (commit.isEmpty()) return false;
                put(commit, true);
                return true;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                endRefusedRun(edit_);  // a click starts anew
                // Middle presses are swallowed only on the inner edit, which gets the mouse.
                if (watched == edit_ && middlePressKeepsCaret(e)) {
                    if (!box_->hasFocus()) box_->setFocus(Qt::MouseFocusReason);
                    return true;
                }
                return false;
            case QEvent::MouseButtonRelease:
                if (watched != edit_) return false;
                if (const auto pasted = middleButtonPaste(e)) {
                    // Consumed even when read-only, so the edit never pastes by itself.
                    if (!box_->isReadOnly()) put(*pasted, true);
                    return true;
                }
                return false;
            default:
                return false;
        }
    }

  private:
    bool key(QObject* watched, QKeyEvent* k) {
        if (goesOnWithRefused(edit_, k->text(), k->key())) return true;
        if (pastes(k)) {
            // A paste key is consumed from either watched object, read-only or not.
            if (!box_->isReadOnly()) put(QApplication::clipboard()->text(), true);
            return true;
        }
        // Other keys reaching the inner edit pass through unjudged.
        if (watched != box_) return false;
        switch (k->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                // A step changes the value with typing_ false, so held_ follows it.
                return false;  // a step: an edit of its own
            default:
                break;
        }
        // Only the first character of the key's text is checked for being a control.
        const bool typesText =
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            !k->text().isEmpty() && !controlChar(k->text().at(0).unicode());
        if (typesText && !box_->isReadOnly()) {
            put(k->text(), false);
            return true;
        }
        // Another key (Backspace, Delete, a move, undo): the box's own, part of the edit; the value
        // it leaves is not one the edit began at.
        typing_ = true;
        QMetaObject::invokeMethod(
            this, [this] { typing_ = false; }, Qt::QueuedConnection);
        return false;
    }

    // `in` put in place of the selection, judged; refused, the value from before the edit again.
    void put(const QString& in, bool pasted) {
        EditRules rules;
        rules.number = true;
        rules.decimals = false;
        // The range is the grouped minimum, a full-width tilde, then the grouped maximum, used in
        // the minus tip.
        const QString range = QString::fromStdString(formatGrouped(box_->minimum())) +
                              QStringLiteral("～") +
                              QString::fromStdString(formatGrouped(box_->maximum()));
        // A minus gets its own tip only where the range has no negatives; otherwise a minus is
        // judged by the value it makes.
        if (box_->minimum() >= 0)
            rules.minusTip = QString::fromStdString(minusRefusalText(range.toStdString()));
        rules.refused = [this](const QString& after) {
            return QString::fromStdString(
                outsideRange(after.toStdU32String(), box_->minimum(), box_->maximum()));
        };
        // Set across setValue and insert so the valueChanged they emit does not move held_.
        typing_ = true;
        const int from =
            edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
        const int to = edit_->hasSelectedText() ? edit_->selectionEnd() : from;
        const EditVerdict v = judgeEdit(edit_->text(), from, to, in, pasted, rules);
        if (!v.tip.isEmpty()) {
            // The held value is restored, then the edit shows the box's formatted text for it
            // before it is selected whole.
            box_->setValue(held_);
            edit_->setText(box_->text());
            refuseWhole(edit_, v.tip);
        } else {
            // This handler always consumes the event, so even an asIs verdict is inserted here, as
            // `in` came.
            edit_->insert(v.asIs ? in : v.put);
        }
        typing_ = false;
    }

    QSpinBox* box_;
    QLineEdit* edit_;
    int held_;             // the value before the edit began
    bool typing_ = false;  // an edit typed into the box is being put in
};

}  // namespace

// A box with no inner line edit gets no guard; otherwise one guard filters both the box and its
// edit.
void judgeSpinBoxEdits(QSpinBox* box) {
    auto* edit = box->findChild<QLineEdit*>();
    if (!edit) return;
    offerEditMenu(edit);
    auto* guard = new SpinBoxGuard(box, edit);
    box->installEventFilter(guard);
    edit->installEventFilter(guard);
}

void refuseNonNumberKeys(QLineEdit* edit, bool decimals, const QString& minusTip,
                         NumberFieldValues values) {
    offerEditMenu(edit);
    // The guard is parented to the edit and lives as long as it does.
    edit->installEventFilter(new NumberKeyGuard(edit, decimals, minusTip, std::move(values)));
}

}  // namespace ravelo
