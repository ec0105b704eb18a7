/*
 * Reads, writes and splits whole text files for the rest of the program. Access to the disk goes
 * through platform::files, and the bytes are decoded or encoded as the chosen TextEncoding says:
 * the system code page for Ansi, UTF-8 for Utf8. TryReadText is the one whole-file reader, and
 * FileReadText is it without the error. FileReadLines decodes a byte-limited leading part of a
 * file and cuts it with SplitLines. Writes pass mdlLoad::TmpFolder along as the place for the
 * backup.
 */
#include "app/core/mdlLibrary.h"

#include "app/core/mdlLoad.h"

#include "platform/files/WholeFile.h"
#include "platform/text/AnsiCodePage.h"

namespace mdlLibrary {

namespace files = platform::files;

bool IsFileExist(const QString &path)
{
    return files::IsFile(path);
}

bool IsFolderExist(const QString &path)
{
    return files::IsFolder(path);
}

bool IsTextFile(const QString &path)
{
    return files::ReadAccess(path) == files::FileError::None;
}

namespace {

QString Decoded(const QByteArray &bytes, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : platform::text::AnsiToString(bytes);
}

} // namespace

TextRead TryReadText(const QString &path, TextEncoding encoding)
{
    const files::ReadResult read = files::ReadWhole(path);
    // On a failed read the text stays empty and only the error tells it apart from an empty file.
    if (!read.ok())
        return {QString(), read.error};
    return {Decoded(read.bytes, encoding), files::FileError::None};
}

QString FileReadText(const QString &path, TextEncoding encoding)
{
    return TryReadText(path, encoding).text;
}

TextWritten FileWriteText(const QString &path, const QString &text, TextEncoding encoding)
{
    const QByteArray bytes = encoding == TextEncoding::Utf8 ? text.toUtf8() : platform::text::StringToAnsi(text);
    // A file written in place keeps its backup in the program's tmp/, as a document does.
    return {files::WriteWhole(path, bytes, mdlLoad::TmpFolder)};
}

// Example: "a\r\nb\rc\n" gives "a", "b", "c", and "a\n\nb" gives "a", "", "b". An empty text gives
// no lines.
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // A CR followed by LF is one line end, so the LF is stepped over instead of closing an
        // empty line.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // After a final line end, start equals n, so no empty last line is added.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

std::optional<QStringList> FileReadLines(const QString &path, qint64 maxBytes, TextEncoding encoding)
{
    // The byte limit is applied before decoding, and SplitLines then cuts only what was read.
    const files::ReadResult read = files::ReadLeadingLines(path, maxBytes);
    if (!read.ok())
        return std::nullopt;
    return SplitLines(Decoded(read.bytes, encoding));
}

} // namespace mdlLibrary
