#pragma once

#include "platform/windows/Exchange.h"
#include "platform/windows/RequestServer.h"
#include "platform/windows/WindowList.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>
#include <deque>

class QWidget;

namespace platform::windows {

// This copy's side of the table: its windows, its list file and the server that answers for them. The
// window thread lists and unlists windows; the server's thread asks what a request may do, under one lock.
// Work that a request took is run on the window thread, outside every modal window, and only while its
// window is listed.
//
// Nothing passes between the threads but through the lock: the server's thread leaves the work it took
// here and only signals, and the window thread takes it from here, so that no object goes through Qt's
// event queue, whose order ThreadSanitizer cannot see. A widget's pointer is made and read on the window
// thread alone.
class OwnTable : public QObject, public Receiver {
    Q_OBJECT
public:
    static OwnTable &Instance();

    // A window with its widget, or the application's own with a fixed title.
    Handle Add(QWidget *widget, const QString &fixedTitle, MessageHandler handler);
    void Remove(Handle handle);
    // Refuses every request for the window from now on, and lets offers not yet confirmed lapse; false, and
    // nothing changed, while work that this copy took is still to run.
    bool StopTaking(Handle handle);
    bool TakenWorkWaits() const;
    // Leaves the table at once: no request is answered any more, and the copy's list and socket go.
    void Leave();

    int ShowState(Handle handle) override;
    std::optional<Promise> Offer(const wire::Request &request) override;
    std::optional<Work> Keep(Promise promise) override;
    void Withdraw(Promise promise) override;
    void Run(Work work) override;

    ~OwnTable() override;

signals:
    // A work taken waits in `toRun_`; raised on the server's thread, once for each.
    void WorkTaken();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Window {
        QObject *object = nullptr; // the widget, kept to recognise it as it is destroyed
        QPointer<QWidget> widget;  // for the window thread only
        QString title;
        int showState = 0;
        MessageHandler handler;
        bool closing = false;
        bool application() const { return object == nullptr; }
    };
    struct Promised {
        Handle handle;
        Work work;
    };

    explicit OwnTable(QObject *parent);

    // Serves in the table folder of the moment: a test may point this process at another one.
    void Serve();
    void Forget(QObject *widget);
    // Writes this copy's list as the windows are now; one that cannot be written (a full runtime folder)
    // is written again a little later, until it is, so that the copy is never left out of the table.
    void WriteOwnList();
    // Promises the work for the window while it takes requests; called under the lock.
    std::optional<Promise> Pledge(Handle handle, Work work);
    // The window under the handle while it takes requests; called under the lock.
    const Window *Taking(Handle handle) const;
    // The widget of a listed window, or null; for the window thread only.
    QWidget *Widget(Handle handle) const;
    // Hands the next work taken to the window thread's queue of work outside modal windows.
    void RunTaken();

    mutable QMutex mutex_;
    std::map<Handle, Window> windows_;
    std::map<Promise, Promised> promises_;
    Promise nextPromise_ = 1;
    // Work kept and not yet started: an exit waits for none of it to be lost.
    int taken_ = 0;
    // Work whose request is done with, for the window thread to take.
    std::deque<Work> toRun_;
    int nextNumber_ = 1;
    QString folder_;
    std::unique_ptr<RequestServer> server_;
    QTimer rewrite_;
};

} // namespace platform::windows
