#pragma once
// Qt's own windows (file dialogs, the buttons of message boxes) in Japanese, as the
// rest of the program: Qt's Japanese catalogue where the system has it, the Japanese locale for
// what Qt formats itself, the texts that the catalogue lacks (a few words of the file lists), and
// file dialogs whose lists show Japanese dates in columns
// wide enough for what they hold.
class QApplication;
class QFileDialog;

namespace ravelo::gui {

// Installs all of the above on the application; once, right after it is made.
void installJapaneseQt(QApplication& app);

// The list of a file dialog: dates as "2024/05/01 13:45", the size, type and date columns as wide
// as what they show, the name column the rest, and room enough for a name. Runs by itself for every
// file dialog once installJapaneseQt has run.
void fitFileDialog(QFileDialog& dialog);

}  // namespace ravelo::gui
