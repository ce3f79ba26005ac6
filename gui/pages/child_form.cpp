/*
 * Gives the step pages their base widget and their header bar. An embedded page takes its parent's
 * rectangle and watches the parent through an event filter, so that each resize of the parent
 * resizes the page with it. release ends a page once, in a fixed order: the catalogue closer, then
 * copyBack when the values are kept, then hide and deleteLater. makeStepPageBar builds the
 * coloured bar with its title, back and next buttons and guidance label, and names those parts
 * from the list it is given.
 */
#include "gui/pages/child_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "gui/controls/hints.h"

namespace ravelo::gui {

TChildForm::TChildForm(QObject* owner) : QWidget(nullptr) {
    // The owner is not used by either constructor; a page's lifetime follows its Qt parent and
    // release.
    Q_UNUSED(owner);
    // Not embedded: an ordinary window with its own frame and caption.
    setWindowTitle(QStringLiteral("ChildForm"));
    resize(790, 460);
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(12);
    setFont(f);
}

TChildForm::TChildForm(QObject* owner, QWidget* parent)
    : QWidget(parent), embedded_(parent != nullptr) {
    Q_UNUSED(owner);
    // Qt::Widget clears any window flags, so the page is drawn inside its parent rather than as a
    // window of its own.
    setWindowFlags(Qt::Widget);
    setAutoFillBackground(true);
    if (parent) {
        setGeometry(parent->rect());
        // From here the parent's events pass through eventFilter, which keeps the page the
        // parent's size.
        parent->installEventFilter(this);
    }
}

TChildForm::~TChildForm() = default;

void TChildForm::release(bool keepValues) {
    // The flag is set before any step runs, so a call that arrives again from the closer or from
    // copyBack returns at once instead of copying back twice.
    if (released_) return;
    released_ = true;
    if (closeCatalogue_) closeCatalogue_();
    if (keepValues) copyBack();
    hide();
    deleteLater();
}

bool TChildForm::eventFilter(QObject* watched, QEvent* event) {
    // Only the parent's resizes are acted on, and every event still goes on to QWidget's filter,
    // so nothing is swallowed here.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

StepPageBar makeStepPageBar(QWidget* parent, const QString& title, const QColor& colour,
                            const QString& backHint, const QString& nextHint,
                            std::initializer_list<const char*> names) {
    StepPageBar b;
    b.panel = new QWidget(parent);
    b.panel->setFixedHeight(37);
    b.panel->setAutoFillBackground(true);
    QPalette pal = b.panel->palette();
    pal.setColor(QPalette::Window, colour);
    b.panel->setPalette(pal);
    auto* h = new QHBoxLayout(b.panel);
    h->setContentsMargins(8, 3, 8, 3);
    h->setSpacing(6);
    b.title = new QLabel(title, b.panel);
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(15);
    f.setBold(true);
    b.title->setFont(f);
    QPalette tp = b.title->palette();
    tp.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    b.title->setPalette(tp);
    h->addWidget(b.title);
    h->addSpacing(16);
    auto button = [&](QStyle::StandardPixmap icon, const QString& hint) {
        auto* t = new QToolButton(b.panel);
        t->setFixedSize(72, 29);
        // Speed buttons take no focus: the keyboard stays on the page's controls, and a Space
        // or Enter meant for them never steps back or on.
        t->setFocusPolicy(Qt::NoFocus);
        t->setIcon(b.panel->style()->standardIcon(icon));
        setHint(t, hint);
        h->addWidget(t);
        return t;
    };
    b.back = button(QStyle::SP_ArrowBack, backHint);
    b.next = button(QStyle::SP_ArrowForward, nextHint);
    h->addStretch(1);
    b.guidance = new QLabel(b.panel);
    b.guidance->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    b.guidance->setMinimumWidth(220);
    b.guidance->setAlignment(Qt::AlignCenter);
    h->addWidget(b.guidance);
    h->addStretch(1);
    QWidget* parts[] = {b.panel, b.title, b.back, b.next, b.guidance};
    int i = 0;
    // The names go to the parts in panel, title, back, next, guidance order; the list holds at
    // most five, and a shorter one leaves the later parts unnamed.
    for (const char* n : names) parts[i++]->setObjectName(QString::fromLatin1(n));
    return b;
}

}  // namespace ravelo::gui
