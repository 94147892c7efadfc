/*
 * Translates Windows file error codes into the message texts std::generic_category gives for
 * matching POSIX errno values, so failures read the same on every build. Codes without a match
 * become "Windows error <number>". FileFailure joins an action with that reason.
 */
#include "platform/win32/Win32FileErrors.h"

#include <cerrno>
#include <system_error>

namespace kelvane {

std::string FileErrorReason(DWORD error)
{
    int reason = 0;
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        reason = ENOENT;
        break;
    case ERROR_ACCESS_DENIED:
        reason = EACCES;
        break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        reason = EBUSY;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        reason = ENOSPC;
        break;
    case ERROR_WRITE_PROTECT:
        reason = EROFS;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        reason = EEXIST;
        break;
    case ERROR_FILENAME_EXCED_RANGE:
        reason = ENAMETOOLONG;
        break;
    default:
        // Returns early, so reason is never 0 when it reaches generic_category.
        return "Windows error " + std::to_string(error);
    }
    return std::generic_category().message(reason);
}

std::string FileFailure(const char* what, DWORD error)
{
    // ERROR_SUCCESS appends no reason, leaving only the action text.
    return error == ERROR_SUCCESS ? std::string(what) : std::string(what) + ": " + FileErrorReason(error);
}

} // namespace kelvane
