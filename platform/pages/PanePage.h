#pragma once

#include <QUrl>
#include <QWebEnginePage>

namespace platform::pages {

class WebPagePane;

// The page of an engine pane. It goes where the program or the user sends it: a navigation that the page's
// script starts by itself (a link it clicks, an address it sets, a form it sends, a refresh) is dropped,
// so that a page can neither open addresses on the desktop nor put another file in its own place; links
// that lead out of the pane go to the shell. The dialogs its scripts ask for are the pane's.
class PanePage : public QWebEnginePage {
public:
    PanePage(WebPagePane &pane, QObject *parent);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &message, const QString &defaultValue,
                          QString *result) override;

private:
    bool AcceptInPane(const QUrl &url, NavigationType type);
    bool AcceptInFrame(const QUrl &url, NavigationType type);

    WebPagePane &pane_;
    // The address that the pane was last let to show.
    QUrl shown_;
};

} // namespace platform::pages
