/*
 * Fills the dialogs' combos from the code-page and file-type tables, and turns a combo entry back
 * into its table key by adding one; from that key come a file type's filter pattern and its
 * default extension.
 */
#include "app/dialogs/DialogLists.h"

#include "app/core/mdlLoadCodes.h"
#include "app/core/mdlLoadTypeFiles.h"

#include <QComboBox>
#include <QStringList>

namespace mdlLoad {

void FillCodeCombo(QComboBox *combo, const QString &prefix)
{
    combo->clear();
    for (const NamedList &code : Codes)
        combo->addItem(prefix + code.Name);
    // No entry shows as chosen until the caller selects one.
    combo->setCurrentIndex(-1);
}

void FillTypeFileCombo(QComboBox *combo, const QString &prefix)
{
    combo->clear();
    for (const TypeFile &type : TypeFiles)
        combo->addItem(prefix + type.Name);
    combo->setCurrentIndex(-1);
}

QString GetTypeFileFilter(int index)
{
    if (!TypeFiles.contains(index + 1))
        return QStringLiteral("*.*");
    QStringList patterns;
    for (const QString &extension : TypeFiles[index + 1].Extensions)
        patterns.append(QStringLiteral("*.") + extension);
    // A type with the extensions "htm" and "html" gives "*.htm;*.html".
    return patterns.isEmpty() ? QStringLiteral("*.*") : patterns.join(u';');
}

QString GetTypeFileExt(int index, const QString &fileName)
{
    if (!TypeFiles.contains(index + 1))
        return fileName;
    const TypeFile &type = TypeFiles[index + 1];
    if (type.DefaultExt.isEmpty())
        return fileName;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // Only the text after the last dot counts, lower-cased to meet the lower-cased list. "a.TXT"
    // stays as it is when "txt" is listed, while "page" has no dot and so, with default "txt",
    // becomes "page.txt".
    const QString ext = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    // The fallback type's "*" stands for every extension, so a name keeps the one it was given.
    for (const QString &extension : type.Extensions)
        if (extension == QLatin1String("*") || extension.toLower() == ext)
            return fileName;
    return fileName + u'.' + type.DefaultExt;
}

bool IsOnlyExtension(const QString &fileName)
{
    if (!fileName.startsWith(u'.'))
        return false;
    const QString extension = fileName.mid(1);
    for (const TypeFile &type : TypeFiles)
        for (const QString &known : type.Extensions)
            if (known.compare(extension, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

void SelectListIndex(QComboBox *combo, int index)
{
    // An index below -1 leaves the selection untouched too.
    if (index >= -1 && index < combo->count())
        combo->setCurrentIndex(index);
}

} // namespace mdlLoad
