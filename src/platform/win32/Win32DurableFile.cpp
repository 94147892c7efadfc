// The durable replace of a data file on Windows.
#include "common/FileIO.h"
#include "platform/win32/Win32FileErrors.h"

#include <algorithm>
#include <windows.h>

namespace kelvane {
namespace {

// Writes every byte, in pieces the call takes.
bool WriteAll(HANDLE file, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// Writes every byte and flushes them to disk; a failure says which step failed and the system's reason.
// The handle stays open: the caller closes it.
Status WriteAndFlush(HANDLE file, const std::string& bytes)
{
    if (!WriteAll(file, bytes)) {
        return Status::Error(FileFailure("the file cannot be written", GetLastError()));
    }
    if (!FlushFileBuffers(file)) {
        return Status::Error(FileFailure("the file cannot be written to the disk", GetLastError()));
    }
    return Status::Ok();
}

} // namespace

Status ReplaceFileDurably(const std::filesystem::path& target, const std::string& bytes,
                          const TemporarySuffixSource& nextSuffix, const BeforeReplace& beforeReplace)
{
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD createError = ERROR_SUCCESS;
    // CREATE_NEW refuses a name that exists, so nothing planted under it is written through.
    for (int attempt = 0; attempt < TemporaryNameAttempts && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = target.native() + std::filesystem::path(nextSuffix()).native();
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
        createError = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (createError != ERROR_SUCCESS && createError != ERROR_FILE_EXISTS && createError != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        return Status::Error(FileFailure("the file cannot be created", createError));
    }
    const Status written = WriteAndFlush(file, bytes);
    CloseHandle(file);
    if (!written) {
        DeleteFileW(temporary.c_str());
        return written;
    }
    if (beforeReplace && !beforeReplace()) {
        DeleteFileW(temporary.c_str());
        return Status::Error("the file changed while it was being saved");
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        return Status::Error(FileFailure("the file cannot be replaced", error));
    }
    return Status::Ok();
}

Status WriteNewFile(const std::filesystem::path& path, const std::string& bytes)
{
    // CREATE_NEW refuses a name that exists, a link included; the folder chosen for such copies is the
    // user's own, so the file inherits its user-only access.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return Status::Error(FileFailure("the file cannot be created", GetLastError()));
    }
    const Status written = WriteAndFlush(file, bytes);
    CloseHandle(file);
    if (!written) {
        DeleteFileW(path.c_str());
    }
    return written;
}

Status AppendDurably(const std::filesystem::path& file, const std::string& bytes)
{
    const HANDLE handle = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return Status::Error(FileFailure("the file cannot be opened", GetLastError()));
    }
    const Status appended = GetFileType(handle) == FILE_TYPE_DISK ? WriteAndFlush(handle, bytes)
                                                                  : Status::Error("it is not a regular file");
    CloseHandle(handle);
    return appended;
}

void RemoveAbandonedTemporary(const std::filesystem::path& file)
{
    // A save that is writing holds its temporary file open without sharing it, so the system refuses
    // to delete it; a link stays, as it does on other systems.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
        DeleteFileW(file.c_str());
    }
}

} // namespace kelvane
