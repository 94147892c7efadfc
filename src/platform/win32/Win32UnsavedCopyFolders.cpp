#include "common/AppIdentity.h"
#include "platform/UnsavedCopyFolders.h"
#include "platform/win32/Win32Text.h"

#include <filesystem>

// clang-format off
#include <windows.h>
#include <shlobj.h> // after windows.h, whose types it uses
// clang-format on

namespace kelvane::platform {

std::vector<std::string> UnsavedCopyFolders()
{
    // Both are the user's own: the local application-data folder, and the user's temporary folder.
    std::vector<std::filesystem::path> candidates;
    wchar_t local[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local) == S_OK) {
        candidates.push_back(std::filesystem::path(local) / Widen(DataFolderVendor) / Widen(DataFolderProduct) /
                             L"Unsaved");
    }
    wchar_t temporary[MAX_PATH + 1] = {};
    if (const DWORD length = GetTempPathW(MAX_PATH + 1, temporary); length > 0 && length <= MAX_PATH) {
        candidates.push_back(std::filesystem::path(temporary) / L"Kelvane-Unsaved");
    }
    std::vector<std::string> folders;
    for (const auto& candidate : candidates) {
        std::error_code ec;
        std::filesystem::create_directories(candidate, ec);
        if (std::filesystem::is_directory(std::filesystem::symlink_status(candidate, ec))) {
            folders.push_back(Narrow(candidate.native()));
        }
    }
    return folders;
}

} // namespace kelvane::platform
