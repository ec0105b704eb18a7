/*
 * Reads the pieces of list-file lines. It reads the lines under the byte cap, splits a line at
 * "|", undoes the "%v" and "%p" escapes, reads number fields and recognises section headers.
 * ListNumber strips blanks and picks hexadecimal, octal or decimal reading by the prefix. Every
 * numeric path ends in FitWhole, which rounds the value and turns a non-finite or out-of-int-range
 * result into 0.
 */
#include "app/core/mdlLoadLists.h"

#include "app/core/mdlLibrary.h"

#include <cmath>
#include <limits>

namespace mdlLoad {

namespace {

bool IsDecimalDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int FitWhole(double value)
{
    // std::nearbyint follows the current rounding mode: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value); // the default rounding mode sends halves to the even side
    // Infinity, NaN or a value past int's range gives 0 instead of an undefined conversion.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min()
        || rounded > std::numeric_limits<int>::max())
        return 0;
    return int(rounded);
}

// "&H1F" or "&O17" without the blanks; the digits after the prefix up to the first that does not fit.
int PrefixedNumber(const QString &text, int base)
{
    double value = 0;
    // Starts at 2 to skip the two-character prefix. A digit value below 0 or not below base ends
    // the number, and anything after it is ignored.
    for (qsizetype i = 2; i < text.size(); ++i) {
        const int digit = mdlLibrary::HexDigitValue(text[i]);
        if (digit < 0 || digit >= base)
            break;
        // Summed in a double so that a long digit run cannot wrap; a total beyond int becomes 0 in
        // FitWhole.
        value = value * base + digit;
    }
    return FitWhole(value);
}

// The longest leading decimal number of `text`: sign, digits, point, digits, then an exponent when at
// least one digit follows its letter.
int DecimalNumber(const QString &text)
{
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        ++end;
    qsizetype digits = 0;
    while (end < text.size() && IsDecimalDigit(text[end]))
        ++end, ++digits;
    if (end < text.size() && text[end] == u'.') {
        ++end;
        while (end < text.size() && IsDecimalDigit(text[end]))
            ++end, ++digits;
    }
    // A sign or point with no digit, as in "-", "." or "+.", is no number and gives 0.
    if (digits == 0)
        return 0;
    // The exponent joins only when a digit follows its letter and optional sign. So "12e" and
    // "12e+" read as 12, and "12e3x" reads as 12000.
    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        qsizetype exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-'))
            ++exponent;
        const qsizetype exponentDigits = exponent;
        while (exponent < text.size() && IsDecimalDigit(text[exponent]))
            ++exponent;
        if (exponent > exponentDigits)
            end = exponent;
    }
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    return ok ? FitWhole(value) : 0;
}

} // namespace

std::optional<QStringList> ReadListLines(const QString &path)
{
    return mdlLibrary::FileReadLines(path, MaxListFileBytes);
}

std::optional<QStringList> SplitListFields(const QString &line, int separators)
{
    QStringList fields;
    qsizetype start = 0;
    // Each pass takes the text up to the next "|". For "a|b|c|d", 2 separators give "a", "b" and
    // "c|d"; 4 separators find too few bars and give nothing.
    for (int n = 0; n < separators; ++n) {
        const qsizetype bar = line.indexOf(u'|', start);
        if (bar < 0)
            return std::nullopt;
        fields.append(line.mid(start, bar - start));
        start = bar + 1;
    }
    // The remainder after the last bar used; it is empty when the line ends with that bar.
    fields.append(line.mid(start));
    return fields;
}

QString ListEscapes(const QString &field)
{
    QString text = field;
    // The order matters. With "%v" replaced first, "%pv" becomes "%v" and stays that way instead
    // of turning into "|".
    text.replace(QLatin1String("%v"), QLatin1String("|"), Qt::CaseInsensitive);
    text.replace(QLatin1String("%p"), QLatin1String("%"), Qt::CaseInsensitive);
    return text;
}

int ListNumber(const QString &field)
{
    QString text = field;
    // Blanks are removed anywhere, not only at the ends, so "1 2" reads as 12 and "& H1F" still
    // reads as hexadecimal.
    text.remove(u' ');
    text.remove(u'\t');
    if (text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return PrefixedNumber(text, 16);
    if (text.startsWith(QLatin1String("&O"), Qt::CaseInsensitive))
        return PrefixedNumber(text, 8);
    return DecimalNumber(text);
}

bool ReadSectionHeader(const QString &line, QString &section)
{
    if (!line.startsWith(u'[') || !line.endsWith(u']'))
        return false;
    // Of the lines that pass the test above, only "[]" is shorter than three characters; it counts
    // as a header but leaves `section` as it was.
    if (line.size() >= 3)
        section = line.mid(1, line.size() - 2);
    return true;
}

} // namespace mdlLoad
