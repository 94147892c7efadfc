// The read of a whole data file on Windows.
#include "common/FileIO.h"
#include "platform/win32/Win32FileErrors.h"

#include <algorithm>
#include <cstdint>
#include <windows.h>

namespace kelvane {
namespace {

struct Handle
{
    HANDLE handle;
    ~Handle()
    {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
};

} // namespace

Result<std::string> ReadRegularFile(const std::filesystem::path& path, size_t maximumSize)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return Result<std::string>::Error("the path is a folder");
    }
    // Shared with writers and with a rename over the file: another program saving it never fails because
    // of this read.
    const Handle file{CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE) {
        return Result<std::string>::Error(FileFailure("the file cannot be opened", GetLastError()));
    }
    // A pipe, a console or a device ("CON", "COM1", ...) under the file's name would hold the read or
    // never end.
    if (GetFileType(file.handle) != FILE_TYPE_DISK) {
        return Result<std::string>::Error("the file cannot be opened: it is not a regular file");
    }
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.handle, &size) || size.QuadPart < 0) {
        return Result<std::string>::Error(FileFailure("the file cannot be read", GetLastError()));
    }
    // Room for the size the file has now and one byte more, so that the end is seen without growing;
    // never room for more than the caller takes.
    const auto fileSize = static_cast<uint64_t>(size.QuadPart);
    std::string bytes(maximumSize == 0 ? 0 : static_cast<size_t>(std::min<uint64_t>(fileSize, maximumSize - 1) + 1),
                      '\0');
    size_t used = 0;
    for (;;) {
        if (used == maximumSize) {
            bytes.resize(used);
            return bytes;
        }
        if (used == bytes.size()) {
            bytes.resize(std::min(bytes.size() * 2, maximumSize));
        }
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - used, 1u << 30));
        DWORD count = 0;
        if (!ReadFile(file.handle, bytes.data() + used, chunk, &count, nullptr)) {
            return Result<std::string>::Error(FileFailure("the file cannot be read", GetLastError()));
        }
        if (count == 0) {
            bytes.resize(used);
            return bytes;
        }
        used += count;
    }
}

} // namespace kelvane
