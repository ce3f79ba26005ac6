// The tables of the pages whose layout lives in the window alone, compared entry by entry with
// hand-typed tables: the materials page (its tabs, the columns of the two master grids and of the
// two catalogue grids) and the breakdown page of step ⑥ (its tabs and title bars, the columns of
// the three breakdown grids and of the three outline grids). Each column's shown title, width and
// whether it can be edited. And the tab titles of steps ③ to ⑤ as their strips show them, for each
// building use.
#include <QLabel>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/grid_data.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/kucho_page.h"
#include "gui/pages/materials_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_fixture.h"
#include "support/steps_support.h"
#include "tests/core/support/step_tab_titles.h"

using namespace ravelo;
using namespace ravelo::gui;

namespace {

// A column of a data grid as the page shows it. `minWidth`: the page gives the column more room
// than the form's width so that its title and values show whole; the form's width is then the
// least it may have.
struct DbCol {
    const char* field;
    const char* title;  // the title shown: the caption, or the field's name when it has none
    int width;          // 0: hidden
    bool edit;
    bool minWidth = false;
};

// Every column of `grid`, in order: field, shown title, width or hidden, editable.
bool sameColumns(THVMutiDBGrid* grid, const std::vector<DbCol>& want) {
    const QString name = grid->objectName();
    if (static_cast<int>(grid->columns().size()) != static_cast<int>(want.size())) {
        qWarning("%s: %d columns", qPrintable(name), static_cast<int>(grid->columns().size()));
        return false;
    }
    bool ok = true;
    auto fail = [&](int i, const char* what, const QString& got) {
        qWarning("%s column %d (%s): %s is %s", qPrintable(name), i, want[i].field, what,
                 qPrintable(got));
        ok = false;
    };
    for (int i = 0; i < static_cast<int>(want.size()); ++i) {
        const TDBGridColumn& c = grid->column(i);
        const DbCol& w = want[static_cast<std::size_t>(i)];
        if (c.fieldName != w.field) fail(i, "field", QString::fromStdString(c.fieldName));
        const QString title = grid->model()->headerData(i, Qt::Horizontal).toString();
        if (title != QString::fromUtf8(w.title)) fail(i, "title", title);
        const bool shown = !grid->isColumnHidden(i);
        if (shown != (w.width > 0)) fail(i, "shown", shown ? "yes" : "no");
        if (w.width > 0) {
            if (w.minWidth ? c.width < w.width : c.width != w.width)
                fail(i, "width", QString::number(c.width));
            if (c.readOnly == w.edit) fail(i, "editable", c.readOnly ? "no" : "yes");
        }
    }
    return ok;
}

QStringList tabTexts(const QTabWidget* tabs) {
    QStringList t;
    for (int i = 0; i < tabs->count(); ++i) t << tabs->tabText(i);
    return t;
}

// The titles of the tab strip of a step page: its titles, then the strip's closing tab of no
// title.
QStringList titled(std::string_view page) {
    QStringList t;
    for (const std::string& title : test::stepTabTitles(page)) t << QString::fromStdString(title);
    return t << QString();
}

// Whether a label with exactly `text` stands on `w`.
bool hasLabel(const QWidget* w, const QString& text) {
    const auto labels = w->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QLabel* l) { return l->text() == text; });
}

}  // namespace

class TestPageTables : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown(QSize(1000, 700), Answer::No)); }
    void cleanup() { stopProgram(); }
    void materialsPageGrids();
    void breakdownPageTabsAndGrids();
    void outlinePagesTabsAndGrids();
    void stepPagesTabTitles_data();
    void stepPagesTabTitles();

  private:
    TUchi* enterStep6() {
        TMainForm& w = program->mainForm();
        QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
        QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
        if (!ravelo::testing::clickNextTo(w, 6)) return nullptr;
        return qobject_cast<TUchi*>(w.heldPage(6));
    }
};

void TestPageTables::materialsPageGrids() {
    QTest::mouseClick(program->mainForm().stepButton(8), Qt::LeftButton);
    auto* page = program->mainForm().findChild<MaterialsPage*>();
    QVERIFY(page);
    // The two masters: code read-only; the unit column at least as wide as the form's 25 px.
    const auto master = [](bool electrical) {
        return std::vector<DbCol>{
            {"code", "code", 30, false},
            {"cd", "cd", 20, true},
            {"mei", "名  称", 143, true},
            {"siyo", "仕  様", 136, true},
            {"tai", "単位", 25, true, true},
            {"ltan", "単価", 70, true},
            {"lbu", "歩掛", 40, true},
            {"biko", "備  考", 160, true},
            electrical ? DbCol{"biko2", "備 考2", 80, true} : DbCol{"biko2", "備  考2", 81, true},
        };
    };
    QVERIFY(sameColumns(page->HVMutiDBGridZaiM, master(false)));
    QVERIFY(sameColumns(page->HVMutiDBGrid43, master(true)));
    // The two catalogues: code and picture read-only.
    const auto catalogue = [](bool electrical) {
        return std::vector<DbCol>{
            {"Code", "Code", 40, false},
            {"Ga", "画像", 35, false},
            {"Name", "Name", 116, true},
            {"Siyo", "名  称", electrical ? 128 : 140, true},
            {"Siyo2", "仕  様", electrical ? 140 : 132, true},
            {"Kakaku", "価 格", 80, true},
            {"bu", "歩掛", 48, true},
            {"Biko", "備 考", 120, true},
        };
    };
    QVERIFY(sameColumns(page->HVMutiDBGrid2, catalogue(false)));
    QVERIFY(sameColumns(page->HVMutiDBGrid1, catalogue(true)));
}

void TestPageTables::breakdownPageTabsAndGrids() {
    TUchi* page = enterStep6();
    QVERIFY(page);
    QCOMPARE(tabTexts(page->PageControl2),
             (QStringList{"  給排水･空調設備 内訳  ", "  空調設備 内訳  ", "  電気設備 内訳  ",
                          "　設備 概要　"}));
    QVERIFY(!page->PageControl2->isTabVisible(1));
    struct Sheet {
        QTabWidget* inner;
        const char* title;
    } sheets[] = {
        {page->PageControl6, "給排水･空調設備 大項目内訳"},
        {page->PageControl7, "空調設備 大項目内訳"},
        {page->PageControl8, "電気設備 大項目内訳"},
    };
    for (const Sheet& s : sheets) {
        QCOMPARE(tabTexts(s.inner), QStringList{"大項目内訳"});
        QVERIFY2(hasLabel(s.inner, QString::fromUtf8(s.title)), s.title);
    }
    // The shared column set: the first grid names its code and hidden columns, the other two show
    // the code column's field name; the electrical grid spells its amount with two blanks.
    const auto columns = [](bool first, bool electrical) {
        return std::vector<DbCol>{
            {"No", "No", 0, false},
            {"code", first ? "Code" : "code", 30, false},
            {"kno", "kno", 0, false},
            {"sno", "sno", 0, false},
            {"mei", "名  称", 170, true},
            {"siyo", "仕  様", 88, true},
            {"tai", "単位", 30, true},
            {"su", "数 量", 60, true},  // the widest quantity, "-999.9999", whole
            {"tan", first ? "単 価" : "tan", 0, false},
            {"tan", electrical ? "金  額" : "金 額", 120, true},
            {"bu", first ? "歩掛" : "bu", 0, false},
            {"nin2", first ? "人工" : "nin2", 0, false},
            {"biko", "備  考", 160, true},
        };
    };
    QVERIFY(sameColumns(page->HVMutiDBGrid4, columns(true, false)));
    QVERIFY(sameColumns(page->HVMutiDBGrid13, columns(false, false)));
    QVERIFY(sameColumns(page->HVMutiDBGrid20, columns(false, true)));
}

void TestPageTables::outlinePagesTabsAndGrids() {
    TUchi* page = enterStep6();
    QVERIFY(page);
    QCOMPARE(tabTexts(page->PageControl10), (QStringList{"給排水概要", "空調概要", "電気概要"}));
    for (const char* title : {"給排水設備 概要", "空調設備 概要", "電気設備 概要"})
        QVERIFY2(hasLabel(page->PageControl10, QString::fromUtf8(title)), title);
    struct Grid {
        TMutiMOStringGrid* g;
        int firstWidth;
    } grids[] = {
        {page->MutiMOGridGai1, 133}, {page->MutiMOGridGai2, 133}, {page->MutiMOGridGai3, 134}};
    for (const Grid& k : grids) {
        const GridData& d = k.g->data();
        const QByteArray name = k.g->objectName().toUtf8();
        QVERIFY2(d.colCount() == 3, name);
        QVERIFY2(d.fixedRows() == 0 && d.fixedCols() == 0, name);
        const int widths[] = {k.firstWidth, 126, 506};
        for (int c = 0; c < 3; ++c) {
            QVERIFY2(d.column(c).width == widths[c], name + " column width");
            QVERIFY2(d.column(c).canEdit, name + " column editable");
        }
        QVERIFY2(k.g->rowHeight(0) == 26, name + " spacer row height");
        QVERIFY2(k.g->defaultRowHeight() == 20, name + " row height");
    }
}

void TestPageTables::stepPagesTabTitles_data() {
    ravelo::testing::addUseRows();
}

// Every tab of steps ③, ④ and ⑤, shown or not, titled on its strip as its page names it for the
// building use (the strips end in a tab of no title); step ⑤ keeps its titles when a tab is chosen.
void TestPageTables::stepPagesTabTitles() {
    QFETCH(bool, office);
    rec.defaultAnswer = Answer::Yes;  // the office use confirmed
    TMainForm& w = program->mainForm();
    QVERIFY(ravelo::testing::enterSteps12(w, QStringLiteral("タブ"), office));
    auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(eisei);
    QCOMPARE(tabTexts(eisei->PageControl3), titled("sanitary"));

    QVERIFY(ravelo::testing::clickNextTo(w, 4));
    auto* kucho = qobject_cast<TKucho*>(w.heldPage(4));
    QVERIFY(kucho);
    QCOMPARE(tabTexts(kucho->PageControl4), titled("air conditioning"));

    QVERIFY(ravelo::testing::clickNextTo(w, 5));
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    const QStringList electrical = titled(office ? "electrical, offices" : "electrical, housing");
    QCOMPARE(tabTexts(denki->PageControl5), electrical);
    ravelo::testing::clickTab(denki->PageControl5, tabKansen);
    QCOMPARE(denki->PageControl5->currentIndex(), static_cast<int>(tabKansen));
    QCOMPARE(tabTexts(denki->PageControl5), electrical);
}

QTEST_MAIN(TestPageTables)
#include "test_page_tables.moc"
