#pragma once
// The system's font configuration (fontconfig's settings and font caches), loaded on a thread of
// its own from the first step of the program's start: making the application object takes a while
// and needs none of it, and the font list and every text measured need all of it.

namespace ravelo::gui {

// Starts loading it; once per program, later calls do nothing.
void startLoadingFontConfig();
// Returns once it is loaded; at once when the loading was never started.
void waitForFontConfig();

}  // namespace ravelo::gui
