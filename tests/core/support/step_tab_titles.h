#pragma once
// The tab titles of steps ③ to ⑤ as their pages name them, typed by hand: the core tests compare
// the pages' tables with them, the window tests the tab strips the user sees.
#include <string>
#include <string_view>
#include <vector>

namespace ravelo::test {

// One line a page and building use: its name, then the titles of its tabs from the first, each
// ended by "|" (a blank inside the bars belongs to the title).
// clang-format off
inline constexpr std::string_view kStepTabTitles = R"(
sanitary|（工事項目の選択）|／住戸器具|／共用器具|／衛生器具(共用)|／給水|／排水|／給湯・ガス配管|／消防設備|／ｽﾌﾟﾘﾝｸﾗｰ|／|
air conditioning|（工事項目の選択）| 空調･換気(住戸) | 換気(専有部分) | 換気(ﾄｲﾚ･他) | 空調(専有部分)|AC_Sheet6|
electrical, housing|（工事項目の選択）|／住戸概要|／照明(専有部)|／照明(共用)|／動力|／電灯|／引込・受変電|／発電機|／幹線|／電話･TV共聴|／ｲﾝﾀｰﾎﾝ|／放送|／防災|／避雷針|／|／|
electrical, offices|（工事項目の選択）|／住戸概要|／照明(専有部)|／照明(共用)|／動力|／電灯|／引込・受変電|／発電機|／幹線|／電話･TV･LAN|／ｲﾝﾀｰﾎﾝ|／放送|／防災|／避雷針|／|／|
)";
// clang-format on

// The titles of the tabs of `page` (a name of a line above); empty for a name not there.
inline std::vector<std::string> stepTabTitles(std::string_view page) {
    std::vector<std::string> titles;
    std::string_view rest = kStepTabTitles;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos || line.substr(0, bar) != page) continue;
        for (line.remove_prefix(bar + 1); !line.empty();) {
            const std::size_t next = line.find('|');
            titles.emplace_back(line.substr(0, next));
            line.remove_prefix(next == std::string_view::npos ? line.size() : next + 1);
        }
    }
    return titles;
}

}  // namespace ravelo::test
