/*
 * Builds outline grids row by row and runs one composition around an open catalogue. OutlineWriter
 * empties the grid when constructed; each row call then writes three cells at the next index and
 * sets RowCount just past it, so the grid only grows. The text helpers pad and format in CP932
 * byte widths for those cells. runComposition opens the catalogue, builds a whole grid aside,
 * closes the catalogue, and only then assigns it to the target. A std::exception from any step is
 * shown to the user, and the target keeps its old rows.
 */
#include "core/outline/outline_frame.h"

#include <exception>
#include <stdexcept>

#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"
#include "core/tables/table.h"
#include "core/tables/table_lookup.h"
#include "core/text/cp932.h"
#include "core/ui/user_interface.h"

namespace ravelo {

int outlineRowLimit() {
    return kMaxStoredGridRows;
}

void ClearGaiRow(GridData& grid, int row) {
    for (int c = 0; c < 3; ++c) grid.setCell(c, row, kGaiBlank);
}

void CopyGaiGrid(const GridData& source, GridData& dest) {
    // The row count is set before copying so that every target row exists. Columns follow the
    // destination's count, and row 0 of the destination is left alone: a five-row source copies
    // rows 1 to 4.
    dest.setRowCount(source.rowCount());
    for (int r = 1; r < source.rowCount(); ++r)
        for (int c = 0; c < dest.colCount(); ++c) dest.setCell(c, r, source.cell(c, r));
}

OutlineWriter::OutlineWriter(GridData& grid, std::string_view banner) : g_(grid) {
    // Nothing of an earlier composition may reappear when the grid grows again.
    if (g_.rowCount() >= 2)
        for (int r = 1; r < g_.rowCount(); ++r) g_.clearRow(r);
    // Row 0 blank, count 1, and the banner written at row 1, so the first section row lands at
    // index 2.
    ClearGaiRow(g_, 0);
    g_.setRowCount(1);
    r_ = 1;
    row(std::string(banner), kGaiBlank, kGaiBlank);
}

void OutlineWriter::row(std::string c0, std::string c1, std::string c2) {
    // The check comes before any cell is written, so a throw leaves the row at r_ untouched: with
    // a limit of L, rows 0 to L-1 can be filled.
    if (r_ >= outlineRowLimit())
        throw std::length_error("概要の行数が " + std::to_string(outlineRowLimit()) +
                                " 行を超えます。");
    g_.setCell(0, r_, std::move(c0));
    g_.setCell(1, r_, std::move(c1));
    g_.setCell(2, r_, std::move(c2));
    g_.setRowCount(r_ + 1);
    ++r_;
}

void OutlineWriter::blank() {
    row(kGaiBlank, kGaiBlank, kGaiBlank);
}

std::string OutlineWriter::sectionText(std::string_view name) const {
    return std::string(kGaiLead) + std::to_string(n) + std::string(name);
}

void OutlineWriter::sectionRow(std::string_view name, std::string_view topic,
                               std::string_view text) {
    row(sectionText(name), std::string(topic), kGaiFirst + std::string(text));
    // n advances only after row succeeds, so an overflowing section row consumes no number.
    ++n;
}

void OutlineWriter::topicRow(std::string_view topic, std::string_view text) {
    row(kGaiLead, std::string(topic), kGaiFirst + std::string(text));
}

void OutlineWriter::nextRow(std::string_view col1, std::string_view text) {
    row(kGaiLead, std::string(col1), kGaiNext + std::string(text));
}

// ---- text conventions ------------------------------------------------------------------------

std::string padR(std::string_view text, int bytes) {
    return padRightToWidth(text, static_cast<std::size_t>(bytes));
}
std::string padL(std::string_view text, int bytes) {
    return padLeftToWidth(text, static_cast<std::size_t>(bytes));
}
std::string fmtD(std::int64_t value, int width) {
    return padL(std::to_string(value), width);
}
std::string fmtN0(std::int64_t value, int width) {
    return padL(formatGrouped(value), width);
}
std::string fmtF1(long double value, int width) {
    return padL(formatFixed(value, 1), width);
}

std::string pick(std::initializer_list<const char*> table, std::int64_t index,
                 const char* fallback) {
    // Both ends are checked: for a three-entry table, index 3 or -1 gives the fallback.
    if (index < 0 || index >= static_cast<std::int64_t>(table.size())) return fallback;
    return *(table.begin() + index);
}

std::int32_t cellInt(std::string_view cell) {
    return leadingInt(cell);
}
std::int32_t cellCode(std::string_view cell) {
    return catalogueCode(cell);
}

std::string leadBytes(std::string_view text, std::size_t bytes) {
    // Each character is at least one CP932 byte, so taking `bytes` characters always yields enough
    // bytes to cut. A text that cannot be converted gives the empty text.
    auto raw = toCp932(firstChars(text, bytes));
    if (!raw) return {};
    return raw->substr(0, bytes);
}

int prefixPos(std::string_view cell, std::string_view list) {
    const std::string needle = leadBytes(cell, 2);
    if (needle.empty()) return 0;
    const auto hay = toCp932(list);
    if (!hay) return 0;
    const std::size_t at = hay->find(needle);
    // The position is 1-based: "3LDK" finds "3L" at byte offset 4 of "5L4L3L…", so the result is
    // 5.
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// ---- catalogue -------------------------------------------------------------------------------

OutlineCatalogue outlineCatalogueOf(Table& catalogue) {
    // The table is captured by reference, so the catalogue must outlive every call of the returned
    // function.
    return [&catalogue](std::int32_t code) { return catalogueRecord(catalogue, code); };
}

std::string catSiyo2(const OutlineCatalogue& cat, std::int32_t code) {
    auto r = cat(code);
    // No record and an empty siyo2 both give the empty text.
    return r ? r->siyo2 : std::string();
}

std::string catSiyo(const OutlineCatalogue& cat, std::int32_t code) {
    auto r = cat(code);
    return r ? r->siyo : std::string();
}

// ---- one composition -------------------------------------------------------------------------

bool runComposition(GridData& target, const std::function<void()>& open,
                    const std::function<void()>& close, const std::function<GridData()>& build,
                    const char* title, UserInterface& ui) {
    try {
        open();
        TableCloser closer(close);
        GridData composed = build();
        // Closing before the move means the target changes only after the catalogue is closed; on
        // a throw from build the closer runs close instead.
        closer.close();
        target = std::move(composed);
        return true;
    } catch (const std::exception& e) {
        ui.showMessage(std::string(title) + "の概要を作成できませんでした。\n" + e.what());
        return false;
    }
}

bool runComposition(GridData& target, TDM1& dm, Discipline d,
                    const std::function<GridData()>& build, const char* title, UserInterface& ui) {
    // Only the electrical discipline uses OpenEGazo/CloseEGazo; every other discipline opens the
    // picture catalogue with OpenGazo.
    if (d == Discipline::Electrical)
        return runComposition(
            target, [&dm] { dm.OpenEGazo(1); }, [&dm] { dm.CloseEGazo(); }, build, title, ui);
    return runComposition(
        target, [&dm] { dm.OpenGazo(1); }, [&dm] { dm.CloseGazo(); }, build, title, ui);
}

}  // namespace ravelo
