// Step ⑤'s transfer buttons "↑転写", clicked the user's way: the common lighting's BtnSK1 and
// BtnSK2 write the fixture of the edit beside them into their column on every floor (the outdoor
// row among them), counts untouched; the office lighting's BtnS1 and BtnS2 write theirs into the
// fixture column of every row with rooms and count those rows again (the automatic setting's
// fixture gives the setting's counts back). Each with the edit beside it empty and filled (by a
// pick from the catalogue).
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/denki_captions.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/picker_dialog.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::onNextModal;

namespace {

// A program on a fresh copy of the default data, steps ① and ② entered by hand and the next
// buttons clicked on to step ④; `before` then changes the project (as a file of an earlier build
// may hold it) and step ⑤ is shown by the next button, its tab `tab` by a click on the tab bar.
struct Step5 {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    std::unique_ptr<Program> program;
    TDenki* page = nullptr;
    bool start(bool office, int tab, const std::function<void(TDenkiRec&)>& before) {
        program = ravelo::testing::startProgram(dir, &rec, QSize(1000, 680));
        if (!program) return false;
        TMainForm& w = program->mainForm();
        QApplication::setActiveWindow(&w);
        if (!ravelo::testing::enterSteps12(w, QStringLiteral("Transfers"), office) ||
            !ravelo::testing::clickNextTo(w, 4))
            return false;
        before(program->project().DenkiRec);
        if (!ravelo::testing::clickNextTo(w, 5)) return false;
        page = qobject_cast<TDenki*>(w.heldPage(5));
        if (!page) return false;
        ravelo::testing::clickTab(page->PageControl5, tab);
        return page->PageControl5->currentIndex() == tab;
    }
};

// The cells of a grid as the page shows them, rows 1 to the last, columns from..to.
using Cells = std::vector<std::vector<std::string>>;
Cells cellsOf(const TMutiMOStringGrid* g, int from, int to) {
    Cells v;
    for (int r = 1; r < g->rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = from; c <= to; ++c) row.push_back(g->cell(c, r));
        v.push_back(row);
    }
    return v;
}

// The edit clicked, and the picker that comes up answered by its OK button on the catalogue's item
// named `name` (the item after the one it shows when `name` is empty); the name picked.
std::string pickInto(QLineEdit* edit, const std::string& name = {}) {
    std::string picked;
    onNextModal<PickerDialog>([&picked, name](PickerDialog* d) {
        Table& t = d->catalogue();
        if (name.empty()) {
            t.next();
        } else {
            for (t.first(); !t.eof() && t.field("Name").asString() != name;) t.next();
        }
        picked = t.eof() ? std::string() : t.field("Name").asString();
        QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(edit, Qt::LeftButton);
    QApplication::setActiveWindow(edit->window());  // back from the picker
    return picked;
}

}  // namespace

class TestDenkiTransfers : public QObject {
    Q_OBJECT
  private slots:
    void commonLightingTransfers_data();
    void commonLightingTransfers();
    void officeLightingTransfers_data();
    void officeLightingTransfers();
};

// BtnSK1 and BtnSK2 with their edits empty (as a project can hold them) clear the fixture of every
// floor, the outdoor row's too, then with a fixture picked into the edit write it there; the counts
// and the other columns stay, on the page and in the project once the step is left.
void TestDenkiTransfers::commonLightingTransfers_data() {
    QTest::addColumn<bool>("office");
    QTest::addColumn<bool>("second");
    QTest::newRow("housing, corridors and halls (BtnSK1)") << false << false;
    QTest::newRow("housing, outside the legal floor area (BtnSK2)") << false << true;
    QTest::newRow("office, corridors and halls (BtnSK1)") << true << false;
    QTest::newRow("office, machine rooms (BtnSK2)") << true << true;
}

void TestDenkiTransfers::commonLightingTransfers() {
    QFETCH(bool, office);
    QFETCH(bool, second);
    Step5 s;
    QVERIFY(s.start(office, tabLightK, [](TDenkiRec& r) {
        r.LightSK1.clear();
        r.LightSK2.clear();
    }));
    TDenki* page = s.page;
    TMutiMOStringGrid* g = page->MutiMOGrid53;
    QLineEdit* edit = second ? page->EditSK2 : page->EditSK1;
    QPushButton* button = second ? page->BtnSK2 : page->BtnSK1;
    const int col = second ? 3 : 1;
    QCOMPARE(edit->text(), QString());
    const Cells before = cellsOf(g, 0, 8);
    // Every floor above ground, the first of them the outdoor row with its pole and garden lights.
    QVERIFY(before.size() >= 2);
    QVERIFY(!before.front()[5].empty() && !before.front()[7].empty());

    // Empty: the column cleared on every row; nothing else moves.
    QTest::mouseClick(button, Qt::LeftButton);
    Cells expected = before;
    for (auto& row : expected) row[static_cast<std::size_t>(col)].clear();
    QCOMPARE(cellsOf(g, 0, 8), expected);

    // A fixture picked into the edit changes the edit alone; the button writes it on every row.
    const std::string picked = pickInto(edit);
    QVERIFY(!picked.empty());
    QCOMPARE(edit->text(), QString::fromStdString(picked));
    QCOMPARE(cellsOf(g, 0, 8), expected);
    QTest::mouseClick(button, Qt::LeftButton);
    for (auto& row : expected) row[static_cast<std::size_t>(col)] = picked;
    QCOMPARE(cellsOf(g, 0, 8), expected);

    // Kept by the project once the step is left.
    TMainForm& w = s.program->mainForm();
    QTest::mouseClick(w.stepButton(4), Qt::LeftButton);
    const Project& p = s.program->project();
    for (int r = 1; r < p.MutiMOGrid53.rowCount(); ++r)
        QCOMPARE(p.MutiMOGrid53.cell(col, r), picked);
    QCOMPARE(second ? p.DenkiRec.LightSK2 : p.DenkiRec.LightSK1, picked);
}

// The office lighting's BtnS1 and BtnS2: with the edit empty, every row of the group that has rooms
// takes an empty fixture and a total of 0 while the rows without rooms stay; with the fixture the
// automatic setting chose picked back into the edit, the rows with rooms show the setting's
// fixtures and totals again.
void TestDenkiTransfers::officeLightingTransfers_data() {
    QTest::addColumn<bool>("second");
    QTest::newRow("first room group (BtnS1)") << false;
    QTest::newRow("second room group (BtnS2)") << true;
}

void TestDenkiTransfers::officeLightingTransfers() {
    QFETCH(bool, second);
    std::string chosen;
    Step5 s;
    QVERIFY(s.start(true, tabLight, [&](TDenkiRec& r) {
        chosen = second ? r.LightS2 : r.LightS1;
        r.LightS1.clear();
        r.LightS2.clear();
    }));
    TDenki* page = s.page;
    TMutiMOStringGrid* g = page->MutiMOGrid52;
    QLineEdit* edit = second ? page->EditS2 : page->EditS1;
    QPushButton* button = second ? page->BtnS2 : page->BtnS1;
    const std::size_t rooms = second ? 8 : 2, fixture = rooms + 3, total = rooms + 4;
    QVERIFY(!chosen.empty());
    QCOMPARE(edit->text(), QString());
    const Cells before = cellsOf(g, 0, g->colCount() - 1);
    int withRooms = 0, withoutRooms = 0;
    for (const auto& row : before) (leadingInt(row[rooms]) > 0 ? withRooms : withoutRooms) += 1;
    QVERIFY(withRooms > 0);

    QTest::mouseClick(button, Qt::LeftButton);
    Cells expected = before;
    for (auto& row : expected) {
        if (leadingInt(row[rooms]) <= 0) continue;
        row[fixture].clear();
        row[total] = "0";
    }
    QCOMPARE(cellsOf(g, 0, g->colCount() - 1), expected);

    QCOMPARE(pickInto(edit, chosen), chosen);
    QCOMPARE(edit->text(), QString::fromStdString(chosen));
    QTest::mouseClick(button, Qt::LeftButton);
    // The setting put its fixture on each row by the room's use; the rows it gave the fixture the
    // edit held are as the setting left them.
    const Cells after = cellsOf(g, 0, g->colCount() - 1);
    QCOMPARE(after.size(), before.size());
    int compared = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto& now = after[i];
        if (leadingInt(before[i][rooms]) <= 0) {
            QCOMPARE(now, before[i]);
            continue;
        }
        QCOMPARE(now[fixture], chosen);
        if (before[i][fixture] == chosen) {
            QCOMPARE(now, before[i]);
            ++compared;
        }
    }
    QVERIFY(compared > 0);
}

// The program's own application object: its fonts, its Japanese buttons, its dialog fitting.
int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestDenkiTransfers t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_denki_transfers.moc"
