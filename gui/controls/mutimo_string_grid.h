#pragma once
// The program's string grid: every column has a column object (caption, colours, fonts,
// alignment, edit permission, data type, editor button). It shows and edits a GridData, either
// its own (the usual case: `grid->data() = projectGrid;` copies a grid in) or one held elsewhere.
//
// Events are std::function members named after the grid's events. Their order:
//  - onSelectCell(col, row, canSelect) runs before the current cell moves (Col/Row are still the
//    cell being left) and may refuse the move;
//  - onSetEditText(col, row, value) runs on every change of the editor's text, with the value as
//    stored (typed "007" in an integer column arrives as "7"); a refused text runs nothing;
//  - onEditBegin(col, row) runs when an edit of the cell begins, before the first change of the
//    editor's text reaches the cell (the cell still holds its text from before the edit); the edit
//    ends when the editor loads a cell or hides, the focus leaves the grid, or its value is
//    refused whole;
//  - onEditDone(col, row) runs when an edit that changed the cell ends as the user finished it (the
//    editor loads another cell or hides, the focus leaves the grid): a rule that follows the
//    cell's value runs here, on the value finished, never on each key;
//  - onEditGivenBack(col, row) runs, where it is set, in place of onSetEditText when an edit gives
//    the cell back its text from before the edit (Escape, a value refused whole): what the form
//    computed from the keys of the edit is to go back as it was;
//  - onGetEditText(col, row, value) runs when the editor loads a cell;
//  - onDrawCell(col, row, rect, state, painter) runs after the default drawing of a cell;
//  - onKeyDown(key, modifiers) and onKeyPress(ch) run before the grid handles a key (set the key
//    or character to 0 to consume it);
//  - onMouseDown(button, modifiers, x, y) runs after the grid has handled a press; a press on a
//    check cell toggles it, fires onCheckCellClick and nothing else.
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QRect>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/edit/num_edit_model.h"
#include "core/model/grid_data.h"
#include "gui/controls/number_keys.h"

class QPainter;

namespace ravelo {

class TInplaceEdit3D;

// A column object of the grid: its attributes live with the grid data.
using TMutiMOStringGridColumn = GridColumn;

enum class TMutiMOStringGridStyle { mgsNormal, mgsStriped };

// Grid options (a subset of the classic string grid's, same meanings).
enum GridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goRowSelect = 1u << 5,
    goAlwaysShowEditor = 1u << 6,
    goEditing = 1u << 7,
    goTabs = 1u << 8,
    goThumbTracking = 1u << 9,
};
using GridOptions = unsigned;

struct GridDrawState {
    bool selected = false;
    bool focused = false;  // the current cell
    bool fixed = false;
};

// Selection in cells, inclusive.
struct GridRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

QColor colorFromRgb(std::uint32_t rgb);

class TMutiMOStringGrid : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit TMutiMOStringGrid(QWidget* parent = nullptr);
    ~TMutiMOStringGrid() override;

    // ---- data -----------------------------------------------------------------------------
    // The grid data shown. Changes made through the reference are picked up at the next paint
    // or input (shape, columns, cells).
    GridData& data();
    const GridData& data() const { return *data_; }
    // Shows and edits `external` instead of the grid's own data; nullptr goes back to its own.
    void setExternalData(GridData* external);

    const std::string& cell(int col, int row) const { return data_->cell(col, row); }
    // Writes a cell and repaints it; the editor reloads when it is editing that cell.
    void setCell(int col, int row, std::string text);
    int colCount() const { return data_->colCount(); }
    int rowCount() const { return data_->rowCount(); }
    int fixedCols() const { return data_->fixedCols(); }
    int fixedRows() const { return data_->fixedRows(); }
    void setColCount(int n);
    void setRowCount(int n);
    void setFixedCols(int n);
    void setFixedRows(int n);

    // GridColumns[i]: throws std::out_of_range outside 0..colCount-1. Changes repaint.
    GridColumn& gridColumn(int col);
    // Assigns a whole column collection (the column copy rule; ColCount follows).
    void setGridColumns(const std::vector<GridColumn>& cols);

    // ---- look ----------------------------------------------------------------------------
    TMutiMOStringGridStyle gridStyle() const { return style_; }
    void setGridStyle(TMutiMOStringGridStyle s);
    QColor stripeColor() const { return stripeColor_; }
    void setStripeColor(const QColor& c);
    bool fixAutoNum() const { return fixAutoNum_; }
    void setFixAutoNum(bool on);
    QColor color() const { return color_; }
    void setColor(const QColor& c);
    QColor fixedColor() const { return fixedColor_; }
    void setFixedColor(const QColor& c);
    QFont gridFont() const { return font(); }

    int defaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int w);  // sets every column's width
    int defaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int h);  // resets every row height
    // Column widths live in the grid data's columns (GridColumn::width).
    int colWidth(int col) const;
    void setColWidth(int col, int w);
    int rowHeight(int row) const;
    void setRowHeight(int row, int h);
    // The column widths (those above 0), the default row height and the title row's height as
    // the grid data lays them out.
    void applyDataLayout();
    int gridLineWidth() const { return 1; }

    GridOptions options() const { return options_; }
    void setOptions(GridOptions o);
    bool defaultDrawing() const { return defaultDrawing_; }
    void setDefaultDrawing(bool on) { defaultDrawing_ = on; }

    // The cell colour: stripes, else the column's colour (else the grid's).
    QColor cellColor(int col, int row) const;
    QFont columnFont(int col) const;
    QFont fixCellFont(int col) const;
    QColor columnTextColor(int col, bool fixed) const;

    // ---- current cell, selection, scrolling ------------------------------------------------
    int col() const { return col_; }
    int row() const { return row_; }
    void setCol(int c);  // through onSelectCell, like a user's move
    void setRow(int r);
    bool moveTo(int c, int r);  // false when refused or out of range
    GridRect selection() const;
    int topRow() const { return topRow_; }
    int leftCol() const { return leftCol_; }
    void setTopRow(int r);
    void setLeftCol(int c);

    // Rectangle of a cell in viewport coordinates; empty when it is not visible.
    QRect cellRect(int col, int row) const;
    // The cell under a viewport point; false when there is none.
    bool mouseToCell(QPoint p, int& col, int& row) const;
    // Where the default drawing puts the text of a data cell drawn in `cell`.
    static QRect textRoom(const QRect& cell);
    // The focus rectangle of the current cell `cell`, whose background is `back`.
    static void drawFocusRect(QPainter& p, const QRect& cell, const QColor& back);
    // The whole value of a data cell whose figure the default drawing shows as "#" for want of
    // room, else empty. The cell's tooltip shows it.
    QString figureTip(int col, int row) const;

    // ---- editing ---------------------------------------------------------------------------
    bool editorMode() const;
    void setEditorMode(bool on);
    void showEditor();
    void hideEditor();
    // The edit in progress ends as the user finished it (onEditDone when it changed the cell); the
    // editor stays, and a key typed into it begins another edit. An editor no longer in view (its
    // tab left) is put away, where the grid does not always show one: shown again, the cell shows
    // its value as stored.
    void finishEdit();
    // The edit in progress ends as the user finished it by a click outside the grid: the editor is
    // put away, where the grid does not always show one, and the cell shows its value as stored.
    void leaveEdit();
    // Escape: the edit ends and the cell gets back the text it had before the edit (its handlers
    // hear of it as of any change); an editor that always shows stays, with that text selected.
    void cancelEdit();
    // Undo (Ctrl+Z where the cell editor has nothing of its own to undo): the last edit finished in
    // the grid (typed, pasted, dropped, picked from a list, a check cell toggled) is taken back
    // whole, the edit under way finished first. The cell is made current and gets back its value
    // from before that edit as an edit finished puts a value in (onEditBegin, onSetEditText,
    // onEditDone: what the form computes from it follows; a check cell as a click puts it, without
    // becoming current, onCheckCellClick following); Redo (Ctrl+Y, Ctrl+Shift+Z) puts the value
    // taken back in again. Nothing is done (false) where there is none, or where the grid has since
    // been changed otherwise than by its edits (the history is then dropped); a value the cell no
    // longer takes is refused with the tip typing it gets.
    bool undoEdit();
    bool redoEdit();
    bool undoAvailable() const;
    bool redoAvailable() const;
    TInplaceEdit3D* inplaceEditor() const { return editor_; }
    // The can-modify test asked by the editor before it accepts typing.
    virtual bool canEditModify() const;
    // Says at the open cell editor why a key was not taken (`tip`), the editor keeping its text.
    void showEditTip(const QString& tip);
    // The key or paste just put into the open editor is refused, `tip` saying why (at the cell,
    // when not empty): the editor shows again what it showed before it, the cell keeps its value,
    // and in a number cell the keys typed after it go on with it, refused with it (number_keys.h).
    void refuseKey(const QString& tip);
    // What was typed or pasted into the open editor is refused whole, `tip` saying why: the cell
    // gets back the value it had before the edit began (its handlers hear of it as of any change),
    // the editor shows it, whole selected, and the keys typed after it go on with it, refused with
    // it (number_keys.h).
    void refuseWhole(const QString& tip);
    // `text` put into the current cell where no editor is open on it (Ctrl+V, the middle button, a
    // drop), as its editor takes a paste: the editor opened on the cell with its value whole
    // selected, the paste judged there (refused, the editor stays open on the value from before,
    // with the tip), and taken, the edit ended as Enter ends it. False where the cell takes no
    // paste (no cell chosen, a cell that is not edited as text) or the paste is refused.
    bool pasteIntoCell(const QString& text);

    // Why number cell (col, row) cannot hold `text` (what the editor would show after an edit), in
    // the words of the tip at the cell; empty where it can, and for a text cell.
    QString numberRefusal(int col, int row, const std::string& text) const;
    // What number cell (col, row) takes, as judgeEdit judges an edit of it (its characters as the
    // keys that type them, a minus where it takes nothing below 0, the value it would hold:
    // numberRefusal); a text cell's rules take any edit.
    EditRules numberRules(int col, int row) const;

    // The editor protocol (overridable): the text the editor starts with, and what a change of
    // the editor's text does to the cell. A number cell refuses whole (refuseWhole) a text that
    // cannot make its number, a minus where its column takes nothing below 0 (its tip giving the
    // column's range) and a number beyond its column's or its cell's largest value
    // (cellMaxValue), or beyond what its type holds (its bound in the tip).
    virtual std::string getEditText(int col, int row);
    virtual void setEditText(int col, int row, const std::string& value);

    // Overridable operations called by the editor.
    virtual void listBoxClick(const std::string& s);
    virtual void editButtonClick();
    virtual void checkCellClick(int col, int row, bool check);

    // The grid's key handling (the editor hands keys over here): onKeyDown first, then
    // navigation, Tab, F2. True when the key was used.
    virtual bool keyDown(int key, Qt::KeyboardModifiers mods);
    // The grid's character handling: Enter toggles the editor; typing starts it.
    virtual void keyPressChar(char32_t& ch);

    // ---- events ----------------------------------------------------------------------------
    std::function<void(int col, int row, const QRect& rect, GridDrawState state, QPainter& p)>
        onDrawCell;
    std::function<void(int col, int row, const std::string& value)> onSetEditText;
    std::function<void(int col, int row, std::string& value)> onGetEditText;
    std::function<void(int col, int row)> onEditBegin;
    std::function<void(int col, int row)> onEditGivenBack;
    std::function<void(int col, int row)> onEditDone;
    // The largest value a number cell takes where it is less than its column's (what the page
    // computes from it must stay within another column's limit); none, or -1: the column's.
    std::function<std::int64_t(int col, int row)> cellMaxValue;
    // Why a cell refuses a value that no largest value of its own says (cells bound together), in
    // the words of the tip at the cell; none, or empty: the value is taken.
    std::function<std::string(int col, int row, const std::string& text)> cellRefusal;
    std::function<void(int col, int row, bool& canSelect)> onSelectCell;
    std::function<void(int& key, Qt::KeyboardModifiers mods)> onKeyDown;
    std::function<void(char32_t& key)> onKeyPress;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y)>
        onMouseDown;
    std::function<void(int col, int row, const std::string& str)> onListBoxClick;
    std::function<void(int col, int row, std::string& str)> onEditButtonClick;
    std::function<void(int col, int row, bool check)> onCheckCellClick;

    QSize sizeHint() const override;
    // The width that shows every column whole without scrolling across: the columns with their
    // grid lines, the frame, and room kept for the vertical scroll bar.
    int widthForAllColumns() const;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // A middle-button click on a cell pastes what the system's selection holds into it, and a text
    // dropped on a cell is put into it, as pasteIntoCell puts a paste.
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;

    // The default drawing of one cell.
    virtual void drawCellDefault(QPainter& p, int col, int row, const QRect& rect,
                                 GridDrawState st);

  private:
    friend class TInplaceEdit3D;
    void syncShape() const;  // sizes, current cell, scroll ranges follow the data's shape
    void updateScrollBars() const;
    // Scrolls so that cell (c, r) is shown whole; across the columns only when `cols`.
    void clampInView(int c, int r, bool cols = true);
    int maxTopRow() const;
    int maxLeftCol() const;
    int fixedWidth() const;
    int fixedHeight() const;
    void invalidateCell(int c, int r);
    void placeEditor();
    void showEditorChar(char32_t ch);
    void updateText();  // editor text -> setEditText of the edited cell
    // The edit of (c, r) gives the cell back `origin`, its text from before the edit.
    void giveBack(int c, int r, const std::string& origin);
    // The edit in progress ended as finished: onEditDone when it changed the cell.
    void editDone();
    // Refuses what was put into the editor, saying why in a tip: `tip`, or `reason`, or what the
    // text refused shows. A number cell refuses it whole (refuseWhole), a text cell the key.
    void refuseEdit(NumEditRefusal reason = NumEditRefusal::None, const QString& tip = QString(),
                    std::int64_t maxValue = -1);
    bool isDataCell(int c, int r) const;
    // Whether cell (c, r) takes a paste put into it while no editor is open (pasteIntoCell).
    bool takesPaste(int c, int r) const;
    // The largest value cell (c, r) takes: its own where cellMaxValue gives one, else its column's.
    std::int64_t largestValue(int c, int r) const;
    int colW(int col) const;
    bool navigate(int key, Qt::KeyboardModifiers mods);
    // A column at most this wide is hidden: it shows no cell, and neither keys nor clicks make its
    // cells current.
    static constexpr int kHiddenColWidth = 2;
    bool hiddenCol(int col) const;
    // The first column from `col` on, going by `step` (1 or -1), that is not hidden; -1 when none.
    int shownColFrom(int col, int step) const;
    // `show`: scrolled into view; a cell chosen with the mouse (`byMouse`) is already in view and
    // moves the grid at most up or down to show its row whole, never sideways.
    bool moveCurrent(int c, int r, bool moveAnchor, bool show, bool byMouse = false);
    int lastVisibleRow(bool full) const;
    int lastVisibleCol(bool full) const;
    bool inSetEditText_ = false;
    // A finished edit of one cell, as Undo and Redo replay it.
    struct EditStep {
        int col = -1, row = -1;
        std::string before, after;
    };
    // Puts the value of the last step of `from` (its value before the edit when `back`) into its
    // cell as a finished edit, and moves the step to `to`.
    bool replayEdit(std::vector<EditStep>& from, std::vector<EditStep>& to, bool back);
    // A finished edit of (c, r) from `before` goes into the history.
    void recordEdit(int c, int r, const std::string& before);
    // The check cell (c, r) toggled by the user (a click on it or on its editor, Space): "1"
    // becomes "0", anything else "1"; onCheckCellClick runs, and the toggle is a step of the
    // history.
    void toggleCheck(int c, int r);
    // Whether (c, r) is a check cell.
    bool checkCell(int c, int r) const;
    // Whether the cells are as the last step recorded or replayed left them; where they are not,
    // the history is dropped.
    bool historyHolds();
    std::vector<EditStep> undoSteps_, redoSteps_;
    GridData stepsLeft_;  // the cells as the last step left them

    GridData own_;
    GridData* data_ = &own_;
    TMutiMOStringGridStyle style_ = TMutiMOStringGridStyle::mgsNormal;
    QColor stripeColor_{0xDA, 0xFF, 0xCA};
    QColor color_{Qt::white};
    QColor fixedColor_{0xF0, 0xF0, 0xF0};
    bool fixAutoNum_ = false;
    bool defaultDrawing_ = true;
    GridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goEditing |
                           goTabs | goThumbTracking;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 20;
    mutable std::vector<int> rowHeights_;
    mutable int col_ = 1, row_ = 1;
    mutable int anchorCol_ = 1, anchorRow_ = 1;
    mutable int topRow_ = 1, leftCol_ = 1;
    mutable int shownFixedCols_ = -1, shownFixedRows_ = -1;  // the fixed counts laid out last
    mutable bool syncing_ = false;
    TInplaceEdit3D* editor_ = nullptr;
    bool editorMode_ = false;
    int inplaceCol_ = -1, inplaceRow_ = -1;
    // The edit under way: the cell's text before its first change, until the edit ends (the
    // editor loads a cell or hides, the focus leaves the grid).
    bool editPending_ = false;
    bool noCellChosen_ = false;  // the last press was outside every cell
    std::string editOrigin_;
};

}  // namespace ravelo
