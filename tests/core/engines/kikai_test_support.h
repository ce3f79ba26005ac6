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
        r.Code = code;
        r.Siyo = "C" + std::to_string(code);
        r.Siyo2 = "S" + std::to_string(code);
        r.Kakaku = Currency::fromInt(50000);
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
    std::int32_t& S(int row, int col) { return p.SuryoTbl[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
};

inline std::int64_t yen(const Value& v) { return v.toCurrency().roundToInt(); }
inline double num(const Value& v) { return v.toCurrency().toDouble(); }

// (code, kno) of the rows whose kno lies in [knoFirst, knoLast], fill rows left out.
inline std::vector<std::pair<int, int>> codesOf(const std::vector<UchiRow>& rows, int knoFirst, int knoLast) {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : rows) {
        const int k = rowKno(r);
        if (k < knoFirst || k > knoLast) continue;
        out.emplace_back(rowCode(r), k);
    }
    return out;
}

// The rows of a code within a section.
inline std::vector<const UchiRow*> rowsWithCode(const std::vector<UchiRow>& rows, int code, int knoFirst, int knoLast) {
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

}  // namespace ravelo::test
