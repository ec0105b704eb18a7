#include "tests/CaseNames.h"
#include "tests/ManagedDisplay.h"
#include "tests/ProcessStatus.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <vector>

namespace {

// How long the program is watched at rest, in slices, and how much more processor time than before the
// first page it may spend meanwhile. At rest the copy spends 0.01 to 0.02 s in that time, before a page and
// after one alike; an editor's window composed anew at each blink of its caret spends 0.25 to 0.3 s, evenly
// over every slice.
constexpr int RestMs = 10000;
constexpr int RestSlices = 5;
constexpr double MarginSeconds = 0.06;

// Processor seconds that process `id` spends in RestMs once it has come to rest, taken as its middle slice's
// times the slices, so that a piece of work done once in that time (the page engine tidying up, on a busy
// machine later than usual) does not count as a cost of rest; nothing when it never came to rest.
std::optional<double> RestCost(qint64 id)
{
    const std::optional<double> rested = WaitUntilIdle(id, 60000);
    if (!rested)
        return std::nullopt;
    std::vector<double> slices;
    double start = *rested;
    for (int slice = 0; slice < RestSlices; ++slice) {
        QThread::msleep(RestMs / RestSlices);
        const double now = ProcessorSeconds(id);
        slices.push_back(now - start);
        start = now;
    }
    std::nth_element(slices.begin(), slices.begin() + RestSlices / 2, slices.end());
    return slices[RestSlices / 2] * RestSlices;
}

// A page that says that it is shown once it has been drawn on screen twice.
const char ShownPage[] = "<html><head><title>Проба</title></head><body><p>Проба</p><script>\n"
                         "requestAnimationFrame(() => requestAnimationFrame(() => alert('shown')));\n"
                         "</script></body></html>";

// A window's page pane, and how the user shows it and goes back to the editor.
struct Pane {
    const char *name;
    // The menu and the item that open the window, and its page in the program folder; none for the
    // document's preview, which F12 shows and hides.
    const char *menu;
    const char *item;
    const char *page;
};

const Pane Panes[] = {
    {"Preview", nullptr, nullptr, nullptr},
    {"Tips", "Сервис", "Полезные советы", "setting/advice.htm"},
    {"Testers", "Справка", "Тестеры-сподвижники", "setting/tester_full.htm"},
    {"Support", "Справка", "Автор ждет...", "setting/money.htm"},
};

void PrintTo(const Pane &pane, std::ostream *out) { casenames::Print(out, pane.name); }

class PaneAtRest : public testing::TestWithParam<Pane> {};

// The real program on a desktop of its own without a graphics card (Xvfb, whose OpenGL is drawn by the
// processor), its editor's caret blinking: once a pane has shown a page and the editor has the keyboard
// again, the program spends no more processor time at rest than it did before its first page.
TEST_P(PaneAtRest, AfterAPageTheEditorRestsAsBeforeIt)
{
    const Pane &pane = GetParam();
    ManagedDisplay display;
    ASSERT_TRUE(display.ready()) << display.problem.toStdString();
    ProgramFolder folder;
    ProgramDriver user{folder.path(".driver")};
    folder.root.write("setting.ini", "[start_program]\r\ndialog_new=False\r\ndialog_open=False\r\ndialog_advice=False\r\n");
    const QString page = folder.root.write("page.html", ShownPage);
    if (pane.page)
        folder.root.write(pane.page, ShownPage);
    QProcessEnvironment environment = display.environment(folder.environment());
    user.AddTo(environment);
    QProcess copy;
    folder.start(copy, {page}, environment);
    const QString title = QStringLiteral("page.html - Marrowin Vellicor");
    {
        const auto table = folder.useWindowTable();
        ASSERT_NE(WaitForCopyTitle(copy, title), 0) << "the copy's main window";
    }
    ASSERT_TRUE(display.waitForActive(title)) << display.problem.toStdString();
    const std::optional<double> before = RestCost(copy.processId());
    ASSERT_TRUE(before) << "the copy came to rest after its start";

    if (pane.menu)
        ASSERT_TRUE(user.OpenMenu(QString::fromUtf8(pane.menu)) && user.Pick(QString::fromUtf8(pane.item)))
            << user.problem.toStdString();
    else
        ASSERT_TRUE(user.Key("F12")) << user.problem.toStdString();
    const QList<ProgramDriver::Box> boxes = user.WaitForBoxes(60000);
    ASSERT_EQ(boxes.size(), 1) << "the page was never drawn: " << user.problem.toStdString();
    ASSERT_EQ(boxes[0].text, QStringLiteral("shown"));
    ASSERT_TRUE(user.Click(QStringLiteral("ОК"))) << user.problem.toStdString();
    if (pane.menu)
        ASSERT_TRUE(user.Click(QStringLiteral("Закрыть"))) << user.problem.toStdString();
    else
        ASSERT_TRUE(user.Key("F12")) << user.problem.toStdString();
    const std::optional<ProgramDriver::Focus> focus = user.FocusNow();
    ASSERT_TRUE(focus) << user.problem.toStdString();
    ASSERT_EQ(focus->widget, QStringLiteral("QsciScintilla")) << "the editor has the keyboard again";

    const std::optional<double> after = RestCost(copy.processId());
    ASSERT_TRUE(after) << "the copy came to rest after the page";
    EXPECT_LE(*after, *before + MarginSeconds) << "processor time at rest after the page, before it " << *before;
    std::cout << pane.name << ": " << *before << " s of processor time in " << RestMs / 1000 << " s at rest before, "
              << *after << " s after\n";
    EndProcess(copy);
}

INSTANTIATE_TEST_SUITE_P(, PaneAtRest, testing::ValuesIn(Panes), casenames::Named(&Pane::name));

} // namespace
