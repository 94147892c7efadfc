#include "platform/win32/Win32IconProvider.h"

#include "common/TextCase.h"
#include "platform/win32/Win32Text.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

// clang-format off
#include <windows.h>
#include <shellapi.h> // after windows.h, whose types it uses
// clang-format on

namespace kelvane::platform {
namespace {

bool IsScreensaverFile(const std::string& path)
{
    return path.size() >= 4 && EqualsIgnoringAsciiCase(std::string_view(path).substr(path.size() - 4), ".scr");
}

// A screensaver's own first icon, at the system's large size. The shell knows no icon for the ".scr"
// type on some systems (Wine shows a blank page), so the file is asked first.
HICON OwnFirstIcon(const std::wstring& file)
{
    HICON icon = ExtractIconW(GetModuleHandleW(nullptr), file.c_str(), 0);
    // 1 stands for a file that is no program, DLL or icon file at all.
    if (icon == reinterpret_cast<HICON>(1)) {
        return nullptr;
    }
    return icon;
}

HICON ShellSmallIcon(const std::wstring& file)
{
    SHFILEINFOW info{};
    return SHGetFileInfoW(file.c_str(), 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON) ? info.hIcon : nullptr;
}

} // namespace

FileIcon Win32IconProvider::LoadFileIcon(const std::string& path)
{
    const std::wstring file = Widen(path);
    if (file.empty() || GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return {};
    }
    HICON icon = IsScreensaverFile(path) ? OwnFirstIcon(file) : nullptr;
    if (!icon) {
        icon = ShellSmallIcon(file); // a file without icons of its own
    }
    if (!icon) {
        return {};
    }
    const QImage image = QImage::fromHICON(icon);
    DestroyIcon(icon);
    if (image.isNull()) {
        return {};
    }
    return std::make_shared<const QIcon>(QPixmap::fromImage(image));
}

} // namespace kelvane::platform
