#include "platform/dialogs/MessageBox.h"
#include "platform/pages/PagePane.h"
#include "tests/CaseNames.h"
#include "tests/EnginePage.h"
#include "tests/TempFolder.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace dialogs = platform::dialogs;
namespace pages = platform::pages;

namespace {

// A dialog that a page showed, as the user saw it.
struct Shown {
    QString title;
    QString text;
    int buttons = -1; // a message box's; -1 for the text box of a prompt
    bool operator==(const Shown &) const = default;
};

void PrintTo(const Shown &shown, std::ostream *out)
{
    *out << '{' << shown.title.toStdString() << " | " << shown.text.toStdString() << " | " << shown.buttons << '}';
}

const int Question = dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2;

// The question before a page's next dialog in a row.
Shown MoreOf(const QString &page)
{
    return {"Сообщения страницы " + page,
            "Страница " + page + " показывает сообщения одно за другим.\r\nПоказывать ее следующие сообщения?",
            Question};
}

// Pages in a real pane whose scripts ask the user things; the message boxes and text boxes they bring are
// recorded and answered in turn: message boxes from `answers` ("ОК" once it runs dry), prompts with the
// texts of `typed` (cancelled once it runs dry).
class PageDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        dialogs::SetMessageBoxHook([this](const dialogs::MessageBoxCall &call) {
            shown.append({call.title, call.prompt, call.buttons});
            return answers.isEmpty() ? dialogs::vbOK : answers.takeFirst();
        });
        dialogs::SetDialogHook([this](QDialog &dialog) {
            const auto *label = dialog.findChild<QLabel *>();
            auto *field = dialog.findChild<QLineEdit *>();
            shown.append({dialog.windowTitle(), label ? label->text() : QString(), -1});
            defaults.append(field ? field->text() : QString());
            if (typed.isEmpty() || !field)
                return int(QDialog::Rejected);
            field->setText(typed.takeFirst());
            return int(QDialog::Accepted);
        });
        page = folder.write("site/page.html", "<html><head><meta charset=utf-8></head><body><p id=here>here</p>"
                                              "<p><a id=local href=\"other.html\">other</a></p>"
                                              "<button id=say onclick=\"alert('клик')\">say</button></body></html>");
        other = folder.write("site/other.html", "<html><body><p id=here>other</p></body></html>");
    }

    void TearDown() override
    {
        pane.reset();
        dialogs::SetMessageBoxHook(nullptr);
        dialogs::SetDialogHook(nullptr);
    }

    // Shows `file` in the pane, made at the first call; the engine's view, once the page is shown.
    QWidget *Show(const QString &file)
    {
        if (!pane) {
            pane.reset(pages::CreatePagePane(nullptr));
            EXPECT_TRUE(IsEnginePane(pane.get()));
            pane->resize(400, 300);
            pane->show();
        }
        pane->LoadDocument(file);
        QWidget *view = EngineView(pane.get());
        return view && WaitForPage(*view) ? view : nullptr;
    }

    TempFolder folder;
    QString page;
    QString other;
    std::unique_ptr<pages::PagePane> pane;
    QList<Shown> shown;
    QList<QString> defaults;
    QList<int> answers;
    QStringList typed;
};

struct Endless {
    const char *name;
    const char *call;
    QString title;
    int buttons;
};

void PrintTo(const Endless &endless, std::ostream *out)
{
    casenames::Print(out, endless.name);
}

class EndlessDialogs : public PageDialogs, public testing::WithParamInterface<Endless> {};

// A page asks for ever, one dialog after another. After a few the user is asked whether to see more: "Да"
// brings a few more, "Нет" ends them, and the program's next page in the pane shows without one more.
TEST_P(EndlessDialogs, StopWhenTheUserSaysSo)
{
    const Endless &endless = GetParam();
    QWidget *view = Show(page);
    ASSERT_NE(view, nullptr) << EngineLoadedNothing;
    // A prompt's text box is answered apart (cancelled), the questions are message boxes.
    if (endless.buttons == -1)
        answers = {dialogs::vbYes, dialogs::vbNo};
    else
        answers = {dialogs::vbOK, dialogs::vbOK, dialogs::vbOK, dialogs::vbYes,
                   dialogs::vbOK, dialogs::vbOK, dialogs::vbOK, dialogs::vbNo};
    RunScript(*view, QStringLiteral("setTimeout(() => { for (;;) %1('снова'); }); 0").arg(QString::fromLatin1(endless.call)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 8; }, 20000)) << "the page asked " << shown.size() << " times";

    const Shown dialog{endless.title + " page.html", "снова", endless.buttons};
    const QList<Shown> expected{dialog, dialog, dialog, MoreOf("page.html"), dialog, dialog, dialog, MoreOf("page.html")};
    EXPECT_EQ(shown, expected);

    ASSERT_EQ(Show(other), view) << "the program's next page never showed";
    EXPECT_EQ(RunScript(*view, "document.getElementById('here').textContent").toString(), "other");
    EXPECT_EQ(shown.size(), 8) << "the page went on asking after the user said no";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EndlessDialogs,
    testing::Values(Endless{"alert", "alert", "Сообщение страницы", dialogs::vbOKOnly | dialogs::vbInformation},
                    Endless{"confirm", "confirm", "Вопрос страницы", dialogs::vbOKCancel | dialogs::vbQuestion},
                    Endless{"prompt", "prompt", "Запрос страницы", -1}),
    casenames::Named(&Endless::name));

// Each dialog is titled with the page's name, shows the page's text as it is and gives the page the
// user's answer. The user's click in the page starts a new row, so a page that answers each click with a
// message never asks for more.
TEST_F(PageDialogs, NameThePageShowItsTextAndAnswerIt)
{
    QWidget *view = Show(page);
    ASSERT_NE(view, nullptr) << EngineLoadedNothing;
    const auto ask = [&](const QString &script) {
        EXPECT_TRUE(ClickElement(*view, "here"));
        return RunScript(*view, script);
    };

    ask("alert('<b>жирный</b> & \\'текст\\''); 0");
    answers = {dialogs::vbOK, dialogs::vbCancel};
    EXPECT_EQ(ask("confirm('Да?')"), QVariant(true));
    EXPECT_EQ(ask("confirm('Нет?')"), QVariant(false));
    typed = {QStringLiteral("ответ")};
    EXPECT_EQ(ask("prompt('Имя?', 'по умолчанию')").toString(), QStringLiteral("ответ"));
    EXPECT_EQ(ask("String(prompt('Имя?'))").toString(), "null") << "cancelled";
    EXPECT_EQ(defaults, (QList<QString>{QStringLiteral("по умолчанию"), QString()}));
    const int alert = dialogs::vbOKOnly | dialogs::vbInformation;
    const int confirm = dialogs::vbOKCancel | dialogs::vbQuestion;
    EXPECT_EQ(shown, (QList<Shown>{{"Сообщение страницы page.html", "<b>жирный</b> & 'текст'", alert},
                                   {"Вопрос страницы page.html", "Да?", confirm},
                                   {"Вопрос страницы page.html", "Нет?", confirm},
                                   {"Запрос страницы page.html", "Имя?", -1},
                                   {"Запрос страницы page.html", "Имя?", -1}}));

    shown.clear();
    for (int click = 1; click <= 5; ++click) {
        ASSERT_TRUE(ClickElement(*view, "say"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == click; }, 20000)) << "click " << click;
    }
    EXPECT_EQ(shown, QList<Shown>(5, {"Сообщение страницы page.html", "клик", alert}));

    // A page that the user's link led to goes by its own file; a page that the window names, by that name.
    shown.clear();
    ASSERT_TRUE(ClickElement(*view, "local"));
    ASSERT_TRUE(WaitForPage(*view));
    ask("alert('там'); 0");
    pane->SetPageName(QStringLiteral("документ.html"));
    ASSERT_EQ(Show(page), view);
    ask("alert('здесь'); 0");
    EXPECT_EQ(shown, (QList<Shown>{{"Сообщение страницы other.html", "там", alert},
                                   {"Сообщение страницы документ.html", "здесь", alert}}));
}

// A page that would ask before it is left (unsaved input) is left without a word when the program shows
// another page in the pane.
TEST_F(PageDialogs, APageIsLeftUnaskedForTheProgramsNextPage)
{
    const QString holding = folder.write(
        "site/holding.html", "<html><body><p id=here>here</p><script>"
                             "onbeforeunload = (e) => { e.preventDefault(); e.returnValue = 'stay'; return 'stay'; };"
                             "</script></body></html>");
    QWidget *view = Show(holding);
    ASSERT_NE(view, nullptr) << EngineLoadedNothing;
    ASSERT_TRUE(ClickElement(*view, "here")) << "the engine asks only of a page that the user has touched";
    answers = {dialogs::vbCancel};
    ASSERT_EQ(Show(other), view);
    EXPECT_EQ(RunScript(*view, "document.getElementById('here').textContent").toString(), "other");
    EXPECT_TRUE(shown.isEmpty()) << shown.first().text.toStdString();
}

} // namespace
