/*
 * Turns a key string into a list of key events and hands it to a playback driver. SendKeys refuses
 * while the driver is playing, then runs parseKeyString, which feeds the string through a Parser;
 * it maps the exceptions thrown on the way to result codes. The Parser keeps three one-shot
 * modifier flags set by "@", "^" and "~". Each plain character goes through keyScan and each
 * "{NAME}" through keyNameToVirtualKey, and press wraps the key's down and up events in the
 * modifier events. Each event gets its scan code from virtualKeyToScanCode and a millisecond stamp
 * from tickCount.
 */
#include "core/edit/send_keys.h"

#include <array>
#include <chrono>
#include <utility>

namespace ravelo {

namespace {

// One entry of the named-key table; the name is upper case because namedKey upper-cases before the
// lookup, which compares exactly.
struct KeyName {
    const char* name;
    int key;
};

// Searched front to back by keyNameToVirtualKey; the codes agree with the vk constants where both
// exist, e.g. TAB is vk::Tab and PGUP is vk::Prior.
constexpr std::array<KeyName, 28> kKeyNames{{
    {"F1", 112},    {"F2", 113},    {"F3", 114},   {"F4", 115},    {"F5", 116},  {"F6", 117},
    {"F7", 118},    {"F8", 119},    {"F9", 120},   {"F10", 121},   {"F11", 122}, {"F12", 123},
    {"INSERT", 45}, {"DELETE", 46}, {"HOME", 36},  {"END", 35},    {"PGUP", 33}, {"PGDN", 34},
    {"TAB", 9},     {"DOWN", 40},   {"UP", 38},    {"RIGHT", 39},  {"LEFT", 37}, {"ENTER", 13},
    {"BKSP", 8},    {"PRTSC", 44},  {"SHIFT", 16}, {"ESCAPE", 27},
}};

// namedKey stops reading a name at this length and then demands a closing brace.
constexpr int kMaxKeyName = 7;

std::uint32_t tickCount() {
    using namespace std::chrono;
    // Keeps only the low 32 bits of the millisecond count, so the stamp wraps about every 49.7
    // days.
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Decodes one UTF-8 character; a broken sequence reads as U+FFFD.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte's high bits give the length: 110xxxxx two bytes, 1110xxxx three, 11110xxx
    // four; any other byte with the top bit set reads as length 1.
    int len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 1;
    // An invalid lead or a sequence cut off by the end consumes a single byte, so decoding resumes
    // at the next byte.
    if (len == 1 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead's payload bits: for len 2, 0x7F >> 2 = 0x1F; for len 3, 0x0F.
    char32_t cp = b0 & (0x7F >> len);
    // Each continuation byte adds 6 bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return cp;
}

class Parser {
  public:
    // Events in the order add appends them; parseKeyString moves it out after parsing.
    TMessageList queue;

    // "@f" yields Alt down, F down, F up, Alt up, all four as system-key messages because Alt is
    // pending without Ctrl.
    void press(int key, bool ownShift) {
        if (alt_) add(true, vk::Menu);
        if (ctrl_) add(true, vk::Control);
        // A character's own Shift is dropped under Ctrl, so "^A" gives Ctrl+A without Shift, while
        // an explicit "~" always adds it.
        const bool shift = (ownShift && !ctrl_) || shift_;
        if (shift) add(true, vk::Shift);
        add(true, key);
        add(false, key);
        if (shift) {
            add(false, vk::Shift);
            shift_ = false;
        }
        if (ctrl_) {
            add(false, vk::Control);
            ctrl_ = false;
        }
        if (alt_) {
            // Released while alt_ is still set, so add marks the Alt release as SysKeyUp like its
            // press; clearing the flag first would make it a plain KeyUp.
            add(false, vk::Menu);
            alt_ = false;
        }
    }

    // Modifier flags carry over until press consumes them; flags still set at the end produce no
    // events, so "abc^" yields the same events as "abc".
    void parse(std::string_view keys) {
        std::size_t i = 0;
        while (i < keys.size()) {
            const char c = keys[i];
            // These three characters and "{" are always syntax here, so their keyScan entries are
            // never reached from parse.
            if (c == '@') {
                alt_ = true;
                ++i;
                continue;
            }
            if (c == '^') {
                ctrl_ = true;
                ++i;
                continue;
            }
            if (c == '~') {
                shift_ = true;
                ++i;
                continue;
            }
            if (c == '{') {
                i = namedKey(keys, i + 1);
                continue;
            }
            const char32_t ch = nextCodePoint(keys, i);
            int key = 0;
            bool shift = false;
            // Any non-ASCII character, including the U+FFFD of a broken sequence, fails here and
            // aborts the whole parse.
            if (!keyScan(ch, key, shift)) throw ESendKeyError("No key types this character");
            press(key, shift);
        }
    }

  private:
    // Reads a key name after "{" starting at i; returns the index after "}".
    std::size_t namedKey(std::string_view keys, std::size_t i) {
        std::string name;
        for (;;) {
            if (i >= keys.size()) throw ESendKeyError("Key name not closed before the end");
            const char c = keys[i];
            if (c == '}') break;
            name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
            ++i;
            // At the limit the next character must be "}": "{BACKSPACE}" stops after "BACKSPA" and
            // throws ESKInvalidToken, while the end of the string there throws ESendKeyError.
            if (static_cast<int>(name.size()) == kMaxKeyName) {
                if (i >= keys.size()) throw ESendKeyError("Key name not closed before the end");
                if (keys[i] != '}') throw ESKInvalidToken("No closing brace");
                break;
            }
        }
        const int key = keyNameToVirtualKey(name);
        // An empty "{}" or an unknown name ends here.
        if (key == 0) throw ESKInvalidToken("Invalid token");
        press(key, false);
        // Skips the "}".
        return i + 1;
    }

    void add(bool down, int key) {
        // Alt without Ctrl turns letters, F1 to F12 and Alt itself into system-key messages;
        // digits, Tab and the rest stay plain even under Alt.
        const bool sys =
            alt_ && !ctrl_ &&
            (key == vk::Menu || (key >= 'A' && key <= 'Z') || (key >= vk::F1 && key <= vk::F12));
        KeyEventRecord r;
        using M = KeyEventRecord::Message;
        r.message = sys ? (down ? M::SysKeyDown : M::SysKeyUp) : (down ? M::KeyDown : M::KeyUp);
        r.virtualKey = key;
        r.scanCode = virtualKeyToScanCode(key);
        r.time = tickCount();
        queue.push_back(r);
    }

    // One-shot modifiers: set by parse, cleared by press after the key they apply to.
    bool alt_ = false, ctrl_ = false, shift_ = false;
};

}  // namespace

// Exact, case-sensitive match; 0 is the not-found value.
int keyNameToVirtualKey(std::string_view upperName) {
    for (const auto& k : kKeyNames)
        if (upperName == k.name) return k.key;
    return 0;
}

bool keyScan(char32_t ch, int& virtualKey, bool& shift) {
    shift = false;
    // Lower and upper case share the upper-case code; only upper case asks for Shift.
    if (ch >= 'a' && ch <= 'z') {
        virtualKey = static_cast<int>(ch - 'a' + 'A');
        return true;
    }
    if (ch >= 'A' && ch <= 'Z') {
        virtualKey = static_cast<int>(ch);
        shift = true;
        return true;
    }
    if (ch >= '0' && ch <= '9') {
        virtualKey = static_cast<int>(ch);
        return true;
    }
    struct Scan {
        char ch;
        int key;
        bool shift;
    };
    static constexpr Scan table[] = {
        {' ', vk::Space, false},
        {'\t', vk::Tab, false},
        {'\r', vk::Return, false},
        {'\n', vk::Return, false},
        {'\b', vk::Back, false},
        {'\x1b', vk::Escape, false},
        {'!', '1', true},
        {'@', '2', true},
        {'#', '3', true},
        {'$', '4', true},
        {'%', '5', true},
        {'^', '6', true},
        {'&', '7', true},
        {'*', '8', true},
        {'(', '9', true},
        {')', '0', true},
        {'`', vk::Oem3, false},
        {'~', vk::Oem3, true},
        {'-', vk::OemMinus, false},
        {'_', vk::OemMinus, true},
        {'=', vk::OemPlus, false},
        {'+', vk::OemPlus, true},
        {'[', vk::Oem4, false},
        {'{', vk::Oem4, true},
        {']', vk::Oem6, false},
        {'}', vk::Oem6, true},
        {'\\', vk::Oem5, false},
        {'|', vk::Oem5, true},
        {';', vk::Oem1, false},
        {':', vk::Oem1, true},
        {'\'', vk::Oem7, false},
        {'"', vk::Oem7, true},
        {',', vk::OemComma, false},
        {'<', vk::OemComma, true},
        {'.', vk::OemPeriod, false},
        {'>', vk::OemPeriod, true},
        {'/', vk::Oem2, false},
        {'?', vk::Oem2, true},
    };
    for (const auto& s : table) {
        // Widening through unsigned char avoids sign extension; every entry is ASCII.
        if (static_cast<char32_t>(static_cast<unsigned char>(s.ch)) == ch) {
            virtualKey = s.key;
            shift = s.shift;
            return true;
        }
    }
    // Reached by any code point the cases above and the table miss, including everything above
    // 0x7F.
    return false;
}

int virtualKeyToScanCode(int key) {
    static constexpr int letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                        0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                        0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    // The table is indexed by key - 'A'.
    if (key >= 'A' && key <= 'Z') return letters[key - 'A'];
    // '5' gives 0x02 + 4 = 0x06; '0' follows '9' at 0x0B.
    if (key >= '1' && key <= '9') return 0x02 + (key - '1');
    if (key == '0') return 0x0B;
    // F1 to F10 run on from 0x3B (F3 gives 0x3D); F11 and F12 are handled apart below.
    if (key >= vk::F1 && key <= vk::F1 + 9) return 0x3B + (key - vk::F1);
    switch (key) {
        case vk::F1 + 10:
            return 0x57;
        case vk::F12:
            return 0x58;
        case vk::Back:
            return 0x0E;
        case vk::Tab:
            return 0x0F;
        case vk::Return:
            return 0x1C;
        case vk::Shift:
            return 0x2A;
        case vk::Control:
            return 0x1D;
        case vk::Menu:
            return 0x38;
        case vk::Escape:
            return 0x01;
        case vk::Space:
            return 0x39;
        case vk::Prior:
            return 0x49;
        case vk::Next:
            return 0x51;
        case vk::End:
            return 0x4F;
        case vk::Home:
            return 0x47;
        case vk::Left:
            return 0x4B;
        case vk::Up:
            return 0x48;
        case vk::Right:
            return 0x4D;
        case vk::Down:
            return 0x50;
        case vk::Snapshot:
            return 0x54;
        case vk::Insert:
            return 0x52;
        case vk::Delete:
            return 0x53;
        case vk::Oem1:
            return 0x27;
        case vk::OemPlus:
            return 0x0D;
        case vk::OemComma:
            return 0x33;
        case vk::OemMinus:
            return 0x0C;
        case vk::OemPeriod:
            return 0x34;
        case vk::Oem2:
            return 0x35;
        case vk::Oem3:
            return 0x29;
        case vk::Oem4:
            return 0x1A;
        case vk::Oem5:
            return 0x2B;
        case vk::Oem6:
            return 0x1B;
        case vk::Oem7:
            return 0x28;
        default:
            return 0;
    }
}

// Exceptions from the parse propagate to the caller.
TMessageList parseKeyString(std::string_view keys) {
    Parser p;
    p.parse(keys);
    return std::move(p.queue);
}

SendKeysResult SendKeys(std::string_view keys, KeyPlaybackDriver& driver, std::string* message) {
    // Checked before parsing, so no parse error is reported while a playback runs.
    if (driver.playing()) return SendKeysResult::AlreadyPlaying;
    try {
        TMessageList queue = parseKeyString(keys);
        // An empty string or one of only modifiers ends here; ESendKeyError matches none of the
        // specific handlers, so the result is OtherError with no message.
        if (queue.empty()) throw ESendKeyError("Nothing to play");
        if (!driver.start(std::move(queue))) throw ESKSetHookError();
        return SendKeysResult::Ok;
    } catch (const ESKSetHookError& e) {
        if (message) *message = e.what();
        return SendKeysResult::SetHookError;
    } catch (const ESKInvalidToken& e) {
        if (message) *message = e.what();
        return SendKeysResult::InvalidToken;
    } catch (const ESKAlreadyPlaying&) {
        return SendKeysResult::AlreadyPlaying;
    } catch (...) {
        return SendKeysResult::OtherError;
    }
}

}  // namespace ravelo
