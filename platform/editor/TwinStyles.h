#pragma once

namespace platform::editor {

// The editor control lays a line out by measuring its text in pieces of one style, and remembers the widths
// of pieces shorter than 30 bytes only: a longer piece (a sentence of one colour) is measured anew, by the
// slow text shaping of the toolkit, each time its line is laid out again, which on a screen of long lines
// is nearly all the work of a paint. Every style has a twin that looks the same; alternate words of a run
// of one style take the twin, so that the control measures the run word by word, each word once.
inline constexpr int TwinStyleBit = 64;

// The token kind that a style shows, whichever of the twins it is.
inline int KindOfStyle(int style)
{
    return style & ~TwinStyleBit;
}

// Gives every other word of each run of one style in `styles`, the styles of `text`, the style's twin. A
// word begins after a blank; the bytes of one character always keep one style.
void SplitRunsIntoWords(const char *text, long length, char *styles);

} // namespace platform::editor
