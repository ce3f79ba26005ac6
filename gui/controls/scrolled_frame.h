#pragma once
// The frame that fills a window of a designed size (the main window) and holds its contents. The
// contents are laid out at no less than the size they have when the window has its designed size:
// in a window that is smaller (on a screen too small for it) they keep that size and layout, and
// scroll bars at the frame's right and bottom edges bring the rest into view, as do the mouse
// wheel and the keyboard focus. In a window of the designed size or larger the contents take the
// frame's whole size and no scroll bar shows.
#include <QSize>
#include <QWidget>

class QScrollBar;

namespace ravelo {

class ScrolledFrame : public QWidget {
    Q_OBJECT
  public:
    explicit ScrolledFrame(QWidget* parent = nullptr);

    // Puts `contents` into the frame; the frame takes it over.
    void setContents(QWidget* contents);
    QWidget* contents() const { return contents_; }
    // The designed size of the window the frame fills (its bars above and below included).
    void setWindowDesignSize(const QSize& size);
    QScrollBar* horizontalBar() const { return across_; }
    QScrollBar* verticalBar() const { return down_; }
    // Scrolls the least that brings `w`, a widget of the contents, whole into view (as much of it
    // as the view holds, from its top left).
    void ensureVisible(const QWidget* w);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    // The size the contents are laid out at, at least.
    QSize designedSize() const;
    void place();
    void scrollContents();

    QWidget* view_ = nullptr;  // the part of the frame the contents show in
    QWidget* contents_ = nullptr;
    QScrollBar* across_ = nullptr;
    QScrollBar* down_ = nullptr;
    QSize windowDesign_;
};

}  // namespace ravelo
