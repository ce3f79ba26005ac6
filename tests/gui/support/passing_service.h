#pragma once
// A print service that passes every call on to another one (the system's, as the program uses
// it): a test's own service overrides only the calls it watches or steers.
#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <thread>
#include <utility>

#include "gui/output/print_job.h"

namespace ravelo::testing {

class PassingService : public gui::PrintService {
  public:
    explicit PassingService(gui::PrintService& to) : to_(to) {}
    gui::QueueAnswer submit(const QString& queue, const QString& title,
                            const QList<std::pair<QByteArray, QByteArray>>& options,
                            const QByteArray& document) override {
        return to_.submit(queue, title, options, document);
    }
    gui::QueueAnswer sendJob(const QString& queue, const QString& title,
                             const QList<std::pair<QByteArray, QByteArray>>& options,
                             const QByteArray& document, const gui::JobWatch& watch) override {
        return to_.sendJob(queue, title, options, document, watch);
    }
    gui::ServiceReach ask(std::chrono::milliseconds limit) override { return to_.ask(limit); }
    gui::QueueList listQueues(std::chrono::milliseconds limit) override {
        return to_.listQueues(limit);
    }
    gui::QueueDetails queueDetails(const QString& queue, std::chrono::milliseconds limit) override {
        return to_.queueDetails(queue, limit);
    }
    void keepWindowOff(bool off) override { to_.keepWindowOff(off); }

  protected:
    gui::PrintService& to_;
};

// Whether the print service lists `queue`, asked on a thread of its own (the window's thread is
// kept off the service).
inline bool serviceListsQueue(const QString& queue) {
    bool listed = false;
    std::thread([&listed, &queue] {
        for (const gui::QueueEntry& e :
             gui::printService().listQueues(std::chrono::milliseconds(3000)).queues)
            if (e.name == queue) listed = true;
    }).join();
    return listed;
}

}  // namespace ravelo::testing
