#pragma once
// The values a project stores (core/model/project_items.h) packed as bytes, to tell one project's
// values from another's: the image of a user's work, of what a breakdown reads, and of the values
// of steps ③ to ⑤ (settingValuesDigest).
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/grid_data.h"
#include "core/model/project.h"
#include "core/num/parse.h"

namespace ravelo {

// The images of grids (WorkImager::grid) taken while one is alive on the thread, each kept with the
// cells it was taken of: a grid that holds the same cells (a copy of one imaged, unchanged since)
// is imaged again by a copy of its bytes. The cells kept so stay as they are (a grid that changes
// cells it shares copies them first). Made for the span of one task that images copies of one
// project again and again (a save, an open); one made inside another stands for it until it goes.
class GridImagesKept {
  public:
    GridImagesKept() : outer_(current()) { current() = this; }
    ~GridImagesKept() { current() = outer_; }
    GridImagesKept(const GridImagesKept&) = delete;
    GridImagesKept& operator=(const GridImagesKept&) = delete;

    static GridImagesKept*& current() {
        thread_local GridImagesKept* kept = nullptr;
        return kept;
    }
    // The image of `g` kept, if any.
    const std::string* find(const GridData& g) const {
        const std::shared_ptr<const void> cells = g.heldCells();
        for (const Entry& e : entries_)
            if (e.cells == cells && e.rows == g.rowCount() && e.cols == g.colCount())
                return &e.bytes;
        return nullptr;
    }
    void keep(const GridData& g, std::string_view bytes) {
        entries_.push_back({g.heldCells(), g.rowCount(), g.colCount(), std::string(bytes)});
    }

  private:
    struct Entry {
        std::shared_ptr<const void> cells;
        int rows, cols;
        std::string bytes;
    };
    std::vector<Entry> entries_;
    GridImagesKept* outer_;
};

// The values of every item but those no user's work makes (which tab each step page shows, the
// quantities table), packed one after another: each value as its bytes, a text and a cell led by
// their length, a grid by its size. Two projects give the same image exactly when the described
// items (describeProjectItems, core/projectfile/project_file.h) are the same, at a fraction of the
// cost.
class WorkImager {
  public:
    std::string out;
    // Only what a breakdown reads: the project's name and code and the outlines left out.
    bool breakdownInputs = false;
    // The flags that follow from other values as the file opened held them (Project::LooksInFile).
    bool looksAsInFile = false;

    // Only the values of steps ③ to ⑤: from the first item of step ③ on, without the outlines and
    // the price grids.
    bool settingValues = false;

    // Every item of either discipline, with the ranges of those one leaves out (leftOut).
    bool marking = false;
    std::array<std::vector<std::pair<std::size_t, std::size_t>>, 2> leftOut;

    int version() const { return INT_MAX; }  // every item, as the writer
    void versionItem(const int&) {}
    void i32(const char* name, const int& v, int = INT_MIN, int = INT_MAX) {
        if (!shownTab(name)) item(name, [&] { raw(v); });
    }
    void zero(const char* name, const int& v) { i32(name, v); }
    void boolean(const char* name, const bool& v) {
        item(name, [&] { out.push_back(v ? '1' : '0'); });
    }
    void f64(const char* name, const double& v) {
        item(name, [&] { raw(v); });
    }
    void str(const char* name, const std::string& v) {
        if (!breakdownInputs || !nameOrCode(name)) item(name, [&] { text(v); });
    }
    // What a breakdown reads of a number held as text is the number the file stores ("3500.00" is
    // 3500, as an open gives it back).
    void intText(const char* name, const std::string& v, int = INT_MIN, int = INT_MAX) {
        item(name, [&] {
            if (!breakdownInputs) return text(v);
            const auto n = strictInt(v);
            out.push_back(n ? 'i' : 't');
            if (n) return raw(*n);
            text(v);
        });
    }
    void captionInt(const char* name, const std::string& v) {
        item(name, [&] {
            if (breakdownInputs) return raw(strictIntDef(v, 0));
            text(v);
        });
    }
    void floatText(const char* name, const std::string& v) {
        item(name, [&] {
            if (!breakdownInputs) return text(v);
            const auto d = strictFloat(v);
            raw(d ? static_cast<double>(*d) : 0.0);
        });
    }
    void grid(const char* name, const GridData& g, int) {
        if (breakdownInputs && std::string_view(name).starts_with("MutiMOGridGai")) return;
        item(name, [&] {
            raw(g.rowCount());
            raw(g.colCount());
            GridImagesKept* const kept = GridImagesKept::current();
            if (kept) {
                if (const std::string* image = kept->find(g)) {
                    out += *image;
                    return;
                }
            }
            // Each cell as text() packs it, the grid's bytes sized first and copied in one pass. A
            // row never written holds no cells: each is empty, as the cells of a row written.
            const auto cols = static_cast<std::size_t>(g.colCount());
            std::size_t size = 0;
            for (int r = 1; r < g.rowCount(); ++r) {
                const std::vector<std::string>& cells = g.rowCells(r);
                size += cols * sizeof(std::uint32_t);
                for (std::size_t c = 0; c < cols && c < cells.size(); ++c) size += cells[c].size();
            }
            const std::size_t at = out.size();
            out.resize(at + size);
            char* to = out.data() + at;
            for (int r = 1; r < g.rowCount(); ++r) {
                const std::vector<std::string>& cells = g.rowCells(r);
                for (std::size_t c = 0; c < cols; ++c) {
                    const std::string_view cell =
                        c < cells.size() ? std::string_view(cells[c]) : std::string_view();
                    const auto n = static_cast<std::uint32_t>(cell.size());
                    std::memcpy(to, &n, sizeof n);
                    to += sizeof n;
                    if (n) std::memcpy(to, cell.data(), n);
                    to += n;
                }
            }
            if (kept) kept->keep(g, std::string_view(out).substr(at, size));
        });
    }
    // The rows of the quantities table a breakdown's run reads as they stand (its run does not
    // derive them): the dwellings or rooms of each type and their areas, the fire-fighting row and
    // the air-conditioning row the electrical run reads.
    std::string quantities;
    void table(const std::array<std::array<std::int32_t, SuryoCols>, SuryoRows>& t) {
        if (!breakdownInputs) return;
        for (const int r : {SuryoYotoSu, SuryoYotoMen, SuryoShoka, SuryoKucho2})
            for (const std::int32_t v : t[static_cast<std::size_t>(r)])
                quantities.append(reinterpret_cast<const char*>(&v), sizeof v);
    }

  private:
    static bool endsWith(std::string_view n, std::string_view end) {
        return n.size() >= end.size() && n.substr(n.size() - end.size()) == end;
    }
    static bool startsWith(std::string_view n, std::string_view start) {
        return n.substr(0, start.size()) == start;
    }
    static bool shownTab(const char* name) { return endsWith(name, "PageIdx"); }
    // Which breakdowns leave the item out: bit 0 the mechanical one (step ⑤'s values and the
    // electrical price grid), bit 1 the electrical one (the mechanical price grid).
    static int leftOutBy(const char* name) {
        const std::string_view n(name);
        if (n == "MutiMOGrid81") return 2;
        return n.starts_with("TDenkiRec.") || n.starts_with("MutiMOGrid5") ||
                       n == "MutiMOGridKaho" || n == "MutiMOGrid82"
                   ? 1
                   : 0;
    }
    // The item `name`, put by `put`, with its range marked when marking.
    template <class Put>
    void item(const char* name, Put&& put) {
        if (settingValues && !isSettingValue(name)) return;
        if (!marking) return put();
        const int by = leftOutBy(name);
        const std::size_t start = out.size();
        put();
        for (int d = 0; d < 2; ++d)
            if (by & (1 << d)) leftOut[static_cast<std::size_t>(d)].emplace_back(start, out.size());
    }
    bool settingStarted_ = false;
    // Whether the item `name` is one of the values of steps ③ to ⑤, met in the order of the items.
    bool isSettingValue(const char* name) {
        const std::string_view n(name);
        if (!settingStarted_) {
            if (n != "TKyuhai.CkKyuto") return false;
            settingStarted_ = true;
        }
        // Only a name that begins with "M" or ends with "s", "a" or "d" can be one left out.
        if (n.empty() ||
            (n.front() != 'M' && n.back() != 's' && n.back() != 'a' && n.back() != 'd'))
            return true;
        // The look of the pages (which groups show, which are enabled) follows the values and the
        // page shown: it is nothing the user chose.
        return !(startsWith(n, "MutiMOGridGai") || n == "MutiMOGrid81" || n == "MutiMOGrid82" ||
                 endsWith(n, "Vis") || endsWith(n, "Ena") || endsWith(n, "Enabled"));
    }
    static bool nameOrCode(const char* name) {
        const std::string_view n(name);
        return n == "Et_Bkn" || n == "Et_Cod" || n == "Label2";
    }
    template <class T>
    void raw(const T& v) {
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void text(const std::string& v) {
        const auto n = static_cast<std::uint32_t>(v.size());
        raw(n);
        out.append(v.data(), v.size());
    }
};

}  // namespace ravelo
