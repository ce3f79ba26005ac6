// Light fixtures section (6280) of the housing electrical breakdown: the common areas and the
// dwellings, priced from the picture catalogue.
#include <string>

#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;
using namespace kikai_rows;

namespace {

const char* const kHall = "照明器具 (ELVﾎｰﾙ･他)";
const char* const kCorridor = "照明器具 (外廊下･階段)";
const char* const kLiving = "照明器具 (居間)";
const char* const kDining = "照明器具 (食堂)";
const char* const kWestern = "照明器具 (洋室)";
const char* const kJapanese = "照明器具 (和室)";
const char* const kGeneral = "照明器具 (一般)";
const char* const kKitchen = "照明器具 (台所)";
const char* const kUnderCabinet = "照明器具 (棚下灯)";
const char* const kEntrance = "照明器具 (玄関)";
const char* const kHallWc = "照明器具 (廊下･洗面･WC)";

}  // namespace

// Writes section 6280 as two parts: the common areas, opened by commonPart, and the dwellings,
// opened by dwellingPart. Each part is closed by partClose with row 6617. Common-area fixtures
// pass false as their last argument and dwelling fixtures pass true. Nothing is written when
// CkLight is unset.
void DenkiLight(DenkiRun& run) {
    if (!run.p.DenkiRec.CkLight) return;
    UchiBuilder& b = run.b;

    // ---- the common areas
    commonPart(b, 6280);
    // Cleared so that this part's KinBaseA starts from zero.
    b.KinBaseA = 0;
    b.setClass(37);
    fixtureRun(run, 2111, 2116, SuryoLight4, 0, "台", kHall, false);
    fixtureRun(run, 2211, 2215, SuryoLight4, 6, "台", kCorridor, false);
    fixture(b, 3002, run.S(SuryoLight5, 18), "台", nullptr, false);
    fixtureRun(run, 2311, 2316, SuryoLight5, 0, "基", nullptr, false);
    fixtureRun(run, 2411, 2414, SuryoLight5, 6, "基", nullptr, false);
    fixture(b, 2415, run.S(SuryoLight5, 10), "台", nullptr, false);
    // Fixed amounts per common-area fixture; they do not enter the balance row's base.
    if (run.S(SuryoLight4, 20) > 0)
        b.amountRow(6609, static_cast<long double>(run.S(SuryoLight4, 20)) * b.prices.param(6609));
    // The two counts are added in 64 bits. Garden lights (column 20) are priced at param 6581 and
    // poles (column 19) at param 6580, and both go into one 6580 amount. For example, 2 poles at
    // 30000 and 4 garden lights at 5000 give 80000.
    if (static_cast<std::int64_t>(run.S(SuryoLight5, 19)) + run.S(SuryoLight5, 20) > 0) {
        b.ZaiLookup(6581, kZaiNamed);
        b.amountRow(6580,
                    static_cast<long double>(run.S(SuryoLight5, 20)) * b.prices.param(6581) +
                        static_cast<long double>(run.S(SuryoLight5, 19)) * b.prices.param(6580));
    }
    partClose(run, {}, 6617);

    // ---- the dwellings
    dwellingPart(b);
    // Cleared again, so the dwelling total below holds only what the dwelling fixtures leave in
    // KinBaseA.
    b.KinBaseA = 0;
    b.setClass(37);
    fixtureRun(run, 1112, 1119, SuryoLight1, 0, "台", kLiving, true);
    fixtureRun(run, 1212, 1219, SuryoLight1, 11, "台", kDining, true);
    fixtureRun(run, 1312, 1319, SuryoLight2, 0, "台", kWestern, true);
    fixtureRun(run, 1412, 1416, SuryoLight3, 0, "台", kJapanese, true);
    fixtureRun(run, 1417, 1422, SuryoLight3, 5, "台", nullptr, true);
    fixture(b, 1423, run.S(SuryoLight3, 11), "台", kGeneral, true);
    fixture(b, 3002, run.S(SuryoLight3, 12), "台", nullptr, true);
    fixture(b, 3035, run.S(SuryoLight3, 13), "台", nullptr, true);
    fixtureRun(run, 1511, 1517, SuryoLight3, 14, "台", kKitchen, true);
    // Columns 14 to 20 are the same cells that fixtureRun read for 1511 to 1517, so there is one
    // under-cabinet light per kitchen fixture counted.
    std::int64_t kitchen = 0;
    for (int c = 14; c <= 20; ++c) kitchen += run.S(SuryoLight3, c);
    fixture(b, 1581, static_cast<std::int32_t>(kitchen), "台", kUnderCabinet, true);
    fixtureRun(run, 1611, 1616, SuryoLight2, 9, "台", kEntrance, true);
    fixtureRun(run, 1711, 1715, SuryoLight2, 15, "台", kHallWc, true);
    // A fixed amount per dwelling fixture written, in the balance row's base.
    if (b.KinBaseA > 0) {
        // The param 6609 rate is applied to the dwelling KinBaseA and then passed through Ceil10.
        const long double amount =
            static_cast<long double>(Ceil10(b.prices.param(6609) * b.KinBaseA));
        b.amountRow(6609, amount);
        // Adding to sum B puts this amount into the base of the balance row, which the common-area
        // 6609 row does not enter.
        b.addSums({b.buf.kin, 0}, UchiBuilder::sumB);
    }
    partClose(run, {}, 6617);
    // The section is ended once, after both parts are closed.
    sectionEnd(b, 6280);
}

}  // namespace ravelo
