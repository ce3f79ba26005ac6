// Housing mechanical breakdown: hot water (240).
#include <utility>

#include "core/engines/kikai_section_rows.h"
#include "core/engines/kikai_sections.h"
#include "core/engines/kikai_shared.h"
#include "core/model/project.h"

namespace ravelo {

using kikai_shared::lumpSum;
using kikai_shared::sectionEnd;

namespace {

using B = UchiBuilder;
using kikai_rows::SB;
using kikai_rows::SBAN;
using kikai_rows::SBN;

// A catalogue code with the row and column that hold its count.
struct Cell {
    std::int32_t code;
    int row, col;
};

// One equipment group from the catalogue ("台") and the fitting labour of its equipment.
void equipmentGroup(KikaiRun& run, int cls, std::initializer_list<Cell> items) {
    UchiBuilder& b = run.b;
    b.setClass(cls);
    b.NinSub = 0;
    for (const Cell& c : items) {
        const std::int32_t n = run.S(c.row, c.col);
        if (n > 0) b.addSums(b.catalogueRow(c.code, Currency::fromInt(n), "台"), B::sumS | B::sumU);
    }
    kikai_shared::catalogueLabour(run);
}

// Every length comes from SuryoKyuto2. KinBaseA is zeroed first, so the derived codes are written
// only when this group itself has an amount.
void pipeGroup(KikaiRun& run, int cls, std::initializer_list<std::pair<std::int32_t, int>> items,
               std::initializer_list<std::int32_t> derivedCodes) {
    UchiBuilder& b = run.b;
    b.KinBaseA = 0;
    for (auto [code, col] : items) {
        const std::int32_t cell = run.S(SuryoKyuto2, col);
        if (cell > 0) {
            b.setClass(cls);
            b.addSums(b.materialRow(code, b.len(cell)), SBAN);
        }
    }
    if (b.KinBaseA > 0) {
        b.setClass(cls);
        for (std::int32_t c : derivedCodes) b.addSums(b.derivedRow(c), SB);
    }
}

}  // namespace

// The housing and office hot-water sections share this head: heading 240, equipment classes 34 and
// 35, then a blank row.
void kikai_shared::kyutoHead(KikaiRun& run) {
    UchiBuilder& b = run.b;
    kikai_rows::start(b, 240);

    equipmentGroup(run, 34,
                   {{9051, SuryoKyuto1, 0},
                    {9052, SuryoKyuto1, 1},
                    {9011, SuryoKyuto1, 2},
                    {9012, SuryoKyuto1, 3},
                    {9021, SuryoKyuto1, 4},
                    {9022, SuryoKyuto1, 5},
                    {9023, SuryoKyuto1, 6},
                    {9031, SuryoKyuto1, 7},
                    {9032, SuryoKyuto1, 8},
                    {9033, SuryoKyuto1, 9}});
    // The class 35 group reads codes 9041 to 9044 from SuryoKyusui4 columns 15 to 18, and the rest
    // from SuryoKyuto1 columns 10 to 18.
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
}

void kikai_shared::kyutoClose(KikaiRun& run) {
    UchiBuilder& b = run.b;
    b.balanceRow(650);
    b.blankRow();
    // Columns 11 and 12 are the same ones that give the lengths of 1071 and 1072, so the lump sum
    // follows those pipes. It is written when either one is positive.
    const std::int32_t c11 = run.S(SuryoKyuto2, 11), c12 = run.S(SuryoKyuto2, 12);
    if (c11 > 0 || c12 > 0) lumpSum(b, 710, {{5351, c11}, {5352, c12}}, false);
    sectionEnd(run, 240);
}

// Writes the shared head, five pipe groups and the counted items, then the shared close.
void KikaiKyuto(KikaiRun& run) {
    if (!kikai_shared::kyutoSwitch(run)) return;
    UchiBuilder& b = run.b;

    kikai_shared::kyutoHead(run);
    pipeGroup(run, 11, {{1002, 8}, {1003, 9}, {1004, 10}}, {1011, 1012});
    pipeGroup(run, 11, {{1022, 5}, {1023, 6}, {1024, 7}}, {1031, 1032});
    pipeGroup(run, 12, {{1071, 11}, {1072, 12}}, {1078, 1079});
    // Pipe 1081 reads column 13, and its group has the single derived code 1085.
    pipeGroup(run, 12, {{1081, 13}}, {1085});
    pipeGroup(run, 11, {{1051, 0}, {1052, 1}, {1053, 2}}, {1054});
    // These rows take the raw count through Currency::fromInt rather than a length from b.len.
    // They are written in class 11 and add to the SBN sums.
    for (auto [code, col] : {std::pair{1041, 20}, {1047, 3}, {1056, 18}, {1057, 19}}) {
        const std::int32_t cell = run.S(SuryoKyuto2, col);
        if (cell > 0) {
            b.setClass(11);
            b.addSums(b.materialRow(code, Currency::fromInt(cell)), SBN);
        }
    }
    kikai_shared::kyutoClose(run);
}

}  // namespace ravelo
