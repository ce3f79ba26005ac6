/*
 * Shared helpers of the step page models: copying grid rows between page and project, summing a
 * grid's leading integers with a 32-bit check, reading numeric edit texts, tab snapshots compared
 * cell by cell, edit permissions and the next-tab order. PageFrame joins these: commit leaves the
 * shown tab, runs the page's copyBack and takes the tab again when the page stays. editBegins and
 * editGivenBack keep and restore the page values, plus a project copy where the grid's edits can
 * write it.
 */
#include "core/pages/page_frame.h"

#include <limits>

#include "core/model/project.h"
#include "core/num/parse.h"

namespace ravelo::pages {

void copyGridRows(const GridData& from, GridData& to) {
    // Row count first, so that every target row exists before setCell.
    to.setRowCount(from.rowCount());
    // Only columns both grids have are copied; extra target columns keep their text.
    const int cols = std::min(from.colCount(), to.colCount());
    for (int r = 1; r < from.rowCount(); ++r)
        for (int c = 0; c < cols; ++c) to.setCell(c, r, from.cell(c, r));
}

namespace {
std::int32_t checked(std::int64_t s) {
    if (s > std::numeric_limits<std::int32_t>::max() ||
        s < std::numeric_limits<std::int32_t>::min())
        throw std::overflow_error("Integer overflow");
    return static_cast<std::int32_t>(s);
}
}  // namespace

std::int32_t leadingIntSum(const GridData& g, std::initializer_list<int> cols) {
    std::int64_t s = 0;
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c : cols) {
            s += leadingInt(g.cell(c, r));
            // Checked after each addition: a running sum that leaves the int32 range throws even
            // if later negative cells would bring it back.
            checked(s);
        }
    return checked(s);
}

std::int32_t leadingIntSum(const GridData& g, int firstCol, int lastCol) {
    std::int64_t s = 0;
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = firstCol; c <= lastCol; ++c) {
            s += leadingInt(g.cell(c, r));
            checked(s);
        }
    return checked(s);
}

int editInt(std::string_view text) {
    // Empty or all-space text reads as 0; anything strictInt rejects throws.
    if (text.find_first_not_of(' ') == std::string_view::npos) return 0;
    if (auto v = strictInt(text)) return *v;
    throw std::invalid_argument("'" + std::string(text) + "' は有効な整数値ではありません｡");
}

double editFloat(std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) return 0;
    if (auto v = strictFloat(text)) return static_cast<double>(*v);
    throw std::invalid_argument("'" + std::string(text) + "' は有効な浮動小数点値ではありません｡");
}

void TabSnapshot::take(const std::vector<GridCells>& cells) {
    // Cells are stored flat, grid by grid, row by row, column by column; changed walks them in the
    // same order.
    cells_.clear();
    for (const GridCells& g : cells)
        for (int r = 1; r < g.grid->rowCount(); ++r)
            for (int c = g.firstCol; c <= g.lastCol; ++c) cells_.push_back(g.grid->cell(c, r));
    valid_ = true;
}

bool TabSnapshot::changed(const std::vector<GridCells>& cells) const {
    if (!valid_) return false;
    std::size_t i = 0;
    for (const GridCells& g : cells)
        for (int r = 1; r < g.grid->rowCount(); ++r)
            for (int c = g.firstCol; c <= g.lastCol; ++c, ++i)
                if (i >= cells_.size() || cells_[i] != g.grid->cell(c, r)) return true;
    // Fewer cells now, for example a row removed, also counts as a change.
    return i != cells_.size();
}

void editableOnly(GridData& g, std::initializer_list<int> cols) {
    // Every column is cleared first; listed columns beyond colCount are skipped.
    for (int c = 0; c < g.colCount(); ++c) g.column(c).canEdit = false;
    for (int c : cols)
        if (c < g.colCount()) g.column(c).canEdit = true;
}

NextTab nextShownTab(int current, std::span<const bool> visible) {
    const int n = static_cast<int>(visible.size());
    // Steps 1 to n, so current itself is reached last; with only tabs 0 and 1 visible and current
    // 1, step 5 gives tab 0, wrapped. With nothing visible, current comes back unwrapped.
    for (int step = 1; step <= n; ++step) {
        const int t = (current + step) % n;
        if (visible[static_cast<std::size_t>(t)]) return {t, t == 0};
    }
    return {current, false};
}

void PageFrame::copyGridsIn() {
    for (const GridLink& l : gridLinks()) copyGridRows(*l.project, *l.page);
}

void PageFrame::copyGridsBack() {
    for (const GridLink& l : gridLinks()) copyGridRows(*l.page, *l.project);
}

void PageFrame::commit(bool staying) {
    // The shown tab is checked before copyBack, so its marker runs against the values about to be
    // stored.
    leaveShownTab();
    copyBack();
    if (staying) resumeShownTab();
}

void PageFrame::editBegins(const GridData& grid) {
    // The whole project is copied only when an edit of this grid can write it.
    editStart_ = editWritesProject(grid) ? std::make_shared<const Project>(p_) : nullptr;
    keepPageValues();
    editUnderWay_ = true;
}

bool PageFrame::editGivenBack() {
    if (!editUnderWay_) return false;
    editUnderWay_ = false;
    // Taken out and reset, so a second editGivenBack without editBegins returns false.
    const std::shared_ptr<const Project> start = std::move(editStart_);
    editStart_.reset();
    if (start) p_ = *start;
    putPageValuesBack();
    return true;
}

void PageFrame::SetHenkoAri() {
    // Both breakdown flags are cleared on every mark; onMarked is optional.
    p_.UchiPiFlag = 0;
    p_.UchiDenFlag = 0;
    ++marks_;
    if (onMarked) onMarked();
}

}  // namespace ravelo::pages
