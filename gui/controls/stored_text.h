#pragma once
// Text the project and table files can store (the rule: core/text/stored_text.h), kept so where
// the user types or pastes it. A line break or a tab put in becomes a blank and another control
// character goes, with a tip saying so; a character without a CP932 form (the files hold text in
// CP932) is refused, with a tip that names it, rather than by a later save. The string grid guards
// every cell so; the data grids' cell editors and the plain text fields of the pages guard
// themselves with guardStoredText.
#include <QString>
#include <cstddef>
#include <string>

class QLineEdit;

namespace ravelo {

// The tip refusing `typed`, the new text of a cell or field that held `was`, when it brings in a
// character without a CP932 form (named in the tip); empty when it brings in none. Characters the
// old text already held (put there by the program) do not count against it.
QString cp932Refusal(const QString& typed, const QString& was);

// The position in a UTF-8 text of its byte `bytes`, as a line edit counts positions.
int editPosition(const std::string& utf8, std::size_t bytes);

// Keeps what the user puts into `edit` (keys, the input method, pasting, dropping) storable: what
// is put in is cleaned as storableEdit cleans it; an edit that brings in a character without a
// CP932 form is taken back, the caret where it was; and with `bytes` above 0 the text is kept
// within that many CP932 bytes, what was put in cut at the field's width. The tip saying what was
// done shows at the edit. Text the program puts in is left as it is.
void guardStoredText(QLineEdit* edit, std::size_t bytes = 0);

}  // namespace ravelo
