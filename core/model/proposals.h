#pragma once
// Whose each value is: for a value a rule derives, the rules' last proposal for it, under the
// value's key. A value that is not its proposal is the user's; a value with no proposal is the
// rules' (nothing was proposed that it could differ from). A rule run writes its new proposals
// (propose) and changes only the values that held the old one (heldProposal); a user's value whose
// proposal moved is kept and said, or, for the automatic setting, asked about.
//
// Keys name the value: a step's field by its step and name ("1.Et_ChoHen"), a record's field by
// its record and name, a grid's cell by the grid, row and column.
#include <map>
#include <string>

namespace ravelo {

// The keys of step ⑤'s lighting and power loads (TDenkiRec::DenKW, DouKW).
inline constexpr const char* kProposedLightingKW = "denki.DenKW";
inline constexpr const char* kProposedPowerKW = "denki.DouKW";

class Proposals {
  public:
    // The rules' proposal for the value of `key` is now `value`.
    void propose(const std::string& key, std::string value) { last_[key] = std::move(value); }
    // The rules' last proposal for the value of `key`; nothing when they made none.
    const std::string* proposalFor(const std::string& key) const {
        const auto it = last_.find(key);
        return it == last_.end() ? nullptr : &it->second;
    }
    // Whether `value`, held by `key`, is the user's: it differs from the rules' last proposal.
    bool isUsers(const std::string& key, const std::string& value) const {
        const std::string* proposed = proposalFor(key);
        return proposed && *proposed != value;
    }
    bool isUsers(const std::string& key, int value) const {
        return isUsers(key, std::to_string(value));
    }
    // A rule proposes `proposal` for the value of `key`, now holding `value`. Returns what the
    // value holds from then on: the user's value while the rules' proposal for it is unchanged,
    // else the proposal. `replaced` is set when a user's value gives way to it.
    int propose(const std::string& key, int value, int proposal, bool& replaced) {
        replaced = false;
        const bool byUser = isUsers(key, value);
        std::string text = std::to_string(proposal);
        if (byUser && *proposalFor(key) == text) return value;
        replaced = byUser && value != proposal;
        propose(key, std::move(text));
        return proposal;
    }
    // Whether `value`, held by `key`, is what the rules last proposed for it, or they proposed
    // nothing: a rule run may replace it.
    bool heldProposal(const std::string& key, const std::string& value) const {
        return !isUsers(key, value);
    }
    // The value of `key` is no longer derived by any rule (or its proposal is not known).
    void forget(const std::string& key) { last_.erase(key); }
    void clear() { last_.clear(); }
    bool empty() const { return last_.empty(); }
    // Every proposal by its key, in the order of the keys (as a save keeps them).
    const std::map<std::string, std::string>& all() const { return last_; }

    bool operator==(const Proposals&) const = default;

  private:
    std::map<std::string, std::string> last_;
};

}  // namespace ravelo
