// The project file dialogs through the File menu: each offers the name and folder last chosen in
// it, and opening a project leaves the save dialog's name alone.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "core/ui/user_interface.h"
#include "gui/shell/application.h"
#include "support/program_support.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::onNextModal;

namespace {

struct Offered {
    QString directory;
    QString file;  // the name in the name field
};

// Answers the next file dialog: notes what it offers, then types `path` (empty: cancels).
void answerDialog(Offered* offered, const QString& path) {
    onNextModal<QFileDialog>([offered, path](QFileDialog* d) {
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        offered->directory = QDir::cleanPath(d->directory().absolutePath());
        offered->file = edit ? edit->text() : QString();
        if (path.isEmpty()) {
            QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
            return;
        }
        d->setDirectory(QFileInfo(path).absolutePath());
        if (edit) edit->setText(QFileInfo(path).fileName());
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
}

}  // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT
  private slots:
    void eachDialogKeepsItsLastChoice();
};

void TestFileDialogs::eachDialogKeepsItsLastChoice() {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    const QString one = QDir::cleanPath(dir.filePath(QStringLiteral("one")));
    const QString two = QDir::cleanPath(dir.filePath(QStringLiteral("two")));
    QVERIFY(QDir().mkpath(one) && QDir().mkpath(two));
    // 上書き保存 (Ctrl+S) and 開く (Ctrl+O) from the keyboard, the main window active.
    auto press = [&w](Qt::Key key) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, key, Qt::ControlModifier);
    };
    auto save = [&] { press(Qt::Key_S); };
    auto open = [&] { press(Qt::Key_O); };
    Offered offered;

    // The first save offers "Name.qvt"; the project goes to one/a.qvt.
    answerDialog(&offered, one + QStringLiteral("/a.qvt"));
    save();
    QCOMPARE(offered.file, QStringLiteral("Name.qvt"));
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));

    // The next save (also 上書き保存) offers that name in that folder; "b" typed saves two/b.qvt.
    answerDialog(&offered, two + QStringLiteral("/b"));
    save();
    QCOMPARE(offered.directory, one);
    QCOMPARE(offered.file, QStringLiteral("a.qvt"));
    QVERIFY(QFileInfo::exists(two + QStringLiteral("/b.qvt")));

    // The open dialog keeps its own choice: one/a.qvt is opened ...
    answerDialog(&offered, one + QStringLiteral("/a.qvt"));
    open();
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));

    // ... and offered again the next time, while the save dialog still offers two/b.qvt.
    answerDialog(&offered, QString());
    open();
    QCOMPARE(offered.directory, one);
    QCOMPARE(offered.file, QStringLiteral("a.qvt"));
    answerDialog(&offered, QString());
    save();
    QCOMPARE(offered.directory, two);
    QCOMPARE(offered.file, QStringLiteral("b.qvt"));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestFileDialogs t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_file_dialogs.moc"
