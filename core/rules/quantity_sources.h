#pragma once
// Where a cell of the quantity table SuryoTbl takes its value from, in the words of the pages: the
// page (step and tab) and the field the user typed. A quantity too large for its cell is reported
// by these, never by the table's row and column.
#include <optional>
#include <stdexcept>
#include <string>

namespace ravelo {

struct QuantitySource {
    int row;
    int firstCol, lastCol;
    const char* page;   // "⑤ 住戸概要"
    const char* field;  // "一般ｺﾝｾﾝﾄ"
};

// The page and field of a cell, where a typed field drives it: a count typed per dwelling or per
// floor that the take-off adds (or multiplies) into the cell. Nothing for a cell computed from the
// outline and the proposals as a whole.
std::optional<QuantitySource> quantitySourceOf(int row, int col);

// The step whose pages feed a row of the quantity table: "② 面積概要" (rows 0 and 1), "③ 給排水"
// (the plumbing rows), "④ 空調" (15..19), "⑤ 電気" (27..53).
const char* quantityStepOf(int row);

// The reason given when a quantity leaves the range of its cell:
// "⑤ 住戸概要 の「一般ｺﾝｾﾝﾄ」から求めた数量が大きすぎます。" where the cell has a source, else
// "⑤ 電気 の入力から求めた数量が大きすぎます。".
std::string quantityTooLargeText(int row, int col);

// The error that ends a run whose quantity leaves the range of its cell; the caller says which
// action failed before it.
class QuantityOverflow : public std::overflow_error {
  public:
    QuantityOverflow(int row, int col)
        : std::overflow_error(quantityTooLargeText(row, col)), row_(row), col_(col) {}
    int row() const { return row_; }
    int col() const { return col_; }

  private:
    int row_, col_;
};

}  // namespace ravelo
