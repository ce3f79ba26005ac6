#pragma once
// Keys typed into a number field that is edited as free text (a number cell of the data grids, the
// price and labour factor of a catalogue's detail panel): a key that cannot make a number where it
// is typed is refused there, with a tip at the field saying why, as the numeric edit refuses its
// keys; full-width figures are put in as the ASCII figures they stand for. What is pasted is judged
// when the field is stored.
class QLineEdit;
class QString;

namespace ravelo {

// Text typed into `edit` (a key's character, or what an input method commits): true when it has
// been dealt with, either refused, with the tip, or put in as ASCII figures; false lets the edit
// take it as it is. A field of whole numbers (`decimals` false) also refuses a point.
bool typedIntoNumber(QLineEdit* edit, const QString& typed, bool decimals);

// Guards `edit` so: its keys (those without Ctrl, Alt or Meta) and its input method. The tip goes
// when the edit loses the focus.
void refuseNonNumberKeys(QLineEdit* edit, bool decimals = true);

}  // namespace ravelo
