#pragma once
// Keystroke playback: a key string such as "{TAB}", "^a" or "~{TAB}" becomes a queue of key-down
// and key-up events that the GUI then delivers, one at a time through its event loop, to whatever
// control has the focus at that moment.
//
// Key string: "@" Alt, "^" Ctrl and "~" Shift apply to the next key; "{NAME}" is a named key
// (at most 7 characters, any case); any other character is the key that types it.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ravelo {

// Virtual-key codes of the keys the key strings reach.
namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27;
constexpr int Space = 32, Prior = 33, Next = 34, End = 35, Home = 36;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Snapshot = 44, Insert = 45, Delete = 46;
constexpr int F1 = 112, F12 = 123;
// Punctuation keys of the US layout.
constexpr int Oem1 = 0xBA, OemPlus = 0xBB, OemComma = 0xBC, OemMinus = 0xBD, OemPeriod = 0xBE;
constexpr int Oem2 = 0xBF, Oem3 = 0xC0, Oem4 = 0xDB, Oem5 = 0xDC, Oem6 = 0xDD, Oem7 = 0xDE;
}  // namespace vk

struct KeyEventRecord {
    enum class Message { KeyDown, KeyUp, SysKeyDown, SysKeyUp };
    Message message = Message::KeyDown;
    int virtualKey = 0;
    int scanCode = 0;
    std::uint32_t time = 0;  // milliseconds of a steady clock when queued

    bool down() const { return message == Message::KeyDown || message == Message::SysKeyDown; }
    bool operator==(const KeyEventRecord& o) const {  // the time is not compared
        return message == o.message && virtualKey == o.virtualKey && scanCode == o.scanCode;
    }
};

using TMessageList = std::vector<KeyEventRecord>;

// The key-name table: name (upper case) and virtual key; 0 when the name is unknown.
int keyNameToVirtualKey(std::string_view upperName);
// The key that types an ASCII character, and whether it needs Shift (US layout); false when no
// key produces the character.
bool keyScan(char32_t ch, int& virtualKey, bool& shift);
// The keyboard scan code of a virtual key (0 when it has none).
int virtualKeyToScanCode(int virtualKey);

class ESendKeyError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
class ESKSetHookError : public ESendKeyError {
  public:
    ESKSetHookError() : ESendKeyError("Couldn't set hook") {}
};
class ESKInvalidToken : public ESendKeyError {
  public:
    using ESendKeyError::ESendKeyError;
};
class ESKAlreadyPlaying : public ESendKeyError {
  public:
    ESKAlreadyPlaying() : ESendKeyError("") {}
};

// Parses a key string into its events. Throws ESKInvalidToken ("Invalid token", "No closing
// brace") for a bad key name and ESendKeyError for any other fault (a character no key produces,
// a "{" without "}" before the end).
TMessageList parseKeyString(std::string_view keys);

// Result codes of SendKeys.
enum class SendKeysResult : std::uint8_t {
    Ok = 0,              // queued; playback has started
    SetHookError = 1,    // playback could not be started
    InvalidToken = 2,    // bad key name or missing closing brace
    OtherError = 3,      // empty queue, unknown character, unterminated brace
    AlreadyPlaying = 4,  // a playback is still running
};

// What delivers the queue: the GUI posts the events into its own event loop.
class KeyPlaybackDriver {
  public:
    virtual ~KeyPlaybackDriver() = default;
    virtual bool playing() const = 0;
    // Takes the queue and starts delivering it; false when playback cannot start.
    virtual bool start(TMessageList queue) = 0;
};

// Parses, then hands the queue to the driver. No exception leaves it. `message` (when given)
// receives the error text of codes 1 and 2.
SendKeysResult SendKeys(std::string_view keys, KeyPlaybackDriver& driver,
                        std::string* message = nullptr);

}  // namespace ravelo
