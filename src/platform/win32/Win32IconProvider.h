#pragma once

#include "platform/IconProvider.h"

namespace kelvane::platform {

// A file's icon, as a QIcon behind the shared handle: a screensaver's own first icon, else the one the
// shell shows for the file. Used on the user-interface thread; a file that does not exist has none.
class Win32IconProvider final : public IconProvider
{
public:
    FileIcon LoadFileIcon(const std::string& path) override;
};

} // namespace kelvane::platform
