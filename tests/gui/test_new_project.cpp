// A new project (新規作成) is the project the program starts with: every choice of steps ③ to ⑤
// (radio buttons, check boxes, lists, grid cells) is changed on a housing and an office project,
// then a new project is made, and its three settings records and the controls of its pages ① to ⑤
// must equal those of a program just started (with the office use chosen for an office project).
// And what the pages show is saved and opened again.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

#include "core/model/project.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/outline_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

namespace {

// A name for every control of a page that shows a value: its object name, or its class and place
// among the unnamed controls of that class.
QString keyOf(int step, QWidget* w, QMap<QString, int>& unnamed) {
    QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        name = cls + QLatin1Char('#') + QString::number(unnamed[cls]++);
    }
    return QStringLiteral("%1/%2").arg(step).arg(name);
}

// The values the controls of a page show (also on its tabs not shown), and whether each is hidden
// or disabled, under the page's step number.
void controlsOf(int step, QWidget* page, QMap<QString, QString>& out) {
    QMap<QString, int> unnamed;
    for (QWidget* c : page->findChildren<QWidget*>()) {
        QString v;
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isCheckable())
            v = b->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        else if (auto* combo = qobject_cast<QComboBox*>(c))
            v = QString::number(combo->currentIndex()) + QLatin1Char(' ') + combo->currentText();
        else if (auto* n = qobject_cast<TSaNumEdit*>(c))
            v = n->displayText();
        else if (auto* e = qobject_cast<QLineEdit*>(c); e && !e->parent()->inherits("QComboBox"))
            v = e->text();
        else if (auto* g = qobject_cast<TMutiMOStringGrid*>(c)) {
            QStringList cells;
            for (int r = 0; r < g->rowCount(); ++r)
                for (int col = 0; col < g->colCount(); ++col)
                    cells << QString::fromStdString(g->cell(col, r));
            v = cells.join(QLatin1Char('|'));
        } else if (auto* t = qobject_cast<QTabWidget*>(c))
            v = QString::number(t->count());
        else
            continue;
        if (c->isHidden()) v += QStringLiteral(" [hidden]");
        if (!c->isEnabled()) v += QStringLiteral(" [disabled]");
        out.insert(keyOf(step, c, unnamed), v);
    }
}

// The controls of pages ③ to ⑤, walked by the next buttons from step ③ to step ⑤.
QMap<QString, QString> pageControls(TMainForm& w) {
    QMap<QString, QString> out;
    for (int step = 3; step <= 5; ++step) {
        if (step > 3 && !clickNextTo(w, step)) {
            out.insert(QStringLiteral("step"), QStringLiteral("step %1 not reached").arg(step));
            return out;
        }
        QWidget* page = w.heldPage(step);
        if (!page) return out;
        controlsOf(step, page, out);
    }
    return out;
}

// Every choice the shown tabs of a page offer changed once by the mouse or the keys: an unchecked
// radio button clicked (its group's checked one left alone), a check box clicked, a list moved one
// item, the last cell of the first row of an editable grid typed into. The tabs are taken last to
// first, so that the work items of the first tab are changed after the tabs they show.
void changeTab(QWidget* tab, QSet<QWidget*>& done) {
    QList<QWidget*> todo;
    QSet<QWidget*> checkedRadios;
    for (QWidget* c : tab->findChildren<QWidget*>()) {
        if (done.contains(c) || !c->isVisible() || !c->isEnabled()) continue;
        if (auto* r = qobject_cast<QRadioButton*>(c); r && r->isChecked()) {
            done.insert(c);
            continue;
        }
        todo << c;
    }
    // Radio buttons first, then grids, check boxes and lists: a check box or a list may hide or
    // disable what follows it (the antenna kinds under the reception list, say).
    auto rank = [](QWidget* c) {
        if (qobject_cast<QRadioButton*>(c)) return 0;
        if (qobject_cast<TMutiMOStringGrid*>(c)) return 1;
        if (qobject_cast<QCheckBox*>(c)) return 2;
        return 3;
    };
    std::stable_sort(todo.begin(), todo.end(),
                     [&rank](QWidget* a, QWidget* b) { return rank(a) < rank(b); });
    for (QWidget* c : todo) {
        if (done.contains(c)) continue;
        done.insert(c);
        if (!c->isVisible() || !c->isEnabled()) continue;
        if (auto* r = qobject_cast<QRadioButton*>(c)) {
            if (!r->isChecked())
                QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
        } else if (auto* ck = qobject_cast<QCheckBox*>(c)) {
            QTest::mouseClick(ck, Qt::LeftButton, {}, QPoint(6, ck->height() / 2));
        } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
            if (combo->count() < 2) continue;
            combo->setFocus();
            QTest::keyClick(combo,
                            combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
        } else if (auto* g = qobject_cast<TMutiMOStringGrid*>(c)) {
            if (!(g->options() & goEditing) || g->rowCount() <= g->fixedRows()) continue;
            const int col = g->colCount() - 1;
            if (col < g->fixedCols()) continue;
            clickCell(g, col, g->fixedRows());
            if (!g->isVisible() || QApplication::activeModalWidget()) continue;
            typeIntoCell(g, QStringLiteral("3"));
        }
        QCoreApplication::processEvents();
    }
}

void changeEveryChoice(TMainForm& w) {
    for (int step = 3; step <= 5; ++step) {
        if (step > 3) QVERIFY(clickNextTo(w, step));
        QWidget* page = w.heldPage(step);
        QVERIFY(page);
        QSet<QWidget*> done;
        const QList<QTabWidget*> tabWidgets = page->findChildren<QTabWidget*>();
        for (QTabWidget* tabs : tabWidgets) {
            for (int i = tabs->count() - 1; i >= 0; --i) {
                if (!tabs->isVisible() || !tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                    continue;
                clickTab(tabs, i);
                QCoreApplication::processEvents();
                changeTab(tabs->widget(i), done);
            }
        }
        changeTab(page, done);  // what no tab holds
    }
}

// Differences of two control maps, one line each.
QStringList differences(const QMap<QString, QString>& a, const QMap<QString, QString>& b) {
    QStringList out;
    QSet<QString> keys;
    for (auto it = a.begin(); it != a.end(); ++it) keys.insert(it.key());
    for (auto it = b.begin(); it != b.end(); ++it) keys.insert(it.key());
    QStringList sorted(keys.begin(), keys.end());
    sorted.sort();
    for (const QString& k : sorted)
        if (a.value(k) != b.value(k))
            out << QStringLiteral("%1: %2 / %3").arg(k, a.value(k).left(120), b.value(k).left(120));
    return out;
}

struct Started {
    QMap<QString, QString> controls;
    TKyuhai kyuhai;
    TKuchoRec kucho;
    TDenkiRec denki;
};

// Steps ① and ② entered (the office use chosen for an office project), pages ③ to ⑤ walked, and
// step ① shown again: the controls and the records then.
void takeStarted(TMainForm& w, Project& p, Started& s) {
    s.controls = pageControls(w);
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Steps ① and ② and the banner as well, as they are shown once the window has laid them out.
    QCoreApplication::processEvents();
    controlsOf(1, w.findChild<OutlinePage*>(), s.controls);
    controlsOf(2, w.findChild<FloorPage*>(), s.controls);
    for (QLabel* l :
         std::initializer_list<QLabel*>{w.Label2, w.Label227, w.Label229, w.Label231, w.Label_ko})
        s.controls.insert(QStringLiteral("banner/") + l->objectName(), l->text());
    s.kyuhai = p.KyuhaiRec;
    s.kucho = p.KuchoRec;
    s.denki = p.DenkiRec;
}

}  // namespace

class TestNewProject : public QObject {
    Q_OBJECT
  private slots:
    void aNewProjectIsTheProjectOfAFreshStart_data();
    void aNewProjectIsTheProjectOfAFreshStart();
    void everyChoiceIsSavedAndReadBack_data();
    void everyChoiceIsSavedAndReadBack();
    void theBannerOfAFreshStartIsTheBannerOfANewProject();
};

void TestNewProject::aNewProjectIsTheProjectOfAFreshStart_data() {
    ravelo::testing::addUseRows();
}

void TestNewProject::aNewProjectIsTheProjectOfAFreshStart() {
    QFETCH(bool, office);
    const QString name = QStringLiteral("新規");
    ModalAnswerer answerer;  // pickers and questions the clicks bring up

    // A program just started.
    Started fresh;
    {
        QTemporaryDir dir;
        RecordingUserInterface rec;
        auto program = startProgram(dir, &rec);
        QVERIFY(program);
        TMainForm& w = program->mainForm();
        QVERIFY(enterSteps12(w, name, office));
        takeStarted(w, program->project(), fresh);
    }
    QVERIFY(fresh.controls.size() > 100);

    // A project with every choice changed, then 新規作成 (Ctrl+N) and the same steps.
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    QVERIFY(enterSteps12(w, name, office));
    changeEveryChoice(w);
    if (QTest::currentTestFailed()) return;
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The changes reached the records (else there is nothing to undo).
    QVERIFY(!(p.DenkiRec == fresh.denki));
    QVERIFY(!(p.KyuhaiRec == fresh.kyuhai));

    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    rec.answers = {Answer::Yes};
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
    QCOMPARE(p.use(), office ? UseJimusho : UseJutaku);
    QVERIFY(enterSteps12(w, name, false));
    Started made;
    takeStarted(w, p, made);

    const QStringList diff = differences(fresh.controls, made.controls);
    QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));
    QVERIFY(made.kyuhai == fresh.kyuhai);
    QVERIFY(made.kucho == fresh.kucho);
    QVERIFY(made.denki == fresh.denki);
}

// The banner of a program just started shows the sample outline as 新規作成 shows it, the dwelling
// count of the sample floors (43) included.
void TestNewProject::theBannerOfAFreshStartIsTheBannerOfANewProject() {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    auto banner = [&w] {
        QStringList texts;
        for (QLabel* l : std::initializer_list<QLabel*>{
                 w.Panel_mode, w.Label2, w.Label227, w.Label229, w.Label231, w.Label_ko, w.Label96})
            texts << l->objectName() + QLatin1Char('=') + l->text();
        return texts.join(QLatin1Char(' '));
    };
    const QString fresh = banner();
    QCOMPARE(w.Label_ko->text(), QStringLiteral("43"));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    rec.answers = {Answer::Yes};
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
    QCOMPARE(banner(), fresh);
}

void TestNewProject::everyChoiceIsSavedAndReadBack_data() {
    aNewProjectIsTheProjectOfAFreshStart_data();
}

// Every choice of pages ③ to ⑤ changed, the project saved (Ctrl+S), a new project made (Ctrl+N) and
// the file opened again (Ctrl+O): the pages show the values they showed when it was saved.
void TestNewProject::everyChoiceIsSavedAndReadBack() {
    QFETCH(bool, office);
    ModalAnswerer answerer;
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    QVERIFY(enterSteps12(w, QStringLiteral("保存"), office));
    changeEveryChoice(w);
    if (QTest::currentTestFailed()) return;
    // The sweep leaves the trunk-feeder list as derived: 300 A typed for its first feeder.
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    clickTab(denki->PageControl5, tabKansen);
    QVERIFY(leadingInt(denki->MutiMOGrid55->cell(G55_Amp, 1)) != 300);
    clickCell(denki->MutiMOGrid55, G55_Amp, 1);
    typeIntoCell(denki->MutiMOGrid55, QStringLiteral("300"));
    QCOMPARE(denki->MutiMOGrid55->cell(G55_Amp, 1), std::string("300"));
    auto shown = [&w] {
        QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QMap<QString, QString> controls = pageControls(w);
        QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        controlsOf(1, w.findChild<OutlinePage*>(), controls);
        controlsOf(2, w.findChild<FloorPage*>(), controls);
        return controls;
    };
    const QMap<QString, QString> saved = shown();
    // Among them the choices the breakdown files keep: both work items unticked by the sweep, and
    // a feeder's current typed on step ⑤'s trunk-feeder list.
    QCOMPARE(saved.value(QStringLiteral("3/Ck01_Eisei")), QStringLiteral("off"));
    QCOMPARE(saved.value(QStringLiteral("3/Ck02_Kyusui")), QStringLiteral("off"));
    QVERIFY(saved.value(QStringLiteral("5/MutiMOGrid55")).contains(QStringLiteral("|300|")));

    const QString file = dir.filePath(QStringLiteral("choices.qvt"));
    auto keys = [&w](Qt::Key key) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, key, Qt::ControlModifier);
    };
    chooseFile(file);
    keys(Qt::Key_S);
    QCOMPARE(QString::fromStdString(rec.messages.back()),
             QStringLiteral("作業データを保存しました。"));
    rec.answers = {Answer::Yes};
    keys(Qt::Key_N);
    QCOMPARE(QString::fromStdString(rec.messages.back()), QStringLiteral("初期化しました｡"));
    chooseFile(file);
    keys(Qt::Key_O);
    QCOMPARE(QString::fromStdString(rec.messages.back()),
             QStringLiteral("ファイルを、オープンしました。"));
    const QMap<QString, QString> opened = shown();

    // The values are compared (which fields a page enables follows the order its tabs were
    // visited in), the two work items of step ③ (衛生器具, 給水) and the trunk-feeder list of
    // step ⑤ among them, which the breakdown files keep.
    auto values = [](QMap<QString, QString> m) {
        for (QString& v : m) {
            v.remove(QStringLiteral(" [hidden]"));
            v.remove(QStringLiteral(" [disabled]"));
        }
        return m;
    };
    const QStringList diff = differences(values(saved), values(opened));
    QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestNewProject t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_new_project.moc"
