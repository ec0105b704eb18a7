#include "platform/application/Application.h"
#include "platform/application/PrintDialogTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <optional>
#include <utility>

#include <csignal>

namespace platform::application {
namespace {
QString pathOverride;
std::optional<QStringList> argumentsOverride;
EndHook endHook;

// Qt's own texts that its Russian catalogue lacks or writes wrong: the kinds that Qt's file lists name (the
// folder picker's details) and the paper sizes and units of the print dialog's properties.
class MissingRussianTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *source, const char *, int) const override
    {
        static const QHash<QByteArray, QString> texts = {
            {"QAbstractFileIconProvider|Folder", QStringLiteral("Папка")},
            {"QAbstractFileIconProvider|Drive", QStringLiteral("Диск")},
            {"QAbstractFileIconProvider|File", QStringLiteral("Файл")},
            {"QAbstractFileIconProvider|Shortcut", QStringLiteral("Ярлык")},
            {"QAbstractFileIconProvider|Unknown", QStringLiteral("Неизвестно")},
        };
        const QString print = RussianPrintText(context, source);
        return print.isEmpty() ? texts.value(QByteArray(context) + '|' + source) : print;
    }
};
} // namespace

QString Path()
{
    return pathOverride.isEmpty() ? QCoreApplication::applicationDirPath() : pathOverride;
}

void SetPath(const QString &folder)
{
    pathOverride = folder;
}

QString Title()
{
    return QCoreApplication::applicationName();
}

void UseRussian()
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt's widgets and dialogs, and the page engine's menus.
    for (const char *catalogue : {"qtbase", "qtwebengine"}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(russian, QLatin1String(catalogue), QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
    // Asked first, as the last one installed: what it answers stands before the catalogues.
    QCoreApplication::installTranslator(new MissingRussianTexts(QCoreApplication::instance()));
}

void IgnoreOutsideSignals()
{
    // Caught by a handler that does nothing rather than ignored: an ignored signal stays ignored in every
    // program started from here (tag buttons, the browser), a caught one is back to its default there.
    struct sigaction dropped {};
    dropped.sa_handler = [](int) {};
    dropped.sa_flags = SA_RESTART;
    sigemptyset(&dropped.sa_mask);
    for (const int signal : {SIGXFSZ, SIGPIPE, SIGHUP})
        ::sigaction(signal, &dropped, nullptr);
}

QStringList Arguments()
{
    return argumentsOverride ? *argumentsOverride : QCoreApplication::arguments().mid(1);
}

void SetArguments(const QStringList &arguments)
{
    argumentsOverride = arguments;
}

void End(int code)
{
    if (endHook)
        endHook(code);
    else
        QCoreApplication::exit(code);
}

void SetEndHook(EndHook hook)
{
    endHook = std::move(hook);
}

} // namespace platform::application
