#pragma once
// The text of a field as the user reads it: a number field's value or a line edit's text.
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include "gui/controls/sa_num_edit.h"

namespace ravelo::testing {

inline QString textOf(const QWidget* w) {
    if (const auto* n = qobject_cast<const TSaNumEdit*>(w)) return n->Text();
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    return {};
}

}  // namespace ravelo::testing
