// The breakdown workbook: written, read back from its zip parts, and the failure paths.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <limits>

#include "core/breakdown/retotal.h"
#include "core/files/staged_file.h"
#include "core/files/system_reason.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "gui/output/xlsx_export.h"
#include "gui/shell/application.h"
#include "support/temporary_folder.h"
#include "tests/core/breakdown/breakdown_fixture.h"

namespace fs = std::filesystem;
using namespace ravelo;

namespace {

testing::TemporaryFolderLink* temporaryFolder = nullptr;

// One part of the workbook's zip, or a null string when it cannot be read.
QString zipPart(const QString& file, const QString& part) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    if (!unzip.waitForFinished(20000) || unzip.exitCode() != 0) return QString();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

bool haveUnzip() {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-v")});
    return p.waitForFinished(5000) && p.exitCode() == 0;
}

// The text of cell `ref` in the sheet: a number's value, or the shared string it points to.
QString cellText(const QString& sheet, const QStringList& strings, const QString& ref) {
    const QRegularExpression re(
        QStringLiteral("<c r=\"%1\"([^>]*)>(?:<v>([^<]*)</v>)?</c>|<c r=\"%1\"[^>]*/>").arg(ref));
    const auto m = re.match(sheet);
    if (!m.hasMatch()) return QStringLiteral("<none>");
    if (m.captured(2).isNull()) return QString();
    if (m.captured(1).contains(QStringLiteral("t=\"s\"")))
        return strings.value(m.captured(2).toInt());
    return m.captured(2);
}

QStringList sharedStrings(const QString& xml) {
    QStringList out;
    const QRegularExpression re(QStringLiteral("<si><t(?: [^>]*)?>([^<]*)</t></si>"));
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        QString s = it.next().captured(1);
        s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        out << s;
    }
    return out;
}

// The style of cell `ref` as its format in styles.xml holds it: the <xf> element with its
// alignment, followed by the number format it names ("numFmt=0.00"), if any.
QString cellStyle(const QString& sheet, const QString& styles, const QString& ref) {
    const auto cell =
        QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]* s=\"(\\d+)\"").arg(ref)).match(sheet);
    if (!cell.hasMatch()) return QStringLiteral("<no style>");
    const QString xfs =
        styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
    const QRegularExpression xf(QStringLiteral("<xf [^>]*?(?:/>|>.*?</xf>)"));
    QStringList all;
    for (auto it = xf.globalMatch(xfs); it.hasNext();) all << it.next().captured(0);
    const QString style = all.value(cell.captured(1).toInt());
    const auto id = QRegularExpression(QStringLiteral("numFmtId=\"(\\d+)\"")).match(style);
    if (id.hasMatch()) {
        const auto fmt =
            QRegularExpression(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"")
                                   .arg(id.captured(1)))
                .match(styles);
        if (fmt.hasMatch()) return style + QStringLiteral(" numFmt=") + fmt.captured(1);
    }
    return style;
}

}  // namespace

class TestXlsxExport : public QObject {
    Q_OBJECT

  private slots:
    void writesTheLargeItemView();
    void failureKeepsTheOldFile();
    void emptyViewWritesNothing();
    void rowStillBeingEditedIsRetotalledFirst();
    void aNewFileGetsTheUsualPermissionsAndALongNameIsWritten();
    void aFailureIsToldInWordsAndLeavesTheTargetAlone_data();
    void aFailureIsToldInWordsAndLeavesTheTargetAlone();
    void leftoversOfInterruptedExportsAreRemoved();
    void aFullOrMissingTemporaryFolderDoesNotStopAnExport();
    void aWorkbookWithACutPartIsNotWhole();
    void everyAmountIsWrittenWhole();
};

void TestXlsxExport::writesTheLargeItemView() {
    if (!haveUnzip()) QSKIP("unzip is not installed");
    test::Fixture f;
    f.p.outline.Et_Bkn = QStringLiteral("山田ビル").toStdString();
    f.p.outline.Et_HoMen = "3500";
    f.p.outline.Label_ko = "43";
    test::load(f.mech(), test::mechanicalRows());
    showLargeItems(f.p, f.dm, Discipline::Mechanical);
    // An edited quantity: the workbook carries kin = su x tan.
    QVERIFY(f.mech().locate("No", Value::integer(170)));
    f.mech().edit();
    f.mech().field("su").setFloat(2);
    f.mech().post();
    f.mech().setRecNo(4);
    int hookRuns = 0;
    f.dm.ReCalcUchiPi = [&] { ++hookRuns; };

    QTemporaryDir dir;
    const fs::path target = fs::path(dir.path().toStdString()) / "Uchiwake_K.xlsx";
    { std::ofstream(target) << "old"; }  // an existing file is replaced
    QVERIFY(exportBreakdownTo(target, f.p, f.mech(), Discipline::Mechanical, f.ui));
    QCOMPARE(f.ui.messages.back(), std::string("XLSファイルへ保存しました。"));
    QCOMPARE(f.ui.progressSteps, (std::vector<int>{20, 40, 70, 100}));
    QCOMPARE(f.mech().recNo(), 1);
    QVERIFY(f.mech().filtered());
    QVERIFY(!f.mech().controlsDisabled());
    QCOMPARE(hookRuns, 0);
    QCOMPARE(static_cast<int>(std::distance(fs::directory_iterator(dir.path().toStdString()), {})),
             1);

    const QString file = QString::fromStdString(target.string());
    const QString workbook = zipPart(file, QStringLiteral("xl/workbook.xml"));
    QVERIFY(workbook.contains(QStringLiteral("<sheet name=\"機械設備\"")));
    const QString sheet = zipPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QStringList strings =
        sharedStrings(zipPart(file, QStringLiteral("xl/sharedStrings.xml")));
    QVERIFY(!sheet.isEmpty());
    auto cell = [&](const char* ref) { return cellText(sheet, strings, QString::fromLatin1(ref)); };
    QCOMPARE(cell("C1"), QStringLiteral("給排水･空調 設備工事"));
    QCOMPARE(cell("A2"), QStringLiteral("件名: 山田ビル"));
    QCOMPARE(cell("D2"), QStringLiteral("延べ面積: 3,500.00[m2]    SRC 9/0    住戸数: 43[戸]"));
    QCOMPARE(cell("B3"), QStringLiteral("名  称"));
    QCOMPARE(cell("G3"), QStringLiteral("備  考"));
    QCOMPARE(cell("A4"), QStringLiteral("200"));
    QCOMPARE(cell("B4"), QStringLiteral("給排水衛生設備"));
    QCOMPARE(cell("E4"), QStringLiteral(""));          // title row: no quantity, a framed blank
    QCOMPARE(cell("F6"), QStringLiteral("34000.25"));  // section 230
    QCOMPARE(cell("F16"), QStringLiteral("14001"));    // 4207 with su 2: kin, not tan
    QCOMPARE(cell("A21"), QStringLiteral(""));         // grand total: code 0, a framed blank
    QCOMPARE(cell("F21"), QStringLiteral("128001.25"));
    QCOMPARE(cell("G31"), QStringLiteral(""));  // the last framed row M = 18 + 13
    QCOMPARE(cell("A32"), QStringLiteral("<none>"));
    QVERIFY(sheet.contains(QStringLiteral("<dimension ref=\"A1:G31\"/>")));
    QVERIFY(sheet.contains(
        QRegularExpression(QStringLiteral("<col min=\"2\" max=\"2\" width=\"28.7"))));
    const QString styles = zipPart(file, QStringLiteral("xl/styles.xml"));
    QVERIFY(styles.contains(QStringLiteral("style=\"hair\"")));
    QVERIFY(styles.contains(QStringLiteral("style=\"medium\"")));
}

void TestXlsxExport::failureKeepsTheOldFile() {
    test::Fixture f;
    test::load(f.elec(), test::electricalRows());
    showLargeItems(f.p, f.dm, Discipline::Electrical);
    QTemporaryDir dir;
    // The target is a folder that holds a file: the rename cannot replace it.
    const fs::path target = fs::path(dir.path().toStdString()) / "Uchiwake_E.xlsx";
    fs::create_directory(target);
    { std::ofstream(target / "keep") << "x"; }
    QVERIFY(!exportBreakdownTo(target, f.p, f.elec(), Discipline::Electrical, f.ui));
    QVERIFY(f.ui.messages.back().rfind("XLSファイルへ保存できませんでした。", 0) == 0);
    QVERIFY(fs::exists(target / "keep"));
    QCOMPARE(static_cast<int>(std::distance(fs::directory_iterator(dir.path().toStdString()), {})),
             1);
    QVERIFY(!f.elec().controlsDisabled());
    QVERIFY(f.elec().filtered());

    // A folder that does not exist.
    QVERIFY(!exportBreakdownTo(fs::path(dir.path().toStdString()) / "no" / "x.xlsx", f.p, f.elec(),
                               Discipline::Electrical, f.ui));
    QCOMPARE(f.ui.messages.size(), std::size_t{2});
}

void TestXlsxExport::emptyViewWritesNothing() {
    test::Fixture f;
    showLargeItems(f.p, f.dm, Discipline::Mechanical);
    QTemporaryDir dir;
    const fs::path target = fs::path(dir.path().toStdString()) / "x.xlsx";
    QVERIFY(!exportBreakdownTo(target, f.p, f.mech(), Discipline::Mechanical, f.ui));
    QVERIFY(!fs::exists(target));
    QVERIFY(f.ui.messages.empty());
}

void TestXlsxExport::rowStillBeingEditedIsRetotalledFirst() {
    if (!haveUnzip()) QSKIP("unzip is not installed");
    // An amount typed into the grid and left in the row (Tab, then the export button, which takes
    // no focus): the workbook carries the new amount and the totals that follow from it.
    test::Fixture f;
    test::load(f.mech(), test::mechanicalRows());
    showLargeItems(f.p, f.dm, Discipline::Mechanical);
    QVERIFY(f.mech().locate("No", Value::integer(60)));
    f.mech().edit();
    f.mech().field("tan").setFloat(40000);

    QTemporaryDir dir;
    const fs::path target = fs::path(dir.path().toStdString()) / "Uchiwake_K.xlsx";
    QVERIFY(exportBreakdownTo(target, f.p, f.mech(), Discipline::Mechanical, f.ui));
    QCOMPARE(f.mech().state(), TableState::Browse);
    QCOMPARE(test::rowOfNo(f.mech(), 60)[6].toFloat(), 40000.0);  // kin
    const QString file = QString::fromStdString(target.string());
    const QString sheet = zipPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QStringList strings =
        sharedStrings(zipPart(file, QStringLiteral("xl/sharedStrings.xml")));
    auto cell = [&](const char* ref) { return cellText(sheet, strings, QString::fromLatin1(ref)); };
    QCOMPARE(cell("F6"), QStringLiteral("40000"));
    QCOMPARE(cell("F10"), QStringLiteral("70000"));     // first group total
    QCOMPARE(cell("F21"), QStringLiteral("127000.5"));  // grand total
}

// A new workbook gets the permissions of a normally created file (0666 less the umask), not those
// of its temporary file; a replaced one keeps its own; a long but valid name (251 bytes) is
// written.
void TestXlsxExport::aNewFileGetsTheUsualPermissionsAndALongNameIsWritten() {
    test::Fixture f;
    test::load(f.elec(), test::electricalRows());
    showLargeItems(f.p, f.dm, Discipline::Electrical);
    QTemporaryDir dir;
    const fs::path folder(dir.path().toStdString());
    const mode_t old = ::umask(022);
    const std::string name = std::string(246, 'e') + ".xlsx";
    QCOMPARE(name.size(), std::size_t{251});
    const bool ok = exportBreakdownTo(folder / name, f.p, f.elec(), Discipline::Electrical, f.ui);
    ::umask(old);
    QVERIFY2(ok, f.ui.messages.back().c_str());
    struct stat st {};
    QCOMPARE(::stat((folder / name).c_str(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t{0644});

    ::chmod((folder / name).c_str(), 0640);
    QVERIFY(exportBreakdownTo(folder / name, f.p, f.elec(), Discipline::Electrical, f.ui));
    QCOMPARE(::stat((folder / name).c_str(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t{0640});
    QCOMPARE(static_cast<int>(std::distance(fs::directory_iterator(folder), {})), 1);
}

// How a target fails.
enum class Trouble { ReadOnly, FullDisk, FileSizeLimit, NameTooLong, NoFolder };
Q_DECLARE_METATYPE(Trouble)

void TestXlsxExport::aFailureIsToldInWordsAndLeavesTheTargetAlone_data() {
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<QString>("words");  // what the message says, "|" between alternatives
    QTest::newRow("file marked read-only")
        << Trouble::ReadOnly << QString::fromUtf8(ravelo::kReadOnlyReason);
    QTest::newRow("full disk") << Trouble::FullDisk << QString::fromStdString(systemReason(ENOSPC));
    // Every file cut at a size: the library's temporary files too.
    QTest::newRow("file size limit")
        << Trouble::FileSizeLimit
        << QString::fromStdString(systemReason(EFBIG)) + QStringLiteral("|完全ではありません");
    QTest::newRow("name too long")
        << Trouble::NameTooLong << QString::fromStdString(systemReason(ENAMETOOLONG));
    QTest::newRow("no such folder")
        << Trouble::NoFolder << QString::fromStdString(systemReason(ENOENT));
}

// An export that cannot write its workbook says why in words, names the file, leaves an existing
// file as it was and leaves nothing behind.
void TestXlsxExport::aFailureIsToldInWordsAndLeavesTheTargetAlone() {
    QFETCH(Trouble, trouble);
    QFETCH(QString, words);
    test::Fixture f;
    test::load(f.elec(), test::electricalRows());
    showLargeItems(f.p, f.dm, Discipline::Electrical);
    QTemporaryDir dir;
    fs::path folder(dir.path().toStdString());
    fs::path target = folder / "Uchiwake_E.xlsx";
    fs::path mounted;
    switch (trouble) {
        case Trouble::ReadOnly: {
            std::ofstream(target) << "old";
        }
            QCOMPARE(::chmod(target.c_str(), 0444), 0);
            break;
        case Trouble::FullDisk: {
            // A small file system of its own, filled (only where one may be mounted).
            const fs::path disk = folder / "disk";
            fs::create_directory(disk);
            if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
                QSKIP("no file system can be mounted here");
            mounted = disk;
            folder = disk;
            target = folder / "Uchiwake_E.xlsx";
            { std::ofstream(target) << "old"; }
            std::ofstream fill(disk / "fill", std::ios::binary);
            const std::string block(1024, 'x');
            while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) &&
                   fill.flush()) {
            }
            break;
        }
        case Trouble::FileSizeLimit:
        case Trouble::NoFolder:
            if (trouble == Trouble::NoFolder) target = folder / "no" / "Uchiwake_E.xlsx";
            break;
        case Trouble::NameTooLong:
            target = folder / (std::string(300, 'e') + ".xlsx");
            break;
    }
    std::error_code ec;
    const std::string before = fs::exists(target, ec) ? std::string("old") : std::string();

    // The limit's signal is left to the application object, as in the program.
    struct rlimit oldLimit {};
    if (trouble == Trouble::FileSizeLimit) {
        ::getrlimit(RLIMIT_FSIZE, &oldLimit);
        struct rlimit small = oldLimit;
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    const bool ok = exportBreakdownTo(target, f.p, f.elec(), Discipline::Electrical, f.ui);
    if (trouble == Trouble::FileSizeLimit) ::setrlimit(RLIMIT_FSIZE, &oldLimit);

    const QString m = QString::fromStdString(f.ui.messages.empty() ? "" : f.ui.messages.back());
    const auto after = [&] {
        std::ifstream in(target, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder))
        left.push_back(e.path().filename().string());
    if (!mounted.empty()) ::umount2(mounted.c_str(), MNT_DETACH);

    QVERIFY(!ok);
    // The message's first two lines, word for word: the file that cannot be written.
    const QString head = QStringLiteral("XLSファイルへ保存できませんでした。\r\nファイル ") +
                         QString::fromStdString(target.string()) +
                         QStringLiteral(" に書き込めません\r\n");
    QVERIFY2(m.startsWith(head), qPrintable(m));
    bool said = false;
    for (const QString& w : words.split(QLatin1Char('|'))) said = said || m.contains(w);
    QVERIFY2(said, qPrintable(m));
    // In words: nothing of the library's or the system's English text (the file's name aside).
    QString rest = m;
    rest.remove(QString::fromStdString(target.string())).remove(QStringLiteral("XLS"));
    if (!mounted.empty()) rest.remove(QString::fromStdString(mounted.string()));
    QVERIFY2(!rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))), qPrintable(m));
    QCOMPARE(after, before);
    // Nothing but what was there before: no temporary file.
    for (const std::string& name : left) QVERIFY2(name.rfind(".ravelo-", 0) != 0, name.c_str());
    QVERIFY(!f.elec().controlsDisabled());
}

// Temporary files that an interrupted export left in the folder (older than this program) are
// removed by the next export there, as a project save removes its own; one that is not older may
// be another program's export in progress and stays.
void TestXlsxExport::leftoversOfInterruptedExportsAreRemoved() {
    test::Fixture f;
    test::load(f.elec(), test::electricalRows());
    showLargeItems(f.p, f.dm, Discipline::Electrical);
    QTemporaryDir dir;
    const fs::path folder(dir.path().toStdString());
    const auto now = fs::file_time_type::clock::now();
    const struct {
        const char* name;
        fs::file_time_type time;
        bool removed;
    } files[] = {
        {".ravelo-k1Ll3d", now - std::chrono::hours(1), true},
        {".ravelo-inUse9", now + std::chrono::hours(1), false},
        {"notes.txt", now - std::chrono::hours(1), false},
    };
    for (const auto& file : files) {
        { std::ofstream(folder / file.name) << "x"; }
        fs::last_write_time(folder / file.name, file.time);
    }
    QVERIFY(
        exportBreakdownTo(folder / "Uchiwake_E.xlsx", f.p, f.elec(), Discipline::Electrical, f.ui));
    for (const auto& file : files) QCOMPARE(fs::exists(folder / file.name), !file.removed);
}

// The user's temporary folder full (a file system of 64 KB, where one may be mounted) or one that
// cannot be written: the workbooks are built where they are written, and both exports write them
// whole.
void TestXlsxExport::aFullOrMissingTemporaryFolderDoesNotStopAnExport() {
    test::Fixture f;
    test::load(f.elec(), test::electricalRows());
    showLargeItems(f.p, f.dm, Discipline::Electrical);
    QTemporaryDir dir;
    const fs::path folder(dir.path().toStdString());
    std::vector<fs::path> temporaryFolders;
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") == 0) {
        std::ofstream fill(disk / "fill", std::ios::binary);
        const std::string block(1024, 'x');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               fill.flush()) {
        }
        temporaryFolders.push_back(disk);
    }
    { std::ofstream(folder / "file") << "x"; }
    temporaryFolders.push_back(folder / "file" / "tmp");  // under a file: nothing can be made
    GridData outline(3, 4, 0, 0);
    outline.setCell(2, 1, "給水方式");
    const auto workbook = outlineWorkbook(f.p, 2, outline, outline, outline);
    QVERIFY(workbook);
    for (const fs::path& tmp : temporaryFolders) {
        const QString where = QString::fromStdString(tmp.string());
        QVERIFY(temporaryFolder->pointAt(QByteArray(tmp.c_str())));
        f.ui.messages.clear();
        const bool breakdown = exportBreakdownTo(folder / "Uchiwake_E.xlsx", f.p, f.elec(),
                                                 Discipline::Electrical, f.ui);
        const bool outlines = exportOutlinesTo(folder / "Gaiyo_E.xlsx", *workbook, f.ui);
        QVERIFY(temporaryFolder->pointBack());
        QString told;
        for (const std::string& m : f.ui.messages) told += QString::fromStdString(m) + " | ";
        QVERIFY2(breakdown && outlines, qPrintable(where + QStringLiteral(": ") + told));
        QCOMPARE(f.ui.messages, (std::vector<std::string>(2, "XLSファイルへ保存しました。")));
        checkWorkbookFile(folder / "Uchiwake_E.xlsx");
        checkWorkbookFile(folder / "Gaiyo_E.xlsx");
        fs::remove(folder / "Uchiwake_E.xlsx");
        fs::remove(folder / "Gaiyo_E.xlsx");
    }
    if (temporaryFolders.size() > 1) ::umount2(disk.c_str(), MNT_DETACH);
}

// A zip of stored (uncompressed) parts.
static std::string storedZip(const std::vector<std::pair<std::string, std::string>>& parts) {
    std::string out, central;
    const auto put = [](std::string& s, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    for (const auto& [name, data] : parts) {
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto offset = static_cast<std::uint32_t>(out.size());
        put(out, 0x04034b50u, 4);
        put(out, 20, 2), put(out, 0, 2), put(out, 0, 2), put(out, 0, 4);
        put(out, crc, 4), put(out, size, 4), put(out, size, 4);
        put(out, static_cast<std::uint32_t>(name.size()), 2), put(out, 0, 2);
        out += name + data;
        put(central, 0x02014b50u, 4);
        put(central, 20, 2), put(central, 20, 2), put(central, 0, 2), put(central, 0, 2);
        put(central, 0, 4), put(central, crc, 4), put(central, size, 4), put(central, size, 4);
        put(central, static_cast<std::uint32_t>(name.size()), 2);
        put(central, 0, 2), put(central, 0, 2), put(central, 0, 2), put(central, 0, 2);
        put(central, 0, 4), put(central, offset, 4);
        central += name;
    }
    const auto at = static_cast<std::uint32_t>(out.size());
    out += central;
    put(out, 0x06054b50u, 4);
    put(out, 0, 2), put(out, 0, 2);
    put(out, static_cast<std::uint32_t>(parts.size()), 2);
    put(out, static_cast<std::uint32_t>(parts.size()), 2);
    put(out, static_cast<std::uint32_t>(central.size()), 4), put(out, at, 4), put(out, 0, 2);
    return out;
}

// What the library packs when its temporary files were cut: an empty or cut part is not a whole
// workbook, nor is one without a worksheet or a file that is no zip.
void TestXlsxExport::aWorkbookWithACutPartIsNotWhole() {
    const std::string types =
        "<?xml version=\"1.0\"?>\n<Types xmlns=\"x\"><Default Extension=\"xml\"/></Types>\n";
    const std::string sheet = "<?xml version=\"1.0\"?>\n<worksheet><sheetData/></worksheet>";
    const struct {
        const char* what;
        std::string bytes;
        bool whole;
    } cases[] = {
        {"whole", storedZip({{"[Content_Types].xml", types}, {"xl/worksheets/sheet1.xml", sheet}}),
         true},
        {"cut part",
         storedZip({{"[Content_Types].xml", types},
                    {"xl/worksheets/sheet1.xml", sheet.substr(0, sheet.size() - 5)}}),
         false},
        {"empty part",
         storedZip({{"[Content_Types].xml", ""}, {"xl/worksheets/sheet1.xml", sheet}}), false},
        {"no worksheet", storedZip({{"[Content_Types].xml", types}}), false},
        {"not a zip", "PK\3\4 nothing more", false},
    };
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "w.xlsx";
    for (const auto& c : cases) {
        { std::ofstream(file, std::ios::binary) << c.bytes; }
        bool whole = true;
        try {
            checkWorkbookFile(file);
        } catch (const std::runtime_error&) {
            whole = false;
        }
        QVERIFY2(whole == c.whole, c.what);
    }
}

// Every quantity and amount of the workbook shows whole in its column as the page and the paper
// show it: a number keeps its thousands separators and each of its decimals and is drawn smaller
// where it is wider than the column; the widest amounts and totals, which have more digits than a
// spreadsheet number keeps, are written as their exact figures, grouped as on the page, at the
// right of the cell, drawn smaller to fit.
void TestXlsxExport::everyAmountIsWrittenWhole() {
    if (!haveUnzip()) QSKIP("unzip is not installed");
    Project p;
    auto line = [](int kno, std::optional<Currency> su, std::int64_t tanRaw) {
        BreakdownLine l;
        l.kno = kno;
        l.mei = "配管";
        l.tai = "式";
        l.su = su;
        l.tan = Currency::fromRaw(tanRaw);
        return l;
    };
    const Currency widestQuantity = Currency::fromRaw(-9999999);  // -999.9999
    const std::int64_t widestUnit = 9223372959192071;             // 922,337,295,919.2071
    const std::vector<BreakdownLine> lines = {
        line(2307, Currency::fromInt(2), 170002500),  // 17,000.25 x 2
        line(2307, widestQuantity, widestUnit),       // the widest row amount
        line(4909, std::nullopt, std::numeric_limits<std::int64_t>::min()),  // the widest total
        line(2307, Currency::fromInt(1), 999999999999999),   // 99,999,999,999.9999: 15 figures
        line(2307, Currency::fromInt(1), 9999999999999999),  // 999,999,999,999.9999: 16 figures
    };
    QTemporaryDir dir;
    const fs::path target = fs::path(dir.path().toStdString()) / "Uchiwake_K.xlsx";
    writeBreakdownWorkbook(exportSheet(p, Discipline::Mechanical, lines), target);
    const QString file = QString::fromStdString(target.string());
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        QFile::copy(file, qEnvironmentVariable("RAVELO_SHOTS") + QStringLiteral("/amounts.xlsx"));
    const QString sheet = zipPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString styles = zipPart(file, QStringLiteral("xl/styles.xml"));
    const QStringList strings =
        sharedStrings(zipPart(file, QStringLiteral("xl/sharedStrings.xml")));
    auto cell = [&](const char* ref) { return cellText(sheet, strings, QString::fromLatin1(ref)); };
    auto style = [&](const char* ref) {
        return cellStyle(sheet, styles, QString::fromLatin1(ref));
    };
    const QString shrink = QStringLiteral("shrinkToFit=\"1\"");

    QCOMPARE(cell("F4"), QStringLiteral("34000.5"));
    QVERIFY2(style("F4").contains(shrink) && style("F4").endsWith(QStringLiteral("numFmt=#,##0.0")),
             qPrintable(style("F4")));
    QCOMPARE(cell("E4"), QStringLiteral("2"));
    QVERIFY2(style("E4").endsWith(QStringLiteral("numFmt=#,##0")), qPrintable(style("E4")));
    QCOMPARE(cell("E5"), QStringLiteral("-999.9999"));
    QVERIFY2(style("E5").endsWith(QStringLiteral("numFmt=#,##0.0000")), qPrintable(style("E5")));
    QCOMPARE(cell("F5"), QStringLiteral("-922,337,203,685,477.5081"));
    QVERIFY2(style("F5").contains(shrink) && style("F5").contains(QStringLiteral("\"right\"")),
             qPrintable(style("F5")));
    QCOMPARE(cell("F6"), QStringLiteral("-922,337,203,685,477.5808"));
    QVERIFY2(style("F6").contains(shrink) && style("F6").contains(QStringLiteral("\"right\"")),
             qPrintable(style("F6")));
    // A spreadsheet number keeps 15 figures: one more and the exact figure is written.
    QCOMPARE(cell("F7").toDouble(), 99999999999.9999);
    QVERIFY2(style("F7").endsWith(QStringLiteral("numFmt=#,##0.0000")), qPrintable(style("F7")));
    QCOMPARE(cell("F8"), QStringLiteral("999,999,999,999.9999"));
    QVERIFY2(style("F8").contains(QStringLiteral("\"right\"")), qPrintable(style("F8")));
    QVERIFY(!sheet.contains(QStringLiteral("E+")));
}

int main(int argc, char** argv) {
    ravelo::testing::TemporaryFolderLink tmp;
    temporaryFolder = &tmp;
    ravelo::gui::RaveloApplication app(argc, argv);
    TestXlsxExport t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_xlsx_export.moc"
