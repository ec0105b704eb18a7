/*
 * Feeds each case's text to platform::text::LongestLine one slice at a time, then checks the
 * length it reports for the longest line, with its end excluded. LF, CR LF and a lone CR each end
 * a line. A line, or a CR LF pair, may be split across slices. NUL and other bytes count as one
 * character each.
 */
#include "platform/text/LongestLine.h"

#include "tests/CaseNames.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char *name;
    // The text as it comes, slice by slice.
    QByteArrayList slices;
    // Characters of the longest line without its end; 0 when the text holds only line ends or
    // nothing.
    qsizetype longest;
};

void PrintTo(const LineCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class LongestLine : public testing::TestWithParam<LineCase> {};

TEST_P(LongestLine, CountsTheCharactersOfTheLongestLineWithoutItsEnd)
{
    platform::text::LongestLine lines;
    for (const QByteArray &slice : GetParam().slices)
        lines.Add(slice);
    EXPECT_EQ(lines.Length(), GetParam().longest);
}

// Example "mixed ends": "a\rbc\r\nd\nefgh" splits into a, bc, d and efgh, so the result is 4. In
// "CR LF split between slices", the CR and the LF in the next slice end a single line, giving abc
// and abcd, so 4.
INSTANTIATE_TEST_SUITE_P(
    Texts, LongestLine,
    testing::Values(LineCase{"nothing", {}, 0}, LineCase{"an empty slice", {""}, 0},
                    LineCase{"line ends only", {"\r\n\n\r\r\n"}, 0},
                    LineCase{"one line without an end", {"abcde"}, 5},
                    LineCase{"LF", {"ab\nabcd\nabc\n"}, 4}, LineCase{"CR LF", {"ab\r\nabcd\r\nabc"}, 4},
                    LineCase{"CR alone", {"ab\rabcd\rabc"}, 4}, LineCase{"mixed ends", {"a\rbc\r\nd\nefgh"}, 4},
                    LineCase{"the longest last, without an end", {"ab\nabcdef"}, 6},
                    LineCase{"a line over three slices", {"x\nab", "cd", "ef\ny"}, 6},
                    LineCase{"CR LF split between slices", {"abc\r", "\nabcd\r", "\n"}, 4},
                    LineCase{"a slice ending at a line end", {"abcdef\n", "ab"}, 6},
                    LineCase{"NUL and other bytes are characters", {QByteArray("\0\0\x88\xC0\t", 5) + "\n"}, 5}),
    casenames::Named(&LineCase::name));

} // namespace
