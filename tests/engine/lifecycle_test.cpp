#include <gtest/gtest.h>

#include "tests/support/game_driver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// Records its lifecycle calls into a shared journal.
struct Journal : Behaviour {
  std::vector<std::string>* out;
  std::string tagName;
  Journal(std::vector<std::string>* o, std::string t) : out(o), tagName(std::move(t)) {}
  void Awake() override { out->push_back(tagName + ".Awake"); }
  void OnEnable() override { out->push_back(tagName + ".OnEnable"); }
  void Start() override { out->push_back(tagName + ".Start"); }
  void Update() override { out->push_back(tagName + ".Update"); }
  void OnDisable() override { out->push_back(tagName + ".OnDisable"); }
  void OnDestroy() override { out->push_back(tagName + ".OnDestroy"); }
};

std::vector<std::string> Only(const std::vector<std::string>& all, const std::string& suffix) {
  std::vector<std::string> out;
  for (auto& s : all)
    if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(s);
  return out;
}

TEST(Lifecycle, AwakeAfterTheBuildStartsInExecutionOrderThenUpdates) {
  std::vector<std::string> log;  // outlives the driver: OnDestroy writes to it
  GameDriver d;
  bool fieldSeenInAwake = false;
  struct NeedsField : Behaviour {
    int* field = nullptr;
    bool* seen;
    explicit NeedsField(bool* s) : seen(s) {}
    void Awake() override { *seen = field != nullptr; }
  };
  static int value = 7;
  d.LoadScene("order", [&](Scene& s) {
    GameObject* driver = s.CreateGameObject("startscript");
    driver->AddComponent<Journal>(&log, "driver")->executionOrder = 10;
    GameObject* display = s.CreateGameObject("kyara");
    display->AddComponent<Journal>(&log, "display")->executionOrder = -10;
    // A field set by the layout after AddComponent is in place when Awake runs.
    driver->AddComponent<NeedsField>(&fieldSeenInAwake)->field = &value;
  });
  EXPECT_TRUE(fieldSeenInAwake);
  EXPECT_EQ(Only(log, ".Start"), (std::vector<std::string>{"display.Start", "driver.Start"}));
  EXPECT_EQ(Only(log, ".Update"), (std::vector<std::string>{"display.Update", "driver.Update"}));
  // Awake and OnEnable come before any Start.
  EXPECT_EQ(log[0], "driver.Awake");
  EXPECT_EQ(log[1], "driver.OnEnable");
}

// The update order follows an executionOrder changed while the scene runs, and waits started after every
// earlier one ended still run.
TEST(Lifecycle, ALaterExecutionOrderAndLaterWaitsAreHonoured) {
  std::vector<std::string> log;  // outlives the driver: OnDestroy writes to it
  GameDriver d;
  Journal* first = nullptr;
  Journal* second = nullptr;
  d.LoadScene("reorder", [&](Scene& s) {
    first = s.CreateGameObject("first")->AddComponent<Journal>(&log, "first");
    second = s.CreateGameObject("second")->AddComponent<Journal>(&log, "second");
  });
  d.Step(2);
  log.clear();
  second->executionOrder = -1;
  d.Step();
  EXPECT_EQ(Only(log, ".Update"), (std::vector<std::string>{"second.Update", "first.Update"}));

  int calls = 0;
  first->Invoke([&] { ++calls; }, 0);
  d.Step(3);  // its delayed calls all done
  first->Invoke([&] { ++calls; }, 0);
  d.Step();
  EXPECT_EQ(calls, 2);
}

TEST(Lifecycle, SwitchingOffAndOnRunsTheHooksAndSkipsUpdates) {
  std::vector<std::string> log;  // outlives the driver: OnDestroy writes to it
  GameDriver d;
  GameObject* obj = nullptr;
  Journal* j = nullptr;
  d.LoadScene("toggle", [&](Scene& s) {
    GameObject* parent = s.CreateGameObject("parent");
    obj = s.CreateGameObject("child", &parent->transform());
    j = obj->AddComponent<Journal>(&log, "j");
  });
  log.clear();
  GameObject::FindOrThrow("parent").SetActive(false);
  EXPECT_FALSE(obj->activeInHierarchy());
  EXPECT_TRUE(obj->activeSelf());
  d.Step(2);
  j->enabled = true;  // no change: no hooks
  GameObject* parent = obj->transform().parent()->gameObject();
  parent->SetActive(true);
  j->enabled = false;
  d.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"j.OnDisable", "j.OnEnable", "j.OnDisable"}));
}

// The frame leaves out the calls it can tell are empty, and no others: a behaviour that was off starts once
// it comes on, and a class below an engine component that overrides LateUpdate is called.
TEST(Lifecycle, LateStartsAndOverridesBelowEngineComponentsStillRun) {
  std::vector<std::string> log;  // outlives the driver: OnDestroy writes to it
  GameDriver d;
  struct Drawn : SpriteRenderer {
    std::vector<std::string>* out = nullptr;
    void LateUpdate() override { out->push_back("drawn.LateUpdate"); }
  };
  GameObject* sleeper = nullptr;
  d.LoadScene("late", [&](Scene& s) {
    s.CreateGameObject("drawn")->AddComponent<Drawn>()->out = &log;
    sleeper = s.CreateGameObject("sleeper");
    sleeper->AddComponent<Journal>(&log, "sleeper");
    sleeper->SetActive(false);
  });
  d.Step(3);
  EXPECT_EQ(Only(log, ".LateUpdate").size(), 4u);
  EXPECT_TRUE(Only(log, ".Start").empty());
  sleeper->SetActive(true);
  d.Step();
  EXPECT_EQ(Only(log, ".Start"), (std::vector<std::string>{"sleeper.Start"}));
}

TEST(Lifecycle, ADestroyedObjectLeavesTheSceneAtOnceAndIsFreedWhenTheFrameEnds) {
  std::vector<std::string> log;  // outlives the driver: OnDestroy writes to it
  GameDriver d;
  auto square = [] {
    auto t = std::make_shared<Texture>();
    t->width = t->height = 100;
    return Sprite::FromTexture(t, 100);
  };
  // What the remover saw right after its Destroy calls, in the same frame.
  struct Seen {
    int count = -1;
    std::vector<std::string> names;
    bool byName = true, byPath = true, byTag = true, inChildren = true, byRay = true;
    std::string nameOfDestroyed;
    float xOfDestroyed = 0;
  };
  struct Remover : Behaviour {
    Seen* seen;
    explicit Remover(Seen* s) : seen(s) {}
    void Update() override {
      Transform& list = GameObject::FindOrThrow("interiors").transform();
      if (seen->count >= 0) return;
      GameObject* middle = list.GetChild(1).gameObject();
      // Destroy while walking the children, then renumber what is left in the same frame.
      for (Transform* c : list.children())
        if (c->gameObject() == middle) Destroy(c->gameObject());
      for (int i = 0; i < list.childCount(); ++i)
        list.GetChild(i).gameObject()->name = "i_items (" + std::to_string(i) + ")";
      seen->count = list.childCount();
      for (Transform* c : list.children())
        seen->names.push_back(c->gameObject()->name);
      seen->byName = GameObject::Find("shadow1") != nullptr;
      seen->byPath = list.Find("old1") != nullptr || GameObject::Find("interiors/old1") != nullptr;
      seen->byTag = GameObject::FindGameObjectsWithTag("acce").size() != 2;
      seen->inChildren = list.gameObject()->GetComponentsInChildren<SpriteRenderer>().size() != 2;
      seen->byRay = !Physics2D::OverlapPointAll({1, 0}).empty();
      // Raw pointers stay good until the frame ends.
      seen->nameOfDestroyed = middle->name;
      seen->xOfDestroyed = middle->transform().position().x;
    }
  };
  Seen seen;
  d.LoadScene("destroy", [&](Scene& s) {
    GameObject* list = s.CreateGameObject("interiors");
    for (int i = 0; i < 3; ++i) {
      GameObject* item = s.CreateGameObject("old" + std::to_string(i), &list->transform());
      item->tag = "acce";
      item->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
      item->AddComponent<SpriteRenderer>()->sprite = square();
      item->AddComponent<PolygonCollider2D>();
      s.CreateGameObject("shadow" + std::to_string(i), &item->transform())
          ->AddComponent<Journal>(&log, "shadow" + std::to_string(i));
    }
  });
  GameObject::Create("remover")->AddComponent<Remover>(&seen);
  d.Step();

  EXPECT_EQ(seen.count, 2);
  EXPECT_EQ(seen.names, (std::vector<std::string>{"i_items (0)", "i_items (1)"}));
  EXPECT_FALSE(seen.byName);
  EXPECT_FALSE(seen.byPath);
  EXPECT_FALSE(seen.byTag);
  EXPECT_FALSE(seen.inChildren);
  EXPECT_FALSE(seen.byRay);
  EXPECT_EQ(seen.nameOfDestroyed, "old1");
  EXPECT_FLOAT_EQ(seen.xOfDestroyed, 1);
  // Drawn in the frame of the destroy: the two others only.
  EXPECT_EQ(d.DrawCommands().size(), 2u);
  EXPECT_EQ(Only(log, ".OnDestroy"), (std::vector<std::string>{"shadow1.OnDestroy"}));

  // A press where it stood finds nothing, and the scene goes on without it.
  log.clear();
  d.TapWorld({1, 0});
  EXPECT_EQ(GameObject::FindOrThrow("interiors").transform().childCount(), 2);

  // Whatever is put under a destroyed object goes with it; a destroyed object put elsewhere stays out.
  Transform& list = GameObject::FindOrThrow("interiors").transform();
  GameObject* first = list.GetChild(0).gameObject();
  GameObject* second = list.GetChild(1).gameObject();
  Destroy(first);
  GameObject::FindOrThrow("shadow2").transform().SetParent(&first->transform());
  first->transform().SetParent(&list);
  first->transform().SetSiblingIndex(0);
  EXPECT_EQ(list.childCount(), 1);
  EXPECT_EQ(first->transform().GetSiblingIndex(), -1);
  EXPECT_EQ(second->transform().childCount(), 0);
  d.Step();
  EXPECT_EQ(list.childCount(), 1);
  EXPECT_EQ(GameObject::Find("shadow2"), nullptr);
  EXPECT_EQ(Only(log, ".OnDestroy"), (std::vector<std::string>{"shadow0.OnDestroy", "shadow2.OnDestroy"}));

  // One component alone goes at the end of the frame.
  Journal* j = list.gameObject()->AddComponent<Journal>(&log, "list");
  Destroy(j);
  EXPECT_EQ(list.gameObject()->GetComponent<Journal>(), j);  // still there this frame
  d.Step();
  EXPECT_EQ(list.gameObject()->GetComponent<Journal>(), nullptr);
  EXPECT_EQ(log.back(), "list.OnDestroy");
}

TEST(Lifecycle, SceneSwitchHappensAtTheEndOfTheFrame) {
  std::vector<std::string> log;  // outlives the driver: OnDestroy writes to it
  GameDriver d;
  struct Loader : Behaviour {
    std::vector<std::string>* out;
    explicit Loader(std::vector<std::string>* o) : out(o) {}
    void Update() override {
      SceneManager::LoadScene("MainScene");
      out->push_back("after LoadScene in " + SceneManager::GetActiveScene().name());
    }
  };
  d.RegisterScene("MainScene",
                  [&](Scene& s) { s.CreateGameObject("kyara")->AddComponent<Journal>(&log, "kyara"); });
  d.LoadScene("GohanScene", [&](Scene& s) {
    GameObject* g = s.CreateGameObject("startscript");
    g->AddComponent<Journal>(&log, "gohan");
    g->AddComponent<Loader>(&log);
  });
  EXPECT_EQ(d.sceneName(), "MainScene");
  auto at = [&](const std::string& what) { return std::find(log.begin(), log.end(), what) - log.begin(); };
  EXPECT_LT(at("after LoadScene in GohanScene"), at("gohan.OnDestroy"));
  EXPECT_LT(at("gohan.OnDestroy"), at("kyara.Awake"));
  EXPECT_EQ(GameObject::Find("startscript"), nullptr);
  d.Step();
  EXPECT_NE(std::find(log.begin(), log.end(), "kyara.Start"), log.end());

  // An unknown scene is logged and ignored.
  SceneManager::LoadScene("NoSuchScene");
  d.Step();
  EXPECT_EQ(d.sceneName(), "MainScene");
  ASSERT_FALSE(d.Errors().empty());
  EXPECT_NE(d.Errors().back().find("NoSuchScene"), std::string::npos);
}

TEST(Lifecycle, ObjectsDestroyedByTheOldScenesOnDestroyGoWithIt) {
  GameDriver d;
  struct Tidy : Behaviour {
    GameObject* other = nullptr;
    void OnDestroy() override { engine::Destroy(other); }
  };
  d.LoadScene("ShopScene", [](Scene& s) {
    GameObject* overlay = s.CreateGameObject("overlay");
    s.CreateGameObject("startscript")->AddComponent<Tidy>()->other = overlay;
  });
  d.LoadScene("MainScene", [](Scene& s) { s.CreateGameObject("kyara"); });
  d.Step(3);  // the old scene's queued destroy must not reach the new scene's destroy pass
  EXPECT_NE(GameObject::Find("kyara"), nullptr);
}

TEST(Lifecycle, PrefabsBuildUnderAParentKeepingLocalOrWorldValues) {
  GameDriver d;
  d.LoadScene("prefabs", [](Scene&) {});
  int awakes = 0;
  struct CountAwake : Behaviour {
    int* n;
    explicit CountAwake(int* c) : n(c) {}
    void Awake() override { ++*n; }
  };
  Prefab row([&](Scene& s) {
    GameObject* r = s.CreateGameObject("row");
    r->transform().SetPosition({1, 0, 0});
    s.CreateGameObject("icon", &r->transform());
    r->AddComponent<CountAwake>(&awakes);
    return r;
  });
  GameObject* content = GameObject::Create("Contentinn");
  content->transform().SetPosition({10, 0, 0});
  GameObject* local = Instantiate(row, &content->transform());
  GameObject* world = Instantiate(row, &content->transform(), true);
  EXPECT_EQ(awakes, 2);
  EXPECT_EQ(local->transform().position().x, 11);
  EXPECT_EQ(world->transform().position().x, 1);
  EXPECT_NE(local->transform().Find("icon"), nullptr);
  EXPECT_THROW(Instantiate(Prefab{}, nullptr), std::invalid_argument);
}

TEST(Lifecycle, AFailingHandlerEndsOnlyItselfAndIsLoggedWithTheObjectName) {
  GameDriver d;
  struct Thrower : Behaviour {
    void Start() override { throw std::runtime_error("bad start"); }
    void Update() override { throw std::out_of_range("index 5"); }
  };
  struct Counter : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
  };
  Counter* counter = nullptr;
  d.LoadScene("faults", [&](Scene& s) {
    s.CreateGameObject("broken")->AddComponent<Thrower>();
    counter = s.CreateGameObject("fine")->AddComponent<Counter>();
  });
  d.Step(2);
  EXPECT_EQ(counter->updates, 3);
  auto errors = d.Errors();
  ASSERT_GE(errors.size(), 3u);
  EXPECT_EQ(errors[0], "broken: bad start");
  EXPECT_EQ(errors[1], "broken: index 5");
}

// Counts its Updates and remembers the frame of the first one.
struct FirstUpdate : Behaviour {
  long long* frame;
  explicit FirstUpdate(long long* f) : frame(f) {}
  void Update() override {
    if (*frame < 0) *frame = Time::frameCount();
  }
};

// Adds a FirstUpdate at one point of its frame, once, and remembers that frame.
struct Spawner : Behaviour {
  enum class When { Start, Update, Wait, LateUpdate, EndOfFrame };
  When when;
  long long* created;
  long long* firstUpdate;
  Spawner(When w, long long* c, long long* f) : when(w), created(c), firstUpdate(f) {}
  void Spawn() {
    *created = Time::frameCount();
    gameObject()->scene().CreateGameObject("spawned")->AddComponent<FirstUpdate>(firstUpdate);
  }
  void Start() override {
    if (when == When::Start) Spawn();
    if (when == When::Wait) StartCoroutine(AfterAWait(false));
    if (when == When::EndOfFrame) StartCoroutine(AfterAWait(true));
  }
  void Update() override {
    if (when == When::Update && *created < 0) Spawn();
  }
  void LateUpdate() override {
    if (when == When::LateUpdate && *created < 0) Spawn();
  }
  Coroutine AfterAWait(bool endOfFrame) {
    if (endOfFrame) {
      co_await EndOfFrame();
    } else {
      co_await NextFrame();
    }
    Spawn();
  }
};

TEST(Lifecycle, ObjectsCreatedDuringAFrameFirstUpdateInTheFrameThatFollowsTheStartStep) {
  // Created before or during the Start step: updates in the same frame; created later: in the next one.
  struct Case {
    Spawner::When when;
    long long framesLater;
  };
  for (Case c : {Case{Spawner::When::Start, 0}, Case{Spawner::When::Update, 1}, Case{Spawner::When::Wait, 1},
                 Case{Spawner::When::LateUpdate, 1}, Case{Spawner::When::EndOfFrame, 1}}) {
    GameDriver d;
    long long created = -1, firstUpdate = -1;
    d.LoadScene("spawn", [&](Scene& s) {
      s.CreateGameObject("spawner")->AddComponent<Spawner>(c.when, &created, &firstUpdate);
    });
    d.Step(3);
    ASSERT_GE(created, 0) << static_cast<int>(c.when);
    EXPECT_EQ(firstUpdate - created, c.framesLater) << static_cast<int>(c.when);
  }
}

TEST(Lifecycle, TheStartAndDestroyCapsLogOnceAndTheRestWaitsForTheNextFrame) {
  // Declared before the driver: the scene's teardown still counts into them.
  int started = 0, destroyed = 0;
  GameDriver d;
  // Each Start adds another starter: an endless chain, cut at the cap each frame.
  struct Chain : Behaviour {
    int* started;
    explicit Chain(int* s) : started(s) {}
    void Start() override {
      ++*started;
      gameObject()->AddComponent<Chain>(started);
    }
  };
  // Each OnDestroy destroys a fresh object: an endless chain of destroy passes.
  struct Relay : Behaviour {
    int* destroyed;
    explicit Relay(int* d) : destroyed(d) {}
    void OnDestroy() override {
      ++*destroyed;
      if (*destroyed < 100)
        Destroy(
            gameObject()->scene().CreateGameObject("relay")->AddComponent<Relay>(destroyed)->gameObject());
    }
  };
  d.LoadScene("caps", [&](Scene& s) { s.CreateGameObject("chain")->AddComponent<Chain>(&started); });
  EXPECT_EQ(started, 16);
  d.Step();
  EXPECT_EQ(started, 32);  // the chain goes on in the next frame
  Destroy(d.scene().CreateGameObject("relay")->AddComponent<Relay>(&destroyed)->gameObject());
  d.Step();
  EXPECT_EQ(destroyed, 8);
  d.Step(2);
  EXPECT_EQ(destroyed, 24);
  int startWarnings = 0, destroyWarnings = 0;
  for (auto& line : d.LogLines()) {
    startWarnings += line.find("Start went 16 rounds") != std::string::npos;
    destroyWarnings += line.find("destroy went 8 rounds") != std::string::npos;
  }
  EXPECT_EQ(startWarnings, 1);
  EXPECT_EQ(destroyWarnings, 1);
}

TEST(Lifecycle, EveryTeardownEndsWaitsThenDisablesThenDestroysThenEndsTheirWaits) {
  // The same order whether a component goes alone, with its object, or with the scene.
  struct Ender : Behaviour {
    std::vector<std::string>* out;
    explicit Ender(std::vector<std::string>* o) : out(o) {}
    void Start() override { StartCoroutine(Forever("wait")); }
    void OnDisable() override { out->push_back("OnDisable"); }
    void OnDestroy() override {
      out->push_back("OnDestroy");
      StartCoroutine(Forever("late wait"));
    }
    Coroutine Forever(std::string what) {
      struct Mark {
        std::vector<std::string>* out;
        std::string what;
        ~Mark() { out->push_back(what + " ended"); }
      } mark{out, what};
      for (;;)
        co_await NextFrame();
    }
  };
  for (int path = 0; path < 3; ++path) {
    // A destroyed object refuses new waits; a scene that ends takes them and ends them last.
    std::vector<std::string> expected{"wait ended", "OnDisable", "OnDestroy"};
    if (path == 2) expected.push_back("late wait ended");
    std::vector<std::string> log;
    {
      GameDriver d;
      Ender* e = nullptr;
      d.LoadScene("end", [&](Scene& s) { e = s.CreateGameObject("ender")->AddComponent<Ender>(&log); });
      d.ClearLog();
      if (path == 0) Destroy(e);
      if (path == 1) Destroy(e->gameObject());
      d.Step();
      if (path < 2) {
        EXPECT_EQ(log, expected) << path;
      }
    }
    EXPECT_EQ(log, expected) << path;
  }
}

}  // namespace
