/*
 * Wraps one Xlib connection for the end-to-end tests. The constructors open it, the destructor
 * closes it, and every query and request goes through it. No method but the destructor checks the
 * pointer, so Open() must be true before any other call. The queries call XSync first, so the
 * server has handled this connection's earlier requests before the tree or a property is read. The
 * requests end with XFlush, so they leave at once rather than wait in Xlib's buffer. Windows are
 * handed around as unsigned long, so callers never need the X headers.
 */
#include "e2e/X11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdlib>
#include <ostream>
#include <string>

namespace kelvane::test {

X11Desktop::X11Desktop()
{
    // Without DISPLAY no connection is tried: m_display stays null and Open() reports false.
    if (std::getenv("DISPLAY")) {
        m_display = XOpenDisplay(nullptr);
    }
}

// XOpenDisplay returns null when the display can't be reached, which Open() then reports.
X11Desktop::X11Desktop(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}

X11Desktop::~X11Desktop()
{
    if (m_display) {
        XCloseDisplay(m_display);
    }
}

bool X11Desktop::HasTray() const
{
    // The tray selection is named per screen; on screen 0 it is "_NET_SYSTEM_TRAY_S0".
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(m_display));
    // With False, XInternAtom creates the atom if no client has yet, so a missing atom still
    // yields an owner check that answers None.
    return XGetSelectionOwner(m_display, XInternAtom(m_display, selection.c_str(), False)) != None;
}

std::optional<unsigned long> X11Desktop::VisibleWindow(const std::string& title) const
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XSync(m_display, False);
    // Only the root's direct children are searched, in the stacking order XQueryTree reports; a
    // window inside a window manager's frame is reached by ClientWindow instead.
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count)) {
        return std::nullopt;
    }
    std::optional<unsigned long> found;
    // The loop stops at the first match, so of several windows with one title the lowest in the
    // stack is returned.
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // A tray icon carries the program's title too, and sits on the root until the tray takes it in:
        // only something larger than an icon counts as a window.
        if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable ||
            attributes.width <= 128 || attributes.height <= 128) {
            continue;
        }
        XTextProperty name;
        // The name is compared as a C string and freed only when Xlib returned one.
        if (XGetWMName(m_display, children[i], &name) && name.value) {
            if (title == reinterpret_cast<const char*>(name.value)) {
                found = children[i];
            }
            XFree(name.value);
        }
    }
    // The child list is freed on every path past a successful XQueryTree, match or not.
    if (children) {
        XFree(children);
    }
    return found;
}

void X11Desktop::RequestClose(unsigned long window) const
{
    // With NoEventMask, XSendEvent delivers the event to the client that created the window, which
    // is where a WM_DELETE_WINDOW request is handled.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    // Format 32 makes data.l hold the atom and time as longs.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

std::string Text(const ScreenRect& rect)
{
    // A rect of {10, 20, 300, 200} reads "(10, 20, 300 x 200)".
    return "(" + std::to_string(rect.Left) + ", " + std::to_string(rect.Top) + ", " + std::to_string(rect.Width) +
           " x " + std::to_string(rect.Height) + ")";
}

// googletest calls PrintTo to show a ScreenRect in a failed expectation instead of raw bytes.
void PrintTo(const ScreenRect& rect, std::ostream* out)
{
    *out << Text(rect);
}

ScreenRect X11Desktop::Screen() const
{
    const int screen = DefaultScreen(m_display);
    return {0, 0, DisplayWidth(m_display, screen), DisplayHeight(m_display, screen)};
}

bool X11Desktop::HasWindowManager() const
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads at most one long of type WINDOW; a count of exactly one means a window manager stored
    // its check window on the root.
    const bool found = XGetWindowProperty(m_display, DefaultRootWindow(m_display),
                                          XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                       count == 1;
    // Xlib can hand back data even when the count test fails, so it is freed whatever the result.
    if (data) {
        XFree(data);
    }
    return found;
}

namespace {

// Searches depth-first: the window itself is tested first, then each child with one level less,
// down to depth 0. Map state is not tested, so unmapped and minimised windows are found too.
std::optional<unsigned long> FindTitled(::Display* display, Window window, const std::string& title, int depth)
{
    XWindowAttributes attributes;
    XTextProperty name;
    // XGetWMName runs only after the size test passes, so name.value is freed only when it was
    // filled.
    if (XGetWindowAttributes(display, window, &attributes) && attributes.width > 128 && attributes.height > 128 &&
        XGetWMName(display, window, &name) && name.value) {
        const bool same = title == reinterpret_cast<const char*>(name.value);
        XFree(name.value);
        if (same) {
            return window;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::optional<unsigned long> found;
    // At depth 0 the children are not listed; the window itself was still tested above.
    if (depth > 0 && XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            found = FindTitled(display, children[i], title, depth - 1);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

} // namespace

std::optional<unsigned long> X11Desktop::ClientWindow(const std::string& title) const
{
    XSync(m_display, False);
    // The root, a window manager's frame and what it holds, the window.
    return FindTitled(m_display, DefaultRootWindow(m_display), title, 4);
}

std::optional<ScreenRect> X11Desktop::FrameOf(unsigned long window) const
{
    XSync(m_display, False);
    // Up to the window just below the root: the frame, where a window manager made one.
    Window top = window;
    // Climbs parent by parent until the next step would be the root.
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, top, &root, &parent, &children, &count)) {
            return std::nullopt;
        }
        if (children) {
            XFree(children);
        }
        // The parent is the root for a top-level window, and 0 when the window passed in is the
        // root itself.
        if (parent == root || parent == 0) {
            break;
        }
        top = parent;
    }
    XWindowAttributes attributes;
    // The top window's parent is the root, so x and y are screen coordinates. A 300 x 200 frame
    // with a 2-pixel border comes out 304 x 204.
    if (!XGetWindowAttributes(m_display, top, &attributes)) {
        return std::nullopt;
    }
    // X places a window by the outer corner of its border, and sizes it without the border.
    return ScreenRect{attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                      attributes.height + 2 * attributes.border_width};
}

bool X11Desktop::Shown(unsigned long window) const
{
    XSync(m_display, False);
    XWindowAttributes attributes;
    // Both must hold: the server reports the window viewable, and the window manager has not
    // marked it iconic.
    return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable &&
           !Iconic(window);
}

bool X11Desktop::Iconic(unsigned long window) const
{
    const Atom state = XInternAtom(m_display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool iconic = false;
    // Up to two longs of the WM_STATE property are read. Its first long is the state, so a missing
    // or malformed property counts as not iconic.
    if (XGetWindowProperty(m_display, window, state, 0, 2, False, state, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count >= 1) {
        // Xlib returns 32-bit property data as an array of long, whatever the platform's long
        // size.
        iconic = reinterpret_cast<const long*>(data)[0] == IconicState;
    }
    if (data) {
        XFree(data);
    }
    return iconic;
}

void X11Desktop::Iconify(unsigned long window) const
{
    // XIconifyWindow only asks the window manager; the window becomes iconic once the manager
    // acts, so callers poll Iconic or Shown.
    XIconifyWindow(m_display, window, DefaultScreen(m_display));
    XFlush(m_display);
}

void X11Desktop::Unmaximize(unsigned long window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // An _NET_WM_STATE change is a message to the root; the two masks route it to the window
    // manager that redirects the root's children.
    event.xclient.message_type = XInternAtom(m_display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 0; // remove
    // Naming both maximised states in one message clears vertical and horizontal maximisation
    // together.
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1; // asked by an application
    XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(m_display);
}

} // namespace kelvane::test
