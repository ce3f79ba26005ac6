#pragma once
// Text the project and table files can store: the files hold text in CP932, so a character without
// a CP932 form is refused where it is typed, with a tip that names it, rather than by a later save.
// The string grid refuses it in every text cell; the data grids' cell editors and the plain text
// fields of the pages guard themselves with refuseOutsideCp932.
#include <QString>

class QLineEdit;

namespace ravelo {

// The tip refusing `typed`, the new text of a cell or field that held `was`, when it brings in a
// character without a CP932 form (named in the tip); empty when it brings in none. Characters the
// old text already held (put there by the program) do not count against it.
QString cp932Refusal(const QString& typed, const QString& was);

// Keeps characters without a CP932 form out of what the user types into `edit` (keys, the input
// method, pasting, dropping): an edit that brings one in is taken back, the caret where it was,
// and the tip shows at the edit. Text the program puts in is left as it is.
void refuseOutsideCp932(QLineEdit* edit);

}  // namespace ravelo
