// A new project made in its own place holds what initialising a project in use gives it, grid by
// grid and column by column; a default project is the program start whatever was made and changed
// before it; trunk rows written over a trunk grid leave it as emptying it and writing them would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/autoset/kansen.h"
#include "core/model/project.h"
#include "core/rules/electrical_cells.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/project_diff.h"
#include "tests/core/support/project_parts.h"

namespace ravelo {
namespace {

std::string text(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// What the project comparison leaves out: each grid's row heights and every column attribute.
std::string layoutText(const Project& p) {
    std::string out;
    for (const auto& [name, member] : test::projectGrids()) {
        const GridData& g = p.*member;
        out += std::string(name) + " heights " + std::to_string(g.defaultRowHeight) + "/" +
               std::to_string(g.titleRowHeight) + "\n";
        for (int i = 0; i < g.colCount(); ++i) {
            const GridColumn& c = g.column(i);
            GridFont fixPlain;
            fixPlain.bold = c.fixCellFont.bold;
            std::string list;
            for (const std::string& s : c.listStrings) list += s + "|";
            out += std::string(name) + "[" + std::to_string(i) + "] " + c.caption + " / " + c.hint +
                   " / " + list + " " + std::to_string(c.width) + " " + std::to_string(c.color) +
                   " " + std::to_string(c.maxValue) + " " +
                   std::to_string(static_cast<int>(c.dataType)) +
                   std::to_string(static_cast<int>(c.alignment)) +
                   std::to_string(static_cast<int>(c.alignmentV)) +
                   std::to_string(static_cast<int>(c.buttonStyle)) +
                   std::to_string(static_cast<int>(c.imeMode)) +
                   std::to_string(static_cast<int>(c.dateFormat)) +
                   std::to_string(static_cast<int>(c.fixAlignment)) +
                   std::to_string(static_cast<int>(c.fixAlignmentV)) + (c.canEdit ? "e" : "-") +
                   (c.font == GridFont{} ? "" : " font") + (c.fixCellFont.bold ? " bold" : "") +
                   (c.fixCellFont == fixPlain ? "" : " fixfont") +
                   (c.spin == SpinOption{} ? "" : " spin") +
                   (c.calColors == CalendarColors{} ? "" : " calendar") + "\n";
        }
    }
    return out;
}

TEST(NewProject, HoldsWhatInitialisingAProjectInUseGives) {
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        // A project in use: the sample of the other use with its chain run, its layout changed.
        test::SampleProject used(use == UseJimusho ? UseJutaku : UseJimusho);
        used.p.MutiMOGrid81.column(2).setCaption("材料");
        used.p.MutiMOGrid51b.column(G51b_Amp).listStrings = {"30A"};
        used.p.MutiMOGrid2.column(3).width = 7;
        used.p.MutiMOGrid55.setFixedRows(0);
        ASSERT_TRUE(use == UseJimusho ? InitJimusho(used.p, used.dm, used.ui)
                                      : InitJutaku(used.p, used.dm, used.ui));

        const std::unique_ptr<Project> fresh = NewProject(use, used.dm, used.ui);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(text(testing::projectDiff(used.p, *fresh)), "");
        EXPECT_EQ(layoutText(used.p), layoutText(*fresh));
        EXPECT_EQ(fresh->use(), use);
        EXPECT_EQ(fresh->floorGrid().rowCount(), use == UseJimusho ? 7 : 10);

        // The changes made to the project in use reached no later project.
        const Project start;
        EXPECT_EQ(start.MutiMOGrid81.column(2).caption, "名 称 ・ 項 目");
        EXPECT_EQ(start.MutiMOGrid51b.column(G51b_Amp).listStrings.size(), 14u);
        EXPECT_EQ(start.MutiMOGrid55.fixedRows(), 1);
    }
}

// The trunk grid as emptying it and writing the rows one text at a time leaves it.
GridData writtenOneByOne(GridData g, const std::vector<KansenRow>& rows) {
    clearKansenGrid(g);
    for (const auto& r : rows)
        for (int c = 0; c < 11; ++c)
            if (!r.cells[c].empty()) elec::put(g, c, r.row, r.cells[c]);
    return g;
}

TEST(NewProject, TrunkRowsLeaveTheGridAsWritingThemOneByOne) {
    auto grid = [](int rows, int fixedRows, int beyond) {
        GridData g(11, rows, 0, fixedRows);
        for (int r = 0; r < rows; ++r) g.setCell(1, r, "old " + std::to_string(r));
        // A row written before it is counted.
        if (beyond > 0) g.setCell(2, rows + beyond - 1, "beyond");
        return g;
    };
    auto row = [](int r, std::vector<std::pair<int, std::string>> cells) {
        KansenRow k;
        k.row = r;
        for (auto& [c, t] : cells) k.cells[static_cast<std::size_t>(c)] = t;
        return k;
    };
    const std::vector<GridData> before = {grid(1, 0, 0), grid(2, 1, 0), grid(3, 1, 3),
                                          grid(5, 1, 0), grid(5, 3, 2), grid(30, 1, 4)};
    const std::vector<std::vector<KansenRow>> writes = {
        {},
        {row(1, {{0, "1"}, {2, "電灯"}})},
        {row(1, {{0, "1"}}), row(2, {{0, "2"}, {10, "x"}}), row(3, {{1, "3"}})},
        // A gap, then a last row without any text: the grid ends at the last text.
        {row(2, {{3, "a"}}), row(6, {{4, "b"}}), row(9, {})},
        {row(0, {{2, "見出し"}}), row(4, {{5, "c"}})},
    };
    for (std::size_t b = 0; b < before.size(); ++b)
        for (std::size_t w = 0; w < writes.size(); ++w) {
            SCOPED_TRACE(std::to_string(b) + "/" + std::to_string(w));
            GridData fast = before[b];
            writeKansenRows(fast, writes[w]);
            GridData slow = writtenOneByOne(before[b], writes[w]);
            EXPECT_EQ(fast, slow);
            // Nothing is left beyond the counted rows either.
            fast.setRowCount(fast.rowCount() + 8);
            slow.setRowCount(slow.rowCount() + 8);
            EXPECT_EQ(fast, slow);
        }
}

}  // namespace
}  // namespace ravelo
