#include "core/rules/quantity_sources.h"

#include "core/model/project.h"

namespace ravelo {

namespace {

// The cells a typed count drives. The dwelling outline's counts are per room or per dwelling and
// are multiplied by the dwellings; the common lighting's counts are added floor by floor.
constexpr QuantitySource kSources[] = {
    // One outlet run for every general outlet of a room: runs, switch runs, boxes, plates.
    {SuryoDento1, 1, 1, "⑤ 住戸概要", "一般ｺﾝｾﾝﾄ"},
    {SuryoDento1, 5, 5, "⑤ 住戸概要", "一般ｺﾝｾﾝﾄ"},
    {SuryoDento1, 9, 9, "⑤ 住戸概要", "一般ｺﾝｾﾝﾄ"},
    {SuryoDento2, 16, 16, "⑤ 住戸概要", "一般ｺﾝｾﾝﾄ"},
    {SuryoJukoTelTV, 1, 2, "⑤ 住戸概要", "TEL端子"},
    {SuryoJukoTelTV, 6, 7, "⑤ 住戸概要", "TV端子"},
    {SuryoLight3, 0, 11, "⑤ 住戸概要", "和室 照明 /(他 用途照明) の台数"},
    {SuryoLight2, 15, 20, "⑤ 住戸概要", "廊下･便所 洗面 照明 の台数"},
    {SuryoLight4, 0, 5, "⑤ 照明(共用)", "ELVﾎｰﾙ･廊下･WC等 の台数"},
    {SuryoLight4, 6, 10, "⑤ 照明(共用)", "外廊下等 照明 の台数"},
    {SuryoLight5, 0, 5, "⑤ 照明(共用)", "外灯 (ﾎﾟｰﾙ型) の台数"},
    {SuryoLight5, 19, 19, "⑤ 照明(共用)", "外灯 (ﾎﾟｰﾙ型) の台数"},
    {SuryoLight5, 6, 10, "⑤ 照明(共用)", "庭 園 灯 の台数"},
    {SuryoLight5, 20, 20, "⑤ 照明(共用)", "庭 園 灯 の台数"},
};

}  // namespace

std::optional<QuantitySource> quantitySourceOf(int row, int col) {
    for (const QuantitySource& s : kSources)
        if (s.row == row && col >= s.firstCol && col <= s.lastCol) return s;
    return std::nullopt;
}

const char* quantityStepOf(int row) {
    if (row == SuryoYotoSu || row == SuryoYotoMen) return "② 面積概要";
    if (row >= SuryoKucho1 && row <= SuryoKucho5) return "④ 空調";
    if (row >= SuryoDenkiFirst) return "⑤ 電気";
    return "③ 給排水";
}

std::string quantityTooLargeText(int row, int col) {
    if (const auto s = quantitySourceOf(row, col))
        return std::string(s->page) + " の「" + s->field + "」から求めた数量が大きすぎます。";
    return std::string(quantityStepOf(row)) + " の入力から求めた数量が大きすぎます。";
}

}  // namespace ravelo
