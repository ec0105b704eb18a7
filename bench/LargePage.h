#pragma once

#include "platform/text/AnsiCodePage.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

// How a large page lays its paragraphs out.
enum class PageLines {
    // One paragraph a line.
    Short,
    // Minified markup: the paragraphs run on into lines of about 240 000 characters, the first of them
    // beginning with the page's head.
    Long,
    // The whole page on one line without a line end, as a minified page or every line of a page joined.
    Single,
};

// A Windows-1251 HTML page of `size` bytes or a line more: one paragraph of tags, attributes, entities and
// Cyrillic text over and over; long lines of 230 000 to 255 000 characters; CR LF line ends after short
// lines, LF after long ones and none in a page of one line.
inline QByteArray MakeLargePage(qint64 size, PageLines lines = PageLines::Short)
{
    const QByteArray paragraph = platform::text::StringToAnsi(QStringLiteral(
        "<p class=\"text\">Съешь же ещё этих мягких французских булок, да выпей чаю. <b>Line</b> &amp; more</p>"));
    const QByteArray lineEnd = lines == PageLines::Short  ? QByteArray("\r\n")
                               : lines == PageLines::Long ? QByteArray("\n")
                                                          : QByteArray();
    QByteArray page = "<html><head><title>Проба</title></head><body>" +
                      (lines == PageLines::Short ? lineEnd : QByteArray());
    page.reserve(size + 256 * 1024);
    // The long lines' lengths step through their range in a fixed order, so that every run gets the same page.
    qint64 line = 0;
    while (page.size() < size) {
        const qsizetype length = lines == PageLines::Short  ? paragraph.size()
                                 : lines == PageLines::Long ? 230000 + (line * 7919) % 25001
                                                            : size - page.size();
        for (qsizetype at = 0; at < length; at += paragraph.size())
            page += QByteArrayView(paragraph).first(std::min(paragraph.size(), length - at));
        page += lineEnd;
        ++line;
    }
    page += "</body></html>" + lineEnd;
    return page;
}

inline void WriteLargePage(const QString &path, qint64 megabytes, PageLines lines = PageLines::Short)
{
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(MakeLargePage(megabytes * 1024 * 1024, lines));
}

// Minified markup of varied words and tags, as a real text has them: 30 000 words of Cyrillic syllables,
// drawn by Zipf's law (the n-th word n times rarer than the first), in paragraphs of 200 words that open
// with a block tag and set about one word in six in an inline tag (links and spans with attributes of their
// own among them) and one in twenty before an entity, all drawn from a fixed seed, so that every run gets
// the same page. `lines` lays the paragraphs out: one a line, run on into lines of about 240 000
// characters, or the whole page on one line. `size` bytes or a line more, Windows-1251, LF line ends (none
// in a page of one line).
inline QByteArray MakeVariedPage(qint64 size, PageLines lines)
{
    const QStringList syllables = QStringLiteral("ба ве ги до жу зе ки ла ме но пу ро си ту фа хе цы ча ше щу эр юн як "
                                                 "ст пр ол ан ин ов ер")
                                      .split(u' ');
    std::mt19937 random(5);
    QSet<QByteArray> seen;
    std::vector<QByteArray> words;
    while (words.size() < 30000) {
        QString word;
        for (int n = 1 + int(random() % 5); n > 0; --n)
            word += syllables[int(random() % syllables.size())];
        const QByteArray bytes = platform::text::StringToAnsi(word);
        if (!seen.contains(bytes)) {
            seen.insert(bytes);
            words.push_back(bytes);
        }
    }
    std::vector<double> weights(words.size());
    for (size_t i = 0; i < weights.size(); ++i)
        weights[i] = 1.0 / double(i + 1);
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    // %1 is replaced by a number drawn for each use.
    const std::vector<std::pair<QByteArray, QByteArray>> blocks = {
        {"<p>", "</p>"}, {"<p class=\"note%1\">", "</p>"}, {"<div id=\"part%1\">", "</div>"},
        {"<li>", "</li>"}, {"<h2>", "</h2>"}, {"<td align=\"left\">", "</td>"}};
    const std::vector<std::pair<QByteArray, QByteArray>> inlines = {
        {"<b>", "</b>"}, {"<i>", "</i>"}, {"<em>", "</em>"}, {"<code>", "</code>"},
        {"<a href=\"page%1.html\">", "</a>"}, {"<span class=\"c%1\" title=\"t%1\">", "</span>"},
        {"<font color=\"#%1\">", "</font>"}};
    const std::vector<QByteArray> entities = {"&amp;", "&nbsp;", "&laquo;", "&raquo;", "&mdash;", "&#8470;"};
    const auto numbered = [&random](const QByteArray &tag) {
        return QByteArray(tag).replace("%1", QByteArray::number(100 + random() % 900));
    };
    const QByteArray lineEnd = lines == PageLines::Single ? QByteArray() : QByteArray("\n");
    QByteArray page = "<html><body>" + (lines == PageLines::Short ? lineEnd : QByteArray());
    page.reserve(size + 256 * 1024);
    qsizetype lineStart = page.size();
    while (page.size() < size) {
        const auto &block = blocks[random() % blocks.size()];
        page += numbered(block.first);
        for (int i = 0; i < 200; ++i) {
            if (i)
                page += ' ';
            const QByteArray &word = words[pick(random)];
            if (random() % 6 == 0) {
                const auto &tag = inlines[random() % inlines.size()];
                page += numbered(tag.first) + word + tag.second;
            } else {
                page += word;
            }
            if (random() % 20 == 0)
                page += ' ' + entities[random() % entities.size()];
        }
        page += '.' + block.second;
        if (lines == PageLines::Short || (lines == PageLines::Long && page.size() - lineStart > 240000)) {
            page += '\n';
            lineStart = page.size();
        }
    }
    page += lineEnd + "</body></html>" + lineEnd;
    return page;
}
