#pragma once
// Where two projects differ, one line each: the settings records field by field, the grids cell by
// cell, every other member of the project by name. A test states the project it expects (the one it
// started from with the changes an action should make) and reads which values came out otherwise.
#include <string>
#include <string_view>
#include <vector>

#include "core/autoset/electrical.h"
#include "core/model/project.h"
#include "tests/core/support/project_parts.h"
#include "tests/core/support/record_fields.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::testing {

// Every member of Project is compared below. A member added to the project changes its size: name
// it in projectDiff, then the size here.
static_assert(sizeof(Project) == 18440, "Project has another member: compare it in projectDiff");

// Grid `name` cell by cell (rows and columns of either grid), then its shape and column attributes.
inline void gridDiff(std::string_view name, const GridData& e, const GridData& a,
                     std::vector<std::string>& out) {
    if (e == a) return;
    const std::size_t before = out.size();
    const int cols = std::max(e.colCount(), a.colCount());
    const int rows = std::max(e.rowCount(), a.rowCount());
    auto cell = [](const GridData& g, int c, int r) {
        return c < g.colCount() && r < g.rowCount() ? fieldText(g.cell(c, r)) : std::string("none");
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::string x = cell(e, c, r), y = cell(a, c, r);
            if (x != y)
                out.push_back(std::string(name) + "[" + std::to_string(c) + "," +
                              std::to_string(r) + "]: expected " + x + ", got " + y);
        }
    if (e.rowCount() != a.rowCount() || e.colCount() != a.colCount())
        out.push_back(std::string(name) + ": expected " + std::to_string(e.colCount()) + "x" +
                      std::to_string(e.rowCount()) + ", got " + std::to_string(a.colCount()) + "x" +
                      std::to_string(a.rowCount()));
    if (out.size() == before) out.push_back(std::string(name) + ": column attributes differ");
}

// One value by name: "name: expected x, got y" when they differ.
template <class T>
void valueDiff(std::string_view name, const T& e, const T& a, std::vector<std::string>& out) {
    if (e != a)
        out.push_back(std::string(name) + ": expected " + fieldText(e) + ", got " + fieldText(a));
}

inline std::vector<std::string> projectDiff(const Project& e, const Project& a) {
    std::vector<std::string> out;
    auto add = [&out](const std::vector<std::string>& lines) {
        out.insert(out.end(), lines.begin(), lines.end());
    };
    add(fieldDiff(e.KyuhaiRec, a.KyuhaiRec, "KyuhaiRec."));
    add(fieldDiff(e.KuchoRec, a.KuchoRec, "KuchoRec."));
    add(fieldDiff(e.DenkiRec, a.DenkiRec, "DenkiRec."));

    // Members shown by value, and members that only say that they differ.
    auto value = [&out](const char* name, const auto& x, const auto& y) {
        valueDiff(name, x, y, out);
    };
    auto same = [&out](const char* name, const auto& x, const auto& y) {
        if (!(x == y)) out.push_back(std::string(name) + ": differs");
    };
#define RAVELO_VALUE(m) value(#m, e.m, a.m)
#define RAVELO_SAME(m) same(#m, e.m, a.m)
    RAVELO_SAME(outline);
    RAVELO_VALUE(VerNo);
    RAVELO_VALUE(PageRows);
    RAVELO_VALUE(StageFlg);
    RAVELO_VALUE(UchiPiFlag);
    RAVELO_VALUE(UchiDenFlag);
    RAVELO_SAME(UchiMade);
    RAVELO_SAME(UchiMadeFrom);
    RAVELO_SAME(SettingMadeFrom);
    RAVELO_VALUE(ZenDenka);
    RAVELO_VALUE(SinyaDen);
    RAVELO_VALUE(KyutoBasyo);
    RAVELO_VALUE(PickMode);
    RAVELO_VALUE(PickCol);
    RAVELO_VALUE(PickRow);
    RAVELO_VALUE(PickText);
    RAVELO_VALUE(PickCode);
    RAVELO_VALUE(PickOK);
    RAVELO_VALUE(EiseiPageIdx);
    RAVELO_VALUE(KuchoPageIdx);
    RAVELO_VALUE(DenkiPageIdx);
    RAVELO_VALUE(UchiPageIdx);
    RAVELO_VALUE(ReservedPageIdx);
    RAVELO_VALUE(UchiGaiPageIdx);
    RAVELO_VALUE(ReservedPageIdx2);
    RAVELO_VALUE(FloorYotoOld);
    RAVELO_VALUE(FloorYotoNew);
    RAVELO_SAME(OutlineShownValues);
    RAVELO_SAME(FloorShownValues);
    RAVELO_VALUE(OutlineShownUchi);
    RAVELO_VALUE(FloorShownUchi);
    RAVELO_SAME(FloorTableMade);
    RAVELO_SAME(FloorRowsBeyond);
    RAVELO_SAME(OutlineReplaced);
    RAVELO_SAME(ReceivingLeft);
    RAVELO_SAME(ReceivingLeftFrom);
    RAVELO_VALUE(FeedersReplaced);
    RAVELO_SAME(SettingValuesInFile);
    RAVELO_SAME(LooksInFile);
    RAVELO_SAME(proposals);
    RAVELO_VALUE(YotoIdxOld);
    RAVELO_SAME(JusuiRitu);
    RAVELO_SAME(KokaRitu);
    RAVELO_VALUE(ChikaPumpFlg);
    RAVELO_VALUE(TakasaGokei);
    RAVELO_VALUE(YoteiCalc);
    RAVELO_VALUE(JininKei);
    RAVELO_VALUE(PumpCode);
    RAVELO_VALUE(XPumpCode);
    RAVELO_VALUE(PrtMode);
    RAVELO_VALUE(GaugePer);
    RAVELO_VALUE(SumKnoE);
    RAVELO_VALUE(SumKnoP1);
    RAVELO_VALUE(SumKnoP2);
    RAVELO_VALUE(SumKnoP3);
    RAVELO_VALUE(NinTan660);
    RAVELO_VALUE(NinTan661);
    RAVELO_VALUE(NinTan662);
    RAVELO_VALUE(NinTan6618);
    RAVELO_VALUE(NinTan6619);
    RAVELO_SAME(OldKin);
    RAVELO_SAME(OldNin);
    RAVELO_VALUE(Tab1SumShow);
    RAVELO_VALUE(Tab1SumExit);
    RAVELO_SAME(MenGai);
    RAVELO_SAME(CableDanmen);
#undef RAVELO_VALUE
#undef RAVELO_SAME
    for (int r = 0; r < SuryoRows; ++r)
        for (int c = 0; c < SuryoCols; ++c) {
            const auto ri = static_cast<std::size_t>(r), ci = static_cast<std::size_t>(c);
            if (e.SuryoTbl[ri][ci] != a.SuryoTbl[ri][ci])
                out.push_back("SuryoTbl[" + std::to_string(r) + "," + std::to_string(c) +
                              "]: expected " + std::to_string(e.SuryoTbl[ri][ci]) + ", got " +
                              std::to_string(a.SuryoTbl[ri][ci]));
        }

    for (const auto& [name, g] : test::projectGrids()) gridDiff(name, e.*g, a.*g, out);
    return out;
}

// The trunk feeders of `p` as the generator of its building use makes them from `p` (the
// generators' own tests check their figures); everything else in `p`, the electrical record
// included, stays as the case sets it by hand.
inline void feedersOf(Project& p) {
    const TDenkiRec byHand = p.DenkiRec;
    RecordingUserInterface ui;
    if (p.use() == UseJimusho)
        MakeKansenJim(p);
    else
        MakeKansen(p, ui);
    p.DenkiRec = byHand;
}

// The lines of a difference, one a line, for a test's message.
inline std::string diffLines(const std::vector<std::string>& diff) {
    std::string s;
    for (const std::string& d : diff) s += "\n  " + d;
    return s;
}

}  // namespace ravelo::testing
