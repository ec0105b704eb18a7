/*
 * Builds the message that refuses a file another program changed during its read, saying what
 * happened to it and asking the user to open it again.
 */
#include "app/documents/mdlFileChange.h"

#include "app/documents/mdlFileLimit.h"

namespace mdlFile {

QString ChangedWhileReadMessage(const QString &path, const platform::files::FileChange &change)
{
    using platform::files::FileChange;
    QString what;
    // A replaced or deleted file, a size change, which names both sizes, and a change of equal
    // size each get their own sentence.
    if (change.kind == FileChange::Replaced)
        what = QStringLiteral("Пока его читали, другая программа заменила или удалила его.");
    else if (change.sizeAfter != change.sizeBefore)
        what = QStringLiteral("Пока его читали, другая программа изменила его:\r\nего размер был ") +
               SizeText(change.sizeBefore) + QStringLiteral(", а стал ") + SizeText(change.sizeAfter) + u'.';
    else
        what = QStringLiteral("Пока его читали, другая программа изменила его.");
    return QStringLiteral("Не удается открыть файл:\r\n") + path + QStringLiteral("\r\n") + what +
           QStringLiteral("\r\nПопробуйте открыть его снова.");
}

} // namespace mdlFile
