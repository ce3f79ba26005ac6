#pragma once
// The quantity (su) of a breakdown row: what the breakdown page takes when it is typed, and what
// the page, the preview, the paper and the workbook show of it; and what its amount cell takes.
//
// A large item is counted in lump sums: a quantity is typed with at most the four decimals its
// field keeps, within -999.9999 to 999.9999, and every quantity so typed is shown whole on every
// output. A group or grand total holds the sum of the rows above it, which its quantity does not
// change: that quantity cannot be typed, and is shown nowhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/engines/uchi_frame.h"  // Discipline
#include "core/num/currency.h"

namespace ravelo {

constexpr int kQuantityDecimals = 4;        // the decimals the field keeps
constexpr int kQuantityLargestWhole = 999;  // the whole part of the largest quantity

// Why a quantity cell holding `text` (what its editor holds after a key, or a value pasted or
// stored) is refused, in the words of a tip: "小数は 4 桁までしか入力できません",
// "-999.9999 ～ 999.9999 の範囲で入力して下さい"; empty when it is not. Only what a number can be
// told by (its sign, digits, thousands separators and point) is judged here: a text that is no
// number at all is left to the field, which says it cannot be converted.
std::string quantityRefusal(std::string_view text);

// The value a quantity or amount cell holding `text` stands for: a figure as one is typed (blanks,
// sign, thousands separators, point; more than four decimals rounded halves to even); none when
// the text is no such figure or lies beyond the currency range.
std::optional<Currency> typedCurrency(std::string_view text);
// Why an amount cell holding `text` is refused, in the words of a tip: more decimals than an amount
// keeps, "小数は 4 桁までしか入力できません"; a figure beyond the currency range,
// "-922,337,203,685,477.5807 ～ 922,337,203,685,477.5807 の範囲で入力して下さい"; empty when it
// is not (a text that is no number is left to the field).
std::string amountRefusal(std::string_view text);

// Whether the quantity of the row with `kno` can be typed: not on a group or grand total.
bool quantityTakesTyping(Discipline d, std::optional<std::int32_t> kno);

// The quantity a row shows: none on a group or grand total, none for the 1 of a row without a unit
// (which counts nothing), else `su`.
std::optional<Currency> shownQuantity(Discipline d, std::optional<std::int32_t> kno,
                                      std::string_view tai, std::optional<Currency> su);

}  // namespace ravelo
