#include "app/core/mdlLoad.h"
#include "app/core/mdlLoadCodes.h"
#include "app/dialogs/FolderPane.h"
#include "app/dialogs/frmFileOpen.h"
#include "app/dialogs/frmFileSave.h"
#include "platform/text/AnsiCodePage.h"
#include "tests/FileListClicks.h"
#include "tests/mainwindow/WorkPanelFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace dialogs = platform::dialogs;

// A file in a code page of its own with characters that Windows-1251 lacks, opened to be shown in
// Windows-1251: what the document shows, and the file as a save in its own code page writes it once the
// user lets those characters go.
struct Case {
    const char *page; // the code page's short name
    QByteArray file;
    qsizetype unshown;
    QByteArray shown; // in Windows-1251
    QByteArray saved;
};

const Case Cases[] = {
    // "╔═╗ Привет"
    {"DOS", QByteArray::fromHex("c9cdbb208fe0a8a2a5e2"), 3, "??? \xcf\xf0\xe8\xe2\xe5\xf2",
     QByteArray::fromHex("3f3f3f208fe0a8a2a5e2")},
    // "┌─┐ Привет"
    {"KOI", QByteArray::fromHex("82808320f0d2c9d7c5d4"), 3, "??? \xcf\xf0\xe8\xe2\xe5\xf2",
     QByteArray::fromHex("3f3f3f20f0d2c9d7c5d4")},
    // "Привет" and NEL, a control character of ISO-8859-5 that Windows-1251 has no place for
    {"ISO", QByteArray::fromHex("bfe0d8d2d5e285"), 1, "\xcf\xf0\xe8\xe2\xe5\xf2?",
     QByteArray::fromHex("bfe0d8d2d5e23f")},
    // "∞≤≥ Привет"
    {"MAC", QByteArray::fromHex("b0b2b3208ff0e8e2e5f2"), 3, "??? \xcf\xf0\xe8\xe2\xe5\xf2",
     QByteArray::fromHex("3f3f3f208ff0e8e2e5f2")},
};

QString Shown(const QByteArray &bytes)
{
    return platform::text::AnsiToString(bytes);
}

// The loaded program with MwFSO's controls in its file panel and dialogs: files in other code pages are
// opened as the user opens them, with a double-click in the panel's or the Open dialog's file list.
class UnshownCharacters : public WorkPanelFixture {
protected:
    void SetUp() override
    {
        WorkPanelFixture::SetUp();
        // A save writes the file's own code page.
        mdlLoad::SaveCode = 1;
        dir = folder("texts");
    }

    static int Code(const char *shortName)
    {
        for (int i = 1; i <= mdlLoad::Codes.count(); ++i)
            if (mdlLoad::Codes[i].Title == QLatin1String(shortName))
                return i;
        return 0;
    }

    // Opens `name` from the file panel, its code page chosen in "Кодировка файла" and Windows-1251 in
    // "Открыть в кодировке"; the new document's number.
    int OpenFromPanel(const QString &name, const char *page)
    {
        mdlLoad::PathOpen = dir;
        main()->SyncFilePanelPath();
        const std::pair<QComboBox *, int> choices[] = {{main()->cmbCode, Code(page)}, {main()->cmbCode2, Code("WIN")}};
        for (const auto &[list, code] : choices) {
            list->setCurrentIndex(code);
            emit list->activated(code);
        }
        DoubleClickFile(main()->lstDirFiles->Widget(), name);
        return main()->ActiveFileIndex;
    }

    // The messages whose text holds `part`.
    QList<dialogs::MessageBoxCall> Told(const QString &part) const
    {
        QList<dialogs::MessageBoxCall> told;
        for (const dialogs::MessageBoxCall &box : boxes)
            if (box.prompt.contains(part))
                told.append(box);
        return told;
    }

    QString dir;
};

const QString OpenWord = QStringLiteral("При записи файла они будут заменены этим знаком.");
const QString SaveQuestion = QStringLiteral("Записать файл?");

// Golden round trips: the open says how many characters it shows as "?"; the save over the file asks, No
// leaves the file's bytes as they were, Yes writes "?" in their place and every other byte as it was.
TEST_F(UnshownCharacters, TheOpenSaysHowManyAreShownAsQuestionMarksAndTheSaveOverTheFileAsksFirst)
{
    const auto nameOf = [](const Case &c) {
        return QStringLiteral("text-") + QLatin1String(c.page) + QStringLiteral(".html");
    };
    // All there before the panel lists the folder.
    for (const Case &c : Cases)
        files.write("texts/" + nameOf(c), c.file);
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.page);
        const QString name = nameOf(c);
        const QString path = files.path("texts/" + name);
        boxes.clear();

        const int n = OpenFromPanel(name, c.page);
        ASSERT_GT(n, 0);
        ASSERT_EQ(record(n).Path, path);
        EXPECT_EQ(document(n)->txtContent->Text(), Shown(c.shown));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, "Предупреждение");
        EXPECT_EQ(boxes[0].buttons, dialogs::vbExclamation);
        EXPECT_EQ(boxes[0].prompt, "Некоторых символов файла " + name + " нет в кодировке " +
                                       mdlLoad::Codes[Code("WIN")].Name + " (в тексте их\u00a0" +
                                       QString::number(c.unshown) + "): при открытии они показаны знаком \"?\".\r\n" +
                                       OpenWord);

        answers = {dialogs::vbNo};
        EXPECT_FALSE(main()->mnuFile_Save_Click());
        EXPECT_EQ(files.read("texts/" + name), c.file) << "No writes nothing";
        ASSERT_EQ(Told(SaveQuestion).size(), 1);
        EXPECT_EQ(Told(SaveQuestion)[0].prompt, "Некоторых символов файла " + path + " нет в кодировке " +
                                                    mdlLoad::Codes[Code("WIN")].Name + " (в тексте их\u00a0" +
                                                    QString::number(c.unshown) +
                                                    "): при открытии они показаны знаком \"?\".\r\n" + OpenWord +
                                                    "\r\n" + SaveQuestion);
        EXPECT_EQ(Told(SaveQuestion)[0].buttons, dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2);

        answers = {dialogs::vbYes};
        EXPECT_TRUE(main()->mnuFile_Save_Click());
        EXPECT_EQ(files.read("texts/" + name), c.saved);
        EXPECT_EQ(Told(SaveQuestion).size(), 2);

        // The file holds what the document shows now: the next save asks nothing.
        type(n, QStringLiteral("x"));
        EXPECT_TRUE(main()->mnuFile_Save_Click());
        EXPECT_EQ(Told(SaveQuestion).size(), 2);
        EXPECT_EQ(files.read("texts/" + name), 'x' + c.saved);
    }
}

// The question belongs to the file the characters came from: a copy written elsewhere asks nothing, and
// the file itself still asks afterwards, by whichever spelling of its path it is reached.
TEST_F(UnshownCharacters, OnlyASaveOverTheFileTheyCameFromAsks)
{
    const Case &c = Cases[0];
    const QString path = files.write("texts/box.html", c.file);
    const int n = OpenFromPanel("box.html", c.page);
    ASSERT_GT(n, 0);
    ASSERT_EQ(boxes.size(), 1);

    const auto saveVia = [&](void (frmMain::*command)(), const QString &typed) {
        platform::dialogs::SetDialogHook([&](QDialog &shown) {
            shown.setResult(0);
            shown.show();
            frmFileSave *save = forms::frmFileSave.get();
            save->txtFileName->setText(typed);
            save->cmbCode->setCurrentIndex(Code(c.page) - 1);
            save->cmmSave->click();
            if (shown.isVisible())
                save->cmmCancel->click();
            const int result = shown.result();
            shown.hide();
            return result;
        });
        (main()->*command)();
        platform::dialogs::SetDialogHook(nullptr);
    };
    saveVia(&frmMain::mnuFile_SaveCopy_Click, dir + "copy.html");
    EXPECT_EQ(files.read("texts/copy.html"), c.saved);
    EXPECT_TRUE(Told(SaveQuestion).isEmpty()) << "a new file loses nothing";

    // Yes to the question whether to overwrite an existing file, then the answer to this one.
    answers = {dialogs::vbYes, dialogs::vbNo};
    saveVia(&frmMain::mnuFile_SaveAs_Click, dir + "sub/../box.html");
    EXPECT_EQ(Told(SaveQuestion).size(), 1);
    EXPECT_EQ(files.read("texts/box.html"), c.file);
    EXPECT_EQ(record(n).Path, path) << "declined, nothing changed";

    answers = {dialogs::vbYes, dialogs::vbYes};
    saveVia(&frmMain::mnuFile_SaveAs_Click, dir + "box.html");
    EXPECT_EQ(Told(SaveQuestion).size(), 2);
    EXPECT_EQ(files.read("texts/box.html"), c.saved);
}

// The Open dialog's two code-page lists recode the same way, and its open says so too.
TEST_F(UnshownCharacters, TheOpenDialogsChoiceIsToldAsWell)
{
    const Case &c = Cases[1];
    files.write("texts/koi.html", c.file);
    mdlLoad::PathOpen = dir;
    mdlLoad::OpenDialog = 1;
    platform::dialogs::SetDialogHook([&](QDialog &shown) {
        shown.setResult(0);
        shown.show();
        frmFileOpen *open = forms::frmFileOpen.get();
        open->cmbCode->setCurrentIndex(Code(c.page) - 1);
        open->cmbCode2->setCurrentIndex(Code("WIN") - 1);
        DoubleClickFile(open->picListFiles, "koi.html");
        const int result = shown.result();
        shown.hide();
        return result;
    });
    main()->mnuFile_Open_Click();
    platform::dialogs::SetDialogHook(nullptr);

    const int n = main()->ActiveFileIndex;
    ASSERT_GT(n, 0);
    EXPECT_EQ(document(n)->txtContent->Text(), Shown(c.shown));
    ASSERT_EQ(Told(OpenWord).size(), 1);
    EXPECT_TRUE(Told(OpenWord)[0].prompt.contains("(в тексте их\u00a03)")) << Told(OpenWord)[0].prompt.toStdString();
}

} // namespace
