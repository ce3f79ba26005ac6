// The previews on a 1280 x 1024 screen scaled by 1.5 (support/small_screen.h).
#include "support/small_screen.h"

class TestSmallScreenX15 : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs previewFitsTheScreen once for each row that previewRows adds here, pairing the
    // two slots by the _data suffix.
    void previewFitsTheScreen_data() { ravelo::testing::previewRows(); }
    void previewFitsTheScreen() { ravelo::testing::previewFitsTheScreen(1.5); }
    void fileDialogFitsTheScreen() { ravelo::testing::fileDialogFitsTheScreen(1.5); }
};

int main(int argc, char** argv) {
    // The scale text "1.5" matches the factor that each slot passes to its check.
    return ravelo::testing::runOnSmallScreen<TestSmallScreenX15>(argc, argv, "1.5");
}

#include "test_small_screen_x15.moc"
