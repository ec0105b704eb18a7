#include "platform/editor/TwinStyles.h"

namespace platform::editor {

void SplitRunsIntoWords(const char *text, long length, char *styles)
{
    bool twin = false;
    for (long i = 1; i < length; ++i) {
        // styles[i] is still as the lexer left it; the one before may be a twin already.
        if (styles[i] != KindOfStyle(styles[i - 1]))
            twin = false;
        else if (text[i - 1] == ' ' && text[i] != ' ')
            twin = !twin;
        if (twin)
            styles[i] = static_cast<char>(styles[i] | TwinStyleBit);
    }
}

} // namespace platform::editor
