/*
 * Colours text in a QScintilla editor for the language a LanguageDefinition describes, either as
 * procedural code (keywords, numbers, operators, strings, comments) or as markup with tags,
 * attributes and entities. Each line is lexed from the state the previous line ended in: a small
 * integer that packs the line kind with a comment-pair or delimiter index. These per-line states
 * are kept in states_ and filled lazily through LexLines, which runs the lexer with no style
 * buffer. Edits reported by ChangeAt are gathered and settled into states_ only when StateAt is
 * next called. styleText drives colouring; on a jump far past the coloured text it colours only
 * the shown lines and remembers them in colouredAhead_, so later requests skip them.
 */
#include "platform/editor/SyntaxLexer.h"

#include "platform/editor/Editor.h"
#include "platform/editor/ScintillaCall.h"
#include "platform/editor/TextLines.h"
#include "platform/editor/TwinStyles.h"

#include <Qsci/qsciscintilla.h>

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace platform::editor {

namespace {

// Line states: the kind in the low bits, the comment pair or string delimiter above them.
enum LineKind { KindNormal = 0, KindBlockComment = 1, KindTagName = 2, KindInTag = 3, KindTagString = 4 };
// Kinds must stay below 8, because the mask (1 << KindBits) - 1 = 7 is what extracts them from a
// state.
constexpr int KindBits = 3;

// MakeState(KindTagString, 2) is 4 | (2 << 3) = 20; shifting 20 right by 3 gives back the index 2,
// and 20 & 7 gives the kind 4.
int MakeState(int kind, int index)
{
    return kind | (index << KindBits);
}

bool IsWordByte(unsigned char c)
{
    // Every byte of 0x80 or above counts, so all bytes of a UTF-8 multibyte character are taken as
    // part of a word.
    return c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsTagNameByte(unsigned char c)
{
    // Tag names may also contain '-', ':' and '.', so xml:lang or data-id reads as one name.
    return IsWordByte(c) || c == '-' || c == ':' || c == '.';
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsLineEnd(unsigned char c)
{
    return c == '\r' || c == '\n';
}

unsigned char AsciiLower(unsigned char c)
{
    // Lowering is ASCII only: adding 32 maps 'A'..'Z' to 'a'..'z' and leaves every other byte,
    // UTF-8 bytes included, unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// Splits a newline-separated list into UTF-8 entries. A trailing CR is dropped so CRLF lists work,
// and empty lines are skipped, so a blank list gives no entries.
QList<QByteArray> Entries(const QString &list)
{
    QList<QByteArray> entries;
    for (QString entry : list.split(QLatin1Char('\n'))) {
        if (entry.endsWith(QLatin1Char('\r')))
            entry.chop(1);
        if (!entry.isEmpty())
            entries.append(entry.toUtf8());
    }
    return entries;
}

// Styles go to `styles`; without a buffer (null) a line is only followed for its end state.
void Fill(char *styles, int from, int to, int style)
{
    // When to is not above from, nothing is written, so an empty run is harmless.
    if (styles && to > from)
        std::memset(styles + from, style, static_cast<size_t>(to - from));
}

void Put(char *styles, int at, int style)
{
    if (styles)
        styles[at] = static_cast<char>(style);
}

// The first position from `at` whose byte is not marked in `skip`, or `length`.
int SkipBytes(const char *text, int length, int at, const bool *skip)
{
    // `skip` must have 256 entries, indexed by the byte read as unsigned.
    while (at < length && skip[static_cast<unsigned char>(text[at])])
        ++at;
    return at;
}

// Colouring that would reach further below the coloured text than this starts at the shown lines instead.
constexpr long JumpBytes = 1 << 20;

} // namespace

static_assert(KindNormal == 0, "the kept line states start a text in state 0");

SyntaxLexer::SyntaxLexer(QObject *parent) : QsciLexerCustom(parent) {}

const char *SyntaxLexer::language() const
{
    return "Vellicor";
}

QString SyntaxLexer::description(int style) const
{
    // Each name's position is its style number; a style outside the table gives an empty
    // description.
    static const char *const names[] = {"Text", "Number", "Keyword", "Operator", "ScopeKeyword", "Comment",
                                        "String", "TagText", "TagEntity", "TagElementName", "TagAttributeName"};
    if (style < 0 || style >= static_cast<int>(std::size(names)))
        return {};
    return QString::fromLatin1(names[style]);
}

void SyntaxLexer::SetColorSyntax(bool on)
{
    // Toggling drops all cached line states and any coloured-ahead range, because with colouring
    // off every line ends in KindNormal and states from the other mode no longer apply.
    if (on == colorSyntax_)
        return;
    colorSyntax_ = on;
    states_.Reset(0);
    colouredAhead_ = {};
}

// Builds the lookup key used for the word lists. A case-sensitive language keeps the bytes as they
// are. For ASCII text each byte is lowered, so 'BEGIN' becomes 'begin'. A single non-ASCII byte
// sends the whole text through Unicode case folding instead.
QByteArray SyntaxLexer::Folded(const char *text, int length) const
{
    QByteArray folded(text, length);
    if (caseSensitive_)
        return folded;
    const bool ascii = std::all_of(folded.cbegin(), folded.cend(), [](char c) { return (c & 0x80) == 0; });
    if (!ascii)
        return QString::fromUtf8(folded).toCaseFolded().toUtf8();
    for (char &c : folded)
        c = static_cast<char>(AsciiLower(static_cast<unsigned char>(c)));
    return folded;
}

void SyntaxLexer::SetDefinition(const LanguageDefinition &definition)
{
    // The same language again (a language is applied anew each time) keeps what is known of the text.
    if (defined_ && definition == definition_)
        return;
    defined_ = true;
    definition_ = definition;
    states_.Reset(0);
    colouredAhead_ = {};
    caseSensitive_ = definition.CaseSensitive;
    style_ = definition.Style;
    // Each hash maps a folded spelling to the spelling as listed, so that KeywordSpelling can
    // return the listed form of a word typed in another case.
    const auto words = [this](const QString &list, QHash<QByteArray, QByteArray> &into) {
        into.clear();
        for (const QByteArray &entry : Entries(list))
            into.insert(Folded(entry.constData(), entry.size()), entry);
    };
    words(definition.Keywords, keywords_);
    scopeKeywords_.clear();
    // Both scope lists, openers and closers, are merged into one hash, so WordStyle gives them the
    // same style.
    words(definition.ScopeKeywords1, scopeKeywords_);
    QHash<QByteArray, QByteArray> closers;
    words(definition.ScopeKeywords2, closers);
    scopeKeywords_.insert(closers);
    words(definition.TagElementNames, elements_);
    words(definition.TagAttributeNames, attributes_);
    words(definition.TagEntities, entities_);

    // Operators made of word characters are matched as words, the others by their characters.
    wordOperators_.clear();
    operators_.clear();
    QList<QByteArray> operators = Entries(definition.Operators);
    // Terminator characters are sorted into the operator lists together with the operators.
    operators.append(Entries(definition.TerminatorChar));
    for (const QByteArray &entry : operators) {
        // An entry made only of word bytes, such as 'mod', is looked up after a whole word has
        // been read; '+=' is matched at its position, and a mixed entry such as 'x+' also goes to
        // operators_.
        if (std::all_of(entry.cbegin(), entry.cend(), [](char c) { return IsWordByte(static_cast<unsigned char>(c)); }))
            wordOperators_.insert(Folded(entry.constData(), entry.size()), entry);
        else
            operators_.push_back(entry);
    }
    const auto list = [](const QString &text) {
        const QList<QByteArray> entries = Entries(text);
        return std::vector<QByteArray>(entries.cbegin(), entries.cend());
    };
    lineComments_ = list(definition.SingleLineComments);
    stringDelims_ = list(definition.StringDelims);
    // Pairs are kept by position, so an empty closer entry still belongs to its opener.
    commentOpeners_.clear();
    commentClosers_.clear();
    const QStringList openers = definition.MultiLineComments1.split(QLatin1Char('\n'));
    const QStringList closersList = definition.MultiLineComments2.split(QLatin1Char('\n'));
    for (int i = 0; i < openers.size() && i < closersList.size(); ++i) {
        QString opener = openers[i], closer = closersList[i];
        if (opener.endsWith(QLatin1Char('\r')))
            opener.chop(1);
        if (closer.endsWith(QLatin1Char('\r')))
            closer.chop(1);
        if (opener.isEmpty() || closer.isEmpty())
            continue;
        commentOpeners_.push_back(opener.toUtf8());
        commentClosers_.push_back(closer.toUtf8());
    }
    // Only the first character serves as the escape; an empty EscapeChar turns escaping off in
    // StringTo.
    escape_ = definition.EscapeChar.left(1).toUtf8();

    // markerStart_ flags every byte that can begin an operator, comment or string marker, so the
    // lexers call MarkerAt only on such bytes.
    std::fill(std::begin(markerStart_), std::end(markerStart_), false);
    for (const auto *markers : {&operators_, &lineComments_, &commentOpeners_, &stringDelims_})
        MarkFirstBytes(*markers, markerStart_);
    // plainText_ flags bytes that can start nothing in markup text: no marker start, '<', '&' or
    // line end. A run of them is filled as plain text at once.
    for (int c = 0; c < 256; ++c)
        plainText_[c] = !markerStart_[c] && c != '<' && c != '&' && !IsLineEnd(static_cast<unsigned char>(c));
    // When only the state is wanted, fewer bytes matter. Between tags only "<" and the first byte of a
    // comment opener can change it, as long as no opener begins with a byte that an entity takes in; in a
    // tag only ">" and the first byte of a string delimiter, as long as no delimiter begins with a byte of
    // a name. Otherwise every byte is looked at as for colouring.
    bool normalStops[256] = {}, tagStops[256] = {};
    normalStops[static_cast<unsigned char>('<')] = true;
    MarkFirstBytes(commentOpeners_, normalStops);
    tagStops[static_cast<unsigned char>('>')] = true;
    MarkFirstBytes(stringDelims_, tagStops);
    // For example, with '<!--' as the only opener, '<' is the only stop byte, so normalStopByte_
    // becomes '<' and SkipStateless can use memchr. A second opener beginning with '{' gives two
    // stops, and the normalSkip_ table is used instead.
    bool normalExact = true, tagExact = true;
    int normalStopCount = 0;
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<unsigned char>(c);
        if (normalStops[c]) {
            normalExact = normalExact && !IsWordByte(byte) && c != '#' && c != ';';
            normalStopByte_ = c;
            ++normalStopCount;
        }
        tagExact = tagExact && !(tagStops[c] && IsTagNameByte(byte));
    }
    if (!normalExact || normalStopCount > 1)
        normalStopByte_ = -1;
    // When a stop set is not exact, normal text falls back to skipping plainText_ bytes, and
    // tagSkip_ becomes all false, so every byte in a tag is lexed.
    for (int c = 0; c < 256; ++c) {
        normalSkip_[c] = normalExact ? !normalStops[c] : plainText_[c];
        tagSkip_[c] = tagExact && !tagStops[c];
    }
}

void SyntaxLexer::MarkFirstBytes(const std::vector<QByteArray> &markers, bool *bytes) const
{
    for (const QByteArray &marker : markers) {
        // marker[0] needs a non-empty marker. Entries drops empty entries and empty comment pairs
        // are skipped, so no list passed here holds one.
        const auto first = static_cast<unsigned char>(marker[0]);
        bytes[first] = true;
        // A case-insensitive language flags both ASCII cases of the first byte, matching how
        // MatchesAt compares.
        if (!caseSensitive_ && first >= 'a' && first <= 'z')
            bytes[first - 32] = true;
        if (!caseSensitive_ && first >= 'A' && first <= 'Z')
            bytes[first + 32] = true;
    }
}

QByteArray SyntaxLexer::KeywordSpelling(const QByteArray &word) const
{
    // Returns the listed spelling of a keyword or scope keyword that the word matches only up to
    // case, so 'Begin' against a listed 'begin' gives 'begin'. An exact match, an unknown word, an
    // empty word or a case-sensitive language give an empty array.
    if (caseSensitive_ || word.isEmpty())
        return {};
    const QByteArray key = Folded(word.constData(), word.size());
    for (const auto *list : {&keywords_, &scopeKeywords_}) {
        const auto found = list->constFind(key);
        if (found != list->constEnd())
            return *found == word ? QByteArray() : *found;
    }
    return {};
}

bool SyntaxLexer::MatchesAt(const char *text, int length, int at, const QByteArray &marker) const
{
    // A marker that would run past `length` never matches.
    if (marker.isEmpty() || at + marker.size() > length)
        return false;
    for (int i = 0; i < marker.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[at + i]);
        const auto b = static_cast<unsigned char>(marker[i]);
        // Only ASCII letters compare without case here, unlike the Unicode folding that Folded
        // uses for the word lists.
        if (a != b && (caseSensitive_ || AsciiLower(a) != AsciiLower(b)))
            return false;
    }
    return true;
}

int SyntaxLexer::MarkerAt(const char *text, int length, int at, const std::vector<QByteArray> &markers) const
{
    // The longest matching marker wins, so with both '/' and '//' listed, '//x' picks '//'. On a
    // tie the earlier entry stays.
    int best = -1;
    for (int i = 0; i < static_cast<int>(markers.size()); ++i) {
        if (MatchesAt(text, length, at, markers[i]) && (best < 0 || markers[i].size() > markers[best].size()))
            best = i;
    }
    return best;
}

bool SyntaxLexer::InList(const QHash<QByteArray, QByteArray> &list, const char *text, int length) const
{
    return list.contains(Folded(text, length));
}

int SyntaxLexer::WordStyle(const char *text, int length) const
{
    const QByteArray word = Folded(text, length);
    // Keywords take precedence over scope keywords, and both over word operators.
    if (keywords_.contains(word))
        return TokenKeyword;
    if (scopeKeywords_.contains(word))
        return TokenScopeKeyword;
    return wordOperators_.contains(word) ? TokenOperator : TokenText;
}

int SyntaxLexer::CommentTo(const char *text, int length, int at, int pair, char *styles, bool &open) const
{
    // Searches from `at` for the pair's closer, styles through its end and returns the position
    // after it. Without a closer, the rest of the line is comment and `open` tells the caller the
    // comment goes on to the next line.
    const QByteArray &closer = commentClosers_[pair];
    for (int i = at; i < length; ++i) {
        if (MatchesAt(text, length, i, closer)) {
            Fill(styles, at, i + closer.size(), TokenComment);
            open = false;
            return i + closer.size();
        }
    }
    Fill(styles, at, length, TokenComment);
    open = true;
    return length;
}

int SyntaxLexer::StringTo(const char *text, int length, int at, int delim, int style, char *styles, bool &open) const
{
    const QByteArray &closer = stringDelims_[delim];
    int i = at;
    // A string stops at a line end: an unclosed one is styled up to the line end and reports
    // `open`.
    while (i < length && !IsLineEnd(static_cast<unsigned char>(text[i]))) {
        if (!escape_.isEmpty() && MatchesAt(text, length, i, escape_)) {
            // The escaped character: a line end is one, CR LF as well as LF or CR.
            i += escape_.size();
            i += i + 1 < length && text[i] == '\r' && text[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        if (MatchesAt(text, length, i, closer)) {
            Fill(styles, at, i + closer.size(), style);
            open = false;
            return i + closer.size();
        }
        ++i;
    }
    // Skipping an escape can step past `length` when the escape is the last byte, so the position
    // is clamped.
    i = std::min(i, length);
    Fill(styles, at, i, style);
    open = true;
    return i;
}

int SyntaxLexer::LexLine(const char *text, int length, int state, char *styles) const
{
    // With colouring off, every line is plain text and ends in state 0, so no state carries over
    // between lines.
    if (!colorSyntax_) {
        Fill(styles, 0, length, TokenText);
        return KindNormal;
    }
    return style_ == LanguageStyleSgml ? LexSgml(text, length, state, styles)
                                       : LexProcedural(text, length, state, styles);
}

int SyntaxLexer::LexProcedural(const char *text, int length, int state, char *styles) const
{
    int i = 0;
    bool open = false;
    // A line that starts inside a block comment first finishes it. A pair index that no longer
    // names a closer falls back to the normal state.
    if ((state & ((1 << KindBits) - 1)) == KindBlockComment) {
        const int pair = state >> KindBits;
        if (pair >= static_cast<int>(commentClosers_.size()))
            return KindNormal;
        i = CommentTo(text, length, 0, pair, styles, open);
        if (open)
            return state;
    }
    while (i < length) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Comment openers are tried before line comments and strings, so a marker listed in more
        // than one of them is taken as a block comment opener.
        if (markerStart_[c]) {
            int k = MarkerAt(text, length, i, commentOpeners_);
            if (k >= 0) {
                const int from = i;
                // CommentTo styles only from just past the opener, so the opener itself is filled
                // after it returns.
                i = CommentTo(text, length, i + commentOpeners_[k].size(), k, styles, open);
                Fill(styles, from, from + commentOpeners_[k].size(), TokenComment);
                if (open)
                    return MakeState(KindBlockComment, k);
                continue;
            }
            if (MarkerAt(text, length, i, lineComments_) >= 0) {
                int end = i;
                while (end < length && !IsLineEnd(static_cast<unsigned char>(text[end])))
                    ++end;
                Fill(styles, i, end, TokenComment);
                i = end;
                continue;
            }
            k = MarkerAt(text, length, i, stringDelims_);
            if (k >= 0) {
                Fill(styles, i, i + stringDelims_[k].size(), TokenString);
                // Procedural strings never carry a state into the next line: an unclosed string
                // just ends at the line end, and the line goes on in the normal state.
                i = StringTo(text, length, i + stringDelims_[k].size(), k, TokenString, styles, open);
                continue;
            }
        }
        // A number runs over word bytes and dots, so '3.14e5' or '0xFF' is one token. A digit
        // inside a word never gets here, because the word loop has already taken it.
        if (IsDigit(c)) {
            int end = i;
            while (end < length && (IsWordByte(static_cast<unsigned char>(text[end])) || text[end] == '.'))
                ++end;
            Fill(styles, i, end, TokenNumber);
            i = end;
            continue;
        }
        if (IsWordByte(c)) {
            int end = i;
            while (end < length && IsWordByte(static_cast<unsigned char>(text[end])))
                ++end;
            // The word lookup hashes a folded copy, so it runs only when styles are wanted.
            if (styles)
                Fill(styles, i, end, WordStyle(text + i, end - i));
            i = end;
            continue;
        }
        if (markerStart_[c]) {
            // Operators are tried last among markers, so a byte that opens a comment or a string
            // is taken as that first.
            const int k = MarkerAt(text, length, i, operators_);
            if (k >= 0) {
                Fill(styles, i, i + operators_[k].size(), TokenOperator);
                i += operators_[k].size();
                continue;
            }
        }
        Put(styles, i++, TokenText);
    }
    // Only an open block comment carries state, so every other line ends in state 0.
    return KindNormal;
}

// Used only when no styles are wanted. It skips bytes that cannot change the markup state, with
// memchr when there is a single exact stop byte and with the normalSkip_ table otherwise.
int SyntaxLexer::SkipStateless(const char *text, int length, int at) const
{
    if (normalStopByte_ < 0)
        return SkipBytes(text, length, at, normalSkip_);
    const void *stop = std::memchr(text + at, normalStopByte_, static_cast<size_t>(length - at));
    return stop ? static_cast<int>(static_cast<const char *>(stop) - text) : length;
}

int SyntaxLexer::LexSgml(const char *text, int length, int state, char *styles) const
{
    int kind = state & ((1 << KindBits) - 1);
    const int index = state >> KindBits;
    int i = 0;
    bool open = false;
    if (kind == KindBlockComment) {
        if (index >= static_cast<int>(commentClosers_.size()))
            return KindNormal;
        i = CommentTo(text, length, 0, index, styles, open);
        if (open)
            return state;
        kind = KindNormal;
    } else if (kind == KindTagString) {
        if (index >= static_cast<int>(stringDelims_.size()))
            return KindInTag;
        i = StringTo(text, length, 0, index, TokenString, styles, open);
        if (open) {
            // The rest of the line after the open string, its line end, is styled as string too.
            Fill(styles, i, length, TokenString);
            return state;
        }
        kind = KindInTag;
    }
    // Set after "=" in a tag: the next bare word is a value, not an attribute name.
    bool afterEquals = false;
    while (i < length) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Line ends are styled here without changing the kind, so a tag may span lines, as with
        // '<a' on one line and 'href=x>' on the next.
        if (IsLineEnd(c)) {
            Put(styles, i++, kind == KindNormal ? TokenText : TokenTagText);
            continue;
        }
        if (kind == KindNormal) {
            // Colouring skips only plainText_ bytes; a state-only scan may skip further with
            // SkipStateless, past bytes that cannot change the state.
            const int end = styles ? SkipBytes(text, length, i, plainText_) : SkipStateless(text, length, i);
            if (end > i) {
                Fill(styles, i, end, TokenText);
                i = end;
                continue;
            }
            const int k = markerStart_[c] ? MarkerAt(text, length, i, commentOpeners_) : -1;
            if (k >= 0) {
                const int from = i;
                i = CommentTo(text, length, i + commentOpeners_[k].size(), k, styles, open);
                Fill(styles, from, from + commentOpeners_[k].size(), TokenComment);
                if (open)
                    return MakeState(KindBlockComment, k);
                continue;
            }
            // '<' opens a tag only before '/', '!', '?' or a word byte that is not a digit, so 'a
            // < 3' and '<5' stay text.
            if (c == '<' && i + 1 < length) {
                const auto next = static_cast<unsigned char>(text[i + 1]);
                if (next == '/' || next == '!' || next == '?' || (IsWordByte(next) && !IsDigit(next))) {
                    Put(styles, i++, TokenTagText);
                    while (i < length && (text[i] == '/' || text[i] == '!' || text[i] == '?'))
                        Put(styles, i++, TokenTagText);
                    kind = KindTagName;
                    continue;
                }
            }
            if (c == '&') {
                // An entity runs over word bytes and '#' plus an optional ';'. It counts as known
                // when the list is empty or holds either the whole '&name;' or the bare name; a
                // lone '&' is text.
                int end = i + 1;
                while (end < length && (IsWordByte(static_cast<unsigned char>(text[end])) || text[end] == '#'))
                    ++end;
                const int nameEnd = end;
                if (end < length && text[end] == ';')
                    ++end;
                if (styles) {
                    const bool named = nameEnd > i + 1;
                    const bool known = entities_.isEmpty() || InList(entities_, text + i, end - i) ||
                                       InList(entities_, text + i + 1, nameEnd - i - 1);
                    Fill(styles, i, end, named && known ? TokenTagEntity : TokenText);
                }
                i = end;
                continue;
            }
            Put(styles, i++, TokenText);
            continue;
        }
        if (kind == KindTagName) {
            if (IsTagNameByte(c)) {
                int end = i;
                while (end < length && IsTagNameByte(static_cast<unsigned char>(text[end])))
                    ++end;
                if (styles) {
                    const bool known = elements_.isEmpty() || InList(elements_, text + i, end - i);
                    Fill(styles, i, end, known ? TokenTagElementName : TokenTagText);
                }
                i = end;
                kind = KindInTag;
                continue;
            }
            // Spaces and tabs before the name are allowed. Any other byte ends the name state
            // without being consumed and is then lexed again as in-tag.
            if (c == ' ' || c == '\t') {
                Put(styles, i++, TokenTagText);
                continue;
            }
            kind = KindInTag;
            continue;
        }
        // Inside a tag.
        if (!styles && tagSkip_[c]) {
            i = SkipBytes(text, length, i, tagSkip_);
            continue;
        }
        if (c == '>') {
            Put(styles, i++, TokenTagText);
            kind = KindNormal;
            afterEquals = false;
            continue;
        }
        // A string in a tag may span lines; it then returns KindTagString with the delimiter
        // index.
        const int k = markerStart_[c] ? MarkerAt(text, length, i, stringDelims_) : -1;
        if (k >= 0) {
            Fill(styles, i, i + stringDelims_[k].size(), TokenString);
            i = StringTo(text, length, i + stringDelims_[k].size(), k, TokenString, styles, open);
            afterEquals = false;
            if (open) {
                Fill(styles, i, length, TokenString);
                return MakeState(KindTagString, k);
            }
            continue;
        }
        if (IsTagNameByte(c)) {
            int end = i;
            while (end < length && IsTagNameByte(static_cast<unsigned char>(text[end])))
                ++end;
            if (styles) {
                // A word right after '=' is a value and is styled as tag text. Otherwise it is an
                // attribute name when the list is empty or holds it.
                const bool attribute =
                    !afterEquals && (attributes_.isEmpty() || InList(attributes_, text + i, end - i));
                Fill(styles, i, end, attribute ? TokenTagAttributeName : TokenTagText);
            }
            afterEquals = false;
            i = end;
            continue;
        }
        // Spaces after '=' leave afterEquals set, so in 'a = b' the b is still taken as a value.
        if (c == '=')
            afterEquals = true;
        Put(styles, i++, TokenTagText);
    }
    // The kind at the line end comes back with index 0, so a tag still open at the end of a line
    // returns KindInTag (3) or KindTagName (2).
    return kind;
}

long SyntaxLexer::ControlLineCount() const
{
    return Sci(editor(), QsciScintillaBase::SCI_GETLINECOUNT);
}

void SyntaxLexer::ChangeAt(long position, long deleted)
{
    const QsciScintilla *control = editor();
    if (!control)
        return;
    const auto lineOf = [&](long at) {
        return Sci(control, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(at));
    };
    // The line count is read as this change arrives. Its own line delta is counted at the next
    // ChangeAt or at SettleChange, against the count read then.
    const long lines = ControlLineCount();
    // Changes that come one after another (a replacement in every line) are gathered into one stretch of
    // lines, settled when a state is next asked for: each change costs the same, whatever the text's length.
    CountLastChange(lines);
    const long first = lineOf(position), last = lineOf(position + deleted);
    // A new stretch starts from this change; later changes widen it.
    if (!change_.pending)
        change_ = {true, first, last, 0, lines};
    change_.first = std::min(change_.first, first);
    change_.last = std::max(change_.last, last);
    // linesBefore keeps the count from this call, so the next count can tell how many lines this
    // change added.
    change_.linesBefore = lines;
    // Lines coloured ahead from the changed one on may colour otherwise now.
    if (HasColouredAhead() && first <= colouredAhead_.last)
        colouredAhead_.last = first - 1;
}

void SyntaxLexer::CountLastChange(long lines)
{
    if (!change_.pending)
        return;
    // The lines that the last change added (or took away, when fewer) lie among the gathered ones.
    const long added = lines - change_.linesBefore;
    change_.last += added;
    change_.added += added;
    change_.linesBefore = lines;
}

void SyntaxLexer::SettleChange()
{
    if (!change_.pending)
        return;
    const long lines = ControlLineCount();
    CountLastChange(lines);
    change_.pending = false;
    // The gathered lines as they were numbered before the changes: the lines below them are the same lines,
    // moved by the lines added.
    states_.Changed(change_.first, std::max(change_.first, change_.last - change_.added), lines);
}

void SyntaxLexer::TextSet(std::vector<LineStates::Block> scanned)
{
    // The whole text was replaced, so pending changes and coloured-ahead lines no longer apply.
    // States scanned elsewhere are used when Take accepts them; otherwise the cache restarts for
    // the new line count.
    change_.pending = false;
    colouredAhead_ = {};
    const long lines = editor() ? ControlLineCount() : 0;
    if (!states_.Take(std::move(scanned), lines))
        states_.Reset(lines);
}

void SyntaxLexer::styleText(int start, int end)
{
    const QsciScintilla *control = editor();
    if (!control)
        return;
    // start and end are byte positions from the control. They are turned into lines, so colouring
    // always covers whole lines.
    const long startLine = Sci(control, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    const long lastLine = Sci(control, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
    // A request for the shown lines far below the coloured text (a jump to the end of a large text) colours
    // only the shown lines, in the state that a scan which colours nothing finds for them. The coloured end
    // is then set back to the first uncoloured line, so that the lines between are asked for again, and
    // coloured, when they come into view; the shown lines, asked for again with them at each paint (a
    // caret's blink), are kept as coloured ahead and not coloured again.
    const long firstShown = Sci(control, QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                                static_cast<unsigned long>(Sci(control, QsciScintillaBase::SCI_GETFIRSTVISIBLELINE)));
    const long shownLines = Sci(control, QsciScintillaBase::SCI_LINESONSCREEN);
    // For example, with a large text coloured only near its top and a jump to its last screen, the
    // request starts above the first shown line, ends within the screen plus two lines and lies
    // more than JumpBytes below start, so only the shown lines are coloured.
    if (firstShown > startLine && lastLine >= firstShown && lastLine <= firstShown + shownLines + 2 &&
        LineStart(firstShown) - start > JumpBytes) {
        ColourAround(firstShown, lastLine);
        KeepColouredAhead(firstShown, lastLine);
        Sci(control, QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(start), 0);
        return;
    }
    // The normal path colours from startLine, skipping lines that are already coloured ahead.
    ColourAround(startLine, lastLine);
    // Lines coloured ahead that the request reaches or touches are taken in: the coloured end moves past them.
    long colouredLast = lastLine;
    if (HasColouredAhead() && colouredAhead_.first <= lastLine + 1) {
        colouredLast = std::max(lastLine, colouredAhead_.last);
        colouredAhead_ = {};
    }
    // The control's styled end goes to the start of the line after the last coloured one; past the
    // last line, LineStart gives the text length.
    Sci(control, QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(LineStart(colouredLast + 1)), 0);
}

void SyntaxLexer::ColourAround(long first, long last)
{
    // Colours first..last except where it overlaps the coloured-ahead range: with 100..140 ahead,
    // a request for 90..150 colours 90..99 and 141..150.
    if (!HasColouredAhead() || last < colouredAhead_.first || first > colouredAhead_.last) {
        Colour(first, last);
        return;
    }
    if (first < colouredAhead_.first)
        Colour(first, colouredAhead_.first - 1);
    if (last > colouredAhead_.last)
        Colour(colouredAhead_.last + 1, last);
}

void SyntaxLexer::KeepColouredAhead(long first, long last)
{
    // The ranges merge when they overlap or touch, so 100..140 and 141..160 become 100..160. A
    // separate range replaces the old one, whose lines are then coloured again when asked for.
    if (HasColouredAhead() && last + 1 >= colouredAhead_.first && first <= colouredAhead_.last + 1)
        colouredAhead_ = {std::min(first, colouredAhead_.first), std::max(last, colouredAhead_.last)};
    else
        colouredAhead_ = {first, last};
}

long SyntaxLexer::LineStart(long line) const
{
    const QsciScintilla *control = editor();
    const long length = Sci(control, QsciScintillaBase::SCI_GETLENGTH);
    const long start = Sci(control, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    // A negative position (a line past the end) or one beyond the text maps to the text length.
    return start < 0 || start > length ? length : start;
}

// Gives a pointer into the control's text for lines first..last, along with their byte range. `to`
// is clamped to the text end for the last line, and an empty or invalid range gives null.
const char *SyntaxLexer::LinesText(long first, long last, long &from, long &to) const
{
    const QsciScintilla *control = editor();
    const long length = Sci(control, QsciScintillaBase::SCI_GETLENGTH);
    from = Sci(control, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
    to = Sci(control, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(last + 1));
    if (to < from || to > length)
        to = length;
    if (from < 0 || to <= from)
        return nullptr;
    return reinterpret_cast<const char *>(
        Sci(control, QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
}

// Runs the lexer without styles over `count` lines from `first`, starting in `state`, and returns
// the state after the last of them. states_ calls it to fill the states it lacks; with no text the
// state passes through unchanged.
int SyntaxLexer::LexLines(long first, long count, int state) const
{
    long from = 0, to = 0;
    const char *text = LinesText(first, first + count - 1, from, to);
    if (!text)
        return state;
    TextLines lines(text, to - from);
    for (long at = 0, length = to - from; at < length;) {
        const long end = lines.EndOf(at);
        state = LexLine(text + at, static_cast<int>(end - at), state, nullptr);
        at = end;
    }
    return state;
}

int SyntaxLexer::StateAt(long line)
{
    // Pending edits are settled first; otherwise states_ would still describe the lines as they
    // were numbered before the edits.
    SettleChange();
    const long lines = ControlLineCount();
    // A cache sized for a different line count is reset.
    if (states_.LineCount() != lines)
        states_.Reset(lines);
    return states_.StateAt(line, [this](long first, long count, int state) { return LexLines(first, count, state); });
}

void SyntaxLexer::Colour(long first, long last)
{
    // The state at `first` comes from the cache, so colouring can start in the middle of the text.
    int state = StateAt(first);
    long from = 0, to = 0;
    const char *text = LinesText(first, last, from, to);
    if (!text)
        return;
    const QsciScintilla *control = editor();
    // Styles go to the control in pieces of about a megabyte, each ending at a line end.
    constexpr long piece = 1 << 20;
    std::vector<char> styles;
    long pieceStart = 0;
    TextLines lines(text, to - from);
    for (long at = 0, length = to - from; at < length;) {
        const long end = lines.EndOf(at);
        // The buffer grows by one line at a time and covers the piece from pieceStart; resizing
        // keeps the styles of earlier lines in the piece in place.
        styles.resize(static_cast<size_t>(end - pieceStart));
        char *lineStyles = styles.data() + (at - pieceStart);
        state = LexLine(text + at, static_cast<int>(end - at), state, lineStyles);
        SplitRunsIntoWords(text + at, end - at, lineStyles);
        at = end;
        // A piece is sent once it reaches a megabyte or the text ends, each with styling started
        // at its absolute position from + pieceStart. About 3.5 MB of short lines goes out in
        // about four calls.
        if (at - pieceStart >= piece || at >= length) {
            Sci(control, QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(from + pieceStart), 0);
            control->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<uintptr_t>(at - pieceStart),
                                   styles.data());
            pieceStart = at;
            styles.clear();
        }
    }
}

} // namespace platform::editor
