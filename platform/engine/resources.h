#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/sprite.h"

namespace engine {

struct AudioClip;
struct AnimatorController;

// Thrown by the strict loaders; what() names the resource and the root it was looked for in.
class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Packaged data under the resource root. Paths are relative to the root, with "/" separators, and may not
// leave it (a path with ".." or a leading "/" is refused).
class Resources {
 public:
  // The resource root, in this order: the BLOOMHOLLOW_RESOURCES variable; the installed place
  // "<binary's folder>/../share/<binary's name>/resources" (as `cmake --install` lays it out); a
  // "resources" folder next to the running binary or in one of its four parent folders; the default given
  // to SetDefaultRoot (the app passes the source tree's resources/ at build time); else "resources" in the
  // working folder.
  static std::filesystem::path Root();
  // Sets the last-resort root (the build's source tree). Clears the caches.
  static void SetDefaultRoot(std::filesystem::path root);

  // Text of "<root>/<path>" as given, else with ".csv", ".txt" or ".json" appended; nullopt if none exists.
  static std::optional<std::string> LoadText(std::string_view path);
  // Like LoadText but throws ResourceError when nothing is found.
  static std::string LoadTextOrThrow(std::string_view path);

  // Sprite "<path>.svg" or "<path>.png" (SVG wins) with "<path>.sprite.json" or the folder's
  // "_folder.sprite.json"; cached by path. nullptr when neither image exists (logged once).
  static SpritePtr LoadSprite(std::string_view path);
  // Like LoadSprite but throws ResourceError when the image is missing.
  static SpritePtr LoadSpriteOrThrow(std::string_view path);

  // Sound "<path>.wav" ("sounds/tap"); cached. nullptr when missing (logged once).
  static std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);

  // Animator controller "anim/<name>.json"; cached. Throws ResourceError when missing or malformed.
  static std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view name);
  // Starts reading and parsing "anim/<name>.json" on another thread, for a scene that loads it soon (a
  // large controller costs tens of milliseconds): LoadAnimatorController then waits for that instead of
  // reading the file itself, and reports what it would have reported.
  static void PreloadAnimatorController(std::string_view name);

  // Forgets every cached sprite, sound and controller.
  static void ClearCache();
};

}  // namespace engine
