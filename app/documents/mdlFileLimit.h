#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The largest file and the longest line that open as a document, and the refusal of a file past either.
namespace mdlFile {

// The editor control addresses its UTF-8 text with 32-bit positions, and one byte of a single-byte code
// page takes up to three bytes there (€, №): three times this stays under 2 GiB. An open costs about
// 2.1 MiB of memory for each MiB of that text: a file of this size of Cyrillic text takes about 1.9 GiB,
// one whose every byte takes three bytes about 3.1 GiB (bench/OpenMemoryBench).
inline constexpr qint64 MaxOpenFileSize = qint64(512) * 1024 * 1024;
static_assert(3 * MaxOpenFileSize < (qint64(1) << 31));

// The longest line, in characters, that a document holds. The control lays a line out whole whenever it
// shows any of it, and keeps that layout: about 27 bytes of memory for each character of "€" (17 of
// Cyrillic text), the text itself included, and time that grows with the line: for each MiB of "€" about
// 1.7 seconds at the first paint and 0.8 at each key typed in the line (0.6 and 0.05 of Cyrillic). A line
// of this length takes about 0.45 GiB to show, a seventh of what the largest file costs, so that the
// largest file headed by such a line takes 3.4 GiB; the largest file on one line would take over 13 GiB,
// more than most machines have, and ends the program when the memory runs out.
inline constexpr qint64 MaxOpenLineLength = qint64(16) * 1024 * 1024;

// The size of the regular file at `path` when it is larger than MaxOpenFileSize; nothing when it is not,
// or when no regular file is there (the readability check tells about that).
std::optional<qint64> OversizeOf(const QString &path);

// The size in the largest unit it reaches, to a tenth unless it is whole, then the exact count of bytes:
// "2 ГБ (2 147 483 648 байт)", "512,0 МБ (536 870 913 байт)".
QString SizeText(qint64 bytes);

// The message that refuses to open the file at `path`, of `size` bytes.
QString TooLargeMessage(const QString &path, qint64 size);

// The message that refuses to open the file at `path`, whose longest line is `length` characters long.
QString LongLineMessage(const QString &path, qint64 length);

// The message that refuses an edit, `refused` saying which ("Не удается объединить строки"), that would
// make a line `length` characters long.
QString LongLineEditMessage(const QString &refused, qint64 length);

} // namespace mdlFile
