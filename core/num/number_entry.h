#pragma once
// Whether a key can make a number: the one rule that every number field reads (the numeric edit,
// the floor tables of step ②, the number cells of the grids and the breakdown cells edited as free
// text), the reasons it gives for a key it refuses and the tips that say them.
#include <cstdint>
#include <string>
#include <string_view>

namespace ravelo {

// Why a key, or a text typed or pasted, was refused.
enum class NumEditRefusal {
    None,
    Point,         // the field takes no decimals
    SecondPoint,   // the value has its point already
    Minus,         // the field takes no negative numbers
    Digits,        // no room for another digit (or, with inputStop, for another character)
    NotNumber,     // a character that cannot belong to a number
    TooLarge,      // the value would pass the field's largest value
    SignNotFirst,  // a minus anywhere but at the start, or a second one
    BeforeSign,    // a digit or a point in front of the sign
};

// The short sentence that tells the user why a key was refused; empty for None. TooLarge names the
// largest value when it is given, "値が大きすぎます (9,999 まで)", and Minus the range of a field
// that takes nothing below 0, "マイナスは入力できません (0～9,999)".
const char* numEditRefusalText(NumEditRefusal why);
std::string numEditRefusalText(NumEditRefusal why, std::int64_t maxValue);
// A minus refused by a field of the range written `range`: "マイナスは入力できません (0～99.99)".
std::string minusRefusalText(std::string_view range);

// What a number field takes beside its digits.
struct NumberForm {
    bool decimals = true;  // a point and the digits after it
    bool minus = true;     // a minus in front
    bool plus = false;     // a plus in front
};

// Full-width forms of the number's characters: "０".."９" to "0".."9", "－" (and the minus sign) to
// "-", "．" to "."; 0 for any other character.
char fullWidthToAscii(char32_t ch);

// The character a typed key puts into a number text: an ASCII character itself, a full-width digit,
// point or minus its ASCII form, and 0 (which no number takes) for anything else.
char numberChar(char32_t ch);

// Whether `text` can still become a number: empty, or [+|-] digits [. digits] with the digits on
// either side of the point allowed to be missing so far.
bool numberBeginning(std::string_view text);

// Whether the key `key` (an ASCII character: numberChar) typed between `before` and `after` can
// make a number of `form`: None when it can, else why not. A character that is no digit, point or
// sign the field takes is NotNumber; a point is Point in a field without decimals and SecondPoint
// beside another; a minus is Minus in a field without negative numbers. A key that the field takes
// must also leave a number beginning where it stands: a minus behind anything is SignNotFirst, a
// plus there NotNumber, a digit or point in front of the sign BeforeSign. A text that was no
// number beginning before the key (a pasted one) is not judged by where the key stands.
NumEditRefusal numberKeyRefusal(std::string_view before, char key, std::string_view after,
                                NumberForm form);

// The first character of `text` that, typed from its start, cannot make a number of `form`, and
// why (None when every character can).
NumEditRefusal numberTextRefusal(std::string_view text, NumberForm form);

// The key `key` typed into `text` in place of its characters [from, to) (the selection, or the
// caret where from == to) of a cell edited as free text, which takes a sign in front: None when
// the result can still become a number, or when `text` could not before the key either (what was
// pasted is judged when the cell is stored); otherwise why not. A cell of whole numbers
// (`decimals` false) takes no point.
NumEditRefusal numberKey(std::string_view text, int from, int to, char key, bool decimals = true);

}  // namespace ravelo
