#pragma once
// Large PPD texts as a driver for a printer of many options writes them: options in 30 groups,
// each option with three choices and a constraint with the next option's, and one constraint more.
#include <algorithm>
#include <cstddef>
#include <string>

namespace ravelo::testing {

namespace detail {

inline void appendOption(std::string& ppd, int i) {
    const std::string n = std::to_string(i);
    const std::string k = "Opt" + n;
    ppd += "*OpenUI *" + k + "/Option " + n + ": PickOne\n*Default" + k + ": C0\n";
    for (int c = 0; c < 3; ++c) {
        const std::string cn = std::to_string(c);
        ppd += "*" + k + " C" + cn + "/Choice " + cn + ": \"\"\n";
    }
    ppd += "*CloseUI: *" + k + "\n";
}

inline std::string header() {
    return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageEncoding: ISOLatin1\n"
           "*LanguageVersion: English\n*ModelName: \"Many Options\"\n*NickName: \"Many Options\"\n"
           "*OpenUI *PageSize/Media Size: PickOne\n*DefaultPageSize: A4\n"
           "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n";
}

inline void appendConstraints(std::string& ppd, int options) {
    for (int i = 0; i + 1 < options; ++i)
        ppd += "*UIConstraints: *Opt" + std::to_string(i) + " C1 *Opt" + std::to_string(i + 1) +
               " C2\n";
    // And two more on the first and the last.
    ppd += "*UIConstraints: *Opt0 C2 *Opt" + std::to_string(options - 1) + " C1\n";
    ppd += "*UIConstraints: *Opt" + std::to_string(options - 1) + " C2 *Opt0 C1\n";
}

}  // namespace detail

// `options` options in 30 groups (Group1 .. Group30, as many options in each) and options + 1
// constraints: 30,000 options make 5.9 MB.
inline std::string groupedOptionsPpd(int options) {
    std::string ppd = detail::header();
    const int perGroup = (options + 29) / 30;
    for (int i = 0; i < options; ++i) {
        if (i % perGroup == 0) {
            const std::string g = std::to_string(i / perGroup + 1);
            if (i > 0) ppd += "*CloseGroup: Group" + std::to_string(i / perGroup) + "\n";
            ppd += "*OpenGroup: Group" + g + "/Group " + g + "\n";
        }
        detail::appendOption(ppd, i);
    }
    if (options > 0)
        ppd += "*CloseGroup: Group" + std::to_string((options - 1) / perGroup + 1) + "\n";
    detail::appendConstraints(ppd, options);
    return ppd;
}

// `ppd` made `bytes` long (no shorter than it is) by comment lines at its end, each as long as a
// line of a PPD may be (255 characters).
inline std::string paddedPpd(std::string ppd, std::size_t bytes) {
    while (ppd.size() < bytes) {
        const std::size_t left = bytes - ppd.size();
        if (left < 4) {
            ppd.append(left - 1, ' ');  // the last line's end made longer
            ppd += "\n";
            break;
        }
        const std::size_t line = std::min<std::size_t>(left, 256);
        // A line of 256 bytes would leave fewer than 4 for the next: this one is shorter.
        const std::size_t take = left - line > 0 && left - line < 4 ? line - 4 : line;
        ppd += "*%";
        ppd.append(take - 3, 'x');
        ppd += "\n";
    }
    return ppd;
}

// A PPD of exactly `bytes` bytes made as groupedOptionsPpd of as many options as it holds, the
// rest comment lines.
inline std::string groupedOptionsPpdOfSize(std::size_t bytes) {
    // Each option takes as many bytes as in a sample of a thousand, a few more as their numbers
    // grow: the count is found from below.
    const std::size_t each = groupedOptionsPpd(1000).size() / 1000 + 4;
    int options = static_cast<int>(bytes / each);
    std::string ppd = groupedOptionsPpd(options);
    while (ppd.size() > bytes) ppd = groupedOptionsPpd(options = options * 9 / 10);
    while (ppd.size() < bytes) {
        const int more = static_cast<int>((bytes - ppd.size()) / each);
        if (more == 0) break;
        std::string next = groupedOptionsPpd(options + more);
        if (next.size() > bytes) break;
        options += more;
        ppd = std::move(next);
    }
    return paddedPpd(std::move(ppd), bytes);
}

}  // namespace ravelo::testing
