/*
 * Writes a data file's content as a new file under a name stamped with the moment, in the first
 * folder that accepts it. KeepUnsavedCopy tries the folders in order. Within each folder it tries
 * numbers 1 up to the per-second limit through UnsavedCopyName and skips every name that already
 * exists. A failed write moves on to the next folder. When no folder takes the copy, the reason
 * from the last folder tried is returned.
 */
#include "program/UnsavedCopies.h"

#include "common/FileIO.h"

#include <cstdio>
#include <filesystem>

namespace kelvane {
namespace {

// Copies made in one second before the folder counts as full.
constexpr int MaxCopiesPerSecond = 100;

} // namespace

std::string UnsavedCopyName(const std::string& dataFile, DateTime moment, int number)
{
    const std::filesystem::path name = PathFromUtf8(dataFile).filename();
    const CivilDateTime at = DecodeDateTime(moment);
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, ".unsaved-%04d-%02d-%02d_%02d-%02d-%02d", at.Date.Year, at.Date.Month,
                  at.Date.Day, at.Time.Hour, at.Time.Minute, at.Time.Second);
    // stem() drops only the last extension, so "a.b.ini" keeps "a.b" and the stamp goes before
    // ".ini"; a name without an extension gets the stamp at its end.
    std::string copy = PathToUtf8(name.stem()) + stamp;
    // Number 1 adds nothing, so the first copy of a second has the plain stamped name; 3 gives
    // "-3" just before the extension.
    if (number > 1) {
        copy += "-" + std::to_string(number);
    }
    return copy + PathToUtf8(name.extension());
}

Result<std::string> KeepUnsavedCopy(const std::string& dataFile, const std::string& bytes,
                                    const std::vector<std::string>& folders, DateTime moment)
{
    std::string why = "there is no folder for it";
    for (const std::string& folder : folders) {
        // Reset for each folder, so the returned reason always names the last folder tried.
        why = folder + " holds too many copies of this second";
        for (int number = 1; number <= MaxCopiesPerSecond; ++number) {
            const std::filesystem::path copy =
                PathFromUtf8(folder) / PathFromUtf8(UnsavedCopyName(dataFile, moment, number));
            std::error_code ec;
            // symlink_status checks the entry itself, so a dangling link still counts as taken; a
            // lookup error other than not_found also skips the number.
            if (std::filesystem::symlink_status(copy, ec).type() != std::filesystem::file_type::not_found) {
                continue; // an earlier copy keeps its name
            }
            const Status written = WriteNewFile(copy, bytes);
            if (written) {
                return PathToUtf8(copy);
            }
            why = PathToUtf8(copy) + ": " + written.message();
            break; // the folder refuses it: the next one may not
        }
    }
    return Result<std::string>::Error(why);
}

} // namespace kelvane
