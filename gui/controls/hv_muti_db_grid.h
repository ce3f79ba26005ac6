#pragma once
// The data grid whose column titles may have two lines: a title "a;b" is drawn as "a" above "b",
// from the top of the title cell; any other title on one line, centred vertically.
#include "gui/controls/db_grid.h"

namespace ravelo {

class THVMutiDBGrid : public TDBGridEx {
    Q_OBJECT
  public:
    explicit THVMutiDBGrid(QWidget* parent = nullptr);

    // The text drawn in a title cell: the caption, with its first ";" as a line break.
    static QString titleLines(const QString& caption);
};

}  // namespace ravelo
