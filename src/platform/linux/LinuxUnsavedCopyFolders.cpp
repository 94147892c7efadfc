#include "common/AppIdentity.h"
#include "platform/UnsavedCopyFolders.h"
#include "platform/linux/LinuxEnvironment.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvane::platform {
namespace {

// The folder, created for the user alone when missing (its parents as usual), when it is the user's
// own: a folder, not a link, that no other user may enter.
bool MadePrivate(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ec);
    ::mkdir(folder.c_str(), 0700);
    struct stat info = {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

std::vector<std::string> UnsavedCopyFolders()
{
    std::vector<std::string> candidates;
    const std::string home = HomeFolder();
    if (const std::string cache = AbsoluteFolderOr("XDG_CACHE_HOME", home.empty() ? std::string() : home + "/.cache");
        !cache.empty()) {
        candidates.push_back(cache + "/" + DataFolderVendor + "/" + DataFolderProduct + "/unsaved");
    }
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    candidates.push_back(WithoutTrailingSlashes(ec ? std::string("/tmp") : temporary.string()) + "/kelvane-" +
                         std::to_string(static_cast<unsigned long>(::getuid())) + "-unsaved");

    std::vector<std::string> folders;
    for (const std::string& candidate : candidates) {
        if (MadePrivate(candidate)) {
            folders.push_back(candidate);
        }
    }
    return folders;
}

} // namespace kelvane::platform
