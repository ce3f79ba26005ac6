#include "gui/controls/stored_text.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <memory>

#include "core/text/cp932.h"
#include "gui/controls/refusal_tip.h"

namespace ravelo {

namespace {

bool hasCp932Form(char32_t ch) {
    return isCp932(QString::fromUcs4(&ch, 1).toStdString());
}

}  // namespace

QString cp932Refusal(const QString& typed, const QString& was) {
    if (isCp932(typed.toStdString())) return {};
    const QList<uint> before = was.toUcs4();
    const QList<uint> after = typed.toUcs4();
    for (const uint ch : after) {
        if (hasCp932Form(ch)) continue;
        if (std::count(after.begin(), after.end(), ch) >
            std::count(before.begin(), before.end(), ch)) {
            const char32_t c = ch;
            return QStringLiteral("「%1」は保存できない文字です (CP932 にない文字)")
                .arg(QString::fromUcs4(&c, 1));
        }
    }
    return {};
}

void refuseOutsideCp932(QLineEdit* edit) {
    // What the edit held at its last change of any kind: the text before the user's edit, since
    // the edit tells of the user's edit before it tells of the change.
    auto last = std::make_shared<QString>(edit->text());
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, last](const QString& typed) {
        const QString tip = cp932Refusal(typed, *last);
        if (tip.isEmpty()) return;
        const QString was = *last;
        const int caret = edit->cursorPosition() - static_cast<int>(typed.size() - was.size());
        {
            const QSignalBlocker quiet(edit);
            edit->setText(was);
            edit->setCursorPosition(std::clamp(caret, 0, static_cast<int>(was.size())));
        }
        showRefusalTip(edit, edit->mapToGlobal(QPoint(0, edit->height() - 12)), tip);
    });
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [edit, last](const QString&) { *last = edit->text(); });
}

}  // namespace ravelo
