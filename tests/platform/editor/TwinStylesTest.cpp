/*
 * Checks SplitRunsIntoWords. Each case lays out the lexed pieces as text plus one style byte per
 * byte, lets the function rewrite the style bytes, then cuts the text back wherever the style
 * number changes. Each cut piece must match the expected piece's text, KindOfStyle of its number
 * must give the expected style, and neighbouring pieces must differ in number.
 */
#include "platform/editor/TwinStyles.h"
#include "tests/CaseNames.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <utility>

using platform::editor::KindOfStyle;
using platform::editor::SplitRunsIntoWords;
using platform::editor::TwinStyleBit;

namespace {

// Text with one style number: the lexer's number in `lexed`, the kind shown in `measured`.
struct Piece {
    const char *text;
    int style;
};

struct Split {
    const char *name;
    QList<Piece> lexed;
    // The pieces of one style number that the control measures apart, with the kind each shows.
    QList<Piece> measured;
};

void PrintTo(const Split &split, std::ostream *out)
{
    casenames::Print(out, split.name);
}

const Split splits[] = {
    {"WordsOfARunAlternate", {{"Съешь же ещё этих", 0}}, {{"Съешь ", 0}, {"же ", 0}, {"ещё ", 0}, {"этих", 0}}},
    {"BlanksStayWithTheWordBeforeThem", {{"  a   b ", 6}}, {{"  ", 6}, {"a   ", 6}, {"b ", 6}}},
    {"EachRunStartsAfresh",
     {{"<p", 9}, {" class=", 7}, {"\"x y\"", 6}, {">Съешь же", 0}},
     {{"<p", 9}, {" ", 7}, {"class=", 7}, {"\"x ", 6}, {"y\"", 6}, {">Съешь ", 0}, {"же", 0}}},
    {"ALineWithoutBlanksIsOnePiece", {{"abcdefghijklmnopqrstuvwxyz0123456789", 1}}, {{"abcdefghijklmnopqrstuvwxyz0123456789", 1}}},
};

class TwinStyles : public testing::TestWithParam<Split> {};

TEST_P(TwinStyles, SplitARunIntoItsWordsAndShowItsKind)
{
    QByteArray text, styles;
    for (const Piece &piece : GetParam().lexed) {
        // Styles are laid per UTF-8 byte, so "Съешь " takes eleven style bytes, two per Cyrillic
        // letter.
        const QByteArray bytes = QString::fromUtf8(piece.text).toUtf8();
        text += bytes;
        styles += QByteArray(bytes.size(), static_cast<char>(piece.style));
    }
    // The style bytes are rewritten in place; the text is left as it was.
    SplitRunsIntoWords(text.constData(), text.size(), styles.data());

    QList<std::pair<QByteArray, int>> measured;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at + 1;
        // A piece runs until the style byte changes.
        while (end < text.size() && styles[end] == styles[at])
            ++end;
        measured.append({text.mid(at, end - at), styles[at]});
        at = end;
    }
    // Asserted first, so the loop below stays within the expected list.
    ASSERT_EQ(measured.size(), GetParam().measured.size());
    for (qsizetype i = 0; i < measured.size(); ++i) {
        EXPECT_EQ(QString::fromUtf8(measured[i].first), QString::fromUtf8(GetParam().measured[i].text)) << i;
        EXPECT_EQ(KindOfStyle(measured[i].second), GetParam().measured[i].style) << i;
        // Two pieces side by side differ in style number, so the control measures them apart.
        if (i > 0) {
            EXPECT_NE(measured[i].second, measured[i - 1].second) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, TwinStyles, testing::ValuesIn(splits), casenames::Named(&Split::name));

} // namespace
