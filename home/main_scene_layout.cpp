// The home scene: the room, the fairy "kyara" with its driver, the gauges, the menu and the panels.
#include "home/main_character.h"
#include "home/scenes.h"
#include "home/touch_components.h"
#include "model/item_data.h"
#include "model/placed_object.h"
#include "model/set_attach.h"
#include "model/set_c.h"
#include "platform/engine/audio.h"
#include "platform/engine/collider.h"
#include "platform/engine/grid_layout_group.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "scenekit/fairy_rig.h"
#include "scenekit/panel_watch.h"
#include "scenekit/scene_names.h"
#include "scenekit/ui_kit.h"
#include "scenekit/world_layout.h"

namespace home_scenes {
namespace {

using ui_kit::Box;

// A placed accessory or room object, as Set_Attach rebuilds them: the rebuild sets its sprite, its item id
// and its lock. Worn accessories carry the tag "acce", so that an evolution or a colour keeps them as they
// are.
engine::GameObject* BuildPlacedObject(engine::Scene& scene) {
  // The accessory from the rig gets a collider as the shape a press can hit and a drag component
  // on top. Set_Attach receives this builder as its prefab in BuildMainScene.
  engine::GameObject* object = fairy_rig::BuildAccessory(scene);
  object->AddComponent<engine::PolygonCollider2D>();
  object->AddComponent<MouseDragAttach>();
  return object;
}

// One row of the loot panel: a slot with the food's picture in its child "icon".
engine::GameObject* BuildLootRow(engine::Scene& scene) {
  engine::GameObject* row = scene.CreateGameObject("items", nullptr, true);
  auto* slot = row->AddComponent<engine::Image>();
  slot->sprite = engine::Resources::LoadSprite("ui/slot");
  slot->type = engine::Image::Type::Sliced;
  slot->raycastTarget = false;
  // Boxes give centre x, centre y, width and height. Centred at 75, 75 in the 150 by 150 cell of
  // the loot grid, the 120 by 120 picture keeps a margin of 15 on each side.
  engine::Image* icon = ui_kit::MakeImage(&row->transform(), "icon", {75, 75, 120, 120}, "");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  return row;
}

// Sets what the two evolution effects share; the caller then sets duration, rate, speed and size.
// Sorting order 40 draws the particles over the speech bubble (30), its text (31) and the falling
// food (35).
engine::ParticleSystem* MakeEffect(const std::string& name, std::string_view sprite, engine::Color color) {
  engine::GameObject* object = engine::GameObject::Create(name);
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  particles->sprite = engine::Resources::LoadSprite(sprite);
  particles->startColor = color;
  particles->sortingOrder = 40;
  return particles;
}

// Builds icon, frame and fill in that order and returns the fill, the part that shows the meter.
// Frame and fill share the centre x of 560: the frame runs from 204 to 916 and the fill from 220
// to 900, which leaves a border of 16 at each end.
engine::Image* MakeGauge(engine::Transform* root, const std::string& name, std::string_view icon,
                         std::string_view fillSprite, float y, engine::Color fill) {
  ui_kit::MakeImage(root, name + "_icon", {150, y, 86, 86}, icon)->raycastTarget = false;
  engine::Image* frame = ui_kit::MakePanel(root, name + "_frame", {560, y, 712, 64}, "ui/gauge_frame");
  frame->raycastTarget = false;
  engine::Image* gauge = ui_kit::MakeImage(root, name, {560, y, 680, 36}, fillSprite, fill);
  if (gauge->sprite) gauge->color = engine::Color::white();
  // A filled image shows a fraction of its width, so the bar can shrink without its box or its
  // picture being squeezed.
  gauge->type = engine::Image::Type::Filled;
  gauge->fillMethod = engine::FillMethod::Horizontal;
  gauge->raycastTarget = false;
  return gauge;
}

// One menu button: the name of its object, the text on it and the scene it opens.
struct MenuEntry {
  const char* object;
  const char* label;
  const char* scene;
};

// The order here is the order on screen, from top to bottom.
constexpr MenuEntry kLeftMenu[] = {
    {"gohan_b", "ごはん", scene_names::kGohanScene},
    {"kisekae_b", "きせかえ", scene_names::kKisekaeScene},
    {"moyougae_b", "もようがえ", scene_names::kMoyougaeScene},
    {"tanken_b", "たんけん", scene_names::kTankenScene},
    {"hozonko_b", "ほぞんこ", scene_names::kHozonkoScene},
    {"shop_b", "ショップ", scene_names::kShopScene},
};
constexpr MenuEntry kRightMenu[] = {
    {"camera_b", "カメラ", scene_names::kCamera},        {"zukan_b", "ずかん", scene_names::kZukanScene},
    {"item_b", "どうぐ", scene_names::kItemScene},       {"tango_b", "ことば", scene_names::kTangoScene},
    {"settei_b", "せってい", scene_names::kSetteiScene},
};

}  // namespace

// Builds the world objects first, then the canvas with gauges, menu and panels, and last the
// flash. The fairy comes early because its driver is handed each object it controls as soon as
// that exists, and the button callbacks capture the driver. Object names matter as well:
// MoveCamera, for one, finds the fairy by the name "kyara". What should not show at the start is
// switched off once it is built.
void BuildMainScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {1.0f, 0.95f, 0.9f, 1});
  ui_kit::MakeSprite(nullptr, "haikei", "kabegami/haikei1", {0, 0, 0}, -300);
  engine::GameObject::Create("interiors");

  engine::GameObject::Create("startscript")->AddComponent<SequenceHost>();

  // The fairy and its driver.
  engine::GameObject* kyara = fairy_rig::Build("kyara");
  kyara->transform().SetPosition({0, -3.9f, 0});
  kyara->AddComponent<Set_c>();
  auto* attach = kyara->AddComponent<Set_Attach>();
  // The prefab wraps a function, so no object is made here; each call builds a fresh one in the
  // scene it is given.
  attach->attach_obj = engine::Prefab([](engine::Scene& s) { return BuildPlacedObject(s); });
  auto* hit = kyara->AddComponent<engine::BoxCollider2D>();
  // The collider is sized in the rig's own units, so dividing by the rig's scale yields 1.5 by 2.0
  // world units. With a scale of 0.5, for example, the size would be 3 by 4, which the scale
  // halves again.
  hit->size = {1.5f / world_layout::kRigScale, 2.0f / world_layout::kRigScale};
  // The offset is divided for the same reason. It lifts the box 0.4 world units above the fairy's
  // origin at y -3.9, so the box is centred at -3.5 and reaches from -4.5 to -2.5.
  hit->offset = {0, 0.4f / world_layout::kRigScale};
  auto* sparkle = kyara->AddComponent<engine::AudioSource>();
  sparkle->clip = engine::Resources::LoadAudioClip("sounds/evolve");
  // This effect is a component of the fairy itself and so moves with it. A burst of 24 plus 10 a
  // second for one second makes about 34 particles.
  engine::ParticleSystem* kyaraEffect = kyara->AddComponent<engine::ParticleSystem>();
  kyaraEffect->sprite = engine::Resources::LoadSprite("particles/kirakira");
  kyaraEffect->burstCount = 24;
  kyaraEffect->emissionRate = 10;
  kyaraEffect->duration = 1.0f;
  kyaraEffect->startSpeed = 1.6f;
  kyaraEffect->startSize = 0.35f;
  kyaraEffect->sortingOrder = 40;
  auto* driver = kyara->AddComponent<MainCharacter>();
  driver->executionOrder = 10;  // after the fairy display has set the decay rate
  driver->Kyara = kyara;

  // A steady stream with no burst set here: 40 a second for 3 seconds makes about 120 particles.
  // Each lives 1.2 seconds, so the last ones fade about 4.2 seconds after the start.
  engine::ParticleSystem* build = MakeEffect("sinkapar", "particles/hikari", {1, 1, 0.85f, 1});
  build->duration = 3.0f;
  build->emissionRate = 40;
  build->startSpeed = 0.8f;
  build->startSize = 0.3f;
  build->startLifetime = 1.2f;
  // The opposite of the stream above: with an emission rate of 0, all 60 particles come from the
  // burst, fly out fast and are pulled down by gravity.
  engine::ParticleSystem* change = MakeEffect("sinkapar2", "particles/hosi", {1, 0.95f, 0.8f, 1});
  change->duration = 0.4f;
  change->burstCount = 60;
  change->emissionRate = 0;
  change->startSpeed = 3.0f;
  change->startSize = 0.35f;
  change->gravity = 1.5f;
  change->gameObject()->AddComponent<engine::AudioSource>()->clip =
      engine::Resources::LoadAudioClip("sounds/evolve");

  // The speech bubble and its label.
  engine::SpriteRenderer* bubble = ui_kit::MakeSprite(nullptr, "Fukidasi", "ui/fukidasi", {0, -2, 0}, 30);
  // Slicing keeps the corners in shape when the bubble's size is changed to suit a line.
  bubble->drawMode = engine::SpriteDrawMode::Sliced;
  bubble->size = {1.3f, 0.95f};
  // The tail hangs from the bubble's lower edge toward the fairy (placed by the speech).
  ui_kit::MakeSprite(&bubble->transform(), "tail", "ui/fukidasi_tail", {0, -0.45f, 0}, 30);
  // The label has no parent, so hiding the bubble does not hide it; that is why its text component
  // is switched off separately below. Order 31 draws it just over the bubble and the tail, which
  // are both at 30.
  engine::TextMesh* line = ui_kit::MakeWorldText(nullptr, "fukidasi_text", {0, -1.9f, 0}, "", 0.2f, 31);
  line->enabled = false;
  bubble->gameObject()->SetActive(false);
  driver->Fukidasi = bubble->gameObject();
  driver->fukidasi_text = line->gameObject();

  // Food, shop items and the liquid bottle fall and pour in the world.
  engine::Canvas* itemCanvas = ui_kit::MakeCanvas("item_canvas", 35);
  // In world space the canvas measures 10 by 10 world units instead of screen pixels, so the food
  // can share coordinates with the fairy.
  itemCanvas->renderMode = engine::RenderMode::WorldSpace;
  itemCanvas->gameObject()->rectTransform()->SetSize({10, 10});
  engine::Image* food = ui_kit::MakeImage(&itemCanvas->transform(), "gohan", {5, 5, 1.1f, 1.1f}, "");
  // Filling by height lets the picture be shown in part from one edge, with its box unchanged.
  food->type = engine::Image::Type::Filled;
  food->fillMethod = engine::FillMethod::Vertical;
  food->preserveAspect = true;
  food->raycastTarget = false;
  // This world position replaces the one from the box above, whose 5, 5 was merely the middle of
  // the canvas; the box still gives the size of 1.1 by 1.1.
  food->transform().SetPosition({0.5f, 1.5f, 0});
  food->gameObject()->AddComponent<engine::AudioSource>()->clip =
      engine::Resources::LoadAudioClip("sounds/pour");
  food->gameObject()->SetActive(false);
  driver->Gohan_o = food->gameObject();

  engine::Canvas* canvas = ui_kit::MakeCanvas("Canvas", 0);
  engine::Transform* root = &canvas->transform();

  // Name and gauges.
  engine::Image* plate = ui_kit::MakePanel(root, "name_plate", {540, 1835, 620, 100});
  plate->raycastTarget = false;
  ui_kit::MakeText(&plate->transform(), "なまえふぇありー", {310, 50, 580, 90}, "", 50);
  MakeGauge(root, "onaka", "icons/onaka", "ui/gauge_onaka", 1715, {1.0f, 0.72f, 0.45f, 1});
  MakeGauge(root, "gokigen", "icons/gokigen", "ui/gauge_gokigen", 1615, {1.0f, 0.6f, 0.72f, 1});

  // The menu, down both sides of the room; the speech bubble keeps between the two columns.
  constexpr float kMenuX = 120, kMenuWidth = 214;
  // Half the free width between the columns, in world units. A column is centred at 120 and 214
  // wide, so its inner edge is at 227, and 540 - 227 leaves 313 pixels on either side of the
  // middle.
  driver->fukidasi_room = (540 - (kMenuX + kMenuWidth / 2)) * world_layout::kWorldPerPixel;
  float y = 1440;
  for (const MenuEntry& entry : kLeftMenu) {
    // The callback captures its own copy of the scene name and of the driver pointer, because it
    // runs long after this loop has ended.
    const std::string scene = entry.scene;
    ui_kit::MakeButton(
        root, entry.object, {kMenuX, y, kMenuWidth, 116}, entry.label,
        [driver, scene] { driver->MoveScene(scene); }, "ui/button", 36);
    // Buttons are 116 high, so a step of 136 leaves a gap of 20. The six on the left are centred
    // at y 1440 down to 760.
    y -= 136;
  }
  // Back to the top, so that the first buttons of both columns stand level.
  y = 1440;
  for (const MenuEntry& entry : kRightMenu) {
    const std::string scene = entry.scene;
    // Mirrors the left column: 1080 - 120 puts the centre at 960, and the buttons reach from 853
    // to 1067. The free room worked out above counts on this symmetry.
    ui_kit::MakeButton(
        root, entry.object, {1080 - kMenuX, y, kMenuWidth, 116}, entry.label,
        [driver, scene] { driver->MoveScene(scene); }, "ui/button_blue", 36);
    y -= 136;
  }

  // Away panel with the countdown.
  engine::Image* away = ui_kit::MakePanel(root, "tankentyu", {540, 1200, 640, 200}, "ui/panel_blue");
  away->raycastTarget = false;
  ui_kit::MakeText(&away->transform(), "midasi", {320, 140, 600, 70}, "たんけんにいってるよ", 44);
  ui_kit::MakeText(&away->transform(), "tankentime", {320, 60, 600, 70}, "", 44);
  away->gameObject()->SetActive(false);
  driver->Tankentyu = away->gameObject();

  // The panels lie over a shade that takes every press aimed at the room, the fairy and the menu behind
  // them; each keeps covering them for a moment after it closes, so that a quick second tap on its button
  // does not reach what it covered.
  // Loot panel.
  const ui_kit::Modal loot = ui_kit::MakeModal(root, "tanken_a", {540, 1000, 900, 1000});
  ui_kit::MakeText(loot.t, "midasi", loot.at({450, 910, 820, 90}), "たんけんから かえってきたよ！", 50);
  ui_kit::MakeText(loot.t, "motteki", loot.at({450, 820, 820, 70}), "もってきたもの", 40);
  engine::GameObject* content = engine::GameObject::CreateUI("Contentinn", loot.t);
  ui_kit::Place(content, loot.at({450, 480, 800, 600}));
  // Four cells fit across the 800 wide area: 14 + 4 * 150 + 3 * 12 = 650, while a fifth would need
  // 812. Changing the cell size also means changing the icon box in BuildLootRow.
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {150, 150};
  grid->spacing = {12, 12};
  grid->paddingLeft = 14;
  grid->paddingTop = 10;
  ui_kit::MakeImage(loot.t, "coin_icon", loot.at({300, 150, 90, 90}), "icons/coin")->raycastTarget = false;
  ui_kit::MakeText(loot.t, "coin_v", loot.at({470, 150, 240, 90}), "0", 56, engine::TextAnchor::MiddleLeft);
  ui_kit::MakeButton(loot.t, "tojiru", loot.at({450, 60, 320, 100}), "とじる",
                     [panel = loot.object, content] {
                       // The rows are removed on closing, so that the next loot starts with an
                       // empty grid instead of being added to the old one. The heading and the
                       // coins are not children of the grid and stay.
                       for (engine::Transform* row : content->transform().children())
                         engine::Destroy(row->gameObject());
                       panel->SetActive(false);
                     });
  loot.object->AddComponent<engine::AudioSource>()->clip = engine::Resources::LoadAudioClip("sounds/loot");
  loot.object->SetActive(false);
  driver->Tanken_a = loot.object;
  driver->tanken_row = engine::Prefab([](engine::Scene& s) { return BuildLootRow(s); });

  // Stone reward.
  const ui_kit::Modal reward = ui_kit::MakeModal(root, "RewardGet", {540, 1000, 860, 700});
  ui_kit::MakeText(reward.t, "midasi", reward.at({430, 600, 780, 90}), "せいしょうせきを もらったよ！", 50);
  ui_kit::MakeImage(reward.t, "stone", reward.at({430, 420, 200, 200}), "icons/seisyouseki")->raycastTarget =
      false;
  ui_kit::MakeText(reward.t, "あしたもきてね", reward.at({430, 240, 780, 120}), "あしたもきてね！", 42);
  ui_kit::MakeButton(reward.t, "tojiru", reward.at({430, 80, 320, 100}), "とじる",
                     [panel = reward.object, driver] {
                       // The panel is hidden first and the driver told afterwards, so the driver's
                       // follow-up runs with the reward already off the screen.
                       panel->SetActive(false);
                       driver->Hide_Getseisyouseki();
                     });
  reward.object->SetActive(false);
  driver->RewardGet = reward.object;

  // Naming window.
  const ui_kit::Modal naming = ui_kit::MakeModal(root, "Fname_o", {540, 1050, 900, 620});
  ui_kit::MakeText(naming.t, "midasi", naming.at({450, 520, 820, 140}),
                   "たまごがかえったよ！\nなまえをつけてね", 48);
  engine::InputField* nameInput =
      ui_kit::MakeInput(naming.t, "フェアリーのなまえ", naming.at({450, 320, 720, 120}), "フェアリーのなまえ",
                        ui_kit::kFairyNameLimit);
  nameInput->textComponent->gameObject()->name = "フェアリーのなまえ_Text";
  // This window has no close button, and unlike the other panels' callbacks this one does not hide
  // it: what happens to the window after a press is left to Set_Fname.
  ui_kit::MakeButton(
      naming.t, "kettei", naming.at({450, 120, 340, 110}), "けってい", [driver] { driver->Set_Fname(); },
      "ui/button_green");
  naming.object->SetActive(false);
  driver->Fname_o = naming.object;

  // First-time information; also where the scene tells of a fairy record it cannot read.
  const ui_kit::Modal info = ui_kit::MakeModal(root, "StartInfo", {540, 980, 960, 1300}, "ui/panel_blue");
  ui_kit::MakeText(info.t, "midasi", info.at({480, 1180, 880, 100}), "フェアリーのそだてかた", 54);
  ui_kit::MakeText(
      info.t, "setumei", info.at({480, 660, 860, 900}),
      "・おなかとごきげんは、時間がたつと少しずつへっていきます。ゲームをとじているあいだもへります。\n\n"
      "・「ごはん」でごはんをあげると、おなかとごきげんが回復します。\n\n"
      "・フェアリーをタップしたり、なでたりすると、ごきげんになります。\n\n"
      "・たいせつに育てると、フェアリーは2回進化します。\n\n"
      "・「たんけん」に出かけると、ごはんやコインを持って帰ってきます。",
      40, engine::TextAnchor::UpperLeft);
  ui_kit::MakeButton(
      info.t, "tojiru", info.at({480, 90, 320, 100}), "とじる",
      [panel = info.object] { panel->SetActive(false); }, "ui/button_blue");
  info.object->SetActive(false);
  driver->StartInfo = info.object;

  // The away panel is left out: it has no button and lets presses through.
  for (engine::GameObject* panel : {loot.object, reward.object, naming.object, info.object})
    PanelWatch::On(panel);

  // The hatching flash covers everything and takes no touches.
  engine::Canvas* flashCanvas = ui_kit::MakeCanvas("flash_canvas", 100);
  // Starts fully transparent, on a canvas whose order of 100 puts it above the main canvas (0) and
  // the food (35).
  engine::Image* flash =
      ui_kit::MakeImage(&flashCanvas->transform(), "flash", ui_kit::kFullScreen, "", engine::Color::clear());
  // Needed even while the flash is invisible: a transparent image that accepted presses would
  // still block the whole screen.
  flash->raycastTarget = false;
  engine::RectTransform* fr = flash->rectTransform();
  // Anchors at opposite corners with no extra size or offset stretch the image to the canvas,
  // whatever the screen's proportions.
  fr->anchorMin = {0, 0};
  fr->anchorMax = {1, 1};
  fr->sizeDelta = {0, 0};
  fr->anchoredPosition = {0, 0};

  engine::GameObject::Create("TouchManager")->AddComponent<TouchManager>();
}

}  // namespace home_scenes
