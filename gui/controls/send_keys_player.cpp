/*
 * Plays a parsed key queue back as Qt key events inside the program. start stores the queue,
 * clears the held modifiers and queues the first step. Each step updates the Shift, Control and
 * Alt state from modifier records, builds the event with makeKeyEvent, which maps the virtual key
 * through qtKeyFor, and posts it to the focus widget of that moment. Each step then queues the
 * next one until the queue is spent, and playing_ stays true until a queued call that comes after
 * the last posted event.
 */
#include "gui/controls/send_keys_player.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace ravelo {

namespace {

// The Qt key and the text a virtual key types on the US layout.
struct QtKey {
    int key = 0;
    QString text;
};

// Keys it does not map come back with key 0 and no text. Letters take their code from the letter
// itself, and other printable keys take it from the text they type.
QtKey qtKeyFor(int v, bool shift, bool ctrl) {
    QtKey k;
    auto printable = [&](int key, char plain, char shifted) {
        k.key = key;
        k.text = QString(QChar(shift ? shifted : plain));
    };
    if (v >= 'A' && v <= 'Z') {
        k.key = Qt::Key_A + (v - 'A');
        // With Control a letter types its control character: for v = 'C' the text is the character
        // 3. Otherwise the text is the letter, lower case unless Shift is held.
        if (ctrl)
            k.text = QString(QChar(v - 'A' + 1));
        else
            k.text = QString(QChar(shift ? v : v - 'A' + 'a'));
        return k;
    }
    if (v >= '0' && v <= '9') {
        static const char shifted[] = ")!@#$%^&*(";
        printable(Qt::Key_0 + (v - '0'), static_cast<char>(v), shifted[v - '0']);
        // The shifted digit is reported by the unicode of its symbol in the table, not by Key_0
        // plus the digit.
        if (shift)
            k.key = QChar(shifted[v - '0']).unicode();  // Qt reports the shifted symbol's key
        return k;
    }
    if (v >= vk::F1 && v <= vk::F12) {
        k.key = Qt::Key_F1 + (v - vk::F1);
        return k;
    }
    switch (v) {
        case vk::Back:
            k.key = Qt::Key_Backspace;
            k.text = "\b";
            break;
        case vk::Tab:
            k.key = shift ? Qt::Key_Backtab : Qt::Key_Tab;
            k.text = "\t";
            break;
        case vk::Return:
            k.key = Qt::Key_Return;
            k.text = "\r";
            break;
        case vk::Shift:
            k.key = Qt::Key_Shift;
            break;
        case vk::Control:
            k.key = Qt::Key_Control;
            break;
        case vk::Menu:
            k.key = Qt::Key_Alt;
            break;
        case vk::Escape:
            k.key = Qt::Key_Escape;
            k.text = "\x1b";
            break;
        case vk::Space:
            k.key = Qt::Key_Space;
            k.text = " ";
            break;
        case vk::Prior:
            k.key = Qt::Key_PageUp;
            break;
        case vk::Next:
            k.key = Qt::Key_PageDown;
            break;
        case vk::End:
            k.key = Qt::Key_End;
            break;
        case vk::Home:
            k.key = Qt::Key_Home;
            break;
        case vk::Left:
            k.key = Qt::Key_Left;
            break;
        case vk::Up:
            k.key = Qt::Key_Up;
            break;
        case vk::Right:
            k.key = Qt::Key_Right;
            break;
        case vk::Down:
            k.key = Qt::Key_Down;
            break;
        case vk::Snapshot:
            k.key = Qt::Key_Print;
            break;
        case vk::Insert:
            k.key = Qt::Key_Insert;
            break;
        case vk::Delete:
            k.key = Qt::Key_Delete;
            break;
        case vk::Oem1:
            printable(0, ';', ':');
            break;
        case vk::OemPlus:
            printable(0, '=', '+');
            break;
        case vk::OemComma:
            printable(0, ',', '<');
            break;
        case vk::OemMinus:
            printable(0, '-', '_');
            break;
        case vk::OemPeriod:
            printable(0, '.', '>');
            break;
        case vk::Oem2:
            printable(0, '/', '?');
            break;
        case vk::Oem3:
            printable(0, '`', '~');
            break;
        case vk::Oem4:
            printable(0, '[', '{');
            break;
        case vk::Oem5:
            printable(0, '\\', '|');
            break;
        case vk::Oem6:
            printable(0, ']', '}');
            break;
        case vk::Oem7:
            printable(0, '\'', '"');
            break;
        default:
            break;
    }
    // Keys set through printable(0, ...) get their key code here from the first character of their
    // text, for example the code of ';' or ':' for Oem1.
    if (k.key == 0 && !k.text.isEmpty()) k.key = k.text.at(0).unicode();
    // Control clears printable text only, so the control character of a Control+letter stays.
    if (ctrl && !k.text.isEmpty() && k.text.at(0).isPrint()) k.text.clear();
    return k;
}

}  // namespace

SendKeysPlayer& SendKeysPlayer::instance() {
    // The QPointer turns null once the player is deleted along with its parent application, so a
    // later call makes a new player.
    static QPointer<SendKeysPlayer> player;
    if (!player) player = new SendKeysPlayer(qApp);
    return *player;
}

QKeyEvent* SendKeysPlayer::makeKeyEvent(const KeyEventRecord& r, bool shift, bool ctrl, bool alt) {
    const QtKey k = qtKeyFor(r.virtualKey, shift, ctrl);
    Qt::KeyboardModifiers mods;
    if (shift) mods |= Qt::ShiftModifier;
    if (ctrl) mods |= Qt::ControlModifier;
    if (alt) mods |= Qt::AltModifier;
    // The caller owns the returned event. The record's scan code and virtual key go in as the
    // native values, and the native modifiers are 0.
    return new QKeyEvent(r.down() ? QEvent::KeyPress : QEvent::KeyRelease, k.key, mods,
                         static_cast<quint32>(r.scanCode), static_cast<quint32>(r.virtualKey), 0,
                         k.text);
}

bool SendKeysPlayer::start(TMessageList queue) {
    // The modifier state starts released on every playback, whatever the last one left.
    if (!qApp || queue.empty()) return false;
    queue_ = std::move(queue);
    index_ = 0;
    shift_ = ctrl_ = alt_ = false;
    playing_ = true;
    scheduleStep();
    return true;
}

void SendKeysPlayer::scheduleStep() {
    QMetaObject::invokeMethod(
        this, [this] { step(); }, Qt::QueuedConnection);
}

void SendKeysPlayer::step() {
    if (!playing_) return;
    // index_ is always below the queue size here, because start refuses an empty queue and the
    // last step empties the queue and stops scheduling.
    const KeyEventRecord r = queue_[index_];
    const bool down = r.down();
    switch (r.virtualKey) {
        case vk::Shift:
            shift_ = down;
            break;
        case vk::Control:
            ctrl_ = down;
            break;
        case vk::Menu:
            alt_ = down;
            break;
        default:
            break;
    }
    // The target is looked up on every step, so focus that moves during playback takes the later
    // keys. With no focus widget and no active window the event is dropped, but the playback still
    // goes on.
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (target) QCoreApplication::postEvent(target, makeKeyEvent(r, shift_, ctrl_, alt_));

    if (++index_ >= queue_.size()) {
        queue_.clear();
        index_ = 0;
        // The last event is still on its way; the playback ends once it has been delivered.
        QMetaObject::invokeMethod(
            this, [this] { playing_ = false; }, Qt::QueuedConnection);
        return;
    }
    scheduleStep();
}

// The driver's result is narrowed to the codes listed with the declaration.
std::uint8_t SendKeys(std::string_view keys) {
    return static_cast<std::uint8_t>(ravelo::SendKeys(keys, SendKeysPlayer::instance()));
}

}  // namespace ravelo
