#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class GameObject;
class Transform;
class Behaviour;
class Scene;
struct EngineInternals;
struct EngineState;
struct DrawnPieces;

// A template of an object tree ("prefab"): a factory that builds the tree at the root of the scene it is
// given and returns its root. Instantiate then places it.
struct Prefab {
  std::function<GameObject*(Scene&)> build;
  Prefab() = default;
  Prefab(std::function<GameObject*(Scene&)> f) : build(std::move(f)) {}  // NOLINT
  explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds a copy of prefab in the active scene under parent. worldPositionStays false keeps the template
// root's local position, rotation and scale under the parent; true keeps its world values (the template
// values taken as world values). Awake of the new components runs when the build returns.
// Throws std::invalid_argument for an empty prefab.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
// Builds a copy at a world position and rotation, under parent (nullptr: at the root).
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Vector3 eulerAngles,
                        Transform* parent = nullptr);

// One loaded scene: owns its objects. Scenes are built by the builder registered under their name.
class Scene {
 public:
  explicit Scene(std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // The name it was registered and loaded under.
  const std::string& name() const { return name_; }
  // Creates an object under parent (nullptr: root); ui gives it a RectTransform.
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr, bool ui = false);
  // The root objects in sibling order.
  std::vector<GameObject*> GetRootGameObjects() const;
  // Every object in creation order (destroyed ones until the frame ends).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Every behaviour of the scene's objects, in update order once a frame ran.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  // Active object by name or path from a root (see GameObject::Find); nullptr if none.
  GameObject* Find(std::string_view nameOrPath) const;
  // Grows whenever a lookup by path, or of an object's components, could find something else: an object
  // made, moved among or between parents, renamed or taken out, a component added or removed. What was
  // looked up while it stood still stays right.
  std::uint64_t treeVersion() const { return treeVersion_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend class Behaviour;
  friend struct BehaviourAccess;
  friend struct EngineInternals;
  friend const std::vector<Transform*>& RootList(const Scene& scene);
  friend void Destroy(GameObject* object);
  friend void LayoutPass(Scene& scene);
  friend const DrawnPieces& ListDrawn(Scene& scene, const EngineState& s);
  void TreeChanged() { ++treeVersion_; }
  void BehavioursChanged() { ++behavioursVersion_; }
  // Switches off and destroys every behaviour, then frees the objects.
  void Shutdown();
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Behaviour*> behaviours_;  // every live behaviour, creation order
  bool behavioursDirty_ = false;
  std::uint64_t treeVersion_ = 1;
  std::uint64_t behavioursVersion_ = 1;  // grows with every change of behaviours_, its order included
  // The canvases, fitters and grids among behaviours_ that are active and enabled, in its order, as of
  // these counts of behaviours, tree and the engine's switches on and off (activity, enabled).
  std::vector<Behaviour*> layoutPieces_;
  std::uint64_t layoutPiecesAt_ = 0, layoutTreeAt_ = 0, layoutActivityAt_ = 0, layoutEnabledAt_ = 0;
  // behaviours_ was last found in update order as of sortedAt_ and the engine's count of executionOrder
  // writes ordersSeen_.
  std::uint64_t sortedAt_ = 0;
  std::uint64_t ordersSeen_ = 0;
  // The behaviours_ the frame calls (those with Update, LateUpdate or waits), in its order, as of framedAt_
  // (0: to build again, a behaviour outside it got waits).
  std::vector<Behaviour*> framed_;
  std::uint64_t framedAt_ = 0;
  // What the frame's drawing reads among behaviours_, as last listed (render.cpp).
  std::shared_ptr<DrawnPieces> drawn_;
};

}  // namespace engine
