#pragma once

// Internal to the engine's sources: finding out that a frame draws what the last frame drawn did, without
// building its commands, so that a scene left alone costs next to nothing.
//
// What a frame draws follows from two kinds of state, and each is watched in its own way:
// - State behind setters: transforms (position, rotation, scale, punch, parent, sibling order), objects
//   created, destroyed or switched on and off, components added, destroyed, enabled or disabled, material
//   floats ("_Hue", "_Sat"). Each of these setters counts a change in EngineState::drawChanges when it
//   really changes a value (NoteDrawChange); an animator that puts the same pose back every frame counts
//   nothing.
// - Public fields that game code writes directly in many places (a renderer's sprite, colour and order, a
//   label's text, an image's fill, a RectTransform's anchors, size and position, a camera's size and
//   colour, a canvas's order and scaling, the particles alive), and what follows from the clock (the caret's
//   blink): copied every frame, for the active objects only (hidden ones draw nothing, and showing them is
//   counted), into a compact record of the scene's looks, compared as a whole with the record of the last
//   frame drawn.
// Together with the screen size and the pixels' versions of run-time textures, that is everything
// RenderFrame reads; a frame without a counted change whose record equals the last drawn frame's builds
// the same commands. While changes are counted every frame (a fairy walking) no record is written. A new
// field that changes drawing belongs in the record (still_frames.cpp) or behind a setter that counts; the
// still-frame check (Engine::SetStillFrameCheck, on in the scene tests) builds every frame that is left out
// and fails on any difference, naming the object.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/render_backend.h"

namespace engine {

struct EngineState;

// A log of plain values, compared as a whole with the log of the last frame drawn when it ends.
class LookRecord {
 public:
  // Starts a frame's record.
  void Begin() { at_ = 0; }
  // Adds values of plain types without padding (numbers, pointers, enums, Vector2, Color).
  template <class... T>
  void Add(const T&... values) {
    static_assert((std::is_trivially_copyable_v<T> && ...));
    constexpr std::size_t n = (sizeof(T) + ...);
    unsigned char* out = Room(n);
    ((std::memcpy(out, &values, sizeof(T)), out += sizeof(T)), ...);
  }
  void AddText(const std::string& text) {
    Add(text.size());
    std::memcpy(Room(text.size()), text.data(), text.size());
  }
  // Ends the record: true when it equals the kept one, which it becomes either way.
  bool End() {
    const bool same = valid_ && at_ == keptSize_ && std::memcmp(now_.data(), kept_.data(), at_) == 0;
    now_.swap(kept_);
    keptSize_ = at_;
    valid_ = true;
    return same;
  }
  // The next record differs whatever it holds (a new scene, a difference the check reported).
  void Forget() { valid_ = false; }

 private:
  unsigned char* Room(std::size_t n) {
    if (at_ + n > now_.size()) now_.resize(std::max(2 * now_.size(), at_ + n + 4096));
    unsigned char* out = now_.data() + at_;
    at_ += n;
    return out;
  }
  std::vector<unsigned char> now_, kept_;
  std::size_t at_ = 0, keptSize_ = 0;
  bool valid_ = false;
};

// The engine's knowledge of the last frame drawn.
struct StillFrames {
  LookRecord looks;
  std::uint64_t changesSeen = 0;  // EngineState::drawChanges when the last frame's looks were taken
  // The still-frame check: the commands of the last frame drawn, kept with their own lines and names.
  std::vector<DrawCommand> drawn;
};

// True when nothing that draws changed since the last frame drawn; writes the frame's record of looks
// unless a counted change makes the answer plain.
bool LooksAsLastDrawn(EngineState& s);
// True when a wait sequence may wait for the end of this frame (a capture may follow: the frame is drawn).
bool EndOfFrameWaiting(const EngineState& s);
// The still-frame check of a frame left out: its commands (built again) against the last drawn ones. Empty
// when equal, else what differs, naming the object.
std::string StillFrameDifference(const std::vector<DrawCommand>& drawn, const std::vector<DrawCommand>& now);

}  // namespace engine
