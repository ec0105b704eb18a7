#include "app/core/mdlProgram.h"
#include "platform/application/Application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    platform::application::IgnoreOutsideSignals();
    // The page engine keeps the text of its pages from screen readers on Linux unless this is set before
    // it starts; set while no other thread runs. It costs nothing until a screen reader is listening.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marrowin Vellicor"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::application::UseRussian();
    if (!mdlProgram::Main())
        return 0;
    return QApplication::exec();
}
