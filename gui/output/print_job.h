#pragma once
// A print job of the program's pages: the paper it asks for and how it ended.
//
// Every job is laid out on A4 portrait sheets. The paper and the orientation are set on the device
// and, for a printer queue, also sent with the job itself, so that a queue whose own defaults are
// another paper or landscape neither turns nor rescales the pages.
#include <QString>

class QPagedPaintDevice;

namespace ravelo::gui {

// Sets A4, portrait and the whole sheet as the page on `device`; for a printer also sends portrait
// with the job's options.
void requestA4Portrait(QPagedPaintDevice& device);

// Why the job just ended on `device` failed, in the user's words; empty when nothing says it did.
// `begun` and `ended` are what opening and closing the painter answered, `sheetsStarted` whether
// every new sheet could be started. A printer queue that refused the job is asked for its answer.
QString printJobFailure(QPagedPaintDevice& device, bool begun, bool sheetsStarted, bool ended);

}  // namespace ravelo::gui
