/*
 * Reads language.ini and the definition files into the six parallel tables. InitLanguages clears
 * them, writes the defaults into element 0 and settles whether default.ini is used.
 * LoadLanguageList appends one header and five empty records for each listed line, then lays the
 * defaults, default.ini and the language's own file over each element in turn, with later layers
 * winning. ReadLanguageFile splits a file into sections and key=value lines, StoreInSection picks
 * the record by section, StoreSetting finds the key in that record's field table, and Store
 * converts the value by the member's type.
 */
#include "app/documents/mdlLanguage.h"

#include "app/core/mdlLibrary.h"
#include "app/core/mdlLoad.h"
#include "app/core/mdlLoadLists.h"

#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <variant>

namespace mdlLanguage {
namespace {

using namespace mdlLibrary;

// How a definition-file value becomes a field: text as it stands, a list (one entry per line), a Boolean,
// a whole number, or the leading decimal number of the value.
enum class Kind { Text, List, Boolean, Integer, Number };

// One row of a record's field table: the key as written in the file and the member it fills. The
// member's type alone picks the conversion in Store; kind matters only for text members, where
// List turns spaces into line feeds.
template <typename Record>
struct Field {
    const char *key;
    Kind kind;
    std::variant<QString Record::*, bool Record::*, int Record::*, double Record::*> member;
};

// The leading decimal number of `text` ("12pt" is 12); 0 when it does not begin with one.
double LeadingNumber(const QString &text)
{
    // Anchored at the start, so no leading blank is skipped: "-1.5e2px" gives -150, ".5" gives 0.5
    // and " 12" gives 0.
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).toDouble() : 0;
}

// Converts `value` to the field's kind and stores it; a Boolean or whole number that cannot be read
// leaves the field as the earlier layer left it.
template <typename Record>
void Store(Record &record, const Field<Record> &field, const QString &value)
{
    if (auto text = std::get_if<QString Record::*>(&field.member)) {
        // For a list, every space becomes a line feed: "if else then" becomes three entries, and
        // two spaces in a row leave an empty entry between them.
        record.*(*text) = field.kind == Kind::List ? QString(value).replace(u' ', u'\n') : value;
    } else if (auto flag = std::get_if<bool Record::*>(&field.member)) {
        if (const std::optional<bool> b = ToBoolean(value))
            record.*(*flag) = *b;
    } else if (auto whole = std::get_if<int Record::*>(&field.member)) {
        if (const std::optional<int> n = ToWholeNumber(value))
            record.*(*whole) = *n;
    } else if (auto number = std::get_if<double Record::*>(&field.member)) {
        // Unlike a Boolean or a whole number, a number is always written: a value with no leading
        // number stores 0.
        record.*(*number) = LeadingNumber(value);
    }
}

template <typename Record>
void StoreSetting(Record &record, std::initializer_list<Field<Record>> fields, const QString &key,
                  const QString &value)
{
    // Keys are compared exactly, case included. The first row with the key wins, and a key that no
    // row has is ignored.
    for (const Field<Record> &field : fields) {
        if (key == QLatin1String(field.key)) {
            Store(record, field, value);
            return;
        }
    }
}

void StoreCommon(LanguageHeader &r, const QString &key, const QString &value)
{
    using R = LanguageHeader;
    // Name and File are not in this table; they come only from language.ini, so a definition file
    // cannot change a language's caption or its file.
    StoreSetting<R>(r,
                    {{"SyntaxName", Kind::Text, &R::SyntaxName},
                     {"ColorSyntax", Kind::Boolean, &R::ColorSyntax},
                     {"DisplayLeftPanel", Kind::Boolean, &R::DisplayLeftPanel},
                     {"DisplayLeftMargin", Kind::Boolean, &R::DisplayLeftMargin},
                     {"SelBounds", Kind::Boolean, &R::SelBounds},
                     {"SpaceTabView", Kind::Boolean, &R::SpaceTabView}},
                    key, value);
}

void StoreLanguage(LanguageSyntax &r, const QString &key, const QString &value)
{
    using R = LanguageSyntax;
    StoreSetting<R>(r,
                    {{"EscapeChar", Kind::Text, &R::EscapeChar},
                     {"Keywords", Kind::List, &R::Keywords},
                     {"MultiLineComments1", Kind::List, &R::MultiLineComments1},
                     {"MultiLineComments2", Kind::List, &R::MultiLineComments2},
                     {"Operators", Kind::List, &R::Operators},
                     {"ScopeKeywords1", Kind::List, &R::ScopeKeywords1},
                     {"ScopeKeywords2", Kind::List, &R::ScopeKeywords2},
                     {"SingleLineComments", Kind::List, &R::SingleLineComments},
                     {"StringDelims", Kind::List, &R::StringDelims},
                     {"Style", Kind::Integer, &R::Style},
                     {"TagAttributeNames", Kind::List, &R::TagAttributeNames},
                     {"TagElementNames", Kind::List, &R::TagElementNames},
                     {"TagEntities", Kind::List, &R::TagEntities},
                     {"TerminatorChar", Kind::Text, &R::TerminatorChar}},
                    key, value);
}

void StoreLines(LanguageLines &r, const QString &key, const QString &value)
{
    using R = LanguageLines;
    StoreSetting<R>(r,
                    {{"LineNumbering", Kind::Boolean, &R::LineNumbering},
                     {"LineNumberStart", Kind::Integer, &R::LineNumberStart},
                     {"LineToolTips", Kind::Boolean, &R::LineToolTips}},
                    key, value);
}

void StoreFont(LanguageFont &r, const QString &key, const QString &value)
{
    using R = LanguageFont;
    // FontSize and FontCharset take the leading number, so "10.5pt" gives 10.5. TabSize goes
    // through ToWholeNumber and keeps the earlier layer's value when that gives nothing.
    StoreSetting<R>(r,
                    {{"FontName", Kind::Text, &R::FontName},
                     {"FontSize", Kind::Number, &R::FontSize},
                     {"FontCharset", Kind::Number, &R::FontCharset},
                     {"ExpandTabs", Kind::Boolean, &R::ExpandTabs},
                     {"TabSize", Kind::Integer, &R::TabSize},
                     {"SpacePrevLine", Kind::Boolean, &R::SpacePrevLine},
                     {"CaseSensitive", Kind::Boolean, &R::CaseSensitive},
                     {"NormalizeCase", Kind::Boolean, &R::NormalizeCase}},
                    key, value);
}

void StoreStyle(LanguageStyle &r, const QString &key, const QString &value)
{
    using R = LanguageStyle;
    // The same key names recur in the colours table; only the section tells a font style from a
    // colour.
    StoreSetting<R>(r,
                    {{"Comment", Kind::Integer, &R::Comment},
                     {"Keyword", Kind::Integer, &R::Keyword},
                     {"LineNumber", Kind::Integer, &R::LineNumber},
                     {"Number", Kind::Integer, &R::Number},
                     {"Operator", Kind::Integer, &R::Operator},
                     {"ScopeKeyword", Kind::Integer, &R::ScopeKeyword},
                     {"String", Kind::Integer, &R::String},
                     {"TagAttributeName", Kind::Integer, &R::TagAttributeName},
                     {"TagElementName", Kind::Integer, &R::TagElementName},
                     {"TagEntity", Kind::Integer, &R::TagEntity},
                     {"TagText", Kind::Integer, &R::TagText},
                     {"Text", Kind::Integer, &R::Text}},
                    key, value);
}

// Colour values arrive already turned from "#rrggbb" (or "rrggbb") into the colour number.
void StoreColors(LanguageColors &r, const QString &key, const QString &value)
{
    using R = LanguageColors;
    StoreSetting<R>(r,
                    {{"Comment", Kind::Integer, &R::Comment},
                     {"CommentBk", Kind::Integer, &R::CommentBk},
                     {"Keyword", Kind::Integer, &R::Keyword},
                     {"KeywordBk", Kind::Integer, &R::KeywordBk},
                     {"LeftMargin", Kind::Integer, &R::LeftMargin},
                     {"LineNumber", Kind::Integer, &R::LineNumber},
                     {"LineNumberBk", Kind::Integer, &R::LineNumberBk},
                     {"Number", Kind::Integer, &R::Number},
                     {"NumberBk", Kind::Integer, &R::NumberBk},
                     {"Operator", Kind::Integer, &R::Operator},
                     {"OperatorBk", Kind::Integer, &R::OperatorBk},
                     {"ScopeKeyword", Kind::Integer, &R::ScopeKeyword},
                     {"ScopeKeywordBk", Kind::Integer, &R::ScopeKeywordBk},
                     {"String", Kind::Integer, &R::String},
                     {"StringBk", Kind::Integer, &R::StringBk},
                     {"TagAttributeName", Kind::Integer, &R::TagAttributeName},
                     {"TagAttributeNameBk", Kind::Integer, &R::TagAttributeNameBk},
                     {"TagElementName", Kind::Integer, &R::TagElementName},
                     {"TagElementNameBk", Kind::Integer, &R::TagElementNameBk},
                     {"TagEntity", Kind::Integer, &R::TagEntity},
                     {"TagEntityBk", Kind::Integer, &R::TagEntityBk},
                     {"TagText", Kind::Integer, &R::TagText},
                     {"TagTextBk", Kind::Integer, &R::TagTextBk},
                     {"Text", Kind::Integer, &R::Text},
                     {"TextBk", Kind::Integer, &R::TextBk},
                     {"VDividerLines", Kind::Integer, &R::VDividerLines},
                     {"Window", Kind::Integer, &R::Window}},
                    key, value);
}

void StoreInSection(const QString &section, int index, const QString &key, const QString &value)
{
    // Section names are matched exactly, case included. Lines under an unknown section are
    // ignored, and so are the lines before the first header, whose section is empty.
    if (section == QLatin1String("common"))
        StoreCommon(LangHeader[index], key, value);
    else if (section == QLatin1String("language"))
        StoreLanguage(LangSyntax[index], key, value);
    else if (section == QLatin1String("lines"))
        StoreLines(LangLines[index], key, value);
    else if (section == QLatin1String("font"))
        StoreFont(LangFont[index], key, value);
    else if (section == QLatin1String("style"))
        StoreStyle(LangStyle[index], key, value);
    // A value that is no colour ("-1", "#FFF", nothing) leaves the colour as the earlier layer left it, so
    // that a slip in a language file never paints the text black on black.
    else if (section == QLatin1String("colors") && IsColorString(value))
        StoreColors(LangColors[index], key, ConvertColor(TrimSpaces(value), 2, 1));
}

// A header is "[name]" with nothing but spaces around the brackets; the name is taken verbatim.
std::optional<QString> SectionName(const QString &line)
{
    // Only spaces are skipped here, not tabs, so a tab before "[" makes the line no header. "
    // [font] " gives "font"; "[]" gives an empty name, which matches no section; "[font] x" is no
    // header.
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && line[first] == u' ')
        ++first;
    while (last > first && line[last - 1] == u' ')
        --last;
    if (last - first < 2 || line[first] != u'[' || line[last - 1] != u']')
        return std::nullopt;
    return line.mid(first + 1, last - first - 2);
}

// A value framed in "@" keeps the blanks at its ends: one "@" goes from the start, then one from the end.
QString Unframe(QString value)
{
    // "@  x  @" gives "  x  " and "@x" gives "x"; a lone "@" gives nothing, since the first
    // removal already leaves an empty text.
    if (value.startsWith(u'@'))
        value.remove(0, 1);
    if (value.endsWith(u'@'))
        value.chop(1);
    return value;
}

// The menu caption of a language.ini name: "%v" stands for "|", then "%p" for "%".
QString UnescapeName(const QString &name)
{
    // The order matters: "%pv" becomes "%v", not "|", because "%v" is replaced first and "%pv"
    // holds none. "C%vC++" becomes "C|C++", and since the match ignores case, "%V" and "%P" work
    // as well.
    return QString(name).replace(QLatin1String("%v"), QLatin1String("|"), Qt::CaseInsensitive)
        .replace(QLatin1String("%p"), QLatin1String("%"), Qt::CaseInsensitive);
}

void AppendEmptyRecords()
{
    // Keeps the five records in step with LangHeader, which the caller appends to, so that every
    // table has an element for each listed language.
    LangSyntax.append({});
    LangLines.append({});
    LangFont.append({});
    LangStyle.append({});
    LangColors.append({});
}

} // namespace

QString TrimSpaceTab(const QString &text)
{
    // Only space and tab count as blanks; any other white space, such as a carriage return, stays.
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

void SetDefaultLanguage(int index)
{
    // Name and File stay as language.ini gave them, so a language with no readable file keeps its
    // caption.
    LanguageHeader &header = LangHeader[index];
    header.SyntaxName = QStringLiteral("nothing");
    header.ColorSyntax = false;
    header.DisplayLeftPanel = false;
    header.DisplayLeftMargin = false;
    header.SelBounds = true;
    header.SpaceTabView = false;

    LangSyntax[index] = LanguageSyntax{};

    LangLines[index] = LanguageLines{};
    // Lines count from 1, not from the record's 0.
    LangLines[index].LineNumberStart = 1;

    LanguageFont &font = LangFont[index];
    font = LanguageFont{};
    font.FontName = QStringLiteral("Courier New");
    font.FontSize = 10;
    font.FontCharset = 204;
    font.TabSize = 4;

    LangStyle[index] = LanguageStyle{};

    // Black on white: every foreground 0, every background, the margin and the window white.
    constexpr int white = 0xFFFFFF;
    LanguageColors &c = LangColors[index];
    c = LanguageColors{};
    for (int LanguageColors::*background :
         {&LanguageColors::CommentBk, &LanguageColors::KeywordBk, &LanguageColors::LeftMargin,
          &LanguageColors::LineNumberBk, &LanguageColors::NumberBk, &LanguageColors::OperatorBk,
          &LanguageColors::ScopeKeywordBk, &LanguageColors::StringBk, &LanguageColors::TagAttributeNameBk,
          &LanguageColors::TagElementNameBk, &LanguageColors::TagEntityBk, &LanguageColors::TagTextBk,
          &LanguageColors::TextBk, &LanguageColors::Window})
        c.*background = white;
}

void ReadLanguageFile(const QString &path, int index)
{
    const std::optional<QStringList> lines = FileReadLines(path, MaxLanguageFileBytes);
    if (!lines)
        return;
    QString section;
    for (const QString &line : *lines) {
        // A comment line is recognised after trimming, so "  ; text" counts as one too.
        if (TrimSpaceTab(line).startsWith(u';'))
            continue;
        if (const std::optional<QString> name = SectionName(line)) {
            section = *name;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // A line without "=" (-1) or with "=" first (an empty key) is skipped. Only the first "="
        // splits the line, so the value may itself hold "=": "Operators = = ==" gives the key
        // "Operators" and the value "= ==".
        if (equals < 1)
            continue;
        const QString key = TrimSpaceTab(line.left(equals));
        const QString value = Unframe(TrimSpaceTab(line.mid(equals + 1)));
        // Each line is stored at once, so a key repeated later in the file overwrites the earlier
        // value.
        StoreInSection(section, index, key, value);
    }
}

void LoadLanguageList(const QString &listFile)
{
    const std::optional<QStringList> lines = mdlLoad::ReadListLines(listFile);
    // When language.ini cannot be read nothing changes: LangCount and the tables keep what
    // InitLanguages left.
    if (!lines)
        return;
    LangCount = 0;
    // Lines past MaxLanguages are dropped. Without "|" the whole trimmed line is the file and the
    // caption stays empty; otherwise the line splits at the first "|": "C%vC++ | cpp.ini" gives
    // the caption "C|C++" and the file "cpp.ini".
    for (const QString &line : lines->first(std::min<qsizetype>(lines->size(), MaxLanguages))) {
        LanguageHeader header;
        const qsizetype bar = line.indexOf(u'|');
        if (bar < 0) {
            header.File = TrimSpaces(line);
        } else {
            header.Name = UnescapeName(TrimSpaces(line.left(bar)));
            header.File = TrimSpaces(line.mid(bar + 1));
        }
        LangHeader.append(header);
        AppendEmptyRecords();
    }
    // Every element gets at least the defaults, so that a language whose file is missing stands in its own
    // place (black on white) rather than shifting the languages after it.
    for (int i = 1; i <= LangHeader.count(); ++i) {
        SetDefaultLanguage(i);
        const QString path = LangFolder + LangHeader[i].File;
        // A file that is no text file keeps the defaults and is not counted, so LangCount can be
        // smaller than the number of listed languages.
        if (!IsTextFile(path))
            continue;
        ++LangCount;
        // default.ini is read before the language's own file, so the file's keys override it, and
        // keys the file lacks come from default.ini or from the defaults.
        if (!LangDefaultIni.isEmpty())
            ReadLanguageFile(LangDefaultIni, i);
        ReadLanguageFile(path, i);
    }
}

void InitLanguages(const QString &listFile, const QString &folder)
{
    // Set before LoadLanguageList, which builds every definition file's path from it.
    LangFolder = folder;
    LangHeader.clear();
    LangSyntax.clear();
    LangLines.clear();
    LangFont.clear();
    LangStyle.clear();
    LangColors.clear();
    LangCount = 0;
    LangDefaultIni = folder + QStringLiteral("default.ini");
    // default.ini is used only when UseDefaultLng is on and it is a text file. Otherwise its path
    // is cleared, which LoadLanguageList takes as "not read".
    if (!mdlLoad::UseDefaultLng || !IsTextFile(LangDefaultIni))
        LangDefaultIni.clear();
    SetDefaultLanguage(0);
    LoadLanguageList(listFile);
}

} // namespace mdlLanguage
