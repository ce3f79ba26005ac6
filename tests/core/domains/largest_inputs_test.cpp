// Every input of every page, of both building uses, typed as the pages take it (each key or value
// as its field or cell takes it, then through the page's own handlers, so that what they compute
// from it is computed) to its limit on the largest building, to its least, and to values drawn at
// random within the limits: each project generates both breakdowns, saves, opens again and
// generates the same breakdowns, and nothing is refused on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/autoset/typing_limits.h"
#include "core/edit/num_edit_model.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/floor_values.h"
#include "core/model/outline_steps.h"
#include "core/model/value_limits.h"
#include "core/num/currency.h"
#include "core/num/parse.h"
#include "core/pages/denki_page.h"
#include "core/pages/eisei_page.h"
#include "core/pages/kucho_page.h"
#include "core/projectfile/project_check.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/golden_breakdown.h"
#include "tests/core/support/project_site.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {
namespace {

namespace fs = std::filesystem;

// How a value is chosen within its range: its largest, its least, or one drawn at random.
class Chooser {
  public:
    enum class Mode { Largest, Least, Drawn };
    explicit Chooser(Mode mode = Mode::Largest, unsigned seed = 0) : mode_(mode), engine_(seed) {}
    static Chooser drawnFrom(unsigned seed) { return Chooser(Mode::Drawn, seed); }
    // A whole number within lowest..most.
    std::int64_t pick(std::int64_t most, std::int64_t lowest = 0) {
        if (most < lowest) return most;
        if (mode_ == Mode::Largest) return most;
        if (mode_ == Mode::Least) return lowest;
        // Each end of the range as often as a value within it.
        switch (std::uniform_int_distribution<int>(0, 3)(engine_)) {
            case 0:
                return lowest;
            case 1:
                return most;
            default:
                return std::uniform_int_distribution<std::int64_t>(lowest, most)(engine_);
        }
    }
    std::string text(std::int64_t most, std::int64_t lowest = 0) {
        return std::to_string(pick(most, lowest));
    }
    Mode mode() const { return mode_; }
    // An item 1..count of a list: the first at the largest.
    std::size_t pickItem(std::size_t count) {
        if (mode_ != Mode::Drawn) return 1;
        return std::uniform_int_distribution<std::size_t>(1, count)(engine_);
    }
    // A size index 0..last of a list of sizes: the last at the largest, none (0) at the least.
    int pickSize(int last) { return static_cast<int>(pick(last)); }

  private:
    Mode mode_;
    std::mt19937_64 engine_;
};

// ---- typing ----------------------------------------------------------------------------------

// `text` typed key by key into a whole-number field that takes up to `most` and nothing below 0, as
// the field's edit takes keys: every key is taken and the field holds what was typed. Gives it.
std::string typedIntoField(const std::string& text, std::int64_t most, int digits = 10) {
    NumEditSettings s;
    s.decimalLength = 0;
    s.integerLength = digits;
    s.minus = false;
    s.maxValue = most;
    NumEditModel field(s);
    for (const char key : text) {
        const NumEditResult r = field.keyPress(static_cast<char32_t>(key));
        EXPECT_FALSE(r.refused) << text << " up to " << most << ": " << field.refusalText(r.why);
    }
    EXPECT_EQ(field.text(), text) << "typed up to " << most;
    return field.text();
}
int typedIntoField(std::int64_t value, std::int64_t most) {
    return leadingInt(typedIntoField(std::to_string(value), most));
}

// `text` typed into the number cell (col, row) of a page's grid `g` as the grid takes a typed
// value: the cell is one the page lets the user type into, of a column whose limit the page's grid
// carries, and the text a number of its type, not below its least and within the most the page
// gives the cell (`most`; -1: the column's). Gives the text the cell then holds.
std::string typedIntoCell(const GridData& g, int col, int row, const std::string& text,
                          std::int64_t most) {
    const GridColumn& column = g.column(col);
    EXPECT_TRUE(column.canEdit) << "column " << col;
    EXPECT_GE(column.maxValue, 0) << "column " << col << " carries no limit";
    const auto normal = GridData::normalizeEditText(column.dataType, text);
    EXPECT_TRUE(normal) << text << " in column " << col;
    if (!normal) return text;
    EXPECT_FALSE(column.minValue >= 0 && normal->starts_with('-')) << text;
    EXPECT_FALSE(GridData::passesMax(most >= 0 ? most : column.maxValue, g.cell(col, row), *normal))
        << text << " in column " << col << " row " << row << " beyond " << most;
    return *normal;
}

// `text` typed into the floor table's cell (col, row) key by key, each key's text taken by the
// cell (floorCellRefusal) before it is written and handled.
void typedIntoFloorCell(Project& p, int col, int row, const std::string& text) {
    const int use = p.use();
    std::string before;
    for (std::size_t n = 1; n <= text.size(); ++n) {
        const std::string now = text.substr(0, n);
        EXPECT_EQ(floorCellRefusal(p.floorGrid(), use, col, row, before, now,
                                   leadingInt64(p.outline.SaNumPH)),
                  FloorRefusal::None)
            << now << " in column " << col << " row " << row;
        before = now;
    }
    typeFloorCell(p, col, row, text);
}

std::int64_t limitOf(ProjectGrid grid, int col) {
    const GridValueLimit* l = gridValueLimit(grid, col);
    return l ? l->most : 0;
}

using Site = ProjectSite;

// Step ①: every field of the outline at its largest (or a value drawn), then left; with
// `leastArea` the legal floor area at its least, so that the floor table's building is the largest
// beside the smallest legal floor area (the loads per m2 of that area are the largest).
void outline(Project& p, Chooser& c, bool leastArea = false) {
    const OutlineField fields[] = {
        OutlineField::Et_HoMen,   OutlineField::Et_Ukai,   OutlineField::Et_Gkai,
        OutlineField::Et_sikiMen, OutlineField::Et_ChoHen, OutlineField::Et_TanHen,
        OutlineField::Et_noki,    OutlineField::Et_EVsu,   OutlineField::Et_PKsu};
    for (const OutlineField f : fields) {
        const auto [low, high] = outlineValueRange(f);
        const bool least = leastArea && f == OutlineField::Et_HoMen;
        const std::string text = least ? std::to_string(low) : c.text(high, low);
        ASSERT_TRUE(outlineFieldExit(p, f, text).valid) << text;
    }
    Tab1_BukenExit(p);
}

// The material masters and the equipment catalogues, every record's figures at the most the
// materials page takes for it (or drawn within): list prices, labour factors and price classes;
// the records the price grids copy keep their classes (a class row names its class), their price
// factors and rates at the most a factor takes, their labour unit prices and fixed amounts at
// theirs. A new project copies its price grids from them.
void masters(Site& s, Chooser& c) {
    for (const bool electrical : {false, true}) {
        Table& m = electrical ? s.dm.DSetZaiE : s.dm.DSetZaiM;
        electrical ? s.dm.OpenZaiE() : s.dm.OpenZaiM();
        for (m.first(); !m.eof(); m.next()) {
            const int code = m.field("code").asInteger();
            auto most = [&](MaterialField f) {
                return materialFieldRange(electrical, f, code).high;
            };
            m.edit();
            if (!priceGridCode(electrical, code) || !m.field("ltan").isNull())
                m.field("ltan").setCurrency(Currency::fromInt(c.pick(most(MaterialField::Price))));
            if (!priceGridCode(electrical, code) || !m.field("lbu").isNull())
                m.field("lbu").setFloat(static_cast<double>(c.pick(most(MaterialField::Factor))));
            if (!priceGridCode(electrical, code))
                m.field("cd").setInteger(static_cast<int>(c.pick(most(MaterialField::Class))));
            m.post();
        }
        electrical ? s.dm.CloseZaiE() : s.dm.CloseZaiM();
        Table& g = electrical ? s.dm.DSetEGazo : s.dm.DSetGazo;
        electrical ? s.dm.OpenEGazo(0) : s.dm.OpenGazo(0);
        for (g.first(); !g.eof(); g.next()) {
            auto most = [&](MaterialField f) {
                return materialFieldRange(electrical, f, std::nullopt).high;
            };
            g.edit();
            g.field("Kakaku").setCurrency(Currency::fromInt(c.pick(most(MaterialField::Price))));
            g.field("bu").setFloat(static_cast<double>(c.pick(most(MaterialField::Factor))));
            g.post();
        }
        electrical ? s.dm.CloseEGazo() : s.dm.CloseGazo();
    }
}

// How step ② is filled: as the sample plan lays it out; every area and count cell in turn to the
// most it takes (so the first use takes the whole building, and the first count every dwelling and
// room the building holds); the building's area and counts spread evenly over every cell; or each
// cell drawn within what it takes.
enum class FloorFill { Sample, InTurn, Spread, Drawn };

// Step ②: every row's storey heights at their largest (or drawn), its use types (every item of the
// lists in turn; a housing floor's first use a dwelling type, as a housing block without dwellings
// has no feeders to size), the penthouse as large as the table takes beside the plan's areas (or
// drawn), then its areas and counts as `fill` says; then left.
void floors(Project& p, Site& s, Chooser& c, FloorFill fill) {
    const int use = p.use();
    GridData& g = p.floorGrid();
    const auto penthouse = [&p] { return leadingInt64(p.outline.SaNumPH); };
    int areaCells = 0, countCells = 0;
    for (int col = 1; col < g.colCount(); ++col) {
        const FloorColumnRole role = floorColumn(use, col)->role;
        areaCells += role == FloorColumnRole::UseArea || role == FloorColumnRole::CommonArea;
        countCells += role == FloorColumnRole::UseCount;
    }
    areaCells *= g.rowCount() - 1;
    countCells *= g.rowCount() - 1;
    std::size_t item = 0;
    for (int r = 1; r < g.rowCount(); ++r) {
        for (int col = 1; col < g.colCount(); ++col) {
            const FloorColumn* column = floorColumn(use, col);
            if (column->role == FloorColumnRole::UseType) {
                if (fill == FloorFill::Sample) continue;
                const auto& items = g.column(col).listStrings;
                const bool dwelling = use == UseJutaku && column->use == 1;
                const std::size_t count = dwelling ? 6 : items.size() - 1;
                const std::size_t at =
                    fill == FloorFill::Drawn ? c.pickItem(count) : 1 + item++ % count;
                g.setCell(col, r, items[at]);
                floorGridSetEditText(p, col, r, items[at]);
                continue;
            }
            if (!column->editable) continue;
            const FloorCellKind kind = floorCellKindOf(column->role);
            if (kind == FloorCellKind::Height) {
                const std::int64_t cm = c.pick(floorCellRange(kind).high, 1);
                typedIntoFloorCell(
                    p, col, r,
                    std::to_string(cm / 100) + "." + std::to_string(100 + cm % 100).substr(1));
            }
        }
    }
    // The penthouse, within its four figures and what the plan's counted areas leave.
    p.outline.SaNumPH =
        typedIntoField(c.text(penthouseMax(g, use)), penthouseMax(g, use), kPenthouseFieldDigits);
    penthouseChanged(p);
    if (fill != FloorFill::Sample) {
        // The areas first, then the counts, each cell within what it takes when it is typed.
        for (const bool counts : {false, true})
            for (int r = 1; r < g.rowCount(); ++r)
                for (int col = 1; col < g.colCount(); ++col) {
                    const FloorColumnRole role = floorColumn(use, col)->role;
                    const bool area = role == FloorColumnRole::UseArea ||
                                      role == FloorColumnRole::CommonArea ||
                                      role == FloorColumnRole::OutsideArea;
                    if (counts ? role != FloorColumnRole::UseCount : !area) continue;
                    const std::int64_t most = floorCellMax(g, use, col, r, penthouse());
                    std::int64_t value = most;
                    if (fill == FloorFill::Spread)
                        value =
                            std::min(most, kLargestBuildingM2 / (counts ? countCells : areaCells));
                    else if (fill == FloorFill::Drawn)
                        value = c.pick(std::min(most, c.pick(most) / 8 + 1));
                    typedIntoFloorCell(p, col, r, std::to_string(value));
                }
    }
    s.ui.messages.clear();
    const MensekiExitResult exit = Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(s.dm), s.ui);
    ASSERT_FALSE(exit.chainFailed);
    for (const std::string& m : s.ui.messages) ADD_FAILURE() << "leaving step 2: " << m;
    for (const auto& list : s.ui.failureLists)
        for (const std::string& m : list) ADD_FAILURE() << "leaving step 2: " << m;
    s.ui.failureLists.clear();
}

// Step ③: every number field and cell the page takes, through its handlers.
void sanitary(Project& p, Site& s, Chooser& c) {
    using pages::EiseiControls;
    using pages::EiseiPage;
    EiseiPage e(p, zaiMLookup(s.dm), s.ui);
    e.copyIn();
    e.FormShow();
    // A value of the field `control` typed as the field takes it.
    auto most = [&c, &e](const char* control) {
        return typedIntoField(c.text(e.fieldMax(control)), e.fieldMax(control));
    };
    // A value typed into a cell of a grid of the page, within what the page gives it.
    auto cell = [&c](const GridData& g, int col, int row, std::int64_t most) {
        return typedIntoCell(g, col, row, c.text(most), most);
    };
    e.SaNmJusuiChange(most("SaNmJusui"));
    e.SaNmKokaChange(most("SaNmKoka"));
    e.SaNmYoteiChange(most("SaNmYotei"));
    e.SaNmYosuiChange(most("SaNmYosui"));
    e.SaNmPSetChange(most("SaNmPSet"));
    e.SaNmGasRyoJChange(most("SaNmGasRyoJ"));
    e.SaNmGasRyoChange(most("SaNmGasRyo"));
    e.SaNmGasRituChange(most("SaNmGasRitu"));
    e.SaNmGasRituExit();
    e.SaNmXyoteiChange(most("SaNmXyotei"));
    const std::pair<std::string EiseiControls::*, const char*> plain[] = {
        {&EiseiControls::SaNmMai, "SaNmMai"},         {&EiseiControls::SaNmOsNaga, "SaNmOsNaga"},
        {&EiseiControls::SaNmOsMas, "SaNmOsMas"},     {&EiseiControls::SaNmUsNaga, "SaNmUsNaga"},
        {&EiseiControls::SaNmUsMas, "SaNmUsMas"},     {&EiseiControls::SaNmKoMas, "SaNmKoMas"},
        {&EiseiControls::SaNmKoJoint, "SaNmKoJoint"}, {&EiseiControls::SaNmXbox1, "SaNmXbox1"},
        {&EiseiControls::SaNmXSbox10, "SaNmXSbox10"}, {&EiseiControls::SaNmXSbox11, "SaNmXSbox11"},
    };
    for (const auto& [field, control] : plain) e.set(field, most(control));
    // The outdoor taps: a click on the cell lets it be typed into.
    for (int r = 1; r < e.MutiMOGrid32b.rowCount(); ++r) {
        e.MutiMOGrid32bMouseDown(2, r);
        EXPECT_TRUE(e.grid32bEditable);
        e.MutiMOGrid32b.setCell(2, r,
                                cell(e.MutiMOGrid32b, 2, r, limitOf(&Project::MutiMOGrid32b, 2)));
    }
    for (int r = 1; r < e.MutiMOGrid33.rowCount(); ++r)
        for (int col : {2, 3, 5, 6, 8, 10, 11, 13, 15, 17})
            e.MutiMOGrid33SetEditText(
                col, r, cell(e.MutiMOGrid33, col, r, limitOf(&Project::MutiMOGrid33, col)));
    for (int r = 1; r < e.MutiMOGrid34.rowCount(); ++r)
        for (int col : {1, 2})
            e.MutiMOGrid34SetEditText(col, r,
                                      cell(e.MutiMOGrid34, col, r, e.waterUseCellMax(col, r)));
    for (int r = 1; r < e.MutiMOGrid36.rowCount(); ++r)
        e.MutiMOGrid36SetEditText(1, r, cell(e.MutiMOGrid36, 1, r, e.heaterCellMax(1, r)));
    for (int r = 1; r < e.MutiMOGridBou.rowCount(); ++r)
        for (int col : {1, 2})
            e.MutiMOGridBouSetEditText(
                col, r, cell(e.MutiMOGridBou, col, r, limitOf(&Project::MutiMOGridBou, col)));
    {
        const std::pair<std::string EiseiControls::*, const char*> all[] = {
            {&EiseiControls::SaNmJusui, "SaNmJusui"},
            {&EiseiControls::SaNmKoka, "SaNmKoka"},
            {&EiseiControls::SaNmYotei, "SaNmYotei"},
            {&EiseiControls::SaNmYosui, "SaNmYosui"},
            {&EiseiControls::SaNmPSet, "SaNmPSet"},
            {&EiseiControls::SaNmMai, "SaNmMai"},
            {&EiseiControls::SaNmOsNaga, "SaNmOsNaga"},
            {&EiseiControls::SaNmOsMas, "SaNmOsMas"},
            {&EiseiControls::SaNmUsNaga, "SaNmUsNaga"},
            {&EiseiControls::SaNmUsMas, "SaNmUsMas"},
            {&EiseiControls::SaNmKoMas, "SaNmKoMas"},
            {&EiseiControls::SaNmKoJoint, "SaNmKoJoint"},
            {&EiseiControls::SaNmGasRyoJ, "SaNmGasRyoJ"},
            {&EiseiControls::SaNmGasRyo, "SaNmGasRyo"},
            {&EiseiControls::SaNmGasRitu, "SaNmGasRitu"},
            {&EiseiControls::SaNmXbox1, "SaNmXbox1"},
            {&EiseiControls::SaNmXyotei, "SaNmXyotei"},
            {&EiseiControls::SaNmXSbox10, "SaNmXSbox10"},
            {&EiseiControls::SaNmXSbox11, "SaNmXSbox11"},
            {&EiseiControls::SaNmSuiryo, "SaNmSuiryo"},
            {&EiseiControls::SaNumEdit1, "SaNumEdit1"}};
        for (const auto& [field, control] : all) {
            EXPECT_LE(leadingInt64(e.c.*field), eiseiFieldMax(control))
                << control << " " << e.c.*field;
        }
    }
    e.commit(false);
}

// Step ④: every number cell the page takes, each to what its row takes when it is typed.
void airConditioning(Project& p, Chooser& c) {
    KuchoPage k(p);
    auto type = [&](int number, int col, int row) {
        GridData& g = *k.grid(number);
        const std::int64_t most = k.cellMax(number, col, row);
        if (most < 0) return;
        g.setCell(col, row, typedIntoCell(g, col, row, c.text(most), most));
        k.gridSetEditText(number, col, row);
    };
    for (int r = 1; r < k.MutiMOGrid41.rowCount(); ++r)
        for (int col : {G41_AC1Su, G41_AC2Su}) type(41, col, r);
    for (int number : {42, 44})
        for (int r = 1; r < k.grid(number)->rowCount(); ++r)
            for (int col : {3, 5, 8, 10, 13, 15}) type(number, col, r);
    for (int r = 1; r < k.MutiMOGrid43.rowCount(); ++r)
        for (int col : {1, 2, 3, 5, 7, 9}) type(43, col, r);
    k.commit(false);
}

// Step ⑤: every number field and cell of the electrical page, through its handlers: the lists, the
// outlets, the detectors and lengths, the receiving (its loads in kW and a m2, the sizes of its
// line-up and their counts) and last the trunk feeders that the rest proposes.
void electrical(Project& p, Site& s, Chooser& c) {
    DenkiPage d(p, s.ui);
    d.FormShow();
    for (int t = 0; t < kDenkiTabCount; ++t)
        if (d.tabVisible[static_cast<std::size_t>(t)]) d.showTab(t);
    // A field's value typed as its edit takes it.
    auto field = [&c, &d](DenkiValue v, std::int64_t lowest = 0) {
        return typedIntoField(c.pick(d.fieldMax(v), lowest), d.fieldMax(v));
    };
    // A cell's value typed as the page's grid takes it, within what the page gives the cell.
    auto cell = [&c, &d](ProjectGrid grid, const GridData& g, int col, int row) {
        const std::int64_t most = d.cellMax(grid, g, col, row);
        return typedIntoCell(g, col, row, c.text(most), most);
    };
    // The lists of the lighting, dwelling, power and fire-alarm tabs.
    for (int r = 1; r < d.g51.rowCount(); ++r)
        for (int col : {G51_Units, G51_Units2})
            d.g51.setCell(col, r, cell(&Project::MutiMOGrid51, d.g51, col, r));
    for (int r = 1; r < d.g51b.rowCount(); ++r)
        for (int col : {2, 3, 4, 5}) {
            d.g51b.setCell(col, r, cell(&Project::MutiMOGrid51b, d.g51b, col, r));
            d.MutiMOGrid51bSetEditText(col, r);
        }
    for (int r = 1; r < d.g52.rowCount(); ++r)
        for (int col : {4, 6, 10, 12, 16, 18}) {
            d.g52.setCell(col, r, cell(&Project::MutiMOGrid52, d.g52, col, r));
            d.MutiMOGrid52SetEditText(col, r);
        }
    for (int r = 1; r < d.g53.rowCount(); ++r)
        for (int col : {2, 4, 6, 8}) {
            d.MutiMOGrid53GetEditText(col, r);  // the cell's editor opened
            d.g53.setCell(col, r, cell(&Project::MutiMOGrid53, d.g53, col, r));
        }
    for (int r = 1; r < d.g54.rowCount(); ++r) {
        const std::string units = cell(&Project::MutiMOGrid54, d.g54, G54_Su, r);
        EXPECT_EQ(d.powerListRefusal(G54_Su, r, units), "") << "row " << r;
        d.g54.setCell(G54_Su, r, units);
        d.MutiMOGrid54SetEditText(G54_Su, r);
    }
    for (int r = 1; r < d.gKaho.rowCount(); ++r) {
        d.gKaho.setCell(GKaho_Sogo, r, cell(&Project::MutiMOGridKaho, d.gKaho, GKaho_Sogo, r));
        d.MutiMOGridKahoSetEditText();
    }
    // The outlets: each count or area an outlet takes, the partner edits following.
    for (int i = 0; i <= static_cast<int>(OutletEdit::TVsuP); ++i) {
        const auto v = static_cast<DenkiValue>(static_cast<int>(DenkiValue::TELsu0) + i);
        const bool perArea = i % 2 == 1;
        d.outletTyped(static_cast<OutletEdit>(i), field(v, perArea));
    }
    // The detectors, the lightning protection, the lengths.
    for (DenkiValue v : {DenkiValue::KaSa2J, DenkiValue::KaTe1J, DenkiValue::KaTe0J,
                         DenkiValue::KaTewJ, DenkiValue::KaSa2, DenkiValue::KaTew,
                         DenkiValue::KaKe2, DenkiValue::KaKe3, DenkiValue::KaRer, DenkiValue::MuNe,
                         DenkiValue::DoBan, DenkiValue::MaiLen, DenkiValue::MaiLen2})
        d.c.*denkiValueLimit(v).field = field(v);
    // The receiving: the cubicle, the sizes of its line-up chosen, the loads last (the lists above
    // propose them), in kW and then a m2 (which set the loads again on the legal floor area), then
    // the line-up they propose, typed over.
    d.CmBoxQBChange(1);
    d.SaNumQBmChange(field(DenkiValue::QBm));
    for (int* size : {&d.c.Tr1SizeA, &d.c.Tr1SizeB, &d.c.Tr1SizeC, &d.c.Tr1SizeD})
        *size = c.pickSize(kTr1SizeLast);
    for (int* size : {&d.c.Tr3SizeA, &d.c.Tr3SizeB, &d.c.Tr3SizeC, &d.c.Tr3SizeD})
        *size = c.pickSize(kTr3SizeLast);
    for (int* size : {&d.c.SCSizeA, &d.c.SCSizeB, &d.c.SCSizeC}) *size = c.pickSize(kSCSizeLast);
    d.SaNumDouChange(field(DenkiValue::DouKW));
    d.SaNumDenChange(field(DenkiValue::DenKW));
    d.LaEditDouChange(field(DenkiValue::DouWm2));
    d.LaEditDenChange(field(DenkiValue::DenWm2));
    d.SaNumKeiChange(field(DenkiValue::KeiKW));
    for (DenkiValue v = DenkiValue::Tr1SuA; v <= DenkiValue::SCSuC;
         v = static_cast<DenkiValue>(static_cast<int>(v) + 1))
        d.c.*denkiValueLimit(v).field = field(v);
    // The trunk feeders: an office feeder's branches from its spin (1 to 10), its current, its
    // cable size from the list and its length, each handled as the page handles an edit.
    d.showTab(tabKansen);
    for (int r = 1; r < d.g55.rowCount(); ++r) {
        if (d.g55.cell(G55_Name, r).empty()) continue;
        auto edited = [&](int col, const std::string& text) {
            d.MutiMOGrid55SelectCell(col, r);
            d.g55.setCell(col, r, text);
            d.MutiMOGrid55SetEditText(col, r, text);
        };
        const std::int64_t branches =
            std::min<std::int64_t>(d.g55.column(G55_Keito).spin.maxValue,
                                   d.cellMax(&Project::MutiMOGrid55, d.g55, G55_Keito, r));
        if (d.g55.column(G55_Keito).canEdit && branches >= 1)
            edited(G55_Keito, typedIntoCell(d.g55, G55_Keito, r, c.text(branches, 1), branches));
        edited(G55_Amp, cell(&Project::MutiMOGrid55, d.g55, G55_Amp, r));
        const std::vector<std::string>& sizes = d.g55.column(G55_Size).listStrings;
        edited(G55_Size, sizes[sizes.size() - c.pickItem(sizes.size())]);
        edited(G55_Len, cell(&Project::MutiMOGrid55, d.g55, G55_Len, r));
    }
    d.FormDestroy();
}

// The price grids of the materials page: each price and factor a row holds typed, within what the
// row's code takes.
void priceGrids(Project& p, Chooser& c) {
    for (ProjectGrid grid : {&Project::MutiMOGrid81, &Project::MutiMOGrid82}) {
        GridData& g = p.*grid;
        for (int r = 1; r < g.rowCount(); ++r)
            for (int col : {G82_tan, G82_bu}) {
                if (g.cell(col, r).empty()) continue;
                const std::int64_t most = gridCellMost(grid, g, col, r);
                g.setCell(col, r, typedIntoCell(g, col, r, c.text(most), most));
            }
    }
}

// Both breakdowns generated: their rows, one line each. The runs say nothing (a pump beyond the
// rules' tables, "no model applies", is the rules' own case).
std::vector<std::string> generate(Project& p, Site& s) {
    for (const std::string& m : beyondTheRulesTablesLeftOut(s.generationWords(p)))
        ADD_FAILURE() << m;
    std::vector<std::string> rows = golden::dumpBreakdown(s.dm.DSetUchiPi);
    for (const std::string& row : golden::dumpBreakdown(s.dm.DSetUchiDen)) rows.push_back(row);
    return rows;
}

// `p` generated, saved, opened over a new project and generated again: the same rows.
void generatesSavesOpensAndGeneratesTheSame(Project& p, Site& s) {
    const int use = p.use();
    const std::vector<std::string> before = generate(p, s);
    EXPECT_GT(before.size(), 40u);  // both breakdowns, their sections and totals

    const fs::path file = s.root.path() / "p.qvt";
    ASSERT_TRUE(saveProject(p, s.dm, s.ui, file));
    Project opened;
    ASSERT_TRUE(use == UseJimusho ? InitJimusho(opened, s.dm, s.ui)
                                  : InitJutaku(opened, s.dm, s.ui));
    std::string said;
    ASSERT_EQ(s.openOver(opened, file, &said), OpenOutcome::Opened) << said;
    EXPECT_EQ(generate(opened, s), before);
}

// The project of `use` with every input chosen by `c`, generated, saved, opened over a new project
// and generated again.
void roundTrip(int use, Chooser& c, FloorFill fill, bool leastArea = false) {
    Site s;
    Project p;
    ASSERT_TRUE(use == UseJimusho ? InitJimusho(p, s.dm, s.ui) : InitJutaku(p, s.dm, s.ui));
    outline(p, c, leastArea);
    floors(p, s, c, fill);
    // What each step proposes or derives lies within its own field's limit.
    EXPECT_EQ(projectValueFault(p), "") << "after step 2";
    sanitary(p, s, c);
    EXPECT_EQ(projectValueFault(p), "") << "after step 3";
    airConditioning(p, c);
    EXPECT_EQ(projectValueFault(p), "") << "after step 4";
    electrical(p, s, c);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(projectValueFault(p), "") << "after step 5";
    // Prices at their most, or drawn up to it, are the runs' own case (they name the row they
    // cannot price): at their least they are typed here.
    if (c.mode() == Chooser::Mode::Least) priceGrids(p, c);
    generatesSavesOpensAndGeneratesTheSame(p, s);
}

TEST(LargestInputs, EveryInputAtItsLimitGeneratesSavesOpensAndGeneratesTheSame) {
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use == UseJimusho ? "offices" : "housing");
        for (const bool leastArea : {false, true})
            for (const FloorFill fill : {FloorFill::Sample, FloorFill::InTurn, FloorFill::Spread}) {
                SCOPED_TRACE(::testing::Message() << "floor table " << static_cast<int>(fill)
                                                  << (leastArea ? ", least legal area" : ""));
                Chooser largest;
                roundTrip(use, largest, fill, leastArea);
            }
    }
}

// Every record of the material masters and the catalogues at the most the materials page takes for
// it (list prices, labour unit prices, prices a unit and amounts taken once of 9,999,999 yen,
// labour factors of 99, price factors, length factors and rates of 9), so the price grids a new
// project copies from them; or the new project's price grids themselves typed to the most each
// row takes: the sample building of each use saves and opens as it is, and each run either
// generates or stops naming the row it could not price and where its figures are changed, never
// with the bare overflow. (At these figures the percentage rows of the sample buildings already
// pass the range of an amount, 922 trillion yen.)
TEST(LargestInputs, ThePricesAtTheirLimitsOpenAndTheRunsNameWhatTheyCannotPrice) {
    for (const bool typed : {false, true})
        for (const int use : {UseJutaku, UseJimusho}) {
            SCOPED_TRACE(::testing::Message() << (use == UseJimusho ? "offices" : "housing")
                                              << (typed ? ", price grids typed" : ", masters"));
            Site s;
            Chooser largest;
            if (!typed) masters(s, largest);
            Project p = s.newProject(use);
            if (typed) priceGrids(p, largest);
            EXPECT_EQ(projectValueFault(p), "");
            EXPECT_EQ(s.saveAndOpen(p), "");
            for (const std::string& said : s.generationWords(p)) {
                if (said == "mechanical run refused" || said == "electrical run refused") continue;
                const bool named =
                    said.find("の行で金額の計算が桁あふれしました。【材料ﾃﾞｰﾀ】") !=
                        std::string::npos ||
                    said.find("」の合計の金額の計算が桁あふれしました。") != std::string::npos;
                EXPECT_TRUE(named) << said;
            }
        }
}

TEST(LargestInputs, InputsDrawnWithinTheirLimitsGenerateSaveOpenAndGenerateTheSame) {
    for (unsigned seed = 20260101u; seed < 20260109u; ++seed) {
        for (const int use : {UseJutaku, UseJimusho}) {
            SCOPED_TRACE(::testing::Message()
                         << (use == UseJimusho ? "offices" : "housing") << " seed " << seed);
            Chooser drawn = Chooser::drawnFrom(seed + static_cast<unsigned>(use));
            roundTrip(use, drawn, FloorFill::Drawn);
        }
    }
}

// Every input at its least (the least legal floor area, a storey of 0.01 m, the counts, lengths,
// loads and prices 0, a load per m2 and the area an outlet 1, no size chosen in the line-up) beside
// the plan of the least building and in a floor table typed to nothing but its heights: each
// generates, saves, opens and generates the same.
TEST(LargestInputs, EveryInputAtItsLeastGeneratesSavesOpensAndGeneratesTheSame) {
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use == UseJimusho ? "offices" : "housing");
        for (const FloorFill fill : {FloorFill::Sample, FloorFill::Drawn}) {
            SCOPED_TRACE(::testing::Message() << "floor table " << static_cast<int>(fill));
            Chooser least(Chooser::Mode::Least);
            roundTrip(use, least, fill);
        }
    }
}

}  // namespace
}  // namespace ravelo::test
