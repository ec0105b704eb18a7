#pragma once

#include "app/core/mdlProgram.h"
#include "platform/windows/WindowTable.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

inline const QString Title = QStringLiteral("Marrowin Vellicor");

// A running copy of the real program with a user's hands on it (tests/ProgramDriver.h), and starts of
// further copies on the same program folder that hand their files over to it.
class HandOverToARunningCopy : public testing::Test {
protected:
    void SetUp() override
    {
        folder.root.write("setting.ini", "[start_program]\r\nfile_creat=False\r\n");
        QDir().mkpath(folder.path("tmp"));
    }

    void TearDown() override
    {
        for (QProcess *process : {&running, &start})
            EndProcess(*process);
    }

    // Starts the running copy on a page and types into it, so that it holds unsaved work; its main window.
    // `setUp`, when given, runs in the copy's process before it becomes the program (ProgramFolder::start).
    platform::windows::Handle StartRunningCopyWithUnsavedWork(const std::function<void()> &setUp = {})
    {
        page = folder.root.write("site/page.html", "<p>old</p>");
        QProcessEnvironment environment = folder.environment();
        user.AddTo(environment);
        folder.start(running, {page}, environment, setUp);
        const platform::windows::Handle window = WaitForCopyTitle(running, "page.html - " + Title);
        EXPECT_NE(window, 0) << "the running copy came up with its page";
        // The page's editor takes the keys once its window is shown and given the focus.
        const QDeadlineTimer focused(30000);
        const auto editorFocused = [this] {
            const std::optional<ProgramDriver::Focus> focus = user.FocusNow();
            return focus && focus->widget == u"QsciScintilla";
        };
        while (!editorFocused() && !focused.hasExpired())
            QThread::msleep(50);
        EXPECT_EQ(user.Type(Typed).value_or(user.problem), QStringLiteral("QsciScintilla"));
        return window;
    }

    // A second start with `arguments`, waited for: the seconds it took, or -1 when it did not end by itself.
    double HandOver(const QStringList &arguments)
    {
        QElapsedTimer clock;
        clock.start();
        folder.start(start, arguments);
        if (!start.waitForFinished(30000))
            return -1;
        EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(start.exitCode(), 0) << "the start handed its files over and ended";
        return clock.elapsed() / 1000.0;
    }

    // The one message box on screen, waited for.
    ProgramDriver::Box OneBox()
    {
        const QList<ProgramDriver::Box> boxes = user.WaitForBoxes(30000);
        EXPECT_EQ(boxes.size(), 1) << "boxes on screen; " << user.problem.toStdString();
        return boxes.value(0);
    }

    void Click(const QString &button) { ASSERT_TRUE(user.Click(button)) << user.problem.toStdString(); }

    // Closes the running copy as the window system asks, answers each question about unsaved work with
    // `answer`, and waits for its end.
    void CloseRunningCopy(const QString &answer)
    {
        ASSERT_TRUE(platform::windows::SendMessage(WaitForCopyWindow(running), mdlProgram::WM_CLOSE, 0, 0));
        const QDeadlineTimer deadline(60000);
        while (!Ended(running, 200)) {
            ASSERT_FALSE(deadline.hasExpired()) << "the copy did not end";
            const std::optional<QList<ProgramDriver::Box>> boxes = user.Boxes();
            // A copy whose driver has gone is ending.
            ASSERT_TRUE(boxes || Ended(running)) << user.problem.toStdString();
            if (boxes && !boxes->isEmpty())
                Click(answer);
        }
        EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(running.exitCode(), 0);
    }

    // What StartRunningCopyWithUnsavedWork types, and its bytes in the page (Windows-1251).
    static inline const QString Typed = QStringLiteral("Привет ");
    static inline const QByteArray TypedBytes = QByteArrayLiteral("\xcf\xf0\xe8\xe2\xe5\xf2 ");

    ProgramFolder folder;
    const ScopedEnvironment table = folder.useWindowTable();
    ProgramDriver user{folder.path(".driver")};
    QProcess running;
    QProcess start;
    QString page;
};
