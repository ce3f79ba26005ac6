#pragma once
// The data grid: shows the rows of a table of the table engine (its view, filter applied) in
// columns bound to fields, keeps the grid's current row and the table's cursor together, and
// edits fields in place. Moving to another row stores the row being edited.
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/tables/table.h"
#include "gui/controls/cell_editing.h"

namespace ravelo {

class DataSetModel;

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

enum DBGridOption : unsigned {
    dgEditing = 1u << 0,
    dgTitles = 1u << 1,
    dgIndicator = 1u << 2,
    dgColumnResize = 1u << 3,
    dgColLines = 1u << 4,
    dgRowLines = 1u << 5,
    dgTabs = 1u << 6,
    dgRowSelect = 1u << 7,
    dgAlwaysShowSelection = 1u << 8,
    dgConfirmDelete = 1u << 9,
    dgCancelOnExit = 1u << 10,
};
using DBGridOptions = unsigned;
constexpr DBGridOptions kDefaultDBGridOptions = dgEditing | dgTitles | dgIndicator |
                                                dgColumnResize | dgColLines | dgRowLines | dgTabs |
                                                dgConfirmDelete | dgCancelOnExit;

// One column: the field it shows and how.
struct TDBGridColumn {
    std::string fieldName;
    QString titleCaption;  // empty: the field's name is shown
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    int width = 64;
    bool visible = true;
    bool readOnly = false;
    QColor color;                  // invalid: the grid's colour
    Qt::Alignment alignment = {};  // none: numbers right, text left
    // The shown text of a value; none: the field type's own format.
    std::function<QString(const Value&)> format;
    // The value a row shows in this column in place of its field's (the cell still edits the
    // field); none: the field's value.
    std::function<Value(const std::vector<Value>& row)> shownValue;
    // The tooltip of a row's cell whose figure is drawn whole; none, or an empty text: no tooltip.
    std::function<QString(const std::vector<Value>& row)> rowTip;
    // The cell editor refuses a key that cannot make a number where it is typed (a point too, in a
    // field of whole numbers), and says why in a tip at the cell, as the program's number fields
    // do.
    bool numberKeys = false;
    // The reason, in the words of a tip, why the cell cannot hold `text` (what its editor would
    // hold after a key, or a value pasted and stored); empty: it can. A key is refused where it is
    // typed with that tip, and a stored value so refused is reported as a value the field cannot
    // take. None: whatever the field converts is taken. `row` is the values of the cell's row as
    // they stand (none: a row not yet read).
    std::function<QString(const QString& text, const std::vector<Value>* row)> refuseText;
    // As refuseText, for a reason that lies in the row shown at `gridRow` or in other rows (a
    // total the value would make): the reason why that row's cell cannot hold `text`, or empty.
    // A value refused so is refused whole: the editor shows the cell's value from before the edit
    // again (number_keys.h).
    std::function<QString(int gridRow, const QString& text)> refuseInRow;
    // Where the column takes nothing below 0: the tip, giving the range, that a minus typed into a
    // row's cell shows there, the key refused; none, or an empty text: the cell takes a minus.
    std::function<QString(const std::vector<Value>* row)> minusTip;
    // Rows whose cell in this column cannot be edited (none: every row's can), and the tip a key
    // typed on such a cell shows there.
    std::function<bool(const std::vector<Value>& row)> lockedRow;
    QString lockedTip;
};

// The state of a cell being drawn.
struct TDBGridDrawState {
    bool selected = false;
    bool focused = false;
    bool currentRow = false;
};

// The field type's display text: currency grouped by thousands without a symbol, with its
// decimals only when it has any; floats and integers in their shortest text, floats written out
// without an exponent (where that takes at most 40 characters); texts as they are.
QString displayTextOf(const Value& v, FieldType type);

// The face of a header section of the data grids: the button colour, with a dark rule along its
// right and bottom edges.
void paintHeaderSection(QPainter& p, const QRect& rect, const QPalette& pal);

class TDBGridEx : public QTableView {
    Q_OBJECT
  public:
    explicit TDBGridEx(QWidget* parent = nullptr);
    ~TDBGridEx() override;
    using QTableView::edit;

    // The data source: the table shown (nullptr shows nothing). The table must outlive the grid
    // or be unset first.
    void setDataSet(Table* table);
    Table* dataSet() const { return table_; }
    // Stops (false) or resumes (true) following the table's events: a grid that is not shown need
    // not hear of every open and close of its table. Resuming rereads the table.
    void setListening(bool on);

    void setColumns(std::vector<TDBGridColumn> columns);
    const std::vector<TDBGridColumn>& columns() const { return columns_; }
    const TDBGridColumn& column(int i) const { return columns_.at(static_cast<std::size_t>(i)); }

    TScrollStyle ScrollBars() const { return scrollBars_; }
    void setScrollBars(TScrollStyle s);

    DBGridOptions gridOptions() const { return options_; }
    void setGridOptions(DBGridOptions o);

    QFont TitleFont() const { return titleFont_; }
    void setTitleFont(const QFont& f);
    QColor color() const { return color_; }
    void setColor(const QColor& c);

    // The grid row of the table's current row (-1 when none) and the current column.
    int currentGridRow() const;
    int currentColumn() const;
    // The values of a shown row, in the table's field order.
    std::vector<Value> rowValues(int gridRow) const;
    // Whether the cell editor is open.
    bool editorShown() const { return state() == QAbstractItemView::EditingState; }
    // Rereads everything from the table.
    void refresh();
    // Puts what the open cell editor holds into its row, as leaving the cell does, and closes the
    // editor; the row itself is not stored. False when the value was refused (and reported).
    bool commitEditor();
    // Stores the row being edited, as moving to another row does, the value in the open editor
    // first. False when the value or the row was refused (and reported; with cancelRefusedRow the
    // row's edits are cancelled).
    bool postRow();

    // `text` put into the current cell where no editor is open on it (Ctrl+V, the middle button, a
    // drop), as its editor takes a paste: the editor opened on the cell with its value whole
    // selected, the paste judged there (refused, the editor stays open on the value from before,
    // with the tip), and taken, stored as Enter and leaving the row store it. False where the cell
    // takes no paste or the paste is refused.
    bool pasteIntoCell(const QString& text);

    // Undo (Ctrl+Z where the cell editor has nothing of its own to undo): the last edit of a cell
    // finished in the grid (its row stored) is taken back, the edit under way stored first. The
    // cell is made current and gets back its value from before that edit as a value typed into it
    // does (the same checks; its row stored, with what the table computes on storing it); Redo
    // (Ctrl+Y, Ctrl+Shift+Z) puts the value taken back in again. Nothing is done (false) where
    // there is none, or where the cell no longer holds what the edit left (the history is then
    // dropped); a value the cell or its row no longer takes is refused and reported as a typed one
    // is.
    bool undoEdit();
    bool redoEdit();
    bool undoAvailable() const { return !undoSteps_.empty() || !pendingSteps_.empty(); }
    bool redoAvailable() const { return !redoSteps_.empty(); }

    // Handles a key-down as if it came from the keyboard (onKeyDown included).
    void keyDown(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);

    // The grid's drawing of one cell: background, then the value's text in the column's
    // alignment. An onDrawColumnCell handler may call it for part of a cell.
    void defaultDrawColumnCell(QPainter& p, const QRect& rect, int column, const QString& text,
                               TDBGridDrawState state) const;
    QString cellText(int gridRow, int column) const;
    // The cell's tooltip: the whole value of a figure drawn as "#" for want of room, else the
    // column's rowTip, else nothing.
    QVariant figureTip(int gridRow, int column) const;

    // Runs after the default drawing of a data cell.
    std::function<void(TDBGridEx* grid, QPainter& p, const QRect& rect, int column,
                       const std::vector<Value>& row, TDBGridDrawState state)>
        onDrawColumnCell;
    // Run before the grid handles a key; set the key (character) to 0 to consume it. Keys typed
    // into the cell editor come here too.
    std::function<void(TDBGridEx* grid, int& key, Qt::KeyboardModifiers mods)> onKeyDown;
    std::function<void(TDBGridEx* grid, char32_t& key)> onKeyPress;

    // The message shown when a typed value does not fit its field or a row cannot be stored;
    // replaceable.
    std::function<void(const QString& message)> showError;
    // When a row cannot be stored on leaving it, its edits are cancelled and the row shows what it
    // held before (otherwise it stays in editing, to be mended).
    bool cancelRefusedRow = false;
    // The field that names a row in the message of a refused value ("code 1234 の単価の値を..."),
    // by its column's caption and the row's value; empty: rows are not named.
    std::string rowNameField;
    // The question asked before deleting a row; replaceable (tests). True deletes.
    std::function<bool()> confirmDelete;

  protected:
    // Opens the cell editor with the whole value selected from its start (typing replaces it, a
    // long value shows its first digits).
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    // A press on the grid outside every cell (below the last row, right of the last column)
    // chooses no cell: the keys that would edit the current cell edit nothing until a cell is
    // chosen again, by a click on it or a key that moves the current cell.
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // A middle-button click on a cell pastes what the system's selection holds into it, and a text
    // dropped on a cell is put into it, as pasteIntoCell puts a paste.
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    // The grid scrolls by rows: whatever scrolled it, its top row is shown whole (at the end of
    // its range too, where the view would otherwise put the last row at its bottom edge and cut
    // the top one).
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    // Runs the key events for a key pressed in the grid or its editor; true when consumed.
    bool runKeyEvents(QKeyEvent* e);

  private:
    friend class DataSetModel;
    friend class DBGridDelegate;
    friend class DBGridIndicator;
    void tableEvent(TableEvent e);
    void syncCurrentFromTable();
    void currentRowChangedByView(int row);
    // Runs `store` (which stores the row being edited), reports a refusal, and follows the table.
    bool storeBy(const std::function<void()>& store);
    void applyColumns();
    void reportError(const QString& message);
    // The message for `typed` refused by the field of `column` in `gridRow`, which names the
    // column by its caption (and the row by rowNameField), the value quoted cut when it is long.
    QString refusalText(int gridRow, int column, const QString& typed,
                        const std::exception& e) const;
    // The message for `typed` refused by the column's refuseText for `why`.
    QString refusedValueText(int gridRow, int column, const QString& typed,
                             const QString& why) const;
    // The column of a cell as the messages name it, by its caption, and its row by
    // rowNameField: "code 1234 の数量".
    QString cellWords(int gridRow, int column) const;
    // Whether the cell holds a number (a number field, or a text that is a figure).
    bool numberCell(int column, const QString& text) const;
    // Whether the cell at `index` takes a paste put into it while no editor is open.
    bool takesPaste(const QModelIndex& index) const;
    // Whether the cell is one of its column's locked rows.
    bool lockedCell(int gridRow, int column) const;
    // The reason why the cell of `column` in `gridRow` cannot hold `text`
    // (TDBGridColumn::refuseText, then refuseInRow), or an empty text.
    QString refusedText(int gridRow, int column, const QString& text) const;
    // The tip of a minus typed into the cell of `column` in `gridRow` (TDBGridColumn::minusTip), or
    // an empty text where the cell takes one.
    QString minusTip(int gridRow, int column) const;
    void deleteCurrentRow();
    // A finished edit of one cell: its row (by the table's bookmark), its column, and the cell's
    // text to edit before and after.
    struct EditStep {
        Table::Bookmark mark = 0;
        int column = -1;
        QString before, after;
    };
    // A value taken into the cell (`column`, the row being edited) from `before`: an edit of the
    // history once its row is stored.
    void noteEdit(int column, const QString& before, const QString& after);
    // The pending edits, once their row is no longer being edited, go into the history where the
    // row was stored with them, each field's last edit with what storing made of it; a row whose
    // edits were cancelled drops them.
    void settlePending();
    // The grid row and the text to edit of the cell of `step` as stored; nullopt where the row is
    // no longer in the view.
    std::optional<std::pair<int, QString>> storedCell(const EditStep& step) const;
    // Puts the value of the last step of `from` (its value before the edit when `back`) into its
    // cell and stores its row, and moves the step to `to`.
    bool replayEdit(std::vector<EditStep>& from, std::vector<EditStep>& to, bool back);
    void dropHistory();
    // The top row shown whole, from the top of the view.
    void alignTopRow();
    // Where the view stands: its vertical and horizontal scroll positions (rows, pixels).
    struct ViewPlace {
        int top = 0;
        int left = 0;
    };
    ViewPlace viewPlace() const;
    // The view put back at `place` once the rows are laid out again, the current cell in view.
    void keepViewPlace(ViewPlace place);

    Table* table_ = nullptr;
    Table::ListenerId listener_ = 0;
    DataSetModel* model_;
    std::vector<TDBGridColumn> columns_;
    TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
    DBGridOptions options_ = kDefaultDBGridOptions;
    QFont titleFont_;
    QColor color_;
    bool syncing_ = false;
    int refusals_ = 0;     // values and rows refused so far (reportError)
    int lastColumn_ = -1;  // the last valid current column
    CellEditorClicks editorClicks_;
    QPointer<QWidget> openedEditor_;      // the cell editor that editorClicks_ is of
    bool noCellChosen_ = false;           // the last press was outside every cell
    std::vector<EditStep> pendingSteps_;  // edits of the row being edited, not yet stored
    std::vector<EditStep> undoSteps_, redoSteps_;
    bool replaying_ = false;  // an Undo or Redo puts its value in
};

}  // namespace ravelo
