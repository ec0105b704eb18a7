#include "platform/dialogs/ModalScope.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>

namespace platform::dialogs {
namespace {

int openScopes = 0;
bool running = false;
std::deque<std::function<void()>> waiting;

void RunWaiting()
{
    // An action that opens a modal window of its own leaves the rest to the end of that window's scope.
    while (!running && !InModalScope() && !waiting.empty()) {
        const std::function<void()> action = std::move(waiting.front());
        waiting.pop_front();
        running = true;
        action();
        running = false;
    }
}

// A popup closing lets the waiting actions go on, as the end of a modal scope does.
class PopupWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !waiting.empty() && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->windowType() == Qt::Popup)
            // Not from here: the pick that closed it is carried out first.
            QTimer::singleShot(0, QCoreApplication::instance(), RunWaiting);
        return false;
    }
};

void WatchPopups()
{
    static QPointer<PopupWatch> watch;
    if (watch || !QCoreApplication::instance())
        return;
    watch = new PopupWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

} // namespace

ModalScope::ModalScope()
{
    ++openScopes;
}

ModalScope::~ModalScope()
{
    // Not from here: the code that waited for the answer goes on first.
    if (--openScopes == 0 && !waiting.empty())
        QTimer::singleShot(0, QCoreApplication::instance(), RunWaiting);
}

bool InModalScope()
{
    // A menu or a drop-down list waits for the user's pick as a modal window waits for the answer: what the
    // pick acts on must still be there when it comes.
    return openScopes > 0 || QApplication::activePopupWidget();
}

void RunOutsideModalScopes(std::function<void()> action)
{
    WatchPopups();
    waiting.push_back(std::move(action));
    RunWaiting();
}

} // namespace platform::dialogs
