#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animator_controller.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/sprite.h"

namespace engine {

class Scene;

struct AnimatorStateInfo {
  std::string name;
  // Time in the state / clip length: 1.0 per loop, growing past 1.
  float normalizedTime = 0;
  float length = 0;
  // True when the state has this name.
  bool IsName(std::string_view n) const { return name == n; }
};

// Plays an animator controller on its object's tree: parameters drive transitions between states, and
// the current states' clips set sprites, sorting orders, positions, angles, scales, alpha and active
// switches of the object and its children by path. Advanced every frame after waits and delayed calls.
// Switching the object off and on starts every layer over at its default state, keeping parameters.
class Animator : public Behaviour {
 public:
  Animator() { kind_ |= kind::Animator; }
  float speed = 1;

  // Uses a controller: states start at their defaults; parameters already set keep their values.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Loads and uses "anim/<name>.json"; logs and keeps the old controller on failure.
  void LoadController(std::string_view name);
  // The controller in use, or nullptr.
  const AnimatorController* controller() const { return controller_.get(); }

  // Sets a bool parameter (with a controller, an unknown name is logged once and ignored).
  void SetBool(std::string_view name, bool value);
  // A bool parameter's value (false when unknown).
  bool GetBool(std::string_view name) const;
  // Sets a trigger; it stays set until a transition consumes it.
  void SetTrigger(std::string_view name);
  // Clears a trigger.
  void ResetTrigger(std::string_view name);
  // The current state of a layer.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // Jumps a layer to a state at a normalised time (an unknown state is logged and ignored).
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  // Starts every layer over at its default state, keeping the parameters (the engine calls it when the
  // object is switched on again).
  void Rebind();
  // Moves the animation forward by dt seconds now (the engine calls it every frame).
  void Advance(float dt);

  void OnEnable() override;
  void LateUpdate() override;

 private:
  // What this rig found of one clip: the parts its tracks move, their renderers and the sprites its keys
  // show.
  struct ClipParts;
  // The controller as this rig plays it: the shared plan, and the parts of each clip a layer played.
  struct Bound;
  struct LayerState {
    int current = -1;
    int previous = -1;
    float time = 0;
    // parameterChanges_ when no transition out of this state could be taken, whatever the time: until a
    // parameter or the state changes, none can (0: look again).
    std::uint64_t quietAt = 0;
    // The current state's speed, clip (nullptr: none), name and length, kept here so that a quiet layer
    // and the game's questions about the state read nothing else.
    float speed = 1;
    ClipParts* clip = nullptr;
    const std::string* name = nullptr;
    float length = 0;
    // Its last pass changed nothing, its clip sets the same at every time, and no other layer writes what it
    // writes: until something other than this animator writes below the rig, or the tree changes, a pass
    // would change nothing again.
    bool resting = false;
  };
  // Sets a layer's state: its speed and clip come with it.
  void Enter(LayerState& st, std::size_t layer, int state);
  // The index of the controller's parameter of this name, or -1.
  int ParameterIndex(std::string_view name) const;
  // The last names ParameterIndex was asked for, with their answers for this controller: game code asks
  // for the same few every frame, and these sit with the animator instead of in the controller's tables.
  static constexpr int kNoName = -2;
  struct RecentName {
    std::string name;
    int index = kNoName;
  };
  mutable std::array<RecentName, 4> recent_{};
  mutable std::uint8_t nextRecent_ = 0;
  void Apply();
  // Writes a layer's clip at time st.time.
  void ApplyLayer(const LayerState& st, Scene& scene);
  // True when layer li may rest: it writes nothing another layer writes, nor the rig's root, and no other
  // animator plays this object or one above it (whose writes below would not count as foreign here).
  bool WritesAlone(std::size_t li);
  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<Bound> bound_;
  // The controller's parameters by index, and the names it does not have (set before it, or kept from an
  // earlier controller, so that they come back with one that has them).
  std::vector<std::uint8_t> values_;
  std::map<std::string, bool, std::less<>> others_;
  std::uint64_t parameterChanges_ = 1;  // counts every write to a value
  std::vector<LayerState> layers_;
  std::vector<std::string> warned_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
  // Layers at rest (LayerState::resting) stay so while the rig's foreignChangeBelowAt and the scene's tree
  // stand where they stood when the last pass began. Any write by game code or another component to a part
  // it moves is counted below the rig, so the next pass puts the clip's value back.
  std::uint64_t restBelow_ = 0;
  std::uint64_t restTree_ = 0;
  bool restKnown_ = false;
  // Which layers write alone (WritesAlone), as worked out for these clips in this tree.
  std::vector<const ClipParts*> aloneClips_;
  std::vector<bool> alone_;
  std::uint64_t aloneTree_ = 0;
};

}  // namespace engine
