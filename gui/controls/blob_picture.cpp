#include "gui/controls/blob_picture.h"

namespace ravelo {

QImage pictureOf(const Value& v) {
    if (!v.isBlob()) return {};
    const Value::Blob b = v.toBlob();
    QImage img;
    img.loadFromData(b.data(), static_cast<int>(b.size()), "BMP");
    return img;
}

}  // namespace ravelo
