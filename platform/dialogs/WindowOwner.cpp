#include "platform/dialogs/WindowOwner.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform::dialogs {
namespace {

QWidget *Shown(QWidget *window)
{
    return window && window->isVisible() ? window : nullptr;
}

QWidget *ShownMainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(window) && window->isVisible())
            return window;
    return nullptr;
}

QWidget *ShownWindow()
{
    if (QWidget *active = Shown(QApplication::activeWindow()))
        return active;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog))
            return window;
    return nullptr;
}

// Sets the window system's owner as the window shows, and again whenever its native window is made anew:
// the window system learns the owner as the native window shows, and a window that takes a page engine's
// view in is made anew then, shown at once, without an owner of its own.
class OwnerTie : public QObject {
public:
    static inline const QString Name = QStringLiteral("platform::dialogs::OwnerTie");

    OwnerTie(QWidget &window, QWidget *owner) : QObject(&window), owner_(owner)
    {
        setObjectName(Name);
        window.installEventFilter(this);
    }

    void SetOwner(QWidget *owner) { owner_ = owner; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent() || (event->type() != QEvent::Show && event->type() != QEvent::WinIdChange))
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (QWindow *window = widget->windowHandle())
            window->setTransientParent(owner_ ? owner_->window()->windowHandle() : nullptr);
        // The modal window made anew takes the keys back once its new native window is on screen: the
        // window system gave them to the owner when the old one went.
        if (event->type() == QEvent::WinIdChange && widget->isVisible() && widget->isModal() && widget->windowHandle())
            QMetaObject::invokeMethod(
                this, [widget] { widget->activateWindow(); }, Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> owner_;
};

} // namespace

QWidget *OwnerFor(QWidget *asked)
{
    if (QWidget *modal = Shown(QApplication::activeModalWidget()))
        return modal;
    if (QWidget *window = Shown(asked ? asked->window() : nullptr))
        return window;
    if (QWidget *main = ShownMainWindow())
        return main;
    return ShownWindow();
}

void KeepOver(QWidget &window, QWidget *owner)
{
    if (QObject *tie = window.findChild<QObject *>(OwnerTie::Name, Qt::FindDirectChildrenOnly))
        static_cast<OwnerTie *>(tie)->SetOwner(owner);
    else
        new OwnerTie(window, owner);
}

} // namespace platform::dialogs
