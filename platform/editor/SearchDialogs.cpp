/*
 * Builds the find, replace and go-to-line dialogs. Each constructor lays out fields seeded from
 * the caller's values, wires its buttons and puts the focus in the first field with its text
 * selected. Callers read the user's choices back through Request, Replacement and LineNumber. For
 * the replace dialog this can happen while it stays open, and ShowResult writes a status line
 * there that Result reads back. The find and replace dialogs disable their action buttons whenever
 * the search text is empty.
 */
#include "platform/editor/SearchDialogs.h"

#include "platform/widgets/TitleRoom.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace platform::editor {

namespace {

// The text a dialog offers has the focus and is selected, so that what the user types replaces it.
template <typename Field>
void Offer(Field *field)
{
    field->selectAll();
    field->setFocus();
}

// Adds the case and whole-word check boxes, seeded from `initial`, beneath the given layout. The
// whole-word box comes back through the reference and the case box as the return value, so each
// dialog can store both in its own members.
QCheckBox *AddOptions(QVBoxLayout *layout, const SearchRequest &initial, QCheckBox *&wholeWord)
{
    auto *matchCase = new QCheckBox(QStringLiteral("Учитывать регистр"));
    matchCase->setChecked(initial.matchCase);
    wholeWord = new QCheckBox(QStringLiteral("Только слово целиком"));
    wholeWord->setChecked(initial.wholeWord);
    layout->addWidget(matchCase);
    layout->addWidget(wholeWord);
    return matchCase;
}

} // namespace

FindDialog::FindDialog(const SearchRequest &initial, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Найти"));
    auto *fields = new QVBoxLayout;
    auto *form = new QFormLayout;
    // The search field starts with the previous search text, so the enable check below can find it
    // empty or not before the user types anything.
    findEdit = new QLineEdit(initial.text);
    form->addRow(QStringLiteral("Что:"), findEdit);
    fields->addLayout(form);
    matchCaseBox = AddOptions(fields, initial, wholeWordBox);
    auto *direction = new QGroupBox(QStringLiteral("Направление"));
    auto *directionLayout = new QHBoxLayout(direction);
    upButton = new QRadioButton(QStringLiteral("Вверх"));
    downButton = new QRadioButton(QStringLiteral("Вниз"));
    (initial.backward ? upButton : downButton)->setChecked(true);
    directionLayout->addWidget(upButton);
    directionLayout->addWidget(downButton);
    fields->addWidget(direction);

    auto *buttons = new QVBoxLayout;
    findNextButton = new QPushButton(QStringLiteral("Найти далее"));
    // As the default button it is pressed by Enter, so Enter in the text field accepts the dialog
    // just as a click does.
    findNextButton->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"));
    buttons->addWidget(findNextButton);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // This runs once for the seeded text and again on every edit: while the search text is empty
    // there is nothing to find, so Find Next stays disabled.
    const auto enable = [this] { findNextButton->setEnabled(!findEdit->text().isEmpty()); };
    enable();
    connect(findEdit, &QLineEdit::textChanged, this, enable);
    connect(findNextButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Offer(findEdit);
}

SearchRequest FindDialog::Request() const
{
    // The direction is read from the Up button alone: backward is true only when it is checked, so
    // Down gives a forward search.
    return {findEdit->text(), matchCaseBox->isChecked(), wholeWordBox->isChecked(), upButton->isChecked()};
}

ReplaceDialog::ReplaceDialog(const SearchRequest &initial, const QString &replacement, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Заменить"));
    auto *fields = new QVBoxLayout;
    auto *form = new QFormLayout;
    findEdit = new QLineEdit(initial.text);
    replaceEdit = new QLineEdit(replacement);
    form->addRow(QStringLiteral("Что:"), findEdit);
    form->addRow(QStringLiteral("Чем:"), replaceEdit);
    fields->addLayout(form);
    matchCaseBox = AddOptions(fields, initial, wholeWordBox);
    // The label starts empty; ShowResult fills it with the outcome of each action while the dialog
    // stays open.
    resultLabel_ = new QLabel;
    fields->addWidget(resultLabel_);

    auto *buttons = new QVBoxLayout;
    findNextButton = new QPushButton(QStringLiteral("Найти далее"));
    findNextButton->setDefault(true);
    replaceButton = new QPushButton(QStringLiteral("Заменить"));
    replaceAllButton = new QPushButton(QStringLiteral("Заменить все"));
    auto *close = new QPushButton(QStringLiteral("Закрыть"));
    for (QPushButton *button : {findNextButton, replaceButton, replaceAllButton, close})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    const auto enable = [this] {
        const bool any = !findEdit->text().isEmpty();
        for (QPushButton *button : {findNextButton, replaceButton, replaceAllButton})
            button->setEnabled(any);
    };
    enable();
    connect(findEdit, &QLineEdit::textChanged, this, enable);
    // None of the three action buttons closes the dialog; only Close does, by rejecting it, so the
    // user can repeat find and replace steps.
    connect(findNextButton, &QPushButton::clicked, this, &ReplaceDialog::FindNextClicked);
    connect(replaceButton, &QPushButton::clicked, this, &ReplaceDialog::ReplaceClicked);
    connect(replaceAllButton, &QPushButton::clicked, this, &ReplaceDialog::ReplaceAllClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    Offer(findEdit);
}

SearchRequest ReplaceDialog::Request() const
{
    // A replace request always searches forward, because this dialog offers no direction choice.
    return {findEdit->text(), matchCaseBox->isChecked(), wholeWordBox->isChecked(), false};
}

QString ReplaceDialog::Replacement() const
{
    return replaceEdit->text();
}

void ReplaceDialog::ShowResult(const QString &text)
{
    resultLabel_->setText(text);
}

QString ReplaceDialog::Result() const
{
    return resultLabel_->text();
}

GotoLineDialog::GotoLineDialog(int lineCount, int currentLine, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Перейти к строке"));
    lineBox = new QSpinBox;
    // The range allows only existing lines; taking the max with 1 keeps the range valid when
    // lineCount is 0, which gives 1..1.
    lineBox->setRange(1, std::max(1, lineCount));
    // The spin box clamps a currentLine outside the range, so 0 becomes 1.
    lineBox->setValue(currentLine);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Номер строки:"), lineBox);
    auto *go = new QPushButton(QStringLiteral("Перейти"));
    go->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(go, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    LeaveRoomForTitle(*this);
    Offer(lineBox);
}

int GotoLineDialog::LineNumber() const
{
    return lineBox->value();
}

} // namespace platform::editor
