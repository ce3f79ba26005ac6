// The step-page frame: a plain page is a window of its own, an embedded one fills its panel; the
// release closes the page's catalogue first, copies back once and deletes the page later.
#include <QPointer>
#include <QtTest>
#include <vector>

#include "gui/pages/child_form.h"

using namespace ravelo::gui;

namespace {
class RecordingPage : public TChildForm {
  public:
    using TChildForm::TChildForm;
    std::vector<std::string>* log = nullptr;
    void copyBack() override { log->push_back("copyBack"); }
};
}  // namespace

class TestChildForm : public QObject {
    Q_OBJECT
  private slots:
    void plainAndEmbedded();
    void releaseOrder();
};

void TestChildForm::plainAndEmbedded() {
    TChildForm plain(qApp);
    QVERIFY(plain.isWindow());
    QVERIFY(!plain.embedded());
    QCOMPARE(plain.windowTitle(), QStringLiteral("ChildForm"));
    QCOMPARE(plain.size(), QSize(790, 460));

    QWidget panel;
    panel.resize(600, 400);
    auto* page = new TChildForm(qApp, &panel);
    QVERIFY(!page->isWindow());
    QVERIFY(page->embedded());
    QCOMPARE(page->geometry(), QRect(0, 0, 600, 400));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.resize(640, 380);
    QCOMPARE(page->geometry(), QRect(0, 0, 640, 380));
}

void TestChildForm::releaseOrder() {
    QWidget panel;
    std::vector<std::string> log;
    auto* page = new RecordingPage(qApp, &panel);
    page->log = &log;
    page->setCatalogueCloser([&log] { log.push_back("closeCatalogue"); });
    QPointer<TChildForm> guard(page);
    page->release();
    page->release();  // a second release does nothing
    QCOMPARE(log, (std::vector<std::string>{"closeCatalogue", "copyBack"}));
    QVERIFY(guard);  // deleted when control returns to the event loop
    QVERIFY(!guard->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

QTEST_MAIN(TestChildForm)
#include "test_child_form.moc"
