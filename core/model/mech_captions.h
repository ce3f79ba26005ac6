#pragma once
// What the sanitary page (step ③) and the air-conditioning page (step ④) call their tabs. The
// pages' tab strips show these captions, and a message about a value of a tab names it by them:
// one list for both. The sanitary page's hydrant-box grid is laid out here too, for the project's
// grid and the page's alike.
#include <array>

#include "core/model/grid_data.h"

namespace ravelo {

namespace pages {

// Tab indexes of the sanitary page (PageControl3).
enum EiseiTab {
    tabKoji = 0,    // work items
    tabJuko = 1,    // dwelling fixtures (housing)
    tabKyoyo = 2,   // common fixtures (never shown)
    tabKigu = 3,    // office fixtures
    tabKyusui = 4,  // water supply
    tabHaisui = 5,  // drainage
    tabKyuto = 6,   // hot water and gas
    tabShoka = 7,   // fire fighting
    tabSP = 8,      // sprinklers
    tabAwa = 9,     // foam
    kEiseiTabCount = 10
};

// The captions of the sanitary page's tabs.
inline constexpr std::array<const char*, kEiseiTabCount> kEiseiTabCaptions = {"（工事項目の選択）",
                                                                              "／住戸器具",
                                                                              "／共用器具",
                                                                              "／衛生器具(共用)",
                                                                              "／給水",
                                                                              "／排水",
                                                                              "／給湯・ガス配管",
                                                                              "／消防設備",
                                                                              "／ｽﾌﾟﾘﾝｸﾗｰ",
                                                                              "／"};

// A column of the hydrant-box grid (MutiMOGridBou): its caption and the type of its values.
struct HydrantBoxColumn {
    const char* caption;
    InputDataType type;
};
// The columns of the hydrant-box grid on the fire-fighting tab, as the project's grid and the
// page's grid both lay them out: the floor, then the boxes of each kind on it.
inline constexpr std::array<HydrantBoxColumn, 3> kHydrantBoxColumns = {{
    {"階", InputDataType::String},
    {"屋内消火栓;専用", InputDataType::Integer},
    {"連送単独又は;屋消併設型", InputDataType::Integer},
}};

}  // namespace pages

// Tabs of the air-conditioning page (PageControl4).
enum KuchoTab : int {
    AC_Sheet1 = 0,  // work items
    AC_Sheet2 = 1,  // housing: dwelling ventilation and air conditioners (grid 41)
    AC_Sheet3 = 2,  // offices: room ventilation (grid 42)
    AC_Sheet4 = 3,  // offices: toilet and other ventilation (grid 43)
    AC_Sheet5 = 4,  // offices: air conditioners (grid 44)
    AC_Sheet6 = 5,  // never shown
};
constexpr int kKuchoTabCount = 6;

// The captions of the air-conditioning page's tabs.
inline constexpr std::array<const char*, kKuchoTabCount> kKuchoTabCaptions = {
    "（工事項目の選択）", " 空調･換気(住戸) ", " 換気(専有部分) ",
    " 換気(ﾄｲﾚ･他) ",     " 空調(専有部分)",   "AC_Sheet6"};

}  // namespace ravelo
