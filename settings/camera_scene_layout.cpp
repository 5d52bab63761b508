// The camera scene: the fairy in front of its room's wallpaper (or the live camera), the shutter, the
// preview panel around the photo and the first-visit information. The camera is closer than elsewhere
// (half-height 2.5), so the fairy fills the photo and the preview quad is large.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "game_links.h"
#include "model/item_data.h"
#include "model/save_data.h"
#include "model/set_attach.h"
#include "model/set_c.h"
#include "platform/engine/audio.h"
#include "platform/engine/camera.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "scenekit/fairy_rig.h"
#include "scenekit/ui_kit.h"
#include "settings/camera_start.h"
#include "settings/scenes.h"

namespace settings_scenes {
namespace {

constexpr float kViewHalfHeight = 2.5f;

// A world label whose size stays em × scale however its font size is set.
engine::TextMesh* Label(engine::Transform* parent, const std::string& name, engine::Vector3 position,
                        const std::string& text, float em, int sortingOrder,
                        engine::Color color = ui_kit::kInk) {
  engine::TextMesh* label = ui_kit::MakeWorldText(parent, name, position, text, em, sortingOrder, color);
  label->gameObject()->AddComponent<FontScalable>()->fontScale = em / 0.2f;
  return label;
}

// The frames' art is drawn for the home scene's wider view: built at twice the size and half the scale,
// their borders keep the width they have there.
constexpr float kFrameScale = 0.5f;

// A sliced frame of size (world units).
engine::SpriteRenderer* Frame(engine::Transform* parent, const std::string& name, std::string_view sprite,
                              engine::Vector3 position, engine::Vector2 size, int sortingOrder) {
  engine::SpriteRenderer* frame = ui_kit::MakeSprite(parent, name, sprite, position, sortingOrder);
  frame->drawMode = engine::SpriteDrawMode::Sliced;
  frame->size = size / kFrameScale;
  frame->transform().SetLocalScale({kFrameScale, kFrameScale, 1});
  return frame;
}

// A world button of size with a label; its press goes to the tap target (or onTap).
template <class Target = void>
engine::GameObject* Button(engine::Transform* parent, const std::string& name, engine::Vector3 position,
                           engine::Vector2 size, const std::string& text, int sortingOrder,
                           std::string_view frame = "ui/button", std::function<void()> onTap = nullptr) {
  engine::GameObject* button = ui_kit::MakeWorldButton(parent, name, position, size / kFrameScale, "",
                                                       sortingOrder, std::move(onTap), frame);
  button->transform().SetLocalScale({kFrameScale, kFrameScale, 1});
  if constexpr (!std::is_void_v<Target>) button->AddComponent<Target>();
  Label(&button->transform(), "Text", {0, 0, 0}, text, 0.12f / kFrameScale, sortingOrder + 1);
  return button;
}

// A dimmed screen behind a panel that takes every press.
engine::GameObject* Shade(engine::Transform* parent, int sortingOrder) {
  engine::SpriteRenderer* shade = ui_kit::MakeSprite(parent, "shade", "ui/flash", {0, 0, 0}, sortingOrder);
  shade->drawMode = engine::SpriteDrawMode::Sliced;
  shade->size = {3.2f, 5.2f};
  shade->color = {0.2f, 0.15f, 0.2f, 0.5f};
  ui_kit::BlockPresses(shade->gameObject(), shade->size);
  return shade->gameObject();
}

}  // namespace

void BuildCameraScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {1.0f, 0.95f, 0.9f, 1});
  if (engine::Camera* camera = engine::Camera::main()) camera->orthographicSize = kViewHalfHeight;

  // The fairy's own room wallpaper behind it, and the live camera over that where there is one.
  std::string wallpaper = "kabegami/" + SaveData::GetString("kabegami0", "haikei1");
  if (!engine::Resources::LoadSprite(wallpaper)) wallpaper = "kabegami/haikei1";
  engine::SpriteRenderer* haikei = ui_kit::MakeSprite(nullptr, "haikei", wallpaper, {0, 0, 0}, -300);
  haikei->transform().SetLocalScale({0.5f, 0.5f, 1});
  engine::GameObject* live = engine::CreateQuad();
  live->name = "camera_haikei";
  live->GetComponent<engine::MeshRenderer>()->sortingOrder = -250;
  live->AddComponent<BackgroundCamera>();

  engine::GameObject* script = engine::GameObject::Create("scriptstart");
  script->AddComponent<engine::AudioSource>()->clip = engine::Resources::LoadAudioClip("sounds/shutter");
  CameraStart* start = script->AddComponent<CameraStart>();
  start->share_text =
      "うちのフェアリーと撮ったよ！\nあなただけのフェアリーを育てよう！「BloomHollow」#"
      "フェアリー育成BloomHollow ";

  engine::GameObject* kyara = fairy_rig::Build("kyara");
  kyara->transform().SetPosition({0, 0.3f, 0});
  start->stand_offset = 3.0f;  // the fairy stands 3 units higher than in the home scene
  kyara->AddComponent<Set_c>();
  kyara->AddComponent<Set_Attach>()->attach_obj = engine::Prefab(fairy_rig::BuildAccessory);
  start->Kyara = kyara;

  // What the photo shows besides the fairy: the caption and the back button.
  Label(nullptr, "midasi", {0.25f, 2.22f, 0}, "はい、チーズ！", 0.16f, 10);
  Button(nullptr, "modoru", {-1.0f, 2.22f, 0}, {0.62f, 0.3f}, "もどる", 10, "ui/button",
         [start] { start->MoveMainScene(); });

  start->screenShotButton = Button<CameraShot>(nullptr, "screenShotButton", {0, -2.08f, 0}, {1.0f, 0.46f},
                                               "パシャ！", 10, "ui/button_blue");

  // A line for the player above the shutter (a share that could not open the photo's folder).
  engine::SpriteRenderer* notice = Frame(nullptr, "notice", "ui/panel", {0, -1.5f, 0}, {2.3f, 0.36f}, 20);
  Label(&notice->transform(), "Text", {0, 0, 0}, "", 0.1f / kFrameScale, 21);
  notice->gameObject()->SetActive(false);
  start->notice = notice->gameObject();

  // The preview: the photo's quad sits between the shade and the buttons, in a white frame.
  engine::GameObject* share = engine::GameObject::Create("Share");
  share->transform().SetPosition({0, 0, -1});  // in front of the shutter and the fairy for presses
  Shade(&share->transform(), -20);
  Frame(&share->transform(), "waku", "ui/flash", {0, 0, 0}, {1.12f, 1.12f * 1920 / 1080}, -10);
  Label(&share->transform(), "midasi", {0, 1.62f, 0}, "しゃしんを とったよ！", 0.17f, 10,
        engine::Color::white());
  start->hozon_text =
      Label(&share->transform(), "hozon_text", {0, 1.3f, 0}, "", 0.085f, 10, engine::Color::white());
  Button<CameraShare>(&share->transform(), "share_b", {-0.55f, -1.6f, 0}, {0.95f, 0.4f}, "シェア", 10,
                      "ui/button_green");
  Button<CameraRev>(&share->transform(), "rev_b", {0.55f, -1.6f, 0}, {0.95f, 0.4f}, "もどる", 10);
  share->SetActive(false);
  start->Share = share;

  // The first visit's information.
  engine::GameObject* info = engine::GameObject::Create("StartInfo");
  info->transform().SetPosition({0, 0, -1});
  Shade(&info->transform(), 40);
  Frame(&info->transform(), "waku", "ui/panel_blue", {0, 0.1f, 0}, {2.5f, 3.3f}, 41);
  Label(&info->transform(), "midasi", {0, 1.42f, 0}, "カメラのつかいかた", 0.15f, 42);
  Label(&info->transform(), "setumei", {0, 0.25f, 0},
        "「パシャ！」をおすと\nフェアリーのしゃしんがとれるよ。\n\nしゃしんはパソコンの\nピクチャフォルダの\n"
        "「BloomHollow」にほぞんされるよ。\n\n「シェア」でしょうかいの文と\nリンクをコピーできるよ。",
        0.1f, 42);
  Button<CameraDisstart>(&info->transform(), "tojiru", {0, -1.2f, 0}, {0.9f, 0.38f}, "とじる", 42,
                         "ui/button_blue");
  info->SetActive(false);
  start->StartInfo = info;
}

}  // namespace settings_scenes
