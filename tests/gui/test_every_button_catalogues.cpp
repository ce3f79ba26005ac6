// Every button of the materials page 【材料ﾃﾞｰﾀ】 clicked with the mouse (its catalogues'
// navigators and file buttons, the file dialogs cancelled), and the pickers of steps ③ to ⑤ reached
// from their transfer edits (an office project shows them all): each edit clicked twice, its picker
// answered once by a click on every button of its own (OK last) and once by Cancel.
#include <QtTest>

#include "support/button_sweep.h"

using namespace ravelo::testing;

class TestEveryButtonCatalogues : public QObject {
    Q_OBJECT
  private slots:
    void everyButtonOfTheMaterialsPage_data() { addSweepRows({8}, {false, true}); }
    void everyButtonOfTheMaterialsPage() { sweepTheStep(StepSweep::Targets::Buttons); }
    void everyPickerOfTheStep_data() { addSweepRows({3, 4, 5}, {true}); }
    void everyPickerOfTheStep() { sweepTheStep(StepSweep::Targets::TransferEdits); }
};

int main(int argc, char** argv) {
    return sweepMain<TestEveryButtonCatalogues>(argc, argv);
}

#include "test_every_button_catalogues.moc"
