#pragma once
// What every step page (③ to ⑤) shares, without any window: copying a hidden data-store grid into
// the page's own grid and back, the tab checksums that notice an edit of a grid, reading the texts
// of numeric edits back into a settings record, and the page's change marker.
//
// A page model holds the values its controls show; the Qt page is a view on it. The page copies
// the project's data in when it is created and back when it is released (or before the project
// is saved), marking the discipline's breakdowns out of date where a value differs.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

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

// The checksum a tab takes when it is shown and compares when it is left.
class TabChecksum {
public:
    void show(std::int32_t sum) {
        shown_ = sum;
        valid_ = true;
    }
    // The sum when the tab is left; true when it differs from the one taken at show.
    bool changedOnExit(std::int32_t sum) const { return valid_ && sum != shown_; }
    void forget() { valid_ = false; }
    bool valid() const { return valid_; }
    std::int32_t shown() const { return shown_; }

private:
    std::int32_t shown_ = 0;
    bool valid_ = false;
};

// The frame of a step page model: the project it edits, its change marker, the tab shown and the
// checksum of that tab. `markChanged` is what the page's SetHenkoAri does on the main window
// (clear the breakdown flags, show "変更あり"); pages that mark nothing else leave it as it is.
class PageFrame {
public:
    explicit PageFrame(Project& p) : p_(p) {}
    virtual ~PageFrame() = default;

    Project& project() { return p_; }
    const Project& project() const { return p_; }

    // The page's change marker: clears both breakdown flags (a page that marks only the
    // electrical breakdown overrides it) and tells the window to show "変更あり".
    virtual void SetHenkoAri();
    // How often the marker ran while this page lived (tests and the view read it).
    int marks() const { return marks_; }
    std::function<void()> onMarked;

    // Copy in when the page is created; copy back (idempotent: a second copy back finds nothing
    // changed) when it is released or before the project is saved.
    virtual void copyIn() = 0;
    virtual void copyBack() = 0;

    TabChecksum checksum;

protected:
    Project& p_;
    int marks_ = 0;
};

}  // namespace pages
}  // namespace ravelo
