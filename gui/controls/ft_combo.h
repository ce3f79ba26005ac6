#pragma once
// The flat combo box: a panel that draws a thin frame which lights up only while the mouse is over
// it or it has the focus, a borderless edit for the text, a small drop button, a display area for
// the list-only style and a pop-up list of its own.
#include <QColor>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace ravelo {

class TFtCombo;

enum class TFtComboStyle { tcsDropDown, tcsDropDownList, tcsSimple };

// The edit part.
class TFtComboText : public QLineEdit {
    Q_OBJECT
  public:
    explicit TFtComboText(TFtCombo* combo);
};

// The drop button.
class TFtComboDropDown : public QWidget {
    Q_OBJECT
  public:
    explicit TFtComboDropDown(TFtCombo* combo);
    bool isDown() const { return down_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    TFtCombo* combo_;
    bool down_ = false;
};

// The display area behind the edit; shows the text in the list-only style.
class TFtComboDisplay : public QWidget {
    Q_OBJECT
  public:
    explicit TFtComboDisplay(TFtCombo* combo);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

  private:
    TFtCombo* combo_;
};

// The pop-up list: a top-level window that never takes the focus; the mouse tracks over its
// items and a release takes the item under it.
class TPopListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit TPopListBox(TFtCombo* combo);
    // Selects the next item (after the current one, wrapping) that starts with ch.
    void selectByChar(QChar ch);

  protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent*) override {}

  private:
    TFtCombo* combo_;
};

class TFtCombo : public QWidget {
    Q_OBJECT
  public:
    explicit TFtCombo(QWidget* parent = nullptr);
    ~TFtCombo() override;

    // Items (assigning copies them).
    QStringList Items() const;
    void setItems(const QStringList& items);

    TFtComboStyle Style() const { return style_; }
    void setStyle(TFtComboStyle s);

    // ItemIndex: -1 when no item is selected. Assigning a valid index shows that item (onChange
    // fires when the text changes, onClick does not); assigning -1 keeps the shown text.
    int ItemIndex() const;
    void setItemIndex(int i);

    // Text: the combo's text, mirrored into the edit; assigning fires onChange when it changes.
    QString Text() const { return text_; }
    void setText(const QString& s);

    void setBorderColor(const QColor& c) {
        borderColor_ = c;
        update();
    }
    QColor borderColor() const { return borderColor_; }
    void setColor(const QColor& c);
    QColor color() const { return color_; }
    void setFocusedChangeColor(bool on) {
        focusedChangeColor_ = on;
        updateParts();
    }
    void setLostFocusAtCancel(bool on) { lostFocusAtCancel_ = on; }
    void setDropDownCount(int n);
    int dropDownCount() const { return dropDownCount_; }
    void setDropDownWidth(int w);
    void setMaxLength(int n);
    void setPasswordChar(QChar c);
    void setReadonly(bool on);
    void setSorted(bool on);
    void setTabStop(bool on);
    bool tabStop() const { return tabStop_; }
    void setCtl3D(bool on);

    int GetButtonWidth() const { return buttonWidth_; }
    // Opens the list at the text's item.
    virtual void DropDown();
    void CloseUp();
    bool listVisible() const;
    // The list's height for the present items and font, and the height of each of its items.
    int listHeight() const;
    int itemHeight() const;

    TFtComboText* TextEdit() const { return edit_; }
    TFtComboDropDown* DropButton() const { return button_; }
    TFtComboDisplay* DisplayBox() const { return display_; }
    TPopListBox* PopList() const { return list_; }

    // The edit's text changed (by the user or by code).
    std::function<void(TFtCombo*)> onChange;
    // An item was taken from the list.
    std::function<void(TFtCombo*)> onClick;
    // The list was opened.
    std::function<void(TFtCombo*)> onDropDown;

    // Whether the frame is lit (mouse over it, or the focus in it).
    bool isActive() const;
    bool comboFocused() const;

    QSize sizeHint() const override { return {121, 18}; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void changeEvent(QEvent*) override;
    void hideEvent(QHideEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A press on the display area (acts as a press on the button when the edit is hidden), a
    // press on the drop button (toggles the list), a release on it.
    virtual void DisplayMouseDown();
    virtual void ButtonMouseDown(QWidget* sender);
    virtual void ButtonMouseUp();
    // Takes the list's item; a sender (the list) also closes the list.
    void SelectListItem(QWidget* sender);

  private:
    friend class TFtComboDropDown;
    friend class TFtComboDisplay;
    friend class TPopListBox;

    // Keys of the edit, or of the combo itself in the list-only style; true when consumed.
    bool handleKeyDown(QKeyEvent* e);
    void handleKeyChar(QKeyEvent* e);
    void editTextChanged(const QString& t);
    void layoutParts();
    void updateParts();
    void applyFocusPolicy();
    void rebuildList(const QStringList& items);

    TFtComboText* edit_;
    TFtComboDropDown* button_;
    TFtComboDisplay* display_;
    TPopListBox* list_;

    TFtComboStyle style_ = TFtComboStyle::tcsDropDown;
    QString text_;
    QColor borderColor_;
    QColor color_;
    bool focusedChangeColor_ = true;
    bool lostFocusAtCancel_ = false;
    bool ctl3D_ = true;
    bool sorted_ = false;
    bool tabStop_ = true;
    bool hover_ = false;
    bool filterInstalled_ = false;
    int dropDownCount_ = 8;
    int dropDownWidth_ = 0;
    int buttonWidth_ = 12;
};

}  // namespace ravelo
