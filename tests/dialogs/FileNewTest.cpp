/*
 * Drives the New dialog as the main window's New command shows it over the loaded program. showNew
 * swaps the modal run for a hook that shows the dialog and lets a lambda act as the user. After
 * the command returns, queued deletions are flushed, so the loaded state shows whether the dialog
 * closed itself. The tests write the kind and template lists in the program's single-byte code
 * page and pick the starting tab through mdlLoad::NewDialog. They then check the documents made,
 * the message boxes collected in boxes, and the stored geometry and tab. Sparse files, a read
 * watcher and an unprivileged user produce the refusal cases.
 */
#include "app/core/mdlLoad.h"
#include "app/core/mdlLoadNewFiles.h"
#include "app/core/mdlLoadStart.h"
#include "app/dialogs/frmFileNew.h"
#include "app/documents/frmContent.h"
#include "app/documents/mdlFile.h"
#include "app/documents/mdlFileChange.h"
#include "app/documents/mdlFileLimit.h"
#include "app/mainwindow/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/editor/Editor.h"
#include "platform/text/AnsiCodePage.h"
#include "platform/widgets/TabStrip.h"
#include "tests/ChangeOnRead.h"
#include "tests/LoadedProgram.h"
#include "tests/SparseFile.h"
#include "tests/Unprivileged.h"
#include "tests/UnprivilegedUser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace dialogs = platform::dialogs;
using platform::files::FileChange;

namespace {

// The New dialog shown by the main window's New command over the loaded program; `act` stands in for
// the user while it is shown.
class FileNew : public LoadedProgram {
protected:
    // Runs the New command; `act` gets the dialog as it shows. Returns whether the dialog was loaded
    // still when `act` had finished and the command had returned.
    bool showNew(const std::function<void(frmFileNew &)> &act)
    {
        // The hook stands in for the modal loop. The dialog is shown non-modal and act runs to
        // completion in its place. Rejected is returned whatever act did, so any document comes
        // from the dialog's own button handlers, not from the returned result.
        dialogs::SetDialogHook([&](QDialog &dialog) {
            // The cast holds only because the New command is the only thing that shows a dialog
            // while this hook is installed.
            auto &shown = static_cast<frmFileNew &>(dialog);
            shown.show();
            act(shown);
            return int(QDialog::Rejected);
        });
        main()->mnuFile_New_Click();
        // Removing the hook at once lets later dialogs, and other tests, go through the normal
        // modal path.
        dialogs::SetDialogHook(nullptr);
        // A dialog that unloaded itself may have queued its deletion; flushing DeferredDelete
        // makes that take effect before the loaded state is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return forms::frmFileNew.isLoaded();
    }

    // Creates a document from the template listed as "Шаблон", as the user does in the New dialog, and
    // expects it refused with `message`, the dialog staying with its choice.
    void expectTemplateRefused(const QString &message)
    {
        // Tab 2 is the templates tab, so the dialog opens with lstPattern shown.
        mdlLoad::NewDialog = 2;
        bool stillShown = false;
        // Cleared here so that exactly one box is counted for this one attempt.
        boxes.clear();
        showNew([&](frmFileNew &d) {
            choose(d.lstPattern, "Шаблон");
            d.cmmCreat->click();
            // The same flush as in showNew: a dialog that unloaded during the click is gone by the
            // time stillShown is computed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Staying means the very same instance is still registered as loaded and still
            // visible, not a fresh reload.
            stillShown = forms::frmFileNew.loaded() == &d && d.isVisible();
        });
        EXPECT_TRUE(stillShown);
        EXPECT_EQ(mdlFile::DocumentCount(), 0);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, message);
        EXPECT_EQ(boxes[0].title, "Ошибка чтения");
        EXPECT_EQ(boxes[0].buttons, dialogs::vbCritical);
    }

    // The list shown on the selected tab.
    static QListWidget *shownList(frmFileNew &dialog)
    {
        // Both lists sit in the same place and only the selected tab's list is visible; anything
        // other than the kinds' list is taken to be the templates'.
        return dialog.lstStandart->isVisible() ? dialog.lstStandart : dialog.lstPattern;
    }

    // Selects the list item with this caption.
    static void choose(QListWidget *list, const QString &caption)
    {
        const QList<QListWidgetItem *> found = list->findItems(caption, Qt::MatchExactly);
        // An ASSERT inside this void helper returns from choose only, but the failure still marks
        // the test.
        ASSERT_EQ(found.size(), 1) << qPrintable(caption);
        list->setCurrentItem(found.first());
    }

    static void doubleClick(QListWidget *list, const QString &caption)
    {
        // value(0) yields null when nothing matches, so a missing caption fails the assertion
        // instead of being dereferenced.
        const QListWidgetItem *item = list->findItems(caption, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << qPrintable(caption);
        const QPoint at = list->visualItemRect(item).center();
        // The single click selects the item first; both clicks land on the centre of its visual
        // rect so the double click hits that same item.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // Document numbers are 1-based, as in record(number).
    static QString text(int number) { return document(number)->txtContent->Text(); }

    // The list files, written in the program's single-byte code page.
    void writeLists(const QString &newfile, const QString &pattern)
    {
        // Each list line reads icon|language|file name|caption, and template lines add the
        // template's file. Encoding with StringToAnsi lets Cyrillic captions read back the way the
        // program reads these lists.
        folder.write("setting/newfile.ini", platform::text::StringToAnsi(newfile));
        folder.write("setting/pattern.ini", platform::text::StringToAnsi(pattern));
    }
};

// However an item is chosen, the dialog goes and the document comes, named after the kind and numbered.
TEST_F(FileNew, AKindMakesAnEmptyDocumentOfItsLanguage)
{
    struct Case {
        const char *name;
        std::function<void(frmFileNew &)> create;
        const char *docName;
        const char *language;
    };
    // Documents are numbered across the whole run, one per case, so the expected names carry the
    // running count: the third case makes new3.txt.
    const Case cases[] = {
        {"the button", [](frmFileNew &d) { choose(d.lstStandart, "Таблица стилей CSS"); d.cmmCreat->click(); },
         "style1.css", "CSS"},
        {"a double click", [](frmFileNew &d) { doubleClick(d.lstStandart, "Сценарий JavaScript"); }, "script2.js",
         "JavaScript"},
        {"Enter in the list",
         [](frmFileNew &d) {
             choose(d.lstStandart, "Текстовый файл");
             d.lstStandart->setFocus();
             QTest::keyClick(d.lstStandart, Qt::Key_Return);
         },
         "new3.txt", "Text"},
        {"the first kind, selected from the start", [](frmFileNew &d) { QTest::keyClick(&d, Qt::Key_Enter); },
         "new4.html", "HTML"},
    };
    int number = 0;
    for (const Case &c : cases) {
        // Reset on each case because every close stores the tab it ended on.
        mdlLoad::NewDialog = 1;
        // A successful create unloads the dialog, so showNew returns false.
        EXPECT_FALSE(showNew(c.create)) << c.name << ": the dialog is unloaded";
        ASSERT_EQ(mdlFile::DocumentCount(), ++number) << c.name;
        const mdlFile::DocumentRecord &made = record(number);
        EXPECT_EQ(made.Name, c.docName) << c.name;
        EXPECT_EQ(made.Path, "") << c.name;
        EXPECT_EQ(made.State, mdlFile::DocumentState::New) << c.name;
        EXPECT_EQ(document(number)->txtContent->Language(), c.language) << c.name;
        EXPECT_EQ(text(number), "") << c.name;
        EXPECT_EQ(main()->ActiveFileIndex, number) << c.name;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FileNew, ATemplateMakesADocumentWithTheTemplatesText)
{
    const QByteArray page = "<html>\r\n<title>\xcd\xee\xe2\xe0\xff</title>\r\n</html>\r\n"; // "Новая" in 1251
    folder.write("pattern/mine.html", page);
    // In this list the %v of the caption appears as " | ", which is the caption chosen below.
    writeLists("html.png|HTML|new.html|Page\r\n", "page_html.png|HTML|site.html|Моя %v страница|mine.html\r\n");
    mdlLoad::NewDialog = 2;
    EXPECT_FALSE(showNew([](frmFileNew &d) {
        EXPECT_TRUE(d.lstPattern->isVisible());
        EXPECT_FALSE(d.lstStandart->isVisible());
        choose(d.lstPattern, "Моя | страница");
        d.cmmCreat->click();
    }));
    ASSERT_EQ(mdlFile::DocumentCount(), 1);
    // The number goes before the extension: site.html becomes site1.html for the first document.
    EXPECT_EQ(record(1).Name, "site1.html");
    EXPECT_EQ(record(1).State, mdlFile::DocumentState::New);
    // The expected text is the same bytes decoded from the program's code page, so the template is
    // read in that code page and not as UTF-8.
    EXPECT_EQ(text(1), platform::text::AnsiToString(page));
    EXPECT_EQ(document(1)->txtContent->Language(), "HTML");
    // Creating from a template writes no numbered copy into tmp.
    EXPECT_FALSE(QFile::exists(folder.path("tmp/~1~site.html"))) << "no preview copy until a preview needs one";
}

TEST_F(FileNew, AMissingTemplateIsReportedAndTheDialogStaysWithItsChoice)
{
    // The second template names gone.css, which is never written, so choosing "Нет" meets a
    // missing file.
    writeLists("html.png|HTML|new.html|Page\r\n",
               "page_html.png|HTML|a.html|Есть|page.html\r\npage_css.png|CSS|b.css|Нет|gone.css\r\n");
    mdlLoad::NewDialog = 2;
    bool stillShown = false;
    QString selected;
    const bool loaded = showNew([&](frmFileNew &d) {
        choose(d.lstPattern, "Нет");
        d.cmmCreat->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stillShown = forms::frmFileNew.loaded() == &d && d.isVisible();
        // selectedItems() is checked with value(0) so that an empty selection yields an empty
        // string instead of an out-of-range index.
        selected = d.lstPattern->selectedItems().value(0) ? d.lstPattern->selectedItems()[0]->text() : QString();
    });
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(selected, "Нет");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(mdlFile::DocumentCount(), 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, "К сожалению, требуемый шаблон не найден.\r\nПроверьте настройки шаблонов.");
    EXPECT_EQ(boxes[0].title, "Ошибка чтения");
    EXPECT_EQ(boxes[0].buttons, dialogs::vbCritical);
}

// A template past the open's limits is refused as a file past them is at its open: one too large before
// any of it is read, one with too long a line after. They are laid out sparse: a line of NULs.
TEST_F(FileNew, ATemplatePastTheLimitsIsRefusedAndTheDialogStays)
{
    writeLists("html.png|HTML|new.html|Page\r\n", "page_html.png|HTML|a.html|Шаблон|huge.html\r\n");
    const QString path = mdlLoad::PatternFolder + "huge.html";
    // First one byte over MaxOpenFileSize, then one byte over MaxOpenLineLength. The file is all
    // NULs with no line break, so the second file is a single line one byte too long.
    for (const qint64 size : {mdlFile::MaxOpenFileSize + 1, mdlFile::MaxOpenLineLength + 1}) {
        SCOPED_TRACE(size);
        // WriteSparse returns the written path; an empty result means the file could not be laid
        // out.
        ASSERT_FALSE(WriteSparse(folder, "pattern/huge.html", size).isEmpty());
        // The size decides which refusal is expected: only the larger size exceeds the file limit
        // and expects the too-large message.
        expectTemplateRefused(size > mdlFile::MaxOpenFileSize ? mdlFile::TooLargeMessage(path, size)
                                                                     : mdlFile::LongLineMessage(path, size));
    }
}

// Another program extends the template while it is read: no part of it makes a document.
TEST_F(FileNew, ATemplateGrownWhileItIsReadIsRefused)
{
    writeLists("html.png|HTML|new.html|Page\r\n", "page_html.png|HTML|a.html|Шаблон|page.html\r\n");
    const QString path = folder.write("pattern/page.html", "<html>");
    // The watcher runs the lambda when the file is read from offset 0. The lambda appends 7 bytes
    // to the 6 of "<html>", so the expected change runs from 6 to 13 bytes.
    const ChangeOnRead growth(path, 0, [&] {
        QFile file(path);
        return file.open(QIODevice::Append) && file.write("</html>") == 7;
    });
    // Without a working watcher no read can be caught in the middle, so the test cannot run.
    if (!growth.ok())
        GTEST_SKIP() << "watching reads needs root and fanotify, as the test machines have";
    expectTemplateRefused(mdlFile::ChangedWhileReadMessage(mdlLoad::PatternFolder + "page.html",
                                                                  {FileChange::Changed, 6, 13}));
    // Confirms that the append really happened during the read, so the refusal is owed to the
    // growth.
    EXPECT_TRUE(growth.changed());
}

// A template that is there but does not read is not called missing: the message says what keeps it from
// being read. A folder in its place is no template.
TEST_F(FileNew, ATemplateThatCannotBeReadSaysWhy)
{
    struct Case {
        const char *name;
        std::function<void(const QString &path)> prepare;
        bool asNobody;
        const char *prompt;
    } cases[] = {
        {"nobody may read it", [](const QString &path) { QFile::setPermissions(path, QFileDevice::Permissions()); },
         true,
         "К сожалению, требуемый шаблон нельзя прочитать,\r\nтак как он недоступен для чтения.\r\n"
         "Проверьте настройки шаблонов."},
        {"a folder stands in its place",
         [](const QString &path) {
             QFile::remove(path);
             QDir().mkpath(path);
         },
         false, "К сожалению, требуемый шаблон не найден.\r\nПроверьте настройки шаблонов."},
    };
    writeLists("html.png|HTML|new.html|Page\r\n", "page_html.png|HTML|a.html|Закрытый|closed.html\r\n");
    // The folders are opened to everyone so the unprivileged user can reach the file; only the
    // file's own permissions then stop the read.
    unprivileged::OpenToEveryone(folder.path());
    mdlLoad::NewDialog = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for every case, since the previous case removed it or turned it into a
        // folder.
        const QString path = folder.write("pattern/closed.html", "<p>");
        c.prepare(path);
        boxes.clear();
        showNew([&](frmFileNew &d) {
            choose(d.lstPattern, "Закрытый");
            // The unprivileged user is taken on only after choosing and lasts until the lambda
            // returns, so just the Create click runs without rights.
            std::optional<UnprivilegedUser> nobody;
            if (c.asNobody) {
                nobody.emplace();
                ASSERT_TRUE(nobody->ok());
            }
            d.cmmCreat->click();
        });
        EXPECT_EQ(mdlFile::DocumentCount(), 0);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, c.prompt);
        EXPECT_EQ(boxes[0].title, "Ошибка чтения");
        EXPECT_EQ(boxes[0].buttons, dialogs::vbCritical);
        QDir(path).removeRecursively();
    }
}

// Cancel, Esc and the close box make nothing; with nothing selected, Create makes nothing either.
TEST_F(FileNew, NothingIsMadeWithoutAChoice)
{
    struct Case {
        const char *name;
        std::function<void(frmFileNew &)> act;
        bool staysOpen;
    };
    const Case cases[] = {
        {"Отменить", [](frmFileNew &d) { d.cmmCancel->click(); }, false},
        {"Esc", [](frmFileNew &d) { QTest::keyClick(d.lstStandart, Qt::Key_Escape); }, false},
        {"the close box", [](frmFileNew &d) { d.close(); }, false},
        {"Создать with nothing selected",
         [](frmFileNew &d) {
             // Creating with no selected item leaves the dialog loaded and makes no document.
             d.lstStandart->clearSelection();
             d.cmmCreat->click();
         },
         true},
    };
    // The dialog is reset to the kinds' tab for every case.
    for (const Case &c : cases) {
        mdlLoad::NewDialog = 1;
        EXPECT_EQ(showNew(c.act), c.staysOpen) << c.name;
        EXPECT_EQ(mdlFile::DocumentCount(), 0) << c.name;
        // Unloaded here because the last case leaves the dialog loaded; the next case then starts
        // from a fresh load.
        forms::frmFileNew.unload();
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// Every way of closing stores the rectangle and the tab, and the next opening starts from them.
TEST_F(FileNew, PositionSizeAndTabAreRememberedAcrossOpenings)
{
    struct Case {
        const char *name;
        QRect rect;
        int tab;
        std::function<void(frmFileNew &)> close;
    };
    const Case cases[] = {
        {"Отменить", QRect(40, 30, 520, 400), 2, [](frmFileNew &d) { d.cmmCancel->click(); }},
        {"the close box", QRect(60, 50, 480, 360), 1, [](frmFileNew &d) { d.close(); }},
        {"Создать", QRect(20, 10, 600, 420), 1, [](frmFileNew &d) { d.cmmCreat->click(); }},
    };
    for (const Case &c : cases) {
        showNew([&](frmFileNew &d) {
            d.setGeometry(c.rect);
            // NewDialog and SelectedPosition count tabs from 1, while setCurrentIndex counts from
            // 0.
            d.tbsTypeDoc->setCurrentIndex(c.tab - 1);
            c.close(d);
        });
        // The rectangle is stored in twips at 15 per pixel: a left edge of 40 pixels is stored as
        // 600.
        EXPECT_EQ(mdlLoad::FilenewLeft, c.rect.x() * 15) << c.name;
        EXPECT_EQ(mdlLoad::FilenewTop, c.rect.y() * 15) << c.name;
        EXPECT_EQ(mdlLoad::FilenewWidth, c.rect.width() * 15) << c.name;
        EXPECT_EQ(mdlLoad::FilenewHeight, c.rect.height() * 15) << c.name;
        EXPECT_EQ(mdlLoad::NewDialog, c.tab) << c.name;

        QRect reopened;
        int reopenedTab = 0;
        bool patternShown = false;
        // NewDialog is not reset between cases, so this reopening must start from the tab the
        // close just stored.
        showNew([&](frmFileNew &d) {
            reopened = d.geometry();
            reopenedTab = d.tbsTypeDoc->SelectedPosition();
            patternShown = d.lstPattern->isVisible();
            d.cmmCancel->click();
        });
        EXPECT_EQ(reopened, c.rect) << c.name;
        EXPECT_EQ(reopenedTab, c.tab) << c.name;
        // The templates list is visible only when tab 2 was restored.
        EXPECT_EQ(patternShown, c.tab == 2) << c.name;
    }
}

// Each opening rereads both lists; the icons go into one image list, the kinds' first.
TEST_F(FileNew, EachOpeningRereadsTheListsAndNumbersTheIconsAcrossBoth)
{
    // The kind "B" names none.png, written below as something that is not a picture.
    writeLists("html.png|HTML|new.html|A\r\nnone.png|CSS|a.css|B\r\ncss.png|CSS|b.css|C\r\njs.png|JavaScript|c.js|D\r\n",
               "page_html.png|HTML|p.html|E|page.html\r\npage_css.png|CSS|s.css|F|style.css\r\n");
    folder.write("icons/none.png", "not a picture");
    int icons = 0;
    QStringList standart, pattern;
    showNew([&](frmFileNew &d) {
        icons = int(d.imgBig.size());
        for (int i = 0; i < d.lstStandart->count(); ++i)
            standart << d.lstStandart->item(i)->text();
        for (int i = 0; i < d.lstPattern->count(); ++i)
            pattern << d.lstPattern->item(i)->text();
        d.cmmCancel->click();
    });
    EXPECT_EQ(standart, (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(pattern, (QStringList{"E", "F"}));
    // The image list keeps only the icons that load: four kinds minus the broken one plus two
    // templates make 5.
    EXPECT_EQ(icons, 5);
    // An icon that fails gets image index 0, and the others count up from 1 in list order, kinds
    // first: A=1, C=2, D=3, then the templates 4 and 5.
    const int kinds[] = {1, 0, 2, 3};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(mdlLoad::NewFiles[i].ImageIndex, kinds[i - 1]) << i;
    EXPECT_EQ(mdlLoad::Patterns[1].ImageIndex, 4);
    EXPECT_EQ(mdlLoad::Patterns[2].ImageIndex, 5);

    // Rewriting the lists between openings shows that the second opening reads them again: one
    // kind, one icon and no templates.
    writeLists("html.png|HTML|new.html|Только одна\r\n", "");
    showNew([&](frmFileNew &d) {
        standart.clear();
        for (int i = 0; i < d.lstStandart->count(); ++i)
            standart << d.lstStandart->item(i)->text();
        icons = int(d.imgBig.size());
        d.cmmCancel->click();
    });
    EXPECT_EQ(standart, QStringList{"Только одна"});
    EXPECT_EQ(icons, 1);
}

TEST_F(FileNew, AnEmptyTabHasCreateDisabled)
{
    writeLists("html.png|HTML|new.html|Page\r\n", "");
    // An empty template list on the starting tab leaves Create disabled there; it is enabled again
    // on the kinds' tab.
    mdlLoad::NewDialog = 2;
    showNew([](frmFileNew &d) {
        EXPECT_TRUE(d.lstPattern->isVisible());
        EXPECT_EQ(d.lstPattern->count(), 0);
        EXPECT_FALSE(d.cmmCreat->isEnabled());
        d.tbsTypeDoc->setCurrentIndex(0);
        EXPECT_TRUE(d.lstStandart->isVisible());
        EXPECT_FALSE(d.lstPattern->isVisible());
        EXPECT_TRUE(d.cmmCreat->isEnabled());
        d.tbsTypeDoc->setCurrentIndex(1);
        EXPECT_FALSE(d.cmmCreat->isEnabled());
        // Return with Create disabled must not create; Cancel then closes the dialog.
        QTest::keyClick(&d, Qt::Key_Return);
        d.cmmCancel->click();
    });
    EXPECT_EQ(mdlFile::DocumentCount(), 0);
}

TEST_F(FileNew, TheTextsAndTheDefaultButton)
{
    showNew([](frmFileNew &d) {
        EXPECT_EQ(d.windowTitle(), "Создать файл");
        EXPECT_EQ(d.tbsTypeDoc->Count(), 2);
        EXPECT_EQ(d.tbsTypeDoc->tabText(0), "Стандартные");
        // Tab keys are indexed from 1, while tabText takes 0-based indexes.
        EXPECT_EQ(d.tbsTypeDoc->Key(1), "standart");
        EXPECT_EQ(d.tbsTypeDoc->tabText(1), "Шаблоны");
        EXPECT_EQ(d.tbsTypeDoc->Key(2), "pattern");
        EXPECT_EQ(d.cmmCreat->text(), "Создать");
        EXPECT_EQ(d.cmmCancel->text(), "Отменить");
        EXPECT_TRUE(d.cmmCreat->isDefault());
        EXPECT_EQ(d.lstStandart->editTriggers(), QAbstractItemView::NoEditTriggers);
        // No lists are written in this test, so the count is that of the lists the program ships
        // with.
        EXPECT_EQ(d.lstStandart->count(), mdlLoad::NewFiles.count());
        for (int i = 0; i < d.lstStandart->count(); ++i)
            EXPECT_FALSE(d.lstStandart->item(i)->icon().isNull()) << "every shipped kind has its icon";
        for (int i = 0; i < d.lstPattern->count(); ++i)
            EXPECT_FALSE(d.lstPattern->item(i)->icon().isNull()) << "every shipped template has its icon";
        d.cmmCancel->click();
    });
}

TEST_F(FileNew, TheLayoutFollowsTheWindowAndATinyWindowKeepsIt)
{
    showNew([](frmFileNew &d) {
        d.resize(500, 400);
        // 60 twips are 4 pixels.
        EXPECT_EQ(d.picBox->geometry(), QRect(4, 4, 492, 392));
        const QRect cancel = d.cmmCancel->geometry();
        // The exact placement of the buttons is checked in pixels; 120 twips between buttons and
        // 80 above them come to 8 and 5 pixels.
        EXPECT_EQ(cancel.bottomRight(), QPoint(491, 391));
        const QRect create = d.cmmCreat->geometry();
        EXPECT_EQ(create.top(), cancel.top());
        EXPECT_EQ(cancel.left() - create.right() - 1, 8) << "120 twips between the buttons";
        const QRect picture = d.imgPicture->geometry();
        EXPECT_EQ(picture.topLeft(), QPoint(0, 0));
        EXPECT_EQ(cancel.top() - picture.bottom() - 1, 5) << "80 twips above the buttons";
        const QRect tabs = d.tbsTypeDoc->geometry();
        EXPECT_EQ(tabs.left() - picture.right() - 1, 4) << "60 twips right of the picture";
        EXPECT_EQ(tabs.top(), 0);
        EXPECT_EQ(tabs.right(), 491);
        const QRect list = d.lstStandart->geometry();
        EXPECT_EQ(d.lstPattern->geometry(), list);
        EXPECT_GT(list.top(), tabs.bottom());
        EXPECT_GE(list.left(), tabs.left());
        EXPECT_LE(list.right(), tabs.right());
        EXPECT_LT(list.bottom(), picture.bottom());

        const QList<QRect> before = {d.picBox->geometry(), d.cmmCancel->geometry(), d.lstStandart->geometry()};
        // 39 pixels are 585 twips, under the 600-twip width below which the layout is left as it
        // was.
        d.resize(39, 300);
        EXPECT_EQ((QList<QRect>{d.picBox->geometry(), d.cmmCancel->geometry(), d.lstStandart->geometry()}), before)
            << "under 600 twips nothing moves";
        d.cmmCancel->click();
    });
}

// The start shows the New dialog when so set, before the Open dialog; with a command-line file, neither.
TEST_F(FileNew, TheStartShowsTheDialogWhenTheSettingsSaySo)
{
    struct Case {
        bool dialogNew, dialogOpen;
        bool commandFile;
        QStringList shown;
    };
    // The expected order is New before Open; a command-line file suppresses both dialogs whatever
    // the settings say.
    const Case cases[] = {
        {true, false, false, {"frmFileNew"}},
        {true, true, false, {"frmFileNew", "frmFileOpen"}},
        {false, true, false, {"frmFileOpen"}},
        {true, true, true, {}},
    };
    const QString file = folder.write("docs/a.txt", "a");
    mdlLoad::Viewform = false;
    for (const Case &c : cases) {
        mdlLoad::DialogNew = c.dialogNew;
        mdlLoad::DialogOpen = c.dialogOpen;
        QStringList shown;
        dialogs::SetDialogHook([&](QDialog &dialog) {
            shown << QString::fromLatin1(dialog.metaObject()->className());
            // Cancelling the New dialog lets the start go on to the Open dialog, which the hook
            // simply rejects.
            if (auto *created = qobject_cast<frmFileNew *>(&dialog))
                created->cmmCancel->click();
            return int(QDialog::Rejected);
        });
        mdlLoad::OpenOnStart(c.commandFile ? QStringList{file} : QStringList());
        dialogs::SetDialogHook(nullptr);
        EXPECT_EQ(shown, c.shown) << c.dialogNew << c.dialogOpen << c.commandFile;
    }
}

} // namespace
