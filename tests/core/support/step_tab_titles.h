#pragma once
// The tab titles of steps ③ to ⑤ as their pages name them, typed by hand: the core tests compare
// the pages' tables with them, the window tests the tab strips the user sees.
#include <array>

namespace ravelo::test {

inline constexpr std::array<const char*, 10> kSanitaryTabTitles = {"（工事項目の選択）",
                                                                   "／住戸器具",
                                                                   "／共用器具",
                                                                   "／衛生器具(共用)",
                                                                   "／給水",
                                                                   "／排水",
                                                                   "／給湯・ガス配管",
                                                                   "／消防設備",
                                                                   "／ｽﾌﾟﾘﾝｸﾗｰ",
                                                                   "／"};

inline constexpr std::array<const char*, 6> kAirConditioningTabTitles = {
    "（工事項目の選択）", " 空調･換気(住戸) ", " 換気(専有部分) ",
    " 換気(ﾄｲﾚ･他) ",     " 空調(専有部分)",   "AC_Sheet6"};

// Step ⑤ of a housing project; an office titles its telephone tab (tabTel)
// kOfficeTelephoneTabTitle.
inline constexpr std::array<const char*, 16> kElectricalTabTitles = {"（工事項目の選択）",
                                                                     "／住戸概要",
                                                                     "／照明(専有部)",
                                                                     "／照明(共用)",
                                                                     "／動力",
                                                                     "／電灯",
                                                                     "／引込・受変電",
                                                                     "／発電機",
                                                                     "／幹線",
                                                                     "／電話･TV共聴",
                                                                     "／ｲﾝﾀｰﾎﾝ",
                                                                     "／放送",
                                                                     "／防災",
                                                                     "／避雷針",
                                                                     "／",
                                                                     "／"};
inline constexpr const char* kOfficeTelephoneTabTitle = "／電話･TV･LAN";

}  // namespace ravelo::test
