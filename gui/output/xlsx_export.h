#pragma once
// Export of a breakdown (the rows of its table's current view, the large-item view on the
// breakdown tabs) into a new .xlsx workbook: the title, the project line and the header line, the
// captions, one sheet row per view row and a ruled frame that also encloses ten empty rows.
#include <filesystem>

#include "core/breakdown/pagination.h"

class QWidget;

namespace ravelo {

class Project;
class TDM1;
class Table;
class UserInterface;

// Writes the sheet into a workbook at `target`: a temporary file beside it first, then a rename
// over the target, so that a failure leaves an existing file as it was. Throws
// std::runtime_error with the reason on failure.
void writeBreakdownWorkbook(const ExportSheet& sheet, const std::filesystem::path& target);

// The export run without the dialog, into `target`: nothing when the view has no row (false).
// The table's controls are disabled while its rows are read; afterwards the table stands on the
// first row of its view with its filter switched on (the filter itself unchanged) and its
// controls enabled, also after a failure. Progress goes to the gauge; success is told by
// "XLSファイルへ保存しました。", a failure by a message with its reason. True when written.
bool exportBreakdownTo(const std::filesystem::path& target, const Project& p, Table& breakdown,
                       Discipline d, UserInterface& ui);

// The export button of a breakdown tab: the save dialog (offering "Uchiwake_K.xlsx" or
// "Uchiwake_E.xlsx" in the current folder, asking before overwriting), then exportBreakdownTo on
// the discipline's table. Cancelling ends the run silently. True when a file was written.
bool exportBreakdown(QWidget* parent, const Project& p, TDM1& dm, Discipline d, UserInterface& ui);

}  // namespace ravelo
