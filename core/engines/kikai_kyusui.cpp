// Housing mechanical breakdown: water supply (230) and the water service connection (220).
#include <cmath>
#include <string>

#include "core/engines/kikai_section_rows.h"
#include "core/engines/kikai_sections.h"
#include "core/engines/kikai_shared.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"

namespace ravelo {

namespace {

using B = UchiBuilder;
using kikai_rows::SB;
using kikai_rows::SBAN;
using kikai_rows::SBN;
using kikai_rows::SN;
using kikai_rows::whole;

// Material row of a class with the sums it adds to.
void material(UchiBuilder& b, int cls, std::int32_t code, Currency su, unsigned sums) {
    // Sets the class first, so each material row is written under the class the caller names.
    b.setClass(cls);
    b.addSums(b.materialRow(code, su), sums);
}

// Derived rows on the item group just written, only when the group has an amount.
void derived(UchiBuilder& b, int cls, std::initializer_list<std::int32_t> codes) {
    // Relies on the caller having zeroed KinBaseA before the group. Otherwise the amounts of
    // earlier groups would let the derived rows through.
    if (b.KinBaseA <= 0) return;
    b.setClass(cls);
    for (std::int32_t c : codes) b.addSums(b.derivedRow(c), SB);
}

// In-dwelling piping of the dwelling part of 230.
void dwellingPiping(KikaiRun& run) {
    UchiBuilder& b = run.b;
    // lenRows zeroes KinBaseA before its rows, so the derived call that follows each lenRows sees
    // that group alone.
    auto lenRows = [&](int cls, std::initializer_list<std::pair<std::int32_t, int>> items) {
        b.KinBaseA = 0;
        for (auto [code, col] : items) {
            const std::int32_t cell = run.S(SuryoKyusui3, col);
            if (cell > 0) material(b, cls, code, b.len(cell), SBAN);
        }
    };
    lenRows(11, {{1002, 8}, {1003, 9}, {1004, 10}});
    derived(b, 11, {1011, 1012});
    lenRows(11, {{1022, 5}, {1023, 6}, {1024, 7}});
    derived(b, 11, {1031, 1032});
    // SuryoKyusui3 columns 11 and 12 also give the quantities of the dwelling lump sum in
    // sectionKyusui.
    lenRows(12, {{1101, 11}, {1102, 12}});
    derived(b, 12, {1111, 1112});
    lenRows(11, {{1051, 0}, {1052, 1}, {1053, 2}});
    derived(b, 11, {1054});
    // These items are counts written with whole(cell), not lengths. The columns are not in
    // ascending order; 1044, for example, reads column 15.
    for (auto [code, col] :
         {std::pair{1042, 16}, {1043, 17}, {1044, 15}, {1047, 3}, {1056, 18}, {1057, 19}}) {
        const std::int32_t cell = run.S(SuryoKyusui3, col);
        if (cell > 0) material(b, 11, code, whole(cell), SBN);
    }
}

// Writes the common part, progress step 1, then the dwelling part, section end and progress step
// 2. Between the two parts KinBaseB and NinSection are restarted.
void sectionKyusui(KikaiRun& run) {
    UchiBuilder& b = run.b;
    const TKyuhai& k = run.p.KyuhaiRec;
    // D is parsed from Label_ko and falls back to 0. It gives the quantities of 2021, 2071 and the
    // lent meters 2258.
    const std::int64_t D = strictIntDef(run.p.outline.Label_ko, 0);

    b.sectionStart(230);
    b.appendNamed(0, "(共用部)");

    // Tanks.
    if (k.Hosiki >= 2 && k.JusuiRyo >= 1 && k.Jusui > 0) {
        b.setClass(31);
        b.addSums(b.pricedRow(run.S(SuryoKyusui2, 13), whole(1)), B::sumS);
        b.addSums(b.pricedRow(run.S(SuryoKyusui2, 14), whole(1)), B::sumS);
    }
    if (k.Hosiki == 3 && k.KokaRyo >= 1 && k.Koka > 0) {
        b.setClass(31);
        b.addSums(b.pricedRow(run.S(SuryoKyusui2, 15), whole(1)), B::sumS);
        b.addSums(b.pricedRow(run.S(SuryoKyusui2, 16), whole(1)), B::sumS);
    }
    // Supply pump and its fitting labour.
    b.NinSection = 0;
    // The doubling for Hosiki 3 works as in the office section: PumpSu 3 gives 6 units.
    const bool pump = k.Hosiki >= 1 && !k.PumpSiyo.empty();
    if (pump) {
        const std::int64_t units =
            k.Hosiki == 3 ? static_cast<std::int64_t>(k.PumpSu) * 2 : k.PumpSu;
        b.setClass(32);
        kikai_shared::supplyPumpRow(run, whole(units), SN);
    }
    if (k.Hosiki == 2 && !k.PumpSiyo.empty()) {
        b.setClass(32);
        b.addSums(b.pricedRow(run.S(SuryoKyusui2, 19), whole(k.PumpSu)), B::sumS);
    }
    if (pump) {
        // The amount is the 660 labour rate times the pump labour collected in NinSection. A rate
        // of 20000 and 1.5 gives 30000.
        const long double amount =
            static_cast<long double>(run.ninTan660()) * static_cast<long double>(b.NinSection);
        b.subLabourRow(681, amount, b.NinSection, kZaiPriced);
    }
    b.blankRow();

    // Garden-tap pipe, mains and fittings.
    b.NinSection = 0;
    b.KinBaseB = 0;
    b.KinBaseA = 0;
    if (run.S(SuryoKyusui1, 0) > 0) material(b, 12, 1121, b.len(run.S(SuryoKyusui1, 0)), SBAN);
    derived(b, 12, {1131, 1132});
    b.KinBaseA = 0;
    // The main pipe 1101 is always written, and derived 1111 and 1112 then follow only if the
    // group has an amount.
    material(b, 12, 1101, b.len(run.S(SuryoKyusui1, 1)), SBAN);
    for (int code = 1102; code <= 1109; ++code) {
        const std::int32_t cell = run.S(SuryoKyusui1, code - 1100);
        if (cell > 0) material(b, 12, code, b.len(cell), SBAN);
    }
    derived(b, 12, {1111, 1112});
    b.KinBaseA = 0;
    for (auto [code, col] : {std::pair{1304, 10}, {1306, 11}, {1307, 12}}) {
        const std::int32_t cell = run.S(SuryoKyusui2, col);
        if (cell > 0) material(b, 12, code, b.len(cell), SBAN);
    }
    derived(b, 12, {1321, 1322});
    // Codes 2001 to 2009 read SuryoKyusui1 columns 11 to 19.
    for (int code = 2001; code <= 2009; ++code) {
        const std::int32_t cell = run.S(SuryoKyusui1, code - 1990);
        if (cell > 0) material(b, 14, code, whole(cell), SBN);
    }
    material(b, 14, 2021, whole(D), SBN);
    material(b, 14, 2071, whole(D), SBN);
    // Unlike the office section, the riser head count KyusuiKeito + 1 is written for every Hosiki.
    material(b, 14, 2072, whole(static_cast<std::int64_t>(k.KyusuiKeito) + 1), SBN);
    for (int code = 2121; code <= 2128; ++code) {
        const std::int32_t cell = run.S(SuryoKyusui2, code - 2119);
        if (cell > 0) material(b, 14, code, whole(cell), SBN);
    }
    // ZaiLookup fills the name, spec, unit and bu, and the quantity is D. Labour is D times bu, so
    // D 40 with bu 0.1 gives 4. The row leaves price and amount empty.
    if (k.Hosiki >= 0) {
        // Lent meters: named and with labour, no price.
        b.ZaiLookup(2258, zMei | zSiyo | zTai | zLbu);
        b.buf.su = whole(D);
        b.buf.nin =
            static_cast<double>(b.buf.su.toLongDouble() * static_cast<long double>(b.buf.bu));
        b.buf.biko = "（貸与品）";
        b.appendRow(2258, 13, sTan | sKin);
        b.addSums({Currency(), b.buf.nin}, B::sumN);
    }
    if (run.S(SuryoKyusui2, 0) > 0) material(b, 14, 2112, whole(run.S(SuryoKyusui2, 0)), SBN);
    if (run.S(SuryoKyusui2, 1) > 0) material(b, 14, 2113, whole(run.S(SuryoKyusui2, 1)), SBN);

    // Closing rows of the common part.
    b.balanceRow(650);
    b.blankRow();
    {
        b.setClass(16);
        long double amount = 0;
        // The lump sum is summed by hand: the price of each code 5351 to 5359 times SuryoKyusui4
        // column code - 5350. For example, 1200 × 5 + 800 × 10 gives 14000. The row is written
        // only when the total is positive.
        for (int code = 5351; code <= 5359; ++code)
            amount += static_cast<long double>(b.priceOf(code)) *
                      static_cast<long double>(run.S(SuryoKyusui4, code - 5350));
        if (amount > 0) b.lumpSumRow(710, amount);
    }
    const long double labour = b.labourRow(660, run.ninTan660());
    {
        // The 80 % rule is the same as in the office section: a length of 13 gives 11.
        const std::int64_t q = ceilSettled(static_cast<long double>(run.S(SuryoKyusui1, 0)) * 0.8L);
        if (q > 0) b.percentRow(670, static_cast<long double>(q));
    }
    b.labourPercentRow(690, labour);
    b.percentRow(730, b.KinBaseA);
    b.percentRow(740, b.KinBaseA);
    // The progress step falls between the common part and the dwelling part.
    run.ProgressStep(1);

    // Dwelling part.
    b.KinBaseB = 0;
    b.NinSection = 0;
    b.blankRow();
    b.appendNamed(0, "(住戸部)");
    dwellingPiping(run);

    b.balanceRow(650);
    b.blankRow();
    const std::int32_t c11 = run.S(SuryoKyusui3, 11), c12 = run.S(SuryoKyusui3, 12);
    // The quantities are the same columns that give the lengths of 1101 and 1102 in
    // dwellingPiping. The row is written when either one is positive.
    if (c11 > 0 || c12 > 0) {
        b.setClass(16);
        const long double amount = static_cast<long double>(b.priceOf(5351)) * c11 +
                                   static_cast<long double>(b.priceOf(5352)) * c12;
        b.lumpSumRow(710, amount);
    }
    // Ends with two blank rows before the section total.
    kikai_shared::sectionEnd(run, 230, {.blanks = 2});
    run.ProgressStep(2);
}

// Codes of the service connection by the service bore index.
int byBore(int h, std::initializer_list<std::pair<int, int>> cases, int otherwise) {
    // Returns the code of the first pair whose value equals h. If none matches, it returns
    // otherwise, so h 6 in the pipe table gives 1107, and h 9 gives 1109.
    for (auto [value, code] : cases)
        if (h == value) return code;
    return otherwise;
}

}  // namespace

// Writes section 220. The housing run passes su2111 1, and the office run passes 2.
void KikaiKyusuiHiki(KikaiRun& run, std::int64_t su2111) {
    UchiBuilder& b = run.b;
    const TKyuhai& k = run.p.KyuhaiRec;
    const int h = k.HikiKei;
    // Outside 0 to 8, the first three rows fall back to 2279, 2269 and 2289. With h 3 they are
    // 2274, 2264 and 2284.
    const bool inRange = h >= 0 && h <= 8;

    b.KinBaseA = 0;
    kikai_rows::start(b, 220);

    b.setClass(23);
    b.addSums(b.pricedRow(inRange ? 2271 + h : 2279, whole(1), true), B::sumS);
    b.addSums(b.pricedRow(inRange ? 2261 + h : 2269, whole(1), true), B::sumS);
    // The service length is HikiNaga times price parameter 593, rounded up.
    const std::int64_t serviceLength =
        ceilSettled(static_cast<long double>(k.HikiNaga) * b.prices.param(593));
    b.addSums(b.pricedRow(inRange ? 2281 + h : 2289, whole(serviceLength), true, false), B::sumS);

    // The pipe, valve, meter and fitting rows need Hosiki above 1 and a positive JusuiRyo.
    if (k.Hosiki > 1 && k.JusuiRyo > 0) {
        // The division is done in long double: JusuiRyo 8 gives sqrt(4) = 2, then 2 × 2.5 = 5,
        // rounded up and plus 4 gives 9.
        const std::int64_t L =
            ceilSettled(std::sqrt(static_cast<long double>(k.JusuiRyo) / 2) * 2.5L) + 4;
        const int pipe = byBore(h,
                                {{0, 1101},
                                 {1, 1101},
                                 {2, 1102},
                                 {3, 1103},
                                 {4, 1104},
                                 {5, 1105},
                                 {6, 1107},
                                 {7, 1108}},
                                1109);
        // For bores 0 and 1 the pipe is 1101 at twice L, so L 9 gives 18. Larger bores write their
        // own pipe at L plus 1101 at L.
        material(b, 12, pipe, whole(h < 2 ? 2 * L : L), SBAN);
        if (h >= 2) material(b, 12, 1101, whole(L), SBAN);
        b.setClass(12);
        // The derived rows here are written without the amount check that derived() makes.
        b.addSums(b.derivedRow(1111), SB);
        b.addSums(b.derivedRow(1112), SB);
        const int valve = byBore(h,
                                 {{0, 2001},
                                  {1, 2001},
                                  {2, 2002},
                                  {3, 2003},
                                  {4, 2004},
                                  {5, 2005},
                                  {6, 2007},
                                  {7, 2008}},
                                 2009);
        // Small bores get 6 of valve 2001. Others get 3 of the bore valve plus 3 of 2001.
        material(b, 14, valve, whole(h < 2 ? 6 : 3), SBN);
        if (h >= 2) material(b, 14, 2001, whole(3), SBN);
        // The meter table also maps bore 8 and falls back to 2068. The fitting table below also
        // maps bore 9 and falls back to 2129.
        const int meter = byBore(h,
                                 {{0, 2061},
                                  {1, 2061},
                                  {2, 2061},
                                  {3, 2062},
                                  {4, 2063},
                                  {5, 2064},
                                  {6, 2066},
                                  {7, 2066},
                                  {8, 2067}},
                                 2068);
        material(b, 14, meter, whole(1), SBN);
        material(b, 14, 2111, whole(su2111), SBN);
        const int fitting = byBore(h,
                                   {{0, 2121},
                                    {1, 2121},
                                    {2, 2121},
                                    {3, 2122},
                                    {4, 2123},
                                    {5, 2124},
                                    {6, 2125},
                                    {7, 2125},
                                    {8, 2127},
                                    {9, 2128}},
                                   2129);
        material(b, 14, fitting, whole(1), SBN);
    }

    b.balanceRow(650);
    b.blankRow();
    b.labourRow(660, run.ninTan660());
    b.percentRow(730, b.KinBaseA);
    b.percentRow(750, b.KinBaseA, 35000);
    b.percentRow(740, b.KinBaseA);
    // Rows 760 and 770 are percentages of the section amount KinSection, not of KinBaseA.
    b.percentRow(760, b.KinSection.toLongDouble());
    b.percentRow(770, b.KinSection.toLongDouble());
    b.blankRows(1);
    b.sectionTotal(220);
    b.PageFill(2207);
}

void KikaiKyusui(KikaiRun& run) {
    if (!run.p.KyuhaiRec.CkKyusui) return;
    sectionKyusui(run);
    // The progress steps are made inside sectionKyusui, so none is needed before section 220.
    KikaiKyusuiHiki(run, 1);
}

}  // namespace ravelo
