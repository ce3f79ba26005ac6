/*
 * Builds a comma-separated list of the parts in which two projects are unequal. The parts are the
 * three settings records, the outline, StageFlg, the four breakdown members taken as one, MenGai,
 * each SuryoTbl row and each grid in projectGrids. The same grid table drives projectDiff's
 * cell-by-cell walk, so both reports cover the same grids. When every named part matches but the
 * projects still compare unequal, a fixed catch-all text is returned in place of an empty string.
 */
#pragma once
// The parts of two projects that differ, by name, so that a test comparing whole projects says
// where they part.
#include <string>
#include <utility>
#include <vector>

#include "core/model/project.h"

namespace ravelo::test {

// Every grid of a project, by the name of its member.
inline const std::vector<std::pair<const char*, GridData Project::*>>& projectGrids() {
    // A function-local static, built once on the first call and handed out by reference; a grid
    // member added to Project is seen by differingParts and projectDiff only once its pair is
    // listed here.
    static const std::vector<std::pair<const char*, GridData Project::*>> grids = {
        {"MutiMOGrid1", &Project::MutiMOGrid1},       {"MutiMOGrid2", &Project::MutiMOGrid2},
        {"MutiMOGrid31", &Project::MutiMOGrid31},     {"MutiMOGrid32b", &Project::MutiMOGrid32b},
        {"MutiMOGrid32", &Project::MutiMOGrid32},     {"MutiMOGrid33", &Project::MutiMOGrid33},
        {"MutiMOGrid34", &Project::MutiMOGrid34},     {"MutiMOGrid36", &Project::MutiMOGrid36},
        {"MutiMOGridBou", &Project::MutiMOGridBou},   {"MutiMOGrid41", &Project::MutiMOGrid41},
        {"MutiMOGrid42", &Project::MutiMOGrid42},     {"MutiMOGrid43", &Project::MutiMOGrid43},
        {"MutiMOGrid44", &Project::MutiMOGrid44},     {"MutiMOGrid51", &Project::MutiMOGrid51},
        {"MutiMOGrid51b", &Project::MutiMOGrid51b},   {"MutiMOGrid52", &Project::MutiMOGrid52},
        {"MutiMOGrid53", &Project::MutiMOGrid53},     {"MutiMOGrid54", &Project::MutiMOGrid54},
        {"MutiMOGrid55", &Project::MutiMOGrid55},     {"MutiMOGridKaho", &Project::MutiMOGridKaho},
        {"MutiMOGridGai1", &Project::MutiMOGridGai1}, {"MutiMOGridGai2", &Project::MutiMOGridGai2},
        {"MutiMOGridGai3", &Project::MutiMOGridGai3}, {"MutiMOGrid81", &Project::MutiMOGrid81},
        {"MutiMOGrid82", &Project::MutiMOGrid82},
    };
    return grids;
}

// Each part is tested with its own operator==, and the name of a part that differs is appended
// after a comma unless it is the first: differing DenkiRec and MenGai give "DenkiRec, MenGai".
inline std::string differingParts(const Project& a, const Project& b) {
    std::string out;
    auto part = [&out](bool same, const char* name) {
        if (!same) out += std::string(out.empty() ? "" : ", ") + name;
    };
    part(a.KyuhaiRec == b.KyuhaiRec, "KyuhaiRec");
    part(a.KuchoRec == b.KuchoRec, "KuchoRec");
    part(a.DenkiRec == b.DenkiRec, "DenkiRec");
    part(a.outline == b.outline, "outline");
    part(a.StageFlg == b.StageFlg, "StageFlg");
    // The four breakdown members share one name, so any one of them differing adds only "breakdown
    // flags".
    part(a.UchiPiFlag == b.UchiPiFlag && a.UchiDenFlag == b.UchiDenFlag &&
             a.UchiMade == b.UchiMade && a.UchiMadeFrom == b.UchiMadeFrom,
         "breakdown flags");
    part(a.MenGai == b.MenGai, "MenGai");
    // Each differing row adds its own name: rows 0 and 2 differing add "SuryoTbl row 0, SuryoTbl
    // row 2". The temporary string behind c_str() lives until part has copied it into out.
    for (int r = 0; r < SuryoRows; ++r)
        part(a.SuryoTbl[r] == b.SuryoTbl[r], ("SuryoTbl row " + std::to_string(r)).c_str());
    for (const auto& [name, grid] : projectGrids()) part(a.*grid == b.*grid, name);
    // This branch is reached when no part named above differs yet a == b is false, so the
    // difference lies in a Project member this function does not name.
    if (out.empty() && !(a == b)) out = "a global of the main window";
    return out;
}

}  // namespace ravelo::test
