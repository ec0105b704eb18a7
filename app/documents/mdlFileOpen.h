#pragma once

#include "platform/files/FileError.h"
#include "platform/files/KeptTexts.h"

#include <QString>

#include <functional>

class QWidget;

// Creating documents: new ones, empty or from a template, and ones opened from a file.
namespace mdlFile {

void NewDocument(const QString &baseName, const QString &ext, const QString &languageName, const QString &text,
                 bool closeNewDialog);
void NewDocumentEmpty(const QString &baseName, const QString &ext, const QString &languageName,
                      bool closeNewDialog);
void NewDocumentFromPattern(const QString &baseName, const QString &ext, const QString &languageName,
                            const QString &templateFile, bool closeNewDialog);
// Tells the user, over `parent`, when the file at `path` is too large to open, and then returns true:
// the caller opens nothing.
bool RefuseTooLargeFile(const QString &path, QWidget *parent);

// Opens the file as a new document, recoding its text from `fileCode` to `viewCode`. False, with no
// document made, when the file cannot be read, is past the limits of mdlFileLimit.h or changed while it
// was read; the user is told why.
bool OpenDocumentFile(const QString &path, const QString &fileName, int fileCode, int viewCode);

// Opens a text that an end without questions kept (mdlFileKept.h) as the document it was: the file's
// document with the kept text in place of the file's, or a new document of its name, changed either way;
// the file itself stays as it is until the document is saved. The copy and its record then go. False, with
// the user told why, when the copy cannot be read: it stays for the next start.
bool OpenKeptText(const platform::files::KeptText &kept);

// A whole file's text, or the message that refuses it.
struct WholeText {
    QString text;
    QString refusal;
};

// Reads the file at `path` whole, as the open reads a document: refused past the limits, when it changed
// while it was read, or when it fails to read (`failureMessage` tells why); never further than it was when
// opened.
WholeText ReadWithinLimits(const QString &path,
                           const std::function<QString(platform::files::FileError)> &failureMessage);

// The syntax name of the file type that lists `ext`, else of the fallback type "*"; empty when none.
QString GetTypeLanguage(const QString &ext);

// The preview copy of document `number` whose base part is `base`.
QString PreviewCopyPath(int number, const QString &base);

} // namespace mdlFile
