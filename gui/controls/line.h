#pragma once
// A separator line: draws one straight line between two corners of its bounds. The end points
// X1, Y1, X2, Y2 are in the parent's coordinates and follow the bounds; setting one moves the
// bounds and decides the start corner.
#include <QPen>
#include <QWidget>

#include "core/edit/line_geometry.h"

namespace ravelo {

class TLine : public QWidget {
    Q_OBJECT
  public:
    explicit TLine(QWidget* parent = nullptr);

    const QPen& Pen() const { return pen_; }
    void setPen(const QPen& pen);

    LineStart StartPos() const { return start_; }
    // Only repaints; the end points follow at the next change of the bounds.
    void setStartPos(LineStart s);

    int X1() const { return points().x1; }
    int Y1() const { return points().y1; }
    int X2() const { return points().x2; }
    int Y2() const { return points().y2; }
    void setX1(int v);
    void setY1(int v);
    void setX2(int v);
    void setY2(int v);

    // Sets the bounds (left, top, width, height) and derives the end points from them.
    void setBounds(int left, int top, int width, int height);

    // The segment painted for the present size and pen.
    LineSegment segment() const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    // The end points, derived again whenever the bounds have changed since they were set.
    const LinePoints& points() const;
    void setPoints(const LinePoints& p);
    // Moves one end-point coordinate, the other three staying where they are.
    void setCoordinate(int LinePoints::*coordinate, int v);

    QPen pen_;
    LineStart start_ = LineStart::LeftTop;
    mutable LinePoints points_;
    mutable LineBounds derivedFor_{-1, -1, -1, -1};
};

}  // namespace ravelo
