// What the tables and grids say when a value does not fit reaches the user (a typed value refused
// by a data grid, a damaged file): it is Japanese like the rest of the program.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/model/grid_data.h"
#include "core/tables/data_module.h"
#include "core/tables/table.h"

using namespace ravelo;

TEST(UserMessages, ValuesThatDoNotFitAreToldInJapanese) {
    Table t("DSetUchiPi", breakdownFields(), "No");
    t.createDataSet();
    ASSERT_TRUE(t.appendRecord({Value::integer(1)}));
    t.edit();
    GridData g;
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string message;
    };
    const Case cases[] = {
        {"text into an amount", [&] { t.field("su").setString("x1"); },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'su' の値を変換できません ('x1' は金額ではありません)"},
        {"text into an integer", [&] { t.field("code").setString("7a"); },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'code' の値を変換できません ('7a' は整数ではありません)"},
        {"text into a number", [&] { t.field("bu").setString("abc"); },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'bu' の値を変換できません ('abc' は数値ではありません)"},
        {"a picture into a number",
         [&] {
             t.field("code").setBlob({1, 2});
         },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'code' の値を変換できません (画像は数値ではありません)"},
        {"a number too large for an integer", [&] { t.field("code").setFloat(1e12); },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'code' の値が範囲外です (整数の範囲を超えています)"},
        {"a number too large for an amount", [&] { t.field("su").setFloat(1e18); },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'su' の値が範囲外です (金額の範囲を超えています)"},
        // Typed text: a well-formed number beyond the field's range is out of range, whatever
        // else is not a number of the field's kind.
        {"a typed integer too large", [&] { t.field("code").setString("99999999999"); },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'code' の値が範囲外です ('99999999999' は整数の範囲を超えています)"},
        {"a typed integer too small", [&] { t.field("code").setString("-3e10"); },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'code' の値が範囲外です ('-3e10' は整数の範囲を超えています)"},
        {"a whole number written as a decimal", [&] { t.field("code").setString("3.0"); },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'code' の値を変換できません ('3.0' は整数ではありません)"},
        {"a typed amount too large", [&] { t.field("tan").setString("9999999999999999"); },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'tan' の値が範囲外です ('9999999999999999' "
         "は金額の範囲を超えています)"},
        {"a typed number too large", [&] { t.field("bu").setString("1e400"); },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'bu' の値が範囲外です ('1e400' は数値の範囲を超えています)"},
        // A long paste is quoted cut, so the message keeps to its box.
        {"a typed number 400 digits long", [&] { t.field("bu").setString(std::string(400, '9')); },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'bu' の値が範囲外です ('99999999999999999999\u2026' (400 文字) "
         "は数値の範囲を超えています)"},
        {"a long text as an amount", [&] { t.field("tan").setString(std::string(30, 'x')); },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'tan' の値を変換できません ('xxxxxxxxxxxxxxxxxxxx\u2026' (30 文字) "
         "は金額ではありません)"},
        {"not a number at all",
         [&] { t.field("code").setFloat(std::numeric_limits<double>::infinity()); },
         "DSetUchiPi: ﾌｨｰﾙﾄﾞ 'code' の値が範囲外です (有限の数値ではありません)"},
        {"a grid column that does not exist", [&] { g.column(99); },
         "リストのインデックスが範囲を超えています (99)"},
    };
    for (const Case& c : cases) {
        try {
            c.act();
            ADD_FAILURE() << c.what << ": nothing refused";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }
}
