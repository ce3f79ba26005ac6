#pragma once
// What every step page (③ to ⑤) shares, without any window: copying a hidden data-store grid into
// the page's own grid and back, the tab snapshots that notice an edit of a grid, reading the texts
// of numeric edits back into a settings record, the page's change marker, the next
// button's tab order and the copy back of a release or a save.
//
// A page model holds the values its controls show; the Qt page is a view on it. The page copies
// the project's data in when it is created and back when it is released (or before the project
// is saved), marking the discipline's breakdowns out of date where a value differs.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/model/grid_data.h"

namespace ravelo {

class Project;

namespace pages {

// Rows 1 to last of every column of `from` into `to`, the row count first; row 0 (the captions)
// and the column attributes of `to` stay as its page designs them.
void copyGridRows(const GridData& from, GridData& to);

// Sum of the leading integers of the given columns over rows 1 to last. A sum beyond the 32-bit
// range throws std::overflow_error (the page then compares nothing).
std::int32_t leadingIntSum(const GridData& g, std::initializer_list<int> cols);
// The same over a run of columns first..last.
std::int32_t leadingIntSum(const GridData& g, int firstCol, int lastCol);

// A numeric edit's text read back into an integer field: a whole number, or 0 for an empty edit
// (the edit lets the user delete every digit). Any other text throws std::invalid_argument.
int editInt(std::string_view text);
// The same for a field held as a decimal (pump powers): empty reads as 0.
double editFloat(std::string_view text);

// A copy-back step of a field that marks: stores `value` into `field` and returns true when they
// differed.
template <class T, class U>
bool storeMarked(T& field, const U& value) {
    if (field == static_cast<T>(value)) return false;
    field = static_cast<T>(value);
    return true;
}

// The cells of a run of columns of a grid, rows 1 to last: what a tab's change detection looks at.
struct GridCells {
    const GridData* grid = nullptr;
    int firstCol = 0;
    int lastCol = -1;
};

// The state a tab's grids had when the tab was shown, compared cell by cell when it is left. (A sum
// of the cells would miss two changes that cancel out, a 3 made a 4 on one floor and a 4 made a 3
// on another, and could run out of range.)
class TabSnapshot {
  public:
    void take(const std::vector<GridCells>& cells);
    // True when the cells differ from the ones taken; false when nothing was taken.
    bool changed(const std::vector<GridCells>& cells) const;
    void forget() { valid_ = false; }
    bool valid() const { return valid_; }

  private:
    std::vector<std::string> cells_;
    bool valid_ = false;
};

// Only the listed columns of a page grid can be typed into; the others are shown, picked or ticked.
void editableOnly(GridData& g, std::initializer_list<int> cols);

// The next button of a step page: the next shown tab after `current`, wrapping after the last one.
// `wrapped` is set when it came round to the first tab: the page then hands over to the next step.
struct NextTab {
    int tab = 0;
    bool wrapped = false;
};
NextTab nextShownTab(int current, std::span<const bool> visible);

// The frame of a step page model: the project it edits, its change marker, the snapshot of the tab
// shown and the copy back. `onMarked` is what the marker does on the main window (show "変更あり").
class PageFrame {
  public:
    explicit PageFrame(Project& p) : p_(p) {}
    virtual ~PageFrame() = default;

    Project& project() { return p_; }
    const Project& project() const { return p_; }

    // The page's change marker: clears both breakdown flags (a page that marks only its own
    // breakdown overrides it) and tells the window to show "変更あり".
    virtual void SetHenkoAri();
    // How often the marker ran while this page lived (tests and the view read it).
    int marks() const { return marks_; }
    std::function<void()> onMarked;

    // The copy back of a release (`staying` false) or of a save while the page stays shown (true):
    // the shown tab is checked as when it is left, the page's values go back into the project
    // (copyBack, marking what differs) and a page that stays takes the shown tab's state again. It
    // may run more than once: a second run finds nothing new to mark.
    void commit(bool staying);
    // The grids and values alone back into the project, marking what differs (commit's middle
    // step).
    virtual void copyBack() = 0;

    TabSnapshot snapshot;

    // An edit of a cell of the page's grid `grid` begins: the page's own values, and the project
    // where an edit of that grid can write it, as the edit finds them, are kept. When the edit
    // gives the cell back the value it had (Escape, a value refused whole), editGivenBack puts them
    // back as they were, so that nothing the page computed from the keys of the edit stays (false
    // when nothing was kept). The next edit keeps anew.
    void editBegins(const GridData& grid);
    bool editGivenBack();

  protected:
    // Whether an edit of a cell of the page's grid `grid` can write the project (every grid unless
    // the page says otherwise); for another grid the page's values alone are kept.
    virtual bool editWritesProject(const GridData& grid) const {
        (void)grid;
        return true;
    }
    // The page's own values (its grids and what its controls show), kept and put back with the
    // project by editBegins and editGivenBack (PageValuesFrame).
    virtual void keepPageValues() {}
    virtual void putPageValuesBack() {}

    // The page's grids and the project's data-store grids they copy, listed once for the copy in
    // and the copy back (rows 1 to last, the row count first).
    struct GridLink {
        GridData* page;
        GridData* project;
    };
    virtual std::vector<GridLink> gridLinks() { return {}; }
    void copyGridsIn();
    void copyGridsBack();

    // What leaving the shown tab checks, and taking its state again as if it were shown anew.
    virtual void leaveShownTab() {}
    virtual void resumeShownTab() {}

    Project& p_;
    int marks_ = 0;

  private:
    // An edit under way, and the project as it found it where the edit can write it.
    bool editUnderWay_ = false;
    std::shared_ptr<const Project> editStart_;
};

// A page whose values, its grids and what its controls show, are one struct `Values` that the page
// holds whole (as its base): an edit's beginning keeps a copy of it, and an edit given back assigns
// that copy back, so that every value of the page goes back and nothing else.
template <class Values>
class PageValuesFrame : public PageFrame, public Values {
  public:
    explicit PageValuesFrame(Project& p) : PageFrame(p) {}

    Values& pageValues() { return *this; }
    const Values& pageValues() const { return *this; }

  protected:
    void keepPageValues() override { kept_ = pageValues(); }
    void putPageValuesBack() override {
        if (!kept_) return;
        pageValues() = std::move(*kept_);
        kept_.reset();
    }

  private:
    std::optional<Values> kept_;
};

}  // namespace pages
}  // namespace ravelo
