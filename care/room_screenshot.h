#pragma once

// The room editor's screenshots: one PNG per layout slot ("interior_ss" + slot + ".PNG" in the data folder,
// slot 0 the room, 1 to 10 the favourites), written with every save and shown on the favourites' tiles.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/render_backend.h"
#include "platform/engine/sprite.h"

namespace room_screenshot {

// The file of a slot.
std::filesystem::path Path(int slot);

// Encodes the picture as PNG and writes it over the slot's file atomically. False, with the reason in
// error, when the picture is empty or the disk refuses the file; the earlier file then stays as it was.
bool Write(const engine::RgbImage& image, int slot, std::string& error);

// The slot's picture, shrunk by a whole factor to at most maxHeight pixels high for a tile. nullptr when
// there is no file (error stays empty) or it cannot be read or is not one whole PNG (the reason in error).
std::shared_ptr<engine::Texture> Read(int slot, int maxHeight, std::string& error);

// The texture shrunk by a whole factor so that it is at most maxHeight pixels high (box filter); the same
// texture when it is low enough.
std::shared_ptr<engine::Texture> Shrink(std::shared_ptr<engine::Texture> texture, int maxHeight);

}  // namespace room_screenshot
