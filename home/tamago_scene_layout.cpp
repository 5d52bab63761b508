// The egg choice: six eggs, and the frame that confirms the chosen one.
#include "home/scenes.h"
#include "home/tamago_sentaku.h"
#include "platform/engine/collider.h"
#include "scenekit/panel_watch.h"
#include "scenekit/scene_rules.h"
#include "scenekit/ui_kit.h"

namespace home_scenes {

// Builds the confirm frame before the eggs, because each egg is given pointers to the frame and to
// its name object. The frame is hidden only at the end, when everything in it is in place.
void BuildTamagoScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {1.0f, 0.95f, 0.88f, 1});
  ui_kit::MakeSprite(nullptr, "haikei", "kabegami/haikei1", {0, 0, 0}, -300);
  engine::GameObject::Create("変数");

  ui_kit::MakeWorldText(nullptr, "midasi", {0, 3.9f, 0}, "たまごをひとつ えらんでね", 0.42f, 10);

  // The confirm frame, shown over the eggs.
  engine::GameObject* frame = engine::GameObject::Create("tamagowaku");
  frame->transform().SetPosition({0, 0, -1});  // in front of the eggs, so it takes their presses
  engine::SpriteRenderer* shade = ui_kit::MakeSprite(&frame->transform(), "shade", "ui/flash", {0, 0, 0}, 40);
  shade->drawMode = engine::SpriteDrawMode::Sliced;
  shade->size = {6, 10.2f};
  shade->color = {0.25f, 0.2f, 0.25f, 0.45f};
  // The shade covers the whole view and takes presses across its full size, so no egg can be
  // chosen while the frame is open.
  ui_kit::BlockPresses(shade->gameObject(), shade->size);
  engine::SpriteRenderer* waku =
      ui_kit::MakeSprite(&frame->transform(), "waku", "ui/panel", {0, 0.2f, 0}, 50);
  waku->drawMode = engine::SpriteDrawMode::Sliced;
  waku->size = {4.6f, 5.6f};
  // Has no picture yet, since it stands for whichever egg is chosen.
  engine::SpriteRenderer* chosen =
      ui_kit::MakeSprite(&frame->transform(), "sentakutamago", "", {0, 1.3f, 0}, 60);
  chosen->transform().SetLocalScale({1.8f, 1.8f, 1});
  engine::GameObject* nameObject = engine::GameObject::Create("Tamago", &frame->transform());
  nameObject->transform().SetLocalPosition({0, -0.5f, 0});
  ui_kit::MakeWorldText(&nameObject->transform(), "Text", {0, 0, 0}, "", 0.42f, 61);
  ui_kit::MakeWorldText(&frame->transform(), "question", {0, -1.2f, 0}, "このたまごにする？", 0.34f, 61);

  // No callback is passed here; the component added next is what handles this button.
  engine::GameObject* back = ui_kit::MakeWorldButton(&frame->transform(), "modoru", {-1.1f, -2.05f, 0},
                                                     {1.8f, 0.8f}, "もどる", 62, nullptr);
  auto* closeFrame = back->AddComponent<Rev_TamagoSentaku>();
  auto* decide = engine::GameObject::Create("kettei", &frame->transform())->AddComponent<DecideTamago>();
  // The two components refer to each other, so both must exist before either link is set.
  closeFrame->decide = decide;
  decide->back = closeFrame;
  engine::GameObject* decideButton =
      ui_kit::MakeWorldButton(&frame->transform(), "kettei_button", {1.1f, -2.05f, 0}, {1.8f, 0.8f},
                              "けってい", 62, nullptr, "ui/button_green");
  decideButton->GetComponent<ui_kit::WorldButton>()->onTap = [decide, decideButton] {
    // A tap counts only once the button has settled, which is what the watch put on it below is
    // for.
    if (PanelWatch::Settled(decideButton)) decide->Tamagodecide();
  };
  // The buttons come up where the lower eggs were: a tap still meant for an egg takes neither.
  PanelWatch::On(back);
  PanelWatch::On(decideButton);
  decide->notice =
      ui_kit::MakeWorldText(&frame->transform(), "notice", {0, 2.65f, 0}, scene_rules::kNotSaved, 0.32f, 61)
          ->gameObject();
  decide->notice->SetActive(false);

  // Each name serves three times: as the egg's object name, as its picture's file name under
  // "icons/" and as the label below it. Renaming one means renaming its picture too.
  static constexpr const char* kEggs[] = {"うみあわたまご", "とげとげたまご", "ぴよぴよたまご",
                                          "ぽわわんたまご", "ぱかぱかたまご", "がおがおたまご"};
  for (int i = 0; i < 6; ++i) {
    // Three columns at x -1.75, 0 and 1.75, in two rows. Egg 4, for instance, has 4 % 3 = 1 and
    // lands at x 0, y -1.6.
    const float x = -1.75f + 1.75f * static_cast<float>(i % 3);
    const float y = i < 3 ? 1.4f : -1.6f;
    engine::SpriteRenderer* egg =
        ui_kit::MakeSprite(nullptr, kEggs[i], std::string("icons/") + kEggs[i], {x, y, 0}, 5);
    egg->transform().SetLocalScale({1.1f, 1.1f, 1});
    auto* hit = egg->gameObject()->AddComponent<engine::BoxCollider2D>();
    // The egg's scale of 1.1 enlarges this to 1.43 world units, which still leaves a gap of 0.32
    // between neighbours 1.75 apart.
    hit->size = {1.3f, 1.3f};
    auto* tap = egg->gameObject()->AddComponent<TamagoSentaku>();
    tap->Tamago_name = egg->gameObject();
    tap->Tamago = nameObject;
    tap->TamagoWaku = frame;
    ui_kit::MakeWorldText(nullptr, std::string(kEggs[i]) + "_label", {x, y - 1.0f, 0}, kEggs[i], 0.2f, 6);
  }
  frame->SetActive(false);
}

}  // namespace home_scenes
