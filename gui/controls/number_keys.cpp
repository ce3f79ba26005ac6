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
#include <algorithm>
#include <string>

#include "core/edit/edit_judgement.h"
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

constexpr const char* kRefusedTip = "ravelo_refusedTip";

}  // namespace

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
    const int from = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    const int to = le->hasSelectedText() ? le->selectionEnd() : from;
    const EditVerdict v = judgeEdit(le->text(), from, to, in, pasted, rules);
    if (!v.tip.isEmpty()) {
        if (held) le->setText(held());
        refuseWhole(le, v.tip);
        return true;
    }
    if (v.asIs) return false;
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
                    if (!typed(le, *dropped, true)) le->insert(dropped->trimmed());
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

void refuseNonNumberKeys(QLineEdit* edit, bool decimals, const QString& minusTip,
                         NumberFieldValues values) {
    offerEditMenu(edit);
    edit->installEventFilter(new NumberKeyGuard(edit, decimals, minusTip, std::move(values)));
}

}  // namespace ravelo
