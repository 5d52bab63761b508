#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/shown_name.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/math.h"
#include "platform/engine/slider.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/engine/text_mesh.h"

// Small builders shared by the scene layout files. UI rectangles are given by their centre and size in
// pixels of the parent's rectangle, measured from its bottom-left corner (the canvas is 1080 x 1920).
namespace ui_kit {

struct Box {
  float x, y, w, h;
};
// The whole reference canvas.
inline constexpr Box kFullScreen{540, 960, 1080, 1920};

// Soft colours of the game's panels and buttons.
inline constexpr engine::Color kCream{1.0f, 0.97f, 0.9f, 0.97f};
inline constexpr engine::Color kPink{1.0f, 0.72f, 0.78f, 1};
inline constexpr engine::Color kMint{0.7f, 0.9f, 0.8f, 1};
inline constexpr engine::Color kSky{0.72f, 0.85f, 1.0f, 1};
inline constexpr engine::Color kInk{0.33f, 0.25f, 0.25f, 1};
inline constexpr engine::Color kShade{0.2f, 0.15f, 0.2f, 0.45f};

// Sets the clear colour of the scene's main camera (the scene being built).
void SetBackground(engine::Scene& scene, engine::Color color);
// A screen-space canvas at the scene root.
engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);
// Puts a UI object's rectangle at box inside its parent.
void Place(engine::GameObject* object, Box box);
// A picture (sprite path may be empty for a plain colour).
engine::Image* MakeImage(engine::Transform* parent, const std::string& name, Box box, std::string_view sprite,
                         engine::Color color = engine::Color::white());
// A panel: a stretchable frame ("ui/panel", "ui/panel_blue"), or a plain soft rectangle without the art.
engine::Image* MakePanel(engine::Transform* parent, const std::string& name, Box box,
                         std::string_view frame = "ui/panel");
// A modal panel: a full-screen shade named name that takes every press aimed at what lies under it, with a
// framed panel (a stretchable frame named frameName) drawn first. The panel's parts are the shade's own
// children ("alert/message"), placed by at() in the panel's pixels; showing or hiding the shade shows or
// hides the whole panel.
struct Modal {
  engine::GameObject* object;
  engine::Transform* t;
  float ox, oy;
  Box at(Box b) const { return {b.x + ox, b.y + oy, b.w, b.h}; }
};
Modal MakeModal(engine::Transform* parent, const std::string& name, Box panel,
                std::string_view frame = "ui/panel", const std::string& frameName = "panel");
// A text label.
engine::Text* MakeText(engine::Transform* parent, const std::string& name, Box box, const std::string& text,
                       int fontSize = 48, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                       engine::Color color = kInk);
// A button with a label on a stretchable frame ("ui/button", "ui/button_blue", "_green", "_yellow").
engine::Button* MakeButton(engine::Transform* parent, const std::string& name, Box box,
                           const std::string& label, std::function<void()> onClick,
                           std::string_view frame = "ui/button", int fontSize = 46);
// The name fields' limits and a name as the labels and the speech bubble show it (model/shown_name.h).
using shown_name::kFairyNameLimit;
using shown_name::kPlayerNameLimit;
using shown_name::ShownName;
// Makes the label's font smaller, down to smallest, until its text fits its width on one line: a count or
// a balance an edited save left far beyond what the game makes stays inside its frame. Never makes it larger.
void FitToWidth(engine::Text& label, int smallest = 12);
// A single-line input field with a placeholder; its text component is the child "Text".
engine::InputField* MakeInput(engine::Transform* parent, const std::string& name, Box box,
                              const std::string& placeholder, int characterLimit = 0);
// How a slider looks: its track (a stretchable frame, or a plain colour when the frame is empty), the filled
// part up to the knob (none when its colour is clear), and the knob (a stretchable frame, or its colour).
struct SliderStyle {
  std::string_view track;
  engine::Color trackColor = engine::Color::white();
  engine::Color fill = engine::Color::clear();
  std::string_view knob;
  engine::Color knobColor = engine::Color::white();
  engine::Vector2 knobSize{64, 64};
};
// A horizontal slider of whole numbers from 0 to maxValue: the track is the object named name (with the
// slider), "Fill" and "Handle" below it. The knob slides inside the track, its centre from half its width
// in at either end, so that it never covers what stands beside the track.
engine::Slider* MakeSlider(engine::Transform* parent, const std::string& name, Box box, float maxValue,
                           const SliderStyle& style);
// A world sprite at a position under parent (in the world when parent is nullptr).
engine::SpriteRenderer* MakeSprite(engine::Transform* parent, const std::string& name,
                                   std::string_view sprite, engine::Vector3 position, int sortingOrder = 0);

}  // namespace ui_kit

namespace ui_kit {

// A button in the world: a sliced frame with a box hit shape and a label; a press and release on it runs
// onTap.
class WorldButton : public engine::Behaviour {
 public:
  std::function<void()> onTap;
  void OnPointerUp(engine::PointerEventData& e) override;
};

// Gives a world object a hit shape of size that takes presses and does nothing (a modal panel's shade).
void BlockPresses(engine::GameObject* object, engine::Vector2 size);
// A world label.
engine::TextMesh* MakeWorldText(engine::Transform* parent, const std::string& name, engine::Vector3 position,
                                const std::string& text, float size = 0.45f, int sortingOrder = 0,
                                engine::Color color = kInk);
// A world button of size (world units) at a local position under parent.
engine::GameObject* MakeWorldButton(engine::Transform* parent, const std::string& name,
                                    engine::Vector3 position, engine::Vector2 size, const std::string& label,
                                    int sortingOrder, std::function<void()> onTap,
                                    std::string_view frame = "ui/button");

}  // namespace ui_kit
