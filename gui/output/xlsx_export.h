#pragma once
// Export of a breakdown (the rows of its table's current view, the large-item view on the
// breakdown tabs) into a new .xlsx workbook: the title, the project line and the header line, the
// captions, one sheet row per view row and a ruled frame that also encloses ten empty rows.
#include <filesystem>

#include "core/breakdown/outline_output.h"
#include "core/breakdown/pagination.h"

class QWidget;

namespace ravelo {

class Project;
class TDM1;
class Table;
class UserInterface;

// Reads a written workbook back and throws std::runtime_error with the reason unless it is whole: a
// zip holding a worksheet, whose every part inflates to its stated size and every XML part ends
// with the closing tag of its root element. (The workbook library builds the parts in temporary
// files, in the folder the workbook is written to, without checking those writes, and on a full
// disk packs cut parts and reports success.)
void checkWorkbookFile(const std::filesystem::path& path);

// Writes the sheet into a workbook at `target`: a temporary file beside it first, then a rename
// over the target, so that a failure leaves an existing file as it was; the workbook is checked
// whole before the rename. What interrupted exports left in the folder is removed first, and a
// target marked read-only is refused. Throws std::runtime_error with the reason (in words, naming
// the file) on failure.
void writeBreakdownWorkbook(const ExportSheet& sheet, const std::filesystem::path& target);

// The export run without the dialog, into `target`: nothing when the view has no row (false).
// The table's controls are disabled while its rows are read; afterwards the table stands on the
// first row of its view with its filter switched on (the filter itself unchanged) and its
// controls enabled, also after a failure. Progress goes to the gauge; success is told by
// "XLSファイルへ保存しました。", a failure by a message with its reason. True when written.
bool exportBreakdownTo(const std::filesystem::path& target, const Project& p, Table& breakdown,
                       Discipline d, UserInterface& ui);

// The export button of a breakdown tab: the save dialog (offering "Uchiwake_K.xlsx" or
// "Uchiwake_E.xlsx" in the folder the run's last export, of a breakdown or of the outlines, was
// written to, before the first in the current folder; asking before overwriting), then
// exportBreakdownTo on the discipline's table. Cancelling ends the run silently. True when a file
// was written.
bool exportBreakdown(QWidget* parent, const Project& p, TDM1& dm, Discipline d, UserInterface& ui);

// The outline workbook: one sheet per outline, named and laid out as the model gives, the given
// sheet active; written beside the target and renamed over it as the breakdown workbook.
void writeOutlineWorkbook(const OutlineWorkbook& workbook, const std::filesystem::path& target);

// The outline export into `target`: "XLSファイルへ保存しました。" when written, else a message with
// the reason. Nothing of the project or the grids changes. True when written.
bool exportOutlinesTo(const std::filesystem::path& target, const OutlineWorkbook& workbook,
                      UserInterface& ui);

// The export button of the outline page: by the outline page shown (0 or 1: both mechanical
// outlines, "Gaiyo_K.xlsx"; 2: the electrical outline, "Gaiyo_E.xlsx") the save dialog, then
// exportOutlinesTo on the page's own grids. Cancelling ends the run silently.
bool exportOutlines(QWidget* parent, const Project& p, int page, const GridData& eisei,
                    const GridData& kucho, const GridData& denki, UserInterface& ui);

}  // namespace ravelo
