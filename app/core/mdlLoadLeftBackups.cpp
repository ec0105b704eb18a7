#include "app/core/mdlLoadLeftBackups.h"

#include "app/core/mdlLoad.h"
#include "app/dialogs/frmLeftBackups.h"
#include "app/documents/mdlFileSave.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/LeftBackups.h"

#include <QApplication>
#include <QStringList>

namespace mdlLoad {

namespace dialogs = platform::dialogs;
namespace files = platform::files;

namespace {

// The pointer instead of the start's hourglass while the user answers.
class AnsweringPointer {
public:
    AnsweringPointer() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~AnsweringPointer() { QApplication::restoreOverrideCursor(); }
    AnsweringPointer(const AnsweringPointer &) = delete;
    AnsweringPointer &operator=(const AnsweringPointer &) = delete;
};

QList<files::LeftBackup> AskWhichToPutBack(const QList<files::LeftBackup> &left)
{
    const AnsweringPointer pointer;
    // Without an owner: the main window is not shown yet, and takes no input while it loads.
    frmLeftBackups window(left, TmpFolder);
    return window.ShowChoice();
}

} // namespace

void ReportLeftBackups()
{
    files::RemoveUnfinishedBackups(TmpFolder);
    const QList<files::LeftBackup> left = files::FindLeftBackups(TmpFolder);
    if (left.isEmpty())
        return;
    QStringList failures;
    for (const files::LeftBackup &chosen : AskWhichToPutBack(left))
        if (const files::FileError error = files::PutBack(chosen, TmpFolder); error != files::FileError::None)
            failures.append(mdlFile::WriteFailureText(QStringLiteral("Прежнее содержимое нельзя вернуть в файл ") +
                                                          chosen.file + u',',
                                                      mdlFile::SaveResult::Failure(error, chosen.backup),
                                                      chosen.file));
    if (!failures.isEmpty()) {
        const AnsweringPointer pointer;
        dialogs::MsgBox(failures.join(QStringLiteral("\r\n\r\n")), dialogs::vbCritical,
                        QStringLiteral("Ошибка записи"));
    }
}

} // namespace mdlLoad
