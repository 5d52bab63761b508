#pragma once

// Layout pieces the dress-up and room editors share: the palette's look, the tab rows above it, the show/hide
// control, the alert's frame and questions, the edit bubble and the first-visit panel. Each editor's scene
// builder places them and wires them to its own controller.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "scenekit/menu_layout.h"
#include "scenekit/ui_kit.h"

class AttachEditor;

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

// The edit bubble's look: its box under the canvas, the width of its buttons and the heights of their two
// rows, and the lock button's box under the mirror button with its font size.
struct BubbleLook {
  Box box;
  float buttonWidth;
  float upperY, lowerY;
  Box lock;
  int lockFontSize;
};

// The edit bubble "o_fukidasi" under canvas with its frame "fukidasi": on the upper row the order buttons
// "1up", "1down" and "allup", on the lower row "alldown", the mirror "hanten" and the remove button "elase"
// (labelled removeLabel, calling onRemove), and the lock "kotei" under the mirror, so that its label is
// "hanten/kotei/Text". The buttons act on editor, whose fukidasi it becomes, hidden.
void MakeEditBubble(engine::Transform* canvas, const BubbleLook& look, AttachEditor* editor,
                    const char* removeLabel, std::function<void()> onRemove);

// The editor's screen: the canvas "Canvas" with the editing controls "ui_item" filling it (the editor's
// ui_item), the tab row of tabs (a press calls onTab) and the sort tabs "新着" and "番号" (onSort) at the top
// above the palette (the editor's Contentinn), and the back button "modoru" at backBox; the show/hide control
// at showHideY. Returns the controls, for the editor's own buttons, and the show/hide control.
struct EditorScreen {
  engine::Transform* controls;
  engine::GameObject* showHide;
};
EditorScreen MakeEditorScreen(AttachEditor* editor, std::initializer_list<const char*> tabs,
                              std::function<void(const std::string&)> onTab,
                              std::function<void(const std::string&)> onSort, Box backBox, float showHideY);

// The first-visit panel "StartInfo" under canvas at box: its title at titleY, the how-to text in bodyBox and
// the close button. Returns it hidden.
engine::GameObject* MakeStartInfo(engine::Transform* canvas, Box box, const std::string& title, float titleY,
                                  const std::string& body, Box bodyBox);

}  // namespace care_scenes::editor_layout
