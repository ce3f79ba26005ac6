#pragma once
// Row comparison for the office mechanical run tests.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tests/core/engines/kikai_test_support.h"

namespace ravelo::test {

// Expected values of one row: code, kno, su, kin (yen) and nin; kNone leaves a field unchecked.
struct R {
    int code, kno;
    double su, kin, nin;
};
constexpr double kNone = -1;
inline R plain(int code, int kno) {
    return {code, kno, kNone, kNone, kNone};
}

// Compares the rows of a section (kno within [first, last], up to and including its total) with
// `expected`, in order.
inline void expectRows(const std::vector<UchiRow>& rows, int first, int last,
                       const std::vector<R>& expected) {
    std::vector<const UchiRow*> got;
    bool afterTotal = false;
    for (const auto& r : rows) {
        const int k = rowKno(r);
        if (k < first || k > last || afterTotal) continue;
        got.push_back(&r);
        if (k % 10 == rkTotal) afterTotal = true;
    }
    std::ostringstream codes;
    for (const UchiRow* r : got) codes << rowCode(*r) << "/" << rowKno(*r) << " ";
    ASSERT_EQ(got.size(), expected.size()) << codes.str();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const UchiRow& r = *got[i];
        const R& e = expected[i];
        std::ostringstream where;
        where << "row " << i << " code " << e.code << " [" << codes.str() << "]";
        EXPECT_EQ(rowCode(r), e.code) << where.str();
        EXPECT_EQ(rowKno(r), e.kno) << where.str();
        if (e.su != kNone) {
            EXPECT_EQ(num(r.at(7)), e.su) << where.str();
        }
        if (e.kin != kNone) {
            EXPECT_EQ(num(r.at(9)), e.kin) << where.str();
        }
        if (e.nin != kNone) {
            EXPECT_NEAR(r.at(11).toFloat(), e.nin, 1e-9) << where.str();
        }
    }
}

// (code, su) of the rows of a kno whose code lies in [from, to].
inline std::vector<std::pair<int, int>> codeAndSu(const std::vector<UchiRow>& rows, int kno,
                                                  int from, int to) {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : rows)
        if (rowKno(r) == kno && rowCode(r) >= from && rowCode(r) <= to)
            out.emplace_back(rowCode(r), static_cast<int>(yen(r[7])));
    return out;
}

}  // namespace ravelo::test
