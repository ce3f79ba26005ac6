#pragma once
// What the tests of the materials' figures do to a project's price grid and to the data folder's
// masters: the length factors' rows of another master, and a master written in the earlier format.
#include <sqlite3.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/model/project.h"
#include "tests/core/support/grid_rows.h"

namespace ravelo::test {

// The electrical price grid `g` as a project holds it whose master holds the rows of the length
// factors 6572 and 6573 where the default master holds 6580 and 6581 (the rows the grid copies by
// position): false when either row is missing.
[[nodiscard]] inline bool withLengthFactorRows(GridData& g) {
    for (const auto& [from, to] : {std::pair{"6580", "6572"}, std::pair{"6581", "6573"}})
        if (!setCellOf(g, G82_code, from, G82_code, to)) return false;
    return true;
}

// Sets the labour factor of the mechanical master's records `codes` in the data folder `root` to
// `lbu` and writes the master as a file of the earlier format, without its digest: false when the
// master could not be written.
[[nodiscard]] inline bool writeEarlierMaster(const std::filesystem::path& root,
                                             std::initializer_list<int> codes,
                                             const std::string& lbu) {
    const std::filesystem::path file = root / "Kov_Data" / "ZairyoML.cds";
    std::string list;
    for (int code : codes) list += (list.empty() ? "" : ", ") + std::to_string(code);
    const std::string sql = "UPDATE rows SET lbu = " + lbu + " WHERE code IN (" + list +
                            "); DELETE FROM meta WHERE key = 'digest';"
                            " UPDATE meta SET value = '1' WHERE key = 'format_version';";
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open(file.c_str(), &db) == SQLITE_OK;
    const bool written =
        opened && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return written;
}

}  // namespace ravelo::test
