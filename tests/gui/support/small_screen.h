#pragma once
// The previews and a file dialog on a small screen scaled as a high-density one is: a single 1280 x
// 1024 screen, with the scale factor of the test program that includes this (640 x 512 to the
// program at 2, 853.3 x 682.7 at 1.5). A preview, maximised and as it is when not, lies within the
// screen to its last device pixel, and every button of its toolbar stands whole on it, in its
// order.
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/output/breakdown_preview.h"
#include "gui/output/outline_preview.h"
#include "gui/pages/materials_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "program_support.h"
#include "steps_support.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::testing {

inline constexpr int kSmallScreenWidth = 1280, kSmallScreenHeight = 1024;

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
    QScreen* screen = QGuiApplication::primaryScreen();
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
    const QRect area = screen->availableGeometry();
    QVERIFY2(area.contains(frame) && (frame.right() + 1) * scale <= kSmallScreenWidth &&
                 (frame.bottom() + 1) * scale <= kSmallScreenHeight,
             qPrintable(QStringLiteral("%1,%2 %3 x %4")
                            .arg(frame.left())
                            .arg(frame.top())
                            .arg(frame.width())
                            .arg(frame.height())));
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

// Runs the tests of `Test` on the one small screen scaled by `scale` (as text, "2" or "1.5").
template <class Test>
int runOnSmallScreen(int argc, char** argv, const char* scale) {
    QTemporaryDir screens;
    useOneOffscreenScreen(screens, kSmallScreenWidth, kSmallScreenHeight);
    qputenv("QT_SCALE_FACTOR", scale);
    gui::RaveloApplication app(argc, argv);
    Test t;
    return QTest::qExec(&t, argc, argv);
}

}  // namespace ravelo::testing
