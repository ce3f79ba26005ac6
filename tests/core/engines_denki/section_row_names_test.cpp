// The electrical section rows build on the mechanical row helpers without bringing the helpers'
// names into the files that use them: a file of the electrical sections keeps short names such as
// B and whole for its own.
#include <gtest/gtest.h>

#include "core/engines/denki_section_rows.h"

using namespace ravelo::denki_rows;  // as the electrical section files do

namespace {
struct B {
    int value = 7;
};
long long whole(long long n) {
    return n * 10;
}
}  // namespace

TEST(SectionRowNames, TheElectricalRowsBringNoNamesOfTheMechanicalOnes) {
    EXPECT_EQ(B{}.value, 7);
    EXPECT_EQ(whole(3), 30);
}
