#pragma once
// What the application-wide handler does with an exception that no one else caught.
//
// A table-engine failure ("MIDAS" within the first nine characters of the message) and a table that
// could not be read ("DSet" there) end the program while it is starting, each with its own message;
// a message that has both shows both, in that order. After start-up nothing ends the program: every
// exception is shown and the program goes on, so that an open project is never lost.
#include <string>
#include <vector>

namespace ravelo {

struct ExceptionVerdict {
    std::vector<std::string> messages;  // shown one after the other, in order
    bool terminate = false;
};

// True when `word` starts at byte position 1 to 9 (counted from 1) of `message`.
bool startsWithin9(const std::string& message, const std::string& word);

ExceptionVerdict judgeException(const std::string& message, bool startingUp);

}  // namespace ravelo
