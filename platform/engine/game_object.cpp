/*
 * Builds, finds, switches and removes the objects of a scene, and holds the scene's lists of them.
 * A scene owns each object through objects_, while roots_ and the child lists are plain pointers
 * that give the tree its shape. Changes to the tree or to what is drawn are counted as they
 * happen, and behaviours are woken or switched through BehaviourAccess. Destroy only marks,
 * unlinks and queues, so memory stays valid until the queue is worked off. Instantiate holds back
 * Awake until the outermost build has finished.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/frame_code.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace engine {

namespace {
// One counter for all scenes, starting at 1, so objects of different scenes never share an id.
std::atomic<std::uint64_t> nextObjectId{1};

// Appends g and everything below it, parents before children, inactive objects included. Callers
// get a snapshot, so they can change the tree while they work through it.
void SubtreeOf(GameObject* g, std::vector<GameObject*>& out) {
  out.push_back(g);
  for (Transform* c : ChildList(g->transform()))
    SubtreeOf(c->gameObject(), out);
}

// Walks a path below t, active objects only.
GameObject* FollowActive(Transform* t, std::string_view rest) {
  // An empty rest returns t itself, which is how a path of one part ends. For "a/b" the first pass
  // takes "a" and leaves "b". The first active child with the name is followed, with no return to
  // a later sibling of the same name.
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    Transform* next = nullptr;
    for (Transform* c : ChildList(*t))
      if (c->gameObject()->name == part && c->gameObject()->activeSelf()) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
  }
  return t->gameObject();
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string n, bool ui)
    : name(std::move(n), &scene.treeVersion_), scene_(&scene), id_(nextObjectId++) {
  std::unique_ptr<Transform> t = ui ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  // The transform is linked by hand and not through Attach, which already needs transform_ to be
  // set. It becomes the first entry of components_, which owns it.
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return SceneManager::GetActiveScene().CreateGameObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
  return SceneManager::GetActiveScene().CreateGameObject(std::move(name), parent, true);
}

GameObject* GameObject::Find(std::string_view path) {
  return SceneManager::GetActiveScene().Find(path);
}

GameObject& GameObject::FindOrThrow(std::string_view path) {
  if (GameObject* g = Find(path)) return *g;
  // Name the first part of the path that is missing.
  Scene& scene = SceneManager::GetActiveScene();
  // Probes ever longer prefixes until one fails. With "/Canvas/Panel/Button" and no active Panel,
  // "/Canvas" is found and "/Canvas/Panel" is not, so the message names "Panel" under "/Canvas".
  std::string_view p = path;
  bool rooted = !p.empty() && p.front() == '/';
  if (rooted) p.remove_prefix(1);
  std::string walked = rooted ? "/" : "";
  while (!p.empty()) {
    size_t slash = p.find('/');
    std::string part(p.substr(0, slash));
    std::string probe = walked + (walked.empty() || walked == "/" ? "" : "/") + part;
    if (!scene.Find(probe)) {
      if (walked.empty() || walked == "/")
        throw MissingObjectError("no active object \"" + part + "\" in scene \"" + scene.name() + "\"");
      throw MissingObjectError("no active child \"" + part + "\" under \"" + walked + "\" in scene \"" +
                               scene.name() + "\"");
    }
    walked = probe;
    p = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
  }
  // Reached when the path has no part to probe, as with "" or "/".
  throw MissingObjectError("no active object \"" + std::string(path) + "\" in scene \"" + scene.name() +
                           "\"");
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  // Destroyed objects stay in objects_ until they are freed, so they have to be skipped here.
  for (auto& g : SceneManager::GetActiveScene().objects())
    if (g->tag == tag && !g->destroyed_ && g->activeInHierarchy()) out.push_back(g.get());
  return out;
}

ENGINE_EVERY_FRAME bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

ENGINE_EVERY_FRAME void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  NoteDrawChange(*transform_);
  if (EngineState* s = CurrentState()) ++s->activityChanges;
  // Handlers run below may move objects, so the subtree is listed first. Children that are
  // inactive themselves are visited too; SyncEnabled compares each behaviour with its real state.
  std::vector<GameObject*> all;
  SubtreeOf(this, all);
  for (GameObject* g : all)
    for (auto& c : g->components_)
      if (auto* b = As<Behaviour>(c.get(), kind::Behaviour)) BehaviourAccess::SyncEnabled(*b);
}

ENGINE_EVERY_FRAME RectTransform* GameObject::rectTransform() const {
  return (transform_->engineKind() & kind::RectTransform) ? static_cast<RectTransform*>(transform_) : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  NoteDrawChange(*transform_);
  scene_->TreeChanged();
  components_.push_back(std::move(c));
  if (auto* b = As<Behaviour>(raw, kind::Behaviour)) {
    scene_->behaviours_.push_back(b);
    scene_->BehavioursChanged();
    scene_->behavioursDirty_ = true;
    // Comes last, because Awake and OnEnable may run inside this call and must find the component
    // owned, linked to its object and listed in the scene.
    BehaviourAccess::Activate(*b);
  }
}

void GameObject::CollectActive(std::vector<GameObject*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  out.push_back(const_cast<GameObject*>(this));
  for (Transform* c : transform_->children_) {
    GameObject* g = c->gameObject();
    if (includeInactive || g->activeSelf_) g->CollectActive(out, includeInactive);
  }
}

void Destroy(GameObject* object) {
  // Destroying a parent marks its whole subtree, so a later call for one of its children does
  // nothing and only the top object is queued.
  if (!object || object->destroyed_) return;
  NoteDrawChange(object->transform());
  std::vector<GameObject*> all;
  SubtreeOf(object, all);
  for (GameObject* g : all) {
    g->destroyed_ = true;
    for (auto& c : g->components_)
      c->destroyed_ = true;
  }
  // It leaves the tree now: counts, walks and lookups no longer see it. Its parent link stays, so its
  // place in the world can still be read until the object is freed at the end of the frame.
  object->scene().TreeChanged();
  auto& siblings = object->transform().SiblingList();
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->transform()), siblings.end());
  if (EngineState* s = CurrentState()) s->destroyObjects.push_back(object);
}

void Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // An object can't exist without its transform, so destroying the transform destroys the whole
  // object.
  if (component == &component->gameObject()->transform()) {
    Destroy(component->gameObject());
    return;
  }
  component->destroyed_ = true;
  NoteDrawChange(component->gameObject()->transform());
  if (EngineState* s = CurrentState()) s->destroyComponents.push_back(component);
}

// ---- Scene

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  Shutdown();
}

void Scene::Shutdown() {
  // The scene ends: every behaviour is switched off and destroyed, then the objects go. A copy, because
  // OnDestroy may still add components.
  std::vector<Behaviour*> dying = behaviours_;
  // Must run before the lists are cleared, as OnDisable and OnDestroy may still use the objects.
  BehaviourAccess::End(dying);
  behaviours_.clear();
  BehavioursChanged();
  TreeChanged();
  roots_.clear();
  objects_.clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent, bool ui) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), ui));
  GameObject* g = owned.get();
  objects_.push_back(std::move(owned));
  TreeChanged();
  // Every object starts as a root; SetParent then moves it below its parent.
  roots_.push_back(&g->transform());
  NoteDrawChange(g->transform());
  if (parent) g->transform().SetParent(parent, false);
  return g;
}

const std::vector<Transform*>& RootList(const Scene& scene) {
  return scene.roots_;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (Transform* t : roots_)
    out.push_back(t->gameObject());
  return out;
}

GameObject* Scene::Find(std::string_view path) const {
  // A leading slash allows only roots as the start. Otherwise any object may be the start, and
  // when one lacks the rest of the path the next of that name is tried.
  if (!path.empty() && path.front() == '/') {
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* r : roots_)
      if (r->gameObject()->name == first && r->gameObject()->activeSelf())
        if (GameObject* g = FollowActive(r, rest)) return g;
    return nullptr;
  }
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto& g : objects_) {
    // FollowActive checks only the objects it steps through, so inactive ancestors of the start
    // must be ruled out here.
    if (g->name != first || g->destroyed() || !g->activeInHierarchy()) continue;
    if (GameObject* hit = FollowActive(&g->transform(), rest)) return hit;
  }
  return nullptr;
}

// ---- Instantiate

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  if (!prefab) throw std::invalid_argument("Instantiate: empty prefab");
  EngineState* s = CurrentState();
  Scene& scene = SceneManager::GetActiveScene();
  // Builds can nest: a prefab that instantiates another takes the depth from 1 to 2 and back, and
  // queued behaviours wait until it reaches 0.
  if (s) ++s->buildDepth;
  GameObject* root = nullptr;
  try {
    root = prefab.build(scene);
    // Done while the build still counts as open, so Awake already sees the final parent.
    if (root && parent) root->transform().SetParent(parent, worldPositionStays);
  } catch (...) {
    // The depth must fall on this path too, or later behaviours would stay queued for good.
    if (s && --s->buildDepth == 0) s->engine->state().pendingAwake.clear();
    throw;
  }
  if (s && --s->buildDepth == 0) {
    // Moved out first, because an Awake may instantiate again and fill pendingAwake during the
    // loop.
    auto pending = std::move(s->pendingAwake);
    s->pendingAwake.clear();
    for (Behaviour* b : pending) {
      BehaviourAccess::S(*b).awakeQueued = false;
      BehaviourAccess::Activate(*b);
    }
  }
  if (!root) throw std::invalid_argument("Instantiate: the prefab built nothing");
  return root;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Vector3 eulerAngles, Transform* parent) {
  GameObject* g = Instantiate(prefab, parent, false);
  // Outside another build, Awake and OnEnable have already run by now and did not see this
  // position or rotation.
  g->transform().SetPosition(position);
  g->transform().SetEulerAngles(eulerAngles);
  return g;
}

}  // namespace engine
