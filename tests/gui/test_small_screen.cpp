// The program's windows on a 1280 x 1024 screen scaled by 2 (support/small_screen.h).
#include "support/small_screen.h"

class TestSmallScreenX2 : public QObject {
    Q_OBJECT
  private slots:
    void previewFitsTheScreen_data() { ravelo::testing::previewRows(); }
    void previewFitsTheScreen() { ravelo::testing::previewFitsTheScreen(2); }
    void fileDialogFitsTheScreen() { ravelo::testing::fileDialogFitsTheScreen(2); }
    void mainWindowFitsTheScreen() { ravelo::testing::mainWindowFitsTheScreen(2); }
    void aboutBoxFitsTheScreen() { ravelo::testing::aboutBoxFitsTheScreen(2); }
    void splashFitsTheScreen() { ravelo::testing::splashFitsTheScreen(2); }
    void pickerFitsTheScreen() { ravelo::testing::pickerFitsTheScreen(2); }
    void messagesFitTheScreen_data() { ravelo::testing::messageRows(); }
    void messagesFitTheScreen() { ravelo::testing::messagesFitTheScreen(2); }
};

int main(int argc, char** argv) {
    return ravelo::testing::runOnSmallScreen<TestSmallScreenX2>(argc, argv, "2");
}

#include "test_small_screen_x2.moc"
