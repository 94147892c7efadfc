/*
 * Holds the set of left-out paths, changed one at a time by SetInRotation or replaced whole by
 * LoadFromFile, and answers the rotation's questions against it. A save writes only the marks of
 * paths still listed, in list order, in the list file format.
 */
#include "library/RotationSubset.h"

#include "common/FileIO.h"
#include "library/ListFiles.h"

namespace kelvane {

bool RotationSubset::SetInRotation(const std::string& path, bool inRotation)
{
    // Putting a path back erases it, and leaving it out inserts it; either gives false when the
    // mark already stood that way.
    return inRotation ? m_leftOut.erase(path) > 0 : m_leftOut.insert(path).second;
}

bool RotationSubset::AnyInRotation(const std::vector<std::string>& paths) const
{
    for (const std::string& path : paths) {
        if (IsInRotation(path)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> RotationSubset::LeftOutOf(const std::vector<std::string>& paths) const
{
    std::vector<std::string> leftOut;
    // With nothing left out, the paths are not scanned at all.
    if (m_leftOut.empty()) {
        return leftOut;
    }
    // Views into paths, so a path listed twice is given once.
    std::unordered_set<std::string_view> seen;
    for (const std::string& path : paths) {
        if (!IsInRotation(path) && seen.insert(path).second) {
            leftOut.push_back(path);
        }
    }
    return leftOut;
}

Status RotationSubset::LoadFromFile(const std::string& file)
{
    const auto read = ReadListFilePaths(file);
    if (!read) {
        return Status::Error(read.message());
    }
    std::unordered_set<std::string> leftOut;
    for (size_t i = 0; i < read.value().Count(); ++i) {
        leftOut.emplace(read.value().Path(i));
    }
    // The marks read replace the held ones, so marks held before the load are gone; a path
    // repeated in the file becomes one mark.
    m_leftOut = std::move(leftOut);
    return Status::Ok();
}

std::string RotationSubset::FileBytes(const std::vector<std::string>& listed) const
{
    std::vector<std::string> lines = LeftOutOf(listed);
    // A path the list file's reader would read as another one could mark a row the user never unticked.
    std::erase_if(lines, [](const std::string& path) { return !ListFileCanKeep(path); });
    return SerializeListFile(lines, DefaultListFileEncoding());
}

Status RotationSubset::SaveToFile(const std::string& file, const std::vector<std::string>& listed) const
{
    // A file that exists is written even when no mark is left, so marks saved before do not come
    // back on the next load.
    if (LeftOutOf(listed).empty() && !FileExists(file)) {
        return Status::Ok();
    }
    if (const Status written = WriteFileAtomically(file, FileBytes(listed)); !written) {
        return Status::Error(UnableToWrite(file, written.message()));
    }
    return Status::Ok();
}

} // namespace kelvane
