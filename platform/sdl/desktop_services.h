#pragma once

#include <memory>

#include "platform/services/clipboard.h"

namespace sdl {

// The desktop clipboard.
std::unique_ptr<services::Clipboard> MakeDesktopClipboard();

}  // namespace sdl
