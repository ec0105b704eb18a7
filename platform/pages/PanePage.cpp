#include "platform/pages/PanePage.h"

#include "platform/pages/BasedPages.h"
#include "platform/pages/WebPagePane.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWebEngineNewWindowRequest>

namespace platform::pages {
namespace {

// What the engine asks before a page that holds unsaved input is left. The pane is left only on the
// program's command or the user's link, so the page is left unasked.
bool AsksToLeave(const QString &message)
{
    return message == QCoreApplication::translate(
                          "QWebEnginePage",
                          "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

} // namespace

PanePage::PanePage(WebPagePane &pane, QObject *parent) : QWebEnginePage(parent), pane_(pane)
{
    // The view makes no window of its own, so a link's request for one arrives here with its address.
    // A page's script opening windows unasked reaches nobody.
    connect(this, &QWebEnginePage::newWindowRequested, this, [](QWebEngineNewWindowRequest &request) {
        if (request.isUserInitiated())
            FollowLink(LocalAddress(request.requestedUrl()), true);
    });
}

bool PanePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!isMainFrame)
        return AcceptInFrame(url, type);
    if (!AcceptInPane(url, type))
        return false;
    shown_ = url;
    return true;
}

bool PanePage::AcceptInPane(const QUrl &url, NavigationType type)
{
    switch (type) {
    case NavigationTypeTyped:
    case NavigationTypeReload:
        // The program's own loads, and a reload from the pane's menu.
        pane_.ExpectNewPage();
        return true;
    case NavigationTypeBackForward:
        // Back to a page that the pane showed before.
        return true;
    case NavigationTypeRedirect:
        // An address leads on to another, by its server or its script, as in a browser; a local page leads
        // nowhere by itself.
        if (!IsLocalAddress(url) && !shown_.isEmpty() && !IsLocalAddress(shown_))
            return true;
        break;
    default:
        break;
    }
    if (!pane_.userAction_.Take())
        return false;
    if (type == NavigationTypeLinkClicked && !FollowLink(LocalAddress(url), false))
        return false;
    if (url.isLocalFile()) {
        // Shown under the program's scheme, where its pictures and style sheets load.
        const QUrl page = PageAddress(url);
        QTimer::singleShot(0, this, [this, page] { load(page); });
        return false;
    }
    pane_.ExpectNewPage();
    return true;
}

bool PanePage::AcceptInFrame(const QUrl &url, NavigationType type)
{
    // A frame shows what its page names; a link clicked in it that leads out of the pane is the user's only.
    if (type != NavigationTypeLinkClicked)
        return true;
    if (!pane_.userAction_.Take())
        return IsLocalAddress(url);
    return FollowLink(url, false);
}

void PanePage::javaScriptAlert(const QUrl &, const QString &message)
{
    QString text;
    pane_.ShowPageDialog(PageDialog::Alert, pane_.ShownPageName(), message, text);
}

bool PanePage::javaScriptConfirm(const QUrl &, const QString &message)
{
    if (AsksToLeave(message))
        return true;
    QString text;
    return pane_.ShowPageDialog(PageDialog::Confirm, pane_.ShownPageName(), message, text);
}

bool PanePage::javaScriptPrompt(const QUrl &, const QString &message, const QString &defaultValue, QString *result)
{
    QString text = defaultValue;
    if (!pane_.ShowPageDialog(PageDialog::Prompt, pane_.ShownPageName(), message, text))
        return false;
    *result = text;
    return true;
}

} // namespace platform::pages
