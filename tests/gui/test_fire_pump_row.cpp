// The power list's fire-pump row as step ⑤ shows it, by the user's way: after the automatic setting
// and after step ③'s hydrant box is ticked and unticked, the row is the pump's power, one unit
// with indoor hydrants, and units x power; the same pump and hydrants give the same row whichever
// writes it.
#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <string>

#include "core/model/mech_captions.h"
#include "core/model/project.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

class TestFirePumpRow : public QObject {
    Q_OBJECT
  private slots:
    void theRowIsTheSameAfterTheSettingAndStep3sHydrantBox();
};

namespace {

using Row = std::array<std::string, 3>;

// Step ⑤ shown by its step button, its power tab clicked: the fire-pump row as the grid shows it.
Row shownOnStep5(TMainForm& w) {
    QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    if (!denki) return {"no step ⑤", "", ""};
    clickTab(denki->PageControl5, tabDou);
    const TMutiMOStringGrid* g = denki->MutiMOGrid54;
    if (g->cell(G54_Mei, 4) != "消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基) ") return {"no fire-pump row", "", ""};
    return {g->cell(G54_KW, 4), g->cell(G54_Su, 4), g->cell(G54_KWKei, 4)};
}

// Step ③ shown by its step button, its hydrant box clicked on the work-item tab.
bool hydrantBoxClicked(TMainForm& w) {
    QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
    auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
    if (!eisei) return false;
    clickTab(eisei->PageControl3, pages::tabKoji);
    QCheckBox* box = eisei->Ck[6];
    if (!box || !box->isVisible()) return false;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    return true;
}

}  // namespace

// The office sample has no indoor hydrants; its fire pump, chosen for 150 L/min, is 3.7 kW: step ⑤
// shows 3.7 kW, no unit, 0. Ticked on step ③, the hydrants bring 300 L/min and a 5.5 kW pump,
// counted once; unticked (the pump stays, nothing else asks for it again), the 5.5 kW pump with no
// unit, as the setting shows a pump without hydrants.
void TestFirePumpRow::theRowIsTheSameAfterTheSettingAndStep3sHydrantBox() {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec, QSize(1000, 680));
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    const Project& p = program->project();
    QApplication::setActiveWindow(&w);
    w.action(QStringLiteral("FileNew1"))->trigger();
    QVERIFY(enterSteps12(w, QStringLiteral("消火ﾎﾟﾝﾌﾟ"), true));
    QVERIFY(!p.KyuhaiRec.CkONai);

    QCOMPARE(shownOnStep5(w), (Row{"3.7", "0", "0"}));
    QVERIFY(hydrantBoxClicked(w));
    QCOMPARE(shownOnStep5(w), (Row{"5.5", "1", "5.5"}));
    QVERIFY(p.KyuhaiRec.CkONai);
    QVERIFY(hydrantBoxClicked(w));
    QCOMPARE(shownOnStep5(w), (Row{"5.5", "0", "0"}));
    QVERIFY(!p.KyuhaiRec.CkONai);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestFirePumpRow t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_fire_pump_row.moc"
