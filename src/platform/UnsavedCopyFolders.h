#pragma once

#include <string>
#include <vector>

namespace kelvane::platform {

// Where copies of data files that could not be written go, best first: a folder of the user's own
// beside the user's other program caches, then one in the temporary folder (which may be on another
// disk, when the home's is full). Each is created, for the user alone, when asked for; one that others
// could reach or plant files in is left out. One implementation per system.
std::vector<std::string> UnsavedCopyFolders();

} // namespace kelvane::platform
