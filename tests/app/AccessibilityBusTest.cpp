#include "tests/AccessibilityBus.h"
#include "tests/ManagedDisplay.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Title = QStringLiteral("Marrowin Vellicor");
const QString MainWindow = "new1.html - " + Title;

// States as the bus numbers them (AtspiStateType).
constexpr int Checked = 4;
constexpr int Focused = 12;
constexpr int Showing = 25;

// The real program as a screen reader meets it: started on a desktop of its own whose session runs the
// accessibility bus with a screen reader's switch on, its windows read over the bus.
class AccessibilityBusNames : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.ready()) << display.problem.toStdString();
        ASSERT_TRUE(bus.ready()) << bus.problem.toStdString();
        folder.root.write("work/page.html", "<p>");
        folder.root.write("work/pictures/logo.txt", "");
        folder.root.write("setting.ini", "[start_program]\r\nfile_creat=True\r\ndialog_new=False\r\ndialog_open=False\r\n"
                                         "dialog_advice=False\r\n[setting_common]\r\npath_open=" +
                                             folder.path("work/").toUtf8() +
                                             "\r\n[view_panel]\r\nstandart=True\r\nservise=True\r\ntegs=True\r\n");
    }

    void TearDown() override { EndProcess(copy); }

    void Start(const QStringList &arguments = {})
    {
        copy.setProcessEnvironment(bus.environment(folder.environment()));
        copy.setWorkingDirectory(folder.path());
        copy.start(folder.executable(), arguments);
        ASSERT_TRUE(copy.waitForStarted());
    }

    // Starts the copy and waits until its main window, with a new page or the page `file` named on the
    // command line, is the active one.
    void StartToMainWindow(const QString &file = {})
    {
        ASSERT_NO_FATAL_FAILURE(Start(file.isEmpty() ? QStringList() : QStringList{file}));
        const auto table = folder.useWindowTable();
        const QString title = file.isEmpty() ? MainWindow : QFileInfo(file).fileName() + " - " + Title;
        ASSERT_NE(WaitForCopyTitle(copy, title), 0) << "the copy's main window";
        ASSERT_TRUE(display.waitForActive(title)) << display.problem.toStdString();
    }

    AccessibilityBus::Node Program()
    {
        const std::optional<AccessibilityBus::Node> program = bus.WaitForProgram(Title);
        EXPECT_TRUE(program.has_value()) << bus.problem.toStdString();
        return program.value_or(AccessibilityBus::Node());
    }

    // The object below `node` of this role and name, as a screen reader finds it.
    AccessibilityBus::Node Found(const AccessibilityBus::Node &node, const QString &role, const QString &name)
    {
        const std::optional<AccessibilityBus::Node> found = bus.Find(node, role, name);
        EXPECT_TRUE(found.has_value()) << "no " << role.toStdString() << " \"" << name.toStdString() << "\"";
        return found.value_or(AccessibilityBus::Node());
    }

    // The one object below `node` of this role and name that shows on the screen.
    AccessibilityBus::Node Shown(const AccessibilityBus::Node &node, const QString &role, const QString &name)
    {
        QList<AccessibilityBus::Node> shown;
        for (const AccessibilityBus::Node &found : bus.FindAll(node, role, name))
            if (bus.HasState(found, Showing))
                shown << found;
        EXPECT_EQ(shown.size(), 1) << role.toStdString() << " \"" << name.toStdString() << "\" shown";
        return shown.value(0);
    }

    // What the bus shows of the program's windows, each object as "role: name"; the entries of lists,
    // trees, tables and drop-down lists are left out.
    QStringList Shown()
    {
        return bus.Walk(Program(), [](const QString &role) {
            return role == u"list" || role == u"tree" || role == u"table" || role == u"tree table" ||
                   role == u"combo box";
        });
    }

    // The children of `node`, each as "role: name".
    QStringList Items(const AccessibilityBus::Node &node)
    {
        QStringList items;
        for (const AccessibilityBus::Node &item : bus.Children(node))
            items << bus.Role(item) + QStringLiteral(": ") + bus.Name(item);
        return items;
    }

    // Whether `holds` comes true within a generous deadline, asked again and again as a screen reader asks;
    // the notices of the bus are taken in meanwhile.
    static bool Eventually(const std::function<bool()> &holds)
    {
        const QDeadlineTimer deadline(30000);
        while (!holds()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            QThread::msleep(50);
        }
        return true;
    }

    // The name of the object a screen reader was last told takes the focus.
    QString LastFocused()
    {
        const std::optional<AccessibilityBus::Node> focused = bus.LastFocused();
        return focused ? bus.Role(*focused) + QStringLiteral(": ") + bus.Name(*focused) : QString();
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
    ASSERT_NO_FATAL_FAILURE(StartToMainWindow());
    ExpectAmong(Shown(), {"tool bar: Команды файлов", "tool bar: Команды правки и поиска", "tool bar: Кнопки тегов",
                          "push button: Полужирный <b>", "page tab list: Панель тегов", "combo box: Папка",
                          "combo box: Тип файлов", "combo box: Кодировка файла", "combo box: Открыть в кодировке",
                          "tool bar: Кнопки выбора файлов", "tree: Дерево папок", "list: Список файлов",
                          "text: new1.html", "tool bar: Панель инструментов документа",
                          "push button: Выбрать HTML-цвет"});

    ASSERT_TRUE(display.press({"ctrl+o"}));
    ASSERT_TRUE(display.waitForActive(QStringLiteral("Открыть файл"))) << display.problem.toStdString();
    ExpectAmong(Shown(), {"dialog: Открыть файл", "page tab list: Списки файлов", "combo box: Тип файлов:",
                          "combo box: Кодировка файла:", "combo box: Открыть в кодировке:",
                          "tool bar: Кнопки списка файлов", "push button: На уровень вверх", "list: Список файлов"});
}

// The swatch under the colour tree is a button named for what it does: with no colour chosen it cannot be
// pressed; once the user has moved to a colour with the keys, a screen reader's press opens the picker.
TEST_F(AccessibilityBusNames, TheColourSwatchIsAButtonThatOpensThePicker)
{
    ASSERT_NO_FATAL_FAILURE(StartToMainWindow());
    const AccessibilityBus::Node program = Program();
    const AccessibilityBus::Node swatch = Found(program, "push button", "Выбрать HTML-цвет");
    EXPECT_EQ(bus.Actions(swatch), QStringList()) << "no colour chosen yet";

    ASSERT_TRUE(bus.DoAction(Found(program, "page tab", "Дерево цветов"), "press"));
    const AccessibilityBus::Node tree = Shown(program, "tree", "Дерево цветов");
    const AccessibilityBus::Node group = Found(tree, "tree item", "Основные цвета HTML");
    QRect place;
    ASSERT_TRUE(Eventually([&] { return !(place = bus.Extents(group)).isEmpty(); })) << "the group's place";
    ASSERT_TRUE(display.click(place.center()));
    ASSERT_TRUE(display.press({"Right", "Down"}));
    ASSERT_TRUE(Eventually([&] { return !bus.Actions(swatch).isEmpty(); })) << "the swatch did not take the colour";

    ASSERT_TRUE(bus.DoAction(swatch, "press"));
    ASSERT_TRUE(display.waitForActive(QStringLiteral("Выбор цвета"))) << display.problem.toStdString();

    // The picker's spectrum and shade strip say what they are, and its swatches the colours they show.
    const AccessibilityBus::Node picker = Found(Program(), "dialog", "Выбор цвета");
    const AccessibilityBus::Node spectrum = Found(picker, "color chooser", "Спектр");
    const AccessibilityBus::Node shades = Found(picker, "color chooser", "Оттенки");
    for (const AccessibilityBus::Node &part : {spectrum, shades})
        EXPECT_TRUE(bus.HasState(part, Showing));
    const AccessibilityBus::Node chosen = Found(picker, "graphic", "Образец цвета");
    const AccessibilityBus::Node negative = Found(picker, "graphic", "Образец негатива");
    const QString colour = bus.Text(Found(picker, "text", "Цвет"));
    ASSERT_TRUE(colour.startsWith(u'#')) << colour.toStdString();
    EXPECT_EQ(bus.Description(chosen), colour);
    EXPECT_EQ(bus.Description(negative), bus.Text(Found(picker, "text", "Негатив")));
    EXPECT_NE(bus.Description(chosen), bus.Description(negative));
}

// Each row of the file list is one item named by the folder or file, in the list view and in the details
// view alike, and the item a key moves to is the one a screen reader is told takes the focus; the
// details view says the columns that hold something under their headers.
TEST_F(AccessibilityBusNames, EachRowOfTheFileListIsOneNamedItem)
{
    ASSERT_TRUE(bus.WatchFocus()) << bus.problem.toStdString();
    ASSERT_NO_FATAL_FAILURE(StartToMainWindow());
    ASSERT_TRUE(display.press({"ctrl+o"}));
    ASSERT_TRUE(display.waitForActive(QStringLiteral("Открыть файл"))) << display.problem.toStdString();
    const AccessibilityBus::Node dialog = Found(Program(), "dialog", "Открыть файл");
    const QStringList rows{"list item: pictures", "list item: page.html"};
    const struct {
        const char *button;
        bool details;
    } views[] = {{"Список", false}, {"Подробная информация", true}};
    for (const auto &view : views) {
        ASSERT_TRUE(bus.DoAction(Found(dialog, "push button", view.button), "press")) << view.button;
        AccessibilityBus::Node list;
        ASSERT_TRUE(Eventually([&] {
            for (const AccessibilityBus::Node &shown : bus.FindAll(dialog, "list", "Список файлов"))
                if (bus.HasState(shown, Showing) && bus.Children(shown).size() == rows.size())
                    list = shown;
            return !list.path.isEmpty();
        })) << view.button;
        EXPECT_EQ(Items(list), rows) << view.button;
        const QList<AccessibilityBus::Node> items = bus.Children(list);
        ASSERT_EQ(items.size(), rows.size());
        const QString folder = bus.Description(items[0]);
        const QString file = bus.Description(items[1]);
        EXPECT_EQ(file.contains(u"Размер: 3"), view.details) << view.button << ": " << file.toStdString();
        EXPECT_FALSE(folder.contains(u"Размер")) << view.button << ": " << folder.toStdString();

        ASSERT_TRUE(display.click(bus.Extents(items[0]).center())) << view.button;
        ASSERT_TRUE(Eventually([&] { return bus.HasState(list, Focused); })) << view.button;
        bus.focus.focused.clear();
        ASSERT_TRUE(display.press({"Down"})) << view.button;
        EXPECT_TRUE(Eventually([&] { return LastFocused() == rows[1]; }))
            << view.button << ", focused: " << LastFocused().toStdString();
    }
}

// The window of left backups lists each file that can have its old content back as a check box, checked
// once the user checks it; a backup of an unknown file is an item that cannot be checked.
TEST_F(AccessibilityBusNames, TheFilesOfTheLeftBackupsAreCheckBoxes)
{
    const QString page = folder.root.write("site/index.html", "<p>");
    folder.root.write("tmp/index.html.bak", "<p>old");
    folder.root.write("tmp/index.html.bak.path", page.toUtf8() + '\n');
    folder.root.write("tmp/other.html.bak", "<p>old");
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString window = QStringLiteral("Прежнее содержимое файлов");
    ASSERT_TRUE(display.waitForActive(window)) << display.problem.toStdString();

    const AccessibilityBus::Node list = Found(Found(Program(), "dialog", window), "list", window);
    QStringList items = Items(list);
    items.sort();
    EXPECT_EQ(items, (QStringList{"check box: " + page, "list item: (имя файла неизвестно)"}));
    const std::optional<AccessibilityBus::Node> file = bus.Find(list, "check box", page);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(bus.Description(*file), QStringLiteral("Копия прежнего содержимого: index.html.bak"));
    EXPECT_FALSE(bus.HasState(*file, Checked));

    ASSERT_TRUE(display.click(bus.Extents(*file).center()));
    ASSERT_TRUE(display.press({"space"}));
    EXPECT_TRUE(Eventually([&] { return bus.HasState(*file, Checked); })) << "checked by the user's Space";
}

// The editor reads to a screen reader as the lines on the screen around the caret: the line the caret is
// on, where the caret is in it, and each key typed or rubbed out as it comes; on a long page the text read
// is a screenful, wherever the caret goes, never the whole page.
TEST_F(AccessibilityBusNames, TheEditorReadsItsShownLinesTheCaretAndTheTyping)
{
    QByteArray page;
    // "строка N" in the page's code page.
    for (int line = 1; line <= 5000; ++line)
        page += "\xf1\xf2\xf0\xee\xea\xe0 " + QByteArray::number(line) + "\r\n";
    const QString file = folder.root.write("work/long.html", page);
    ASSERT_TRUE(bus.WatchText()) << bus.problem.toStdString();
    ASSERT_NO_FATAL_FAILURE(StartToMainWindow(file));
    const AccessibilityBus::Node editor = Shown(Program(), "text", "long.html");
    ASSERT_TRUE(Eventually([&] { return bus.HasState(editor, Focused); })) << "the editor has the focus";

    const QString shown = bus.Text(editor);
    EXPECT_TRUE(shown.startsWith(u"строка 1\r\nстрока 2\r\n")) << shown.left(40).toStdString();
    EXPECT_LT(shown.size(), 2000) << "a screenful, not the page's " << page.size() << " characters";
    EXPECT_EQ(bus.CaretOffset(editor), 0);
    EXPECT_EQ(bus.LineAt(editor, 0), u"строка 1");

    ASSERT_TRUE(display.press({"End", "x", "y"}));
    ASSERT_TRUE(Eventually([&] { return bus.CaretOffset(editor) == 10; })) << bus.CaretOffset(editor);
    EXPECT_EQ(bus.LineAt(editor, bus.CaretOffset(editor)), u"строка 1xy");
    // Told in the order typed, after whatever the opening told.
    const auto shownChanges = [&] {
        QStringList shown;
        for (const QString &change : bus.text.changes)
            shown << change.left(24);
        return shown.join(u'|').toStdString();
    };
    const auto told = [&](const QStringList &changes) {
        return Eventually([&] {
            qsizetype at = 0;
            for (const QString &change : changes)
                if ((at = bus.text.changes.indexOf(change, at)) < 0)
                    return false;
            return true;
        });
    };
    EXPECT_TRUE(told({"insert 8 x", "insert 9 y"})) << shownChanges();

    ASSERT_TRUE(display.press({"BackSpace"}));
    EXPECT_TRUE(told({"insert 9 y", "delete 9 y"})) << shownChanges();

    // The last line of the page, and the screen around it.
    ASSERT_TRUE(display.press({"ctrl+End", "Up"}));
    ASSERT_TRUE(Eventually([&] { return bus.LineAt(editor, bus.CaretOffset(editor)) == u"строка 5000"; }))
        << bus.LineAt(editor, bus.CaretOffset(editor)).toStdString();
    const QString end = bus.Text(editor);
    EXPECT_LT(end.size(), 2000);
    EXPECT_TRUE(end.contains(u"строка 4990\r\n")) << end.right(60).toStdString();
    EXPECT_FALSE(end.contains(u"строка 1x"));
}

// The tips window's page is a pane named for the tip it shows, and a screen reader reads the tip in it:
// its heading and its text.
TEST_F(AccessibilityBusNames, TheTipsPaneIsNamedAndItsTipIsRead)
{
    folder.root.write("setting.ini", "[start_program]\r\nfile_creat=True\r\ndialog_new=False\r\ndialog_open=False\r\n"
                                     "dialog_advice=True\r\n");
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString window = QStringLiteral("Полезные советы");
    ASSERT_TRUE(display.waitForActive(window)) << display.problem.toStdString();
    const AccessibilityBus::Node pane = Found(Found(Program(), "dialog", window), "filler", "Совет");
    // The engine builds the page's tree once the page has loaded.
    const auto read = [&](const QString &text) {
        return Eventually([&] {
            const QStringList objects = bus.Walk(pane, [](const QString &) { return false; });
            for (const QString &object : objects)
                if (object.contains(text))
                    return true;
            return false;
        });
    };
    EXPECT_TRUE(read(QStringLiteral("Панель тегов"))) << bus.Walk(pane, [](const QString &) { return false; }).join(u'\n').toStdString();
    EXPECT_TRUE(read(QStringLiteral("Кнопки тегов собраны на вкладках")));
}

// The document's line-number button is a switch like its neighbour for the whitespace marks: it says
// whether the numbers show, and a screen reader's press switches them.
TEST_F(AccessibilityBusNames, TheLineNumberButtonSaysWhetherTheNumbersShow)
{
    ASSERT_NO_FATAL_FAILURE(StartToMainWindow());
    const AccessibilityBus::Node panel = Shown(Program(), "tool bar", "Панель инструментов документа");
    // Each button's role, as the bus names it, by its name.
    QMap<QString, QString> roles;
    for (const QString &object : bus.Walk(panel, [](const QString &) { return false; }))
        roles.insert(object.section(QStringLiteral(": "), 1), object.section(QStringLiteral(": "), 0, 0));
    const QString number = QStringLiteral("Показать / скрыть номера строк");
    const QString space = QStringLiteral("Показать / скрыть непечатные символы");
    ASSERT_TRUE(roles.contains(number) && roles.contains(space));
    EXPECT_EQ(roles[number], roles[space]);
    EXPECT_NE(roles[number], u"push button") << "a switch, not a plain button";
    const AccessibilityBus::Node numbers = Found(panel, roles[number], number);
    EXPECT_EQ(bus.Actions(numbers), bus.Actions(Found(panel, roles[space], space)));
    const bool shown = bus.HasState(numbers, Checked);
    ASSERT_FALSE(bus.Actions(numbers).isEmpty());
    const QString press = bus.Actions(numbers).first();
    ASSERT_TRUE(bus.DoAction(numbers, press)) << press.toStdString();
    EXPECT_TRUE(Eventually([&] { return bus.HasState(numbers, Checked) != shown; }));
    ASSERT_TRUE(bus.DoAction(numbers, press));
    EXPECT_TRUE(Eventually([&] { return bus.HasState(numbers, Checked) == shown; }));
}

} // namespace
