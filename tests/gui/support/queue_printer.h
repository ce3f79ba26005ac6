/*
 * A QPrinter whose painting and printer settings all go to one engine object of the test's own.
 * QueueEngine keeps the page layout, document name, colour mode and an options list as the program
 * sets them, and answers with a fixed 300 dpi resolution, a fixed queue name and one copy. It
 * counts sheets instead of drawing them. A job runs begin, then newPage for each further sheet,
 * then end, and settings made before begin decide the page metrics the program paints against.
 */
#pragma once
// A printer queue of the test's own, as a queue's driver presents it to the program, with no
// system queue behind it.
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

namespace ravelo::testing {

// A printer queue as its driver presents it to the program: its own default paper and orientation
// (Letter, landscape) and the options the print dialog chose for the next job. Whatever is painted
// on it is counted and dropped: a job for a queue goes to the print service instead.
class QueueEngine : public QPaintEngine, public QPrintEngine {
  public:
    QueueEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // Every page size, rectangle and metric below is derived from this layout. setProperty either
    // replaces it whole or changes one part of it.
    QPageLayout layout{QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                       QMarginsF(12, 12, 12, 12)};
    QStringList options;
    QString docName;  // the title the queue shows the job by
    // The sheets of the current job: begin sets 1 and each newPage adds one, so a job of three
    // pages ends at 3. Neither end nor abort resets it, so a test can still read it after the job.
    int sheets = 0;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::PrinterState state = QPrinter::Idle;

    // Painting.
    bool begin(QPaintDevice*) override {
        state = QPrinter::Active;
        sheets = 1;
        return true;
    }
    bool end() override {
        state = QPrinter::Idle;
        return true;
    }
    // Painter state and every draw call are ignored, so nothing is rendered.
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    Type type() const override { return QPaintEngine::User; }

    // The printer.
    void setProperty(PrintEnginePropertyKey key, const QVariant& v) override {
        // The key is switched on as an int, so that 0xfe00 can be matched beside the named keys.
        // Any key not listed is dropped without a trace.
        switch (static_cast<int>(key)) {
            case PPK_QPageLayout:
                layout = v.value<QPageLayout>();
                break;
            case PPK_QPageSize:
                layout.setPageSize(v.value<QPageSize>());
                break;
            case PPK_Orientation:
                layout.setOrientation(static_cast<QPageLayout::Orientation>(v.toInt()));
                break;
            case PPK_FullPage:
                layout.setMode(v.toBool() ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
                break;
            // The list is kept exactly as given, and property returns it under the same key.
            case 0xfe00:
                options = v.toStringList();
                break;
            case PPK_DocumentName:
                docName = v.toString();
                break;
            case PPK_ColorMode:
                colorMode = static_cast<QPrinter::ColorMode>(v.toInt());
                break;
            default:
                break;
        }
    }
    // Any key not listed gives an invalid QVariant. The rectangles are in pixels at the same 300
    // dpi that PPK_Resolution and metric report.
    QVariant property(PrintEnginePropertyKey key) const override {
        switch (static_cast<int>(key)) {
            case PPK_QPageLayout:
                return QVariant::fromValue(layout);
            case PPK_Orientation:
                return layout.orientation();
            case PPK_FullPage:
                return layout.mode() == QPageLayout::FullPageMode;
            case PPK_Resolution:
                return 300;
            case PPK_PageRect:
                return layout.paintRectPixels(300);
            case PPK_PaperRect:
                return layout.fullRectPixels(300);
            case PPK_PrinterName:
                return QStringLiteral("office-queue");
            case PPK_CopyCount:
            case PPK_NumberOfCopies:
                return 1;
            case 0xfe00:
                return options;
            case PPK_DocumentName:
                return docName;
            case PPK_ColorMode:
                return int(colorMode);
            default:
                return {};
        }
    }
    bool newPage() override {
        ++sheets;
        // A sheet is counted even when no job is active, but the call then reports failure.
        return state == QPrinter::Active;
    }
    bool abort() override {
        state = QPrinter::Aborted;
        return true;
    }
    int metric(QPaintDevice::PaintDeviceMetric m) const override {
        // For Letter landscape (11 x 8.5 in) at 300 dpi, this gives 3300 x 2550 pixels.
        const QRect r = layout.fullRectPixels(300);
        switch (m) {
            case QPaintDevice::PdmWidth:
                return r.width();
            case QPaintDevice::PdmHeight:
                return r.height();
            case QPaintDevice::PdmWidthMM:
                return qRound(layout.fullRect(QPageLayout::Millimeter).width());
            case QPaintDevice::PdmHeightMM:
                return qRound(layout.fullRect(QPageLayout::Millimeter).height());
            case QPaintDevice::PdmDpiX:
            case QPaintDevice::PdmDpiY:
            case QPaintDevice::PdmPhysicalDpiX:
            case QPaintDevice::PdmPhysicalDpiY:
                return 300;
            case QPaintDevice::PdmNumColors:
                return 256;
            case QPaintDevice::PdmDepth:
                return 32;
            case QPaintDevice::PdmDevicePixelRatio:
                return 1;
            case QPaintDevice::PdmDevicePixelRatioScaled:
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            default:
                return 0;
        }
    }
    QPrinter::PrinterState printerState() const override { return state; }
};

class QueuePrinter : public QPrinter {
  public:
    QueuePrinter() : QPrinter(QPrinter::HighResolution) {
        // The engines are set after the output format, so that choosing the format cannot replace
        // them.
        setOutputFormat(QPrinter::PdfFormat);  // no system queue behind it
        setEngines(&engine, &engine);
    }
    // The tests read its fields to see what the program and the print dialog set for a job.
    QueueEngine engine;
};

}  // namespace ravelo::testing
