#include "gui/output/job_printer.h"

#include <QPageSize>

namespace ravelo::gui {

namespace {

// The resolution a job is laid out at (as Qt's PDF output has it at high resolution).
constexpr int kDpi = 1200;

}  // namespace

JobSettingsEngine::JobSettingsEngine()
    : QPaintEngine(QPaintEngine::AllFeatures),
      layout_(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()) {
    values_[PPK_CopyCount] = 1;
    values_[PPK_CollateCopies] = true;
    values_[PPK_Duplex] = int(QPrinter::DuplexNone);
    values_[PPK_ColorMode] = int(QPrinter::Color);
}

bool JobSettingsEngine::begin(QPaintDevice*) {
    return false;  // a job is made as a PDF document, never painted here
}

bool JobSettingsEngine::end() {
    return true;
}

void JobSettingsEngine::setProperty(PrintEnginePropertyKey key, const QVariant& value) {
    switch (key) {
        case PPK_QPageLayout: {
            const QPageLayout l = value.value<QPageLayout>();
            if (l.isValid()) layout_ = l;
            break;
        }
        case PPK_QPageSize:
            layout_.setPageSize(value.value<QPageSize>());
            break;
        case PPK_QPageMargins: {
            const auto [margins, unit] = value.value<QPair<QMarginsF, QPageLayout::Unit>>();
            layout_.setUnits(unit);
            layout_.setMargins(margins);
            break;
        }
        case PPK_Orientation:
            layout_.setOrientation(static_cast<QPageLayout::Orientation>(value.toInt()));
            break;
        case PPK_FullPage:
            layout_.setMode(value.toBool() ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
            break;
        case PPK_CopyCount:
        case PPK_NumberOfCopies:
            values_[PPK_CopyCount] = std::max(1, value.toInt());
            break;
        default:
            values_[key] = value;
            break;
    }
}

QVariant JobSettingsEngine::property(PrintEnginePropertyKey key) const {
    switch (key) {
        case PPK_QPageLayout:
            return QVariant::fromValue(layout_);
        case PPK_QPageSize:
            return QVariant::fromValue(layout_.pageSize());
        case PPK_QPageMargins:
            return QVariant::fromValue(
                QPair<QMarginsF, QPageLayout::Unit>(layout_.margins(), layout_.units()));
        case PPK_Orientation:
            return layout_.orientation();
        case PPK_FullPage:
            return layout_.mode() == QPageLayout::FullPageMode;
        case PPK_Resolution:
            return kDpi;
        case PPK_SupportedResolutions:
            return QList<QVariant>{kDpi};
        case PPK_PageRect:
            return layout_.paintRectPixels(kDpi);
        case PPK_PaperRect:
            return layout_.fullRectPixels(kDpi);
        case PPK_NumberOfCopies:
            return 1;  // the copies are the queue's to make
        case PPK_SupportsMultipleCopies:
            return true;
        case PPK_OutputFileName:
        case PPK_PrinterName:
        case PPK_DocumentName:
        case PPK_Creator: {
            const auto it = values_.find(key);
            return it == values_.end() ? QString() : it->second.toString();
        }
        default: {
            const auto it = values_.find(key);
            return it == values_.end() ? QVariant() : it->second;
        }
    }
}

int JobSettingsEngine::metric(QPaintDevice::PaintDeviceMetric m) const {
    const QRect r = layout_.paintRectPixels(kDpi);
    switch (m) {
        case QPaintDevice::PdmWidth:
            return r.width();
        case QPaintDevice::PdmHeight:
            return r.height();
        case QPaintDevice::PdmWidthMM:
            return qRound(layout_.paintRect(QPageLayout::Millimeter).width());
        case QPaintDevice::PdmHeightMM:
            return qRound(layout_.paintRect(QPageLayout::Millimeter).height());
        case QPaintDevice::PdmDpiX:
        case QPaintDevice::PdmDpiY:
        case QPaintDevice::PdmPhysicalDpiX:
        case QPaintDevice::PdmPhysicalDpiY:
            return kDpi;
        case QPaintDevice::PdmNumColors:
            return INT_MAX;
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

JobPrinter::JobPrinter() : QPrinter(QPrinter::HighResolution) {
    // A printer of Qt's that writes PDF asks nothing of the print service; its engines are then
    // put aside for the settings' own.
    setOutputFormat(QPrinter::PdfFormat);
    setEngines(&engine_, &engine_);
    setPageSize(QPageSize(QPageSize::A4));
    setPageOrientation(QPageLayout::Portrait);
}

JobPrinter::~JobPrinter() = default;

void setQueueOf(QPrinter& printer, const QString& queue) {
    printer.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, QString());
    printer.printEngine()->setProperty(QPrintEngine::PPK_PrinterName, queue);
}

void setFileOf(QPrinter& printer, const QString& file) {
    printer.printEngine()->setProperty(QPrintEngine::PPK_PrinterName, QString());
    printer.setOutputFileName(file);
}

}  // namespace ravelo::gui
