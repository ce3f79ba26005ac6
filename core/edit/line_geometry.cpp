/*
 * Converts between the line control's bounding box, its two end points and the corner the line
 * starts from, and works out the segment painted inside the box for a pen width.
 * linePointsFromBounds goes one way; lineStartFromPoints and lineBoundsFromPoints go back. Points
 * built from bounds with positive width and height give the same corner and bounds back.
 */
#include "core/edit/line_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace ravelo {

LinePoints linePointsFromBounds(const LineBounds& b, LineStart start) {
    LinePoints p;
    const bool fromRight = start == LineStart::RightBottom || start == LineStart::RightTop;
    const bool fromBottom = start == LineStart::LeftBottom || start == LineStart::RightBottom;
    p.x1 = fromRight ? b.left + b.width : b.left;
    p.x2 = fromRight ? b.left : b.left + b.width;
    p.y1 = fromBottom ? b.top + b.height : b.top;
    p.y2 = fromBottom ? b.top : b.top + b.height;
    return p;
}

LineStart lineStartFromPoints(const LinePoints& p) {
    // Equal x or equal y falls to a left or top corner: points (5,5) to (5,9) give LeftTop. So a
    // zero-width RightTop line comes back as a left corner.
    if (p.x2 >= p.x1) return p.y2 >= p.y1 ? LineStart::LeftTop : LineStart::LeftBottom;
    return p.y2 < p.y1 ? LineStart::RightBottom : LineStart::RightTop;
}

LineBounds lineBoundsFromPoints(const LinePoints& p) {
    return {std::min(p.x1, p.x2), std::min(p.y1, p.y2), std::abs(p.x2 - p.x1),
            std::abs(p.y2 - p.y1)};
}

LineSegment lineSegment(int width, int height, int penWidth, LineStart start) {
    const int half = penWidth / 2;
    // End points are pulled in by the pen width: width 50 with pen 3 gives x from 1 to 48.
    const int far = height - penWidth + 1;
    LineSegment s;
    s.x1 = half;
    s.x2 = width - penWidth + 1;
    // The two right-hand corners draw the same diagonals as their left-hand partners.
    const bool down = start == LineStart::LeftTop || start == LineStart::RightBottom;
    // LeftTop and RightBottom run from half down to far; the other two corners run from far up to
    // half.
    s.y1 = down ? half : far;
    s.y2 = down ? far : half;
    return s;
}

}  // namespace ravelo
