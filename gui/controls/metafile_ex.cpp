/*
 * Loads metafile bytes only after their header reads as a metafile. Draws them through an optional
 * renderer callback, with the painter's clip lifted for the call. Keeps a static list of picture
 * formats alongside.
 */
#include "gui/controls/metafile_ex.h"

#include <QFile>
#include <QPainter>

namespace ravelo {

namespace {
QList<QPair<QString, QString>>& formats() {
    // A function-local static, built on its first use.
    static QList<QPair<QString, QString>> list;
    return list;
}
}  // namespace

bool TMetafileEx::loadFromData(const QByteArray& bytes) {
    const auto h = readMetafileHeader(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // On a failed header read, header_ and data_ keep what they held.
    if (!h) return false;
    header_ = *h;
    data_ = bytes;
    return true;
}

bool TMetafileEx::loadFromFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return loadFromData(f.readAll());
}

void TMetafileEx::draw(QPainter& p, const QRect& rect) const {
    // Without a clip there is nothing to restore, so the renderer runs directly.
    if (!p.hasClipping()) {
        if (renderer) renderer(p, rect, data_);
        return;
    }
    const QRegion clip = p.clipRegion();
    p.setClipping(false);
    try {
        if (renderer) renderer(p, rect, data_);
    } catch (...) {
        p.setClipRegion(clip);
        throw;
    }
    p.setClipRegion(clip);
}

void TMetafileEx::registerFormats() {
    // Clearing first means a second registration does not list each pair twice.
    unregisterFormats();
    formats() << qMakePair(QStringLiteral("wmf"), QStringLiteral("Windows Metafile"))
              << qMakePair(QStringLiteral("emf"), QStringLiteral("Enhanced Metafile"));
}

void TMetafileEx::unregisterFormats() {
    formats().clear();
}

QList<QPair<QString, QString>> TMetafileEx::registeredFormats() {
    return formats();
}

}  // namespace ravelo
