// Steps ④ and ⑤ with their widest values and all their tabs at scale 1 (support/widest_values.h).
#include "support/widest_values.h"

class TestWidestValues : public QObject {
    Q_OBJECT
  private slots:
    void stepsFourAndFive_data() { ravelo::testing::widest::rows(); }
    void stepsFourAndFive() { ravelo::testing::widest::run(); }
};

int main(int argc, char** argv) {
    return ravelo::testing::widest::runScaled<TestWidestValues>(argc, argv, "1");
}

#include "test_widest_values_x1.moc"
