#pragma once
// A print job of the program's pages: the paper it asks for, where a PDF file goes and how the job
// ended.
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

// How a job ended: why it failed, in the user's words (empty when nothing says it did), and what
// the user should know of a job that was taken (empty when nothing).
struct JobEnd {
    QString failure;
    QString notice;
};

// How the job just ended on `device`. `begun` and `ended` are what opening and closing the painter
// answered, `sheetsStarted` whether every new sheet could be started. A printer queue is asked for
// its answer to the job and for its state.
JobEnd printJobEnd(QPagedPaintDevice& device, bool begun, bool sheetsStarted, bool ended);

// What the print service said of a job sent to a queue, in plain values: the status of the job's
// request, then the status of a look-up of the queue made after it and the queue's state as that
// look-up gave it. Statuses are the protocol's (below 0x0400 successful; 0x0406 not found,
// 0x0502 service unavailable, 0x0506 not accepting jobs, ...).
struct QueueAnswer {
    int jobStatus = 0;
    int lookupStatus = 0;
    int state = 0;    // 3 idle, 4 printing, 5 stopped; 0 when the look-up gave none
    QString reasons;  // the queue's state reasons, comma separated ("paused", "media-empty", ...)
};
// The service's answer in the user's words for the queue named `queue`.
JobEnd readQueueAnswer(const QString& queue, const QueueAnswer& answer);

}  // namespace ravelo::gui
