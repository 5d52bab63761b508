#pragma once

// The fontconfig query that the font lookups share: the installed faces sorted against a pattern, best
// match first. Only the desktop backend's font code includes it.

#include <fontconfig/fontconfig.h>

#include <functional>
#include <optional>

#include "platform/sdl/font_locator.h"

namespace sdl {

// The file, face index and family that a sorted font names; nullopt without a file.
std::optional<FontFace> FaceOf(FcPattern* font);

// Fills a pattern (fill adds what is asked), applies fontconfig's substitutions, sorts the installed fonts
// against it and hands visit each font that has a character set, best match first, until visit returns
// true. False when fontconfig could not be started or sorted nothing.
bool SortFonts(const std::function<void(FcPattern*)>& fill,
               const std::function<bool(FcPattern* font, const FcCharSet* chars)>& visit);

}  // namespace sdl
