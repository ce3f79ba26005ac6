#pragma once
// Hand-made breakdown tables for the tests of the large-item view, the re-totals and the outputs.
#include <optional>
#include <string>
#include <vector>

#include "core/breakdown/retotal.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {

struct Row {
    int no;
    std::optional<int> kno;
    int code;
    std::string mei;
    std::string tai;
    std::optional<double> su;
    double tan;
    double bu = 0.0;
};

// Loads rows without running the update hook; kin = su x tan and nin = su x bu as the engines
// leave them.
inline void load(Table& t, const std::vector<Row>& rows) {
    t.disableControls();
    for (const Row& r : rows) {
        const double su = r.su.value_or(0.0);
        t.appendRecord({Value::integer(r.no), Value::integer(r.code),
                        r.kno ? Value::integer(*r.kno) : Value(), Value(), Value::text(r.mei),
                        Value::text(""), Value::text(r.tai),
                        r.su ? Value::currency(Currency::fromDouble(*r.su)) : Value(),
                        Value::currency(Currency::fromDouble(r.tan)),
                        Value::currency(Currency::fromDouble(su * r.tan)), Value::real(r.bu),
                        Value::real(su * r.bu), Value::text("")});
    }
    t.enableControls();
    t.first();
}

// A mechanical breakdown as the engines leave it (with detail and labour rows of two sections),
// its group and grand totals stale, and one row without kno.
inline std::vector<Row> mechanicalRows() {
    return {
        {10, 2000, 200, "給排水衛生設備", "", std::nullopt, 0},
        {20, 2000, 0, "", "", std::nullopt, 0},
        {30, 2301, 0, " 1. 給水設備", "", std::nullopt, 0},
        {40, 2302, 1234, "配管", "m", 2, 1500, 0.5},
        {50, 2305, 660, "配管工", "人", 1, 30870, 2.5},
        {60, 2307, 230, "給水設備", "式", 1, 34000.25},
        {70, 2207, 220, "給水引込", "式", 1, 10000},
        {80, 2807, 280, "排水設備", "式", 1, 20000},
        {90, 2000, 0, "", "", std::nullopt, 0},
        {100, 3907, 820, "小計", "", 1, 5},
        {110, 4000, 0, "", "", std::nullopt, 0},
        {120, 4000, 0, "", "", std::nullopt, 0},
        {130, 4000, 400, "空調設備", "", std::nullopt, 0},
        {140, 4000, 0, "", "", std::nullopt, 0},
        {150, 4105, 660, "配管工", "人", 1, 5000, 0.4},
        {160, 4107, 410, "冷暖房設備", "式", 1, 50000},
        {170, 4207, 420, "換気設備", "式", 1, 7000.5},
        {180, 4000, 0, "", "", std::nullopt, 0},
        {190, 4907, 820, "小計", "", 1, 0},
        {200, 4000, 0, "", "", std::nullopt, 0},
        {210, 4000, 0, "", "", std::nullopt, 0},
        {220, 4909, 0, "   合 計 (機械設備)", "", 1, 0},
        {230, std::nullopt, 0, "kno なし", "", 1, 999},
    };
}

inline std::vector<Row> electricalRows() {
    return {
        {10, 6200, 6200, "電気設備", "", std::nullopt, 0},
        {20, 6200, 0, "", "", std::nullopt, 0},
        {30, 6215, 6618, "電工", "人", 1, 12000, 1.0},
        {40, 6217, 6210, "引込設備", "式", 1, 1000},
        {50, 6227, 6220, "受変電設備", "式", 2, 500.5},
        {60, 6447, 6440, "LAN設備", "式", 1, 300},
        {70, 6200, 0, "", "", 1, 7},
        {80, 6997, 6647, "合計", "式", 1, 0},
        {90, 6997, 6647, "二つ目の合計", "式", 1, 4},
    };
}

struct Fixture {
    Project p;
    RecordingUserInterface ui;
    TDM1 dm{ui};
    Fixture() {
        dm.DSetUchiPi.createDataSet();
        dm.DSetUchiDen.createDataSet();
        installReTotals(p, dm);
    }
    Table& mech() { return dm.DSetUchiPi; }
    Table& elec() { return dm.DSetUchiDen; }
};

// tan of the first row (among all rows) with that No.
inline double tanOfNo(Table& t, int no) {
    auto r = t.lookup("No", Value::integer(no), "tan");
    return r ? (*r)[0].toFloat() : -1.0;
}
inline std::vector<Value> rowOfNo(Table& t, int no) {
    auto r = t.lookup("No", Value::integer(no), "No;code;kno;mei;su;tan;kin;bu;nin");
    return r ? *r : std::vector<Value>{};
}

// A housing project "山田ビル" of 43 dwellings, SRC 9/0, with the given floor area text.
inline Project headerProject(const std::string& area) {
    Project p;
    p.outline.Et_Bkn = "山田ビル";
    p.outline.Et_HoMen = area;
    p.outline.CmB_SRC = 1;
    p.outline.Et_Ukai = "9";
    p.outline.Et_Gkai = "0";
    p.outline.CmB_yoto = UseJutaku;
    p.outline.Label_ko = "43";
    return p;
}

}  // namespace ravelo::test
