// The titles of the program's windows, opened through its menus and buttons with the real message
// boxes: each is the window's own text, and the window system adds nothing to it.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "support/program_support.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::onNextModal;

namespace {

// The window system follows each title with " — " and the application's display name when one was
// set apart from the application's name. Whether one was: the display name follows a changed name
// only when it was not set apart.
bool displayNameAddedToTitles() {
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    const bool apart = QGuiApplication::applicationDisplayName() != QStringLiteral("probe");
    QCoreApplication::setApplicationName(name);
    return apart;
}

// Notes the title of the next modal window, then closes it: No on a question, else rejected.
void noteTitle(QString* title) {
    onNextModal<QDialog>([title](QDialog* d) {
        *title = d->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(d))
            if (QAbstractButton* no = box->button(QMessageBox::No)) {
                no->click();
                return;
            }
        QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
    });
}

}  // namespace

class TestWindowTitles : public QObject {
    Q_OBJECT
private slots:
    void titlesAreTheWindowsOwnTexts();
};

void TestWindowTitles::titlesAreTheWindowsOwnTexts() {
    QVERIFY(!displayNameAddedToTitles());

    QTemporaryDir dir;
    auto program = ravelo::testing::startProgram(dir, nullptr);  // the real message boxes
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    QVERIFY(w.windowTitle().startsWith(QStringLiteral(" Ravelo LT  ")));

    struct Case {
        const char* action;
        QString title;
    };
    const Case cases[] = {
        {"HelpAbout1", QStringLiteral("Ravelo")},
        {"FileNew1", QStringLiteral("Ravelo LT")},  // the question before a new project
        {"FileSave1", QStringLiteral("名前を付けて保存")},
        {"FileOpen1", QStringLiteral("開く")},
    };
    for (const Case& c : cases) {
        QString title;
        noteTitle(&title);
        w.action(QString::fromLatin1(c.action))->trigger();
        QCOMPARE(title, c.title);
    }

    // Step ⑥: its question, then the breakdown preview.
    QString title;
    noteTitle(&title);
    w.SpeedBtn6Click();
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_COMPARE(title, QStringLiteral("Ravelo LT"));
    title.clear();
    noteTitle(&title);
    QTest::mouseClick(page->SpdBtnPreVew, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("印刷プレビュー"));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestWindowTitles t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_window_titles.moc"
