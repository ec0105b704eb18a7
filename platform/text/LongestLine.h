#pragma once

#include <QByteArrayView>

// The length of a text's longest line, found as the text goes by in slices: the editor lays a line out
// whole, so the longest line, more than the whole text, decides what showing it costs.
namespace platform::text {

class LongestLine {
public:
    // Takes the next slice of the text, in a single-byte code page: a line ends at CR or LF (CR LF ending
    // it once), and a line may go on from one slice into the next.
    void Add(QByteArrayView bytes);
    // The longest line's length so far in characters, its line end left out.
    qsizetype Length() const { return longest_; }

private:
    // The open line counts as soon as it is the longest.
    qsizetype longest_ = 0;
    // The length of the line that the last slice left open.
    qsizetype current_ = 0;
};

} // namespace platform::text
