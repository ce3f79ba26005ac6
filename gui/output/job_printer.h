#pragma once
// The program's printer: it keeps what the print dialog chose for a job (a printer queue by its
// name, or a PDF file; the copies, collation, sides, colour mode, the document's name and the
// options for the queue) and the page, A4 portrait, and asks nothing of the print service. A job
// drawn for it is made as a PDF document and goes to the file or to the queue (page_renderer).
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QVariant>
#include <map>

namespace ravelo::gui {

// The settings of a job, as a printer's engine keeps them; nothing is painted on it (a job is made
// as a PDF document instead: page_renderer).
class JobSettingsEngine : public QPaintEngine, public QPrintEngine {
  public:
    JobSettingsEngine();

    // Painting: nothing is drawn here.
    bool begin(QPaintDevice*) override;
    bool end() override;
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }

    // The printer.
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override;
    QVariant property(PrintEnginePropertyKey key) const override;
    bool newPage() override { return false; }
    bool abort() override { return true; }
    int metric(QPaintDevice::PaintDeviceMetric m) const override;
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }

  private:
    QPageLayout layout_;
    std::map<int, QVariant> values_;
};

class JobPrinter : public QPrinter {
  public:
    JobPrinter();
    ~JobPrinter() override;
    JobPrinter(const JobPrinter&) = delete;
    JobPrinter& operator=(const JobPrinter&) = delete;

  private:
    JobSettingsEngine engine_;
};

// Points `printer` at the printer queue `queue`: its output file is taken off.
void setQueueOf(QPrinter& printer, const QString& queue);
// Points `printer` at the PDF file `file`.
void setFileOf(QPrinter& printer, const QString& file);

}  // namespace ravelo::gui
