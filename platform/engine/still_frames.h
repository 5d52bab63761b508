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
//   counted), into a compact record of the scene's looks, compared with the record of the last frame drawn.
//   The components and rectangles it copies are listed once after each counted change (every way an object
//   or a component comes, goes, shows or hides counts), so a frame reads a flat list, not the tree.
// Together with the screen size and the pixels' versions of run-time textures, that is everything
// RenderFrame reads; a frame without a counted change whose record equals the last drawn frame's builds
// the same commands. While changes are counted every frame (a fairy walking) no record is written. A new
// field that changes drawing belongs in the record (still_frames.cpp) or behind a setter that counts; the
// still-frame check (Engine::SetStillFrameCheck, on in the scene tests) builds every frame that is left out
// and fails on any difference, naming the object.
// While the world moves, a screen canvas is still drawn from the commands it made last time: a change
// counted at a transform also stamps that transform and every one above it (Transform::drawnChangeAt), and
// the canvas keeps a record of its own (render.cpp). The check builds those canvases again as well.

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
class Transform;

// A log of plain values, compared with the log of the last frame drawn while it is written: one buffer,
// read while the two agree and written from the first difference on.
class LookRecord {
 public:
  // Starts a frame's record.
  void Begin() {
    at_ = 0;
    same_ = valid_;
  }
  // Adds values of plain types without padding (numbers, pointers, enums, Vector2, Color).
  template <class... T>
  void Add(const T&... values) {
    static_assert((std::is_trivially_copyable_v<T> && ...));
    constexpr std::size_t n = (sizeof(T) + ...);
    unsigned char packed[n];
    unsigned char* out = packed;
    ((std::memcpy(out, &values, sizeof(T)), out += sizeof(T)), ...);
    Put(packed, n);
  }
  void AddText(const std::string& text) {
    Add(text.size());
    Put(text.data(), text.size());
  }
  // Ends the record: true when it equals the kept one, which it becomes either way.
  bool End() {
    const bool same = same_ && at_ == size_;
    size_ = at_;
    valid_ = true;
    return same;
  }
  // The next record differs whatever it holds (a new scene, a difference the check reported).
  void Forget() { valid_ = false; }

 private:
  void Put(const void* bytes, std::size_t n) {
    if (same_ && at_ + n <= size_ && std::memcmp(log_.data() + at_, bytes, n) == 0) {
      at_ += n;
      return;
    }
    same_ = false;
    if (at_ + n > log_.size()) log_.resize(std::max(2 * log_.size(), at_ + n + 4096));
    std::memcpy(log_.data() + at_, bytes, n);
    at_ += n;
  }
  std::vector<unsigned char> log_;
  std::size_t at_ = 0, size_ = 0;  // where this frame writes; the length of the kept record
  bool same_ = false;              // this frame's record agrees with the kept one so far
  bool valid_ = false;
};

// What the record reads, in the order it reads it: a UI rectangle or a component whose public fields draw,
// for every active object from the roots down. It holds while no change is counted, for what makes an
// object or a component come or go, or show or hide, counts (still_frames.h above).
struct LookSource {
  enum class Kind : std::uint8_t {
    Rect,
    Sprite,
    TextMesh,
    Particles,
    Mesh,
    Canvas,
    ScrollView,
    Camera,
    Image,
    RawImage,
    Text,
    Selectable
  };
  const void* what;
  union {
    // A sprite renderer's run-time pixels, or nullptr: its sprite counts its changes, and what a sprite
    // shows is fixed when it is made, so only pixels made at run time are read again.
    const Texture* pixels;
    // An image's sprite as listed when it shows no run-time pixels, or nullptr: while the image shows that
    // one, there are none to read, and the list holds it (no other sprite takes its place meanwhile).
    const Sprite* plainSprite;
  };
  Kind kind;
};

// The engine's knowledge of the last frame drawn.
struct StillFrames {
  LookRecord looks;
  std::uint64_t changesSeen = 0;  // EngineState::drawChanges when the last frame's looks were taken
  std::vector<LookSource> sources;
  std::vector<SpritePtr> sourceSprites;  // held for the list (LookSource::plainSprite)
  std::uint64_t sourcesAt = 0;           // EngineState::drawChanges when sources were listed
  bool sourcesListed = false;
  // The still-frame check: the commands of the last frame drawn, kept with their own lines and names.
  std::vector<DrawCommand> drawn;
  // The next frame is drawn and its record taken from a new list (a new scene, a reported difference).
  void Forget() {
    looks.Forget();
    sourcesListed = false;
  }
};

// True when nothing that draws changed since the last frame drawn; writes the frame's record of looks
// unless a counted change makes the answer plain.
bool LooksAsLastDrawn(EngineState& s);
// What the record reads of root (an active object) and the active objects below it, in its order, and
// the sprites the list holds (LookSource::plainSprite).
void ListLookSources(std::vector<LookSource>& out, std::vector<SpritePtr>& held, const Transform& root);
// Adds the looks of the listed sources to a record.
void AddLooks(LookRecord& r, const std::vector<LookSource>& sources, const EngineState& s);
// True when a wait sequence may wait for the end of this frame (a capture may follow: the frame is drawn).
bool EndOfFrameWaiting(const EngineState& s);
// The still-frame check of a frame left out: its commands (built again) against the last drawn ones. Empty
// when equal, else what differs, naming the object.
std::string StillFrameDifference(const std::vector<DrawCommand>& drawn, const std::vector<DrawCommand>& now);

}  // namespace engine
