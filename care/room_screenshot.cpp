/*
 * Ties each slot's picture to the layout it shows by a hash stored inside the PNG. Write takes the
 * stamp from the save store and embeds it before the file goes to disk; Read computes it again and
 * refuses a picture whose stamp differs. The new layout must therefore be in the store before
 * Write is called, or the picture will be refused later.
 */
#include "care/room_screenshot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <system_error>

#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/images.h"

namespace room_screenshot {
namespace {

// The PNG text chunk that holds the stamp.
constexpr char kStampKey[] = "layout";

// FNV-1a, 64 bits: the same stamp for the same texts in every run and on every machine.
void Mix(std::uint64_t& hash, const std::optional<std::string>& text) {
  auto add = [&hash](unsigned char c) {
    hash ^= c;
    hash *= 1099511628211ull;
  };
  add(text ? 1 : 0);  // an absent key differs from an empty text
  if (text)
    for (unsigned char c : *text)
      add(c);
  // The closing zero keeps neighbouring texts apart: "ab", "c" and "a", "bc" feed different bytes.
  add(0);
}

}  // namespace

std::filesystem::path Path(int slot) {
  return engine::Application::DataFolder() / ("interior_ss" + std::to_string(slot) + ".PNG");
}

std::string LayoutStamp(int slot) {
  SaveData::SaveDataBase& store = SaveData::Savedatabase();
  std::uint64_t hash = 14695981039346656037ull;
  Mix(hash, store.GetJsonString(save_keys::interior_name_list(slot)));
  Mix(hash, store.GetJsonString(save_keys::kabegami(slot)));
  // The name list's length decides how many object records are hashed; with an unreadable list it
  // stays 0.
  std::size_t objects = 0;
  try {
    objects = store.GetList<std::string>(save_keys::interior_name_list(slot), {}).size();
  } catch (const std::exception&) {
    // Not a list: the layout is its text alone.
  }
  for (std::size_t n = 0; n < objects; ++n)
    Mix(hash, store.GetJsonString(save_keys::interior(slot, static_cast<int>(n))));
  // Sixteen hex digits, padded with zeros, and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

bool Write(const engine::Texture& picture, int slot, std::string& error) {
  const std::filesystem::path file = Path(slot);
  std::string bytes = engine::PngCodec::Current().Encode(picture, error);
  bool written = false;
  if (!bytes.empty()) {
    bytes = engine::png::WithText(bytes, kStampKey, LayoutStamp(slot));
    try {
      engine::WriteFileAtomically(file, bytes);
      written = true;
    } catch (const std::exception& e) {
      error = e.what();
    }
  } else {
    error = "cannot encode the picture of " + std::to_string(picture.width) + " x " +
            std::to_string(picture.height) + " pixels: " + error;
  }
  if (!written) {
    // Only a regular file is removed: symlink_status does not follow a link, so a link or folder
    // of that name stays. Errors land in ec and leave the result false.
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)))
      std::filesystem::remove(file, ec);
  }
  return written;
}

std::shared_ptr<engine::Texture> Read(int slot, int maxSide, std::string& error) {
  const std::filesystem::path file = Path(slot);
  std::error_code ec;
  // Just a missing file is silent; with another status the read goes on and can report its reason.
  if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found)
    return nullptr;
  std::string bytes;
  if (!engine::images::ReadFile(file, engine::images::MaxPictureSide(), bytes, error)) return nullptr;
  // A picture without a stamp was not written by this game's editor and is shown as it is.
  if (auto stamp = engine::png::FindText(bytes, kStampKey); stamp && *stamp != LayoutStamp(slot)) {
    error = file.string() + ": shows another layout than slot " + std::to_string(slot) + " holds";
    return nullptr;
  }
  std::string why;
  auto texture = engine::images::Decode(bytes, engine::images::MaxPictureSide(), why);
  if (!texture) {
    error = file.string() + ": " + why;
    return nullptr;
  }
  // With maxSide 400, a 300 x 400 picture is returned as decoded, and a 300 x 500 one is scaled
  // down.
  if (std::max(texture->width, texture->height) <= maxSide) return texture;
  return std::make_shared<engine::Texture>(engine::images::Downscale(*texture, maxSide));
}

}  // namespace room_screenshot
