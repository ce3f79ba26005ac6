#pragma once
// The numeric entry field: a self-drawn control with its own caret that always enters at the right
// end, shows the number grouped with fixed zeros and marks, and keeps the plain number as Text.
// The decisions (what a key, a paste or an assignment does) are the core's NumEditModel.
#include <QColor>
#include <QWidget>
#include <functional>
#include <string>

#include "core/edit/num_edit_model.h"

namespace ravelo {

class TSaNumEdit : public QWidget {
    Q_OBJECT
  public:
    enum class BorderStyle { None, Single };
    enum Option {
        eoMinusOnly = 0x01,
        eoArrowUp = 0x02,
        eoArrowDown = 0x04,
        eoAutoWidthSize = 0x08,
        eoORInputStop = 0x10,
    };

    explicit TSaNumEdit(QWidget* parent = nullptr);

    // Text: the value text (no grouping, no marks). Assigning raises no onChange.
    QString Text() const { return QString::fromStdString(model_.text()); }
    void setText(const QString& s);
    QString displayText() const { return QString::fromStdString(model_.displayText()); }
    QString imageText() const { return QString::fromStdString(model_.imageText()); }

    // Settings.
    void setAlignment(NumAlign a);
    void setVertAlignment(NumVAlign a);
    void setArrowFocusMove(bool on) { arrowFocusMove_ = on; }
    void setAutoSelect(bool on) { autoSelect_ = on; }
    void setAutoSize(bool on);
    void setBorderStyle(BorderStyle s);
    void setMargins(int left, int top, int right, int bottom);  // negative values refused
    void setColor(const QColor& c);
    void setDisabledColor(const QColor& c);
    void setComma(bool on);
    void setDecimalFixed(bool on);
    void setDecimalLength(int n);
    void setEnterFocusMove(bool on) { model_.setEnterFocusMove(on); }
    void setErrorBeep(bool on) { errorBeep_ = on; }
    void setHideSelection(bool on) { hideSelection_ = on; }
    void setImageCopy(bool on) { model_.setImageCopy(on); }
    void setIntegerFixed(bool on);
    void setIntegerLength(int n);
    void setLeftMark(const QString& s);
    void setRightMark(const QString& s);
    void setMinus(bool on);
    void setOptions(int options);
    void setReadOnly(bool on) { model_.setReadOnly(on); }
    // The largest value typing or pasting may make (-1: none but IntegerLength): a key or paste
    // beyond it is refused with a tip naming it. A value the program assigns is not limited by it.
    // `tooLargeText`, when given, is what the tip of a value beyond it says; with `wholePart` only
    // the whole part is bounded.
    void setMaxValue(std::int64_t max, const QString& tooLargeText = {}, bool wholePart = false) {
        model_.setMaxValue(max, tooLargeText.toStdString(), wholePart);
    }
    // What the tip of a minus refused says (empty: the usual).
    void setMinusText(const QString& text) { model_.setMinusText(text.toStdString()); }
    // Makes the field just wide enough to show `widest` whole with the caret after it, in the
    // font it has now and in every font it gets later (the page's, once the field is placed on
    // it); an empty text leaves the width to the field's owner.
    void setWidestText(const QString& widest);

    NumAlign alignment() const { return geometry_.alignment; }
    bool readOnly() const { return model_.settings().readOnly; }
    bool selected() const { return model_.selected(); }
    int options() const { return options_; }
    QColor color() const { return color_; }
    const NumEditModel& model() const { return model_; }

    void selectAll();
    void deselect();
    void clear();
    void copyToClipboard();
    void cutToClipboard();
    // What the clipboard holds pasted, judged whole as its characters typed would be (blanks and
    // a line break around it aside): refused with the tip its first refused key gets, the value
    // as it was, or taken.
    void pasteFromClipboard();
    // `text` pasted, judged as what the clipboard holds is (the middle button's paste).
    void pasteText(const QString& text);
    // The value from before the last change the user made, whole (the keys typed in a row are one
    // change), and that change again (Ctrl+Z; Ctrl+Shift+Z or Ctrl+Y; or the menu).
    void undo();
    void redo();
    // The value as it stands has been taken by the field's owner: a key, paste, drop or Undo that
    // would take the field beyond its largest value brings it back from now on. (Otherwise the
    // value the field held when it was entered comes back, or the value the program assigned to
    // it since.)
    void valueTaken() { model_.beginEdit(); }

    // The caret's place in widget coordinates (after the typed characters).
    QPoint caretPos() const;
    // Refused keys beep and show a short tip at the field saying why (most desktops sound no
    // beep), in view until the field is left or a few seconds have passed; counted so the
    // program (and its tests) can see them. The keys typed after a key or a paste refused go on
    // with it, refused with the same tip, until a key that types nothing (Backspace, which
    // erases them and nothing more; Enter, Escape, a key that moves), a click or the field left.
    int beepCount() const { return beeps_; }

    // Whether the value is shown whole. A value wider than the field (one the program assigned
    // beyond what the field was sized for) is shown as a fill of "#", never in part, and its
    // tooltip holds the value.
    bool shownWhole() const;

    // Fired after each change made by the user, never by assignment.
    std::function<void(TSaNumEdit*)> onChange;
    // Fired when the user has finished a change, with a value other than the one last finished or
    // assigned: keys typed (and what an input method commits) are an edit in progress until Enter
    // or the field is left (Tab, a click elsewhere); a change made whole (a paste, a drop, Cut,
    // Undo, Redo, the menu's Delete) is finished at once. A rule that follows the value runs here,
    // never on onChange.
    std::function<void(TSaNumEdit*)> onFinished;
    // Finishes the edit in progress now, as leaving the field does (for the field's owner before
    // it reads its values: a copy back, a button that takes no focus).
    void finishEdit();

    QSize sizeHint() const override;
    // A layout never makes the field lower than its figure, a pixel above and below it and its
    // border.
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void inputMethodEvent(QInputMethodEvent*) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery) const override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    // The middle button pastes the system's selection where the platform keeps one, judged as
    // Ctrl+V's paste is.
    void mouseReleaseEvent(QMouseEvent*) override;
    // The usual edit menu (undo, redo, cut, copy, paste, delete, select all); its Paste is the key
    // that pastes.
    void contextMenuEvent(QContextMenuEvent*) override;
    // A text dropped on the field enters it and is pasted as Ctrl+V pastes, judged the same.
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dropEvent(QDropEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;

  private:
    int textWidth(std::string_view s) const;
    int frameWidth() const;
    NumEditGeometry layoutGeometry() const;
    NumEditLayout currentLayout() const;
    // `whole`: a change made whole, which finishes the edit (onFinished).
    void apply(const NumEditResult& r, bool whole = false);
    void refused(NumEditRefusal why);
    // A key typed after one refused, refused with it.
    void refusedAgain();
    // The selected value deleted, as the user does it (the menu's Delete).
    void deleteSelected();
    void adjustHeight();
    void fontChanged();
    void fitWidest();
    void moveFocus(bool next);

    NumEditModel model_;
    NumEditGeometry geometry_;
    BorderStyle border_ = BorderStyle::Single;
    QColor color_;
    QColor disabledColor_;
    bool arrowFocusMove_ = false;
    bool autoSelect_ = true;
    bool autoSize_ = true;
    bool errorBeep_ = true;
    bool hideSelection_ = true;
    int options_ = eoArrowUp | eoArrowDown;
    int caretWidth_ = 1;
    QString widest_;
    int beeps_ = 0;
    std::string finishedText_;  // the value last finished or assigned
};

}  // namespace ravelo
