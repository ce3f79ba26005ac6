// Rows of the power-equipment list that the driver writes, and the floor-table sum of the
// change check when the floor step is left.
#include "core/autoset/autoset.h"
#include "core/autoset/autoset_util.h"
#include "core/model/project.h"
#include "core/num/format.h"

namespace ravelo {

using namespace autoset_detail;

// Picks the floor grid by the project's use and sums every cell past the first row and column, in
// 64 bits before narrowing to int; any other use gives 0.
int FloorTableSum(const Project& p) {
    const GridData* g = p.use() == UseJutaku    ? &p.MutiMOGrid1
                        : p.use() == UseJimusho ? &p.MutiMOGrid2
                                                : nullptr;
    if (!g) return 0;
    long long sum = 0;
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 1; c < g->colCount(); ++c) sum += cellInt(*g, c, r);
    return static_cast<int>(sum);
}

int Tab2_MensekiShow(const Project& p) {
    return FloorTableSum(p);
}

void SetShokaPumpRow(Project& p) {
    setFirePumpRow(p.MutiMOGrid54, firePumpPowerText(p.XPumpCode, p.KyuhaiRec.XPumpKw),
                   p.KyuhaiRec.CkONai);
}

void SetLiftRow(Project& p) {
    const long long U = leadingInt(p.outline.Et_Ukai);
    const long long A = leadingInt(p.outline.Et_HoMen);
    // The unit power follows the product of the two leading integers: 5 x 250 = 1250 still gives
    // 5.5 kW, 5 x 251 gives 7.5 kW.
    const long double kw = U * A <= 1250 ? 5.5L : 7.5L;
    const int n = leadingInt(p.outline.Et_EVsu);
    GridData& g = p.MutiMOGrid54;
    // Row 5 of MutiMOGrid54 takes the unit power, the count from Et_EVsu and their product.
    g.setCell(G54_KW, 5, formatGeneral(kw));
    g.setCell(G54_Su, 5, num(n));
    g.setCell(G54_KWKei, 5, formatGeneral(n * kw));
}

std::string sampleDwellingCount(int use) {
    return use == UseJutaku ? "43" : "0";
}

InitBannerLayout initBannerLayout(int use) {
    InitBannerLayout b;
    // Offices change only the fields set here; every other use keeps the struct's other defaults.
    if (use == UseJimusho) {
        b.labelKoVisible = false;
        b.label96Left = 680;
        b.label96 = "】";
        b.panelMode = "【事務所】";
        b.groupBox06Visible = false;
        b.groupBox07Visible = true;
    } else {
        b.label96 = "[戸] 】";
        b.panelMode = "【集合住宅】";
    }
    return b;
}

}  // namespace ravelo
