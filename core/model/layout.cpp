#include "core/model/layout.h"

#include <exception>
#include <string>
#include <vector>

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

int floorCount(const Project& p) {
    return leadingInt(p.outline.Et_Ukai) + leadingInt(p.outline.Et_Gkai);
}

void waterGrids(Project& p, bool offices) {
    GridData& g34 = p.MutiMOGrid34;
    clientGrid(g34);
    if (offices) {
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
        g->setRowCount(21);
        clientGrid(*g);
        g->setRowCount(2);
    }
}

// The line of a record whose fields cannot be read: named by its code, or by its place in the
// master when not even the code can be read.
std::string recordReadFailure(Table& t) {
    try {
        return "材料ﾌｧｲﾙ Code= " + std::to_string(t.field("code").asInteger()) + " で読込みｴﾗｰ";
    } catch (const std::exception&) {
        return "材料ﾌｧｲﾙ " + std::to_string(t.recNo()) + " 件目で読込みｴﾗｰ";
    }
}

// Copies `count` records into consecutive rows from `row` on; returns the next row.
int copyRecords(Table& t, GridData& g, int row, int count, std::vector<std::string>& failures) {
    static const char* const fields[] = {"code", "cd", "mei", "siyo", "tai", "ltan", "lbu", "biko"};
    for (int i = 0; i < count; ++i, ++row) {
        g.setRowCount(row + 1);
        if (!t.isEmpty()) {
            try {
                std::vector<std::string> texts;
                for (const char* f : fields) texts.push_back(t.field(f).asString());
                g.setRow(row, texts);
            } catch (const std::exception&) {
                failures.push_back(recordReadFailure(t));
            }
        } else {
            g.clearRow(row);
        }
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
    t.first();
    t.moveBy(start);
    int row = 1;
    for (const Stretch& s : stretches) {
        if (s.skip > 0) t.moveBy(s.skip);
        row = copyRecords(t, g, row, s.copy, failures);
    }
}

// Lays out a floor grid for the storeys of the outline (columns 0 and 1: floor and storey height),
// then the water, price and material grids of the use.
void floorGridLayout(Project& p, TDM1& dm, UserInterface& ui, GridData& g, int cols,
                     const std::vector<ColLook>& looks, bool offices) {
    clientGrid(g);
    g.setColCount(cols);
    g.setRowCount(floorCount(p) + 1);
    g.column(0).width = 27;
    // 40 rather than 32: the widest storey height the column takes, "99.99".
    g.column(1).width = 40;
    applyLooks(g, looks);
    waterGrids(p, offices);
    priceGridRows(p);
    SetZaiGrids(p, dm, ui);
}

}  // namespace

void SetGridJutaku(Project& p, TDM1& dm, UserInterface& ui) {
    floorGridLayout(p, dm, ui, p.MutiMOGrid1, 14,
                    {{2, "用途-1", kStripeColor, 73},
                     {3, "戸数;室数", kStripeColor, 36},
                     {4, "面積計;1 [m2]", kStripeColor, 50},
                     {5, "用途-2", kWindowColor, 85},
                     {6, "戸数;室数", kWindowColor, 36},
                     {7, "面積計;2 [m2]", kWindowColor, 50},
                     {8, "用途-3", kStripeColor, 73},
                     {9, "戸数;室数", kStripeColor, 36},
                     {10, "面積計;3 [m2]", kStripeColor, 50},
                     {11, "共用部;[m2]", kWindowColor, 50},
                     {12, "外廊下 等;(法面積外)", kWindowColor, 65},
                     {13, "階 面積;合計[m2]", kBtnFaceColor, 65}},
                    false);
}

void SetGridJimusho(Project& p, TDM1& dm, UserInterface& ui) {
    floorGridLayout(p, dm, ui, p.MutiMOGrid2, 17,
                    // The ceiling 40 rather than 32, the rooms 34 rather than 30 and the stairs 40
                    // rather than 35: the widest height, room count and area the columns take,
                    // "99.99", "9999" and "99999" (the grid draws them with 5 px margins).
                    {{2, "天井;[m]", kWindowColor, 40},
                     {3, "用途-1", kStripeColor, 62},
                     {4, "室数", kStripeColor, 34},
                     {5, "面積計;1 [m2]", kStripeColor, 42},
                     {6, "用途-2", kWindowColor, 62},
                     {7, "室数", kWindowColor, 34},
                     {8, "面積計;2 [m2]", kWindowColor, 42},
                     {9, "用途-3", kStripeColor, 62},
                     {10, "室数", kStripeColor, 34},
                     {11, "面積計;3 [m2]", kStripeColor, 42},
                     {12, "共用(ﾛｰｶ,;ﾎｰﾙ,ﾄｲﾚ,)", kWindowColor, 58},
                     {13, "機械室･;倉庫･PS", kWindowColor, 48},
                     {14, "階段;[m2]", kWindowColor, 40},
                     {15, "算入外;床面積", kWindowColor, 40},
                     {16, "床面積;合計[m2]", kBtnFaceColor, 52}},
                    true);
}

void SetZaiGrids(Project& p, TDM1& dm, UserInterface& ui) {
    std::vector<std::string> failures;
    dm.OpenZaiM();
    TableCloser zaiM(dm.DSetZaiM);
    fillFrom(dm.DSetZaiM, p.MutiMOGrid81, 26, {{0, 35}, {6, 7}, {3, 2}, {5, 6}}, failures);
    zaiM.close();
    dm.OpenZaiE();
    TableCloser zaiE(dm.DSetZaiE);
    fillFrom(dm.DSetZaiE, p.MutiMOGrid82, 35, {{0, 31}, {1, 2}, {5, 4}, {3, 5}, {2, 10}}, failures);
    zaiE.close();
    if (!failures.empty()) ui.showFailures("材料ﾌｧｲﾙ", failures);
}

bool floorGridAcceptsKey(const std::string& cellText, char32_t ch) {
    if (ch == U'\b' || (ch >= U'0' && ch <= U'9')) return true;
    return ch == U'.' && cellText.find('.') == std::string::npos;
}

void FormCreate(Project& p, TDM1& dm, UserInterface& ui) {
    const TDM1::SewerPrices prices = dm.readSewerPrices();
    p.resetGlobalsAndRecords();
    p.setBasinPrices(prices.KoMasHi, prices.KoJointHi);
    if (!prices.failures.empty()) ui.showFailures("材料ﾌｧｲﾙ", prices.failures);
    if (p.use() == UseJimusho)
        SetGridJimusho(p, dm, ui);
    else
        SetGridJutaku(p, dm, ui);
}

}  // namespace ravelo
