// Checks the text sources of the default Kov_Data: every code the rules, take-off, engines,
// composers and pickers look up is there, texts fit their fields, and the stretches that the
// price grids copy by position hold the price-group and parameter rows the engines read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/autoset/mech_rules.h"
#include "core/text/cp932.h"

namespace fs = std::filesystem;

namespace {

using Fields = std::vector<std::string>;

struct Source {
    std::string name;
    Fields header;
    std::vector<Fields> rows;  // in file order
    std::map<int, Fields> byCode;
};

Fields splitTabs(const std::string& line) {
    Fields out;
    std::string cur;
    for (char c : line) {
        if (c == '\t') {
            out.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

Source load(const std::string& name) {
    Source s;
    s.name = name;
    std::ifstream in(fs::path(RAVELO_DATA_DIR) / name);
    EXPECT_TRUE(in.good()) << name;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        Fields f = splitTabs(line);
        if (s.header.empty()) {
            s.header = f;
            continue;
        }
        f.resize(s.header.size());
        s.rows.push_back(f);
        s.byCode[std::stoi(f[0])] = f;
    }
    return s;
}

const Source& source(const std::string& table) {
    static std::map<std::string, Source> cache;
    auto it = cache.find(table);
    if (it == cache.end()) it = cache.emplace(table, load(table + ".tsv")).first;
    return it->second;
}

double num(const std::string& s) {
    return s.empty() ? 0.0 : std::stod(s);
}

// Master columns.
enum { kCode, kCd, kMei, kSiyo, kTai, kLtan, kLbu, kBiko, kBiko2 };

// The price grids: which master positions (code order, from 0) become grid rows 1, 2, ...
std::vector<const Fields*> gridRows(const Source& m,
                                    const std::vector<std::pair<int, int>>& stretches) {
    std::vector<const Fields*> rows{nullptr};  // row 0 is the caption row
    for (auto [from, to] : stretches)
        for (int p = from; p <= to; ++p)
            rows.push_back(p < int(m.rows.size()) ? &m.rows[p] : nullptr);
    return rows;
}

struct GridReading {
    std::map<int, double> factorByClass;
    std::set<int> classesOutOfRange;
    std::map<int, const Fields*> params;
};

// Reads a price grid the way a breakdown run does: factors from row 2 until the first code above
// `factorStop` (that row still counts), parameters from `paramRow` until the first code above
// `paramStop`.
GridReading readGrid(const std::vector<const Fields*>& grid, int factorStop, int maxClass,
                     int paramRow, int paramStop) {
    GridReading r;
    const int rowCount = int(grid.size());
    for (int row = 2; row < rowCount - 1; ++row) {
        const Fields& f = *grid[row];
        const int cls = std::stoi(f[kCd].empty() ? "0" : f[kCd]);
        if (cls < 0 || cls > maxClass) r.classesOutOfRange.insert(cls);
        r.factorByClass[cls] = num(f[kLbu]);
        if (std::stoi(f[kCode]) > factorStop) break;
    }
    for (int row = paramRow; row <= rowCount - 1; ++row) {
        const int code = std::stoi(grid[row]->at(kCode));
        r.params[code] = grid[row];
        if (code > paramStop) break;
    }
    return r;
}

}  // namespace

TEST(DefaultData, SourcesHaveTheAgreedHeadersAndAreInCodeOrder) {
    const Fields master{"code", "cd", "mei", "siyo", "tai", "ltan", "lbu", "biko", "biko2"};
    const Fields catalogue{"Code", "Name", "Siyo", "Siyo2", "Kakaku", "bu", "Biko", "Ga"};
    for (const char* t : {"ZairyoML", "ZairyoEL", "Ga_Kikai", "Ga_Denki"}) {
        const Source& s = source(t);
        EXPECT_EQ(s.header, t[0] == 'Z' ? master : catalogue) << t;
        int last = -1;
        for (const Fields& f : s.rows) {
            const int code = std::stoi(f[0]);
            EXPECT_GT(code, last) << t << " " << code << " is out of code order or repeated";
            last = code;
        }
    }
}

// The supply pump units are named for the supply method whose table proposes them (the outline
// prints the method, then the unit's specification): the booster units of 「ポンプ増圧直結
// 給水方式」 (method 1), which boost the mains, 「直結増圧 …」; the units of 「ポンプ直送
// 給水方式」 (method 2), which supply from the receiving tank, 「受水槽式 …」; the lifting pumps of
// 「高置水槽による重力方式」 (method 3) 「渦巻 …」. Every cell of each table is visited.
TEST(DefaultData, SupplyPumpUnitsAreNamedForTheMethodThatProposesThem) {
    const Source& m = source("ZairyoML");
    const struct {
        int method;
        const char* named;
        int noneCode;
        std::size_t units;  // distinct units the table proposes
    } methods[] = {{1, "直結増圧 ", 3897, 23}, {2, "受水槽式 ", 3180, 56}, {3, "渦巻 ", 3088, 55}};
    for (const auto& t : methods) {
        std::set<int> codes;
        for (int head = 0; head <= 100; ++head)
            for (int flow = 0; flow <= 3100; ++flow)
                codes.insert(ravelo::supplyPumpCell(t.method, head, flow).code);
        codes.erase(t.noneCode);
        EXPECT_EQ(codes.size(), t.units) << "method " << t.method;
        for (int code : codes) {
            const auto it = m.byCode.find(code);
            ASSERT_NE(it, m.byCode.end()) << code;
            EXPECT_EQ(it->second[kSiyo].rfind(t.named, 0), 0u)
                << "method " << t.method << ": " << code << " " << it->second[kSiyo];
        }
    }
}

TEST(DefaultData, EveryRequiredCodeIsInItsTable) {
    std::ifstream in(fs::path(RAVELO_TEST_FIXTURES) / "data" / "required_codes.tsv");
    ASSERT_TRUE(in.good());
    std::string line;
    int checked = 0;
    std::vector<std::string> missing, badRates;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const Fields f = splitTabs(line);
        ASSERT_EQ(f.size(), 3u) << line;
        const Source& s = source(f[0]);
        const int code = std::stoi(f[1]);
        ++checked;
        auto it = s.byCode.find(code);
        if (it == s.byCode.end()) {
            missing.push_back(f[0] + " " + f[1]);
            continue;
        }
        if (f[2] == "rate") {
            // Derived rows price the group before them at this fraction: 0 would price nothing,
            // a whole number would multiply the group.
            const double r = num(it->second[kLbu]);
            if (!(r > 0.0 && r < 1.0)) badRates.push_back(f[1] + " lbu " + it->second[kLbu]);
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    EXPECT_TRUE(badRates.empty()) << ::testing::PrintToString(badRates);
}

// Every material the four runs can price (the required codes of both masters, from the runs'
// tables and the take-off's code ranges, for both building uses) has a list price and a labour
// factor, so that an ordinary project prices no row at 0 and lists no failure. Left out are the
// codes the runs read only for their texts, the spares no take-off reaches, and the rows that mean
// "no model fits", which stay unpriced so that a run reports them.
TEST(DefaultData, EveryMaterialTheRunsPriceHasAPriceAndALabourFactor) {
    const std::map<std::string, std::set<int>> textOnly = {
        // Section and part headings, the total caption and the grand total; the lump-sum rows,
        // whose amount comes from other codes.
        {"ZairyoML",
         {200, 220, 230, 240, 250, 270, 280, 290, 310, 320, 400, 410, 420, 710, 711, 800, 820}},
        {"ZairyoEL",
         {6200, 6210, 6220, 6240, 6260, 6270, 6280, 6300, 6320, 6330, 6370, 6390, 6410, 6440, 6480,
          6490, 6645, 6647,
          // Labour rows whose amount the row computes; reserved rate parameters.
          6622, 6960, 6628, 6632,
          // Composite rows: their price and man-days are the sums of their components'.
          8361, 8371, 8431, 8451, 8481}},
    };
    const std::map<std::string, std::set<int>> neverReached = {
        // A gas-tap column and transformer and capacitor columns that no take-off writes.
        {"ZairyoML", {2366}},
        {"ZairyoEL",
         {8256, 8276, 8309, 8329,
          // Not components of the power panel, though inside its code range.
          8436, 8440,
          // Between the cable terminations that follow the 6.6 kV cables (6771..6775,
          // 6781..6785).
          6766, 6767, 6768, 6769, 6770, 6776, 6777, 6778, 6779, 6780}},
    };
    const std::map<std::string, std::set<int>> noModelFits = {
        {"ZairyoML", {3088, 3180, 3310, 3897}}};
    auto in = [](const std::map<std::string, std::set<int>>& m, const std::string& t, int code) {
        auto it = m.find(t);
        return it != m.end() && it->second.count(code) > 0;
    };

    std::ifstream file(fs::path(RAVELO_TEST_FIXTURES) / "data" / "required_codes.tsv");
    ASSERT_TRUE(file.good());
    std::string line;
    std::vector<std::string> unpriced;
    std::set<std::string> tables;
    int checked = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        const Fields f = splitTabs(line);
        if (f[0] != "ZairyoML" && f[0] != "ZairyoEL") continue;
        const int code = std::stoi(f[1]);
        auto it = source(f[0]).byCode.find(code);
        if (it == source(f[0]).byCode.end()) continue;  // reported by EveryRequiredCodeIsInItsTable
        const Fields& row = it->second;
        if (in(noModelFits, f[0], code)) {
            EXPECT_TRUE(row[kLtan].empty()) << f[0] << " " << code << " must stay unpriced";
            EXPECT_NE(row[kSiyo].find("該当機種なし"), std::string::npos) << code;
            continue;
        }
        if (in(textOnly, f[0], code) || in(neverReached, f[0], code)) continue;
        ++checked;
        tables.insert(f[0]);
        if (row[kLtan].empty() || row[kLbu].empty())
            unpriced.push_back(f[0] + " " + f[1] + " " + row[kMei] + " " + row[kSiyo]);
    }
    EXPECT_EQ(tables.size(), 2u);
    EXPECT_GT(checked, 1000);
    EXPECT_TRUE(unpriced.empty()) << ::testing::PrintToString(unpriced);
}

TEST(DefaultData, TextsFitTheirFieldsAndAreWritableInCp932) {
    struct Width {
        const char* table;
        int column;
        std::size_t bytes;
    };
    const Width widths[] = {
        {"ZairyoML", kMei, 30},   {"ZairyoML", kSiyo, 30},  {"ZairyoML", kTai, 6},
        {"ZairyoML", kBiko, 30},  {"ZairyoML", kBiko2, 30}, {"ZairyoEL", kMei, 30},
        {"ZairyoEL", kSiyo, 30},  {"ZairyoEL", kTai, 6},    {"ZairyoEL", kBiko, 30},
        {"ZairyoEL", kBiko2, 30}, {"Ga_Kikai", 1, 30},      {"Ga_Kikai", 2, 30},
        {"Ga_Kikai", 3, 30},      {"Ga_Kikai", 6, 30},      {"Ga_Kikai", 7, 8},
        {"Ga_Denki", 1, 30},      {"Ga_Denki", 2, 30},      {"Ga_Denki", 3, 30},
        {"Ga_Denki", 6, 30},      {"Ga_Denki", 7, 8},
    };
    for (const Width& w : widths)
        for (const Fields& f : source(w.table).rows) {
            const std::string& text = f[w.column];
            EXPECT_TRUE(ravelo::isCp932(text)) << w.table << " " << f[0] << ": " << text;
            EXPECT_LE(ravelo::cp932Width(text), w.bytes) << w.table << " " << f[0] << ": " << text;
        }
}

TEST(DefaultData, CatalogueNamesBeginWithTheirCodeAndMatchTheCellTextsTheSettingWrites) {
    std::set<std::string> names;
    for (const char* t : {"Ga_Kikai", "Ga_Denki"})
        for (const Fields& f : source(t).rows) {
            EXPECT_EQ(f[1].substr(0, 5), f[0] + " ") << t << " " << f[1];
            EXPECT_GE(num(f[4]), 0.0) << f[0];
            names.insert(f[1]);
        }
    // Cell texts that the automatic setting and the pages write; a reader takes the first four
    // characters as the code, the pickers position on the whole text.
    std::ifstream in(fs::path(RAVELO_TEST_FIXTURES) / "data" / "catalogue_names.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        ++n;
        EXPECT_TRUE(names.count(line)) << "no catalogue item named \"" << line << "\"";
    }
    EXPECT_GT(n, 50);
}

TEST(DefaultData, MechanicalPriceGridGetsFactorsForEveryClassAndEveryParameter) {
    const Source& m = source("ZairyoML");
    const auto grid = gridRows(m, {{26, 60}, {67, 73}, {77, 78}, {84, 89}});
    ASSERT_EQ(grid.size(), 51u);
    for (std::size_t i = 1; i < grid.size(); ++i)
        ASSERT_NE(grid[i], nullptr) << "master too short for row " << i;
    const GridReading r = readGrid(grid, 569, 40, 33, 780);
    EXPECT_TRUE(r.classesOutOfRange.empty());
    for (int cls : {11, 12, 13, 14, 15, 16, 17, 18, 22, 23, 31, 32, 33, 34, 35, 36, 37, 39}) {
        ASSERT_TRUE(r.factorByClass.count(cls)) << "class " << cls;
        EXPECT_GT(r.factorByClass.at(cls), 0.0) << "class " << cls;
        EXPECT_LE(r.factorByClass.at(cls), 1.0) << "class " << cls;
    }
    // Integer parameters come from the price column, fractions and factors from the labour-factor
    // one.
    for (int code : {660, 661, 662}) {
        ASSERT_TRUE(r.params.count(code)) << code;
        EXPECT_GE(num(r.params.at(code)->at(kLtan)), 10000) << "labour price " << code;
    }
    ASSERT_TRUE(r.params.count(593));
    EXPECT_EQ(num(r.params.at(593)->at(kLbu)), 1.0);
    for (int code : {650, 651, 684, 690, 730, 740, 750, 760, 770, 780}) {
        ASSERT_TRUE(r.params.count(code)) << code;
        const double rate = num(r.params.at(code)->at(kLbu));
        EXPECT_GT(rate, 0.0) << code;
        EXPECT_LT(rate, 0.3) << code;
    }
    for (int code : {670, 671}) EXPECT_TRUE(r.params.count(code)) << code;
    // The first row is read by nobody; it must not pose as a price group.
    EXPECT_EQ(grid[1]->at(kCd), "0");
}

TEST(DefaultData, ElectricalPriceGridGetsFactorsForEveryClassAndEveryParameter) {
    const Source& m = source("ZairyoEL");
    const auto grid = gridRows(m, {{35, 65}, {67, 68}, {74, 77}, {81, 85}, {88, 97}});
    ASSERT_EQ(grid.size(), 53u);
    for (std::size_t i = 1; i < grid.size(); ++i)
        ASSERT_NE(grid[i], nullptr) << "master too short for row " << i;
    const GridReading r = readGrid(grid, 6543, 50, 32, 6641);
    EXPECT_TRUE(r.classesOutOfRange.empty());
    for (int cls : {11, 12, 13, 14, 30, 31, 32, 33, 35, 37, 39, 41, 43}) {
        ASSERT_TRUE(r.factorByClass.count(cls)) << "class " << cls;
        EXPECT_GT(r.factorByClass.at(cls), 0.0) << "class " << cls;
        EXPECT_LE(r.factorByClass.at(cls), 1.0) << "class " << cls;
    }
    for (int code : {6618, 6619}) {
        ASSERT_TRUE(r.params.count(code)) << code;
        EXPECT_GE(num(r.params.at(code)->at(kLtan)), 10000) << "labour price " << code;
    }
    for (int code : {6580, 6581, 6609, 6620, 6634, 6635, 6636, 6637}) {
        ASSERT_TRUE(r.params.count(code)) << code;
        EXPECT_GT(num(r.params.at(code)->at(kLtan)), 0) << code;
    }
    for (int code : {6604, 6606, 6616, 6617, 6630, 6640, 6641}) {
        ASSERT_TRUE(r.params.count(code)) << code;
        const double rate = num(r.params.at(code)->at(kLbu));
        EXPECT_GT(rate, 0.0) << code;
        EXPECT_LT(rate, 0.3) << code;
    }
    for (int code : {6628, 6632}) EXPECT_TRUE(r.params.count(code)) << code;
    EXPECT_EQ(grid[1]->at(kCd), "0");
}

TEST(DefaultData, SectionAndClosingRowsCarryTheirTexts) {
    // Headings, totals and closing rows print the master name; an empty one leaves a blank line
    // in the breakdown.
    const std::pair<const char*, std::vector<int>> named[] = {
        {"ZairyoML",
         {200, 220, 230, 240, 250, 270, 280, 290, 310, 320, 400, 410, 420, 650, 651, 660,
          662, 670, 681, 684, 690, 710, 711, 730, 740, 750, 760, 770, 780, 800, 820}},
        {"ZairyoEL", {6200, 6210, 6220, 6240, 6260, 6270, 6280, 6300, 6320, 6330, 6370, 6390,
                      6410, 6440, 6480, 6490, 6580, 6604, 6606, 6609, 6616, 6617, 6618, 6620,
                      6622, 6630, 6634, 6635, 6636, 6637, 6640, 6641, 6645, 6647}},
    };
    for (const auto& [table, codes] : named)
        for (int code : codes) {
            auto it = source(table).byCode.find(code);
            ASSERT_NE(it, source(table).byCode.end()) << table << " " << code;
            EXPECT_FALSE(it->second[kMei].empty()) << table << " " << code;
        }
    // The total caption's item text goes on every section total.
    EXPECT_FALSE(source("ZairyoML").byCode.at(800)[kSiyo].empty());
    EXPECT_FALSE(source("ZairyoEL").byCode.at(6645)[kSiyo].empty());
}

TEST(DefaultData, TheBuildLaysTheFourTableFiles) {
    for (const char* f : {"ZairyoML.cds", "ZairyoEL.cds", "Ga_Kikai.cds", "Ga_Denki.cds"})
        EXPECT_TRUE(fs::exists(fs::path(RAVELO_DEFAULT_KOV_DATA) / f)) << f;
}
