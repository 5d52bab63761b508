#include "platform/engine/animator.h"

#include "platform/engine/engine_state.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/frame_code.h"
#include "platform/engine/game_object.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/time.h"

namespace engine {

using Ctl = AnimatorController;

namespace {
std::runtime_error Fault(const std::string& where, const std::string& what) {
  return std::runtime_error(where + ": " + what);
}

Ctl::Property ParseProperty(const std::string& p, const std::string& where) {
  static const std::pair<const char*, Ctl::Property> names[] = {
      {"localPosition.x", Ctl::Property::PositionX},
      {"localPosition.y", Ctl::Property::PositionY},
      {"localEulerAngles.z", Ctl::Property::RotationZ},
      {"localScale.x", Ctl::Property::ScaleX},
      {"localScale.y", Ctl::Property::ScaleY},
      {"color.a", Ctl::Property::ColorA},
      {"sprite", Ctl::Property::Sprite},
      {"sortingOrder", Ctl::Property::SortingOrder},
      {"active", Ctl::Property::Active}};
  for (auto& [n, v] : names)
    if (p == n) return v;
  throw Fault(where, "unknown property \"" + p + "\"");
}

bool Stepped(Ctl::Property p) {
  return p == Ctl::Property::Sprite || p == Ctl::Property::SortingOrder || p == Ctl::Property::Active;
}

// The value at t between the keys at these times (sorted, at least one) with these numbers.
float Number(const float* time, const float* number, std::size_t n, float t) {
  if (t <= time[0]) return number[0];
  if (t >= time[n - 1]) return number[n - 1];
  for (size_t i = 1; i < n; ++i)
    if (t < time[i]) {
      float span = time[i] - time[i - 1];
      float f = span <= 0 ? 1 : (t - time[i - 1]) / span;
      return number[i - 1] + (number[i] - number[i - 1]) * f;
    }
  return number[n - 1];
}

// Bit for bit: a value written again over itself changes nothing, and -0 is not 0.
bool Same(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// True when a track sets one value at every time from 0 on, through a write that counts its changes (a
// colour's alpha is written without).
bool HoldsStill(const Ctl::Track& t) {
  if (t.keys.empty()) return true;
  if (t.property == Ctl::Property::ColorA) return false;
  const Ctl::Key& first = t.keys.front();
  if (Stepped(t.property) && first.time > 0) return false;  // nothing is set before the first key
  return std::all_of(t.keys.begin(), t.keys.end(), [&](const Ctl::Key& k) {
    return t.property == Ctl::Property::Sprite ? k.text == first.text : Same(k.number, first.number);
  });
}

// The index of the last of the keys at these times (sorted) at or before t, or -1.
std::ptrdiff_t StepKey(const float* time, std::size_t n, float t) {
  std::ptrdiff_t found = -1;
  for (std::size_t i = 0; i < n; ++i) {
    if (time[i] <= t + 1e-6f)
      found = static_cast<std::ptrdiff_t>(i);
    else
      break;
  }
  return found;
}
}  // namespace

int Ctl::Layer::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

const Ctl::Parameter* Ctl::FindParameter(std::string_view n) const {
  for (auto& p : parameters)
    if (p.name == n) return &p;
  return nullptr;
}

std::shared_ptr<Ctl> Ctl::Parse(std::string_view text, std::string name) {
  using nlohmann::json;
  json j;
  try {
    // Our controllers nest six levels deep. A deeper text is refused as it is read: copying or comparing it
    // would recurse as deep as it is nested, and 100 000 levels overflow the stack.
    constexpr int kMostDepth = 32;
    j = json::parse(text, [](int depth, json::parse_event_t, json&) {
      if (depth > kMostDepth) throw std::runtime_error("nested deeper than " + std::to_string(kMostDepth));
      return true;
    });
  } catch (const std::exception& e) {
    throw Fault(name, std::string("not JSON: ") + e.what());
  }
  if (!j.is_object()) throw Fault(name, "not an object");
  auto c = std::make_shared<Ctl>();
  c->name = name;
  for (auto& p : j.value("parameters", json::array())) {
    std::string type = p.value("type", "bool");
    if (type != "bool" && type != "trigger") throw Fault(name, "parameter type \"" + type + "\"");
    c->parameters.push_back({p.at("name").get<std::string>(), type == "trigger"});
  }
  const json clips = j.value("clips", json::object());
  for (auto& [clipName, cj] : clips.items()) {
    Clip clip;
    std::string where = name + " clip " + clipName;
    clip.length = cj.value("length", 1.0f);
    clip.loop = cj.value("loop", true);
    for (auto& tj : cj.value("tracks", json::array())) {
      Track t;
      t.path = tj.value("path", "");
      t.property = ParseProperty(tj.at("property").get<std::string>(), where);
      for (auto& kj : tj.at("keys")) {
        if (!kj.is_array() || kj.size() != 2 || !kj[0].is_number())
          throw Fault(where, "a key is not [time, value]");
        Key k;
        k.time = kj[0].get<float>();
        if (kj[1].is_string()) {
          k.isText = true;
          k.text = kj[1].get<std::string>();
        } else if (kj[1].is_number()) {
          k.number = kj[1].get<float>();
        } else if (kj[1].is_boolean()) {
          k.number = kj[1].get<bool>() ? 1.f : 0.f;
        } else if (kj[1].is_null()) {
          k.isText = true;  // no sprite
        } else {
          throw Fault(where, "a key value is neither a number nor a text");
        }
        if (t.property == Property::Sprite ? !k.isText : k.isText)
          throw Fault(
              where, "a key of \"" + tj.at("property").get<std::string>() + "\" has the wrong kind of value");
        t.keys.push_back(std::move(k));
      }
      if (t.keys.empty()) throw Fault(where, "a track without keys");
      std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
      clip.tracks.push_back(std::move(t));
    }
    c->clips.emplace(clipName, std::move(clip));
  }
  for (auto& lj : j.value("layers", json::array())) {
    Layer layer;
    layer.name = lj.value("name", "");
    std::string where = name + " layer " + layer.name;
    for (auto& sj : lj.value("states", json::array())) {
      State s;
      s.name = sj.at("name").get<std::string>();
      s.clip = sj.value("clip", "");
      s.speed = sj.value("speed", 1.0f);
      if (!s.clip.empty() && !c->clips.count(s.clip))
        throw Fault(where, "state \"" + s.name + "\" has no clip \"" + s.clip + "\"");
      layer.states.push_back(std::move(s));
    }
    if (layer.states.empty()) throw Fault(where, "no states");
    for (State& s : layer.states) {
      if (auto clip = c->clips.find(s.clip); clip != c->clips.end())
        s.clipIndex = static_cast<int>(std::distance(c->clips.begin(), clip));
      s.firstOfName = layer.FindState(s.name);
    }
    layer.defaultState = lj.value("default", layer.states.front().name);
    if (layer.FindState(layer.defaultState) < 0)
      throw Fault(where, "no default state \"" + layer.defaultState + "\"");
    for (auto& tj : lj.value("transitions", json::array())) {
      Transition t;
      t.from = tj.value("from", "any");
      t.to = tj.at("to").get<std::string>();
      if (t.from != "any" && layer.FindState(t.from) < 0)
        throw Fault(where, "transition from unknown \"" + t.from + "\"");
      if (t.to != "@previous" && layer.FindState(t.to) < 0)
        throw Fault(where, "transition to unknown \"" + t.to + "\"");
      if (t.from != "any") t.fromState = layer.FindState(t.from);
      if (t.to != "@previous") t.toState = layer.FindState(t.to);
      if (tj.contains("exitTime")) t.exitTime = tj["exitTime"].get<float>();
      for (auto& cj : tj.value("conditions", json::array())) {
        Condition cond;
        cond.param = cj.at("param").get<std::string>();
        if (cj.contains("is")) cond.is = cj["is"].get<bool>();
        if (!c->FindParameter(cond.param))
          throw Fault(where, "condition on unknown parameter \"" + cond.param + "\"");
        t.conditions.push_back(std::move(cond));
      }
      layer.transitions.push_back(std::move(t));
    }
    c->layers.push_back(std::move(layer));
  }
  return c;
}

// ---- Animator

// A controller laid out for playing, shared by every animator that plays it: every name is resolved to an
// index, so that a frame compares numbers, and each clip's tracks are laid out in one array of what a frame
// reads. Which parts a rig's tracks move is the rig's own (Animator::ClipParts).
struct AnimatorPlan {
  static constexpr int kAny = -1;       // Transition::from: any state
  static constexpr int kNone = -2;      // Transition::from or to: no such state, never taken
  static constexpr int kPrevious = -3;  // Transition::to: the state the layer came from
  struct Condition {
    int param = -1;  // index among the controller's parameters; -1: a name it does not have, never set
    std::optional<bool> is;  // none: a trigger test, which the transition consumes
  };
  struct Transition {
    int from = kAny;  // the first state of the "from" name: a state matches when its name is the same
    int to = kNone;
    std::optional<float> exitTime;
    std::uint32_t conditionsAt = 0, conditionCount = 0;  // in Layer::conditions
  };
  struct State {
    int clip = -1;     // index into clips; -1: none
    int sameName = 0;  // the first state with this state's name
    float speed = 1;
  };
  struct Layer {
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<Condition> conditions;
  };
  // Most tracks hold one key: its time and number are kept here, so that such a track reads one line
  // besides the part it writes.
  struct Track {
    const Ctl::Key* keys = nullptr;  // the controller's, sorted by time
    float firstTime = 0;
    float firstNumber = 0;
    std::uint32_t keyCount = 0;
    std::uint32_t keysAt = 0;    // its keys' first place in the clip's times and numbers
    std::uint32_t spriteAt = 0;  // a sprite track of more than one key: its first slot in a rig's sprites
    Ctl::Property property = Ctl::Property::PositionX;
  };
  struct Clip {
    const Ctl::Clip* source = nullptr;
    float length = 1;
    bool loop = true;
    std::vector<Track> tracks;
    // The times and numbers of every track's keys, track after track: a frame reads them in a few lines,
    // not in each key of the controller's (a text beside each number).
    std::vector<float> times, numbers;
    std::uint32_t spriteSlots = 0;
    bool holdsStill = true;  // every track holds still (HoldsStill): the clip sets the same at every time
  };

  explicit AnimatorPlan(const Ctl& c) : source(&c) {
    for (std::size_t i = 0; i < c.parameters.size(); ++i)
      parameterNames.emplace_back(c.parameters[i].name, static_cast<int>(i));
    // Sorted by name, a repeated name keeping its first parameter, as Ctl::FindParameter finds it.
    std::stable_sort(parameterNames.begin(), parameterNames.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    parameterNames.erase(std::unique(parameterNames.begin(), parameterNames.end(),
                                     [](const auto& a, const auto& b) { return a.first == b.first; }),
                         parameterNames.end());
    auto param = [&](const std::string& name) { return Parameter(name); };
    for (const Ctl::Layer& L : c.layers) {
      Layer& layer = layers.emplace_back();
      for (const Ctl::State& s : L.states)
        layer.states.push_back({s.clipIndex, s.firstOfName, s.speed});
      for (const Ctl::Transition& t : L.transitions) {
        Transition& pt = layer.transitions.emplace_back();
        if (t.from != "any") pt.from = t.fromState < 0 ? kNone : t.fromState;
        if (t.to == "@previous")
          pt.to = kPrevious;
        else
          pt.to = t.toState < 0 ? kNone : t.toState;
        pt.exitTime = t.exitTime;
        pt.conditionsAt = static_cast<std::uint32_t>(layer.conditions.size());
        pt.conditionCount = static_cast<std::uint32_t>(t.conditions.size());
        for (const Ctl::Condition& cond : t.conditions) {
          layer.conditions.push_back({param(cond.param), cond.is});
        }
      }
    }
    for (auto& [name, source] : c.clips) {
      Clip& clip = clips.emplace_back();
      clip.source = &source;
      clip.length = source.length;
      clip.loop = source.loop;
      for (const Ctl::Track& t : source.tracks) {
        Track& pt = clip.tracks.emplace_back();
        pt.keys = t.keys.data();
        pt.keyCount = static_cast<std::uint32_t>(t.keys.size());
        if (!t.keys.empty()) {
          pt.firstTime = t.keys.front().time;
          pt.firstNumber = t.keys.front().number;
        }
        pt.keysAt = static_cast<std::uint32_t>(clip.times.size());
        for (const Ctl::Key& k : t.keys) {
          clip.times.push_back(k.time);
          clip.numbers.push_back(k.number);
        }
        pt.property = t.property;
        pt.spriteAt = clip.spriteSlots;
        if (t.property == Ctl::Property::Sprite && t.keys.size() > 1)
          clip.spriteSlots += static_cast<std::uint32_t>(t.keys.size());
        clip.holdsStill = clip.holdsStill && HoldsStill(t);
      }
    }
  }

  // The index of the first of the controller's parameters with this name, or -1.
  int Parameter(std::string_view name) const {
    auto it = std::lower_bound(parameterNames.begin(), parameterNames.end(), name,
                               [](const auto& entry, std::string_view n) { return entry.first < n; });
    return it != parameterNames.end() && it->first == name ? it->second : -1;
  }

  const Ctl* source;  // the controller laid out, which owns this plan
  // The parameters' names, sorted, each with its index (names are the controller's own strings).
  std::vector<std::pair<std::string_view, int>> parameterNames;
  std::vector<Layer> layers;
  std::vector<Clip> clips;  // in the controller's order
};

// A clip as one rig plays it: per track the part it writes and that part's sprite renderer, as
// Transform::Find and the part's components showed them at treeVersion, and the sprites of its keys, each
// looked up when first shown. The parts are found again whenever the scene's tree changed since
// (Scene::treeVersion), so a part or renderer destroyed, moved, renamed or added later is seen as a fresh
// lookup would see it, and a pointer to a freed one is never used.
struct Animator::ClipParts {
  struct Part {
    Transform* transform = nullptr;  // nullptr: the rig has no such part
    SpriteRenderer* sprite = nullptr;
    const SpritePtr* firstSprite = nullptr;  // the first key's sprite, once shown
    const Sprite* firstShown = nullptr;  // and that sprite itself, compared without reading the key's entry
  };
  const AnimatorPlan::Clip* layout;
  std::uint64_t treeVersion = 0;  // 0: the parts were never looked up
  std::vector<Part> parts;        // by track
  std::vector<const SpritePtr*> sprites;
  bool uiPart = false;  // a part is a UI object, whose position is written without counting

  explicit ClipParts(const AnimatorPlan::Clip& clip)
      : layout(&clip), parts(clip.tracks.size()), sprites(clip.spriteSlots) {}

  // Finds the parts of the tracks below root and their renderers as they stand now.
  void Find(Transform& root, std::uint64_t version) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      Part& p = parts[i];
      const std::string& path = layout->source->tracks[i].path;
      p.transform = path.empty() ? &root : root.Find(path);
      p.sprite =
          p.transform ? FindKind<SpriteRenderer>(*p.transform->gameObject(), kind::SpriteRenderer) : nullptr;
    }
    uiPart = std::any_of(parts.begin(), parts.end(), [](const Part& p) {
      return p.transform && (p.transform->engineKind() & kind::RectTransform);
    });
    treeVersion = version;
  }
};

struct Animator::Bound {
  std::shared_ptr<const Ctl> controller;  // kept alive while a frame plays it
  std::shared_ptr<const AnimatorPlan> plan;
  // By clip index, each made when a layer first enters a state that plays it: a rig's controller holds
  // thousands of tracks in clips a fairy in a list row never plays.
  std::vector<std::unique_ptr<ClipParts>> clips;

  explicit Bound(std::shared_ptr<const Ctl> c) : controller(std::move(c)), plan(controller->plan) {
    clips.resize(plan->clips.size());
  }
  ClipParts& Clip(int index) {
    std::unique_ptr<ClipParts>& parts = clips[index];
    if (!parts) parts = std::make_unique<ClipParts>(plan->clips[index]);
    return *parts;
  }
};

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  // The old controller's values stay by name; the first of a repeated name is the one set.
  if (controller_)
    for (std::size_t i = controller_->parameters.size(); i-- > 0;)
      others_.insert_or_assign(controller_->parameters[i].name, values_[i] != 0);
  values_.clear();
  bound_.reset();
  recent_ = {};
  controller_ = std::move(c);
  if (controller_) {
    values_.assign(controller_->parameters.size(), 0);
    if (!others_.empty())
      for (std::size_t i = 0; i < values_.size(); ++i)
        if (auto it = others_.find(controller_->parameters[i].name); it != others_.end()) {
          values_[i] = it->second;
          others_.erase(it);
        }
    ++parameterChanges_;
    if (!controller_->plan || controller_->plan->source != controller_.get())
      controller_->plan = std::make_shared<const AnimatorPlan>(*controller_);
    bound_ = std::make_shared<Bound>(controller_);
  }
  Rebind();
}

void Animator::LoadController(std::string_view n) {
  try {
    SetController(Resources::LoadAnimatorController(n));
  } catch (const std::exception& e) {
    Log::Error(name() + ": " + e.what());
  }
}

ENGINE_EVERY_FRAME int Animator::ParameterIndex(std::string_view n) const {
  if (!bound_) return -1;
  for (const RecentName& r : recent_)
    if (r.index != kNoName && r.name == n) return r.index;
  RecentName& r = recent_[nextRecent_++ % recent_.size()];
  r.name.assign(n);
  r.index = bound_->plan->Parameter(n);
  return r.index;
}

ENGINE_EVERY_FRAME void Animator::SetBool(std::string_view n, bool v) {
  if (controller_) {
    const int i = ParameterIndex(n);
    if (i < 0 || controller_->parameters[i].isTrigger) {
      if (std::find(warned_.begin(), warned_.end(), n) == warned_.end()) {
        warned_.emplace_back(n);
        Log::Warning(name() + ": animator has no bool \"" + std::string(n) + "\"");
      }
      return;
    }
    values_[i] = v;
  } else {
    others_.insert_or_assign(std::string(n), v);
  }
  ++parameterChanges_;
}

ENGINE_EVERY_FRAME bool Animator::GetBool(std::string_view n) const {
  if (int i = ParameterIndex(n); i >= 0) return values_[i] != 0;
  auto it = others_.find(n);
  return it != others_.end() && it->second;
}

void Animator::SetTrigger(std::string_view n) {
  if (controller_) {
    const int i = ParameterIndex(n);
    if (i < 0 || !controller_->parameters[i].isTrigger) {
      if (std::find(warned_.begin(), warned_.end(), n) == warned_.end()) {
        warned_.emplace_back(n);
        Log::Warning(name() + ": animator has no trigger \"" + std::string(n) + "\"");
      }
      return;
    }
    values_[i] = 1;
  } else {
    others_.insert_or_assign(std::string(n), true);
  }
  ++parameterChanges_;
}

void Animator::ResetTrigger(std::string_view n) {
  if (int i = ParameterIndex(n); i >= 0) {
    values_[i] = 0;
  } else if (auto it = others_.find(n); it != others_.end()) {
    it->second = false;
  }
  ++parameterChanges_;
}

ENGINE_EVERY_FRAME AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const LayerState& st = layers_[layer];
  if (st.current < 0) return info;
  info.name = *st.name;  // the state's name and its clip's length, kept since it was entered
  info.length = st.length;
  info.normalizedTime = st.length > 0 ? st.time / st.length : 0;
  return info;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return;
  const auto& L = controller_->layers[layer];
  int idx = L.FindState(state);
  if (idx < 0) {
    Log::Warning(name() + ": animator has no state \"" + std::string(state) + "\"");
    return;
  }
  LayerState& st = layers_[layer];
  if (st.current != idx) st.previous = st.current;
  Enter(st, static_cast<std::size_t>(layer), idx);
  st.time = st.clip ? normalizedTime * st.length : 0;
}

void Animator::Rebind() {
  layers_.clear();
  restKnown_ = false;
  if (!controller_) return;
  for (std::size_t li = 0; li < controller_->layers.size(); ++li) {
    const auto& L = controller_->layers[li];
    Enter(layers_.emplace_back(), li, L.FindState(L.defaultState));
  }
}

void Animator::Enter(LayerState& st, std::size_t layer, int state) {
  st.resting = false;
  st.current = state;
  st.time = 0;
  st.quietAt = 0;
  const AnimatorPlan::State* s = state < 0 ? nullptr : &bound_->plan->layers[layer].states[state];
  st.speed = s ? s->speed : 1;
  st.clip = s && s->clip >= 0 ? &bound_->Clip(s->clip) : nullptr;
  st.name = s ? &controller_->layers[layer].states[state].name : nullptr;
  st.length = st.clip ? st.clip->layout->length : 0;
}

ENGINE_EVERY_FRAME void Animator::Advance(float dt) {
  if (!bound_) return;
  const AnimatorPlan& plan = *bound_->plan;
  for (size_t li = 0; li < layers_.size(); ++li) {
    LayerState& st = layers_[li];
    if (st.current < 0) continue;
    st.time += dt * st.speed;
    if (st.quietAt == parameterChanges_) continue;
    const AnimatorPlan::Layer& L = plan.layers[li];
    const AnimatorPlan::State& state = L.states[st.current];
    const float length = st.clip ? st.clip->layout->length : 0;
    const float normalized = length > 0 ? st.time / length : 1;
    // At most one transition per layer per frame: the first, in file order, whose conditions hold.
    bool waitsForTime = false;
    bool taken = false;
    for (const AnimatorPlan::Transition& t : L.transitions) {
      int target = t.to == AnimatorPlan::kPrevious ? st.previous : t.to;
      if (target < 0) continue;
      if (t.from == AnimatorPlan::kAny) {
        if (target == st.current) continue;
      } else if (state.sameName != t.from) {
        continue;
      }
      if (t.exitTime && normalized + 1e-5f < *t.exitTime) {
        waitsForTime = true;
        continue;
      }
      const std::span<const AnimatorPlan::Condition> conditions{L.conditions.data() + t.conditionsAt,
                                                                t.conditionCount};
      bool ok = true;
      for (const AnimatorPlan::Condition& c : conditions) {
        const bool v = c.param >= 0 && values_[c.param] != 0;
        if (c.is ? v != *c.is : !v) {
          ok = false;
          break;
        }
      }
      if (!ok) continue;
      for (const AnimatorPlan::Condition& c : conditions)
        if (!c.is && c.param >= 0) {
          values_[c.param] = 0;  // the transition consumes its triggers
          ++parameterChanges_;
        }
      st.previous = st.current;
      Enter(st, li, target);
      taken = true;
      break;
    }
    st.quietAt = taken || waitsForTime ? 0 : parameterChanges_;
  }
  Apply();
}

ENGINE_EVERY_FRAME void Animator::Apply() {
  // Switching parts on and off runs handlers, which may change the tree (looked at before every track) or
  // set another controller (this frame's values then stop).
  const std::shared_ptr<Bound> bound = bound_;
  Scene& scene = gameObject()->scene();
  const EngineState* engine = CurrentState();
  const std::uint64_t belowBefore = transform().foreignChangeBelowAt();
  const std::uint64_t treeBefore = scene.treeVersion();
  // Nothing but this animator wrote below the rig since the last pass began, and the tree is the same: the
  // layers at rest would change nothing.
  const bool quiet = engine && restKnown_ && belowBefore == restBelow_ && treeBefore == restTree_;
  for (size_t li = 0; li < layers_.size() && bound_ == bound; ++li) {
    LayerState& st = layers_[li];
    if (st.current < 0 || !st.clip) continue;
    if (quiet && st.resting && st.time >= 0) continue;
    const std::uint64_t changesBefore = engine ? engine->drawChanges : 0;
    ApplyLayer(st, scene);
    if (bound_ != bound) return;  // another controller: its layers start over
    // A pass that changed nothing, over a clip that holds still and parts it found in this tree, would
    // change nothing again while nothing else writes below the rig (decided below, once every layer found
    // its parts).
    const ClipParts& clip = *st.clip;
    st.resting = engine && engine->drawChanges == changesBefore && scene.treeVersion() == treeBefore &&
                 clip.layout->holdsStill && !clip.uiPart && st.time >= 0 &&
                 (clip.layout->tracks.empty() || clip.treeVersion == treeBefore);
  }
  if (bound_ != bound) return;
  for (std::size_t li = 0; li < layers_.size(); ++li)
    if (layers_[li].resting) layers_[li].resting = WritesAlone(li);
  restBelow_ = belowBefore;
  restTree_ = treeBefore;
  restKnown_ = engine != nullptr;
}

ENGINE_EVERY_FRAME void Animator::ApplyLayer(const LayerState& st, Scene& scene) {
  // What the tracks write is this animator's own (Transform::foreignChangeBelowAt); what the handlers of a
  // part switched on or off write is not.
  struct Writing {
    EngineState* engine;
    const Transform* was;
    Writing(EngineState* e, const Transform* rig)
        : engine(e), was(e ? std::exchange(e->animating, rig) : nullptr) {}
    ~Writing() {
      if (engine) engine->animating = was;
    }
    void Pause(bool paused, const Transform* rig) {
      if (engine) engine->animating = paused ? nullptr : rig;
    }
  } writing(CurrentState(), &transform());
  ClipParts& clip = *st.clip;
  const AnimatorPlan::Clip& layout = *clip.layout;
  float t = st.time;
  if (layout.length > 0)
    t = layout.loop ? std::fmod(st.time, layout.length) : std::min(st.time, layout.length);
  for (std::size_t i = 0; i < layout.tracks.size(); ++i) {
    if (clip.treeVersion != scene.treeVersion()) clip.Find(transform(), scene.treeVersion());
    const AnimatorPlan::Track& track = layout.tracks[i];
    ClipParts::Part& part = clip.parts[i];
    Transform* target = part.transform;
    if (!target || track.keyCount == 0) continue;  // parts the rig does not have are skipped
    if (Stepped(track.property)) {
      std::ptrdiff_t at = -1;  // the key shown
      if (track.keyCount == 1) {
        if (track.firstTime <= t + 1e-6f) at = 0;  // as StepKey, without reading the times
      } else {
        at = StepKey(layout.times.data() + track.keysAt, track.keyCount, t);
      }
      if (at < 0) continue;
      const float number = at == 0 ? track.firstNumber : layout.numbers[track.keysAt + at];
      if (track.property == Ctl::Property::Active) {
        writing.Pause(true, &transform());
        target->gameObject()->SetActive(number != 0);
        writing.Pause(false, &transform());
      } else if (SpriteRenderer* sr = part.sprite) {
        if (track.property == Ctl::Property::SortingOrder) {
          sr->sortingOrder = static_cast<int>(std::lround(number));
        } else {
          const bool first = at == 0;
          const SpritePtr*& sprite = first ? part.firstSprite : clip.sprites[track.spriteAt + at];
          if (!sprite) {
            const Ctl::Key* k = track.keys + at;
            auto found = sprites_.find(k->text);
            if (found == sprites_.end())
              found =
                  sprites_.emplace(k->text, k->text.empty() ? nullptr : Resources::LoadSprite(k->text)).first;
            sprite = &found->second;
            if (first) part.firstShown = sprite->get();
          }
          // A key's sprite, once looked up, is never replaced in sprites_.
          if (first ? sr->sprite.get() != part.firstShown : sr->sprite != *sprite) sr->sprite = *sprite;
        }
      }
      continue;
    }
    const float v = track.keyCount == 1 ? track.firstNumber
                                        : Number(layout.times.data() + track.keysAt,
                                                 layout.numbers.data() + track.keysAt, track.keyCount, t);
    // A UI part's position goes through its anchors, so it is always written as before.
    const bool ui = target->engineKind() & kind::RectTransform;
    switch (track.property) {
      case Ctl::Property::PositionX:
      case Ctl::Property::PositionY: {
        Vector3 p = target->localPosition();
        float& axis = track.property == Ctl::Property::PositionX ? p.x : p.y;
        if (ui || !Same(axis, v)) {
          axis = v;
          target->SetLocalPosition(p);
        }
        break;
      }
      case Ctl::Property::RotationZ: {
        Vector3 e = target->localEulerAngles();
        if (!Same(e.z, v)) target->SetLocalEulerAngles({e.x, e.y, v});
        break;
      }
      case Ctl::Property::ScaleX:
      case Ctl::Property::ScaleY: {
        Vector3 s = target->localScale();
        float& axis = track.property == Ctl::Property::ScaleX ? s.x : s.y;
        if (!Same(axis, v)) {
          axis = v;
          target->SetLocalScale(s);
        }
        break;
      }
      case Ctl::Property::ColorA:
        if (part.sprite)
          part.sprite->color.a = v;
        else if (auto* gr = FindKind<Graphic>(*target->gameObject(), kind::Graphic))
          gr->color.a = v;
        break;
      default:
        break;
    }
  }
}

ENGINE_EVERY_FRAME bool Animator::WritesAlone(std::size_t li) {
  const std::uint64_t tree = gameObject()->scene().treeVersion();
  bool known = aloneTree_ == tree && aloneClips_.size() == layers_.size();
  for (std::size_t i = 0; known && i < layers_.size(); ++i)
    known = aloneClips_[i] == layers_[i].clip;
  if (!known) {
    // Every layer's parts as found in this tree, or no answer yet.
    for (const LayerState& st : layers_)
      if (st.clip && !st.clip->layout->tracks.empty() && st.clip->treeVersion != tree) return false;
    aloneClips_.clear();
    for (const LayerState& st : layers_)
      aloneClips_.push_back(st.clip);
    aloneTree_ = tree;
    alone_.assign(layers_.size(), true);
    // Another animator here or above writes below as its own: this rig's stamp would not see it.
    for (const Transform* t = &transform(); t; t = t->parent())
      for (const auto& c : t->gameObject()->components())
        if ((c->engineKind() & kind::Animator) && c.get() != this) alone_.assign(layers_.size(), false);
    struct Write {
      const Transform* part;
      Ctl::Property property;
      std::size_t layer;
    };
    std::vector<Write> writes;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
      const ClipParts* clip = layers_[i].clip;
      if (!clip) continue;
      for (std::size_t k = 0; k < clip->parts.size(); ++k) {
        const Transform* part = clip->parts[k].transform;
        if (!part) continue;
        if (part == &transform()) alone_[i] = false;  // the rig's own values: others' writes are not below it
        writes.push_back({part, clip->layout->tracks[k].property, i});
      }
    }
    std::sort(writes.begin(), writes.end(), [](const Write& a, const Write& b) {
      return a.part != b.part ? std::less<>()(a.part, b.part) : a.property < b.property;
    });
    for (std::size_t a = 0, b = 0; a < writes.size(); a = b) {
      for (b = a + 1;
           b < writes.size() && writes[b].part == writes[a].part && writes[b].property == writes[a].property;)
        ++b;
      const bool shared = std::any_of(writes.begin() + static_cast<std::ptrdiff_t>(a),
                                      writes.begin() + static_cast<std::ptrdiff_t>(b),
                                      [&](const Write& w) { return w.layer != writes[a].layer; });
      if (shared)
        for (std::size_t w = a; w < b; ++w)
          alone_[writes[w].layer] = false;
    }
  }
  return alone_[li];
}

void Animator::OnEnable() {
  Rebind();
}

ENGINE_EVERY_FRAME void Animator::LateUpdate() {
  Advance(Time::deltaTime() * speed);
}

}  // namespace engine
