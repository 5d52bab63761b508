#pragma once

#include <cstdint>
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

// What an engine component is, so the frame loop finds its pieces without casting (bits of engineKind()).
namespace kind {
enum : std::uint32_t {
  Behaviour = 1u << 0,
  RectTransform = 1u << 1,
  SpriteRenderer = 1u << 2,
  TextMesh = 1u << 3,
  ParticleSystem = 1u << 4,
  Canvas = 1u << 5,
  ScrollRect = 1u << 6,
  GridLayoutGroup = 1u << 7,
  ContentSizeFitter = 1u << 8,
  Collider2D = 1u << 9,
  Camera = 1u << 10,
  Graphic = 1u << 11,
  Image = 1u << 12,
  RawImage = 1u << 13,
  Text = 1u << 14,
  Selectable = 1u << 15,
  PolygonCollider2D = 1u << 16,
  BoxCollider2D = 1u << 17,
  MeshRenderer = 1u << 18,
  Animator = 1u << 19,
};
}  // namespace kind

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
  // The engine kinds this component belongs to (kind:: bits); game components have only kind::Behaviour.
  std::uint32_t engineKind() const { return kind_; }

  // First component of type T on this object, or nullptr.
  template <class T>
  T* GetComponent() const;
  // First component of type T on this object or its descendants (active ones unless includeInactive).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // First component of type T on this object or its ancestors.
  template <class T>
  T* GetComponentInParent() const;

 protected:
  std::uint32_t kind_ = 0;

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
