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
PpdOptions readPpdOptions(std::string_view text);

// The chosen options (keyword -> choice keyword; the default where an option is missing) that a
// constraint forbids together, as (keyword, choice) pairs, each once, in the order of the
// constraints.
std::vector<std::pair<std::string, std::string>> conflictingChoices(
    const PpdOptions& ppd, const std::map<std::string, std::string>& chosen);

}  // namespace ravelo::print
