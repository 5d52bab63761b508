#pragma once

#include <memory>

#include "platform/services/clipboard.h"
#include "platform/services/dialogs.h"
#include "platform/services/web_browser.h"

struct SDL_Window;

namespace sdl {

// The native yes/no dialog (SDL_ShowMessageBox, modal over the window) with the caller's labels. When no
// dialog can be shown the answer is no, and a log line says why.
std::unique_ptr<services::YesNoDialog> MakeDesktopYesNoDialog(SDL_Window* parent);
// Opens addresses with the desktop's handler (SDL_OpenURL).
std::unique_ptr<services::WebBrowser> MakeDesktopWebBrowser();
// The desktop clipboard.
std::unique_ptr<services::Clipboard> MakeDesktopClipboard();

}  // namespace sdl
