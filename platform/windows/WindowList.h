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

// Writes the list whole, replacing the one before; titles are kept on one line.
void WriteList(const QString &file, const QList<WindowEntry> &entries);
// The entries of a list; none when the file is not a regular file of this user's own, or is larger than
// any list a copy writes.
QList<WindowEntry> ReadList(const QString &file);

} // namespace platform::windows
