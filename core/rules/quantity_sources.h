#pragma once
// Where a cell of the quantity table SuryoTbl takes its value from, in the words of the pages: the
// page (step and tab) and the field the user typed, as the page shows them for the building use. A
// quantity too large for its cell is reported by these, never by the table's row and column.
#include <optional>
#include <stdexcept>
#include <string>

#include "core/model/denki_captions.h"

namespace ravelo {

// A cell range that a count typed on the electrical page drives.
struct QuantitySource {
    int row;
    int firstCol, lastCol;
    int tab;                // the electrical page's tab that shows the field
    DenkiCaptionGrid grid;  // the tab's grid that holds it
    int itemCol;            // the column that names what is counted, or -1: the field names itself
    int countCol;           // the column typed
};

// The field of a cell for a building use, where a typed count drives it: a count typed per
// dwelling or per floor that the take-off adds (or multiplies) into the cell. Nothing for a cell
// computed from the outline and the proposals as a whole, or for a page the use does not show.
std::optional<QuantitySource> quantitySourceOf(int row, int col, int use);

// The page and field of a source as the user reads them: "⑤ 住戸概要" and "一般ｺﾝｾﾝﾄ [ヶ/部屋]",
// or "⑤ 照明(共用)" and "機械室･倉庫･他 の台数".
std::string quantitySourcePage(const QuantitySource& s, int use);
std::string quantitySourceField(const QuantitySource& s, int use);

// The step whose pages feed a row of the quantity table: "② 面積概要" (rows 0 and 1), "③ 給排水"
// (the plumbing rows), "④ 空調" (15..19), "⑤ 電気" (27..53).
const char* quantityStepOf(int row);

// The reason given when a quantity computed from the entries of a row's step leaves its range:
// "⑤ 電気 の入力から求めた数量が大きすぎます。".
std::string inputsTooLargeText(int row);

// The reason given when a quantity leaves the range of its cell:
// "⑤ 住戸概要 の「一般ｺﾝｾﾝﾄ [ヶ/部屋]」から求めた数量が大きすぎます。" where the cell has a
// source, else inputsTooLargeText of the row.
std::string quantityTooLargeText(int row, int col, int use);

// The error that ends a run whose quantity leaves the range of its cell; the caller says which
// action failed before it.
class QuantityOverflow : public std::overflow_error {
  public:
    QuantityOverflow(int row, int col, int use)
        : std::overflow_error(quantityTooLargeText(row, col, use)), row_(row), col_(col) {}
    // A quantity named by the field it comes of, in words the caller makes (row and column -1).
    explicit QuantityOverflow(const std::string& what)
        : std::overflow_error(what), row_(-1), col_(-1) {}
    int row() const { return row_; }
    int col() const { return col_; }

  private:
    int row_, col_;
};

}  // namespace ravelo
