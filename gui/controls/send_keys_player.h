#pragma once
// Playback of key strings inside the program: the queue that the core parses from a key string is
// delivered one event per turn of the event loop to whichever widget has the focus at that moment,
// as if typed. Nothing outside the program receives these keys.
#include <QObject>
#include <cstdint>
#include <string_view>

#include "core/edit/send_keys.h"

class QKeyEvent;

namespace ravelo {

class SendKeysPlayer : public QObject, public KeyPlaybackDriver {
    Q_OBJECT
  public:
    // The one player of the program (one playback at a time).
    static SendKeysPlayer& instance();

    bool playing() const override { return playing_; }
    bool start(TMessageList queue) override;

    // The Qt key event for one record, given the modifiers held at that moment (for tests).
    static QKeyEvent* makeKeyEvent(const KeyEventRecord& r, bool shift, bool ctrl, bool alt);

  private:
    explicit SendKeysPlayer(QObject* parent = nullptr) : QObject(parent) {}
    void scheduleStep();
    void step();

    TMessageList queue_;
    std::size_t index_ = 0;
    bool playing_ = false;
    bool shift_ = false, ctrl_ = false, alt_ = false;
};

// Queues the keys of a key string for the focused control; returns at once with 0 (started),
// 1 (cannot play), 2 (invalid key name or missing closing brace), 3 (other error) or 4 (a
// playback is still running).
std::uint8_t SendKeys(std::string_view keys);

}  // namespace ravelo
