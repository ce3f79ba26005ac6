// A master or catalogue whose texts hold a line break, a tab or another control character (written
// before the cells took only texts of one line) is read with them as the cells store them, so that
// no project made from it, nor its breakdowns, holds a text the open refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/model/project.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "core/tables/table_lookup.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/grid_rows.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {
namespace {

namespace fs = std::filesystem;

// Writes `text` into field `field` of the record `code` of `t` and its file, as it is given.
void damage(Table& t, std::int32_t code, const char* field, const std::string& text) {
    ASSERT_TRUE(t.findKey(code)) << code;
    t.edit();
    t.field(field).setValue(Value::text(text));
    t.post();
    t.close();
}

TEST(DamagedMasterText, AProjectMadeFromItSavesAndOpens) {
    DataRoot root;
    RecordingUserInterface ui;
    {
        TDM1 dm{ui};
        dm.bindAndOpen(root.path());
        damage(dm.DSetZaiM, 510, "mei", "AB\nCD\tEF");
        damage(dm.DSetZaiE, 6511, "biko", std::string("X\x01Y\r\nZ"));
    }
    TDM1 dm{ui};
    dm.bindAndOpen(root.path());
    // The master reads its texts on one line, as the grid shows them and a cell would take them.
    EXPECT_EQ(masterRecord(dm.DSetZaiM, 510)->mei, "AB CD EF");
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        Project p;
        EXPECT_FALSE(newSampleProject(p, dm, ui, use).chainFailed);
        const int mech = rowOf(p.MutiMOGrid81, G82_code, "510");
        ASSERT_GT(mech, 0);
        EXPECT_EQ(p.MutiMOGrid81.cell(G82_mei, mech), "AB CD EF");
        const int elec = rowOf(p.MutiMOGrid82, G82_code, "6511");
        ASSERT_GT(elec, 0);
        EXPECT_EQ(p.MutiMOGrid82.cell(G82_biko, elec), "XY Z");
        const fs::path file = root / "p.qvt";
        ASSERT_TRUE(saveProject(p, dm, ui, file));
        Project opened;
        EXPECT_FALSE(newSampleProject(opened, dm, ui, use).chainFailed);
        ui.messages.clear();
        NewProjects newProjects;
        OpenCallbacks cb;
        cb.newProjects = &newProjects;
        EXPECT_EQ(openProject(opened, dm, ui, file, cb), OpenOutcome::Opened);
        EXPECT_EQ(ui.messages, std::vector<std::string>{"ファイルを、オープンしました。"});
        EXPECT_EQ(opened.MutiMOGrid81.cell(G82_mei, mech), "AB CD EF");
    }
}

}  // namespace
}  // namespace ravelo::test
