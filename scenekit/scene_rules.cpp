/*
 * Logs the reason of a failed check and hands the result back.
 */
#include "scenekit/scene_rules.h"

namespace scene_rules {

bool Require(bool ok, std::string_view who, std::string_view what) {
  if (!ok) engine::Log::Warning(std::string(who) + ": " + std::string(what));
  return ok;
}

}  // namespace scene_rules
