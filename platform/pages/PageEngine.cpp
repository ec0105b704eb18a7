#include "platform/pages/PageEngine.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/files/OpenFiles.h"
#include "platform/pages/ModuleFile.h"
#include "platform/pages/PagePane.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonObject>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QPointer>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <unistd.h>

// The context that every OpenGL context of the application shares its resources with. QtGui keeps it
// for Qt WebEngine and the widgets that show the engine's pictures; it has no public setter.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE

namespace platform::pages {
namespace {

// What a pane is made as when the module cannot be loaded: it shows nothing.
class BlankPagePane : public PagePane {
public:
    using PagePane::PagePane;

    void LoadDocument(const QString &) override {}
    void LoadURL(const QString &) override {}
    void SetBaseURL(const QString &) override {}
    void SetBrowseMode(const QString &) override {}
    void Reload() override {}
};

QOpenGLContext *shareContext = nullptr;

void DeleteShareContext()
{
    if (qt_gl_global_share_context() == shareContext)
        qt_gl_set_global_share_context(nullptr);
    delete shareContext;
    shareContext = nullptr;
}

// The engine wants that shared context even though its panes draw with the processor (PageEngineModule.cpp).
// The application makes one at its start only when asked to before it exists, and then brings up OpenGL for
// every start; made here, it costs only the starts that show a page. It must exist before the engine's
// library is loaded: the engine takes a library loaded without it for a plugin, and the process ends at
// its first page. Where the platform has no OpenGL (offscreen) the context stays invalid, which the engine
// takes as well.
void ShareGraphicsContext()
{
    if (qt_gl_global_share_context())
        return;
    shareContext = new QOpenGLContext;
    shareContext->setFormat(QSurfaceFormat::defaultFormat());
    shareContext->create();
    qt_gl_set_global_share_context(shareContext);
    qAddPostRoutine(DeleteShareContext);
}

QString ModuleFileRefusal(ModuleFile state, const QString &module)
{
    switch (state) {
    case ModuleFile::Sound:
        return QString();
    case ModuleFile::Missing:
        return QStringLiteral("Файл модуля просмотра %1 не найден.").arg(module);
    case ModuleFile::NotRegular:
        return QStringLiteral("%1 не является файлом: на месте модуля просмотра находится папка, канал или устройство.")
            .arg(module);
    case ModuleFile::TooLarge:
        return QStringLiteral("Файл %1 слишком велик для модуля просмотра.").arg(module);
    case ModuleFile::Unreadable:
        return QStringLiteral("Файл модуля просмотра %1 не удается прочитать.").arg(module);
    case ModuleFile::Damaged:
        break;
    }
    return QStringLiteral("Файл модуля просмотра %1 поврежден или скопирован не полностью.").arg(module);
}

// Why the engine may not be started in this process, as the user is told; empty when it may. Started by root
// with its sandbox on, the engine ends the whole process. The sandbox is off only by the user's choice: the
// variable QTWEBENGINE_DISABLE_SANDBOX set (to anything, as the engine reads it), or the engine's own switch
// among its flags or the program's arguments, which the engine takes too.
QString SandboxRefusal()
{
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return QString();
    const QStringList switches =
        QString::fromLocal8Bit(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")).split(u' ', Qt::SkipEmptyParts) +
        QCoreApplication::arguments();
    if (switches.contains(QStringLiteral("--no-sandbox")))
        return QString();
    return QStringLiteral("Программа запущена от имени администратора (root), а администратору модуль просмотра "
                          "показывает страницы только без песочницы, ограждающей систему от их содержимого.\r\n"
                          "Чтобы страницы показывались, запустите программу от имени обычного пользователя "
                          "или, если вы согласны обойтись без песочницы, с переменной окружения "
                          "QTWEBENGINE_DISABLE_SANDBOX=1.");
}

// The descriptors the engine needs free to start and show pages. Measured, it takes about 42 on its way up
// and holds about 40 while it shows a page (its threads' wake-ups, its sockets to its helper processes,
// shared memory); one it does not get ends the whole process. The rest leaves the program room for its own
// files, dialogs and saves beside it.
constexpr int EngineDescriptors = 64;

QString DescriptorRefusal()
{
    const int free = files::FreeDescriptors(EngineDescriptors);
    if (free >= EngineDescriptors)
        return QString();
    return QStringLiteral("Программе разрешено держать открытыми не больше %1 файлов одновременно, свободно из них "
                          "%2, а модулю просмотра нужно не меньше %3.\r\n"
                          "Чтобы страницы показывались, поднимите это ограничение (например, командой ulimit -n 1024 "
                          "перед запуском) и запустите программу снова.")
        .arg(qulonglong(files::OpenFilesLimit()))
        .arg(free)
        .arg(EngineDescriptors);
}

// Why the engine may not be started in this process, as the user is told; empty when it may.
QString ProcessRefusal()
{
    if (QString refusal = SandboxRefusal(); !refusal.isEmpty())
        return refusal;
    return DescriptorRefusal();
}

// Runs an action once its window is first on screen, after the window's own showing is done.
class FirstShow : public QObject {
public:
    FirstShow(QWidget *window, std::function<void()> action) : QObject(window), action_(std::move(action))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                action_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> action_;
};

// Tells the user why pages are not shown, once in the program's life, over the window of the first blank
// pane as soon as that window is on screen: a box raised while the window is still being made (the tips
// window at the start) would stand before a window that is not there, and leave its empty pane unexplained.
void TellOnce(QWidget *pane, const QString &text, const QString &title)
{
    static bool told = false;
    QWidget *window = pane->window();
    auto tell = [window = QPointer<QWidget>(window), text, title] {
        if (told)
            return;
        told = true;
        dialogs::MsgBox(QStringLiteral("Просмотр страниц недоступен.\r\n") + text +
                            QStringLiteral("\r\nПравка, запись и остальные команды работают как обычно."),
                        dialogs::vbExclamation, title, window);
    };
    if (window->isVisible())
        tell();
    else if (!told)
        new FirstShow(window, tell);
}

// The engine of the module that the checks let through, or why it could not be loaded.
PageEngine *LoadEngine(const QString &module, QString &refusal)
{
    refusal = EngineModuleRefusal(module);
    if (!refusal.isEmpty())
        return nullptr;
    ShareGraphicsContext();
    // Kept for the program's life, and known to it (a leak checker does not count it): the engine's panes
    // are the module's code.
    static QPluginLoader *loader = nullptr;
    loader = new QPluginLoader(module);
    // Every symbol is bound now, so that a module built against other libraries fails here, not in a pane.
    loader->setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    auto *engine = qobject_cast<PageEngine *>(loader->instance());
    if (!engine)
        refusal = QStringLiteral("Модуль просмотра %1 не загружается: нет нужных ему библиотек или они другой версии.")
                      .arg(module);
    return engine;
}

} // namespace

QString EngineModuleRefusal(const QString &module)
{
    if (const QString refusal = ModuleFileRefusal(CheckModuleFile(module), module); !refusal.isEmpty())
        return refusal;
    const QJsonObject metaData = QPluginLoader(module).metaData();
    if (metaData.value(u"IID").toString() != QLatin1String(VELLICOR_PAGE_ENGINE_IID))
        return QStringLiteral("Файл %1 не является модулем просмотра этой программы.").arg(module);
    if (metaData.value(u"MetaData").toObject().value(u"version").toString() != QLatin1String(VELLICOR_VERSION))
        return QStringLiteral("Модуль просмотра %1 собран для другой версии программы: нужен модуль версии %2.")
            .arg(module, QLatin1String(VELLICOR_VERSION));
    return QString();
}

PagePane *CreateEnginePane(QWidget *parent)
{
    // Settled before the user is told: the message box serves events meanwhile, and a pane made then is
    // blank without a second message.
    static bool tried = false;
    static PageEngine *engine = nullptr;
    static QString refusal;
    static QString title;
    if (!tried) {
        tried = true;
        refusal = ProcessRefusal();
        // A module that cannot be read is an error; the process's rules (the sandbox, the limit of open
        // files) are its environment's.
        title = refusal.isEmpty() ? QStringLiteral("Ошибка чтения") : QStringLiteral("Предупреждение");
        if (refusal.isEmpty())
            engine = LoadEngine(QCoreApplication::applicationDirPath() + QStringLiteral("/PageEngine.so"), refusal);
    }
    if (engine)
        return engine->CreatePane(parent);
    auto *pane = new BlankPagePane(parent);
    TellOnce(pane, refusal, title);
    return pane;
}

} // namespace platform::pages
