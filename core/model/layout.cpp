/*
 * Lays out the hidden grids for the project's building use and refills the two price grids from
 * the material masters. FormCreate resets the project, then picks SetGridJimusho or SetGridJutaku.
 * Both run floorGridLayout, which sizes the floor grid from the outline's storey counts, styles
 * its columns, lays out the water grids, cuts the price grids to two rows and calls SetZaiGrids.
 * SetZaiGrids copies fixed stretches of records from each master into rows 1 on, and gathers
 * unreadable records into one failure list shown at the end.
 */
#include "core/model/layout.h"

#include <exception>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "core/model/floor_columns.h"
#include "core/model/outline_steps.h"
#include "core/num/number_entry.h"
#include "core/num/parse.h"
#include "core/tables/data_module.h"
#include "core/tables/table_lookup.h"
#include "core/ui/user_interface.h"

namespace ravelo {

namespace {

struct ColLook {
    int col;
    const char* caption;
    std::uint32_t color;
    int width;
};

// Each listed column must exist, since GridData::column throws std::out_of_range otherwise; the
// grids given here need at least columns 0 to 3.
void applyLooks(GridData& g, const std::vector<ColLook>& looks) {
    for (const ColLook& l : looks) {
        GridColumn& c = g.column(l.col);
        c.setCaption(l.caption);
        c.color = l.color;
        c.width = l.width;
    }
}

void clientGrid(GridData& g) {
    g.defaultRowHeight = 18;
    g.titleRowHeight = 26;
}

// Each count is the leading integer of an outline text, 0 when the text has no leading digits: "5"
// and "1" give 6 storeys, so the floor grid gets 7 rows counting its title row.
int floorCount(const Project& p) {
    return leadingInt(p.outline.Et_Ukai) + leadingInt(p.outline.Et_Gkai);
}

void waterGrids(Project& p, bool offices) {
    GridData& g34 = p.MutiMOGrid34;
    clientGrid(g34);
    if (offices) {
        // Follows the office floor grid, one row per storey plus the title row; floorGridLayout
        // sets that count before calling here.
        g34.setRowCount(p.MutiMOGrid2.rowCount());
        applyLooks(g34, {{0, "階数", kBtnFaceColor, 55},
                         {1, "対象人員;[人/階]", kWindowColor, 60},
                         {2, "使用水量;[㍑/人]", kWindowColor, 60},
                         {3, "１日 使用;水量 [m3]", k3DLightColor, 65}});
    } else {
        g34.setRowCount(21);
        applyLooks(g34, {{0, "用  途", kBtnFaceColor, 85},
                         {1, "対象住戸;対象人員", kWindowColor, 60},
                         {2, "使用水量;[㍑/人]", kWindowColor, 60},
                         {3, "１日 使用;水量 [m3]", k3DLightColor, 60}});
    }
    // Only the office layout shows the first column's fixed cells in bold; the housing layout sets
    // it back to false.
    g34.column(0).fixCellFont.bold = offices;

    GridData& g36 = p.MutiMOGrid36;
    clientGrid(g36);
    g36.setRowCount(21);
    if (offices)
        applyLooks(g36, {{0, "階数", kBtnFaceColor, 55},
                         {1, "台数;[台]", kWindowColor, 40},
                         {2, "機  種", kWindowColor, 140},
                         {3, "設置場所", k3DLightColor, 80}});
    else
        applyLooks(g36, {{0, "用  途", kBtnFaceColor, 85},
                         {1, "台数;[台]", kWindowColor, 40},
                         {2, "機  種", kWindowColor, 130},
                         {3, "設置場所", k3DLightColor, 85}});
    g36.column(0).fixCellFont.bold = offices;
}

void priceGridRows(Project& p) {
    for (GridData* g : {&p.MutiMOGrid81, &p.MutiMOGrid82}) {
        clientGrid(*g);
        // Keeps rows 0 and 1 and drops everything from row 2 on, rows written ahead of the count
        // included.
        g->cutRowsAt(2);
    }
}

// The line of a record whose fields cannot be read: named by its code, or by its place in the
// master when not even the code can be read.
std::string recordReadFailure(Table& t) {
    // Reading the code can itself throw, so the record's position in the master is the fallback
    // name.
    try {
        return "材料ﾌｧｲﾙ Code= " + std::to_string(t.field("code").asInteger()) + " で読込みｴﾗｰ";
    } catch (const std::exception&) {
        return "材料ﾌｧｲﾙ " + std::to_string(t.recNo()) + " 件目で読込みｴﾗｰ";
    }
}

// Copies `count` records into consecutive rows from `row` on; returns the next row.
int copyRecords(Table& t, GridData& g, int row, int count, std::vector<std::string>& failures) {
    static const char* const fields[] = {"code", "cd", "mei", "siyo", "tai", "ltan", "lbu", "biko"};
    int index[std::size(fields)];
    for (std::size_t i = 0; i < std::size(fields); ++i) index[i] = t.fieldIndex(fields[i]);
    // Raised before the writes so every row from row to row+count-1 is counted; a record that
    // fails to read leaves its row's earlier text.
    g.setRowCount(row + count);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i, ++row) {
        // A table that reports empty gives a cleared row instead of a copy.
        if (!t.isEmpty()) {
            try {
                texts.clear();
                for (const int f : index) texts.push_back(t.field(f).asString());
                g.setRow(row, texts);
            } catch (const std::exception&) {
                failures.push_back(recordReadFailure(t));
            }
        } else {
            g.clearRow(row);
        }
        // At the end of the table the cursor stays where it is instead of stepping further.
        if (!t.eof()) t.next();
    }
    return row;
}

struct Stretch {
    int skip;  // records skipped before the copy
    int copy;
};

void fillFrom(Table& t, GridData& g, int start, const std::vector<Stretch>& stretches,
              std::vector<std::string>& failures) {
    // The cursor starts `start` records after the first; each stretch then skips s.skip records
    // and copies s.copy of them into the next rows, beginning under the title row.
    t.first();
    t.moveBy(start);
    int row = 1;
    for (const Stretch& s : stretches) {
        if (s.skip > 0) t.moveBy(s.skip);
        row = copyRecords(t, g, row, s.copy, failures);
    }
}

// Lays out the floor grid of `use` for the storeys of the outline: every column's caption, colour
// and width as the table of floor_columns.h has them (the floor and storey-height columns keep the
// form's caption and colour); then the water, price and material grids of the use.
void floorGridLayout(Project& p, TDM1& dm, UserInterface& ui, GridData& g, int use) {
    const std::span<const FloorColumn> cols = floorColumns(use);
    clientGrid(g);
    g.setColCount(static_cast<int>(cols.size()));
    g.setRowCount(floorCount(p) + 1);
    // Stores the key floorTableKey gives for this project and use.
    p.FloorTableMade = floorTableKey(p, use);
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const FloorColumn& f = cols[i];
        GridColumn& c = g.column(static_cast<int>(i));
        c.width = f.width;
        // The floor and storey-height columns take only the width; their caption and colour stay
        // as they were.
        if (f.role == FloorColumnRole::Floor || f.role == FloorColumnRole::StoreyHeight) continue;
        c.setCaption(f.caption);
        c.color = f.color;
    }
    // Runs after the floor grid's row count is set, because the office water-use grid copies that
    // count.
    waterGrids(p, use == UseJimusho);
    priceGridRows(p);
    SetZaiGrids(p, dm, ui);
}

}  // namespace

void SetGridJutaku(Project& p, TDM1& dm, UserInterface& ui) {
    floorGridLayout(p, dm, ui, p.MutiMOGrid1, UseJutaku);
}

void SetGridJimusho(Project& p, TDM1& dm, UserInterface& ui) {
    floorGridLayout(p, dm, ui, p.MutiMOGrid2, UseJimusho);
}

void SetZaiGrids(Project& p, TDM1& dm, UserInterface& ui) {
    std::vector<std::string> failures;
    dm.OpenZaiM();
    // Closes the master if filling throws; the explicit close below ends it on success, before the
    // other master opens.
    TableCloser zaiM(dm.DSetZaiM);
    // Rows 1..35, 36..42, 43..44 and 45..50 are filled, so MutiMOGrid81 ends with 51 rows;
    // MutiMOGrid82 likewise ends with 1+31+2+4+5+10 = 53.
    fillFrom(dm.DSetZaiM, p.MutiMOGrid81, 26, {{0, 35}, {6, 7}, {3, 2}, {5, 6}}, failures);
    zaiM.close();
    dm.OpenZaiE();
    TableCloser zaiE(dm.DSetZaiE);
    fillFrom(dm.DSetZaiE, p.MutiMOGrid82, 35, {{0, 31}, {1, 2}, {5, 4}, {3, 5}, {2, 10}}, failures);
    zaiE.close();
    // The failures of both masters appear in one message.
    if (!failures.empty()) ui.showFailures("材料ﾌｧｲﾙ", failures);
}

bool floorGridAcceptsKey(const std::string& cellText, char32_t ch) {
    if (ch == U'\b') return true;
    // A character beyond ASCII goes in as '\0' and is never cut down to one byte; a decimal point
    // is allowed, but minus and plus are not.
    return numberKeyRefusal(cellText, ch < 0x80 ? static_cast<char>(ch) : '\0', {},
                            {.decimals = true, .minus = false, .plus = false}) ==
           NumEditRefusal::None;
}

void FormCreate(Project& p, TDM1& dm, UserInterface& ui) {
    // The prices are read before the reset and applied after it, so the reset's values cannot
    // replace them.
    const TDM1::SewerPrices prices = dm.readSewerPrices();
    p.resetGlobalsAndRecords();
    p.setBasinPrices(prices.KoMasHi, prices.KoJointHi);
    if (!prices.failures.empty()) ui.showFailures("材料ﾌｧｲﾙ", prices.failures);
    // The layout follows the building use as it stands after the reset.
    if (p.use() == UseJimusho)
        SetGridJimusho(p, dm, ui);
    else
        SetGridJutaku(p, dm, ui);
}

}  // namespace ravelo
