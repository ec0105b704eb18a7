/*
 * Checks that each settings, list and language file loader stops reading at its byte limit. Each
 * LimitCase builds a file of numbered entry lines that runs past that limit, writes it into a
 * temporary folder, runs the case's loader and compares the last entry read with the last whole
 * line that ends within the limit. The loaders fill shared globals such as TypeFiles, Codes,
 * Buttons and PathOpen, so TearDown puts the buttons folder and settings back between cases.
 */
#include "app/core/mdlLoad.h"
#include "app/core/mdlLoadAdvices.h"
#include "app/core/mdlLoadButtons.h"
#include "app/core/mdlLoadCodes.h"
#include "app/core/mdlLoadHelps.h"
#include "app/core/mdlLoadLists.h"
#include "app/core/mdlLoadNewFiles.h"
#include "app/core/mdlLoadServer.h"
#include "app/core/mdlLoadTesters.h"
#include "app/core/mdlLoadTrees.h"
#include "app/core/mdlLoadTypeFiles.h"
#include "app/documents/mdlLanguage.h"

#include "tests/CaseNames.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mdlLoad;

namespace {

// Takes every picture it is given without loading it, so that the thousands of buttons that reach the
// limit cost no time.
class AnyPictures : public ButtonPictures {
public:
    // Reports as many pictures as Add has been called, so the button loader sees each picture as
    // added.
    int Count() const override { return count_; }
    // Ignores the index and both paths; only the count changes.
    void Add(int, const QString &, const QString &) override { ++count_; }

private:
    int count_ = 0;
};

struct LimitCase {
    // The file's name in the program folder, as the loader finds it.
    const char *file;
    // The byte limit that the loader applies to this file: MaxListFileBytes, MaxLanguageFileBytes
    // or MaxSettingsFileBytes.
    qint64 limit;
    // What comes before the entry lines (a section header).
    QByteArray head;
    // The line of entry `name` ("Entry" and its number), with `padding` at its end: a line cut short by
    // the limit would still be an entry, of that name.
    std::function<QByteArray(const QByteArray &name, const QByteArray &padding)> line;
    // The length of the padding: long enough that the file reaches the limit before its loader's line cap.
    int padding;
    // Loads the file in `root` and gives the field of the last entry read that begins with its name.
    std::function<QString(const TempFolder &root)> load;
};

// Lets gtest print a case by its file name alone, since the lambdas cannot be printed.
void PrintTo(const LimitCase &c, std::ostream *out)
{
    casenames::Print(out, c.file);
}

template <typename Row>
QString LastOf(const Table<Row> &table, QString Row::*field)
{
    // An empty table gives an empty string, which never matches "Entry N". Otherwise the row at
    // index count() is read and taken as the last row loaded.
    return table.isEmpty() ? QString() : table[table.count()].*field;
}

// Padding sizes differ by loader (100 up to 20000 bytes) so that each file passes its byte limit
// before the loader's own cap on line count.
const LimitCase LimitCases[] = {
    {"setting/typefile.ini", MaxListFileBytes, {},
     [](const QByteArray &name, const QByteArray &pad) { return name + "|htm|HTML|htm " + pad; }, 100,
     [](const TempFolder &root) {
         LoadTypeFiles(root.path("setting/typefile.ini"));
         return LastOf(TypeFiles, &TypeFile::Name);
     }},
    {"setting/code.ini", MaxListFileBytes, "[codes]\r\n",
     [](const QByteArray &name, const QByteArray &pad) { return "K|" + name + ' ' + pad; }, 5000,
     [](const TempFolder &root) {
         LoadCodes(root.path("setting/code.ini"));
         return LastOf(Codes, &NamedList::Name);
     }},
    {"setting/panel.ini", MaxListFileBytes, {},
     [](const QByteArray &name, const QByteArray &pad) { return name + " |101 0 " + pad; }, 20000,
     [](const TempFolder &root) {
         LoadPanels(root.path("setting/panel.ini"));
         return LastOf(Panels, &NamedList::Title);
     }},
    {"setting/button.ini", MaxListFileBytes, {},
     [](const QByteArray &name, const QByteArray &pad) {
         // Each button gets a distinct number, 1000 plus the entry number after "Entry ": "Entry
         // 7" gives 1007.
         return QByteArray::number(1000 + name.mid(6).toInt()) + "|b.png|" + name + "|<b>| |</b>" + pad;
     },
     1000,
     [](const TempFolder &root) {
         // Points the loader at the temporary "buttons/" folder, where the test writes b.png.
         // TearDown restores the previous value.
         ButtonsFolder = root.path("buttons/");
         AnyPictures pictures;
         LoadButtons(root.path("setting/button.ini"), pictures);
         return LastOf(Buttons, &TegButton::ToolTip);
     }},
    {"setting/help.ini", MaxListFileBytes, {},
     [](const QByteArray &name, const QByteArray &pad) { return "page.html|" + name + ' ' + pad; }, 5000,
     [](const TempFolder &root) {
         LoadHelps(root.path("setting/help.ini"));
         return LastOf(Helps, &StringPair::First);
     }},
    {"setting/newfile.ini", MaxListFileBytes, {},
     [](const QByteArray &name, const QByteArray &pad) { return "html.png|HTML|new.html|" + name + ' ' + pad; },
     100,
     [](const TempFolder &root) {
         LoadNewFiles(root.path("setting/newfile.ini"));
         return LastOf(NewFiles, &NewFileType::Caption);
     }},
    {"setting/pattern.ini", MaxListFileBytes, {},
     [](const QByteArray &name, const QByteArray &pad) {
         // The padding sits inside the file name, so the caption field stays exactly "Entry N".
         return "html.png|HTML|new.html|" + name + "|page" + pad + ".html";
     },
     100,
     [](const TempFolder &root) {
         LoadPatterns(root.path("setting/pattern.ini"));
         return LastOf(Patterns, &NewFilePattern::Caption);
     }},
    {"setting/phrase.ini", MaxListFileBytes, {},
     [](const QByteArray &name, const QByteArray &pad) { return "-" + name + ' ' + pad; }, 100,
     [](const TempFolder &root) {
         LoadPhrases(root.path("setting/phrase.ini"));
         return LastOf(Phrases, &TreeItem::Caption);
     }},
    {"setting/color.ini", MaxListFileBytes, {},
     [](const QByteArray &name, const QByteArray &pad) { return "-#123456|" + name + ' ' + pad; }, 100,
     [](const TempFolder &root) {
         LoadColors(root.path("setting/color.ini"));
         return LastOf(Colors, &TreeItem::Caption);
     }},
    {"setting/symbol.ini", MaxListFileBytes, {},
     [](const QByteArray &name, const QByteArray &pad) { return "-&#169;|" + name + ' ' + pad; }, 100,
     [](const TempFolder &root) {
         LoadSymbols(root.path("setting/symbol.ini"));
         return LastOf(Symbols, &TreeItem::Caption);
     }},
    {"setting/server.ini", MaxListFileBytes, "[path_to_url]\r\n",
     [](const QByteArray &name, const QByteArray &pad) { return name + "|http://localhost/" + pad; }, 100,
     [](const TempFolder &root) {
         LoadServerIni(root.path("setting/server.ini"));
         return LastOf(Server.PathToUrl, &StringPair::First);
     }},
    {"setting/tester.ini", MaxListFileBytes, "[group]\r\n",
     [](const QByteArray &name, const QByteArray &pad) { return "g|" + name + ' ' + pad; }, 100,
     [](const TempFolder &root) {
         LoadTesterIni(root.path("setting/tester.ini"));
         return LastOf(TesterGroups, &TesterGroup::Title);
     }},
    {"setting/advice.ini", MaxListFileBytes, {},
     [](const QByteArray &name, const QByteArray &pad) { return name + ' ' + pad; }, 100,
     [](const TempFolder &root) {
         LoadAdviceIni(root.path("setting/advice.ini"));
         return LastOf(Advices, &StringPair::First);
     }},
    {"setting/language.ini", MaxListFileBytes, {},
     [](const QByteArray &name, const QByteArray &pad) { return name + "|html" + pad + ".ini"; }, 5000,
     [](const TempFolder &root) {
         // language.ini is the list of languages here; the headers that InitLanguages reads land
         // in LangHeader.
         mdlLanguage::InitLanguages(root.path("setting/language.ini"), root.path("language/"));
         return LastOf(mdlLanguage::LangHeader, &mdlLanguage::LanguageHeader::Name);
     }},
    {"language/html.ini", mdlLanguage::MaxLanguageFileBytes, "[common]\r\n",
     [](const QByteArray &name, const QByteArray &pad) { return "SyntaxName=" + name + ' ' + pad; }, 100,
     [](const TempFolder &root) {
         // A one-line language list naming html.ini, so that InitLanguages reads the oversized
         // language file under test.
         root.write("setting/language.ini", "HTML|html.ini\r\n");
         mdlLanguage::InitLanguages(root.path("setting/language.ini"), root.path("language/"));
         return LastOf(mdlLanguage::LangHeader, &mdlLanguage::LanguageHeader::SyntaxName);
     }},
    {"setting.ini", MaxSettingsFileBytes, "[setting_common]\r\n",
     [](const QByteArray &name, const QByteArray &pad) { return "path_open=" + name + ' ' + pad; }, 100,
     [](const TempFolder &root) {
         LoadSettings(root.path("setting.ini"));
         // Every line sets path_open again, so the value left is the one from the last line read.
         return PathOpen;
     }},
    {"user.ini", MaxSettingsFileBytes, {},
     [](const QByteArray &name, const QByteArray &) { return "start_count=" + name.mid(6); }, 0,
     [](const TempFolder &root) {
         LoadUserIni(root.path("user.ini"));
         // The test expects StartCount to be one more than the start_count value read, hence the
         // subtraction before rebuilding "Entry N".
         return QStringLiteral("Entry ") + QString::number(StartCount - 1);
     }},
};

class ListFileLimit : public testing::TestWithParam<LimitCase> {
protected:
    // Loads both settings files from "none.ini", which no case writes, so the settings globals
    // take what their loaders give for a missing file rather than the large test file's values.
    void TearDown() override
    {
        ButtonsFolder = savedButtonsFolder;
        SetButtonDefault();
        LoadSettings(folder.path("none.ini"));
        LoadUserIni(folder.path("none.ini"));
    }

    TempFolder folder;
    // Captured when the fixture is built, before the button case changes ButtonsFolder.
    const QString savedButtonsFolder = ButtonsFolder;
};

// A file larger than its limit is read to the last line that ends within the limit: the entry of that
// line is the last one read, and the line that the limit cuts and every line after it are left out.
TEST_P(ListFileLimit, AFileOverItsLimitIsReadToTheLastLineThatEndsWithinIt)
{
    const LimitCase &c = GetParam();
    const QByteArray padding(c.padding, 'x');
    QByteArray text = c.head;
    int lastWhole = 0;
    qsizetype lastWholeEnd = 0;
    // Keeps adding lines until the text passes the limit by two paddings and 100 bytes, so that at
    // least the cut line and more lines after it exist. lastWhole ends as the largest n whose
    // line, with its CR LF, still ends at or before the limit.
    for (int n = 1; text.size() <= c.limit + 2 * padding.size() + 100; ++n) {
        text += c.line("Entry " + QByteArray::number(n), padding) + "\r\n";
        if (text.size() <= c.limit) {
            lastWhole = n;
            lastWholeEnd = text.size();
        }
    }
    // If a line ended exactly at the limit, no line would be cut, and the case would not test a
    // line that crosses the limit.
    ASSERT_LT(lastWholeEnd, c.limit) << "a line reaches across the limit";
    // Written for every case because the button lines name b.png; the other loaders do not read
    // it.
    folder.write("buttons/b.png", "a picture");
    folder.write(QLatin1String(c.file), text);

    // Keeps the first two space-separated words, so padding or trailing fields do not affect the
    // check: "Entry 12 xxx" gives "Entry 12".
    EXPECT_EQ(c.load(folder).section(u' ', 0, 1), QStringLiteral("Entry %1").arg(lastWhole));
}

// Names each instantiation after its file, through casenames, so a failing loader is visible in
// the test name.
INSTANTIATE_TEST_SUITE_P(Files, ListFileLimit, testing::ValuesIn(LimitCases), casenames::Named(&LimitCase::file));

} // namespace
