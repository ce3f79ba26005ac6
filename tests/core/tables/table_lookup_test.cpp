#include "core/tables/table_lookup.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/tables/data_module.h"
#include "temp_dir.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

// However the guarded scope is left, the table is closed exactly once; only close() lets a failed
// close reach the caller, and a failure already on its way is the one that arrives.
TEST(TableCloser, ClosesOnceOnEveryWayOut) {
    struct Case {
        const char* way;
        bool closeEarly, scopeThrows, closeFails;
        const char* arrives;
    } const cases[] = {
        {"left normally", false, false, false, ""},
        {"left normally, the close fails", false, false, true, ""},
        {"closed in the scope", true, false, false, ""},
        {"closed in the scope, the close fails", true, false, true, "close"},
        {"left by an exception", false, true, false, "scope"},
        {"left by an exception, the close fails", false, true, true, "scope"},
    };
    for (const Case& c : cases) {
        int closes = 0;
        std::string arrived;
        try {
            TableCloser closer([&] {
                ++closes;
                if (c.closeFails) throw std::runtime_error("close");
            });
            if (c.closeEarly) closer.close();
            if (c.scopeThrows) throw std::runtime_error("scope");
        } catch (const std::runtime_error& e) {
            arrived = e.what();
        }
        EXPECT_EQ(closes, 1) << c.way;
        EXPECT_EQ(arrived, c.arrives) << c.way;
    }
    EXPECT_NO_THROW(TableCloser(std::function<void()>()).close());
}

// On a table: a write back that fails is reported by close() and keeps the edits in the open
// table; leaving the scope by an exception closes a table that can be written.
TEST(TableCloser, ATableIsWrittenBackOrKeptOpen) {
    TempDir dir;
    Table master("DSetZaiM", masterFields(), "code");
    master.setFileName(dir / "gone" / "ZairyoML.cds");
    master.createDataSet();
    master.appendRecord({Value::integer(2161), Value::integer(22), Value::text("桝")});
    {
        TableCloser closer(master);
        EXPECT_THROW(closer.close(), TableError);
    }
    EXPECT_TRUE(master.active());
    EXPECT_EQ(master.recordCount(), 1);

    fs::create_directories(dir / "gone");
    try {
        TableCloser closer(master);
        throw std::runtime_error("scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(master.active());
    master.open();
    EXPECT_EQ(masterRecord(master, 2161)->mei, "桝");
    EXPECT_FALSE(masterRecord(master, 2163));
}

}  // namespace
