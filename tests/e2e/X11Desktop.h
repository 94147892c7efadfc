#pragma once

#include <iosfwd>
#include <optional>
#include <string>

struct _XDisplay;

namespace kelvane::test {

// A rectangle on the screen, in pixels.
struct ScreenRect
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const ScreenRect&) const = default;
};

std::string Text(const ScreenRect& rect);
void PrintTo(const ScreenRect& rect, std::ostream* out); // for the test's messages

// A few looks at, and a few requests to, the X display that the end-to-end runs use.
class X11Desktop
{
public:
    X11Desktop(); // opens $DISPLAY
    explicit X11Desktop(const std::string& display);
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    bool Open() const { return m_display != nullptr; }
    // Whether a notification area owns the screen's tray selection.
    bool HasTray() const;
    // The first mapped top-level window with exactly this title that is larger than an icon.
    std::optional<unsigned long> VisibleWindow(const std::string& title) const;
    // What a title bar's close button sends: the window manager's polite delete request.
    void RequestClose(unsigned long window) const;

    ScreenRect Screen() const;
    // Whether a window manager has announced itself on the screen.
    bool HasWindowManager() const;
    // The program's own top-level window with exactly this title that is larger than an icon, whether
    // shown or not, also inside the frame a window manager put it in.
    std::optional<unsigned long> ClientWindow(const std::string& title) const;
    // Where the whole window lies: the frame the window manager drew around it, borders included (the
    // window itself where none did).
    std::optional<ScreenRect> FrameOf(unsigned long window) const;
    // Mapped and not minimised.
    bool Shown(unsigned long window) const;
    // Minimised, as the window manager records it on the window.
    bool Iconic(unsigned long window) const;
    // What a title bar's minimise button asks of the window manager.
    void Iconify(unsigned long window) const;
    // What a title bar's restore button asks of the window manager of a maximised window.
    void Unmaximize(unsigned long window) const;

private:
    ::_XDisplay* m_display = nullptr;
};

} // namespace kelvane::test
