// Every button of steps ① to ④ clicked with the mouse, on a housing and an office project entered
// on steps ① and ② and taken through the automatic setting, with both breakdowns generated: every
// tab of each page, a check box twice, the next and back buttons last (the step shown again by its
// step button). Each modal window is answered by its cancel and each question of the program by
// Yes; the program comes through whole, says only its own texts, and the sanitizer builds see no
// fault.
#include <QtTest>

#include "support/button_sweep.h"

using namespace ravelo::testing;

class TestEveryButtonSteps : public QObject {
    Q_OBJECT
  private slots:
    void everyButtonOfTheStep_data() { addSweepRows({1, 2, 3, 4}, {false, true}); }
    void everyButtonOfTheStep() { sweepTheStep(StepSweep::Targets::Buttons); }
};

int main(int argc, char** argv) {
    return sweepMain<TestEveryButtonSteps>(argc, argv);
}

#include "test_every_button_steps.moc"
