#pragma once
// The fields of step ①'s figures, and what a rule of the step did to values the user typed: the
// record the project keeps of them (Project::OutlineReplaced), so that the cause typed back gives
// the user's values back.
#include <vector>

namespace ravelo {

enum class OutlineField {
    Et_HoMen,
    Et_Ukai,
    Et_Gkai,
    Et_sikiMen,
    Et_ChoHen,
    Et_TanHen,
    Et_noki,
    Et_EVsu,
    Et_PKsu
};

// Values the user typed into fields a rule derives that the rule replaced when a field they are
// derived from took a value: the field taken (the cause) from what to what, and each derived
// field replaced from what to what.
struct OutlineReplacement {
    struct Part {
        OutlineField field;
        int from = 0;
        int to = 0;
        bool operator==(const Part&) const = default;
    };
    OutlineField cause = OutlineField::Et_HoMen;
    int causeFrom = 0;
    int causeTo = 0;
    std::vector<Part> parts;
    bool operator==(const OutlineReplacement&) const = default;
};

}  // namespace ravelo
