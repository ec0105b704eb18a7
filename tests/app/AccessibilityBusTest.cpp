#include "tests/AccessibilityBus.h"
#include "tests/ManagedDisplay.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QString Title = QStringLiteral("Marrowin Vellicor");

// The real program as a screen reader meets it: started on a desktop of its own whose session runs the
// accessibility bus with a screen reader's switch on, its windows read over the bus.
class AccessibilityBusNames : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.ready()) << display.problem.toStdString();
        ASSERT_TRUE(bus.ready()) << bus.problem.toStdString();
        folder.root.write("work/page.html", "<p>");
        folder.root.write("setting.ini", "[start_program]\r\nfile_creat=True\r\ndialog_new=False\r\ndialog_open=False\r\n"
                                         "dialog_advice=False\r\n[setting_common]\r\npath_open=" +
                                             folder.path("work/").toUtf8() +
                                             "\r\n[view_panel]\r\nstandart=True\r\nservise=True\r\ntegs=True\r\n");
        copy.setProcessEnvironment(bus.environment(folder.environment()));
        copy.setWorkingDirectory(folder.path());
        copy.start(folder.executable());
        ASSERT_TRUE(copy.waitForStarted());
        const auto table = folder.useWindowTable();
        ASSERT_NE(WaitForCopyTitle(copy, "new1.html - " + Title), 0) << "the copy's main window";
        ASSERT_TRUE(display.waitForActive("new1.html - " + Title)) << display.problem.toStdString();
    }

    void TearDown() override { EndProcess(copy); }

    // What the bus shows of the program's windows, each object as "role: name"; the entries of lists,
    // trees, tables and drop-down lists are left out.
    QStringList Shown()
    {
        const std::optional<AccessibilityBus::Node> program = bus.WaitForProgram(Title);
        EXPECT_TRUE(program.has_value()) << bus.problem.toStdString();
        if (!program)
            return {};
        return bus.Walk(*program, [](const QString &role) {
            return role == u"list" || role == u"tree" || role == u"table" || role == u"tree table" ||
                   role == u"combo box";
        });
    }

    // Whether each of `expected` is among the objects `shown`.
    static void ExpectAmong(const QStringList &shown, const QStringList &expected)
    {
        for (const QString &object : expected)
            EXPECT_TRUE(shown.contains(object)) << object.toStdString() << " among\n" << shown.join(u'\n').toStdString();
        for (const QString &object : shown)
            if (object.startsWith(u"combo box: ")) {
                EXPECT_FALSE(object.contains(u"Кириллица") || object.endsWith(u"HTML-документы"))
                    << "a drop-down list named by its entry: " << object.toStdString();
            }
    }

    ManagedDisplay display;
    AccessibilityBus bus{display};
    ProgramFolder folder;
    QProcess copy;
};

// The main window's tool bars, tag buttons, lists of the file panel and the editor reach a screen reader
// by the names the user knows them by, and so do the Open dialog's.
TEST_F(AccessibilityBusNames, TheWindowsReachAScreenReaderByTheirNames)
{
    ExpectAmong(Shown(), {"tool bar: Команды файлов", "tool bar: Команды правки и поиска", "tool bar: Кнопки тегов",
                          "push button: Полужирный <b>", "page tab list: Панель тегов", "combo box: Папка",
                          "combo box: Тип файлов", "combo box: Кодировка файла", "combo box: Открыть в кодировке",
                          "tool bar: Кнопки выбора файлов", "tree: Дерево папок", "list: Список файлов",
                          "text: new1.html", "tool bar: Панель инструментов документа"});

    ASSERT_TRUE(display.press({"ctrl+o"}));
    ASSERT_TRUE(display.waitForActive(QStringLiteral("Открыть файл"))) << display.problem.toStdString();
    ExpectAmong(Shown(), {"dialog: Открыть файл", "page tab list: Списки файлов", "combo box: Тип файлов:",
                          "combo box: Кодировка файла:", "combo box: Открыть в кодировке:",
                          "tool bar: Кнопки списка файлов", "push button: На уровень вверх", "list: Список файлов"});
}

} // namespace
