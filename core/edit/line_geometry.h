#pragma once
// The separator line control's geometry: its bounds, the corner it starts from, the two end points
// in the parent's coordinates, and the segment it paints inside its bounds.
namespace ravelo {

enum class LineStart { LeftTop, LeftBottom, RightBottom, RightTop };

struct LineBounds {
    int left = 0, top = 0, width = 50, height = 50;
    bool operator==(const LineBounds&) const = default;
};

struct LinePoints {
    int x1 = 0, y1 = 0, x2 = 50, y2 = 50;
    bool operator==(const LinePoints&) const = default;
};

struct LineSegment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const LineSegment&) const = default;
};

// End points that follow new bounds for the given start corner.
LinePoints linePointsFromBounds(const LineBounds& b, LineStart start);
// Start corner and bounds derived from four end points.
LineStart lineStartFromPoints(const LinePoints& p);
LineBounds lineBoundsFromPoints(const LinePoints& p);
// The segment painted inside bounds of width x height with a pen of penWidth pixels.
LineSegment lineSegment(int width, int height, int penWidth, LineStart start);

}  // namespace ravelo
