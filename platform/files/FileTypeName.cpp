/*
 * Names a file's type for file lists in three tiers. First comes the program's own table, looked
 * up by the MIME type name that QMimeDatabase finds for the file. Next is the database's comment,
 * kept only when it holds Cyrillic letters. Last is a fallback for a folder or by the file's
 * extension.
 */
#include "platform/files/FileTypeName.h"

#include <QHash>
#include <QMimeDatabase>

#include <algorithm>

namespace platform::files {

namespace {

// The program's own names for the types whose Russian name in the database is wrong or not whole: an
// English word left in it, a noun missing, a slip of the pen.
const QHash<QString, QString> &MendedNames()
{
    // Built once, on first use; a function-local static is initialised once even when several
    // threads call at the same moment.
    static const QHash<QString, QString> names = {
        {QStringLiteral("application/x-executable"), QStringLiteral("Исполняемый файл")},
        {QStringLiteral("application/x-shellscript"), QStringLiteral("Сценарий командной оболочки")},
        {QStringLiteral("application/x-csh"), QStringLiteral("Сценарий командной оболочки csh")},
        {QStringLiteral("application/x-shar"), QStringLiteral("Архив командной оболочки")},
        {QStringLiteral("application/pkix-crl"), QStringLiteral("Список аннулирования сертификатов")},
        {QStringLiteral("application/vnd.tcpdump.pcap"), QStringLiteral("Захваченные сетевые пакеты")},
        {QStringLiteral("application/x-ipynb+json"), QStringLiteral("Блокнот Jupyter")},
        {QStringLiteral("application/mathematica"), QStringLiteral("Блокнот Mathematica")},
        {QStringLiteral("application/andrew-inset"), QStringLiteral("Вставка ATK")},
        {QStringLiteral("application/x-nzb"), QStringLiteral("Индекс Usenet NewzBin")},
        {QStringLiteral("application/x-gettext-translation"), QStringLiteral("Переводы сообщений (откомпилированные)")},
        {QStringLiteral("image/x-xwindowdump"), QStringLiteral("Снимок окна X Window")},
        {QStringLiteral("image/jp2"), QStringLiteral("Изображение JPEG-2000 JP2")},
        {QStringLiteral("image/x-dds"), QStringLiteral("Поверхность DirectDraw")},
        {QStringLiteral("audio/x-ape"), QStringLiteral("Аудио Monkey's Audio")},
        {QStringLiteral("text/x-qml"), QStringLiteral("Файл QML")},
        {QStringLiteral("text/x-ms-regedit"), QStringLiteral("Фрагмент реестра Windows")},
        {QStringLiteral("text/spreadsheet"), QStringLiteral("Документ обмена электронными таблицами")},
        {QStringLiteral("text/csv-schema"), QStringLiteral("Схема CSV")},
        {QStringLiteral("text/x-opencl-src"), QStringLiteral("Исходный код OpenCL")},
        {QStringLiteral("text/x-lilypond"), QStringLiteral("Нотная запись LilyPond")},
        {QStringLiteral("text/x-systemd-unit"), QStringLiteral("Файл модуля systemd")},
    };
    return names;
}

// The database answers in English for a type it has no Russian name for.
bool Russian(const QString &text)
{
    // One Cyrillic letter is enough, so a name that mixes Latin product names with Russian words
    // passes, while an all-Latin comment does not.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

} // namespace

QString FileTypeName(const QFileInfo &item)
{
    // A fresh database object on each call; mimeTypeForFile looks at the name and, for a file that
    // exists, at its content.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(item);
    if (const auto mended = MendedNames().constFind(type.name()); mended != MendedNames().cend())
        return *mended;
    const QString name = type.comment();
    // The default type means the database could not tell, so its comment is passed over even when
    // it is Russian.
    if (!type.isDefault() && Russian(name))
        return name;
    if (item.isDir())
        return QStringLiteral("Папка");
    const QString extension = item.suffix();
    // The suffix is what follows the last dot, upper-cased: for "notes.tar.gz" it is GZ. A name
    // with no dot, or one that ends in a dot, gives the bare word.
    return extension.isEmpty() ? QStringLiteral("Файл") : QStringLiteral("Файл «%1»").arg(extension.toUpper());
}

} // namespace platform::files
