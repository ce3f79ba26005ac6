#pragma once
// A press of a mouse button anywhere outside a field that holds the keyboard ends the edit under
// way in it, as leaving the field does: a click on the empty area of a page, a label or a frame,
// which take no focus, leaves no value shown that its page has not taken.
#include <QWidget>
#include <functional>

namespace ravelo {

// Runs `finish` at every press of a mouse button outside `area` (by default `field`; its own menus
// and lists count as inside) while `field` has the focus, before the press does anything else.
void finishOnClickElsewhere(QWidget* field, std::function<void()> finish, QWidget* area = nullptr);

}  // namespace ravelo
