#include "app/dialogs/frmLeftBackups.h"
#include "app/mainwindow/frmMain.h"
#include "platform/pages/FakePagePane.h"
#include "platform/widgets/TabStrip.h"
#include "tests/CaseNames.h"
#include "tests/dialogs/FileDialogFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>

namespace dialogs = platform::dialogs;

namespace {

// What the user knows a control by.
std::string Describe(const QWidget *widget)
{
    if (!widget)
        return "nothing";
    QString name = widget->accessibleName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget); button && name.isEmpty())
        name = button->text();
    return (QString::fromLatin1(widget->metaObject()->className()) + u' ' + name).toStdString();
}

// The controls of `dialog` that Tab may reach.
int TabStops(const QDialog &dialog)
{
    int stops = 0;
    for (const QWidget *widget : dialog.findChildren<QWidget *>())
        if (widget->isVisibleTo(&dialog) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy())
            ++stops;
    return stops;
}

// Shows page `page` of a dialog as the user's click does; false when it has no such page.
using Turn = std::function<bool(QDialog &, int page)>;

// The pages of a dialog with a tab strip.
Turn Tabs()
{
    return [](QDialog &dialog, int page) {
        auto *tabs = dialog.findChild<TabStrip *>();
        if (page >= tabs->Count())
            return false;
        tabs->Press(page + 1);
        return true;
    };
}

// The pages of a dialog with a tree of sections, one page for each section.
Turn Sections()
{
    return [](QDialog &dialog, int page) {
        QTreeWidgetItemIterator node(dialog.findChild<QTreeWidget *>());
        for (int i = 0; i < page && *node; ++i)
            ++node;
        if (!*node)
            return false;
        (*node)->treeWidget()->setCurrentItem(*node);
        return true;
    };
}

// How the user opens a dialog: a command of the main window, or the start for the window of backups; and
// how the dialog's other pages are shown, when it has any.
struct Opening {
    const char *name;
    std::function<void(frmMain &)> open;
    Turn turn = [](QDialog &, int page) { return page == 0; };
};

const Opening Openings[] = {
    {"New", [](frmMain &main) { main.mnuFile_New_Click(); }, Tabs()},
    {"Open", [](frmMain &main) { main.mnuFile_Open_Click(); }, Tabs()},
    {"Save", [](frmMain &main) { main.mnuFile_SaveAs_Click(); }},
    {"Find", [](frmMain &main) { main.mnuSearch_Find_Click(); }},
    {"Replace", [](frmMain &main) { main.mnuSearch_Replace_Click(); }},
    {"GotoLine", [](frmMain &main) { main.mnuSearch_GotoLine_Click(); }},
    {"Recode", [](frmMain &main) { main.mnuServis_Code_Click(); }},
    {"Colour", [](frmMain &main) { main.mnuServis_SelColor_Click(); }},
    {"Settings", [](frmMain &main) { main.mnuServis_Setting_Click(); }, Sections()},
    {"Tips", [](frmMain &main) { main.mnuServis_Advice_Click(); }},
    {"Testers", [](frmMain &main) { main.mnuHelp_Tester_Click(); }},
    {"Support", [](frmMain &main) { main.mnuHelp_User_Click(); }},
    {"About", [](frmMain &main) { main.mnuHelp_About_Click(); }},
    {"LeftBackups",
     [](frmMain &) {
         platform::files::KeptText kept{QStringLiteral("/program/tmp/Новый1.html.unsaved"), {}};
         kept.document.name = QStringLiteral("Новый1.html");
         frmLeftBackups window({{QStringLiteral("/program/tmp/page.html.bak"), QStringLiteral("/site/page.html")}},
                               {kept}, QStringLiteral("/program/tmp/"));
         window.ShowChoice();
     }},
};

// Every dialog of the program opened as the user opens it, over a document with some text, its pages in
// recording panes; the keys go to the control with the focus.
class DialogKeys : public FileDialogFixture, public testing::WithParamInterface<Opening> {
protected:
    void SetUp() override
    {
        FileDialogFixture::SetUp();
        if (!RegisterControls())
            GTEST_SKIP() << "the MwFSO library is not built";
        // The file dialogs were loaded at the start: loaded again, they have their controls.
        forms::frmFileOpen.unload();
        forms::frmFileSave.unload();
        type(createDocument(), QStringLiteral("<p>номер 1</p>\n<p>номер 2</p>\n"));
    }

    // Opens the dialog; `act` is the user while it is shown. Whether a dialog was shown.
    bool Open(const std::function<void(QDialog &)> &act)
    {
        bool shown = false;
        dialogs::SetDialogHook([&](QDialog &dialog) {
            shown = true;
            QPointer<QDialog> open = &dialog;
            dialog.setResult(0);
            dialog.show();
            // Active, as the window system makes a dialog that opens (the headless platform activates no
            // window by itself): the focus is in it.
            QApplication::setActiveWindow(&dialog);
            act(dialog);
            // A dialog that Esc did not close is closed, so that the command ends.
            if (open && open->isVisible())
                open->reject();
            return open ? open->result() : 0;
        });
        GetParam().open(*main());
        dialogs::SetDialogHook(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shown;
    }

    // Presses Tab from the control with the focus until it comes round, then Shift+Tab as far back; the
    // number of controls on the way.
    static qsizetype WalkRound(QDialog &dialog)
    {
        QList<QWidget *> ring;
        QWidget *now = dialog.focusWidget();
        EXPECT_NE(now, nullptr) << "a control has the focus";
        const int stops = TabStops(dialog);
        while (now && !ring.contains(now) && ring.size() < 200) {
            ring.append(now);
            QTest::keyClick(now, Qt::Key_Tab);
            QWidget *next = dialog.focusWidget();
            if (stops > 1 && next == now) {
                ADD_FAILURE() << "Tab stays in " << Describe(now);
                return ring.size();
            }
            now = next;
        }
        if (now != ring.value(0)) {
            ADD_FAILURE() << "Tab comes round to " << Describe(now) << ", not to the start";
            return ring.size();
        }
        for (qsizetype i = ring.size(); i > 0; --i) {
            QWidget *from = ring[i % ring.size()];
            QWidget *before = ring[i - 1];
            QTest::keyClick(from, Qt::Key_Tab, Qt::ShiftModifier);
            if (dialog.focusWidget() != before) {
                ADD_FAILURE() << "Shift+Tab from " << Describe(from) << " goes to " << Describe(dialog.focusWidget())
                              << ", not to " << Describe(before);
                break;
            }
        }
        return ring.size();
    }

    platform::pages::FakePagePanes panes;
};

// On every page of the dialog, from every control that Tab reaches, Tab goes on to another and Shift+Tab
// back to the one before, round the page; from every one of them, Esc closes the dialog.
TEST_P(DialogKeys, TabAndShiftTabLeaveEveryControlAndEscClosesTheDialogFromEach)
{
    for (int page = 0;; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        bool turned = false;
        qsizetype stops = 0;
        ASSERT_TRUE(Open([&](QDialog &dialog) {
            turned = GetParam().turn(dialog, page);
            if (turned)
                stops = WalkRound(dialog);
        }));
        if (!turned)
            break;
        for (qsizetype i = 0; i < stops; ++i) {
            std::string from;
            bool closed = false;
            ASSERT_TRUE(Open([&](QDialog &dialog) {
                QPointer<QDialog> open = &dialog;
                GetParam().turn(dialog, page);
                for (qsizetype step = 0; step < i; ++step)
                    QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
                from = Describe(dialog.focusWidget());
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
                closed = !open || !open->isVisible();
            }));
            EXPECT_TRUE(closed) << "Esc in " << from;
        }
    }
}

void PrintTo(const Opening &opening, std::ostream *out)
{
    casenames::Print(out, opening.name);
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogKeys, testing::ValuesIn(Openings), casenames::Named(&Opening::name));

} // namespace
