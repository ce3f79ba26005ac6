/*
 * A table view over a Table. DataSetModel caches every view row as values and patches or reloads
 * the cache on the table's events. DBGridDelegate draws cells and filters the line-edit editor's
 * mouse, keys, drops and input method, so that text is judged before it lands. DBGridIndicator
 * marks the current row. The grid keeps the view's current cell and the table's record in step,
 * and syncing_ stops each from driving the other back. Row stores run through storeBy. Finished
 * edits wait as pending steps until their row is stored, then join the undo history.
 */
#include "gui/controls/db_grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <cstdlib>
#include <utility>

#include "core/breakdown/print_masks.h"
#include "core/edit/num_edit_model.h"
#include "core/num/format.h"
#include "gui/controls/edit_menu.h"
#include "gui/controls/figure_fit.h"
#include "gui/controls/number_keys.h"
#include "gui/controls/refusal_tip.h"
#include "gui/controls/stored_text.h"

namespace ravelo {

// A null shows as empty whatever its type. A blob shows only a marker, currency is grouped, and
// every other type uses the value's own text.
QString displayTextOf(const Value& v, FieldType type) {
    if (v.isNull()) return {};
    switch (type) {
        case FieldType::Currency:
            return QString::fromStdString(groupedFigure(v.toCurrency()));
        case FieldType::Blob:
            return QStringLiteral("(BLOB)");
        case FieldType::Float:
            // Written out, never with an exponent (unless that would take over 40 characters).
            return QString::fromStdString(plainNumber(v.toString()));
        default:
            return QString::fromStdString(v.toString());
    }
}

// Fills a header section with the button colour and draws its right and bottom edges in the dark
// colour, as both headers do.
void paintHeaderSection(QPainter& p, const QRect& rect, const QPalette& pal) {
    p.fillRect(rect, pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
}

// ---- the model over the table's view ------------------------------------------------------------

class DataSetModel : public QAbstractTableModel {
  public:
    // A child of the grid, it reads the grid's table_ and columns_ directly rather than keeping
    // copies.
    explicit DataSetModel(TDBGridEx* grid) : QAbstractTableModel(grid), grid_(grid) {}

    void reload() {
        beginResetModel();
        rows_.clear();
        // All view rows are copied at once. An absent or inactive table leaves the model with no
        // rows.
        if (Table* t = grid_->table_; t && t->active()) rows_ = t->viewRows(0, t->recordCount());
        endResetModel();
    }

    void reloadCurrent() {
        Table* t = grid_->table_;
        if (!t || !t->active()) return;
        // recNo is 1-based and the cache is 0-based, so record 1 is cache row 0.
        const int r = t->recNo() - 1;
        // A changed row count, or no current record, means the cache cannot be patched in place,
        // so everything is read again.
        if (t->recordCount() != static_cast<int>(rows_.size()) || r < 0) {
            reload();
            return;
        }
        // Only the current row is replaced and signalled, across every column.
        rows_[static_cast<std::size_t>(r)] = t->currentValues();
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    }

    const std::vector<Value>* row(int r) const {
        // Null for a row outside the cache, so callers treat it as a cell without data.
        if (r < 0 || r >= static_cast<int>(rows_.size())) return nullptr;
        return &rows_[static_cast<std::size_t>(r)];
    }

    // Maps a grid column to the table's field index by its field name. Returns -1 without a table
    // or for a column outside the list.
    int fieldOf(int col) const {
        Table* t = grid_->table_;
        if (!t || col < 0 || col >= static_cast<int>(grid_->columns_.size())) return -1;
        return t->fieldIndex(grid_->columns_[static_cast<std::size_t>(col)].fieldName);
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(grid_->columns_.size());
    }

    // EditRole gives the field's raw value, written out. DisplayRole goes through the column's
    // shownValue and format in cellText.
    QVariant data(const QModelIndex& idx, int role) const override {
        const auto* values = row(idx.row());
        const int f = fieldOf(idx.column());
        if (!values || f < 0) return {};
        const Value& v = (*values)[static_cast<std::size_t>(f)];
        switch (role) {
            case Qt::DisplayRole:
                return grid_->cellText(idx.row(), idx.column());
            case Qt::EditRole:
                // A decimal in exponent form is edited written out, as it is shown.
                return QString::fromStdString(plainNumber(v.toString()));
            case Qt::ToolTipRole:
                return grid_->figureTip(idx.row(), idx.column());
            default:
                return {};
        }
    }

    // Editable only when dgEditing is on, the column is not read-only, the field is neither
    // calculated nor a blob, and the column's lockedRow does not lock this row.
    Qt::ItemFlags flags(const QModelIndex& idx) const override {
        Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const int f = fieldOf(idx.column());
        if (f < 0) return fl;
        // fieldOf returns -1 without a table, so table_ is set by this point.
        const FieldDef& def = grid_->table_->fieldDefs()[static_cast<std::size_t>(f)];
        const TDBGridColumn& c = grid_->columns_[static_cast<std::size_t>(idx.column())];
        if ((grid_->options_ & dgEditing) && !c.readOnly && !def.calculated &&
            def.type != FieldType::Blob && !grid_->lockedCell(idx.row(), idx.column()))
            fl |= Qt::ItemIsEditable;
        return fl;
    }

    // Runs the column's refusal rules, moves the table to the row, puts it into editing and sets
    // the field. Any failure puts the cell back and reports, and success notes the step for undo.
    bool setData(const QModelIndex& idx, const QVariant& value, int role) override {
        if (role != Qt::EditRole) return false;
        Table* t = grid_->table_;
        const int f = fieldOf(idx.column());
        if (!t || f < 0) return false;
        const QString text = value.toString();
        // An unchanged text is taken without touching the table, so closing an untouched editor
        // never puts the row into editing.
        if (text == data(idx, Qt::EditRole).toString()) return true;  // nothing typed over it
        // The column's rules run before the table is touched. A refusal is reported, and the text
        // is not stored.
        if (const QString why = grid_->refusedText(idx.row(), idx.column(), text); !why.isEmpty()) {
            grid_->reportError(grid_->refusedValueText(idx.row(), idx.column(), text, why));
            return false;
        }
        try {
            // Moving to the edited row may store the row being left, and that store can throw.
            if (t->recNo() != idx.row() + 1) t->setRecNo(idx.row() + 1);
        } catch (const std::exception& e) {  // the row left could not be stored
            grid_->reportError(QString::fromUtf8(e.what()));
            return false;
        }
        // Records whether this cell is what puts the row into editing, so that a failure cancels
        // the whole row rather than only restoring this field.
        const bool began = t->state() == TableState::Browse;
        const QString before = data(idx, Qt::EditRole).toString();
        Value old;
        try {
            t->edit();
            old = t->field(f).value();
            // An empty text stores a null. Any other text is set as a text value for the field to
            // take.
            t->field(f).setValue(text.isEmpty() ? Value() : Value::text(text.toStdString()));
        } catch (const std::exception& e) {
            // The cell keeps what it held: a row put into editing for this cell is left again.
            const QString message = grid_->refusalText(idx.row(), idx.column(), text, e);
            // If putting the old value back also throws, the row's edit is cancelled as a whole.
            try {
                if (began)
                    t->cancel();
                else
                    t->field(f).setValue(old);
            } catch (const std::exception&) {
                t->cancel();
            }
            // The cache is read again before the report, so the cell shows what the table now
            // holds.
            reloadCurrent();
            grid_->reportError(message);
            return false;
        }
        reloadCurrent();
        // The step records the EditRole texts before and after, so "after" is what the field made
        // of the typed text.
        grid_->noteEdit(idx.column(), before, data(idx, Qt::EditRole).toString());
        return true;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // Only horizontal display titles are given. An empty caption falls back to the field name.
        if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
        if (section < 0 || section >= static_cast<int>(grid_->columns_.size())) return {};
        const TDBGridColumn& c = grid_->columns_[static_cast<std::size_t>(section)];
        return c.titleCaption.isEmpty() ? QString::fromStdString(c.fieldName) : c.titleCaption;
    }

  private:
    TDBGridEx* grid_;
    std::vector<std::vector<Value>> rows_;
};

// ---- cell drawing and the editor's keys ---------------------------------------------------------

class DBGridDelegate : public QStyledItemDelegate {
  public:
    explicit DBGridDelegate(TDBGridEx* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // The current row comes from the table's record, not from the view's selection. A cell is
    // drawn selected only while the grid has the focus or dgAlwaysShowSelection is set, and with
    // dgRowSelect the whole current row is.
    void paint(QPainter* p, const QStyleOptionViewItem& opt,
               const QModelIndex& idx) const override {
        TDBGridDrawState st;
        const bool showSel = grid_->hasFocus() || (grid_->options_ & dgAlwaysShowSelection);
        st.currentRow = idx.row() == grid_->currentGridRow();
        st.focused = st.currentRow && idx.column() == grid_->currentColumn();
        st.selected = showSel && ((grid_->options_ & dgRowSelect) ? st.currentRow : st.focused);
        p->save();
        // The default drawing runs first, then onDrawColumnCell may draw over it with the row's
        // values. Each runs with the painter's state saved and restored.
        grid_->defaultDrawColumnCell(*p, opt.rect, idx.column(),
                                     grid_->cellText(idx.row(), idx.column()), st);
        p->restore();
        if (grid_->onDrawColumnCell) {
            if (const auto* values = grid_->model_->row(idx.row())) {
                p->save();
                grid_->onDrawColumnCell(grid_, *p, opt.rect, idx.column(), *values, st);
                p->restore();
            }
        }
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt,
                          const QModelIndex& idx) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, opt, idx);
        // Only line edits are set up here. Any other editor is returned as the base delegate made
        // it.
        if (auto* le = qobject_cast<QLineEdit*>(w)) {
            le->setFrame(false);
            const int f = grid_->model_->fieldOf(idx.column());
            // A text field takes as many CP932 bytes as the table keeps of it.
            std::size_t width = 0;
            if (f >= 0) {
                const FieldDef& def = grid_->table_->fieldDefs()[static_cast<std::size_t>(f)];
                // width stays 0 for every field that is not text and for a column without a field.
                if (def.type == FieldType::Text) width = def.size;
            }
            // Any edit by the user ends the fresh state, so later clicks place the caret as usual.
            connect(le, &QLineEdit::textEdited, grid_, [g = grid_] { g->editorClicks_.started(); });
            guardStoredText(le, width);
            const auto col = static_cast<std::size_t>(idx.column());
            if (col < grid_->columns_.size() && grid_->columns_[col].numberKeys) {
                // A column with numberKeys takes whole-number keys for an Integer field and
                // decimal keys for every other field.
                const bool whole =
                    f >= 0 && grid_->table_->fieldDefs()[static_cast<std::size_t>(f)].type ==
                                  FieldType::Integer;
                le->setProperty(kNumberKeys,
                                whole ? QStringLiteral("whole") : QStringLiteral("decimal"));
            }
            // What is pasted is judged where it is pasted: the menu's Paste is the key's. Where
            // the editor has nothing of its own to undo or redo, the grid's finished edits are.
            offerEditMenu(le, {}, [g = QPointer<TDBGridEx>(grid_)](EditMenuField& m) {
                // The grid is held through a QPointer, so the menu hook and each undo or redo
                // action do nothing once the grid is deleted.
                if (!g) return;
                const auto step = [g](bool back) {
                    return [g, back] {
                        if (g) back ? g->undoEdit() : g->redoEdit();
                    };
                };
                offerOwnersHistory(m, g->undoAvailable(), g->redoAvailable(), step(true),
                                   step(false));
            });
        }
        return w;
    }

    // `text` pasted into the open editor `le` where Ctrl+V's paste goes, judged as it is.
    void paste(QLineEdit* le, const QString& text) const {
        // When judged leaves the text to the editor, it goes in at the caret over any selection,
        // trimmed in a number editor.
        if (!judged(le, text, true)) le->insert(numberEditor(le) ? text.trimmed() : text);
    }

  protected:
    bool eventFilter(QObject* editor, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
                if (auto* le = qobject_cast<QLineEdit*>(editor)) {
                    // A click ends the keys refused with a value.
                    if (e->type() == QEvent::MouseButtonPress ||
                        e->type() == QEvent::MouseButtonDblClick)
                        endRefusedRun(le);
                    // A middle-button paste that judged handles in a writable number editor is
                    // taken here. Otherwise the click rules below decide.
                    if (auto* number = numberEditor(editor); number && !number->isReadOnly())
                        if (const auto pasted = middleButtonPaste(e))
                            if (judged(number, *pasted, true)) return true;
                    // CellEditorClicks takes the presses that must select the whole value, along
                    // with their drag and release.
                    if (grid_->editorClicks_.mouse(le, e)) return true;
                }
                break;
            case QEvent::FocusOut:
                if (auto* le = qobject_cast<QLineEdit*>(editor)) hideRefusalTip(le);
                break;
            case QEvent::DragEnter:
            case QEvent::DragMove:
                // The drag moves neither the caret nor the selection of a number cell's editor.
                if (auto* number = numberEditor(editor); number && dragKeepsCaret(e, number))
                    return true;
                break;
            case QEvent::Drop:
                // A text dropped on a number cell's editor is pasted where Ctrl+V's paste goes,
                // judged as it is.
                if (auto* number = numberEditor(editor); number && !number->isReadOnly())
                    if (const auto dropped = droppedText(e, number)) {
                        if (!judged(number, *dropped, true)) number->insert(dropped->trimmed());
                        return true;
                    }
                break;
            case QEvent::InputMethod:
                if (auto* le = qobject_cast<QLineEdit*>(editor)) {
                    const QString commit = static_cast<QInputMethodEvent*>(e)->commitString();
                    // It comes whole, as a paste does.
                    if (goesOnWithRefused(le, commit) || judged(le, commit, true)) return true;
                }
                break;
            default:
                break;
        }
        // A key goes through, in order: the refused run, the grid's onKeyDown and onKeyPress
        // hooks, undo and redo, paste judging, typed-character judging, then Tab. The first step
        // that takes it ends the chain.
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (auto* le = qobject_cast<QLineEdit*>(editor))
                if (goesOnWithRefused(le, k->text(), k->key())) return true;
            if (grid_->runKeyEvents(k)) return true;
            // Ctrl+Y redoes, as the platform's key and the menu's item do. Where the editor has
            // nothing of its own to undo or redo (the keys of the edit under way), the grid's
            // finished edits are.
            if (auto* le = qobject_cast<QLineEdit*>(editor))
                if (undoOrRedoKey(
                        le, k, [g = grid_] { g->undoEdit(); }, [g = grid_] { g->redoEdit(); }))
                    return true;
            // A text pasted into a number cell is judged where it is pasted, as its keys typed
            // would be.
            if (auto* le = numberEditor(editor); le && pastes(k))
                if (!le->isReadOnly() && judged(le, QApplication::clipboard()->text(), true))
                    return true;
            // A key held with Control, Alt or Meta is a command and types nothing. Shift still
            // types.
            const bool typed =
                !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            if (auto* le = qobject_cast<QLineEdit*>(editor))
                if (typed && judged(le, k->text(), false)) return true;
            // Tab stores the cell and moves on without opening the next cell's editor.
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
                (grid_->options_ & dgTabs)) {
                auto* w = static_cast<QWidget*>(editor);
                // The commit comes before the close so the cell's value is stored. NoHint keeps
                // the next cell's editor shut, and the copy of the key sent to the grid moves the
                // current cell.
                emit commitData(w);
                emit closeEditor(w, QAbstractItemDelegate::NoHint);
                QKeyEvent tab(QEvent::KeyPress, k->key(), k->modifiers());
                grid_->keyPressEvent(&tab);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, e);
    }

  private:
    // The property of a number cell's editor: "whole" for a field of whole numbers, "decimal"
    // for the others.
    static constexpr const char* kNumberKeys = "ravelo_numberKeys";

    // A line edit counts as a number editor only when createEditor gave it the property.
    static QLineEdit* numberEditor(QObject* editor) {
        auto* le = qobject_cast<QLineEdit*>(editor);
        return le && le->property(kNumberKeys).isValid() ? le : nullptr;
    }
    static bool decimals(const QLineEdit* le) {
        // Every property value other than "whole" allows decimals.
        return le->property(kNumberKeys).toString() != QLatin1String("whole");
    }

    // `in` (typed, or pasted where `pasted`) put into the editor `le` of the current cell, judged
    // by the cell's column: a number cell's characters as its keys, a minus where it takes nothing
    // below 0, and the value it would hold. Refused, the editor shows the cell's value from before
    // the edit again, whole selected, with a tip at the cell saying why. False where the editor is
    // left to take `in` as it comes.
    bool judged(QLineEdit* le, const QString& in, bool pasted) const {
        // The row and column are the grid's current ones at the moment judged is called.
        const int row = grid_->currentGridRow(), col = grid_->currentColumn();
        EditRules rules;
        rules.number = numberEditor(le) != nullptr;
        rules.decimals = decimals(le);
        if (rules.number) rules.minusTip = grid_->minusTip(row, col);
        // The refusal check captures that row and column, so it keeps judging the same cell.
        rules.refused = [g = grid_, row, col](const QString& after) {
            return g->refusedText(row, col, after);
        };
        // The last argument yields the cell's stored text, which putJudged puts back on a refusal.
        return putJudged(le, in, pasted, rules, [g = grid_] {
            return g->model()->data(g->currentIndex(), Qt::EditRole).toString();
        });
    }

    TDBGridEx* grid_;
};

// The indicator column: a triangle at the current row, a pencil mark while it is edited.
class DBGridIndicator : public QHeaderView {
  public:
    explicit DBGridIndicator(TDBGridEx* grid) : QHeaderView(Qt::Vertical, grid), grid_(grid) {
        // Fixed stops the user from resizing rows, so every section keeps the row height the grid
        // sets.
        setSectionResizeMode(QHeaderView::Fixed);
    }

  protected:
    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        // The indicator is 12 px wide whatever the base hint says.
        s.setWidth(12);
        return s;
    }
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
        const QPalette& pal = palette();
        paintHeaderSection(*p, rect, pal);
        // Only the table's current record gets a mark.
        if (logicalIndex != grid_->currentGridRow()) return;
        p->setPen(pal.color(QPalette::WindowText));
        p->setBrush(pal.color(QPalette::WindowText));
        const QPoint c = rect.center();
        Table* t = grid_->table_;
        if (t && t->state() == TableState::Edit) {
            p->drawLine(c.x() - 1, c.y() - 4, c.x() - 1, c.y() + 4);  // an I beam
            p->drawLine(c.x() - 3, c.y() - 4, c.x() + 1, c.y() - 4);
            p->drawLine(c.x() - 3, c.y() + 4, c.x() + 1, c.y() + 4);
        } else {
            // A triangle pointing right, 4 px wide and 8 px tall, centred in the section.
            const QPoint tri[3] = {
                {c.x() - 2, c.y() - 4}, {c.x() + 2, c.y()}, {c.x() - 2, c.y() + 4}};
            p->drawPolygon(tri, 3);
        }
    }

  private:
    TDBGridEx* grid_;
};

// ---- the grid -----------------------------------------------------------------------------------

TDBGridEx::TDBGridEx(QWidget* parent) : QTableView(parent), model_(new DataSetModel(this)) {
    setModel(model_);
    setItemDelegate(new DBGridDelegate(this));
    setVerticalHeader(new DBGridIndicator(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing opens on a double click, the platform's edit key or any typed key. Return is handled
    // in keyPressEvent.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    color_ = palette().color(QPalette::Base);
    titleFont_ = font();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Each row is the font height plus 4 px, and the header never lets a row shrink below that.
    const int rowH = QFontMetrics(font()).height() + 4;
    verticalHeader()->setMinimumSectionSize(rowH);
    verticalHeader()->setDefaultSectionSize(rowH);
    // A new current row chosen in the view moves the table's record through
    // currentRowChangedByView.
    connect(
        selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& cur, const QModelIndex&) { currentRowChangedByView(cur.row()); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur) {
                // lastColumn_ keeps the column for syncCurrentFromTable when a reload loses the
                // current index. Any cell becoming current ends noCellChosen_.
                if (cur.isValid()) lastColumn_ = cur.column();
                noCellChosen_ = false;
                viewport()->update();
            });
    // The default error and delete-confirmation hooks show message boxes titled with the window's
    // title. Both are members that callers can replace.
    showError = [this](const QString& m) {
        QMessageBox::warning(this, window()->windowTitle(), m);
    };
    confirmDelete = [this] {
        return QMessageBox::question(this, window()->windowTitle(),
                                     QString::fromUtf8("レコードを削除しますか?"),
                                     QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    // Applies the initial options and scroll-bar style to the headers and the view.
    setGridOptions(options_);
    setScrollBars(scrollBars_);
    setAcceptDrops(true);
    // The widget and its viewport both accept drops, so text can be dropped onto cells.
    viewport()->setAcceptDrops(true);
}

TDBGridEx::~TDBGridEx() {
    // Removes the listener, so the table never calls back into a grid that is gone.
    if (table_ && listener_) table_->removeListener(listener_);
}

void TDBGridEx::setDataSet(Table* table) {
    // Leaving a table also drops the undo history, whose bookmarks belong to that table.
    if (table_ && listener_) table_->removeListener(listener_);
    table_ = table;
    // 0 stands for no listener throughout the grid.
    listener_ = 0;
    dropHistory();
    if (table_) listener_ = table_->addListener([this](TableEvent e) { tableEvent(e); });
    refresh();
    applyColumns();
}

void TDBGridEx::setListening(bool on) {
    if (!table_) return;
    if (!on) {
        // Turning listening off only unhooks. Turning it back on hooks again, then drops the
        // history and reloads.
        if (listener_) table_->removeListener(listener_);
        listener_ = 0;
        return;
    }
    if (!listener_) listener_ = table_->addListener([this](TableEvent e) { tableEvent(e); });
    dropHistory();  // what the table did unheard is not known
    refresh();
}

void TDBGridEx::refresh() {
    // A reload resets the header; the widths the user gave the columns stay.
    const int n = static_cast<int>(columns_.size());
    std::vector<int> widths;
    // Widths are kept only when the header still has as many sections as there are columns. After
    // setColumns, applyColumns sets them from the column list.
    if (horizontalHeader()->count() == n)
        for (int i = 0; i < n; ++i) widths.push_back(columnWidth(i));
    // A reload resets the view too: it stays where it was.
    const ViewPlace place = viewPlace();
    const bool syncing = syncing_;
    // syncing_ stays true during the reload so the view's current-cell changes do not move the
    // table. It is then restored to its earlier value, which keeps nested calls working.
    syncing_ = true;
    model_->reload();
    for (int i = 0; i < n; ++i) {
        setColumnHidden(i, !columns_[static_cast<std::size_t>(i)].visible);
        if (!widths.empty()) setColumnWidth(i, widths[static_cast<std::size_t>(i)]);
    }
    syncing_ = syncing;
    // With syncing_ restored, the current cell is put on the table's record.
    syncCurrentFromTable();
    keepViewPlace(place);
}

TDBGridEx::ViewPlace TDBGridEx::viewPlace() const {
    return {verticalScrollBar()->value(), horizontalScrollBar()->value()};
}

void TDBGridEx::keepViewPlace(ViewPlace place) {
    executeDelayedItemsLayout();  // the rows laid out again before the view is put back
    verticalScrollBar()->setValue(place.top);
    horizontalScrollBar()->setValue(place.left);
    // The current row is shown, where the rows under it have gone (fewer rows).
    if (currentIndex().isValid()) scrollTo(currentIndex());
}

void TDBGridEx::tableEvent(TableEvent e) {
    // A row stored with its edits (however it was stored: the edits it runs on storing may hold
    // back the table's events meanwhile) puts them into the history.
    if (table_ && table_->state() == TableState::Browse) settlePending();
    switch (e) {
        case TableEvent::RowChanged:
            model_->reloadCurrent();
            verticalHeader()->viewport()->update();
            break;
        case TableEvent::Scrolled:
            syncCurrentFromTable();
            break;
        case TableEvent::StateChanged:
            // A state change reloads everything only when the number of rows differs from the
            // cache.
            if (table_ && table_->recordCount() != model_->rowCount()) refresh();
            verticalHeader()->viewport()->update();
            break;
        case TableEvent::Opened:
        case TableEvent::Closed:
            dropHistory();  // the rows of another opening
            refresh();
            break;
        default:
            // Every other event reloads everything.
            refresh();
            break;
    }
}

// Puts the view's current cell on the table's record. Nothing moves while syncing_ is set.
void TDBGridEx::syncCurrentFromTable() {
    if (syncing_) return;
    const int row = currentGridRow();
    const QModelIndex cur = currentIndex();
    // With no record (-1), or with the view already on that row, only the indicator is repainted.
    if (row < 0 || (cur.isValid() && cur.row() == row)) {
        verticalHeader()->viewport()->update();
        return;
    }
    syncing_ = true;
    // A reload (a stored row re-totalled, re-sorted) loses the current cell: the column stays the
    // one the user was in.
    int col = cur.isValid() ? cur.column() : std::max(0, lastColumn_);
    if (col >= static_cast<int>(columns_.size())) col = 0;  // the columns were set anew
    while (col < static_cast<int>(columns_.size()) && isColumnHidden(col)) ++col;
    // Setting the current cell while syncing_ keeps currentRowChangedByView from moving the table
    // back.
    selectionModel()->setCurrentIndex(model_->index(row, col), QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
    verticalHeader()->viewport()->update();
}

void TDBGridEx::currentRowChangedByView(int row) {
    verticalHeader()->viewport()->update();
    // Nothing happens while syncing, without an active table, or when the table is already on that
    // record (recNo is row + 1).
    if (syncing_ || !table_ || !table_->active() || row < 0) return;
    if (table_->recNo() == row + 1) return;
    storeBy([this, row] { table_->setRecNo(row + 1); });  // stores the row being edited first
}

bool TDBGridEx::postRow() {
    // Any open editor is committed first, and a refused commit stops before storing. A row that is
    // neither being edited nor inserted has nothing to store, which counts as success.
    if (!commitEditor()) return false;
    if (!table_ || !table_->active()) return true;
    if (table_->state() != TableState::Edit && table_->state() != TableState::Insert) return true;
    return storeBy([this] { table_->post(); });
}

bool TDBGridEx::storeBy(const std::function<void()>& store) {
    // The rows stored and read again (re-sorted, re-totalled) stay where the user sees them: the
    // next click lands on the row it is aimed at.
    const ViewPlace place = viewPlace();
    // syncing_ keeps view changes made during the store from moving the table's record.
    syncing_ = true;
    QString refused;
    try {
        store();
    } catch (const std::exception& e) {
        refused = QString::fromUtf8(e.what());
        // With cancelRefusedRow set, a refused row's edits are thrown away. Otherwise the row
        // stays in editing.
        if (cancelRefusedRow) table_->cancel();
    }
    syncing_ = false;
    // The message is reported only after syncing_ is cleared.
    if (!refused.isEmpty()) reportError(refused);
    // The store may have re-sorted the rows or been refused: follow the table.
    if (table_->recordCount() != model_->rowCount())
        refresh();
    else
        syncCurrentFromTable();
    keepViewPlace(place);
    // True only when the store threw nothing.
    return refused.isEmpty();
}

int TDBGridEx::currentGridRow() const {
    // -1 without an active table, which every caller takes as "no row".
    if (!table_ || !table_->active()) return -1;
    return table_->recNo() - 1;
}

int TDBGridEx::currentColumn() const {
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

std::vector<Value> TDBGridEx::rowValues(int gridRow) const {
    const auto* r = model_->row(gridRow);
    return r ? *r : std::vector<Value>{};
}

// shownValue may derive the value from the whole row. format, when set, replaces the text chosen
// by the field's type.
QString TDBGridEx::cellText(int gridRow, int column) const {
    const auto* values = model_->row(gridRow);
    const int f = model_->fieldOf(column);
    if (!values || f < 0) return {};
    const TDBGridColumn& c = columns_[static_cast<std::size_t>(column)];
    const Value v = c.shownValue ? c.shownValue(*values) : (*values)[static_cast<std::size_t>(f)];
    if (c.format) return c.format(v);
    return displayTextOf(v, table_->fieldDefs()[static_cast<std::size_t>(f)].type);
}

void TDBGridEx::defaultDrawColumnCell(QPainter& p, const QRect& rect, int column,
                                      const QString& text, TDBGridDrawState state) const {
    const QPalette& pal = palette();
    QColor back = color_;
    QColor fore = pal.color(QPalette::Text);
    // A valid column colour replaces the grid's colour, and selection overrides both with the
    // active highlight colours.
    if (column >= 0 && column < static_cast<int>(columns_.size()) &&
        columns_[static_cast<std::size_t>(column)].color.isValid())
        back = columns_[static_cast<std::size_t>(column)].color;
    if (state.selected) {
        back = pal.color(QPalette::Active, QPalette::Highlight);
        fore = pal.color(QPalette::Active, QPalette::HighlightedText);
    }
    p.fillRect(rect, back);
    Qt::Alignment align = Qt::AlignLeft;
    if (column >= 0 && column < static_cast<int>(columns_.size())) {
        const TDBGridColumn& c = columns_[static_cast<std::size_t>(column)];
        // An explicit column alignment wins. Otherwise Integer, Currency and Float fields align
        // right and every other field aligns left.
        if (c.alignment) {
            align = c.alignment;
        } else if (table_) {
            const int f = table_->fieldIndex(c.fieldName);
            if (f >= 0) {
                const FieldType t = table_->fieldDefs()[static_cast<std::size_t>(f)].type;
                if (t == FieldType::Integer || t == FieldType::Currency || t == FieldType::Float)
                    align = Qt::AlignRight;
            }
        }
    }
    p.setPen(fore);
    p.setFont(font());
    // The text is inset 2 px on each side and fitted to that width by fitFigure.
    const QRect room = rect.adjusted(2, 0, -2, 0);
    p.drawText(room, static_cast<int>(align | Qt::AlignVCenter) | Qt::TextSingleLine,
               fitFigure(text, QFontMetricsF(font()), room.width()));
}

// A text that fits gives the column's rowTip, if there is one and it is not empty. A text that
// does not fit gives shownFigure's form of it, trimmed, as the tip.
QVariant TDBGridEx::figureTip(int gridRow, int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return {};
    const QString text = cellText(gridRow, column);
    // The cell drawn is the column less its grid line, the text 2 px in from either side.
    const int room = columnWidth(column) - (showGrid() ? 1 : 0) - 4;
    // For example, an 80 px column with grid lines shown is checked against 80 - 1 - 4 = 75 px.
    if (figureFits(text, QFontMetricsF(font()), room)) {
        const TDBGridColumn& c = columns_[static_cast<std::size_t>(column)];
        const auto* values = model_->row(gridRow);
        if (!c.rowTip || !values) return {};
        const QString tip = c.rowTip(*values);
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    return shownFigure(text).trimmed();
}

bool TDBGridEx::lockedCell(int gridRow, int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return false;
    const TDBGridColumn& c = columns_[static_cast<std::size_t>(column)];
    const auto* values = model_->row(gridRow);
    // Without a lockedRow hook or a cached row, the cell is not locked.
    return c.lockedRow && values && c.lockedRow(*values);
}

QString TDBGridEx::refusedText(int gridRow, int column, const QString& text) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return {};
    const TDBGridColumn& c = columns_[static_cast<std::size_t>(column)];
    // refuseText sees the text and the row's values, which are null for a row outside the cache.
    // refuseInRow is asked only when refuseText found nothing. An empty result means the text is
    // accepted.
    QString why = c.refuseText ? c.refuseText(text, model_->row(gridRow)) : QString();
    if (why.isEmpty() && c.refuseInRow) why = c.refuseInRow(gridRow, text);
    return why;
}

QString TDBGridEx::minusTip(int gridRow, int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return {};
    const TDBGridColumn& c = columns_[static_cast<std::size_t>(column)];
    // Empty when the column has no minusTip hook.
    return c.minusTip ? c.minusTip(model_->row(gridRow)) : QString();
}

// A cell is a number by its field's type, or, for any other field, when the text itself reads as a
// figure.
bool TDBGridEx::numberCell(int column, const QString& text) const {
    const int f = model_->fieldOf(column);
    if (f >= 0) {
        const FieldType t = table_->fieldDefs()[static_cast<std::size_t>(f)].type;
        if (t == FieldType::Integer || t == FieldType::Currency || t == FieldType::Float)
            return true;
    }
    return isFigure(text);
}

bool TDBGridEx::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Runs after the base has opened the editor. openedEditor_ makes each new editor get set up
    // once, not again on later edit calls while it is open.
    if (!QTableView::edit(index, trigger, event)) return false;
    auto* le = qobject_cast<QLineEdit*>(indexWidget(index));
    if (le && le != openedEditor_) {  // an editor that has just opened
        openedEditor_ = le;
        // Whether the cell counts as a number depends on its field type or on the text the editor
        // has just loaded.
        editorClicks_.opened(numberCell(index.column(), le->text()));
        // A key that opened the editor has replaced the value already.
        if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress)
            editorClicks_.started();
        else
            selectWholeValue(le);
    }
    return true;
}

void TDBGridEx::setColumns(std::vector<TDBGridColumn> columns) {
    // The model is reloaded first so its column count matches, then each column's visibility and
    // width are applied.
    columns_ = std::move(columns);
    refresh();
    applyColumns();
}

void TDBGridEx::applyColumns() {
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
        const TDBGridColumn& c = columns_[static_cast<std::size_t>(i)];
        setColumnHidden(i, !c.visible);
        // Widths from the column list override those that refresh kept.
        setColumnWidth(i, c.width);
    }
    horizontalHeader()->viewport()->update();
}

void TDBGridEx::setScrollBars(TScrollStyle s) {
    scrollBars_ = s;
    // ssHorizontal and ssBoth show the horizontal bar when it is needed. Every other style hides
    // it, and likewise for the vertical bar.
    const bool h = s == TScrollStyle::ssHorizontal || s == TScrollStyle::ssBoth;
    const bool v = s == TScrollStyle::ssVertical || s == TScrollStyle::ssBoth;
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TDBGridEx::setGridOptions(DBGridOptions o) {
    options_ = o;
    horizontalHeader()->setVisible(o & dgTitles);
    verticalHeader()->setVisible(o & dgIndicator);
    horizontalHeader()->setSectionResizeMode((o & dgColumnResize) ? QHeaderView::Interactive
                                                                  : QHeaderView::Fixed);
    // QTableView draws both kinds of line or neither, so either option shows the whole grid.
    setShowGrid((o & dgColLines) || (o & dgRowLines));
    setTabKeyNavigation(o & dgTabs);
    // dgRowSelect switches the view's selection to whole rows, which matches how the delegate
    // paints them.
    setSelectionBehavior((o & dgRowSelect) ? QAbstractItemView::SelectRows
                                           : QAbstractItemView::SelectItems);
    viewport()->update();
}

void TDBGridEx::setTitleFont(const QFont& f) {
    titleFont_ = f;
    horizontalHeader()->setFont(f);
    horizontalHeader()->viewport()->update();
}

void TDBGridEx::setColor(const QColor& c) {
    color_ = c;
    viewport()->update();
}

void TDBGridEx::reportError(const QString& message) {
    // refusals_ counts every report. Callers compare it before and after an action to learn
    // whether anything was refused.
    ++refusals_;
    if (showError) showError(message);
}

bool TDBGridEx::commitEditor() {
    // True when no editor is open, or when its commit was not refused.
    if (!editorShown()) return true;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return true;
    const int before = refusals_;
    // commitData has the delegate write the editor's text through DataSetModel::setData, whose
    // refusals raise refusals_.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return refusals_ == before;
}

namespace {

// A column caption as one word: "金  額" and "数 量" are 金額 and 数量.
QString captionWord(QString caption) {
    // Removes ASCII spaces, ideographic spaces (U+3000) and semicolons from the caption.
    return caption.remove(QLatin1Char(' ')).remove(QChar(0x3000)).remove(QLatin1Char(';'));
}

}  // namespace

// Names a cell for messages: the row part (the name field's caption and value, followed by "の")
// and then the column's caption word, with a fixed fallback word for a column without a caption.
QString TDBGridEx::cellWords(int gridRow, int column) const {
    QString caption = captionWord(columns_[static_cast<std::size_t>(column)].titleCaption);
    if (caption.isEmpty()) caption = QStringLiteral("この欄");
    // The row, by its name field's caption and value: "code 1234 の".
    QString row;
    // Without a rowNameField, or with a name field the table lacks, the row part stays empty.
    const int nameField = rowNameField.empty() ? -1 : table_->fieldIndex(rowNameField);
    if (const auto* values = model_->row(gridRow); values && nameField >= 0) {
        const QString name =
            QString::fromStdString((*values)[static_cast<std::size_t>(nameField)].toString());
        QString nameCaption = QString::fromStdString(rowNameField);
        // The last column on the name field that has a caption gives the name's caption. Otherwise
        // the field name itself is used.
        for (const TDBGridColumn& c : columns_)
            if (table_->fieldIndex(c.fieldName) == nameField && !c.titleCaption.isEmpty())
                nameCaption = captionWord(c.titleCaption);
        // An empty name value leaves out the row part.
        if (!name.isEmpty()) row = nameCaption + QLatin1Char(' ') + name + QStringLiteral(" の");
    }
    return row + caption;
}

QString TDBGridEx::refusalText(int gridRow, int column, const QString& typed,
                               const std::exception& e) const {
    const auto* refused = dynamic_cast<const FieldValueError*>(&e);
    // Only a FieldValueError gets a worded message. Any other exception, or a missing table or
    // column, shows its own what() text.
    if (!refused || !table_ || column < 0 || column >= static_cast<int>(columns_.size()))
        return QString::fromUtf8(e.what());
    const QString words = cellWords(gridRow, column);
    const QString quoted = QString::fromStdString(quotedValue(typed.toStdString()));
    // An out-of-range value gets its own wording. A failed conversion names "whole number" or
    // "number" by the type of the field the error points to.
    if (refused->outOfRange()) return words + QStringLiteral("の値が範囲外です (%1)").arg(quoted);
    const int f = table_->fieldIndex(refused->field());
    const bool integer =
        f >= 0 && table_->fieldDefs()[static_cast<std::size_t>(f)].type == FieldType::Integer;
    return words + QStringLiteral("の値を変換できません (%1 は%2ではありません)")
                       .arg(quoted, integer ? QStringLiteral("整数") : QStringLiteral("数値"));
}

QString TDBGridEx::refusedValueText(int gridRow, int column, const QString& typed,
                                    const QString& why) const {
    const QString quoted = QString::fromStdString(quotedValue(typed.toStdString()));
    return cellWords(gridRow, column) +
           QStringLiteral("の値 %1 は入力できません (%2)").arg(quoted, why);
}

void TDBGridEx::deleteCurrentRow() {
    // There is nothing to delete without an active table that has rows. With dgConfirmDelete set,
    // the confirm hook can stop the delete.
    if (!table_ || !table_->active() || table_->isEmpty()) return;
    if ((options_ & dgConfirmDelete) && confirmDelete && !confirmDelete()) return;
    try {
        table_->deleteRecord();
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    }
    // The view is reloaded whether or not the delete threw.
    refresh();
}

bool TDBGridEx::runKeyEvents(QKeyEvent* e) {
    int key = e->key();
    if (onKeyDown) {
        onKeyDown(this, key, e->modifiers());
        // onKeyDown receives the key itself. Setting it to 0 swallows the key before any other
        // handling.
        if (key == 0) return true;
    }
    if (onKeyPress) {
        char32_t ch = 0;
        // Return and Enter reach onKeyPress as a carriage return and Escape as ESC. Other keys
        // arrive as the first code point of their text, and a key with no text skips the hook.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            ch = U'\r';
        else if (e->key() == Qt::Key_Escape)
            ch = 0x1B;
        else if (!e->text().isEmpty())
            ch = e->text().toUcs4().value(0);
        if (ch != 0) {
            onKeyPress(this, ch);
            // As with onKeyDown, a character zeroed by the hook swallows the key.
            if (ch == 0) return true;
        }
    }
    return false;
}

void TDBGridEx::keyDown(int key, Qt::KeyboardModifiers mods) {
    // Sends a made-up key press through the grid's own handling, hooks included.
    QKeyEvent ev(QEvent::KeyPress, key, mods);
    keyPressEvent(&ev);
}

void TDBGridEx::mousePressEvent(QMouseEvent* e) {
    // Remembers a press outside every cell, so typing and pasting are refused until a cell is
    // chosen again.
    noCellChosen_ = !indexAt(e->position().toPoint()).isValid();
    QTableView::mousePressEvent(e);
}

void TDBGridEx::keyPressEvent(QKeyEvent* e) {
    // The hooks come first, then undo and redo, then pasting, before any editing key is judged.
    if (runKeyEvents(e)) return;
    // Undo and Redo of the edits finished in the grid; a key chord types nothing.
    if (!editorShown() && undoOrRedoKey(
                              e, [this] { undoEdit(); }, [this] { redoEdit(); })) {
        e->accept();
        return;
    }
    // A paste with no editor open goes into the current cell through pasteIntoCell, provided that
    // cell takes edits.
    if (!editorShown() && pastes(e) && !noCellChosen_ && takesPaste(currentIndex())) {
        pasteIntoCell(QApplication::clipboard()->text());
        return;
    }
    // After a press outside the cells, navigation keys choose a cell again, while F2, Return and
    // printable keys beep and do nothing.
    if (noCellChosen_) {
        switch (e->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                noCellChosen_ = false;  // the keyboard chooses the cell again
                break;
            case Qt::Key_F2:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                QApplication::beep();
                return;
            default:
                if (!e->text().isEmpty() && e->text().at(0).isPrint() &&
                    !(e->modifiers() &
                      (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
                    QApplication::beep();  // typed with no cell chosen: edits nothing
                    return;
                }
                break;
        }
    }
    // A key that would edit a locked cell is refused there, with its column's tip.
    const QModelIndex cur = currentIndex();
    // Only keys that would open an editor are refused on a locked cell: F2, or a printable key
    // without Control, Alt or Meta.
    if (cur.isValid() && lockedCell(cur.row(), cur.column()) && (options_ & dgEditing) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        (e->key() == Qt::Key_F2 || (!e->text().isEmpty() && e->text().at(0).isPrint()))) {
        const QRect r = visualRect(cur);
        // The tip appears just below the cell's bottom-left corner, in screen coordinates.
        showRefusalTip(this, viewport()->mapToGlobal(r.bottomLeft()),
                       columns_[static_cast<std::size_t>(cur.column())].lockedTip);
        return;
    }
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Meta is outside the mask, so Ctrl+Delete deletes whether or not Meta is also held. Shift or
    // Alt stops it.
    if (e->key() == Qt::Key_Delete && mods == Qt::ControlModifier && (options_ & dgEditing)) {
        deleteCurrentRow();
        return;
    }
    // Escape with a row in Edit state and no key hook taking it cancels the row and reads its
    // values again.
    if (e->key() == Qt::Key_Escape && table_ && table_->state() == TableState::Edit) {
        table_->cancel();
        model_->reloadCurrent();
        return;
    }
    // Return opens the current cell's editor instead of moving the view, when editing is on.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (options_ & dgEditing) &&
        state() != QAbstractItemView::EditingState) {
        if (currentIndex().isValid()) edit(currentIndex());
        return;
    }
    QTableView::keyPressEvent(e);
}

// ---- undo and redo of finished edits ---------------------------------------------------------

void TDBGridEx::dropHistory() {
    // Pending, undo and redo steps are dropped together, since their bookmarks and texts no longer
    // match the table.
    pendingSteps_.clear();
    undoSteps_.clear();
    redoSteps_.clear();
}

void TDBGridEx::noteEdit(int column, const QString& before, const QString& after) {
    // Only an edit made in Edit state that changes the text is noted, and nothing is noted while a
    // replay puts values back.
    if (replaying_ || !table_ || table_->state() != TableState::Edit || before == after) return;
    Table::Bookmark mark = 0;
    try {
        // The bookmark finds the row again across reloads and re-sorts.
        mark = table_->bookmark();
    } catch (const std::exception&) {
        return;  // no stored row to come back to
    }
    // The edits of a row left before are stored or cancelled by now.
    if (!pendingSteps_.empty() && pendingSteps_.front().mark != mark) settlePending();
    pendingSteps_.push_back({mark, column, before, after});
}

// Finds the step's row by bookmark among the stored rows, counting only in-view rows before it, to
// give its grid row and the field's stored text. For example, with rows A (in view), B (not in
// view) and C (in view), a step on C lands on grid row 1. Returns null when the row is gone or out
// of view.
std::optional<std::pair<int, QString>> TDBGridEx::storedCell(const EditStep& step) const {
    const int f = model_->fieldOf(step.column);
    if (!table_ || !table_->active() || f < 0) return std::nullopt;
    const Table::StoredView view = table_->viewOnceStored({f});
    int gridRow = 0;
    for (const Table::StoredViewRow& row : view.rows) {
        if (row.mark == step.mark) {
            if (!row.inView) return std::nullopt;
            return std::pair(gridRow,
                             QString::fromStdString(plainNumber(row.values[0].toString())));
        }
        if (row.inView) ++gridRow;
    }
    return std::nullopt;
}

void TDBGridEx::settlePending() {
    if (pendingSteps_.empty() || !table_) return;
    // Settled once their row is no longer being edited.
    if (table_->state() != TableState::Browse) {
        Table::Bookmark editing = 0;
        try {
            editing = table_->bookmark();
        } catch (const std::exception&) {
        }
        // The steps stay pending while their own row is being edited, or while the table is in any
        // state other than Browse or Edit.
        if (table_->state() != TableState::Edit || editing == pendingSteps_.front().mark) return;
    }
    std::vector<EditStep> steps = std::exchange(pendingSteps_, {});
    // Each field's edits as its row was stored: none where the cell holds its value from before
    // them (the row's edits cancelled), the last one ending in what storing made of it.
    std::vector<EditStep> kept;
    // For each step, first and last are the positions of the earliest and latest pending steps on
    // the same field. For example, a→b then b→c stored as c′ keeps a→b and b→c′, while a stored a
    // keeps neither.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int f = model_->fieldOf(steps[i].column);
        std::size_t first = i, last = i;
        for (std::size_t j = 0; j < steps.size(); ++j) {
            if (model_->fieldOf(steps[j].column) != f) continue;
            first = std::min(first, j);
            last = std::max(last, j);
        }
        const auto stored = storedCell(steps[i]);
        // A row whose steps were undone in editing, cancelled, or no longer in view leaves no
        // steps for that field.
        if (!stored || stored->second == steps[first].before) continue;
        // Only the field's last step takes the stored text, so undo and redo compare against what
        // the table really holds.
        if (i == last) steps[i].after = stored->second;
        kept.push_back(steps[i]);
    }
    if (kept.empty()) return;
    undoSteps_.insert(undoSteps_.end(), kept.begin(), kept.end());
    // A newly finished edit clears the redo history.
    redoSteps_.clear();
}

bool TDBGridEx::undoEdit() {
    return replayEdit(undoSteps_, redoSteps_, true);
}

bool TDBGridEx::redoEdit() {
    return replayEdit(redoSteps_, undoSteps_, false);
}

// With back set, this undoes: it takes the last undo step, puts its "before" into the cell, and
// moves the step to redo. Without it, it does the reverse.
bool TDBGridEx::replayEdit(std::vector<EditStep>& from, std::vector<EditStep>& to, bool back) {
    // The edit under way is the last one.
    if (!postRow()) return false;
    // Settling after the store lets the edit just stored be the step replayed.
    settlePending();
    if (from.empty() || !(options_ & dgEditing) || !table_ || !table_->active()) {
        QApplication::beep();
        return false;
    }
    const EditStep step = from.back();
    const auto stored = storedCell(step);
    // The cell must still hold what the step left (its "after" for undo, its "before" for redo),
    // and its column must be shown. Otherwise the whole history is dropped.
    if (!stored || stored->second != (back ? step.after : step.before) ||
        step.column >= static_cast<int>(columns_.size()) || isColumnHidden(step.column)) {
        dropHistory();  // the table was changed otherwise since
        QApplication::beep();
        return false;
    }
    const QModelIndex at = model_->index(stored->first, step.column);
    noCellChosen_ = false;
    if (currentIndex() != at) setCurrentIndex(at);
    // If moving to the cell did not land there (storing the row being left was refused), nothing
    // is replayed.
    if (currentIndex() != at) return false;
    // The value put in as a typed one: judged as it is, and its row stored.
    replaying_ = true;
    const int before = refusals_;
    const bool taken = model_->setData(at, back ? step.before : step.after, Qt::EditRole);
    replaying_ = false;
    // The step moves to the other list only when setData took it, nothing was reported, and the
    // row was stored.
    if (!taken || refusals_ != before || !postRow()) return false;
    from.pop_back();
    to.push_back(step);
    // What storing made of it is what the step puts back the next time.
    if (const auto now = storedCell(step))
        (back ? to.back().before : to.back().after) = now->second;
    scrollTo(currentIndex());
    viewport()->update();
    return true;
}

bool TDBGridEx::takesPaste(const QModelIndex& index) const {
    // The cell must be valid, editing must be on, and the model must flag the cell editable.
    return index.isValid() && (options_ & dgEditing) && (model_->flags(index) & Qt::ItemIsEditable);
}

// Opens the editor if none is open, pastes through the delegate so the text is judged, and stores
// the row unless a refusal left the editor in a refused run.
bool TDBGridEx::pasteIntoCell(const QString& text) {
    const QModelIndex cur = currentIndex();
    if (noCellChosen_ || !takesPaste(cur)) return false;
    // Opening with EditKeyPressed makes edit() select the whole value, so the paste replaces it.
    if (!editorShown() && !edit(cur, EditKeyPressed, nullptr)) return false;
    auto* le = qobject_cast<QLineEdit*>(indexWidget(cur));
    if (!le) return false;
    endRefusedRun(le);
    static_cast<DBGridDelegate*>(itemDelegate())->paste(le, text);
    // A refused paste leaves the editor open and the row unstored, and returns false.
    if (inRefusedRun(le)) return false;
    return postRow();
}

void TDBGridEx::mouseReleaseEvent(QMouseEvent* e) {
    const QModelIndex at = indexAt(e->position().toPoint());
    // A middle release on an editable cell makes the cell current and pastes middleButtonPaste's
    // text there. Without such text, the release goes to the view.
    if (e->button() == Qt::MiddleButton && takesPaste(at)) {
        if (const auto pasted = middleButtonPaste(e)) {
            if (currentIndex() != at) setCurrentIndex(at);
            if (currentIndex() == at) pasteIntoCell(*pasted);
            e->accept();
            return;
        }
    }
    QTableView::mouseReleaseEvent(e);
}

void TDBGridEx::dragEnterEvent(QDragEnterEvent* e) {
    // Every text drag is accepted on entry. Whether it may land is decided cell by cell in
    // dragMoveEvent.
    if (e->mimeData() && e->mimeData()->hasText())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TDBGridEx::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData() && e->mimeData()->hasText() && takesPaste(indexAt(e->position().toPoint())))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TDBGridEx::dropEvent(QDropEvent* e) {
    const QModelIndex at = indexAt(e->position().toPoint());
    // A drop outside any editable cell is ignored.
    if (!takesPaste(at)) {
        e->ignore();
        return;
    }
    const auto dropped = droppedText(e, this);
    if (!dropped) return;
    // Choosing the cell dropped on ends the state left by a press outside the cells.
    noCellChosen_ = false;  // the cell dropped on is chosen
    if (currentIndex() != at) setCurrentIndex(at);
    if (currentIndex() == at) pasteIntoCell(*dropped);
}

void TDBGridEx::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // Only a vertical scroll can leave the row header off a row boundary.
    if (dy != 0) alignTopRow();
}

void TDBGridEx::updateGeometries() {
    QTableView::updateGeometries();
    alignTopRow();
}

// With per-item scrolling, the scroll bar's value is a visual row index. The row header's offset
// is set to that row's position so the indicator lines up with the rows, and open editors move to
// match. For example, with 20 px rows and a top of 3, the offset is 60.
void TDBGridEx::alignTopRow() {
    QHeaderView* rows = verticalHeader();
    const int top = verticalScrollBar()->value();
    // Pixel scrolling, and a value outside the rows (as in an empty table), leave the header as it
    // is.
    if (verticalScrollMode() != ScrollPerItem || top < 0 || top >= rows->count()) return;
    const int offset = rows->sectionPosition(rows->logicalIndex(top));
    if (rows->offset() == offset) return;
    rows->setOffset(offset);
    viewport()->update();
    updateEditorGeometries();
}

void TDBGridEx::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    // Repainted on focus changes because selection colours depend on the grid having the focus.
    viewport()->update();
}

void TDBGridEx::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    // Losing the focus repaints too, taking the selection colour off unless dgAlwaysShowSelection
    // is set.
    viewport()->update();
}

}  // namespace ravelo
