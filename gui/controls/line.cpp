/*
 * Keeps a line widget's end points and its bounds in step. The bounds are the widget geometry.
 * points() derives the end points from them lazily and caches them with the bounds they came from
 * (derivedFor_), so any geometry change made from outside makes the next read derive them again.
 * Setting an end point works the other way: setPoints takes the start corner and bounds from the
 * points and stores both. Painting uses only the size, the pen width and the start corner.
 */
#include "gui/controls/line.h"

#include <QPainter>

namespace ravelo {

TLine::TLine(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    pen_ = QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap);
    resize(50, 50);
}

void TLine::setPen(const QPen& pen) {
    pen_ = pen;
    update();
}

void TLine::setStartPos(LineStart s) {
    if (s == start_) return;
    start_ = s;
    update();
}

void TLine::setBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    derivedFor_ = {-1, -1, -1, -1};  // setting the bounds always derives the end points
    update();
}

const LinePoints& TLine::points() const {
    const LineBounds now{x(), y(), width(), height()};
    // Points are derived again only when x, y, width or height differ from the bounds they were
    // last derived for.
    if (!(now == derivedFor_)) {
        points_ = linePointsFromBounds(now, start_);
        derivedFor_ = now;
    }
    return points_;
}

void TLine::setPoints(const LinePoints& p) {
    // Comparing through points() brings the cache up to date first, so an unchanged set of points
    // returns without moving anything.
    if (p == points()) return;
    start_ = lineStartFromPoints(p);
    const LineBounds b = lineBoundsFromPoints(p);
    setGeometry(b.left, b.top, b.width, b.height);
    points_ = p;
    // The new bounds are recorded as derived-for, so the next points() keeps the given points
    // instead of deriving others from the bounds.
    derivedFor_ = b;
    update();
}

void TLine::setCoordinate(int LinePoints::*coordinate, int v) {
    LinePoints p = points();
    p.*coordinate = v;
    setPoints(p);
}

void TLine::setX1(int v) {
    setCoordinate(&LinePoints::x1, v);
}
void TLine::setY1(int v) {
    setCoordinate(&LinePoints::y1, v);
}
void TLine::setX2(int v) {
    setCoordinate(&LinePoints::x2, v);
}
void TLine::setY2(int v) {
    setCoordinate(&LinePoints::y2, v);
}

LineSegment TLine::segment() const {
    return lineSegment(width(), height(), pen_.width(), start_);
}

void TLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(pen_);
    const LineSegment s = segment();
    p.drawLine(s.x1, s.y1, s.x2, s.y2);
}

}  // namespace ravelo
