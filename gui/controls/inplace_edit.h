#pragma once
// The string grid's in-place editor: a line edit that shows, at its right edge, the button the
// current column asks for (drop list, list, ellipsis, check box, spin pair, calendar) and carries
// out what the button does. The grid makes one, when editing first starts.
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <optional>

#include "core/model/grid_data.h"
#include "gui/controls/calendar_popup.h"
#include "gui/controls/cell_editing.h"

class QToolButton;

namespace ravelo {

class TMutiMOStringGrid;
class TInplaceEdit3D;
class CalendarPopup;

// The drop-down list: a top-level window of the tool-tip kind, never activated, that never takes
// the focus. A release over it
// closes it through the editor, taking the item under the mouse.
class TGridPopListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit TGridPopListBox(TInplaceEdit3D* editor);
    static constexpr int kDefaultHeight = 97;

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    TInplaceEdit3D* editor_;
};

// The spin pair: two stacked arrow buttons that repeat while held.
class TSpinButton : public QWidget {
    Q_OBJECT
  public:
    explicit TSpinButton(QWidget* parent);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

  signals:
    void upClick();
    void downClick();

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
};

class TInplaceEdit3D : public QLineEdit {
    Q_OBJECT
  public:
    explicit TInplaceEdit3D(TMutiMOStringGrid* grid);
    ~TInplaceEdit3D() override;

    ColumnButtonStyle buttonStyle() const { return buttonStyle_; }
    void setButtonStyle(ColumnButtonStyle s);
    int buttonWidth() const { return buttonWidth_; }
    bool checked() const { return checked_; }
    void setChecked(bool c) { checked_ = c; }
    bool listVisible() const { return listVisible_; }
    bool calendarVisible() const { return calendarVisible_; }
    QDate editDate() const { return editDate_; }
    void setEditDate(const QDate& d) { editDate_ = d; }
    TGridPopListBox* pickList() const { return pickList_; }
    TSpinButton* spinButton() const { return spinButton_; }
    CalendarPopup* calendarPopup() const { return popup_; }

    // The button rectangle and the area a press on the button reacts to.
    QRect buttonRect() const;
    QRect hitArea() const;

    // Re-configure for the grid's current cell and load its edit text (no set-edit-text).
    void updateContents();
    // The whole value selected, shown from its start: what typing replaces in an editor that has
    // just opened, however it was opened.
    void selectValue();
    // F2 in the editor: the whole value selected when nothing has been done to it since it was
    // loaded (so typing replaces it), else the caret at its end, to change it in place; a second
    // F2 thus puts the caret at the end.
    void editKeyF2();
    // Set the text without running the grid's set-edit-text (a refused text is put back so).
    void setTextQuietly(const QString& t);
    // While a key or paste is being put into the editor: the editor shows `text` again as it showed
    // it before that key (its caret and selection) and true; false where no key or paste is being
    // put in (the text changed otherwise) or the editor showed another text before it.
    bool takeBackKey(const QString& text);
    // Whether a key or paste is being put into the editor.
    bool keyUnderWay() const { return beforeKey_.has_value(); }
    // `text` pasted in place of the selection, as Ctrl+V pastes what the clipboard holds: into a
    // number cell judged whole (blanks and line breaks around it dropped), into a text cell as it
    // comes. False when it is refused.
    bool pasteValue(const QString& text);
    // Whether the editor takes a paste: one it can type into, or a drop-down cell it may change.
    bool takesPaste() const;

    void dropDown();
    // Whether the key opens (or closes) the list of a list cell: Alt+Down, Alt+Up, F4.
    static bool opensList(int key, Qt::KeyboardModifiers mods);
    void closeUp();
    void spinUpClick();
    void spinDownClick();
    void dropCalendar();
    void closeCalendar();

    // A character typed while the grid shows the editor: the editor's own rules, then insertion.
    // A drop-down cell picks the entry of its list that the keys typed begin (see pickTyped).
    void typeChar(char32_t ch);
    // The keys typed into a drop-down cell so far are done with: the cell was left, its edit
    // ended, or its list opened or closed. The next key starts a new run.
    void endTypedRun() { typedRun_.clear(); }

    // The date mask of a column and its empty text.
    static QString dateMask(DateFormat f);
    static QString emptyDateText(DateFormat f);
    static bool isEmptyDateText(const QString& t);
    static QString formatDate(const QDate& d, DateFormat f);
    // "2025年01月15日" and "25/01/15" read as dates; anything else reads as today.
    static QDate parseDate(const QString& t);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // A text dropped on a number cell's editor is pasted where Ctrl+V pastes (in place of the
    // selection, else at the caret: the drag moves neither), blanks around it dropped, and judged
    // the same.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

  private:
    friend class KeyUnderWay;
    // What the editor showed before the key or paste being put into it.
    struct BeforeKey {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };
    // A middle-button release over a number cell's editor: what the system's selection holds is
    // pasted as Ctrl+V pastes (in place of the selection, blanks around it dropped); true when
    // taken.
    bool middlePaste(QMouseEvent* e);
    // What came of an edit judged (judged).
    enum class Judged { AsIs, Put, Refused };
    // `in` (typed, or `pasted`) put into the editor of a number cell in place of its selection,
    // judged by the cell before the text changes, however it comes in (a key, what an input
    // method commits, Ctrl+V, Shift+Insert, the menu's Paste, the middle button, a drop):
    // refused, the cell gets back the value from before the edit began and the editor shows it,
    // whole selected, with the tip saying why, and the keys typed after it go on with it; taken
    // where it must be put in otherwise than as it comes (full-width figures as ASCII ones, a
    // paste without the blanks around it), put in. AsIs where the editor is left to take it as
    // it comes (a text cell, a key the editor types itself, a key that types nothing).
    Judged judged(const QString& in, bool pasted);
    // A character typed into the editor, judged as `judged` judges it; false when refused.
    bool putChar(char32_t ch);
    // `pasted` put into a number cell's editor, however it comes (Ctrl+V, Shift+Insert, the menu,
    // the middle button, a drop): judged (`judged`), else put in place of the selection, blanks
    // and line breaks around it dropped.
    bool pasteIntoNumber(const QString& pasted);  // false when refused
    // A key typed into a drop-down cell: the keys typed into the cell one after another, however
    // slowly, pick the first entry they begin, blanks before an entry not counted; the first key,
    // and the same key typed again where no entry begins with it repeated, move on to the next
    // entry it begins. With the list open the entry is selected in it (taken as the list closes),
    // else taken at once, as a click on it would. Keys that begin no entry are refused whole with a
    // tip saying so: the value from before the first of them comes back, and the keys after them
    // go on with them (they start no other value) until the run ends (the cell left, Enter, a key
    // the grid takes, the list opened or closed). Backspace erases the run, the value from before
    // it back.
    void pickTyped(char32_t ch);
    // `pasted` put into a drop-down cell, however it comes (Ctrl+V, Shift+Insert, the middle
    // button, a drop): an entry of the list (blanks around it and before the entry not counted,
    // letters of either case alike) is taken as the keys that pick it take it; any other text is
    // refused with a tip saying so, the value as it was. False when refused.
    bool pastePick(const QString& pasted);
    // A drag of a text over a drop-down cell's editor: taken where the cell may change.
    void dragOverPick(QDragMoveEvent* e);
    // The row of the list's entry that the editor shows, -1 where none is.
    int indexOfShown() const;
    // The value the cell shows now: the entry selected in the open list, else the editor's text.
    QString shownPick() const;
    // Shows `value` as the pick: selected in the open list, else taken as a click on it would.
    void showPick(const QString& value);
    // The keys typed so far are erased: the value from before them comes back.
    void dropTypedRun();
    // A key while the list is open: the keys that move in a list move its choice, and the grid's
    // current cell stays; Enter (and Alt+Up, Alt+Down, F4) closes the list taking the choice,
    // Escape closes it without one, Tab takes the choice before it moves on. True when the key
    // was the list's alone.
    bool listKey(QKeyEvent* e);
    // The list put away without a pick when the editor loads another cell than the one it was
    // opened for.
    void dropListAway();
    void spin(int sign);
    void updatePressed(QPoint p);
    void stopTracking();
    void updateTextRect();
    void updateReadOnly();
    void placePopup(QWidget* w);
    bool buttonShown() const;

    TMutiMOStringGrid* grid_;
    ColumnButtonStyle buttonStyle_ = ColumnButtonStyle::Simple;
    int buttonWidth_ = 20;
    bool checked_ = false;
    bool pressed_ = false;
    bool tracking_ = false;
    bool listVisible_ = false;
    bool listTakesRelease_ = false;
    bool calendarVisible_ = false;
    bool loading_ = false;
    bool quiet_ = false;
    QDate editDate_;
    TGridPopListBox* pickList_ = nullptr;
    TGridPopListBox* activeList_ = nullptr;
    QPoint listCell_;  // the cell the list was opened for
    TSpinButton* spinButton_ = nullptr;
    QPointer<CalendarPopup> popup_;
    CellEditorClicks clicks_;
    QString typedRun_;                    // the keys of a drop-down cell's present run
    QPoint typedCell_;                    // the cell they were typed into
    QString typedBefore_;                 // the value it showed before them
    std::optional<BeforeKey> beforeKey_;  // while a key or paste is put in
};

}  // namespace ravelo
