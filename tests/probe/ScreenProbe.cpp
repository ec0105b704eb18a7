// Watches, as a user looks at the screen, the window of a started copy of the program: which pointer the X
// server shows over it and whether the window shows anything painted, sample after sample, until its title
// becomes the one awaited. Used by tests that check what the user sees while the program works.
//
//   ScreenProbe TITLE_END FINAL_TITLE
//
// puts the pointer in the middle of the screen, waits for a window whose title ends with TITLE_END (a
// window that covers the middle, as a maximised main window does), and prints one line a
// sample, "<pointer name> <painted: 0 or 1>", the name "-" until a named pointer shows; after the first
// sample that finds the title FINAL_TITLE and a pointer other than the hourglass ("wait", "watch") it ends
// with status 0, after a minute without it with status 1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Only a strip across the top is read: the menu bar, painted with its texts, is never one colour.
constexpr unsigned StripHeight = 40;

int IgnoreError(Display *, XErrorEvent *)
{
    return 0;
}

std::string Title(Display *display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<const char *>(data), count);
        XFree(data);
    }
    return title;
}

std::vector<Window> ManagedWindows(Display *display)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_CLIENT_LIST", False), 0,
                           1024, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data) {
        const auto *ids = reinterpret_cast<const unsigned long *>(data);
        windows.assign(ids, ids + count);
        XFree(data);
    }
    return windows;
}

bool EndsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether the window's top strip, where the screen shows it, holds more than one colour. A window that the
// manager moves in from its icon is read where it already stands on the screen.
bool Painted(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    const Window root = DefaultRootWindow(display);
    int left = 0;
    int top = 0;
    Window child = None;
    if (!XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child))
        return false;
    const Screen *screen = DefaultScreenOfDisplay(display);
    const int right = std::min(left + attributes.width, screen->width);
    const int bottom = std::min(top + std::min<int>(StripHeight, attributes.height), screen->height);
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (right <= left || bottom <= top)
        return false;
    XImage *image = XGetImage(display, root, left, top, right - left, bottom - top, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < bottom - top && !varied; ++y)
        for (int x = 0; x < right - left && !varied; ++x)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

// The name of the pointer shown. The themes' hourglass is animated, and only the animation has a name, not
// the frames that the server shows in turn: a pointer without a name is taken for a frame of the last
// named one.
class Pointer {
public:
    std::string Name(Display *display)
    {
        if (XFixesCursorImage *cursor = XFixesGetCursorImage(display)) {
            if (cursor->atom != None)
                if (char *name = XGetAtomName(display, cursor->atom)) {
                    named_ = name;
                    XFree(name);
                }
            XFree(cursor);
        }
        return named_;
    }

private:
    std::string named_ = "-";
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    const std::string titleEnd = argv[1];
    const std::string finalTitle = argv[2];
    Display *display = XOpenDisplay(nullptr);
    int events = 0;
    int errors = 0;
    if (!display || !XFixesQueryExtension(display, &events, &errors))
        return 2;
    XSetErrorHandler(IgnoreError);

    const Screen *screen = DefaultScreenOfDisplay(display);
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, screen->width / 2, screen->height / 2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    Window watched = None;
    Pointer pointer;
    while (std::chrono::steady_clock::now() < deadline) {
        if (watched == None) {
            for (const Window window : ManagedWindows(display))
                if (EndsWith(Title(display, window), titleEnd))
                    watched = window;
        }
        if (watched != None) {
            const std::string title = Title(display, watched);
            const std::string name = pointer.Name(display);
            std::printf("%s %d\n", name.c_str(), Painted(display, watched) ? 1 : 0);
            std::fflush(stdout);
            if (title == finalTitle && name != "wait" && name != "watch")
                return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 1;
}
