#pragma once
// The picture a table keeps in a binary field: a bitmap, or nothing for any other value.
#include <QImage>
#include <QString>

#include "core/tables/table.h"

namespace ravelo {

// Why bitmap bytes gave no picture.
enum class BitmapProblem { None, NotBitmap, Damaged, TooLarge };

struct BitmapRead {
    QImage image;  // null unless the bytes were read
    BitmapProblem problem = BitmapProblem::None;
    QSize size;  // the picture's size as its header gives it, when it has one
};

// Reads a BMP held in memory. Any bitmap that fits in memory is read, whatever its size or
// colours: the image reader is allowed as much memory as the picture needs. A file shorter than
// its pixels, or whose header does not add up, is damaged.
BitmapRead readBitmap(const uchar* data, qsizetype size);

// The reason, in the user's words, why a bitmap could not be read.
QString bitmapProblemText(const BitmapRead& r);

// The bitmap held by a binary value; a null image for a value that is not binary or not a bitmap.
QImage pictureOf(const Value& v);

// `picture` made no larger than `box` x `box`, its aspect kept; a picture that fits as it is.
QImage fitWithin(const QImage& picture, int box);

}  // namespace ravelo
