#pragma once

#include "platform/windows/Messages.h"

#include <QList>
#include <QString>

// Each copy's window list, a file in the table folder named after its process.
namespace platform::windows {

struct WindowEntry {
    Handle handle = 0;
    QString title;
    // The application's own window, which stands for a copy while it starts, before its main window.
    bool application = false;
};

QString ListFile(const QString &folder, qint64 pid);
QString SocketFile(const QString &folder, qint64 pid);

// Writes the list whole, replacing the one before at once: a reader finds the old list or the new one,
// never a part. Titles are kept on one line. False when it could not be written (a full disk), which
// leaves the old list as it was.
bool WriteList(const QString &file, const QList<WindowEntry> &entries);
// The entries of a list; none when the file is not a regular file of this user's own, or is larger than
// any list a copy writes.
QList<WindowEntry> ReadList(const QString &file);

} // namespace platform::windows
