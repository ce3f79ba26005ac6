/*
 * Collects failure lines from several sources and shows them as one list. The list keeps the
 * single source's title when only one source reported, and the caller's title otherwise.
 */
#include "core/ui/failure_summary.h"

#include <algorithm>
#include <utility>

namespace ravelo {

void FailureSummary::showFailures(const std::string& title, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    if (std::find(titles_.begin(), titles_.end(), title) == titles_.end()) titles_.push_back(title);
    lines_.insert(lines_.end(), lines.begin(), lines.end());
}

void FailureSummary::show(const std::string& title) {
    if (lines_.empty()) return;
    const std::string shown = titles_.size() == 1 ? titles_.front() : title;
    titles_.clear();
    // std::exchange hands the lines over and leaves lines_ empty for the next round.
    screen_.showFailures(shown, std::exchange(lines_, {}));
}

}  // namespace ravelo
