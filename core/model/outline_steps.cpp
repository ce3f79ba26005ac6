#include "core/model/outline_steps.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/xxh128.h"
#include "core/model/floor_columns.h"
#include "core/model/floor_plan.h"
#include "core/model/floor_values.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/ui/user_interface.h"

namespace ravelo {

int longSideOf(int use, int A, int U, int G) {
    const int floors = std::max(1, U + G);
    const long double v =
        static_cast<long double>(A) / floors * 1.15L / (use == UseJimusho ? 15 : 13);
    return static_cast<int>(std::clamp<std::int64_t>(roundHalfEven(v), 3, 200));
}

int shortSideOf(int A, int U, int G, int L) {
    const int floors = std::max(1, U + G);
    const int side = std::max(3, L);
    const std::int64_t v = roundHalfEven(static_cast<long double>(A) / floors * 1.15L / side);
    return static_cast<int>(std::clamp<std::int64_t>(v, 3, 200));
}

int eavesHeightOf(int use, int U) {
    if (use == UseJimusho) return static_cast<int>(roundHalfEven((U - 1) * 3.7L + 4.5L));
    return 3 * U;
}

int liftCountOf(int use, int A, int U) {
    if (use == UseJimusho) {
        if (U <= 2) return 0;
        struct Band {
            int upTo, lifts;
        };
        static const Band bands[] = {{2500, 1},  {6000, 2},  {11000, 3}, {16000, 4},
                                     {21000, 5}, {25000, 6}, {28000, 7}, {31000, 8}};
        if (A >= 1)
            for (const Band& b : bands)
                if (A <= b.upTo) return b.lifts;
        return static_cast<int>(ceilInt(static_cast<long double>(A) / 3800));
    }
    if (U <= 3) return 0;
    return static_cast<int>(ceilInt(static_cast<long double>(A) / 4500));
}

namespace {

struct Range {
    int low, high;
};

Range rangeOf(OutlineField f) {
    switch (f) {
        case OutlineField::Et_HoMen:
            return {static_cast<int>(kLeastLegalAreaM2), static_cast<int>(kLargestBuildingM2)};
        case OutlineField::Et_Ukai:
            return {1, 15};
        case OutlineField::Et_Gkai:
            return {0, 1};
        case OutlineField::Et_sikiMen:
            return {20, 90000};
        case OutlineField::Et_ChoHen:
            return {3, 200};
        case OutlineField::Et_TanHen:
            return {3, 200};
        case OutlineField::Et_noki:
            return {3, 60};
        case OutlineField::Et_EVsu:
            return {0, 100};
        case OutlineField::Et_PKsu:
            return {0, 1000};
    }
    return {0, 0};
}

std::string OutlineValues::*memberOf(OutlineField f) {
    switch (f) {
        case OutlineField::Et_HoMen:
            return &OutlineValues::Et_HoMen;
        case OutlineField::Et_Ukai:
            return &OutlineValues::Et_Ukai;
        case OutlineField::Et_Gkai:
            return &OutlineValues::Et_Gkai;
        case OutlineField::Et_sikiMen:
            return &OutlineValues::Et_sikiMen;
        case OutlineField::Et_ChoHen:
            return &OutlineValues::Et_ChoHen;
        case OutlineField::Et_TanHen:
            return &OutlineValues::Et_TanHen;
        case OutlineField::Et_noki:
            return &OutlineValues::Et_noki;
        case OutlineField::Et_EVsu:
            return &OutlineValues::Et_EVsu;
        case OutlineField::Et_PKsu:
            return &OutlineValues::Et_PKsu;
    }
    return &OutlineValues::Et_HoMen;
}

std::string& textOf(OutlineValues& o, OutlineField f) {
    return o.*memberOf(f);
}

void clearStageFlags(Project& p) {
    for (int i : {1, 2, 3, 5}) p.StageFlg[static_cast<size_t>(i)] = 0;
}

// A rule writes `value` into the derived field `f`, and proposes it.
void writeDerived(Project& p, OutlineField f, int value) {
    std::string text = std::to_string(value);
    p.proposals.propose(outlineProposalKey(f), text);
    textOf(p.outline, f) = std::move(text);
}

void writeLongSide(Project& p) {
    const OutlineValues& o = p.outline;
    writeDerived(p, OutlineField::Et_ChoHen,
                 longSideOf(o.CmB_yoto, leadingInt(o.Et_HoMen), leadingInt(o.Et_Ukai),
                            leadingInt(o.Et_Gkai)));
}

void writeLifts(Project& p) {
    const OutlineValues& o = p.outline;
    writeDerived(p, OutlineField::Et_EVsu,
                 liftCountOf(o.CmB_yoto, leadingInt(o.Et_HoMen), leadingInt(o.Et_Ukai)));
}

}  // namespace

namespace {

// The text as the check reads it: the lift and parking counts take an empty field as 0.
std::string checkedText(OutlineField f, const std::string& text) {
    if (f == OutlineField::Et_EVsu || f == OutlineField::Et_PKsu) return "0" + text;
    return text;
}

}  // namespace

std::pair<int, int> outlineValueRange(OutlineField f) {
    const Range range = rangeOf(f);
    return {range.low, range.high};
}

std::pair<int, int> outlineHeldRange(OutlineField f) {
    auto [low, high] = outlineValueRange(f);
    if (f == OutlineField::Et_ChoHen)
        high = std::max(high, static_cast<int>(roundHalfEven(rangeOf(OutlineField::Et_HoMen).high *
                                                             1.15L / 13)));
    return {low, high};
}

bool outlineValueValid(OutlineField f, const std::string& text) {
    const std::string value = checkedText(f, text);
    const Range range = rangeOf(f);
    const int v = leadingInt(value);
    return !value.empty() && v >= range.low && v <= range.high;
}

std::string outlineRangeText(OutlineField f) {
    const Range range = rangeOf(f);
    return formatGrouped(range.low) + " ～ " + formatGrouped(range.high) +
           " の範囲で入力して下さい";
}

const std::string& outlineFieldText(const OutlineValues& o, OutlineField f) {
    return o.*memberOf(f);
}

namespace {

// A field a rule derives (in the order of kDerivedOutlineFields): its caption as the user sees
// it, its unit, and the value the rule gives it from the outline's values.
struct DerivedField {
    const char* caption;
    const char* unit;
    int (*rule)(const OutlineValues&);
};

const DerivedField kDerivedFields[] = {
    {"建物長辺長さ", " m",
     [](const OutlineValues& o) {
         return longSideOf(o.CmB_yoto, leadingInt(o.Et_HoMen), leadingInt(o.Et_Ukai),
                           leadingInt(o.Et_Gkai));
     }},
    {"建物短辺長さ", " m",
     [](const OutlineValues& o) {
         return shortSideOf(leadingInt(o.Et_HoMen), leadingInt(o.Et_Ukai), leadingInt(o.Et_Gkai),
                            leadingInt(o.Et_ChoHen));
     }},
    {"建物の軒高", " m",
     [](const OutlineValues& o) { return eavesHeightOf(o.CmB_yoto, leadingInt(o.Et_Ukai)); }},
    {"ｴﾚﾍﾞｰﾀｰ の台数", " 基",
     [](const OutlineValues& o) {
         return liftCountOf(o.CmB_yoto, leadingInt(o.Et_HoMen), leadingInt(o.Et_Ukai));
     }},
};

// The caption and the unit of a field whose value the derived fields follow.
std::pair<const char*, const char*> causeCaption(OutlineField f) {
    switch (f) {
        case OutlineField::Et_HoMen:
            return {"法延床面積", " ㎡"};
        case OutlineField::Et_Ukai:
            return {"地上 階数", " 階"};
        case OutlineField::Et_Gkai:
            return {"地下 階数", " 階"};
        case OutlineField::Et_ChoHen:
            return {"建物長辺長さ", " m"};
        default:
            return {"", ""};
    }
}

// A field's value as its check reads it.
int fieldValue(const OutlineValues& o, OutlineField f) {
    return leadingInt(checkedText(f, outlineFieldText(o, f)));
}

}  // namespace

std::string replacementNotice(const OutlineReplacement& r, const OutlineValues& o) {
    std::string what;
    for (const OutlineReplacement::Part& part : r.parts) {
        if (fieldValue(o, part.field) != part.to) continue;
        const auto at =
            std::find(kDerivedOutlineFields.begin(), kDerivedOutlineFields.end(), part.field);
        if (at == kDerivedOutlineFields.end()) continue;
        const DerivedField& d = kDerivedFields[at - kDerivedOutlineFields.begin()];
        what += std::string(what.empty() ? "" : "、") + d.caption + "を " +
                formatGrouped(part.from) + d.unit + " から " + formatGrouped(part.to) + d.unit +
                " に";
    }
    if (what.empty()) return {};
    const auto [caption, unit] = causeCaption(r.cause);
    return std::string("※ ") + caption + "を " + formatGrouped(r.causeFrom) + unit + " から " +
           formatGrouped(r.causeTo) + unit + " にしたため、" + what + "変えました。";
}

void outlineReplacementsFollowed(Project& p) {
    std::erase_if(p.OutlineReplaced, [&p](const OutlineReplacement& r) {
        return replacementNotice(r, p.outline).empty();
    });
}

namespace {

// Whether a change of `cause` derives `field` (outlineFieldExit).
bool derivedFrom(OutlineField cause, OutlineField field) {
    switch (cause) {
        case OutlineField::Et_HoMen:
            return field == OutlineField::Et_ChoHen || field == OutlineField::Et_EVsu;
        case OutlineField::Et_Ukai:
            return field == OutlineField::Et_ChoHen || field == OutlineField::Et_noki ||
                   field == OutlineField::Et_EVsu;
        case OutlineField::Et_Gkai:
            return field == OutlineField::Et_ChoHen;
        case OutlineField::Et_ChoHen:
            return field == OutlineField::Et_TanHen;
        default:
            return false;
    }
}

bool inRange(OutlineField f, int v) {
    const auto [low, high] = outlineHeldRange(f);
    return v >= low && v <= high;
}

}  // namespace

bool outlineReplacementValid(const OutlineReplacement& r) {
    const auto changed = [](OutlineField f, int from, int to) {
        return inRange(f, from) && inRange(f, to) && from != to;
    };
    if (!changed(r.cause, r.causeFrom, r.causeTo) || r.parts.empty()) return false;
    auto next = kDerivedOutlineFields.begin();
    for (const OutlineReplacement::Part& part : r.parts) {
        next = std::find(next, kDerivedOutlineFields.end(), part.field);
        if (next == kDerivedOutlineFields.end() || !derivedFrom(r.cause, part.field) ||
            !changed(part.field, part.from, part.to))
            return false;
        ++next;
    }
    return true;
}

std::vector<OutlineReplacement::Part> outlineValuesTypedBack(const Project& p, OutlineField f,
                                                             const std::string& text) {
    std::vector<OutlineReplacement::Part> back;
    if (!outlineValueValid(f, text)) return back;
    const int was = fieldValue(p.outline, f);
    const int typed = leadingInt(checkedText(f, text));
    const auto& records = p.OutlineReplaced;
    const auto last = std::find_if(records.rbegin(), records.rend(),
                                   [f](const OutlineReplacement& r) { return r.cause == f; });
    if (typed == was || last == records.rend() || last->causeTo != was || last->causeFrom != typed)
        return back;
    for (const OutlineReplacement::Part& part : last->parts)
        if (fieldValue(p.outline, part.field) == part.to) back.push_back(part);
    return back;
}

std::string outlineProposalKey(OutlineField f) {
    static constexpr const char* kNames[] = {"Et_HoMen",   "Et_Ukai",   "Et_Gkai",
                                             "Et_sikiMen", "Et_ChoHen", "Et_TanHen",
                                             "Et_noki",    "Et_EVsu",   "Et_PKsu"};
    return std::string("1.") + kNames[static_cast<std::size_t>(f)];
}

namespace {

// Whether `f`, holding its value in `o`, holds the user's value by the proposals `r`.
bool usersIn(const Proposals& r, const OutlineValues& o, OutlineField f) {
    const std::string* proposal = r.proposalFor(outlineProposalKey(f));
    return proposal && leadingInt(*proposal) != fieldValue(o, f);
}

}  // namespace

bool outlineValueIsUsers(const Project& p, OutlineField f) {
    return usersIn(p.proposals, p.outline, f);
}

void outlineProposalsOpened(Project& p, const std::optional<std::array<bool, 4>>& typed) {
    // A value that is the rules' needs no proposal (the first change of step ① proposes it).
    for (std::size_t i = 0; i < kDerivedOutlineFields.size(); ++i) {
        const OutlineField d = kDerivedOutlineFields[i];
        const int rule = kDerivedFields[i].rule(p.outline);
        if ((!typed || (*typed)[i]) && fieldValue(p.outline, d) != rule)
            p.proposals.propose(outlineProposalKey(d), std::to_string(rule));
    }
}

bool outlineProposalsKept(const Proposals& r) {
    return std::any_of(kDerivedOutlineFields.begin(), kDerivedOutlineFields.end(),
                       [&r](OutlineField d) { return r.proposalFor(outlineProposalKey(d)); });
}

FieldExit outlineFieldExit(Project& p, OutlineField f, const std::string& text) {
    return outlineFieldExit(p, f, text, false);
}

FieldExit outlineFieldExit(Project& p, OutlineField f, const std::string& text, bool keepTyped) {
    if (!outlineValueValid(f, text)) return FieldExit{false, false, {}, {}, {}};
    settingRecordKept(p);
    std::string& stored = textOf(p.outline, f);
    const int before = leadingInt(checkedText(f, stored));
    const bool changed = before != leadingInt(checkedText(f, text));
    const OutlineValues was = p.outline;
    // Whose each derived value is before the rules run: a value no rule has proposed yet is the
    // rules', and is their proposal from now on.
    std::array<bool, kDerivedOutlineFields.size()> users{};
    if (changed) {
        for (std::size_t i = 0; i < kDerivedOutlineFields.size(); ++i) {
            const OutlineField d = kDerivedOutlineFields[i];
            const std::string key = outlineProposalKey(d);
            if (!p.proposals.proposalFor(key))
                p.proposals.propose(key, std::to_string(fieldValue(was, d)));
            users[i] = d != f && usersIn(p.proposals, was, d);
        }
    }
    // An empty count is taken as 0, and so it is stored (and shown, and saved).
    stored = text.empty() && checkedText(f, text) == "0" ? "0" : text;
    FieldExit r = changed ? outlineFieldExit(p, f) : FieldExit{};
    if (changed && keepTyped) {
        // The values the user typed into the fields derived from this one stay as typed.
        for (std::size_t i = 0; i < kDerivedOutlineFields.size(); ++i) {
            const OutlineField d = kDerivedOutlineFields[i];
            if (users[i]) textOf(p.outline, d) = outlineFieldText(was, d);
        }
    }
    if (changed) {
        // The user's values of the derived fields the rule wrote over, from what to what.
        OutlineReplacement replacement{f, before, fieldValue(p.outline, f), {}};
        for (std::size_t i = 0; i < kDerivedOutlineFields.size(); ++i) {
            const OutlineField d = kDerivedOutlineFields[i];
            const int old = fieldValue(was, d);
            const int now = fieldValue(p.outline, d);
            if (users[i] && old != now) replacement.parts.push_back({d, old, now});
        }
        if (!replacement.parts.empty()) {
            r.replaced = replacementNotice(replacement, p.outline);
            p.OutlineReplaced.push_back(replacement);
            r.replacement = std::move(replacement);
        }
        outlineReplacementsFollowed(p);
    }
    outlineValuesFollowed(p);
    settingStateFollowed(p);
    return r;
}

FieldExit outlineFieldExit(Project& p, OutlineField f) {
    OutlineValues& o = p.outline;
    std::string& text = textOf(o, f);
    FieldExit r;
    if (!outlineValueValid(f, text)) {
        r.valid = false;
        return r;
    }
    const int v = leadingInt(checkedText(f, text));
    switch (f) {
        case OutlineField::Et_HoMen:
            writeLongSide(p);
            writeLifts(p);
            o.Label227 = formatGrouped(v);
            clearStageFlags(p);
            r.stageCleared = true;
            r.status = " 変更あり";
            break;
        case OutlineField::Et_Ukai:
            o.Label229 = text;
            writeDerived(p, OutlineField::Et_noki, eavesHeightOf(o.CmB_yoto, v));
            writeLongSide(p);
            writeLifts(p);
            clearStageFlags(p);
            r.stageCleared = true;
            r.status = " 変更あり";
            break;
        case OutlineField::Et_Gkai:
            o.Label231 = text;
            writeLongSide(p);
            clearStageFlags(p);
            r.stageCleared = true;
            r.status = " 変更あり";
            break;
        case OutlineField::Et_ChoHen:
            writeDerived(p, OutlineField::Et_TanHen,
                         shortSideOf(leadingInt(o.Et_HoMen), leadingInt(o.Et_Ukai),
                                     leadingInt(o.Et_Gkai), v));
            break;
        default:
            break;
    }
    return r;
}

int outlineSum(const OutlineValues& o) {
    return leadingInt(o.Et_HoMen) + leadingInt(o.Et_Ukai) + leadingInt(o.Et_Gkai) +
           leadingInt(o.Et_sikiMen) + leadingInt(o.Et_ChoHen) + leadingInt(o.Et_TanHen) +
           leadingInt(o.Et_noki) + leadingInt(o.Et_EVsu) + leadingInt(o.Et_PKsu) + o.CmB_ELV +
           o.CmB_MPark;
}

namespace {

// A text as a key of its value: a decimal number without the blanks around it and the zeros that do
// not change it ("040" is 40, "4.50" is 4.5, "4." is 4), any other text as it is. The key is
// `whole`, then "." and `part` when there is a part; a text that is no such number is `whole`
// alone.
struct ValueKey {
    std::string_view whole, part;
};
ValueKey valueKeyOf(const std::string& text) {
    const char* s = text.data();
    const std::size_t n = text.size();
    const auto digit = [s](std::size_t i) { return s[i] >= '0' && s[i] <= '9'; };
    std::size_t begin = 0;
    while (begin < n && s[begin] == ' ') ++begin;
    if (begin == n) return {text, {}};
    std::size_t end = n;
    while (s[end - 1] == ' ') --end;
    // Digits, then a point and digits.
    std::size_t at = begin;
    while (at < end && digit(at)) ++at;
    const std::size_t wholeEnd = at;
    std::size_t partBegin = at, partEnd = at;
    if (at < end) {
        if (s[at] != '.') return {text, {}};
        partBegin = ++at;
        while (at < end && digit(at)) ++at;
        if (at < end) return {text, {}};
        partEnd = end;
    }
    if (wholeEnd == begin && partEnd == partBegin) return {text, {}};
    while (begin < wholeEnd && s[begin] == '0') ++begin;
    while (partEnd > partBegin && s[partEnd - 1] == '0') --partEnd;
    return {
        begin == wholeEnd ? std::string_view("0") : std::string_view(s + begin, wholeEnd - begin),
        std::string_view(s + partBegin, partEnd - partBegin)};
}

std::string valueKey(const std::string& text) {
    const ValueKey k = valueKeyOf(text);
    std::string key(k.whole);
    if (!k.part.empty()) {
        key += '.';
        key += k.part;
    }
    return key;
}

// Appends `n` in decimal.
void appendDecimal(std::string& out, std::size_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

// Appends the key of `text` (valueKey) led by its length and a colon.
void appendSizedValueKey(std::string& out, const std::string& text) {
    if (text.empty()) {
        out += "0:";
        return;
    }
    const ValueKey k = valueKeyOf(text);
    appendDecimal(out, k.whole.size() + (k.part.empty() ? 0 : 1 + k.part.size()));
    out += ':';
    out += k.whole;
    if (!k.part.empty()) {
        out += '.';
        out += k.part;
    }
}

// The breakdowns' flags as a value taken leaves them: both due while the step's values differ
// from those it was shown with, else as they were then.
void followShown(Project& p, bool differ, const std::array<int, 2>& shown) {
    if (differ) {
        p.UchiPiFlag = 0;
        p.UchiDenFlag = 0;
    } else {
        p.UchiPiFlag = shown[0];
        p.UchiDenFlag = shown[1];
    }
}

}  // namespace

std::vector<std::string> outlineValuesKey(const OutlineValues& o) {
    std::vector<std::string> key;
    for (OutlineField f :
         {OutlineField::Et_HoMen, OutlineField::Et_Ukai, OutlineField::Et_Gkai,
          OutlineField::Et_sikiMen, OutlineField::Et_ChoHen, OutlineField::Et_TanHen,
          OutlineField::Et_noki, OutlineField::Et_EVsu, OutlineField::Et_PKsu})
        key.push_back(std::to_string(leadingInt(checkedText(f, o.*memberOf(f)))));
    for (int choice : {o.CmB_SRC, o.CmB_ELV, o.CmB_MPark}) key.push_back(std::to_string(choice));
    return key;
}

void outlineValuesShown(Project& p) {
    settingRecordKept(p);
    p.OutlineShownValues = outlineValuesKey(p.outline);
    p.OutlineShownUchi = {p.UchiPiFlag, p.UchiDenFlag};
}

bool outlineValuesFollowed(Project& p) {
    if (!p.OutlineShownValues) return false;
    const bool differ = outlineValuesKey(p.outline) != *p.OutlineShownValues;
    followShown(p, differ, p.OutlineShownUchi);
    return differ;
}

namespace {

void makeSamplePlan(Project& p) {
    if (p.use() == UseJimusho)
        MakeSampleMenJim(p);
    else
        MakeSampleMen(p);
}

StepOneExit stepOneExit(Project& p, UserInterface* ui) {
    StepOneExit r;
    const std::string& cho = p.outline.Et_ChoHen;
    const int l = leadingInt(cho);
    if (cho.empty() || l < 3 || l > 200)
        r.message = "①物件概要ページの\r\r建物長辺長さが範囲外です｡";
    if (p.StageFlg[1] < 1) {
        // The switches of steps ③ and ⑤ the plan derives from the outline (the fire-fighting
        // items, the alarm and the lightning rod) are the rules' values, not the user's: values
        // as the setting made them stay so, with the plan's switches.
        const std::string* proposed = p.proposals.proposalFor(kProposedSettingValues);
        const bool asMade = proposed && settingValuesDigest(p) == *proposed;
        if (ui && floorTableTyped(p) &&
            ui->ask(kReplaceFloorsQuestion, Buttons::YesNo, Icon::Question) != Answer::Yes)
            keepTypedFloors(p);
        else {
            makeSamplePlan(p);
            p.FloorRowsBeyond.clear();
        }
        if (asMade) p.proposals.propose(kProposedSettingValues, settingValuesDigest(p));
        settingStateFollowed(p);
    }
    p.Tab1SumExit = outlineSum(p.outline);
    // The values the breakdowns read, where the step's showing kept them: any of them changed,
    // whatever the sum.
    const bool changed =
        p.OutlineShownValues ? outlineValuesFollowed(p) : p.Tab1SumExit != p.Tab1SumShow;
    p.OutlineShownValues.reset();
    if (changed) {
        r.henkoAri = true;
        p.UchiPiFlag = 0;
        p.UchiDenFlag = 0;
    }
    return r;
}

}  // namespace

StepOneExit Tab1_BukenExit(Project& p, UserInterface& ui) {
    return stepOneExit(p, &ui);
}

StepOneExit Tab1_BukenExit(Project& p) {
    return stepOneExit(p, nullptr);
}

int floorTotalColumn(int use) {
    return floorColumnOf(use, FloorColumnRole::Total);
}

bool isFloorUseColumn(int use, int col) {
    return floorColumnRole(use, col) == FloorColumnRole::UseType;
}

bool isFloorCountOrAreaColumn(int use, int col) {
    const FloorColumnRole role = floorColumnRole(use, col);
    return role == FloorColumnRole::UseCount || role == FloorColumnRole::UseArea;
}

namespace {

void writeGHomen(Project& p, const GridData& g, int totalCol) {
    std::int64_t sum = 0;
    for (int r = 1; r < g.rowCount(); ++r) sum += leadingInt(g.cell(totalCol, r));
    p.outline.G_Homen = std::to_string(sum + leadingInt(p.outline.SaNumPH));
}

std::int64_t cellValue(const GridData& g, int col, int row) {
    return leadingInt(g.cell(col, row));
}

// The sum of the cells of a floor row whose columns `counts`: the area total (the uses' and the
// common areas: housing columns 4, 7, 10 and 11; offices 5, 8, 11, 12, 13 and 14), the units (the
// counts of the three uses).
template <class Counts>
std::int64_t rowSum(int use, const GridData& g, int row, Counts counts) {
    const std::span<const FloorColumn> cols = floorColumns(use);
    std::int64_t sum = 0;
    for (std::size_t c = 0; c < cols.size(); ++c)
        if (counts(cols[c].role)) sum += cellValue(g, static_cast<int>(c), row);
    return sum;
}

std::int64_t rowTotal(int use, const GridData& g, int row) {
    return rowSum(use, g, row, [](FloorColumnRole r) {
        return r == FloorColumnRole::UseArea || r == FloorColumnRole::CommonArea;
    });
}

std::int64_t rowUnits(int use, const GridData& g, int row) {
    return rowSum(use, g, row, [](FloorColumnRole r) { return r == FloorColumnRole::UseCount; });
}

const GridData& floorGridOf(const Project& p, int use) {
    return use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
}

// The floor totals of the table: its rows of the quantities table, the storey heights and the
// dwelling count. The switches they also set (the supply method, the fire-fighting items, the
// electrical page's layout) are choices of steps ③ and ⑤ that the automatic setting proposes anew
// when step ② is left with a change; an edit leaves them as they are, so that one undone changes
// nothing. A value beyond its column's range, brought by a project file, leaves the totals as they
// were; leaving the step names it.
void tableTotals(Project& p, int use, bool tableChecked = false) {
    const TKyuhai kyuhai = p.KyuhaiRec;
    const TDenkiRec denki = p.DenkiRec;
    try {
        if (use == UseJimusho)
            SumMensekiJim(p, tableChecked);
        else
            SumMenseki(p, tableChecked);
    } catch (const FloorValueTooLarge&) {
    }
    p.KyuhaiRec = kyuhai;
    p.DenkiRec = denki;
}

}  // namespace

std::vector<std::string> floorTableKey(const Project& p, int use) {
    const GridData& g = floorGridOf(p, use);
    std::vector<std::string> key;
    key.reserve(static_cast<std::size_t>(g.rowCount() * g.colCount() + 1));
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) key.push_back(g.cell(c, r));
    key.push_back(p.outline.SaNumPH);
    return key;
}

bool floorTableTyped(const Project& p) {
    const int use = p.use();
    if (use != UseJutaku && use != UseJimusho) return false;
    return !p.FloorTableMade || floorTableKey(p, use) != *p.FloorTableMade ||
           !p.FloorRowsBeyond.empty();
}

void keepTypedFloors(Project& p) {
    const int use = p.use();
    if (use != UseJutaku && use != UseJimusho) return;
    const GridData typed = floorGridOf(p, use);
    const std::string penthouse = p.outline.SaNumPH;
    const std::string dwellings = p.outline.Label_ko;
    const int label = floorCols(use).floor;
    // Every row the user left: those of the table, then those kept beyond the count whose floors
    // the table does not hold.
    std::vector<std::vector<std::string>> rows;
    for (int t = 1; t < typed.rowCount(); ++t) {
        std::vector<std::string> row;
        for (int c = 0; c < typed.colCount(); ++c) row.push_back(typed.cell(c, t));
        rows.push_back(std::move(row));
    }
    const std::size_t inTable = rows.size();
    const auto labelOf = [label](const std::vector<std::string>& row) -> const std::string& {
        static const std::string none;
        return label < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(label)] : none;
    };
    for (const auto& kept : p.FloorRowsBeyond) {
        bool held = false;
        for (std::size_t i = 0; i < inTable && !held; ++i) held = labelOf(rows[i]) == labelOf(kept);
        if (!held) rows.push_back(kept);
    }
    makeSamplePlan(p);
    GridData& g = use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
    bool asItWas = g.rowCount() == typed.rowCount();
    std::vector<int> added;
    std::vector<bool> placed(rows.size(), false);
    for (int r = 1; r < g.rowCount(); ++r) {
        std::size_t from = rows.size();
        for (std::size_t i = 0; i < rows.size() && from == rows.size(); ++i)
            if (labelOf(rows[i]) == g.cell(label, r)) from = i;
        asItWas = asItWas && from + 1 == static_cast<std::size_t>(r);
        if (from == rows.size()) {
            added.push_back(r);
            continue;
        }
        placed[from] = true;
        const std::vector<std::string>& row = rows[from];
        for (int c = 0; c < g.colCount() && c < static_cast<int>(row.size()); ++c)
            g.setCell(c, r, row[static_cast<std::size_t>(c)]);
    }
    // The rows whose floors the table no longer holds are kept beyond it.
    p.FloorRowsBeyond.clear();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!placed[i]) p.FloorRowsBeyond.push_back(std::move(rows[i]));
    p.outline.SaNumPH = penthouse;
    // The floors added take the plan's counts and areas as far as the table holds them beside the
    // floors kept (floorCellMax), floor by floor from the lowest; the rest stays empty.
    const std::int64_t penthouseM2 = leadingInt64(penthouse);
    if (!added.empty() && !floorTotalsFault(g, use, penthouseM2).empty()) {
        const GridData plan = g;
        const auto counted = [use](int c) {
            const FloorCellKind k = floorCellKind(use, c);
            return k == FloorCellKind::Count || k == FloorCellKind::Area;
        };
        for (int r : added)
            for (int c = 0; c < g.colCount(); ++c)
                if (counted(c)) g.setCell(c, r, "");
        for (int r : added) {
            for (int c = 0; c < g.colCount(); ++c) {
                if (!counted(c)) continue;
                const std::int64_t v = std::min(leadingInt64(plan.cell(c, r)),
                                                floorCellMax(g, use, c, r, penthouseM2));
                if (v > 0) g.setCell(c, r, std::to_string(v));
            }
            g.setCell(floorTotalColumn(use), r, std::to_string(rowTotal(use, g, r)));
        }
    }
    for (int r = 1; r < g.rowCount() && r < static_cast<int>(p.MenGai.size()); ++r)
        p.MenGai[static_cast<std::size_t>(r)].KosuKei = clampInt32(rowUnits(use, g, r));
    writeGHomen(p, g, floorTotalColumn(use));
    // The dwelling count the table's floors give: as it was for the same floors, else anew.
    if (asItWas)
        p.outline.Label_ko = dwellings;
    else
        tableTotals(p, use);
}

std::vector<std::string> floorValuesKey(const Project& p, int use) {
    const GridData& g = floorGridOf(p, use);
    std::vector<std::string> key;
    key.reserve(static_cast<std::size_t>(g.rowCount() * g.colCount()));
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) key.push_back(valueKey(g.cell(c, r)));
    return key;
}

namespace {

// The kinds of mechanical parking step ① offers: "なし", "屋内 ２段", "屋外 ２段", "屋外 ３段".
constexpr int kParkingKinds = 4;

// What settingReads digests. `parking`: the parking choice and the housing outside areas are put
// in too, the parking choice as that value, as the record of the setting was made before it read
// exactly what its rules read (a record kept by the save of an earlier build).
std::string settingReadsOf(const Project& p, std::optional<int> parking) {
    const int use = p.use();
    std::string list = std::to_string(use) + ";";
    const auto put = [&list](std::string_view text) {
        list += std::to_string(text.size());
        list += ':';
        list += text;
    };
    const OutlineValues& o = p.outline;
    for (OutlineField f :
         {OutlineField::Et_HoMen, OutlineField::Et_Ukai, OutlineField::Et_Gkai,
          OutlineField::Et_sikiMen, OutlineField::Et_ChoHen, OutlineField::Et_TanHen,
          OutlineField::Et_noki, OutlineField::Et_EVsu, OutlineField::Et_PKsu})
        put(std::to_string(leadingInt(checkedText(f, o.*memberOf(f)))));
    put(std::to_string(o.CmB_ELV));
    if (parking) put(std::to_string(*parking));
    if (use == UseJutaku || use == UseJimusho) {
        const GridData& g = floorGridOf(p, use);
        const int total = floorTotalColumn(use);
        // The housing outside areas (open corridors and the like) are read by no rule of the
        // setting; the office ones are (lighting, loads, feeders).
        const int unread = use == UseJutaku && !parking ? floorCols(use).outside : -1;
        list += std::to_string(g.rowCount()) + "x" + std::to_string(g.colCount()) + ";";
        list.reserve(list.size() + static_cast<std::size_t>(g.rowCount() * g.colCount()) * 8);
        for (int r = 1; r < g.rowCount(); ++r) {
            const std::vector<std::string>& cells = g.rowCells(r);
            for (int c = 0; c < g.colCount(); ++c) {
                if (c == total || c == unread) continue;
                const auto at = static_cast<std::size_t>(c);
                appendSizedValueKey(list, at < cells.size() ? cells[at] : g.cell(c, r));
            }
        }
        appendSizedValueKey(list, o.SaNumPH);
    }
    Xxh128 h;
    h.update(list);
    return h.finishHex();
}

}  // namespace

std::string settingReads(const Project& p) {
    return settingReadsOf(p, std::nullopt);
}

bool settingReadBefore(const Project& p, const std::string& recorded) {
    for (int parking = 0; parking < kParkingKinds; ++parking)
        if (settingReadsOf(p, parking) == recorded) return true;
    return false;
}

bool settingCurrent(const Project& p) {
    if (!p.SettingMadeFrom) return p.StageFlg[3] >= 1;
    return settingReads(p) == *p.SettingMadeFrom;
}

void settingMade(Project& p) {
    p.SettingMadeFrom = settingReads(p);
    p.StageFlg[3] = 1;
    p.StageFlg[5] = 1;
}

void settingRecordKept(Project& p) {
    if (!p.SettingMadeFrom && p.StageFlg[3] >= 1) p.SettingMadeFrom = settingReads(p);
}

void settingStateFollowed(Project& p) {
    if (!p.SettingMadeFrom) return;
    const int current = settingCurrent(p) ? 1 : 0;
    p.StageFlg[3] = current;
    p.StageFlg[5] = current;
}

void settingRecordKeptAndFollowed(Project& p, const std::string& reads) {
    if (!p.SettingMadeFrom && p.StageFlg[3] >= 1) p.SettingMadeFrom = reads;
    if (!p.SettingMadeFrom) return;
    const int current = reads == *p.SettingMadeFrom ? 1 : 0;
    p.StageFlg[3] = current;
    p.StageFlg[5] = current;
}

bool floorValuesDiffer(const Project& p) {
    return p.FloorShownValues && floorValuesKey(p, p.use()) != *p.FloorShownValues;
}

void floorValuesShown(Project& p) {
    const int use = p.outline.CmB_yoto;
    p.FloorShownValues.reset();
    if (use != UseJutaku && use != UseJimusho) return;
    settingRecordKept(p);
    p.FloorShownValues = floorValuesKey(p, use);
    p.FloorShownUchi = {p.UchiPiFlag, p.UchiDenFlag};
}

std::optional<std::string> floorGridSetEditText(Project& p, int col, int row,
                                                const std::string& /*text*/) {
    const int use = p.outline.CmB_yoto;
    if (use != UseJutaku && use != UseJimusho) return std::nullopt;
    GridData& g = use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
    const int totalCol = floorTotalColumn(use);
    std::optional<std::string> status;
    // The row is re-totalled for an emptied cell too: the grid empties a number cell only when
    // Escape gives back the empty text it had, and the total shown is that of the cells shown.
    const bool hasRecord = row >= 0 && row < static_cast<int>(p.MenGai.size());
    const int c0 = hasRecord ? p.MenGai[static_cast<size_t>(row)].KosuKei : 0;
    const std::string t0 = g.cell(totalCol, row);
    g.setCell(totalCol, row, std::to_string(rowTotal(use, g, row)));
    const int units = clampInt32(rowUnits(use, g, row));
    if (hasRecord) p.MenGai[static_cast<size_t>(row)].KosuKei = units;
    const int c1 = hasRecord ? units : 0;
    writeGHomen(p, g, totalCol);
    const bool rowChanged = t0 != g.cell(totalCol, row) || c0 != c1;
    // The change mark follows the setting's state: set while the edit makes it due, gone when an
    // edit makes it current again.
    const bool wasCurrent = p.StageFlg[3] >= 1;
    // A setting with no record of what it read is due once a row changes.
    if (!p.SettingMadeFrom && rowChanged) p.StageFlg[3] = p.StageFlg[5] = 0;
    settingStateFollowed(p);
    const bool current = p.StageFlg[3] >= 1;
    if (current && !wasCurrent)
        status = std::string();
    else if (!current && (rowChanged || wasCurrent))
        status = " 変更あり";
    // The floor totals of the quantities table, derived again from the table as it now stands, as
    // an open derives them (floorTableDerivedAgain): a use type counts its row's dwellings or rooms
    // and area under another use, a storey height gives the storeys' total and average height, and
    // the common and outside areas are totalled with the uses' areas.
    tableTotals(p, use);
    if (isFloorUseColumn(use, col)) p.FloorYotoNew = g.cell(col, row);
    if (p.FloorShownValues) followShown(p, floorValuesDiffer(p), p.FloorShownUchi);
    return status;
}

void floorGridGetEditText(Project& p, int col, int row) {
    const int use = p.outline.CmB_yoto;
    if (use != UseJutaku && use != UseJimusho) return;
    if (!isFloorUseColumn(use, col)) return;
    const GridData& g = use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
    p.FloorYotoOld = g.cell(col, row);
    p.FloorYotoNew = p.FloorYotoOld;
}

std::optional<std::string> floorGridSelectCell(Project& p, int col, int row) {
    const int use = p.outline.CmB_yoto;
    if (use != UseJutaku && use != UseJimusho) return std::nullopt;
    if (!isFloorUseColumn(use, col)) return std::nullopt;
    const GridData& g = use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
    // Compare the cell being left with the text it had when its editor opened, so that a stale
    // text of another cell never marks a change.
    if (g.cell(col, row) != p.FloorYotoOld && p.FloorYotoNew == g.cell(col, row)) {
        p.FloorYotoOld = p.FloorYotoNew;
        if (!p.SettingMadeFrom) p.StageFlg[3] = p.StageFlg[5] = 0;
        settingStateFollowed(p);
        if (p.StageFlg[3] >= 1) return std::string();
        return " 用途変更あり";
    }
    return std::nullopt;
}

void penthouseChanged(Project& p) {
    const int use = p.outline.CmB_yoto;
    if (use != UseJutaku && use != UseJimusho) return;
    writeGHomen(p, use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1, floorTotalColumn(use));
}

bool floorTableDerivedAgain(Project& p) {
    const int use = p.outline.CmB_yoto;
    if (use != UseJutaku && use != UseJimusho) return false;
    GridData& g = use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
    if (!floorValueFault(g, use).empty()) return false;
    bool totalChanged = false;
    const std::string area = p.outline.G_Homen;
    const std::string dwellings = p.outline.Label_ko;
    const auto totals = p.SuryoTbl;
    const int totalCol = floorTotalColumn(use);
    for (int r = 1; r < g.rowCount(); ++r) {
        // A total is written as an edit writes it when its value differs.
        const std::int64_t total = rowTotal(use, g, r);
        if (total != leadingInt64(g.cell(totalCol, r))) {
            g.setCell(totalCol, r, std::to_string(total));
            totalChanged = true;
        }
        if (r < static_cast<int>(p.MenGai.size()))
            p.MenGai[static_cast<std::size_t>(r)].KosuKei = clampInt32(rowUnits(use, g, r));
    }
    writeGHomen(p, g, totalCol);
    const bool areaChanged = leadingInt64(p.outline.G_Homen) != leadingInt64(area);
    if (!areaChanged) p.outline.G_Homen = area;
    tableTotals(p, use, true);
    return totalChanged || areaChanged || p.outline.Label_ko != dwellings || p.SuryoTbl != totals;
}

}  // namespace ravelo
