#pragma once
// The rules' last proposal beside each value a rule derives, keyed by the value: a value that holds
// its proposal is the rules', one that holds another is the user's. A rule run again writes its new
// proposal and changes only a value that held the old one; a user's value is kept while the
// proposal for it stays what it was, and replaced (and said by the caller) once it moves.
#include <map>
#include <string>

namespace ravelo {

// The keys of the values recorded: step ⑤'s lighting and power loads (TDenkiRec::DenKW, DouKW).
inline constexpr const char* kProposedLightingKW = "denki.DenKW";
inline constexpr const char* kProposedPowerKW = "denki.DouKW";

struct RuleProposals {
    // Each value's key with the rules' last proposal for it, as text.
    std::map<std::string, std::string> last;

    bool operator==(const RuleProposals&) const = default;

    // Whether the value of `key`, holding `value`, is the user's: the rules proposed another.
    bool users(const std::string& key, const std::string& value) const {
        const auto at = last.find(key);
        return at != last.end() && at->second != value;
    }
    bool users(const std::string& key, int value) const {
        return users(key, std::to_string(value));
    }

    // A rule proposes `proposal` for the value of `key`, now holding `value`. Returns what the
    // value holds from then on: the user's value while the rules' proposal for it is unchanged,
    // else the proposal. `replaced` is set when a user's value gives way to it.
    int propose(const std::string& key, int value, int proposal, bool& replaced) {
        replaced = false;
        const std::string text = std::to_string(proposal);
        const auto at = last.find(key);
        const bool byUser = at != last.end() && at->second != std::to_string(value);
        if (byUser && at->second == text) return value;
        replaced = byUser && value != proposal;
        last[key] = text;
        return proposal;
    }
};

}  // namespace ravelo
