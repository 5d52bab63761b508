#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/component.h"
#include "platform/engine/object_name.h"
#include "platform/engine/transform.h"

namespace engine {

class Scene;
class RectTransform;

// Thrown by the strict lookups; what() names exactly what is missing.
class MissingObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A named object of a scene: a Transform plus components. Objects are owned by their scene; game code
// holds raw pointers, which stay valid until the end of the frame in which the object is destroyed.
class GameObject {
 public:
  // Renaming counts as a change of the scene's tree (see ObjectName).
  ObjectName name;
  std::string tag = "Untagged";

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  // Creates an empty object in the active scene, under parent (nullptr: at the scene root).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Creates a UI object (with a RectTransform) in the active scene, under parent.
  static GameObject* CreateUI(std::string name, Transform* parent = nullptr);

  // Finds an active object by name ("kyara") or path from a root ("Canvas2/alert/kounyuu"); nullptr if none.
  static GameObject* Find(std::string_view nameOrPath);
  // Like Find but throws MissingObjectError naming the first path part that is missing.
  static GameObject& FindOrThrow(std::string_view nameOrPath);
  // Every active object with this tag, in creation order.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Switches the object on or off; children follow in the hierarchy.
  void SetActive(bool active);
  // The object's own switch.
  bool activeSelf() const { return activeSelf_; }
  // True when this object and all its ancestors are switched on.
  bool activeInHierarchy() const;
  // True when the tag equals t.
  bool CompareTag(std::string_view t) const { return tag == t; }
  // True once Destroy was called on it or an ancestor (it is removed at the end of the frame).
  bool destroyed() const { return destroyed_; }

  // The object's transform (a RectTransform for UI objects).
  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  // The RectTransform of a UI object, or nullptr.
  RectTransform* rectTransform() const;
  // The scene that owns the object.
  Scene& scene() const { return *scene_; }
  // Creation number, unique in the process; draws and updates tie-break on it.
  std::uint64_t instanceId() const { return id_; }

  // Adds a component built from args; its Awake runs now (or when the running build ends).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    static_assert(!std::is_base_of_v<Transform, T>, "the transform comes with the object (CreateUI for UI)");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    if constexpr (std::is_base_of_v<Behaviour, T>) raw->Behaviour::frameHooks_ = Behaviour::FrameHooksOf<T>();
    Attach(std::move(owned));
    return raw;
  }
  // First component of type T, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Every component of type T, in the order they were added.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // First component of type T on this object or a descendant, depth first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // Every component of type T on this object and its descendants, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // First component of type T on this object or an ancestor.
  template <class T>
  T* GetComponentInParent() const;
  // Every component of the object, the transform first.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  friend struct EngineInternals;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  GameObject(Scene& scene, std::string name, bool ui);
  void Attach(std::unique_ptr<Component> c);
  void CollectActive(std::vector<GameObject*>& out, bool includeInactive) const;

  Scene* scene_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint64_t id_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
};

// Takes the object (and its children) out of the scene at once: from now on it is left out of child counts
// and walks, lookups by name, path or tag, ray casts, pointer events and drawing. It is freed at the end of
// the frame, so raw pointers to it stay valid until then. nullptr is ignored.
void Destroy(GameObject* object);
// Removes one component at the end of the frame.
void Destroy(Component* component);

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<GameObject*> all;
  CollectActive(all, includeInactive);
  for (GameObject* g : all)
    if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<GameObject*> all;
  CollectActive(all, includeInactive);
  std::vector<T*> out;
  for (GameObject* g : all)
    for (T* t : g->GetComponents<T>())
      out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
