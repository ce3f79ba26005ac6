#include "gui/controls/blob_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace ravelo {

namespace {

// The bitmap reader refuses pictures of more pixels than this, whatever memory there is.
constexpr std::int64_t kLargestBitmapPixels = std::int64_t(16384) * 16384;

std::uint32_t le32(const uchar* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const uchar* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The reader's allocation limit is shared by every image reader of the program: it is raised
// for one read and put back after it.
class AllocationLimit {
  public:
    explicit AllocationLimit(int megabytes) : old_(QImageReader::allocationLimit()) {
        if (old_ != 0 && megabytes > old_) QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(old_); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

  private:
    int old_;
};

}  // namespace

BitmapRead readBitmap(const uchar* data, qsizetype size) {
    BitmapRead r;
    // The file header ("BM", size, offset of the pixels) and the size of the picture header.
    if (!data || size < 18 || data[0] != 'B' || data[1] != 'M') {
        r.problem = BitmapProblem::NotBitmap;
        return r;
    }
    const std::uint32_t pixelsAt = le32(data + 10);
    const std::uint32_t headerSize = le32(data + 14);
    std::int64_t width = 0, height = 0;
    int bitCount = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12 && size >= 26) {
        width = le16(data + 18);
        height = le16(data + 20);
        bitCount = le16(data + 24);
    } else if (headerSize >= 40 && headerSize <= 124 && size >= 14 + qsizetype(headerSize)) {
        width = static_cast<std::int32_t>(le32(data + 18));
        height = std::abs(std::int64_t(static_cast<std::int32_t>(le32(data + 22))));
        bitCount = le16(data + 28);
        compression = le32(data + 30);
    } else {
        r.problem = BitmapProblem::Damaged;
        return r;
    }
    const bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                            bitCount == 24 || bitCount == 32;
    if (width <= 0 || height <= 0 || !knownDepth) {
        r.problem = BitmapProblem::Damaged;
        return r;
    }
    if (width <= std::numeric_limits<int>::max() && height <= std::numeric_limits<int>::max())
        r.size = QSize(static_cast<int>(width), static_cast<int>(height));
    const std::int64_t pixels = width * height;
    if (pixels > kLargestBitmapPixels) {
        r.problem = BitmapProblem::TooLarge;
        return r;
    }
    // Uncompressed pixels: the file must hold every row.
    if (compression == 0 || compression == 3 || compression == 6) {
        const std::int64_t stride = (width * bitCount + 31) / 32 * 4;
        if (std::int64_t(pixelsAt) + stride * height > std::int64_t(size)) {
            r.problem = BitmapProblem::Damaged;
            return r;
        }
    }

    // At most four bytes a pixel once read, and a megabyte to spare.
    const std::int64_t megabytes = (pixels * 4 + (1 << 20) - 1) / (1 << 20) + 1;
    {
        const AllocationLimit limit(static_cast<int>(megabytes));
        QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), size);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "BMP");
        r.image = reader.read();
    }
    if (!r.image.isNull()) return r;
    // Not read although the header is sound: either the memory for it is not there, or the
    // pixels are damaged.
    const QImage probe(r.size, QImage::Format_ARGB32);
    r.problem = probe.isNull() ? BitmapProblem::TooLarge : BitmapProblem::Damaged;
    return r;
}

QString bitmapProblemText(const BitmapRead& r) {
    switch (r.problem) {
        case BitmapProblem::None:
            return {};
        case BitmapProblem::NotBitmap:
            return QStringLiteral("BMP 形式の画像ﾌｧｲﾙではありません｡");
        case BitmapProblem::Damaged:
            return QStringLiteral("ﾌｧｲﾙが壊れているか､途中で切れています｡");
        case BitmapProblem::TooLarge:
            if (r.size.isValid())
                return QStringLiteral("画像が大きすぎて読み込めません (%1×%2 ﾋﾟｸｾﾙ)｡")
                    .arg(r.size.width())
                    .arg(r.size.height());
            return QStringLiteral("画像が大きすぎて読み込めません｡");
    }
    return {};
}

QImage pictureOf(const Value& v) {
    if (!v.isBlob()) return {};
    const std::span<const std::uint8_t> b = v.blobBytes();
    return readBitmap(b.data(), static_cast<qsizetype>(b.size())).image;
}

QImage fitWithin(const QImage& picture, int box) {
    if (picture.isNull() || (picture.width() <= box && picture.height() <= box)) return picture;
    // A large picture is first sampled down to twice the size wanted, then smoothed: the smoothing
    // of every pixel of a picture of 36 million takes seconds, and a sampled one looks the same.
    QImage img = picture;
    if (img.width() > 4 * box || img.height() > 4 * box)
        img = img.scaled(2 * box, 2 * box, Qt::KeepAspectRatio, Qt::FastTransformation);
    return img.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace ravelo
