#pragma once
// The largest value of every number the electrical page (step ⑤) and the materials page take, kept
// once: the page's field or grid column refuses a key or a paste beyond it with a tip that names
// it; a breakdown run names a value beyond it (one the rules derived, or an older project brought)
// before it reads it, with the limit; and opening a project refuses a stored value beyond what the
// program itself can store (core/projectfile/project_check.h).
//
// Each typed limit is one the rules can carry: every value within it generates on the largest
// building step ② takes. Most of these values are also proposed by the automatic setting, from
// the floors, the outline and the other steps; what it proposes can lie beyond the typed limit
// (for instance a lighting load per m2 of a legal floor area far smaller than the floors), so each
// value also has the larger bound of what the program can store.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/model/records.h"

namespace ravelo {

class GridData;
class Project;

// The whole-number fields of the electrical page stored in TDenkiRec, as the page shows them.
enum class DenkiValue {
    DenKW,  // service entrance and receiving
    DenWm2,
    DouKW,
    DouWm2,
    KeiKW,
    QBm,
    Tr1SuA,
    Tr1SuB,
    Tr1SuC,
    Tr1SuD,
    Tr3SuA,
    Tr3SuB,
    Tr3SuC,
    Tr3SuD,
    SCSuA,
    SCSuB,
    SCSuC,
    MaiLen,
    MaiLen2,
    TELsu0,  // telephone, TV and LAN outlets
    TsuP0,
    CONsu0,
    CsuP0,
    TELsu1,
    TsuP1,
    CONsu1,
    CsuP1,
    LANsu1,
    LsuP1,
    TELsu2,
    TsuP2,
    CONsu2,
    CsuP2,
    LANsu2,
    LsuP2,
    TVsu,
    TVsuP,
    KaSa2J,  // fire alarm detectors, panels
    KaTe1J,
    KaTe0J,
    KaTewJ,
    KaSa2,
    KaTew,
    KaKe2,
    KaKe3,
    KaRer,
    SogoSu,
    KeihoMen,
    MuNe,  // lightning protection
    DoBan,
};
constexpr int kDenkiValueCount = static_cast<int>(DenkiValue::DoBan) + 1;

struct DenkiValueLimit {
    int TDenkiRec::*field;
    int tab;               // the tab of the electrical page that shows it (DenkiTab)
    const char* caption;   // the field as the page shows it
    std::int64_t typed;    // the largest value typing takes and the breakdown run reads
    std::int64_t stored;   // the largest value the program can store (typed, or what rules derive)
    bool read;             // read by the breakdown run of the uses whose page shows it
    bool housing, office;  // shown on the page of housing, of offices
};
const DenkiValueLimit& denkiValueLimit(DenkiValue v);

// The page and field of a value as the user reads them for a building use:
// "⑤ 引込・受変電 の「電灯負荷 [w/m2]」".
std::string denkiValueWords(DenkiValue v, int use);

// A limit as the messages and tips write it: "9,999".
std::string limitText(std::int64_t max);

// The grid of a project a cell limit belongs to.
using ProjectGrid = GridData Project::*;

// The largest value of a number column of a stored grid, typed and stored. Only the columns listed
// have a limit of their own; the others take what their type takes.
struct GridValueLimit {
    ProjectGrid grid;
    int col;
    std::int64_t typed;
    std::int64_t stored;
};
// Every listed column of `grid`, or nothing.
const GridValueLimit* gridValueLimit(ProjectGrid grid, int col);
// Sets GridColumn::maxValue of the listed columns of a project's grids to their typed limit (the
// project's construction does it; the layouts keep the columns).
void applyValueLimits(Project& p);

// The page, row and column of a cell of a stored grid as the user reads them for the project's use:
// "⑤ 照明(共用) の 3F「ELVﾎｰﾙ･廊下･WC等 の台数」", "【材料ﾃﾞｰﾀ】 電気データ操作 の 6618
// 「単 価 [円]」".
std::string gridCellWords(const Project& p, ProjectGrid grid, int col, int row);

// The error of a run that reads a value beyond the limit its field takes.
class ValueTooLarge : public std::overflow_error {
  public:
    explicit ValueTooLarge(const std::string& what) : std::overflow_error(what) {}
};

// The first value of the electrical page, in page order, that the electrical breakdown run of the
// project's use reads and that lies beyond its typed limit, in the words of the page:
// "⑤ 引込・受変電 の「電灯負荷 [w/m2]」の値 10,413 が大きすぎます (9,999 まで)。"; empty when every
// value is in range.
std::string denkiValueFault(const Project& p);
// Throws ValueTooLarge with denkiValueFault's text when a value is out of range.
void checkDenkiValues(const Project& p);
// The first cell of a stored grid, row by row, beyond its column's typed limit, in the same words;
// empty when none is.
std::string gridValueFault(const Project& p, ProjectGrid grid);

}  // namespace ravelo
