#include "app/sample_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/all.h"
#include "platform/services/services.h"

namespace app {
namespace {

using namespace engine;

// Counts taps, wobbles the egg when tapped and asks before quitting on the back key.
class SampleDirector : public Behaviour {
 public:
  Transform* egg = nullptr;
  Text* counter = nullptr;
  std::shared_ptr<const AudioClip> tap;

  void Update() override {
    // A tap makes the egg wobble for a second and a half, dying down.
    if (egg != nullptr && wobble_ > 0) {
      wobble_ = std::max(0.f, wobble_ - Time::deltaTime());
      egg->SetLocalEulerAngles({0, 0, 8 * wobble_ * std::sin(wobble_ * 18)});
    }
    if (Input::GetMouseButtonDown(0)) {
      ++taps_;
      wobble_ = 1.5f;
      if (counter != nullptr) counter->text = "タップ " + std::to_string(taps_) + " かい";
      if (tap) Engine::Current().audio().PlayOneShot(*tap, 1);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
      services::Current().yesNoDialog->Ask("しゅうりょう", "ゲームをおわりますか？", "はい", "いいえ",
                                           [](bool yes) {
                                             if (yes) Application::Quit();
                                           });
    }
  }

 private:
  int taps_ = 0;
  float wobble_ = 0;
};

SpriteRenderer* AddSprite(const char* name, const char* sprite, Vector3 position, int order) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetLocalPosition(position);
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = Resources::LoadSprite(sprite);
  r->sortingOrder = order;
  return r;
}

Text* AddLabel(const char* name, Transform& parent, const std::string& text, Vector2 position, Vector2 size,
               int fontSize, Color color) {
  GameObject* go = GameObject::CreateUI(name, &parent);
  RectTransform* rt = go->rectTransform();
  rt->SetAnchors({0.5f, 0.5f});
  rt->anchoredPosition = position;
  rt->SetSize(size);
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

}  // namespace

void BuildSampleScene(Scene&) {
  AddSprite("haikei", "sample/sora", {0, 0, 0}, -200);
  for (int i = 0; i < 7; ++i) {
    const float x = -2.4f + i * 0.8f;
    SpriteRenderer* flower = AddSprite("hana", "sample/hana", {x, -3.9f + 0.25f * (i % 2), 0}, -100 + i);
    flower->material().SetFloat("_Hue", i * 50.f);  // one flower art, seven colours
  }
  SpriteRenderer* egg = AddSprite("tamago", "sample/tamago", {0, -1.6f, 0}, 0);

  GameObject* canvasObject = GameObject::CreateUI("Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* panel = GameObject::CreateUI("waku", &canvasObject->transform());
  panel->rectTransform()->SetAnchors({0.5f, 0.5f});
  panel->rectTransform()->anchoredPosition = {0, 620};
  panel->rectTransform()->SetSize({880, 380});
  auto* frame = panel->AddComponent<Image>();
  frame->sprite = Resources::LoadSprite("sample/waku");
  frame->type = Image::Type::Sliced;

  const Color ink{0.3f, 0.22f, 0.15f, 1};
  AddLabel("title", panel->transform(), "ようせいの森へ ようこそ！", {0, 80}, {820, 110}, 64, ink);
  AddLabel("setumei", panel->transform(),
           "たまごを たいせつに そだててね。\nやさしく タップすると よろこぶよ。", {0, -70}, {820, 170}, 40,
           ink);
  Text* counter = AddLabel("count", canvasObject->transform(), "タップ 0 かい", {0, -560}, {800, 90}, 52,
                           Color{0.18f, 0.36f, 0.16f, 1});

  auto* director = GameObject::Create("startscript")->AddComponent<SampleDirector>();
  director->egg = &egg->transform();
  director->counter = counter;
  director->tap = Resources::LoadAudioClip("sounds/tap");
}

}  // namespace app
