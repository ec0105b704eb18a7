/*
 * Keeps this process's windows in one locked map, publishes them as a list file in the table
 * folder, and answers the request server's thread through the Receiver calls. For an acting
 * request, Offer decides on the server's thread: for "send", the window's handler decides, run
 * outside the lock. Offer stores the resulting work under a promise number. Keep turns a confirmed
 * promise into counted work, or Withdraw drops it. Run queues that work and signals, so RunTaken
 * runs it on the table's own thread, outside modal scopes. The event filter and the destroyed
 * connection keep titles, show states and the listing current.
 */
#include "platform/windows/OwnTable.h"

#include "platform/dialogs/ModalScope.h"
#include "platform/windows/TableFolder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMutexLocker>
#include <QWidget>

namespace platform::windows {
namespace {

// How soon a list that could not be written is tried again.
constexpr int RewriteMs = 1000;

// Minimized is tested first, so a widget that is both minimized and maximized reports
// SW_SHOWMINIMIZED.
int StateOf(const QWidget &widget)
{
    if (widget.isMinimized())
        return SW_SHOWMINIMIZED;
    return widget.isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
}

} // namespace

OwnTable::OwnTable(QObject *parent) : QObject(parent)
{
    // A failed list write arms this single shot, so writing is retried once a second until one
    // succeeds.
    rewrite_.setSingleShot(true);
    rewrite_.setInterval(RewriteMs);
    connect(&rewrite_, &QTimer::timeout, this, &OwnTable::WriteOwnList);
    // Queued, so each WorkTaken emitted on the server's thread becomes one RunTaken call on this
    // object's thread.
    connect(this, &OwnTable::WorkTaken, this, &OwnTable::RunTaken, Qt::QueuedConnection);
}

OwnTable &OwnTable::Instance()
{
    // Parented to the application object, so the table is deleted along with it and never
    // separately.
    static OwnTable *table = new OwnTable(QCoreApplication::instance());
    return *table;
}

OwnTable::~OwnTable()
{
    Leave();
}

void OwnTable::Leave()
{
    // Stopped first, so no retry writes the list file again after it is removed.
    rewrite_.stop();
    // The server's thread asks this table until it ends; its socket goes with it.
    server_.reset();
    if (!folder_.isEmpty())
        QFile::remove(ListFile(folder_, QCoreApplication::applicationPid()));
    // With no folder, WriteOwnList returns at once, so nothing is published after leaving.
    folder_.clear();
}

Handle OwnTable::Add(QWidget *widget, const QString &fixedTitle, MessageHandler handler)
{
    // Serve comes first, so the folder is known before the first list write.
    Serve();
    Window window;
    window.handler = std::move(handler);
    if (widget) {
        window.object = widget;
        window.widget = widget;
        window.title = widget->windowTitle();
        window.showState = StateOf(*widget);
        widget->installEventFilter(this);
        connect(widget, &QObject::destroyed, this, &OwnTable::Forget);
    } else {
        // An application window keeps this title and SW_SHOWNORMAL for good; with `object` null,
        // application() is true.
        window.title = fixedTitle;
        window.showState = SW_SHOWNORMAL;
    }
    Handle handle = 0;
    {
        const QMutexLocker lock(&mutex_);
        // The process number is carried in the handle: pid 1234 with number 1 gives 1234 * 256 + 1
        // = 315905, and ProcessOf(315905) is 1234.
        handle = Handle(QCoreApplication::applicationPid() * WindowsPerProcess + nextNumber_++);
        windows_[handle] = std::move(window);
    }
    WriteOwnList();
    return handle;
}

void OwnTable::Remove(Handle handle)
{
    {
        const QMutexLocker lock(&mutex_);
        // Once the window is erased, the work that Keep wrapped for it sees it unlisted and does
        // nothing.
        windows_.erase(handle);
    }
    WriteOwnList();
}

bool OwnTable::StopTaking(Handle handle)
{
    // The check and the mark happen under one lock, so Keep cannot count new work in between. An
    // unknown handle still returns true.
    const QMutexLocker lock(&mutex_);
    if (taken_ > 0)
        return false;
    if (const auto it = windows_.find(handle); it != windows_.end())
        it->second.closing = true;
    return true;
}

bool OwnTable::TakenWorkWaits() const
{
    const QMutexLocker lock(&mutex_);
    return taken_ > 0;
}

int OwnTable::ShowState(Handle handle)
{
    const QMutexLocker lock(&mutex_);
    const auto it = windows_.find(handle);
    // 0 for an unknown handle, which is none of the SW_ states.
    return it == windows_.end() ? 0 : it->second.showState;
}

std::optional<Receiver::Promise> OwnTable::Offer(const wire::Request &request)
{
    switch (request.verb) {
    case wire::Request::Verb::Send: {
        MessageHandler handler;
        {
            const QMutexLocker lock(&mutex_);
            // Only the handler is copied under the lock. Pledge checks Taking again afterwards,
            // because the window may have closed or gone while the handler ran.
            if (const Window *window = Taking(request.handle))
                handler = window->handler;
        }
        // Outside the lock: the handler decides while the table goes on.
        if (!handler)
            return std::nullopt;
        const Reception reception = handler(request.message);
        if (!reception.taken())
            return std::nullopt;
        const QMutexLocker lock(&mutex_);
        return Pledge(request.handle, reception.work());
    }
    case wire::Request::Verb::Show: {
        const QMutexLocker lock(&mutex_);
        const Window *window = Taking(request.handle);
        // Application windows have no widget to show, so the asker handles them itself.
        if (!window || window->application())
            return std::nullopt;
        const int command = request.command;
        // Only SW_RESTORE on a minimized widget does anything; other commands are taken and do
        // nothing. The widget is looked up by handle when the work runs, not captured now.
        return Pledge(request.handle, [this, handle = request.handle, command] {
            QWidget *widget = Widget(handle);
            if (widget && command == SW_RESTORE && widget->isMinimized())
                widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
        });
    }
    case wire::Request::Verb::Activate: {
        const QMutexLocker lock(&mutex_);
        // The map is ordered, so the lowest handle with exactly this title is chosen.
        for (const auto &[handle, window] : windows_) {
            if (window.application() || window.closing || window.title != request.title)
                continue;
            return Pledge(handle, [this, handle = handle] {
                if (QWidget *widget = Widget(handle)) {
                    widget->raise();
                    widget->activateWindow();
                }
            });
        }
        return std::nullopt;
    }
    case wire::Request::Verb::State:
        // State acts on nothing, so it is never offered.
        break;
    }
    return std::nullopt;
}

std::optional<Receiver::Work> OwnTable::Keep(Promise promise)
{
    const QMutexLocker lock(&mutex_);
    const auto it = promises_.find(promise);
    if (it == promises_.end())
        return std::nullopt;
    Promised promised = std::move(it->second);
    // The promise is consumed whether or not the window still takes it.
    promises_.erase(it);
    // A window that has gone or closes meanwhile takes nothing: its asker does the work itself.
    if (!Taking(promised.handle))
        return std::nullopt;
    // It is decremented only when the work starts, so StopTaking refuses until every kept work has
    // begun.
    ++taken_;
    // The window may go before the work runs: the work then does nothing, and so never reaches a window
    // that is no more.
    return [this, handle = promised.handle, work = std::move(promised.work)] {
        bool listed = false;
        {
            const QMutexLocker lock(&mutex_);
            --taken_;
            listed = windows_.contains(handle);
        }
        if (listed)
            work();
    };
}

void OwnTable::Withdraw(Promise promise)
{
    const QMutexLocker lock(&mutex_);
    // An unknown or already kept promise is simply ignored.
    promises_.erase(promise);
}

void OwnTable::Run(Work work)
{
    {
        const QMutexLocker lock(&mutex_);
        // Runs on the server's thread: the work is left here, and only the signal crosses.
        toRun_.push_back(std::move(work));
    }
    emit WorkTaken();
}

void OwnTable::RunTaken()
{
    // One work for each signal, in turn: a work that runs an event loop takes the next ones into the queue
    // behind it as their signals come, so that none ever overtakes one taken before it.
    Work work;
    {
        const QMutexLocker lock(&mutex_);
        // Pushed at the back and taken from the front, so works run in the order Keep handed them
        // out.
        work = std::move(toRun_.front());
        toRun_.pop_front();
    }
    dialogs::RunOutsideModalScopes(std::move(work));
}

bool OwnTable::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowTitleChange || type == QEvent::WindowStateChange) {
        auto *widget = static_cast<QWidget *>(watched);
        {
            const QMutexLocker lock(&mutex_);
            // There is no break: every entry of the widget is updated.
            for (auto &[handle, window] : windows_) {
                if (window.object == watched) {
                    window.title = widget->windowTitle();
                    window.showState = StateOf(*widget);
                }
            }
        }
        // The list holds only handles, titles and whether a window is the application's, so a
        // state change need not rewrite it.
        if (type == QEvent::WindowTitleChange)
            WriteOwnList();
    }
    return QObject::eventFilter(watched, event);
}

void OwnTable::Serve()
{
    const QString folder = TableFolder();
    // An unchanged folder with a live server needs nothing. A changed folder retires the old
    // server before its list file is removed.
    if (folder == folder_ && server_)
        return;
    server_.reset();
    if (!folder_.isEmpty())
        QFile::remove(ListFile(folder_, QCoreApplication::applicationPid()));
    folder_ = folder;
    if (!folder_.isEmpty())
        server_ = std::make_unique<RequestServer>(SocketFile(folder_, QCoreApplication::applicationPid()), *this);
}

void OwnTable::Forget(QObject *widget)
{
    {
        const QMutexLocker lock(&mutex_);
        // This matches by the raw pointer, which is still comparable while the widget is being
        // destroyed.
        std::erase_if(windows_, [widget](const auto &entry) { return entry.second.object == widget; });
    }
    WriteOwnList();
}

void OwnTable::WriteOwnList()
{
    if (folder_.isEmpty())
        return;
    QList<WindowEntry> entries;
    {
        const QMutexLocker lock(&mutex_);
        // The entries are copied under the lock, and the file is written outside it.
        for (const auto &[handle, window] : windows_)
            entries.append({handle, window.title, window.application()});
    }
    if (WriteList(ListFile(folder_, QCoreApplication::applicationPid()), entries))
        rewrite_.stop();
    else
        rewrite_.start();
}

std::optional<Receiver::Promise> OwnTable::Pledge(Handle handle, Work work)
{
    if (!Taking(handle))
        return std::nullopt;
    // Promise numbers start at 1 and only grow, so a kept or withdrawn number is never handed out
    // again.
    const Promise promise = nextPromise_++;
    promises_[promise] = {handle, std::move(work)};
    return promise;
}

const OwnTable::Window *OwnTable::Taking(Handle handle) const
{
    const auto it = windows_.find(handle);
    // Null for an unlisted or closing window, which is what makes requests lapse.
    return it == windows_.end() || it->second.closing ? nullptr : &it->second;
}

QWidget *OwnTable::Widget(Handle handle) const
{
    const QMutexLocker lock(&mutex_);
    const auto it = windows_.find(handle);
    // Null also after the widget is destroyed, since QPointer clears itself.
    return it == windows_.end() ? nullptr : it->second.widget.data();
}

} // namespace platform::windows
