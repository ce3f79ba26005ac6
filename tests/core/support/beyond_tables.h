#pragma once
// What a run says of loads beyond the rules' own tables, for tests of both kinds (no test
// framework here).
#include <string>
#include <vector>

namespace ravelo::test {

// `words` without the lines that say a load lies beyond the rules' own tables: no pump of the
// tables fits the building (its row is the tables' 「該当機種なし (別途選定)」, priced apart), or a
// panel or wiring of the power list is above the last band of its table (counted and priced in
// that band: 「…で計算オーバーがありました」). A building or a power list beyond the tables is the
// rules' own case, which every other line of a run is not.
inline std::vector<std::string> beyondTheRulesTablesLeftOut(std::vector<std::string> words) {
    std::erase_if(words, [](const std::string& w) {
        if (w.find("ポンプがありません (") != std::string::npos &&
            w.find("該当機種なし・別途選定") != std::string::npos)
            return true;
        for (const char* table :
             {"制御盤で計算オーバーがありました", "動力盤で計算オーバーがありました",
              "給水ポンプ配線で計算オーバーがありました", "動力の配線で計算オーバーがありました。"})
            if (w.rfind(table, 0) == 0) return true;
        return false;
    });
    return words;
}

}  // namespace ravelo::test
