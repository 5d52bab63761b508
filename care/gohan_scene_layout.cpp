// The feeding menu: the chosen food's details at the top, the element tabs, the list of owned foods, and
// the bottom bar.
#include "care/gohan_sentaku.h"
#include "care/gohan_start.h"
#include "care/scenes.h"
#include "platform/engine/audio.h"
#include "scenekit/menu_layout.h"
#include "scenekit/page_scroll_rect.h"
#include "scenekit/ui_kit.h"

namespace care_scenes {

// The controller is created before the widgets because the tab and bottom bar callbacks capture
// its pointer, which must stay valid as long as they can be pressed.
void BuildGohanScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {1.0f, 0.95f, 0.88f, 1});
  ui_kit::MakeSprite(nullptr, "haikei", "kabegami/haikei1", {0, 0, 0}, -300)->color = {1, 1, 1, 0.45f};

  engine::GameObject* script = engine::GameObject::Create("startscript");
  script->AddComponent<engine::AudioSource>();
  auto* start = script->AddComponent<GohanStart>();
  start->gohan_items = menu_layout::RowTemplate<GohanSentaku>();

  engine::Canvas* canvas = ui_kit::MakeCanvas("Canvas");
  engine::Transform* root = &canvas->transform();
  ui_kit::MakeText(root, "midasi", {540, 1850, 1000, 100}, "ごはんを 2回タップして あげよう", 54);

  // The chosen food: its name, its description and what it raises.
  engine::Image* nameWindow = ui_kit::MakePanel(root, "name_window", {540, 1735, 1000, 120}, "ui/panel_blue");
  // The text starts empty. GohanSentaku finds this object and "setumei" by name and fills them
  // when a food is chosen, so renaming either one here breaks that lookup.
  ui_kit::MakeText(&nameWindow->transform(), "itemtitle", {500, 60, 940, 100}, "", 56);
  engine::Image* details = ui_kit::MakePanel(root, "setumei_w", {540, 1465, 1000, 390});
  ui_kit::MakeText(&details->transform(), "setumei", {500, 270, 920, 150}, "", 42,
                   engine::TextAnchor::UpperLeft);
  engine::GameObject* gains = engine::GameObject::CreateUI("gohanjousyou", &details->transform());
  // The block covers y 15 to 155 of the panel, below the description, whose lower edge is at 195.
  ui_kit::Place(gains, {500, 85, 920, 140});
  static constexpr const char* kGainTexts[] = {"fire", "sky", "forest", "water", "dark", "light"};
  // Colours are matched to kGainTexts by index, so both arrays need the same order and the six
  // entries the loop below reads.
  static constexpr engine::Color kGainColours[] = {{0.85f, 0.35f, 0.3f, 1}, {0.3f, 0.55f, 0.85f, 1},
                                                   {0.3f, 0.6f, 0.35f, 1},  {0.25f, 0.5f, 0.75f, 1},
                                                   {0.45f, 0.3f, 0.6f, 1},  {0.75f, 0.6f, 0.15f, 1}};
  for (int i = 0; i < 6; ++i) {
    // The remainder picks the column and the half picks the row: x is 155, 460 or 765, so i = 4
    // lands at 460, 38. Texts 290 wide leave 15 between columns.
    const float x = 155 + 305 * static_cast<float>(i % 3);
    const float y = i < 3 ? 112 : 38;
    ui_kit::MakeText(&gains->transform(), kGainTexts[i], {x, y, 290, 70}, "", 44,
                     engine::TextAnchor::MiddleCenter, kGainColours[i]);
  }
  menu_layout::MakeTabs(root, {540, 1175, 1000, 96}, GohanStart::kTabs,
                        [start](const std::string& label) { start->Display_Category(label); });
  // This is a lookup by name, so it has to follow MakeTabs.
  start->all_b = engine::GameObject::Find("すべて");

  // The view type matters: GohanSentaku's tap rule reads the drag state of ItemPageScrollRect2, so
  // another scroll view here would leave that rule watching the wrong one.
  engine::GameObject* content = menu_layout::MakeList<ItemPageScrollRect2>(root, {540, 650, 1000, 900});
  start->Contentinn = content;

  menu_layout::MakeBottomBar(
      root, [start] { start->UpScroll(); }, [start] { start->DownScroll(); });
}

}  // namespace care_scenes
