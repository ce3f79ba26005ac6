// Every button of steps ⑤ and ⑥ clicked with the mouse, on a housing and an office project entered
// on steps ① and ② and taken through the automatic setting, with both breakdowns generated: the
// electrical page's tabs (its transfer buttons among them), the breakdown page's generate, preview,
// export and outline buttons, and in each preview window that opens every button of its own (print
// and printer set-up answered by their cancel, closing last). No print service is reached: the
// program's is the test's own, which cannot be reached, and the export's file dialog is cancelled.
#include <QtTest>

#include "support/button_sweep.h"

using namespace ravelo::testing;

class TestEveryButtonResults : public QObject {
    Q_OBJECT
  private slots:
    void everyButtonOfTheStep_data() { addSweepRows({5, 6}, {false, true}); }
    void everyButtonOfTheStep() { sweepTheStep(StepSweep::Targets::Buttons); }
};

int main(int argc, char** argv) {
    return sweepMain<TestEveryButtonResults>(argc, argv);
}

#include "test_every_button_results.moc"
