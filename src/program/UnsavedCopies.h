#pragma once

#include "common/DateTime.h"
#include "common/Status.h"

#include <functional>
#include <string>
#include <vector>

namespace kelvane {

// The folders, best first, where a data file's content goes when the file itself cannot be written:
// folders of the user's own, outside the data folder. Asked only when a copy is needed, so that a save
// that goes well makes none of them.
using UnsavedCopyFolders = std::function<std::vector<std::string>()>;

// The name of a copy: the data file's own name with the moment before its extension, so that it says
// which file and when ("settings.unsaved-2024-07-01_09-00-00.ini"); a number from 2 on tells apart the
// copies of one second.
std::string UnsavedCopyName(const std::string& dataFile, DateTime moment, int number = 1);

// Writes the bytes as a new file, never over another one, in the first of the folders that takes it.
// The copy's path, or why no folder took it.
Result<std::string> KeepUnsavedCopy(const std::string& dataFile, const std::string& bytes,
                                    const std::vector<std::string>& folders, DateTime moment);

} // namespace kelvane
