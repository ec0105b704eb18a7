#pragma once

#include "platform/pages/PagePane.h"
#include "platform/pages/UserAction.h"

#include <QUrl>

class QWebEngineView;

namespace platform::pages {

// The page pane over Qt WebEngine. The engine starts only when the first page is shown, so that a
// window holding a pane opens without it; pages without a declared charset read as windows-1251. The
// pane watches the user's clicks and keys on their way into the page: what the page does after them is
// the user's (PanePage).
class WebPagePane : public PagePane {
    Q_OBJECT

public:
    explicit WebPagePane(QWidget *parent = nullptr);
    ~WebPagePane() override;

    void LoadDocument(const QString &path) override;
    void LoadURL(const QString &address) override;
    void SetBaseURL(const QString &folder) override;
    void SetBrowseMode(const QString &mode) override;
    void Reload() override;

    // The engine's view; nothing until the first page was shown.
    QWebEngineView *View() const { return view_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class PanePage;

    QWebEngineView *EnsureView();
    // Shows the local page `path` with its relative links resolving in `base`.
    void ShowDocument(const QString &path, const QString &base);
    void WatchInput(QObject *object);
    void EmitKey(const QKeyEvent &event);
    // A real click or key of the user's (`event`) reaches the page.
    void SeeUserAction(const QEvent &event);
    // The program or the user sends the pane to another page: it counts as a new page once it has loaded,
    // when the page it replaces can ask nothing more.
    void ExpectNewPage();
    // The name of the page shown now: the one of the page that the window loaded, or of the page that a
    // link led to, by its file or its address.
    QString ShownPageName() const;

    QWebEngineView *view_ = nullptr;
    // The local page file shown, the folder its links resolve in, and the address that shows it so;
    // all empty while the pane shows a page from an address.
    QString document_;
    QString base_;
    QUrl address_;
    // The local page is to be loaded at `address_` once the calls of the moment are done.
    bool loadPending_ = false;
    // The address that the window loaded last (`address_` for a local page), and the name it goes by.
    QUrl loaded_;
    QString loadedName_;
    UserAction userAction_;
    bool newPageComing_ = false;
};

} // namespace platform::pages
