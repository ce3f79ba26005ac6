#pragma once
// Keys typed into a number cell that is edited as free text (a quantity or an amount of the
// breakdown grids): the cell's text must stay the beginning of a number ([+|-] digits [. digits]),
// so a key that cannot make one where it is typed is refused there, with the reason, as the
// numeric edit refuses its keys.
#include <string_view>

namespace ravelo {

enum class NumberKey {
    Taken,
    NotNumber,     // a character that cannot belong to a number (a plus sign but at the start)
    SecondPoint,   // the value has its point already
    SignNotFirst,  // a minus anywhere but at the start, or a second one
    BeforeSign,    // a digit or a point in front of the sign
    Point,         // a point in a whole number
};

// Whether `text` can still become a number: empty, or [+|-] digits [. digits] with the digits on
// either side of the point allowed to be missing so far.
bool numberBeginning(std::string_view text);

// The key `key` typed into `text` in place of its characters [from, to) (the selection, or the
// caret where from == to). Taken when the result can still become a number, or when `text` could
// not before the key either (what was pasted is judged when the cell is stored); otherwise why not.
// A cell of whole numbers (`decimals` false) takes no point.
NumberKey numberKey(std::string_view text, int from, int to, char key, bool decimals = true);

// The short sentence of a tip that tells why a key was refused; empty for Taken.
const char* numberKeyText(NumberKey why);

}  // namespace ravelo
