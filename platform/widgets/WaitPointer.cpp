#include "platform/widgets/WaitPointer.h"

#include "platform/dialogs/ModalScope.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform::widgets {
namespace {

// How long a window just shown or restored may take to come on screen; one that the window system
// keeps off screen longer is not waited for.
constexpr int ShowingMs = 2000;

constexpr QEventLoop::ProcessEventsFlags NoInput = QEventLoop::ExcludeUserInputEvents;

} // namespace

void PaintNow(QWidget &window)
{
    QWindow *handle = window.windowHandle();
    if (!handle || !window.isVisible() || window.isMinimized())
        return;
    const dialogs::ModalScope waiting;
    const QDeadlineTimer deadline(ShowingMs);
    // Wakes the wait below at the deadline when the window system sends nothing.
    QTimer wake;
    wake.start(ShowingMs);
    while (!handle->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(NoInput | QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(NoInput);
}

WaitPointer::WaitPointer(QWidget *window)
{
    if (window)
        PaintNow(*window);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The pointer changes on screen once the window system has the request.
    const dialogs::ModalScope waiting;
    QCoreApplication::processEvents(NoInput);
}

WaitPointer::~WaitPointer()
{
    QApplication::restoreOverrideCursor();
}

} // namespace platform::widgets
