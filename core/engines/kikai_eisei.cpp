// Housing mechanical breakdown: sanitary fixtures (250).
#include <string>

#include "core/engines/kikai_section_rows.h"
#include "core/engines/kikai_sections.h"
#include "core/engines/kikai_shared.h"
#include "core/model/project.h"

namespace ravelo {

namespace {

using B = UchiBuilder;
using kikai_rows::SBN;
constexpr int kFixtureClass = 33;

void fixture(KikaiRun& run, std::int32_t code, int row, int col) {
    const std::int32_t n = run.S(row, col);
    if (n <= 0) return;
    run.b.setClass(kFixtureClass);
    // One catalogue row per positive count, with n sets under the unit 組, added to KinSection,
    // KinBaseB and NinSection.
    run.b.addSums(run.b.catalogueRow(code, Currency::fromInt(n), "組"), SBN);
}

void fixtures(KikaiRun& run, std::int32_t first, std::int32_t last, int row, int offset) {
    // The column is the code minus the offset. For example, fixtures(run, 7111, 7119, SuryoEisei1,
    // 7110) reads columns 1..9.
    for (std::int32_t code = first; code <= last; ++code) fixture(run, code, row, code - offset);
}

// A fixture supplied by the building works: named, labour only.
void namedFixture(KikaiRun& run, std::int32_t code, const char* name, int row, int col) {
    const std::int32_t n = run.S(row, col);
    if (n <= 0) return;
    UchiBuilder& b = run.b;
    b.buf.mei = name;
    b.buf.siyo.clear();
    b.buf.tai = "組";
    b.buf.su = Currency::fromInt(n);
    b.buf.tan = Currency();
    b.buf.kin = Currency();
    // The fixture carries no price, only 0.2 man-days per set, so 5 sets add 1.0 to the labour
    // sums. No class is set here, so the row keeps whatever class was set last.
    b.buf.bu = static_cast<double>(0.2L);
    b.buf.nin = static_cast<double>(static_cast<long double>(n) * 0.2L);
    b.buf.biko = "(建築工事)";
    b.appendRow(code, 13);
    b.addSums({Currency(), b.buf.nin}, SBN);
}

}  // namespace

void KikaiEisei(KikaiRun& run) {
    if (!run.p.KyuhaiRec.CkEisei) return;
    UchiBuilder& b = run.b;

    kikai_rows::start(b, 250, false);

    // Common part: garden taps.
    const std::int64_t taps = static_cast<std::int64_t>(run.S(SuryoEisei3, 6)) +
                              run.S(SuryoEisei3, 7) + run.S(SuryoEisei3, 8) + run.S(SuryoEisei3, 9);
    // The common part is written only when at least one garden tap is counted. It closes with its
    // own balance, labour and percentage rows.
    if (taps > 0) {
        b.appendNamed(0, "(共用部)");
        fixtures(run, 8111, 8114, SuryoEisei3, 8105);
        b.balanceRow(650);
        b.blankRow();
        b.labourRow(660, run.ninTan660());
        b.percentRow(730, b.KinBaseA);
        b.percentRow(740, b.KinBaseA);
    }

    // Dwelling part.
    b.KinBaseB = 0;
    b.NinSection = 0;
    b.blankRow();
    b.appendNamed(0, "(住戸部)");
    fixtures(run, 7111, 7119, SuryoEisei1, 7110);
    fixtures(run, 7411, 7415, SuryoEisei2, 7406);
    fixtures(run, 8201, 8204, SuryoEisei2, 8187);
    fixtures(run, 8211, 8213, SuryoEisei2, 8193);
    fixtures(run, 8221, 8223, SuryoEisei3, 8204);
    fixtures(run, 7211, 7216, SuryoEisei3, 7200);
    // Column 10 of SuryoEisei3 belongs to this named fixture; the 7211..7216 run reads columns
    // 11..16.
    namedFixture(run, 7205, "洗面化粧台", SuryoEisei3, 10);
    fixtures(run, 7311, 7314, SuryoEisei3, 7310);
    namedFixture(run, 7305, "流し水栓", SuryoEisei3, 0);
    fixtures(run, 7511, 7514, SuryoEisei2, 7510);
    namedFixture(run, 7505, "ＵＢ水栓", SuryoEisei2, 0);
    fixtures(run, 7611, 7613, SuryoEisei2, 7600);
    namedFixture(run, 7605, "洗濯パン", SuryoEisei2, 10);

    b.balanceRow(651);
    b.blankRow();
    kikai_shared::sectionEnd(run, 250, {.labourPercent = 684});
}

}  // namespace ravelo
