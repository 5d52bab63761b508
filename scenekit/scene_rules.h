#pragma once

// The game's rule for failures in scene code (scenekit/CONVENTIONS.md): scene data a scene cannot do
// without is looked up strictly when it starts; a rebuild from stored records never stops a set-up; a
// handler that cannot act says why in the log instead of returning silently.

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace scene_rules {

// What a scene's alert says when a player's action could not be written to the save file (the action
// then did not happen: SaveData::Change put the store back).
inline constexpr char kNotSaved[] = "保存できませんでした";
// What it says when an action stopped on stored data the scene cannot use (it would store over a record
// it could not read): nothing was changed.
inline constexpr char kDataDamaged[] = "データが正しくないため\nできませんでした";

// Component T of the scene object at path (a name, or a path such as "Canvas3/o_fukidasi"). Throws
// engine::MissingObjectError naming the path when the object or its component is missing. For Start: the
// engine logs the failure with the controller's name and the scene goes on.
template <class T>
T& Need(std::string_view path) {
  engine::GameObject& object = engine::GameObject::FindOrThrow(path);
  T* component = object.GetComponent<T>();
  if (!component)
    throw engine::MissingObjectError("scene object \"" + std::string(path) + "\" lacks a needed component");
  return *component;
}

// Runs a rebuild from stored records inside a set-up. A failure is logged once as "<what>: <reason>" and
// the set-up goes on with what was built. Returns false when the rebuild failed.
template <class F>
bool Rebuild(std::string_view what, F&& rebuild) {
  try {
    rebuild();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string(what) + ": " + e.what() + "; the scene goes on without it");
  }
  return false;
}

// The check of a handler that cannot act without something: returns ok, and when it is false logs
// "<who>: <what>", so that the handler returns with a reason on record.
bool Require(bool ok, std::string_view who, std::string_view what);

}  // namespace scene_rules
