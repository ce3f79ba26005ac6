#pragma once
// The program's windows on a small screen scaled as a high-density one is: a single 1280 x 1024
// screen, with the scale factor of the test program that includes this (640 x 512 to the program at
// 2, 853.3 x 682.7 at 1.5). A preview, maximised and as it is when not, lies within the screen to
// its last device pixel, and every button of its toolbar stands whole on it, in its order. The main
// window lies within the screen, and the user reaches each of its controls. Every other window the
// program opens (the About box, the splash, a picker, the print dialog with its options shown and
// its printer properties, the printer setup, message boxes with long texts, the failure list) lies
// within the screen with its buttons and its text.
#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "core/model/denki_captions.h"
#include "data_faults.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/output/breakdown_preview.h"
#include "gui/output/outline_preview.h"
#include "gui/output/print_dialog.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/materials_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/picker_dialog.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/about_box.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "gui/shell/qt_user_interface.h"
#include "gui/shell/splash.h"
#include "print_dialog_support.h"
#include "program_support.h"
#include "steps_support.h"
#include "test_access.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::testing {

inline constexpr int kSmallScreenWidth = 1280, kSmallScreenHeight = 1024;

// Whether `frame` (in the program's pixels) lies within the available area of the screen scaled by
// `scale`, to its last device pixel; `what` names it in the failure.
inline bool withinScreen(const QRect& frame, qreal scale, const char* what) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const bool inside = area.contains(frame) && (frame.right() + 1) * scale <= kSmallScreenWidth &&
                        (frame.bottom() + 1) * scale <= kSmallScreenHeight;
    if (!inside)
        qWarning("%s: %d,%d %d x %d at %g on %d,%d %d x %d", what, frame.left(), frame.top(),
                 frame.width(), frame.height(), scale, area.left(), area.top(), area.width(),
                 area.height());
    return inside;
}

// Whether the user sees `w` whole: on the screen's available area, inside everything that holds
// it, and the first thing under the mouse at its centre.
inline bool seenWhole(QWidget* w) {
    if (!w->isVisible()) return false;
    QWidget* window = w->window();
    const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
    QRect shown = at;
    for (QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        shown &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    QWidget* hit = window->childAt(at.center());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return shown == at && hit && (hit == w || w->isAncestorOf(hit)) &&
           area.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

// A window the program opened, as the user sees it on the small screen: it lies within the
// screen, its frame included, to its last device pixel; each of its buttons is seen whole, and so
// is its text, or the scroll area that holds it, showing every line of it when scrolled.
inline void windowFits(QWidget* window, qreal scale, const char* what) {
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (qEnvironmentVariableIsSet("RAVELO_SHOT_DIR"))
        window->grab().save(qEnvironmentVariable("RAVELO_SHOT_DIR") +
                            QStringLiteral("/%1_small_%2%3.png")
                                .arg(QLatin1String(what))
                                .arg(scale)
                                .arg(QLatin1String(QTest::currentDataTag())));
    QVERIFY(withinScreen(window->frameGeometry(), scale, what));
    for (auto* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(window) || qobject_cast<QScrollBar*>(b->parentWidget())) continue;
        // A button in a scroll area is seen when the area is scrolled to it.
        for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(b, 0, 0);
        QVERIFY2(seenWhole(b), qPrintable(b->text()));
    }
    if (auto* label = window->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        auto* scroll = qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget());
        QVERIFY(seenWhole(scroll ? static_cast<QWidget*>(scroll) : label));
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        QVERIFY2(label->height() >= needed,
                 qPrintable(QStringLiteral("%1 of %2").arg(label->height()).arg(needed)));
        QVERIFY(label->width() >= label->minimumSizeHint().width());
    }
}

// The print dialog and the printer setup of the preview `f`, opened by their buttons; `seen`
// counts those that came up.
inline void printDialogsFit(gui::TForm_PR1* f, qreal scale, int& seen) {
    onNextModal<gui::PrintDialog>([&seen, scale](gui::PrintDialog* d) {
        windowFits(d, scale, "print");
        ++seen;
        d->reject();
    });
    QTest::mouseClick(f->BitBtnPrt, Qt::LeftButton);
    onNextModal<gui::PrinterSetupDialog>([&seen, scale](gui::PrinterSetupDialog* d) {
        windowFits(d, scale, "page_setup");
        ++seen;
        d->reject();
    });
    QTest::mouseClick(f->BitBtnPrtSet, Qt::LeftButton);
}

// The rows of previewFitsTheScreen: the preview of each print mode.
inline void previewRows() {
    QTest::addColumn<int>("prtMode");
    QTest::newRow("mechanical breakdown") << 1;
    QTest::newRow("electrical breakdown") << 3;
    QTest::newRow("sanitary outline") << 11;
}

// The preview of the row's print mode opened by its button on step ⑥, on the screen scaled by
// `scale_`.
inline void previewFitsTheScreen(qreal scale_) {
    {
        QFETCH(int, prtMode);
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(qFuzzyCompare(screen->devicePixelRatio(), scale_));
        QTemporaryDir dir;
        RecordingUserInterface rec;
        rec.defaultAnswer = Answer::No;
        auto program = startProgram(dir, &rec);
        QVERIFY(program);
        gui::TMainForm& w = program->mainForm();
        QVERIFY(enterSteps12(w, QStringLiteral("Place"), false));
        QVERIFY(clickNextTo(w, 6));
        auto* page = qobject_cast<gui::TUchi*>(w.heldPage(6));
        QVERIFY(page);
        struct Shown {
            bool exposed = false, maximized = false;
            QRect frame, normal;
            QList<QRect> buttons;
            int bar = 0;
            int dialogs = 0;  // print dialog and printer setup
        } preview;
        auto look = [&preview](gui::TForm_PR1* f) {
            preview.exposed = QTest::qWaitForWindowExposed(f);
            preview.maximized = f->isMaximized();
            preview.frame = f->frameGeometry();
            preview.normal = f->normalGeometry();
            preview.bar = f->Panel1->width();
            for (QPushButton* b : {f->BitBtn100P, f->BitBtn50P, f->BitBtnBack, f->BitBtnNext,
                                   f->BitBtnPrt, f->BitBtnPrtSet, f->BitBtnClose, f->BitBtnHelp})
                preview.buttons << b->geometry();
            if (qEnvironmentVariableIsSet("RAVELO_SHOT_DIR"))
                f->grab().save(qEnvironmentVariable("RAVELO_SHOT_DIR") +
                               QStringLiteral("/preview_small_%1.png").arg(f->devicePixelRatioF()));
            printDialogsFit(f, f->devicePixelRatioF(), preview.dialogs);
            QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
        };
        if (prtMode < 10) {
            onNextModal<gui::TForm_PR1>(look);
            clickTab(page->PageControl2,
                     prtMode == 1 ? gui::TUchi::pgMechanical : gui::TUchi::pgElectrical);
            QTest::mouseClick(prtMode == 1 ? page->SpdBtnPreVew : page->SpBtnEView, Qt::LeftButton);
        } else {
            onNextModal<gui::TForm_PRGai>(look);
            clickTab(page->PageControl2, gui::TUchi::pgOutline);
            clickTab(page->PageControl10, prtMode - 11);
            QTest::mouseClick(page->SpButton1PGai, Qt::LeftButton);
        }
        QVERIFY(preview.exposed);
        QVERIFY(preview.maximized);
        QCOMPARE(preview.dialogs, 2);
        const QRect area = screen->availableGeometry();
        QVERIFY(area.contains(preview.frame));
        // The size it has when not maximised, in the screen's device pixels.
        const QString normal = QStringLiteral("%4,%5 %1 x %2 at %3")
                                   .arg(preview.normal.width())
                                   .arg(preview.normal.height())
                                   .arg(scale_)
                                   .arg(preview.normal.left())
                                   .arg(preview.normal.top());
        QVERIFY2(preview.normal.left() >= 0 && preview.normal.top() >= 0 &&
                     (preview.normal.right() + 1) * scale_ <= kSmallScreenWidth &&
                     (preview.normal.bottom() + 1) * scale_ <= kSmallScreenHeight,
                 qPrintable(normal));
        int right = 0;
        for (const QRect& b : preview.buttons) {
            QVERIFY2(
                b.left() >= right && b.width() >= 40 && b.right() < preview.bar,
                qPrintable(
                    QStringLiteral("%1..%2 of %3").arg(b.left()).arg(b.right()).arg(preview.bar)));
            right = b.right() + 1;
        }
    }
}

// The file dialog of the picture import on the materials page, opened by its button: it lies
// within the screen, its frame included, to its last device pixel.
inline void fileDialogFitsTheScreen(qreal scale) {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec);
    QVERIFY(program);
    QTest::mouseClick(program->mainForm().stepButton(8), Qt::LeftButton);
    auto* page = program->mainForm().findChild<gui::MaterialsPage*>();
    QVERIFY(page);
    clickTab(page->PageControl9, 4);
    QRect frame;
    onNextModal<QFileDialog>([&frame](QFileDialog* d) {
        QVERIFY(QTest::qWaitForWindowExposed(d));
        frame = d->frameGeometry();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(page->BitBtn2, Qt::LeftButton);
    QTRY_VERIFY(!frame.isEmpty());
    QVERIFY(withinScreen(frame, scale, "file dialog"));
}

// The scroll bars of the main window's own (not those of a page or a grid), by their orientation.
inline QScrollBar* windowScrollBar(gui::TMainForm& w, Qt::Orientation orientation) {
    for (auto* bar : w.centralWidget()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (bar->orientation() == orientation) return bar;
    return nullptr;
}

// Scrolls the main window until `target` is seen whole, as a user does: a click at the end of the
// window's scroll bar on the side where it lies. False when no click brings it into view.
inline bool scrollTo(gui::TMainForm& w, QWidget* target) {
    QWidget* view = w.centralWidget();
    for (int click = 0; click < 200 && !seenWhole(target); ++click) {
        QScrollBar* across = windowScrollBar(w, Qt::Horizontal);
        QScrollBar* down = windowScrollBar(w, Qt::Vertical);
        const int right = down && down->isVisible() ? down->x() : view->width();
        const int bottom = across && across->isVisible() ? across->y() : view->height();
        const QRect at(target->mapTo(view, QPoint(0, 0)), target->size());
        QScrollBar* bar = nullptr;
        bool forward = false;
        if (at.left() < 0 || at.right() >= right) {
            bar = across;
            forward = at.right() >= right;
        } else if (at.top() < 0 || at.bottom() >= bottom) {
            bar = down;
            forward = at.bottom() >= bottom;
        }
        if (!bar || !bar->isVisible()) return false;
        const int before = bar->value();
        const QPoint end = bar->orientation() == Qt::Horizontal
                               ? QPoint(forward ? bar->width() - 2 : 1, bar->height() / 2)
                               : QPoint(bar->width() / 2, forward ? bar->height() - 2 : 1);
        QTest::mouseClick(bar, Qt::LeftButton, {}, end);
        if (bar->value() == before) return false;
    }
    return seenWhole(target);
}

// The main window on the small screen, with the user's hand: it lies within the screen, its frame
// included, as it does when it is not maximised. Where the screen holds its designed size it has
// that size and no scroll bar; where it does not, its contents keep their size and scroll. Either
// way the controls at its far corners are reached: the last field of step ① (bottom right), by
// scrolling and by the keyboard, step ①'s next button (top right) and the step bar's last button,
// and the status bar is seen whole.
inline void mainWindowFitsTheScreen(qreal scale) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(qFuzzyCompare(screen->devicePixelRatio(), scale));
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec);
    QVERIFY(program);
    gui::TMainForm& w = program->mainForm();
    QVERIFY(withinScreen(w.frameGeometry(), scale, "main window"));
    QVERIFY(withinScreen(w.normalGeometry(), scale, "main window when not maximised"));
    const QRect area = screen->availableGeometry();
    QScrollBar* across = windowScrollBar(w, Qt::Horizontal);
    QScrollBar* down = windowScrollBar(w, Qt::Vertical);
    if (area.width() >= 798 + 4 && area.height() >= 578 + 4) {
        QCOMPARE(w.size(), QSize(798, 578));
        QVERIFY(!across || !across->isVisible());
        QVERIFY(!down || !down->isVisible());
    }
    if (qEnvironmentVariableIsSet("RAVELO_SHOT_DIR"))
        w.grab().save(qEnvironmentVariable("RAVELO_SHOT_DIR") +
                      QStringLiteral("/main_small_%1.png").arg(scale));
    QVERIFY(seenWhole(w.statusBar()));

    auto* outline = w.findChild<gui::OutlinePage*>();
    QVERIFY(outline);
    QWidget* last = outline->Et_PKsu;
    QVERIFY(scrollTo(w, last));
    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), last);
    // The arrows go round the ring of step ①'s edits: from its last field to its first and back.
    QTest::keyClick(last, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(outline->Et_Cod));
    QVERIFY(seenWhole(outline->Et_Cod));
    QTest::keyClick(outline->Et_Cod, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), last);
    QVERIFY(seenWhole(last));

    QVERIFY(scrollTo(w, w.SpeedBtn1N));
    if (qEnvironmentVariableIsSet("RAVELO_SHOT_DIR"))
        w.grab().save(qEnvironmentVariable("RAVELO_SHOT_DIR") +
                      QStringLiteral("/main_small_%1_scrolled.png").arg(scale));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QVERIFY(scrollTo(w, w.stepButton(8)));
    QTest::mouseClick(w.stepButton(8), Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 4);
    QVERIFY(seenWhole(w.statusBar()));
}

// The About box, from the Help menu.
inline void aboutBoxFitsTheScreen(qreal scale) {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec);
    QVERIFY(program);
    bool seen = false;
    onNextModal<gui::TAboutBox>([&seen, scale](gui::TAboutBox* box) {
        windowFits(box, scale, "about");
        seen = true;
        box->accept();
    });
    chooseMenuItem(program->mainForm(), QStringLiteral("ヘルプ(&H)"),
                   QStringLiteral("バージョン情報(&A)..."));
    QTRY_VERIFY(seen);
}

// The splash as the program shows it at its start.
inline void splashFitsTheScreen(qreal scale) {
    gui::TForm_Spl splash;
    splash.show();
    windowFits(&splash, scale, "splash");
}

// The picker of step ⑤'s dwelling fixtures, from a click on its cell.
inline void pickerFitsTheScreen(qreal scale) {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec);
    QVERIFY(program);
    gui::TMainForm& w = program->mainForm();
    QVERIFY(enterSteps12(w, QStringLiteral("Picker"), false));
    QVERIFY(clickNextTo(w, 5));
    auto* page = qobject_cast<gui::TDenki*>(w.heldPage(5));
    QVERIFY(page);
    clickTab(page->PageControl5, tabJuko);
    bool seen = false;
    onNextModal<gui::PickerDialog>([&seen, scale](gui::PickerDialog* d) {
        windowFits(d, scale, "picker");
        seen = true;
        QTest::mouseClick(d->BitBtnCancel, Qt::LeftButton);
    });
    clickCell(page->MutiMOGrid51, 2, 1);
    QTRY_VERIFY(seen);
}

// The rows of messagesFitTheScreen: how the message comes up.
inline void messageRows() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing help file far down a long path") << QStringLiteral("path");
    QTest::newRow("question of many lines") << QStringLiteral("lines");
    QTest::newRow("one long line") << QStringLiteral("line");
    QTest::newRow("failure list") << QStringLiteral("failures");
}

// A message box or the failure list with the real windows of the program, answered by a click on
// its button. The failure list is that of a new project on a mechanical master that lacks codes,
// after its question (answered Yes) and its closing message.
inline void messagesFitTheScreen(qreal scale) {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const std::filesystem::path root = withDefaultData(dir);
    if (kind == QStringLiteral("failures")) removeMasterCodes(root);
    RecordingUserInterface atStart;  // what the start itself says is not looked at here
    auto program = showProgram(root, &atStart);
    QVERIFY(program);
    gui::TMainForm& w = program->mainForm();
    w.setUserInterface(nullptr);  // the program's own message windows from here on
    bool seen = false;
    std::function<void(QDialog*)> look = [&seen, scale](QDialog* d) {
        windowFits(d, scale, "message");
        seen = true;
        QAbstractButton* last = nullptr;
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(d) && !qobject_cast<QScrollBar*>(b->parentWidget())) last = b;
        QVERIFY(last);
        QTest::mouseClick(last, Qt::LeftButton);
    };
    if (kind == QStringLiteral("failures")) {
        onNextModal<QMessageBox>([look](QMessageBox* question) {
            onNextModal<QMessageBox>([look](QMessageBox* made) {
                QCOMPARE(made->text(), QStringLiteral("初期化しました｡"));
                onNextModal<QDialog>(look);
                QTest::mouseClick(made->button(QMessageBox::Ok), Qt::LeftButton);
            });
            QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
        });
        chooseMenuItem(w, QStringLiteral("ファイル(&F)"), QStringLiteral("新規作成  (&N)"));
    } else {
        onNextModal<QDialog>(look);
    }
    if (kind == QStringLiteral("path")) {
        QString path = dir.path();
        for (int i = 0; i < 12; ++i) path += QStringLiteral("/見積り資料_2026年度_設備概算");
        gui::MainFormTestAccess::setHelpFile(w, path + QStringLiteral("/RaveloLTMe.chm"));
        chooseMenuItem(w, QStringLiteral("ヘルプ(&H)"), QStringLiteral("目次"));
    } else if (kind == QStringLiteral("lines")) {
        // Texts the program's message windows may be given: many lines, and one line that has
        // nowhere to break.
        std::string many;
        for (int i = 1; i <= 80; ++i)
            many += "材料ﾌｧｲﾙの " + std::to_string(i) + " 行目を読めません。\r\n";
        w.ui().ask(many + "続けますか？", Buttons::YesNo, Icon::Question);
    } else if (kind == QStringLiteral("line")) {
        w.ui().showMessage(std::string(900, 'W'));
    }
    QTRY_VERIFY(seen);
}

// Off-screen, the program's one screen is `width` x `height` device pixels (its description is
// written into `folder`, which must outlive the application).
inline void useOneOffscreenScreen(const QTemporaryDir& folder, int width, int height) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QStringLiteral("offscreen")) return;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile f(config);
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": %1,
                  "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(width)
                    .arg(height)
                    .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
}

// Runs the tests of `Test` on one screen of `width` x `height` device pixels scaled by `scale` (as
// text, "2" or "1.5").
template <class Test>
int runOnScreen(int argc, char** argv, const char* scale, int width, int height) {
    QTemporaryDir screens;
    useOneOffscreenScreen(screens, width, height);
    qputenv("QT_SCALE_FACTOR", scale);
    gui::RaveloApplication app(argc, argv);
    Test t;
    return QTest::qExec(&t, argc, argv);
}

// Runs the tests of `Test` on the one small screen scaled by `scale` (as text, "2" or "1.5").
template <class Test>
int runOnSmallScreen(int argc, char** argv, const char* scale) {
    return runOnScreen<Test>(argc, argv, scale, kSmallScreenWidth, kSmallScreenHeight);
}

}  // namespace ravelo::testing
