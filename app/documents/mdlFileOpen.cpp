#include "app/documents/mdlFileOpen.h"

#include "app/core/mdlLibrary.h"
#include "app/core/mdlLoad.h"
#include "app/core/mdlLoadCodes.h"
#include "app/core/mdlLoadStart.h"
#include "app/core/mdlLoadTypeFiles.h"
#include "app/dialogs/frmFileNew.h"
#include "app/documents/frmContent.h"
#include "app/documents/mdlFile.h"
#include "app/documents/mdlFileChange.h"
#include "app/documents/mdlFileLimit.h"
#include "app/documents/mdlFileRecode.h"
#include "app/documents/mdlFileSave.h"
#include "app/documents/mdlFileWindows.h"
#include "app/documents/mdlLanguage.h"
#include "app/documents/mdlLanguageApply.h"
#include "app/mainwindow/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/editor/Editor.h"
#include "platform/files/FileReading.h"
#include "platform/text/AnsiCodePage.h"
#include "platform/text/LongestLine.h"
#include "platform/widgets/WaitPointer.h"

#include <QMdiSubWindow>

#include <algorithm>
#include <optional>
#include <variant>

namespace mdlFile {
namespace {

// Appends a document, makes its window and shows it; the record is filled by the caller first.
frmContent *CreateDocumentWindow(int number)
{
    auto *window = new frmContent(number);
    Documents[number] = window;
    window->ShowWindow();
    window->subWindow->setWindowTitle(DocumentRecords[number].Name);
    return window;
}

// The common end of every new or opened document: its items in the main window, the name of its preview
// copy (made when a preview first needs it) and its activation.
void FinishDocument(int number, frmContent *window, const QString &previewBase)
{
    DocumentRecord &record = DocumentRecords[number];
    if (!mdlLoad::ViewSpaceReg)
        record.ViewSpace = mdlLanguage::LangHeader[record.Language].SpaceTabView;
    window->ViewSpaceChange(record.ViewSpace);
    RefreshWindowMenu();
    window->filetmp_path = PreviewCopyPath(number, previewBase);
    ActivateDocument(number, true, false);
}

// Slices of 32 KB stay in the processor's cache and are served again and again from the same memory.
constexpr qint64 SliceSize = 32 * 1024;

// What the first pass over a file finds of its text as the document shows it: its length in UTF-8, so that
// the editor makes room for all of it at once, and its longest line.
struct ViewMeasure {
    qsizetype utf8Length = 0;
    qsizetype longestLine = 0;
};

// Measures the file's text in a first pass; nothing when the file fails to read. Each byte value becomes
// one character of the view, so counting the values is enough: nothing is converted.
std::optional<ViewMeasure> MeasureView(const platform::files::FileReading &file, int fileCode, int viewCode)
{
    namespace text = platform::text;
    using platform::files::FileError;
    ViewMeasure measure;
    text::LongestLine lines;
    if (fileCode == viewCode) {
        const auto add = [&](QByteArrayView bytes) {
            measure.utf8Length += text::AnsiUtf8Length(bytes);
            lines.Add(bytes);
        };
        if (file.ReadSlices(SliceSize, add) != FileError::None)
            return std::nullopt;
    } else {
        text::ByteCounts counts{};
        const auto count = [&](QByteArrayView bytes) {
            text::CountBytes(bytes, counts);
            lines.Add(bytes);
        };
        if (file.ReadSlices(SliceSize, count) != FileError::None)
            return std::nullopt;
        for (int b = 0; b < 256; ++b) {
            if (counts[b] > 0) {
                const QString character(QChar(text::AnsiToChar(static_cast<unsigned char>(b))));
                measure.utf8Length +=
                    counts[b] * text::Utf8Length(RecodeText(character, fileCode, viewCode, QStringLiteral("?")));
            }
        }
    }
    measure.longestLine = lines.Length();
    return measure;
}

// Why the template for a new document cannot be used. A template that is there but does not read is not
// called missing: the user is told what keeps it from being read.
QString TemplateReadFailureText(platform::files::FileError error)
{
    using platform::files::FileError;
    const QString check = QStringLiteral("\r\nПроверьте настройки шаблонов.");
    switch (error) {
    case FileError::NoPermission:
        return QStringLiteral("К сожалению, требуемый шаблон нельзя прочитать,\r\nтак как он недоступен для чтения.") +
               check;
    case FileError::Failed:
        return QStringLiteral("К сожалению, требуемый шаблон нельзя прочитать,\r\n"
                              "так как при чтении с диска произошла ошибка.") +
               check;
    case FileError::TooManyOpenFiles:
        return QStringLiteral("К сожалению, требуемый шаблон нельзя прочитать,\r\n"
                              "так как открыто столько файлов, сколько разрешено программе или системе.") +
               check;
    default:
        return QStringLiteral("К сожалению, требуемый шаблон не найден.") + check;
    }
}

// Puts the file's text, of `utf8Bytes` in UTF-8, into the new document's editor, recoded from `fileCode` to
// `viewCode`: the number of the file's characters that the view's page lacks and shows as "?"; nothing when
// the file fails to read, which leaves the text incomplete. The file is read and converted on a thread of
// its own while the editor takes the text in; `longestLine` receives the longest line of the text as this
// pass read it.
std::optional<qsizetype> LoadDocumentText(const platform::files::FileReading &file, int fileCode, int viewCode,
                                          qsizetype utf8Bytes, platform::editor::Editor &editor,
                                          qsizetype &longestLine)
{
    using platform::editor::Editor;
    using platform::files::FileError;
    platform::text::LongestLine lines;
    // Without recoding the bytes go to the editor with no text in between.
    std::optional<ByteRecoder> recoder;
    if (fileCode != viewCode)
        recoder.emplace(fileCode, viewCode);
    const bool read = editor.ReadText(utf8Bytes, [&](const Editor::SliceSink &sink) {
        return file.ReadSlices(SliceSize, [&](QByteArrayView bytes) {
                   lines.Add(bytes);
                   sink(recoder ? recoder->Recode(bytes) : bytes);
               }) == FileError::None;
    });
    longestLine = lines.Length();
    if (!read)
        return std::nullopt;
    return recoder ? recoder->Lost().count : 0;
}

// Tells the user that the code page the file was opened in lacks some of its characters, shown as "?",
// and that a save over the file writes "?" in their place.
void ReportUnshownCharacters(const DocumentRecord &record)
{
    platform::dialogs::MsgBox(UnshownCharactersText(record.Name, record.Unshown), platform::dialogs::vbExclamation,
                              QStringLiteral("Предупреждение"), forms::frmMain.get());
}

// Opens the file as a new document under the hourglass: its number, or the message that refuses it. No
// pass reads more of the file than it held when it was opened, and a file that changed meanwhile, or
// holds a line longer than the editor lays out within memory, makes no document.
std::variant<int, QString> LoadDocument(const platform::files::FileReading &file, const QString &path,
                                        const QString &fileName, int fileCode, int viewCode)
{
    using platform::files::FileChange;
    // A large file keeps the window thread busy for seconds: the frame is painted before, under the hourglass.
    const platform::widgets::WaitPointer busy(forms::frmMain.get());
    const int pages = mdlLoad::Codes.count();
    if (fileCode == 0 || fileCode > pages)
        fileCode = 1;
    if (viewCode == 0 || viewCode > pages)
        viewCode = 1;
    const std::optional<ViewMeasure> measure = MeasureView(file, fileCode, viewCode);
    if (!measure)
        return mdlLoad::CannotOpenMessage(fileName);
    if (const FileChange change = file.Change(); change.kind != FileChange::None)
        return ChangedWhileReadMessage(path, change);
    if (measure->longestLine > MaxOpenLineLength)
        return LongLineMessage(path, measure->longestLine);

    const int n = AppendDocument();
    DocumentRecord &record = DocumentRecords[n];
    record.Name = fileName;
    record.Path = path;
    record.FileCode = fileCode;
    record.ViewCode = viewCode;
    record.ViewSpace = mdlLoad::ViewSpace;
    frmContent *window = CreateDocumentWindow(n);
    // The editor has the language before the text comes, so that its lexer follows the text as it is read
    // and the document's last line is coloured at once when it is shown. The menu and the tool panel follow
    // once the file is read.
    const int language = mdlLanguage::FindLanguage(GetTypeLanguage(mdlLibrary::GetFileExt(fileName)));
    mdlLanguage::SetDocumentLanguage(window->txtContent, language, QString(), false);
    qsizetype longestLine = 0;
    const std::optional<qsizetype> unshown =
        LoadDocumentText(file, fileCode, viewCode, measure->utf8Length, *window->txtContent, longestLine);
    // The text read goes with its window before it is ever shown: what the second pass read may differ
    // from what the first measured even where the file's times do not tell (a change within their step).
    FileChange change = file.Change();
    if (change.kind == FileChange::None && longestLine != measure->longestLine)
        change = {FileChange::Changed, file.size(), file.size()};
    if (!unshown || change.kind != FileChange::None) {
        UnloadDocument(n);
        DocumentRecords[n].Closed = true;
        return unshown ? ChangedWhileReadMessage(path, change) : mdlLoad::CannotOpenMessage(fileName);
    }
    AddToMagazine(path);
    mdlLanguage::SetDocumentLanguage(window->txtContent, language, QString(), true);
    DocumentRecords[n].Language = language;
    DocumentRecords[n].State = DocumentState::Saved;
    // The file as it was read, so that the next save asks first when another program has written it since.
    DocumentRecords[n].Stamp = file.stamp();
    DocumentRecords[n].Unshown = {path, viewCode, *unshown};
    FinishDocument(n, window, fileName);
    return n;
}

} // namespace

QString GetTypeLanguage(const QString &ext)
{
    const QString wanted = ext.toLower();
    for (const mdlLoad::TypeFile &type : mdlLoad::TypeFiles)
        for (const QString &extension : type.Extensions)
            if (extension.toLower() == wanted)
                return type.Language;
    for (const mdlLoad::TypeFile &type : mdlLoad::TypeFiles)
        if (type.Extensions.count() == 1 && type.Extensions[1] == u"*")
            return type.Language;
    return {};
}

QString PreviewCopyPath(int number, const QString &base)
{
    return mdlLoad::TmpFolder + u'~' + QString::number(number) + u'~' + base + QStringLiteral(".html");
}

bool RefuseTooLargeFile(const QString &path, QWidget *parent)
{
    const std::optional<qint64> size = OversizeOf(path);
    if (size)
        platform::dialogs::MsgBox(TooLargeMessage(path, *size), platform::dialogs::vbCritical,
                                  QStringLiteral("Ошибка чтения"), parent);
    return size.has_value();
}

void NewDocument(const QString &baseName, const QString &ext, const QString &languageName, const QString &text,
                 bool closeNewDialog)
{
    // The New dialog goes before the document window comes, so that the window is not made under it.
    if (closeNewDialog)
        mdlLoad::UnloadForm(forms::frmFileNew);
    const int n = AppendDocument();
    DocumentRecord &record = DocumentRecords[n];
    record.Name = baseName + QString::number(n) + u'.' + ext;
    record.FileCode = record.ViewCode = 1;
    record.ViewSpace = mdlLoad::ViewSpace;
    frmContent *window = CreateDocumentWindow(n);
    window->txtContent->SetText(text);
    mdlLanguage::SetDocumentLanguage(window->txtContent, 0, languageName, true);
    DocumentRecords[n].Language = mdlLanguage::FindLanguage(languageName);
    DocumentRecords[n].State = DocumentState::New;
    FinishDocument(n, window, baseName);
}

void NewDocumentEmpty(const QString &baseName, const QString &ext, const QString &languageName,
                      bool closeNewDialog)
{
    NewDocument(baseName, ext, languageName, QString(), closeNewDialog);
}

void NewDocumentFromPattern(const QString &baseName, const QString &ext, const QString &languageName,
                            const QString &templateFile, bool closeNewDialog)
{
    const WholeText read = ReadWithinLimits(mdlLoad::PatternFolder + templateFile, TemplateReadFailureText);
    if (!read.refusal.isEmpty()) {
        platform::dialogs::MsgBox(read.refusal, platform::dialogs::vbCritical, QStringLiteral("Ошибка чтения"),
                                  forms::frmMain.get());
        return;
    }
    NewDocument(baseName, ext, languageName, read.text, closeNewDialog);
}

WholeText ReadWithinLimits(const QString &path,
                           const std::function<QString(platform::files::FileError)> &failureMessage)
{
    using platform::files::FileChange;
    using platform::files::FileError;
    const platform::files::FileReading file(path);
    if (file.error() != FileError::None)
        return {{}, failureMessage(file.error())};
    if (file.size() > MaxOpenFileSize)
        return {{}, TooLargeMessage(path, file.size())};
    QByteArray bytes;
    bytes.reserve(file.size());
    platform::text::LongestLine lines;
    const FileError error = file.ReadSlices(SliceSize, [&](QByteArrayView slice) {
        bytes += slice;
        lines.Add(slice);
    });
    if (error != FileError::None)
        return {{}, failureMessage(error)};
    if (const FileChange change = file.Change(); change.kind != FileChange::None)
        return {{}, ChangedWhileReadMessage(path, change)};
    if (lines.Length() > MaxOpenLineLength)
        return {{}, LongLineMessage(path, lines.Length())};
    return {platform::text::AnsiToString(bytes), {}};
}

bool OpenKeptText(const platform::files::KeptText &kept)
{
    const platform::files::KeptDocument &was = kept.document;
    const WholeText read = ReadWithinLimits(
        kept.copy, [&](platform::files::FileError) { return mdlLoad::CannotOpenMessage(kept.copy); });
    if (!read.refusal.isEmpty()) {
        platform::dialogs::MsgBox(read.refusal, platform::dialogs::vbCritical, QStringLiteral("Ошибка чтения"),
                                  forms::frmMain.get());
        return false;
    }
    const QString name = was.isNew() ? was.name : mdlLibrary::GetFileNameOf(was.file);
    const int pages = mdlLoad::Codes.count();
    const auto within = [pages](int code) { return code >= 1 && code <= pages ? code : 1; };
    const int n = AppendDocument();
    DocumentRecord &record = DocumentRecords[n];
    record.Name = name;
    record.Path = was.file;
    record.FileCode = within(was.fileCode);
    record.ViewCode = within(was.viewCode);
    record.ViewSpace = mdlLoad::ViewSpace;
    frmContent *window = CreateDocumentWindow(n);
    window->txtContent->SetText(read.text);
    const int language = mdlLanguage::FindLanguage(GetTypeLanguage(mdlLibrary::GetFileExt(name)));
    mdlLanguage::SetDocumentLanguage(window->txtContent, language, QString(), true);
    DocumentRecords[n].Language = language;
    // Changed, as it was: a save asks before it writes over what another program wrote into the file since,
    // and before the characters that the file's open showed as "?" become "?" in it.
    DocumentRecords[n].State = was.isNew() ? DocumentState::NewChanged : DocumentState::SavedChanged;
    DocumentRecords[n].Stamp = was.stamp;
    if (was.unshown > 0)
        DocumentRecords[n].Unshown = {was.file, was.unshownViewCode, was.unshown};
    if (!was.isNew())
        AddToMagazine(was.file);
    FinishDocument(n, window, name);
    // The text lives in the document from here on.
    platform::files::RemoveKeptText(kept);
    return true;
}

bool OpenDocumentFile(const QString &path, const QString &fileName, int fileCode, int viewCode)
{
    const auto refuse = [](const QString &message) {
        platform::dialogs::MsgBox(message, platform::dialogs::vbCritical, QStringLiteral("Ошибка чтения"),
                                  forms::frmMain.get());
        return false;
    };
    // A file that fails to read opens nothing: an empty document bound to the path would overwrite the
    // file at the next save.
    if (!mdlLibrary::IsTextFile(path))
        return refuse(mdlLoad::CannotOpenMessage(fileName));
    const platform::files::FileReading file(path);
    if (file.error() != platform::files::FileError::None)
        return refuse(mdlLoad::CannotOpenMessage(fileName));
    if (file.size() > MaxOpenFileSize)
        return refuse(TooLargeMessage(path, file.size()));
    const std::variant<int, QString> loaded = LoadDocument(file, path, fileName, fileCode, viewCode);
    if (const QString *refusal = std::get_if<QString>(&loaded))
        return refuse(*refusal);
    if (DocumentRecords[std::get<int>(loaded)].Unshown.Count > 0)
        ReportUnshownCharacters(DocumentRecords[std::get<int>(loaded)]);
    return true;
}

} // namespace mdlFile
