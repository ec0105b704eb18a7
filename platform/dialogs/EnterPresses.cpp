/*
 * Installs on a button an event filter, parented to the button so that it goes with it, which
 * clicks the enabled button on an unmodified Return or Enter press and swallows that press; every
 * other event passes on.
 */
#include "platform/dialogs/EnterPresses.h"

#include <QKeyEvent>
#include <QPushButton>

namespace platform::dialogs {

namespace {

class EnterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        // Enter on the keypad carries the keypad modifier; masking it off lets that key count as
        // unmodified.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || modifiers != Qt::NoModifier)
            return false;
        auto *button = static_cast<QPushButton *>(watched);
        if (!button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

} // namespace

void EnterPresses(QPushButton &button)
{
    button.installEventFilter(new EnterFilter(&button));
}

} // namespace platform::dialogs
