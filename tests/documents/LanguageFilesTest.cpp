/*
 * Tests how Init fills the language tables from the list file and the definition files it names.
 * LangHeader, LangSyntax, LangLines, LangFont, LangStyle and LangColors run in parallel. Element 0
 * keeps the built-in defaults, element i belongs to the i-th list line, and count() leaves element
 * 0 out. Each listed language is layered as built-in defaults, then default.ini when UseDefaultLng
 * is on and the file exists, then its own file. LangCount counts the listed languages whose own
 * file was found.
 */
#include "tests/documents/LanguageFixture.h"

#include <functional>
#include <vector>

using namespace mdlLanguage;

namespace {

class LanguageFiles : public LanguageFixture {};

// count() is 0 while element 0 stays readable, so the defaults slot is never counted.
void ExpectTablesHoldOnlyElementZero()
{
    EXPECT_EQ(LangHeader.count(), 0);
    EXPECT_EQ(LangSyntax.count(), 0);
    EXPECT_EQ(LangLines.count(), 0);
    EXPECT_EQ(LangFont.count(), 0);
    EXPECT_EQ(LangStyle.count(), 0);
    EXPECT_EQ(LangColors.count(), 0);
    EXPECT_EQ(LangCount, 0);
}

TEST_F(LanguageFiles, ElementZeroHoldsTheBuiltInDefaults)
{
    Init();
    const LanguageHeader &h = LangHeader[0];
    EXPECT_EQ(h.SyntaxName, "nothing");
    EXPECT_FALSE(h.ColorSyntax);
    EXPECT_FALSE(h.DisplayLeftPanel);
    EXPECT_FALSE(h.DisplayLeftMargin);
    EXPECT_TRUE(h.SelBounds);
    EXPECT_FALSE(h.SpaceTabView);
    EXPECT_EQ(LangSyntax[0], LanguageSyntax{});
    EXPECT_EQ(LangLines[0].LineNumberStart, 1);
    EXPECT_FALSE(LangLines[0].LineNumbering);
    EXPECT_EQ(LangFont[0].FontName, "Courier New");
    EXPECT_EQ(LangFont[0].FontSize, 10);
    EXPECT_EQ(LangFont[0].FontCharset, 204);
    EXPECT_EQ(LangFont[0].TabSize, 4);
    EXPECT_EQ(LangStyle[0], LanguageStyle{});

    // Black on white, never black on black.
    const LanguageColors &c = LangColors[0];
    for (int foreground : {c.Comment, c.Keyword, c.LineNumber, c.Number, c.Operator, c.ScopeKeyword, c.String,
                           c.TagAttributeName, c.TagElementName, c.TagEntity, c.TagText, c.Text, c.VDividerLines})
        EXPECT_EQ(foreground, 0);
    // Colours are stored as red + 256 * green + 65536 * blue, so 0 is black and 16777215
    // (0xFFFFFF) is white.
    for (int background : {c.CommentBk, c.KeywordBk, c.LineNumberBk, c.NumberBk, c.OperatorBk, c.ScopeKeywordBk,
                           c.StringBk, c.TagAttributeNameBk, c.TagElementNameBk, c.TagEntityBk, c.TagTextBk,
                           c.TextBk, c.LeftMargin, c.Window})
        EXPECT_EQ(background, 16777215);
}

TEST_F(LanguageFiles, MissingOrEmptyListGivesNoLanguages)
{
    Init();
    ExpectTablesHoldOnlyElementZero();
    EXPECT_EQ(FindLanguage("nothing"), 0);

    // An empty list file gives no entries at all. An empty line between two entries, by contrast,
    // is kept as an entry.
    WriteList("");
    Init();
    ExpectTablesHoldOnlyElementZero();
    EXPECT_EQ(LangHeader[0].SyntaxName, "nothing");
}

TEST_F(LanguageFiles, ReloadingStartsFromEmptyTables)
{
    WriteList("A|a.ini\r\nB|b.ini\r\n");
    WriteDefinition("a.ini", "[common]\r\nSyntaxName=A\r\n");
    WriteDefinition("b.ini", "[common]\r\nSyntaxName=B\r\n");
    Init();
    ASSERT_EQ(LangHeader.count(), 2);

    // With the list gone, the second Init must clear the two earlier languages and not keep them.
    QFile::remove(ListFile());
    Init();
    ExpectTablesHoldOnlyElementZero();
}

TEST_F(LanguageFiles, MissingDefinitionKeepsItsOwnSlotWithTheDefaults)
{
    WriteList("First|first.ini\r\nGone|gone.ini\r\nThird|third.ini\r\n");
    WriteDefinition("default.ini", "[font]\r\nFontName=Arial\r\n[colors]\r\nText=#000080\r\n");
    WriteDefinition("first.ini", "[common]\r\nSyntaxName=One\r\n");
    WriteDefinition("third.ini", "[common]\r\nSyntaxName=Three\r\n[colors]\r\nTextBk=#FFFFF0\r\n");
    Init();

    // The missing file still takes its list slot, so every table has three entries, yet LangCount
    // counts only the two files that were read.
    ASSERT_EQ(LangHeader.count(), 3);
    for (int count : {LangSyntax.count(), LangLines.count(), LangFont.count(), LangStyle.count(),
                      LangColors.count()})
        EXPECT_EQ(count, 3);
    EXPECT_EQ(LangCount, 2);

    EXPECT_EQ(LangHeader[2].Name, "Gone");
    EXPECT_EQ(LangHeader[2].File, "gone.ini");
    ExpectBuiltInDefaults(2);
    EXPECT_EQ(LangColors[2].TextBk, 16777215);

    // The languages after the missing one stay on their own lines.
    EXPECT_EQ(LangHeader[1].SyntaxName, "One");
    EXPECT_EQ(LangHeader[3].SyntaxName, "Three");
    EXPECT_EQ(LangHeader[3].Name, "Third");
    // #FFFFF0 is red FF, green FF, blue F0, giving 0xF0 * 65536 + 0xFF * 256 + 0xFF = 0xF0FFFF.
    EXPECT_EQ(LangColors[3].TextBk, 0xF0FFFF);
    EXPECT_EQ(LangFont[3].FontName, "Arial");
    // Text and FontName come from default.ini, laid under third.ini. #000080 is blue 0x80, so the
    // stored value is 0x800000.
    EXPECT_EQ(LangColors[3].Text, 0x800000);
    EXPECT_EQ(FindLanguage("Three"), 3);
    EXPECT_EQ(FindLanguage("One"), 1);
}

TEST_F(LanguageFiles, EmptyLinesOfTheListAreEntriesToo)
{
    WriteList("A|a.ini\n\nB|b.ini\n");
    WriteDefinition("a.ini", "[common]\nSyntaxName=A\n");
    WriteDefinition("b.ini", "[common]\nSyntaxName=B\n");
    Init();
    // The empty middle line is an entry of its own, which moves B to language 3.
    ASSERT_EQ(LangHeader.count(), 3);
    EXPECT_EQ(LangHeader[2].Name, "");
    EXPECT_EQ(LangHeader[2].File, "");
    ExpectBuiltInDefaults(2);
    EXPECT_EQ(FindLanguage("B"), 3);
    EXPECT_EQ(LangCount, 2);
}

// The list's first lines are languages and the rest is left out; each of them is read as ever.
TEST_F(LanguageFiles, AHugeListIsCutAtTheLimit)
{
    QByteArray list;
    // Odd lines name a.ini and even lines b.ini. Language MaxLanguages reads b.ini, so
    // MaxLanguages is even.
    for (int i = 1; i <= 100000; ++i)
        list += "Language " + QByteArray::number(i) + "|" + (i % 2 ? "a.ini" : "b.ini") + "\r\n";
    WriteList(list);
    WriteDefinition("a.ini", "[common]\r\nSyntaxName=A\r\n");
    WriteDefinition("b.ini", "[common]\r\nSyntaxName=B\r\n[font]\r\nTabSize=8\r\n");
    Init();
    ASSERT_EQ(LangHeader.count(), MaxLanguages);
    EXPECT_EQ(LangFont.count(), MaxLanguages);
    EXPECT_EQ(LangCount, MaxLanguages);
    EXPECT_EQ(LangHeader[MaxLanguages].Name, "Language " + QString::number(MaxLanguages));
    EXPECT_EQ(LangHeader[MaxLanguages].SyntaxName, "B");
    EXPECT_EQ(LangFont[MaxLanguages].TabSize, 8);
    // FindLanguage returns the first index whose SyntaxName matches. Language 2 is the first to
    // read b.ini.
    EXPECT_EQ(FindLanguage("B"), 2);
}

struct ListLineCase {
    const char *line;
    const char *name;
    const char *file;
};

TEST_F(LanguageFiles, ListLinesGiveNameAndFile)
{
    // %p becomes % and %v becomes |, in either case, and an escape's result is not scanned again.
    // The name ends at the first |, and a line with no | is all file name. Spaces are trimmed,
    // tabs are not.
    const std::vector<ListLineCase> cases = {
        {"C%p%v|c.ini", "C%|", "c.ini"},
        {"%V and %P|x.ini", "| and %", "x.ini"},
        {"%pv|x.ini", "%v", "x.ini"}, // an escape's result is not read again
        {"Name only", "", "Name only"},
        {"  Wide name  |  wide.ini  ", "Wide name", "wide.ini"},
        {"a|b|c", "a", "b|c"},
        {"\tTabbed|t.ini", "\tTabbed", "t.ini"}, // only spaces are trimmed
    };
    QByteArray list;
    for (const ListLineCase &c : cases)
        list += QByteArray(c.line) + "\r\n";
    WriteList(list);
    Init();
    ASSERT_EQ(LangHeader.count(), int(cases.size()));
    for (int i = 0; i < int(cases.size()); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(LangHeader[i + 1].Name, cases[i].name);
        EXPECT_EQ(LangHeader[i + 1].File, cases[i].file);
    }
    EXPECT_EQ(LangCount, 0);
}

TEST_F(LanguageFiles, ListIsReadInTheSystemCodePage)
{
    // These bytes are not UTF-8, so the name matches only if the list is decoded with the system
    // code page.
    WriteList("\xCF\xF0\xEE\xF1\xF2\xEE\xE9 \xF2\xE5\xEA\xF1\xF2|text.ini\r\n");
    Init();
    EXPECT_EQ(LangHeader[1].Name, QStringLiteral("Простой текст"));
}

TEST_F(LanguageFiles, LayersAreDefaultsThenDefaultIniThenOwnFile)
{
    // LoadOne's first text is language 1's own file and its second text is default.ini. TabSize 8
    // from the own file beats 2, FontName and LineNumberStart come from default.ini, and FontSize
    // 10 is built in.
    LoadOne("[font]\r\nTabSize=8\r\n", "[font]\r\nFontName=Arial\r\nTabSize=2\r\n[lines]\r\nLineNumberStart=5\r\n");
    EXPECT_EQ(LangFont[1].FontName, "Arial");
    EXPECT_EQ(LangFont[1].TabSize, 8);
    EXPECT_EQ(LangLines[1].LineNumberStart, 5);
    EXPECT_EQ(LangFont[1].FontSize, 10);
    // default.ini never reaches element 0.
    EXPECT_EQ(LangFont[0].FontName, "Courier New");
    EXPECT_EQ(LangLines[0].LineNumberStart, 1);
}

TEST_F(LanguageFiles, DefaultIniIsSkippedWhenSwitchedOff)
{
    // When switched off, default.ini is not read even though it is written, so FontName keeps the
    // built-in Courier New.
    mdlLoad::UseDefaultLng = false;
    LoadOne("[font]\r\nTabSize=8\r\n", "[font]\r\nFontName=Arial\r\n");
    EXPECT_TRUE(LangDefaultIni.isEmpty());
    EXPECT_EQ(LangFont[1].FontName, "Courier New");
    EXPECT_EQ(LangFont[1].TabSize, 8);
}

TEST_F(LanguageFiles, MissingDefaultIniLeavesOwnFilesOnly)
{
    LoadOne("[font]\r\nTabSize=8\r\n");
    EXPECT_TRUE(LangDefaultIni.isEmpty());
    EXPECT_EQ(LangFont[1].TabSize, 8);
    // No default.ini is written here, yet the language's own file still counts.
    EXPECT_EQ(LangCount, 1);
}

// A definition file and what it leaves in language 1; default.ini sets LineNumberStart=7, ColorSyntax=True
// and a grey window underneath, so "keeps the earlier value" shows.
struct DefinitionCase {
    const char *text;
    std::function<bool()> holds;
};

TEST_F(LanguageFiles, DefinitionLinesAreReadAsTheirKeysSay)
{
    // These values differ from the built-ins, so a case that keeps the earlier layer can be told
    // apart from one that resets it.
    const QByteArray defaults =
        "[lines]\r\nLineNumberStart=7\r\n[common]\r\nColorSyntax=True\r\n[colors]\r\nWindow=#F0F0F0\r\n";
    const auto syntax = [] { return LangSyntax[1]; };
    const auto font = [] { return LangFont[1]; };
    // List values are trimmed of spaces and tabs, and an @ at each end is stripped, which keeps
    // inner spaces. Keywords and StringDelims are then split on single spaces into
    // newline-separated items, so a double space or a framed edge space gives an empty item.
    // Operators, EscapeChar and TerminatorChar stay whole. The key ends at the first =, and a
    // repeated key keeps its last value.
    const std::vector<DefinitionCase> cases = {
        // lists and framing
        {"[language]\nKeywords=if then  else", [&] { return syntax().Keywords == "if\nthen\n\nelse"; }},
        {"[language]\nStringDelims=\" '\t", [&] { return syntax().StringDelims == "\"\n'"; }},
        {"[language]\nOperators=a\tb", [&] { return syntax().Operators == "a\tb"; }},
        {"[language]\nEscapeChar=@ @", [&] { return syntax().EscapeChar == " "; }},
        {"[language]\nEscapeChar= \\", [&] { return syntax().EscapeChar == "\\"; }},
        {"[language]\nEscapeChar=@", [&] { return syntax().EscapeChar.isEmpty(); }},
        {"[language]\nEscapeChar=@@", [&] { return syntax().EscapeChar.isEmpty(); }},
        {"[language]\nTerminatorChar=@@@", [&] { return syntax().TerminatorChar == "@"; }},
        {"[language]\nKeywords=@ a b @", [&] { return syntax().Keywords == "\na\nb\n"; }},
        {"[language]\nOperators=a=b", [&] { return syntax().Operators == "a=b"; }},
        {"[language]\nKeywords=x;y", [&] { return syntax().Keywords == "x;y"; }},
        {"[language]\nStyle=1", [&] { return syntax().Style == 1; }},
        {"[language]\nKeywords=a\nKeywords=b", [&] { return syntax().Keywords == "b"; }},
        // comments, headers, malformed lines
        {"[language]\n;Keywords=x", [&] { return syntax().Keywords.isEmpty(); }},
        {"[language]\n \t ;Keywords=x", [&] { return syntax().Keywords.isEmpty(); }},
        {"[language]\n=x\nKeywords\n =x", [&] { return syntax() == LanguageSyntax{}; }},
        {"[ font ]\nFontName=Arial", [&] { return font().FontName == "Courier New"; }},
        {"   [font]   \nFontName=Arial", [&] { return font().FontName == "Arial"; }},
        {"[common]\n\t[font]\nSyntaxName=Tab", [] { return LangHeader[1].SyntaxName == "Tab"; }},
        {"[font]\nfontname=Arial", [&] { return font().FontName == "Courier New"; }},
        {"[font]\nFontName = Arial", [&] { return font().FontName == "Arial"; }},
        {"[font]\n\tFontName\t=\tArial Narrow\t", [&] { return font().FontName == "Arial Narrow"; }},
        {"[lines]\nFontName=Arial", [&] { return font().FontName == "Courier New"; }},
        {"[Font]\nFontName=Arial", [&] { return font().FontName == "Courier New"; }},
        {"FontName=Arial\n[font]", [&] { return font().FontName == "Courier New"; }},
        {"[common]\rSyntaxName=Cr\r", [] { return LangHeader[1].SyntaxName == "Cr"; }},
        {"[common]\nName=Other\nFile=other.ini", [] { return LangHeader[1].Name == "A" && LangHeader[1].File == "a.ini"; }},
        // Booleans, integers, numbers
        {"[common]\nColorSyntax=False\nColorSyntax=yes", [] { return !LangHeader[1].ColorSyntax; }},
        {"[common]\nColorSyntax=yes", [] { return LangHeader[1].ColorSyntax; }},
        {"[common]\nSelBounds=FALSE", [] { return !LangHeader[1].SelBounds; }},
        {"[common]\nSpaceTabView=TRUE", [] { return LangHeader[1].SpaceTabView; }},
        {"[common]\nDisplayLeftPanel=-1", [] { return LangHeader[1].DisplayLeftPanel; }},
        {"[common]\nDisplayLeftMargin=0", [] { return !LangHeader[1].DisplayLeftMargin; }},
        {"[lines]\nLineNumberStart=abc", [] { return LangLines[1].LineNumberStart == 7; }},
        {"[lines]\nLineNumberStart=-3", [] { return LangLines[1].LineNumberStart == -3; }},
        {"[lines]\nLineNumberStart=99999999999", [] { return LangLines[1].LineNumberStart == 7; }},
        {"[font]\nFontSize=abc", [&] { return font().FontSize == 0; }},
        {"[font]\nFontSize=12pt", [&] { return font().FontSize == 12; }},
        {"[font]\nFontSize=10.5", [&] { return font().FontSize == 10.5; }},
        {"[font]\nFontCharset=0", [&] { return font().FontCharset == 0; }},
        {"[font]\nTabSize=x", [&] { return font().TabSize == 4; }},
        {"[style]\nKeyword=1\nTagText=3", [] { return LangStyle[1].Keyword == 1 && LangStyle[1].TagText == 3; }},
        // colours: red + 256 * green + 65536 * blue
        {"[colors]\nComment=#FF0000", [] { return LangColors[1].Comment == 255; }},
        {"[colors]\nComment=ff0000", [] { return LangColors[1].Comment == 255; }},
        {"[colors]\nComment=#00FF00", [] { return LangColors[1].Comment == 65280; }},
        {"[colors]\nWindow=#0000fF", [] { return LangColors[1].Window == 16711680; }},
        {"[colors]\nText=@ #0000FF @", [] { return LangColors[1].Text == 16711680; }},
        // a value that is no colour leaves the colour of the earlier layer
        {"[colors]\nWindow=-1", [] { return LangColors[1].Window == 0xF0F0F0; }},
        {"[colors]\nTextBk=-1", [] { return LangColors[1].TextBk == 0xFFFFFF; }},
        {"[colors]\nComment=-1", [] { return LangColors[1].Comment == 0; }},
        {"[colors]\nTextBk=#F", [] { return LangColors[1].TextBk == 0xFFFFFF; }},
        {"[colors]\nTextBk=#ZZ00FF", [] { return LangColors[1].TextBk == 0xFFFFFF; }},
        {"[colors]\nTextBk=#FFFFFF00", [] { return LangColors[1].TextBk == 0xFFFFFF; }},
        {"[colors]\nTagEntityBk=", [] { return LangColors[1].TagEntityBk == 0xFFFFFF; }},
        {"[colors]\nComment=#FF0000\nComment=red", [] { return LangColors[1].Comment == 255; }},
        {"[colors]\nColorSyntax=#000000", [] { return LangHeader[1].ColorSyntax; }},
    };
    // A ; starts a comment even after blanks, and a line with no key or no = is skipped. Headers
    // must match exactly, with no inner spaces, though blanks around a header or key are allowed.
    // Keys are case-sensitive and count only in their own section. A bare carriage return ends a
    // line, and Name and File cannot override the list.
    for (const DefinitionCase &c : cases) {
        SCOPED_TRACE(c.text);
        LoadOne(c.text, defaults);
        // Booleans take True, False, TRUE, FALSE, -1 or 0, and any other value keeps the earlier
        // one. Integers that fail to parse or overflow also keep it. FontSize reads a leading
        // number, keeps a fraction and becomes 0 on text. Colours are #RRGGBB or RRGGBB in either
        // case, and anything else keeps the earlier colour.
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(LanguageFiles, DefinitionIsReadInTheSystemCodePage)
{
    LoadOne("[common]\r\nSyntaxName=\xD2\xE5\xEA\xF1\xF2\r\n");
    EXPECT_EQ(LangHeader[1].SyntaxName, QStringLiteral("Текст"));
    EXPECT_EQ(FindLanguage(QStringLiteral("Текст")), 1);
}

TEST_F(LanguageFiles, ReadingAMissingFileChangesNothing)
{
    LoadOne("[font]\r\nTabSize=8\r\n");
    // A missing path leaves language 1 as loaded, TabSize 8 included.
    ReadLanguageFile(folder.path("language/none.ini"), 1);
    EXPECT_EQ(LangFont[1].TabSize, 8);
}

struct TrimCase {
    const char *text;
    const char *trimmed;
};

TEST(LanguageTrim, SpacesAndTabsGoFromBothEnds)
{
    for (const TrimCase &c : std::vector<TrimCase>{
             {" \t a b \t ", "a b"}, {"\t\t", ""}, {"", ""}, {"a\tb", "a\tb"}, {"\ra\r", "\ra\r"}}) {
        SCOPED_TRACE(c.text);
        // A carriage return is neither space nor tab, so it stays.
        EXPECT_EQ(TrimSpaceTab(c.text), c.trimmed);
    }
}

} // namespace
