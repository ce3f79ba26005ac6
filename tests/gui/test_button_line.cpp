// The owner-drawn button and the separator line.
#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QtTest>

#include "gui/controls/button_ex.h"
#include "gui/controls/line.h"
#include "gui/controls/metafile_ex.h"
#include "support/shots.h"

using namespace ravelo;

// Tests the owner-drawn button, the separator line and the metafile wrapper; each slot builds its
// own widgets, so no state carries over between slots.
class TestButtonLine : public QObject {
    Q_OBJECT

  private slots:
    // A modal result sets the caption from the result. A result with no caption of its own keeps
    // the last caption while still being stored, so after 7, then 0, then 9, the caption set by 7
    // stays and ModalResult reads 9.
    void modalResultSetsTheCaption() {
        TButtonEx b;
        b.setText("x");
        b.setModalResult(2);
        QCOMPARE(b.text(), QString::fromUtf8("ｷｬﾝｾﾙ"));
        b.setModalResult(7);
        QCOMPARE(b.text(), QString::fromUtf8("いいえ(&N)"));
        b.setModalResult(0);
        b.setModalResult(9);
        QCOMPARE(b.text(), QString::fromUtf8("いいえ(&N)"));
        QCOMPARE(b.ModalResult(), 9);
        // A form being loaded keeps its stored caption.
        TButtonEx loaded;
        // While loading is on, setModalResult keeps the caption that was set before it, and
        // turning loading off afterwards does not rewrite that caption.
        loaded.setLoading(true);
        loaded.setText("stored");
        loaded.setModalResult(1);
        loaded.setLoading(false);
        QCOMPARE(loaded.text(), QString("stored"));
        QCOMPARE(loaded.ModalResult(), 1);
    }

    // Clicking a button with a nonzero modal result ends its parent dialog with that result:
    // result() reads 6 and the dialog is hidden.
    void clickClosesTheDialogWithItsResult() {
        QDialog dlg;
        auto* b = new TButtonEx(&dlg);
        b->setModalResult(6);
        dlg.show();
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(dlg.result(), 6);
        QVERIFY(!dlg.isVisible());
    }

    void ownerDrawHandsTheInnerRectangle() {
        QWidget form;
        auto* b = new TButtonEx(&form);
        // Expects a 56 by 35 button to hand the handler its inner rectangle, 4 pixels in on each
        // side: 48 by 27 at (4,4).
        b->setGeometry(10, 10, 56, 35);
        b->setText("内訳\r\n生成");
        QFont f("IPAGothic");
        f.setPixelSize(12);
        f.setBold(true);
        b->setFont(f);
        b->setSytle(TButtonExStyle::bsOwnerDrawWithFrame);
        QRect seen;
        TOwnerDrawState seenState;
        // Records the rectangle and state of each paint, so the checks below read what the latest
        // paint passed in.
        b->onDrawButton = [&](TButtonEx* c, QPainter& p, const QRect& r, TOwnerDrawState st) {
            seen = r;
            seenState = st;
            p.fillRect(r, QColor(154, 235, 105));
            p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, c->captionText());
        };
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The grab also paints the button, so the handler has run before `seen` is compared.
        ravelo::test::saveShot(b->grab(), QStringLiteral("button_ex.png"));
        QCOMPARE(seen, QRect(4, 4, 48, 27));
        QVERIFY(!seenState.selected);
        b->setFocus();
        b->setDown(true);
        // Repaints so the handler runs again with the pressed and focused state.
        b->grab();
        QCOMPARE(seen, QRect(5, 5, 47, 26));  // pressed: moved a pixel right and down
        QVERIFY(seenState.selected && seenState.focused);
        // The "\r\n" in the caption comes back from captionText as "\n".
        QCOMPARE(b->captionText(), QString::fromUtf8("内訳\n生成"));
    }

    void lineEndPointsAndBounds() {
        QWidget form;
        form.resize(400, 100);
        auto* line = new TLine(&form);
        QCOMPARE(line->size(), QSize(50, 50));
        // Right and bottom ends are left plus width and top plus height: (10,20,200,1) gives
        // (10,20) and (210,21).
        line->setBounds(10, 20, 200, 1);
        line->setPen(QPen(Qt::gray, 2));
        QCOMPARE(line->X1(), 10);
        QCOMPARE(line->Y1(), 20);
        QCOMPARE(line->X2(), 210);
        QCOMPARE(line->Y2(), 21);
        QCOMPARE(line->segment(), (LineSegment{1, 1, 199, 0}));
        // Moving X2 left of X1 makes it start at the right and moves the left edge.
        line->setX2(4);
        QCOMPARE(line->StartPos(), LineStart::RightTop);
        QCOMPARE(line->geometry(), QRect(4, 20, 6, 1));
        QCOMPARE(line->X1(), 10);
        QCOMPARE(line->X2(), 4);
        // Moving the control carries the end points along.
        line->move(104, 30);
        QCOMPARE(line->X1(), 110);
        QCOMPARE(line->X2(), 104);
        QCOMPARE(line->Y1(), 30);
        // A new start corner only repaints until the bounds change.
        line->setStartPos(LineStart::LeftTop);
        QCOMPARE(line->X1(), 110);
        line->setBounds(104, 30, 6, 1);
        QCOMPARE(line->X1(), 104);
    }

    void metafileDrawingRestoresTheClip() {
        // Registers two formats with wmf first; unregisterFormats at the end empties the list
        // again.
        TMetafileEx::registerFormats();
        QCOMPARE(TMetafileEx::registeredFormats().size(), 2);
        QCOMPARE(TMetafileEx::registeredFormats().first().first, QString("wmf"));
        TMetafileEx mf;
        QVERIFY(!mf.loadFromData("not a picture"));
        QImage img(20, 20, QImage::Format_RGB32);
        QPainter p(&img);
        p.setClipRect(0, 0, 5, 5);
        bool clippedInside = true;
        // The renderer notes whether the painter is clipped while it runs, then throws.
        mf.renderer = [&](QPainter& q, const QRect&, const QByteArray&) {
            clippedInside = q.hasClipping();
            throw std::runtime_error("broken record");
        };
        // draw lifts the 5 by 5 clip for the renderer, lets the exception reach the caller and
        // still puts the clip back.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, mf.draw(p, QRect(0, 0, 20, 20)));
        QVERIFY(!clippedInside);
        QVERIFY(p.hasClipping());
        QCOMPARE(p.clipBoundingRect(), QRectF(0, 0, 5, 5));
        TMetafileEx::unregisterFormats();
        QVERIFY(TMetafileEx::registeredFormats().isEmpty());
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot.
QTEST_MAIN(TestButtonLine)
#include "test_button_line.moc"
