/*
 * Keeps user-typed text storable in the project files. cp932Refusal finds the first character
 * without a CP932 form that the new text holds more often than the old. editPosition turns a UTF-8
 * byte offset into a line edit position. guardStoredText hooks textEdited to clean, refuse or cut
 * each user edit, and hooks textChanged so that both handlers share one snapshot of the last text.
 */
#include "gui/controls/stored_text.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <memory>

#include "core/text/cp932.h"
#include "core/text/stored_text.h"
#include "gui/controls/refusal_tip.h"

namespace ravelo {

namespace {

bool hasCp932Form(char32_t ch) {
    // The single code point is turned into UTF-8 and checked on its own.
    return isCp932(QString::fromUcs4(&ch, 1).toStdString());
}

}  // namespace

QString cp932Refusal(const QString& typed, const QString& was) {
    // When the whole text has a CP932 form, nothing is refused.
    if (isCp932(typed.toStdString())) return {};
    const QList<uint> before = was.toUcs4();
    const QList<uint> after = typed.toUcs4();
    for (const uint ch : after) {
        if (hasCp932Form(ch)) continue;
        // Counts are compared, not mere presence: if the old text held such a character once and
        // the new text holds it twice, it is refused.
        if (std::count(after.begin(), after.end(), ch) >
            std::count(before.begin(), before.end(), ch)) {
            const char32_t c = ch;
            return QStringLiteral("「%1」は保存できない文字です (CP932 にない文字)")
                .arg(QString::fromUcs4(&c, 1));
        }
    }
    return {};
}

int editPosition(const std::string& utf8, std::size_t bytes) {
    // The byte offset is clamped to the text's length. For "aé" and bytes 3, the prefix "aé" gives
    // position 2.
    return static_cast<int>(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(std::min(bytes, utf8.size())))
            .size());
}

void guardStoredText(QLineEdit* edit, std::size_t bytes) {
    // What the edit held at its last change of any kind, and whether the user had changed it then:
    // the text before the user's edit, since the edit tells of the user's edit before it tells of
    // the change.
    struct Last {
        QString text;
        bool modified = false;
    };
    // Shared so that both connections read and write one snapshot for as long as either one lives.
    auto last = std::make_shared<Last>(Last{edit->text(), edit->isModified()});
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, last, bytes](const QString& typed) {
        const std::string before = last->text.toStdString();
        StorableText taken = storableEdit(before, typed.toStdString());
        QString tip = QString::fromStdString(storableEditTip(taken));
        QString text = QString::fromStdString(taken.text);
        int caret = editPosition(taken.text, taken.caret);
        bool modified = true;
        if (const QString refusal = cp932Refusal(text, last->text); !refusal.isEmpty()) {
            // What was put in goes, the caret where it stood before it.
            tip = refusal;
            // The caret steps back by the text's growth: if "abc" becomes "abXc" with the caret at
            // 3, it goes to 2. The clamp below keeps it within the text.
            caret = edit->cursorPosition() - static_cast<int>(typed.size() - last->text.size());
            text = last->text;
            modified = last->modified;
        } else if (bytes > 0) {
            // Fitting runs only when nothing was refused.
            taken = fittedEdit(before, taken.text, bytes);
            if (taken.cut) {
                tip = QString::fromStdString(fieldWidthTip(bytes));
                text = QString::fromStdString(taken.text);
                caret = editPosition(taken.text, taken.caret);
            }
        }
        // When the edit comes back to the earlier text, the earlier modified flag comes back too.
        if (text == last->text) modified = last->modified;
        if (text != typed) {
            // With signals blocked, textChanged does not fire, so the snapshot is updated by hand.
            const QSignalBlocker quiet(edit);
            edit->setText(text);
            edit->setCursorPosition(std::clamp(caret, 0, static_cast<int>(text.size())));
            edit->setModified(modified);
            last->text = text;
            last->modified = modified;
        }
        if (!tip.isEmpty())
            showRefusalTip(edit, edit->mapToGlobal(QPoint(0, edit->height() - 12)), tip);
    });
    // The snapshot also follows setText calls by the program, so text the program put in becomes
    // the baseline for the next check.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, last](const QString&) {
        last->text = edit->text();
        last->modified = edit->isModified();
    });
}

}  // namespace ravelo
