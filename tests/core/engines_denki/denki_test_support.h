#pragma once
// Shared pieces of the electrical run tests: a bench for calling sections one by one on hand-filled
// quantity cells, the sample office project, and row readers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_denki.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/engines/kikai_test_support.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {

// Price factor 0.8 for every class; the parameters of a typical electrical materials grid.
inline PriceTables denkiPrices() {
    PriceTables t;
    t.KakeritsuTbl.assign(51, 0.8);
    t.UchiParam = {{6572, 1.0},  {6573, 1.0},  {6604, 0.0625}, {6606, 0.125}, {6616, 0.03},
                   {6617, 0.02}, {6620, 2500}, {6630, 0.02},   {6634, 50000}, {6635, 1000},
                   {6636, 2000}, {6637, 3000}, {6640, 0.05},   {6641, 0.05}};
    return t;
}

// The sample project of a new office on the default data.
struct SampleOffice : SampleProject {
    SampleOffice() : SampleProject(UseJimusho) {}
};

struct DenkiBench {
    Project p;
    UchiBuilder b{Discipline::Electrical, anyMaster(), anyCatalogue()};
    DenkiRun run{p, b, [](int) {}};

    DenkiBench() {
        p.NinTan6618 = 23000;
        b.prices = denkiPrices();
        b.No = 5000;
    }
    std::int32_t& S(int row, int col) {
        return p.SuryoTbl[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }
};

// The codes of the detail rows of a section (kno base + 2) up to its total, in order.
inline std::vector<int> detailCodes(const std::vector<UchiRow>& rows, int base) {
    std::vector<int> out;
    for (const auto& r : rows) {
        if (rowKno(r) == base + 7) break;
        if (rowKno(r) == base + 2) out.push_back(rowCode(r));
    }
    return out;
}

// The first row of a code in a section (kno base .. base + 7); fails the test when absent.
inline const UchiRow& rowOf(const std::vector<UchiRow>& rows, int code, int base) {
    for (const auto& r : rows)
        if (rowCode(r) == code && rowKno(r) >= base && rowKno(r) <= base + 7) return r;
    ADD_FAILURE() << "no row " << code << " in section " << base;
    static const UchiRow none(13);
    return none;
}

inline std::int64_t su(const UchiRow& r) {
    return yen(r[7]);
}
inline std::int64_t tan(const UchiRow& r) {
    return yen(r[8]);
}
inline std::int64_t kin(const UchiRow& r) {
    return yen(r[9]);
}

// Every section total equals the sum of the amounts written between its heading and itself.
inline void expectDenkiTotalsAreSums(const std::vector<UchiRow>& rows) {
    long double sum = 0;
    bool in = false;
    for (const auto& r : rows) {
        const int kind = rowKno(r) % 10;
        if (rowKno(r) >= 6990) continue;
        if (kind == rkHeading) {
            in = true;
            sum = 0;
        } else if (kind == rkTotal && in) {
            EXPECT_EQ(r[9].toCurrency().toLongDouble(), sum) << "section " << rowCode(r);
            in = false;
        } else if (in && r.size() > 9 && !r[9].isNull()) {
            sum += r[9].toCurrency().toLongDouble();
        }
    }
}

}  // namespace ravelo::test
