#pragma once

#include "platform/files/FileError.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

// The texts of documents that were kept in the program's tmp/ because the program was ended while they
// held unsaved changes, and the next start's look for them. A kept text is a copy named after its
// document, `<name>.unsaved` (`<name>.<number>.unsaved` beside one of the same name), and a record beside
// it, the copy's name with ".doc", that says which document it was.
namespace platform::files {

// What a kept text was: the document of a file, or a new document that never had one.
struct KeptDocument {
    // The file's absolute path; empty for a new document.
    QString file;
    // The new document's name; for a file's document its name is the file's.
    QString name;
    // The code pages (1-based) that the file is written in and that the text is shown in.
    int fileCode = 0;
    int viewCode = 0;
    // The file as the document last read or wrote it: a save asks before it writes over a change made since.
    FileStamp stamp;
    // The characters of the file that the document's open showed as "?", and the code page it showed
    // them in: a save over the file asks before they become "?" there.
    qint64 unshown = 0;
    int unshownViewCode = 0;

    bool isNew() const { return file.isEmpty(); }
    bool operator==(const KeptDocument &) const = default;
};

struct KeptText {
    // The copy's full path.
    QString copy;
    KeptDocument document;
};

// What a record holds, UTF-8 lines: "code=", "stamp=" and "unshown=" with their numbers, then "file=" and
// the path, or "name=" and the new document's name, which runs to the record's last byte, a line end, so
// that a name with a line end in it is kept whole.
QByteArray KeptRecordText(const KeptDocument &document);
// The document that the record at `recordPath` names; a document without a file and without a name when
// it is no sound record.
KeptDocument ReadKeptRecord(const QString &recordPath);

// Hands the text's slices to `sink`, one after another.
using TextWriter = std::function<void(const std::function<void(QByteArrayView)> &sink)>;

// Keeps in `folder` the text, `size` bytes, that `write` hands over, with the record of `document`: the
// record first, locked from its making until the copy is whole, then the copy, written as every save writes
// a file (SaveStream), so that a start meanwhile takes neither for a kept text that is whole. A failure
// leaves neither.
FileError KeepText(const QString &folder, const KeptDocument &document, qint64 size, const TextWriter &write);

// Removes from `folder` the records whose keeping was ended before their copy was whole (no keeping holds
// them, and no copy is beside them); the number removed.
int RemoveUnfinishedKeptTexts(const QString &folder);

// The kept texts in `folder`, in the order of their names: regular files with a sound record beside them
// that no keeping holds. A copy without a sound record was not made by the program, and is left alone.
QList<KeptText> FindKeptTexts(const QString &folder);

// Removes the copy, then its record.
void RemoveKeptText(const KeptText &kept);

} // namespace platform::files
