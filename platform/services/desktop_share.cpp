/*
 * Copies the text and link to the clipboard, then has the browser service open the picture's
 * folder. Share takes both services from Current(), so they must be set before it is called. Its
 * result speaks for the folder alone; a clipboard failure does not change it.
 */
#include "platform/services/desktop_share.h"

#include <system_error>

#include "platform/engine/log.h"
#include "platform/services/services.h"

namespace services {
namespace {

class DesktopShareSheet final : public ShareSheet {
 public:
  bool Share(const std::string& text, const std::string& url, const std::string& imagePath) override {
    std::string clip = text;
    // Text "Hi" and a link give "Hi", a line feed and the link; without text there is no leading
    // line feed.
    if (!url.empty()) clip += (clip.empty() ? "" : "\n") + url;
    Current().clipboard->SetText(clip);  // logs why it cannot
    // The picture is what is shared: without its folder open the player has nothing to pass on.
    const std::filesystem::path folder = std::filesystem::path(imagePath).parent_path();
    std::error_code ec;
    if (imagePath.empty() || !folder.is_absolute() || !std::filesystem::is_directory(folder, ec)) {
      engine::Log::Warning("share: no folder to open for \"" + imagePath + "\"");
      return false;
    }
    if (!Current().webBrowser->OpenUrl(FileUrl(folder))) {
      engine::Log::Warning("share: cannot open the folder " + folder.string());
      return false;
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<ShareSheet> MakeDesktopShareSheet() {
  return std::make_unique<DesktopShareSheet>();
}

std::string FileUrl(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : path.string()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The two halves of the byte pick the digits: a space, 0x20, becomes "%20". c is unsigned so
      // that bytes from 0x80 up do not give a negative index.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace services
