#pragma once
// Shared pieces of the outline tests: a catalogue with made-up texts, and row readers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/model/project.h"
#include "core/outline/gaiyo.h"
#include "core/text/cp932.h"

namespace ravelo::test {

// Every code has an item with Siyo "A<code>" and Siyo2 "B<code>", except the codes in `missing`.
inline OutlineCatalogue sampleCatalogue(std::set<int> missing = {}) {
    return [missing = std::move(missing)](std::int32_t code) -> std::optional<CatalogueRecord> {
        if (missing.count(code)) return std::nullopt;
        CatalogueRecord r;
        r.code = code;
        r.siyo = "A" + std::to_string(code);
        r.siyo2 = "B" + std::to_string(code);
        return r;
    };
}

struct Row {
    std::string c0, c1, c2;
    bool operator==(const Row&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << "[" << r.c0 << "|" << r.c1 << "|" << r.c2 << "]";
}

// A cell of the quantities table.
inline std::int32_t& S(Project& p, int row, int col) {
    return p.SuryoTbl[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// Writes a grid row, growing the grid (rows and columns) to hold it; missing cells are empty.
inline void setRow(GridData& g, int row, std::vector<std::string> cells) {
    if (g.colCount() < static_cast<int>(cells.size()))
        g.setColCount(static_cast<int>(cells.size()));
    if (g.rowCount() <= row) g.setRowCount(row + 1);
    cells.resize(static_cast<std::size_t>(g.colCount()));
    g.setRow(row, cells);
}

// Rows 1 .. RowCount - 1 of an outline grid.
inline std::vector<Row> rowsOf(const GridData& g) {
    std::vector<Row> out;
    for (int r = 1; r < g.rowCount(); ++r)
        out.push_back({g.cell(0, r), g.cell(1, r), g.cell(2, r)});
    return out;
}

// The rows with the given topic in column 1.
inline std::vector<Row> withTopic(const GridData& g, const std::string& topic) {
    std::vector<Row> out;
    for (const Row& r : rowsOf(g))
        if (r.c1 == topic) out.push_back(r);
    return out;
}

// The index (in rowsOf) of the first row whose column 1 is `topic`; -1 when none.
inline int indexOfTopic(const GridData& g, const std::string& topic) {
    const auto rows = rowsOf(g);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].c1 == topic) return static_cast<int>(i);
    return -1;
}

// Column 2 of the row whose column 1 is `topic` and of the rows under it equal `texts`, in order.
inline void expectRowsFromTopic(const GridData& g, const std::string& topic,
                                const std::vector<std::string>& texts) {
    const int at = indexOfTopic(g, topic);
    ASSERT_GE(at, 0) << topic;
    const auto rows = rowsOf(g);
    ASSERT_GE(rows.size(), static_cast<std::size_t>(at) + texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(at) + i].c2, texts[i]) << i;
}

// Column 0 of the section rows, in order.
inline std::vector<std::string> sectionsOf(const GridData& g) {
    std::vector<std::string> out;
    for (const Row& r : rowsOf(g))
        if (r.c0 != "　" && r.c0 != " " && r.c0.rfind("□", 0) != 0) out.push_back(r.c0);
    return out;
}

inline bool isBlank(const Row& r) {
    return r.c0 == " " && r.c1 == " " && r.c2 == " ";
}

// Byte position (0-based, CP932) of `needle` in a text; npos when absent.
inline std::size_t bytesBefore(const std::string& text, const std::string& needle) {
    const std::size_t at = text.find(needle);
    if (at == std::string::npos) return std::string::npos;
    return cp932Width(text.substr(0, at));
}

}  // namespace ravelo::test
