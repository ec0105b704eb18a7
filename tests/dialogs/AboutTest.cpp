/*
 * Tests for the about window, which serves both as the start splash and as the about box. Each
 * test runs over its own temporary program folder that holds the shipped logo. SetUp points both
 * the application path and the mdlLoad paths at that folder. showAbout installs a dialog hook that
 * takes the place of the modal loop, so a callback can act as the user while ShowAbout is running.
 * TearDown unloads both forms, runs any pending deletions, removes the hook and resets the path
 * and ProgramLoaded, so that no test sees another's windows.
 */
#include "app/core/mdlLoad.h"
#include "app/dialogs/frmAbout.h"
#include "app/dialogs/frmMoney.h"
#include "platform/application/Application.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/pages/FakePagePane.h"
#include "tests/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace dialogs = platform::dialogs;

namespace {

// Twips of the design as pixels, 15 twips a pixel.
int Px(int twips)
{
    // Rounds to the nearest pixel. For example, 1670 twips is 111.33 and becomes 111, and 2306
    // twips is 153.73 and becomes 154.
    return qRound(twips / 15.0);
}

// The window over a program folder of its own holding the shipped logo, or one of another size.
class AboutBox : public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(folder.path("setting"));
        // The working folder, as the start makes it: the support page is shown from a copy there.
        QDir().mkpath(folder.path("tmp"));
        // The window takes its size from this file, so the test of the designed layout first
        // asserts that the copy is 348 by 248.
        QFile::copy(QStringLiteral(VELLICOR_SOURCE_DIR "/data/setting/logo.png"), folder.path("setting/logo.png"));
        // Both path settings must name the temporary folder, so that the logo and the tmp folder
        // are looked up there and not in the real program folder.
        platform::application::SetPath(folder.path());
        mdlLoad::InitPaths(folder.path());
    }

    void TearDown() override
    {
        forms::frmAbout.unload();
        forms::frmMoney.unload();
        // Runs any pending deferred deletions now, so that the forms unloaded above are really
        // deleted before the next test creates new ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogs::SetDialogHook(nullptr);
        platform::application::SetPath(QString());
        // showAbout sets this, so only the tests that go through it run with the program marked as
        // loaded.
        mdlLoad::ProgramLoaded = false;
    }

    // Replaces the shipped logo with a solid image of the given size. Its one caller does this
    // before it first gets the form.
    void useLogo(int width, int height)
    {
        QImage logo(width, height, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        logo.save(folder.path("setting/logo.png"));
    }

    // Shows the about box; `act` answers it as the user would.
    void showAbout(const std::function<void(frmAbout &)> &act)
    {
        // ShowAbout runs with the program marked as loaded, whereas the splash tests call
        // ShowSplash without this.
        mdlLoad::ProgramLoaded = true;
        owner.show();
        // The hook returns 0 as the dialog's result once act is done, so ShowAbout returns without
        // a real modal loop. Other dialogs that reach this hook are answered with 0 and are never
        // shown.
        dialogs::SetDialogHook([&](QDialog &dialog) {
            if (auto *about = qobject_cast<frmAbout *>(&dialog)) {
                about->show();
                act(*about);
            }
            return 0;
        });
        forms::frmAbout->ShowAbout(&owner);
        // A box that act closed is deleted here, so that the caller's forms::frmAbout.isLoaded()
        // reports false for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempFolder folder;
    QWidget owner;
};

TEST_F(AboutBox, TheWindowTakesTheLogosSizeAndItsDesignedTexts)
{
    // The expectations below, in whole pixels, only hold for the shipped 348 by 248 logo.
    ASSERT_EQ(QImage(folder.path("setting/logo.png")).size(), QSize(348, 248)) << "the shipped logo";
    frmAbout *about = forms::frmAbout.get();
    EXPECT_EQ(about->size(), QSize(348, 248));
    EXPECT_EQ(about->imgLogo->geometry(), QRect(0, 0, 348, 248));
    EXPECT_EQ(about->windowTitle(), "О программе");
    EXPECT_EQ(about->cmbUser->text(), "Автор ждет...");
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(about->prgLoading->minimum(), 0);
    EXPECT_EQ(about->prgLoading->maximum(), 100);
}

TEST_F(AboutBox, TheSplashShowsTheBarWithTheDisabledButtonUnderIt)
{
    frmAbout *splash = forms::frmAbout.get();
    splash->ShowSplash(&owner);

    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->parentWidget(), &owner);
    EXPECT_EQ(splash->cursor().shape(), Qt::WaitCursor);
    // The designed bar: left 1670, top 2306, 2401 by 186 twips.
    EXPECT_EQ(splash->prgLoading->geometry(), QRect(QPoint(Px(1670), Px(2306)), QPoint(Px(4071) - 1, Px(2492) - 1)));
    EXPECT_TRUE(splash->prgLoading->isVisible());
    EXPECT_FALSE(splash->cmbUser->isEnabled());
    // 2552 is 2492+60 twips, which puts the button 60 twips below the bar's bottom edge, at 170
    // px.
    EXPECT_EQ(splash->cmbUser->geometry().top(), Px(2552));
    EXPECT_EQ(splash->cmbUser->geometry().right(), splash->prgLoading->geometry().right());

    for (int value : {10, 40, 50, 80, 100}) {
        splash->SetLoadingValue(value);
        EXPECT_EQ(splash->prgLoading->value(), value);
    }
}

TEST_F(AboutBox, NoClickOrKeyClosesTheSplash)
{
    frmAbout *splash = forms::frmAbout.get();
    splash->ShowSplash(&owner);
    // Each of these would close the about box, as later tests show. The last one clicks the
    // disabled button.
    QTest::mouseClick(splash->imgLogo, Qt::LeftButton);
    QTest::mouseDClick(splash, Qt::LeftButton);
    QTest::keyClick(splash, Qt::Key_Escape);
    QTest::mouseClick(splash->cmbUser, Qt::LeftButton);
    // Runs pending deletions first, so that a splash closed by any of these inputs would show up
    // as unloaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(forms::frmAbout.isLoaded());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(forms::frmMoney.isLoaded()) << "the disabled button opens nothing";
}

TEST_F(AboutBox, TheAboutBoxHidesTheBarAndLinesTheButtonUpWithIt)
{
    showAbout([](frmAbout &about) {
        EXPECT_FALSE(about.prgLoading->isVisible());
        EXPECT_TRUE(about.cmbUser->isEnabled());
        // Without the bar, the button moves up to the bar's top of 2306 twips (154 px). Its right
        // edge stays at 4071 twips, whose last column is 270.
        EXPECT_EQ(about.cmbUser->geometry().top(), Px(2306));
        EXPECT_EQ(about.cmbUser->geometry().right(), Px(1670 + 2401) - 1);
    });
    EXPECT_TRUE(forms::frmAbout.isLoaded()) << "nothing closed it";
}

TEST_F(AboutBox, EscAClickOrADoubleClickClosesTheAboutBox)
{
    // Each closer runs in a fresh round of showAbout, which reopens the form through
    // forms::frmAbout after the previous round has unloaded it.
    const std::function<void(frmAbout &)> closers[] = {
        [](frmAbout &about) {
            // The focus is on the button, so Escape arrives through a child control rather than
            // the window itself.
            about.cmbUser->setFocus();
            QTest::keyClick(about.cmbUser, Qt::Key_Escape);
        },
        [](frmAbout &about) { QTest::mouseClick(about.imgLogo, Qt::LeftButton); },
        [](frmAbout &about) { QTest::mouseDClick(about.imgLogo, Qt::LeftButton); },
    };
    for (const auto &close : closers) {
        showAbout(close);
        EXPECT_FALSE(forms::frmAbout.isLoaded());
    }
}

TEST_F(AboutBox, OtherKeysLeaveTheAboutBoxOpen)
{
    showAbout([](frmAbout &about) {
        // frmMoney is what the button opens, as the last test shows. Its absence shows that none
        // of these keys acted as a press of the button.
        QTest::keyClick(&about, Qt::Key_Return);
        QTest::keyClick(&about, Qt::Key_Space);
        QTest::keyClick(&about, Qt::Key_Q, Qt::AltModifier);
    });
    EXPECT_TRUE(forms::frmAbout.isLoaded());
    EXPECT_FALSE(forms::frmMoney.isLoaded());
}

TEST_F(AboutBox, ALogoOfAnotherSizeMovesBarAndButtonInProportion)
{
    // 500 by 300 px is 7500 by 4500 twips. Design values scale by 7500/5220 across and 4500/3720
    // down, so left 1670 becomes 2400 (160 px) and top 2306 becomes 2790 (186 px). The bar ends at
    // 5850 and 3015 twips, and the button sits an unscaled 60 twips lower, at 3075 (205 px).
    useLogo(500, 300);
    frmAbout *splash = forms::frmAbout.get();
    EXPECT_EQ(splash->size(), QSize(500, 300));
    // 7500 by 4500 twips: bar at 2400, 2790 with 3450 by 225.
    EXPECT_EQ(splash->prgLoading->geometry(), QRect(QPoint(160, 186), QPoint(Px(5850) - 1, Px(3015) - 1)));
    EXPECT_EQ(splash->cmbUser->geometry().right(), Px(5850) - 1);
    EXPECT_EQ(splash->cmbUser->geometry().top(), Px(3015 + 60));
}

TEST_F(AboutBox, TheButtonOpensTheSupportPageOverTheAboutBoxWhichStaysOpen)
{
    // Any page pane created during the test is a recording fake rather than the real page engine.
    platform::pages::FakePagePanes panes;
    QWindow *moneyOwner = nullptr;
    QWindow *aboutWindow = nullptr;
    showAbout([&](frmAbout &about) {
        // Replaces the hook from inside the running about hook, so that the support dialog opened
        // by the click is caught here and closed by its own button.
        dialogs::SetDialogHook([&](QDialog &dialog) {
            if (auto *money = qobject_cast<frmMoney *>(&dialog)) {
                // The window system learns the owner as the window shows.
                money->show();
                // The native window exists only once the dialog has been shown, which is why show
                // comes first. Its transient parent is the owner that the window system was given.
                if (QWindow *window = money->windowHandle())
                    moneyOwner = window->transientParent();
                money->cmmClose->click();
            }
            return 0;
        });
        aboutWindow = about.windowHandle();
        QTest::mouseClick(about.cmbUser, Qt::LeftButton);
        // Deletes the closed support dialog before checking that the about box outlived it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(forms::frmAbout.isLoaded());
    });
    EXPECT_NE(moneyOwner, nullptr);
    EXPECT_EQ(moneyOwner, aboutWindow);
    EXPECT_FALSE(forms::frmMoney.isLoaded());
    EXPECT_TRUE(forms::frmAbout.isLoaded());
}

} // namespace
