// The module's root object. The metadata file holds the program's version; the build writes it.
#include "platform/pages/PageEngine.h"
#include "platform/pages/WebPagePane.h"

#include <QObject>
#include <QQuickWindow>

namespace platform::pages {

class WebPageEngine : public QObject, public PageEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELLICOR_PAGE_ENGINE_IID FILE "PageEngineVersion.json")
    Q_INTERFACES(platform::pages::PageEngine)

public:
    // The engine's views draw their pages with the processor, as widgets of their window. Drawn through the
    // graphics stack, the first view would turn its whole top-level window over to it for the window's life,
    // the view hidden or gone: every later paint of that window, an editor's caret blinking beside the pane,
    // would compose the window anew, in software OpenGL on a machine without a graphics card. Set before the
    // first view is made, as the engine reads it then.
    WebPageEngine() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    PagePane *CreatePane(QWidget *parent) override { return new WebPagePane(parent); }
};

} // namespace platform::pages

#include "PageEngineModule.moc"
