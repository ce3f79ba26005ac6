// System reasons in words, whole-file reads, the refusal of read-only targets and the leftover rule
// of staged files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/files/read_file.h"
#include "core/files/staged_file.h"
#include "core/files/system_reason.h"
#include "tests/core/support/data_root.h"

namespace ravelo {
// When this process started, the cut-off of the leftovers (a test seam of the staged files, kept
// out of their header).
struct timespec processStartTime();
}  // namespace ravelo

namespace fs = std::filesystem;
using namespace ravelo;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::size_t fileCount(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

bool hasAsciiLetter(const std::string& s) {
    for (char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

}  // namespace

TEST(SystemReason, TheReasonsOfFailedFileOperationsAreInWords) {
    const struct {
        int err;
        const char* words;
    } cases[] = {
        {ENOSPC, "空き容量が足りません"},
        {EDQUOT, "上限"},
        {EACCES, "権限がありません"},
        {EPERM, "許可されていません"},
        {EROFS, "読み取り専用"},
        {ENAMETOOLONG, "長すぎます"},
        {ENOENT, "見つかりません"},
        {EISDIR, "フォルダー"},
        {EIO, "入出力エラー"},
        {EFBIG, "大きすぎます"},
        {EXDEV, "別のファイルシステム"},
        {ELOOP, "シンボリックリンク"},
    };
    for (const auto& c : cases)
        EXPECT_NE(systemReason(c.err).find(c.words), std::string::npos) << c.err;
    // Error codes of the system and generic categories read the same; another category keeps its
    // own message.
    EXPECT_EQ(systemReason(std::make_error_code(std::errc::read_only_file_system)),
              systemReason(EROFS));
    EXPECT_EQ(systemReason(std::error_code(ENOSPC, std::system_category())), systemReason(ENOSPC));
    EXPECT_EQ(systemReason(std::make_error_code(std::io_errc::stream)),
              std::make_error_code(std::io_errc::stream).message());
}

// No reason falls back to the system's English text: an errno without words of its own is given by
// its number.
TEST(SystemReason, EveryErrnoIsGivenInJapanese) {
    for (int err = 0; err < 200; ++err) {
        const std::string r = systemReason(err);
        EXPECT_FALSE(r.empty()) << err;
        EXPECT_FALSE(hasAsciiLetter(r)) << err << ": " << r;
    }
    EXPECT_NE(systemReason(190).find("190"), std::string::npos);
}

// A whole file is read, through a link too, in one piece past the read-on step; what cannot be read
// gives the system's reason for it, and no bytes. Nothing that is not a regular file is read: a
// pipe without a writer would block the read for ever.
TEST(ReadFileBytes, ReadsTheWholeFileOrGivesTheReason) {
    test::TempFolder dir;
    std::string big(200 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
    writeAll(dir / "big", big);
    writeAll(dir / "empty", "");
    writeAll(dir / "ten", "0123456789");
    fs::create_symlink("big", dir / "link");
    fs::create_symlink("loop", dir / "loop");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const struct {
        std::string name;
        std::size_t maxSize;
        int error;
        std::string bytes;
    } cases[] = {
        {"big", SIZE_MAX, 0, big},
        {"link", SIZE_MAX, 0, big},
        {"empty", 0, 0, ""},
        {"ten", 10, 0, "0123456789"},
        {"ten", 9, EFBIG, ""},
        {"missing", SIZE_MAX, ENOENT, ""},
        {".", SIZE_MAX, EISDIR, ""},
        {"ten/inside", SIZE_MAX, ENOTDIR, ""},
        {"loop", SIZE_MAX, ELOOP, ""},
        {"pipe", SIZE_MAX, EOPNOTSUPP, ""},
        {std::string(300, 'n'), SIZE_MAX, ENAMETOOLONG, ""},
    };
    for (const auto& c : cases) {
        const FileBytes f = readFileBytes(dir.path() / c.name, c.maxSize);
        EXPECT_EQ(f.error, c.error) << c.name;
        EXPECT_TRUE(f.bytes == c.bytes) << c.name << ": " << f.bytes.size() << " bytes";
    }
}

// A file marked read-only is not replaced, whoever runs the program (root's writes ignore the mode,
// a rename would not even look at it); the file, its mode and the folder stay as they were. A file
// reached through a symbolic link counts by its target.
TEST(StagedFile, ATargetMarkedReadOnlyIsRefusedAndLeftAlone) {
    const struct {
        const char* what;
        mode_t mode;
        bool throughLink;
    } cases[] = {
        {"no write bit", 0444, false},
        {"owner read only", 0400, false},
        {"read and execute", 0555, false},
        {"through a link", 0444, true},
    };
    for (const auto& c : cases) {
        test::TempFolder dir;
        const fs::path file = dir / "target.qvt";
        writeAll(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        fs::path target = file;
        if (c.throughLink) {
            target = dir / "link.qvt";
            fs::create_symlink("target.qvt", target);
        }
        try {
            replaceFile(target, "new");
            ADD_FAILURE() << c.what << ": replaced";
        } catch (const FileWriteError& e) {
            EXPECT_EQ(std::string(e.what()), kReadOnlyReason) << c.what;
        }
        EXPECT_EQ(readAll(file), "old") << c.what;
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.what;
        EXPECT_EQ(fileCount(dir.path()), c.throughLink ? 2u : 1u) << c.what;
    }

    // A file with a write bit for anyone is replaced as before.
    test::TempFolder dir;
    writeAll(dir / "t.qvt", "old");
    ASSERT_EQ(::chmod((dir / "t.qvt").c_str(), 0604), 0);
    replaceFile(dir / "t.qvt", "new");
    EXPECT_EQ(readAll(dir / "t.qvt"), "new");
}

// A temporary file is a leftover when it was last written before this process started: compared to
// the nanosecond, so that a file of a save killed in the same second as a later start is removed,
// and a file written at the start or after it (another running save's) is kept.
TEST(Leftovers, ATemporaryFileWrittenBeforeThisProcessStartedIsRemoved) {
    const struct timespec start = processStartTime();
    const auto shifted = [&start](long long ns) {
        long long total = static_cast<long long>(start.tv_nsec) + ns;
        struct timespec t = start;
        while (total < 0) {
            total += 1000000000LL;
            --t.tv_sec;
        }
        while (total >= 1000000000LL) {
            total -= 1000000000LL;
            ++t.tv_sec;
        }
        t.tv_nsec = static_cast<long>(total);
        return t;
    };
    const struct {
        const char* name;
        long long offsetNs;
        bool removed;
    } cases[] = {
        {".ravelo-aaaaa1", -1, true},
        {".ravelo-aaaaa2", -1000000000LL, true},
        {".ravelo-aaaaa3", 0, false},
        {".ravelo-aaaaa4", 1, false},
    };
    test::TempFolder dir;
    for (const auto& c : cases) {
        writeAll(dir / c.name, "x");
        const struct timespec times[2] = {shifted(c.offsetNs), shifted(c.offsetNs)};
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir / c.name).c_str(), times, 0), 0);
        struct stat st {};
        ASSERT_EQ(::stat((dir / c.name).c_str(), &st), 0);
        // The folder's file system keeps nanoseconds (else the cases cannot be told apart).
        if (st.st_mtim.tv_nsec != times[1].tv_nsec) GTEST_SKIP() << "no nanosecond file times";
    }
    EXPECT_EQ(removeLeftovers(dir.path()), 2);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
}

// A write cleans up in the folder of the file it replaces: through a link, the link target's
// folder.
TEST(Leftovers, AWriteCleansUpBesideTheFileItReplaces) {
    test::TempFolder dir;
    fs::create_directory(dir / "a");
    fs::create_directory(dir / "b");
    writeAll(dir / "b" / "target.qvt", "x");
    fs::create_symlink("../b/target.qvt", dir / "a" / "link.qvt");
    const struct timespec old[2] = {{processStartTime().tv_sec - 10, 0},
                                    {processStartTime().tv_sec - 10, 0}};
    for (const char* folder : {"a", "b"}) {
        writeAll(dir / folder / ".ravelo-aaaaaa", "x");
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir / folder / ".ravelo-aaaaaa").c_str(), old, 0), 0);
    }
    EXPECT_EQ(removeLeftoversBeside(dir / "a" / "link.qvt"), 1);
    EXPECT_TRUE(fs::exists(dir / "a" / ".ravelo-aaaaaa"));
    EXPECT_FALSE(fs::exists(dir / "b" / ".ravelo-aaaaaa"));
}
