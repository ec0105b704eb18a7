/*
 * Writes and reads each copy's window list, a text file of one line per window in the table
 * folder, and names each copy's list and socket files after its process id. WriteList flattens
 * titles and replaces the file whole; ReadList reads only this user's regular file within the size
 * bound, then splits each line back into handle, kind and title.
 */
#include "platform/windows/WindowList.h"

#include "platform/files/WholeFile.h"
#include "platform/windows/TableFolder.h"

#include <QFile>

namespace platform::windows {
namespace {

// WindowsPerProcess lines of a title each, with room to spare.
constexpr qint64 MaxListBytes = 1024 * 1024;

} // namespace

QString ListFile(const QString &folder, qint64 pid)
{
    return folder + QStringLiteral("/%1.windows").arg(pid);
}

QString SocketFile(const QString &folder, qint64 pid)
{
    return folder + QStringLiteral("/%1.sock").arg(pid);
}

bool WriteList(const QString &file, const QList<WindowEntry> &entries)
{
    // "handle TAB kind TAB title", kind W for a window, A for the application's own.
    QString text;
    for (const WindowEntry &entry : entries) {
        QString title = entry.title;
        // A newline in a title would split its entry over two lines, and the second would be read
        // as a broken entry.
        title.replace(u'\n', u' ');
        text += QString::number(entry.handle) + QLatin1StringView(entry.application ? "\tA\t" : "\tW\t") + title + u'\n';
    }
    return files::ReplaceWhole(file, text.toUtf8());
}

QList<WindowEntry> ReadList(const QString &file)
{
    QList<WindowEntry> entries;
    QFile list(file);
    if (!OwnFile(file) || !list.open(QIODevice::ReadOnly) || list.size() > MaxListBytes)
        return entries;
    for (const QString &line : QString::fromUtf8(list.read(MaxListBytes)).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        // Lines with fewer than three fields are skipped; the title runs from the second tab to
        // the end, so "7\tW\ta\tb" gives the title "a\tb".
        if (fields.size() >= 3)
            entries.append({Handle(fields[0].toInt()), line.section(u'\t', 2), fields[1] == u"A"});
    }
    return entries;
}

} // namespace platform::windows
