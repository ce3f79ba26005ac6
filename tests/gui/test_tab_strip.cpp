// The tab strip that ends in a tab of no width: the index addTab gives is the added tab's; a strip
// too narrow for its tabs scrolls to the chosen one, and a click on a tab it shows whole leaves it
// where it is.
#include <QLabel>
#include <QTabBar>
#include <QToolButton>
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

    void aClickOnAWholeTabOfAScrolledStripScrollsNothing() {
        TabStrip strip;
        for (int i = 0; i < 12; ++i)
            strip.addTab(new QLabel(QString::number(i)), QStringLiteral("Tab number %1").arg(i));
        strip.resize(300, 120);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QTabBar* bar = strip.tabBar();
        strip.setCurrentIndex(11);
        QCoreApplication::processEvents();
        QVERIFY2(bar->tabRect(0).left() < 0, "the strip never scrolled");
        // The tabs wholly inside the strip, clear of its scroll buttons.
        QRect free = bar->rect();
        for (auto* b : bar->findChildren<QToolButton*>())
            if (b->isVisible()) free.setRight(std::min(free.right(), b->geometry().left() - 1));
        QList<int> whole;
        for (int i = 0; i < 12; ++i)
            if (free.contains(bar->tabRect(i))) whole << i;
        QVERIFY(whole.size() >= 2);
        for (int tab : whole) {
            QList<int> before;
            for (int i = 0; i < 12; ++i) before << bar->tabRect(i).left();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            QCOMPARE(strip.currentIndex(), tab);
            for (int i = 0; i < 12; ++i) QCOMPARE(bar->tabRect(i).left(), before[i]);
        }
    }
};

QTEST_MAIN(TestTabStrip)
#include "test_tab_strip.moc"
