#include "platform/pages/PanePage.h"

#include "platform/pages/BasedPages.h"
#include "platform/pages/WebPagePane.h"

#include <QTimer>
#include <QWebEngineNewWindowRequest>

namespace platform::pages {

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
    case NavigationTypeBackForward:
        // The program's own loads, a reload from the pane's menu, and back to a page the pane showed.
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

} // namespace platform::pages
