// The mechanical row helpers name the run sums they add to, and nothing a section file might name
// for itself: a file that uses them keeps the short name B for its own.
#include <gtest/gtest.h>

#include "core/engines/kikai_section_rows.h"

using namespace ravelo::kikai_rows;  // as the mechanical section files do

namespace {
struct B {
    unsigned sums = SB;
};
}  // namespace

TEST(SectionRowNames, TheMechanicalRowsNameNoShortAliasOfTheBuilder) {
    EXPECT_EQ(B{}.sums, ravelo::UchiBuilder::sumS | ravelo::UchiBuilder::sumB);
}
