#pragma once

// Layout pieces the dress-up and room editors share: the palette's look, the tab rows above it, the show/hide
// control, the alert's frame and questions, the edit bubble and the first-visit panel. Each editor's scene
// builder places them and wires them to its own controller.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "scenekit/menu_layout.h"
#include "scenekit/ui_kit.h"

namespace engine {
class Button;
class Scene;
class Transform;
}  // namespace engine

namespace care_scenes::editor_layout {

using ui_kit::Box;

// The palette: six columns of small slots, each with the item's picture and its count (a menu list's
// row, smaller), dimmed so that a first press selects; the grid content is "Content".
inline constexpr engine::Vector2 kPaletteCell{150, 170};
inline constexpr menu_layout::GridStyle kPaletteGrid{.well = "palette_w",
                                                     .wellMargin = 20,
                                                     .content = "Content",
                                                     .cell = kPaletteCell,
                                                     .spacing = {12, 12},
                                                     .columns = 6,
                                                     .padding = 10};
inline constexpr menu_layout::RowStyle kPaletteRow{.cell = kPaletteCell,
                                                   .iconY = 100,
                                                   .iconSide = 110,
                                                   .valueY = 28,
                                                   .valueHeight = 44,
                                                   .valueInset = 10,
                                                   .fontSize = 32};

// Hides object and hands it back.
engine::GameObject* Hidden(engine::GameObject* object);

// A row of tab buttons filling box, named and labelled by labels; a press calls onTab with the label.
void MakeTabRow(engine::Transform* parent, Box box, std::initializer_list<const char*> labels,
                std::function<void(const std::string&)> onTab);

// The show/hide control "hyouji" on its own canvas "Canvas1", at height y, so that it stays when the
// controls are hidden.
engine::Button* MakeShowHide(float y, std::function<void()> onPress);

// The alert "alert" under canvas: the shade, its panel "waku" and the hidden "okonly" text with its OK
// button. Returns the alert, still shown; close hides it.
struct AlertFrame {
  engine::GameObject* object;
  std::function<void()> close;
};
AlertFrame MakeAlertFrame(engine::Transform* canvas);

// One question of the alert: its text on the panel and a yes and a no button. Returns it hidden.
engine::GameObject* MakeQuestion(engine::GameObject* alert, const std::string& name, const std::string& text,
                                 const char* yes, std::function<void()> onYes, std::function<void()> onNo);

// Shows alert with only the child shown among children.
void ShowAlertChild(engine::GameObject* alert, std::initializer_list<const char*> children,
                    std::string_view shown);

// The edit bubble "o_fukidasi" under canvas at box, with its frame "fukidasi" filling it. Returns it shown.
engine::GameObject* MakeBubbleFrame(engine::Transform* canvas, Box box);
void MakeBubbleButton(engine::GameObject* bubble, const char* name, Box box, const char* label,
                      std::function<void()> onPress);

// A button of the edit bubble acting on the editor's selected object.
template <class Editor>
struct BubbleButton {
  const char* name;
  const char* label;
  void (Editor::*action)();
  float x, y;
};

// The edit bubble with its buttons, each buttonWidth wide, calling their actions on editor.
template <class Editor, std::size_t N>
engine::GameObject* MakeBubble(engine::Transform* canvas, Box box, float buttonWidth, Editor* editor,
                               const BubbleButton<Editor> (&buttons)[N]) {
  engine::GameObject* bubble = MakeBubbleFrame(canvas, box);
  for (const BubbleButton<Editor>& b : buttons) {
    auto action = b.action;
    MakeBubbleButton(bubble, b.name, {b.x, b.y, buttonWidth, 100}, b.label,
                     [editor, action] { (editor->*action)(); });
  }
  return bubble;
}

// The first-visit panel "StartInfo" under canvas at box: its title at titleY, the how-to text in bodyBox and
// the close button. Returns it hidden.
engine::GameObject* MakeStartInfo(engine::Transform* canvas, Box box, const std::string& title, float titleY,
                                  const std::string& body, Box bodyBox);

}  // namespace care_scenes::editor_layout
