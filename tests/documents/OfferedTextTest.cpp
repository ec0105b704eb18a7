#include "platform/dialogs/MessageBox.h"
#include "platform/editor/SearchDialogs.h"
#include "platform/text/AnsiCodePage.h"
#include "tests/documents/OpenDocumentsFixture.h"

#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>

namespace dialogs = platform::dialogs;

namespace {

// The text a dialog of the editor offers (a line number, the last search) is selected as it opens, so
// that what the user types replaces it: keys on the document and in the dialog, as the user presses them.
class OfferedText : public OpenDocuments {
protected:
    void TearDown() override
    {
        dialogs::SetDialogHook(nullptr);
        OpenDocuments::TearDown();
    }

    // Presses `keys` on the document's editor; `typed` goes, key by key, to whatever has the focus in the
    // dialog that opens, and Enter after it. What the dialog offered when it opened.
    QString TypeInto(int number, const QKeySequence &keys, const QString &typed)
    {
        QString offered;
        dialogs::SetDialogHook([&](QDialog &dialog) {
            dialog.setResult(0);
            dialog.show();
            QWidget *field = dialog.focusWidget();
            if (auto *line = qobject_cast<QLineEdit *>(field))
                offered = line->selectedText();
            else if (auto *box = qobject_cast<QAbstractSpinBox *>(field))
                offered = box->findChild<QLineEdit *>()->selectedText();
            // A character beyond ASCII comes as a keyboard layout sends it: on a key without a code.
            for (const QChar c : typed)
                if (c.unicode() < 0x80)
                    QTest::keyClick(dialog.focusWidget(), char(c.unicode()));
                else
                    QTest::sendKeyEvent(QTest::Click, dialog.focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            const int result = dialog.result();
            dialog.hide();
            return result;
        });
        // The frame active again, as the user's click leaves it after a dialog.
        QApplication::setActiveWindow(main());
        editor(number)->Control()->setFocus();
        QTest::keySequence(editor(number)->Control(), keys);
        settle();
        dialogs::SetDialogHook(nullptr);
        return offered;
    }

    static QByteArray Lines(int count)
    {
        QByteArray text;
        for (int i = 1; i <= count; ++i)
            text += "<p>номер" + QByteArray::number(i) + "</p>\r\n";
        return text;
    }
};

TEST_F(OfferedText, TheLineNumberTypedReplacesTheCurrentOne)
{
    struct Case {
        int lines;
        int at; // the caret's line, from 1
        const char *typed;
        int reached;
    } cases[] = {{5873, 1, "36", 36}, {58, 35, "12", 12}, {58, 35, "58", 58}, {5873, 5873, "2", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines, typed at line " + std::to_string(c.at));
        const int n = open(QStringLiteral("lines%1.html").arg(mdlFile::DocumentCount()),
                           platform::text::StringToAnsi(QString::fromUtf8(Lines(c.lines))));
        editor(n)->SetCaretPos(c.at - 1, 0);

        EXPECT_EQ(TypeInto(n, Qt::CTRL | Qt::Key_G, QString::fromLatin1(c.typed)), QString::number(c.at));
        EXPECT_EQ(editor(n)->GetSel(false).EndLine + 1, c.reached);
    }
}

// The last search is offered again, selected: the user types a new one over it.
TEST_F(OfferedText, FindAndReplaceOfferTheLastSearchSelected)
{
    const int n = open("page.html", platform::text::StringToAnsi(QStringLiteral("номер1 номер10 номер2 10\r\n")));
    editor(n)->SetCaretPos(0, 0);
    EXPECT_EQ(TypeInto(n, Qt::CTRL | Qt::Key_F, QStringLiteral("номер")), QString());
    EXPECT_EQ(editor(n)->SelText(), "номер");

    editor(n)->SetCaretPos(0, 0);
    EXPECT_EQ(TypeInto(n, Qt::CTRL | Qt::Key_F, QStringLiteral("10")), "номер") << "the last search, selected";
    EXPECT_EQ(editor(n)->SelText(), "10") << "not \"номер10\"";
    EXPECT_EQ(editor(n)->GetSel().StartCol, 12);

    // Replace offers the text of the search, and Enter in it finds the next one.
    editor(n)->SetCaretPos(0, 0);
    EXPECT_EQ(TypeInto(n, Qt::CTRL | Qt::Key_H, QStringLiteral("2")), "10");
    EXPECT_EQ(editor(n)->SelText(), "2");
    EXPECT_EQ(editor(n)->GetSel().StartCol, 20);
}

} // namespace
