// What the text cells and fields of every grid and master take when the user types or pastes into
// them, through the real main window by clicks, keys and Ctrl+V: a text of one line, as the files
// store it and the open takes it (a line break or a tab pasted becomes a blank, another control
// character goes, and a tip at the cell says so); no character the files cannot store; and no more
// CP932 bytes than a table's field keeps, what is put in beyond them cut where it is put in, with
// a tip. What a cell took is saved and the file opens again.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <functional>

#include "core/model/project.h"
#include "gui/pages/materials_page.h"
#include "gui/pages/outline_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/cells.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/shots.h"
#include "support/steps_support.h"
#include "tests/core/support/grid_rows.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::test::rowOf;
using ravelo::testing::Cell;
using ravelo::testing::chooseFile;
using ravelo::testing::clickCell;
using ravelo::testing::press;
using ravelo::testing::type;
using ravelo::testing::withTip;

namespace {

const QStringList kSavedAndOpened = {QStringLiteral("作業データを保存しました。"),
                                     QStringLiteral("ファイルを、オープンしました。")};
const QString kBlanked = QStringLiteral("改行・タブは空白にしました (値は 1 行の文字です)");

// Pastes `text` over the whole value of the field or cell editor that has the focus, with Ctrl+V.
void pasteOver(const QString& text) {
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY2(e, "no editor has the focus");
    QToolTip::hideText();
    QApplication::clipboard()->setText(text);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
}

// The text of the field or cell editor that has the focus.
QString shown() {
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return e ? e->text() : QStringLiteral("(no editor)");
}

QString tipShown() {
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class TestTextCells : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown(QSize(1000, 700))); }
    void cleanup() { stopProgram(); }

    void aPastedTextIsTakenOnOneLine_data();
    void aPastedTextIsTakenOnOneLine();
    void aTextIsKeptWithinItsFieldsWidth_data();
    void aTextIsKeptWithinItsFieldsWidth();
    void whatAPriceGridCellTookSavesAndOpens();
    void whatAMasterTookReachesNewProjectsThatSaveAndOpen_data();
    void whatAMasterTookReachesNewProjectsThatSaveAndOpen();

  private:
    // The project saved with Ctrl+S as `file`, then `change` made to it, then the file opened
    // with Ctrl+O; what each said.
    QStringList savedAndOpened(const QString& file, const std::function<void()>& change) {
        QStringList said;
        chooseFile(file);
        shortcut(Qt::Key_S);
        said << QString::fromStdString(rec.messages.back());
        change();
        chooseFile(file);
        shortcut(Qt::Key_O);
        said << QString::fromStdString(rec.messages.back());
        return said;
    }
    // A shortcut of the File menu, typed in the main window.
    void shortcut(Qt::Key key) {
        TMainForm& w = mainForm();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, key, Qt::ControlModifier);
    }
    // The field or cell, its editor open with the focus: a line edit clicked, a grid's cell
    // clicked, then F2 where the click does not open its editor.
    QLineEdit* openEditor(int step, const QString& name, int col, const QString& field,
                          Cell& cell) {
        QWidget* target = step == 1 ? mainForm().findChild<QLineEdit*>(name)
                                    : ravelo::testing::reachGrid(*program, step, name);
        if (!target) return nullptr;
        if (auto* edit = qobject_cast<QLineEdit*>(target)) {
            QTest::mouseClick(edit, Qt::LeftButton);
            return edit;
        }
        cell = ravelo::testing::reachCell(*program, step, name, col, field, 1);
        clickCell(cell);
        if (!cell.editor()) press(Qt::Key_F2);
        return cell.editor();
    }
};

void TestTextCells::aPastedTextIsTakenOnOneLine_data() {
    QTest::addColumn<int>("step");      // 0: the materials page
    QTest::addColumn<QString>("name");  // a grid, or a line edit
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("text");  // a text cell, not a number cell
    const QString cells = QStringLiteral("100\n200\n300\n"), lines = QStringLiteral("AB\nCD\tEF");
    // Every kind of editor: the price grids' string grids (their editor always shown), the data
    // grids of the masters, catalogues and breakdowns, a catalogue's detail field, step ①'s
    // name, the outline grids of step ⑥, and the number cells of steps ③ to ⑤, where a value
    // copied from a spreadsheet's cell brings its line break along.
    QTest::newRow("price grid 81, 名 称 ・ 項 目")
        << 0 << "MutiMOGrid81" << 2 << "" << cells << "100 200 300" << kBlanked << true;
    QTest::newRow("price grid 82, 備  考")
        << 0 << "MutiMOGrid82" << 7 << "" << lines << "AB CD EF" << kBlanked << true;
    QTest::newRow("price grid 81, 単 価 [円]") << 0 << "MutiMOGrid81" << 5 << ""
                                               << "1200\n"
                                               << "1200"
                                               << "" << false;
    QTest::newRow("mechanical master, 名  称")
        << 0 << "HVMutiDBGridZaiM" << 0 << "mei" << lines << "AB CD EF" << kBlanked << true;
    QTest::newRow("electrical master, 備 考2")
        << 0 << "HVMutiDBGrid43" << 0 << "biko2"
        << "A\x01"
           "B\x1b"
           "C"
        << "ABC"
        << "制御文字は取り除きました (値は 1 行の文字です)" << true;
    QTest::newRow("mechanical catalogue, 仕  様")
        << 0 << "HVMutiDBGrid2" << 0 << "Siyo2"
        << "A\r\nB\tC\x7f"
        << "A B C"
        << "改行・タブは空白に、制御文字は取り除きました (値は 1 行の文字です)" << true;
    QTest::newRow("electrical catalogue detail, 名称")
        << 0 << "DBEditE2" << 0 << "" << lines << "AB CD EF" << kBlanked << true;
    QTest::newRow("step ①, 物 件 名")
        << 1 << "Et_Bkn" << 0 << "" << lines << "AB CD EF" << kBlanked << true;
    QTest::newRow("step ③, 使用水量") << 3 << "MutiMOGrid34" << 2 << ""
                                      << "250\r\n"
                                      << "250"
                                      << "" << false;
    QTest::newRow("step ⑤, 一般ｺﾝｾﾝﾄ") << 5 << "MutiMOGrid51b" << 2 << ""
                                       << "2\n"
                                       << "2"
                                       << "" << false;
    QTest::newRow("step ⑥, 機械 内訳 名  称")
        << 6 << "HVMutiDBGrid4" << 0 << "mei" << lines << "AB CD EF" << kBlanked << true;
    QTest::newRow("step ⑥, 給排水概要")
        << 6 << "MutiMOGridGai1" << 2 << "" << cells << "100 200 300" << kBlanked << true;
}

// A text pasted with Ctrl+V is taken on one line, and the tip at the cell tells what changed; a
// paste that brings a character the files cannot store is refused whole. What the editor shows is
// what the cell keeps.
void TestTextCells::aPastedTextIsTakenOnOneLine() {
    QFETCH(int, step);
    QFETCH(QString, name);
    QFETCH(int, col);
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, taken);
    QFETCH(QString, tip);
    QFETCH(bool, text);
    Cell cell;
    QLineEdit* edit = openEditor(step, name, col, field, cell);
    QVERIFY(edit);
    const bool plainField = !cell.grid;

    // A text cell refuses a character without a CP932 form; a number cell refuses any letter.
    if (text) {
        pasteOver(QStringLiteral("A😀B"));
        const QString kept = plainField ? edit->text() : cell.value();
        QVERIFY2(tipShown().contains(QStringLiteral("「😀」は保存できない文字です")),
                 qPrintable(tipShown()));
        QCOMPARE(shown(), kept);
    }

    pasteOver(pasted);
    QCOMPARE(shown(), taken);
    QCOMPARE(tipShown(), tip);
    if (!tip.isEmpty())
        ravelo::test::saveShot(
            withTip(mainForm()),
            QStringLiteral("text_cells_%1.png").arg(QString::fromUtf8(QTest::currentDataTag())));
    press(Qt::Key_Return);
    QCOMPARE(plainField ? edit->text() : cell.value(), taken);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

void TestTextCells::aTextIsKeptWithinItsFieldsWidth_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<int>("bytes");
    const QString sixteen = QString(16, QChar(0x8A2D));  // 設 x 16: 32 bytes
    const QString fifteen = QString(15, QChar(0x8A2D));
    // The text fields of the tables: the masters' and catalogues' names (30 bytes), units (6), a
    // catalogue's detail field, the breakdown's names.
    QTest::newRow("mechanical master, 名  称") << 0 << "HVMutiDBGridZaiM"
                                               << "mei" << sixteen << fifteen << 30;
    QTest::newRow("electrical master, 単位") << 0 << "HVMutiDBGrid43"
                                             << "tai"
                                             << "箇所箇所"
                                             << "箇所箇" << 6;
    QTest::newRow("mechanical catalogue detail, 仕様")
        << 0 << "DBEdit3"
        << "" << QString(40, QLatin1Char('x')) << QString(30, QLatin1Char('x')) << 30;
    QTest::newRow("step ⑥, 機械 内訳 備  考")
        << 6 << "HVMutiDBGrid4"
        << "biko"
        << "ﾃｽ" + sixteen << "ﾃｽ" + QString(14, QChar(0x8A2D)) << 30;
}

// A text field of a table keeps as many CP932 bytes as the table stores of it: a paste beyond them
// is cut there, a key beyond them refused, each with a tip saying how much the field takes; what
// the editor shows is what the table keeps.
void TestTextCells::aTextIsKeptWithinItsFieldsWidth() {
    QFETCH(int, step);
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, taken);
    QFETCH(int, bytes);
    Cell cell;
    QLineEdit* edit = openEditor(step, name, 0, field, cell);
    QVERIFY(edit);
    const QString widthTip =
        QStringLiteral("この欄は %1 バイトまでです (全角 %2 文字)").arg(bytes).arg(bytes / 2);
    pasteOver(pasted);
    QCOMPARE(shown(), taken);
    QCOMPARE(tipShown(), widthTip);
    QToolTip::hideText();
    type(QStringLiteral("a"));
    QCOMPARE(shown(), taken);
    QCOMPARE(tipShown(), widthTip);
    press(Qt::Key_Return);
    QCOMPARE(cell.grid ? cell.value() : edit->text(), taken);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

// The project's mechanical price grid, code 517's 名称・項目: a column of three cells pasted is
// taken as "100 200 300", saved, and the file opens again with it.
void TestTextCells::whatAPriceGridCellTookSavesAndOpens() {
    QWidget* grid = ravelo::testing::reachGrid(*program, 0, QStringLiteral("MutiMOGrid81"));
    QVERIFY(grid);
    Cell c{grid, G82_mei, rowOf(program->project().MutiMOGrid81, G82_code, "517")};
    QVERIFY(c.row > 0);
    clickCell(c);
    pasteOver(QStringLiteral("100\n200\n300\n"));
    press(Qt::Key_Return);
    QCOMPARE(c.value(), QStringLiteral("100 200 300"));

    QTemporaryDir dir;
    const QStringList said = savedAndOpened(dir.filePath(QStringLiteral("prices.qvt")), [&c] {
        c.sg()->setCell(G82_mei, c.row, "変えた名称");
    });
    QCOMPARE(said, kSavedAndOpened);
    QCOMPARE(QString::fromStdString(program->project().MutiMOGrid81.cell(G82_mei, c.row)),
             QStringLiteral("100 200 300"));
}

void TestTextCells::whatAMasterTookReachesNewProjectsThatSaveAndOpen_data() {
    QTest::addColumn<bool>("office");
    QTest::newRow("housing, a new project") << false;
    QTest::newRow("office, the use chosen on step ①") << true;
}

// The mechanical master, code 510's 名称, F2 and a paste of "AB⏎CD⇥EF": the master keeps
// "AB CD EF", a new project of either use copies it into its price grid, and that project saves
// and opens again.
void TestTextCells::whatAMasterTookReachesNewProjectsThatSaveAndOpen() {
    QFETCH(bool, office);
    TMainForm& w = mainForm();
    Cell c = ravelo::testing::reachCell(*program, 0, QStringLiteral("HVMutiDBGridZaiM"), 0,
                                        QStringLiteral("mei"), -1);
    QVERIFY(c.dg());
    int code = -1;
    for (int i = 0; i < static_cast<int>(c.dg()->columns().size()); ++i)
        if (c.dg()->column(i).fieldName == "code") code = i;
    for (int r = 0; r < c.dg()->model()->rowCount() && c.row < 0; ++r)
        if (c.dg()->cellText(r, code) == QStringLiteral("510")) c.row = r;
    QVERIFY(c.row >= 0);
    clickCell(c);
    press(Qt::Key_F2);
    pasteOver(QStringLiteral("AB\nCD\tEF"));
    QCOMPARE(tipShown(), kBlanked);
    press(Qt::Key_Return);
    QCOMPARE(c.value(), QStringLiteral("AB CD EF"));
    // Leaving the page writes the master; a new project copies its stretch into the price grid.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    rec.answers = {Answer::Yes};
    if (office) {
        auto* outline = w.findChild<OutlinePage*>();
        QVERIFY(outline);
        outline->CmB_yoto->setFocus();
        QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);  // "事務所ﾋﾞﾙ", confirmed
        QCOMPARE(program->project().use(), UseJimusho);
    } else {
        shortcut(Qt::Key_N);
        QCOMPARE(QString::fromStdString(rec.messages.back()), QStringLiteral("初期化しました｡"));
    }
    const GridData& prices = program->project().MutiMOGrid81;
    const int row = rowOf(prices, G82_code, "510");
    QVERIFY(row > 0);
    QCOMPARE(QString::fromStdString(prices.cell(G82_mei, row)), QStringLiteral("AB CD EF"));

    QTemporaryDir dir;
    QCOMPARE(savedAndOpened(dir.filePath(QStringLiteral("new.qvt")), [] {}), kSavedAndOpened);
    QCOMPARE(QString::fromStdString(program->project().MutiMOGrid81.cell(G82_mei, row)),
             QStringLiteral("AB CD EF"));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestTextCells t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_text_cells.moc"
