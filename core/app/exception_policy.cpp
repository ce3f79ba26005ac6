#include "core/app/exception_policy.h"

#include "core/text/cp932.h"

namespace ravelo {

bool startsWithin9(const std::string& message, const std::string& word) {
    // Positions count the bytes of the message in the Japanese code page, as the message is held
    // there.
    const std::size_t pos = bytePos(word, message);
    return pos >= 1 && pos <= 9;
}

ExceptionVerdict judgeException(const std::string& message, bool startingUp) {
    ExceptionVerdict v;
    const bool midas = startsWithin9(message, "MIDAS");
    const bool dset = startsWithin9(message, "DSet");
    if (midas) v.messages.push_back(message + "\n" + "Ravelo を終了します｡");
    if (dset)
        v.messages.push_back("材料ﾌｧｲﾙの一部､又は全ての読込みに失敗しました｡\n" + message + "\n" +
                             "Ravelo LT を終了します｡");
    if (startingUp) {
        v.terminate = midas || dset;
        if (!v.terminate) v.messages.push_back(message);
        return v;
    }
    // Running: show what happened and go on; the user's project stays open.
    v.messages.clear();
    v.messages.push_back(message);
    return v;
}

}  // namespace ravelo
