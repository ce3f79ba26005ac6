/*
 * Checks the key-string parser and SendKeys against a fake playback driver. Parse cases render the
 * parsed queue with describe and compare it to a compact string. Error cases check the result code
 * and the message text, and that playback never starts. The remaining tests cover a successful
 * start, a second call while the first queue is still playing, and a driver that refuses to start.
 */
#include "core/edit/send_keys.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ravelo {
namespace {

// Writes a queue compactly: "v9 ^9" is Tab down, Tab up; "s"/"S" mark system-key messages.
std::string describe(const TMessageList& q) {
    std::ostringstream out;
    for (const auto& e : q) {
        // tellp is 0 only before the first record, so records are separated by single spaces with
        // no leading or trailing space; two records give "v9 ^9".
        if (out.tellp() > 0) out << ' ';
        switch (e.message) {
            case KeyEventRecord::Message::KeyDown:
                out << 'v';
                break;
            case KeyEventRecord::Message::KeyUp:
                out << '^';
                break;
            case KeyEventRecord::Message::SysKeyDown:
                out << 's';
                break;
            case KeyEventRecord::Message::SysKeyUp:
                out << 'S';
                break;
        }
        // The virtual key is written in decimal straight after its direction letter, so "v40"
        // means key 40 pressed.
        out << e.virtualKey;
    }
    return out.str();
}

struct ParseCase {
    const char* keys;
    // The describe rendering the parsed string must produce.
    const char* queue;
};

class KeyStringParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(KeyStringParsing, QueuesTheKeys) {
    EXPECT_EQ(describe(parseKeyString(GetParam().keys)), GetParam().queue);
}

INSTANTIATE_TEST_SUITE_P(
    SendKeys, KeyStringParsing,
    ::testing::Values(ParseCase{"{TAB}", "v9 ^9"}, ParseCase{"{tab}", "v9 ^9"},
                      ParseCase{"{Down}{ENTER}", "v40 ^40 v13 ^13"},
                      ParseCase{"{F12}{ESCAPE}{PRTSC}", "v123 ^123 v27 ^27 v44 ^44"},
                      ParseCase{"^a", "v17 v65 ^65 ^17"}, ParseCase{"~{TAB}", "v16 v9 ^9 ^16"},
                      ParseCase{"A", "v16 v65 ^65 ^16"}, ParseCase{"a1", "v65 ^65 v49 ^49"},
                      ParseCase{"!", "v16 v49 ^49 ^16"},
                      // A character's own Shift gives way to Ctrl.
                      ParseCase{"^A", "v17 v65 ^65 ^17"},
                      ParseCase{"~^a", "v17 v16 v65 ^65 ^16 ^17"},
                      // Alt alone sends letters, function keys and Alt itself as system keys.
                      ParseCase{"@f", "s18 s70 S70 S18"}, ParseCase{"@{F4}", "s18 s115 S115 S18"},
                      ParseCase{"@{TAB}", "s18 v9 ^9 S18"},
                      // With Ctrl held as well nothing is a system key until Ctrl is up.
                      ParseCase{"@^a", "v18 v17 v65 ^65 ^17 S18"},
                      // Modifiers apply to one key only; a trailing modifier queues nothing.
                      ParseCase{"^ab^", "v17 v65 ^65 ^17 v66 ^66"},
                      ParseCase{"}", "v16 v221 ^221 ^16"}));

struct ErrorCase {
    const char* keys;
    SendKeysResult code;
    const char* message;
};

// Keeps the queue from the one start call that succeeded and counts such calls. After that call
// playingNow stays true, so later SendKeys calls see playback running. When refuseStart is set,
// start returns false and records nothing.
class FakeDriver : public KeyPlaybackDriver {
  public:
    bool playingNow = false;
    bool refuseStart = false;
    TMessageList started;
    int starts = 0;

    bool playing() const override { return playingNow; }
    bool start(TMessageList queue) override {
        if (refuseStart) return false;
        started = std::move(queue);
        ++starts;
        playingNow = true;
        return true;
    }
};

class SendKeysCodes : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SendKeysCodes, ReturnsCodeAndMessageWithoutStarting) {
    FakeDriver d;
    // Set to "-" so that cases expecting "-" prove SendKeys left the message untouched.
    std::string message = "-";
    EXPECT_EQ(SendKeys(GetParam().keys, d, &message), GetParam().code);
    EXPECT_EQ(message, GetParam().message);
    // No case may reach start, including the cases that set a message.
    EXPECT_EQ(d.starts, 0);
}

INSTANTIATE_TEST_SUITE_P(
    SendKeys, SendKeysCodes,
    ::testing::Values(ErrorCase{"{TABX}", SendKeysResult::InvalidToken, "Invalid token"},
                      ErrorCase{"{}", SendKeysResult::InvalidToken, "Invalid token"},
                      ErrorCase{"{ABCDEFGH}", SendKeysResult::InvalidToken, "No closing brace"},
                      ErrorCase{"a{ABCDEFG", SendKeysResult::OtherError, "-"},
                      ErrorCase{"{TAB", SendKeysResult::OtherError, "-"},
                      ErrorCase{"", SendKeysResult::OtherError, "-"},
                      ErrorCase{"^~@", SendKeysResult::OtherError, "-"},
                      ErrorCase{"あ", SendKeysResult::OtherError, "-"}));

TEST(SendKeys, StartsPlaybackWithTheParsedQueue) {
    FakeDriver d;
    EXPECT_EQ(SendKeys("{DOWN}", d), SendKeysResult::Ok);
    ASSERT_EQ(d.started.size(), 2u);
    EXPECT_EQ(describe(d.started), "v40 ^40");
    // describe does not show scan codes, so this checks that the parser also fills them: 0x50 for
    // the first DOWN record.
    EXPECT_EQ(d.started[0].scanCode, 0x50);
}

TEST(SendKeys, SecondCallWhilePlayingLeavesTheRunningQueue) {
    FakeDriver d;
    ASSERT_EQ(SendKeys("{TAB}", d), SendKeysResult::Ok);
    EXPECT_EQ(SendKeys("{DOWN}", d), SendKeysResult::AlreadyPlaying);
    // Even an unparseable string returns AlreadyPlaying here, so the playing check takes
    // precedence over the parse error.
    EXPECT_EQ(SendKeys("{TABX}", d), SendKeysResult::AlreadyPlaying);
    // The running queue is the one from the first call; neither later call replaced it.
    EXPECT_EQ(describe(d.started), "v9 ^9");
    EXPECT_EQ(d.starts, 1);
}

TEST(SendKeys, PlaybackThatCannotStartReturnsOne) {
    FakeDriver d;
    d.refuseStart = true;
    std::string message;
    // A false return from the driver's start becomes SetHookError, and this message is written
    // out.
    EXPECT_EQ(SendKeys("{TAB}", d, &message), SendKeysResult::SetHookError);
    EXPECT_EQ(message, "Couldn't set hook");
}

}  // namespace
}  // namespace ravelo
