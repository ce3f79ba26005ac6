#include "core/model/floor_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/model/project.h"

namespace ravelo {
namespace {

// The columns the rules, the take-off and the pages read by what they hold, as the grids lay them
// out: each is the column whose caption heads it on the page, in the housing and in the offices
// table (-1 and no caption where the table has none).
TEST(FloorColumns, EachNamedColumnIsTheOneItsCaptionHeads) {
    struct Column {
        int col;  // floorCols(use).<field>
        int expected;
        const char* caption;
    };
    struct Case {
        const char* field;
        Column housing;
        Column offices;
    };
    const FloorCols& h = floorCols(UseJutaku);
    const FloorCols& o = floorCols(UseJimusho);
    const Case cases[] = {
        {"floor", {h.floor, 0, "階"}, {o.floor, 0, "階"}},
        {"storeyHeight", {h.storeyHeight, 1, "階高;[m]"}, {o.storeyHeight, 1, "階高;[m]"}},
        {"ceilingHeight", {h.ceilingHeight, -1, nullptr}, {o.ceilingHeight, 2, "天井;[m]"}},
        {"type[0]", {h.type[0], 2, "用途-1"}, {o.type[0], 3, "用途-1"}},
        {"count[0]", {h.count[0], 3, "戸数;室数"}, {o.count[0], 4, "室数"}},
        {"area[0]", {h.area[0], 4, "面積計;1 [m2]"}, {o.area[0], 5, "面積計;1 [m2]"}},
        {"type[1]", {h.type[1], 5, "用途-2"}, {o.type[1], 6, "用途-2"}},
        {"count[1]", {h.count[1], 6, "戸数;室数"}, {o.count[1], 7, "室数"}},
        {"area[1]", {h.area[1], 7, "面積計;2 [m2]"}, {o.area[1], 8, "面積計;2 [m2]"}},
        {"type[2]", {h.type[2], 8, "用途-3"}, {o.type[2], 9, "用途-3"}},
        {"count[2]", {h.count[2], 9, "戸数;室数"}, {o.count[2], 10, "室数"}},
        {"area[2]", {h.area[2], 10, "面積計;3 [m2]"}, {o.area[2], 11, "面積計;3 [m2]"}},
        {"common", {h.common, 11, "共用部;[m2]"}, {o.common, 12, "共用(ﾛｰｶ,;ﾎｰﾙ,ﾄｲﾚ,)"}},
        {"plant", {h.plant, -1, nullptr}, {o.plant, 13, "機械室･;倉庫･PS"}},
        {"stairs", {h.stairs, -1, nullptr}, {o.stairs, 14, "階段;[m2]"}},
        {"outside", {h.outside, 12, "外廊下 等;(法面積外)"}, {o.outside, 15, "算入外;床面積"}},
        {"total", {h.total, 13, "階 面積;合計[m2]"}, {o.total, 16, "床面積;合計[m2]"}},
    };
    for (const Case& c : cases) {
        for (const auto& [use, column] :
             {std::pair{UseJutaku, c.housing}, {UseJimusho, c.offices}}) {
            SCOPED_TRACE(std::string(c.field) + (use == UseJutaku ? " of housing" : " of offices"));
            EXPECT_EQ(column.col, column.expected);
            if (!column.caption) continue;
            const FloorColumn* shown = floorColumn(use, column.col);
            ASSERT_NE(shown, nullptr);
            EXPECT_STREQ(shown->caption, column.caption);
        }
    }
    // Any other use reads the housing table, as the project's floor grid is chosen.
    EXPECT_EQ(&floorCols(5), &h);
}

}  // namespace
}  // namespace ravelo
