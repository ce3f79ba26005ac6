#pragma once
// Keys typed into a number field that is edited as free text (a number cell of the data grids, the
// price and labour factor of a catalogue's detail panel), and what is pasted or dropped into it,
// judged by one rule (judgeEdit): each character as the key that types it where it stands, then
// the value it makes; full-width figures are put in as the ASCII figures they stand for.
//
// An edit refused, whatever refuses it (a character no number takes, a point or a minus the field
// does not take, a decimal too many, a value beyond the bound), is refused whole: the field shows
// the value from before the edit began again, whole selected, with a tip that says why, and the
// keys typed after it, however slowly, go on with it (each refused with the same tip) until a key
// that types nothing (Enter, Escape, a key that moves; Backspace, which erases them and nothing
// more), a click or another value loaded into the editor ends them. A number is never kept shorter
// than it was typed.
#include <QString>
#include <functional>
#include <optional>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace ravelo {

// What a field edited as free text takes: a number field judges each character as the key that
// types it (a field of whole numbers, `decimals` false, takes no point) and, where `minusTip` is
// given, refuses a minus with that tip; `refused` gives why the text the field would hold after
// the edit is a value it cannot hold (beyond its range, a decimal too many; empty when it can).
struct EditRules {
    bool number = false;
    bool decimals = true;
    QString minusTip;
    std::function<QString(const QString& after)> refused;
};

// The judgement of an edit, however it comes in (a key, what an input method commits, a paste by
// the keys, the menu or the middle button, a drop): `in` put into `text` in place of its
// characters [from, to) (UTF-16 positions), as the core's judgeEdit judges it. A text that comes
// whole (`pasted`: a commit, a paste, a drop) loses the blanks and line breaks around it. `tip`
// says why it is refused (empty when taken); `put` is what goes in, full-width figures as the ASCII
// figures they stand for; `asIs` where the field may take `in` as it comes (no number is being
// typed, or ASCII keys typed).
struct EditVerdict {
    QString tip;
    QString put;
    bool asIs = true;
};
EditVerdict judgeEdit(const QString& text, int from, int to, const QString& in, bool pasted,
                      const EditRules& rules);

// `in` put into `edit` in place of its selection as judgeEdit judges it: refused, the field shows
// `held()` again (where it is given; else what it showed), whole selected, with the tip saying why,
// and the keys typed after it go on with it; taken, put in. False where the edit is left to take
// `in` as it comes.
bool putJudged(QLineEdit* edit, const QString& in, bool pasted, const EditRules& rules,
               const std::function<QString()>& held);

// Whether `e` is the key that pastes (Ctrl+V, Shift+Insert).
bool pastes(const QKeyEvent* e);
// Whether `e` is a key that redoes: the platform's (Ctrl+Shift+Z) and Ctrl+Y, the other common one.
bool redoes(const QKeyEvent* e);
// Where `e` is a key that undoes (Ctrl+Z) or redoes (redoes()), runs `undo` or `redo` and is true;
// any other key runs nothing.
bool undoOrRedoKey(const QKeyEvent* e, const std::function<void()>& undo,
                   const std::function<void()>& redo);
// As above for the editor `edit` of an owner (a grid) that keeps the edits finished: the keys
// undo and redo the edit's own typing where it has any to undo or redo, else the owner's edits.
bool undoOrRedoKey(QLineEdit* edit, const QKeyEvent* e, const std::function<void()>& ownerUndo,
                   const std::function<void()>& ownerRedo);
// The text a middle-button release pastes into a line edit where the system keeps a selection
// (nothing where it keeps none, or for another event): judged where it is pasted, as Ctrl+V is.
std::optional<QString> middleButtonPaste(const QEvent* e);
// The text a drop of `e` puts into a field that takes no drop as it comes: a drop of a text (the
// drop then accepted, and the keys refused before it done with) judged where it is dropped, as
// Ctrl+V's paste is; nothing for another event, or a drop of no text.
std::optional<QString> droppedText(QEvent* e, QWidget* field);
// A drag of a text entering or moving over the number field `edit`: taken (true) without moving its
// caret or its selection, so that the drop goes where Ctrl+V's paste goes, in place of the
// selection (else at the caret), in every kind of number field. False for another event.
bool dragKeepsCaret(QEvent* e, const QLineEdit* edit);
// A middle-button press on a number field where that button pastes: it leaves the caret and the
// selection as they are (true), so that the paste of its release goes where Ctrl+V's goes.
bool middlePressKeepsCaret(const QEvent* e);
// What stands for the system's selection where the platform keeps none (the offscreen platform of
// the tests): the text a middle-button release pastes. None given: the platform's own.
void setSelectionStandIn(std::function<std::optional<QString>()> standIn);

// `edit`, showing again the value from before what was typed, has it whole selected, and `tip`
// says at it why what was typed is refused whole; the keys typed after it go on with it.
void refuseWhole(QLineEdit* edit, const QString& tip);
// `tip` says at `field` why a key or a paste is refused; the keys typed after it go on with it.
void beginRefusedRun(QWidget* field, const QString& tip);
// A key or paste that `field` refused (it shows what it showed before it): the keys typed after it
// go on with it, refused with `tip` (the tip says so at each), until a key that types nothing, a
// click or another value ends them (goesOnWithRefused).
void keepRefusing(QWidget* field, const QString& tip);
// A key (its text `typed`, or what an input method commits) while `edit` holds a value refused
// whole: true when it types something, and so is refused with that value (the tip again), or is
// the Backspace that erases the keys refused; another key that types nothing ends the refusal
// and is left to the edit (false).
bool goesOnWithRefused(QWidget* edit, const QString& typed, int key = 0);
// The keys typed into `edit` after a value refused whole are done with: another value is loaded.
void endRefusedRun(QWidget* edit);
// Whether `edit` refuses the keys typed into it after a key or paste it refused.
bool inRefusedRun(const QWidget* edit);

// Whether `typed` holds a minus (its full-width forms too).
bool typesMinus(const QString& typed);

// What a number field takes beside numbers: `refused` gives why the text the field would hold
// after a key or a paste is a value it cannot hold (beyond its range, a decimal too many; empty
// when it can), and `held` the value the field goes back to then, its stored one.
struct NumberFieldValues {
    std::function<QString(const QString& after)> refused;
    std::function<QString()> held;
};

// Guards `edit` so: its keys (those without Ctrl, Alt or Meta), what is pasted into it (by the
// keys, the middle button or its menu, whose Paste is the key's) and its input method; where
// `minusTip` is given, the field takes nothing below 0 and a minus is refused with that tip. Where
// `values` are given, a key or paste that would make a value they refuse is refused whole, as a
// cell's editor refuses it: the field shows its stored value again, whole selected, with the tip
// saying why. The tip goes when the edit loses the focus.
void refuseNonNumberKeys(QLineEdit* edit, bool decimals = true, const QString& minusTip = {},
                         NumberFieldValues values = {});

// Guards the spin box `box` as the program's number fields are guarded: what is typed into it, what
// an input method commits, what is pasted (by the keys, its menu, whose Paste is the key's, or the
// middle button) is judged as an edit of a field of whole numbers from its minimum to its maximum
// ("1 ～ 999 の範囲で入力して下さい"; a minus "マイナスは入力できません (1～999)"). Refused, the
// box shows again the value it had before the edit began (when it took the focus, or as its arrows
// or another change than typing left it), whole selected, with the tip, and the keys typed after it
// go on with it. Its arrows, up/down keys and wheel step it as before.
void judgeSpinBoxEdits(QSpinBox* box);

}  // namespace ravelo
