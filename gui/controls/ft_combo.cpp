/*
 * A composite combo box made of a frameless line edit, a painted display for the list-only style,
 * a painted drop button, and a tool-tip-window list (TPopListBox), all owned, laid out and framed
 * by TFtCombo. The list holds the items and its current row marks the highlighted one, while the
 * edit holds the text; editTextChanged mirrors the text into text_ and drops a highlight that no
 * longer matches it. Keys reach handleKeyDown through the event filter on the edit, or through
 * keyPressEvent in the list-only style. DropDown shows the list and installs an application-wide
 * CancelFilter; CloseUp removes that filter and hides the list, and it runs on focus loss, hiding,
 * disabling, deactivation and destruction. Every choice goes through SelectListItem, which copies
 * the item into the edit and fires onClick.
 */
#include "gui/controls/ft_combo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "gui/controls/window_place.h"

namespace ravelo {

namespace {

// Each channel is shifted by `by` and clamped to 0..255: (200,200,200) shifted by 96 gives white,
// shifted by -96 gives (104,104,104). The result is opaque.
QColor shifted(const QColor& c, int by) {
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return QColor(clamp(c.red() + by), clamp(c.green() + by), clamp(c.blue() + by));
}

// The walk starts at `o` itself, so an object counts as within itself.
bool isWithin(const QObject* o, const QWidget* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Every item of the list as high as the combo's font makes it, whatever its text.
class ItemHeight : public QStyledItemDelegate {
  public:
    ItemHeight(const TFtCombo* combo, QObject* parent)
        : QStyledItemDelegate(parent), combo_(combo) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // The width is ignored; each row takes the combo's itemHeight, so all rows match the font.
        return {0, combo_->itemHeight()};
    }

  private:
    const TFtCombo* combo_;
};

// Watches the whole program while the list is open: a press anywhere but on the combo's own
// parts, or the program losing the foreground, cancels the list.
class CancelFilter : public QObject {
  public:
    explicit CancelFilter(TFtCombo* combo, std::function<void(QWidget*)> cancel)
        : QObject(combo), combo_(combo), cancel_(std::move(cancel)) {}

  protected:
    // The filter always returns false, so the press still reaches what was clicked after the list
    // is cancelled.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress ||
            e->type() == QEvent::NonClientAreaMouseButtonPress) {
            auto* w = qobject_cast<QWidget*>(watched);
            // The pressed widget is passed on so the cancel callback can move focus to it.
            if (w && w->isWidgetType() && !isOwnPart(w)) cancel_(w);
        } else if (e->type() == QEvent::ApplicationDeactivate) {
            // Losing the foreground passes no widget, so focus is not moved.
            cancel_(nullptr);
        }
        return false;
    }

  private:
    bool isOwnPart(QWidget* w) const {
        // Presses on the combo, on anything inside the list (viewport, scroll bars), on the button
        // or on the display do not cancel.
        return w == combo_ || isWithin(w, combo_->PopList()) || w == combo_->DropButton() ||
               w == combo_->DisplayBox();
    }
    TFtCombo* combo_;
    std::function<void(QWidget*)> cancel_;
};

// The 7 x 4 down-pointing triangle of the drop button.
void drawDropGlyph(QPainter& p, const QRect& r, const QColor& c) {
    // The glyph is centred, with rows 7, 5, 3 and 1 px wide, each starting one pixel further
    // right. Example: a 12 x 14 button gives x0 = left + 2 and y0 = top + 5.
    const int x0 = r.left() + (r.width() - 7) / 2;
    const int y0 = r.top() + (r.height() - 4) / 2;
    for (int row = 0; row < 4; ++row) p.fillRect(x0 + row, y0 + row, 7 - 2 * row, 1, c);
}

}  // namespace

// ---- parts --------------------------------------------------------------------------------------

TFtComboText::TFtComboText(TFtCombo* combo) : QLineEdit(combo) {
    // Frame, margins and background are removed so the edit blends into the frame the combo paints
    // itself.
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

TFtComboDropDown::TFtComboDropDown(TFtCombo* combo) : QWidget(combo), combo_(combo) {
    // The button never takes focus, so clicking it leaves focus on the edit or the combo.
    setFocusPolicy(Qt::NoFocus);
}

void TFtComboDropDown::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect r = rect();
    p.fillRect(r, pal.color(QPalette::Button));
    QRect glyph = r;
    // While pressed, the glyph shifts one pixel right and down.
    if (down_) glyph.translate(1, 1);
    drawDropGlyph(p, glyph,
                  isEnabled() ? Qt::black : pal.color(QPalette::Disabled, QPalette::WindowText));
    QColor topLeft, bottomRight;
    // The bevel is sunken while pressed, raised while the combo is active (hovered or focused),
    // and flat otherwise.
    if (down_) {
        topLeft = pal.color(QPalette::Dark);
        bottomRight = pal.color(QPalette::Light);
    } else if (combo_->isActive()) {
        topLeft = pal.color(QPalette::Light);
        bottomRight = pal.color(QPalette::Dark);
    } else {
        topLeft = bottomRight = pal.color(QPalette::Button);
    }
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void TFtComboDropDown::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    down_ = true;
    update();
    // ButtonMouseDown opens the list, or closes it if it is already open.
    combo_->ButtonMouseDown(this);
}

void TFtComboDropDown::mouseMoveEvent(QMouseEvent* e) {
    // Dragging from the button into the open list tracks its items.
    TPopListBox* list = combo_->PopList();
    // Tracking happens only while this button is held and the list is shown.
    if (!down_ || !list->isVisible()) return;
    const QPoint vp = list->viewport()->mapFromGlobal(e->globalPosition().toPoint());
    if (list->viewport()->rect().contains(vp)) {
        const QModelIndex idx = list->indexAt(vp);
        // Over an empty part of the viewport, the highlight is cleared.
        list->setCurrentRow(idx.isValid() ? idx.row() : -1);
    }
}

void TFtComboDropDown::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    down_ = false;
    update();
    TPopListBox* list = combo_->PopList();
    // Releasing over the list's viewport chooses the highlighted row, if there is one, and closes.
    // A release anywhere else goes to ButtonMouseUp, which leaves the list open after a plain
    // click.
    if (list->isVisible()) {
        const QPoint vp = list->viewport()->mapFromGlobal(e->globalPosition().toPoint());
        if (list->viewport()->rect().contains(vp)) {
            if (list->currentRow() >= 0) combo_->SelectListItem(list);
            combo_->CloseUp();
            return;
        }
    }
    combo_->ButtonMouseUp();
}

TFtComboDisplay::TFtComboDisplay(TFtCombo* combo) : QWidget(combo), combo_(combo) {
    setFocusPolicy(Qt::NoFocus);
}

void TFtComboDisplay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    // Only the list-only style draws text here; in the other styles the edit lies over the
    // display, which was lowered beneath it.
    const bool listStyle = combo_->Style() == TFtComboStyle::tcsDropDownList;
    QColor back = combo_->color();
    QColor text = isEnabled() ? pal.color(QPalette::WindowText)
                              : pal.color(QPalette::Disabled, QPalette::WindowText);
    // The highlight colours are used only for a focused list-only combo with focusedChangeColor_
    // set and the list closed.
    if (combo_->hasFocus() && listStyle && combo_->focusedChangeColor_ && !combo_->listVisible()) {
        back = pal.color(QPalette::Highlight);
        text = pal.color(QPalette::HighlightedText);
    }
    p.fillRect(rect(), back);
    if (!listStyle) return;
    p.setPen(text);
    p.setFont(combo_->font());
    p.drawText(rect().adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               combo_->Text());
    // The dotted focus rectangle needs tabStop as well as focus.
    if (combo_->tabStop() && combo_->hasFocus() && !combo_->listVisible()) {
        QPen pen(pal.color(QPalette::HighlightedText));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TFtComboDisplay::mousePressEvent(QMouseEvent* e) {
    // DisplayMouseDown acts only while the edit is hidden.
    if (e->button() == Qt::LeftButton) combo_->DisplayMouseDown();
}

TPopListBox::TPopListBox(TFtCombo* combo) : QListWidget(combo), combo_(combo) {
    // A window of the tool-tip kind is never activated, so the combo's window keeps the focus.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Neither the list nor its window takes focus, so keys keep reaching the edit or the combo.
    setFocusPolicy(Qt::NoFocus);
    // Mouse tracking on the viewport lets hovering move the current row with no button held.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Uniform sizes go with ItemHeight: every row has one height, which keeps very long lists
    // fast.
    setUniformItemSizes(true);
    setItemDelegate(new ItemHeight(combo, this));
    setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    setViewportMargins(2, 2, 2, 2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(true);
    // The list stays hidden until DropDown.
    hide();
}

void TPopListBox::selectByChar(QChar ch) {
    const int n = count();
    if (n == 0) return;
    const QString c(ch);
    for (int k = 1; k <= n; ++k) {
        // The search starts at the row after the current one and wraps. With 5 rows and current
        // row 3 it tries rows 4, 0, 1, 2, 3; with no current row (-1) it starts at 0.
        const int row = (currentRow() + k + n) % n;
        if (item(row)->text().startsWith(c, Qt::CaseInsensitive)) {
            setCurrentRow(row);
            scrollToItem(item(row));
            return;
        }
    }
}

void TPopListBox::mousePressEvent(QMouseEvent* e) {
    // A press outside the viewport closes the list. Presses inside are swallowed, since the row
    // follows the pointer and the choice is made on release.
    if (!viewport()->rect().contains(viewport()->mapFromGlobal(e->globalPosition().toPoint())))
        combo_->CloseUp();
}

void TPopListBox::mouseMoveEvent(QMouseEvent* e) {
    const QModelIndex idx = indexAt(e->position().toPoint());
    // Over an item, that item becomes current. Over empty space, the row is cleared only while
    // dragging with the left button.
    if (idx.isValid())
        setCurrentRow(idx.row());
    else if (e->buttons() & Qt::LeftButton)
        setCurrentRow(-1);
}

void TPopListBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (idx.isValid()) setCurrentRow(idx.row());
    // Releasing over an item chooses it; releasing elsewhere only closes the list.
    if (idx.isValid() && currentRow() >= 0) combo_->SelectListItem(this);
    combo_->CloseUp();
}

// ---- the combo ----------------------------------------------------------------------------------

TFtCombo::TFtCombo(QWidget* parent) : QWidget(parent) {
    // Both colours start from the palette before any setter runs.
    borderColor_ = palette().color(QPalette::Button);
    color_ = palette().color(QPalette::Base);
    edit_ = new TFtComboText(this);
    display_ = new TFtComboDisplay(this);
    button_ = new TFtComboDropDown(this);
    list_ = new TPopListBox(this);
    // Lowering the display puts the edit on top of it.
    display_->lower();
    // The edit's keys and focus changes pass through eventFilter first.
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& t) { editTextChanged(t); });
    setMouseTracking(true);
    resize(121, 18);
    setColor(color_);
    // setStyle also sets the button width, the focus policy and the layout, so it runs last.
    setStyle(TFtComboStyle::tcsDropDown);
}

TFtCombo::~TFtCombo() {
    // Closing removes the application-wide filter and releases any mouse grab held inside the
    // combo.
    CloseUp();
}

QStringList TFtCombo::Items() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
    return out;
}

int TFtCombo::itemHeight() const {
    // One pixel of spacing is added to the font's line height.
    return QFontMetrics(font()).height() + 1;
}

void TFtCombo::rebuildList(const QStringList& items) {
    list_->clear();
    QStringList sortedItems = items;
    // Items are sorted case-insensitively when sorting is on.
    if (sorted_) sortedItems.sort(Qt::CaseInsensitive);
    // All at once: a list of tens of thousands of items is made in milliseconds, where adding
    // them one by one takes the view a moment for each.
    list_->addItems(sortedItems);
    list_->setCurrentRow(-1);
}

void TFtCombo::setItems(const QStringList& items) {
    rebuildList(items);
}

void TFtCombo::setSorted(bool on) {
    if (sorted_ == on) return;
    sorted_ = on;
    // Items() reads the list's present order, so turning sorting off keeps the sorted order
    // already there.
    rebuildList(Items());
}

int TFtCombo::ItemIndex() const {
    return list_->currentRow();
}

void TFtCombo::setItemIndex(int i) {
    // An index out of range only clears the highlight.
    if (i < 0 || i >= list_->count()) {
        list_->setCurrentRow(-1);
        return;  // the shown text stays
    }
    list_->setCurrentRow(i);
    edit_->setText(list_->item(i)->text());
    edit_->selectAll();
    display_->update();
}

void TFtCombo::setText(const QString& s) {
    edit_->setText(s);
    display_->update();
}

void TFtCombo::editTextChanged(const QString& t) {
    text_ = t;
    const int cur = list_->currentRow();
    // Typed text that differs from the highlighted item drops the highlight; identical text keeps
    // it.
    if (cur >= 0 && list_->item(cur)->text() != t) list_->setCurrentRow(-1);
    display_->update();
    // onChange fires for every text change, including those made by setText, setItemIndex and
    // SelectListItem.
    if (onChange) onChange(this);
}

void TFtCombo::setColor(const QColor& c) {
    color_ = c;
    // The combo's colour becomes the Base colour of both the edit and the list.
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, c);
    edit_->setPalette(pal);
    QPalette lp = list_->palette();
    lp.setColor(QPalette::Base, c);
    list_->setPalette(lp);
    update();
    updateParts();
}

void TFtCombo::setDropDownCount(int n) {
    dropDownCount_ = n;
    // An open list is resized at once.
    if (list_->isVisible()) list_->resize(list_->width(), listHeight());
}

void TFtCombo::setDropDownWidth(int w) {
    dropDownWidth_ = w;
    // The list closes, so the new width applies at the next DropDown.
    CloseUp();
}

void TFtCombo::setMaxLength(int n) {
    // Zero or a negative value means 32767.
    edit_->setMaxLength(n > 0 ? n : 32767);
}

void TFtCombo::setPasswordChar(QChar c) {
    // Any non-null character switches to password mode; the character itself is not passed to the
    // edit.
    edit_->setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TFtCombo::setReadonly(bool on) {
    edit_->setReadOnly(on);
}

void TFtCombo::setStyle(TFtComboStyle s) {
    style_ = s;
    // The list-only style hides the edit, and the display draws the text instead.
    edit_->setVisible(s != TFtComboStyle::tcsDropDownList);
    // Simple style has no button; otherwise it is 12 px wide with ctl3D and 14 px without.
    if (s == TFtComboStyle::tcsSimple)
        buttonWidth_ = 0;
    else
        buttonWidth_ = ctl3D_ ? 12 : 14;
    button_->setVisible(buttonWidth_ > 0);
    applyFocusPolicy();
    layoutParts();
    update();
}

void TFtCombo::setTabStop(bool on) {
    tabStop_ = on;
    applyFocusPolicy();
}

void TFtCombo::setCtl3D(bool on) {
    ctl3D_ = on;
    setStyle(style_);
}

void TFtCombo::applyFocusPolicy() {
    if (style_ == TFtComboStyle::tcsDropDownList) {
        setFocusProxy(nullptr);
        // In list-only style the combo itself takes focus; in the others the edit does, with the
        // combo as its focus proxy.
        setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
        edit_->setFocusPolicy(Qt::NoFocus);
    } else {
        setFocusPolicy(Qt::NoFocus);
        edit_->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
        setFocusProxy(edit_);
    }
}

void TFtCombo::layoutParts() {
    const int w = width(), h = height(), bw = buttonWidth_;
    // Example: w 121, h 18, button 12 with ctl3D gives edit (3,3,103x13), display (2,2,104x14) and
    // button (107,2,12x14).
    edit_->setGeometry(3, 3, w - bw - 6, h - 5);
    display_->setGeometry(2, 2, w - bw - 5, h - 4);
    if (ctl3D_)
        button_->setGeometry(w - bw - 2, 2, bw, h - 4);
    else
        button_->setGeometry(w - bw - 1, 1, bw, h - 2);
}

void TFtCombo::updateParts() {
    update();
    display_->update();
    button_->update();
}

int TFtCombo::listHeight() const {
    // Rows are clamped between 1 and dropDownCount_, plus 8 px for the frame and viewport margins.
    // Example: 20 items, count 8 and item height 14 give 8 x 14 + 8 = 120; an empty list still
    // gets one row.
    const int rows = std::max(1, std::min(list_->count(), dropDownCount_));
    return rows * itemHeight() + 8;
}

bool TFtCombo::listVisible() const {
    return list_->isVisible();
}

bool TFtCombo::comboFocused() const {
    return hasFocus() || edit_->hasFocus();
}

bool TFtCombo::isActive() const {
    return hover_ || comboFocused();
}

void TFtCombo::DropDown() {
    // Typed text highlights a case-insensitive match and replaces the edit's text with the item's
    // own spelling; empty text clears the highlight.
    if (!text_.isEmpty()) {
        const int n = list_->count();
        int found = -1;
        for (int k = 1; k <= n && found < 0; ++k) {
            const int row = k % n;  // from the second item round to the first
            if (list_->item(row)->text().compare(text_, Qt::CaseInsensitive) == 0) found = row;
        }
        list_->setCurrentRow(found);
        if (found >= 0) {
            edit_->setText(list_->item(found)->text());
            if (edit_->isVisible()) edit_->selectAll();
        }
    } else {
        list_->setCurrentRow(-1);
    }
    if (list_->currentItem()) list_->scrollToItem(list_->currentItem());
    // The list opens 2 px above the combo's bottom edge; placeDropDown also receives the combo's
    // global top.
    const QPoint at = mapToGlobal(QPoint(0, height() - 2));
    list_->resize(dropDownWidth_ > 0 ? dropDownWidth_ : width(), listHeight());
    placeDropDown(*list_, *this, at, mapToGlobal(QPoint(0, 0)).y());
    list_->show();
    list_->raise();
    // The cancel filter is installed only once per opening, tracked by filterInstalled_.
    if (!filterInstalled_) {
        auto* f = new CancelFilter(this, [this](QWidget* target) {
            CloseUp();
            // Focus moves only when lostFocusAtCancel_ is set and a widget was pressed: to that
            // widget if it takes focus, else to its parent.
            if (lostFocusAtCancel_ && target) {
                QWidget* to =
                    target->focusPolicy() != Qt::NoFocus ? target : target->parentWidget();
                if (to) to->setFocus(Qt::MouseFocusReason);
            }
        });
        // The name lets CloseUp find this filter among the combo's children.
        f->setObjectName("ftComboCancel");
        qApp->installEventFilter(f);
        filterInstalled_ = true;
    }
    updateParts();
    if (onDropDown) onDropDown(this);
}

void TFtCombo::CloseUp() {
    if (filterInstalled_) {
        // deleteLater is needed because CloseUp can run from inside this filter's own eventFilter.
        // Clearing the name keeps a later findChild from returning a filter that is awaiting
        // deletion.
        if (auto* f = findChild<QObject*>("ftComboCancel", Qt::FindDirectChildrenOnly)) {
            qApp->removeEventFilter(f);
            f->deleteLater();
            f->setObjectName(QString());
        }
        filterInstalled_ = false;
    }
    // A mouse grab held by the combo or any of its parts, the list included, is released before
    // hiding.
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && (isWithin(grabber, this)))
        grabber->releaseMouse();
    list_->hide();
    updateParts();
}

void TFtCombo::SelectListItem(QWidget* sender) {
    const int i = list_->currentRow();
    // With no highlighted row, nothing changes.
    if (i < 0) return;
    edit_->setText(list_->item(i)->text());
    edit_->selectAll();
    display_->update();
    // A null sender (arrow keys) copies the item without closing the list; a widget sender also
    // closes it.
    if (sender) CloseUp();
    if (onClick) onClick(this);
}

void TFtCombo::DisplayMouseDown() {
    if (!edit_->isVisible()) ButtonMouseDown(display_);
}

void TFtCombo::ButtonMouseDown(QWidget*) {
    // A second press on an open list closes it.
    if (list_->isVisible()) {
        CloseUp();
        display_->update();
        return;
    }
    if (style_ == TFtComboStyle::tcsDropDownList) {
        // Focus is taken first, so keys reach handleKeyDown while the list is open.
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    } else if (!edit_->hasFocus()) {
        edit_->setFocus(Qt::MouseFocusReason);
    }
    display_->update();
    DropDown();
}

void TFtCombo::ButtonMouseUp() {
    // The list never takes the focus from the edit: keys keep working on the combo.
}

bool TFtCombo::handleKeyDown(QKeyEvent* e) {
    int key = e->key();
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool open = list_->isVisible();
    // While the list is open, Right and Left act as Down and Up.
    if (open && mods == Qt::NoModifier) {
        if (key == Qt::Key_Right)
            key = Qt::Key_Down;
        else if (key == Qt::Key_Left)
            key = Qt::Key_Up;
    }
    // Alt+Down, Alt+Up or F4 open or close the list, except in simple style.
    const bool closeOrOpen =
        style_ != TFtComboStyle::tcsSimple &&
        (((key == Qt::Key_Down || key == Qt::Key_Up) && mods == Qt::AltModifier) ||
         (key == Qt::Key_F4 && mods == Qt::NoModifier));
    auto enterLike = [this] {
        // An item is chosen only if it differs from the text; otherwise the list just closes, and
        // onClick and onChange do not fire again.
        const int cur = list_->currentRow();
        if (cur >= 0 && list_->item(cur)->text() != text_)
            SelectListItem(list_);
        else
            CloseUp();
    };
    if (closeOrOpen) {
        if (open)
            enterLike();
        else
            DropDown();
        return true;
    }
    // Simple style consumes F4.
    if (style_ == TFtComboStyle::tcsSimple && key == Qt::Key_F4) return true;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Return with the list closed is left for others to handle.
        if (!open) return false;
        enterLike();
        return true;
    }
    if (mods == Qt::NoModifier && (key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
                                   key == Qt::Key_Home || key == Qt::Key_End)) {
        const int n = list_->count();
        if (n == 0) return true;
        int cur = list_->currentRow();
        // A page is one less than the visible rows, and at least 1. Example: 50 items and count 8
        // give page 7, so PageDown moves row 10 to 17, and with no current row it goes to 7.
        const int page = std::max(1, std::min(n, dropDownCount_) - 1);
        switch (key) {
            case Qt::Key_PageUp:
                cur = std::max(0, cur - page);
                break;
            case Qt::Key_PageDown:
                cur = std::min(n - 1, std::max(cur, 0) + page);
                break;
            case Qt::Key_Home:
                cur = 0;
                break;
            default:
                cur = n - 1;
                break;
        }
        list_->setCurrentRow(cur);  // moves the selection without taking it
        return true;
    }
    if ((key == Qt::Key_Down || key == Qt::Key_Up) &&
        (mods == Qt::NoModifier || mods == Qt::ControlModifier)) {
        const int cur = list_->currentRow();
        const int next = key == Qt::Key_Down ? cur + 1 : cur - 1;
        // Up with no current row does nothing; Down with none selects row 0. The item is copied
        // into the edit without closing the list.
        if (next >= 0 && next < list_->count() && (cur >= 0 || key == Qt::Key_Down)) {
            list_->setCurrentRow(next);
            list_->scrollToItem(list_->item(next));
            SelectListItem(nullptr);
        }
        return true;
    }
    return false;
}

void TFtCombo::handleKeyChar(QKeyEvent* e) {
    if (!list_->isVisible()) return;
    const QString t = e->text();
    // A printable key jumps the open list, and the character still goes on to the edit.
    if (!t.isEmpty() && t[0].isPrint()) list_->selectByChar(t[0]);
}

bool TFtCombo::eventFilter(QObject* watched, QEvent* e) {
    if (watched == edit_) {
        switch (e->type()) {
            case QEvent::KeyPress: {
                auto* k = static_cast<QKeyEvent*>(e);
                if (handleKeyDown(k)) return true;
                handleKeyChar(k);
                break;
            }
            case QEvent::FocusIn: {
                const auto reason = static_cast<QFocusEvent*>(e)->reason();
                // The text is selected on focus-in, except when focus returns from window
                // activation or a popup, which keeps the user's selection.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                    edit_->selectAll();
                updateParts();
                break;
            }
            case QEvent::FocusOut:
                // The edit losing focus closes the list.
                CloseUp();
                break;
            default:
                break;
        }
    }
    // The base result is returned, so events not consumed above still reach the edit.
    return QWidget::eventFilter(watched, e);
}

void TFtCombo::keyPressEvent(QKeyEvent* e) {
    // Only the list-only style has the focus on the combo itself.
    if (handleKeyDown(e)) return;
    handleKeyChar(e);
    QWidget::keyPressEvent(e);
}

void TFtCombo::focusInEvent(QFocusEvent* e) {
    updateParts();
    QWidget::focusInEvent(e);
}

void TFtCombo::focusOutEvent(QFocusEvent* e) {
    CloseUp();
    QWidget::focusOutEvent(e);
}

void TFtCombo::enterEvent(QEnterEvent* e) {
    hover_ = true;
    updateParts();
    QWidget::enterEvent(e);
}

void TFtCombo::leaveEvent(QEvent* e) {
    hover_ = false;
    updateParts();
    QWidget::leaveEvent(e);
}

void TFtCombo::changeEvent(QEvent* e) {
    switch (e->type()) {
        case QEvent::EnabledChange:
            CloseUp();
            break;
        case QEvent::ActivationChange:
            // Deactivation closes the list, unless the list itself is now the active window.
            if (!isActiveWindow() && QApplication::activeWindow() != list_) CloseUp();
            break;
        case QEvent::FontChange: {
            edit_->setFont(font());
            list_->setFont(font());
            // The items are rebuilt so the uniform rows are measured again at the new font height.
            rebuildList(Items());
            break;
        }
        default:
            break;
    }
    QWidget::changeEvent(e);
}

void TFtCombo::hideEvent(QHideEvent* e) {
    CloseUp();
    QWidget::hideEvent(e);
}

void TFtCombo::resizeEvent(QResizeEvent*) {
    // A resize only lays the parts out again; the base handler is not called.
    layoutParts();
}

void TFtCombo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const int w = width(), h = height();
    p.fillRect(rect(), color_);
    // Outer frame: a lowered bevel from the border colour.
    if (!ctl3D_) {
        p.setPen(pal.color(QPalette::WindowText));
        p.drawRect(0, 0, w - 1, h - 1);
    } else {
        // With ctl3D, a darker top-left and a lighter bottom-right draw a lowered bevel.
        p.setPen(shifted(borderColor_, -96));
        p.drawLine(0, 0, w - 1, 0);
        p.drawLine(0, 0, 0, h - 1);
        p.setPen(shifted(borderColor_, 96));
        p.drawLine(0, h - 1, w - 1, h - 1);
        p.drawLine(w - 1, 0, w - 1, h - 1);
    }
    // Inner frame and separator: lit only while active.
    const QColor inner = ctl3D_ && isActive() ? borderColor_ : color_;
    p.setPen(inner);
    p.drawRect(1, 1, w - 3, h - 3);
    if (buttonWidth_ > 0) {
        // The separator runs one pixel left of the button.
        const int x = button_->x() - 1;
        if (ctl3D_) {
            p.drawLine(x, 2, x, h - 3);
        } else {
            p.setPen(pal.color(QPalette::Button));
            p.drawLine(x, 1, x, h - 2);
        }
    }
}

}  // namespace ravelo
