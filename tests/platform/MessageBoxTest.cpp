/*
 * Drives the real message box and input box of platform::dialogs. Before each blocking call, a
 * test queues a zero-delay timer, and its handler runs inside the dialog's own modal loop. There
 * it notes what the dialog shows and closes it with a button or key. The tests check the Russian
 * captions and default button for each style and the code returned. They also check that text with
 * markup reaches a screen reader unchanged, and what InputBox returns when accepted or cancelled.
 */
#include "platform/dialogs/MessageBox.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace platform::dialogs;

namespace {

// Filled in by the timer handler while the box is open; defaultButton stays empty when the box has
// none.
struct Shown {
    QStringList buttons;
    QString defaultButton;
};

// Shows a real box with `style`, notes what it offers and presses the button captioned `press`.
int ShowAndPress(int style, const QString &press, Shown &shown)
{
    // The timer fires only once MsgBox has entered its modal loop. If the active modal widget is
    // no QMessageBox, the handler returns without pressing anything.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *button : box->buttons())
            shown.buttons << button->text();
        shown.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        for (QAbstractButton *button : box->buttons())
            if (button->text() == press)
                button->click();
    });
    // The answer is the code of the button clicked above, for example vbNo for "Нет".
    return MsgBox(QStringLiteral("Текст"), style, QStringLiteral("Заголовок"));
}

TEST(MessageBox, OffersTheDesignedButtonsInRussianAndAnswersWithTheirCodes)
{
    struct Case {
        int style;
        QStringList buttons;
        const char *defaultButton;
        const char *press;
        int answer;
    } cases[] = {
        {vbOKOnly | vbCritical, {"ОК"}, "ОК", "ОК", vbOK},
        {vbYesNoCancel | vbQuestion | vbDefaultButton3, {"Да", "Нет", "Отмена"}, "Отмена", "Нет", vbNo},
        {vbYesNo | vbDefaultButton2, {"Да", "Нет"}, "Нет", "Да", vbYes},
        {vbCancelTryContinue | vbCritical, {"Отмена", "Повторить", "Продолжить"}, "Отмена", "Продолжить",
         vbContinue},
    };
    for (const Case &c : cases) {
        Shown shown;
        EXPECT_EQ(ShowAndPress(c.style, QString::fromUtf8(c.press), shown), c.answer) << c.style;
        // The box's layout decides the order of its buttons, so both lists are sorted before they
        // are compared.
        QStringList sorted = shown.buttons, expected = c.buttons;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected) << c.style;
        EXPECT_EQ(shown.defaultButton, QString::fromUtf8(c.defaultButton)) << c.style;
    }
}

// What a screen reader reads of the first label of the modal window on screen: the text that the user sees.
QString ReadLabel()
{
    const QWidget *window = QApplication::activeModalWidget();
    QLabel *label = nullptr;
    // Empty labels are skipped and the first label with text is kept. With no modal window the
    // list is empty, and the result is an empty string.
    for (QLabel *candidate : window ? window->findChildren<QLabel *>() : QList<QLabel *>())
        if (!candidate->text().isEmpty() && !label)
            label = candidate;
    // The accessible Name is what a screen reader speaks. If the label rendered its text as rich
    // text, the tags and the ampersand would be missing from this string.
    QAccessibleInterface *read = label ? QAccessible::queryAccessibleInterface(label) : nullptr;
    return read ? read->text(QAccessible::Name) : QString();
}

// A page's text or a file's name with markup in it is shown as the text it is.
TEST(MessageBox, ShowsItsTextAsItIsNeverAsMarkup)
{
    // Tags, an ampersand and an image path: each would change or vanish if the label took its text
    // as markup.
    const QString text = QStringLiteral("<b>жирный</b> & <img src=\"/etc/x.png\">");
    QString read;
    QTimer::singleShot(0, [&] {
        read = ReadLabel();
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->buttons().first()->click();
    });
    MsgBox(text, vbOKOnly, QStringLiteral("Заголовок"));
    EXPECT_EQ(read, text);
}

// The text box of a prompt: its text, what the user types over the text it holds, and the answer "ОК"
// gives, or none for "Отмена" and Escape.
TEST(MessageBox, AnInputBoxGivesWhatTheUserTypedOrNothingWhenCancelled)
{
    struct Case {
        const char *what;
        std::function<void(QDialog &)> answer;
        // What InputBox should return; nullopt when the prompt is cancelled.
        std::optional<QString> got;
    };
    const auto press = [](const char *caption) {
        return [caption](QDialog &dialog) {
            for (QPushButton *button : dialog.findChildren<QPushButton *>())
                if (button->text() == QString::fromUtf8(caption))
                    button->click();
        };
    };
    // With Enter alone, the default text "прежний" comes back. Typed keys must replace it, so the
    // expected answer is "Ivan" and not the two run together.
    const Case cases[] = {
        {"the text held, taken with Enter", [](QDialog &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
         QStringLiteral("прежний")},
        {"typed over the text held", [&](QDialog &dialog) {
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ivan"));
             press("ОК")(dialog);
         },
         QStringLiteral("Ivan")},
        {"cancelled", press("Отмена"), std::nullopt},
        {"cancelled with Escape", [](QDialog &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString read;
        QString title;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            read = ReadLabel();
            title = dialog->windowTitle();
            // Every case sends its keys to the focus widget, so this waits up to 5000 ms for a
            // QLineEdit to take focus. If none does, the dialog is rejected so that InputBox
            // returns instead of blocking the test.
            const bool typing =
                QTest::qWaitFor([] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr; }, 5000);
            EXPECT_TRUE(typing) << "the text box takes the keys";
            if (typing)
                c.answer(*dialog);
            else
                dialog->reject();
        });
        // The prompt holds markup too; the read label must show it exactly as given.
        EXPECT_EQ(InputBox(QStringLiteral("Имя <i>полностью</i>?"), QStringLiteral("Запрос"), QStringLiteral("прежний")),
                  c.got);
        EXPECT_EQ(read, QStringLiteral("Имя <i>полностью</i>?"));
        EXPECT_EQ(title, QStringLiteral("Запрос"));
    }
}

} // namespace
