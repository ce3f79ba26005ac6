// The materials page in the running main window: what it opens and shows, where edits of the price
// grids and of the masters go, the picture import, and what leaving the page does.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/files/system_reason.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/materials_page.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/bitmap_file.h"
#include "support/cells.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/shots.h"
#include "support/steps_support.h"
#include "tests/core/support/material_data.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
namespace fs = std::filesystem;
using ravelo::testing::chooseFile;
using ravelo::testing::clickTab;

namespace {

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stored value of one field of the record with `key`, read from a table file as it is now.
Value storedValue(const char* name, std::vector<FieldDef> fields, const char* keyField,
                  const fs::path& file, std::int32_t key, const char* field) {
    Table t(name, std::move(fields), keyField);
    t.setFileName(file);
    t.open();
    if (!t.findKey(key)) return {};
    Value v = t.field(field).value();
    t.close();
    return v;
}

}  // namespace

class TestMaterialsPage : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void showingOpensTheTablesAndLaysOutTheTabs();
    void builtWhenFirstShownAndDeafWhileHidden();
    void onlyTheShownTabIsHighlighted();
    void focusEnteringThePageSelectsTheFirstTab();
    void deletingARowAsksTheProgramsQuestion();
    void masterPriceIsWrittenWhenThePageIsLeft();
    void anUndoneMasterPriceIsWrittenAsATypedOne_data();
    void anUndoneMasterPriceIsWrittenAsATypedOne();
    void priceGridEditStaysInTheProject();
    void pictureImportWritesOnlyItsCatalogue();
    void importThatChangesNothing();
    void catalogueRefusesNewRows();
    void detailPanelEditsTheRecord();
    void failedOpenClosesAllFourSilently();
    void tabsAnswerClicksAfterAClickIntoAGrid();
    void largeBitmapIsTaken();
    void sixTabsFitTheWindow();
    void eachGridTakesItsMostAndRefusesOneStepBeyond();
    void eachDetailFieldTakesItsMostAndRefusesOneStepBeyond();

  private:
    MaterialsPage* showPage() {
        QTest::mouseClick(program->mainForm().stepButton(8), Qt::LeftButton);
        return program->mainForm().findChild<MaterialsPage*>();
    }
    void leavePage() { QTest::mouseClick(program->mainForm().stepButton(1), Qt::LeftButton); }
    MaterialsPage* page() { return program->mainForm().findChild<MaterialsPage*>(); }
    TDM1& dm() { return program->dataModule(); }
    fs::path data(const char* file) const { return root / "Kov_Data" / file; }
    QString writeBmp(const char* name, QColor colour) {
        const QString path = dir->filePath(QString::fromLatin1(name));
        QImage img(6, 4, QImage::Format_RGB32);
        img.fill(colour);
        img.save(path, "BMP");
        return path;
    }

    // A 24-bit bitmap of w x h black pixels in the test's folder (support/bitmap_file.h).
    QString writeBmpHeader(const char* name, int w, int h, qint64 pixelBytes = -1) {
        const QString path = dir->filePath(QString::fromLatin1(name));
        return ravelo::testing::writeBmpHeader(path, w, h, pixelBytes) ? path : QString();
    }
};

void TestMaterialsPage::init() {
    QVERIFY(startShown(QSize(1000, 700)));
}

void TestMaterialsPage::cleanup() {
    stopProgram();
}

void TestMaterialsPage::showingOpensTheTablesAndLaysOutTheTabs() {
    // A filter left on by a step page is switched off by the page.
    dm().OpenGazo(1);
    dm().DSetGazo.setFilter(TableFilter::range("Code", 1, 1));
    dm().DSetGazo.setFiltered(true);
    const int all = [&] {
        dm().DSetGazo.setFiltered(false);
        const int n = dm().DSetGazo.recordCount();
        dm().DSetGazo.setFiltered(true);
        return n;
    }();
    dm().CloseGazo();

    MaterialsPage* page = showPage();
    QVERIFY(page);
    QCOMPARE(program->mainForm().currentPageIndex(), 4);
    QCOMPARE(page->PageControl9->currentIndex(), 0);
    const QStringList captions = {"【機械データ操作】",   "【電気データ操作】",
                                  " 機械マスタデータ表 ", " 電気マスタデータ表 ",
                                  "機械設備 画像データ",  "電気設備 画像データ"};
    QCOMPARE(page->PageControl9->count(), 6);
    for (int i = 0; i < 6; ++i) QCOMPARE(page->PageControl9->tabText(i), captions[i]);

    for (Table* t : {&dm().DSetZaiM, &dm().DSetZaiE}) {
        QVERIFY(t->active());
        QVERIFY(!t->logChanges());
    }
    for (Table* t : {&dm().DSetGazo, &dm().DSetEGazo}) {
        QVERIFY(t->active());
        QVERIFY(t->logChanges());
        QVERIFY(!t->filtered());
    }
    QCOMPARE(dm().DSetGazo.recordCount(), all);
    QVERIFY(all > 1);

    // The price grids show the project's own grids; the data grids their tables.
    QCOMPARE(page->MutiMOGrid81->rowCount(), 51);
    QCOMPARE(page->MutiMOGrid82->rowCount(), 53);
    QCOMPARE(page->MutiMOGrid81->cell(0, 1), program->project().MutiMOGrid81.cell(0, 1));
    QCOMPARE(page->HVMutiDBGridZaiM->model()->rowCount(), dm().DSetZaiM.recordCount());
    QCOMPARE(page->HVMutiDBGrid1->model()->rowCount(), dm().DSetEGazo.recordCount());
    QCOMPARE(page->HVMutiDBGridZaiM->column(5).titleCaption, QStringLiteral("単価"));
    QCOMPARE(page->HVMutiDBGrid43->column(8).titleCaption, QStringLiteral("備 考2"));
    QCOMPARE(page->HVMutiDBGrid2->column(3).width, 140);
    QCOMPARE(page->HVMutiDBGrid1->column(3).width, 128);
    QVERIFY(page->HVMutiDBGrid2->column(0).readOnly && page->HVMutiDBGrid2->column(1).readOnly);
    QCOMPARE(page->BitBtn2->text(), QStringLiteral("BMP画像\n取込み"));

    // Leaving closes all four.
    leavePage();
    for (Table* t : {&dm().DSetZaiM, &dm().DSetZaiE, &dm().DSetGazo, &dm().DSetEGazo})
        QVERIFY(!t->active());
    // Showing again opens them again on tab 0.
    page->PageControl9->setCurrentIndex(3);
    showPage();
    QCOMPARE(page->PageControl9->currentIndex(), 0);
    QVERIFY(dm().DSetZaiE.active());
    QVERIFY(rec.messages.empty());
}

// The page does not exist before step 8 is first shown; once left it no longer follows the opens
// and closes of its tables (the runs make many), and shown again it shows them as they are.
void TestMaterialsPage::builtWhenFirstShownAndDeafWhileHidden() {
    QVERIFY(!program->mainForm().findChild<MaterialsPage*>());
    MaterialsPage* page = showPage();
    QVERIFY(page && page->isVisible());
    QAbstractItemModel* grid = page->HVMutiDBGrid2->model();
    QVERIFY(grid->rowCount() > 0);
    leavePage();
    QCOMPARE(grid->rowCount(), 0);

    // A catalogue edit made elsewhere while the page is hidden.
    dm().OpenGazo(1);
    QCOMPARE(grid->rowCount(), 0);  // not heard
    const int code = dm().DSetGazo.field("Code").asInteger();
    dm().DSetGazo.edit();
    dm().DSetGazo.field("Siyo").setString("別の名称");
    dm().DSetGazo.post();
    dm().CloseGazo();
    QCOMPARE(grid->rowCount(), 0);

    QCOMPARE(showPage(), page);  // the same page again
    QVERIFY(grid->rowCount() > 0);
    page->PageControl9->setCurrentIndex(4);
    QVERIFY(dm().DSetGazo.findKey(code));
    QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("DBEdit2"))->text(),
             QStringLiteral("別の名称"));
}

void TestMaterialsPage::onlyTheShownTabIsHighlighted() {
    MaterialsPage* page = showPage();
    for (int tab : {0, 3, 5, 1, 4, 2, 2, 0}) {
        page->PageControl9->setCurrentIndex(tab);
        for (int i = 0; i < 6; ++i) QCOMPARE(page->tabHighlighted(i), i == tab);
    }
}

// Ctrl+Delete in a master grid asks the program's delete question, with OK and Cancel, as step ⑥
// asks it; Cancel keeps the row.
void TestMaterialsPage::deletingARowAsksTheProgramsQuestion() {
    MaterialsPage* page = showPage();
    page->PageControl9->setCurrentIndex(2);
    THVMutiDBGrid* g = page->HVMutiDBGridZaiM;
    const int rows = dm().DSetZaiM.recordCount();
    const QRect cell = g->visualRect(g->model()->index(3, 2));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    rec.questions.clear();
    rec.answers = {Answer::Cancel};
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(rec.questions, std::vector<std::string>{kDeleteRowQuestion});
    QCOMPARE(rec.questionButtons.back(), Buttons::OkCancel);
    QCOMPARE(dm().DSetZaiM.recordCount(), rows);
}

void TestMaterialsPage::masterPriceIsWrittenWhenThePageIsLeft() {
    MaterialsPage* page = showPage();
    page->PageControl9->setCurrentIndex(2);
    THVMutiDBGrid* g = page->HVMutiDBGridZaiM;
    g->setFocus();
    // Master position 26 is the first record the mechanical price grid copies.
    dm().DSetZaiM.setRecNo(27);
    const int code = dm().DSetZaiM.field("code").asInteger();
    QCOMPARE(program->project().MutiMOGrid81.cell(0, 1), std::to_string(code));
    const GridData priceBefore = program->project().MutiMOGrid81;
    const std::string fileBefore = fileBytes(data("ZairyoML.cds"));

    const QModelIndex cell = g->model()->index(26, 5);
    g->setCurrentIndex(cell);
    g->edit(cell);
    auto* editor = g->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("98765"));
    // Enter stores the cell and moves one row down.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(g->currentIndex().row(), 27);
    QCOMPARE(g->currentIndex().column(), 5);
    QCOMPARE(dm().DSetZaiM.recNo(), 28);
    // Not written while the page is shown.
    QCOMPARE(fileBytes(data("ZairyoML.cds")), fileBefore);

    leavePage();
    QCOMPARE(storedValue("DSetZaiM", masterFields(), "code", data("ZairyoML.cds"), code, "ltan")
                 .toCurrency(),
             Currency::fromInt(98765));
    // The price grids keep their copies until the next reset.
    QVERIFY(program->project().MutiMOGrid81 == priceBefore);
    QVERIFY(rec.messages.empty());
    // ... and take the new price at the next project reset.
    program->mainForm().onInitProject(0);
    QCOMPARE(program->project().MutiMOGrid81.cell(5, 1), std::string("98765"));
}

void TestMaterialsPage::anUndoneMasterPriceIsWrittenAsATypedOne_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("written");
    QTest::newRow("Ctrl+Z") << QStringLiteral("Z") << -1;
    QTest::newRow("Ctrl+Z, Ctrl+Y") << QStringLiteral("ZY") << 98765;
}

// 機械マスタ 単価 typed and finished by Enter, then undone (and redone): the master is marked
// changed as by a typed value, and leaving the page writes the value the cell holds to its file.
void TestMaterialsPage::anUndoneMasterPriceIsWrittenAsATypedOne() {
    QFETCH(QString, keys);
    QFETCH(int, written);
    ravelo::testing::Cell c = ravelo::testing::reachCell(
        *program, 0, QStringLiteral("HVMutiDBGridZaiM"), 0, QStringLiteral("ltan"), 26);
    QVERIFY(c.grid);
    dm().DSetZaiM.setRecNo(27);
    const int code = dm().DSetZaiM.field("code").asInteger();
    const Currency was =
        storedValue("DSetZaiM", masterFields(), "code", data("ZairyoML.cds"), code, "ltan")
            .toCurrency();
    QVERIFY(was != Currency::fromInt(98765));
    ravelo::testing::clickCell(c);
    if (c.editor()) ravelo::testing::press(Qt::Key_Escape);
    ravelo::testing::type(QStringLiteral("98765"));
    ravelo::testing::press(Qt::Key_Return);
    for (const QChar k : keys)
        ravelo::testing::press(k == QLatin1Char('Z') ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(dm().DSetZaiM.modified());
    leavePage();
    QCOMPARE(storedValue("DSetZaiM", masterFields(), "code", data("ZairyoML.cds"), code, "ltan")
                 .toCurrency(),
             written < 0 ? was : Currency::fromInt(written));
    QVERIFY(rec.messages.empty());
}

void TestMaterialsPage::focusEnteringThePageSelectsTheFirstTab() {
    MaterialsPage* page = showPage();
    auto* outside = new QLineEdit(&program->mainForm());
    outside->setGeometry(900, 0, 60, 20);
    outside->show();
    page->PageControl9->setCurrentIndex(2);
    page->HVMutiDBGridZaiM->setFocus();
    QCOMPARE(page->PageControl9->currentIndex(),
             2);  // focus moving inside the page changes nothing
    outside->setFocus();
    page->PageControl9->setCurrentIndex(3);
    page->HVMutiDBGrid43->setFocus();
    QCOMPARE(page->PageControl9->currentIndex(), 0);
}

void TestMaterialsPage::priceGridEditStaysInTheProject() {
    MaterialsPage* page = showPage();
    TMutiMOStringGrid* g = page->MutiMOGrid81;
    g->setFocus();
    QVERIFY(g->moveTo(5, 1));
    const std::int32_t code = std::stoi(g->cell(0, 1));
    const Value masterBefore =
        storedValue("DSetZaiM", masterFields(), "code", data("ZairyoML.cds"), code, "ltan");

    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != g);  // the current cell shows its editor
    QTest::keyClicks(editor, "4321");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(program->project().MutiMOGrid81.cell(5, 1), std::string("4321"));
    QCOMPARE(g->row(), 2);
    QCOMPARE(g->col(), 5);
    // One click on another cell shows its editor there, with the keys.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(6, 3).center());
    QVERIFY(g->inplaceEditor() && g->inplaceEditor()->isVisible());
    QCOMPARE(g->inplaceEditor()->geometry(), g->cellRect(6, 3));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g->inplaceEditor()));

    leavePage();
    QVERIFY(storedValue("DSetZaiM", masterFields(), "code", data("ZairyoML.cds"), code, "ltan") ==
            masterBefore);
    QCOMPARE(program->project().MutiMOGrid81.cell(5, 1), std::string("4321"));
}

void TestMaterialsPage::pictureImportWritesOnlyItsCatalogue() {
    MaterialsPage* page = showPage();
    page->PageControl9->setCurrentIndex(4);
    const QString bmp = writeBmp("pic.bmp", Qt::red);
    QByteArray want;
    {
        QFile f(bmp);
        QVERIFY(f.open(QIODevice::ReadOnly));
        want = f.readAll();
    }
    page->choosePicture = [bmp] { return bmp; };
    dm().DSetGazo.setRecNo(2);
    const int code = dm().DSetGazo.field("Code").asInteger();
    const std::string denkiBefore = fileBytes(data("Ga_Denki.cds"));
    // The middle of the picture in the current row's picture cell, as the grid draws it.
    THVMutiDBGrid* grid = page->HVMutiDBGrid2;
    QCOMPARE(grid->column(1).fieldName, std::string("Ga"));
    auto pictureCellColour = [grid] {
        const QRect cell = grid->visualRect(grid->model()->index(grid->currentGridRow(), 1));
        return grid->viewport()->grab().toImage().pixelColor(cell.left() + cell.height(),
                                                             cell.center().y());
    };
    QVERIFY(pictureCellColour() != QColor(Qt::red));

    page->BitBtn2->click();
    // Written at once, while the page is still shown; the other catalogue untouched.
    const Value stored =
        storedValue("DSetGazo", catalogueFields(), "Code", data("Ga_Kikai.cds"), code, "Gazo");
    const Value::Blob blob = stored.toBlob();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(blob.data()), static_cast<int>(blob.size())),
             want);
    QCOMPARE(fileBytes(data("Ga_Denki.cds")), denkiBefore);
    QCOMPARE(dm().DSetGazo.state(), TableState::Browse);
    QVERIFY(!page->DBImage2->pixmap().isNull());
    // The grid draws the new picture in the row's picture cell, not the one it drew before.
    QTRY_COMPARE(pictureCellColour(), QColor(Qt::red));
    ravelo::test::saveShot(program->mainForm().grab(), QStringLiteral("materials_catalogue.png"));

    // The electrical catalogue the other way round.
    page->PageControl9->setCurrentIndex(5);
    const std::string kikaiNow = fileBytes(data("Ga_Kikai.cds"));
    const int ecode = dm().DSetEGazo.field("Code").asInteger();
    page->BitBtn1->click();
    QCOMPARE(
        storedValue("DSetEGazo", catalogueFields(), "Code", data("Ga_Denki.cds"), ecode, "Gazo")
            .toBlob(),
        blob);
    QCOMPARE(fileBytes(data("Ga_Kikai.cds")), kikaiNow);
    QVERIFY(rec.messages.empty());
    leavePage();
}

void TestMaterialsPage::importThatChangesNothing() {
    MaterialsPage* page = showPage();
    clickTab(page->PageControl9, 4);
    const std::string before = fileBytes(data("Ga_Kikai.cds"));
    const Value::Blob picture = dm().DSetGazo.field("Gazo").asBlob();

    // Cancelled dialog (Escape): nothing, no message.
    ravelo::testing::onNextModal<QFileDialog>(
        [](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    QTest::mouseClick(page->BitBtn2, Qt::LeftButton);
    QVERIFY(rec.messages.empty());

    // A file that cannot be read as a bitmap: a message that says why, the record as it was, not
    // left in editing, the catalogue's file untouched.
    const QString text = dir->filePath(QStringLiteral("text.bmp"));
    {
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a bitmap");
    }
    struct Case {
        QString path;
        QString why;
    };
    const auto reason = [](int err) { return QString::fromStdString(systemReason(err)); };
    const Case cases[] = {
        {text, QStringLiteral("BMP 形式の画像ﾌｧｲﾙではありません｡")},
        // Its header promises 100 rows; the file stops after a few.
        {writeBmpHeader("cut.bmp", 100, 100, 1000),
         QStringLiteral("ﾌｧｲﾙが壊れているか､途中で切れています｡")},
        // More pixels than any bitmap the program reads (the file need not hold them).
        {writeBmpHeader("huge.bmp", 20000, 20000, 16),
         QStringLiteral("画像が大きすぎて読み込めません (20000×20000 ﾋﾟｸｾﾙ)｡")},
        // A file that cannot be read at all: the system's reason.
        {dir->filePath(QStringLiteral("missing.bmp")), reason(ENOENT)},
        {dir->path(), reason(EISDIR)},
        {text + QStringLiteral("/inside.bmp"), reason(ENOTDIR)},
    };
    const std::function<QString()> fileDialog = page->choosePicture;
    for (const Case& c : cases) {
        QVERIFY(!c.path.isEmpty());
        rec.messages.clear();
        if (QFileInfo(c.path).isFile()) {
            page->choosePicture = fileDialog;
            chooseFile(c.path);
        } else {
            // The file dialog offers no missing file and returns no folder.
            page->choosePicture = [c] { return c.path; };
        }
        QTest::mouseClick(page->BitBtn2, Qt::LeftButton);
        QCOMPARE(rec.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(rec.messages[0]),
                 QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙを読み込めません｡\n") + c.path + QStringLiteral("\n") +
                     c.why);
        QCOMPARE(dm().DSetGazo.state(), TableState::Browse);
        QVERIFY(dm().DSetGazo.field("Gazo").asBlob() == picture);
    }
    QCOMPARE(fileBytes(data("Ga_Kikai.cds")), before);
}

// The size and colour limits of the hints are advice: a 6000 x 6000 bitmap (108 MB) is taken,
// stored as it is and shown.
void TestMaterialsPage::largeBitmapIsTaken() {
    const QString big = writeBmpHeader("big.bmp", 6000, 6000);
    QVERIFY(!big.isEmpty());
    QCOMPARE(QFileInfo(big).size(), qint64(54 + 6000LL * 18000));
    MaterialsPage* page = showPage();
    clickTab(page->PageControl9, 4);
    THVMutiDBGrid* g = page->HVMutiDBGrid2;  // the second record's row clicked
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(1, 3)).center());
    QCOMPARE(dm().DSetGazo.recNo(), 2);
    const int code = dm().DSetGazo.field("Code").asInteger();

    chooseFile(big);
    QTest::mouseClick(page->BitBtn2, Qt::LeftButton);
    QVERIFY2(rec.messages.empty(), rec.messages.empty() ? "" : rec.messages[0].c_str());
    QCOMPARE(dm().DSetGazo.field("Code").asInteger(), code);
    QCOMPARE(qint64(dm().DSetGazo.field("Gazo").asBlob().size()), QFileInfo(big).size());
    const std::uintmax_t once = fs::file_size(data("Ga_Kikai.cds"));
    QVERIFY(once > 108'000'000u);  // written at once
    const QPixmap shown = page->DBImage2->pixmap();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.size(), QSize(190, 190));  // kept within the view

    // Imported again into the same row: the old picture leaves no room behind in the file.
    chooseFile(big);
    QTest::mouseClick(page->BitBtn2, Qt::LeftButton);
    QVERIFY(rec.messages.empty());
    QCOMPARE(fs::file_size(data("Ga_Kikai.cds")), once);
    // A small picture in its place: the file is as small as before the large one.
    const QString small = writeBmp("small.bmp", Qt::green);
    chooseFile(small);
    QTest::mouseClick(page->BitBtn2, Qt::LeftButton);
    QVERIFY(fs::file_size(data("Ga_Kikai.cds")) < 1'000'000u);
    chooseFile(big);
    QTest::mouseClick(page->BitBtn2, Qt::LeftButton);

    // Clicks onto another row and back show each row's own picture.
    const QRect first = g->visualRect(g->model()->index(0, 3));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(dm().DSetGazo.recNo(), 1);
    QVERIFY(page->DBImage2->pixmap().size() != QSize(190, 190));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(1, 3)).center());
    QCOMPARE(dm().DSetGazo.recNo(), 2);
    QCOMPARE(page->DBImage2->pixmap().size(), QSize(190, 190));
    QVERIFY(rec.messages.empty());
}

// At the main window's own size all six tabs stand whole side by side: no caption cut, no scroll
// arrows, and a click on each one's middle shows that tab.
void TestMaterialsPage::sixTabsFitTheWindow() {
    QVERIFY(startShown());
    QCOMPARE(program->mainForm().size(), QSize(798, 578));
    MaterialsPage* page = showPage();
    QTabBar* bar = page->PageControl9->tabBar();
    ravelo::test::saveShot(program->mainForm().grab(),
                           QStringLiteral("materials_tabs_798x578.png"));
    for (QToolButton* arrow : bar->findChildren<QToolButton*>())
        QVERIFY2(!arrow->isVisible(), "scroll arrows shown");
    for (int i = 5; i >= 0; --i) {
        const QRect r = bar->tabRect(i);
        QVERIFY2(r.left() >= 0 && r.right() < bar->width(),
                 qPrintable(QStringLiteral("tab %1 at %2..%3 of %4")
                                .arg(i)
                                .arg(r.left())
                                .arg(r.right())
                                .arg(bar->width())));
        const int text = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
        QVERIFY2(text <= r.width(), qPrintable(bar->tabText(i)));
        clickTab(page->PageControl9, i);
        QCOMPARE(page->PageControl9->currentIndex(), i);
    }
}

// Tabs change on a click after a click into a grid, and stay changed: tab 0 comes back only when
// the focus comes into the page from outside it, not when it passes out of a tab being hidden or
// back from a dialog. What is typed goes to the grid that is shown.
void TestMaterialsPage::tabsAnswerClicksAfterAClickIntoAGrid() {
    MaterialsPage* page = showPage();
    QTabWidget* tabs = page->PageControl9;
    const GridData factorsBefore = program->project().MutiMOGrid81;
    auto clickGrid = [page](int tab) {
        if (tab < 2) {
            TMutiMOStringGrid* g = tab == 0 ? page->MutiMOGrid81 : page->MutiMOGrid82;
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(5, 2).center());
            return;
        }
        THVMutiDBGrid* g = tab == 2   ? page->HVMutiDBGridZaiM
                           : tab == 3 ? page->HVMutiDBGrid43
                           : tab == 4 ? page->HVMutiDBGrid2
                                      : page->HVMutiDBGrid1;
        const QRect r = g->visualRect(g->model()->index(1, 3));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    };
    clickGrid(0);
    for (int tab : {2, 1, 4, 3, 5, 0, 3}) {
        clickTab(tabs, tab);
        QCOMPARE(tabs->currentIndex(), tab);
        for (int i = 0; i < 6; ++i) QCOMPARE(tabs->widget(i)->isVisible(), i == tab);
        clickGrid(tab);
        QCOMPARE(tabs->currentIndex(), tab);
    }

    // On the electrical master: a key starts an edit of the clicked cell; Escape ends it and
    // leaves no editor standing on the page.
    THVMutiDBGrid* master = page->HVMutiDBGrid43;
    const QString cellBefore = master->cellText(1, 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    QVERIFY(master->editorShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!master->editorShown());
    for (QLineEdit* e : page->findChildren<QLineEdit*>())
        QVERIFY2(!e->isVisible() || e->objectName().startsWith(QStringLiteral("DBEdit")),
                 qPrintable(e->metaObject()->className()));
    QCOMPARE(master->cellText(1, 3), cellBefore);
    QCOMPARE(dm().DSetZaiE.state(), TableState::Browse);
    QVERIFY(program->project().MutiMOGrid81 == factorsBefore);

    // Back from a dialog: the picture import cancelled in its file dialog.
    clickTab(tabs, 4);
    clickGrid(4);
    ravelo::testing::onNextModal<QFileDialog>(
        [](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    QTest::mouseClick(page->BitBtn2, Qt::LeftButton);
    // The main window active again, as the window system makes it once the dialog is gone.
    program->mainForm().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program->mainForm()));
    QCoreApplication::processEvents();
    QCOMPARE(tabs->currentIndex(), 4);
    QVERIFY(page->HVMutiDBGrid2->isVisible());
}

void TestMaterialsPage::catalogueRefusesNewRows() {
    MaterialsPage* page = showPage();
    Table& t = dm().DSetEGazo;
    const int n = t.recordCount();
    QVERIFY(!t.append());
    QCOMPARE(t.recordCount(), n);

    // An empty catalogue: the import adds nothing and asks nothing.
    t.emptyTable();
    bool asked = false;
    page->choosePicture = [&asked] {
        asked = true;
        return QString();
    };
    page->BitBtn1Click();
    QVERIFY(!asked);
    QCOMPARE(t.recordCount(), 0);
    QVERIFY(rec.messages.empty());
    t.cancelUpdates();
    QCOMPARE(t.recordCount(), n);
}

void TestMaterialsPage::detailPanelEditsTheRecord() {
    MaterialsPage* page = showPage();
    page->PageControl9->setCurrentIndex(4);
    Table& t = dm().DSetGazo;
    const int code = t.field("Code").asInteger();
    auto* name = page->findChild<QLineEdit*>(QStringLiteral("DBEdit2"));   // Siyo
    auto* price = page->findChild<QLineEdit*>(QStringLiteral("DBEdit4"));  // Kakaku
    QVERIFY(name && price);
    QCOMPARE(name->text().toStdString(), t.field("Siyo").asString());

    // Typed texts go into the record; Post stores them.
    name->setFocus();
    name->selectAll();
    name->insert(QStringLiteral("新名称"));
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "1234.5");
    page->DBNavigator2->button(TDBNavigator::nbPost)->click();
    QCOMPARE(t.state(), TableState::Browse);
    QCOMPARE(t.field("Siyo").asString(), std::string("新名称"));
    QCOMPARE(t.field("Kakaku").asCurrency(), Currency::parse("1234.5").value());

    // A price that is not a number is refused with a message; the record keeps its price. (Keys
    // that cannot make a number are refused as they are typed, a minus too: a point alone gets
    // past them.)
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "-");
    QCOMPARE(price->text(), QStringLiteral("1234.5"));
    QTest::keyClick(price, Qt::Key_Backspace);  // ends the keys refused with the minus
    QCOMPARE(price->text(), QStringLiteral("1234.5"));
    price->selectAll();
    QTest::keyClicks(price, ".");
    page->DBNavigator2->button(TDBNavigator::nbPost)->click();
    QCOMPARE(rec.messages.size(), std::size_t(1));
    QCOMPARE(t.field("Kakaku").asCurrency(), Currency::parse("1234.5").value());
    QCOMPARE(price->text(), QStringLiteral("1234.5"));

    // Cancel drops what was typed.
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "X");
    QCOMPARE(t.state(), TableState::Edit);
    page->DBNavigator2->button(TDBNavigator::nbCancel)->click();
    QCOMPARE(t.state(), TableState::Browse);
    QCOMPARE(name->text(), QStringLiteral("新名称"));

    // Written to the catalogue's file when the page is left.
    leavePage();
    QCOMPARE(storedValue("DSetGazo", catalogueFields(), "Code", data("Ga_Kikai.cds"), code, "Siyo")
                 .toString(),
             std::string("新名称"));
}

void TestMaterialsPage::failedOpenClosesAllFourSilently() {
    {
        std::ofstream out(data("Ga_Denki.cds"), std::ios::binary | std::ios::trunc);
        out << "damaged";
    }
    MaterialsPage* page = showPage();
    QCOMPARE(program->mainForm().currentPageIndex(), 4);
    for (Table* t : {&dm().DSetZaiM, &dm().DSetZaiE, &dm().DSetGazo, &dm().DSetEGazo})
        QVERIFY(!t->active());
    QVERIFY(rec.messages.empty());
    QCOMPARE(page->HVMutiDBGridZaiM->model()->rowCount(), 0);
    // Nothing to import into, and leaving does no harm.
    page->choosePicture = [] { return QStringLiteral("/nonexistent.bmp"); };
    page->BitBtn1Click();
    leavePage();
    QVERIFY(rec.messages.empty());
}

// The limits of the materials page, typed key by key into each grid: in every kind of row the most
// is stored as typed; one step beyond is not stored, and the tip names the most. The figures are
// written out here: a price factor of a class, a length factor and a rate up to 9; a labour unit
// price, a price a unit and an amount taken once up to 9,999,999 yen; the masters' other records a
// labour factor up to 99 and a list price up to 9,999,999 yen.
void TestMaterialsPage::eachGridTakesItsMostAndRefusesOneStepBeyond() {
    // The electrical price grid of a project whose master holds the length factors' rows (6572,
    // 6573) where the default master holds 6580 and 6581.
    QVERIFY(ravelo::test::withLengthFactorRows(program->project().MutiMOGrid82));
    const char* const factorTip = "値が大きすぎます (9 まで)";
    const char* const priceTip = "値が大きすぎます (9,999,999 まで)";
    const char* const labourFactorTip = "値が大きすぎます (99 まで)";
    struct Case {
        const char* grid;
        const char* code;
        int col;            // a price grid's column
        const char* field;  // a master's field
        const char* most;
        const char* beyond;
        const char* tip;
    };
    const Case cases[] = {
        {"MutiMOGrid81", "512", G82_bu, "", "9", "10", factorTip},              // class factor
        {"MutiMOGrid81", "593", G82_bu, "", "9", "10", factorTip},              // length factor
        {"MutiMOGrid81", "730", G82_bu, "", "9", "10", factorTip},              // rate
        {"MutiMOGrid81", "660", G82_tan, "", "9999999", "10000000", priceTip},  // labour
        {"MutiMOGrid81", "670", G82_tan, "", "9999999", "10000000", priceTip},  // a unit
        {"MutiMOGrid82", "6532", G82_bu, "", "9", "10", factorTip},
        {"MutiMOGrid82", "6572", G82_bu, "", "9", "10", factorTip},
        {"MutiMOGrid82", "6573", G82_bu, "", "9", "10", factorTip},
        {"MutiMOGrid82", "6641", G82_bu, "", "9", "10", factorTip},
        {"MutiMOGrid82", "6618", G82_tan, "", "9999999", "10000000", priceTip},
        {"MutiMOGrid82", "6635", G82_tan, "", "9999999", "10000000", priceTip},  // once
        {"HVMutiDBGridZaiM", "512", 0, "lbu", "9", "10", factorTip},
        {"HVMutiDBGridZaiM", "593", 0, "lbu", "9", "10", factorTip},
        {"HVMutiDBGridZaiM", "730", 0, "lbu", "9", "10", factorTip},
        {"HVMutiDBGridZaiM", "660", 0, "ltan", "9999999", "10000000", priceTip},
        {"HVMutiDBGridZaiM", "1002", 0, "lbu", "99", "100", labourFactorTip},
        {"HVMutiDBGridZaiM", "1002", 0, "ltan", "9999999", "10000000", priceTip},
        {"HVMutiDBGrid43", "6532", 0, "lbu", "9", "10", factorTip},
        {"HVMutiDBGrid43", "6641", 0, "lbu", "9", "10", factorTip},
        {"HVMutiDBGrid43", "6618", 0, "ltan", "9999999", "10000000", priceTip},
        {"HVMutiDBGrid43", "6635", 0, "ltan", "9999999", "10000000", priceTip},
        {"HVMutiDBGrid43", "6672", 0, "lbu", "99", "100", labourFactorTip},
        {"HVMutiDBGrid43", "6672", 0, "ltan", "9999999", "10000000", priceTip},
    };
    using ravelo::testing::Cell;
    for (const Case& c : cases) {
        const QString where = QStringLiteral("%1 %2 %3")
                                  .arg(QLatin1String(c.grid), QLatin1String(c.code),
                                       *c.field ? QLatin1String(c.field) : QString::number(c.col));
        const bool master = *c.field != 0;
        Cell cell = ravelo::testing::reachCell(*program, 0, QString::fromLatin1(c.grid), c.col,
                                               QString::fromLatin1(c.field), 0);
        QVERIFY2(cell.grid, qPrintable(where));
        // The row of the code: a price grid's row, a master's record.
        cell.row = -1;
        if (auto* g = cell.sg()) {
            for (int r = 1; r < g->rowCount() && cell.row < 0; ++r)
                if (g->cell(G82_code, r) == c.code) cell.row = r;
            g->setTopRow(std::max(g->fixedRows(), cell.row - 2));  // the row in view
        } else {
            Table& t = cell.grid == page()->HVMutiDBGrid43 ? dm().DSetZaiE : dm().DSetZaiM;
            QVERIFY(t.findKey(std::stoi(c.code)));
            cell.row = t.recNo() - 1;
        }
        QVERIFY2(cell.row >= 0, qPrintable(where));
        // The figure stored in the cell's record or row, as a number.
        auto stored = [&]() -> QString {
            if (!master) return cell.value();
            Table& t = cell.grid == page()->HVMutiDBGrid43 ? dm().DSetZaiE : dm().DSetZaiM;
            const auto v = t.lookup("code", Value::integer(std::stoi(c.code)), c.field);
            return v ? QString::fromStdString((*v)[0].toString()) : QString();
        };
        auto typeValue = [&](const char* keys) {
            QToolTip::hideText();
            ravelo::testing::clickCell(cell);
            ravelo::testing::type(QString::fromLatin1(keys));
            QStringList tips;
            if (QToolTip::isVisible()) tips << QToolTip::text();
            ravelo::testing::press(Qt::Key_Return);
            if (QToolTip::isVisible()) tips << QToolTip::text();
            rec.messages.clear();
            return tips;
        };
        typeValue(c.most);
        QVERIFY2(stored() == QLatin1String(c.most),
                 qPrintable(where + QStringLiteral(": ") + stored()));
        const QStringList tips = typeValue(c.beyond);
        // Refused whole: the cell keeps the most typed before, never the first figures.
        QVERIFY2(stored() == QLatin1String(c.most),
                 qPrintable(where + QStringLiteral(": ") + stored()));
        QVERIFY2(tips.contains(QString::fromUtf8(c.tip)),
                 qPrintable(where + QStringLiteral(": ") + tips.join(QStringLiteral(" | "))));
    }
}

// The price and the labour factor of each catalogue's detail panel, typed key by key: an item's
// list price takes 9,999,999 yen and its labour factor 99. One step beyond is refused where it is
// typed, as the catalogue's cell refuses it, with the tip naming the most: the field shows the
// record's figure again and the record keeps it; nothing is said when the field is left.
void TestMaterialsPage::eachDetailFieldTakesItsMostAndRefusesOneStepBeyond() {
    struct Case {
        const char* edit;
        const char* field;
        const char* most;
        const char* beyond;
        const char* tip;
    };
    const Case cases[] = {
        {"DBEdit4", "Kakaku", "9999999", "10000000", "値が大きすぎます (9,999,999 まで)"},
        {"DBEdit5", "bu", "99", "100", "値が大きすぎます (99 まで)"},
        {"DBEditE4", "Kakaku", "9999999", "10000000", "値が大きすぎます (9,999,999 まで)"},
        {"DBEditE5", "bu", "99", "100", "値が大きすぎます (99 まで)"},
    };
    for (const Case& c : cases) {
        auto* e = qobject_cast<QLineEdit*>(
            ravelo::testing::reachGrid(*program, 0, QString::fromLatin1(c.edit)));
        QVERIFY2(e, c.edit);
        Table& t = QByteArray(c.edit).startsWith("DBEditE") ? dm().DSetEGazo : dm().DSetGazo;
        auto stored = [&] {
            return QString::fromStdString(
                t.currentValues()[static_cast<std::size_t>(t.fieldIndex(c.field))].toString());
        };
        auto typeValue = [&](const char* keys) {
            rec.messages.clear();
            QToolTip::hideText();
            QTest::mouseClick(e, Qt::LeftButton);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, QString::fromLatin1(keys));
        };
        typeValue(c.most);
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(rec.messages, std::vector<std::string>{});
        QCOMPARE(stored(), QLatin1String(c.most));
        typeValue(c.beyond);
        QCOMPARE(e->text(), QLatin1String(c.most));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString::fromUtf8(c.tip));
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(rec.messages, std::vector<std::string>{});
        QCOMPARE(stored(), QLatin1String(c.most));
        QCOMPARE(e->text(), QLatin1String(c.most));
    }
}

QTEST_MAIN(TestMaterialsPage)
#include "test_materials_page.moc"
