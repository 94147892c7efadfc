#pragma once

#include <string>
#include <windows.h>

namespace kelvane {

// What a file operation met, in the words the other systems use ("Permission denied", "No space left
// on device"), so that a message reads the same whichever build shows it; the error's number where
// those words have no match.
std::string FileErrorReason(DWORD error);

// The failure with its reason: "the file cannot be created: Permission denied".
std::string FileFailure(const char* what, DWORD error);

} // namespace kelvane
