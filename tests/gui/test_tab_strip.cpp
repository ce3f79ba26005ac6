// The tab strip that ends in a tab of no width: the index addTab gives is the added tab's.
#include <QLabel>
#include <QtTest>

#include "gui/controls/tab_strip.h"

using ravelo::TabStrip;

class TestTabStrip : public QObject {
    Q_OBJECT

  private slots:
    // Each added tab comes before the end tab, and addTab returns its place among the tabs a
    // caller added: a tooltip set through it lands on that tab.
    void addTabReturnsTheAddedTabsIndex() {
        TabStrip strip;
        QWidget* pages[3] = {new QLabel("a"), new QLabel("b"), new QLabel("c")};
        const QString captions[3] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            const int at = strip.addTab(pages[i], captions[i]);
            QCOMPARE(at, i);
            QCOMPARE(strip.widget(at), pages[i]);
            QCOMPARE(strip.tabText(at), captions[i]);
            strip.setTabToolTip(at, captions[i] + " tip");
        }
        QCOMPARE(strip.count(), 4);  // the end tab stays last
        QCOMPARE(strip.tabText(3), QString());
        QVERIFY(!strip.isTabEnabled(3));
        for (int i = 0; i < 3; ++i) QCOMPARE(strip.tabToolTip(i), captions[i] + " tip");
        QCOMPARE(strip.tabToolTip(3), QString());
    }
};

QTEST_MAIN(TestTabStrip)
#include "test_tab_strip.moc"
