#include "app/documents/mdlFileLimit.h"

#include "platform/files/FileError.h"

namespace mdlFile {
namespace {

// The digits of `n` in groups of three, as Russian writes large numbers, with spaces that do not break.
QString GroupedDigits(qint64 n)
{
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x00A0));
    return digits;
}

// The number `n` and the word that follows it: `one` after a number that ends in 1, `few` after one that
// ends in 2, 3 or 4, `many` after the others and after those that end in 11 to 14.
QString Counted(qint64 n, const char16_t *one, const char16_t *few, const char16_t *many)
{
    const qint64 last = n % 10;
    const qint64 lastTwo = n % 100;
    const char16_t *word = lastTwo >= 11 && lastTwo <= 14 ? many
                           : last == 1                    ? one
                           : last >= 2 && last <= 4       ? few
                                                          : many;
    return GroupedDigits(n) + QChar(0x00A0) + QString::fromUtf16(word);
}

// "16 777 216 символов".
QString CharactersText(qint64 n)
{
    return Counted(n, u"символ", u"символа", u"символов");
}

} // namespace

QString SizeText(qint64 bytes)
{
    const QString exact = Counted(bytes, u"байт", u"байта", u"байт");
    struct Unit {
        qint64 bytes;
        const char16_t *name;
    };
    static constexpr Unit units[] = {{qint64(1) << 30, u"ГБ"}, {qint64(1) << 20, u"МБ"}, {qint64(1) << 10, u"КБ"}};
    for (const Unit &unit : units) {
        if (bytes < unit.bytes)
            continue;
        // Cut, never rounded up, so that a size never looks larger than it is.
        const qint64 rest = bytes % unit.bytes;
        QString shown = QString::number(bytes / unit.bytes);
        if (rest != 0)
            shown += u',' + QString::number(rest * 10 / unit.bytes);
        return shown + QChar(0x00A0) + QString::fromUtf16(unit.name) + QStringLiteral(" (") + exact + u')';
    }
    return exact;
}

std::optional<qint64> OversizeOf(const QString &path)
{
    const qint64 size = platform::files::StampOf(path).size;
    return size > MaxOpenFileSize ? std::optional(size) : std::nullopt;
}

QString TooLargeMessage(const QString &path, qint64 size)
{
    return QStringLiteral("Не удается открыть файл:\r\n") + path + QStringLiteral("\r\nЕго размер — ") +
           SizeText(size) + QStringLiteral(",\r\nа открыть можно файл не больше ") + SizeText(MaxOpenFileSize) +
           u'.';
}

QString LongLineMessage(const QString &path, qint64 length)
{
    return QStringLiteral("Не удается открыть файл:\r\n") + path + QStringLiteral("\r\nЕго самая длинная строка — ") +
           CharactersText(length) + QStringLiteral(",\r\nа открыть можно файл со строками не длиннее ") +
           CharactersText(MaxOpenLineLength) + u'.';
}

QString LongLineEditMessage(const QString &refused, qint64 length)
{
    return refused + QStringLiteral(":\r\nв строке стало бы ") + CharactersText(length) +
           QStringLiteral(",\r\nа строка может быть не длиннее ") + CharactersText(MaxOpenLineLength) + u'.';
}

} // namespace mdlFile
