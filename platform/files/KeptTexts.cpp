/*
 * Keeps the text of a document with unsaved changes as a copy in a folder, beside a record that
 * names the document, and finds, reads and removes these at a later start. KeepText picks the
 * first free numbered name while the folder's lock is held, makes and locks the record there,
 * forces it to the disk, and then writes the copy through SaveStream. RemoveUnfinishedKeptTexts
 * and FindKeptTexts pass over any record that IsHeld reports. ReadKeptRecord parses what
 * KeptRecordText writes: three lines of numbers, then a file path or a name that runs to the last
 * line end.
 */
#include "platform/files/KeptTexts.h"

#include "platform/files/PosixFile.h"
#include "platform/files/SaveBackups.h"
#include "platform/files/SavePaths.h"
#include "platform/files/SaveStream.h"
#include "platform/files/WholeFile.h"

#include <QDir>

#include <cerrno>
#include <type_traits>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::files {
namespace {

const QString CopySuffix = QStringLiteral(".unsaved");
const QString RecordSuffix = QStringLiteral(".doc");
// As many copies of one name as saves take backups of one name.
constexpr int MostOfOneName = 1000;
// The numbers, and a path the system takes (4096 bytes), with room to spare.
constexpr qint64 MaxRecordBytes = 8192;

QString RecordOf(const QString &copy)
{
    return copy + RecordSuffix;
}

// The fields after `key` on `line`, `count` of them separated by blanks; none when the line is not that.
QList<QByteArray> Fields(const QByteArray &line, const char *key, qsizetype count)
{
    // The key must start the line, and the count must match exactly: "stamp=10 5 1 2" gives four
    // fields, while a double blank adds an empty field and so gives none.
    if (!line.startsWith(key))
        return {};
    const QList<QByteArray> fields = line.mid(qstrlen(key)).split(' ');
    return fields.size() == count ? fields : QList<QByteArray>();
}

// A field as a number of type T; false when it is none.
template <typename T>
bool Take(const QByteArray &field, T &number)
{
    // Signed and unsigned types are read apart, so unsigned fields such as the device and inode
    // numbers are read across the whole unsigned 64-bit range.
    bool ok = false;
    if constexpr (std::is_signed_v<T>)
        number = T(field.toLongLong(&ok));
    else
        number = T(field.toULongLong(&ok));
    return ok;
}

// The text of `bytes` when they are valid UTF-8; empty otherwise.
QString Utf8(const QByteArray &bytes)
{
    // Decoding and then encoding again gives back the same bytes only for valid UTF-8, so any
    // bytes the round trip changes give empty, which the caller takes as no path or name.
    const QString text = QString::fromUtf8(bytes);
    return text.toUtf8() == bytes ? text : QString();
}

} // namespace

QByteArray KeptRecordText(const KeptDocument &document)
{
    const FileStamp &stamp = document.stamp;
    // Numbers are decimal with single blanks between them, as Fields and Take read them back: a
    // stamp of size 10, time 5, device 1 and inode 2 gives "stamp=10 5 1 2".
    QByteArray text = "code=" + QByteArray::number(document.fileCode) + ' ' + QByteArray::number(document.viewCode) +
                      "\nstamp=" + QByteArray::number(stamp.size) + ' ' + QByteArray::number(stamp.modifiedNs) + ' ' +
                      QByteArray::number(stamp.device) + ' ' + QByteArray::number(stamp.inode) +
                      "\nunshown=" + QByteArray::number(document.unshown) + ' ' +
                      QByteArray::number(document.unshownViewCode) + '\n';
    // The path or name goes in as raw UTF-8; only the final line end is stripped by the reader, so
    // a name with line ends in it comes back whole.
    text += document.isNew() ? "name=" + document.name.toUtf8() : "file=" + document.file.toUtf8();
    return text + '\n';
}

KeptDocument ReadKeptRecord(const QString &recordPath)
{
    // A record that is too long, has no final line end or holds a zero byte gives the empty
    // document, with no file and no name.
    const ReadResult read = ReadWhole(recordPath, MaxRecordBytes);
    if (!read.ok() || !read.bytes.endsWith('\n') || read.bytes.contains('\0'))
        return {};
    const QByteArray &bytes = read.bytes;
    QList<QByteArray> lines;
    qsizetype at = 0;
    // After the third line end, `at` points to the start of the "file=" or "name=" line.
    for (int line = 0; line < 3; ++line) {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            return {};
        lines.append(bytes.mid(at, end - at));
        at = end + 1;
    }
    const QList<QByteArray> codes = Fields(lines[0], "code=", 2);
    const QList<QByteArray> stamp = Fields(lines[1], "stamp=", 4);
    const QList<QByteArray> unshown = Fields(lines[2], "unshown=", 2);
    if (codes.isEmpty() || stamp.isEmpty() || unshown.isEmpty())
        return {};
    KeptDocument document;
    FileStamp &kept = document.stamp;
    if (!Take(codes[0], document.fileCode) || !Take(codes[1], document.viewCode) || !Take(stamp[0], kept.size) ||
        !Take(stamp[1], kept.modifiedNs) || !Take(stamp[2], kept.device) || !Take(stamp[3], kept.inode) ||
        !Take(unshown[0], document.unshown) || !Take(unshown[1], document.unshownViewCode))
        return {};
    // chopped(1) drops the final line end checked above; the rest, line ends included, is the path
    // or the name.
    const QByteArray last = bytes.mid(at).chopped(1);
    if (last.startsWith("file=")) {
        const QString file = Utf8(last.mid(5));
        // A relative path is not taken, which leaves the document with neither a file nor a name,
        // so FindKeptTexts passes it by.
        if (file.startsWith(u'/'))
            document.file = file;
    } else if (last.startsWith("name=")) {
        const QString name = Utf8(last.mid(5));
        // The name is used as a file name in the folder (NumberedPath in KeepText), so it must not
        // be empty and must hold no slash.
        if (!name.isEmpty() && !name.contains(u'/'))
            document.name = name;
    }
    return document;
}

FileError KeepText(const QString &folder, const KeptDocument &document, qint64 size, const TextWriter &write)
{
    const QString name = document.isNew() ? document.name : NameOf(document.file);
    QString copy;
    int record = -1;
    {
        // The lock is held only while a name is chosen and the record made; it is released before
        // the record and the copy are written.
        const BackupFolderLock lock(folder);
        // Numbers are tried from 1 to MostOfOneName, and a number taken by a copy or by a record
        // is passed. OpenNew's O_EXCL also refuses a record made meanwhile: EEXIST moves on to the
        // next number, and any other failure ends the keeping.
        for (int number = 1; number <= MostOfOneName && record < 0; ++number) {
            copy = NumberedPath(folder, name, number, CopySuffix);
            if (posix::Exists(copy) || posix::Exists(RecordOf(copy)))
                continue;
            record = posix::OpenNew(posix::NativePath(RecordOf(copy)), O_WRONLY, 0600);
            // Locked as soon as it exists, so the IsHeld checks in FindKeptTexts and
            // RemoveUnfinishedKeptTexts pass it by while the keeping runs.
            if (record >= 0)
                posix::Lock(record, LOCK_EX | LOCK_NB);
            else if (errno != EEXIST)
                return ErrorFromErrno(errno);
        }
    }
    if (record < 0)
        return FileError::Failed;
    const QByteArray text = KeptRecordText(document);
    // The record reaches the disk before the copy is begun.
    int failure = posix::WriteAll(record, text.constData(), text.size());
    if (failure == 0 && ::fdatasync(record) != 0)
        failure = errno;
    FileError error = ErrorFromErrno(failure);
    if (error == FileError::None) {
        // The writer's slices go to the stream one by one, and only the error from Commit is taken
        // as the result.
        OpenedSave opened = SaveStream::Open(copy, size, folder);
        if (opened.stream) {
            write([&](QByteArrayView slice) { opened.stream->Write(slice); });
            error = std::move(*opened.stream).Commit().error;
        } else {
            error = opened.error;
        }
    }
    // On failure the record is unlinked. Closing the descriptor releases its lock in either case.
    if (error != FileError::None)
        ::unlink(posix::NativePath(RecordOf(copy)).constData());
    ::close(record);
    return error;
}

int RemoveUnfinishedKeptTexts(const QString &folder)
{
    const QDir dir(folder);
    const BackupFolderLock lock(folder);
    int removed = 0;
    for (const QString &name :
         dir.entryList({QStringLiteral("*") + CopySuffix + RecordSuffix}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString record = dir.absoluteFilePath(name);
        // Dropping ".doc" gives the copy's path: "a.unsaved.doc" gives "a.unsaved". A record with
        // its copy beside it is left alone.
        if (!posix::IsRegularEntry(record) || IsHeld(record) || posix::Exists(record.chopped(RecordSuffix.size())))
            continue;
        if (::unlink(posix::NativePath(record).constData()) == 0)
            ++removed;
    }
    return removed;
}

QList<KeptText> FindKeptTexts(const QString &folder)
{
    QList<KeptText> kept;
    const QDir dir(folder);
    // QDir::Name gives the name order. Both the copy and its record must be regular entries, not
    // links, and the record must not be held.
    for (const QString &name : dir.entryList({QStringLiteral("*") + CopySuffix}, QDir::Files | QDir::Hidden | QDir::System,
                                             QDir::Name)) {
        const QString copy = dir.absoluteFilePath(name);
        const QString record = RecordOf(copy);
        if (!posix::IsRegularEntry(copy) || !posix::IsRegularEntry(record) || IsHeld(record))
            continue;
        const KeptDocument document = ReadKeptRecord(record);
        // A record that ReadKeptRecord finds unsound has neither a file nor a name, and its copy
        // is left alone.
        if (!document.file.isEmpty() || !document.name.isEmpty())
            kept.append({copy, document});
    }
    return kept;
}

// The copy goes first, so a stop between the two leaves only a record without a copy, which
// RemoveUnfinishedKeptTexts clears.
void RemoveKeptText(const KeptText &kept)
{
    ::unlink(posix::NativePath(kept.copy).constData());
    ::unlink(posix::NativePath(RecordOf(kept.copy)).constData());
}

} // namespace platform::files
