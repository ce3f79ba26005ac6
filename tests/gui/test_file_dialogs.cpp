// The project file dialogs through the File menu: the open dialog offers the name and folder last
// chosen in it; the save dialog those of the project's own file (opened or saved), and for a new
// project those last chosen in it.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "gui/shell/application.h"
#include "support/program_support.h"
#include "tests/core/support/recording_ui.h"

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
    void theSaveStartsWithTheProjectOpen();
    void listIsInJapaneseAndItsColumnsFit();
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

    // ... and offered again the next time; the save dialog now offers the project opened.
    answerDialog(&offered, QString());
    open();
    QCOMPARE(offered.directory, one);
    QCOMPARE(offered.file, QStringLiteral("a.qvt"));
    answerDialog(&offered, QString());
    save();
    QCOMPARE(offered.directory, one);
    QCOMPARE(offered.file, QStringLiteral("a.qvt"));
}

// A project opened through the File menu from a folder of its own: the save, 保存 (名前を付けて)
// from the menu and 上書き保存 (Ctrl+S), starts in that folder with that name, not with the file
// the last save was given in another folder; opened through a link to its folder, in the folder
// the link names. A new project (新規作成), which has no file, is offered that last file again.
void TestFileDialogs::theSaveStartsWithTheProjectOpen() {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    const QString elsewhere = QDir::cleanPath(dir.filePath(QStringLiteral("elsewhere")));
    const QString other = QDir::cleanPath(dir.filePath(QStringLiteral("other")));
    QVERIFY(QDir().mkpath(elsewhere) && QDir().mkpath(other));
    const auto chooseFileItem = [&w](const char* item) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"), QString::fromUtf8(item));
    };
    // The project saved as elsewhere/tower.qvt, then as other/x.qvt: the save dialog's own last
    // choice.
    for (const QString& file :
         {elsewhere + QStringLiteral("/tower.qvt"), other + QStringLiteral("/x.qvt")}) {
        ravelo::testing::chooseFile(file);
        chooseFileItem("保存 (名前を付けて) (&A)...");
        QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    }

    ravelo::testing::chooseFile(elsewhere + QStringLiteral("/tower.qvt"));
    chooseFileItem("開く   (既存ﾌｧｲﾙ) (&O)...");
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));

    Offered offered;
    answerDialog(&offered, QString());
    chooseFileItem("保存 (名前を付けて) (&A)...");
    QCOMPARE(offered.directory, elsewhere);
    QCOMPARE(offered.file, QStringLiteral("tower.qvt"));
    offered = {};
    answerDialog(&offered, QString());
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(offered.directory, elsewhere);
    QCOMPARE(offered.file, QStringLiteral("tower.qvt"));

    // Opened through a link to its folder: the save starts in the folder as the link names it,
    // where the breakdown files were found beside it.
    const QString link = QDir::cleanPath(dir.filePath(QStringLiteral("link")));
    QVERIFY(QFile::link(elsewhere, link));
    ravelo::testing::chooseFile(link + QStringLiteral("/tower.qvt"));
    chooseFileItem("開く   (既存ﾌｧｲﾙ) (&O)...");
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    offered = {};
    answerDialog(&offered, QString());
    chooseFileItem("保存 (名前を付けて) (&A)...");
    QCOMPARE(offered.directory, link);
    QCOMPARE(offered.file, QStringLiteral("tower.qvt"));

    // 新規作成: its question answered Yes; the new project has no file of its own.
    chooseFileItem("新規作成  (&N)");
    QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
    offered = {};
    answerDialog(&offered, QString());
    chooseFileItem("保存 (名前を付けて) (&A)...");
    QCOMPARE(offered.directory, other);
    QCOMPARE(offered.file, QStringLiteral("x.qvt"));
}

// The list of the open dialog (開く, Ctrl+O): the sizes, types and dates of a folder and of files
// in Japanese, and the size, type and date columns as wide as what they show.
void TestFileDialogs::listIsInJapaneseAndItsColumnsFit() {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    const QString folder = QDir::cleanPath(dir.filePath(QStringLiteral("物件")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/2024年度")));
    for (const char* name : {"北棟 集合住宅.qvt", "北棟 集合住宅PL.cds", "メモ.txt"}) {
        // The project files' bytes are of no type the desktop knows ("unknown"); the note is
        // a text file by its name, and small enough for its size to be given in bytes.
        const QString file = QString::fromUtf8(name);
        QFile f(folder + QChar('/') + file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(file.endsWith(QStringLiteral(".txt")) ? 500 : 123456, '\0'));
    }

    struct Row {
        QString name, size, type, date;
    };
    QList<Row> rows;
    QStringList widths;  // columns whose texts do not fit
    onNextModal<QFileDialog>([&](QFileDialog* d) {
        // The folder typed into the name field and entered by Return; All Files chosen from the
        // type list by the keys.
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        if (name && types) {
            name->setFocus();
            name->selectAll();
            name->insert(folder);  // typed through the input method (QTest types ASCII keys only)
            QTest::keyClick(name, Qt::Key_Return);
            types->setFocus();
            QTest::keyClick(types, Qt::Key_End);
        }
        auto* list = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        QAbstractItemModel* m = list ? list->model() : nullptr;
        // The folder is read in the background.
        if (m && QTest::qWaitFor([&] { return m->rowCount(list->rootIndex()) == 4; }, 10000)) {
            for (int r = 0; r < m->rowCount(list->rootIndex()); ++r) {
                auto text = [&](int c) {
                    return m->index(r, c, list->rootIndex()).data().toString();
                };
                rows << Row{text(0), text(1), text(2), text(3)};
            }
            QCoreApplication::processEvents();
            QHeaderView* header = list->header();
            const QAbstractItemView* view = list;  // what a column's items need
            for (int c = 1; c < header->count(); ++c)
                if (view->sizeHintForColumn(c) > header->sectionSize(c) ||
                    header->sectionSizeHint(c) > header->sectionSize(c))
                    widths << QStringLiteral("%1: %2 < %3")
                                  .arg(m->headerData(c, Qt::Horizontal).toString())
                                  .arg(header->sectionSize(c))
                                  .arg(std::max(view->sizeHintForColumn(c),
                                                header->sectionSizeHint(c)));
            if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
                d->grab().save(qEnvironmentVariable("RAVELO_SHOTS") +
                               QStringLiteral("/open_dialog.png"));
        }
        QTest::keyClick(d, Qt::Key_Escape);
    });
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(rows.size(), 4);
    // No English word (an abbreviation such as "TGA" may stand in a Japanese type name).
    static const QRegularExpression latin(QStringLiteral("[A-Za-z][a-z]{2,}"));
    static const QRegularExpression date(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}$"));
    for (const Row& r : rows) {
        QVERIFY2(!r.type.contains(latin), qPrintable(r.name + QStringLiteral(": ") + r.type));
        QVERIFY2(!r.size.contains(latin), qPrintable(r.name + QStringLiteral(": ") + r.size));
        QVERIFY2(date.match(r.date).hasMatch(), qPrintable(r.name + QStringLiteral(": ") + r.date));
    }
    QVERIFY2(widths.isEmpty(), qPrintable(widths.join(QStringLiteral(", "))));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestFileDialogs t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_file_dialogs.moc"
