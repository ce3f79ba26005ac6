#include "gui/controls/number_keys.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <string>

#include "core/num/number_entry.h"
#include "gui/controls/refusal_tip.h"

namespace ravelo {

bool typedIntoNumber(QLineEdit* le, const QString& typed, bool decimals) {
    if (typed.isEmpty()) return false;
    const std::u32string chars = typed.toStdU32String();
    for (char32_t c : chars)
        if (c < 0x20 || c == 0x7F) return false;  // control keys are the editor's
    QString text = le->text();
    for (const QChar c : text)
        if (c.unicode() >= 0x80) return false;  // pasted text: judged when stored
    int from = le->cursorPosition(), to = from;
    if (le->hasSelectedText()) {
        from = le->selectionStart();
        to = from + static_cast<int>(le->selectedText().size());
    }
    QString ascii;
    bool changed = false;
    for (char32_t c : chars) {
        const char key = numberChar(c);
        changed = changed || c >= 0x80;
        const NumEditRefusal why =
            numberKey(text.toStdString(), from, to, key ? key : '\x01', decimals);
        if (why != NumEditRefusal::None) {
            showRefusalTip(le, le->mapToGlobal(QPoint(0, le->height() - 12)),
                           QString::fromUtf8(numEditRefusalText(why)));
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

namespace {

class NumberKeyGuard : public QObject {
  public:
    NumberKeyGuard(QLineEdit* edit, bool decimals) : QObject(edit), decimals_(decimals) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* le = qobject_cast<QLineEdit*>(watched);
        if (!le) return false;
        switch (e->type()) {
            case QEvent::KeyPress: {
                auto* k = static_cast<QKeyEvent*>(e);
                if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                    return false;
                return !le->isReadOnly() && typedIntoNumber(le, k->text(), decimals_);
            }
            case QEvent::InputMethod:
                return !le->isReadOnly() &&
                       typedIntoNumber(le, static_cast<QInputMethodEvent*>(e)->commitString(),
                                       decimals_);
            case QEvent::FocusOut:
                hideRefusalTip(le);
                return false;
            default:
                return false;
        }
    }

  private:
    bool decimals_;
};

}  // namespace

void refuseNonNumberKeys(QLineEdit* edit, bool decimals) {
    edit->installEventFilter(new NumberKeyGuard(edit, decimals));
}

}  // namespace ravelo
