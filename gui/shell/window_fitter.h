#pragma once
// Message boxes that fit the screen: a box whose text would make it larger than the available area
// of its screen (a long list, a line that cannot be broken) shows its text in a scroll area
// instead, sized so that the box, its frame included, lies within that area with its buttons whole.
// Any other dialog is made no larger than that area; one that cannot be made so small (the printer
// properties of the print dialog on a scaled screen) shows its contents in a scroll area above its
// buttons.
class QApplication;
class QMessageBox;

namespace ravelo::gui {

// Fits every dialog of the application as above; once, right after it is made.
void installWindowFitter(QApplication& app);

// Fits `box`, shown and sized for its text, to the available area of its screen.
void fitMessageBox(QMessageBox& box);

}  // namespace ravelo::gui
