#include "core/autoset/derived_values.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/autoset/mech_rules.h"
#include "core/model/floor_columns.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"

namespace ravelo {

namespace {

bool typeCountsDerivedAgain(Project& p) {
    bool changed = false;
    for (GridData Project::*grid : housingTypeGrids()) {
        GridData& g = p.*grid;
        for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
            const int type = housingTypeColumn(g.cell(0, r));
            if (type < 0) continue;
            const std::int32_t count = p.SuryoTbl[SuryoYotoSu][static_cast<std::size_t>(type)];
            if (leadingInt64(g.cell(1, r)) == count) continue;
            g.setCell(1, r, std::to_string(count));
            changed = true;
        }
    }
    return changed;
}

// The fire-fighting row as the setting writes it from the project's outline, floor table, hydrant
// system and work items.
bool fireRowDerivedAgain(Project& p) {
    const TKyuhai& k = p.KyuhaiRec;
    decltype(ShokaResult::suryo) row{};
    writeShokaRow(row, calcShokaCore(shokaInput(p, k.XHosiki, k.CkONai, k.CkRen)));
    auto& stored = p.SuryoTbl[SuryoShoka];
    if (stored == row) return false;
    stored = row;
    return k.CkONai || k.CkRen;
}

// The fire pump as its selection sets it from the flow and the head: its code, bore and power
// together. Returns whether the code changed (the mechanical breakdown prices it).
bool firePumpDerivedAgain(Project& p) {
    TKyuhai& k = p.KyuhaiRec;
    const int flow = k.XRyo >= 0 && k.XRyo < static_cast<int>(kFirePumpFlows.size())
                         ? kFirePumpFlows[static_cast<std::size_t>(k.XRyo)]
                         : 0;
    const int code = p.XPumpCode;
    setFirePump(p.XPumpCode, k, firePumpCell(flow, k.XYotei));
    return p.XPumpCode != code;
}

// The supply pump as its selection sets it from the supply method, the head and the flow: its
// bore, power and units together (no pump for a method without one: no bore, no power). The
// mechanical breakdown selects it again itself; the power list's supply-pump row takes its power.
void supplyPumpDerivedAgain(Project& p) {
    TKyuhai& k = p.KyuhaiRec;
    setSupplyPump(k, k.Hosiki, supplyPumpCell(k.Hosiki, k.Yotei, k.Yosui));
}

}  // namespace

std::span<GridData Project::*const> housingTypeGrids() {
    static constexpr GridData Project::*kGrids[] = {
        &Project::MutiMOGrid31,
        &Project::MutiMOGrid41,
        &Project::MutiMOGrid51,
        &Project::MutiMOGrid51b,
    };
    return kGrids;
}

int housingTypeColumn(std::string_view type) {
    const auto it = std::find(kJukoTypeNames.begin(), kJukoTypeNames.end(), type);
    return it == kJukoTypeNames.end() ? -1 : static_cast<int>(it - kJukoTypeNames.begin());
}

bool openedValuesDerivedAgain(Project& p, bool settingCurrent) {
    return settingCurrent && p.use() == UseJutaku && typeCountsDerivedAgain(p);
}

void feederDropsFollowed(Project& p) {
    feederDropsAsTheRowsStand(p, p.MutiMOGrid55);
    if (std::optional<GridData> made = feedersMadeOf(p)) {
        feederDropsAsTheRowsStand(p, *made);
        proposeFeeders(p.proposals, *made);
    }
}

std::optional<std::string> floorCellTyped(Project& p, int col, int row, const std::string& text) {
    std::optional<std::string> status = floorGridSetEditText(p, col, row, text);
    const int use = p.use();
    if (use == UseJutaku || use == UseJimusho) {
        fireRowDerivedAgain(p);
        feederDropsFollowed(p);
    }
    return status;
}

namespace {

FieldExit outlineFieldTaken(Project& p, OutlineField f, const std::string& text, bool keepTyped) {
    const FieldExit exit = outlineFieldExit(p, f, text, keepTyped);
    const int use = p.use();
    if (exit.valid && (use == UseJutaku || use == UseJimusho)) {
        fireRowDerivedAgain(p);
        feederDropsFollowed(p);
    }
    return exit;
}

}  // namespace

FieldExit outlineFieldTyped(Project& p, OutlineField f, const std::string& text) {
    return outlineFieldTaken(p, f, text, false);
}

FieldExit outlineValueTypedBack(Project& p, const OutlineReplacement::Part& part) {
    return outlineFieldTaken(p, part.field, std::to_string(part.from), true);
}

bool fireValuesDerivedAgain(Project& p, bool settingCurrent) {
    // A pump no selection has set (no code, bore, power or units: a project the automatic setting
    // has not yet set up) stays so until the setting selects it.
    const TKyuhai& k = p.KyuhaiRec;
    if (settingCurrent || k.PumpKei != 0 || k.PumpKw != 0 || k.PumpSu != 0)
        supplyPumpDerivedAgain(p);
    const bool code = (settingCurrent || p.XPumpCode != 0 || k.XPumpKei != 0 || k.XPumpKw != 0) &&
                      firePumpDerivedAgain(p);
    const bool row = fireRowDerivedAgain(p);
    return row || (code && p.KyuhaiRec.CkONai);
}

}  // namespace ravelo
