#pragma once

#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

// Message boxes and modal dialogs. Every one passes through here, so that a test can answer it.
namespace platform::dialogs {

// Buttons and icons, added together as the `buttons` argument.
enum MessageBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCancelTryContinue = 6,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    // Which button is the default: the first unless one of these is added.
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Answers.
enum MessageBoxResult {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
    vbTryAgain = 10,
    vbContinue = 11,
};

struct MessageBoxCall {
    QString prompt;
    int buttons = vbOKOnly;
    QString title;
};

// Shows a modal message box with Russian button texts and returns the answer. The box stands over the
// window that WindowOwner.h's OwnerFor(`owner`) gives, as every modal window of this file does. The prompt
// is shown as the plain text it is, never as markup.
int MsgBox(const QString &prompt, int buttons, const QString &title, QWidget *owner = nullptr);

// Shows a modal dialog with `prompt` (plain text), a text field holding `text` and the buttons "ОК" and
// "Отмена"; the text in the field when the user answered "ОК", nothing when the user cancelled. A dialog of
// ShowModal's, which the dialog hook answers.
std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &text,
                                QWidget *owner = nullptr);

// Runs `dialog` modal over `owner` (its parent when none is given) and returns its result code.
int ShowModal(QDialog &dialog, QWidget *owner = nullptr);

// While a hook is set, it answers instead of the user: message boxes with an answer code, dialogs by
// acting on the dialog (filling it, accepting or rejecting) and returning its result code.
using MessageBoxHook = std::function<int(const MessageBoxCall &)>;
using DialogHook = std::function<int(QDialog &)>;
void SetMessageBoxHook(MessageBoxHook hook);
void SetDialogHook(DialogHook hook);

} // namespace platform::dialogs
