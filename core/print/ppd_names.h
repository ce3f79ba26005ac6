#pragma once
// The Japanese names the program gives to what PPD files commonly offer: the standard groups,
// options and choices (General, InstallableOptions; every option keyword of the PPD format, such
// as InputSlot, MediaType, Resolution, OutputBin, OutputOrder, Smoothing, MediaColor, MediaWeight,
// StapleLocation, Jog, Fold and InstalledMemory, and the print system's ColorModel and
// cupsPrintQuality; their standard choices, and True / False, On / Off, None, EndOfPage /
// EndOfSet / EndOfJob).
#include "core/print/ppd_options.h"

namespace ravelo::print {

// Names each group, option and choice of `ppd` that the program knows by its Japanese name, unless
// the file's own text for it is written in Japanese. What the program does not know keeps the
// file's text.
void nameInJapanese(PpdOptions& ppd);

}  // namespace ravelo::print
