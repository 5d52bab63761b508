/*
 * Wraps SDL's text clipboard in the Clipboard interface, which needs SDL's video subsystem to be
 * running.
 */
#include "platform/sdl/desktop_services.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/engine/log.h"

namespace sdl {
namespace {

class DesktopClipboard final : public services::Clipboard {
 public:
  bool SetText(const std::string& utf8) override {
    if (SDL_SetClipboardText(utf8.c_str()) != 0) {
      engine::Log::Warning(std::string("cannot use the clipboard: ") + SDL_GetError());
      return false;
    }
    return true;
  }
  std::string GetText() override {
    if (!SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    std::string out = text != nullptr ? text : "";
    // SDL allocated this buffer, so it is freed with SDL_free, and only after the copy into out; a
    // null result gives an empty string.
    SDL_free(text);
    return out;
  }
};

}  // namespace

std::unique_ptr<services::Clipboard> MakeDesktopClipboard() {
  return std::make_unique<DesktopClipboard>();
}

}  // namespace sdl
