/*
 * Tests of Table, a keyed set of rows with a cursor, Browse/Edit/insert states, filters, a change
 * log, hooks, listeners, bookmarks, a rows digest and saving to and opening from database files.
 * Sample gives each test a fresh open, empty table of seven fields, whose last field is filled by
 * a calc hook from the amount field. add appends a row by position, and nos walks the cursor to
 * collect keys in view order. expectTableError checks that a refusal is a TableError whose message
 * begins with the table's name. File tests work in a TempDir, so every file they write goes away
 * after the test.
 */
#include "core/tables/table.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "temp_dir.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

// The fourth member of each FieldDef is the calculated flag (the ViewOnceStored test reads it as
// .calculated), so only "twice", at index 6, is calculated; the number after the type is mei's
// width of 10 bytes.
std::vector<FieldDef> sampleFields() {
    return {
        {"No", FieldType::Integer, 0, false},    {"kno", FieldType::Integer, 0, false},
        {"mei", FieldType::Text, 10, false},     {"su", FieldType::Currency, 0, false},
        {"bu", FieldType::Float, 0, false},      {"pic", FieldType::Blob, 0, false},
        {"twice", FieldType::Currency, 0, true},
    };
}

// A table of the sample layout, open and empty, its calc field = su + su.
struct Sample {
    Table t{"DSetTest", sampleFields(), "No"};
    Sample() {
        // Index 3 is su and index 6 is twice, so twice is always su doubled. For example, su
        // 0.3333 is held as raw 3333, and twice comes out as raw 6666.
        t.setCalcFieldsHook([](std::vector<Value>& row) {
            row[6] = Value::currency(row[3].toCurrency() + row[3].toCurrency());
        });
        t.createDataSet();
    }
    // Only No, kno, mei and su are given; the later fields stay empty. su is passed as a real into
    // a currency field and is converted on the way in, so 1234.5 is held as raw 12345000.
    void add(int no, int kno, std::string mei = "", double su = 0) {
        ASSERT_TRUE(t.appendRecord({Value::integer(no), Value::integer(kno),
                                    Value::text(std::move(mei)), Value::real(su)}));
    }
    std::vector<int> nos() {
        std::vector<int> out;
        // The walk leaves the cursor at eof, so a caller that needs a row must move the cursor
        // again after calling nos.
        for (t.first(); !t.eof(); t.next()) out.push_back(t.field("No").asInteger());
        return out;
    }
};

// An exception of any other type passes through and fails the test. rfind with a start of 0 only
// matches at the front, so this is a prefix test.
void expectTableError(const std::function<void()>& f, const std::string& prefix) {
    try {
        f();
        ADD_FAILURE() << "no error";
    } catch (const TableError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
    }
}

}  // namespace

// The rows go in as 30, 10 and 20 and must come back in key order, with empty fields still empty
// and a blob that holds a 0 byte kept whole.
TEST(Table, RoundTripThroughAFileKeepsTypesNullsAndOrder) {
    TempDir dir;
    const fs::path file = dir / "t.cds";
    {
        Sample s;
        s.t.setFileName(file);
        s.add(30, 2002, "末尾", 1.5);
        s.add(10, 2000, "先頭", 0.3333);
        ASSERT_TRUE(s.t.append());
        s.t.field("No").setInteger(20);
        s.t.field("bu").setFloat(0.1);
        s.t.field("pic").setBlob({'B', 'M', 0, 255});
        s.t.post();   // mei, kno, su stay empty
        s.t.close();  // created, so modified: written
    }
    // A Sample comes already open through createDataSet, so it must be closed before it is pointed
    // at another file and opened.
    Sample r;
    r.t.close();
    r.t.setFileName(file);
    r.t.open();
    EXPECT_FALSE(r.t.modified());
    EXPECT_EQ(r.nos(), (std::vector<int>{10, 20, 30}));
    r.t.first();
    EXPECT_EQ(r.t.field("mei").asString(), "先頭");
    // 0.3333 is held to four decimal places as raw 3333; twice is not read from the file but
    // calculated from it (3333 + 3333).
    EXPECT_EQ(r.t.field("su").asCurrency(), Currency::fromRaw(3333));
    EXPECT_EQ(r.t.field("twice").asCurrency(), Currency::fromRaw(6666));
    r.t.next();
    EXPECT_TRUE(r.t.field("kno").isNull());
    EXPECT_TRUE(r.t.field("mei").isNull());
    EXPECT_EQ(r.t.field("kno").asInteger(), 0);  // empty reads as 0
    EXPECT_EQ(r.t.field("bu").asFloat(), 0.1);
    EXPECT_EQ(r.t.field("pic").asBlob(), (Value::Blob{'B', 'M', 0, 255}));

    // Closing without changes does not write; closing with changes does.
    fs::remove(file);
    r.t.close();
    EXPECT_FALSE(fs::exists(file));
    // createDataSet on the closed table keeps the file name, so the close after the new row writes
    // that file, and the open reads back one row.
    r.t.createDataSet();
    r.add(1, 1);
    r.t.close();
    r.t.open();
    EXPECT_EQ(r.t.recordCount(), 1);

    // Any file name a project may have.
    const fs::path odd = dir / "物件 #1 ?50%&x=y.cds";
    r.t.saveToFile(odd);
    Sample o;
    o.t.close();
    o.t.setFileName(odd);
    o.t.open();
    EXPECT_EQ(o.t.recordCount(), 1);
}

// Each bad file is opened by a table named DSetZaiM, not the DSetTest that wrote good.cds, so the
// message carries the name of the table doing the opening.
TEST(Table, FilesThatAreNotTablesOfThisLayoutFailWithTheDesignName) {
    TempDir dir;
    // makeDb makes a database unrelated to the table layout; variant copies a good file and
    // damages one thing in it with SQL.
    auto makeDb = [&](const std::string& name, const std::string& sql) {
        const fs::path p = dir / name;
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return p;
    };
    // A valid file of the sample layout, then damaged copies of it.
    Sample good;
    good.add(1, 1, "a");
    good.t.saveToFile(dir / "good.cds");
    auto variant = [&](const std::string& name, const std::string& sql) {
        fs::copy_file(dir / "good.cds", dir / name);
        sqlite3* db = nullptr;
        sqlite3_open((dir / name).c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        return dir / name;
    };
    writeText(dir / "text.cds", "this is not a database at all, just some words in a file......");
    writeText(dir / "empty.cds", "");
    // The variants change the meta table's format_version and tab-separated field list, drop a
    // column, and put a text, a number past the integer range and a blob where the layout does not
    // allow them.
    const std::vector<fs::path> bad = {
        dir / "missing.cds",
        dir / "text.cds",
        dir / "empty.cds",
        makeDb("other.cds", "CREATE TABLE something(x)"),
        variant("version.cds", "UPDATE meta SET value='9' WHERE key='format_version'"),
        variant("fields.cds",
                "UPDATE meta SET value=replace(value,'mei\ttext\t10','mei\ttext\t12') WHERE "
                "key='fields'"),
        variant("nocol.cds", "ALTER TABLE rows DROP COLUMN \"bu\""),
        variant("type.cds", "UPDATE rows SET \"kno\"='abc'"),
        variant("range.cds", "UPDATE rows SET \"No\"=5000000000"),
        variant("blob.cds", "UPDATE rows SET \"mei\"=x'00ff'"),
    };
    for (const auto& p : bad) {
        SCOPED_TRACE(p.filename().string());
        Table t("DSetZaiM", sampleFields(), "No");
        t.setFileName(p);
        expectTableError([&] { t.open(); }, "DSetZaiM: ");
        // A refused open must leave the table inactive, not half loaded.
        EXPECT_FALSE(t.active());
    }
}

TEST(Table, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    Sample s;
    s.add(1, 1);
    // The first save fails because the folder is missing; the second fails because the target is a
    // folder that holds a file.
    expectTableError([&] { s.t.saveToFile(dir / "no-such-folder" / "t.cds"); }, "DSetTest: ");
    // A target that cannot be replaced (a folder with content) stays as it was.
    writeText(dir / "t.cds" / "keep.txt", "keep");
    expectTableError([&] { s.t.saveToFile(dir / "t.cds"); }, "DSetTest: ");
    EXPECT_EQ(readBytes(dir / "t.cds" / "keep.txt"), "keep");
    // Only the t.cds folder may remain: any temporary file the failed saves left behind would
    // raise the count above 1.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

// The cases count full-width kana as two bytes and half-width kana as one. A cut never splits a
// character, so "aあいうえお" stops at 9 bytes, because adding お would make 11.
TEST(Table, TextIsCutToItsByteWidthOnACharacterBoundary) {
    Sample s;  // mei is 10 bytes wide
    struct Case {
        std::string in, out;
    } cases[] = {
        {"abcdefghij", "abcdefghij"},
        {"abcdefghijk", "abcdefghij"},
        {"あいうえおか", "あいうえお"},
        {"aあいうえお", "aあいうえ"},  // 1 + 4 x 2 = 9, the next would make 11
        {"ｱｲｳｴｵｶｷｸｹｺｻ", "ｱｲｳｴｵｶｷｸｹｺ"},
    };
    int no = 0;
    for (const auto& c : cases) {
        // Each case is a new row, and after appendRecord the cursor stands on that row, so
        // field("mei") reads what was just stored.
        s.add(++no, 0, c.in);
        EXPECT_EQ(s.t.field("mei").asString(), c.out) << c.in;
    }
}

TEST(Table, CursorMovesThroughRowsInIndexOrder) {
    Sample s;
    for (int no : {5, 1, 3, 4, 2}) s.add(no, no * 10);
    EXPECT_EQ(s.nos(), (std::vector<int>{1, 2, 3, 4, 5}));
    s.t.first();
    EXPECT_TRUE(s.t.bof());
    EXPECT_EQ(s.t.recNo(), 1);
    // prior on the first row does not move the cursor and keeps bof set.
    s.t.prior();
    EXPECT_TRUE(s.t.bof());
    // moveBy returns how far it actually moved: from row 1 of 5 it can only go 4 rows, and it sets
    // eof when it runs past the end.
    EXPECT_EQ(s.t.moveBy(10), 4);
    EXPECT_TRUE(s.t.eof());
    EXPECT_EQ(s.t.recNo(), 5);
    EXPECT_EQ(s.t.moveBy(-2), -2);
    EXPECT_EQ(s.t.field("No").asInteger(), 3);
    EXPECT_TRUE(s.t.findKey(4));
    EXPECT_EQ(s.t.field("kno").asInteger(), 40);
    EXPECT_FALSE(s.t.findKey(99));
    // findKey searches the key field "No". A miss leaves the cursor on row 4, where the previous
    // findKey put it.
    EXPECT_EQ(s.t.field("No").asInteger(), 4);  // a failed search does not move

    // Changing the key moves the row to its new place; the cursor follows it.
    s.t.edit();
    s.t.field("No").setInteger(0);
    s.t.post();
    EXPECT_EQ(s.t.recNo(), 1);
    EXPECT_EQ(s.nos(), (std::vector<int>{0, 1, 2, 3, 5}));

    // A grid reads rows of the view without moving the cursor; the row being edited shows its
    // buffer.
    s.t.findKey(2);
    s.t.edit();
    s.t.field("su").setFloat(4);
    // The start is 0-based and the count is clipped to the rows there are: from index 1 of 5 rows
    // only 4 come back. rows[1] is the row being edited, so its twice (8) comes from the edit
    // buffer.
    const auto rows = s.t.viewRows(1, 10);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0].toInteger(), 1);
    EXPECT_EQ(rows[1][6].toCurrency(), Currency::fromInt(8));
    EXPECT_EQ(s.t.state(), TableState::Edit);
    s.t.cancel();

    // Equal keys keep the order in which they came.
    s.add(2, 21);
    s.t.first();
    // Two steps from key 0 reach the first of the two rows with key 2 (kno 20). The row added
    // later (kno 21) comes after it.
    s.t.moveBy(2);
    EXPECT_EQ(s.t.field("kno").asInteger(), 20);
    s.t.next();
    EXPECT_EQ(s.t.field("kno").asInteger(), 21);
}

TEST(Table, DeleteLeavesTheCursorOnTheNextRow) {
    Sample s;
    for (int no = 1; no <= 6; ++no) s.add(no, no % 2 == 0 ? 2002 : 2007);
    // The sweep of detail rows: delete while walking.
    s.t.first();
    // After deleteRecord the cursor is already on the next row, so next is only called for a row
    // that is kept; calling it after a delete would skip a row.
    while (!s.t.eof()) {
        if (s.t.field("kno").asInteger() % 10 == 2)
            s.t.deleteRecord();
        else
            s.t.next();
    }
    EXPECT_EQ(s.nos(), (std::vector<int>{1, 3, 5}));
    s.t.last();
    // Deleting the last row leaves eof set while the field still reads the new last row, No 3.
    s.t.deleteRecord();  // the last row: the cursor stands on the new last row at the end
    EXPECT_TRUE(s.t.eof());
    EXPECT_EQ(s.t.field("No").asInteger(), 3);
    s.t.first();
    while (!s.t.isEmpty()) s.t.deleteRecord();
    EXPECT_EQ(s.t.recordCount(), 0);
    EXPECT_TRUE(s.t.eof() && s.t.bof());
    // Deleting from an empty table is refused, not ignored.
    expectTableError([&] { s.t.deleteRecord(); }, "DSetTest: ");
}

TEST(Table, LookupReturnsTheListedFieldsInListOrder) {
    Sample s;
    s.add(7, 2161, "桝", 1234.5);
    s.add(8, 2163, "接続", 2);
    // The field list is split on ';', matched without regard to case (MEI), ignores the trailing
    // separator and keeps the order asked for, not the layout's order.
    auto v = s.t.lookup("No", Value::integer(7), "su;No;MEI;");
    ASSERT_TRUE(v);
    ASSERT_EQ(v->size(), 3u);
    EXPECT_EQ((*v)[0].toCurrency(), Currency::fromRaw(12345000));
    EXPECT_EQ((*v)[1].toInteger(), 7);
    EXPECT_EQ((*v)[2].toString(), "桝");
    // By another field, a calculated field in the list; the filter and the cursor do not matter.
    s.t.setFilter(TableFilter::range("kno", 0, 0));
    s.t.setFiltered(true);
    v = s.t.lookup("kno", Value::integer(2163), "twice");
    ASSERT_TRUE(v);
    // twice is calculated in the lookup as well: su 2 gives 4.
    EXPECT_EQ((*v)[0].toCurrency(), Currency::fromInt(4));
    EXPECT_FALSE(s.t.lookup("No", Value::integer(9), "su"));
    expectTableError([&] { s.t.lookup("No", Value::integer(7), "su;nosuch"); }, "DSetTest: ");
    s.t.close();
    expectTableError([&] { s.t.lookup("No", Value::integer(7), "su"); }, "DSetTest: ");
}

TEST(Table, FiltersAreTypedAndStayUntilChanged) {
    Sample s;
    const int knos[] = {2000, 2002, 2207, 2307, 3907, 4909};
    int no = 0;
    for (int k : knos) s.add(++no, k);
    ASSERT_TRUE(s.t.append());
    // This row's kno is left empty, so none of the filters below shows it.
    s.t.field("No").setInteger(++no);  // kno empty: passes no filter
    s.t.post();

    auto view = [&] {
        std::vector<int> out;
        for (s.t.first(); !s.t.eof(); s.t.next()) out.push_back(s.t.field("kno").asInteger());
        return out;
    };
    s.t.setFilter(TableFilter::values("kno", {2000, 2207, 2307, 3907, 4909}));
    s.t.last();
    // Turning the filter on moves the cursor from the last row to the first row that passes.
    s.t.setFiltered(true);
    EXPECT_EQ(s.t.field("kno").asInteger(), 2000);  // switching on makes the first row current
    EXPECT_EQ(s.t.recordCount(), 5);
    EXPECT_EQ(view(), (std::vector<int>{2000, 2207, 2307, 3907, 4909}));

    // With the filter already on, setting a new filter changes the view at once, without toggling
    // filtered.
    s.t.setFilter(TableFilter::range("kno", 2200, 2399));
    EXPECT_EQ(view(), (std::vector<int>{2207, 2307}));
    // The predicate receives the row's values by field position, so r[1] is kno.
    s.t.setFilter(TableFilter::predicate(
        [](const std::vector<Value>& r) { return r[1].toInteger() % 10 == 7; }));
    EXPECT_EQ(view(), (std::vector<int>{2207, 2307, 3907}));
    s.t.setFiltered(false);
    EXPECT_EQ(s.t.recordCount(), 7);
    // Filter and state survive closing and opening.
    TempDir dir;
    s.t.setFileName(dir / "f.cds");
    s.t.setFilter(TableFilter::range("kno", 4000, 4999));
    s.t.setFiltered(true);
    s.t.close();
    // Both the filter and its on state are kept across close and open.
    s.t.open();
    EXPECT_TRUE(s.t.filtered());
    EXPECT_EQ(view(), (std::vector<int>{4909}));
    // A numeric range on the text field mei is refused when the filter is set, not when rows are
    // checked.
    expectTableError([&] { s.t.setFilter(TableFilter::range("mei", 0, 1)); }, "DSetTest: ");
}

// What a walk works out before a pending row is stored is the view as the store leaves it: the
// rows in order, the row being edited or inserted among them with its buffer, the current row;
// and rowsOnceStored is every row (the filter aside) as the store leaves it.
TEST(Table, ViewOnceStoredIsTheViewAfterTheStore) {
    struct Case {
        const char* name;
        std::function<void(Table&)> start;
    };
    const Case cases[] = {
        {"browsing", [](Table& t) { t.findKey(3); }},
        {"edit in place",
         [](Table& t) {
             t.findKey(3);
             t.edit();
             t.field("su").setFloat(7);
         }},
        {"edit leaving the view",
         [](Table& t) {
             t.findKey(3);
             t.edit();
             t.field("kno").setInteger(1);
         }},
        {"edit to a later key",
         [](Table& t) {
             t.findKey(2);
             t.edit();
             t.field("No").setInteger(4);
             t.field("su").setFloat(8);
         }},
        {"edit to the first key",
         [](Table& t) {
             t.findKey(5);
             t.edit();
             t.field("No").setInteger(0);
         }},
        {"insert among equal keys",
         [](Table& t) {
             t.append();
             t.field("No").setInteger(3);
             t.field("kno").setInteger(50);
             t.field("su").setFloat(9);
         }},
        {"insert without a key",
         [](Table& t) {
             t.append();
             t.field("kno").setInteger(50);
         }},
        {"insert outside the view",
         [](Table& t) {
             t.append();
             t.field("No").setInteger(9);
             t.field("kno").setInteger(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sample s;
        s.add(1, 10, "", 1);
        s.add(2, 20, "", 2);
        s.add(3, 30, "", 3);
        // kno 5 is outside the 10..99 filter set below. The two rows with key 3 test where a new
        // or moved row falls among equal keys.
        s.add(4, 5, "", 4);  // outside the view
        s.add(5, 50, "", 5);
        s.add(3, 35, "", 6);
        s.t.setFilter(TableFilter::range("kno", 10, 99));
        s.t.setFiltered(true);
        c.start(s.t);
        // Fields 0 and 3 are No and su, so values[0] and values[1] of each StoredViewRow hold
        // those two.
        const Table::StoredView v = s.t.viewOnceStored({0, 3});
        // Both snapshots are taken before post, so they must predict what post then stores.
        const std::vector<std::vector<Value>> all = s.t.rowsOnceStored();
        s.t.post();

        std::vector<std::pair<int, Currency>> expected;
        for (const auto& r : s.t.viewRows(0, 100))
            expected.emplace_back(r[0].toInteger(), r[3].toCurrency());
        std::vector<std::pair<int, Currency>> seen;
        for (const auto& r : v.rows)
            if (r.inView) seen.emplace_back(r.values[0].toInteger(), r.values[1].toCurrency());
        EXPECT_EQ(seen, expected);
        ASSERT_GE(v.current, 0);
        const Table::StoredViewRow& cur = v.rows[static_cast<std::size_t>(v.current)];
        EXPECT_EQ(cur.values[0].toInteger(), s.t.field("No").asInteger());
        EXPECT_EQ(cur.values[1].toCurrency(), s.t.field("su").asCurrency());
        const bool inserted = std::string_view(c.name).starts_with("insert");
        // A row not yet inserted has no bookmark, and reads as Bookmark{0}; an edited row keeps
        // the bookmark it has after the store.
        EXPECT_EQ(cur.mark, inserted ? Table::Bookmark{0} : s.t.bookmark());
        // A stored row outside the filter has recNo 0 here, so inView must be false exactly then.
        EXPECT_EQ(cur.inView, s.t.recNo() > 0);
        // Every row, the filter aside, as the store leaves their stored fields.
        s.t.setFiltered(false);
        const std::vector<std::vector<Value>> stored = s.t.viewRows(0, 100);
        ASSERT_EQ(all.size(), stored.size());
        // Calculated fields are skipped; only stored fields are compared.
        for (std::size_t r = 0; r < all.size(); ++r)
            for (int f = 0; f < s.t.fieldCount(); ++f)
                if (!s.t.fieldDefs()[static_cast<std::size_t>(f)].calculated)
                    EXPECT_EQ(all[r][static_cast<std::size_t>(f)],
                              stored[r][static_cast<std::size_t>(f)])
                        << "row " << r << ", field " << f;
    }
    Sample s;
    // Index 6 is the calculated field twice; viewOnceStored refuses it.
    expectTableError([&] { (void)s.t.viewOnceStored({6}); }, "DSetTest: ");
}

TEST(Table, LocateFindsAPrefixOfAText) {
    Sample s;
    s.add(1, 7111, "7111 便座");
    s.add(2, 7112, "7112 便座");
    s.t.first();
    // With the partial flag set, a text matches at its start, so "7112" finds "7112 便座"; without
    // the flag the whole text must be equal.
    EXPECT_TRUE(s.t.locate("mei", Value::text("7112"), true));
    EXPECT_EQ(s.t.field("No").asInteger(), 2);
    EXPECT_FALSE(s.t.locate("mei", Value::text("7112"), false));
    EXPECT_TRUE(s.t.locate("kno", Value::integer(7111)));
    EXPECT_EQ(s.t.field("No").asInteger(), 1);
}

TEST(Table, EditingNeedsEditStateAndMovingPostsTheRow) {
    Sample s;
    s.add(1, 1);
    s.add(2, 2);
    s.t.first();
    // Writing a field in Browse state is refused, and so is writing the calculated field twice.
    expectTableError([&] { s.t.field("kno").setInteger(5); }, "DSetTest: ");
    expectTableError([&] { s.t.field("twice").setInteger(5); }, "DSetTest: ");
    s.t.edit();
    s.t.field("kno").setString("15");
    EXPECT_EQ(s.t.state(), TableState::Edit);
    // Moving the cursor stores the pending edit and returns the table to Browse.
    s.t.next();  // stores the edit
    EXPECT_EQ(s.t.state(), TableState::Browse);
    s.t.first();
    EXPECT_EQ(s.t.field("kno").asInteger(), 15);
    s.t.edit();
    // The refused text leaves the table in Edit, so the next setInteger still works; cancel then
    // drops it and restores 15.
    expectTableError([&] { s.t.field("kno").setString("abc"); }, "DSetTest: ");
    s.t.field("kno").setInteger(99);
    s.t.cancel();
    EXPECT_EQ(s.t.field("kno").asInteger(), 15);
    // Positional assignment leaves unnamed fields as they are and clears empty ones.
    s.t.setFields({std::nullopt, Value::integer(7), Value()});
    s.t.post();
    EXPECT_EQ(s.t.field("kno").asInteger(), 7);
    EXPECT_TRUE(s.t.field("mei").isNull());
    EXPECT_EQ(s.t.field("No").asInteger(), 1);
}

TEST(Table, BeforeInsertHookRefusesNewRowsSilently) {
    Sample s;
    s.add(1, 1);
    // The hook returning false stops the insert without an exception: both calls return false and
    // no row is added.
    s.t.setBeforeInsertHook([](Table&) { return false; });
    EXPECT_FALSE(s.t.append());
    EXPECT_FALSE(s.t.appendRecord({Value::integer(2)}));
    EXPECT_EQ(s.t.state(), TableState::Browse);
    EXPECT_EQ(s.t.recordCount(), 1);
}

TEST(Table, ChangeLogOnCanBeCancelledOffAppliesDirectly) {
    Sample s;
    s.add(1, 10);
    s.add(2, 20);
    s.t.setLogChanges(true);
    s.t.first();
    s.t.edit();
    s.t.field("kno").setInteger(11);
    s.t.post();
    s.t.last();
    s.t.deleteRecord();
    s.add(3, 30);
    // The edit, the delete and the insert each count as one logged change.
    EXPECT_EQ(s.t.changeCount(), 3);
    s.t.cancelUpdates();
    EXPECT_EQ(s.nos(), (std::vector<int>{1, 2}));
    s.t.first();
    EXPECT_EQ(s.t.field("kno").asInteger(), 10);

    // Merged changes stay.
    s.t.edit();
    s.t.field("kno").setInteger(12);
    s.t.post();
    // Merging makes the logged edit permanent, so the cancelUpdates that follows has nothing to
    // undo.
    s.t.mergeChangeLog();
    s.t.cancelUpdates();
    s.t.first();
    EXPECT_EQ(s.t.field("kno").asInteger(), 12);

    // With the log off there is nothing to cancel.
    s.t.setLogChanges(false);
    s.t.edit();
    s.t.field("kno").setInteger(13);
    s.t.post();
    EXPECT_EQ(s.t.changeCount(), 0);
    s.t.cancelUpdates();
    s.t.first();
    EXPECT_EQ(s.t.field("kno").asInteger(), 13);
}

TEST(Table, DisabledControlsHearNothingAndTheUpdateHookStaysSilent) {
    Sample s;
    std::vector<TableEvent> events;
    s.t.addListener([&](TableEvent e) { events.push_back(e); });
    int hookRuns = 0;
    s.t.setUpdateHook([&](Table&) { ++hookRuns; });
    s.t.disableControls();
    // disableControls is counted: two calls need two enableControls before listeners hear anything
    // again.
    s.t.disableControls();
    s.add(1, 1);
    s.add(2, 2);
    s.t.first();
    s.t.next();
    s.t.enableControls();
    EXPECT_TRUE(events.empty());
    // While disabled, no events reach the listener and the update hook does not run.
    EXPECT_EQ(hookRuns, 0);
    s.t.enableControls();  // the count is back at 0: one refresh
    EXPECT_EQ(events, (std::vector<TableEvent>{TableEvent::DataChanged}));
    s.t.edit();
    s.t.field("kno").setInteger(3);
    s.t.post();
    // Once controls are enabled, the post of an edit runs the update hook once.
    EXPECT_EQ(hookRuns, 1);
    s.t.enableControls();  // unbalanced: ignored
    EXPECT_FALSE(s.t.controlsDisabled());
}

TEST(Table, BookmarksReturnToARowAndCannotBeTakenWhileInserting) {
    Sample s;
    for (int no = 1; no <= 4; ++no) s.add(no, no);
    s.t.findKey(3);
    const auto b = s.t.bookmark();
    s.t.first();
    s.t.deleteRecord();
    // A bookmark survives the deletion of another row and still finds row 3.
    ASSERT_TRUE(s.t.gotoBookmark(b));
    EXPECT_EQ(s.t.field("No").asInteger(), 3);
    s.t.deleteRecord();
    // Once its own row is deleted, the bookmark is invalid and gotoBookmark returns false.
    EXPECT_FALSE(s.t.bookmarkValid(b));
    EXPECT_FALSE(s.t.gotoBookmark(b));
    s.t.append();
    // A row being inserted has no place yet, so taking a bookmark is refused.
    expectTableError([&] { s.t.bookmark(); }, "DSetTest: ");
    s.t.cancel();
}

// A picture's bytes are taken over from the file read and shared by every copy of the value: the
// field that takes it, the row read back, the change log; two pictures of the same bytes are equal
// however they were made, and a picture saved and read back is the same picture.
TEST(Table, APictureIsSharedNotCopied) {
    TempDir dir;
    std::string read(1 << 20, 'x');
    read[0] = 'B';
    const auto* at = reinterpret_cast<const std::uint8_t*>(read.data());
    // blobOfBytes takes the string by move, so the value uses the same buffer; checking the data
    // pointer against at proves that nothing was copied.
    const Value picture = Value::blobOfBytes(std::move(read));
    ASSERT_EQ(picture.blobBytes().data(), at);
    EXPECT_EQ(picture.blobBytes().size(), std::size_t(1) << 20);

    Sample s;
    s.t.setLogChanges(true);
    s.add(1, 2000);
    s.t.edit();
    s.t.field("pic").setValue(picture);
    s.t.post();
    // The pointer check is repeated through the field, the current row, the grid rows and a
    // change-log merge; each must still point at the original buffer.
    EXPECT_EQ(s.t.field("pic").value().blobBytes().data(), at);
    EXPECT_EQ(s.t.currentValues()[5].blobBytes().data(), at);
    EXPECT_EQ(s.t.viewRows(0, 1).at(0)[5].blobBytes().data(), at);
    s.t.mergeChangeLog();
    EXPECT_EQ(s.t.field("pic").value().blobBytes().data(), at);

    // toBlob copies the bytes, so the copy has its own buffer, yet it compares equal: equality
    // goes by bytes, not by buffer.
    const Value copy = Value::blob(picture.toBlob());
    EXPECT_NE(copy.blobBytes().data(), at);
    EXPECT_EQ(copy, picture);
    EXPECT_NE(Value::blob({'B', 'M'}), picture);
    EXPECT_EQ(Value().blobBytes().size(), 0u);
    // Asking an integer value for blob bytes throws, while an empty value gives none.
    EXPECT_THROW(Value::integer(1).blobBytes(), std::invalid_argument);

    const fs::path file = dir / "p.cds";
    s.t.saveToFile(file);
    Sample r;
    r.t.close();
    r.t.setFileName(file);
    r.t.open();
    EXPECT_EQ(r.t.field("pic").value(), picture);
}

// The digest of a table's rows, kept from its first asking, follows every way the rows change: the
// digest after each change is the one a table holding the same rows works out afresh, and it
// differs from the one before exactly when a stored value other than a picture changed.
TEST(Table, TheDigestOfTheRowsFollowsEveryChangeOfThem) {
    TempDir dir;
    const fs::path file = dir / "t.cds";
    const fs::path other = dir / "other.cds";
    {
        Sample o;
        o.add(1, 10, "別", 2);
        o.add(7, 70, "七", 7);
        o.t.saveToFile(other);
    }
    // The same rows in a table of their own, the digest worked out afresh.
    const auto afresh = [](const Table& t) {
        Sample fresh;
        for (const auto& row : t.rowsOnceStored()) EXPECT_TRUE(fresh.t.appendRecord(row));
        return fresh.t.rowsDigest();
    };
    // setSu leaves the table in Edit without posting, so the cases decide whether to post or
    // cancel.
    const auto setSu = [](Table& t, int no, double su) {
        ASSERT_TRUE(t.findKey(no));
        t.edit();
        t.field("su").setFloat(su);
    };
    const Value picture = Value::blob({'B', 'M'});
    const struct {
        const char* what;
        std::function<void(Table&)> change;
        bool changes;
    } cases[] = {
        {"a value edited and stored",
         [&](Table& t) {
             setSu(t, 2, 5);
             t.post();
         },
         true},
        {"a value edited, not yet stored", [&](Table& t) { setSu(t, 2, 5); }, true},
        {"an edit that leaves the value as it was", [&](Table& t) { setSu(t, 2, 2); }, false},
        {"an edit cancelled",
         [&](Table& t) {
             setSu(t, 2, 5);
             (void)t.rowsDigest();
             t.cancel();
         },
         false},
        {"a row's key edited (the row moves)",
         [](Table& t) {
             ASSERT_TRUE(t.findKey(1));
             t.edit();
             t.field("No").setInteger(9);
             t.post();
         },
         true},
        {"a row appended", [](Table& t) { t.appendRecord({Value::integer(4)}); }, true},
        {"a row being inserted", [](Table& t) { ASSERT_TRUE(t.append()); }, true},
        {"a row deleted",
         [](Table& t) {
             ASSERT_TRUE(t.findKey(2));
             t.deleteRecord();
         },
         true},
        {"every row deleted", [](Table& t) { t.emptyTable(); }, true},
        {"a picture taken",
         [&](Table& t) {
             ASSERT_TRUE(t.findKey(2));
             t.edit();
             t.field("pic").setValue(picture);
             t.post();
         },
         false},
        {"changes given back",
         [&](Table& t) {
             t.setLogChanges(true);
             setSu(t, 2, 5);
             t.post();
             (void)t.rowsDigest();
             t.cancelUpdates();
         },
         false},
        {"the rows of another file imported", [&](Table& t) { t.loadFromFile(other); }, true},
        {"the rows of another file taken", [&](Table& t) { t.takeImage(t.readImage(other)); },
         true},
        {"closed and opened again, the file as it was",
         [](Table& t) {
             t.close();
             t.open();
         },
         false},
        {"closed with a change stored, opened again",
         [&](Table& t) {
             setSu(t, 2, 5);
             t.post();
             (void)t.rowsDigest();
             t.close();
             t.open();
         },
         true},
        {"closed, its file replaced by another, opened",
         [&](Table& t) {
             t.close();
             fs::copy_file(other, file, fs::copy_options::overwrite_existing);
             t.open();
         },
         true},
        {"closed unwritten after a change, opened again",
         [&](Table& t) {
             setSu(t, 2, 5);
             t.post();
             (void)t.rowsDigest();
             // closeUnwritten drops the stored change without writing it, so reopening reads the
             // file saved before the change and the digest returns to before.
             t.closeUnwritten();
             t.open();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sample s;
        // The file name is set and saved before each change, so the cases that close and reopen
        // read this baseline.
        s.t.setFileName(file);
        s.add(1, 10, "一", 1);
        s.add(2, 20, "二", 2);
        s.add(3, 30, "三", 3);
        s.t.saveToFile(file);
        const std::string before = s.t.rowsDigest();
        // The digest is 64 characters long; the check also makes sure it was worked out before the
        // change.
        ASSERT_EQ(before.size(), 64u);
        c.change(s.t);
        const std::string after = s.t.rowsDigest();
        EXPECT_EQ(after, afresh(s.t));
        EXPECT_EQ(after != before, c.changes);
        // Asking twice with no change in between must give the same digest, since it is kept after
        // the first asking.
        EXPECT_EQ(s.t.rowsDigest(), after);  // asked again
    }
}
