// How often the masters and catalogues are read from their files. The operating system counts:
// every open of a file in Kov_Data is an inotify event, whatever code path opened it. The closes
// are watched too: the kernel merges an event with an identical one queued just before it, and an
// open followed by a close followed by an open is never merged.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/largest_project.h"

namespace fs = std::filesystem;
using namespace ravelo;

namespace {

const char* const kTableFiles[] = {"ZairyoML.cds", "ZairyoEL.cds", "Ga_Kikai.cds", "Ga_Denki.cds"};

// Counts the opens of the files of one folder from its construction on.
class FileOpens {
  public:
    explicit FileOpens(const fs::path& folder) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0)
            watch_ = ::inotify_add_watch(fd_, folder.c_str(),
                                         IN_OPEN | IN_CLOSE_NOWRITE | IN_CLOSE_WRITE);
    }
    ~FileOpens() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0 && watch_ >= 0; }
    // Opens of each file name since the start (or the last reset).
    const std::map<std::string, int>& counts() {
        alignas(inotify_event) std::array<char, 16384> buf;
        for (;;) {
            const ssize_t n = ::read(fd_, buf.data(), buf.size());
            if (n <= 0) break;
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf.data() + i);
                if ((e->mask & IN_OPEN) && e->len > 0) ++counts_[e->name];
                i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return counts_;
    }
    int of(const std::string& name) {
        const auto& c = counts();
        const auto it = c.find(name);
        return it == c.end() ? 0 : it->second;
    }
    void reset() {
        counts();
        counts_.clear();
    }

  private:
    int fd_ = -1;
    int watch_ = -1;
    std::map<std::string, int> counts_;
};

void expectEachReadAtMostOnce(FileOpens& opens, const std::string& what) {
    for (const char* f : kTableFiles) EXPECT_LE(opens.of(f), 1) << f << " during " << what;
}

}  // namespace

// The automatic setting of the largest project reads each master at most once.
TEST(FileReads, AutomaticSettingReadsAMasterAtMostOnce) {
    for (int use : {UseJutaku, UseJimusho}) {
        test::LargestProject f(RAVELO_DEFAULT_KOV_DATA, use, false);
        FileOpens opens(f.data.path() / kDataFolder);
        ASSERT_TRUE(opens.ok());
        const GridData& floors = use == UseJimusho ? f.project.MutiMOGrid2 : f.project.MutiMOGrid1;
        EXPECT_EQ(floors.rowCount() - 1, 16);  // 15 floors and a basement
        Tab2_MensekiExit(f.project, FloorTableSum(f.project), zaiMLookup(*f.dm), f.ui);
        expectEachReadAtMostOnce(opens,
                                 use == UseJutaku ? "the housing setting" : "the office setting");
    }
}

// One generation of each engine on the largest project reads each master and catalogue at most
// once, and so does a whole project reset (which binds and opens every table again).
TEST(FileReads, GenerationReadsACatalogueOrAMasterAtMostOnce) {
    using Engine = bool (*)(Project&, TDM1&, UserInterface&);
    struct Run {
        int use;
        Engine engine;
        bool electrical;
        const char* what;
    };
    const Run runs[] = {
        {UseJutaku, MakeUchiKikai, false, "the housing mechanical run"},
        {UseJutaku, MakeUchiDenki, true, "the housing electrical run"},
        {UseJimusho, MakeUchiKikaiJim, false, "the office mechanical run"},
        {UseJimusho, MakeUchiDenkiJim, true, "the office electrical run"},
    };
    for (const Run& r : runs) {
        test::LargestProject f(RAVELO_DEFAULT_KOV_DATA, r.use);
        FileOpens opens(f.data.path() / kDataFolder);
        ASSERT_TRUE(opens.ok());
        ASSERT_TRUE(r.engine(f.project, *f.dm, f.ui)) << r.what;
        EXPECT_GT((r.electrical ? f.dm->DSetUchiDen : f.dm->DSetUchiPi).recordCount(), 30)
            << r.what;
        expectEachReadAtMostOnce(opens, r.what);
        opens.reset();
        Project again;
        ASSERT_TRUE(r.use == UseJimusho ? InitJimusho(again, *f.dm, f.ui)
                                        : InitJutaku(again, *f.dm, f.ui));
        expectEachReadAtMostOnce(opens, "a project reset");
    }
}

// Closing and opening again: an unchanged file is not read, a changed one is, and what it holds
// then is what the next run uses; an edit made through the table reaches the next run unread.
TEST(FileReads, ReopeningReadsOnlyAChangedFile) {
    test::LargestProject f(RAVELO_DEFAULT_KOV_DATA, UseJutaku);
    const fs::path master = f.data.path() / kDataFolder / "ZairyoML.cds";
    FileOpens opens(master.parent_path());
    ASSERT_TRUE(opens.ok());
    auto titleOfRun = [&f]() -> std::string {
        EXPECT_TRUE(MakeUchiKikai(f.project, *f.dm, f.ui));
        f.dm->DSetUchiPi.setFiltered(false);
        f.dm->DSetUchiPi.first();
        return f.dm->DSetUchiPi.field("mei").asString();
    };
    auto setTitleName = [](Table& t, const std::string& name) {
        ASSERT_TRUE(t.findKey(200));
        t.edit();
        t.field("mei").setString(name);
        t.post();
    };

    // Unchanged: no read.
    f.dm->OpenZaiM();
    f.dm->CloseZaiM();
    f.dm->OpenZaiM();
    EXPECT_EQ(opens.of("ZairyoML.cds"), 0);

    // An edit through the table (the materials page) is written at the close and used unread.
    setTitleName(f.dm->DSetZaiM, "機械設備工事 A");
    f.dm->CloseZaiM();
    opens.reset();
    EXPECT_EQ(titleOfRun(), "機械設備工事 A");
    EXPECT_EQ(opens.of("ZairyoML.cds"), 0);

    // Another writer replaces the file: read again, once, and its content used.
    {
        Table other("DSetZaiM", masterFields(), "code");
        other.setFileName(master);
        other.open();
        setTitleName(other, "機械設備工事 B");
        other.close();
    }
    opens.reset();
    EXPECT_EQ(titleOfRun(), "機械設備工事 B");
    EXPECT_EQ(opens.of("ZairyoML.cds"), 1);

    // The same file changed in place (same inode and size, a later time): read again.
    f.dm->OpenZaiM();
    f.dm->CloseZaiM();
    opens.reset();
    const auto before = fs::last_write_time(master);
    fs::last_write_time(master, before + std::chrono::seconds(2));
    f.dm->OpenZaiM();
    f.dm->CloseZaiM();
    EXPECT_EQ(opens.of("ZairyoML.cds"), 1);

    // A file that is gone fails to open as before, kept rows or not.
    fs::remove(master);
    EXPECT_THROW(f.dm->OpenZaiM(), TableError);
    EXPECT_FALSE(f.dm->DSetZaiM.active());
}
