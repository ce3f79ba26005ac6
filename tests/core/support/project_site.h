#pragma once
// A data folder with its tables and a folder for project files, and what the tests of whole
// projects do with them as the program does: a new project of a building use with its automatic
// setting done, both breakdowns generated with what the runs say, a save and an open.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/derived_values.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/outline_steps.h"
#include "core/projectfile/project_file.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "tests/core/support/beyond_tables.h"
#include "tests/core/support/both_runs.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/golden_breakdown.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {

struct ProjectSite {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm{ui};
    std::filesystem::path files = root.path() / "Est";
    NewProjects newProjects;

    ProjectSite() {
        dm.bindAndOpen(root.path());
        std::filesystem::create_directories(files);
    }

    // Copies the project `base` of tests/fixtures/projects with its two breakdown files into the
    // site's folder: the project file there.
    std::filesystem::path placeFixture(const std::string& base) {
        for (const char* side : {".qvt", "PL.cds", "DL.cds"})
            std::filesystem::copy_file(
                std::filesystem::path(RAVELO_TEST_FIXTURES) / "projects" / (base + side),
                files / (base + side));
        return files / (base + ".qvt");
    }

    // A new project of `use`, its floor step left (the automatic setting done).
    Project newProject(int use) {
        Project p;
        EXPECT_TRUE(use == UseJimusho ? InitJimusho(p, dm, ui) : InitJutaku(p, dm, ui));
        EXPECT_TRUE(leaveFloors(p));
        return p;
    }

    // Leaves the floor step: the automatic setting runs when it is due; true when it completed.
    bool leaveFloors(Project& p) {
        return !Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(dm), ui).chainFailed;
    }

    // What both runs of `p` say: their messages and look-up failures, one line each; empty when
    // both generate without a word.
    std::vector<std::string> generationWords(Project& p) { return runBoth(p, dm, ui); }

    // Both breakdowns of `p` generated: their rows, then what the runs said (also in `said`).
    std::vector<std::string> generatedRows(Project& p, std::vector<std::string>* said = nullptr) {
        const std::vector<std::string> words = generationWords(p);
        if (said) *said = words;
        std::vector<std::string> rows = golden::dumpBreakdown(dm.DSetUchiPi);
        for (const std::string& row : golden::dumpBreakdown(dm.DSetUchiDen)) rows.push_back(row);
        rows.insert(rows.end(), words.begin(), words.end());
        return rows;
    }

    // The open's callbacks as the program passes them: the projects it makes new.
    OpenCallbacks callbacks() {
        OpenCallbacks cb;
        cb.newProjects = &newProjects;
        return cb;
    }

    // Opens `file` over `current` as the program does: the outcome; the open's last message in
    // `said`, empty when it said nothing.
    OpenOutcome openOver(Project& current, const std::filesystem::path& file,
                         std::string* said = nullptr) {
        ui.messages.clear();
        const OpenOutcome outcome = openProject(current, dm, ui, file, callbacks());
        if (said) *said = ui.messages.empty() ? "" : ui.messages.back();
        return outcome;
    }

    // Opens `file` over a new project of `use`: the outcome, the opened project in `opened`, the
    // open's last message in `said`.
    OpenOutcome open(const std::filesystem::path& file, int use, Project& opened,
                     std::string& said) {
        opened = newProject(use);
        return openOver(opened, file, &said);
    }

    // The project file of `p` as the program's encoder writes it, as it is (a save first derives
    // what the open derives), without breakdown files: a file holding what `p` holds, such as
    // another program or a damaged copy could leave.
    void writeProjectFile(const Project& p, const std::filesystem::path& file) {
        std::ofstream(file, std::ios::binary) << encodeProjectFile(p, "0123456789abcdef");
    }

    // The same, opened over a new project of the same use: the open's message, empty when it
    // opened.
    std::string writtenAndOpened(const Project& p, const std::string& name = "p.qvt") {
        const std::filesystem::path file = files / name;
        writeProjectFile(p, file);
        Project current = newProject(p.use());
        std::string said;
        if (openOver(current, file, &said) == OpenOutcome::Opened) return {};
        return said.empty() ? "not opened" : said;
    }

    // Saves `p` and opens the file over a new project of the same use: the open's message, empty
    // when it opened.
    std::string saveAndOpen(const Project& p, const std::string& name = "p.qvt") {
        const std::filesystem::path file = files / name;
        if (!saveProject(p, dm, ui, file)) return "not saved";
        Project current = newProject(p.use());
        std::string said;
        if (openOver(current, file, &said) == OpenOutcome::Opened) return {};
        return said.empty() ? "not opened" : said;
    }
};

// The rows the breakdown run of `discipline` (0 mechanical, 1 electrical) makes of `p` (a copy),
// with what it said; one line when it refused.
inline std::vector<std::string> generatedBreakdownRows(ProjectSite& w, Project p, int discipline) {
    const bool office = p.use() == UseJimusho;
    w.ui.messages.clear();
    w.ui.failureLists.clear();
    const bool ran =
        discipline == 0 ? (office ? MakeUchiKikaiJim(p, w.dm, w.ui) : MakeUchiKikai(p, w.dm, w.ui))
                        : (office ? MakeUchiDenkiJim(p, w.dm, w.ui) : MakeUchiDenki(p, w.dm, w.ui));
    if (!ran) return {"refused"};
    std::vector<std::string> rows =
        golden::dumpBreakdown(discipline == 0 ? w.dm.DSetUchiPi : w.dm.DSetUchiDen);
    rows.insert(rows.end(), w.ui.messages.begin(), w.ui.messages.end());
    for (const auto& list : w.ui.failureLists) rows.insert(rows.end(), list.begin(), list.end());
    return rows;
}

// A floor-table cell typed key by key as step ② takes it, each key's text written and handled.
inline void typeFloorCell(Project& p, int col, int row, const std::string& text) {
    p.floorGrid().setCell(col, row, "");
    floorCellTyped(p, col, row, "");
    for (std::size_t n = 1; n <= text.size(); ++n) {
        p.floorGrid().setCell(col, row, text.substr(0, n));
        floorCellTyped(p, col, row, text.substr(0, n));
    }
}

}  // namespace ravelo::test
