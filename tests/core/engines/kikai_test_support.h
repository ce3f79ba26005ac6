#pragma once
// Shared pieces of the housing mechanical run tests: a master and a catalogue that know every
// code, a run on a hand-made project, and row readers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/engines/kikai_sections.h"
#include "core/engines/uchi_frame.h"
#include "core/model/project.h"

namespace ravelo::test {

// Every code has a record: name "M<code>", unit "m", list price 1000, labour 0.125 (a rate of
// 0.125 on derived rows; exact in binary). Codes in `missing` have none.
inline ZaiMasterLookup anyMaster(std::vector<int> missing = {}) {
    return [missing = std::move(missing)](std::int32_t code) -> std::optional<MasterRecord> {
        for (int m : missing)
            if (m == code) return std::nullopt;
        MasterRecord r;
        r.code = code;
        r.mei = "M" + std::to_string(code);
        r.tai = "m";
        r.ltan = Currency::fromInt(1000);
        r.lbu = 0.125;
        return r;
    };
}

// Every catalogue code has an item: "C<code>", price 50000, labour 0.5.
inline GazoLookup anyCatalogue() {
    return [](std::int32_t code) -> std::optional<CatalogueRecord> {
        CatalogueRecord r;
        r.code = code;
        r.siyo = "C" + std::to_string(code);
        r.siyo2 = "S" + std::to_string(code);
        r.kakaku = Currency::fromInt(50000);
        r.bu = 0.5;
        return r;
    };
}

// Price factor 0.8 for every class; the parameters of a typical materials grid (Doubles).
inline PriceTables samplePrices() {
    PriceTables t;
    t.KakeritsuTbl.assign(41, 0.8);
    t.UchiParam = {{593, 1.0},  {650, 0.03}, {651, 0.02}, {670, 7000}, {684, 0.1}, {690, 0.05},
                   {730, 0.05}, {740, 0.02}, {750, 0.1},  {760, 0.04}, {770, 0.06}};
    return t;
}

// A builder and a run on a project, for calling sections one by one.
struct SectionBench {
    Project p;
    UchiBuilder b{Discipline::Mechanical, anyMaster(), anyCatalogue()};
    std::vector<int> progress;
    KikaiRun run{p, b, [this](int k) { progress.push_back(10 * k); }};

    SectionBench() {
        p.NinTan660 = 20000;
        b.prices = samplePrices();
        b.No = 1000;
    }
    std::int32_t& S(int row, int col) {
        return p.SuryoTbl[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }
};

inline std::int64_t yen(const Value& v) {
    return v.toCurrency().roundToInt();
}
inline double num(const Value& v) {
    return v.toCurrency().toDouble();
}

// (code, kno) of the rows whose kno lies in [knoFirst, knoLast], fill rows left out.
inline std::vector<std::pair<int, int>> codesOf(const std::vector<UchiRow>& rows, int knoFirst,
                                                int knoLast) {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : rows) {
        const int k = rowKno(r);
        if (k < knoFirst || k > knoLast) continue;
        out.emplace_back(rowCode(r), k);
    }
    return out;
}

// The rows of a code within a section.
inline std::vector<const UchiRow*> rowsWithCode(const std::vector<UchiRow>& rows, int code,
                                                int knoFirst, int knoLast) {
    std::vector<const UchiRow*> out;
    for (const auto& r : rows)
        if (rowCode(r) == code && rowKno(r) >= knoFirst && rowKno(r) <= knoLast) out.push_back(&r);
    return out;
}

// Every section total equals the sum of the amounts written between its heading and itself.
inline void expectTotalsAreSums(const std::vector<UchiRow>& rows) {
    long double sum = 0;
    bool in = false;
    for (const auto& r : rows) {
        const int kind = rowKno(r) % 10;
        if (kind == rkHeading) {
            in = true;
            sum = 0;
        } else if (kind == rkTotal && in && rowKno(r) < 3900) {
            EXPECT_EQ(r[9].toCurrency().toLongDouble(), sum) << "section " << rowCode(r);
            in = false;
        } else if (in && r.size() > 9 && !r[9].isNull()) {
            sum += r[9].toCurrency().toLongDouble();
        }
    }
}

// A master whose title, group and air-conditioning headings carry their names.
inline ZaiMasterLookup namedMaster() {
    return [](std::int32_t code) -> std::optional<MasterRecord> {
        auto r = anyMaster()(code);
        if (code == 200) r->mei = "機械設備工事";
        if (code == 820) r->mei = "小計";
        if (code == 400) r->mei = "空調設備";
        return r;
    };
}

// The rows a mechanical run writes with every section off (named master, stamp "26.12.11  14:05"):
// title, blanks, both group totals with the air-conditioning heading between, the grand total.
inline void expectEmptyRunSkeleton(const std::vector<UchiRow>& rows) {
    struct Expect {
        int No, code, kno;
        const char* mei;
        int size;
    };
    const Expect expected[] = {
        {1000, 200, 2000, "機械設備工事", 13},
        {1001, 0, 2000, "", 5},
        {1002, 0, 2000, "", 5},
        {1003, 820, 3907, "小計 (給排水衛生設備)", 10},
        // 1004 (code 2, kno 3902) and its 25 page-fill rows are swept away.
        {1030, 0, 4000, "", 5},
        {1031, 0, 4000, "", 5},
        {1032, 400, 4000, "空調設備", 5},
        {1033, 0, 4000, "", 5},
        {1034, 0, 4000, "", 5},
        {1035, 820, 4907, "小計  (空調設備工事)", 10},
        {1036, 0, 4000, "", 5},
        {1037, 0, 4000, "", 5},
        {1038, 0, 4909, "   合 計 (機械設備)", 10},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const UchiRow& row = rows[i];
        const Expect& e = expected[i];
        ASSERT_EQ(static_cast<int>(row.size()), e.size) << i;
        EXPECT_EQ(row[0].toInteger(), e.No) << i;
        EXPECT_EQ(row[1].toInteger(), e.code) << i;
        EXPECT_EQ(row[2].toInteger(), e.kno) << i;
        EXPECT_EQ(row[3].toInteger(), 0) << i;
        EXPECT_EQ(row[4].toString(), e.mei) << i;
        if (e.size == 10) {  // group and grand totals: no unit, no quantity, amount 0
            EXPECT_EQ(row[5].toString(), "") << i;
            EXPECT_TRUE(row[6].isNull()) << i;
            EXPECT_TRUE(row[7].isNull()) << i;
            EXPECT_EQ(yen(row[8]), 0) << i;
            EXPECT_EQ(yen(row[9]), 0) << i;
        }
    }
    const UchiRow& title = rows[0];
    for (int f = 5; f <= 11; ++f) EXPECT_TRUE(title[static_cast<size_t>(f)].isNull()) << f;
    EXPECT_EQ(title[12].toString(), "【26.12.11  14:05】作成");
}

}  // namespace ravelo::test
