// The program's windows on a 1280 x 1024 screen (support/small_screen.h), scaled by the factor
// QT_SCALE_FACTOR of the run: the build runs it at 1.5 and 2.
#include "support/small_screen.h"

namespace {
// The scale factor of the run, as text and as a number.
const QByteArray kScaleText =
    qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toLatin1();
const qreal kScale = kScaleText.toDouble();
}  // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT
  private slots:
    void previewFitsTheScreen_data() { ravelo::testing::previewRows(); }
    void previewFitsTheScreen() { ravelo::testing::previewFitsTheScreen(kScale); }
    void fileDialogFitsTheScreen() { ravelo::testing::fileDialogFitsTheScreen(kScale); }
    void mainWindowFitsTheScreen() { ravelo::testing::mainWindowFitsTheScreen(kScale); }
    void aboutBoxFitsTheScreen() { ravelo::testing::aboutBoxFitsTheScreen(kScale); }
    void splashFitsTheScreen() { ravelo::testing::splashFitsTheScreen(kScale); }
    void pickerFitsTheScreen() { ravelo::testing::pickerFitsTheScreen(kScale); }
    void messagesFitTheScreen_data() { ravelo::testing::messageRows(); }
    void messagesFitTheScreen() { ravelo::testing::messagesFitTheScreen(kScale); }
};

int main(int argc, char** argv) {
    return ravelo::testing::runOnSmallScreen<TestSmallScreen>(argc, argv, kScaleText.constData());
}

#include "test_small_screen.moc"
