// Frames that would draw what the screen shows are left out before their commands are built; every change
// to what draws must bring the next frame back. The driver's still-frame check builds each frame left out
// and fails on any difference, so these cases also prove the kept frames right.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/game_driver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

SpritePtr Square(int px, std::shared_ptr<Texture>* pixels = nullptr) {
  auto t = std::make_shared<Texture>();
  t->width = t->height = px;
  if (pixels) *pixels = t;
  return Sprite::FromTexture(t);
}

// A small scene with one of each drawable: a fairy and its ear in the world, a label above it, a panel,
// a button, a text, a photo and a filled gauge on the screen canvas.
struct StillScene {
  std::shared_ptr<Texture> pixels, earPixels;  // behind the photo, behind the ear
  GameObject *kyara = nullptr, *ear = nullptr, *panel = nullptr, *gauge = nullptr;
  SpriteRenderer* earSprite = nullptr;
  TextMesh* label = nullptr;
  Text* text = nullptr;
  RawImage* photo = nullptr;
  Image* gaugeImage = nullptr;

  void Build(Scene& s) {
    kyara = s.CreateGameObject("kyara");
    ear = s.CreateGameObject("ear_l", &kyara->transform());
    earSprite = ear->AddComponent<SpriteRenderer>();
    earSprite->sprite = Square(64, &earPixels);
    label = s.CreateGameObject("namae")->AddComponent<TextMesh>();
    label->text = "ぷに";
    GameObject* canvas = s.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    panel = s.CreateGameObject("panel", &canvas->transform(), true);
    panel->AddComponent<Image>();
    GameObject* button = s.CreateGameObject("modoru_b", &canvas->transform(), true);
    button->rectTransform()->anchoredPosition = {0, -600};
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    GameObject* words = s.CreateGameObject("setumei", &panel->transform(), true);
    words->rectTransform()->sizeDelta = {600, 100};
    text = words->AddComponent<Text>();
    text->text = "ごはんをあげよう";
    photo = s.CreateGameObject("photo", &canvas->transform(), true)->AddComponent<RawImage>();
    photo->rectTransform()->anchoredPosition = {0, 500};
    Square(64, &pixels);
    photo->texture = pixels;
    gauge = s.CreateGameObject("gauge", &canvas->transform(), true);
    gauge->rectTransform()->anchoredPosition = {0, 700};
    gaugeImage = gauge->AddComponent<Image>();
    gaugeImage->type = Image::Type::Filled;
  }
  // Loads it as the scene "still", more adding to it as it is built, and lets it rest.
  void Open(GameDriver& d, const std::function<void(StillScene&)>& more = {}) {
    d.LoadScene("still", [&](Scene& s) {
      Build(s);
      if (more) more(*this);
    });
    d.Step(3);
  }
};

std::vector<DrawLook> Looks(const GameDriver& d) {
  return {d.DrawCommands().begin(), d.DrawCommands().end()};
}

TEST(StillFrames, EveryChangeToWhatDrawsBringsTheFrameBack) {
  struct Case {
    const char* what;
    std::function<void(StillScene&, GameDriver&)> change;
    bool commandsDiffer = true;  // false: only the screen's clear colour or the pixels behind an image
  };
  const std::vector<Case> cases = {
      {"sprite colour",
       [](StillScene& s, GameDriver&) {
         s.earSprite->color = {1, 0, 0, 1};
       }},
      {"sprite swapped", [](StillScene& s, GameDriver&) { s.earSprite->sprite = Square(32); }},
      {"mirrored", [](StillScene& s, GameDriver&) { s.earSprite->flipX = true; }},
      {"parent moved",
       [](StillScene& s, GameDriver&) {
         s.kyara->transform().SetLocalPosition({1, 0, 0});
       }},
      {"turned",
       [](StillScene& s, GameDriver&) {
         s.ear->transform().SetLocalEulerAngles({0, 0, 30});
       }},
      {"scaled",
       [](StillScene& s, GameDriver&) {
         s.kyara->transform().SetLocalScale({-1, 1, 1});
       }},
      {"punched",
       [](StillScene& s, GameDriver&) {
         s.ear->transform().SetPunch({1.2f, 1.2f});
       }},
      {"hidden", [](StillScene& s, GameDriver&) { s.kyara->SetActive(false); }},
      {"disabled", [](StillScene& s, GameDriver&) { s.earSprite->enabled = false; }},
      {"recoloured", [](StillScene& s, GameDriver&) { s.earSprite->material().SetFloat("_Hue", 90); }},
      {"destroyed", [](StillScene& s, GameDriver&) { Destroy(s.ear); }},
      {"added",
       [](StillScene&, GameDriver&) {
         GameObject::Create("hoshi")->AddComponent<SpriteRenderer>()->sprite = Square(8);
       }},
      {"label text", [](StillScene& s, GameDriver&) { s.label->text = "ぷにぷに"; }},
      {"ui text", [](StillScene& s, GameDriver&) { s.text->text = "おなかいっぱい"; }},
      {"ui text size", [](StillScene& s, GameDriver&) { s.text->fontSize = 60; }},
      {"anchored position",
       [](StillScene& s, GameDriver&) { s.panel->rectTransform()->anchoredPosition.x += 10; }},
      {"size",
       [](StillScene& s, GameDriver&) {
         s.panel->rectTransform()->sizeDelta = {300, 300};
       }},
      {"sibling order", [](StillScene& s, GameDriver&) { s.panel->transform().SetAsLastSibling(); }},
      {"fill", [](StillScene& s, GameDriver&) { s.gaugeImage->fillAmount = 0.5f; }},
      {"photo swapped", [](StillScene& s, GameDriver&) { s.photo->texture = Square(16)->texture; }},
      {"photo pixels changed", [](StillScene& s, GameDriver&) { s.pixels->Modify(); }, false},
      {"sprite pixels changed", [](StillScene& s, GameDriver&) { s.earPixels->Modify(); }, false},
      {"camera zoom", [](StillScene&, GameDriver&) { Camera::main()->orthographicSize = 4; }},
      {"background",
       [](StillScene&, GameDriver&) {
         Camera::main()->backgroundColor = {1, 1, 1, 1};
       },
       false},
      {"window resized",
       [](StillScene&, GameDriver& d) {
         d.render().SetScreenSize({540, 960});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameDriver d;
    StillScene scene;
    scene.Open(d);
    ASSERT_GE(d.render().framesKept(), 2) << "a scene left alone is not drawn again";
    const std::vector<DrawLook> before = Looks(d);
    const int kept = d.render().framesKept();
    c.change(scene, d);
    d.Step();
    EXPECT_EQ(d.render().framesKept(), kept) << "the change was not drawn";
    if (c.commandsDiffer) {
      EXPECT_TRUE(Looks(d) != before) << "the commands did not change";
    }
    // After a counted change the first frame without one is drawn as well: it takes the record again.
    d.Step(3);
    EXPECT_GE(d.render().framesKept(), kept + 2) << "the scene does not come to rest again";
  }
}

// What the record reads is listed again after the tree changed: a sprite that came or showed while the
// scene moved is watched once it rests, like those that were there before.
TEST(StillFrames, ASpriteThatCameOrShowedIsWatchedOnceTheSceneRests) {
  struct Case {
    const char* what;
    std::function<SpriteRenderer*(StillScene&)> bring;  // each step of it is followed by a rest
  };
  auto rested = [](GameDriver& d) { d.Step(3); };
  const std::vector<Case> cases = {
      {"made",
       [](StillScene&) {
         auto* sr = GameObject::Create("hoshi")->AddComponent<SpriteRenderer>();
         sr->sprite = Square(8);
         return sr;
       }},
      {"added to an object",
       [](StillScene& s) {
         auto* sr = s.label->gameObject()->AddComponent<SpriteRenderer>();
         sr->sprite = Square(8);
         return sr;
       }},
      {"shown", [](StillScene& s) { return s.earSprite; }},
      {"moved out of a hidden object",
       [](StillScene& s) {
         s.ear->transform().SetParent(nullptr);
         return s.earSprite;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameDriver d;
    StillScene scene;
    d.LoadScene("still", [&](Scene& s) { scene.Build(s); });
    scene.kyara->SetActive(false);
    rested(d);
    SpriteRenderer* sprite = c.bring(scene);
    rested(d);
    if (c.what == std::string("shown")) {
      scene.kyara->SetActive(true);
      rested(d);
    }
    const int kept = d.render().framesKept();
    ASSERT_GE(kept, 2);
    sprite->color = {0, 0, 1, 1};
    d.Step();
    EXPECT_EQ(d.render().framesKept(), kept) << "its colour was not drawn";
  }
}

TEST(StillFrames, PressesCaretsAndParticlesDrawWhileTheyChange) {
  GameDriver d;
  ParticleSystem* sparkles = nullptr;
  d.LoadScene("still", [&](Scene& s) {
    GameObject* canvas = s.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    GameObject* button = s.CreateGameObject("kettei_b", &canvas->transform(), true);
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    GameObject* field = s.CreateGameObject("name", &canvas->transform(), true);
    field->rectTransform()->anchoredPosition = {0, 400};
    field->rectTransform()->sizeDelta = {600, 100};
    field->AddComponent<Image>();
    GameObject* typed = s.CreateGameObject("Text", &field->transform(), true);
    typed->rectTransform()->sizeDelta = {600, 100};
    field->AddComponent<InputField>()->textComponent = typed->AddComponent<Text>();
    sparkles = s.CreateGameObject("kira")->AddComponent<ParticleSystem>();
    sparkles->startLifetime = 0.5f;
    sparkles->burstCount = 3;
  });
  d.Step(2);
  auto keptOver = [&](int frames) {
    const int kept = d.render().framesKept();
    d.Step(frames);
    return d.render().framesKept() - kept;
  };
  // The pressed tint shows while the finger is down and goes with it.
  const int before = d.render().framesKept();
  d.PressAt(d.ScreenPointOf("kettei_b"));
  d.ReleaseAt(d.ScreenPointOf("kettei_b"));
  EXPECT_EQ(d.render().framesKept(), before);
  EXPECT_EQ(keptOver(3), 3);
  // A focused field's caret blinks about twice a second: the frames of each blink are drawn.
  d.Tap("name");
  EXPECT_LE(keptOver(120), 120 - 3);
  GameObject::Find("Canvas")->SetActive(false);  // the field loses the keyboard with its panel
  d.Step(2);
  EXPECT_EQ(keptOver(60), 60);
  // Live particles move every frame; once the last one dies the scene rests again.
  sparkles->Play();
  EXPECT_EQ(keptOver(20), 0);
  sparkles->Stop();
  d.StepSeconds(1);
  EXPECT_EQ(keptOver(10), 10);
}

// While the world moves every frame, a screen canvas is drawn from the commands it made last time until a
// change below it (or to the screen) comes; the driver's check builds every canvas drawn again and fails on
// any difference, so a change left unseen fails here too.
TEST(StillFrames, AScreenCanvasIsDrawnAgainUntilSomethingBelowItChanges) {
  struct Turner : Behaviour {
    void Update() override { transform().Rotate({0, 0, 1}); }
  };
  struct Case {
    const char* what;
    std::function<void(StillScene&, GameDriver&)> change;
  };
  const std::vector<Case> cases = {
      {"ui text", [](StillScene& s, GameDriver&) { s.text->text = "おなかいっぱい"; }},
      {"ui text size", [](StillScene& s, GameDriver&) { s.text->fontSize = 60; }},
      {"anchored position",
       [](StillScene& s, GameDriver&) { s.panel->rectTransform()->anchoredPosition.x += 10; }},
      {"turned",
       [](StillScene& s, GameDriver&) {
         s.panel->transform().SetLocalEulerAngles({0, 0, 10});
       }},
      {"sibling order", [](StillScene& s, GameDriver&) { s.panel->transform().SetAsLastSibling(); }},
      {"fill", [](StillScene& s, GameDriver&) { s.gaugeImage->fillAmount = 0.5f; }},
      {"image colour",
       [](StillScene& s, GameDriver&) {
         s.gaugeImage->color = {1, 0, 0, 1};
       }},
      {"photo pixels changed", [](StillScene& s, GameDriver&) { s.pixels->Modify(); }},
      {"hidden", [](StillScene& s, GameDriver&) { s.panel->SetActive(false); }},
      {"disabled", [](StillScene& s, GameDriver&) { s.gaugeImage->enabled = false; }},
      {"destroyed", [](StillScene& s, GameDriver&) { Destroy(s.gauge); }},
      {"added",
       [](StillScene& s, GameDriver&) {
         GameObject::CreateUI("hoshi", s.panel->transform().parent())->AddComponent<Image>();
       }},
      {"moved to another parent",
       [](StillScene& s, GameDriver&) { s.gauge->transform().SetParent(&s.panel->transform()); }},
      {"pressed",
       [](StillScene&, GameDriver& d) {
         d.engine().Push(InputEvent::PointerDown(0, d.ScreenPointOf("modoru_b")));
       }},
      {"window resized",
       [](StillScene&, GameDriver& d) {
         d.render().SetScreenSize({540, 960});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameDriver d;
    StillScene scene;
    scene.Open(d, [](StillScene& s) { s.kyara->AddComponent<Turner>(); });
    const std::uint64_t reused = d.engine().canvasesReused();
    const int kept = d.render().framesKept();
    d.Step(2);
    ASSERT_EQ(d.engine().canvasesReused(), reused + 2)
        << "the canvas was built again though only the world moved";
    ASSERT_EQ(d.render().framesKept(), kept) << "the world stood still";
    c.change(scene, d);
    d.Step();
    EXPECT_EQ(d.engine().canvasesReused(), reused + 2) << "the change below the canvas was not built";
    d.Step(2);
    EXPECT_EQ(d.engine().canvasesReused(), reused + 4) << "the canvas does not come to rest again";
  }
}

// An image's sprite is read only when it is not the one listed: one swapped in by a plain write still has
// its run-time pixels watched, whether the whole frame rests or only its canvas.
TEST(StillFrames, AnImageThatTakesRunTimePixelsHasThemWatched) {
  struct Turner : Behaviour {
    void Update() override { transform().Rotate({0, 0, 1}); }
  };
  for (const bool worldMoves : {false, true}) {
    SCOPED_TRACE(worldMoves ? "the world moves" : "the scene rests");
    GameDriver d;
    StillScene scene;
    auto plain = std::make_shared<Sprite>();
    plain->width = plain->height = 16;
    scene.Open(d, [&](StillScene& s) {
      s.gaugeImage->sprite = plain;
      if (worldMoves) s.kyara->AddComponent<Turner>();
    });
    std::shared_ptr<Texture> pixels;
    scene.gaugeImage->sprite = Square(16, &pixels);
    d.Step(3);
    // Drawn: a frame, or the canvas built again.
    auto drawnAfter = [&](const std::function<void()>& change) {
      const int kept = d.render().framesKept();
      const std::uint64_t reused = d.engine().canvasesReused();
      change();
      d.Step();
      return worldMoves ? d.engine().canvasesReused() == reused : d.render().framesKept() == kept;
    };
    EXPECT_TRUE(drawnAfter([&] { pixels->Modify(); }));
    d.Step(2);
    EXPECT_FALSE(drawnAfter([] {}));
    EXPECT_TRUE(drawnAfter([&] { scene.gaugeImage->sprite = plain; }));
    d.Step(2);
    EXPECT_FALSE(drawnAfter([&] { pixels->Modify(); }));  // no longer shown
  }
}

TEST(StillFrames, AFrameWhoseEndIsAwaitedIsDrawnForTheCapture) {
  struct Photographer : Behaviour {
    int shots = 0;
    Coroutine Shoot() {
      co_await Wait(0.2f);
      co_await EndOfFrame();
      Screen::Capture();
      ++shots;
    }
    void Start() override { StartCoroutine(Shoot()); }
  };
  GameDriver d;
  Photographer* camera = nullptr;
  d.LoadScene("still", [&](Scene& s) {
    s.CreateGameObject("haikei")->AddComponent<SpriteRenderer>()->sprite = Square(64);
    camera = s.CreateGameObject("startscript")->AddComponent<Photographer>();
  });
  int drawnAtCapture = -1;
  for (int i = 0; i < 30 && camera->shots == 0; ++i) {
    const int drawn = d.render().framesShown() - d.render().framesKept();
    d.Step();
    if (camera->shots == 1) drawnAtCapture = d.render().framesShown() - d.render().framesKept() - drawn;
  }
  ASSERT_EQ(camera->shots, 1);
  EXPECT_EQ(d.render().captures(), 1);
  EXPECT_EQ(drawnAtCapture, 1) << "the captured frame was left out";
  const int kept = d.render().framesKept();
  d.Step(3);
  EXPECT_GE(d.render().framesKept(), kept + 2);
}

TEST(StillFrames, TheCheckNamesTheObjectOfAFrameLeftOutWrongly) {
  NullRenderBackend render;
  NullAudioBackend audio;
  Engine engine(render, audio);
  std::vector<std::string> reports;
  engine.SetStillFrameCheck([&](const std::string& difference) { reports.push_back(difference); });
  GameObject* ringo = nullptr;
  SceneManager::RegisterScene("still", [&](Scene& s) {
    ringo = s.CreateGameObject("ringo");
    ringo->AddComponent<SpriteRenderer>()->sprite = Square(64);
  });
  engine.LoadSceneNow("still");
  for (int i = 0; i < 3; ++i)
    engine.Frame(1.f / 60);
  EXPECT_TRUE(reports.empty());
  // A name is no part of the looks, but the commands name their objects: the frame left out differs.
  ringo->name = "momo";
  engine.Frame(1.f / 60);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("\"ringo\""), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("\"momo\""), std::string::npos) << reports[0];
}

}  // namespace
