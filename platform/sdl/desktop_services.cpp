#include "platform/sdl/desktop_services.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/engine/log.h"
#include "platform/services/programs.h"

namespace sdl {
namespace {

class DesktopYesNoDialog final : public services::YesNoDialog {
 public:
  explicit DesktopYesNoDialog(SDL_Window* parent) : parent_(parent) {}

  void Ask(const std::string& title, const std::string& message, const std::string& yesLabel,
           const std::string& noLabel, std::function<void(bool yes)> answer) override {
    enum { kNo = 0, kYes = 1 };
    // Listed left to right as a phone shows them: no, then yes. Return means yes, Escape no.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, noLabel.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, yesLabel.c_str()},
    };
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                  parent_,
                                  title.c_str(),
                                  message.c_str(),
                                  2,
                                  buttons,
                                  nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
      engine::Log::Warning(std::string("cannot show the yes/no dialog: ") + SDL_GetError());
      pressed = kNo;
    }
    if (answer) answer(pressed == kYes);  // closing the dialog counts as no
  }

 private:
  SDL_Window* parent_;
};

// SDL hands the address to xdg-open and reports success without knowing whether it ran, so look first.
class DesktopWebBrowser final : public services::WebBrowser {
 public:
  bool OpenUrl(const std::string& url) override {
    if (url.empty()) return false;
    if (!services::OnPath("xdg-open")) {
      engine::Log::Warning("cannot open " + url +
                           ": no xdg-open to hand web addresses to (package xdg-utils)");
      return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
      engine::Log::Warning("cannot open " + url + ": " + SDL_GetError());
      return false;
    }
    return true;
  }
};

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
    SDL_free(text);
    return out;
  }
};

}  // namespace

std::unique_ptr<services::YesNoDialog> MakeDesktopYesNoDialog(SDL_Window* parent) {
  return std::make_unique<DesktopYesNoDialog>(parent);
}
std::unique_ptr<services::WebBrowser> MakeDesktopWebBrowser() {
  return std::make_unique<DesktopWebBrowser>();
}
std::unique_ptr<services::Clipboard> MakeDesktopClipboard() {
  return std::make_unique<DesktopClipboard>();
}

}  // namespace sdl
