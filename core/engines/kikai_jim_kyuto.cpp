// Office mechanical breakdown: hot water (240).
#include "core/engines/kikai_jim_sections.h"
#include "core/model/project.h"

namespace ravelo {

using namespace kikai_rows;
using namespace kikai_jim_rows;

namespace {

struct Cell {
    std::int32_t code;
    int row, col;
};

// One equipment group from the catalogue ("台"), each row added to KinSection and NinSub, then
// the fitting labour of the group.
void equipmentGroup(KikaiRun& run, int cls, std::initializer_list<Cell> items) {
    UchiBuilder& b = run.b;
    b.setClass(cls);
    b.NinSub = 0;
    for (const Cell& c : items) {
        const std::int32_t n = run.S(c.row, c.col);
        if (n > 0) b.addSums(b.catalogueRow(c.code, whole(n), "台"), B::sumS | B::sumU);
    }
    catalogueLabour(run);
}

}  // namespace

void KikaiJimKyuto(KikaiRun& run) {
    const TKyuhai& k = run.p.KyuhaiRec;
    if (!k.CkKyuto || (run.S(SuryoKyuto1, 19) <= 0 && run.S(SuryoKyuto1, 20) <= 0)) return;
    UchiBuilder& b = run.b;

    b.KinBaseB = 0;
    b.NinSection = 0;
    b.sectionStart(240);
    b.blankRow();

    equipmentGroup(run, 34,
                   {{9051, SuryoKyuto1, 0},
                    {9011, SuryoKyuto1, 2},
                    {9012, SuryoKyuto1, 3},
                    {9021, SuryoKyuto1, 4},
                    {9022, SuryoKyuto1, 5},
                    {9023, SuryoKyuto1, 6},
                    {9031, SuryoKyuto1, 7},
                    {9032, SuryoKyuto1, 8},
                    {9033, SuryoKyuto1, 9}});
    equipmentGroup(run, 35,
                   {{9041, SuryoKyusui4, 15},
                    {9042, SuryoKyusui4, 16},
                    {9043, SuryoKyusui4, 17},
                    {9044, SuryoKyusui4, 18},
                    {9061, SuryoKyuto1, 10},
                    {9062, SuryoKyuto1, 11},
                    {9063, SuryoKyuto1, 12},
                    {9065, SuryoKyuto1, 13},
                    {9066, SuryoKyuto1, 14},
                    {9067, SuryoKyuto1, 15},
                    {9071, SuryoKyuto1, 16},
                    {9072, SuryoKyuto1, 17},
                    {9073, SuryoKyuto1, 18}});
    b.blankRow();

    lengthRun(run, 12, SuryoKyuto2, 1071, 1072, 1060);
    derivedIfAmount(b, {1078, 1079});

    b.balanceRow(650);
    b.blankRow();
    const std::int32_t c11 = run.S(SuryoKyuto2, 11), c12 = run.S(SuryoKyuto2, 12);
    if (c11 > 0 || c12 > 0) lumpSum(b, 710, {{5351, c11}, {5352, c12}}, false);
    const long double labour = b.labourRow(660, run.ninTan660());
    b.labourPercentRow(690, labour);
    closingPercentages(b);
    b.blankRows(1);
    b.sectionTotal(240);
    b.PageFill(2407);
}

}  // namespace ravelo
