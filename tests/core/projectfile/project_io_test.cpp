// Saving and opening a project with its breakdown files.
#include "core/projectfile/project_io.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/derived_values.h"
#include "core/autoset/electrical.h"
#include "core/breakdown/retotal.h"
#include "core/files/file_lock.h"
#include "core/files/fnv1a.h"
#include "core/files/sha256.h"
#include "core/files/staged_file.h"
#include "core/files/system_reason.h"
#include "core/model/outline_steps.h"
#include "core/num/parse.h"
#include "core/projectfile/breakdown_reads.h"
#include "core/projectfile/breakdown_sides.h"
#include "core/projectfile/held_project_file.h"
#include "core/projectfile/priced_with.h"
#include "core/projectfile/project_file.h"
#include "core/projectfile/saved_work.h"
#include "core/tables/data_module.h"
#include "tests/core/projectfile/sample_project.h"
#include "tests/core/support/own_process.h"
#include "tests/core/support/project_parts.h"
#include "tests/core/support/recording_ui.h"
#include "tests/core/support/save_tag.h"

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

// Runs statements on a table file in place, as another program could.
void alterFile(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string reason = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << reason;
}

// The question asked before a project file another program has open is opened, written out.
std::string askedWhetherToOpen(const fs::path& file) {
    return "次の物件ファイルは、別の Ravelo LT で開かれています。\r\n    " + file.string() +
           "\r\n\r\n両方で編集すると、一方が保存した内容を他方の保存が置き換えることがあります。"
           "\r\n\r\nこのまま開きますか？";
}

// What the user is told when a project file opens without its lock, for the reason `reason`,
// written out.
std::string toldNotLocked(const fs::path& file, const fs::path& lock, const std::string& reason) {
    return "次の物件ファイルを、開いていることが別の Ravelo LT "
           "に分かるようにロックできませんでした。"
           "\r\n    " +
           file.string() + "\r\n    " + lock.string() + "\r\n    (" + reason +
           ")\r\n\r\n別の Ravelo LT (別のユーザーのものも) がこの物件ファイルを開いても分からず、"
           "一方が保存した内容を他方の保存が置き換えることがあります。この物件ファイルを開いている "
           "Ravelo LT が他にないことを確かめてお使い下さい。";
}

// Why a project's lock is not held where a program of an earlier build holds it alone, written out.
const std::string kHeldAloneWords =
    "別のプログラムがロックファイルを一人でロックしていて、共有できません";

// Whether `held` takes the lock of the file it holds within moments (lockWhenFree, as the window
// does each second).
bool lockedSoon(HeldProjectFile& held) {
    for (int i = 0; i < 500 && !held.lockWhenFree(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return held.locked();
}

std::size_t fileCount(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Working breakdowns in a temporary Kov_Work, each with one row named after its content, and the
// material masters the build makes, for the new projects an open starts from.
class ProjectIoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("ravelo_pio_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "Kov_Work");
        fs::create_directories(dir / "Kov_Data");
        fs::create_directories(dir / "Est");
        for (const auto& [table, name] :
             {std::pair{&dm.DSetZaiM, "ZairyoML.cds"}, std::pair{&dm.DSetZaiE, "ZairyoEL.cds"}}) {
            fs::copy_file(fs::path(RAVELO_DEFAULT_KOV_DATA) / name, dir / "Kov_Data" / name);
            table->setFileName(dir / "Kov_Data" / name);
        }
        setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "機械の内訳");
        setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "電気の内訳");
        // Set up, and both breakdowns generated for it, as a project is saved once estimated: what
        // step ② derives from the floor table follows it, what the rules derive from that, and the
        // power list's figures its rows.
        project = sampleProject();
        floorTableDerivedAgain(project);
        openedValuesDerivedAgain(project, true);
        fireValuesDerivedAgain(project);
        powerListDerivedAgain(project);
        for (int stage : {1, 2, 3, 5}) project.StageFlg[static_cast<std::size_t>(stage)] = 1;
        project.UchiPiFlag = project.UchiDenFlag = 3;
        project.breakdownMade(0);
        project.breakdownMade(1);
    }
    void TearDown() override {
        dm.closeAll();
        fs::remove_all(dir);
    }

    static void setRows(Table& t, const fs::path& file, const std::string& mei) {
        if (t.active()) t.close();
        t.setFileName(file);
        t.createDataSet();
        t.appendRecord({Value::integer(1), Value::integer(2000), Value::integer(2000),
                        Value::integer(0), Value::text(mei)});
        t.saveToFile(file);
    }
    static std::string firstMei(Table& t) {
        t.first();
        return t.field("mei").asString();
    }

    // As the program opens: the new projects kept between opens.
    OpenCallbacks callbacks() {
        OpenCallbacks cb;
        cb.newProjects = &newProjects;
        cb.setStatusText = [this](const std::string& s) { status = s; };
        cb.afterLoad = [this] { afterLoadMessages = ui.messages.size(); };
        return cb;
    }

    // The two picture catalogues copied into the data folder, as the materials page changes them.
    void catalogueCopies() {
        for (const auto& [table, name] :
             {std::pair{&dm.DSetGazo, "Ga_Kikai.cds"}, std::pair{&dm.DSetEGazo, "Ga_Denki.cds"}}) {
            fs::copy_file(fs::path(RAVELO_DEFAULT_KOV_DATA) / name, dir / "Kov_Data" / name);
            table->setFileName(dir / "Kov_Data" / name);
        }
    }

    // `file` opened into a project of its own, the messages of this open alone recorded: the
    // flags of its breakdowns (mechanical, electrical), 3 for one current.
    std::array<int, 2> breakdownFlagsOpened(const fs::path& file) {
        ui.messages.clear();
        Project current;
        current.resetGlobalsAndRecords();
        EXPECT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        return std::array<int, 2>{current.UchiPiFlag, current.UchiDenFlag};
    }

    // Saves `p` as `file` with the step `step` of the file named `target` failing as on a full
    // disk, the messages of this save alone recorded: whether it saved.
    bool saveFailingAt(Project& p, const fs::path& file, const char* target, FileStep step);

    fs::path dir;
    RecordingUserInterface ui;
    TDM1 dm{ui};
    Project project;
    NewProjects newProjects;
    std::string status;
    std::size_t afterLoadMessages = 99;
};

}  // namespace

// The save mark's digest is the 64-bit FNV-1a of the project file, as earlier builds wrote it: the
// published vectors, bytes with high bits and a 0 byte, and lengths around the digest's steps of
// eight bytes.
TEST(SaveMark, TheDigestIsTheFnv1aOfTheProjectFile) {
    const struct {
        std::string bytes;
        const char* digest;
    } vectors[] = {
        {"", "cbf29ce484222325"},
        {"a", "af63dc4c8601ec8c"},
        {"foobar", "85944171f73967e8"},
        {"chongo was here!\n", "46810940eff5f915"},
        {std::string("\xff\x00\x80", 3), "f920891be415651e"},
        {"12345678", "173932c41a90a42d"},
        {"123456789", "06d5573923c6cdfc"},
        {"0123456789abcdef", "2e373913e5ad677d"},
        {"0123456789abcdefg", "353d16cf45a6312e"},
    };
    for (const auto& v : vectors) EXPECT_EQ(fnv1a64Hex(v.bytes), v.digest) << v.bytes;
    std::string everyByte;
    for (int k = 0; k < 3 * 256; ++k) everyByte += static_cast<char>(k % 256);
    EXPECT_EQ(fnv1a64Hex(everyByte), "4f33c513c2e95c25");
}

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
    EXPECT_EQ(test::withoutSaveTag(readAll(file)), encodeProjectFile(project));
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
    EXPECT_NE(ui.messages[0].find(systemReason(ENOENT)), std::string::npos) << ui.messages[0];
    EXPECT_EQ(ui.messages[0].find("No such file"), std::string::npos) << ui.messages[0];
}

TEST_F(ProjectIoTest, SaveThenOpenRestoresTheProjectAndTheBreakdowns) {
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const std::string saved = test::withoutSaveTag(readAll(file));

    // Another project and other working breakdowns are current when the file is opened.
    Project current;
    current.resetGlobalsAndRecords();
    current.outline.CmB_yoto = UseJimusho;
    setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "別の内訳");
    setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "別の内訳");
    ui.messages.clear();

    EXPECT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(current.MutiMOGrid54,
              project.MutiMOGrid54);    // the saved power list, not a rebuilt one
    EXPECT_TRUE(ui.questions.empty());  // same version
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], kMsgProjectOpened);
    EXPECT_EQ(afterLoadMessages, 0u);  // the GUI's steps run before the closing message
    EXPECT_EQ(status, "");
    EXPECT_EQ(current.StageFlg[1] + current.StageFlg[2] + current.StageFlg[3] + current.StageFlg[5],
              4);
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

// An open takes what the file does not store from a new project of the file's use, made once and
// kept. The one kept gives the same project as one made for the open, whatever the masters held
// when it was made: what a new project takes from them (the basin prices, the price grids, the pump
// names) every project file stores.
TEST_F(ProjectIoTest, AKeptNewProjectOpensAProjectAsOneMadeForTheOpen) {
    Project office;
    ASSERT_TRUE(InitJimusho(office, dm, ui));
    office.outline.Et_Bkn = "事務所";
    const fs::path files[] = {dir / "Est" / "house.qvt", dir / "Est" / "office.qvt"};
    ASSERT_TRUE(saveProject(project, dm, ui, files[0]));
    ASSERT_TRUE(saveProject(office, dm, ui, files[1]));
    const auto open = [&](const fs::path& file, NewProjects* made) {
        Project current;
        current.resetGlobalsAndRecords();
        OpenCallbacks cb = callbacks();
        cb.newProjects = made;
        EXPECT_EQ(openProject(current, dm, ui, file, cb), OpenOutcome::Opened);
        return current;
    };
    // Kept while the masters are whole.
    for (const fs::path& f : files) (void)open(f, &newProjects);

    // The masters without the basins and the pumps, as a user may have left them.
    dm.OpenZaiM();
    Table& master = dm.DSetZaiM;
    master.first();
    for (Table& t = master; !t.eof();) {
        const int code = t.field("code").asInteger();
        if (code == 2161 || code == 2163 || (code >= 3000 && code < 4000))
            t.deleteRecord();
        else
            t.next();
    }
    dm.CloseZaiM();
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.filename().string());
        const Project kept = open(f, &newProjects);
        const Project made = open(f, nullptr);
        EXPECT_TRUE(kept == made) << test::differingParts(kept, made);
        EXPECT_EQ(made.use(), f == files[0] ? UseJutaku : UseJimusho);
    }
    // Nothing of the new project's own look-ups is shown.
    EXPECT_TRUE(ui.failureLists.empty());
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
    // The closing message leads with the "(E)" text and names the file and why.
    const std::string& m = ui.messages.back();
    EXPECT_EQ(m.rfind(kMsgBreakdownEMissing, 0), 0u) << m;
    EXPECT_NE(m.find((dir / "Est" / "towerDL.cds").string() + "\r\n    " + systemReason(ENOENT)),
              std::string::npos)
        << m;
    EXPECT_EQ(m.find("towerPL.cds"), std::string::npos) << m;
    EXPECT_EQ(status, std::string(kStatusCopyError) + systemReason(ENOENT));
    EXPECT_EQ(current.UchiPiFlag, 3);
    EXPECT_EQ(current.UchiDenFlag, 0);
    // The previous project's electrical breakdown is not shown as this one's.
    EXPECT_EQ(dm.DSetUchiDen.recordCount(), 0);
    EXPECT_EQ(firstMei(dm.DSetUchiPi), "機械の内訳");

    // Both missing: the "(E)" text wins.
    fs::remove(dir / "Est" / "towerPL.cds");
    EXPECT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(ui.messages.back().rfind(kMsgBreakdownEMissing, 0), 0u) << ui.messages.back();
    EXPECT_NE(ui.messages.back().find("towerPL.cds"), std::string::npos) << ui.messages.back();
    EXPECT_EQ(current.UchiPiFlag, 0);
}

// A breakdown file that is there but cannot be looked at is not reported as missing: the message
// gives the system's own reason. Both cases fail whoever runs the program.
TEST_F(ProjectIoTest, ABreakdownFileThatCannotBeLookedAtGivesItsOwnReason) {
    const fs::path saved = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, saved));
    // A project file name as long as a name may be but for the two characters its breakdowns'
    // names add.
    const long nameMax = ::pathconf((dir / "Est").c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 10);
    const fs::path longName =
        dir / "Est" / (std::string(static_cast<std::size_t>(nameMax) - 4, 'a') + ".qvt");
    fs::copy_file(saved, longName);
    const struct {
        const char* what;
        fs::path file;
        int err;
    } cases[] = {
        {"PL a link to itself", saved, ELOOP},
        {"breakdown names too long", longName, ENAMETOOLONG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.err == ELOOP) {
            fs::remove(mechanicalBreakdownPath(saved));
            fs::create_symlink(mechanicalBreakdownPath(saved).filename(),
                               mechanicalBreakdownPath(saved));
        }
        ui.messages.clear();
        status.clear();
        Project current;
        current.resetGlobalsAndRecords();
        ASSERT_EQ(openProject(current, dm, ui, c.file, callbacks()), OpenOutcome::Opened);
        const std::string& m = ui.messages.back();
        EXPECT_EQ(m.rfind(kMsgProjectOpened, 0), 0u) << m;
        EXPECT_NE(
            m.find(mechanicalBreakdownPath(c.file).string() + "\r\n    " + systemReason(c.err)),
            std::string::npos)
            << m;
        EXPECT_EQ(status, std::string(kStatusCopyError) + systemReason(c.err));
        EXPECT_EQ(current.UchiPiFlag, 0);
    }

    // A pipe in the PL file's place is said to be no file.
    fs::remove(mechanicalBreakdownPath(saved));
    ASSERT_EQ(::mkfifo(mechanicalBreakdownPath(saved).c_str(), 0644), 0);
    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, saved, callbacks()), OpenOutcome::Opened);
    const std::string& m = ui.messages.back();
    EXPECT_NE(m.find(mechanicalBreakdownPath(saved).string() + "\r\n    " + kNotAFileReason),
              std::string::npos)
        << m;
    EXPECT_EQ(status, std::string(kStatusCopyError) + kNotAFileReason);

    // A link in the PL file's place to a good copy of it is not followed, and said so.
    ASSERT_TRUE(saveProject(project, dm, ui, dir / "Est" / "copy.qvt"));
    fs::remove(mechanicalBreakdownPath(saved));
    fs::create_symlink(mechanicalBreakdownPath(dir / "Est" / "copy.qvt").filename(),
                       mechanicalBreakdownPath(saved));
    ASSERT_EQ(openProject(current, dm, ui, saved, callbacks()), OpenOutcome::Opened);
    EXPECT_NE(ui.messages.back().find(mechanicalBreakdownPath(saved).string() + "\r\n    " +
                                      "他のファイルへのリンクです (リンクは開きません)"),
              std::string::npos)
        << ui.messages.back();
    EXPECT_EQ(current.UchiPiFlag, 0);
}

TEST_F(ProjectIoTest, ADamagedProjectFileChangesNothing) {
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
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"trailing bytes", good + std::string(3, '\0')},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        writeAll(file, c.projectBytes);
        ui.messages.clear();
        EXPECT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Failed) << c.what;
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_NE(ui.messages[0].find("変更されていません"), std::string::npos) << ui.messages[0];
        EXPECT_EQ(encodeProjectFile(current), before) << c.what;
        EXPECT_EQ(firstMei(dm.DSetUchiPi), "作業中") << c.what;
        EXPECT_EQ(readAll(dir / "Kov_Work" / "Uchi_Pi.cds"), workingPi) << c.what;
    }
}

// What is no project file is said to be so: a pipe or a device in the file's place, a table file or
// a workbook named .qvt, an empty file. Nothing changes.
TEST_F(ProjectIoTest, OpeningWhatIsNoProjectFileSaysSo) {
    const fs::path est = dir / "Est";
    ASSERT_TRUE(saveProject(project, dm, ui, est / "tower.qvt"));
    Table master("DSetZaiM", masterFields(), "code");
    master.createDataSet();
    master.saveToFile(est / "master.qvt");
    fs::copy_file(est / "towerPL.cds", est / "breakdown.qvt");
    writeAll(est / "book.qvt",
             std::string("PK\x03\x04\x14\x00\x08\x08", 8) + std::string(400, 'x'));
    writeAll(est / "empty.qvt", "");
    ASSERT_EQ(::mkfifo((est / "pipe.qvt").c_str(), 0644), 0);
    const struct {
        fs::path file;
        const char* said;
    } cases[] = {
        {est / "pipe.qvt", kNotAFileReason},
        {"/dev/null", kNotAFileReason},
        {est / "breakdown.qvt",
         "物件ファイルではありません (内訳データや材料データのファイルです)"},
        {est / "master.qvt", "物件ファイルではありません (内訳データや材料データのファイルです)"},
        {est / "book.qvt", "物件ファイルではありません (表計算のブックなど"},
        {est / "empty.qvt", "ファイルが空です"},
    };
    Project current;
    current.resetGlobalsAndRecords();
    current.outline.Et_Bkn = "今の物件";
    const std::string before = encodeProjectFile(current);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        ui.messages.clear();
        EXPECT_EQ(openProject(current, dm, ui, c.file, callbacks()), OpenOutcome::Failed);
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string& m = ui.messages[0];
        EXPECT_NE(m.find(c.said), std::string::npos) << m;
        EXPECT_EQ(m.find("範囲外"), std::string::npos) << m;
        EXPECT_EQ(m.find(systemReason(EOPNOTSUPP)), std::string::npos) << m;
        EXPECT_NE(m.find("現在の物件は変更されていません"), std::string::npos) << m;
        EXPECT_EQ(encodeProjectFile(current), before);
    }
}

// A breakdown file that is damaged, of another table or of the other breakdown (the PL file holds
// the mechanical breakdown, the DL file the electrical one; each names its table) opens like a
// missing one: the project opens, that breakdown is empty and out of date, the other is taken as
// usual, one message names the file and why, and the file stays as it is until a save replaces it.
TEST_F(ProjectIoTest, ABreakdownFileThatCannotBeTakenOpensThatBreakdownEmpty) {
    const fs::path file = dir / "Est" / "tower.qvt";
    const fs::path pl = dir / "Est" / "towerPL.cds";
    const fs::path dl = dir / "Est" / "towerDL.cds";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const std::string saved = test::withoutSaveTag(readAll(file));
    const std::string goodPl = readAll(pl);
    const std::string goodDl = readAll(dl);
    Table master("DSetZaiM", masterFields(), "code");
    master.createDataSet();
    master.saveToFile(dir / "master.cds");
    const std::string masterBytes = readAll(dir / "master.cds");

    // The DL file with one stored amount changed, as another program could change it.
    writeAll(dir / "changed.cds", goodDl);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "changed.cds").c_str(), &db), SQLITE_OK);
        const int rc = sqlite3_exec(db, "UPDATE rows SET tan = coalesce(tan, 0) + 10000", nullptr,
                                    nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
    }
    const std::string changedDl = readAll(dir / "changed.cds");
    auto cut = [](const std::string& s, std::size_t n) { return s.substr(0, s.size() - n); };

    const struct Case {
        const char* what;
        std::string plBytes, dlBytes;
        bool plTaken, dlTaken;
        const char* reason;  // words of the reason given for the file not taken
    } cases[] = {
        {"garbage PL", "this is not a table", goodDl, false, true, "壊れています"},
        {"truncated DL", goodPl, goodDl.substr(0, goodDl.size() / 2), true, false, "壊れています"},
        {"DL cut by 1 byte", goodPl, cut(goodDl, 1), true, false, "壊れています"},
        {"DL cut by 11 bytes", goodPl, cut(goodDl, 11), true, false, "壊れています"},
        {"PL cut by 100 bytes", cut(goodPl, 100), goodDl, false, true, "壊れています"},
        {"PL cut by 1000 bytes", cut(goodPl, 1000), goodDl, false, true, "壊れています"},
        {"DL with one amount changed", goodPl, changedDl, true, false, "壊れています"},
        {"empty PL", "", goodDl, false, true, "壊れています"},
        {"PL of another table", masterBytes, goodDl, false, true,
         "内訳データのファイルではありません"},
        {"DL holding the mechanical breakdown", goodPl, goodPl, true, false,
         "機械設備の内訳が入っています"},
        {"PL and DL exchanged", goodDl, goodPl, false, false, "設備の内訳が入っています"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(pl, c.plBytes);
        writeAll(dl, c.dlBytes);
        setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "前の物件の機械");
        setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "前の物件の電気");
        ui.messages.clear();
        status.clear();
        Project current;
        current.resetGlobalsAndRecords();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        EXPECT_EQ(encodeProjectFile(current), saved);
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string& m = ui.messages[0];
        EXPECT_EQ(m.rfind(kMsgProjectOpened, 0), 0u) << m;

        const struct {
            bool taken;
            Table& table;
            int flag;
            const char* mei;
            const fs::path& file;
        } sides[] = {{c.plTaken, dm.DSetUchiPi, current.UchiPiFlag, "機械の内訳", pl},
                     {c.dlTaken, dm.DSetUchiDen, current.UchiDenFlag, "電気の内訳", dl}};
        for (const auto& side : sides) {
            if (side.taken) {
                EXPECT_EQ(side.flag, 3);
                EXPECT_EQ(firstMei(side.table), side.mei);
                EXPECT_EQ(m.find(side.file.filename().string()), std::string::npos) << m;
            } else {
                EXPECT_EQ(side.flag, 0);
                EXPECT_EQ(side.table.recordCount(), 0);
                const std::size_t at = m.find(side.file.string() + "\r\n    ");
                ASSERT_NE(at, std::string::npos) << m;
                EXPECT_NE(m.find(c.reason, at), std::string::npos) << m;
            }
        }
        EXPECT_EQ(status.rfind(kStatusCopyError, 0), 0u) << status;
        // The files are left as they were.
        EXPECT_EQ(readAll(pl), c.plBytes);
        EXPECT_EQ(readAll(dl), c.dlBytes);
    }

    // The next save replaces them with the project's breakdowns, each in its own file.
    setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "機械の内訳");
    setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "電気の内訳");
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(ui.messages.back(), kMsgProjectOpened);
    EXPECT_EQ(firstMei(dm.DSetUchiPi), "機械の内訳");
    EXPECT_EQ(firstMei(dm.DSetUchiDen), "電気の内訳");
}

// A file of the set marked read-only refuses the whole save, whoever runs the program: the message
// names the file, and none of the three files changes.
TEST_F(ProjectIoTest, AReadOnlyFileOfTheSetRefusesTheSave) {
    const fs::path file = dir / "Est" / "tower.qvt";
    const fs::path set[3] = {file, dir / "Est" / "towerPL.cds", dir / "Est" / "towerDL.cds"};
    project.outline.Et_Bkn = "変更後";
    for (int readOnly = 0; readOnly < 3; ++readOnly) {
        for (bool projectThere : {true, false}) {
            if (readOnly == 0 && !projectThere) continue;
            SCOPED_TRACE(set[readOnly].filename().string() +
                         (projectThere ? "" : ", no project file yet"));
            for (const fs::path& f : set) fs::remove(f);
            for (int i = 0; i < 3; ++i)
                if (i > 0 || projectThere) writeAll(set[i], "old " + std::to_string(i));
            ASSERT_EQ(::chmod(set[readOnly].c_str(), 0444), 0);
            ui.messages.clear();
            EXPECT_FALSE(saveProject(project, dm, ui, file));
            ASSERT_EQ(ui.messages.size(), 1u);
            const std::string& m = ui.messages[0];
            EXPECT_NE(m.find(set[readOnly].string()), std::string::npos) << m;
            EXPECT_NE(m.find(kReadOnlyReason), std::string::npos) << m;
            EXPECT_NE(m.find("変更されていません"), std::string::npos) << m;
            for (int i = 0; i < 3; ++i) {
                if (i == 0 && !projectThere)
                    EXPECT_FALSE(fs::exists(file));
                else
                    EXPECT_EQ(readAll(set[i]), "old " + std::to_string(i)) << i;
            }
            struct stat st {};
            ASSERT_EQ(::stat(set[readOnly].c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0444u);
            EXPECT_EQ(fileCount(dir / "Est"), projectThere ? 3u : 2u);
        }
    }
}

// A working folder that cannot take a breakdown's copy (a full disk, a quota, a copy that cannot be
// renamed into place) refuses the whole open with the real reason: the current project and both
// working breakdowns stay as they were (the one whose copy did fit is not replaced either), and so
// do the files opened, so that no save of the current project is taken for one of that file.
TEST_F(ProjectIoTest, AWorkingFolderThatCannotTakeABreakdownRefusesTheOpen) {
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const std::string pl = readAll(dir / "Est" / "towerPL.cds");
    const std::string dl = readAll(dir / "Est" / "towerDL.cds");
    const struct {
        FileStep step;
        const char* working;  // the working file whose copy fails
        int err;
    } cases[] = {
        {FileStep::Write, "Uchi_Pi.cds", ENOSPC},
        {FileStep::Fsync, "Uchi_Den.cds", EDQUOT},
        {FileStep::Create, "Uchi_Den.cds", ENOSPC},
        // The copy written but not renamed into place: the other one, already in place, goes back.
        {FileStep::Rename, "Uchi_Den.cds", EIO},
        {FileStep::Rename, "Uchi_Pi.cds", EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.working) + " " + systemReason(c.err));
        setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "今の機械");
        setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "今の電気");
        const std::string workingPi = readAll(dir / "Kov_Work" / "Uchi_Pi.cds");
        const std::string workingDen = readAll(dir / "Kov_Work" / "Uchi_Den.cds");
        ui.messages.clear();
        status = "前の表示";
        Project current;
        current.resetGlobalsAndRecords();
        current.outline.Et_Bkn = "今の物件";
        current.UchiPiFlag = current.UchiDenFlag = 3;
        const std::string before = encodeProjectFile(current);
        bool replacing = false;
        OpenCallbacks cb = callbacks();
        cb.beforeReplace = [&replacing] { replacing = true; };
        setFileFaultHook([&](FileStep step, const fs::path& target) {
            return step == c.step && target == dir / "Kov_Work" / c.working ? c.err : 0;
        });
        const OpenOutcome outcome = openProject(current, dm, ui, file, cb);
        setFileFaultHook({});
        EXPECT_EQ(outcome, OpenOutcome::Failed);
        EXPECT_FALSE(replacing);
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string& m = ui.messages[0];
        // The project file was read: the message says what could not be done.
        EXPECT_EQ(m.rfind(kMsgWorkingCopyFailed, 0), 0u) << m;
        EXPECT_EQ(m.find("物件ファイルを読み込めませんでした"), std::string::npos) << m;
        EXPECT_EQ(m.find("見つかりませんでした"), std::string::npos) << m;
        const std::size_t at = m.find((dir / "Kov_Work" / c.working).string());
        ASSERT_NE(at, std::string::npos) << m;
        EXPECT_NE(m.find(systemReason(c.err), at), std::string::npos) << m;
        EXPECT_NE(m.find("現在の物件は変更されていません"), std::string::npos) << m;
        EXPECT_EQ(encodeProjectFile(current), before);
        EXPECT_EQ(current.UchiPiFlag, 3);
        EXPECT_EQ(current.UchiDenFlag, 3);
        EXPECT_EQ(status, "前の表示");
        EXPECT_EQ(firstMei(dm.DSetUchiPi), "今の機械");
        EXPECT_EQ(firstMei(dm.DSetUchiDen), "今の電気");
        EXPECT_EQ(readAll(dir / "Kov_Work" / "Uchi_Pi.cds"), workingPi);
        EXPECT_EQ(readAll(dir / "Kov_Work" / "Uchi_Den.cds"), workingDen);
        EXPECT_EQ(fileCount(dir / "Kov_Work"), 2u);  // no copy is left beside them
        EXPECT_EQ(readAll(dir / "Est" / "towerPL.cds"), pl);
        EXPECT_EQ(readAll(dir / "Est" / "towerDL.cds"), dl);
    }

    // With room again, the same file opens whole.
    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(ui.messages.back(), kMsgProjectOpened);
    EXPECT_EQ(firstMei(dm.DSetUchiPi), "機械の内訳");
    EXPECT_EQ(firstMei(dm.DSetUchiDen), "電気の内訳");
}

// A breakdown file larger than any breakdown (64 MB) is refused unread as damaged, saying why; the
// other breakdown and the project are taken, and the file is left as it is.
TEST_F(ProjectIoTest, ABreakdownFileLargerThanAnyBreakdownIsRefusedAsDamaged) {
    const fs::path file = dir / "Est" / "tower.qvt";
    const fs::path pl = dir / "Est" / "towerPL.cds";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const std::uintmax_t padded = 64u * 1024u * 1024u + 1u;
    fs::resize_file(pl, padded);  // a good file padded with zeros (sparse: no disk used)
    setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "前の物件の機械");
    ui.messages.clear();
    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    const std::string& m = ui.messages.back();
    const std::size_t at = m.find(pl.string() + "\r\n    ");
    ASSERT_NE(at, std::string::npos) << m;
    EXPECT_NE(m.find("壊れています", at), std::string::npos) << m;
    EXPECT_NE(m.find("64 MB を超えています", at), std::string::npos) << m;
    EXPECT_EQ(current.UchiPiFlag, 0);
    EXPECT_EQ(dm.DSetUchiPi.recordCount(), 0);
    EXPECT_LT(fs::file_size(dir / "Kov_Work" / "Uchi_Pi.cds"), 1024u * 1024u);
    EXPECT_EQ(current.UchiDenFlag, 3);
    EXPECT_EQ(firstMei(dm.DSetUchiDen), "電気の内訳");
    EXPECT_EQ(fs::file_size(pl), padded);
}

// A breakdown file of another project (its mark names another project file, or no project file of
// the name is there: "tower.QVT" shares "tower.qvt"'s breakdown file names) is replaced only after
// a question that names it, even after its open found it there; No saves nothing. The breakdowns of
// the project file being replaced, and those written before saves were marked, are replaced
// unasked.
TEST_F(ProjectIoTest, ABreakdownFileOfAnotherProjectIsReplacedOnlyWhenTheUserSaysSo) {
    const fs::path est = dir / "Est";
    const fs::path tower = est / "tower.qvt";
    const fs::path upper = est / "tower.QVT";
    const fs::path pl = est / "towerPL.cds";
    const fs::path dl = est / "towerDL.cds";
    Project other = project;
    other.outline.Et_Bkn = "別の物件";
    Project third = project;
    third.outline.Et_Bkn = "三つ目の物件";
    const struct Case {
        const char* what;
        fs::path target;
        std::function<void()> arrange;  // the folder before the save, tower.qvt saved in it
        std::vector<fs::path> asked;    // the breakdown files the question names
    } cases[] = {
        {"tower.QVT beside another project's tower.qvt", upper, [] {}, {pl, dl}},
        // Its open found them beside it, but they are tower.qvt's: still asked.
        {"tower.QVT opened beside another project's tower.qvt, then saved back",
         upper,
         [&] {
             writeAll(upper, encodeProjectFile(third));
             Project opened;
             opened.resetGlobalsAndRecords();
             ASSERT_EQ(openProject(opened, dm, ui, upper, callbacks()), OpenOutcome::Opened);
         },
         {pl, dl}},
        {"tower.qvt saved again", tower, [] {}, {}},
        {"tower.qvt now another project's file",
         tower,
         [&] { writeAll(tower, encodeProjectFile(third)); },
         {pl, dl}},
        {"only one breakdown there, no project file",
         tower,
         [&] { fs::remove(tower), fs::remove(pl); },
         {dl}},
        {"breakdowns of an earlier version beside their project file",
         tower,
         [&] {
             Table older("DSetUchiPi", breakdownFields(), "No");
             setRows(older, pl, "印のない機械");
             setRows(older, dl, "印のない電気");
         },
         {}},
        {"a damaged breakdown beside its project file", tower, [&] { writeAll(dl, "x"); }, {}},
    };
    for (const Case& c : cases) {
        for (Answer answer : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(std::string(c.what) + (answer == Answer::Yes ? ", Yes" : ", No"));
            fs::remove_all(est);
            fs::create_directories(est);
            ASSERT_TRUE(saveProject(other, dm, ui, tower));
            dm.knownBreakdownFiles = {};  // the project saved next is another one
            c.arrange();
            std::map<fs::path, std::string> before;
            for (const auto& e : fs::directory_iterator(est)) before[e.path()] = readAll(e.path());
            ui.questions.clear();
            ui.messages.clear();
            ui.answers = {answer};
            const bool saved = saveProject(project, dm, ui, c.target);
            if (c.asked.empty()) {
                EXPECT_TRUE(ui.questions.empty());
                EXPECT_TRUE(saved);
                break;
            }
            ASSERT_EQ(ui.questions.size(), 1u);
            const std::string& q = ui.questions[0];
            for (const fs::path& f : {pl, dl}) {
                const bool named = std::find(c.asked.begin(), c.asked.end(), f) != c.asked.end();
                EXPECT_EQ(q.find(f.string()) != std::string::npos, named) << q;
            }
            EXPECT_NE(q.find("別の物件"), std::string::npos) << q;
            EXPECT_EQ(saved, answer == Answer::Yes);
            if (answer == Answer::No) {
                EXPECT_TRUE(ui.messages.empty());
                std::map<fs::path, std::string> after;
                for (const auto& e : fs::directory_iterator(est))
                    after[e.path()] = readAll(e.path());
                EXPECT_EQ(after, before);
            } else {
                EXPECT_EQ(test::withoutSaveTag(readAll(c.target)), encodeProjectFile(project));
                EXPECT_EQ(ui.messages.back(), kMsgProjectSaved);
            }
        }
    }
}

// Something that is not a file where one of the three files goes (a folder, a pipe) refuses the
// whole save before anything is replaced, as a read-only file does: the message names it and why.
TEST_F(ProjectIoTest, AFolderOrPipeInPlaceOfAFileOfTheSetRefusesTheSave) {
    const fs::path file = dir / "Est" / "tower.qvt";
    const fs::path set[3] = {file, dir / "Est" / "towerPL.cds", dir / "Est" / "towerDL.cds"};
    project.outline.Et_Bkn = "変更後";
    const struct {
        int at;
        bool folder;
        const char* reason;
    } cases[] = {
        {1, true, "フォルダー"},
        {2, true, "フォルダー"},
        {2, false, "ファイルではありません"},
        {0, true, "フォルダー"},
        {0, false, "ファイルではありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(set[c.at].filename().string() + (c.folder ? " a folder" : " a pipe"));
        fs::remove_all(dir / "Est");
        fs::create_directories(dir / "Est");
        // A set saved by another run, then one of its files made a folder or a pipe.
        Project earlier = project;
        earlier.outline.Et_Bkn = "前の保存";
        ASSERT_TRUE(saveProject(earlier, dm, ui, file));
        dm.knownBreakdownFiles = {};
        std::string old[3];
        for (int i = 0; i < 3; ++i) old[i] = readAll(set[i]);
        fs::remove(set[c.at]);
        if (c.folder)
            fs::create_directories(set[c.at] / "inside");
        else
            ASSERT_EQ(::mkfifo(set[c.at].c_str(), 0644), 0);
        ui.messages.clear();
        ui.questions.clear();
        EXPECT_FALSE(saveProject(project, dm, ui, file));
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string& m = ui.messages[0];
        EXPECT_NE(m.find(set[c.at].string()), std::string::npos) << m;
        EXPECT_NE(m.find(c.reason), std::string::npos) << m;
        EXPECT_NE(m.find("変更されていません"), std::string::npos) << m;
        EXPECT_EQ(m.find("置き換えたファイル"), std::string::npos) << m;
        EXPECT_TRUE(ui.questions.empty()) << ui.questions.front();  // nothing asked of it first
        for (int i = 0; i < 3; ++i) {
            if (i != c.at) {
                EXPECT_EQ(readAll(set[i]), old[i]) << i;
            }
        }
        EXPECT_EQ(c.folder ? fs::is_directory(set[c.at]) : fs::is_fifo(set[c.at]), true);
        EXPECT_EQ(fileCount(dir / "Est"), 3u);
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
    EXPECT_EQ(ui.questions[0],
              "申し訳ございません｡   "
              "このまま続行しますと\r\rﾊﾞｰｼﾞｮﾝ(1113)相違による暴走の危険性があります。"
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
    // The project file was changed after the save: its breakdowns no longer belong to it.
    EXPECT_EQ(dm.DSetUchiPi.recordCount(), 0);
    EXPECT_EQ(current.UchiPiFlag, 0);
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
    EXPECT_EQ(test::withoutSaveTag(readAll(file)), encodeProjectFile(project));
    EXPECT_TRUE(fs::exists(dir / "Est" / (name + "PL.cds")));
    EXPECT_TRUE(fs::exists(dir / "Est" / (name + "DL.cds")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Est"), fs::directory_iterator()), 3);
}

// ---- what the file does not store ---------------------------------------------------------------

TEST_F(ProjectIoTest, OpeningGeneratesTheTrunkFeedersAgainWithoutChangingWhatTheFileStores) {
    MakeKansen(project, ui);
    const GridData feeders = project.MutiMOGrid55;
    ASSERT_GT(feeders.rowCount(), 2);
    // A stored quantity that the feeder generation also writes keeps the file's value.
    project.SuryoTbl[SuryoKansen2][20] += 7;
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const std::string saved = test::withoutSaveTag(readAll(file));

    Project current;
    current.resetGlobalsAndRecords();
    EXPECT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(current.MutiMOGrid55, feeders);
    EXPECT_EQ(current.ZenDenka, project.ZenDenka);
    EXPECT_EQ(current.SinyaDen, project.SinyaDen);
    EXPECT_EQ(encodeProjectFile(current), saved);
    EXPECT_EQ(current.SuryoTbl[SuryoKansen2][20], project.SuryoTbl[SuryoKansen2][20]);
    // Column 21 is not in the file and nothing regenerated writes it.
    for (int r = 0; r < SuryoRows; ++r) EXPECT_EQ(current.SuryoTbl[r][21], 0) << r;
}

// A power-list row an earlier build left beside a figure it did not compute (910 units of 2.2 kW
// beside the 200.2 kW of 91) opens with its figure and the list's total derived as the totallers
// derive them; the electrical breakdown, priced on the old figure, opens out of date, the
// mechanical one current.
TEST_F(ProjectIoTest, APowerListRowOpensWithItsFigureDerived) {
    GridData& g = project.MutiMOGrid54;
    constexpr int row = 9;
    long double others = 0;
    for (int r = 1; r < g.rowCount(); ++r)
        if (r != row) others += leadingFloat(g.cell(G54_KWKei, r));
    g.setCell(G54_KW, row, "2.2");
    g.setCell(G54_Su, row, "910");
    g.setCell(G54_KWKei, row, "200.2");
    project.DenkiRec.DouYouryou = static_cast<double>(others + 200.2L);
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));

    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(current.MutiMOGrid54.cell(G54_KWKei, row), "2002");
    EXPECT_NEAR(current.DenkiRec.DouYouryou, static_cast<double>(others + 2002), 1e-9);
    EXPECT_TRUE(current.breakdownCurrent(0));
    EXPECT_FALSE(current.breakdownCurrent(1));
}

// A feeder list kept with the breakdowns that holds a value beyond what the page takes (a length
// of 2,000,000,000 m an earlier build's page took, a cable size of 300 mm2 that is none of the
// cable list, for which the take-off laid no cable, a length that is no number) is made again from
// the settings at the open, and the closing message names the value; the electrical breakdown opens
// out of date.
TEST_F(ProjectIoTest, AFeederListBeyondItsLimitsIsMadeAgainAtTheOpen) {
    MakeKansen(project, ui);
    const GridData feeders = project.MutiMOGrid55;
    int row = 1;
    while (row < feeders.rowCount() && feeders.cell(G55_Name, row).empty()) ++row;
    ASSERT_LT(row, feeders.rowCount());
    const std::string name = feeders.cell(G55_Name, row);
    const struct {
        int col;
        const char* value;
        const char* named;
    } cases[] = {
        {G55_Len, "2000000000",
         "「幹線長 [m]」の値 2,000,000,000 が大きすぎます (9,999,999 まで)。"},
        {G55_Size, "300", "「線ｻｲｽﾞ [mm2]」の値 300 は一覧にありません。"},
        // Read strictly, as the open reads the pages' grids: 12abc is no number (not 12 m).
        {G55_Len, "12abc", "「幹線長 [m]」の値 12abc が数値ではありません。"},
        // What the generation writes and the take-off reads: the panels a whole number from 0, the
        // demand factor from 0 to 100 %.
        {G55_Men, "-1", "「接続盤 面数」の値 -1 が範囲外です (0～2,147,483,647)。"},
        {G55_Men, "ab", "「接続盤 面数」の値 ab が数値ではありません。"},
        {G55_Men, "3×2", "「接続盤 面数」の値 3×2 が数値ではありません。"},
        {G55_Juyo, "101", "「需要 率[%]」の値 101 が大きすぎます (100 まで)。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        project.MutiMOGrid55 = feeders;
        project.MutiMOGrid55.setCell(c.col, row, c.value);
        const fs::path file = dir / "Est" / "tower.qvt";
        ASSERT_TRUE(saveProject(project, dm, ui, file));

        Project current;
        current.resetGlobalsAndRecords();
        ui.messages.clear();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        EXPECT_EQ(current.MutiMOGrid55, feeders);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back(), std::string(kMsgProjectOpened) + "\r\n\r\n" +
                                          kMsgTrunkFeedersBeyond + "⑤ 幹線 の " + name + c.named);
        EXPECT_TRUE(current.breakdownCurrent(0));
        EXPECT_FALSE(current.breakdownCurrent(1));
    }
}

// A feeder list kept with the breakdowns is checked as step ⑤ takes its cells: a main switch none
// of the page's frames, a feeder without its name or with one the rules give no feeder, an office
// feeder's branches its load does not show, a feeder without its load; each is made again from the
// settings at the open, named, and the electrical breakdown opens out of date. A frame of the
// page's list and a blank choice open as kept, the breakdown current.
TEST_F(ProjectIoTest, AFeederListWithAValueNoPageTakesIsMadeAgainAtTheOpen) {
    Project office;
    ASSERT_TRUE(InitJimusho(office, dm, ui));
    office.UchiPiFlag = office.UchiDenFlag = 3;
    office.breakdownMade(0);
    office.breakdownMade(1);
    MakeKansen(project, ui);
    MakeKansenJim(office);
    const struct Case {
        bool office;
        int col;
        const char* value;
        const char* named;  // empty: kept
    } cases[] = {
        {false, G55_Kaiheiki, "123AF", "⑤ 幹線 の L1「主開閉器」の値 123AF は一覧にありません。"},
        {false, G55_Kaiheiki, "999AF", "⑤ 幹線 の L1「主開閉器」の値 999AF は一覧にありません。"},
        {false, G55_Kaiheiki, "0AF", "⑤ 幹線 の L1「主開閉器」の値 0AF は一覧にありません。"},
        {true, G55_Kaiheiki, "abc", "⑤ 幹線 の L1「主開閉器」の値 abc は一覧にありません。"},
        {false, G55_Name, "", "⑤ 幹線 の 1 行目「幹線名」が空です。"},
        {false, G55_Name, "ELV1", "⑤ 幹線 の 1 行目「幹線名」の値 ELV1 は幹線の名前にありません。"},
        {true, G55_Name, "ELV", "⑤ 幹線 の 1 行目「幹線名」の値 ELV は幹線の名前にありません。"},
        // (The office's L1 as its load shows it, one branch: "{load}".)
        {true, G55_Keito, "99",
         "⑤ 幹線 の L1「系統 [本]」の値 99 が「負荷 [kw]」{load} と合いません。"},
        {true, G55_Keito, "2",
         "⑤ 幹線 の L1「系統 [本]」の値 2 が「負荷 [kw]」{load} と合いません。"},
        {false, G55_Men, "", "⑤ 幹線 の L1「接続盤 面数」が空です。"},
        {true, G55_Men, "", "⑤ 幹線 の L1「負荷 [kw]」が空です。"},
        {false, G55_Kaiheiki, "400AF", ""},
        {true, G55_Kaiheiki, "  ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.office ? "office " : "housing ") + c.value);
        Project saved = c.office ? office : project;
        const GridData feeders = saved.MutiMOGrid55;
        ASSERT_EQ(feeders.cell(G55_Name, 1), "L1");
        std::string named = c.named;
        if (const auto at = named.find("{load}"); at != std::string::npos)
            named.replace(at, 6, feeders.cell(G55_Men, 1));
        saved.MutiMOGrid55.setCell(c.col, 1, c.value);
        const fs::path file = dir / "Est" / "feeders.qvt";
        ASSERT_TRUE(saveProject(saved, dm, ui, file));

        Project current;
        current.resetGlobalsAndRecords();
        ui.messages.clear();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        ASSERT_FALSE(ui.messages.empty());
        const bool kept = named.empty();
        EXPECT_EQ(current.MutiMOGrid55, kept ? saved.MutiMOGrid55 : feeders);
        EXPECT_EQ(ui.messages.back(), kept ? std::string(kMsgProjectOpened)
                                           : std::string(kMsgProjectOpened) + "\r\n\r\n" +
                                                 kMsgTrunkFeedersBeyond + named);
        EXPECT_TRUE(current.breakdownCurrent(0));
        EXPECT_EQ(current.breakdownCurrent(1), kept);
    }
}

// A housing feeder laid in branches in a feeder list kept with the breakdowns keeps its current as
// the generator writes it, a branch's current and its branches ("388×2"): the list opens as kept,
// the electrical breakdown current.
TEST_F(ProjectIoTest, AFeederListInBranchesOpensAsKept) {
    MakeKansen(project, ui);
    int row = 1;
    while (row < project.MutiMOGrid55.rowCount() &&
           project.MutiMOGrid55.cell(G55_Name, row).empty())
        ++row;
    ASSERT_LT(row, project.MutiMOGrid55.rowCount());
    project.MutiMOGrid55.setCell(G55_Amp, row, "388×2");
    project.MutiMOGrid55.setCell(G55_Len, row, "40");
    feederDropsAsTheRowsStand(project, project.MutiMOGrid55);  // as the page shows the row
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    Project current;
    current.resetGlobalsAndRecords();
    ui.messages.clear();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(current.MutiMOGrid55, project.MutiMOGrid55);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back(), kMsgProjectOpened);
    EXPECT_TRUE(current.breakdownCurrent(1));
}

// An office feeder's panels kept with the breakdowns may be laid in branches, as the office
// generator writes them ("3×2": a whole number, then the branches, two or more); a branch count
// under two, missing or not a whole number is no value the generator writes, and is named. (The
// row's branches are as many as its panels show.)
TEST_F(ProjectIoTest, AnOfficeFeedersPanelsInBranchesAreTwoOrMore) {
    Project office;
    ASSERT_TRUE(InitJimusho(office, dm, ui));
    MakeKansenJim(office);
    GridData& g = office.MutiMOGrid55;
    int row = 1;
    while (row < g.rowCount() && g.cell(G55_Name, row).empty()) ++row;
    ASSERT_LT(row, g.rowCount());
    const struct {
        const char* panels;
        bool kept;
    } cases[] = {{"3×2", true},   {"3×12", true},   {"0×2", true},          {"3×1", false},
                 {"3×0", false},  {"3×", false},    {"×2", false},          {"3×ab", false},
                 {"3×-2", false}, {"3×2×2", false}, {"3×2147483648", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panels);
        g.setCell(G55_Men, row, c.panels);
        const std::string_view panels = c.panels;
        g.setCell(G55_Keito, row, std::string(panels.substr(panels.find("×") + 2)));
        const std::string fault = keptFeederFault(office);
        if (c.kept)
            EXPECT_EQ(fault, "");
        else
            EXPECT_NE(fault.find(std::string("の値 ") + c.panels + " が数値ではありません。"),
                      std::string::npos)
                << fault;
    }
}

// ---- the saved set belongs together ------------------------------------------------------------

namespace {

struct FaultAt {
    int failAt = -1;  // the step (counted from 0) that fails; -1: none
    FileStep failStep = FileStep::Create;
    std::string failTarget;  // only steps of this file name, when set
    int steps = 0;
    FaultAt() {
        setFileFaultHook([this](FileStep step, const fs::path& target) {
            if (!failTarget.empty()) {
                if (target.filename() != failTarget || step != failStep) return 0;
                return ENOSPC;
            }
            return steps++ == failAt ? (step == FileStep::Rename ? EXDEV : EIO) : 0;
        });
    }
    ~FaultAt() { setFileFaultHook({}); }
};

}  // namespace

// A save of `p` as `file` killed at its step `step` of `target` (the program ends there, as one
// killed at that moment does), in a process of its own: the files stay as it left them.
void saveKilledAt(const Project& p, TDM1& dm, const fs::path& file, const char* target,
                  FileStep step) {
    const std::string said =
        test::inAProcessOfItsOwn([] { return true; },
                                 [&] {
                                     setFileFaultHook([&](FileStep s, const fs::path& t) {
                                         if (s == step && t.filename() == target) ::_exit(0);
                                         return 0;
                                     });
                                     RecordingUserInterface quiet;
                                     (void)saveProject(p, dm, quiet, file);
                                     return std::string("not killed");
                                 },
                                 "");
    EXPECT_EQ(said, "");
}

// Makes the steps `step` of the files named in `failing` fail (ENOSPC): each entry names a file and
// which of its steps of that kind fails (counted from 1: 2 is the second rename of that file, the
// one that puts back what its first replaced).
struct FailingSteps {
    FailingSteps(FileStep step, std::vector<std::pair<std::string, int>> failing) {
        setFileFaultHook([step, failing, seen = std::map<std::string, int>()](
                             FileStep s, const fs::path& target) mutable {
            if (s != step) return 0;
            const std::string name = target.filename().string();
            const int n = ++seen[name];
            for (const auto& [file, nth] : failing)
                if (file == name && nth == n) return ENOSPC;
            return 0;
        });
    }
    ~FailingSteps() { setFileFaultHook({}); }
};

bool ProjectIoTest::saveFailingAt(Project& p, const fs::path& file, const char* target,
                                  FileStep step) {
    ui.messages.clear();
    FaultAt fault;
    fault.failTarget = target;
    fault.failStep = step;
    return saveProject(p, dm, ui, file);
}

// A save that fails at any of its steps, however far it came (the second or the third rename too),
// leaves the set as it was before it, or the new set whole: never a mix of the two.
TEST_F(ProjectIoTest, AnInterruptionAtAnyStepOfASaveLeavesTheOldSetOrTheNewSet) {
    const fs::path file = dir / "Est" / "tower.qvt";
    Project oldProject = project;
    oldProject.outline.Et_Bkn = "旧";
    Project newProject = project;
    newProject.outline.Et_Bkn = "新";

    int steps = 0;
    {
        FaultAt count;
        ASSERT_TRUE(saveProject(newProject, dm, ui, file));
        steps = count.steps;
    }
    ASSERT_GE(steps, 12);  // create, write and flush each file, keep the one it replaces, rename

    std::set<std::string> outcomes;
    for (int k = 0; k < steps; ++k) {
        SCOPED_TRACE("failing step " + std::to_string(k));
        setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "旧");
        setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "旧");
        ASSERT_TRUE(saveProject(oldProject, dm, ui, file));
        setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "新");
        setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "新");
        {
            FaultAt fault;
            fault.failAt = k;
            saveProject(newProject, dm, ui, file);
        }
        // No temporary file is left. (Breakdown files of a mixed set that an open emptied are kept
        // by the next save as "<name>.othersave".)
        std::size_t setFiles = 0;
        for (const auto& e : fs::directory_iterator(dir / "Est"))
            setFiles += e.path().string().find(kOtherSaveSuffix) == std::string::npos;
        EXPECT_EQ(setFiles, 3u);

        Project current;
        current.resetGlobalsAndRecords();
        ui.messages.clear();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        const std::string name = current.outline.Et_Bkn;
        const bool whole = current.UchiPiFlag == 3 && current.UchiDenFlag == 3;
        if (whole) {
            // The set is one save's: the project file and both breakdowns agree.
            EXPECT_EQ(ui.messages.back(), kMsgProjectOpened);
            EXPECT_EQ(firstMei(dm.DSetUchiPi), name);
            EXPECT_EQ(firstMei(dm.DSetUchiDen), name);
            outcomes.insert(name);
        } else {
            // A mixed set: said so, and what is taken as current belongs to the project file.
            EXPECT_EQ(name, "新");
            EXPECT_NE(ui.messages.back().find("一致しません"), std::string::npos)
                << ui.messages.back();
            for (Table* t : {&dm.DSetUchiPi, &dm.DSetUchiDen})
                if (t->recordCount() > 0) {
                    EXPECT_EQ(firstMei(*t), "新");
                }
            if (current.UchiPiFlag == 3) {
                EXPECT_EQ(firstMei(dm.DSetUchiPi), "新");
            }
            outcomes.insert("mixed");
        }
    }
    EXPECT_EQ(outcomes, (std::set<std::string>{"旧", "新"}));
}

// A breakdown file the open could not take (damaged) is replaced at the next save, unasked, and
// kept beside it as "<name>.damaged" (then ".damaged2", ...), which the closing message names. A
// save that cannot keep it replaces nothing; one whose replacing fails after the copy was kept
// removes the copy.
TEST_F(ProjectIoTest, ABreakdownFileTheOpenCouldNotTakeIsKeptWhenASaveReplacesIt) {
    const fs::path est = dir / "Est";
    const fs::path file = est / "tower.qvt";
    const fs::path pl = est / "towerPL.cds";
    const auto kept = [&](const char* suffix) { return fs::path(pl.string() + suffix); };
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const std::string damaged = "this is not a table";
    const auto openWithDamagedPl = [&] {
        writeAll(pl, damaged);
        Project current;
        current.resetGlobalsAndRecords();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        ASSERT_EQ(current.UchiPiFlag, 0);
        ui.messages.clear();
        ui.questions.clear();
    };

    for (const char* suffix : {".damaged", ".damaged2"}) {
        SCOPED_TRACE(suffix);
        openWithDamagedPl();
        ASSERT_TRUE(saveProject(project, dm, ui, file));
        EXPECT_TRUE(ui.questions.empty());
        EXPECT_EQ(readAll(kept(suffix)), damaged);
        EXPECT_NO_THROW((void)dm.DSetUchiPi.readImage(pl));
        const std::string& m = ui.messages.back();
        EXPECT_EQ(m.rfind(kMsgProjectSaved, 0), 0u) << m;
        EXPECT_NE(m.find(kept(suffix).string()), std::string::npos) << m;
    }
    EXPECT_EQ(fileCount(est), 5u);

    const struct {
        FileStep step;
        const char* what;
    } failures[] = {{FileStep::Keep, "the copy cannot be kept"},
                    {FileStep::Rename, "the file cannot be replaced"}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        openWithDamagedPl();
        const std::string project0 = readAll(file);
        EXPECT_FALSE(saveFailingAt(project, file, "towerPL.cds", f.step));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].find(pl.string()), std::string::npos) << ui.messages[0];
        EXPECT_EQ(readAll(pl), damaged);
        EXPECT_FALSE(fs::exists(kept(".damaged3")));
        EXPECT_EQ(fileCount(est), 5u);
        if (f.step == FileStep::Keep) {
            EXPECT_EQ(readAll(file), project0);
        }
    }
}

// Breakdown files of another save of the project beside its project file open empty; they may hold
// the only copy of a breakdown edited on step ⑥. The save that replaces them keeps them beside the
// new ones as "<name>.othersave" and says where. A save that cannot keep the second one replaces
// nothing and leaves no copy of the first.
TEST_F(ProjectIoTest, BreakdownFilesOfAnotherSaveThatTheOpenEmptiedAreKeptWhenReplaced) {
    const fs::path a = dir / "Est" / "A" / "tower.qvt";
    const fs::path b = dir / "Est" / "B" / "tower.qvt";
    fs::create_directories(a.parent_path());
    fs::create_directories(b.parent_path());
    ASSERT_TRUE(saveProject(project, dm, ui, a));
    setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "編集した内訳");
    setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "編集した内訳");
    ASSERT_TRUE(saveProject(project, dm, ui, b));
    const fs::path files[2] = {mechanicalBreakdownPath(a), electricalBreakdownPath(a)};
    std::string other[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path from = i == 0 ? mechanicalBreakdownPath(b) : electricalBreakdownPath(b);
        fs::copy_file(from, files[i], fs::copy_options::overwrite_existing);
        other[i] = readAll(files[i]);
    }
    const auto kept = [](const fs::path& f) { return fs::path(f.string() + kOtherSaveSuffix); };

    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, a, callbacks()), OpenOutcome::Opened);
    ASSERT_EQ(dm.DSetUchiPi.recordCount(), 0);
    ASSERT_EQ(dm.DSetUchiDen.recordCount(), 0);
    const std::string projectBytes = readAll(a);

    EXPECT_FALSE(saveFailingAt(current, a, "towerDL.cds", FileStep::Keep));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find(files[1].string()), std::string::npos) << ui.messages[0];
    EXPECT_EQ(readAll(a), projectBytes);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(readAll(files[i]), other[i]);
        EXPECT_FALSE(fs::exists(kept(files[i])));
    }
    EXPECT_EQ(fileCount(a.parent_path()), 3u);

    ui.messages.clear();
    ASSERT_TRUE(saveProject(current, dm, ui, a));
    EXPECT_TRUE(ui.questions.empty());
    const std::string& m = ui.messages.back();
    EXPECT_EQ(m.rfind(kMsgProjectSaved, 0), 0u) << m;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(readAll(kept(files[i])), other[i]);
        EXPECT_NE(m.find(kept(files[i]).string()), std::string::npos) << m;
        EXPECT_NO_THROW((void)dm.DSetUchiPi.readSaveMark(files[i]));
    }
    EXPECT_NE(m.find("開いた時に空にした"), std::string::npos) << m;
    EXPECT_EQ(fileCount(a.parent_path()), 5u);
}

// A save whose second or third rename fails puts back what the renames before it replaced, the last
// first: the three files are byte for byte those of the save before, nothing is left beside them,
// the message names the file that failed and those put back, and the next open takes the set whole.
// The same for a save under a new name: the project file it put there goes again.
TEST_F(ProjectIoTest, ARenameFailingAfterTheFirstPutsBackWhatWasReplaced) {
    const fs::path est = dir / "Est";
    const struct {
        const char* what;
        const char* saveAs;
        const char* failing;
        std::vector<const char*> putBack;
    } cases[] = {
        {"the second rename", "tower.qvt", "towerPL.cds", {"tower.qvt"}},
        {"the third rename", "tower.qvt", "towerDL.cds", {"tower.qvt", "towerPL.cds"}},
        {"the third rename of a save under a new name",
         "annex.qvt",
         "annexDL.cds",
         {"annex.qvt", "annexPL.cds"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(est);
        fs::create_directories(est);
        const fs::path file = est / "tower.qvt";
        project.outline.Et_Bkn = "変更前";
        setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "変更前");
        setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "変更前");
        ASSERT_TRUE(saveProject(project, dm, ui, file));
        std::map<std::string, std::string> before;
        for (const auto& e : fs::directory_iterator(est))
            before[e.path().filename().string()] = readAll(e.path());
        project.outline.Et_Bkn = "変更後";
        setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "変更後");
        setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "変更後");
        const fs::path saved = est / c.saveAs;
        EXPECT_FALSE(saveFailingAt(project, saved, c.failing, FileStep::Rename));
        std::string putBack;
        for (const char* name : c.putBack) putBack += "\r\n    " + (est / name).string();
        EXPECT_EQ(ui.messages,
                  std::vector<std::string>{
                      "内訳データを保存できませんでした。\r\n" + (est / c.failing).string() +
                      "\r\nディスクの空き容量が足りません\r\n\r\n置き換えたファイル"
                      "は元に戻しました:" +
                      putBack + "\r\n元のファイルは変更されていません。"});
        std::map<std::string, std::string> after;
        for (const auto& e : fs::directory_iterator(est))
            after[e.path().filename().string()] = readAll(e.path());
        EXPECT_TRUE(after == before) << "the folder holds " << after.size() << " files";

        Project current;
        current.resetGlobalsAndRecords();
        ui.messages.clear();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        EXPECT_EQ(ui.messages, std::vector<std::string>{kMsgProjectOpened});
        EXPECT_EQ(current.outline.Et_Bkn, "変更前");
        EXPECT_EQ(firstMei(dm.DSetUchiPi), "変更前");
        EXPECT_EQ(firstMei(dm.DSetUchiDen), "変更前");
    }
}

// Where putting back fails too (the mechanical breakdown file cannot take its place again after
// the electrical one could not be replaced), the message names the files of the new save and those
// of the save before; the open does not take the old electrical breakdown as this project's.
TEST_F(ProjectIoTest, APutBackThatFailsNamesTheFilesReplacedAndThoseThatWereNot) {
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    project.outline.Et_Bkn = "変更後";
    setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "変更後");
    setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "変更後");
    ui.messages.clear();
    {
        FailingSteps failing(FileStep::Rename, {{"towerDL.cds", 1}, {"towerPL.cds", 2}});
        EXPECT_FALSE(saveProject(project, dm, ui, file));
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& m = ui.messages[0];
    const std::size_t replacedAt = m.find("置き換えたファイル:");
    const std::size_t keptAt = m.find("置き換えていないファイル");
    ASSERT_NE(replacedAt, std::string::npos) << m;
    ASSERT_NE(keptAt, std::string::npos) << m;
    const std::string replaced = m.substr(replacedAt, keptAt - replacedAt);
    const std::string kept = m.substr(keptAt);
    EXPECT_NE(replaced.find((dir / "Est" / "tower.qvt").string()), std::string::npos) << m;
    EXPECT_NE(replaced.find("towerPL.cds"), std::string::npos) << m;
    EXPECT_EQ(replaced.find("towerDL.cds"), std::string::npos) << m;
    EXPECT_NE(kept.find("towerDL.cds"), std::string::npos) << m;
    EXPECT_EQ(m.find("変更されていません"), std::string::npos) << m;
    EXPECT_EQ(fileCount(dir / "Est"), 3u);

    // Opened, the old electrical breakdown is not taken as this project's.
    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(current.outline.Et_Bkn, "変更後");
    EXPECT_EQ(current.UchiPiFlag, 3);
    EXPECT_EQ(firstMei(dm.DSetUchiPi), "変更後");
    EXPECT_EQ(current.UchiDenFlag, 0);
    EXPECT_EQ(dm.DSetUchiDen.recordCount(), 0);
    EXPECT_NE(ui.messages.back().find("電気設備の内訳"), std::string::npos) << ui.messages.back();
}

// Two saves of one project are two sets, even when no project value changed between them (an
// amount edited on step ⑥ is in the breakdown files only): a breakdown file of the other save
// beside the project file is not taken. It opens empty and out of date, said to be possibly of
// another save; a breakdown file of this very save beside it is taken.
TEST_F(ProjectIoTest, ABreakdownFileOfAnotherSaveOfTheSameProjectIsNotTaken) {
    const fs::path est = dir / "Est";
    const auto firstThenSecond = [&](const fs::path& first, const fs::path& second) {
        setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "一回目");
        setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "一回目");
        ASSERT_TRUE(saveProject(project, dm, ui, first));
        setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "二回目");
        setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "二回目");
        ASSERT_TRUE(saveProject(project, dm, ui, second));
    };
    const auto copyBreakdowns = [](const fs::path& from, const fs::path& to) {
        for (auto name : {&mechanicalBreakdownPath, &electricalBreakdownPath})
            fs::copy_file(name(from), name(to), fs::copy_options::overwrite_existing);
    };
    const struct Case {
        const char* what;
        std::function<fs::path()> arrange;  // the project file opened
        bool plTaken;
    } cases[] = {
        {"the second save's breakdown files copied from another folder",
         [&] {
             fs::create_directories(est / "A");
             fs::create_directories(est / "B");
             firstThenSecond(est / "A" / "tower.qvt", est / "B" / "tower.qvt");
             copyBreakdowns(est / "B" / "tower.qvt", est / "A" / "tower.qvt");
             return est / "A" / "tower.qvt";
         },
         false},
        {"the breakdown files of a save under another name renamed to this name",
         [&] {
             firstThenSecond(est / "x.qvt", est / "y.qvt");
             fs::rename(est / "yPL.cds", est / "xPL.cds");
             fs::rename(est / "yDL.cds", est / "xDL.cds");
             return est / "x.qvt";
         },
         false},
        {"a second save under the same name killed before its DL file was renamed",
         [&] {
             setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "一回目");
             setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "一回目");
             EXPECT_TRUE(saveProject(project, dm, ui, est / "tower.qvt"));
             setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "二回目");
             setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "二回目");
             saveKilledAt(project, dm, est / "tower.qvt", "towerDL.cds", FileStep::Rename);
             return est / "tower.qvt";
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(est);
        fs::create_directories(est);
        const fs::path file = c.arrange();
        setRows(dm.DSetUchiPi, dir / "Kov_Work" / "Uchi_Pi.cds", "前の物件");
        setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "前の物件");
        ui.messages.clear();
        Project current;
        current.resetGlobalsAndRecords();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        const std::string& m = ui.messages.back();
        EXPECT_EQ(current.UchiPiFlag, c.plTaken ? 3 : 0);
        if (c.plTaken) {
            EXPECT_EQ(firstMei(dm.DSetUchiPi), "二回目");
        } else {
            EXPECT_EQ(dm.DSetUchiPi.recordCount(), 0);
        }
        EXPECT_EQ(current.UchiDenFlag, 0);
        EXPECT_EQ(dm.DSetUchiDen.recordCount(), 0);
        EXPECT_NE(m.find("内訳データが物件ファイルと一致しません。"), std::string::npos) << m;
        EXPECT_NE(m.find("・電気設備の内訳: この物件ファイルと共に保存されたものではありません"),
                  std::string::npos)
            << m;
        EXPECT_NE(m.find("別の保存"), std::string::npos) << m;
        // What the breakdown files keep for the project, not taken, is said to be of the file set
        // aside, as the line on the file says: not said to be unread.
        EXPECT_NE(m.find(kMsgTrunkFeedersOfOtherSave), std::string::npos) << m;
        if (c.plTaken) {
            EXPECT_EQ(m.find("③ 工事項目の選択"), std::string::npos) << m;
        } else {
            EXPECT_NE(m.find(kMsgWorkItemsOfOtherSave), std::string::npos) << m;
        }
        EXPECT_EQ(m.find("保存されたものを読めなかった"), std::string::npos) << m;
    }
}

// A set saved before saves tagged their project files (the project file as encodeProjectFile writes
// it, the breakdown files marked with its digest) opens as one save's, as it did, its breakdowns
// shown as they were but out of date.
TEST_F(ProjectIoTest, ASetSavedByAnEarlierVersionOpensWithItsBreakdownsOutOfDate) {
    const fs::path file = dir / "Est" / "tower.qvt";
    const std::string bytes = encodeProjectFile(project);
    writeAll(file, bytes);
    const SaveMark mark{fnv1a64Hex(bytes), "0123456789abcdef"};
    writeAll(mechanicalBreakdownPath(file),
             dm.DSetUchiPi.encodeFile(mark, {workItemSide(project)}));
    writeAll(electricalBreakdownPath(file),
             dm.DSetUchiDen.encodeFile(mark, {trunkFeederSide(project)}));
    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    // Its breakdowns keep no record of the masters they were priced with: each opens out of date,
    // and the closing message says so.
    const std::string& m = ui.messages.back();
    EXPECT_EQ(m.rfind(kMsgProjectOpened, 0), 0u) << m;
    for (const char* named :
         {"・機械設備の内訳: 作成した時の 【材料ﾃﾞｰﾀ】 の「機械マスタデータ表」",
          "・電気設備の内訳: 作成した時の 【材料ﾃﾞｰﾀ】 の「電気マスタデータ表」"})
        EXPECT_NE(m.find(named), std::string::npos) << m;
    EXPECT_EQ(current.UchiPiFlag, 0);
    EXPECT_EQ(current.UchiDenFlag, 0);
    EXPECT_EQ(firstMei(dm.DSetUchiPi), "機械の内訳");
    EXPECT_EQ(firstMei(dm.DSetUchiDen), "電気の内訳");
    EXPECT_EQ(encodeProjectFile(current), bytes);
}

// Each breakdown opens current only while the master and catalogue it was priced with hold what
// they held at its save: a price, a labour factor or a catalogue price changed since makes that
// breakdown open out of date, and the closing message names the file that changed, and only it;
// the other breakdown opens current. Given back, both open current again.
TEST_F(ProjectIoTest, ABreakdownPricedBeforeAChangeOfItsMasterOpensOutOfDate) {
    catalogueCopies();
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    struct Change {
        Table* table;
        int code;
        const char* field;
    };
    const Change zaiE{&dm.DSetZaiE, 8264, "ltan"}, eGazo{&dm.DSetEGazo, 1111, "Kakaku"},
        zaiM{&dm.DSetZaiM, 510, "lbu"}, gazo{&dm.DSetGazo, 7111, "Kakaku"};
    const struct {
        std::vector<Change> changes;
        int discipline;
        const char* line;  // the closing message's line on that breakdown
    } cases[] = {
        {{zaiE},
         1,
         "・電気設備の内訳: 保存した後で 【材料ﾃﾞｰﾀ】 の「電気マスタデータ表」 (単価・歩掛など) "
         "が変更されたため、古い内訳として開きました (保存した時の単価で作成されています)"},
        {{eGazo},
         1,
         "・電気設備の内訳: 保存した後で 【材料ﾃﾞｰﾀ】 の「電気設備 画像データ」 (価格・歩掛など) "
         "が変更されたため、古い内訳として開きました (保存した時の単価で作成されています)"},
        {{zaiM},
         0,
         "・機械設備の内訳: 保存した後で 【材料ﾃﾞｰﾀ】 の「機械マスタデータ表」 (単価・歩掛など) "
         "が変更されたため、古い内訳として開きました (保存した時の単価で作成されています)"},
        {{gazo},
         0,
         "・機械設備の内訳: 保存した後で 【材料ﾃﾞｰﾀ】 の「機械設備 画像データ」 (価格・歩掛など) "
         "が変更されたため、古い内訳として開きました (保存した時の単価で作成されています)"},
        {{zaiM, gazo},
         0,
         "・機械設備の内訳: 保存した後で 【材料ﾃﾞｰﾀ】 の「機械マスタデータ表」と「機械設備 "
         "画像データ」 (単価・価格・歩掛など) が変更されたため、古い内訳として開きました "
         "(保存した時の単価で作成されています)"},
    };
    EXPECT_EQ(breakdownFlagsOpened(file), (std::array<int, 2>{3, 3}));
    EXPECT_EQ(ui.messages.back(), kMsgProjectOpened);
    // A record changed and written to its file, as the materials page leaves it.
    const auto put = [&](const Change& c, const std::function<Value(const Value&)>& value) {
        Table& t = *c.table;
        const std::function<void()> openers[] = {[&] { dm.OpenZaiM(); }, [&] { dm.OpenZaiE(); },
                                                 [&] { dm.OpenGazo(2); }, [&] { dm.OpenEGazo(2); }};
        const std::function<void()> closers[] = {[&] { dm.CloseZaiM(); }, [&] { dm.CloseZaiE(); },
                                                 [&] { dm.CloseGazo(); }, [&] { dm.CloseEGazo(); }};
        const std::size_t i = &t == &dm.DSetZaiM   ? 0
                              : &t == &dm.DSetZaiE ? 1
                              : &t == &dm.DSetGazo ? 2
                                                   : 3;
        openers[i]();
        ASSERT_TRUE(t.findKey(c.code));
        const Value v = value(t.field(c.field).value());
        t.edit();
        t.field(c.field).setValue(v);
        t.post();
        closers[i]();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<Value> before(c.changes.size());
        for (std::size_t i = 0; i < c.changes.size(); ++i)
            put(c.changes[i], [&](const Value& v) {
                before[i] = v;
                return Value::real(v.toFloat() + 1);
            });
        const std::array<int, 2> flags = breakdownFlagsOpened(file);
        EXPECT_EQ(flags[static_cast<std::size_t>(c.discipline)], 0);
        EXPECT_EQ(flags[static_cast<std::size_t>(1 - c.discipline)], 3);
        const std::string& m = ui.messages.back();
        EXPECT_NE(m.find("内訳の単価が現在の材料データと異なります。"), std::string::npos) << m;
        EXPECT_NE(m.find(std::string("\r\n") + c.line + "\r\n"), std::string::npos) << m;
        EXPECT_EQ(m.find(c.discipline == 1 ? "・機械設備の内訳" : "・電気設備の内訳"),
                  std::string::npos)
            << m;
        EXPECT_NE(m.find("⑥内訳･印刷 で内訳を生成し直して下さい。"), std::string::npos) << m;
        for (std::size_t i = 0; i < c.changes.size(); ++i)
            put(c.changes[i], [&](const Value&) { return before[i]; });
        EXPECT_EQ(breakdownFlagsOpened(file), (std::array<int, 2>{3, 3}));
        EXPECT_EQ(ui.messages.back(), kMsgProjectOpened);
    }
}

// The record of the master and catalogue a breakdown was priced with as the previous build kept
// it: one digest of both tables together (each open), every value but the pictures fed as text.
std::string previousBuildRecord(bool electrical, const Table& master, const Table& catalogue) {
    Sha256 h;
    h.update(electrical ? "electrical;" : "mechanical;");
    for (const Table* t : {&master, &catalogue}) {
        if (t == &catalogue) h.update(";catalogue;");
        const auto rows = t->rowsOnceStored();
        h.update(std::to_string(rows.size()) + ";");
        for (const auto& row : rows) {
            for (std::size_t f = 0; f < row.size(); ++f) {
                const Value& v = row[f];
                if (v.isBlob() || t->fieldDefs()[f].type == FieldType::Blob) continue;
                const char kind = v.isNull()       ? 'n'
                                  : v.isInteger()  ? 'i'
                                  : v.isText()     ? 't'
                                  : v.isCurrency() ? 'c'
                                                   : 'r';
                const std::string text = v.toString();
                h.update(std::string(1, kind) + std::to_string(text.size()) + ":");
                h.update(text);
            }
            h.update("|");
        }
    }
    return h.finishHex();
}

// A breakdown file of an earlier build keeps one digest of its master and catalogue together and no
// record of the rules that made it: it opens out of date for the rules; once either table changed,
// the closing message also says that one of the two changed, since the record cannot tell which.
TEST_F(ProjectIoTest, ABreakdownPricedByThePreviousBuildOpensOutOfDateAfterAChangeOfEither) {
    catalogueCopies();
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    // The breakdown files written again as the previous build wrote them.
    const SaveMark mark = dm.DSetUchiPi.readSaveMark(mechanicalBreakdownPath(file));
    dm.OpenZaiM();
    dm.OpenZaiE();
    dm.OpenGazo(1);
    dm.OpenEGazo(1);
    const SideTable mechanical{kPricedWithSide,
                               {{previousBuildRecord(false, dm.DSetZaiM, dm.DSetGazo)}}};
    const SideTable electrical{kPricedWithSide,
                               {{previousBuildRecord(true, dm.DSetZaiE, dm.DSetEGazo)}}};
    dm.CloseGazo();
    dm.CloseEGazo();
    writeAll(mechanicalBreakdownPath(file),
             dm.DSetUchiPi.encodeFile(mark, {workItemSide(project), mechanical}));
    writeAll(electricalBreakdownPath(file),
             dm.DSetUchiDen.encodeFile(mark, {trunkFeederSide(project), electrical}));
    // That build kept no record of the rules that made them: both open out of date, for that
    // reason alone while the master and catalogue are as they were.
    const std::string unrecorded =
        "作成したプログラムの計算規則の版の記録がないため (以前の版で保存されたファイルです)、"
        "古い内訳として開きました (この版の計算規則で作成した内訳とは異なる可能性があります)";
    EXPECT_EQ(breakdownFlagsOpened(file), (std::array<int, 2>{0, 0}));
    EXPECT_EQ(ui.messages.back(),
              std::string(kMsgProjectOpened) +
                  "\r\n\r\n内訳を作成した計算規則が、このプログラムの計算規則と異なります。"
                  "\r\n・機械設備の内訳: " +
                  unrecorded + "\r\n・電気設備の内訳: " + unrecorded +
                  "\r\n\r\n⑥内訳･印刷 で内訳を生成し直して下さい。");

    // 7111's price in the mechanical catalogue, 98000 → 98001.
    dm.OpenGazo(2);
    ASSERT_TRUE(dm.DSetGazo.findKey(7111));
    dm.DSetGazo.edit();
    dm.DSetGazo.field("Kakaku").setInteger(98001);
    dm.DSetGazo.post();
    dm.CloseGazo();
    EXPECT_EQ(breakdownFlagsOpened(file), (std::array<int, 2>{0, 0}));
    const std::string& m = ui.messages.back();
    EXPECT_NE(
        m.find("\r\n・機械設備の内訳: 保存した後で 【材料ﾃﾞｰﾀ】 の「機械マスタデータ表」か"
               "「機械設備 画像データ」 (単価・価格・歩掛など) が変更されたため、古い内訳として"
               "開きました (保存した時の単価で作成されています。以前の版で保存されたファイル"
               "のため、どちらが変更されたかは分かりません)\r\n"),
        std::string::npos)
        << m;
    EXPECT_EQ(m.find("・電気設備の内訳: 保存した後で"), std::string::npos) << m;
}

// A save keeps whether each breakdown was made for the project as it stood; an open gives each back
// as it was, so that step ⑥ asks again about one that was out of date: one whose question was
// answered No (still shown, not current), one out of date and not yet asked about, one generated
// after its question.
TEST_F(ProjectIoTest, ABreakdownOutOfDateWhenSavedOpensOutOfDate) {
    const fs::path file = dir / "Est" / "tower.qvt";
    const struct Case {
        const char* what;
        std::function<void(Project&)> before;  // what happened to the electrical breakdown
        bool current;
    } cases[] = {
        {"generated", [](Project&) {}, true},
        {"found out of date and kept by a No to step ⑥'s question",
         [this](Project& p) {
             p.UchiDenFlag = 0;  // a value it was made from changed
             RegenerateQuestion question(p, dm);
             question.PaintFlg = 2;
             ui.answers = {Answer::No};
             EXPECT_FALSE(question.AskRegenerate(Discipline::Electrical, ui));
             EXPECT_EQ(p.UchiDenFlag, 3);
         },
         false},
        {"out of date, not yet asked about", [](Project& p) { p.UchiDenFlag = 0; }, false},
        {"asked about, then generated",
         [this](Project& p) {
             p.UchiDenFlag = 0;
             RegenerateQuestion question(p, dm);
             question.PaintFlg = 2;
             ui.answers = {Answer::Yes};
             EXPECT_TRUE(question.AskRegenerate(Discipline::Electrical, ui));
             p.breakdownMade(1);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project saved = project;
        c.before(saved);
        ASSERT_TRUE(saveProject(saved, dm, ui, file));
        Project current;
        current.resetGlobalsAndRecords();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        EXPECT_EQ(ui.messages.back(), kMsgProjectOpened);
        EXPECT_EQ(firstMei(dm.DSetUchiDen), "電気の内訳");  // taken, whatever its state
        EXPECT_TRUE(current.breakdownCurrent(0));
        EXPECT_EQ(current.breakdownCurrent(1), c.current);
        // Step ⑥ asks about the one out of date, and only about it.
        RegenerateQuestion question(current, dm);
        question.PaintFlg = 2;
        ui.questions.clear();
        ui.answers = {Answer::No, Answer::No};
        EXPECT_FALSE(question.AskRegenerate(Discipline::Mechanical, ui));
        EXPECT_FALSE(question.AskRegenerate(Discipline::Electrical, ui));
        EXPECT_EQ(ui.questions.size(), c.current ? 0u : 1u);
        if (!c.current) {
            EXPECT_EQ(ui.questions.front(),
                      RegenerateQuestion::questionText(Discipline::Electrical));
        }
    }
}

// A new project saved before step ② was ever left (the automatic setting never ran) opens as it
// was saved: not set up, its floor table the one the program made. Leaving step ① makes the floor
// table again without a question, and leaving step ② runs the automatic setting, as for a new
// project. One saved set up opens set up: leaving ② runs nothing.
TEST_F(ProjectIoTest, AProjectSavedBeforeItsSettingRanRunsItWhenStep2IsLeft) {
    const fs::path file = dir / "Est" / "new.qvt";
    Project fresh;
    ASSERT_TRUE(InitJutaku(fresh, dm, ui));
    ASSERT_EQ(fresh.StageFlg[3], 0);
    dm.DSetUchiPi.emptyTable();
    dm.DSetUchiDen.emptyTable();
    ASSERT_TRUE(saveProject(fresh, dm, ui, file));
    const fs::path setUp = dir / "Est" / "setup.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, setUp));

    Project current = project;
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    for (int stage : {1, 2, 3, 5}) EXPECT_EQ(current.StageFlg[static_cast<std::size_t>(stage)], 0);
    EXPECT_FALSE(current.breakdownCurrent(0));
    EXPECT_FALSE(current.breakdownCurrent(1));
    ASSERT_TRUE(current.FloorTableMade);
    EXPECT_FALSE(floorTableTyped(current));
    ui.questions.clear();
    Tab1_BukenExit(current, ui);
    EXPECT_TRUE(ui.questions.empty());  // the table is the program's: no question
    EXPECT_EQ(current.StageFlg[1], 1);
    const MensekiExitResult left =
        Tab2_MensekiExit(current, floorStepShown(current), zaiMLookup(dm), ui);
    EXPECT_TRUE(left.chainRan);
    EXPECT_FALSE(left.chainFailed);
    EXPECT_EQ(current.StageFlg[3], 1);
    EXPECT_GT(current.KyuhaiRec.Ninzu, 0);  // step ③'s figures are set

    ASSERT_EQ(openProject(current, dm, ui, setUp, callbacks()), OpenOutcome::Opened);
    for (int stage : {1, 2, 3, 5}) EXPECT_EQ(current.StageFlg[static_cast<std::size_t>(stage)], 1);
    EXPECT_FALSE(current.FloorTableMade);  // typed, as far as the file tells
    EXPECT_FALSE(Tab2_MensekiExit(current, floorStepShown(current), zaiMLookup(dm), ui).chainRan);
}

// What the automatic setting was made from is kept with the save: a project saved while a value
// the setting reads differs opens with the setting due, and that value typed back makes it current
// again. A file of an earlier build keeps no record: a setting it saved current is made from what
// it reads as opened.
TEST_F(ProjectIoTest, TheSettingsRecordTravelsWithTheSave) {
    const fs::path file = dir / "Est" / "record.qvt";
    for (const bool earlierBuild : {false, true}) {
        SCOPED_TRACE(earlierBuild ? "a file of an earlier build" : "a file of this build");
        Project saved = project;
        saved.SettingMadeFrom.reset();
        if (!earlierBuild) {
            settingMade(saved);
            ASSERT_TRUE(outlineFieldTyped(saved, OutlineField::Et_sikiMen, "4321").valid);
            ASSERT_FALSE(settingCurrent(saved));
        }
        ASSERT_TRUE(saveProject(saved, dm, ui, file));
        const std::string bytes = readAll(file);
        EXPECT_EQ(bytes.find("setting_made_from=") != std::string::npos, !earlierBuild);
        EXPECT_NE(bytes.find(earlierBuild ? "stages=1111;" : "stages=1100;"), std::string::npos);

        Project current;
        current.resetGlobalsAndRecords();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        EXPECT_EQ(settingCurrent(current), earlierBuild);
        EXPECT_EQ(current.StageFlg[3], earlierBuild ? 1 : 0);
        ASSERT_TRUE(current.SettingMadeFrom);
        const std::string back = outlineFieldText(project.outline, OutlineField::Et_sikiMen);
        const std::string other = earlierBuild ? "4321" : back;
        ASSERT_TRUE(outlineFieldTyped(current, OutlineField::Et_sikiMen, other).valid);
        EXPECT_EQ(settingCurrent(current), !earlierBuild);
        ASSERT_TRUE(
            outlineFieldTyped(current, OutlineField::Et_sikiMen, earlierBuild ? back : "4321")
                .valid);
        EXPECT_EQ(settingCurrent(current), earlierBuild);
    }
}

// The values of step ① the user typed that a rule replaced travel with the save: after the open,
// the cause typed back gives them back, and the record is work a save keeps, read by no rule. A
// record no change of step ① makes (its cause a field of no number) is damage of the saved state:
// the values open as saved, without the record, and the closing message says so.
TEST_F(ProjectIoTest, TheValuesARuleReplacedTravelWithTheSave) {
    const fs::path file = dir / "Est" / "replaced.qvt";
    Project saved = project;
    for (const auto& [field, text] : {std::pair{OutlineField::Et_Ukai, "10"},
                                      {OutlineField::Et_ChoHen, "44"},
                                      {OutlineField::Et_noki, "31"},
                                      {OutlineField::Et_Ukai, "11"}})
        ASSERT_TRUE(outlineFieldTyped(saved, field, text).valid);
    ASSERT_FALSE(saved.OutlineReplaced.empty());
    const OutlineReplacement last = saved.OutlineReplaced.back();
    const std::vector<OutlineReplacement::Part> typed = {
        {OutlineField::Et_ChoHen, 44, leadingInt(saved.outline.Et_ChoHen)},
        {OutlineField::Et_noki, 31, 33}};
    ASSERT_EQ(last.parts, typed);
    ASSERT_TRUE(saveProject(saved, dm, ui, file));

    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(current.OutlineReplaced, saved.OutlineReplaced);
    EXPECT_EQ(outlineValuesTypedBack(current, OutlineField::Et_Ukai, "10"), typed);
    // Work a save keeps, which no rule reads: neither the automatic setting nor a breakdown is
    // out of date for it.
    const SavedWork opened = savedWorkOf(current, dm);
    const std::string setting = settingReads(current);
    const std::string reads[] = {breakdownReads(current, dm, 0), breakdownReads(current, dm, 1)};
    current.OutlineReplaced.clear();
    EXPECT_NE(savedWorkOf(current, dm), opened);
    EXPECT_EQ(settingReads(current), setting);
    for (int d = 0; d < 2; ++d) EXPECT_EQ(breakdownReads(current, dm, d), reads[d]);

    std::string bytes = readAll(file);
    const std::size_t at = bytes.find("outline_replaced=1.10.11.");
    ASSERT_NE(at, std::string::npos);
    bytes[at + std::string("outline_replaced=").size()] = '9';
    writeAll(file, bytes);
    ui.messages.clear();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_TRUE(current.OutlineReplaced.empty());
    EXPECT_EQ(current.outline.Et_ChoHen, saved.outline.Et_ChoHen);
    EXPECT_EQ(current.outline.Et_noki, "33");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find(kMsgSavedStateUnreadable), std::string::npos) << ui.messages[0];
}

// Whose each derived value of step ① is comes with the open. A file of this build keeps the rules'
// proposals: values it kept none for are the rules'. A file of the build that kept flags of typed
// values takes a flagged value that is not what the rules give from the file's own values as the
// user's, a flagged value that is (the eaves, 27 on nine storeys) and each value not flagged as the
// rules'; a file of a build before either, or with no saved state, takes every value that is not
// what the rules give as the user's. The sample holds a long side of 35 (the rules: 31), a short
// side of 14 (12), eaves of 27 (27) and 2 lifts (1); ten storeys then replace the long side, the
// eaves and the lifts, saying only the user's.
TEST_F(ProjectIoTest, WhoseEachDerivedValueOfStepOneIsComesWithTheOpen) {
    const fs::path file = dir / "Est" / "typed.qvt";
    using Part = OutlineReplacement::Part;
    const Part longSide{OutlineField::Et_ChoHen, 35, 28};
    const Part lifts{OutlineField::Et_EVsu, 2, 1};
    enum class Saved { ThisBuild, TypedFlags, EarlierBuild, NoState };
    const struct {
        const char* what;
        Saved saved;
        std::vector<Part> replaced;
    } cases[] = {
        {"this build", Saved::ThisBuild, {}},
        {"flags of the long side and the eaves", Saved::TypedFlags, {longSide}},
        {"a build before the flags", Saved::EarlierBuild, {longSide, lifts}},
        {"no saved state", Saved::NoState, {longSide, lifts}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SavedState state = savedStateOf(project);
        if (c.saved == Saved::TypedFlags) state.outlineTyped = std::array{true, false, true, false};
        if (c.saved == Saved::EarlierBuild) {
            state.rulesEdition.reset();
            state.outlineTyped.reset();
        }
        writeAll(file, c.saved == Saved::NoState
                           ? encodeProjectFile(project)
                           : encodeProjectFile(project, "0123456789abcdef", state));
        Project current;
        current.resetGlobalsAndRecords();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        ASSERT_EQ(current.outline.Et_ChoHen, "35");
        const FieldExit r = outlineFieldTyped(current, OutlineField::Et_Ukai, "10");
        ASSERT_TRUE(r.valid);
        EXPECT_EQ(current.outline.Et_ChoHen, "28");
        EXPECT_EQ(current.outline.Et_noki, "30");
        EXPECT_EQ(current.outline.Et_EVsu, "1");
        EXPECT_EQ(r.replacement ? r.replacement->parts : std::vector<Part>{}, c.replaced);
        // The storeys typed back give the user's values back.
        const std::vector<Part> back = outlineValuesTypedBack(current, OutlineField::Et_Ukai, "9");
        EXPECT_EQ(back, c.replaced);
        // Saved again and opened, as it stands.
        ASSERT_TRUE(saveProject(current, dm, ui, file));
        EXPECT_EQ(readAll(file).find("outline_typed="), std::string::npos);
        Project again;
        again.resetGlobalsAndRecords();
        ASSERT_EQ(openProject(again, dm, ui, file, callbacks()), OpenOutcome::Opened);
        for (const OutlineField f : kDerivedOutlineFields)
            EXPECT_EQ(outlineValueIsUsers(again, f), outlineValueIsUsers(current, f));
        EXPECT_EQ(outlineValuesTypedBack(again, OutlineField::Et_Ukai, "9"), back);
    }
}

// The save's state follows the save's id in item 4, where no earlier build reads. One that cannot
// be read (a byte of the state changed, or of the tag before it) refuses nothing: the project's
// values open as saved, with the automatic setting due (leaving step ② runs it) and neither
// breakdown current, and the closing message says so, once. It is not taken for an earlier build's
// file, which opens set up.
TEST_F(ProjectIoTest, ASavedStateThatCannotBeReadOpensWithTheSettingDue) {
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const std::string bytes = readAll(file);
    const std::size_t at = bytes.find("stages=1111;");
    ASSERT_NE(at, std::string::npos);
    const std::string saved = encodeProjectFile(project);
    const struct {
        const char* what;
        std::size_t byte;
        char to;
    } cases[] = {
        {"a flag of the state", at + 7, '2'},
        {"the 0 byte between the id and the state", at - 1, 'x'},
        {"a digit of the id", at - 2, 'g'},
        {"the 0 byte that ends the state", bytes.find('\0', at), '1'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = bytes;
        damaged[c.byte] = c.to;
        writeAll(file, damaged);
        Project current;
        current.resetGlobalsAndRecords();
        ui.messages.clear();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        EXPECT_EQ(encodeProjectFile(current), saved);
        EXPECT_EQ(current.StageFlg[1], 1);
        EXPECT_EQ(current.StageFlg[2], 1);
        EXPECT_EQ(current.StageFlg[3], 0);
        EXPECT_EQ(current.StageFlg[5], 0);
        EXPECT_FALSE(current.FloorTableMade);
        EXPECT_FALSE(current.breakdownCurrent(0));
        EXPECT_FALSE(current.breakdownCurrent(1));
        EXPECT_EQ(current.UchiPiFlag, 0);
        EXPECT_EQ(current.UchiDenFlag, 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string& m = ui.messages[0];
        const std::size_t said = m.find(kMsgSavedStateUnreadable);
        ASSERT_NE(said, std::string::npos) << m;
        EXPECT_EQ(m.find(kMsgSavedStateUnreadable, said + 1), std::string::npos) << m;
        // The project file no longer matches its breakdown files: both are emptied, and nothing
        // in the message says otherwise.
        for (const char* name : {"機械設備の内訳", "電気設備の内訳"}) {
            const std::size_t line = m.find(std::string("・") + name);
            ASSERT_NE(line, std::string::npos) << m;
            EXPECT_NE(m.substr(line, m.find("\r\n", line) - line).find("空にしました"),
                      std::string::npos)
                << m;
        }
        EXPECT_EQ(dm.DSetUchiPi.recordCount(), 0);
        EXPECT_EQ(dm.DSetUchiDen.recordCount(), 0);
        EXPECT_EQ(m.find("古い"), std::string::npos) << m;
        EXPECT_NE(m.find("自動設定を実行して ③～⑤ の値を置き換えるかどうかを尋ねます"),
                  std::string::npos)
            << m;
    }
}

// After an open whose saved state could not be read, what steps ③ to ⑤ hold is the file's (here
// a count of persons typed as 777 where the setting proposes another): leaving step ② asks before
// the automatic setting replaces it. No keeps it and asks no more; Yes proposes anew. A save made
// before step ② was left keeps the question for the next open.
TEST_F(ProjectIoTest, LeavingStep2AfterADamagedStateAsksBeforeReplacingTheFilesValues) {
    Project proposed = project;
    proposed.StageFlg[3] = 0;
    ASSERT_TRUE(Tab2_MensekiExit(proposed, floorStepShown(proposed), zaiMLookup(dm), ui).chainRan);
    const int proposal = proposed.KyuhaiRec.Ninzu;
    ASSERT_NE(proposal, 777);

    const fs::path file = dir / "Est" / "tower.qvt";
    project.KyuhaiRec.Ninzu = 777;
    // A dwelling type's count that the floor totals do not give (a file edited by hand): No keeps
    // the file's values but derives the count from the floor totals again.
    GridData& types = project.MutiMOGrid31;
    int typeRow = types.fixedRows();
    while (typeRow < types.rowCount() && housingTypeColumn(types.cell(0, typeRow)) < 0) ++typeRow;
    ASSERT_LT(typeRow, types.rowCount());
    const int type = housingTypeColumn(types.cell(0, typeRow));
    const std::string typeCount =
        std::to_string(project.SuryoTbl[SuryoYotoSu][static_cast<std::size_t>(type)]);
    types.setCell(1, typeRow, "400");
    ASSERT_NE(typeCount, "400");
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    std::string bytes = readAll(file);
    const std::size_t at = bytes.find("stages=1111;");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 7] = '2';
    writeAll(file, bytes);
    const fs::path savedAgain = dir / "Est" / "again.qvt";

    const struct {
        const char* what;
        bool saveFirst;  // saved and opened again before step ② is left
        Answer answer;
        int persons;
    } cases[] = {
        {"No", false, Answer::No, 777},
        {"Yes", false, Answer::Yes, proposal},
        {"No, after a save", true, Answer::No, 777},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Project current;
        current.resetGlobalsAndRecords();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        if (c.saveFirst) {
            ASSERT_TRUE(saveProject(current, dm, ui, savedAgain));
            Project reopened;
            reopened.resetGlobalsAndRecords();
            ASSERT_EQ(openProject(reopened, dm, ui, savedAgain, callbacks()), OpenOutcome::Opened);
            current = std::move(reopened);
        }
        EXPECT_EQ(current.KyuhaiRec.Ninzu, 777);
        ui.questions.clear();
        ui.answers = {c.answer};
        const MensekiExitResult left =
            Tab2_MensekiExit(current, floorStepShown(current), zaiMLookup(dm), ui);
        EXPECT_EQ(ui.questions, std::vector<std::string>{kReplaceSettingsQuestion});
        EXPECT_EQ(left.chainRan, c.answer == Answer::Yes);
        EXPECT_EQ(current.KyuhaiRec.Ninzu, c.persons);
        // Yes writes the setting's list anew.
        if (c.answer == Answer::No) {
            EXPECT_EQ(current.MutiMOGrid31.cell(1, typeRow), typeCount);
        }
        EXPECT_EQ(current.StageFlg[3], 1);
        EXPECT_EQ(current.StageFlg[5], 1);
        // Left again: set up, nothing is asked or run.
        ui.questions.clear();
        EXPECT_FALSE(
            Tab2_MensekiExit(current, floorStepShown(current), zaiMLookup(dm), ui).chainRan);
        EXPECT_TRUE(ui.questions.empty());
        EXPECT_EQ(current.KyuhaiRec.Ninzu, c.persons);
    }
}

// Values of steps ③ to ⑤ kept over the setting (いいえ) are the user's until a setting replaces
// them: the next setting asks again, after a save and an open too; はい replaces them, and the
// setting after asks nothing. A file of the previous build that kept such values (its state naming
// them by a digest no values give) opens the same.
TEST_F(ProjectIoTest, ValuesKeptOverTheSettingAreAskedAboutAgainAfterASave) {
    const fs::path file = dir / "Est" / "kept.qvt";
    // Step ② left while the setting is due (made from other values of steps ① and ②): whether
    // the question of the file's values was asked.
    // (The question of values changed since the proposals on a project no file holds.)
    const auto asked = [&](Project& p, Answer answer,
                           const char* question = kReplaceSettingsQuestion) {
        p.SettingMadeFrom = std::string(32, 'f');
        p.StageFlg[3] = p.StageFlg[5] = 0;
        ui.questions.clear();
        ui.answers = {answer};
        Tab2_MensekiExit(p, floorStepShown(p), zaiMLookup(dm), ui);
        return ui.questions == std::vector<std::string>{question};
    };
    const auto opened = [&] {
        Project p;
        p.resetGlobalsAndRecords();
        EXPECT_EQ(openProject(p, dm, ui, file, callbacks()), OpenOutcome::Opened);
        return p;
    };
    // What the setting makes of the project's steps ① and ② as they stand.
    const auto proposedNow = [&](const Project& p) {
        const std::string* proposal = p.proposals.proposalFor(kProposedSettingValues);
        return proposal && settingValuesProposed(p, zaiMLookup(dm)) == *proposal;
    };
    // The values of a file with no record of the setting's (a count of persons typed on ③ that
    // the setting does not make), kept: the proposal they get is the setting's for the file's own
    // steps ① and ②.
    project.KyuhaiRec.Ninzu = 777;
    project.proposals.propose(kProposedSettingValues,
                              *settingValuesProposed(project, zaiMLookup(dm)));
    EXPECT_TRUE(asked(project, Answer::No, kReplaceChangedSettingsQuestion));
    EXPECT_TRUE(settingValuesChanged(project));
    EXPECT_TRUE(proposedNow(project));
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    Project current = opened();
    EXPECT_TRUE(settingValuesChanged(current));
    EXPECT_TRUE(asked(current, Answer::No));
    EXPECT_TRUE(asked(current, Answer::Yes));
    EXPECT_FALSE(settingValuesChanged(current));
    EXPECT_FALSE(asked(current, Answer::Yes));

    // The previous build's state for kept values.
    SavedState previous = savedStateOf(project);
    if (previous.proposals) previous.proposals->forget(kProposedSettingValues);
    previous.settingKept = false;
    previous.settingMade = std::string(32, '0');
    writeAll(file, encodeProjectFile(project, "0123456789abcdef", previous));
    current = opened();
    EXPECT_TRUE(settingValuesChanged(current));
    EXPECT_TRUE(proposedNow(current));
    EXPECT_TRUE(asked(current, Answer::No));
}

// A file whose values of steps ③ to ⑤ are the user's by its own word and kept no proposal for them
// (a saved state that cannot be read; the previous build's record of values kept over the setting,
// or of values as a file held them with the setting due) gets the setting's proposal for its own
// steps ① and ② at the open: leaving step ② asks before the setting replaces values that differ
// from it (a count of persons typed as 777), and runs it without a question on values it makes
// itself. The closing message of a state that cannot be read says which of the two comes.
TEST_F(ProjectIoTest, AFileWhoseValuesAreTheUsersByItsOwnWordAsksOnlyWhereTheyDiffer) {
    const fs::path file = dir / "Est" / "own.qvt";
    Project rules = project;
    rules.StageFlg[3] = 0;
    ASSERT_TRUE(Tab2_MensekiExit(rules, floorStepShown(rules), zaiMLookup(dm), ui).chainRan);
    ASSERT_NE(rules.KyuhaiRec.Ninzu, 777);
    enum class Word { Unreadable, Kept, FromFile };
    for (const Word word : {Word::Unreadable, Word::Kept, Word::FromFile})
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(word == Word::Unreadable ? "unreadable"
                                     : word == Word::Kept     ? "settingkept=1"
                                                              : "settingsfromfile=1") +
                         (typed ? ", 777 typed" : ", the rules' values"));
            Project saved = rules;
            if (typed) saved.KyuhaiRec.Ninzu = 777;
            ASSERT_TRUE(saveProject(saved, dm, ui, file));
            if (word == Word::Unreadable) {
                std::string bytes = readAll(file);
                const std::size_t at = bytes.find("stages=1111;");
                ASSERT_NE(at, std::string::npos);
                bytes[at + 7] = '2';
                writeAll(file, bytes);
            } else {
                SavedState previous = savedStateOf(saved);
                ASSERT_TRUE(previous.proposals);
                previous.proposals->forget(kProposedSettingValues);
                if (word == Word::Kept)
                    previous.settingKept = true;
                else {
                    previous.settingsFromFile = true;
                    previous.stages[2] = previous.stages[3] = false;
                }
                writeAll(file, encodeProjectFile(saved, "0123456789abcdef", previous));
            }
            Project current;
            current.resetGlobalsAndRecords();
            ui.messages.clear();
            ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
            EXPECT_EQ(settingValuesChanged(current), typed);
            if (word == Word::Unreadable) {
                ASSERT_EQ(ui.messages.size(), 1u);
                EXPECT_NE(ui.messages[0].find(std::string(kMsgSavedStateUnreadable) +
                                              (typed ? kMsgSettingAskedAfterUnreadable
                                                     : kMsgSettingRunAfterUnreadable)),
                          std::string::npos)
                    << ui.messages[0];
            }
            // Step ② left with the setting due.
            current.SettingMadeFrom = std::string(32, 'f');
            current.StageFlg[3] = current.StageFlg[5] = 0;
            ui.questions.clear();
            ui.answers = {Answer::No};
            Tab2_MensekiExit(current, floorStepShown(current), zaiMLookup(dm), ui);
            EXPECT_EQ(ui.questions, typed ? std::vector<std::string>{kReplaceSettingsQuestion}
                                          : std::vector<std::string>{});
            EXPECT_EQ(current.KyuhaiRec.Ninzu, saved.KyuhaiRec.Ninzu);
        }
}

// Two programs on one project file: the second to open it is asked first (No leaves its project as
// it was), and a save over the file another program saved since this one opened or last saved it
// is asked about first: No leaves the other's save, Yes replaces it. A save over the file as it was
// is not asked about. Once the first has closed the file (a new project), a third open is still
// asked about while the second has it open; once every program has closed it, nothing is asked.
TEST_F(ProjectIoTest, TwoProgramsOnOneProjectFileAreAskedBeforeOneReplacesTheOther) {
    const fs::path file = dir / "Est" / "tower.qvt";
    HeldProjectFile first;
    HeldProjectFile second;
    project.outline.Et_Bkn = "FIRST";
    ASSERT_TRUE(first.save(project, dm, ui, file));
    EXPECT_TRUE(first.locked());

    Project other;
    other.resetGlobalsAndRecords();
    other.outline.Et_Bkn = "OTHER";
    ui.questions.clear();
    ui.answers = {Answer::No};
    EXPECT_EQ(second.open(other, dm, ui, file, callbacks()), OpenOutcome::Abandoned);
    EXPECT_EQ(ui.questions, std::vector<std::string>{askedWhetherToOpen(file)});
    EXPECT_EQ(other.outline.Et_Bkn, "OTHER");
    ui.answers = {Answer::Yes};
    ASSERT_EQ(second.open(other, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(other.outline.Et_Bkn, "FIRST");
    EXPECT_TRUE(second.locked());

    ui.questions.clear();
    other.outline.Et_Bkn = "USER2";
    ASSERT_TRUE(second.save(other, dm, ui, file));
    EXPECT_TRUE(ui.questions.empty());
    const auto savedName = [&] {
        Project read;
        read.resetGlobalsAndRecords();
        HeldProjectFile reader;
        ui.answers = {Answer::Yes};
        EXPECT_EQ(reader.open(read, dm, ui, file, callbacks()), OpenOutcome::Opened);
        return read.outline.Et_Bkn;
    };

    project.outline.Et_Bkn = "USER1";
    ui.questions.clear();
    ui.answers = {Answer::No};
    EXPECT_FALSE(first.save(project, dm, ui, file));
    EXPECT_EQ(ui.questions, std::vector<std::string>{changedSinceQuestion(file, true)});
    EXPECT_EQ(savedName(), "USER2");
    ui.questions.clear();
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(first.save(project, dm, ui, file));
    EXPECT_EQ(ui.questions, std::vector<std::string>{changedSinceQuestion(file, true)});
    EXPECT_EQ(savedName(), "USER1");
    // Saved again over its own save: nothing asked.
    ui.questions.clear();
    EXPECT_TRUE(first.save(project, dm, ui, file));
    EXPECT_TRUE(ui.questions.empty());

    // The second program saved over by the first is asked in turn, since its open.
    ui.questions.clear();
    ui.answers = {Answer::No};
    EXPECT_FALSE(second.save(other, dm, ui, file));
    EXPECT_EQ(ui.questions, std::vector<std::string>{changedSinceQuestion(file, true)});

    // Closed by the first (a new project): the second still has it open, so the lock file stays
    // and the next open is asked about.
    const fs::path lock = projectLockFile(fs::weakly_canonical(file));
    first.release();
    EXPECT_TRUE(fs::exists(lock));
    ui.questions.clear();
    ui.answers = {Answer::Yes};
    HeldProjectFile third;
    ASSERT_EQ(third.open(other, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(ui.questions, std::vector<std::string>{askedWhetherToOpen(file)});
    EXPECT_TRUE(third.locked());
    // Closed by every program: the lock file goes, and the next open asks nothing.
    second.release();
    third.release();
    EXPECT_FALSE(fs::exists(lock));
    ui.questions.clear();
    HeldProjectFile fourth;
    ASSERT_EQ(fourth.open(other, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(fourth.locked());
}

// A project's lock file is never followed: a link planted in its place (another user of the shared
// folder links it to a private file of this user) leaves that file as it was, and the open says
// that the project cannot be locked, so that the user knows another program will not be told. No
// question is asked, and the file opens. A save as onto a project whose lock cannot be had says so
// before anything is written, as a question whose default keeps the file there: No writes nothing,
// Yes saves.
TEST_F(ProjectIoTest, AnOpenWhereTheProjectCannotBeLockedSaysSo) {
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const fs::path secret = dir / "secret";
    writeAll(secret, "mine alone");
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    ASSERT_EQ(::chmod((dir / "Est").c_str(), 02775), 0);
    const fs::path lock = projectLockFile(fs::weakly_canonical(file));
    fs::create_symlink(secret, lock);

    Project current;
    current.resetGlobalsAndRecords();
    HeldProjectFile held;
    ui.questions.clear();
    ui.messages.clear();
    ASSERT_EQ(held.open(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(
        ui.messages,
        (std::vector<std::string>{
            toldNotLocked(file, lock,
                          "ロックファイルの名前が、他のファイルへのリンク、又はファイルでないもの "
                          "(フォルダ、パイプなど) です"),
            kMsgProjectOpened}));
    EXPECT_FALSE(held.locked());
    struct stat st {};
    ASSERT_EQ(::stat(secret.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_TRUE(fs::is_symlink(lock));
    held.release();
    EXPECT_TRUE(fs::is_symlink(lock));

    const fs::path other = dir / "Est" / "b.qvt";
    project.outline.Et_Bkn = "THERE";
    ASSERT_TRUE(saveProject(project, dm, ui, other));
    const std::string there = readAll(other);
    const fs::path otherLock = projectLockFile(fs::weakly_canonical(other));
    fs::create_directory(otherLock);
    const std::string question =
        "次の物件ファイルを、開いていることが別の Ravelo LT に分かるようにロックできませんでした。"
        "\r\n    " +
        other.string() + "\r\n    " + otherLock.string() +
        "\r\n    (ロックファイルの名前が、他のファイルへのリンク、又はファイルでないもの "
        "(フォルダ、"
        "パイプなど) です)\r\n\r\n別の Ravelo LT (別のユーザーのものも) "
        "がこの物件ファイルを開いても"
        "分からず、一方が保存した内容を他方の保存が置き換えることがあります。この物件ファイルを"
        "開いている Ravelo LT が他にないことを確かめてお使い下さい。\r\n\r\nこのまま保存しますか？";
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        ui.messages.clear();
        ui.questions.clear();
        ui.questionButtons.clear();
        ui.answers = {answer};
        EXPECT_EQ(held.save(current, dm, ui, other), answer == Answer::Yes);
        EXPECT_EQ(ui.questions, std::vector<std::string>{question});
        EXPECT_EQ(ui.questionButtons, std::vector<Buttons>{Buttons::YesNoDefaultNo});
        if (answer == Answer::No) {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(readAll(other), there);
        } else {
            EXPECT_EQ(ui.messages, std::vector<std::string>{kMsgProjectSaved});
            EXPECT_NE(readAll(other), there);
        }
    }
    EXPECT_FALSE(held.locked());
    EXPECT_TRUE(fs::is_directory(otherLock));
}

// The questions and the message, word for word.
TEST_F(ProjectIoTest, TheQuestionsOfTwoProgramsOnOneFileSayWhatHappened) {
    const fs::path file = dir / "Est" / "tower.qvt";
    EXPECT_EQ(openElsewhereQuestion(file),
              "次の物件ファイルは、別の Ravelo LT で開かれています。\r\n    " + file.string() +
                  "\r\n\r\n両方で編集すると、一方が保存した内容を他方の保存が置き換えることが"
                  "あります。\r\n\r\nこのまま開きますか？");
    EXPECT_EQ(saveOverElsewhereQuestion(file),
              "次の物件ファイルは、別の Ravelo LT で開かれています。\r\n    " + file.string() +
                  "\r\n\r\n置き換えると、このファイルに保存された内容は失われます。"
                  "\r\n\r\n置き換えますか？");
    EXPECT_EQ(changedDuringSaveQuestion(file),
              "次の物件ファイルは、この保存を始めた後に、他で保存 (変更) されています。\r\n    " +
                  file.string() +
                  "\r\n\r\n置き換えると、他で保存された内容は失われます。\r\n\r\n"
                  "置き換えますか？");
    const fs::path lock = dir / "Est" / ".tower.qvt.lock";
    EXPECT_EQ(noProjectLockMessage(file, lock, "理由"),
              "次の物件ファイルを、開いていることが別の Ravelo LT に分かるようにロックできません"
              "でした。\r\n    " +
                  file.string() + "\r\n    " + lock.string() +
                  "\r\n    (理由)\r\n\r\n別の Ravelo LT (別のユーザーのものも) がこの物件"
                  "ファイルを開いても分からず、一方が保存した内容を他方の保存が置き換えることが"
                  "あります。この物件ファイルを開いている Ravelo LT が他にないことを確かめてお使い"
                  "下さい。");
    for (const auto& [sinceSave, since] :
         {std::pair<bool, const char*>{true, "保存した後に"}, {false, "開いた後に"}})
        EXPECT_EQ(changedSinceQuestion(file, sinceSave),
                  std::string("次の物件ファイルは、この Ravelo LT で") + since +
                      "、他で保存 (変更) されています。\r\n    " + file.string() +
                      "\r\n\r\n置き換えると、他で保存された内容は失われます。\r\n\r\n"
                      "置き換えますか？");
}

// A save that stops after the project file was put in place (a breakdown file cannot be renamed)
// puts back the file it replaced, which stays the one this program saved: the next save asks
// nothing about it. A save under a new name that stops so leaves no file of that name, and the file
// held stays held; one that cannot take its new project file back holds that file. An open that
// fails leaves the file held as it was and makes no folder.
TEST_F(ProjectIoTest, AProjectFileThisProgramSavedStaysItsOwnWhenTheSaveStopsAfterIt) {
    const fs::path file = dir / "Est" / "tower.qvt";
    HeldProjectFile held;
    ASSERT_TRUE(held.save(project, dm, ui, file));
    project.outline.Et_Bkn = "AGAIN";
    {
        FaultAt fault;
        fault.failTarget = "towerDL.cds";
        fault.failStep = FileStep::Rename;
        EXPECT_FALSE(held.save(project, dm, ui, file));
    }
    ui.questions.clear();
    ui.answers = {Answer::No};
    EXPECT_TRUE(held.save(project, dm, ui, file));
    EXPECT_EQ(ui.questions, std::vector<std::string>{});

    // A save under a new name whose last rename fails puts nothing there: the file held stays.
    const fs::path other = dir / "Est" / "b.qvt";
    {
        FaultAt fault;
        fault.failTarget = "bDL.cds";
        fault.failStep = FileStep::Rename;
        EXPECT_FALSE(held.save(project, dm, ui, other));
    }
    EXPECT_FALSE(fs::exists(other));
    EXPECT_EQ(held.file(), fs::weakly_canonical(file));
    EXPECT_TRUE(held.locked());
    // One whose new project file cannot be taken back again holds it.
    {
        FailingSteps failing(FileStep::Rename, {{"bDL.cds", 1}, {"b.qvt", 2}});
        EXPECT_FALSE(held.save(project, dm, ui, other));
    }
    ASSERT_TRUE(fs::exists(other));
    EXPECT_EQ(held.file(), fs::weakly_canonical(other));
    EXPECT_TRUE(held.locked());
    EXPECT_FALSE(fs::exists(projectLockFile(fs::weakly_canonical(file))));

    const fs::path missing = dir / "no" / "such" / "x.qvt";
    EXPECT_EQ(held.open(project, dm, ui, missing, callbacks()), OpenOutcome::Failed);
    EXPECT_FALSE(fs::exists(dir / "no"));
    EXPECT_EQ(held.file(), fs::weakly_canonical(other));
    EXPECT_TRUE(held.locked());
}

// A program killed while it has a project file open leaves its lock file, but no hindrance: the
// next open asks nothing and takes the lock.
TEST_F(ProjectIoTest, AProgramKilledWithAProjectFileOpenLeavesNoHindrance) {
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(ready[0]);
        FileLock lock(projectLockFile(fs::weakly_canonical(file)), FileLock::Kind::Shared);
        const char said = lock.held() ? 'h' : 'x';
        if (::write(ready[1], &said, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(said, 'h');
    Project current;
    current.resetGlobalsAndRecords();
    HeldProjectFile opening;
    ui.answers = {Answer::No};
    EXPECT_EQ(opening.open(current, dm, ui, file, callbacks()), OpenOutcome::Abandoned);
    EXPECT_EQ(ui.questions, std::vector<std::string>{askedWhetherToOpen(file)});

    ASSERT_EQ(::kill(holder, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(fs::exists(projectLockFile(fs::weakly_canonical(file))));
    ui.questions.clear();
    EXPECT_EQ(opening.open(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(opening.locked());
}

namespace {

// A user interface that records as RecordingUserInterface does, and lets another program act while
// the next message is shown (the user has not closed it yet).
class ActingWhileShown : public RecordingUserInterface {
  public:
    std::function<void()> whileShown;  // runs once, while the next message is shown

    void showMessage(const std::string& text) override {
        RecordingUserInterface::showMessage(text);
        if (const auto meanwhile = std::exchange(whileShown, nullptr)) meanwhile();
    }
};

std::string nameSavedIn(const fs::path& file, TDM1& dm) {
    Project read;
    read.resetGlobalsAndRecords();
    RecordingUserInterface quiet;
    EXPECT_EQ(openProject(read, dm, quiet, file, {}), OpenOutcome::Opened);
    return read.outline.Et_Bkn;
}

}  // namespace

// A and B have one project file open. While the message of A's save is still open, B saves 「B1」
// over it (asked, as A saved it since B opened it, and answering Yes): A's next save asks before it
// replaces B's save, whose default keeps it. A's save holds the file as it put it in place, not as
// it is once its message is closed.
TEST_F(ProjectIoTest, ASaveMadeElsewhereWhileThisSavesMessageIsOpenIsAskedAboutNext) {
    const fs::path file = dir / "Est" / "tower.qvt";
    HeldProjectFile a;
    HeldProjectFile b;
    ActingWhileShown uiA;
    RecordingUserInterface uiB;
    project.outline.Et_Bkn = "A1";
    ASSERT_TRUE(a.save(project, dm, uiA, file));
    Project other;
    other.resetGlobalsAndRecords();
    ASSERT_EQ(b.open(other, dm, uiB, file, callbacks()), OpenOutcome::Opened);

    project.outline.Et_Bkn = "A2";
    other.outline.Et_Bkn = "B1";
    uiB.questions.clear();
    uiB.answers = {Answer::Yes};
    uiA.whileShown = [&] { EXPECT_TRUE(b.save(other, dm, uiB, file)); };
    ASSERT_TRUE(a.save(project, dm, uiA, file));
    EXPECT_EQ(uiA.messages.back(), kMsgProjectSaved);
    EXPECT_EQ(uiB.questions, std::vector<std::string>{changedSinceQuestion(file, false)});
    EXPECT_EQ(nameSavedIn(file, dm), "B1");

    uiA.questions.clear();
    uiA.questionButtons.clear();
    uiA.answers = {Answer::No};
    EXPECT_FALSE(a.save(project, dm, uiA, file));
    EXPECT_EQ(uiA.questions, std::vector<std::string>{changedSinceQuestion(file, true)});
    EXPECT_EQ(uiA.questionButtons, std::vector<Buttons>{Buttons::YesNoDefaultNo});
    EXPECT_EQ(nameSavedIn(file, dm), "B1");
}

// A program of an earlier build holds the project's lock alone. An open is asked as where another
// program has the file open; once Yes goes on, the user is told that the file could not be locked,
// and why, since the next program that opens it would not be told, before the closing message. The
// lock is not had while the earlier program has it; once it has left, the lock is taken within
// moments, before any save, without a word (no other program opened the file meanwhile), and a
// third program that opens the file is asked about it. A save asks nothing.
TEST_F(ProjectIoTest, WhereAnotherProgramHoldsTheLockAloneTheOpenerIsTold) {
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const fs::path lock = projectLockFile(fs::weakly_canonical(file));
    const pid_t earlier = test::holdingAlone(lock);
    ASSERT_GT(earlier, 0);
    Project current;
    current.resetGlobalsAndRecords();
    HeldProjectFile held;
    ui.questions.clear();
    ui.messages.clear();
    ui.answers = {Answer::Yes};
    ASSERT_EQ(held.open(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(ui.questions, std::vector<std::string>{askedWhetherToOpen(file)});
    EXPECT_EQ(ui.messages, (std::vector<std::string>{toldNotLocked(file, lock, kHeldAloneWords),
                                                     kMsgProjectOpened}));
    EXPECT_FALSE(held.locked());

    EXPECT_FALSE(held.lockWhenFree());
    EXPECT_FALSE(held.locked());

    ASSERT_EQ(::kill(earlier, SIGKILL), 0);
    ASSERT_EQ(::waitpid(earlier, nullptr, 0), earlier);
    EXPECT_TRUE(lockedSoon(held));
    EXPECT_TRUE(held.locked());
    EXPECT_EQ(held.lockNote(), "");
    Project third;
    third.resetGlobalsAndRecords();
    HeldProjectFile opening;
    ui.questions.clear();
    ui.answers = {Answer::No};
    EXPECT_EQ(opening.open(third, dm, ui, file, callbacks()), OpenOutcome::Abandoned);
    EXPECT_EQ(ui.questions, std::vector<std::string>{askedWhetherToOpen(file)});
    ui.questions.clear();
    ASSERT_TRUE(held.save(current, dm, ui, file));
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(held.locked());
}

// A program of an earlier build holds the project's lock alone; this one opens the file, told that
// it is not locked. The earlier program leaves and another opens the file before this one has
// found the lock: once this one takes it, its user is told once that another program opened the
// file meanwhile (where this one found it first, the other program was asked, and nothing is said).
TEST_F(ProjectIoTest, ALockFoundAfterAnotherProgramOpenedTheFileSaysSo) {
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const fs::path lock = projectLockFile(fs::weakly_canonical(file));
    const pid_t earlier = test::holdingAlone(lock);
    ASSERT_GT(earlier, 0);
    Project current;
    current.resetGlobalsAndRecords();
    HeldProjectFile held;
    ui.answers = {Answer::Yes};
    ASSERT_EQ(held.open(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    ASSERT_FALSE(held.locked());
    ASSERT_EQ(::kill(earlier, SIGKILL), 0);
    ASSERT_EQ(::waitpid(earlier, nullptr, 0), earlier);
    test::HoldingProcess other([lock](const auto& say, const auto& untilLetGo) {
        FileLock l(lock, FileLock::Kind::Shared, LockWait{std::chrono::milliseconds(0), {}});
        say(l.state() == FileLock::State::Held ? "alone" : l.othersHold() ? "asked" : "none");
        untilLetGo();
    });
    ASSERT_NE(other.said(), "none");
    EXPECT_TRUE(lockedSoon(held));
    EXPECT_EQ(held.lockNote(),
              other.said() == "alone"
                  ? "次の物件ファイルをロックしましたが、ロックするまでの間に、別の Ravelo LT でも"
                    "開かれました。\r\n    " +
                        file.string() +
                        "\r\n\r\n両方で編集すると、一方が保存した内容を他方の保存が置き換える"
                        "ことがあります。"
                  : std::string());
    EXPECT_EQ(held.lockNote(), "");
}

namespace {

// Records as RecordingUserInterface does; runs `whileAsked` once, while the next question is open,
// before it is answered.
class ActingWhileAsked : public RecordingUserInterface {
  public:
    std::function<void()> whileAsked;

    Answer ask(const std::string& text, Buttons buttons, Icon icon) override {
        if (const auto meanwhile = std::exchange(whileAsked, nullptr)) meanwhile();
        return RecordingUserInterface::ask(text, buttons, icon);
    }
};

}  // namespace

// A program of an earlier build holds the project's lock alone and leaves while this program's
// question is open: once Yes goes on, the lock is this program's and nothing claims a holder that
// has gone, for an open and for a save over another file alike. A third program that opens the file
// then is asked about it.
TEST_F(ProjectIoTest, AHolderThatLeavesWhileTheQuestionIsOpenIsNotClaimed) {
    for (const bool opening : {true, false}) {
        SCOPED_TRACE(opening ? "an open" : "a save over another file");
        const fs::path file = dir / "Est" / (opening ? "tower.qvt" : "annex.qvt");
        ASSERT_TRUE(saveProject(project, dm, ui, file));
        const fs::path lock = projectLockFile(fs::weakly_canonical(file));
        const pid_t earlier = test::holdingAlone(lock);
        ASSERT_GT(earlier, 0);
        ActingWhileAsked asked;
        asked.whileAsked = [earlier] {
            ::kill(earlier, SIGKILL);
            ::waitpid(earlier, nullptr, 0);
        };
        Project current;
        current.resetGlobalsAndRecords();
        HeldProjectFile held;
        if (opening) {
            ASSERT_EQ(held.open(current, dm, asked, file, callbacks()), OpenOutcome::Opened);
            EXPECT_EQ(asked.questions, std::vector<std::string>{askedWhetherToOpen(file)});
            EXPECT_EQ(asked.messages, std::vector<std::string>{kMsgProjectOpened});
        } else {
            ASSERT_TRUE(held.save(project, dm, asked, file));
            EXPECT_EQ(asked.questions, std::vector<std::string>{saveOverElsewhereQuestion(file)});
            EXPECT_EQ(asked.messages, std::vector<std::string>{kMsgProjectSaved});
        }
        EXPECT_TRUE(held.locked());
        Project third;
        third.resetGlobalsAndRecords();
        HeldProjectFile thirdHeld;
        RecordingUserInterface thirdUi;
        thirdUi.answers = {Answer::No};
        EXPECT_EQ(thirdHeld.open(third, dm, thirdUi, file, callbacks()), OpenOutcome::Abandoned);
        EXPECT_EQ(thirdUi.questions, std::vector<std::string>{askedWhetherToOpen(file)});
    }
}

namespace {

// The members of a project folder's group 60123: the first (60001), the second (60002) and the
// third (60003), each of a group of their own.
constexpr gid_t kMembers = 60123;
constexpr uid_t kFirstMember = 60001;
constexpr uid_t kSecondMember = 60002;
constexpr uid_t kThirdMember = 60003;

// Records as RecordingUserInterface does; runs `act` while the message numbered `at` (from 0) is
// shown, before the user closes it.
class ActingOnMessage : public RecordingUserInterface {
  public:
    std::size_t at = 0;
    std::function<void()> act;

    void showMessage(const std::string& text) override {
        RecordingUserInterface::showMessage(text);
        if (messages.size() == at + 1 && act) act();
    }
};

// A program of an earlier build run by `uid` (umask 002) that holds `lock` alone until it is
// killed; -1 when it could not.
pid_t heldAloneBy(uid_t uid, const fs::path& lock) {
    return test::holdingAlone(lock, [uid] {
        ::umask(002);
        return test::becomeUser(uid, uid, std::vector<gid_t>{kMembers});
    });
}

// What the program of `uid` that opens the project now finds of its lock: "asked" where another
// program has it open, "not asked" where none has, "not held" where it cannot be had (run from a
// process that is root in its real user id).
std::string anOpenBy(uid_t uid, const fs::path& lock) {
    return test::inAProcessOfItsOwn(
        [uid] {
            return ::seteuid(0) == 0 && test::becomeUser(uid, uid, std::vector<gid_t>{kMembers});
        },
        [&] {
            FileLock l(lock, FileLock::Kind::Shared, LockWait{std::chrono::milliseconds(0), {}});
            return std::string(l.othersHold() ? "asked" : l.held() ? "not asked" : "not held");
        },
        "could not become the member");
}

}  // namespace

// A program of an earlier build run by the first member of the group holds the project's lock
// alone. The second member opens the project: asked as where another program has it open, Yes.
// From the moment the project is opened, the second member's program holds its lock or has told
// its user that it does not: the note comes before the closing message, and while either of them
// is still open (the first member's program leaves meanwhile) the lock is taken away from the
// window's thread, so that the third member who opens the project then is asked. Once the messages
// are closed nothing more is said. (Run as other users, each of the group.)
TEST_F(ProjectIoTest, AProjectOpenedWithoutItsLockIsLockedOrSaidToBeFromTheMomentItIsOpen) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs other users to run as";
    // The second member's program writes the working breakdowns of the test's data folders.
    for (const auto& e : fs::recursive_directory_iterator(dir))
        fs::permissions(e.path(), e.is_directory()
                                      ? fs::perms::all
                                      : fs::perms::all & ~fs::perms::owner_exec &
                                            ~fs::perms::group_exec & ~fs::perms::others_exec);
    fs::permissions(dir, fs::perms::all);
    const fs::path folder = dir / "Est";
    ASSERT_EQ(::chown(folder.c_str(), 0, kMembers), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 02770), 0);
    for (const std::size_t whileShown : {0u, 1u}) {
        SCOPED_TRACE(whileShown == 0 ? "while the note is open"
                                     : "while the closing message is open");
        const fs::path file = folder / (whileShown == 0 ? "tower.qvt" : "annex.qvt");
        ASSERT_TRUE(saveProject(project, dm, ui, file));
        const fs::path lock = projectLockFile(fs::weakly_canonical(file));
        const pid_t earlier = heldAloneBy(kFirstMember, lock);
        ASSERT_GT(earlier, 0);
        const std::string second = test::inAProcessOfItsOwn(
            [] {
                const gid_t groups[] = {kMembers};
                return ::setgroups(1, groups) == 0 && ::setegid(kSecondMember) == 0 &&
                       ::seteuid(kSecondMember) == 0;
            },
            [&] {
                HeldProjectFile held;
                ActingOnMessage asked;
                asked.answers = {Answer::Yes};
                std::string meanwhile;
                asked.at = whileShown;
                asked.act = [&] {
                    // The first member's program leaves.
                    if (::seteuid(0) != 0 || ::kill(earlier, SIGKILL) != 0 ||
                        ::seteuid(kSecondMember) != 0)
                        return;
                    for (int i = 0; i < 500 && !held.locked(); ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    meanwhile = std::string(held.locked() ? "locked" : "not locked") +
                                ", the third member " + anOpenBy(kThirdMember, lock);
                };
                Project current;
                current.resetGlobalsAndRecords();
                if (held.open(current, dm, asked, file, callbacks()) != OpenOutcome::Opened)
                    return std::string("not opened");
                std::string said = "while shown: " + meanwhile;
                for (const std::string& q : asked.questions) said += "\nasked: " + q;
                for (const std::string& m : asked.messages) said += "\ntold: " + m;
                held.lockWhenFree();
                said += "\nthen: " + std::string(held.locked() ? "locked" : "not locked") +
                        held.lockNote();
                return said;
            },
            "could not become the second member");
        ::waitpid(earlier, nullptr, 0);
        EXPECT_EQ(second, "while shown: locked, the third member asked\nasked: " +
                              askedWhetherToOpen(file) +
                              "\ntold: " + toldNotLocked(file, lock, kHeldAloneWords) +
                              "\ntold: ファイルを、オープンしました。\nthen: locked");
    }
}

// In a folder of the group with the sticky bit, the second member saves over a project the first
// member saved: the system refuses to put the new file in place of another user's, and the
// message says why (the folder's sticky bit, the file's owner and the folder's), the file left as
// it was. (Run as another user; the ids have no names.)
TEST_F(ProjectIoTest, ASaveRefusedByTheFoldersStickyBitSaysWhy) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs other users to run as";
    if (::getpwuid(kFirstMember)) GTEST_SKIP() << "the ids have names here";
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_directory()) fs::permissions(e.path(), fs::perms::all);
    fs::permissions(dir, fs::perms::all);
    const fs::path folder = dir / "Est";
    const fs::path file = folder / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    for (const fs::path& f : {file, mechanicalBreakdownPath(file), electricalBreakdownPath(file)}) {
        ASSERT_EQ(::chown(f.c_str(), kFirstMember, kMembers), 0);
        ASSERT_EQ(::chmod(f.c_str(), 0664), 0);
    }
    ASSERT_EQ(::chown(folder.c_str(), 0, kMembers), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 03770), 0);
    const std::string before = readAll(file);
    project.outline.Et_Bkn = "SECOND";
    const std::string said = test::inAProcessOfItsOwn(
        [] { return test::becomeUser(kSecondMember, kSecondMember, std::vector<gid_t>{kMembers}); },
        [&] {
            RecordingUserInterface told;
            std::string s = saveProject(project, dm, told, file) ? "saved" : "not saved";
            for (const std::string& m : told.messages) s += "\n" + m;
            return s;
        },
        "could not become the second member");
    const std::string why =
        ": この操作は許可されていません (このフォルダーにはスティッキービットが設定されていて、"
        "他のユーザーのファイルは、ファイルの所有者 (60001) とフォルダーの所有者 (root) の他は"
        "置き換えることができません)";
    EXPECT_EQ(said, "not saved\n物件ファイルを保存できませんでした。\r\n" + file.string() + why +
                        "\r\n" + mechanicalBreakdownPath(file).string() + why + "\r\n" +
                        electricalBreakdownPath(file).string() + why +
                        "\r\n元のファイルは変更されていません。");
    EXPECT_EQ(readAll(file), before);
}

// In the same folder, a save whose project file the second member may replace but one of whose
// breakdown files the first member's is refused as a whole before anything is replaced: the
// message names the breakdown file, its owner and the folder's, and the set stays as it was, so
// that the next open takes it whole. So is the save under another name beside such a file: no
// question about replacing it comes first, and no project file of that name is made. (Run as
// another user; the ids have no names.)
TEST_F(ProjectIoTest, ASaveOneOfWhoseFilesTheFoldersStickyBitRefusesReplacesNone) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs other users to run as";
    if (::getpwuid(kFirstMember)) GTEST_SKIP() << "the ids have names here";
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_directory()) fs::permissions(e.path(), fs::perms::all);
    fs::permissions(dir, fs::perms::all);
    const fs::path folder = dir / "Est";
    ASSERT_EQ(::chown(folder.c_str(), 0, kMembers), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 03770), 0);
    const struct {
        const char* what;
        const char* saved;    // the project file the set was saved as ("": none left there)
        const char* savedAs;  // the project file the second member saves
        uid_t owners[3];      // of the project file, the mechanical and the electrical breakdown
        std::vector<const char*> refused;  // the files the message names
    } cases[] = {
        {"both breakdown files the first member's",
         "tower.qvt",
         "tower.qvt",
         {kSecondMember, kFirstMember, kFirstMember},
         {"towerPL.cds", "towerDL.cds"}},
        {"the electrical breakdown file the first member's",
         "hall.qvt",
         "hall.qvt",
         {kSecondMember, kSecondMember, kFirstMember},
         {"hallDL.cds"}},
        {"saved under another name beside the first member's breakdown file",
         "",
         "annex.qvt",
         {kSecondMember, kSecondMember, kFirstMember},
         {"annexDL.cds"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = folder / c.savedAs;
        const fs::path files[3] = {file, mechanicalBreakdownPath(file),
                                   electricalBreakdownPath(file)};
        project.outline.Et_Bkn = "FIRST";
        ASSERT_TRUE(saveProject(project, dm, ui, file));
        std::string before[3];
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(::chown(files[i].c_str(), c.owners[i], kMembers), 0);
            ASSERT_EQ(::chmod(files[i].c_str(), 0664), 0);
            before[i] = readAll(files[i]);
        }
        if (std::string(c.saved).empty()) {
            // Only the electrical breakdown file of that name is there.
            fs::remove(files[0]);
            fs::remove(files[1]);
        }
        project.outline.Et_Bkn = "SECOND";
        const std::string said = test::inAProcessOfItsOwn(
            [] {
                return test::becomeUser(kSecondMember, kSecondMember, std::vector<gid_t>{kMembers});
            },
            [&] {
                RecordingUserInterface told;
                std::string s = saveProject(project, dm, told, file) ? "saved" : "not saved";
                for (const std::string& q : told.questions) s += "\nasked: " + q;
                for (const std::string& m : told.messages) s += "\n" + m;
                return s;
            },
            "could not become the second member");
        std::string named;
        for (const char* refused : c.refused)
            named += "\r\n" + (folder / refused).string() +
                     "\r\nこの操作は許可されていません (このフォルダーにはスティッキービットが"
                     "設定されていて、他のユーザーのファイルは、ファイルの所有者 (60001) とフォ"
                     "ルダーの所有者 (root) の他は置き換えることができません)";
        EXPECT_EQ(said, "not saved\n内訳データを保存できませんでした。" + named +
                            "\r\n元のファイルは変更されていません。");
        for (int i = 0; i < 3; ++i) {
            if (std::string(c.saved).empty() && i < 2)
                EXPECT_FALSE(fs::exists(files[i])) << files[i];
            else
                EXPECT_EQ(readAll(files[i]), before[i]) << files[i];
        }
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().starts_with(".ravelo-"))
                left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{});
        if (!std::string(c.saved).empty()) {
            Project opened;
            opened.resetGlobalsAndRecords();
            ui.messages.clear();
            ASSERT_EQ(openProject(opened, dm, ui, file, callbacks()), OpenOutcome::Opened);
            EXPECT_EQ(ui.messages, std::vector<std::string>{kMsgProjectOpened});
            EXPECT_EQ(opened.outline.Et_Bkn, "FIRST");
        }
    }
}

namespace {

// What a save of `p` as `file` came to in a process of its own run as user 65534 of group 65534,
// also a member of `groups`: "saved" or "not saved", then each question asked, answered `answer`.
std::string savedAsAnotherUser(const Project& p, TDM1& dm, const fs::path& file,
                               std::vector<gid_t> groups, Answer answer) {
    return test::inAProcessOfItsOwn([&groups] { return test::becomeAnotherUser(groups); },
                                    [&] {
                                        RecordingUserInterface asked;
                                        asked.defaultAnswer = answer;
                                        std::string said =
                                            saveProject(p, dm, asked, file) ? "saved" : "not saved";
                                        for (const std::string& q : asked.questions)
                                            said += "\n" + q;
                                        return said;
                                    },
                                    "could not become another user");
}

}  // namespace

// A project in a folder its group shares without the set-group-ID bit, its three files the owner's
// and the group's (rw-rw-r--). A member of the group who is not the owner saves it: each file
// keeps its group and mode, so that the owner and the rest of the group can still save it. A user
// who is no member of the file's group (the files and folder open to all) is asked first, naming
// the files and their group, No (the default) replacing nothing; Yes saves with the user's group.
// (Run as other users; root may give a file any group.)
TEST_F(ProjectIoTest, AFilePutInPlaceOfAnotherKeepsItsGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs other users to run as";
    const gid_t proj = 60123;
    const uid_t owner = 60001;
    const fs::path folder = dir / "Est";
    const fs::path file = folder / "P.qvt";
    const fs::path files[3] = {file, mechanicalBreakdownPath(file), electricalBreakdownPath(file)};
    const auto placeAsTheOwners = [&](mode_t mode) {
        ASSERT_TRUE(saveProject(project, dm, ui, file));
        for (const fs::path& f : files) {
            ASSERT_EQ(::chown(f.c_str(), owner, proj), 0);
            ASSERT_EQ(::chmod(f.c_str(), mode), 0);
        }
    };
    const auto groupAndMode = [&] {
        std::string s;
        for (const fs::path& f : files) {
            struct stat st {};
            EXPECT_EQ(::stat(f.c_str(), &st), 0);
            s += std::to_string(st.st_gid) + ":" + std::to_string(st.st_mode & 07777) + " ";
        }
        return s;
    };
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), owner, proj), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0770), 0);
    placeAsTheOwners(0664);
    const std::string asPlaced = groupAndMode();
    EXPECT_EQ(savedAsAnotherUser(project, dm, file, {proj}, Answer::No), "saved");
    EXPECT_EQ(groupAndMode(), asPlaced);

    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    placeAsTheOwners(0666);
    const std::string there = readAll(file);
    std::vector<std::pair<fs::path, unsigned>> lost;
    for (const fs::path& f : files) lost.emplace_back(f, proj);
    EXPECT_EQ(savedAsAnotherUser(project, dm, file, {}, Answer::No),
              "not saved\n" + groupNotKeptQuestion(lost));
    EXPECT_EQ(readAll(file), there);
    EXPECT_EQ(groupAndMode(), "60123:438 60123:438 60123:438 ");  // rw-rw-rw-
    EXPECT_EQ(savedAsAnotherUser(project, dm, file, {}, Answer::Yes),
              "saved\n" + groupNotKeptQuestion(lost));
    EXPECT_EQ(groupAndMode(), "65534:438 65534:438 65534:438 ");
}

// A project file changed or damaged after its save (one byte of a text changed, so that it still
// reads) no longer matches its breakdown files: the open says the project file may have been
// changed or damaged since it was saved, not only that a save was interrupted.
TEST_F(ProjectIoTest, AProjectFileChangedAfterItsSaveIsSaidToBeSo) {
    const fs::path file = dir / "Est" / "tower.qvt";
    project.outline.Et_Cod = "CODE-A1";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    std::string bytes = readAll(file);
    const std::size_t at = bytes.find("CODE-A1");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 5] = 'B';
    writeAll(file, bytes);
    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(current.outline.Et_Cod, "CODE-B1");
    EXPECT_EQ(current.UchiPiFlag, 0);
    EXPECT_EQ(current.UchiDenFlag, 0);
    const std::string& m = ui.messages.back();
    for (const char* name : {"機械設備の内訳", "電気設備の内訳"}) {
        const std::size_t line = m.find(std::string("・") + name);
        ASSERT_NE(line, std::string::npos) << m;
        const std::string said = m.substr(line, m.find("\r\n", line) - line);
        EXPECT_NE(said.find("物件ファイルが保存の後で変更されたか壊れた"), std::string::npos)
            << said;
        EXPECT_NE(said.find("保存が中断された"), std::string::npos) << said;
    }
}

TEST_F(ProjectIoTest, ABreakdownSavedEmptyOpensEmptyAndOutOfDate) {
    const fs::path file = dir / "Est" / "tower.qvt";
    dm.DSetUchiDen.emptyTable();
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    setRows(dm.DSetUchiDen, dir / "Kov_Work" / "Uchi_Den.cds", "前の物件の電気");
    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(ui.messages.back(), kMsgProjectOpened);
    EXPECT_EQ(current.UchiPiFlag, 3);
    EXPECT_EQ(current.UchiDenFlag, 0);
    EXPECT_EQ(dm.DSetUchiDen.recordCount(), 0);
}

TEST_F(ProjectIoTest, LeftoversOfInterruptedSavesAreRemovedOnTheNextSave) {
    const fs::path est = dir / "Est";
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto later = fs::file_time_type::clock::now() + std::chrono::hours(1);
    struct Leftover {
        const char* name;
        bool old;
        bool removed;
    } files[] = {
        {".ravelo-a1B2c3", true, true},      // a staged file
        {".ravelo-4242_7.tmp", true, true},  // a table write of an earlier version
        {".ravelo-4242_7.tmp-journal", true, true},
        {".ravelo-zz9zz9", false, false},   // not older than this process: another save's
        {".ravelo-settings", true, false},  // not our pattern
        {"notes.txt", true, false},
    };
    for (const Leftover& f : files) {
        writeAll(est / f.name, "x");
        fs::last_write_time(est / f.name, f.old ? old : later);
    }
    ASSERT_TRUE(saveProject(project, dm, ui, est / "tower.qvt"));
    for (const Leftover& f : files) EXPECT_EQ(fs::exists(est / f.name), !f.removed) << f.name;
}

// A save killed after its project file was renamed into place leaves the new project file beside
// the old save's breakdown files, and its own staged files. The project opened and saved back under
// its name replaces the breakdown files the open found beside it unasked; the killed save's files
// go. Without that open (a new project saved under the name) the question is asked, saying the
// files may be of an earlier or interrupted save of this project, and the leftovers go whatever the
// answer. A breakdown file replaced since the open is not the one the open found: it is asked
// about.
TEST_F(ProjectIoTest, AfterAnInterruptedSaveTheProjectIsSavedBackUnderItsNameUnasked) {
    const fs::path est = dir / "Est";
    const fs::path file = est / "tower.qvt";
    const fs::path dl = est / "towerDL.cds";
    const char* const staged[] = {".ravelo-Kd93aB", ".ravelo-x8Pq2Z"};
    Project newer = project;
    newer.outline.Et_Bkn = "新";
    const auto interruptedSave = [&] {
        ASSERT_TRUE(saveProject(project, dm, ui, file));
        writeAll(file, encodeProjectFile(newer));
        for (const char* name : staged) {
            writeAll(est / name, "staged by the killed save");
            fs::last_write_time(est / name,
                                fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
    };
    const auto leftovers = [&] {
        int n = 0;
        for (const char* name : staged) n += fs::exists(est / name);
        return n;
    };

    // Opened, then saved back: nothing asked.
    interruptedSave();
    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(current.outline.Et_Bkn, "新");
    ui.questions.clear();
    ui.answers = {Answer::No};
    EXPECT_TRUE(saveProject(current, dm, ui, file));
    EXPECT_TRUE(ui.questions.empty()) << ui.questions.front();
    EXPECT_EQ(leftovers(), 0);
    // The breakdown files of the save before, which the open emptied, are kept beside.
    EXPECT_TRUE(fs::exists(est / (std::string("towerPL.cds") + kOtherSaveSuffix)));
    EXPECT_TRUE(fs::exists(est / (std::string("towerDL.cds") + kOtherSaveSuffix)));
    EXPECT_EQ(fileCount(est), 5u);

    // Opened, then the DL file replaced by another project's: that one is asked about.
    Project other = project;
    other.outline.Et_Bkn = "別の物件";
    ASSERT_TRUE(saveProject(other, dm, ui, est / "other.qvt"));
    interruptedSave();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    fs::rename(est / "otherDL.cds", dl);
    ui.questions.clear();
    ui.answers = {Answer::No};
    EXPECT_FALSE(saveProject(current, dm, ui, file));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_NE(ui.questions[0].find(dl.string()), std::string::npos) << ui.questions[0];
    EXPECT_EQ(ui.questions[0].find("towerPL.cds"), std::string::npos) << ui.questions[0];

    // A new project saved under the name: asked, and No keeps the files but not the leftovers.
    interruptedSave();
    dm.emptyWorkingBreakdowns();
    const std::string pl = readAll(est / "towerPL.cds");
    ui.questions.clear();
    ui.answers = {Answer::No};
    EXPECT_FALSE(saveProject(project, dm, ui, file));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_NE(ui.questions[0].find("中断された保存"), std::string::npos) << ui.questions[0];
    EXPECT_EQ(readAll(file), encodeProjectFile(newer));
    EXPECT_EQ(readAll(est / "towerPL.cds"), pl);
    EXPECT_EQ(leftovers(), 0);
}

TEST_F(ProjectIoTest, SavingOverASymbolicLinkReplacesItsTarget) {
    fs::create_directories(dir / "Real");
    writeAll(dir / "Real" / "tower.qvt", "old");
    fs::create_symlink("../Real/tower.qvt", dir / "Est" / "link.qvt");
    ASSERT_TRUE(saveProject(project, dm, ui, dir / "Est" / "link.qvt"));
    EXPECT_TRUE(fs::is_symlink(dir / "Est" / "link.qvt"));
    EXPECT_EQ(test::withoutSaveTag(readAll(dir / "Real" / "tower.qvt")),
              encodeProjectFile(project));
    EXPECT_TRUE(fs::exists(dir / "Est" / "linkPL.cds"));
    EXPECT_EQ(fileCount(dir / "Real"), 1u);

    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, dir / "Est" / "link.qvt", callbacks()),
              OpenOutcome::Opened);
    EXPECT_EQ(current.UchiPiFlag, 3);
    EXPECT_EQ(current.UchiDenFlag, 3);
}

TEST_F(ProjectIoTest, ABreakdownFileWithoutASaveMarkOpensOutOfDate) {
    const fs::path file = dir / "Est" / "tower.qvt";
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    // A breakdown file written without a mark (by an earlier version of the program).
    Table older("DSetUchiDen", breakdownFields(), "No");
    setRows(older, dir / "Est" / "towerDL.cds", "印のない電気");
    Project current;
    current.resetGlobalsAndRecords();
    ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
    EXPECT_EQ(current.UchiPiFlag, 3);
    EXPECT_EQ(current.UchiDenFlag, 0);
    EXPECT_EQ(firstMei(dm.DSetUchiDen), "印のない電気");
    EXPECT_NE(ui.messages.back().find("保存の印がありません"), std::string::npos)
        << ui.messages.back();
}

// A breakdown file written as they are now says in its format that the digest of its content
// belongs to it: one without it is damaged, and its breakdown opens empty and out of date. A marked
// file of the first format (version 1) without a digest was written before digests were kept or
// changed since its save: it opens out of date with a note, its rows and what it keeps for the
// project not taken as this project's.
TEST_F(ProjectIoTest, AMarkedBreakdownFileWithoutItsDigestOpensOutOfDate) {
    const fs::path file = dir / "Est" / "tower.qvt";
    const fs::path pl = dir / "Est" / "towerPL.cds";
    project.KyuhaiRec.CkEisei = false;
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const std::string good = readAll(pl);
    const struct {
        const char* what;
        const char* sql;
    } cases[] = {
        {"an amount changed", "UPDATE rows SET tan = coalesce(tan, 0) + 10000"},
        {"a row deleted", "DELETE FROM rows"},
        {"a side table edited", "UPDATE work_items SET c1 = '1' WHERE c0 = 'CkEisei'"},
    };
    for (const bool version1 : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (version1 ? ", version 1" : ""));
            writeAll(pl, good);
            alterFile(pl, std::string("DELETE FROM meta WHERE key = 'digest';") + c.sql +
                              (version1 ? ";UPDATE meta SET value = '1' WHERE key = "
                                          "'format_version'"
                                        : ""));
            ui.messages.clear();
            Project current;
            current.resetGlobalsAndRecords();
            ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
            const std::string& m = ui.messages.back();
            EXPECT_EQ(current.UchiPiFlag, 0);
            EXPECT_EQ(current.UchiDenFlag, 3);
            if (version1) {
                EXPECT_NE(m.find("内訳データが物件ファイルと一致しません。"), std::string::npos)
                    << m;
                EXPECT_NE(m.find("機械設備の内訳: 保存の印はありますが"), std::string::npos) << m;
            } else {
                EXPECT_NE(m.find("次の内訳データを開けませんでした。"), std::string::npos) << m;
                EXPECT_NE(m.find("ファイルが壊れています"), std::string::npos) << m;
                EXPECT_EQ(dm.DSetUchiPi.recordCount(), 0);
            }
            EXPECT_NE(m.find(version1 ? kMsgWorkItemsUnconfirmed : kMsgWorkItemsReset),
                      std::string::npos)
                << m;
            EXPECT_TRUE(current.KyuhaiRec.CkEisei);  // as a new project has it, not the file's
        }
}

// ---- what the project file has no place for, kept in the breakdown files ----------------------

// The feeder list as typed on step ⑤ and the work items 「衛生器具 設備工事」 and 「給水」 of step
// ③ come back from the breakdown files of the save, the project file as it always was.
TEST_F(ProjectIoTest, TheTypedFeederListAndTheWorkItemsAreKeptByTheBreakdownFiles) {
    MakeKansen(project, ui);
    const GridData derived = project.MutiMOGrid55;
    project.MutiMOGrid55.setCell(G55_Amp, 1, "300");
    project.MutiMOGrid55.setCell(G55_Size, 1, "150");
    project.MutiMOGrid55.setRowCount(project.MutiMOGrid55.rowCount() + 1);  // a row added
    const int added = project.MutiMOGrid55.rowCount() - 1;
    project.MutiMOGrid55.setCell(G55_Name, added, "L" + std::to_string(added));
    project.MutiMOGrid55.setCell(G55_Men, added, "1");
    feederDropsAsTheRowsStand(project, project.MutiMOGrid55);  // as the page shows the rows
    ASSERT_NE(project.MutiMOGrid55, derived);
    const struct {
        bool eisei, kyusui;
    } cases[] = {{false, true}, {true, false}, {false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.eisei) + std::to_string(c.kyusui));
        project.KyuhaiRec.CkEisei = c.eisei;
        project.KyuhaiRec.CkKyusui = c.kyusui;
        const fs::path file = dir / "Est" / "tower.qvt";
        ASSERT_TRUE(saveProject(project, dm, ui, file));
        Project plain = project;
        plain.KyuhaiRec.CkEisei = plain.KyuhaiRec.CkKyusui = true;
        // The project file's layout as before.
        EXPECT_EQ(test::withoutSaveTag(readAll(file)), encodeProjectFile(plain));

        ui.messages.clear();
        Project current;
        current.resetGlobalsAndRecords();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        EXPECT_EQ(ui.messages.back(), kMsgProjectOpened);
        EXPECT_EQ(current.MutiMOGrid55, project.MutiMOGrid55);
        EXPECT_EQ(current.KyuhaiRec.CkEisei, c.eisei);
        EXPECT_EQ(current.KyuhaiRec.CkKyusui, c.kyusui);
        EXPECT_EQ(current.UchiPiFlag, 3);
        EXPECT_EQ(current.UchiDenFlag, 3);
    }
}

// A breakdown file that is missing, damaged, written before it kept them, or not this project's:
// the feeder list is derived again from the settings and the work items are as a new project has
// them, and the open says so.
TEST_F(ProjectIoTest, WithoutTheirBreakdownFileTheFeedersAreDerivedAgainAndTheWorkItemsReset) {
    MakeKansen(project, ui);
    const GridData derived = project.MutiMOGrid55;
    project.MutiMOGrid55.setCell(G55_Amp, 1, "300");
    feederDropsAsTheRowsStand(project, project.MutiMOGrid55);  // as the page shows the row
    project.KyuhaiRec.CkEisei = false;
    project.KyuhaiRec.CkKyusui = false;
    const fs::path file = dir / "Est" / "tower.qvt";
    const fs::path pl = dir / "Est" / "towerPL.cds";
    const fs::path dl = dir / "Est" / "towerDL.cds";
    // The same breakdowns saved with another project.
    Project other = project;
    other.outline.Et_Bkn = "別の物件";
    ASSERT_TRUE(saveProject(other, dm, ui, dir / "Est" / "other.qvt"));
    const std::string otherPl = readAll(dir / "Est" / "otherPL.cds");
    const std::string otherDl = readAll(dir / "Est" / "otherDL.cds");
    ASSERT_TRUE(saveProject(project, dm, ui, file));
    const std::string goodPl = readAll(pl);
    const std::string goodDl = readAll(dl);
    Table older("DSetUchiPi", breakdownFields(), "No");
    setRows(older, dir / "olderPL.cds", "印のない機械");
    const std::string olderPl = readAll(dir / "olderPL.cds");
    Table olderE("DSetUchiDen", breakdownFields(), "No");
    setRows(olderE, dir / "olderDL.cds", "印のない電気");
    const std::string olderDl = readAll(dir / "olderDL.cds");

    const struct Case {
        const char* what;
        std::string plBytes, dlBytes;  // "-": no file
        bool feedersKept, itemsKept;
    } cases[] = {
        {"DL missing", goodPl, "-", false, true},
        {"PL missing", "-", goodDl, true, false},
        {"DL cut by 100 bytes", goodPl, goodDl.substr(0, goodDl.size() - 100), false, true},
        {"PL cut by 11 bytes", goodPl.substr(0, goodPl.size() - 11), goodDl, true, false},
        {"both written before they were kept", olderPl, olderDl, false, false},
        {"both of another project", otherPl, otherDl, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [path, bytes] : {std::pair{pl, c.plBytes}, std::pair{dl, c.dlBytes}}) {
            if (bytes == "-")
                fs::remove(path);
            else
                writeAll(path, bytes);
        }
        ui.messages.clear();
        Project current;
        current.resetGlobalsAndRecords();
        ASSERT_EQ(openProject(current, dm, ui, file, callbacks()), OpenOutcome::Opened);
        const std::string& m = ui.messages.back();
        EXPECT_EQ(current.MutiMOGrid55, c.feedersKept ? project.MutiMOGrid55 : derived);
        EXPECT_EQ(m.find("幹線の一覧") != std::string::npos, !c.feedersKept) << m;
        EXPECT_EQ(current.KyuhaiRec.CkEisei, !c.itemsKept);
        EXPECT_EQ(current.KyuhaiRec.CkKyusui, !c.itemsKept);
        EXPECT_EQ(m.find("工事項目の選択") != std::string::npos, !c.itemsKept) << m;
    }
}
