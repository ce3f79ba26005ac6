#pragma once
// A paint device that keeps every text drawn on it, where it was drawn and how wide it is, in the
// device's coordinates: what a user reads on a widget (rendered with QWidget::render) or a page
// (drawn with a painter), without reading pixels.
#include <QFont>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <QWidget>
#include <memory>
#include <vector>

#include "page_device.h"

namespace ravelo::testing {

struct DrawnText {
    QString text;
    QRectF box;  // from the pen's position: the advance across, ascent and descent up and down
    QFont font;  // as it was drawn in (its pixel size before the device's transform)
};

class TextRecorder : public PageDevice {
  public:
    explicit TextRecorder(QSize size) : PageDevice(size), engine_(std::make_unique<Engine>(this)) {}
    ~TextRecorder() override {
        // A painter still open on the device ends before the engine goes.
        if (paintingActive() && engine_->painter()) engine_->painter()->end();
    }

    QPaintEngine* paintEngine() const override { return engine_.get(); }
    const std::vector<DrawnText>& texts() const { return texts_; }

    // The texts that `w` draws (with its children or without), in its own coordinates.
    static std::vector<DrawnText> of(QWidget* w, bool children = true) {
        TextRecorder r(w->size());
        w->render(&r, QPoint(), QRegion(),
                  children ? QWidget::DrawChildren : QWidget::RenderFlags());
        return r.texts_;
    }

  private:
    class Engine : public QPaintEngine {
      public:
        explicit Engine(TextRecorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& s) override {
            if (s.state() & DirtyTransform) transform_ = s.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& t) override {
            const QRectF box(p.x(), p.y() - t.ascent(), t.width(), t.ascent() + t.descent());
            owner_->texts_.push_back({t.text(), transform_.mapRect(box), t.font()});
        }
        Type type() const override { return User; }

      private:
        TextRecorder* owner_;
        QTransform transform_;
    };

    std::unique_ptr<Engine> engine_;
    std::vector<DrawnText> texts_;
};

}  // namespace ravelo::testing
