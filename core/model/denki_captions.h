#pragma once
// What the electrical page (step ⑤) calls its tabs and the columns of its grids, by building use.
// The page shows these captions, and a message about a figure typed on the page names the field by
// them: one list for both.
#include <string>

#include "core/model/grid_data.h"

namespace ravelo {

// Tabs of the electrical page, by index.
enum DenkiTab : int {
    tabWork = 0,     // work items
    tabJuko = 1,     // dwelling outline (housing)
    tabLight = 2,    // office lighting
    tabLightK = 3,   // common lighting
    tabDou = 4,      // power list
    tabDento = 5,    // empty, always hidden
    tabHiki = 6,     // service entrance and receiving
    tabGE = 7,       // generator, empty
    tabKansen = 8,   // trunk feeders
    tabTel = 9,      // telephone, TV, LAN
    tabIhone = 10,   // intercom
    tabHouso = 11,   // broadcast, empty
    tabBosai = 12,   // fire alarm / emergency alarm
    tabHirai = 13,   // lightning protection
    tabSpare1 = 14,  // spare, always hidden
    tabSpare2 = 15,
};
constexpr int kDenkiTabCount = 16;

// The caption of a tab for a building use ("／住戸概要"; offices "／電話･TV･LAN" for tab 9); empty
// outside the tabs.
std::string denkiTabCaption(int index, int use);

// The grids of the page whose typed counts a message can name.
enum class DenkiCaptionGrid {
    DwellingLights,   // MutiMOGrid51, the dwelling outline's lighting
    DwellingOutlets,  // MutiMOGrid51b, the dwelling outline's outlets and terminals
    CommonLights,     // MutiMOGrid53, the common and outdoor lighting
};

// The captions the page shows over the fixture columns (1 and 3) of the common lighting grid for a
// building use; the other columns keep the data-store grid's captions.
void setCommonLightingCaptions(GridData& g53, int use);

// The captions the page shows over the trunk-feeder grid's columns for a building use: a load and
// the branch count for offices, the panels for housing (whose branch count, shown beside the
// current, has no column of its own).
void setTrunkFeederCaptions(GridData& g55, int use);

// The caption the page shows over a column of one of those grids for a building use, on one line
// (the caption's two lines joined by a blank): "一般ｺﾝｾﾝﾄ [ヶ/部屋]".
std::string denkiColumnCaption(DenkiCaptionGrid grid, int col, int use);

}  // namespace ravelo
