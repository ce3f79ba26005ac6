// Lighting circuit and outlet section (6270) of the housing electrical breakdown: the common part
// and the dwellings.
#include <string>

#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;
using namespace kikai_rows;

namespace {

// The distribution boards of the common part in one row 8483: "<siyo>-<n>," for 8482 and
// "<siyo>-<n>" for 8483.
void boardRow(DenkiRun& run) {
    UchiBuilder& b = run.b;
    // Loads the name and unit fields of 8481 before the two boards are summed.
    b.ZaiLookup(8481, zMei | zTai);
    std::string text;
    const CompositeSum s =
        sumComponents(b, {{8482, run.S(SuryoDento3, 0)}, {8483, run.S(SuryoDento3, 1)}},
                      zSiyo | zLtan | zLbu, [&](std::int32_t code, std::int32_t n) {
                          // Reads b.buf.siyo at each callback, so each piece takes the siyo held
                          // for that code; counts 2 and 3 give "<siyo of 8482>-2,<siyo of
                          // 8483>-3".
                          text += b.buf.siyo + "-" + std::to_string(n) + (code == 8482 ? "," : "");
                      });
    // Replaces siyo with the joined text, so the single row 8483 names both boards.
    b.buf.siyo = text;
    compositeRow(b, 8483, s);
}

}  // namespace

void DenkiDento(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!d.CkDento) return;
    UchiBuilder& b = run.b;
    // Thin wrappers so each call reads as code and quantity cell; len72 and count pass the sum
    // flags through, len73 takes none.
    auto len72 = [&](std::int32_t code, std::int32_t cell, unsigned sums) {
        cableRow(run, code, cell, sums);
    };
    auto len73 = [&](std::int32_t code, std::int32_t cell) { conduitRow(run, code, cell); };
    auto count = [&](std::int32_t code, std::int32_t cell, unsigned sums) {
        countRow(b, code, cell, sums);
    };

    // ---- the common part
    commonPart(b, 6270);
    b.setClass(32);
    // Summed in 64 bits so two large 32-bit counts cannot overflow the test.
    if (static_cast<std::int64_t>(run.S(SuryoDento3, 0)) + run.S(SuryoDento3, 1) > 0) boardRow(run);
    b.setClass(12);
    len72(6672, run.S(SuryoDento3, 7), SBN);
    len72(6793, run.S(SuryoDento3, 5), SBN);
    len72(6794, run.S(SuryoDento3, 6), SBN);
    b.KinBaseA = 0;
    b.setClass(11);
    len73(7061, run.S(SuryoDento3, 8));
    len73(7062, run.S(SuryoDento3, 9));
    derivedIfAmount(b, {7071});
    // Saves the base of the first conduit group (7061, 7062 with 7071) so the 7101 group and its
    // rate 7111 build on a base of their own.
    const double G = b.KinBaseA;
    b.KinBaseA = 0;
    b.setClass(11);
    len73(7101, run.S(SuryoDento3, 10));
    derivedIfAmount(b, {7111});
    b.setClass(11);
    count(7251, run.S(SuryoDento3, 16), SBAN);
    count(7252, run.S(SuryoDento3, 15), SBAN);
    // Adds the saved base back, so 6606 is taken over both conduit groups together with what has
    // built up since the 7101 group started.
    b.KinBaseA += G;
    basePercent(b, 6606);
    b.setClass(35);
    if (run.S(SuryoDento3, 14) > 0) branchCircuitRow(b, run.S(SuryoDento3, 14));
    count(7266, run.S(SuryoDento3, 13), SBN);
    // The callback adds the per-count row for cell 12 only when that count is positive.
    partClose(run, [&] {
        if (run.S(SuryoDento3, 12) > 0) perCount(b, run.S(SuryoDento3, 12));
    });

    // ---- the dwellings: base and man-days start afresh, the section sum runs on.
    dwellingPart(b);
    // With night power the four device codes shift down by 10: 7351 to 7354 become 7341 to 7344.
    const int dd = run.p.SinyaDen > 0 ? -10 : 0;
    b.setClass(33);
    for (int i = 0; i < 4; ++i) count(7351 + i + dd, run.S(SuryoDento2, i), SBN);
    b.KinBaseA = 0;
    b.setClass(12);
    len72(6701, run.S(SuryoDento1, 3), SBAN);
    len72(6705, run.S(SuryoDento1, 4), SBAN);
    len72(6702, run.S(SuryoDento1, 5), SBAN);
    len72(6706, run.S(SuryoDento1, 6), SBAN);
    len72(6707, run.S(SuryoDento1, 12), SBAN);
    len72(6672, run.S(SuryoDento1, 7), SBN);
    basePercent(b, 6604);
    b.KinBaseA = 0;
    b.setClass(11);
    len73(7061, run.S(SuryoDento1, 0));
    len73(7062, run.S(SuryoDento1, 1));
    len73(7063, run.S(SuryoDento1, 2));
    derivedIfAmount(b, {7071});
    b.setClass(11);
    count(7251, run.S(SuryoDento1, 8), SBAN);
    count(7252, run.S(SuryoDento1, 9), SBAN);
    count(7254, run.S(SuryoDento1, 10), SBAN);
    basePercent(b, 6606);
    b.setClass(35);
    // Device codes with their SuryoDento2 columns; columns 14 and 15 are not used here.
    static const std::pair<std::int32_t, int> kDevices[] = {
        {7261, 10}, {7262, 11}, {7263, 12}, {7264, 13}, {7266, 16}, {7267, 17}, {7268, 18}};
    for (const auto& [code, col] : kDevices) count(code, run.S(SuryoDento2, col), SBN);
    count(7278, run.S(SuryoDento1, 13), SBN);
    // Catalogue items: 1111 and 1411 counted in pieces; 7270 and 7271 keep the unit of the
    // material row before them and carry no remark.
    const std::string unitBefore = b.buf.tai;
    for (const auto& [code, col] : {std::pair<std::int32_t, int>{1111, 5}, {1411, 6}}) {
        if (run.S(SuryoDento2, col) <= 0) continue;
        b.addSums(b.catalogueRow(code, whole(run.S(SuryoDento2, col)), "個"), SBN);
        // Restores the unit after each catalogue row.
        b.buf.tai = unitBefore;
    }
    for (const auto& [code, col] : {std::pair<std::int32_t, int>{7270, 7}, {7271, 8}}) {
        if (run.S(SuryoDento2, col) <= 0) continue;
        b.addSums(b.catalogueRow(code, whole(run.S(SuryoDento2, col)), unitBefore), SBN);
        // Cuts the row to 12 cells, which removes its remark.
        b.rows().back().resize(12);
    }
    partClose(run);
    sectionEnd(b, 6270);
}

}  // namespace ravelo
