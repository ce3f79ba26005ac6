#pragma once
// What a project keeps in its breakdown files because the project file has no place for it: the
// trunk-feeder list of step ⑤ (as typed there) in the electrical breakdown file, and the work
// items 「衛生器具 設備工事」 and 「給水」 of step ③ in the mechanical one. Each is a side table of
// the file, so it is checked as the breakdown is (the file's digest, the project's save mark).
#include <string>

#include "core/model/project.h"
#include "core/tables/table.h"

namespace ravelo {

inline constexpr const char* kTrunkFeedersSide = "trunk_feeders";
inline constexpr const char* kWorkItemsSide = "work_items";

// What the open says when one cannot be taken from the breakdown files of the project: where what
// was saved could not be read (the file missing, damaged, or without it) ...
inline constexpr const char* kMsgTrunkFeedersDerived =
    "⑤ 幹線の一覧: 保存されたものを読めなかったため、設定から作り直しました。";
// ... and when the list kept holds a value beyond what the page takes (followed by the value).
inline constexpr const char* kMsgTrunkFeedersBeyond =
    "⑤ 幹線の一覧: 保存されたものに扱えない値があったため、設定から作り直しました。"
    "電気設備の内訳は古いものとして開きました。\r\n";
inline constexpr const char* kMsgWorkItemsReset =
    "③ 工事項目の選択 (衛生器具 設備工事、給水): 保存されたものを読めなかったため、"
    "選択した状態に戻しました。";
// ... when its breakdown file was read and set aside as another save's or another project's ...
inline constexpr const char* kMsgTrunkFeedersOfOtherSave =
    "⑤ 幹線の一覧: 電気設備の内訳データのファイルがこの物件ファイルと共に保存されたものでは"
    "ないため、設定から作り直しました。";
inline constexpr const char* kMsgWorkItemsOfOtherSave =
    "③ 工事項目の選択 (衛生器具 設備工事、給水): 機械設備の内訳データのファイルがこの物件"
    "ファイルと共に保存されたものではないため、選択した状態に戻しました。";
// ... and when its breakdown file was taken but cannot be told to be this save's (no save mark, or
// no digest of its content).
inline constexpr const char* kMsgTrunkFeedersUnconfirmed =
    "⑤ 幹線の一覧: 電気設備の内訳データのファイルがこの物件ファイルと共に保存されたものか"
    "確かめられないため、設定から作り直しました。";
inline constexpr const char* kMsgWorkItemsUnconfirmed =
    "③ 工事項目の選択 (衛生器具 設備工事、給水): 機械設備の内訳データのファイルがこの物件"
    "ファイルと共に保存されたものか確かめられないため、選択した状態に戻しました。";

// The feeder list, one row of texts per grid row below the title (every column).
SideTable trunkFeederSide(const Project& p);
// Puts a stored list into p.MutiMOGrid55 (whose columns the project's layout has set): false, and
// nothing changed, when there is none or it does not fit those columns.
bool takeTrunkFeeders(const SideTable* side, Project& p);

// The first value of the feeder list taken from a breakdown file that neither the page nor the
// generation writes there, row by row: a row that holds anything without its feeder's name, or with
// a name the rules give no feeder of the use ("ELV1"), or without its load; a main switch that is
// none of the page's frames (kFeederSwitchChoices, or 「600AF超」 as the rules write it: "123AF");
// an office feeder's branches, two or more, other than its load shows laid ("43×2": 2); the load
// (offices, kW, "12" or "12×2" split in branches) or the panels (housing) of a feeder, a whole
// number from 0 (what the take-off reads as one), with its branches from 2; the demand factor a
// whole number from 0 to 100 (%). Named as the breakdown runs name the cell; empty when there is
// none. (The columns the page takes typed are checked against their limits: gridValueFault,
// feederSizeFault.)
std::string keptFeederFault(const Project& p);

// The two work items as name and "1" / "0".
SideTable workItemSide(const Project& p);
// Takes both stored choices into KyuhaiRec: false, and nothing changed, when either is missing or
// not a choice.
bool takeWorkItems(const SideTable* side, Project& p);

}  // namespace ravelo
