#include "app/mainwindow/frmMain.h"
#include "platform/editor/Editor.h"
#include "platform/widgets/MultiRowTabStrip.h"
#include "platform/widgets/TabStrip.h"
#include "tests/LoadedProgram.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace {

// The keys that reach the main window's parts without a mouse, pressed where the focus is.
class FocusKeys : public LoadedProgram {
protected:
    void SetUp() override
    {
        LoadedProgram::SetUp();
        main()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main()));
    }

    void TearDown() override
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        LoadedProgram::TearDown();
    }

    // Shows or hides the work panel and the tag panel with the View menu's switches.
    static void Show(QAction *item, bool shown)
    {
        if (item->isChecked() != shown)
            item->trigger();
        QCoreApplication::processEvents();
    }

    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : static_cast<QWidget *>(main()), key, modifiers);
        QCoreApplication::processEvents();
    }

    // The part that holds the focus, by the name a screen reader knows it by.
    static QString Focused()
    {
        const QWidget *focused = QApplication::focusWidget();
        return focused ? focused->accessibleName() : QStringLiteral("(nothing)");
    }
};

// F6 moves the focus from the editor to the work panel, to the tag panel and back to the editor; a part
// that is not shown is passed over.
TEST_F(FocusKeys, F6MovesTheFocusFromTheEditorToTheWorkPanelAndTheTagPanelInTurn)
{
    const int n = createDocument();
    const QString editor = record(n).Name;
    const struct Case {
        const char *name;
        bool workPanel, tagPanel;
        QStringList turns;
    } cases[] = {
        {"both panels", true, true, {"Рабочая панель", "Панель тегов", editor, "Рабочая панель"}},
        {"the work panel only", true, false, {"Рабочая панель", editor, "Рабочая панель"}},
        {"the tag panel only", false, true, {"Панель тегов", editor, "Панель тегов"}},
        {"no panel", false, false, {editor, editor}},
    };
    for (const Case &c : cases) {
        Show(main()->mnuView_ToolBar_Servise, c.workPanel);
        Show(main()->mnuView_ToolBar_Tegs, c.tagPanel);
        document(n)->txtContent->Control()->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(Focused(), editor) << c.name;
        QStringList turns;
        for (int i = 0; i < c.turns.size(); ++i) {
            Press(Qt::Key_F6);
            turns << Focused();
        }
        EXPECT_EQ(turns, c.turns) << c.name;
    }
}

// Shift+F6 keeps its command, the change of the letters' case, and leaves the focus in the editor.
TEST_F(FocusKeys, ShiftF6StillSwitchesTheLetterCase)
{
    const int n = createDocument();
    Show(main()->mnuView_ToolBar_Servise, true);
    type(n, QStringLiteral("abc"));
    platform::editor::Editor *editor = document(n)->txtContent;
    editor->Control()->setFocus();
    editor->SetSel({0, 0, 0, 3});
    Press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(editor->Text(), "ABC");
    EXPECT_EQ(Focused(), record(n).Name);
}

// F10 opens the menu bar at its first menu, from the editor and from the work panel alike.
TEST_F(FocusKeys, F10OpensTheMenuBar)
{
    const int n = createDocument();
    Show(main()->mnuView_ToolBar_Servise, true);
    QMenu *first = main()->menuBar()->actions().first()->menu();
    ASSERT_NE(first, nullptr);
    for (QWidget *from : std::initializer_list<QWidget *>{document(n)->txtContent->Control(), main()->sstServise}) {
        from->setFocus();
        QCoreApplication::processEvents();
        Press(Qt::Key_F10);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == first; }))
            << from->accessibleName().toStdString();
        EXPECT_EQ(main()->menuBar()->activeAction(), main()->menuBar()->actions().first());
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::processEvents();
    }
}

} // namespace
