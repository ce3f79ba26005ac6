#include "core/rules/quantity_sources.h"

#include "core/model/project.h"

namespace ravelo {

namespace {

using G = DenkiCaptionGrid;

// The cells a typed count drives. The dwelling outline's counts are per room or per dwelling and
// are multiplied by the dwellings; the common lighting's counts are added floor by floor.
constexpr QuantitySource kSources[] = {
    // One outlet run for every general outlet of a room: runs, switch runs, boxes, plates.
    {SuryoDento1, 1, 1, tabJuko, G::DwellingOutlets, -1, G51b_Con},
    {SuryoDento1, 5, 5, tabJuko, G::DwellingOutlets, -1, G51b_Con},
    {SuryoDento1, 9, 9, tabJuko, G::DwellingOutlets, -1, G51b_Con},
    {SuryoDento2, 16, 16, tabJuko, G::DwellingOutlets, -1, G51b_Con},
    {SuryoJukoTelTV, 1, 2, tabJuko, G::DwellingOutlets, -1, G51b_TEL},
    {SuryoJukoTelTV, 6, 7, tabJuko, G::DwellingOutlets, -1, G51b_TV},
    {SuryoLight3, 0, 11, tabJuko, G::DwellingLights, 5, 6},
    {SuryoLight2, 15, 20, tabJuko, G::DwellingLights, 9, 10},
    {SuryoLight4, 0, 5, tabLightK, G::CommonLights, 1, 2},
    {SuryoLight4, 6, 10, tabLightK, G::CommonLights, 3, 4},
    {SuryoLight5, 0, 5, tabLightK, G::CommonLights, 5, 6},
    {SuryoLight5, 19, 19, tabLightK, G::CommonLights, 5, 6},
    {SuryoLight5, 6, 10, tabLightK, G::CommonLights, 7, 8},
    {SuryoLight5, 20, 20, tabLightK, G::CommonLights, 7, 8},
};

// The first line of a caption shown on one line: "台数 [台]" gives "台数".
std::string firstWord(const std::string& caption) {
    return caption.substr(0, caption.find(' '));
}

}  // namespace

std::optional<QuantitySource> quantitySourceOf(int row, int col, int use) {
    for (const QuantitySource& s : kSources) {
        // The dwelling outline is a tab of housing only.
        if (s.tab == tabJuko && use != UseJutaku) continue;
        if (s.row == row && col >= s.firstCol && col <= s.lastCol) return s;
    }
    return std::nullopt;
}

std::string quantitySourcePage(const QuantitySource& s, int use) {
    std::string tab = denkiTabCaption(s.tab, use);
    const std::string slash = "／";
    if (tab.rfind(slash, 0) == 0) tab.erase(0, slash.size());
    return "⑤ " + tab;
}

std::string quantitySourceField(const QuantitySource& s, int use) {
    const std::string count = denkiColumnCaption(s.grid, s.countCol, use);
    if (s.itemCol < 0) return count;
    return denkiColumnCaption(s.grid, s.itemCol, use) + " の" + firstWord(count);
}

const char* quantityStepOf(int row) {
    if (row == SuryoYotoSu || row == SuryoYotoMen) return "② 面積概要";
    if (row >= SuryoKucho1 && row <= SuryoKucho5) return "④ 空調";
    if (row >= SuryoDenkiFirst) return "⑤ 電気";
    return "③ 給排水";
}

std::string inputsTooLargeText(int row) {
    return std::string(quantityStepOf(row)) + " の入力から求めた数量が大きすぎます。";
}

std::string quantityTooLargeText(int row, int col, int use) {
    if (const auto s = quantitySourceOf(row, col, use))
        return quantitySourcePage(*s, use) + " の「" + quantitySourceField(*s, use) +
               "」から求めた数量が大きすぎます。";
    return inputsTooLargeText(row);
}

}  // namespace ravelo
