// The breakdown workbook: written, read back from its zip parts, and the failure paths.
#include <sys/stat.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "core/breakdown/retotal.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "gui/output/xlsx_export.h"
#include "tests/core/breakdown/breakdown_fixture.h"

namespace fs = std::filesystem;
using namespace ravelo;

namespace {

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

}  // namespace

class TestXlsxExport : public QObject {
    Q_OBJECT

  private slots:
    void writesTheLargeItemView();
    void failureKeepsTheOldFile();
    void emptyViewWritesNothing();
    void rowStillBeingEditedIsRetotalledFirst();
    void aNewFileGetsTheUsualPermissionsAndALongNameIsWritten();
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

QTEST_MAIN(TestXlsxExport)
#include "test_xlsx_export.moc"
