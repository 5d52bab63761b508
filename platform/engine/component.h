#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Component;
struct EngineInternals;
void Destroy(GameObject* object);
void Destroy(Component* component);

// Base of everything that hangs on a GameObject: the Transform, renderers, UI pieces and game behaviours.
// A component belongs to exactly one object and lives until that object or the component is destroyed.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // The object this component hangs on.
  GameObject* gameObject() const { return gameObject_; }
  // The object's transform.
  Transform& transform() const;
  // The object's name.
  const std::string& name() const;
  // True when the object's tag equals tag.
  bool CompareTag(std::string_view tag) const;
  // True once Destroy was called on this component or its object (it still exists until the frame ends).
  bool destroyed() const { return destroyed_; }

  // First component of type T on this object, or nullptr.
  template <class T>
  T* GetComponent() const;
  // First component of type T on this object or its descendants (active ones unless includeInactive).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // First component of type T on this object or its ancestors.
  template <class T>
  T* GetComponentInParent() const;

 private:
  friend class GameObject;
  friend class Scene;
  friend struct EngineInternals;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  GameObject* gameObject_ = nullptr;
  bool destroyed_ = false;
};

}  // namespace engine
