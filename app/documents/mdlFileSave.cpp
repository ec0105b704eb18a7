#include "app/documents/mdlFileSave.h"

#include "app/core/mdlLibrary.h"
#include "app/core/mdlLoad.h"
#include "app/core/mdlLoadCodes.h"
#include "app/documents/frmContent.h"
#include "app/documents/mdlFile.h"
#include "app/documents/mdlFileRecode.h"
#include "app/mainwindow/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/editor/Editor.h"
#include "platform/files/SaveStream.h"

namespace mdlFile {

namespace dialogs = platform::dialogs;
using platform::files::FileError;
using platform::files::FileStamp;
using platform::files::OpenedSave;
using platform::files::SaveEnd;
using platform::files::SaveGuard;
using platform::files::SaveStream;
using platform::files::SaveWay;

namespace {

// Keeps a count from being broken off the words before it.
constexpr char16_t NoBreak = 0x00A0;

// Yes and No, No the default: nothing is lost by a hasty Enter.
constexpr int YesNoQuestion = dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2;

// Asks whether to write over the file at `path`, found as `found` where the document knew it as `known`:
// another program has changed it, or put another file under its name, or led its link elsewhere.
bool AskToOverwriteChange(const QString &path, const FileStamp &known, const FileStamp &found, QWidget *owner)
{
    QString prompt = QStringLiteral("Файл ") + path + QStringLiteral(" был изменен другой программой.\r\n");
    if (!known.known() || !found.SameFile(known)) {
        const QString target = platform::files::LinkTargetOf(path);
        if (!target.isEmpty())
            prompt += QStringLiteral("Теперь этот путь ведет к файлу ") + target + QStringLiteral(".\r\n");
        else if (known.known())
            prompt += QStringLiteral("Под этим именем теперь находится другой файл.\r\n");
    }
    prompt += QStringLiteral("Если его записать, эти изменения будут потеряны.\r\nЗаписать файл?");
    return dialogs::MsgBox(prompt, YesNoQuestion, QStringLiteral("Предупреждение"), owner) == dialogs::vbYes;
}

// Asks whether to write over the file whose characters the document showed as "?" when it opened it:
// they become "?" in the file too.
bool AskToLoseUnshown(const UnshownCharacters &unshown, QWidget *owner)
{
    return dialogs::MsgBox(UnshownCharactersText(unshown.Path, unshown) + QStringLiteral("\r\nЗаписать файл?"),
                           YesNoQuestion, QStringLiteral("Предупреждение"), owner) == dialogs::vbYes;
}

// A character as the question shows it: one that cannot be seen (a space, a control character, a soft
// hyphen) by its code.
QString Shown(QChar c)
{
    if (c.isPrint() && !c.isSpace() && c.category() != QChar::Other_Format)
        return QString(c);
    return QStringLiteral("U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
}

} // namespace

SaveResult WriteDocumentText(int number, const QString &path, int code, const FileStamp &expected, QWidget *owner)
{
    // Copies, not references: a question lets other events run, and the tables may grow meanwhile.
    const DocumentRecord record = DocumentRecords[number];
    const platform::editor::Editor &editor = *Documents[number]->txtContent;
    // The file as the user last agreed to write over it.
    FileStamp known = expected;
    const auto approve = [&](const FileStamp &found) {
        if (!AskToOverwriteChange(path, known, found, owner))
            return false;
        known = found;
        return true;
    };
    // Asked first, before the questions about the text; the stream looks again once they are answered.
    const FileStamp now = platform::files::StampOf(path);
    if (now.known() && now != known && !approve(now))
        return SaveResult::Refused();
    // The characters that the open could not show are "?" in the text by now: no count of the text finds
    // them, so the record says that writing over their file loses them.
    const bool overUnshown = record.Unshown.Count > 0 && mdlLibrary::IsSameFile(path, record.Unshown.Path);
    if (overUnshown && !AskToLoseUnshown(record.Unshown, owner))
        return SaveResult::Refused();

    ByteRecoder recoder(record.ViewCode, code);
    const auto askToLose = [&] {
        return AskToLoseCharacters(recoder.Lost(), code,
                                   QStringLiteral("При записи файла ") + mdlLibrary::GetFileNameOf(path) +
                                       QStringLiteral(" они будут заменены знаком \"?\"."),
                                   QStringLiteral("Записать файл?"), owner);
    };
    // Recoded byte for byte: the file takes as many bytes as the text has characters.
    OpenedSave opened = SaveStream::Open(path, editor.TextLength(), mdlLoad::TmpFolder, SaveGuard{known, approve});
    if (!opened.stream)
        return SaveResult::Failure(opened.error, QString(), opened.refusedLink);
    SaveStream &stream = *opened.stream;
    // Written in place, the file's old bytes are given up as the writing starts: what would be lost is
    // counted, and asked about, before, once the file is known to take the new bytes. A new file beside it
    // is only taken once it is complete, so the question can wait for the count that the writing makes;
    // a write that failed is not asked about. A save refused goes with its stream, which leaves the file.
    bool asked = false;
    if (stream.Way() == SaveWay::InPlace && recoder.CanLose()) {
        editor.ReadAnsi([&](QByteArrayView slice) { recoder.Count(slice); });
        if (recoder.Lost().count > 0 && !askToLose())
            return SaveResult::Refused();
        asked = true;
    }
    // The last question before the writing is answered: the stream looks at the file once more as it
    // takes it over.
    if (stream.Begin())
        editor.ReadAnsi([&](QByteArrayView slice) { stream.Write(recoder.Recode(slice)); });
    if (!asked && stream.Error() == FileError::None && recoder.Lost().count > 0 && !askToLose())
        return SaveResult::Refused();
    const SaveEnd end = std::move(stream).Commit();
    if (end.declined)
        return SaveResult::Refused();
    if (end.error != FileError::None)
        return SaveResult::Failure(end.error, end.keptBackup, end.refusedLink);
    if (overUnshown)
        DocumentRecords[number].Unshown = {};
    return SaveResult::Done(end.stamp);
}

SaveResult WriteDocumentFile(int number, QWidget *owner)
{
    const QString path = DocumentRecords[number].Path;
    const int code = SaveCodePage(DocumentRecords[number]);
    const SaveResult result = WriteDocumentText(number, path, code, DocumentRecords[number].Stamp, owner);
    if (result.written())
        MarkSaved(DocumentRecords[number], path, code, result.stamp);
    return result;
}

FileError WriteWorkingCopy(const platform::editor::Editor &editor, const QString &path)
{
    OpenedSave opened = SaveStream::Open(path, editor.TextLength(), mdlLoad::TmpFolder);
    if (!opened.stream)
        return opened.error;
    editor.ReadAnsi([&](QByteArrayView slice) { opened.stream->Write(slice); });
    return std::move(*opened.stream).Commit().error;
}

QString WriteFailureReason(const SaveResult &result, const QString &path)
{
    switch (result.error) {
    case FileError::UnsafeLink:
        return QStringLiteral("так как путь к нему проходит через символическую ссылку ") + result.refusedLink.link +
               QStringLiteral(", ведущую к ") + result.refusedLink.target + QStringLiteral(", а эту ссылку в общей папке ") +
               mdlLibrary::GetFolderOf(result.refusedLink.link) +
               QStringLiteral(" оставил другой пользователь. По такой ссылке программа не записывает.");
    case FileError::NoPermission:
        return QStringLiteral("так как он недоступен для записи.");
    case FileError::NoSpace:
        return QStringLiteral("так как на диске не хватает места.");
    case FileError::TooLarge:
        return QStringLiteral("так как превышен допустимый размер файла.");
    case FileError::NoSpaceForBackup:
        return QStringLiteral("так как в папке ") + mdlLoad::TmpFolder +
               QStringLiteral(" не хватает места для копии прежнего содержимого файла.");
    case FileError::NoBackupFolder:
        return QStringLiteral("так как папки ") + mdlLoad::TmpFolder +
               QStringLiteral(" для копии прежнего содержимого файла нет и её нельзя создать.");
    case FileError::BackupFolderRefuses:
        return QStringLiteral("так как папка ") + mdlLoad::TmpFolder +
               QStringLiteral(" для копии прежнего содержимого файла недоступна для записи.");
    case FileError::BackupFailed:
        return QStringLiteral("так как при записи копии прежнего содержимого файла в папку ") + mdlLoad::TmpFolder +
               QStringLiteral(" произошла ошибка.");
    case FileError::BackupFolderAppendOnly:
        return QStringLiteral("так как у папки ") + mdlLoad::TmpFolder +
               QStringLiteral(" для копии прежнего содержимого файла установлен атрибут «только добавление» "
                              "(append-only): копию нельзя было бы удалить из неё.");
    case FileError::Immutable:
        return QStringLiteral("так как у него установлен атрибут «неизменяемый» (immutable): изменить его нельзя.");
    case FileError::AppendOnly:
        return QStringLiteral("так как у него установлен атрибут «только добавление» (append-only): в него можно "
                              "лишь дописывать.");
    case FileError::InUse:
        return QStringLiteral("так как в это же время его записывает другая программа.");
    case FileError::NameTooLong:
        return QStringLiteral("так как имя файла или путь к нему слишком длинные.");
    case FileError::TooManyLinks:
        return QStringLiteral("так как на пути к нему слишком много символических ссылок или они замкнуты в круг.");
    case FileError::TooManyOpenFiles:
        return QStringLiteral("так как открыто столько файлов, сколько разрешено программе или системе.");
    case FileError::NoFolder:
    case FileError::Missing:
        return QStringLiteral("так как папки ") + mdlLibrary::GetFolderOf(path) + QStringLiteral(" нет.");
    case FileError::NotRegular:
        return QStringLiteral("так как под этим именем находится папка или устройство, а не файл.");
    case FileError::None:
    case FileError::Failed:
        break;
    }
    return QStringLiteral("так как при записи на диск произошла ошибка.");
}

QString WriteFailureText(const QString &firstLine, const SaveResult &result, const QString &path)
{
    QString text = firstLine + QStringLiteral("\r\n") + WriteFailureReason(result, path);
    if (!result.backup.isEmpty())
        text += QStringLiteral("\r\nПрежнее содержимое файла сохранено в ") + result.backup + u'.';
    return text;
}

void ReportWriteError(const SaveResult &result, const QString &path)
{
    dialogs::MsgBox(WriteFailureText(QStringLiteral("Файл нельзя записать,"), result, path), dialogs::vbCritical,
                    QStringLiteral("Ошибка записи"), forms::frmMain.get());
}

void ReportFileWriteError(FileError error, const QString &path, QWidget *owner)
{
    dialogs::MsgBox(WriteFailureText(QStringLiteral("Невозможно записать файл ") + path + u',',
                                     SaveResult::Failure(error), path),
                    dialogs::vbCritical, QStringLiteral("Ошибка записи"), owner);
}

QString UnshownCharactersText(const QString &file, const UnshownCharacters &unshown)
{
    const QString page = mdlLoad::Codes.contains(unshown.ViewCode) ? mdlLoad::Codes[unshown.ViewCode].Name
                                                                     : QString::number(unshown.ViewCode);
    return QStringLiteral("Некоторых символов файла ") + file + QStringLiteral(" нет в кодировке ") + page +
           QStringLiteral(" (в тексте их") + NoBreak + QString::number(unshown.Count) +
           QStringLiteral("): при открытии они показаны знаком \"?\".\r\n"
                          "При записи файла они будут заменены этим знаком.");
}

bool AskToLoseCharacters(const LostCharacters &lost, int code, const QString &consequence, const QString &question,
                         QWidget *owner)
{
    QStringList shown;
    for (const QChar c : lost.first)
        shown << Shown(c);
    if (lost.more)
        shown << QStringLiteral("…");
    const QString page = mdlLoad::Codes.contains(code) ? mdlLoad::Codes[code].Name : QString::number(code);
    // The list and the count are kept from being broken across lines: no-break spaces join them.
    const QString prompt = QStringLiteral("В кодировке ") + page + QStringLiteral(" нет символов ") +
                           shown.join(NoBreak) + QStringLiteral(" (в тексте их") + NoBreak + QString::number(lost.count) +
                           QStringLiteral(").\r\n") + consequence + QStringLiteral("\r\n") + question;
    return dialogs::MsgBox(prompt, YesNoQuestion, QStringLiteral("Предупреждение"), owner) == dialogs::vbYes;
}

} // namespace mdlFile
