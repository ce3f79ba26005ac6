/*
 * Runs the in-place cell editor of the string grid: a frameless line edit on the grid's viewport
 * with a button area chosen by the column's button style (list, drop list, spin, ellipsis,
 * calendar or check box). A key goes first to an open list, then to the run of a refused value,
 * then either to the grid (moves, Escape, Tab) or into the edit, where characters for number cells
 * pass through judged, which refuses them whole, lets them in as they are or inserts its own form.
 * Drop-list cells take no typed text: keys search the column's list strings, and pastes and drops
 * must match an entry. KeyUnderWay records the text, caret and selection before each key so
 * takeBackKey can return to them. updateContents reloads the editor for each new cell; dropDown
 * and dropCalendar open the pop-ups, and closeUp and closeCalendar take their value into the edit.
 */
#include "gui/controls/inplace_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <algorithm>
#include <limits>

#include "core/num/parse.h"
#include "gui/controls/calendar_popup.h"
#include "gui/controls/click_elsewhere.h"
#include "gui/controls/edit_menu.h"
#include "gui/controls/figure_fit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/number_keys.h"
#include "gui/controls/refusal_tip.h"
#include "gui/controls/window_place.h"

namespace ravelo {

// ---- list -----------------------------------------------------------------------------------

TGridPopListBox::TGridPopListBox(TInplaceEdit3D* editor) : QListWidget(editor), editor_(editor) {
    // A window of the tool-tip kind is never activated: the grid's window keeps the focus, and the
    // editor the keys, while the list is open.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    // The width is set again on each drop-down; the default height is the limit from which
    // dropDown fits whole rows.
    resize(width(), kDefaultHeight);
    hide();
}

// Any left release inside the list closes it. The item under the mouse, if there is one, becomes
// the selection first so that closeUp takes it; a release over no item closes with the selection
// that was already there.
void TGridPopListBox::mouseReleaseEvent(QMouseEvent* e) {
    QListWidget::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    if (QListWidgetItem* it = itemAt(e->position().toPoint())) {
        setCurrentItem(it);
        it->setSelected(true);
    }
    editor_->closeUp();
}

// ---- spin pair ------------------------------------------------------------------------------

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent) {
    // Two arrow buttons stacked in one strip; their clicks become the upClick and downClick
    // signals.
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        // A click on them leaves the focus with the editor, whose focus-out can end the edit.
        b->setFocusPolicy(Qt::NoFocus);
        // Holding a button clicks again after 400 ms and then every 100 ms, each click one spin
        // step.
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(400);
        b->setAutoRepeatInterval(100);
        b->setIconSize(QSize(6, 6));
    }
    connect(up_, &QToolButton::clicked, this, &TSpinButton::upClick);
    connect(down_, &QToolButton::clicked, this, &TSpinButton::downClick);
    setCursor(Qt::ArrowCursor);
}

void TSpinButton::resizeEvent(QResizeEvent*) {
    // The upper button gets the floor half: a height of 17 gives 8 pixels above and 9 below.
    const int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    down_->setGeometry(0, h, width(), height() - h);
}

// ---- editor ---------------------------------------------------------------------------------

// Notes what the editor shows for as long as a key or paste is being put into it (takeBackKey).
class KeyUnderWay {
  public:
    // Only the outermost instance records and later clears. A nested one (judged or putChar
    // running inside keyPressEvent) keeps the first record, so takeBackKey returns to the state
    // before the whole key.
    explicit KeyUnderWay(TInplaceEdit3D* e) : e_(e) {
        if (e->beforeKey_) return;  // a key within a key: the first one's
        outer_ = true;
        TInplaceEdit3D::BeforeKey b;
        b.text = e->text();
        b.cursor = e->cursorPosition();
        if (e->hasSelectedText()) {
            b.selectionStart = e->selectionStart();
            // The length is counted in the same QChar units as selectionStart.
            b.selectionLength = static_cast<int>(e->selectedText().size());
        }
        e->beforeKey_ = std::move(b);
    }
    // The QPointer lets the editor be deleted during the key (by a grid handler) without this
    // destructor touching it.
    ~KeyUnderWay() {
        if (outer_ && e_) e_->beforeKey_.reset();
    }
    KeyUnderWay(const KeyUnderWay&) = delete;
    KeyUnderWay& operator=(const KeyUnderWay&) = delete;

  private:
    QPointer<TInplaceEdit3D> e_;
    bool outer_ = false;
};

// As a child of the grid's viewport, the editor's geometry is in viewport coordinates and it moves
// with the cells.
TInplaceEdit3D::TInplaceEdit3D(TMutiMOStringGrid* grid) : QLineEdit(grid->viewport()), grid_(grid) {
    setFrame(false);
    hide();
    // The button area is a scroll bar's width plus 4, the same 4 pixels that buttonRect leaves
    // free at the right and bottom.
    buttonWidth_ = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 4;
    editDate_ = QDate::currentDate();
    setAutoFillBackground(true);
    // The usual edit menu where a value is typed, its Paste judged as Ctrl+V is.
    offerEditMenu(
        this,
        [this] {
            // The menu is offered in every style except drop list and check box, whose values are
            // never typed.
            return buttonStyle_ != ColumnButtonStyle::DropList &&
                   buttonStyle_ != ColumnButtonStyle::CheckBox;
        },
        [this](EditMenuField& f) {
            // Where the editor has nothing of its own to undo or redo, the grid's finished edits.
            QPointer<TMutiMOStringGrid> grid(grid_);
            // gridStep builds the grid's undo (back) or redo action; the QPointer makes it do
            // nothing if the grid is gone by the time the menu item runs.
            const auto gridStep = [grid](bool back) {
                return [grid, back] {
                    if (grid) back ? grid->undoEdit() : grid->redoEdit();
                };
            };
            offerOwnersHistory(f, grid_->undoAvailable(), grid_->redoAvailable(), gridStep(true),
                               gridStep(false));
        });
    setMouseTracking(true);
    // A click outside the grid (the page's empty area, which takes no focus) ends the edit.
    finishOnClickElsewhere(
        this, [this] { grid_->leaveEdit(); }, grid_);
    // A change made while a cell loads (updateContents) or through setTextQuietly is not passed
    // back to the grid; any other change, typed or set by code, calls updateText.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!loading_ && !quiet_) grid_->updateText();
    });
    // textEdited fires only for the user's edits, not for setText, so only those mark the click
    // state as started.
    connect(this, &QLineEdit::textEdited, this, [this] { clicks_.started(); });
    updateTextRect();
}

TInplaceEdit3D::~TInplaceEdit3D() = default;

bool TInplaceEdit3D::buttonShown() const {
    // Every style except Simple has a button area, Spin included.
    return buttonStyle_ != ColumnButtonStyle::Simple;
}

QRect TInplaceEdit3D::buttonRect() const {
    // Example: width 80, buttonWidth 20 and height 20 give the rect from (60,0) to (75,15), 4
    // pixels short of the right and bottom edges.
    return QRect(QPoint(width() - buttonWidth_, 0), QPoint(width() - 4 - 1, height() - 4 - 1));
}

QRect TInplaceEdit3D::hitArea() const {
    // In drop-list and check-box cells the whole editor acts as the button; elsewhere only the
    // button rect does.
    if (buttonStyle_ == ColumnButtonStyle::DropList || buttonStyle_ == ColumnButtonStyle::CheckBox)
        return rect();
    return buttonRect();
}

void TInplaceEdit3D::setTextQuietly(const QString& t) {
    // setText emits textChanged before it returns, so the flag covers that signal and the grid is
    // not told.
    quiet_ = true;
    setText(t);
    quiet_ = false;
}

// Returns to the state from before the key under way, but only when t equals the text recorded
// then; with no key under way or another text it returns false. The selection keeps its direction:
// a caret recorded at the selection's start gives a negative length. Example: "12345" with "234"
// selected and the caret at 1 gives setSelection(4, -3), leaving the caret at 1.
bool TInplaceEdit3D::takeBackKey(const QString& t) {
    if (!beforeKey_ || beforeKey_->text != t) return false;
    if (text() != t) setTextQuietly(t);
    const BeforeKey& b = *beforeKey_;
    if (b.selectionLength <= 0) {
        deselect();
        setCursorPosition(b.cursor);
    } else if (b.cursor == b.selectionStart) {
        setSelection(b.selectionStart + b.selectionLength, -b.selectionLength);
    } else {
        setSelection(b.selectionStart, b.selectionLength);
    }
    return true;
}

// Reloads the editor for the grid's current cell: first hides a list opened for another cell, then
// loads the column's button style and the cell's text under loading_, so the grid is not told of
// its own text. A column out of range falls back to Simple and String.
void TInplaceEdit3D::updateContents() {
    dropListAway();
    // Also ends the run of a refused value, so keys typed from here on start anew.
    endRefusedRun(this);  // another value: the keys typed from now on start anew
    loading_ = true;
    const int c = grid_->col();
    const ColumnButtonStyle bs = c >= 0 && c < grid_->colCount()
                                     ? grid_->data_->column(c).buttonStyle
                                     : ColumnButtonStyle::Simple;
    setButtonStyle(bs);
    const std::string text = grid_->getEditText(grid_->col(), grid_->row());
    setText(QString::fromStdString(text));
    loading_ = false;
    const InputDataType type =
        c >= 0 && c < grid_->colCount() ? grid_->data_->column(c).dataType : InputDataType::String;
    // The click state opens in number mode for any non-string column, or for a string cell whose
    // text is a figure.
    clicks_.opened(type != InputDataType::String || isFigure(QString::fromStdString(text)));
    updateReadOnly();
    updateTextRect();
    update();
}

// Selects the whole value and reopens the click state in the number mode it already had.
void TInplaceEdit3D::selectValue() {
    selectWholeValue(this);
    clicks_.opened(clicks_.number());
}

void TInplaceEdit3D::editKeyF2() {
    // The first F2 on a freshly opened value selects it all and starts the edit; a later F2 drops
    // the selection and puts the caret at the end.
    if (clicks_.fresh()) {
        selectWholeValue(this);
        clicks_.started();
        return;
    }
    deselect();
    end(false);
}

void TInplaceEdit3D::setButtonStyle(ColumnButtonStyle s) {
    // Pick list and spin button are made on first need and then kept. activeList_ points to the
    // pick list only for List and DropList, so switching to any other style detaches it.
    if (s == buttonStyle_) return;
    buttonStyle_ = s;
    activeList_ = nullptr;
    if (s == ColumnButtonStyle::List || s == ColumnButtonStyle::DropList) {
        if (!pickList_) pickList_ = new TGridPopListBox(this);
        activeList_ = pickList_;
    } else if (s == ColumnButtonStyle::Spin && !spinButton_) {
        spinButton_ = new TSpinButton(this);
        // This height is replaced by resizeEvent's height minus 4 a few lines below.
        spinButton_->resize(buttonWidth_, 17);
        connect(spinButton_, &TSpinButton::upClick, this, &TInplaceEdit3D::spinUpClick);
        connect(spinButton_, &TSpinButton::downClick, this, &TInplaceEdit3D::spinDownClick);
    }
    if (spinButton_) spinButton_->setVisible(s == ColumnButtonStyle::Spin);
    // A null event places only the spin button, without QLineEdit's own resize handling.
    resizeEvent(nullptr);
    updateReadOnly();
    updateTextRect();
    update();
}

void TInplaceEdit3D::updateReadOnly() {
    // Read only when the grid refuses changes, or in drop-list and check-box cells, whose values
    // change only by picking or toggling.
    setReadOnly(!grid_->canEditModify() || buttonStyle_ == ColumnButtonStyle::DropList ||
                buttonStyle_ == ColumnButtonStyle::CheckBox);
}

void TInplaceEdit3D::updateTextRect() {
    // The right margin keeps the text clear of the button, or 2 pixels when there is no button.
    setTextMargins(2, 0, buttonShown() ? buttonWidth_ : 2, 0);
}

void TInplaceEdit3D::resizeEvent(QResizeEvent* e) {
    if (e) QLineEdit::resizeEvent(e);
    // The spin button stands 5 pixels in from the right edge and is at least 4 pixels high.
    if (spinButton_)
        spinButton_->setGeometry(width() - buttonWidth_ - 5, 0, buttonWidth_,
                                 std::max(4, height() - 4));
}

// ---- painting -------------------------------------------------------------------------------

void TInplaceEdit3D::paintEvent(QPaintEvent* e) {
    // A check cell draws no text, only a 13x13 indicator centred in the editor, checked when the
    // grid's cell holds exactly "1".
    if (buttonStyle_ == ColumnButtonStyle::CheckBox) {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        QStyleOptionButton opt;
        opt.initFrom(this);
        const int c = grid_->col(), r = grid_->row();
        opt.state = QStyle::State_Enabled |
                    (grid_->cell(c, r) == "1" ? QStyle::State_On : QStyle::State_Off);
        // Example: width 60 and height 21 put the box at x 23, y 4.
        opt.rect = QRect(width() / 2 - 7, (height() - 13) / 2, 13, 13);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
        return;
    }
    QLineEdit::paintEvent(e);
    // Simple has no button and Spin has child buttons of its own, so nothing more is drawn for
    // them.
    if (buttonStyle_ == ColumnButtonStyle::Simple || buttonStyle_ == ColumnButtonStyle::Spin)
        return;
    QPainter p(this);
    const QRect br = buttonRect();
    QStyleOptionButton panel;
    panel.initFrom(this);
    panel.rect = br;
    panel.state = QStyle::State_Enabled | (pressed_ ? QStyle::State_Sunken : QStyle::State_Raised);
    p.fillRect(br, palette().color(QPalette::Button));
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &panel, &p, this);
    if (buttonStyle_ == ColumnButtonStyle::Ellipsis) {
        // Three square dots with sides of buttonWidth/8 (at least 1), two dot widths apart around
        // the centre; a pressed button moves them 1 pixel right and down. Example: buttonWidth 20
        // gives 2-pixel dots at x-4, x and x+4.
        const int w = std::max(1, buttonWidth_ / 8);
        int x = br.left() + (br.right() + 1 - br.left()) / 2 - 1;
        int y = br.top() + (br.bottom() + 1 - br.top()) / 2 - 1;
        if (pressed_) ++x, ++y;
        for (int dx : {-2 * w, 0, 2 * w}) p.fillRect(QRect(x + dx, y, w, w), Qt::black);
        return;
    }
    // List, drop list, calendar: a down arrow, greyed when no list is attached to a list style.
    QStyleOption arrow;
    arrow.initFrom(this);
    // The arrow is inset 3 pixels and moved 1 pixel right and down while pressed, the same way the
    // ellipsis dots move.
    arrow.rect = br.adjusted(3, 3, -3, -3).translated(pressed_ ? 1 : 0, pressed_ ? 1 : 0);
    const bool inactive =
        (buttonStyle_ == ColumnButtonStyle::List || buttonStyle_ == ColumnButtonStyle::DropList) &&
        activeList_ == nullptr;
    arrow.state = inactive ? QStyle::State_None : QStyle::State_Enabled;
    arrow.palette.setColor(QPalette::ButtonText, inactive ? Qt::gray : Qt::black);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
}

bool TInplaceEdit3D::event(QEvent* e) {
    // What an input method commits after a value refused whole goes on with it; else, into a
    // number cell, it is judged as a paste is.
    if (e->type() == QEvent::InputMethod) {
        auto* ime = static_cast<QInputMethodEvent*>(e);
        if (goesOnWithRefused(this, ime->commitString())) {
            e->accept();
            return true;
        }
        // The verdicts: Refused is swallowed; Put with nothing left composing is also done; Put
        // with a preedit passes only that preedit on; AsIs falls through to the normal handling
        // below.
        if (!ime->commitString().isEmpty()) {
            // It comes whole, as a paste does.
            const Judged j = judged(ime->commitString(), true);
            if (j == Judged::Refused || (j == Judged::Put && ime->preeditString().isEmpty())) {
                e->accept();
                return true;
            }
            if (j == Judged::Put) {  // what the input method still composes
                // The new event holds only the preedit, because judged has already inserted its
                // form of the committed text.
                QInputMethodEvent composing(ime->preeditString(), ime->attributes());
                return QLineEdit::event(&composing);
            }
        }
        // Records the state from before the commit, so takeBackKey can return to it.
        KeyUnderWay underWay(this);
        return QLineEdit::event(e);
    }
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // When the grid moves by Tab, Tab and Backtab without Alt are taken before
        // QLineEdit::event sees them, so they reach keyPressEvent and from there the grid.
        if ((ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) &&
            (grid_->options() & goTabs) && !(ke->modifiers() & Qt::AltModifier)) {
            keyPressEvent(ke);
            return true;
        }
    }
    return QLineEdit::event(e);
}

// ---- keyboard -------------------------------------------------------------------------------

void TInplaceEdit3D::keyPressEvent(QKeyEvent* e) {
    // The order matters: an open list takes its keys first, then a refused run, then Space on a
    // check cell, and only then the normal handling below.
    if (listVisible_ && listKey(e)) {
        e->accept();
        return;
    }
    // A key typed after a value refused whole goes on with it, refused with it.
    if (goesOnWithRefused(this, e->text(), e->key())) {
        e->accept();
        return;
    }
    // Space toggles a check cell, as a click on it does.
    if (buttonStyle_ == ColumnButtonStyle::CheckBox && e->key() == Qt::Key_Space &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        grid_->toggleCheck(grid_->col(), grid_->row());
        e->accept();
        return;
    }
    KeyUnderWay underWay(this);
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    // With goAlwaysShowEditor, Left, Home, Right and End leave the cell once the caret stands at
    // an end of the text.
    const bool always = grid_->options() & goAlwaysShowEditor;
    const int len = static_cast<int>(text().size());
    // The whole value selected stands for the caret at its end (its view is at the start).
    const bool whole = hasSelectedText() && selectedText().size() == len;
    const bool leftSide =
        !whole && cursorPosition() == 0 && (!hasSelectedText() || selectionStart() == 0);
    const bool rightSide =
        whole || (cursorPosition() == len && (!hasSelectedText() || selectionEnd() == len));
    // Grid handlers may delete the editor; self tells the code below whether it still exists.
    QPointer<TInplaceEdit3D> self(this);

    // Passes the key to the grid: the key itself, then cancelEdit for Escape if the editor still
    // exists, then each of the key's characters through keyPressChar.
    auto toGrid = [&] {
        endTypedRun();  // a key the grid takes ends what was typed into a drop-down cell
        grid_->keyDown(key, mods);
        if (key == Qt::Key_Escape && self) grid_->cancelEdit();
        // The character of the key still arrives (Tab, Escape).
        QString t = e->text();
        for (char32_t ch : t.toUcs4()) grid_->keyPressChar(ch);
        e->accept();
    };
    // Alt+Down, Alt+Up and F4 open the list of a list cell, as the flat combo box does.
    if (activeList_ && opensList(key, mods)) {
        endTypedRun();
        dropDown();
        e->accept();
        return;
    }
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        // Vertical moves, page keys and Escape always belong to the grid.
        case Qt::Key_Escape:
            toGrid();
            return;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (!(mods & Qt::AltModifier)) {
                toGrid();
                return;
            }
            break;
        case Qt::Key_Left:
        case Qt::Key_Home:
            // With Ctrl, or at the start of the text, the key moves to the neighbouring cell;
            // otherwise it moves the caret and marks the edit as started.
            if (always && (ctrl || leftSide)) {
                toGrid();
                return;
            }
            clicks_.started();
            break;
        case Qt::Key_Right:
        case Qt::Key_End:
            if (always && (ctrl || rightSide)) {
                toGrid();
                return;
            }
            clicks_.started();
            break;
        case Qt::Key_F2: {
            // The grid's onKeyDown may change k; only if it is still F2 does the editor act on it,
            // and either way the key ends here.
            int k = key;
            if (grid_->onKeyDown) grid_->onKeyDown(k, mods);
            if (k == Qt::Key_F2) editKeyF2();
            e->accept();
            return;
        }
        case Qt::Key_Delete:
            // Ctrl+Delete goes to the grid; a plain Delete edits the text.
            if (ctrl) {
                toGrid();
                return;
            }
            break;
        default:
            break;
    }
    int k = key;
    // A handler that sets k to 0 stops the editor's own undo, editing-key and QLineEdit handling
    // of the key; its characters still pass through keyPressChar below.
    if (grid_->onKeyDown) grid_->onKeyDown(k, mods);
    // Ctrl+Y redoes, as the platform's key and the menu's item do. Where the editor has nothing
    // of its own to undo or redo (the keys of the edit under way), the grid's finished edits are.
    if (k != 0 && undoOrRedoKey(
                      this, e, [this] { grid_->undoEdit(); }, [this] { grid_->redoEdit(); })) {
        e->accept();
        return;
    }
    const QString t = e->text();
    // A paste (Ctrl+V, Shift+Insert) types no character, whatever text its key carries.
    if (t.isEmpty() || t.at(0).unicode() == 127 ||
        (t.at(0).unicode() < 32 && t.at(0).unicode() != 8 && t.at(0).unicode() != 13 &&
         t.at(0).unicode() != 27) ||
        pastes(e)) {
        // Editing keys, shortcuts (copy, cut, paste, undo). A number pasted into a number cell
        // comes without the blanks and line break around it (a sheet's cell copied).
        const int c = grid_->col();
        // A paste into a drop list must match one of its entries; when the grid refuses changes it
        // is swallowed.
        if (k != 0 && pastes(e) && buttonStyle_ == ColumnButtonStyle::DropList) {
            if (grid_->canEditModify()) pastePick(QApplication::clipboard()->text());
            e->accept();
            return;
        }
        if (k != 0 && pastes(e) && !isReadOnly() && c >= 0 && c < grid_->colCount() &&
            grid_->data_->column(c).dataType != InputDataType::String) {
            pasteIntoNumber(QApplication::clipboard()->text());
            e->accept();
            return;
        }
        if (k != 0) QLineEdit::keyPressEvent(e);
        return;
    }
    // keyPressChar may change ch (0 drops it) or delete or hide the editor; the steps after it run
    // only for a live, visible editor.
    for (char32_t ch : t.toUcs4()) {
        const char32_t typed = ch;
        grid_->keyPressChar(ch);
        if (!self || ch == 0 || !isVisible()) continue;
        // Tab and Escape characters have already reached the grid as keys.
        if (ch == 9 || ch == 27) continue;
        if (ch == 13) {
            endTypedRun();  // what was typed into a drop-down cell is done with
            selectValue();
            continue;
        }
        if (buttonStyle_ == ColumnButtonStyle::DropList) {
            pickTyped(ch);
        } else if (ch == typed && k != 0 && t.size() == 1 && ch >= 32 && ch != 127 &&
                   !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            // A key typed (with Ctrl, Alt or Meta it is the editor's shortcut).
            const Judged j = judged(QString::fromUcs4(&ch, 1), false);
            if (j == Judged::Refused) break;
            if (j == Judged::AsIs) QLineEdit::keyPressEvent(e);
        } else if (ch == typed && k != 0 && t.size() == 1) {
            QLineEdit::keyPressEvent(e);
        } else if (!putChar(ch)) {
            break;  // the keys after it go on with it
        }
    }
    e->accept();
}

bool TInplaceEdit3D::opensList(int key, Qt::KeyboardModifiers mods) {
    // Only Shift, Ctrl and Alt are compared: Up or Down needs exactly Alt, and F4 needs none of
    // them.
    mods &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return ((key == Qt::Key_Up || key == Qt::Key_Down) && mods == Qt::AltModifier) ||
           (key == Qt::Key_F4 && mods == Qt::NoModifier);
}

// Keys while the list is open. The open keys and Enter close it, taking the selection; Escape
// clears the selection first, so closeUp keeps the text but passes an empty string to
// listBoxClick. Tab closes the list and then goes on as a normal key (false). Moving keys move the
// selection, and any other key returns false.
bool TInplaceEdit3D::listKey(QKeyEvent* e) {
    const int key = e->key();
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (opensList(key, mods) || key == Qt::Key_Return || key == Qt::Key_Enter) {
        closeUp();
        return true;
    }
    if (key == Qt::Key_Escape) {
        pickList_->clearSelection();
        closeUp();
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        closeUp();
        return false;
    }
    const int n = pickList_->count();
    // cur is -1 when nothing is selected, so Down and Up both go to row 0.
    const int cur = pickList_->currentItem() && pickList_->currentItem()->isSelected()
                        ? pickList_->currentRow()
                        : -1;
    // One row less than fits in the viewport, at least 1. Example: a 100-pixel viewport with
    // 16-pixel rows gives 100/16-1 = 5.
    const int page = std::max(
        1, pickList_->viewport()->height() / std::max(1, pickList_->sizeHintForRow(0)) - 1);
    int next = cur;
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            next = std::max(0, cur - 1);
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            next = cur + 1;
            break;
        case Qt::Key_PageUp:
            next = std::max(0, cur - page);
            break;
        case Qt::Key_PageDown:
            next = std::max(cur, 0) + page;
            break;
        case Qt::Key_Home:
            next = 0;
            break;
        case Qt::Key_End:
            next = n - 1;
            break;
        default:
            return false;
    }
    // The move is capped at the last row; on an empty list next stays -1 and nothing is selected,
    // but the key is still consumed.
    next = std::min(next, n - 1);
    if (next >= 0) {
        pickList_->setCurrentRow(next);
        pickList_->item(next)->setSelected(true);
        pickList_->scrollToItem(pickList_->item(next));
    }
    return true;
}

void TInplaceEdit3D::dropListAway() {
    // Hides the list without taking its selection, and only when it was opened for a cell other
    // than the current one; unlike closeUp it sets no text and does not tell the grid.
    if (!listVisible_ || listCell_ == QPoint(grid_->col(), grid_->row())) return;
    stopTracking();
    listTakesRelease_ = false;
    if (pickList_) pickList_->hide();
    listVisible_ = false;
    update();
}

void TInplaceEdit3D::typeChar(char32_t ch) {
    // Puts one character as if typed, with no regard for whether it was refused.
    putChar(ch);
}

// Returns false only when a number cell refuses the character. Read-only cells and other control
// characters are passed over yet count as taken, and Backspace (8) deletes.
bool TInplaceEdit3D::putChar(char32_t ch) {
    KeyUnderWay underWay(this);
    if (buttonStyle_ == ColumnButtonStyle::DropList) {
        pickTyped(ch);
        return true;
    }
    if (isReadOnly()) return true;
    if (ch == 8) {
        backspace();
    } else if (ch >= 32 && ch != 127) {
        const QString in = QString::fromUcs4(&ch, 1);
        const Judged j = judged(in, false);
        if (j == Judged::Refused) return false;
        if (j == Judged::AsIs) insert(in);
    }
    return true;
}

// Judges input against the number rules of the cell being edited (inplaceCol_, inplaceRow_);
// read-only and non-number cells get AsIs. judgeEdit sees the text with from..to as the part to be
// replaced. A tip means refused whole: the grid shows it and the text stays. Otherwise AsIs leaves
// the insert to the caller, and Put inserts the verdict's own text here in place of the selection.
TInplaceEdit3D::Judged TInplaceEdit3D::judged(const QString& in, bool pasted) {
    const int c = grid_->inplaceCol_, r = grid_->inplaceRow_;
    if (isReadOnly() || c < 0 || r < 0) return Judged::AsIs;
    const EditRules rules = grid_->numberRules(c, r);
    if (!rules.number) return Judged::AsIs;
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    const int to = hasSelectedText() ? selectionEnd() : from;
    const EditVerdict v = judgeEdit(text(), from, to, in, pasted, rules);
    if (!v.tip.isEmpty()) {
        grid_->refuseWhole(v.tip);
        return Judged::Refused;
    }
    if (v.asIs) return Judged::AsIs;
    KeyUnderWay underWay(this);
    clicks_.started();
    insert(v.put);
    return Judged::Put;
}

// ---- mouse ----------------------------------------------------------------------------------

void TInplaceEdit3D::updatePressed(QPoint p) {
    // Spin has buttons of its own. The pressed look follows whether the mouse is over the button,
    // so dragging off it raises the button again; only the button rect is repainted.
    if (buttonStyle_ == ColumnButtonStyle::Spin) return;
    const bool now = buttonRect().contains(p);
    if (now != pressed_) {
        pressed_ = now;
        update(buttonRect());
    }
}

void TInplaceEdit3D::stopTracking() {
    // Ends tracking a press on the button and repaints it raised if it was still shown pressed.
    if (tracking_) {
        if (pressed_) {
            pressed_ = false;
            update(buttonRect());
        }
        tracking_ = false;
    }
}

void TInplaceEdit3D::mousePressEvent(QMouseEvent* e) {
    // Ends a refused run first, so a click starts anew.
    endRefusedRun(this);  // a click starts anew
    const QPoint pos = e->position().toPoint();
    // Spin is left out because its child buttons take their own clicks; in drop-list and check-box
    // cells the whole editor counts (hitArea).
    const bool onButton =
        buttonShown() && buttonStyle_ != ColumnButtonStyle::Spin && hitArea().contains(pos);
    // A left press on the button closes an open list, or else starts tracking the press and opens
    // the list of a list style. A press on the button still goes to QLineEdit's handler; a press
    // elsewhere goes first to the click state.
    if (e->button() == Qt::LeftButton && onButton) {
        if (listVisible_) {
            closeUp();
        } else {
            tracking_ = true;
            updatePressed(pos);
            if (activeList_) dropDown();
        }
    }
    if (!onButton && clicks_.mouse(this, e)) return;
    QLineEdit::mousePressEvent(e);
}

void TInplaceEdit3D::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    // The arrow cursor over the button area, the text cursor everywhere else.
    setCursor(buttonShown() && hitArea().contains(pos) ? Qt::ArrowCursor : Qt::IBeamCursor);
    if (tracking_) updatePressed(pos);
    if ((tracking_ || listTakesRelease_) && listVisible_ && pickList_) {
        // The list is a separate top-level window, so the mouse position is mapped to it through
        // global coordinates.
        const QPoint inList = pickList_->viewport()->mapFromGlobal(e->globalPosition().toPoint());
        if (pickList_->viewport()->rect().contains(inList)) {
            // A press on the button dragged into the list picks the item under the mouse.
            stopTracking();
            // From here on the release belongs to the list: mouseReleaseEvent closes it and takes
            // the item under the mouse.
            listTakesRelease_ = true;
            if (QListWidgetItem* it = pickList_->itemAt(inList)) {
                pickList_->setCurrentItem(it);
                it->setSelected(true);
            }
            return;
        }
    }
    if (clicks_.mouse(this, e)) return;
    QLineEdit::mouseMoveEvent(e);
}

bool TInplaceEdit3D::middlePaste(QMouseEvent* e) {
    // A middle-button release pastes the text middleButtonPaste gives. A drop list needs the grid
    // to allow changes; any other cell must be in number mode and writable; otherwise false, and
    // the release takes its normal course.
    if (e->button() != Qt::MiddleButton) return false;
    const bool pick = buttonStyle_ == ColumnButtonStyle::DropList;
    if (pick ? !grid_->canEditModify() : (!clicks_.number() || isReadOnly())) return false;
    const std::optional<QString> pasted = middleButtonPaste(e);
    if (!pasted) return false;
    if (pick)
        pastePick(*pasted);
    else
        pasteIntoNumber(*pasted);
    return true;
}

bool TInplaceEdit3D::pasteIntoNumber(const QString& pasted) {
    // Put and Refused end here, true only for Put; AsIs inserts the text without the blanks and
    // line breaks around it. Example: " 42\n" goes in as "42".
    const Judged j = judged(pasted, true);
    if (j != Judged::AsIs) return j != Judged::Refused;
    KeyUnderWay underWay(this);
    clicks_.started();
    insert(pasted.trimmed());
    return true;
}

bool TInplaceEdit3D::takesPaste() const {
    // Whether the editor can take a paste: a drop list when the grid allows changes, any other
    // cell when it is writable.
    if (buttonStyle_ == ColumnButtonStyle::DropList) return grid_->canEditModify();
    return !isReadOnly();
}

// A drop list must match an entry and number cells go through pasteIntoNumber; a string cell
// inserts the text as it is, not trimmed.
bool TInplaceEdit3D::pasteValue(const QString& text) {
    if (buttonStyle_ == ColumnButtonStyle::DropList)
        return grid_->canEditModify() && pastePick(text);
    if (isReadOnly()) return false;
    const int c = grid_->col();
    if (c >= 0 && c < grid_->colCount() &&
        grid_->data_->column(c).dataType != InputDataType::String)
        return pasteIntoNumber(text);
    KeyUnderWay underWay(this);
    clicks_.started();
    insert(text);
    return true;
}

void TInplaceEdit3D::dragOverPick(QDragMoveEvent* e) {
    // A drag over a drop list is accepted only when it carries text and the grid allows changes.
    if (grid_->canEditModify() && e->mimeData() && e->mimeData()->hasText())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TInplaceEdit3D::dragEnterEvent(QDragEnterEvent* e) {
    if (buttonStyle_ == ColumnButtonStyle::DropList) return dragOverPick(e);
    // In number mode, dragKeepsCaret may handle the event itself; when it returns true the event
    // ends here.
    if (clicks_.number() && dragKeepsCaret(e, this)) return;
    QLineEdit::dragEnterEvent(e);
}

void TInplaceEdit3D::dragMoveEvent(QDragMoveEvent* e) {
    if (buttonStyle_ == ColumnButtonStyle::DropList) return dragOverPick(e);
    if (clicks_.number() && dragKeepsCaret(e, this)) return;
    QLineEdit::dragMoveEvent(e);
}

void TInplaceEdit3D::dropEvent(QDropEvent* e) {
    if (buttonStyle_ == ColumnButtonStyle::DropList) {
        if (!grid_->canEditModify()) {
            e->ignore();
            return;
        }
        // A drop on a drop list never reaches QLineEdit: its text must match an entry, or nothing
        // changes.
        if (const auto dropped = droppedText(e, this)) pastePick(*dropped);
        return;
    }
    if (clicks_.number() && !isReadOnly())
        if (const auto dropped = droppedText(e, this)) {
            pasteIntoNumber(*dropped);
            return;
        }
    QLineEdit::dropEvent(e);
}

void TInplaceEdit3D::mouseReleaseEvent(QMouseEvent* e) {
    if (middlePaste(e)) {
        e->accept();
        return;
    }
    // A release after the mouse was dragged into the list closes it, taking the item under the
    // mouse.
    if (listTakesRelease_) {
        listTakesRelease_ = false;
        closeUp();
        return;
    }
    // When the click state takes the release, the button's pressed look is still reset.
    if (clicks_.mouse(this, e)) {
        stopTracking();
        return;
    }
    const QPoint pos = e->position().toPoint();
    // pressed_ is read before stopTracking clears it: the ellipsis fires only if the release comes
    // over the button that was pressed.
    const bool wasPressed = pressed_;
    stopTracking();
    if (e->button() == Qt::LeftButton) {
        const int c = grid_->col(), r = grid_->row();
        switch (buttonStyle_) {
            case ColumnButtonStyle::Ellipsis:
                if (wasPressed) {
                    QPointer<TInplaceEdit3D> self(this);
                    // editButtonClick and toggleCheck may delete the editor; self guards the steps
                    // after them.
                    grid_->editButtonClick();
                    if (!self) return;
                }
                break;
            case ColumnButtonStyle::CheckBox: {
                QPointer<TInplaceEdit3D> self(this);
                grid_->toggleCheck(c, r);
                if (!self) return;
                break;
            }
            case ColumnButtonStyle::Calendar:
                // A calendar release opens it when it lands on the button, and closes an open
                // calendar on any left release.
                if (!calendarVisible_ && buttonRect().contains(pos))
                    dropCalendar();
                else if (calendarVisible_)
                    closeCalendar();
                break;
            default:
                break;
        }
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TInplaceEdit3D::mouseDoubleClickEvent(QMouseEvent* e) {
    if (buttonShown() && hitArea().contains(e->position().toPoint())) {
        // A double click opens a list and leaves it open: the press of its second click has
        // already opened or closed it.
        if (activeList_) {
            if (e->button() == Qt::LeftButton && !listVisible_) dropDown();
            e->accept();
            return;
        }
        // On any other button the second click acts as a new press, so a quick second click on an
        // ellipsis tracks and fires again.
        mousePressEvent(e);  // a second click on the button acts as a press
        return;
    }
    if (clicks_.mouse(this, e)) return;
    QLineEdit::mouseDoubleClickEvent(e);
}

// ---- focus ----------------------------------------------------------------------------------

void TInplaceEdit3D::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // The spin button is shown only while the cell's style is Spin.
    if (spinButton_) spinButton_->setVisible(buttonStyle_ == ColumnButtonStyle::Spin);
}

void TInplaceEdit3D::focusOutEvent(QFocusEvent* e) {
    // Every focus loss hides the refusal tip, ends the refused run and closes the list (taking its
    // selection) and the calendar.
    QLineEdit::focusOutEvent(e);
    hideRefusalTip(this);
    endRefusedRun(this);
    closeUp();
    closeCalendar();
    // The focus gone elsewhere than the grid ends the edit: what was typed stays.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason &&
        QApplication::focusWidget() != grid_)
        grid_->editDone();
}

// ---- list -----------------------------------------------------------------------------------

void TInplaceEdit3D::placePopup(QWidget* w) {
    // Hands placeDropDown the point just below the editor's bottom-left corner and the editor's
    // top edge, both in global coordinates.
    const QPoint g = mapToGlobal(QPoint(0, 0));
    placeDropDown(*w, *this, QPoint(g.x(), g.y() + height()), g.y());
}

void TInplaceEdit3D::dropDown() {
    // Refills the list from the column's listStrings on each opening and sizes it to whole rows,
    // then places it under the editor.
    if (!activeList_ || listVisible_) return;
    endTypedRun();  // keys typed from now on choose in the list
    const int c = grid_->col();
    pickList_->clear();
    pickList_->setFont(font());
    pickList_->setPalette(palette());
    int widest = 0;
    const QFontMetrics fm(font());
    if (c >= 0 && c < grid_->colCount()) {
        for (const auto& s : grid_->data_->column(c).listStrings) {
            const QString item = QString::fromStdString(s);
            pickList_->addItem(item);
            // widest holds the widest item plus 6 pixels.
            widest = std::max(widest, fm.horizontalAdvance(item) + 6);
        }
    }
    // The list opens on the value the cell shows, so that the keys that move in it go on from
    // there.
    const int shown = indexOfShown();
    pickList_->clearSelection();
    pickList_->setCurrentRow(shown);
    if (shown >= 0) pickList_->item(shown)->setSelected(true);
    const int frame = pickList_->frameWidth() * 2;
    const int itemH =
        std::max(1, pickList_->count() > 0 ? pickList_->sizeHintForRow(0) : fm.height());
    // Example: with a default height of 120, a 2-pixel frame and 16-pixel items, rows = 118/16 = 7
    // and h = 7*16+2 = 114.
    const int rows = std::max(1, (TGridPopListBox::kDefaultHeight - frame) / itemH);
    const int h = rows * itemH + frame;
    int clientW = width() - frame;
    // Only when there are more items than rows does the scroll bar's width count; extra carries
    // it, so the list is at least as wide as the editor and wide enough for the widest item plus
    // frame and scroll bar.
    if (pickList_->count() > rows) clientW -= pickList_->verticalScrollBar()->sizeHint().width();
    const int extra = width() - frame - clientW;
    pickList_->resize(std::max(width(), widest + frame + extra), h);
    placePopup(pickList_);
    pickList_->show();
    // Scrolled to the entry shown, else to the first.
    if (shown >= 0)
        pickList_->scrollToItem(pickList_->item(shown));
    else
        pickList_->scrollToTop();
    listVisible_ = true;
    // The cell the list belongs to, so dropListAway can tell when the grid has moved on.
    listCell_ = QPoint(c, grid_->row());
    update();
    // The focus returns to the editor so that its keys reach listKey.
    setFocus(Qt::OtherFocusReason);
}

int TInplaceEdit3D::indexOfShown() const {
    // A cell left empty shows the list's blank entry, where it has one.
    const QString shown = text();
    const bool blank = shown.trimmed().isEmpty();
    for (int i = 0; i < pickList_->count(); ++i) {
        const QString item = pickList_->item(i)->text();
        if (item == shown || (blank && item.trimmed().isEmpty())) return i;
    }
    return -1;
}

void TInplaceEdit3D::closeUp() {
    // Takes the list's selection, if there is one, into the edit, hides the list and then reports
    // to the grid through listBoxClick, with an empty string when nothing was selected.
    if (!listVisible_) return;
    endTypedRun();  // what the list closes with is taken
    stopTracking();
    listTakesRelease_ = false;
    QString s;
    if (pickList_) {
        const auto sel = pickList_->selectedItems();
        if (!sel.isEmpty()) {
            s = sel.first()->text();
            setText(s);
        }
        pickList_->hide();
    }
    listVisible_ = false;
    update();
    // The grid is told last, after the list's flags are cleared, so its handler sees the list
    // closed.
    grid_->listBoxClick(s.toStdString());
}

// ---- typing into a drop-down cell -----------------------------------------------------------

namespace {

// The index of the first item from `from` on (round to the start) that begins with `keys`, blanks
// before the item skipped and letters of either case alike; -1 when none does.
int itemBegunBy(const std::vector<std::string>& items, const QString& keys, int from) {
    // On an empty list the loop never runs. Example: items " Apple", "Banana" and "apricot" with
    // keys "ap" give 2 from 1 (Banana, then apricot) and 0 from 0, the leading blank skipped.
    const int n = static_cast<int>(items.size());
    for (int k = 0; k < n; ++k) {
        const int i = (from + k) % n;
        const QString item = QString::fromStdString(items[static_cast<std::size_t>(i)]);
        int at = 0;
        while (at < item.size() && item[at].isSpace()) ++at;
        if (QStringView(item).mid(at).startsWith(keys, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

}  // namespace

// Searches the column's list as keys are typed, while the list is open or closed; the run of keys
// is kept in typedRun_ with the value from before it in typedBefore_.
void TInplaceEdit3D::pickTyped(char32_t ch) {
    if (ch == 8) {  // Backspace: what was typed is erased, the value before it back
        dropTypedRun();
        return;
    }
    // Other control characters and DEL do nothing.
    if (ch < 32 || ch == 127) return;
    const int c = grid_->col();
    if (c < 0 || c >= grid_->colCount()) return;
    const std::vector<std::string>& items = grid_->data_->column(c).listStrings;
    const QString key = QString::fromUcs4(&ch, 1);
    const QString shown = shownPick();
    // The last index whose text equals what is shown, -1 when none does.
    int current = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (QString::fromStdString(items[static_cast<std::size_t>(i)]) == shown) current = i;
    // The run goes on in the same cell, however slowly it is typed and however the cell's handlers
    // reload it; in another cell the key starts a new one.
    const QPoint cell(c, grid_->row());
    if (cell != typedCell_) typedRun_.clear();
    typedCell_ = cell;
    // The value from before the run, brought back by Backspace or by a refusal.
    if (typedRun_.isEmpty()) typedBefore_ = shown;
    const QString typed = typedRun_ + key;
    int found = itemBegunBy(items, typed, 0);
    // The first key, and the same key again where no entry begins with it repeated, move on to the
    // next entry it begins.
    if (typedRun_.isEmpty() || (found < 0 && typedRun_.count(key) * key.size() == typedRun_.size()))
        found = itemBegunBy(items, key, current + 1);
    typedRun_ = typed;
    // The run keeps the refused key, so later keys go on with it and are refused too until
    // Backspace or another cell starts over.
    if (found < 0) {
        // What was typed is refused whole: the value from before it stays, and the keys after it
        // go on with it (they start no other value).
        showPick(typedBefore_);
        showRefusalTip(this, mapToGlobal(QPoint(0, height() - 12)),
                       QStringLiteral("「%1」で始まる項目は一覧にありません").arg(typed));
        return;
    }
    showPick(QString::fromStdString(items[static_cast<std::size_t>(found)]));
}

// Texts are compared trimmed and without regard to case, and the first match wins, shown with the
// entry's own spelling. A miss leaves the value and shows a tip quoting at most 20 characters plus
// an ellipsis.
bool TInplaceEdit3D::pastePick(const QString& pasted) {
    endTypedRun();
    const int c = grid_->col();
    if (c < 0 || c >= grid_->colCount()) return false;
    const QString value = pasted.trimmed();
    for (const std::string& s : grid_->data_->column(c).listStrings) {
        const QString item = QString::fromStdString(s);
        if (item.trimmed().compare(value, Qt::CaseInsensitive) != 0) continue;
        KeyUnderWay underWay(this);
        clicks_.started();
        showPick(item);
        return true;
    }
    // A long text is quoted by its start.
    constexpr int kQuoted = 20;
    const QString quoted = value.size() > kQuoted ? value.left(kQuoted) + QChar(0x2026) : value;
    showRefusalTip(this, mapToGlobal(QPoint(0, height() - 12)),
                   QStringLiteral("「%1」は一覧にありません").arg(quoted));
    return false;
}

QString TInplaceEdit3D::shownPick() const {
    // While the list is open, the selected list item counts as shown; otherwise the edit's text
    // does.
    return listVisible_ && pickList_->currentItem() && pickList_->currentItem()->isSelected()
               ? pickList_->currentItem()->text()
               : text();
}

// With the list open, only its selection moves, and closeUp takes it later; a value not in the
// list leaves nothing selected. With the list closed, the text is set and the grid told at once. A
// value already shown does nothing.
void TInplaceEdit3D::showPick(const QString& value) {
    if (value == shownPick()) return;
    if (listVisible_) {
        pickList_->clearSelection();
        pickList_->setCurrentRow(-1);
        for (int i = 0; i < pickList_->count(); ++i) {
            if (pickList_->item(i)->text() != value) continue;
            pickList_->setCurrentRow(i);
            pickList_->item(i)->setSelected(true);
            break;
        }
        return;
    }
    setText(value);
    grid_->listBoxClick(value.toStdString());
}

void TInplaceEdit3D::dropTypedRun() {
    // The value from before the run comes back only when the grid is still on the run's cell; the
    // run and its tip are cleared either way.
    if (typedRun_.isEmpty()) return;
    if (typedCell_ == QPoint(grid_->col(), grid_->row())) showPick(typedBefore_);
    typedRun_.clear();
    hideRefusalTip(this);
}

// ---- spin -----------------------------------------------------------------------------------

void TInplaceEdit3D::spinUpClick() {
    spin(+1);
}
void TInplaceEdit3D::spinDownClick() {
    spin(-1);
}

// An empty cell counts as 0, and text that strictInt rejects leaves the cell as it is. Equal
// minimum and maximum mean no range. Example: 7 with increment 5 and range 0..10 gives 12, capped
// to 10; the result always stays within int32.
void TInplaceEdit3D::spin(int sign) {
    QString t = text();
    if (t.isEmpty()) t = QStringLiteral("0");
    auto v = strictInt(t.toStdString());
    if (!v) return;
    const int c = grid_->col();
    if (c < 0 || c >= grid_->colCount()) return;
    const SpinOption& so = grid_->data_->column(c).spin;
    long long n = static_cast<long long>(*v) + sign * static_cast<long long>(so.increment);
    if (so.minValue != so.maxValue) n = std::clamp<long long>(n, so.minValue, so.maxValue);
    n = std::clamp<long long>(n, std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max());
    setText(QString::number(n));
}

// ---- calendar -------------------------------------------------------------------------------

QString TInplaceEdit3D::dateMask(DateFormat f) {
    // In a QLineEdit input mask each '0' takes a digit, and the part after ';' makes unfilled
    // places blanks, matching emptyDateText.
    return f == DateFormat::Short ? QStringLiteral("00/00/00; ")
                                  : QStringLiteral("0000年00月00日; ");
}

QString TInplaceEdit3D::emptyDateText(DateFormat f) {
    return f == DateFormat::Short ? QStringLiteral("  /  /  ") : QStringLiteral("    年  月  日");
}

// Blanks and underscores are dropped; what is left counts as empty when it is nothing or just the
// separators of the short or long format.
bool TInplaceEdit3D::isEmptyDateText(const QString& t) {
    QString s = t;
    s.remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    return s.isEmpty() || s == QLatin1String("//") || s == QStringLiteral("年月日");
}

QString TInplaceEdit3D::formatDate(const QDate& d, DateFormat f) {
    return f == DateFormat::Short ? d.toString(QStringLiteral("yy/MM/dd"))
                                  : d.toString(QStringLiteral("yyyy年MM月dd日"));
}

// The long format's first two markers become slashes and the last one is removed, so both formats
// are read as year/month/day. Anything that doesn't match, or an invalid date, gives today's date.
QDate TInplaceEdit3D::parseDate(const QString& text) {
    QString s = text;
    int i = s.indexOf(QStringLiteral("年"));
    if (i >= 0) s.replace(i, 1, QLatin1Char('/'));
    i = s.indexOf(QStringLiteral("月"));
    if (i >= 0) s.replace(i, 1, QLatin1Char('/'));
    i = s.indexOf(QStringLiteral("日"));
    if (i >= 0) s.remove(i, 1);
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,4})/(\\d{1,2})/(\\d{1,2})\\s*$"));
    const auto m = re.match(s);
    if (!m.hasMatch()) return QDate::currentDate();
    int y = m.captured(1).toInt();
    // A year of one or two digits falls below 50 into the 2000s and otherwise into the 1900s.
    // Example: "24/03/05" gives 2024-03-05 and "99/1/2" gives 1999-01-02.
    if (m.captured(1).size() <= 2) y += y < 50 ? 2000 : 1900;
    const QDate d(y, m.captured(2).toInt(), m.captured(3).toInt());
    return d.isValid() ? d : QDate::currentDate();
}

void TInplaceEdit3D::dropCalendar() {
    // Makes a new pop-up on each opening, starting at editDate_ in the column's calendar colours;
    // a chosen day closes it through closeCalendar.
    if (calendarVisible_) return;
    const int c = grid_->col();
    CalendarColors colors;
    if (c >= 0 && c < grid_->colCount()) colors = grid_->data_->column(c).calColors;
    popup_ = new CalendarPopup(this, colors, editDate_);
    connect(popup_, &CalendarPopup::dayChosen, this, &TInplaceEdit3D::closeCalendar);
    placePopup(popup_);
    popup_->show();
    calendarVisible_ = true;
    setFocus(Qt::OtherFocusReason);
}

void TInplaceEdit3D::closeCalendar() {
    // Takes the pop-up's date into editDate_ whether or not a day was chosen, then sets the
    // column's date mask and writes the date in that format. deleteLater is used because this can
    // run from the pop-up's own dayChosen signal.
    if (!calendarVisible_) return;
    stopTracking();
    calendarVisible_ = false;
    if (popup_) {
        editDate_ = popup_->date();
        popup_->hide();
        popup_->deleteLater();
        popup_ = nullptr;
    }
    const int c = grid_->col();
    const DateFormat f =
        c >= 0 && c < grid_->colCount() ? grid_->data_->column(c).dateFormat : DateFormat::Short;
    setInputMask(dateMask(f));
    setText(formatDate(editDate_, f));
}

}  // namespace ravelo
