#pragma once

// The room editor's screenshots: one PNG per layout slot ("interior_ss" + slot + ".PNG" in the data folder,
// slot 0 the room, 1 to 10 the favourites), written with every save and shown on the favourites' tiles.
// Each picture carries the stamp of the layout it shows, so that a tile never shows another layout than
// the one its slot holds, whatever a kill between the picture and the save file left.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/sprite.h"

namespace room_screenshot {

// The file of a slot.
std::filesystem::path Path(int slot);

// A short text that changes whenever the slot's layout in the save store does (its object records, sprite
// names and wallpaper as the store holds them).
std::string LayoutStamp(int slot);

// Writes the picture over the slot's file atomically, with the stamp of the slot's layout as the save
// store holds it now. False, with the reason in error, when the picture is empty or the disk refuses the
// file; the earlier file is then removed, since it shows an earlier layout.
bool Write(const engine::Texture& picture, int slot, std::string& error);

// The slot's picture scaled down to at most maxSide pixels a side for a tile. nullptr when there is no file
// (error stays empty), and, with the reason in error, when its stamp names another layout than the slot
// holds, it is larger than any picture the game writes (refused before it is decoded), or is no whole PNG.
// A picture without a stamp (not written by the editor) is shown as it is.
std::shared_ptr<engine::Texture> Read(int slot, int maxSide, std::string& error);

}  // namespace room_screenshot
