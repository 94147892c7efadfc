// The icons of the Windows program's list: a screensaver shows its own first icon, read from the file
// itself; a file that holds no icon shows the one the shell gives it. The test screensaver carries the
// program's icon, whose picture is known: the sky and the foot in their colours, the corners clear.
#include "TestPaths.h"
#include "platform/win32/Win32IconProvider.h"
#include "platform/win32/Win32Text.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
// clang-format off
#include <windows.h>
#include <shellapi.h> // after windows.h, whose types it uses
// clang-format on

namespace kelvane::platform {
namespace {

namespace fs = std::filesystem;

QImage ImageOf(const FileIcon& icon)
{
    if (!icon) {
        return {};
    }
    const auto& shown = *std::static_pointer_cast<const QIcon>(icon);
    const QList<QSize> sizes = shown.availableSizes();
    return sizes.isEmpty() ? QImage() : shown.pixmap(sizes.front()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The pixel under the artwork's point (x, y), on the artwork's grid of 16 units.
QColor At(const QImage& image, double x, double y)
{
    const int px = std::min(image.width() - 1, static_cast<int>(x * image.width() / 16));
    const int py = std::min(image.height() - 1, static_cast<int>(y * image.height() / 16));
    return image.pixelColor(px, py);
}

bool Near(const QColor& pixel, QRgb rgb)
{
    constexpr int Slack = 3;
    return pixel.alpha() == 255 && std::abs(pixel.red() - qRed(rgb)) <= Slack &&
           std::abs(pixel.green() - qGreen(rgb)) <= Slack && std::abs(pixel.blue() - qBlue(rgb)) <= Slack;
}

// What the shell alone shows for the file.
QImage ShellIcon(const fs::path& file)
{
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(file.c_str(), 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON) || !info.hIcon) {
        return {};
    }
    QImage image = QImage::fromHICON(info.hIcon).convertToFormat(QImage::Format_ARGB32);
    DestroyIcon(info.hIcon);
    return image;
}

fs::path LinuxFile(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return Widen("Z:" + path);
}

fs::path ThisTestProgram()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

TEST(IconsOnWindows, AScreensaverShowsItsOwnFirstIconAndAFileWithoutOneTheShells)
{
    const fs::path scratch = fs::temp_directory_path() / L"kelvane-icons";
    fs::create_directories(scratch);
    const struct
    {
        const wchar_t* name;
        fs::path from;
        bool ownIcon; // else the shell's
    } cases[] = {
        {L"Own Icon.scr", LinuxFile(KELVANE_TEST_SCREENSAVER), true},
        {L"OWN ICON 2.SCR", LinuxFile(KELVANE_TEST_SCREENSAVER), true},
        // This test's own program holds no icon.
        {L"No Icon.scr", ThisTestProgram(), false},
    };
    Win32IconProvider provider;
    for (const auto& c : cases) {
        const fs::path file = scratch / c.name;
        SCOPED_TRACE(Narrow(file.wstring()));
        ASSERT_TRUE(fs::copy_file(c.from, file, fs::copy_options::overwrite_existing));
        const QImage shown = ImageOf(provider.LoadFileIcon(Narrow(file.wstring())));
        ASSERT_FALSE(shown.isNull()) << "every file that is there shows an icon";
        if (c.ownIcon) {
            EXPECT_TRUE(Near(At(shown, 11.2, 9.7), 0x1C4A8C))
                << "the sky: " << At(shown, 11.2, 9.7).name().toStdString();
            EXPECT_TRUE(Near(At(shown, 8.0, 14.2), 0x282C34))
                << "the foot: " << At(shown, 8.0, 14.2).name().toStdString();
            EXPECT_EQ(At(shown, 0.1, 0.1).alpha(), 0) << "the corner above the screen";
            EXPECT_EQ(At(shown, 15.9, 15.9).alpha(), 0) << "the corner beside the foot";
        } else {
            EXPECT_EQ(shown, ShellIcon(file));
        }
    }
    EXPECT_FALSE(provider.LoadFileIcon(Narrow((scratch / L"Gone.scr").wstring()))) << "no file, no icon";
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}

} // namespace
} // namespace kelvane::platform
