#pragma once
// A paint device of 96 pixels per inch and a size of its own, as a page or a widget is laid out:
// the base of the test devices that see what is drawn on it.
#include <QPaintDevice>
#include <QSize>

namespace ravelo::testing {

class PageDevice : public QPaintDevice {
  public:
    explicit PageDevice(QSize size) : size_(size) {}

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(m);
        }
    }

  private:
    QSize size_;
};

}  // namespace ravelo::testing
