#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorPlan;

// An animator controller read from "anim/<name>.json": parameters, layers of states with transitions,
// and clips of keyed tracks.
struct AnimatorController {
  struct Parameter {
    std::string name;
    bool isTrigger = false;
  };
  struct Condition {
    std::string param;
    std::optional<bool> is;  // none: a trigger test
  };
  struct Transition {
    std::string from;  // a state name or "any"
    std::string to;    // a state name or "@previous"
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
    // The first state named from and to (Layer::FindState), worked out by Parse: -1 for "any",
    // "@previous" or a name no state has.
    int fromState = -1, toState = -1;
  };
  struct State {
    std::string name;
    std::string clip;  // empty: no clip
    float speed = 1;
    // Worked out by Parse: the clip's position among clips (-1: none) and the first state of this name.
    int clipIndex = -1;
    int firstOfName = 0;
  };
  struct Layer {
    std::string name;
    std::string defaultState;
    std::vector<State> states;
    std::vector<Transition> transitions;
    // Index of the state with this name, or -1.
    int FindState(std::string_view name) const;
  };
  // A key: time in seconds, a number or a text (sprite path) value.
  struct Key {
    float time = 0;
    float number = 0;
    std::string text;
    bool isText = false;
  };
  enum class Property {
    PositionX,
    PositionY,
    RotationZ,
    ScaleX,
    ScaleY,
    ColorA,
    Sprite,
    SortingOrder,
    Active
  };
  struct Track {
    std::string path;
    Property property = Property::PositionX;
    std::vector<Key> keys;
  };
  struct Clip {
    float length = 1;
    bool loop = true;
    std::vector<Track> tracks;
  };

  std::string name;
  std::vector<Parameter> parameters;
  std::vector<Layer> layers;
  std::map<std::string, Clip, std::less<>> clips;

  // Reads controller JSON; throws std::runtime_error naming the first fault.
  static std::shared_ptr<AnimatorController> Parse(std::string_view json, std::string name = {});
  // The parameter with this name, or nullptr.
  const Parameter* FindParameter(std::string_view name) const;

  // The controller laid out for playing (animator.cpp): made by the first animator that takes it and
  // shared by every animator that plays it, so that a rig only finds its own parts. Change a controller
  // before any animator takes it, never after.
  mutable std::shared_ptr<const AnimatorPlan> plan;
};

}  // namespace engine
