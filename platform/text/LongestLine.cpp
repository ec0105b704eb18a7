#include "platform/text/LongestLine.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::text {

void LongestLine::Add(QByteArrayView bytes)
{
    const char *const begin = bytes.constData();
    const qsizetype size = bytes.size();
    // Where the open line starts, as a place in this slice: before it when the line came from the slices
    // before.
    qsizetype lineStart = -current_;
    qsizetype longest = longest_;
    const auto lineEndAt = [&](qsizetype at) {
        longest = std::max(longest, at - lineStart);
        lineStart = at + 1;
    };
    qsizetype at = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a page's lines are short, and one look a line beats a search a line.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; size - at >= 16; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(begin + at));
        for (unsigned ends = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
             ends != 0; ends &= ends - 1)
            lineEndAt(at + __builtin_ctz(ends));
    }
#endif
    for (; at < size; ++at)
        if (begin[at] == '\n' || begin[at] == '\r')
            lineEndAt(at);
    current_ = size - lineStart;
    longest_ = std::max(longest, current_);
}

} // namespace platform::text
