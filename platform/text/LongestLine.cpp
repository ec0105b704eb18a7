#include "platform/text/LongestLine.h"

#include <algorithm>
#include <cstring>

namespace platform::text {

void LongestLine::Add(QByteArrayView bytes)
{
    const char *at = bytes.constData();
    const char *const end = at + bytes.size();
    // The next LF and the next CR, each looked for by the library's fast search, and again only once
    // passed: a text without CR is searched for it once a slice.
    const auto next = [end](const char *from, char c) {
        const void *found = std::memchr(from, c, size_t(end - from));
        return found ? static_cast<const char *>(found) : end;
    };
    const char *lf = next(at, '\n');
    const char *cr = next(at, '\r');
    while (true) {
        const char *lineEnd = std::min(lf, cr);
        current_ += lineEnd - at;
        if (lineEnd == end)
            return;
        longest_ = std::max(longest_, current_);
        current_ = 0;
        at = lineEnd + 1;
        if (lineEnd == lf)
            lf = next(at, '\n');
        else
            cr = next(at, '\r');
    }
}

} // namespace platform::text
