// Step ③ through the real main window, by clicks and keys: a sample housing and a sample office
// project reach the sanitary page, a fixture is picked through the catalogue picker, the pump head
// is typed, and the next button leads to step ④; the page's values are then in the project, the
// project is marked changed and the mechanical breakdown out of date. Leaving the page unchanged
// marks nothing. A heater count typed reaches the loads step ⑤ shows.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyleHints>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <filesystem>

#include "core/autoset/electrical.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/pages/denki_page.h"
#include "core/pages/eisei_page.h"
#include "core/tables/data_module.h"
#include "gui/controls/ft_combo.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/picker_dialog.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::onNextModal;

class TestEiseiPage : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void housingPageByClicks();
    void officePageByClicks();
    void aDoubleClickOnAFixtureOpensThePickerOnItsItem();
    void wholeNumberFieldsRefuseThePointWhereItIsTyped_data();
    void wholeNumberFieldsRefuseThePointWhereItIsTyped();
    void aValueRefusedAfterOneFinishedBringsBackTheOneFinished();
    void aBoxCountTypedOnTheTopFloorIsTakenByEnter();
    void theRiserListsShowTheirLastItemWhole();
    void aHeaterCountTypedReachesStep5();

  private:
    // Steps ① and ② by their next buttons (the automatic setting runs), then the page of step ③.
    TEisei* reachStep3();
    // Leaving unchanged marks nothing; returns the page shown again.
    TEisei* leaveUnchangedAndComeBack();
    void clickTab(TEisei* page, int tab);
    void clickCell(TMutiMOStringGrid* g, int col, int row);
    // Picks the item after the one the picker opens on; returns its Name.
    std::string pickNextItemOf(TMutiMOStringGrid* g, int col, int row);
    // Types `digits` over the field's value and finishes it with Enter.
    void typeInto(TSaNumEdit* e, const QString& digits);
    void nextUntilStep4(TEisei* page);
    // What of the item shown in a riser list is cut off, and of the items of a flat list's own
    // pop-up list (a combo box widens its pop-up to its items); empty when all are shown whole.
    static QString cutOff(QComboBox* cb);
    static QString cutOff(TFtCombo* cb);
    void screenshots(TEisei* page, const QString& prefix);

    std::unique_ptr<QTemporaryDir> dir_;
    RecordingUserInterface rec_;
    std::unique_ptr<Program> program_;
};

void TestEiseiPage::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    ravelo::testing::withDefaultData(*dir_);
    rec_ = RecordingUserInterface();
    program_ = Program::start(dir_->path(), false, &rec_);
    TMainForm& w = program_->mainForm();
    w.setConfirmClose(false);
    w.resize(798, 578);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

void TestEiseiPage::cleanup() {
    program_.reset();
    dir_.reset();
}

TEisei* TestEiseiPage::reachStep3() {
    TMainForm& w = program_->mainForm();
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    auto* page = qobject_cast<TEisei*>(w.heldPage(3));
    if (page && !QTest::qWaitForWindowExposed(page)) return nullptr;
    return page;
}

TEisei* TestEiseiPage::leaveUnchangedAndComeBack() {
    TMainForm& w = program_->mainForm();
    Project& p = program_->project();
    // Both breakdowns current, as after their generation on step ⑥.
    p.UchiPiFlag = 3;
    p.UchiDenFlag = 3;
    w.setStatusText(QString());
    auto* page = qobject_cast<TEisei*>(w.heldPage(3));
    for (int t = 0; t < page->PageControl3->count(); ++t)
        if (page->PageControl3->isTabVisible(t)) clickTab(page, t);
    QTest::mouseClick(page->SpeedBtn3B, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (w.currentPageIndex() != 1 || p.UchiPiFlag != 3 || p.UchiDenFlag != 3 ||
        w.statusText() == QStringLiteral("変更あり"))
        return nullptr;
    QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
    return qobject_cast<TEisei*>(w.heldPage(3));
}

void TestEiseiPage::wholeNumberFieldsRefuseThePointWhereItIsTyped_data() {
    ravelo::testing::addUseRows();
}

// Every number the user types on the page is a whole number: the point typed into any of its
// fields is refused at once, with a tip at the field saying why (not only a beep); leaving the page
// then finds nothing to refuse.
void TestEiseiPage::wholeNumberFieldsRefuseThePointWhereItIsTyped() {
    QFETCH(bool, office);
    TMainForm& w = program_->mainForm();
    if (office) {
        auto* outline = w.findChild<OutlinePage*>();
        QVERIFY(outline);
        outline->CmB_yoto->setFocus();
        rec_.answers = {Answer::Yes};
        QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);
        QCOMPARE(program_->project().outline.CmB_yoto, UseJimusho);
    }
    TEisei* page = reachStep3();
    QVERIFY(page);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QStringList typedInto;
    for (int t = 0; t < page->PageControl3->count(); ++t) {
        if (!page->PageControl3->isTabVisible(t)) continue;
        clickTab(page, t);
        for (TSaNumEdit* e : page->PageControl3->widget(t)->findChildren<TSaNumEdit*>()) {
            if (!e->isVisible() || !e->isEnabled() || e->readOnly() ||
                e->focusPolicy() == Qt::NoFocus)
                continue;
            // The point refuses the edit whole: the field shows the value it was entered with.
            QTest::mouseClick(e, Qt::LeftButton);
            const QString entered = e->Text();
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, QStringLiteral("12"));
            QTest::keyClick(e, Qt::Key_Period);
            QVERIFY2(QToolTip::isVisible(), qPrintable(e->objectName()));
            QCOMPARE(QToolTip::text(), QStringLiteral("小数点は入力できません"));
            QCOMPARE(e->Text(), entered);
            typedInto << e->objectName();
        }
    }
    // The fields of the pump, the service pipe and the drains at least.
    for (const char* name : {"SaNmYotei", "SaNmYosui", "SaNmMai", "SaNmOsNaga", "SaNmUsMas"})
        QVERIFY2(typedInto.contains(QLatin1String(name)), name);
    rec_.messages.clear();
    QTest::mouseClick(page->SpeedBtn3B, Qt::LeftButton);
    QCOMPARE(rec_.messages, std::vector<std::string>{});
    QCOMPARE(w.currentPageIndex(), 1);
}

// The service pipe's length typed and finished with Enter, then typed on in the same visit with a
// point: the edit refused whole gives the field back the length just finished, not the one it was
// entered with, and the page keeps it.
void TestEiseiPage::aValueRefusedAfterOneFinishedBringsBackTheOneFinished() {
    TEisei* page = reachStep3();
    QVERIFY(page);
    clickTab(page, pages::tabKyusui);
    auto* e = page->findChild<TSaNumEdit*>(QStringLiteral("SaNmMai"));
    QVERIFY(e);
    QVERIFY(e->Text() != QStringLiteral("37"));
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, QStringLiteral("37"));
    QTest::keyClick(e, Qt::Key_Return);
    QCOMPARE(page->model().c.SaNmMai, std::string("37"));
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClicks(e, QStringLiteral("5."));
    QCOMPARE(e->Text(), QStringLiteral("37"));
    QCOMPARE(page->model().c.SaNmMai, std::string("37"));
    QTest::mouseClick(page->SpeedBtn3B, Qt::LeftButton);
    QCOMPARE(program_->project().KyuhaiRec.HikiNaga, 37);
}

// The fire-fighting list, whose Enter moves down: a box count typed on its last row and finished by
// Enter, where Enter moves nowhere, is counted into the boxes' total at once, and into the fire
// alarm's count of step ⑤.
void TestEiseiPage::aBoxCountTypedOnTheTopFloorIsTakenByEnter() {
    TEisei* page = reachStep3();
    QVERIFY(page);
    QTest::mouseClick(page->findChild<QCheckBox*>(QStringLiteral("Ck06_oNai")), Qt::LeftButton);
    clickTab(page, pages::tabShoka);
    TMutiMOStringGrid* g = page->MutiMOGridBou;
    QVERIFY(g->isVisible());
    const auto boxes = [g] {
        int n = 0;
        for (int r = 1; r < g->rowCount(); ++r)
            n += std::atoi(g->cell(1, r).c_str()) + std::atoi(g->cell(2, r).c_str());
        return std::to_string(n);
    };
    const int last = g->rowCount() - 1;
    const int count = std::atoi(g->cell(1, last).c_str());
    clickCell(g, 1, last);
    ravelo::testing::typeIntoCell(g, QString::number(count + 4));
    QCOMPARE(g->cell(1, last), std::to_string(count + 4));
    QCOMPARE(page->model().c.SaNmXbox1, boxes());
    QCOMPARE(program_->project().DenkiRec.SogoSu, std::atoi(boxes().c_str()));
}

void TestEiseiPage::clickTab(TEisei* page, int tab) {
    QTabBar* bar = page->PageControl3->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

void TestEiseiPage::clickCell(TMutiMOStringGrid* g, int col, int row) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
}

std::string TestEiseiPage::pickNextItemOf(TMutiMOStringGrid* g, int col, int row) {
    auto picked = std::make_shared<std::string>();
    onNextModal<PickerDialog>([picked](PickerDialog* d) {
        QTest::keyClick(d->HVMutiDBGrid1, Qt::Key_Down);
        *picked = d->catalogue().field("Name").asString();
        QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
    clickCell(g, col, row);
    return *picked;
}

void TestEiseiPage::typeInto(TSaNumEdit* e, const QString& digits) {
    QTest::mouseClick(e, Qt::LeftButton);
    for (int i = 0; i < 6; ++i) QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, digits);
    QTest::keyClick(e, Qt::Key_Return);  // the value finished: its rule runs
}

void TestEiseiPage::nextUntilStep4(TEisei* page) {
    TMainForm& w = program_->mainForm();
    QPointer<TEisei> guard(page);
    for (int i = 0; i < 12 && guard && !w.heldPage(4); ++i)
        QTest::mouseClick(guard->SpeedBtn3N, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString TestEiseiPage::cutOff(QComboBox* cb) {
    QString out;
    QStyleOptionComboBox opt;
    opt.initFrom(cb);
    opt.currentText = cb->currentText();
    const QRect field =
        cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb);
    if (cb->fontMetrics().horizontalAdvance(cb->currentText()) > field.width())
        out += QStringLiteral("%1 shows \"%2\" in %3 px; ")
                   .arg(cb->objectName(), cb->currentText())
                   .arg(field.width());
    if (cb->width() < cb->minimumSizeHint().width())
        out += QStringLiteral("%1 squeezed to %2 of %3 px; ")
                   .arg(cb->objectName())
                   .arg(cb->width())
                   .arg(cb->minimumSizeHint().width());
    return out;
}

QString TestEiseiPage::cutOff(TFtCombo* cb) {
    QString out;
    const int text = cb->fontMetrics().horizontalAdvance(cb->Text());
    const int room = cb->DisplayBox()->width() - 2;  // the text is drawn 1 px inside the display
    if (text > room)
        out += QStringLiteral("%1 shows \"%2\" in %3 px; ")
                   .arg(cb->objectName(), cb->Text())
                   .arg(room);
    QTest::keyClick(cb, Qt::Key_F4);
    QListWidget* list = cb->PopList();
    if (!list->isVisible())
        return out + QStringLiteral("%1's list does not open; ").arg(cb->objectName());
    // The last item is the widest; an item's text is drawn within the focus frame's margins.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int widest =
        list->fontMetrics().horizontalAdvance(list->item(list->count() - 1)->text()) + 2 * margin;
    if (widest > list->viewport()->width())
        out += QStringLiteral("%1's list is %2 px for items of %3; ")
                   .arg(cb->objectName())
                   .arg(list->viewport()->width())
                   .arg(widest);
    QTest::keyClick(cb, Qt::Key_Escape);
    return out;
}

void TestEiseiPage::screenshots(TEisei* page, const QString& prefix) {
    const QString dir = qEnvironmentVariable("RAVELO_SHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    TMainForm& w = program_->mainForm();
    const int shown = page->PageControl3->currentIndex();
    for (int t = 0; t < page->PageControl3->count(); ++t) {
        if (!page->PageControl3->isTabVisible(t)) continue;
        clickTab(page, t);
        w.grab().save(QStringLiteral("%1/%2_tab%3.png").arg(dir, prefix).arg(t));
    }
    clickTab(page, shown);
}

void TestEiseiPage::housingPageByClicks() {
    TMainForm& w = program_->mainForm();
    Project& p = program_->project();
    TEisei* page = reachStep3();
    QVERIFY(page);
    QVERIFY(page->PageControl3->isTabVisible(1));
    QVERIFY(!page->PageControl3->isTabVisible(2));
    QVERIFY(!page->PageControl3->isTabVisible(3));
    screenshots(page, QStringLiteral("housing"));

    page = leaveUnchangedAndComeBack();
    QVERIFY(page);

    // A fixture through the picker: the cell shows the chosen item.
    clickTab(page, 1);
    QCOMPARE(page->StaticText2->text(), QStringLiteral("/衛生器具(住戸内)/"));
    const std::string before = p.MutiMOGrid31.cell(2, 1);
    const std::string picked = pickNextItemOf(page->MutiMOGrid31, 2, 1);
    QVERIFY(!picked.empty());
    QVERIFY(picked != before);
    QCOMPARE(page->model().MutiMOGrid31.cell(2, 1), picked);

    // The pump: a new head selects the unit again and rewrites the power list.
    clickTab(page, 4);
    QCOMPARE(page->StaticText2->text(), QStringLiteral("/給水設備/"));
    QVERIFY(page->GroupBox8->isVisible());
    typeInto(page->SaNmYotei, QStringLiteral("45"));
    QCOMPARE(page->SaNmYotei->Text(), QStringLiteral("45"));
    const std::string kw = page->model().c.SaNmKw;
    QVERIFY(!page->Edit_Pump0->text().isEmpty());

    // A heater through the picker reaches the main grid at once (the feeders follow it).
    clickTab(page, 6);
    QCOMPARE(page->StaticText2->text(), QStringLiteral("/給湯･ガス配管 設備/"));
    const std::string heater = pickNextItemOf(page->MutiMOGrid36, 2, 1);
    QVERIFY(!heater.empty());
    QCOMPARE(p.MutiMOGrid36.cell(2, 1), heater);

    // A fire-pump head typed on the fire-fighting tab selects the pump and its power row.
    QVERIFY(page->PageControl3->isTabVisible(7));  // the sample needs hydrants
    clickTab(page, 7);
    QCOMPARE(page->StaticText2->text(), QStringLiteral("/消防設備/"));
    typeInto(page->SaNmXyotei, QStringLiteral("45"));
    QCOMPARE(p.XPumpCode, 3244);  // 300 L/min at 45 m
    QCOMPARE(p.MutiMOGrid54.cell(G54_KW, 4), std::string("3.7"));

    // Enter in a drainage choice moves on to the next field.
    clickTab(page, 5);
    page->ComboHoSiki99->setFocus();
    QTest::keyClick(page->ComboHoSiki99, Qt::Key_Return);
    QVERIFY(!page->ComboHoSiki99->hasFocus());

    // The picker's catalogue is open while the page is shown and closed when it is released.
    QVERIFY(program_->dataModule().DSetGazo.active());
    nextUntilStep4(page);
    QVERIFY(w.heldPage(4));
    QVERIFY(!w.heldPage(3));
    QVERIFY(w.stepButton(4)->isEnabled());
    // Copied back, marked, the breakdowns out of date.
    QCOMPARE(p.MutiMOGrid31.cell(2, 1), picked);
    QCOMPARE(p.KyuhaiRec.Yotei, 45);
    QCOMPARE(p.MutiMOGrid54.cell(G54_KW, 1), kw);
    QCOMPARE(p.UchiPiFlag, 0);
    QCOMPARE(p.UchiDenFlag, 0);
    QCOMPARE(w.statusText(), QStringLiteral("変更あり"));
    QCOMPARE(p.EiseiPageIdx, 0);  // the next button wrapped round to the first tab

    // Step ④ opened the catalogue for its own pickers; leaving the step pages closes it.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QVERIFY(!w.heldPage(4));
    QVERIFY(!program_->dataModule().DSetGazo.active());
}

// The riser lists offer as many risers as the rules give the largest building the steps take:
// the last hydrant riser count (302), the last standpipe one (151) and the last slop-sink one
// (29,997), each chosen by its keys, are shown whole in their lists at the window's size, and the
// lists open with their items whole; leaving the step keeps them.
void TestEiseiPage::theRiserListsShowTheirLastItemWhole() {
    Project& p = program_->project();
    TEisei* page = reachStep3();
    QVERIFY(page);
    QVERIFY(page->PageControl3->isTabVisible(pages::tabShoka));
    clickTab(page, pages::tabShoka);
    QStringList cut;
    struct Last {
        const char* name;
        int index;
        const char* text;
    };
    for (const Last& last :
         {Last{"ComboXkeito", 301, " 302 [系統]"}, Last{"ComboXSkeito", 150, " 151 [系統]"}}) {
        auto* cb = page->findChild<QComboBox*>(QString::fromLatin1(last.name));
        QVERIFY(cb);
        cb->setFocus();
        QTest::keyClick(cb, Qt::Key_End);
        QCOMPARE(cb->currentIndex(), last.index);
        QCOMPARE(cb->currentText(), QString::fromUtf8(last.text));
        cut << cutOff(cb);
    }
    clickTab(page, pages::tabHaisui);
    TFtCombo* snc = page->ComboSnc;
    QVERIFY(snc->isEnabled());
    snc->setFocus();
    QTest::keyClick(snc, Qt::Key_F4);
    QTest::keyClick(snc, Qt::Key_End);
    QTest::keyClick(snc, Qt::Key_Return);
    QCOMPARE(snc->ItemIndex(), 29'997);
    QCOMPARE(snc->Text(), QStringLiteral(" 29997 [系統]"));
    cut << cutOff(snc);
    cut.removeAll(QString());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QString())));
    screenshots(page, QStringLiteral("risers"));
    nextUntilStep4(page);
    QCOMPARE(p.KyuhaiRec.XKeito, 301);
    QCOMPARE(p.KyuhaiRec.XSKeito, 150);
    QCOMPARE(p.KyuhaiRec.SncKeito, 29'997);
}

// A double click on a fixture cell, as the window system delivers it: the first press opens the
// picker, and the rest of the double click goes to what is then under the pointer, the picker's
// list, where another item stands. The picker stays on the cell's own item, and OK leaves the cell
// as it was; a click on the list once the double click is over takes the item clicked.
void TestEiseiPage::aDoubleClickOnAFixtureOpensThePickerOnItsItem() {
    // A double click given more time than usual, so that a slow turn of the event loop does not
    // part its two clicks.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(1000);
    struct Restore {
        QStyleHints* h;
        int v;
        ~Restore() { h->setMouseDoubleClickInterval(v); }
    } restore{hints, interval};

    TEisei* page = reachStep3();
    QVERIFY(page);
    clickTab(page, 1);
    TMutiMOStringGrid* g = page->MutiMOGrid31;
    QWindow* mainWin = program_->mainForm().windowHandle();
    // The points of the WC cells that hold "7112 洗浄便座 B", and the cell of each.
    struct Spot {
        QPoint at;
        int row;
    };
    std::vector<Spot> spots;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (g->cell(2, r).substr(0, 4) != "7112") continue;
        const QRect cell = g->cellRect(2, r);
        for (int y = cell.top() + 2; y < cell.bottom() - 1; y += 2)
            spots.push_back({g->viewport()->mapToGlobal(QPoint(cell.center().x(), y)), r});
    }
    QVERIFY(!spots.empty());
    auto itemAt = [](PickerDialog* d, QPoint global) {
        THVMutiDBGrid* list = d->HVMutiDBGrid1;
        const QPoint in = list->viewport()->mapFromGlobal(global);
        const QModelIndex i = list->indexAt(in);
        if (!list->viewport()->rect().contains(in) || !i.isValid() ||
            QGuiApplication::topLevelAt(global) != d->windowHandle())
            return QString();
        return list->cellText(i.row(), 0);
    };

    // Where the picker comes up: a point of such a cell that it covers with another item.
    auto spot = std::make_shared<std::optional<Spot>>();
    onNextModal<PickerDialog>([spot, spots, itemAt](PickerDialog* d) {
        for (const Spot& s : spots) {
            const QString item = itemAt(d, s.at);
            if (!item.isEmpty() && !item.startsWith(QStringLiteral("7112"))) {
                *spot = s;
                break;
            }
        }
        QTest::mouseClick(d->BitBtnCancel, Qt::LeftButton);
    });
    clickCell(g, 2, spots.front().row);
    QVERIFY2(spot->has_value(), "the picker covers no WC cell with another item of its list");
    const QPoint at = (*spot)->at;
    const int row = (*spot)->row;
    const std::string fixture = g->cell(2, row);

    // The double click: its first press opens the picker, the rest lands in the list.
    struct Seen {
        std::string before, after;  // the picker's item when it came up, after the double click
        QString under;              // the item under the pointer
    };
    auto seen = std::make_shared<Seen>();
    onNextModal<PickerDialog>([seen, at, mainWin, itemAt](PickerDialog* d) {
        seen->before = d->catalogue().field("Name").asString();
        seen->under = itemAt(d, at);
        QTest::mouseRelease(mainWin, Qt::LeftButton, {}, mainWin->mapFromGlobal(at));
        QWindow* top = d->windowHandle();
        QTest::mousePress(top, Qt::LeftButton, {}, top->mapFromGlobal(at));
        QTest::mouseMove(top, top->mapFromGlobal(at + QPoint(0, 3)));  // a hand not quite still
        QTest::mouseRelease(top, Qt::LeftButton, {}, top->mapFromGlobal(at + QPoint(0, 3)));
        seen->after = d->catalogue().field("Name").asString();
        QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
    QTest::mousePress(mainWin, Qt::LeftButton, {}, mainWin->mapFromGlobal(at));
    QVERIFY(!seen->under.isEmpty());
    QCOMPARE(seen->before, fixture);
    QCOMPARE(seen->after, fixture);
    QCOMPARE(page->model().MutiMOGrid31.cell(2, row), fixture);

    // A click on the list once the double click is over takes the item under the pointer.
    auto taken = std::make_shared<std::string>();
    onNextModal<PickerDialog>([taken, at, fixture](PickerDialog* d) {
        QWindow* top = d->windowHandle();
        auto click = [&] {
            QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFromGlobal(at));
            return d->catalogue().field("Name").asString();
        };
        QTRY_VERIFY(click() != fixture);
        *taken = d->catalogue().field("Name").asString();
        QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
    clickCell(g, 2, row);
    QCOMPARE(QString::fromStdString(*taken), seen->under);
    QCOMPARE(page->model().MutiMOGrid31.cell(2, row), *taken);
}

void TestEiseiPage::officePageByClicks() {
    TMainForm& w = program_->mainForm();
    Project& p = program_->project();
    // The building use of step ①, chosen with the keyboard; the new project is accepted.
    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    outline->CmB_yoto->setFocus();
    rec_.answers = {Answer::Yes};
    QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);
    QCOMPARE(p.outline.CmB_yoto, UseJimusho);

    TEisei* page = reachStep3();
    QVERIFY(page);
    QVERIFY(!page->PageControl3->isTabVisible(1));
    QVERIFY(!page->PageControl3->isTabVisible(2));
    QVERIFY(page->PageControl3->isTabVisible(3));
    QVERIFY(!page->ComboSnc->isEnabled());
    screenshots(page, QStringLiteral("office"));

    page = leaveUnchangedAndComeBack();
    QVERIFY(page);

    clickTab(page, 3);
    QCOMPARE(page->StaticText2->text(), QStringLiteral("/衛生器具(一般)/"));
    const std::string picked = pickNextItemOf(page->MutiMOGrid33, 9, 1);
    QVERIFY(!picked.empty());
    QCOMPARE(page->model().MutiMOGrid33.cell(9, 1), picked);

    // A transfer fixture through the picker, then written into every floor.
    auto transfer = std::make_shared<std::string>();
    onNextModal<PickerDialog>([transfer](PickerDialog* d) {
        QTest::keyClick(d->HVMutiDBGrid1, Qt::Key_Down);
        *transfer = d->catalogue().field("Name").asString();
        QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(page->EditK[1], Qt::LeftButton);
    QVERIFY(!transfer->empty());
    QCOMPARE(page->EditK[1]->text(), QString::fromStdString(*transfer));
    QTest::mouseClick(page->BtnK[1], Qt::LeftButton);
    for (int r = 1; r < page->model().MutiMOGrid33.rowCount(); ++r)
        QCOMPARE(page->model().MutiMOGrid33.cell(1, r), *transfer);

    clickTab(page, 4);
    typeInto(page->SaNmYotei, QStringLiteral("25"));
    nextUntilStep4(page);
    QVERIFY(w.heldPage(4));
    QCOMPARE(p.MutiMOGrid33.cell(9, 1), picked);
    QCOMPARE(p.MutiMOGrid33.cell(1, 1), *transfer);
    QCOMPARE(p.KyuhaiRec.KiguText[1], *transfer);
    QCOMPARE(p.KyuhaiRec.Yotei, 25);
    QCOMPARE(p.UchiPiFlag, 0);
    QCOMPARE(w.statusText(), QStringLiteral("変更あり"));
}

// An office's heater count typed on step ③ reaches step ⑤ as a heater chosen does: ten more of the
// 2F heaters (1,500 W each) are 15 kW more lighting load, and the feeders step ⑤ shows are those
// the project makes with them.
void TestEiseiPage::aHeaterCountTypedReachesStep5() {
    TMainForm& w = program_->mainForm();
    const Project& p = program_->project();
    QVERIFY(ravelo::testing::enterSteps12(w, QStringLiteral("Heaters"), true));
    auto* page = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(page);
    clickTab(page, pages::tabKyuto);
    TMutiMOStringGrid* g = page->MutiMOGrid36;
    const int row = 2;
    QCOMPARE(page->model().MutiMOGrid36.cell(2, row), std::string("9061 電気式 20㍑(壁掛)"));
    const int count = leadingInt(page->model().MutiMOGrid36.cell(1, row)) + 10;
    const int lighting = p.DenkiRec.DenKW;
    ravelo::testing::clickCell(g, 1, row);
    ravelo::testing::typeIntoCell(g, QString::number(count));
    QCOMPARE(page->model().MutiMOGrid36.cell(1, row), std::to_string(count));

    QVERIFY(ravelo::testing::clickNextTo(w, 5));
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    QCOMPARE(p.MutiMOGrid36.cell(1, row), std::to_string(count));
    QCOMPARE(denki->model().c.DenKW, lighting + 15);
    const auto cells = [](const GridData& g) {
        QStringList rows;
        for (int r = 0; r < g.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < g.colCount(); ++c) row << QString::fromStdString(g.cell(c, r));
            rows << row.join(QLatin1Char('|'));
        }
        return rows;
    };
    Project made = p;
    MakeKansenJim(made);
    QCOMPARE(cells(denki->model().g55), cells(made.MutiMOGrid55));
}

QTEST_MAIN(TestEiseiPage)
#include "test_eisei_page.moc"
