#pragma once
// The picture a table keeps in a binary field: a bitmap, or nothing for any other value.
#include <QImage>

#include "core/tables/table.h"

namespace ravelo {

// The bitmap held by a binary value; a null image for a value that is not binary or not a bitmap.
QImage pictureOf(const Value& v);

}  // namespace ravelo
