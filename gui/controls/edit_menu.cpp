/*
 * Builds and pops up a context menu for an edit field that mirrors a line edit's own menu.
 * EditMenuField carries the field's state (read-only, undo/redo availability, selection, text) and
 * one callable per item. offerEditMenu fills that struct from a QLineEdit each time a menu is
 * requested, lets an optional `more` hook such as offerOwnersHistory adjust it, then hands it to
 * popUpEditMenu, which builds each item through addItem. Paste runs no callable of its own: it
 * sends the field a synthetic Ctrl+V through sendPasteKey. focusGoesToOwnMenu lets a field tell
 * focus moving into this menu apart from focus really leaving it.
 */
#include "gui/controls/edit_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyleHints>

#include "gui/controls/refusal_tip.h"

namespace ravelo {

namespace {

// An item: Qt's words for it (a line edit's), its key, and its name (that of its icon too).
QAction* addItem(QMenu* menu, const char* words, QKeySequence::StandardKey key, const char* name,
                 bool enabled, QWidget* field, const std::function<void()>& does) {
    // The words are looked up in the "QLineEdit" translation context, so whatever translation is
    // loaded for that context's strings also labels these items.
    QString text = QCoreApplication::translate("QLineEdit", words);
    // A shortcut is appended after a tab only for a known key, and only when neither the
    // application attribute nor the style hint hides shortcuts in context menus; Delete passes
    // UnknownKey, so it never shows one.
    if (key != QKeySequence::UnknownKey &&
        !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) &&
        QGuiApplication::styleHints()->showShortcutsInContextMenus())
        text += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    QAction* a = menu->addAction(text);
    // The object name is the same string used as the icon theme name below.
    a->setObjectName(QString::fromLatin1(name));
    // An icon is set only when the current theme has one under that name.
    if (const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name)); !icon.isNull())
        a->setIcon(icon);
    a->setEnabled(enabled);
    // The field is the connection's context object, so the connection is dropped if the field is
    // destroyed; an empty callable leaves the item with no action.
    if (does) QObject::connect(a, &QAction::triggered, field, does);
    return a;
}

}  // namespace

void popUpEditMenu(QWidget* field, const EditMenuField& f, const QPoint& globalPos) {
    // Parenting the menu to the field and setting WA_DeleteOnClose frees it once it closes;
    // focusGoesToOwnMenu relies on this parent.
    auto* menu = new QMenu(field);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A read-only field gets only Copy and Select All.
    if (!f.readOnly) {
        addItem(menu, "&Undo", QKeySequence::Undo, "edit-undo", f.undoAvailable, field, f.undo);
        addItem(menu, "&Redo", QKeySequence::Redo, "edit-redo", f.redoAvailable, field, f.redo);
        menu->addSeparator();
        addItem(menu, "Cu&t", QKeySequence::Cut, "edit-cut", f.selection, field, f.cut);
    }
    // f.selection is false outside Normal echo mode when set by offerEditMenu, so masked text
    // cannot be copied.
    addItem(menu, "&Copy", QKeySequence::Copy, "edit-copy", f.selection, field, f.copy);
    if (!f.readOnly) {
        // The key that pastes, sent to the field: what it pastes is judged as Ctrl+V's is.
        QPointer<QWidget> target(field);
        // Paste is enabled only while the clipboard holds text. The lambda captures a QPointer
        // because the field can be destroyed before or during the paste.
        addItem(menu, "&Paste", QKeySequence::Paste, "edit-paste",
                !QApplication::clipboard()->text().isEmpty(), field, [target] {
                    // If the field is already gone, nothing is sent.
                    if (!target) return;
                    sendPasteKey(target);
                    // A value refused is told in a tip, which the menu's closing must not take
                    // away.
                    if (target) keepRefusalTipThroughMenuClose(target);
                });
        // Delete needs both some text and a selection.
        addItem(menu, "Delete", QKeySequence::UnknownKey, "edit-delete", f.text && f.selection,
                field, f.deleteSelection);
    }
    if (!menu->isEmpty()) menu->addSeparator();
    // Select All is disabled on an empty field and when everything is already selected.
    addItem(menu, "Select All", QKeySequence::SelectAll, "select-all", f.text && !f.allSelected,
            field, f.selectAll);
    // popup() does not block; the items act later through their connections.
    menu->popup(globalPos);
}

void offerEditMenu(QLineEdit* edit, std::function<bool()> offered,
                   std::function<void(EditMenuField&)> more) {
    // CustomContextMenu stops QLineEdit from building its own menu and emits
    // customContextMenuRequested with a widget-local position instead.
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        edit, &QWidget::customContextMenuRequested, edit,
        [edit, offered = std::move(offered), more = std::move(more)](const QPoint& pos) {
            // An `offered` that returns false suppresses the menu entirely.
            if (offered && !offered()) return;
            EditMenuField f;
            f.readOnly = edit->isReadOnly();
            f.undoAvailable = edit->isUndoAvailable();
            f.redoAvailable = edit->isRedoAvailable();
            // A selection counts only in Normal echo mode, which disables Cut, Copy and Delete for
            // password and no-echo edits.
            f.selection = edit->hasSelectedText() && edit->echoMode() == QLineEdit::Normal;
            f.text = !edit->text().isEmpty();
            // All text counts as selected only when a selection exists and equals the whole text.
            f.allSelected = edit->hasSelectedText() && edit->selectedText() == edit->text();
            f.undo = [edit] { edit->undo(); };
            f.redo = [edit] { edit->redo(); };
            f.cut = [edit] { edit->cut(); };
            f.copy = [edit] { edit->copy(); };
            f.deleteSelection = [edit] { edit->del(); };
            f.selectAll = [edit] { edit->selectAll(); };
            // `more` runs after the edit's own state is filled in, so it can enable items or
            // replace their callables.
            if (more) more(f);
            // The request position is widget-local; popup needs screen coordinates.
            popUpEditMenu(edit, f, edit->mapToGlobal(pos));
        });
}

// The owner's history only fills gaps, so the edit's own history always wins. Example: edit
// undoAvailable false and owner true gives an enabled Undo that runs the owner's undo; edit
// undoAvailable true keeps the edit's own undo.
void offerOwnersHistory(EditMenuField& f, bool undoAvailable, bool redoAvailable,
                        std::function<void()> undo, std::function<void()> redo) {
    if (!f.undoAvailable && undoAvailable) {
        f.undoAvailable = true;
        f.undo = std::move(undo);
    }
    if (!f.redoAvailable && redoAvailable) {
        f.redoAvailable = true;
        f.redo = std::move(redo);
    }
}

void sendPasteKey(QWidget* field) {
    // The events carry the text that a keyboard Ctrl+V delivers, so handlers that read the text as
    // well as the key treat them alike.
    const QString ctrlV(QChar(0x16));
    // The press handler may destroy the field, so the release is sent only if the field still
    // exists.
    QPointer<QWidget> target(field);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, ctrlV);
    QApplication::sendEvent(field, &press);
    if (!target) return;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, ctrlV);
    QApplication::sendEvent(field, &release);
}

// Only a FocusOut caused by a popup opening qualifies.
bool focusGoesToOwnMenu(const QWidget* field, const QEvent* e) {
    if (e->type() != QEvent::FocusOut ||
        static_cast<const QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
        return false;
    // The active popup is the field's own menu when its parent is the field, as popUpEditMenu
    // arranges.
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->parentWidget() == field;
}

}  // namespace ravelo
