#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/share_sheet.h"

namespace services {

// The desktop has no share sheet. Its stand-in puts the text and the link on the clipboard (the text, a
// line feed, the link) and opens the picture's folder in the file manager through the web browser
// service (the desktop's "open"), so the player can pass the picture on by hand. It reports false when the
// folder could not be opened: the picture, the heart of the share, was not offered.
std::unique_ptr<ShareSheet> MakeDesktopShareSheet();

// "file://" address of an absolute path, each byte outside the unreserved set and "/" percent-encoded.
std::string FileUrl(const std::filesystem::path& path);

}  // namespace services
