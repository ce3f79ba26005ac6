#include "core/edit/line_geometry.h"

#include <gtest/gtest.h>

namespace ravelo {
namespace {

TEST(LineGeometry, PaintedSegmentKeepsThePenInsideTheBounds) {
    // A 200 x 1 separator with a 2-pixel pen.
    EXPECT_EQ(lineSegment(200, 1, 2, LineStart::LeftTop), (LineSegment{1, 1, 199, 0}));
    // The right-hand corners draw the diagonals of their left-hand partners.
    EXPECT_EQ(lineSegment(50, 50, 1, LineStart::RightBottom),
              lineSegment(50, 50, 1, LineStart::LeftTop));
    EXPECT_EQ(lineSegment(50, 50, 1, LineStart::RightTop),
              lineSegment(50, 50, 1, LineStart::LeftBottom));
    EXPECT_EQ(lineSegment(50, 50, 3, LineStart::LeftBottom), (LineSegment{1, 48, 48, 1}));
}

TEST(LineGeometry, EndPointsFollowTheBoundsFromTheStartCorner) {
    const LineBounds b{10, 20, 100, 5};
    EXPECT_EQ(linePointsFromBounds(b, LineStart::LeftTop), (LinePoints{10, 20, 110, 25}));
    EXPECT_EQ(linePointsFromBounds(b, LineStart::LeftBottom), (LinePoints{10, 25, 110, 20}));
    EXPECT_EQ(linePointsFromBounds(b, LineStart::RightBottom), (LinePoints{110, 25, 10, 20}));
    EXPECT_EQ(linePointsFromBounds(b, LineStart::RightTop), (LinePoints{110, 20, 10, 25}));
}

TEST(LineGeometry, EndPointsDecideStartCornerAndBounds) {
    // Moving X2 left of X1 turns the line into a right-hand start and moves the left edge to X2.
    LinePoints p{10, 20, 110, 25};
    p.x2 = 4;
    EXPECT_EQ(lineStartFromPoints(p), LineStart::RightTop);
    EXPECT_EQ(lineBoundsFromPoints(p), (LineBounds{4, 20, 6, 5}));
    p.y2 = 0;
    EXPECT_EQ(lineStartFromPoints(p), LineStart::RightBottom);
    EXPECT_EQ(lineStartFromPoints({0, 5, 9, 0}), LineStart::LeftBottom);
    EXPECT_EQ(lineStartFromPoints({0, 0, 0, 0}), LineStart::LeftTop);
    // Round trip: bounds and start corner give back the same end points.
    for (const LinePoints q : {LinePoints{3, 4, 30, 40}, LinePoints{30, 40, 3, 4},
                               LinePoints{30, 4, 3, 40}, LinePoints{3, 40, 30, 4}})
        EXPECT_EQ(linePointsFromBounds(lineBoundsFromPoints(q), lineStartFromPoints(q)), q);
}

}  // namespace
}  // namespace ravelo
