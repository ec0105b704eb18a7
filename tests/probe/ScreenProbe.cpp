// Watches, as a user looks at the screen, the window of a started copy of the program: which pointer the X
// server shows over it and whether the window shows anything painted, sample after sample, until its title
// becomes the one awaited. Used by tests that check what the user sees while the program works.
//
//   ScreenProbe TITLE_END FINAL_TITLE
//
// puts the pointer in the middle of the screen, waits for a window whose title ends with TITLE_END (a
// window that covers the middle, as a maximised main window does), and prints one line a
// sample, "<pointer> <painted: 0 or 1>", the pointer "hourglass" or the cursor's name ("-" for one without);
// after the first sample that finds the title FINAL_TITLE and a pointer other than the hourglass it ends
// with status 0, after a minute without it with status 1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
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

// What the pointer shown is: "hourglass" while it shows the theme's hourglass, else the name of the cursor
// ("-" for one without). The hourglass is animated: the server names the animation ("wait" or "watch", as
// Qt loads it), but from its first tick on (16 ms in Adwaita's) shows its frames, which bear no name, so a
// sample slower than a tick would never see it by name. A frame is known by its picture, compared with
// those that the cursor library loads for the theme at the size shown.
class Pointer {
public:
    explicit Pointer(Display *display) : display_(display) {}

    std::string Name()
    {
        XFixesCursorImage *cursor = XFixesGetCursorImage(display_);
        if (!cursor)
            return "-";
        std::string name = "-";
        if (cursor->atom != None) {
            if (char *text = XGetAtomName(display_, cursor->atom)) {
                name = text;
                XFree(text);
            }
        }
        if (name == "wait" || name == "watch" || Hourglass(*cursor))
            name = "hourglass";
        XFree(cursor);
        return name;
    }

private:
    using Picture = std::vector<XcursorPixel>;

    bool Hourglass(const XFixesCursorImage &cursor)
    {
        const std::vector<Picture> &frames = Frames(cursor.width);
        const Picture shown(cursor.pixels, cursor.pixels + std::size_t(cursor.width) * cursor.height);
        return std::find(frames.begin(), frames.end(), shown) != frames.end();
    }

    // The frames of the theme's hourglass, under either of the names that Qt loads it by, at `size`.
    const std::vector<Picture> &Frames(int size)
    {
        const auto known = frames_.find(size);
        if (known != frames_.end())
            return known->second;
        std::vector<Picture> &frames = frames_[size];
        for (const char *name : {"wait", "watch"}) {
            XcursorImages *images = XcursorLibraryLoadImages(name, XcursorGetTheme(display_), size);
            if (!images)
                continue;
            for (int i = 0; i < images->nimage; ++i) {
                const XcursorImage &image = *images->images[i];
                if (int(image.width) == size)
                    frames.emplace_back(image.pixels, image.pixels + std::size_t(image.width) * image.height);
            }
            XcursorImagesDestroy(images);
        }
        return frames;
    }

    Display *display_;
    std::map<int, std::vector<Picture>> frames_;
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
    Pointer pointer(display);
    while (std::chrono::steady_clock::now() < deadline) {
        if (watched == None) {
            for (const Window window : ManagedWindows(display))
                if (EndsWith(Title(display, window), titleEnd))
                    watched = window;
        }
        if (watched != None) {
            const std::string title = Title(display, watched);
            const std::string name = pointer.Name();
            std::printf("%s %d\n", name.c_str(), Painted(display, watched) ? 1 : 0);
            std::fflush(stdout);
            if (title == finalTitle && name != "hourglass")
                return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 1;
}
