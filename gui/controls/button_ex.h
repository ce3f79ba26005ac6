#pragma once
// A push button that the program can draw itself: with an owner-draw style the face (framed or
// plain) is painted first and then handed to onDrawButton, which paints the content.
#include <QPushButton>
#include <functional>

class QPainter;

namespace ravelo {

enum class TButtonExStyle { bsStandard, bsOwnerDraw, bsOwnerDrawWithFrame };

// The owner-draw state of one paint.
struct TOwnerDrawState {
    bool selected = false;  // pressed
    bool focused = false;
    bool disabled = false;
    bool isDefault = false;
};

class TButtonEx : public QPushButton {
    Q_OBJECT
  public:
    explicit TButtonEx(QWidget* parent = nullptr);

    // The style property keeps its historical spelling.
    TButtonExStyle Sytle() const { return sytle_; }
    void setSytle(TButtonExStyle s);

    // Values 1 to 8 also set the caption ("OK", "ｷｬﾝｾﾙ", ...) unless the form is loading. A
    // click on a button with a modal result closes its dialog with that result.
    int ModalResult() const { return modalResult_; }
    void setModalResult(int r);
    // While a form loads its stored values the caption stays as stored.
    void setLoading(bool on) { loading_ = on; }

    // Paints the content into rect (the face is already drawn) on the painter of this paint.
    std::function<void(TButtonEx* control, QPainter& canvas, const QRect& rect,
                       TOwnerDrawState state)>
        onDrawButton;

    // The caption with "\r\n" line breaks as plain line breaks.
    QString captionText() const;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    TButtonExStyle sytle_ = TButtonExStyle::bsStandard;
    int modalResult_ = 0;
    bool loading_ = false;
};

}  // namespace ravelo
