#include "gui/controls/key_chords.h"

#include <QApplication>
#include <QKeyEvent>

namespace ravelo {

namespace {

class KeyChordGuard : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !receiver->isWidgetType()) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) ||
            k->text().isEmpty())
            return false;
        // The same key and modifiers without the text: the receiver (and, not taken, its parents)
        // handle it as the chord it is, and no field types its letter.
        QKeyEvent bare(k->type(), k->key(), k->modifiers(), k->nativeScanCode(),
                       k->nativeVirtualKey(), k->nativeModifiers(), QString(), k->isAutoRepeat(),
                       k->count(), k->device());
        QCoreApplication::sendEvent(receiver, &bare);
        // Handed on already: the chord goes no further.
        k->accept();
        return true;
    }
};

}  // namespace

void installKeyChordGuard(QApplication& app) {
    app.installEventFilter(new KeyChordGuard(&app));
}

}  // namespace ravelo
