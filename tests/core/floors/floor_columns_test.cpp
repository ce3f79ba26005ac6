#include "core/model/floor_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "core/model/project.h"

namespace ravelo {
namespace {

// The columns the rules, the take-off and the pages read by what they hold, as the grids lay them
// out: each is the column whose caption heads it on the page.
TEST(FloorColumns, EachNamedColumnIsTheOneItsCaptionHeads) {
    struct Case {
        int use;
        int col;  // floorCols(use).<field>
        int expected;
        const char* caption;
    };
    const FloorCols& h = floorCols(UseJutaku);
    const FloorCols& o = floorCols(UseJimusho);
    const Case cases[] = {
        {UseJutaku, h.floor, 0, "階"},
        {UseJutaku, h.storeyHeight, 1, "階高;[m]"},
        {UseJutaku, h.type[0], 2, "用途-1"},
        {UseJutaku, h.count[0], 3, "戸数;室数"},
        {UseJutaku, h.area[0], 4, "面積計;1 [m2]"},
        {UseJutaku, h.type[1], 5, "用途-2"},
        {UseJutaku, h.area[1], 7, "面積計;2 [m2]"},
        {UseJutaku, h.type[2], 8, "用途-3"},
        {UseJutaku, h.count[2], 9, "戸数;室数"},
        {UseJutaku, h.area[2], 10, "面積計;3 [m2]"},
        {UseJutaku, h.common, 11, "共用部;[m2]"},
        {UseJutaku, h.outside, 12, "外廊下 等;(法面積外)"},
        {UseJutaku, h.total, 13, "階 面積;合計[m2]"},
        {UseJimusho, o.floor, 0, "階"},
        {UseJimusho, o.storeyHeight, 1, "階高;[m]"},
        {UseJimusho, o.ceilingHeight, 2, "天井;[m]"},
        {UseJimusho, o.type[0], 3, "用途-1"},
        {UseJimusho, o.count[0], 4, "室数"},
        {UseJimusho, o.area[0], 5, "面積計;1 [m2]"},
        {UseJimusho, o.type[1], 6, "用途-2"},
        {UseJimusho, o.count[1], 7, "室数"},
        {UseJimusho, o.area[1], 8, "面積計;2 [m2]"},
        {UseJimusho, o.type[2], 9, "用途-3"},
        {UseJimusho, o.count[2], 10, "室数"},
        {UseJimusho, o.area[2], 11, "面積計;3 [m2]"},
        {UseJimusho, o.common, 12, "共用(ﾛｰｶ,;ﾎｰﾙ,ﾄｲﾚ,)"},
        {UseJimusho, o.plant, 13, "機械室･;倉庫･PS"},
        {UseJimusho, o.stairs, 14, "階段;[m2]"},
        {UseJimusho, o.outside, 15, "算入外;床面積"},
        {UseJimusho, o.total, 16, "床面積;合計[m2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.col, c.expected);
        const FloorColumn* column = floorColumn(c.use, c.col);
        ASSERT_NE(column, nullptr);
        EXPECT_STREQ(column->caption, c.caption);
    }
    // Housing has no ceiling, plant or stairs column; any other use reads the housing table, as
    // the project's floor grid is chosen.
    EXPECT_EQ(h.ceilingHeight, -1);
    EXPECT_EQ(h.plant, -1);
    EXPECT_EQ(h.stairs, -1);
    EXPECT_EQ(&floorCols(5), &h);
}

}  // namespace
}  // namespace ravelo
