#include "core/tables/data_module.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/files/staged_file.h"
#include "core/files/system_reason.h"
#include "temp_dir.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

const fs::path kDefaultData = RAVELO_DEFAULT_KOV_DATA;

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const TableError& e) {
        return e.what();
    }
    return "(no error)";
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// A program folder with the default catalogues and masters, and no Kov_Work.
struct Program {
    TempDir dir;
    RecordingUserInterface ui;
    explicit Program(bool withMasters = true) {
        fs::create_directories(dir / kDataFolder);
        for (const char* f : {"Ga_Kikai.cds", "Ga_Denki.cds", "ZairyoML.cds", "ZairyoEL.cds"}) {
            if (!withMasters && std::string(f).rfind("Zairyo", 0) == 0) continue;
            fs::copy_file(kDefaultData / f, dir / kDataFolder / f);
        }
    }
    fs::path data(const std::string& f) const { return dir / kDataFolder / f; }
    fs::path work(const std::string& f) const { return dir / kWorkFolder / f; }
};

void appendUchi(Table& t, int no, int kno, const char* su, const char* tan, double bu = 0,
                double nin = 0) {
    ASSERT_TRUE(t.appendRecord({Value::integer(no), Value::integer(100), Value::integer(kno),
                                Value::integer(0), Value::text("品名"), Value::text(""),
                                Value::text("m"), Value::currency(*Currency::parse(su)),
                                Value::currency(*Currency::parse(tan)), Value(), Value::real(bu),
                                Value::real(nin)}));
}

}  // namespace

TEST(DataModule, StartUpOpensMastersAndBreakdownsAndLeavesCataloguesClosed) {
    Program p;
    TDM1 dm(p.ui);
    dm.bindAndOpen(p.dir.path());
    EXPECT_TRUE(dm.DSetZaiM.active());
    EXPECT_TRUE(dm.DSetZaiE.active());
    EXPECT_TRUE(dm.DSetUchiPi.active());
    EXPECT_TRUE(dm.DSetUchiDen.active());
    EXPECT_FALSE(dm.DSetGazo.active());
    EXPECT_FALSE(dm.DSetEGazo.active());
    EXPECT_TRUE(fs::exists(p.work("Uchi_Pi.cds")));
    EXPECT_TRUE(fs::exists(p.work("Uchi_Den.cds")));
    const auto prices = dm.readSewerPrices();
    EXPECT_EQ(prices.KoMasHi, 180000);
    EXPECT_EQ(prices.KoJointHi, 95000);
    EXPECT_TRUE(prices.failures.empty());
    EXPECT_TRUE(p.ui.messages.empty());
    // The default data is in code order and every catalogue item has a BMP picture.
    dm.OpenGazo(1);
    int last = 0;
    for (dm.DSetGazo.first(); !dm.DSetGazo.eof(); dm.DSetGazo.next()) {
        EXPECT_GT(dm.DSetGazo.field("Code").asInteger(), last);
        last = dm.DSetGazo.field("Code").asInteger();
        const auto bmp = dm.DSetGazo.field("Gazo").asBlob();
        ASSERT_GT(bmp.size(), 54u);
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
    }
    EXPECT_GT(last, 0);
}

TEST(DataModule, MissingMastersAreCreatedEmptyAndBothSewerPricesReported) {
    Program p(false);
    TDM1 dm(p.ui);
    dm.bindAndOpen(p.dir.path());
    EXPECT_TRUE(fs::exists(p.data("ZairyoML.cds")));
    EXPECT_TRUE(fs::exists(p.data("ZairyoEL.cds")));
    EXPECT_EQ(dm.DSetZaiM.recordCount(), 0);
    const auto prices = dm.readSewerPrices();
    EXPECT_FALSE(prices.KoMasHi);
    EXPECT_FALSE(prices.KoJointHi);
    EXPECT_EQ(prices.failures, (std::vector<std::string>{"材料ﾌｧｲﾙ Code=2161 が見つかりません",
                                                         "材料ﾌｧｲﾙ Code=2163 が見つかりません"}));
    EXPECT_TRUE(p.ui.messages.empty());

    // A master that cannot be read any more is a read error, not a missing code.
    dm.DSetZaiM.close();
    writeText(p.data("ZairyoML.cds"), "garbage that is not a table file, not at all.........");
    EXPECT_EQ(dm.readSewerPrices().failures,
              (std::vector<std::string>{"材料ﾌｧｲﾙ Code=2161 で読込みｴﾗｰ",
                                        "材料ﾌｧｲﾙ Code=2163 で読込みｴﾗｰ"}));
}

TEST(DataModule, SewerPricesRoundHalvesToEvenAndAnEmptyPriceIsAFailure) {
    Program p(false);
    TDM1 dm(p.ui);
    dm.bindAndOpen(p.dir.path());
    ASSERT_TRUE(
        dm.DSetZaiM.appendRecord({Value::integer(2161), Value::integer(22), Value::text("桝"),
                                  Value(), Value(), Value::currency(*Currency::parse("1234.5"))}));
    ASSERT_TRUE(
        dm.DSetZaiM.appendRecord({Value::integer(2163), Value::integer(22), Value::text("接続")}));
    auto prices = dm.readSewerPrices();
    EXPECT_EQ(prices.KoMasHi, 1234);
    EXPECT_FALSE(prices.KoJointHi);
    // The code is there, its price is not.
    EXPECT_EQ(prices.failures,
              (std::vector<std::string>{"材料ﾌｧｲﾙ Code=2163 の単価が見つかりません"}));
    dm.DSetZaiM.findKey(2163);
    dm.DSetZaiM.edit();
    dm.DSetZaiM.field("ltan").setCurrency(*Currency::parse("1235.5"));
    dm.DSetZaiM.post();
    EXPECT_EQ(dm.readSewerPrices().KoJointHi, 1236);
    // A price that the project record cannot hold is named as such.
    dm.DSetZaiM.findKey(2161);
    dm.DSetZaiM.edit();
    dm.DSetZaiM.field("ltan").setCurrency(*Currency::parse("2147483648"));
    dm.DSetZaiM.post();
    prices = dm.readSewerPrices();
    EXPECT_FALSE(prices.KoMasHi);
    EXPECT_EQ(prices.failures, (std::vector<std::string>{"材料ﾌｧｲﾙ Code=2161 の単価が範囲外です"}));
}

TEST(DataModule, UnreadableDataFilesRaiseTheTableError) {
    struct Case {
        const char* file;
        bool remove;
        const char* prefix;
    } cases[] = {
        {"Ga_Kikai.cds", true, "DSetGazo: "},  {"Ga_Denki.cds", true, "DSetEGazo: "},
        {"Ga_Kikai.cds", false, "DSetGazo: "}, {"ZairyoML.cds", false, "DSetZaiM: "},
        {"ZairyoEL.cds", false, "DSetZaiE: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.remove ? " missing" : " damaged"));
        Program p;
        if (c.remove)
            fs::remove(p.data(c.file));
        else
            writeText(p.data(c.file), "garbage that is not a table file, not at all.........");
        TDM1 dm(p.ui);
        EXPECT_TRUE(startsWith(errorOf([&] { dm.bindAndOpen(p.dir.path()); }), c.prefix));
    }
}

// The catalogues are read beside the masters and breakdowns; of several files that cannot be
// read, the one said is always the first in the order masters, breakdowns, catalogues, whichever
// read finished first, and the masters and breakdowns are open when only catalogues failed.
TEST(DataModule, OfSeveralUnreadableFilesTheFirstInItsOrderIsSaid) {
    const struct Case {
        std::vector<const char*> damaged;
        std::vector<const char*> missing;
        const char* prefix;
    } cases[] = {
        {{"ZairyoEL.cds", "Ga_Kikai.cds", "Ga_Denki.cds"}, {}, "DSetZaiE: "},
        {{"ZairyoML.cds"}, {"Ga_Kikai.cds"}, "DSetZaiM: "},
        {{"Ga_Denki.cds"}, {"Ga_Kikai.cds"}, "DSetGazo: "},
        {{"Ga_Kikai.cds", "Ga_Denki.cds"}, {}, "DSetGazo: "},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(std::string(c.prefix) + " round " + std::to_string(round));
            Program p;
            for (const char* f : c.damaged)
                writeText(p.data(f), "garbage that is not a table file, not at all.........");
            for (const char* f : c.missing) fs::remove(p.data(f));
            TDM1 dm(p.ui);
            const std::string e = errorOf([&] { dm.bindAndOpen(p.dir.path()); });
            EXPECT_TRUE(startsWith(e, c.prefix)) << e;
            const bool mastersRead = std::string(c.prefix).rfind("DSetZai", 0) != 0;
            EXPECT_EQ(dm.DSetUchiDen.active(), mastersRead);
            EXPECT_EQ(fs::exists(p.work("Uchi_Den.cds")), mastersRead);
        }
    }
}

// A master or catalogue that is not the table it is read as (the electrical master copied over the
// mechanical one, the electrical catalogue over the mechanical one) or that is damaged (cut short,
// emptied) is refused with the table's error, which says what the file holds or that it is damaged,
// names it and says how to put the default file back: from the default data when it is known,
// else from the program's Kov_Data. The same holds for a catalogue replaced while the program runs.
// The files are left as they were.
TEST(DataModule, AMasterOrCatalogueThatIsNotItsTableIsCalledSoWithHowToRestoreIt) {
    // One table's file copied over another's.
    const auto copiedOver = [](const char* from, const char* to) {
        return [from, to](const fs::path& d) {
            fs::copy_file(d / from, d / to, fs::copy_options::overwrite_existing);
        };
    };
    const struct Case {
        const char* what;
        const char* file;
        const char* prefix;
        std::function<void(const fs::path& data)> change;
        const char* says;
    } cases[] = {
        {"the electrical master copied over the mechanical one", "ZairyoML.cds",
         "DSetZaiM: ", copiedOver("ZairyoEL.cds", "ZairyoML.cds"),
         "このﾌｧｲﾙには 電気設備の材料ﾃﾞｰﾀ (ZairyoEL.cds) が入っています｡"},
        {"the mechanical master over the electrical one", "ZairyoEL.cds",
         "DSetZaiE: ", copiedOver("ZairyoML.cds", "ZairyoEL.cds"),
         "このﾌｧｲﾙには 機械設備の材料ﾃﾞｰﾀ (ZairyoML.cds) が入っています｡"},
        {"the electrical catalogue over the mechanical one", "Ga_Kikai.cds",
         "DSetGazo: ", copiedOver("Ga_Denki.cds", "Ga_Kikai.cds"),
         "このﾌｧｲﾙには 電気設備の器具ｶﾀﾛｸﾞ (Ga_Denki.cds) が入っています｡"},
        {"the mechanical master cut in its header", "ZairyoML.cds", "DSetZaiM: ",
         [](const fs::path& d) { fs::resize_file(d / "ZairyoML.cds", 60); }, "が壊れています"},
        {"the mechanical master emptied", "ZairyoML.cds", "DSetZaiM: ",
         [](const fs::path& d) { fs::resize_file(d / "ZairyoML.cds", 0); }, "が壊れています"},
        {"the mechanical catalogue cut to half", "Ga_Kikai.cds", "DSetGazo: ",
         [](const fs::path& d) {
             fs::resize_file(d / "Ga_Kikai.cds", fs::file_size(d / "Ga_Kikai.cds") / 2);
         },
         "が壊れています"},
    };
    for (const Case& c : cases) {
        for (const bool defaultKnown : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (defaultKnown ? ", default known" : ""));
            Program p;
            c.change(p.dir / kDataFolder);
            const std::string bytes = readBytes(p.data(c.file));
            TDM1 dm(p.ui);
            if (defaultKnown) dm.setDefaultData(kDefaultData);
            const std::string e = errorOf([&] { dm.bindAndOpen(p.dir.path()); });
            EXPECT_TRUE(startsWith(e, c.prefix)) << e;
            EXPECT_NE(e.find(p.data(c.file).string()), std::string::npos) << e;
            EXPECT_NE(e.find(c.says), std::string::npos) << e;
            EXPECT_EQ(e.find("ﾃｰﾌﾞﾙﾌｧｲﾙではありません"), std::string::npos) << e;
            EXPECT_NE(e.find("既定のﾌｧｲﾙに戻すには､ Ravelo LT を終了してから､ "), std::string::npos)
                << e;
            const std::string from =
                defaultKnown
                    ? (kDefaultData / c.file).string()
                    : std::string("ﾌﾟﾛｸﾞﾗﾑと共に配られた Kov_Data の ") + c.file + " を写して";
            EXPECT_NE(e.find(from), std::string::npos) << e;
            EXPECT_EQ(readBytes(p.data(c.file)), bytes);
        }
    }

    // A catalogue replaced while the program runs is refused the same way when it is next opened.
    Program p;
    TDM1 dm(p.ui);
    dm.setDefaultData(kDefaultData);
    dm.bindAndOpen(p.dir.path());
    fs::copy_file(p.data("Ga_Denki.cds"), p.data("Ga_Kikai.cds"),
                  fs::copy_options::overwrite_existing);
    const std::string e = errorOf([&] { dm.OpenGazo(1); });
    EXPECT_TRUE(startsWith(e, "DSetGazo: ")) << e;
    EXPECT_NE(e.find("電気設備の器具ｶﾀﾛｸﾞ (Ga_Denki.cds)"), std::string::npos) << e;
    EXPECT_NE(e.find((kDefaultData / "Ga_Kikai.cds").string()), std::string::npos) << e;
    EXPECT_FALSE(dm.DSetGazo.active());
}

TEST(DataModule, ADamagedWorkingBreakdownIsRecreatedEmptyWithAWarning) {
    Program p;
    const std::string junk = "damaged breakdown file ......................................";
    writeText(p.work("Uchi_Den.cds"), junk);
    TDM1 dm(p.ui);
    dm.bindAndOpen(p.dir.path());
    EXPECT_TRUE(dm.DSetUchiDen.active());
    EXPECT_EQ(dm.DSetUchiDen.recordCount(), 0);
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_NE(p.ui.messages[0].find("Uchi_Den.cds"), std::string::npos);
    EXPECT_NE(p.ui.messages[0].find("DSetUchiDen: "), std::string::npos);
    // The reason is in words, not the database library's English.
    EXPECT_EQ(p.ui.messages[0].find("database"), std::string::npos) << p.ui.messages[0];
    EXPECT_EQ(readBytes(p.work("Uchi_Den.cds.damaged")), junk);  // kept aside, not lost
    dm.DSetUchiDen.close();
    dm.DSetUchiDen.open();  // the new file is a valid empty table
}

TEST(DataModule, CalculatedFieldsAreExactCurrencyAndFloatProducts) {
    Program p;
    TDM1 dm(p.ui);
    dm.bindAndOpen(p.dir.path());
    Table& t = dm.DSetUchiPi;
    t.disableControls();
    appendUchi(t, 1, 2302, "3", "1234.5", 0.25);
    appendUchi(t, 2, 2302, "0.3333", "3", 0.1);
    t.enableControls();
    t.first();
    EXPECT_EQ(t.field("kin2").asCurrency(), *Currency::parse("3703.5"));
    EXPECT_EQ(t.field("nin2").asFloat(), 3.0 * 0.25);
    t.next();
    EXPECT_EQ(t.field("kin2").asCurrency(), *Currency::parse("0.9999"));
    EXPECT_EQ(t.field("nin2").asFloat(), 0.3333 * 0.1);
    const auto v = t.lookup("No", Value::integer(1), "kin2;nin2");
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)[0].toCurrency(), *Currency::parse("3703.5"));
}

TEST(DataModule, PostingAnEditedRowRecalculatesItAndReTotalsWithControlsDisabled) {
    Program p;
    TDM1 dm(p.ui);
    dm.bindAndOpen(p.dir.path());
    Table& t = dm.DSetUchiPi;
    t.disableControls();  // as the engines append
    appendUchi(t, 1, 2307, "1", "1000", 0.5, 0.5);
    appendUchi(t, 2, 2305, "1", "20000", 2, 2);
    appendUchi(t, 3, 3907, "1", "0");
    t.enableControls();

    int calls = 0;
    bool disabledDuringCall = false;
    Currency oldKin, kinSeen;
    double oldNin = -1;
    int otherRuns = 0;
    dm.ReCalcUchiDen = [&] { ++otherRuns; };
    dm.ReCalcUchiPi = [&] {
        ++calls;
        disabledDuringCall = t.controlsDisabled();
        oldKin = dm.OldKin;
        oldNin = dm.OldNin;
        kinSeen = t.field("kin").asCurrency();
        // A re-total walks and posts other rows; that must not run the handler again.
        const auto here = t.bookmark();
        t.next();  // stores the edited row
        t.last();
        t.edit();
        t.field("tan").setCurrency(Currency::fromInt(7));
        t.post();
        t.gotoBookmark(here);
    };
    t.first();
    t.edit();
    t.field("su").setCurrency(*Currency::parse("3"));
    t.field("tan").setCurrency(*Currency::parse("1234.5"));
    t.post();

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(otherRuns, 0);
    EXPECT_TRUE(disabledDuringCall);
    EXPECT_EQ(oldKin, Currency());  // the row had no kin before
    EXPECT_EQ(oldNin, 0.5);
    EXPECT_EQ(kinSeen, *Currency::parse("3703.5"));
    EXPECT_FALSE(t.controlsDisabled());
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.field("No").asInteger(), 1);  // back on the edited row
    EXPECT_EQ(t.field("kin").asCurrency(), *Currency::parse("3703.5"));
    EXPECT_EQ(t.field("nin").asFloat(), 1.5);
    t.last();
    EXPECT_EQ(t.field("tan").asCurrency(), Currency::fromInt(7));
    EXPECT_TRUE(t.field("kin").isNull());  // posted by the re-total without the handler
}

TEST(DataModule, OpenCloseRoutinesFollowTheirChangeLogRules) {
    Program p;
    TDM1 dm(p.ui);
    dm.bindAndOpen(p.dir.path());
    dm.DSetZaiM.setLogChanges(true);
    dm.OpenZaiM();  // already open: only the log goes off
    EXPECT_FALSE(dm.DSetZaiM.logChanges());
    dm.CloseZaiM();
    EXPECT_FALSE(dm.DSetZaiM.active());

    dm.OpenGazo(1);
    dm.OpenGazo(2);  // already open: nothing at all
    EXPECT_FALSE(dm.DSetGazo.logChanges());
    dm.CloseGazo();
    dm.OpenGazo(2);
    EXPECT_TRUE(dm.DSetGazo.logChanges());
    EXPECT_EQ(dm.GazoFileName(), p.data("Ga_Kikai.cds"));

    // A filter set by a page survives the open/close pair.
    dm.DSetGazo.setFilter(TableFilter::range("Code", 7100, 7199));
    dm.DSetGazo.setFiltered(true);
    dm.CloseGazo();
    dm.OpenGazo(1);
    EXPECT_TRUE(dm.DSetGazo.filtered());
    for (dm.DSetGazo.first(); !dm.DSetGazo.eof(); dm.DSetGazo.next())
        EXPECT_EQ(dm.DSetGazo.field("Code").asInteger() / 100, 71);
    dm.CloseGazo();
}

TEST(DataModule, MaterialsPageEditsCataloguesUnderTheChangeLog) {
    Program p;
    const std::string denki = readBytes(p.data("Ga_Denki.cds"));
    {
        TDM1 dm(p.ui);
        dm.bindAndOpen(p.dir.path());
        dm.OpenGazo(2);
        dm.OpenEGazo(2);
        dm.DSetGazo.setFiltered(false);
        Table& g = dm.DSetGazo;
        // No new items, whatever the page tries.
        const int count = g.recordCount();
        EXPECT_FALSE(g.append());
        EXPECT_EQ(g.recordCount(), count);

        g.first();
        const std::string before = g.field("Siyo").asString();
        g.edit();
        g.field("Siyo").setString("取消す編集");
        g.post();
        g.cancelUpdates();  // "cancel changes"
        g.first();
        EXPECT_EQ(g.field("Siyo").asString(), before);

        // A picture import: store the picture, merge the log and write the catalogue at once.
        g.edit();
        g.field("Gazo").setBlob({'B', 'M', 1, 2, 3});
        g.post();
        g.mergeChangeLog();
        g.saveToFile(dm.GazoFileName());
        g.edit();
        g.field("Biko").setString("閉じて保存");
        g.post();
        dm.CloseGazo();
        dm.CloseEGazo();
    }
    EXPECT_EQ(readBytes(p.data("Ga_Denki.cds")), denki);  // untouched
    Table g("DSetGazo", catalogueFields(), "Code");
    g.setFileName(p.data("Ga_Kikai.cds"));
    g.open();
    EXPECT_EQ(g.field("Gazo").asBlob(), (Value::Blob{'B', 'M', 1, 2, 3}));
    EXPECT_EQ(g.field("Biko").asString(), "閉じて保存");
}

TEST(DataModule, ABreakdownFileIsReadOnceAndCopiedOverTheWorkingOneWithItsSaveMark) {
    Program p;
    TDM1 dm(p.ui);
    dm.bindAndOpen(p.dir.path());
    dm.DSetUchiPi.disableControls();
    appendUchi(dm.DSetUchiPi, 5000, 2002, "2", "10");
    dm.DSetUchiPi.enableControls();
    const fs::path pl = p.dir / "Proj" / "NamePL.cds";
    fs::create_directories(pl.parent_path());
    const SaveMark mark{"0123456789abcdef", "fedcba9876543210"};
    replaceFile(pl, dm.DSetUchiPi.encodeFile(mark));

    // A bad file: the error names its table.
    writeText(p.dir / "Proj" / "BadDL.cds", "not a table");
    EXPECT_TRUE(
        startsWith(errorOf([&] { (void)dm.DSetUchiDen.readImage(p.dir / "Proj" / "BadDL.cds"); }),
                   "DSetUchiDen: "));

    dm.DSetUchiPi.emptyTable();
    TableFileImage image = dm.DSetUchiPi.readImage(pl);
    EXPECT_EQ(image.mark(), mark);
    EXPECT_EQ(image.rowCount(), 1);
    const std::string bytes = image.bytes();
    dm.takeWorkingBreakdown(dm.DSetUchiPi, std::move(image));
    EXPECT_EQ(dm.DSetUchiPi.recordCount(), 1);
    EXPECT_FALSE(dm.DSetUchiPi.modified());
    EXPECT_EQ(dm.DSetUchiPi.field("kin2").asCurrency(), Currency::fromInt(20));
    // The working file is a copy of the file.
    EXPECT_EQ(readBytes(p.work("Uchi_Pi.cds")), bytes);

    // A new project: both working breakdowns emptied, in their files too.
    dm.emptyWorkingBreakdowns();
    EXPECT_EQ(dm.DSetUchiPi.recordCount(), 0);
    Table check("DSetUchiPi", breakdownFields(), "No");
    check.setFileName(p.work("Uchi_Pi.cds"));
    check.open();
    EXPECT_EQ(check.recordCount(), 0);
    EXPECT_TRUE(check.readImage(p.work("Uchi_Pi.cds")).mark().empty());
}

// Each start empties the working breakdowns: one that held rows is emptied on disk too, one that
// was already empty is not written again (a read-only working file then gives no message either).
TEST(DataModule, EmptyingTheWorkingBreakdownsWritesOnlyThoseThatHeldRows) {
    Program p;
    {
        TDM1 earlier(p.ui);
        earlier.bindAndOpen(p.dir.path());
        appendUchi(earlier.DSetUchiPi, 5000, 2002, "2", "10");
        earlier.closeAll();
    }
    ASSERT_EQ(::chmod(p.work("Uchi_Den.cds").c_str(), 0444), 0);
    const auto inode = [](const fs::path& f) {
        struct stat st {};
        EXPECT_EQ(::stat(f.c_str(), &st), 0) << f;
        return st.st_ino;
    };
    const auto denInode = inode(p.work("Uchi_Den.cds"));
    const std::string den = readBytes(p.work("Uchi_Den.cds"));

    TDM1 dm(p.ui);
    dm.bindAndOpen(p.dir.path());
    ASSERT_EQ(dm.DSetUchiPi.recordCount(), 1);
    dm.emptyWorkingBreakdowns();
    EXPECT_TRUE(p.ui.messages.empty());
    EXPECT_EQ(inode(p.work("Uchi_Den.cds")), denInode);
    EXPECT_EQ(readBytes(p.work("Uchi_Den.cds")), den);
    Table check("DSetUchiPi", breakdownFields(), "No");
    check.setFileName(p.work("Uchi_Pi.cds"));
    check.open();
    EXPECT_EQ(check.recordCount(), 0);

    // Once emptied, neither is written again.
    const auto piInode = inode(p.work("Uchi_Pi.cds"));
    dm.emptyWorkingBreakdowns();
    EXPECT_EQ(inode(p.work("Uchi_Pi.cds")), piInode);
}

// At shutdown a working file that cannot be written (a full disk) is named in the message, with
// why; the other tables are still written back.
TEST(DataModule, AFileThatCannotBeWrittenAtShutdownIsNamedNotItsTable) {
    Program p;
    TDM1 dm(p.ui);
    dm.bindAndOpen(p.dir.path());
    appendUchi(dm.DSetUchiPi, 5000, 2002, "2", "10");
    appendUchi(dm.DSetUchiDen, 5000, 6207, "1", "5");
    setFileFaultHook([&](FileStep, const fs::path& target) {
        return target == p.work("Uchi_Pi.cds") ? ENOSPC : 0;
    });
    std::string message;
    try {
        dm.closeAll();
    } catch (const std::exception& e) {
        message = e.what();
    }
    setFileFaultHook({});
    EXPECT_NE(message.find(p.work("Uchi_Pi.cds").string()), std::string::npos) << message;
    EXPECT_NE(message.find(systemReason(ENOSPC)), std::string::npos) << message;
    EXPECT_EQ(message.find("DSet"), std::string::npos) << message;
    Table check("DSetUchiDen", breakdownFields(), "No");
    check.setFileName(p.work("Uchi_Den.cds"));
    check.open();
    EXPECT_EQ(check.recordCount(), 1);
}

// Each of the six files that cannot be written at shutdown is named under the message of its kind:
// a master or catalogue under "changes not saved", a working file under "nothing is lost"; with one
// of each, each under its own. No other file is named.
TEST(DataModule, EachFileThatCannotBeWrittenAtShutdownIsNamedUnderItsOwnMessage) {
    const std::string dataSaid = "ﾌｧｲﾙへの変更は保存されていません｡";
    const struct Case {
        std::vector<const char*> failing;  // files under Kov_Data or Kov_Work
    } cases[] = {
        {{"ZairyoML.cds"}},
        {{"ZairyoEL.cds"}},
        {{"Ga_Kikai.cds"}},
        {{"Ga_Denki.cds"}},
        {{"Uchi_Pi.cds"}},
        {{"Uchi_Den.cds"}},
        {{"ZairyoEL.cds", "Uchi_Pi.cds"}},
    };
    const auto isWorking = [](const std::string& f) { return f.rfind("Uchi_", 0) == 0; };
    const char* all[] = {"ZairyoML.cds", "ZairyoEL.cds", "Ga_Kikai.cds",
                         "Ga_Denki.cds", "Uchi_Pi.cds",  "Uchi_Den.cds"};
    for (const Case& c : cases) {
        std::string what;
        for (const char* f : c.failing) what += std::string(f) + " ";
        SCOPED_TRACE(what);
        Program p;
        TDM1 dm(p.ui);
        dm.bindAndOpen(p.dir.path());
        // Every table changed.
        for (Table* master : {&dm.DSetZaiM, &dm.DSetZaiE})
            ASSERT_TRUE(
                master->appendRecord({Value::integer(99999), Value::integer(1), Value::text("追加"),
                                      Value(), Value(), Value(), Value(), Value(), Value()}));
        dm.OpenGazo(2);
        dm.OpenEGazo(2);
        for (Table* catalogue : {&dm.DSetGazo, &dm.DSetEGazo}) {
            catalogue->first();
            catalogue->edit();
            catalogue->field("Biko").setString("変更");
            catalogue->post();
        }
        appendUchi(dm.DSetUchiPi, 5000, 2002, "2", "10");
        appendUchi(dm.DSetUchiDen, 5000, 6207, "1", "5");
        std::vector<fs::path> failing;
        for (const char* f : c.failing) failing.push_back(isWorking(f) ? p.work(f) : p.data(f));
        setFileFaultHook([&](FileStep step, const fs::path& target) {
            return step == FileStep::Write &&
                           std::find(failing.begin(), failing.end(), target) != failing.end()
                       ? ENOSPC
                       : 0;
        });
        std::string m;
        try {
            dm.closeAll();
        } catch (const std::exception& e) {
            m = e.what();
        }
        setFileFaultHook({});
        const std::size_t dataAt = m.find(dataSaid);
        const std::size_t workAt = m.find(kMsgWorkingFilesUnwritten);
        const bool anyData = std::any_of(c.failing.begin(), c.failing.end(),
                                         [&](const char* f) { return !isWorking(f); });
        const bool anyWork = std::any_of(c.failing.begin(), c.failing.end(),
                                         [&](const char* f) { return isWorking(f); });
        EXPECT_EQ(dataAt != std::string::npos, anyData) << m;
        EXPECT_EQ(workAt != std::string::npos, anyWork) << m;
        EXPECT_EQ(m.find(kMsgWorkingFilesUnwrittenSafe) != std::string::npos, anyWork) << m;
        for (const char* f : all) {
            const fs::path file = isWorking(f) ? p.work(f) : p.data(f);
            const std::size_t at = m.find(file.string());
            const bool fails = std::find(failing.begin(), failing.end(), file) != failing.end();
            EXPECT_EQ(at != std::string::npos, fails) << f << "\n" << m;
            if (!fails) continue;
            // Under its own heading: a data file before the working files' heading, a working
            // file after it.
            if (isWorking(f))
                EXPECT_GT(at, workAt) << m;
            else
                EXPECT_TRUE(at > dataAt && (workAt == std::string::npos || at < workAt)) << m;
        }
    }
}

TEST(DataModule, StartUpRemovesWhatInterruptedWritesLeftInTheDataFolders) {
    Program p;
    fs::create_directories(p.dir / kWorkFolder);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const fs::path& f : {p.work(".ravelo-Ab12Cd"), p.data(".ravelo-77_3.tmp"),
                              p.data(".ravelo-77_3.tmp-journal"), p.work("notes.txt")}) {
        writeText(f, "x");
        fs::last_write_time(f, old);
    }
    TDM1 dm(p.ui);
    dm.bindAndOpen(p.dir.path());
    EXPECT_FALSE(fs::exists(p.work(".ravelo-Ab12Cd")));
    EXPECT_FALSE(fs::exists(p.data(".ravelo-77_3.tmp")));
    EXPECT_FALSE(fs::exists(p.data(".ravelo-77_3.tmp-journal")));
    EXPECT_TRUE(fs::exists(p.work("notes.txt")));
}

TEST(DataModule, ProjectResetWritesTheWorkingBreakdownsBack) {
    Program p;
    TDM1 dm(p.ui);
    dm.bindAndOpen(p.dir.path());
    dm.DSetUchiDen.disableControls();
    appendUchi(dm.DSetUchiDen, 5000, 6207, "1", "5");
    dm.DSetUchiDen.enableControls();
    dm.bindAndOpen(p.dir.path());  // closes (writing) and reopens
    EXPECT_EQ(dm.DSetUchiDen.recordCount(), 1);
    EXPECT_TRUE(p.ui.messages.empty());
}

TEST(DataFolder, BesideAWritableProgramElseSeededInTheUsersDataFolder) {
    TempDir dir;
    const DataFolderChoice beside = chooseDataFolder(dir.path(), "", "");
    EXPECT_EQ(beside.path, dir.path());
    EXPECT_TRUE(beside.besideProgram);
    EXPECT_FALSE(beside.firstUse);

    // An installed program: its folder does not allow writing (here: cannot be reached).
    const fs::path prefix = dir / "usr";
    const fs::path installed = installedDefaultData(prefix / "bin");
    writeText(installed / "ZairyoML.cds", "installed master");
    writeText(installed / "Ga_Kikai.cds", "installed catalogue");
    writeText(dir / "xdg" / "ravelo-lt" / kDataFolder / "ZairyoML.cds", "user's own master");
    const DataFolderChoice root =
        chooseDataFolder(prefix / "bin", (dir / "xdg").string(), "/nonexistent-home");
    EXPECT_EQ(root.path, dir / "xdg" / "ravelo-lt");
    EXPECT_FALSE(root.besideProgram);
    EXPECT_FALSE(root.firstUse);  // the user's folder was there already
    EXPECT_EQ(readBytes(root.path / kDataFolder / "ZairyoML.cds"), "user's own master");
    EXPECT_EQ(readBytes(root.path / kDataFolder / "Ga_Kikai.cds"), "installed catalogue");
    EXPECT_TRUE(fs::is_directory(root.path / kWorkFolder));
    // Without XDG_DATA_HOME: ~/.local/share.
    EXPECT_EQ(chooseDataRoot(prefix / "bin", "", (dir / "home").string()),
              dir / "home" / ".local" / "share" / "ravelo-lt");
}

// The installed layout (bin/, share/ravelo-lt/Kov_Data read-only) starts with its data folders
// seeded in the user's data folder, whether or not the prefix itself is writable. The install
// test runs this against a real `cmake --install` prefix (RAVELO_INSTALLED_PREFIX), so that the
// folder the program looks in is the one the install wrote; otherwise the layout is made here
// from the built defaults.
TEST(DataFolder, AnInstalledProgramStartsWithSeededDataFolders) {
    TempDir dir;
    const char* given = std::getenv("RAVELO_INSTALLED_PREFIX");
    const fs::path prefix = given && *given ? fs::path(given) : dir / "prefix";
    // Where the program looks for the defaults; against a real install, where the install put them.
    const fs::path shared = installedDefaultData(prefix / "bin");
    if (!given || !*given) {
        fs::create_directories(prefix / "bin");
        fs::create_directories(shared);
        for (const auto& e : fs::directory_iterator(kDefaultData))
            if (e.path().extension() == ".cds")
                fs::copy_file(e.path(), shared / e.path().filename());
    }
    std::vector<std::string> installedFiles;
    for (const auto& e : fs::directory_iterator(shared)) {
        installedFiles.push_back(e.path().filename().string());
        fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::remove);
    }
    std::sort(installedFiles.begin(), installedFiles.end());
    ASSERT_EQ(installedFiles, (std::vector<std::string>{"Ga_Denki.cds", "Ga_Kikai.cds",
                                                        "ZairyoEL.cds", "ZairyoML.cds"}));
    fs::permissions(prefix / "bin", fs::perms::owner_write, fs::perm_options::remove);

    const fs::path xdg = dir / "xdg";
    const DataFolderChoice first = chooseDataFolder(prefix / "bin", xdg.string(), "");
    fs::permissions(prefix / "bin", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(first.path, xdg / "ravelo-lt");
    EXPECT_FALSE(first.besideProgram);
    EXPECT_TRUE(first.firstUse);
    EXPECT_FALSE(fs::exists(prefix / "bin" / kDataFolder));
    for (const std::string& f : installedFiles) {
        const fs::path copy = first.path / kDataFolder / f;
        EXPECT_EQ(readBytes(copy), readBytes(shared / f)) << f;
        EXPECT_NE(fs::status(copy).permissions() & fs::perms::owner_write, fs::perms::none) << f;
    }
    const std::string notice = dataFolderNotice(first.path);
    EXPECT_NE(notice.find(first.path.string()), std::string::npos);

    // The seeded folder is the program's data: the tables open and the masters hold rows.
    RecordingUserInterface ui;
    {
        TDM1 dm(ui);
        dm.bindAndOpen(first.path);
        EXPECT_GT(dm.DSetZaiM.recordCount(), 0);
        EXPECT_GT(dm.DSetZaiE.recordCount(), 0);
        EXPECT_TRUE(ui.messages.empty());
        dm.closeAll();
    }
    EXPECT_TRUE(fs::exists(first.path / kWorkFolder / "Uchi_Pi.cds"));

    // The next start finds the folder: no second notice.
    const DataFolderChoice again = chooseDataFolder(prefix / "bin", xdg.string(), "");
    EXPECT_EQ(again.path, first.path);
    EXPECT_FALSE(again.firstUse);
    for (const auto& e : fs::directory_iterator(shared))
        fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
}
