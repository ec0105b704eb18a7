#include "platform/pages/PagePane.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/pages/PageEngine.h"
#include "platform/shell/Shell.h"

#include <QStringList>
#include <QUrl>

#include <utility>

namespace platform::pages {
namespace {

PagePaneFactory paneFactory;

// The dialogs that a page shows in a row before the user is asked whether it may show more: enough for a
// page that says a few things at once, few enough to leave a page that asks for ever at once.
constexpr int DialogsInRow = 3;

} // namespace

bool PagePane::ShowPageDialog(PageDialog kind, const QString &page, const QString &message, QString &text)
{
    namespace dialogs = platform::dialogs;
    if (dialogsStopped_)
        return false;
    if (dialogsInRow_ == DialogsInRow) {
        const int more = dialogs::MsgBox(
            QStringLiteral("Страница ") + page +
                QStringLiteral(" показывает сообщения одно за другим.\r\nПоказывать ее следующие сообщения?"),
            dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2,
            QStringLiteral("Сообщения страницы ") + page, this);
        if (more != dialogs::vbYes) {
            dialogsStopped_ = true;
            return false;
        }
        dialogsInRow_ = 0;
    }
    ++dialogsInRow_;
    switch (kind) {
    case PageDialog::Alert:
        dialogs::MsgBox(message, dialogs::vbOKOnly | dialogs::vbInformation,
                        QStringLiteral("Сообщение страницы ") + page, this);
        return true;
    case PageDialog::Confirm:
        return dialogs::MsgBox(message, dialogs::vbOKCancel | dialogs::vbQuestion,
                               QStringLiteral("Вопрос страницы ") + page, this) == dialogs::vbOK;
    case PageDialog::Prompt:
        break;
    }
    const std::optional<QString> answer =
        dialogs::InputBox(message, QStringLiteral("Запрос страницы ") + page, text, this);
    if (answer)
        text = *answer;
    return answer.has_value();
}

void PagePane::UserTurn()
{
    dialogsInRow_ = 0;
}

void PagePane::NewPage()
{
    dialogsInRow_ = 0;
    dialogsStopped_ = false;
}

bool FollowLink(const QUrl &link, bool newWindow)
{
    static const QStringList outside = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                        QStringLiteral("mailto")};
    const bool local = link.isLocalFile();
    if (local && !newWindow)
        return true;
    if (local || outside.contains(link.scheme())) {
        shell::OpenDocument(link.toString(QUrl::FullyEncoded), false);
        return false;
    }
    // The engine's own schemes (about:, data:) mean nothing to the desktop; such a link is left to the
    // pane, and opens no window.
    return !newWindow;
}

PagePane *CreatePagePane(QWidget *parent)
{
    if (paneFactory)
        return paneFactory(parent);
    return CreateEnginePane(parent);
}

void SetPagePaneFactory(PagePaneFactory factory)
{
    paneFactory = std::move(factory);
}

} // namespace platform::pages
