#pragma once
// A page as the printer lays it out, shown in pixels: a paint device that is not a screen's (as a
// printer or a PDF file is not), each of whose drawings (texts, rules, fills) is drawn at once,
// with the painter's state of the moment, into an image. What a page draws on it is the printed
// page scaled to the image, the picture a preview is to show.
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <memory>

#include "page_device.h"

namespace ravelo::testing {

class PaperImage : public PageDevice {
  public:
    // Draws into `image`, which keeps its device pixel ratio; the device is as large as the image
    // in its own pixels.
    explicit PaperImage(QImage& image)
        : PageDevice(image.deviceIndependentSize().toSize()),
          image_(image),
          engine_(std::make_unique<Engine>(this)) {}
    ~PaperImage() override {
        if (paintingActive() && engine_->painter()) engine_->painter()->end();
    }

    QPaintEngine* paintEngine() const override { return engine_.get(); }

  private:
    class Engine : public QPaintEngine {
      public:
        explicit Engine(PaperImage* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return target_.begin(&owner_->image_); }
        bool end() override { return target_.end(); }
        void updateState(const QPaintEngineState& s) override {
            const DirtyFlags f = s.state();
            if (f & DirtyPen) target_.setPen(s.pen());
            if (f & DirtyBrush) target_.setBrush(s.brush());
            if (f & DirtyBrushOrigin) target_.setBrushOrigin(s.brushOrigin());
            if (f & DirtyFont) target_.setFont(s.font());
            if (f & DirtyBackground) target_.setBackground(s.backgroundBrush());
            if (f & DirtyBackgroundMode) target_.setBackgroundMode(s.backgroundMode());
            if (f & DirtyTransform) target_.setTransform(s.transform());
            if (f & DirtyHints) {
                target_.setRenderHints(target_.renderHints(), false);
                target_.setRenderHints(s.renderHints(), true);
            }
            if (f & DirtyOpacity) target_.setOpacity(s.opacity());
            if (f & DirtyClipEnabled) target_.setClipping(s.isClipEnabled());
            if (f & DirtyClipPath) target_.setClipPath(s.clipPath(), s.clipOperation());
            if (f & DirtyClipRegion) target_.setClipRegion(s.clipRegion(), s.clipOperation());
        }
        void drawRects(const QRectF* rects, int n) override { target_.drawRects(rects, n); }
        void drawLines(const QLineF* lines, int n) override { target_.drawLines(lines, n); }
        void drawPath(const QPainterPath& path) override { target_.drawPath(path); }
        void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override {
            if (mode == PolylineMode)
                target_.drawPolyline(points, n);
            else
                target_.drawPolygon(points, n,
                                    mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        }
        void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
            target_.drawPixmap(r, pm, sr);
        }
        void drawImage(const QRectF& r, const QImage& img, const QRectF& sr,
                       Qt::ImageConversionFlags flags) override {
            target_.drawImage(r, img, sr, flags);
        }
        void drawTextItem(const QPointF& p, const QTextItem& t) override {
            target_.setFont(t.font());
            target_.drawText(p, t.text());
        }
        Type type() const override { return User; }

      private:
        PaperImage* owner_;
        QPainter target_;
    };

    QImage& image_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace ravelo::testing
