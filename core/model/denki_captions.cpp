/*
 * Supplies the electrical page's tab and column captions by building use. A fixed tab table has
 * one office override, the setters overwrite captions on a grid they are given, and a lookup
 * copies a default project's grid, recaptions it and flattens the caption to one line.
 */
#include "core/model/denki_captions.h"

#include <algorithm>

#include "core/model/project.h"

namespace ravelo {

namespace {

const char* const kTabCaptions[kDenkiTabCount] = {
    "（工事項目の選択）",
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
    "／",
};

}  // namespace

std::string denkiTabCaption(int index, int use) {
    // This is checked before the range test, so tab 9 for any use but UseJutaku takes the office
    // caption instead of the table's.
    if (index == tabTel && use != UseJutaku) return "／電話･TV･LAN";
    if (index < 0 || index >= kDenkiTabCount) return {};
    return kTabCaptions[index];
}

void setCommonLightingCaptions(GridData& g53, int use) {
    const bool office = use != UseJutaku;
    g53.column(1).setCaption(office ? "廊下･ELVﾎｰﾙ･ﾄｲﾚ等" : "ELVﾎｰﾙ･廊下･WC等");
    g53.column(3).setCaption(office ? "機械室･倉庫･他" : "外廊下等 照明;(法床面積除外部分)");
}

void setTrunkFeederCaptions(GridData& g55, int use) {
    const bool office = use != UseJutaku;
    const char* const caps[11] = {"",
                                  " ",
                                  "幹線名",
                                  office ? "負荷;[kw]" : "接続盤;面数",
                                  "需要;率[%]",
                                  "1線負荷;電流[A]",
                                  "主開閉器",
                                  "線ｻｲｽﾞ;[mm2]",
                                  "幹線長;[m]",
                                  "電圧　;降下[%]",
                                  office ? "系統;[本]" : ""};
    // caps[col] belongs to column col, so a grid with fewer than 11 columns gets only its first
    // ones; housing leaves column 10 blank.
    for (int col = 0; col < 11 && col < g55.colCount(); ++col)
        g55.column(col).setCaption(caps[col]);
}

std::string denkiColumnCaption(DenkiCaptionGrid grid, int col, int use) {
    // The page's grids are copies of the data-store grids as a project shapes them, with the
    // common lighting's captions of the use.
    static const Project shaped;
    GridData g = grid == DenkiCaptionGrid::DwellingLights    ? shaped.MutiMOGrid51
                 : grid == DenkiCaptionGrid::DwellingOutlets ? shaped.MutiMOGrid51b
                                                             : shaped.MutiMOGrid53;
    if (grid == DenkiCaptionGrid::CommonLights) setCommonLightingCaptions(g, use);
    if (col < 0 || col >= g.colCount()) return {};
    std::string caption = g.column(col).caption;
    // Each ';' splits a caption's lines: for housing, common-lighting column 3 becomes "外廊下等 照明
    // (法床面積除外部分)".
    std::replace(caption.begin(), caption.end(), ';', ' ');
    return caption;
}

}  // namespace ravelo
