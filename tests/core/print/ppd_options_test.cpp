/*
 * Checks that readPpdOptions turns PPD text into options (keyword, translation, group, UI kind,
 * default, choices) and UIConstraints pairs, and that conflict finding agrees with those
 * constraints. The describe helpers flatten each option to one line, so a whole read compares as a
 * vector of strings against an expected list, which fixes the order of options and choices as well
 * as their content. The read tests cover mixed entries, CR and CR LF line ends, translations in
 * each declared encoding, a CP932 file, malformed constraints and damaged input. The conflict test
 * checks three paths against one table: conflictingChoices on a map of choices, a PpdConflicts
 * updated choice by choice, and a PpdConflicts built from all choices at once.
 */
#include "core/print/ppd_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace ravelo::print {
namespace {

using Ui = PpdOption::Ui;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// An option written out on one line: "keyword=text [group] ui default: choice=text, ..."
std::string describe(const PpdOption& o) {
    // Any Ui value other than PickOne and Boolean prints as "PickMany". An option with no default
    // leaves a space before the colon, as in "JCLFinish=Finishing [] PickMany : Punch=...".
    std::string s = o.keyword + "=" + o.text + " [" + o.group + "] " +
                    (o.ui == Ui::PickOne   ? "PickOne"
                     : o.ui == Ui::Boolean ? "Boolean"
                                           : "PickMany") +
                    " " + o.defaultChoice + ":";
    // Choices are appended in the order the read returns them, so an expected line also fixes that
    // order.
    for (const PpdChoice& c : o.choices) s += " " + c.keyword + "=" + c.text;
    return s;
}

// One line per option, in read order, so a dropped, extra or reordered option shows as a differing
// vector.
std::vector<std::string> describe(const PpdOptions& ppd) {
    std::vector<std::string> out;
    for (const PpdOption& o : ppd.options) out.push_back(describe(o));
    return out;
}

// A file with groups, each kind of option, a value over several lines, entries that are no option
// and a constraint.
std::string mixedFile() {
    // Only three options should come out of this text. The commented-out OpenUI, the second
    // "Upper" choice (the first one is kept), the query and localised entries, the entry-like text
    // inside the multi-line Manual value, the stray line and CustomPageSize must all be skipped.
    // Empty must be dropped because it has no choices, even though it has a default. JCLFinish
    // comes after CloseGroup, so its group is empty. Hex escapes in the translations are expanded,
    // as the expected lines show.
    return "*PPD-Adobe: \"4.3\"\n"
           "*% A comment: *OpenUI *Fake/Fake: PickOne\n"
           "*LanguageEncoding: ISOLatin1\n"
           "*OpenGroup: General/<47656E6572616C> Options\n"
           "*OpenUI *InputSlot/Paper Source: PickOne\n"
           "*OrderDependency: 20 AnySetup *InputSlot\n"
           "*DefaultInputSlot: Upper\n"
           "*InputSlot Upper/Upper Tray: \"<</MediaPosition 1>> setpagedevice\"\n"
           "*End\n"
           "*InputSlot Manual/Manual Feed: \"\n"
           "  <</ManualFeed true\n"
           "    /Note (*InputSlot Fake/Not a choice: here)\n"
           "  >> setpagedevice\"\n"
           "*End\n"
           "*InputSlot Upper/Duplicate: \"\"\n"
           "*?InputSlot: \"query\"\n"
           "*ja.InputSlot Upper/Localised: \"\"\n"
           "*CloseUI: *InputSlot\n"
           "*OpenUI *Staple: Boolean\n"
           "*DefaultStaple: False\n"
           "*Staple True: \"\"\n"
           "*Staple False: \"\"\n"
           "*CloseUI: *Staple\n"
           "*OpenUI *Empty/No Choices: PickOne\n"
           "*DefaultEmpty: X\n"
           "*CloseUI: *Empty\n"
           "*CloseGroup: General\n"
           "*JCLOpenUI *JCLFinish/Finishing: PickMany\n"
           "*JCLFinish Punch/Punch <28>2 holes<29>: \"@PJL SET PUNCH=ON<0A>\"\n"
           "*JCLFinish Fold: \"\"\n"
           "*JCLCloseUI: *JCLFinish\n"
           "stray text outside any entry\n"
           "*CustomPageSize True: \"pop pop\"\n"
           "*End\n"
           "*UIConstraints: *Staple True *InputSlot Manual\n";
}

// The expected read of mixedFile, shared by the line-ending test so that both tests compare
// against the same three lines.
const std::vector<std::string> kMixedFileOptions{
    "InputSlot=Paper Source [General Options] PickOne Upper: Upper=Upper Tray Manual=Manual Feed",
    "Staple=Staple [General Options] Boolean False: True=True False=False",
    "JCLFinish=Finishing [] PickMany : Punch=Punch (2 holes) Fold=Fold",
};

TEST(PpdOptions, ReadsGroupsKindsDefaultsAndChoicesAndSkipsWhatIsNoOption) {
    EXPECT_EQ(describe(readPpdOptions(mixedFile())), kMixedFileOptions);
}

// A file whose lines end in CR LF, or in CR alone, reads as the same file with LF.
TEST(PpdOptions, ReadsLinesEndingInCrLfOrCrAlone) {
    // The size streamed into each failure message (2 or 1) tells which line break the failing pass
    // used.
    for (const std::string breakWith : {"\r\n", "\r"}) {
        std::string ppd;
        // Every LF becomes the chosen break, including those inside the Manual choice's quoted
        // value and the one after the final constraint line.
        for (const char c : mixedFile()) ppd += c == '\n' ? breakWith : std::string(1, c);
        const PpdOptions read = readPpdOptions(ppd);
        EXPECT_EQ(describe(read), kMixedFileOptions) << breakWith.size();
        // The constraint sits on the last line, which now ends in the replaced break, and it must
        // still come out as one whole pair.
        ASSERT_EQ(read.constraints.size(), 1u) << breakWith.size();
        EXPECT_EQ(read.constraints[0].option1 + " " + read.constraints[0].choice1 + " " +
                      read.constraints[0].option2 + " " + read.constraints[0].choice2,
                  "Staple True InputSlot Manual");
    }
}

// Each case whose expected text is "Slot" is one the reader rejects: a byte the encoding does not
// allow, an incomplete multi-byte sequence, or an empty translation. In each of those the option
// falls back to its keyword as its text. With no LanguageEncoding line, the escape is read as in
// the ISOLatin1 case. Escapes may hold spaces and lowercase digits, and malformed ones such as
// "<4g> <41" are kept as written.
TEST(PpdOptions, ReadsTranslationsInTheDeclaredEncoding) {
    struct Case {
        const char* encodingLine;
        std::string translation;  // of the option, as written in the file
        const char* expected;
    };
    // The UTF-8 case "<30 39 41 46 61 66>" puts 0, 9, A, F, a and f into escapes, so each end of
    // both digit ranges is read once.
    const Case cases[] = {
        {"", "Bac <E0> papier", "Bac à papier"},
        {"*LanguageEncoding: ISOLatin1\n", "Bac \xE0 papier", "Bac à papier"},
        {"*LanguageEncoding: ISOLatin1\n", "Bad <85> byte", "Slot"},
        {"*LanguageEncoding: WindowsANSI\n", "Price <80> \x93quoted\x94", "Price € “quoted”"},
        {"*LanguageEncoding: WindowsANSI\n", "Hole <81>", "Slot"},
        {"*LanguageEncoding: UTF-8\n", "給紙方法", "給紙方法"},
        {"*LanguageEncoding: UTF-8\n", "<E7B5A6E7B499>方法", "給紙方法"},
        {"*LanguageEncoding: UTF-8\n", "Broken \xE7\xB5", "Slot"},
        {"*LanguageEncoding: JIS83-RKSJ\n", "\x8B\x8B\x8E\x86\x95\xFB\x96\x40", "給紙方法"},
        {"*LanguageEncoding: JIS83-RKSJ\n", "<8B8B 8E86>\x95\xFB\x96\x40", "給紙方法"},
        // Escapes holding every hex digit at the ends of its ranges (0, 9, A, F, a, f).
        {"*LanguageEncoding: JIS83-RKSJ\n", "<8B8B8E8695FB9640>", "給紙方法"},
        {"*LanguageEncoding: JIS83-RKSJ\n", "<8b8b8e8695fb9640>", "給紙方法"},
        {"*LanguageEncoding: UTF-8\n", "<30 39 41 46 61 66>", "09AFaf"},
        {"*LanguageEncoding: JIS83-RKSJ\n", "\x8B", "Slot"},
        {"*LanguageEncoding: MacStandard\n", "Plain", "Plain"},
        {"*LanguageEncoding: MacStandard\n", "Not \xE0 plain", "Slot"},
        {"*LanguageEncoding: UTF-8\n", "<4g> <41", "<4g> <41"},
        {"*LanguageEncoding: UTF-8\n", "", "Slot"},
    };
    // A one-option file is built per case; the encoding line, if any, comes before the OpenUI so
    // that it governs the translation.
    for (const Case& c : cases) {
        // The single choice A is there because an option without choices is dropped (as Empty is
        // in mixedFile), which would leave nothing to check.
        const std::string ppd = std::string("*PPD-Adobe: \"4.3\"\n") + c.encodingLine +
                                "*OpenUI *Slot/" + c.translation +
                                ": PickOne\n*Slot A: \"\"\n*CloseUI: *Slot\n";
        const PpdOptions read = readPpdOptions(ppd);
        // ASSERT rather than EXPECT, so options[0] is only read when it exists.
        ASSERT_EQ(read.options.size(), 1u) << c.encodingLine << c.translation;
        EXPECT_EQ(read.options[0].text, c.expected) << c.encodingLine << c.translation;
    }
}

// Raw CP932 bytes and hex escapes are mixed, and lines end in CR LF, so decoding and line
// splitting are checked together.
TEST(PpdOptions, ReadsAJapaneseFileInCp932) {
    // 給紙方法 / 用紙 / トレイ1 / 手差し in CP932, written as raw bytes and as escapes, CRLF lines.
    const std::string ppd =
        "*PPD-Adobe: \"4.3\"\r\n"
        "*LanguageEncoding: JIS83-RKSJ\r\n"
        "*LanguageVersion: Japanese\r\n"
        "*OpenGroup: Paper/\x97\x70\x8E\x86\r\n"
        "*OpenUI *InputSlot/\x8B\x8B\x8E\x86\x95\xFB\x96\x40: PickOne\r\n"
        "*DefaultInputSlot: Tray1\r\n"
        "*InputSlot Tray1/\x83\x67\x83\x8C\x83\x43\x31: \"\"\r\n"
        "*InputSlot Manual/<8EE88DB782B5>: \"\"\r\n"
        "*CloseUI: *InputSlot\r\n"
        "*CloseGroup: Paper\r\n";
    // The group shown in brackets is the translation after the slash of OpenGroup, decoded like
    // option texts.
    EXPECT_EQ(describe(readPpdOptions(ppd)),
              (std::vector<std::string>{
                  "InputSlot=給紙方法 [用紙] PickOne Tray1: Tray1=トレイ1 Manual=手差し"}));
    // groupKeyword keeps the part before the slash, "Paper", apart from the decoded group text.
    EXPECT_EQ(readPpdOptions(ppd).options.at(0).groupKeyword, "Paper");
}

// Only the first four lines should be read. NonUIConstraints is another keyword; the other lines
// have one option, three pairs, a token without '*' first, or a stray word between pairs.
TEST(PpdOptions, ReadsConstraintsAndSkipsMalformedOnes) {
    const std::string ppd =
        "*UIConstraints: *MediaType Transparency *InputSlot Manual\n"
        "*UIConstraints: *InputSlot Manual *MediaType Transparency\n"
        "*UIConstraints: *Staple *InputSlot Manual\n"
        "*UIConstraints:   *InputSlot   Envelope\t*Staple\n"
        "*NonUIConstraints: *A B *C D\n"
        "*UIConstraints: *MediaType\n"
        "*UIConstraints: *A B *C D *E F\n"
        "*UIConstraints: Loose *A *B\n"
        "*UIConstraints: *A B C *D\n";
    const PpdOptions read = readPpdOptions(ppd);
    // Four of the nine lines give a constraint.
    ASSERT_EQ(read.constraints.size(), 4u);
    // An empty choice shows as two spaces around it, e.g. "Staple  | InputSlot Manual".
    auto line = [](const PpdConstraint& c) {
        return c.option1 + " " + c.choice1 + " | " + c.option2 + " " + c.choice2;
    };
    EXPECT_EQ(line(read.constraints[0]), "MediaType Transparency | InputSlot Manual");
    EXPECT_EQ(line(read.constraints[1]), "InputSlot Manual | MediaType Transparency");
    // "*Staple *InputSlot Manual": a '*' token directly after an option starts the second option,
    // leaving choice1 empty.
    EXPECT_EQ(line(read.constraints[2]), "Staple  | InputSlot Manual");
    // Runs of spaces and a tab separate tokens; the trailing option without a choice gets an empty
    // choice2.
    EXPECT_EQ(line(read.constraints[3]), "InputSlot Envelope | Staple ");
}

// Options left out of a map of choices take their default: with only Transparency chosen,
// InputSlot's default Manual completes the pair. An empty choice in a constraint matches True and
// Two but not False, Off or the default None, as the cases show. Each conflicting option appears
// once, in the order the matching constraints list it. For Punch Two, Staple True and Thick, the
// expected order is Staple, MediaType, Punch.
TEST(PpdOptions, FindsTheConflictingChoicesOnceEach) {
    const std::string ppd =
        "*OpenUI *MediaType: PickOne\n*DefaultMediaType: Plain\n"
        "*MediaType Plain: \"\"\n*MediaType Transparency: \"\"\n*MediaType Thick: \"\"\n"
        "*CloseUI: *MediaType\n"
        "*OpenUI *InputSlot: PickOne\n*DefaultInputSlot: Manual\n"
        "*InputSlot Upper: \"\"\n*InputSlot Manual: \"\"\n*CloseUI: *InputSlot\n"
        "*OpenUI *Staple: Boolean\n*DefaultStaple: False\n"
        "*Staple True: \"\"\n*Staple False: \"\"\n*CloseUI: *Staple\n"
        "*OpenUI *Punch: PickOne\n*DefaultPunch: None\n"
        "*Punch None: \"\"\n*Punch Off: \"\"\n*Punch Two: \"\"\n*CloseUI: *Punch\n"
        // One way only: the other way round must be found as well.
        "*UIConstraints: *MediaType Transparency *InputSlot Manual\n"
        // Both ways, as files usually write them.
        "*UIConstraints: *Staple *MediaType Thick\n"
        "*UIConstraints: *MediaType Thick *Staple\n"
        "*UIConstraints: *Punch *Staple\n";
    const PpdOptions read = readPpdOptions(ppd);
    struct Case {
        std::map<std::string, std::string> chosen;
        Pairs expected;
    };
    // The third case lists InputSlot first, but std::map orders its keys anyway; the result still
    // follows the constraint's order, MediaType first.
    const Case cases[] = {
        {{}, {}},
        {{{"MediaType", "Transparency"}}, {{"MediaType", "Transparency"}, {"InputSlot", "Manual"}}},
        {{{"InputSlot", "Manual"}, {"MediaType", "Transparency"}},
         {{"MediaType", "Transparency"}, {"InputSlot", "Manual"}}},
        {{{"MediaType", "Transparency"}, {"InputSlot", "Upper"}}, {}},
        {{{"MediaType", "Thick"}, {"Staple", "True"}},
         {{"Staple", "True"}, {"MediaType", "Thick"}}},
        {{{"MediaType", "Thick"}}, {}},
        {{{"Punch", "Off"}, {"Staple", "True"}}, {}},
        {{{"Punch", "Two"}, {"Staple", "True"}}, {{"Punch", "Two"}, {"Staple", "True"}}},
        {{{"Punch", "Two"}, {"Staple", "True"}, {"MediaType", "Thick"}},
         {{"Staple", "True"}, {"MediaType", "Thick"}, {"Punch", "Two"}}},
    };
    for (const Case& c : cases) {
        // The tag names the case's choices in every failure message of this pass.
        std::string tag;
        for (const auto& [k, v] : c.chosen) tag += k + "=" + v + " ";
        EXPECT_EQ(conflictingChoices(read, c.chosen), c.expected) << tag;
        // The kept check, made from the defaults and then choice by choice, marks the same
        // options, and says each option whose mark changed at the step that changed it.
        PpdConflicts kept(read, {});
        // Each option that choose names flips in this set. Named once, it is marked; named again,
        // it is unmarked. After all steps the set should hold exactly the options now in conflict.
        std::set<std::string> marked;
        // Choices are applied one at a time in key order, so the intermediate states differ from
        // case to case.
        for (const auto& [option, choice] : c.chosen) {
            for (const std::string& o : kept.choose(option, choice))
                if (!marked.erase(o)) marked.insert(o);
        }
        // Only option names are compared with the kept check, not choices or order.
        std::set<std::string> expected;
        for (const auto& [option, choice] : c.expected) expected.insert(option);
        EXPECT_EQ(marked, expected) << tag;
        // inConflict is asked of every option the file declares, including those no constraint
        // names.
        for (const PpdOption& o : read.options)
            EXPECT_EQ(kept.inConflict(o.keyword), expected.count(o.keyword) > 0)
                << tag << o.keyword;
        // any() must be true exactly when some option is marked.
        EXPECT_EQ(kept.any(), !expected.empty()) << tag;
        // And back to the defaults: nothing is marked.
        for (const auto& chosen : c.chosen) {
            const std::string& option = chosen.first;
            // Every chosen key is an option this file declares, so the search finds it before its
            // default is read.
            const auto of = std::find_if(read.options.begin(), read.options.end(),
                                         [&](const PpdOption& o) { return o.keyword == option; });
            // Choosing each chosen option's default returns every option to its default; with all
            // defaults nothing conflicts, as the empty case shows.
            kept.choose(option, of->defaultChoice);
        }
        EXPECT_FALSE(kept.any()) << tag;
        // Made from the choices at once: the same.
        PpdConflicts whole(read, c.chosen);
        // Built in one step from the same choices, the check must mark the same options as the
        // incremental one.
        for (const PpdOption& o : read.options)
            EXPECT_EQ(whole.inConflict(o.keyword), expected.count(o.keyword) > 0)
                << tag << o.keyword;
    }
}

// Whatever breaks part of the text, every option that is whole before or after it must still be
// read.
TEST(PpdOptions, ReadsWhatItCanOfADamagedFile) {
    const std::string good =
        "*OpenUI *Tray: PickOne\n*DefaultTray: A\n*Tray A: \"\"\n*Tray B: \"\"\n*CloseUI: *Tray\n";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    };
    // The binary case is built with an explicit length of 13, so its embedded NUL bytes stay in
    // the string. Cases whose expected list keeps Tray show the reader getting back on track after
    // the damage: an unclosed quote, text cut mid-line, missing or non-ASCII keywords, and
    // unbalanced groups. Broken keeps its one choice X and gets no default. "Two/" has an empty
    // translation, so its group shows as "Two". The group left open still applies to Tray.
    const Case cases[] = {
        {"empty", "", {}},
        {"binary", std::string("\0\xFF*\x01:\n*\n*:\n**\n", 13), {}},
        {"a value never closed",
         "*OpenUI *Broken: PickOne\n*Broken X: \"never closed\n" + good,
         {"Broken=Broken [] PickOne : X=X", "Tray=Tray [] PickOne A: A=A B=B"}},
        {"a value running into the next entries",
         "*OpenUI *Broken: PickOne\n*Broken X: \"open\ncode\n" + good + "*Other: \"\"\n",
         {"Broken=Broken [] PickOne : X=X", "Tray=Tray [] PickOne A: A=A B=B"}},
        {"cut in the middle of a line",
         good + "*OpenUI *Cut/Cu",
         {"Tray=Tray [] PickOne A: A=A B=B"}},
        {"an option without keyword",
         "*OpenUI */Nothing: PickOne\n*OpenUI : PickOne\n" + good,
         {"Tray=Tray [] PickOne A: A=A B=B"}},
        {"keywords that are not ASCII",
         "*OpenUI *Tr\xE9: PickOne\n*Tr\xE9 A: \"\"\n*Op\xE9nUI *X: PickOne\n*X A: \"\"\n" + good +
             "*Tray \xE9t\xE9: \"\"\n",
         {"Tray=Tray [] PickOne A: A=A B=B"}},
        {"a group never closed and one closed twice",
         "*OpenGroup: One\n*CloseGroup: One\n*CloseGroup: One\n*OpenGroup: Two/\n" + good,
         {"Tray=Tray [Two] PickOne A: A=A B=B"}},
    };
    // The case's name goes with each failure, since every case runs in this one test.
    for (const Case& c : cases) EXPECT_EQ(describe(readPpdOptions(c.text)), c.expected) << c.what;
}

}  // namespace
}  // namespace ravelo::print
