#pragma once
// The edition of the rules this program makes breakdowns and derived values by.

namespace ravelo {

// Raised whenever a rule's outcome changes (a row a generation makes, a value a rule derives), so
// that what an earlier edition made is known as such: a breakdown made by another edition, or kept
// with no record of one (a file of an earlier build), is not what this program would make and opens
// out of date, and the values an earlier edition's rule derived are derived again on open or said.
// Edition 1: the 10号 gas heater (9052) counts 14,500 kcal/h of gas load.
inline constexpr int kRulesEdition = 1;

}  // namespace ravelo
