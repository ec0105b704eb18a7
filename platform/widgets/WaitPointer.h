#pragma once

class QWidget;

// The hourglass for work that keeps the window thread busy, and a window painted before such work: while
// the thread works, nothing paints what the window system uncovers or maps anew, and the user would see a
// black window, or the remains of another one, under a pointer that promises an answer.
namespace platform::widgets {

// Lets `window`, when it is shown, paint itself as it now stands: once the window system has put it on
// screen (waited for a moment at most), whatever waits to be painted is. Other programs' messages and the
// user's input wait meanwhile, as under a modal window.
void PaintNow(QWidget &window);

// The hourglass over the program's windows for the object's life, set once `window` (when given) is
// painted, and shown before the work begins.
class WaitPointer {
public:
    explicit WaitPointer(QWidget *window = nullptr);
    ~WaitPointer();
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;
};

} // namespace platform::widgets
