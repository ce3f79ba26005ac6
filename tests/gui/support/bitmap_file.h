#pragma once
// A bitmap file of any size made quickly: a 24-bit BMP header of w x h black pixels, with
// `pixelBytes` bytes of pixels after it (-1: all of them). The pixels are not written: the file is
// only made that long.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace ravelo::testing {

inline bool writeBmpHeader(const QString& path, int w, int h, qint64 pixelBytes = -1) {
    const qint64 stride = (qint64(w) * 24 + 31) / 32 * 4;
    const qint64 pixels = pixelBytes < 0 ? stride * h : pixelBytes;
    QByteArray head(54, '\0');
    auto put = [&head](int at, quint32 v, int n) {
        for (int i = 0; i < n; ++i) head[at + i] = char((v >> (8 * i)) & 0xff);
    };
    head[0] = 'B';
    head[1] = 'M';
    put(2, quint32(54 + pixels), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, quint32(w), 4);
    put(22, quint32(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, quint32(stride * h), 4);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(head) == head.size() && f.resize(54 + pixels);
}

}  // namespace ravelo::testing
