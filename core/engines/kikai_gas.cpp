// Housing mechanical breakdown: gas piping (290).
#include <utility>

#include "core/engines/kikai_section_rows.h"
#include "core/engines/kikai_sections.h"
#include "core/model/project.h"

namespace ravelo {

using namespace kikai_rows;

namespace {

// Service item of the gas service pipe by its bore index: city gas from 80A, LPG from 50A;
// 0 when none.
std::int32_t gasServiceItem(int gasSyu, int g) {
    // City gas (0) needs a bore index above 4 and LPG (1) an index above 3. Any other gas kind
    // gives no item.
    if (gasSyu == 0 && g <= 4) return 0;
    if (gasSyu == 1 && g <= 3) return 0;
    if (gasSyu != 0 && gasSyu != 1) return 0;
    if (g >= 8) return 2306;
    // An index of 8 or more is capped at 2306. For example, LPG with index 5 gives 2303.
    return 2298 + g;  // 4 -> 2302 ... 7 -> 2305
}

// A gas pipe row: its labour factor is 0.7 of the master's.
void reducedLabourRow(UchiBuilder& b, std::int32_t code, Currency su) {
    b.ZaiLookup(code, kZaiFull);
    // For example, a master lbu of 0.3 becomes 0.21, and 10 units of length then give 2.1
    // man-days.
    b.buf.bu = static_cast<double>(static_cast<long double>(b.buf.bu) * 0.7L);
    b.buf.su = su;
    b.buf.kin = su * b.buf.tan;
    b.buf.nin = static_cast<double>(su.toLongDouble() * static_cast<long double>(b.buf.bu));
    b.appendRow(code, 12);
    // SBAN puts the pipe into KinBaseA, where the 1211 and 1212 rows below are taken.
    b.addSums({b.buf.kin, b.buf.nin}, SBAN);
}

void lengthRows(KikaiRun& run, int cls, std::initializer_list<std::pair<std::int32_t, int>> items,
                int row) {
    UchiBuilder& b = run.b;
    b.setClass(cls);
    // KinBaseA is cleared per group, so the accessory rows written after each call rest on that
    // group only.
    b.KinBaseA = 0;
    for (auto [code, col] : items) {
        const std::int32_t cell = run.S(row, col);
        if (cell > 0) material(b, code, b.len(cell), SBAN);
    }
}

void countRows(KikaiRun& run, std::int32_t first, std::int32_t last, int row, int offset) {
    for (std::int32_t code = first; code <= last; ++code) {
        // For example, codes 2341..2348 with offset 2340 read columns 1..8, and 2351..2356 read
        // columns 11..16.
        const std::int32_t cell = run.S(row, code - offset);
        if (cell > 0) material(run.b, code, whole(cell), SBN);
    }
}

}  // namespace

void KikaiGas(KikaiRun& run, bool withGas3Groups) {
    const TKyuhai& k = run.p.KyuhaiRec;
    // The section is skipped unless gas is chosen and GasRyo is above 10.
    if (!k.CkGas || k.GasRyo <= 10) return;
    UchiBuilder& b = run.b;

    start(b, 290);

    // Horizontal and service pipes.
    b.setClass(13);
    b.KinBaseA = 0;
    {
        const std::pair<std::int32_t, int> items[] = {
            {1201, 11}, {1202, 12}, {1203, 13}, {1204, 14}, {1206, 15}, {1207, 16}, {1209, 17}};
        for (auto [code, col] : items) {
            const std::int32_t cell = run.S(SuryoGas1, col);
            if (cell > 0) reducedLabourRow(b, code, b.len(cell));
        }
    }
    derivedIfAmount(b, {1211});
    derivedIfAmount(b, {1212});

    // Risers and branches, flexible branches, sleeves.
    lengthRows(
        run, 12,
        {{1141, 1}, {1142, 2}, {1143, 3}, {1144, 4}, {1145, 5}, {1147, 6}, {1148, 7}, {1149, 8}},
        SuryoGas1);
    derivedIfAmount(b, {1151});
    derivedIfAmount(b, {1152});
    // Only with withGas3Groups are the sleeve and short-pipe groups on SuryoGas3 columns 16..19
    // written.
    if (withGas3Groups) {
        lengthRows(run, 12, {{1221, 16}, {1222, 17}}, SuryoGas3);
        derivedIfAmount(b, {1225});
        derivedIfAmount(b, {1226});
        lengthRows(run, 11, {{1052, 18}, {1053, 19}}, SuryoGas3);
        derivedIfAmount(b, {1054});
    }

    // Gas items counted by the take-off.
    b.setClass(13);
    countRows(run, 2341, 2348, SuryoGas2, 2340);
    countRows(run, 2351, 2356, SuryoGas2, 2340);
    countRows(run, 2361, 2366, SuryoGas3, 2360);
    countRows(run, 2371, 2372, SuryoGas3, 2364);
    countRows(run, 2381, 2382, SuryoGas3, 2372);
    if (const std::int32_t service = gasServiceItem(k.GasSyu, k.GHikiKei); service > 0)
        material(b, service, whole(1), SBN);

    // Closing rows: the labour row of this section is 662.
    b.balanceRow(650);
    b.blankRow();
    // The labour amount returned here is the base of the 690 percentage row.
    const long double labour = b.labourRow(662, run.ninTan662(), rkLabourSub2);
    b.labourPercentRow(690, labour);
    // The 670 row is priced on the count in cell 20 and written only when that count is positive.
    if (run.S(SuryoGas1, 20) > 0) b.percentRow(670, static_cast<long double>(run.S(SuryoGas1, 20)));
    b.percentRow(730, b.KinBaseA);
    b.percentRow(740, b.KinBaseA);
    // The last three percentages are taken on the whole section amount, not on KinBaseA.
    b.percentRow(780, b.KinSection.toLongDouble());
    b.percentRow(760, b.KinSection.toLongDouble());
    b.percentRow(770, b.KinSection.toLongDouble());
    b.blankRows(1);
    b.sectionTotal(290);
    b.PageFill(2907);
}

}  // namespace ravelo
