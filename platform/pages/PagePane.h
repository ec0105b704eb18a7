#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QUrl;

// A pane that shows pages, view only: local page files and addresses. Windows hold it through this
// interface; tests put a recording pane in its place (SetPagePaneFactory).
namespace platform::pages {

// What a page's script asks of the user: alert(), confirm() or prompt().
enum class PageDialog { Alert, Confirm, Prompt };

class PagePane : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The name the user knows the page by, which the titles of its dialogs show: a preview names its
    // document, not the working copy it shows. Set before the page is loaded; while it is empty, a page is
    // known by its file's name or by its address.
    void SetPageName(const QString &name) { pageName_ = name; }
    const QString &PageName() const { return pageName_; }

    // Shows the local page file `path` (a full path).
    virtual void LoadDocument(const QString &path) = 0;
    // Shows the page at `address`.
    virtual void LoadURL(const QString &address) = 0;
    // The folder, ending in "/", against which the shown page's relative links and pictures resolve;
    // set right after LoadDocument or LoadURL.
    virtual void SetBaseURL(const QString &folder) = 0;
    // Written with the empty text before a preview loads; a page shown here is never editable anyway.
    virtual void SetBrowseMode(const QString &mode) = 0;
    // Shows the page again as it now is on disk (the "{F5}" key of a browser).
    virtual void Reload() = 0;

signals:
    // A key pressed while the pane has the focus: its Windows key code and the modifier states.
    void onkeydown(int KeyCode, bool shiftKey, bool ctrlKey, bool altKey);
    // The shown page changed (loaded) or was clicked.
    void DisplayChanged();

protected:
    // The name of the page that the window loads now: the one it gave, else `own`, the page's own name
    // (its file's, or its address).
    QString LoadedName(const QString &own) const { return pageName_.isEmpty() ? own : pageName_; }
    // Shows the dialog that the script of the page named `page` asks for, over the pane's window, with the
    // program's message boxes; `text` holds the prompt's default. True when the user answered "ОК", with
    // the prompt's answer in `text`. A page gets a few dialogs in a row; before the next the user is asked
    // whether it may show more, and once told no, its dialogs are answered as "Отмена" unseen until a page
    // is shown anew: a page that asks for ever never keeps the user from the program.
    bool ShowPageDialog(PageDialog kind, const QString &page, const QString &message, QString &text);
    // The user clicked or pressed a key in the pane: the page's dialogs from now on are a row of their own.
    void UserTurn();
    // The pane shows a page anew, by the window's command or the user's link: it may show dialogs again.
    void NewPage();

private:
    QString pageName_;
    int dialogsInRow_ = 0;
    bool dialogsStopped_ = false;
};

// A link that the user followed in a pane's page (the engine's pane drops the links that a page's script
// follows by itself). Links between local pages stay in the pane; addresses ("http:", "https:", "ftp:",
// "mailto:"), and local links that ask for a new window, go to the user's browser or mail program through
// the shell. True when the pane is to follow the link itself.
bool FollowLink(const QUrl &link, bool newWindow);

// A new pane inside `parent`: the page engine's pane, or what the factory set for tests makes.
PagePane *CreatePagePane(QWidget *parent);

// While a factory is set, CreatePagePane calls it instead; an empty factory restores the engine's pane.
using PagePaneFactory = std::function<PagePane *(QWidget *parent)>;
void SetPagePaneFactory(PagePaneFactory factory);

} // namespace platform::pages
