#include "platform/pages/WebPagePane.h"

#include "platform/keys/KeyCodes.h"
#include "platform/pages/BasedPages.h"
#include "platform/pages/PanePage.h"

#include <QChildEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace platform::pages {
namespace {

QString FolderOf(const QString &file)
{
    return QFileInfo(file).absolutePath() + u'/';
}

bool SameFolder(const QString &a, const QString &b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// Whether the user follows a link with it, as a browser lets them: a click of the mouse's left or middle
// button, or Enter or Space on the link or button that has the focus. The program's own keys in the page
// (F12, Ctrl+R) follow none.
bool FollowsLinks(const QEvent &event)
{
    if (event.type() == QEvent::MouseButtonRelease) {
        const Qt::MouseButton button = static_cast<const QMouseEvent &>(event).button();
        return button == Qt::LeftButton || button == Qt::MiddleButton;
    }
    const auto &key = static_cast<const QKeyEvent &>(event);
    const bool plain = !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return plain && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space);
}

} // namespace

WebPagePane::WebPagePane(QWidget *parent) : PagePane(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

WebPagePane::~WebPagePane()
{
    ForgetBasedAddress(address_, document_);
}

QWebEngineView *WebPagePane::EnsureView()
{
    if (view_)
        return view_;
    const bool focused = hasFocus();
    PrepareBasedPages();
    view_ = new QWebEngineView(this);
    view_->setPage(new PanePage(*this, view_));
    view_->settings()->setDefaultTextEncoding(QStringLiteral("windows-1251"));
    layout()->addWidget(view_);
    setFocusProxy(view_);
    // Input goes to the engine's inner widget, made now or later; the view reports its children.
    view_->installEventFilter(this);
    for (QObject *child : view_->children())
        WatchInput(child);
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool loaded) {
        if (loaded && newPageComing_) {
            newPageComing_ = false;
            NewPage();
        }
    });
    connect(view_, &QWebEngineView::loadFinished, this, &PagePane::DisplayChanged);
    if (focused)
        view_->setFocus();
    return view_;
}

void WebPagePane::WatchInput(QObject *object)
{
    if (object->isWidgetType())
        object->installEventFilter(this);
}

void WebPagePane::LoadDocument(const QString &path)
{
    loadedName_ = LoadedName(QFileInfo(path).fileName());
    ShowDocument(path, FolderOf(path));
}

void WebPagePane::LoadURL(const QString &address)
{
    ForgetBasedAddress(address_, document_);
    document_.clear();
    base_.clear();
    address_.clear();
    loadPending_ = false;
    // A local file's address shows as every local page does, where its pictures and style sheets load.
    const QUrl url = QUrl::fromUserInput(address);
    loaded_ = url.isLocalFile() ? PageAddress(url) : url;
    loadedName_ = LoadedName(url.isLocalFile() ? url.fileName() : address);
    EnsureView()->load(loaded_);
}

void WebPagePane::SetBaseURL(const QString &folder)
{
    // A page from an address keeps its own base.
    if (document_.isEmpty() || folder.isEmpty() || SameFolder(folder, base_))
        return;
    ShowDocument(document_, folder.endsWith(u'/') ? folder : folder + u'/');
}

// The load waits for the event loop: a base set right after the page is taken into the same load, so
// the page is not loaded twice.
void WebPagePane::ShowDocument(const QString &path, const QString &base)
{
    EnsureView();
    ForgetBasedAddress(address_, document_);
    document_ = path;
    base_ = base;
    address_ = BasedAddress(path, base);
    loaded_ = address_;
    if (loadPending_)
        return;
    loadPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (!loadPending_)
            return;
        loadPending_ = false;
        view_->load(address_);
    });
}

void WebPagePane::Reload()
{
    // A load still to come shows the page as it is on disk anyway.
    if (view_ && !loadPending_)
        view_->reload();
}

void WebPagePane::SetBrowseMode(const QString &)
{
    // The pane only ever shows pages; there is no editing mode to leave.
}

bool WebPagePane::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == view_)
            WatchInput(static_cast<QChildEvent *>(event)->child());
        break;
    case QEvent::KeyPress:
        if (watched != view_) {
            SeeUserAction(*event);
            EmitKey(*static_cast<QKeyEvent *>(event));
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched != view_)
            emit DisplayChanged();
        break;
    case QEvent::MouseButtonRelease:
        if (watched != view_)
            SeeUserAction(*event);
        break;
    default: break;
    }
    return PagePane::eventFilter(watched, event);
}

void WebPagePane::keyPressEvent(QKeyEvent *event)
{
    // With the view in place, keys arrive here only when the page left them unhandled; they were
    // reported on their way in already.
    if (!view_)
        EmitKey(*event);
    PagePane::keyPressEvent(event);
}

void WebPagePane::SeeUserAction(const QEvent &event)
{
    if (FollowsLinks(event))
        userAction_.Seen();
    UserTurn();
}

void WebPagePane::ExpectNewPage()
{
    UserTurn();
    newPageComing_ = true;
}

QString WebPagePane::ShownPageName() const
{
    const QUrl shown = view_->url().adjusted(QUrl::RemoveFragment);
    if (shown == loaded_.adjusted(QUrl::RemoveFragment))
        return loadedName_;
    const QUrl local = LocalAddress(shown);
    return local.isLocalFile() ? local.fileName() : shown.toString();
}

void WebPagePane::EmitKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    emit onkeydown(keys::VirtualKeyCode(event), modifiers.testFlag(Qt::ShiftModifier),
                   modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::AltModifier));
}

} // namespace platform::pages
