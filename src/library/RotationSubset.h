#pragma once

#include "common/Status.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace kelvane {

// The rows the user left out of rotation, by path (the exact text, as the list's rows are told apart): a
// row takes part unless its path is here. Kept by path rather than by row, so that a row that is moved,
// or removed and listed again, keeps its mark.
class RotationSubset
{
public:
    bool IsInRotation(const std::string& path) const { return !m_leftOut.contains(path); }
    // Whether the mark changed.
    bool SetInRotation(const std::string& path, bool inRotation);
    // Whether any of the paths takes part.
    bool AnyInRotation(const std::vector<std::string>& paths) const;
    // The paths among these that are left out, in their order, each once.
    std::vector<std::string> LeftOutOf(const std::vector<std::string>& paths) const;

    // Reads a file of paths left out (one a line, read as a list file is); the marks read take the place
    // of those held. A missing or unreadable file is an error and changes nothing.
    Status LoadFromFile(const std::string& file);
    // Writes the marks of the listed paths, in list order, as a list file is written; the marks of paths
    // no longer listed are not kept. With every listed path in rotation, no file is made where there is
    // none.
    Status SaveToFile(const std::string& file, const std::vector<std::string>& listed) const;
    // What that write puts into the file.
    std::string FileBytes(const std::vector<std::string>& listed) const;

private:
    std::unordered_set<std::string> m_leftOut;
};

} // namespace kelvane
