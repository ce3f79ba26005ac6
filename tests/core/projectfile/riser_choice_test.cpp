// The riser choices of step ③ at the last item of their lists save and open as they were, and
// price: the hydrant risers (302) and the standpipe risers (151) the fire rule gives the largest
// floor, the slop-sink risers (29,997) the floor table's most dwellings a floor, the supply, soil
// and gas risers (31) the largest office floor. One more is no item of its list: the file is not
// written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/projectfile/project_file.h"
#include "tests/core/support/project_site.h"

namespace ravelo::test {
namespace {

TEST(RiserChoices, TheLastOfEachListSavesOpensAndGenerates) {
    ProjectSite site;
    Project p = site.newProject(UseJutaku);
    p.KyuhaiRec.XKeito = 301;
    p.KyuhaiRec.XSKeito = 150;
    p.KyuhaiRec.SncKeito = 29'997;
    p.KyuhaiRec.KyusuiKeito = 30;
    p.KyuhaiRec.OsuiKeito = 30;
    p.KyuhaiRec.GKeito = 30;
    const std::filesystem::path file = site.files / "risers.qvt";
    ASSERT_TRUE(saveProject(p, site.dm, site.ui, file));
    Project opened;
    std::string said;
    ASSERT_EQ(site.open(file, UseJutaku, opened, said), OpenOutcome::Opened) << said;
    EXPECT_EQ(opened.KyuhaiRec.XKeito, 301);
    EXPECT_EQ(opened.KyuhaiRec.XSKeito, 150);
    EXPECT_EQ(opened.KyuhaiRec.SncKeito, 29'997);
    EXPECT_EQ(opened.KyuhaiRec.KyusuiKeito, 30);
    EXPECT_EQ(opened.KyuhaiRec.OsuiKeito, 30);
    EXPECT_EQ(opened.KyuhaiRec.GKeito, 30);
    EXPECT_EQ(site.generationWords(opened), std::vector<std::string>{});

    for (int TKyuhai::*choice : {&TKyuhai::XKeito, &TKyuhai::XSKeito, &TKyuhai::SncKeito,
                                 &TKyuhai::KyusuiKeito, &TKyuhai::OsuiKeito, &TKyuhai::GKeito}) {
        Project beyond = p;
        ++(beyond.KyuhaiRec.*choice);
        EXPECT_THROW(encodeProjectFile(beyond), ProjectFileError);
    }
}

}  // namespace
}  // namespace ravelo::test
