// Steps ④ and ⑤ with their widest values and all their tabs (support/widest_values.h), at the
// scale factor QT_SCALE_FACTOR of the run: the build runs it at 1, 1.5 and 2.
#include "support/widest_values.h"

class TestWidestValues : public QObject {
    Q_OBJECT
  private slots:
    void stepsFourAndFive_data() { ravelo::testing::widest::rows(); }
    void stepsFourAndFive() { ravelo::testing::widest::run(); }
};

int main(int argc, char** argv) {
    const QByteArray scale =
        qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toLatin1();
    return ravelo::testing::widest::runScaled<TestWidestValues>(argc, argv, scale.constData());
}

#include "test_widest_values.moc"
