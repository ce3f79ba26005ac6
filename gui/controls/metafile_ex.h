#pragma once
// The picture class of Windows metafile pictures (".wmf", ".emf"). It recognises the file and
// its size; drawing takes the painter's clip away for the call and always puts it back.
//
// The metafile records themselves are not rendered: there is no metafile renderer on this
// platform, and no picture of the program is a metafile.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <functional>

#include "core/edit/metafile_header.h"

class QPainter;
class QRect;

namespace ravelo {

class TMetafileEx {
  public:
    TMetafileEx() = default;

    // False (and the picture left as it was) when the data is not a metafile.
    bool loadFromData(const QByteArray& bytes);
    bool loadFromFile(const QString& path);
    bool isEmpty() const { return data_.isEmpty(); }
    bool enhanced() const { return header_.kind == MetafileKind::Enhanced; }
    // The picture size in 0.01 mm.
    QSize sizeHiMetric() const { return {header_.widthHiMetric, header_.heightHiMetric}; }
    const QByteArray& data() const { return data_; }

    // Draws into rect. The painter's clip is removed for the drawing and restored afterwards,
    // also when the drawing throws.
    void draw(QPainter& p, const QRect& rect) const;

    // The drawing of the records (none is built in); replaceable where a renderer exists.
    std::function<void(QPainter&, const QRect&, const QByteArray&)> renderer;

    // The picture formats: extension and description; registered from program start to end.
    static void registerFormats();
    static void unregisterFormats();
    static QList<QPair<QString, QString>> registeredFormats();

  private:
    QByteArray data_;
    MetafileHeader header_;
};

}  // namespace ravelo
