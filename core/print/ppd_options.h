#pragma once
// The options a printer queue's PPD file offers to the user, and the choices it forbids together.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ravelo::print {

struct PpdChoice {
    std::string keyword;
    std::string text;  // UTF-8: the choice's translation, or its keyword where it has none
};

struct PpdOption {
    enum class Ui { PickOne, Boolean, PickMany };
    std::string keyword;       // "InputSlot"
    std::string text;          // UTF-8 translation ("給紙方法"), or the keyword
    std::string group;         // the text of its group ("" outside any group)
    std::string groupKeyword;  // "InstallableOptions" ("" outside any group)
    Ui ui = Ui::PickOne;
    std::vector<PpdChoice> choices;
    std::string defaultChoice;  // a keyword (the *Default line)
};

// Two choices that cannot be chosen together; an empty choice means any choice but
// None / False / Off.
struct PpdConstraint {
    std::string option1, choice1, option2, choice2;
};

struct PpdOptions {
    std::vector<PpdOption> options;
    std::vector<PpdConstraint> constraints;
};

// The UI options (those with at least one choice, in the order of the file) and the UI constraints
// of a PPD file's text. Translations are read in the encoding the file declares
// (*LanguageEncoding: ISOLatin1 (also where none is declared), WindowsANSI, UTF-8, JIS83-RKSJ);
// a translation that cannot be read gives the keyword. What cannot be read is skipped, never
// thrown.
//
// With a `language` ("ja"), the file's own translations into it (`*ja.Translation Keyword/Text`
// for a group or an option, `*ja.Keyword Choice/Text` for a choice; those of the language and a
// country, `*ja_JP.…`, first) take the place of its texts; they are read as UTF-8, or in the
// file's encoding where they are not UTF-8.
PpdOptions readPpdOptions(std::string_view text, std::string_view language = {});

// The chosen options (keyword -> choice keyword; the default where an option is missing) that a
// constraint forbids together, as (keyword, choice) pairs, each once, in the order of the
// constraints.
std::vector<std::pair<std::string, std::string>> conflictingChoices(
    const PpdOptions& ppd, const std::map<std::string, std::string>& chosen);

// The options that the current choices put in conflict, kept as the choices change: a change of
// one option looks only at the constraints that name it. It agrees with conflictingChoices on the
// same choices at every step. It refers to `ppd`, which must outlive it.
class PpdConflicts {
  public:
    // Every option at its default, but those `chosen` names.
    PpdConflicts(const PpdOptions& ppd, const std::map<std::string, std::string>& chosen);
    // Sets `option` to `choice`; the options whose conflict mark changed, each once.
    std::vector<std::string> choose(const std::string& option, const std::string& choice);
    // Whether a constraint forbids the current choice of `option` with another.
    bool inConflict(const std::string& option) const;
    // Whether any constraint forbids the current choices.
    bool any() const { return forbidding_ > 0; }

  private:
    bool forbids(const PpdConstraint& c) const;
    const PpdOptions& ppd_;
    std::map<std::string, std::vector<std::size_t>> naming_;  // option -> its constraints
    std::map<std::string, std::string> current_;              // option -> choice
    std::vector<bool> forbidding_by_;                         // per constraint
    std::map<std::string, int> marks_;  // option -> forbidding constraints naming it
    int forbidding_ = 0;
};

}  // namespace ravelo::print
