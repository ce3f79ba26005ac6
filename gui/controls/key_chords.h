#pragma once
// Key chords type nothing: a key pressed with Alt, Ctrl or Meta reaches every field of the program
// (grid cells and their editors, line edits, number edits, combo boxes, spin boxes) without the
// text its letter would type. Alt with a letter thus reaches the window's mnemonic (a button's
// underlined letter) or does nothing; the editing chords (Ctrl+C, Ctrl+V, Ctrl+Z, Ctrl+A, ...) and
// the chords of lists (Alt+Down) work by their keys as before.
class QApplication;

namespace ravelo {

// Takes the text off every key chord the application delivers; once, at its start.
void installKeyChordGuard(QApplication& app);

}  // namespace ravelo
