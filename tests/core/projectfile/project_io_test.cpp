// Saving and opening a project with its breakdown files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/projectfile/project_file.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "tests/core/projectfile/sample_project.h"

namespace fs = std::filesystem;
using namespace ravelo;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Working breakdowns in a temporary Kov_Work, each with one row named after its content.
class ProjectIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("ravelo_pio_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "Kov_Work");
        fs::create_directories(dir / "Est");
        setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "機械の内訳");
        setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "電気の内訳");
        project = sampleProject();
    }
    void TearDown() override {
        dm.closeAll();
        fs::remove_all(dir);
    }

    static void setRows(Table& t, const fs::path& file, const std::string& mei) {
        if (t.active()) t.close();
        t.setFileName(file);
        t.createDataSet();
        t.appendRecord({Value::integer(1), Value::integer(2000), Value::integer(2000), Value::integer(0),
                        Value::text(mei)});
        t.saveToFile(file);
    }
    static std::string firstMei(Table& t) {
        t.first();
        return t.field("mei").asString();
    }

    OpenCallbacks callbacks() {
        OpenCallbacks cb;
        cb.initProject = [this](Project& s, int use) {
            initUses.push_back(use);
            s.resetGlobalsAndRecords();
            s.KyuhaiRec.SncKeito = 0;
        };
        cb.setStatusText = [this](const std::string& s) { status = s; };
        cb.afterLoad = [this] { afterLoadMessages = ui.messages.size(); };
        return cb;
    }

    fs::path dir;
    RecordingUserInterface ui;
    TDM1 dm{ui};
    Project project;
    std::vector<int> initUses;
    std::string status;
    std::size_t afterLoadMessages = 99;
};

}  // namespace

TEST(BreakdownNames, OnlyTheFinalExtensionOfTheFileNameIsReplaced) {
    struct Case {
        const char* project;
        const char* pl;
        const char* dl;
    } cases[] = {
        {"/Est/Tower.qvt", "/Est/TowerPL.cds", "/Est/TowerDL.cds"},
        {"/Est/tower.QVT", "/Est/towerPL.cds", "/Est/towerDL.cds"},
        {"/jobs.qvt/tower.qvt", "/jobs.qvt/towerPL.cds", "/jobs.qvt/towerDL.cds"},
        {"/jobs.qvt/tower", "/jobs.qvt/towerPL.cds", "/jobs.qvt/towerDL.cds"},
        {"/Est/a.qvt.bak", "/Est/a.qvt.bakPL.cds", "/Est/a.qvt.bakDL.cds"},
        {"/Est/x.qvt.qvt", "/Est/x.qvtPL.cds", "/Est/x.qvtDL.cds"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mechanicalBreakdownPath(c.project), fs::path(c.pl));
        EXPECT_EQ(electricalBreakdownPath(c.project), fs::path(c.dl));
    }
}

TEST_F(ProjectIoTest, SaveWritesTheProjectAndBothBreakdownsBesideIt) {
    const fs::path file = dir / "Est" / "tower.QVT";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    EXPECT_EQ(readAll(file), encodeProjectFile(project));
    EXPECT_TRUE(fs::exists(dir / "Est" / "towerPL.cds"));
    EXPECT_TRUE(fs::exists(dir / "Est" / "towerDL.cds"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], kMsgProjectSaved);
    // Nothing but the three files is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Est"), fs::directory_iterator()), 3);
}

TEST_F(ProjectIoTest, ATextWithoutCp932FormIsReportedAndTheOldFileStays) {
    const fs::path file = dir / "Est" / "tower.qvt";
    writeAll(file, "old project");
    project.outline.Et_Bkn = "ビル \xF0\x9F\x8F\xA2";
    EXPECT_FALSE(saveProject(project, dm, ui, file));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("物件名"), std::string::npos);
    EXPECT_EQ(readAll(file), "old project");
    EXPECT_FALSE(fs::exists(dir / "Est" / "towerPL.cds"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Est"), fs::directory_iterator()), 1);
}

TEST_F(ProjectIoTest, AFileThatCannotBeCreatedIsReported) {
    EXPECT_FALSE(saveProject(project, dm, ui, dir / "NoSuchFolder" / "t.qvt"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("保存できませんでした"), std::string::npos);
    EXPECT_NE(ui.messages[0].find("No such file or directory"), std::string::npos);
}

TEST_F(ProjectIoTest, SaveThenOpenRestoresTheProjectAndTheBreakdowns) {
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const std::string saved = readAll(file);

    // Another project and other working breakdowns are current when the file is opened.
    Project current;
    current.resetGlobalsAndRecords();
    current.outline.CmB_yoto = UseJimusho;
    setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "別の内訳");
    setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "別の内訳");
    ui.messages.clear();

    EXPECT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(initUses, std::vector<int>{UseJutaku});
    EXPECT_EQ(current.MutiMOGrid54, project.MutiMOGrid54);  // the saved power list, not a rebuilt one
    EXPECT_TRUE(ui.questions.empty());  // same version
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], kMsgProjectOpened);
    EXPECT_EQ(afterLoadMessages, 0u);  // the GUI's steps run before the closing message
    EXPECT_EQ(status, "");
    EXPECT_EQ(current.StageFlg[1] + current.StageFlg[2] + current.StageFlg[3] + current.StageFlg[5], 4);
    EXPECT_EQ(current.UchiPiFlag, 3);
    EXPECT_EQ(current.UchiDenFlag, 3);
    EXPECT_FALSE(current.outline.Panel_P1Visible);
    EXPECT_EQ(current.use(), UseJutaku);
    EXPECT_EQ(encodeProjectFile(current), saved);
    EXPECT_EQ(firstMei(dm.DSetUchiPi), "機械の内訳");
    EXPECT_EQ(firstMei(dm.DSetUchiDen), "電気の内訳");
    // The working files hold the copies too.
    Table check("DSetUchiPi", breakdownFields(), "No");
    check.setFileName(dir / "Kov_Work" / "Uchi_Pi.cds");
    check.open();
    EXPECT_EQ(firstMei(check), "機械の内訳");
}

TEST_F(ProjectIoTest, AMissingBreakdownFileLoadsTheProjectAndMarksThatBreakdownOutOfDate) {
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    fs::remove(dir / "Est" / "towerDL.cds");
    setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "前の電気");
    ui.messages.clear();

    Project current;
    current.resetGlobalsAndRecords();
    EXPECT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(ui.messages.back(), kMsgBreakdownEMissing);
    EXPECT_EQ(status, std::string(kStatusCopyError) + "No such file or directory");
    EXPECT_EQ(current.UchiPiFlag, 3);
    EXPECT_EQ(current.UchiDenFlag, 0);
    EXPECT_EQ(firstMei(dm.DSetUchiDen), "前の電気");
    EXPECT_EQ(firstMei(dm.DSetUchiPi), "機械の内訳");

    // Both missing: the "(E)" text wins.
    fs::remove(dir / "Est" / "towerPL.cds");
    EXPECT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(ui.messages.back(), kMsgBreakdownEMissing);
    EXPECT_EQ(current.UchiPiFlag, 0);
}

TEST_F(ProjectIoTest, DamagedFilesChangeNothing) {
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const std::string good = readAll(file);
    setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "作業中");
    const std::string workingPi = readAll(dir / "Kov_Work" / "Uchi_Pi.cds");

    Project current;
    current.resetGlobalsAndRecords();
    current.outline.Et_Bkn = "今の物件";
    const std::string before = encodeProjectFile(current);

    struct Case {
        const char* what;
        std::string projectBytes;
        std::string plBytes;  // empty: the good file
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), ""},
        {"trailing bytes", good + std::string(3, '\0'), ""},
        {"empty file", "", ""},
        {"breakdown not a table", good, "this is not a table"},
    };
    const std::string goodPl = readAll(dir / "Est" / "towerPL.cds");
    for (const Case& c : cases) {
        writeAll(file, c.projectBytes);
        writeAll(dir / "Est" / "towerPL.cds", c.plBytes.empty() ? goodPl : c.plBytes);
        ui.messages.clear();
        initUses.clear();
        EXPECT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Failed) << c.what;
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_NE(ui.messages[0].find("変更されていません"), std::string::npos) << ui.messages[0];
        EXPECT_TRUE(initUses.empty()) << c.what;
        EXPECT_EQ(encodeProjectFile(current), before) << c.what;
        EXPECT_EQ(firstMei(dm.DSetUchiPi), "作業中") << c.what;
        EXPECT_EQ(readAll(dir / "Kov_Work" / "Uchi_Pi.cds"), workingPi) << c.what;
    }
}

TEST_F(ProjectIoTest, VersionQuestionAbortKeepsEverythingIgnoreLoads) {
    const fs::path file = dir / "Est" / "old.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    std::string bytes = readAll(file);
    // A 1113 file: without the six newer items.
    bytes.resize(bytes.size() - 24);
    bytes[0] = static_cast<char>(1113 & 0xFF);
    bytes[1] = static_cast<char>(1113 >> 8);
    writeAll(file, bytes);
    setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "作業中");

    Project current;
    current.resetGlobalsAndRecords();
    const std::string before = encodeProjectFile(current);
    ui.answers = {Answer::Abort};
    EXPECT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Abandoned);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "申し訳ございません｡   このまま続行しますと\r\rﾊﾞｰｼﾞｮﾝ(1113)相違による暴走の危険性があります。"
                               "\r\r読み込みを、中止しますか？ ");
    EXPECT_EQ(encodeProjectFile(current), before);
    EXPECT_EQ(firstMei(dm.DSetUchiPi), "作業中");
    EXPECT_TRUE(ui.messages.size() == 1u);  // only the save message

    ui.answers = {Answer::Ignore};
    EXPECT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(current.KyuhaiRec.SncKeito, 0);  // kept from the initialisation
    EXPECT_FALSE(current.DenkiRec.CkLAN);
    EXPECT_EQ(current.DenkiRec.KaRer, 109);
    EXPECT_EQ(current.VerNo, 1115);
    EXPECT_EQ(firstMei(dm.DSetUchiPi), "機械の内訳");
}

TEST_F(ProjectIoTest, ABreakdownThatCannotBeWrittenLeavesAllThreeOldFiles) {
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const std::string oldQvt = readAll(file);
    const std::string oldPl = readAll(dir / "Est" / "towerPL.cds");
    const std::string oldDl = readAll(dir / "Est" / "towerDL.cds");

    // The electrical breakdown cannot be written (closed here; a full disk in real life).
    project.outline.Et_Bkn = "変更後";
    setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "変更後の内訳");
    dm.DSetUchiDen.close();
    ui.messages.clear();
    EXPECT_FALSE(saveProject(project, dm, ui, file));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("towerDL.cds"), std::string::npos) << ui.messages[0];
    EXPECT_NE(ui.messages[0].find("変更されていません"), std::string::npos) << ui.messages[0];
    EXPECT_EQ(readAll(file), oldQvt);
    EXPECT_EQ(readAll(dir / "Est" / "towerPL.cds"), oldPl);
    EXPECT_EQ(readAll(dir / "Est" / "towerDL.cds"), oldDl);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Est"), fs::directory_iterator()), 3);
}

TEST_F(ProjectIoTest, ALongJapaneseFileNameSavesAllThreeFiles) {
    // 80 kanji: 244 bytes with ".qvt", 246 with "PL.cds", within the usual 255-byte name limit.
    std::string name;
    for (int i = 0; i < 80; ++i) name += "見";
    const fs::path file = dir / "Est" / (name + ".qvt");
    ASSERT_TRUE(saveProject(project, dm, ui, file)) << ui.messages.back();
    EXPECT_EQ(readAll(file), encodeProjectFile(project));
    EXPECT_TRUE(fs::exists(dir / "Est" / (name + "PL.cds")));
    EXPECT_TRUE(fs::exists(dir / "Est" / (name + "DL.cds")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Est"), fs::directory_iterator()), 3);
}
