/*
 * Builds the message boxes and the input dialog over the window that OwnerFor picks, holding a
 * ModalScope while each waits, and lets a set hook answer in place of the user. MsgBox reads the
 * style bits: the low three choose the button set, the bits of 0x70 the icon, 256 and 512 the
 * default button. It maps the clicked button back to its answer code. InputBox builds its dialog
 * and runs it through ShowModal, so that the dialog hook answers it too.
 */
#include "platform/dialogs/MessageBox.h"

#include "platform/dialogs/ModalScope.h"
#include "platform/dialogs/WindowOwner.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace platform::dialogs {
namespace {

// Empty until set; while a hook is empty, the user answers.
MessageBoxHook messageBoxHook;
DialogHook dialogHook;

// One button: its role in the box, its label and the answer code returned when it is clicked.
struct ButtonChoice {
    QMessageBox::ButtonRole role;
    const char *text; // UTF-8
    int result;
};

// The list's order is the buttons' order, which the default-button bits index into.
std::vector<ButtonChoice> ButtonsOf(int style)
{
    switch (style & 7) {
    case vbOKCancel: return {{QMessageBox::AcceptRole, "ОК", vbOK}, {QMessageBox::RejectRole, "Отмена", vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::RejectRole, "Прервать", vbAbort}, {QMessageBox::AcceptRole, "Повторить", vbRetry},
                {QMessageBox::DestructiveRole, "Пропустить", vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::YesRole, "Да", vbYes}, {QMessageBox::NoRole, "Нет", vbNo},
                {QMessageBox::RejectRole, "Отмена", vbCancel}};
    case vbYesNo: return {{QMessageBox::YesRole, "Да", vbYes}, {QMessageBox::NoRole, "Нет", vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::AcceptRole, "Повторить", vbRetry}, {QMessageBox::RejectRole, "Отмена", vbCancel}};
    case vbCancelTryContinue:
        return {{QMessageBox::RejectRole, "Отмена", vbCancel}, {QMessageBox::AcceptRole, "Повторить", vbTryAgain},
                {QMessageBox::ActionRole, "Продолжить", vbContinue}};
    default: return {{QMessageBox::AcceptRole, "ОК", vbOK}};
    }
}

QMessageBox::Icon IconOf(int style)
{
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int MsgBox(const QString &prompt, int buttons, const QString &title, QWidget *owner)
{
    // The scope opens before the hook is asked, so held-back work waits while a test answers as
    // well.
    const ModalScope modal;
    if (messageBoxHook)
        return messageBoxHook({prompt, buttons, title});

    QWidget *front = OwnerFor(owner);
    QMessageBox box(IconOf(buttons), title, prompt, QMessageBox::NoButton, front);
    box.setTextFormat(Qt::PlainText);
    KeepOver(box, front);
    const std::vector<ButtonChoice> choices = ButtonsOf(buttons);
    std::vector<std::pair<QAbstractButton *, int>> added;
    QAbstractButton *escape = nullptr;
    for (const ButtonChoice &choice : choices) {
        QPushButton *button = box.addButton(QString::fromUtf8(choice.text), choice.role);
        added.emplace_back(button, choice.result);
        // Cancel or No takes Esc, Cancel winning in Yes/No/Cancel as the later one; a lone OK
        // takes it too. Abort/Retry/Ignore gets none.
        if (choice.result == vbCancel || choice.result == vbNo || choices.size() == 1)
            escape = button;
    }
    box.setEscapeButton(escape);
    // Example: vbYesNo | vbDefaultButton2 (4 + 256) gives index 1, No; the third bit wins over the
    // second; an index past the buttons leaves no default.
    const size_t defaultIndex = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    if (defaultIndex < added.size())
        box.setDefaultButton(static_cast<QPushButton *>(added[defaultIndex].first));
    box.exec();
    for (const auto &[button, result] : added)
        if (box.clickedButton() == button)
            return result;
    // No button was clicked: a lone-button box answers OK, any other Cancel.
    return choices.size() == 1 ? vbOK : vbCancel;
}

std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &text, QWidget *owner)
{
    QDialog dialog(OwnerFor(owner), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLabel(prompt, &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto *field = new QLineEdit(text, &dialog);
    label->setBuddy(field);
    auto *buttons = new QDialogButtonBox(&dialog);
    // ОК is the default, so Enter in the field accepts.
    buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(buttons);
    // About fifty average characters of the dialog's font wide.
    dialog.setMinimumWidth(dialog.fontMetrics().averageCharWidth() * 50);
    // The given text starts selected, so typing replaces it.
    field->selectAll();
    field->setFocus();
    // The field is read after the run; the dialog and its children still live on this stack frame.
    if (ShowModal(dialog, owner) != QDialog::Accepted)
        return std::nullopt;
    return field->text();
}

int ShowModal(QDialog &dialog, QWidget *owner)
{
    const ModalScope modal;
    // The owner is tied before the hook is asked, so a hook that shows the dialog finds it owned;
    // without an owner the dialog's parent is the one asked.
    KeepOver(dialog, OwnerFor(owner ? owner : dialog.parentWidget()));
    if (dialogHook)
        return dialogHook(dialog);
    return dialog.exec();
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    // An empty function removes the hook.
    messageBoxHook = std::move(hook);
}

void SetDialogHook(DialogHook hook)
{
    dialogHook = std::move(hook);
}

} // namespace platform::dialogs
