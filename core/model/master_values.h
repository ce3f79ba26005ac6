#pragma once
// The figures of the material masters checked against their ranges (value_limits.h) when the
// program starts: a master written by an earlier build, or by hand, can hold a figure the materials
// page would not take. Each such record is named in the words of the materials page, and the
// program starts; a breakdown run that reads one refuses it by the same words (UchiBuilder).
#include <string>
#include <vector>

namespace ravelo {

class Table;
class TDM1;
class UserInterface;

// The figures of the open master `master` beyond their ranges, record by record, one line each:
// "【材料ﾃﾞｰﾀ】 機械マスタデータ表 の code 1201「歩掛」の値 999 が大きすぎます (99 まで)。".
std::vector<std::string> masterValueFaults(Table& master, bool electrical);

// What the message of start-up heads the lines with.
inline constexpr const char* kMasterValueFaultsTitle =
    "材料ﾃﾞｰﾀに入力できる範囲を超える値があります｡ 【材料ﾃﾞｰﾀ】 で直すまで､ その材料を使う内訳は"
    "作成できません｡";

// Both masters' faults (the masters open, as TDM1::bindAndOpen leaves them), shown together in one
// list; nothing is shown when every figure is within its range.
void reportMasterValueFaults(TDM1& dm, UserInterface& ui);

}  // namespace ravelo
