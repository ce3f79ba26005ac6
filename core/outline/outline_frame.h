#pragma once
// The frame shared by the outline composers: the outline grids and their row kinds, the writer
// that appends rows and numbers the sections, the blank row, the copy between two outline grids,
// the text conventions (byte widths in CP932, padding, number formats, choice tables, reading
// codes and counts from grid cells) and the transactional run of one composition.
//
// An outline grid has three text columns (0 heading, 1 topic, 2 text) and no fixed rows. Row 0 is
// always a blank row and is never part of the outline; row 1 is the banner; the sections follow,
// each numbered in the order written. RowCount is always the number of rows used.
//
// A composition is built aside, from a copy of the grid, and replaces the grid only when it
// completes: a composition that fails leaves the grid as it was and says why.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/engines/uchi_frame.h"
#include "core/model/grid_data.h"

namespace ravelo {

class Table;
class TDM1;
class UserInterface;

// ---- texts of the row kinds ------------------------------------------------------------------
inline constexpr const char* kGaiBlank = " ";     // every cell of a blank row
inline constexpr const char* kGaiLead = "　";     // column 0 of a row that is not a section row
inline constexpr const char* kGaiFirst = "：　";  // column 2 of a topic row, before the text
inline constexpr const char* kGaiNext = "　　";   // column 2 of a continuation row

// Banner texts (column 0 of row 1).
inline constexpr const char* kBannerEisei = "□ 給排水衛生 設備";
inline constexpr const char* kBannerKucho = "□ 空調 設備";
inline constexpr const char* kBannerDenki = "□ 電気 設備";

// The most rows an outline may have: what a project file can store of one grid.
int outlineRowLimit();

// Sets the three cells of a row to " "; the row count is not changed.
void ClearGaiRow(GridData& grid, int row);

// Dest's row count := Source's; rows 1 onwards copied cell by cell. Row 0 is never copied.
void CopyGaiGrid(const GridData& source, GridData& dest);

// The rows of one composition. Construction runs the start of the frame: every cell of the old
// rows 1 onwards emptied, row 0 blank, row 1 the banner; the next row is 2 and the next section
// number 1.
class OutlineWriter {
  public:
    OutlineWriter(GridData& grid, std::string_view banner);

    // The next section number.
    int n = 1;

    // The index of the next row.
    int next() const { return r_; }

    // Appends a row: its three cells at the next index, then RowCount := index + 1. Raises
    // std::length_error beyond the row limit.
    void row(std::string c0, std::string c1, std::string c2);
    // Appends a blank row.
    void blank();
    void blanks(int count) {
        for (int i = 0; i < count; ++i) blank();
    }

    // Column 0 of a section row: "　", the next section number and the section name
    // (".給水 設備"). The number is not advanced here: each section does that where its rules say.
    std::string sectionText(std::string_view name) const;

    // A section's first row that carries its first topic: section text, topic, "：　" + text;
    // n advances.
    void sectionRow(std::string_view name, std::string_view topic, std::string_view text);
    // A topic row: "　", topic, "：　" + text.
    void topicRow(std::string_view topic, std::string_view text);
    // A continuation row: "　", column 1 as given, "　　" + text.
    void nextRow(std::string_view col1, std::string_view text);

  private:
    GridData& g_;
    int r_ = 0;
};

// ---- text conventions ------------------------------------------------------------------------
// "%-Ns": padded on the right with half-width blanks to N CP932 bytes; a longer text stays whole.
std::string padR(std::string_view text, int bytes);
// "%Ns": padded on the left.
std::string padL(std::string_view text, int bytes);
// "%Nd": an integer right-aligned in N positions.
std::string fmtD(std::int64_t value, int width);
// "%N.0n": an integer with "," between groups of three digits, right-aligned in N positions.
std::string fmtN0(std::int64_t value, int width);
// "%N.1f": one decimal after a point (halves to even), right-aligned in N positions.
std::string fmtF1(long double value, int width);
// A decimal integer without blanks.
inline std::string dec(std::int64_t value) {
    return std::to_string(value);
}

// The entry of a choice table by an index; `fallback` for an index outside the table.
std::string pick(std::initializer_list<const char*> table, std::int64_t index,
                 const char* fallback = " ");

// A count held in a grid cell: leading half-width blanks skipped, an optional sign, the digits up
// to the first other character; 0 when there are none.
std::int32_t cellInt(std::string_view cell);
// A catalogue code held in a grid cell: "0" followed by the cell's first four characters.
std::int32_t cellCode(std::string_view cell);
// The first `bytes` bytes of the CP932 form of a text (raw bytes, a double-byte character may be
// cut in two), for comparisons with the type prefixes.
std::string leadBytes(std::string_view text, std::size_t bytes);
// The 1-based byte position of the first two CP932 bytes of a cell in a list such as
// "5L4L3L2L1L1K管集事店"; 0 when they are not found or the cell is empty.
int prefixPos(std::string_view cell, std::string_view list);

// ---- the picture catalogue of a composition --------------------------------------------------
// Siyo and Siyo2 of a catalogue item by its code: nothing when no record has the code. An error of
// the table itself (closed, unreadable) is raised, and ends the composition.
using OutlineCatalogue = std::function<std::optional<CatalogueRecord>(std::int32_t code)>;
// Over the open picture catalogue: the look-up "code;siyo;siyo2" by key field "code".
OutlineCatalogue outlineCatalogueOf(Table& catalogue);

// Siyo2 (or Siyo) of a code: the empty text when the catalogue has no record or no value.
std::string catSiyo2(const OutlineCatalogue& cat, std::int32_t code);
std::string catSiyo(const OutlineCatalogue& cat, std::int32_t code);

// ---- one composition on the project ------------------------------------------------------------
// Opens the catalogue (`open`), builds the outline aside with `build`, closes the catalogue
// (`close`, in every case) and only then replaces `target`. A failure (the catalogue cannot be
// opened or read, the outline is too long) shows "<title>の概要を作成できませんでした。" with the
// reason, leaves `target` as it was, and gives false.
bool runComposition(GridData& target, const std::function<void()>& open,
                    const std::function<void()>& close, const std::function<GridData()>& build,
                    const char* title, UserInterface& ui);
// The same around the picture catalogue of the discipline (DSetGazo | DSetEGazo), opened in mode 1.
bool runComposition(GridData& target, TDM1& dm, Discipline d,
                    const std::function<GridData()>& build, const char* title, UserInterface& ui);

}  // namespace ravelo
