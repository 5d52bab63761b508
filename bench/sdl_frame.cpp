// Frames drawn by the desktop backend with SDL's software renderer into a 540 x 960 window, each beside a
// floor measured in the same run: the same commands drawn straight through SDL (bench/raw_sdl_floor.h).
// - BusySceneFrame: a full-screen background, 300 sprites of 60 to 140 pixels that all move (20 of them
//   turning), 40 text labels; median and 99th percentile of whole engine frames and of the floor.
// - HomeSceneFrame: the home scene with the fairy wandering, CPU per frame beside one full-screen redraw.
// - IdleAtSixtyHertz: share of a core over 30 s at 60 frames a second, paced as the game paces itself, of
//   one scene left alone (the home scene, the home scene just after its egg hatched, the title, the
//   storage with 30 places, the camera, the dress-up and the room editor), of one full-screen wallpaper and
//   of one 120 x 140 box, one after the other.
// - IdleBesideFloors: the same scenes with both floors drawn in windows of their own in every frame of the
//   same loop, so that a loaded machine slows all three alike; CPU per frame and the ratios.
// - IdleEngineBesideFloors: the engine's own share of the home scene and the storage left alone (null
//   backend), beside the same floors.
// Run the idle ones alone under a real display (SDL_VIDEODRIVER=x11 under Xvfb, --benchmark_filter=Idle) so
// that the renderer is chosen as the game chooses it.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/raw_sdl_floor.h"
#include "care/scenes.h"
#include "collection/scenes.h"
#include "home/scenes.h"
#include "model/character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "platform/engine/null_backends.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/recolor.h"
#include "platform/sdl/sdl_render_backend.h"
#include "scenekit/scene_names.h"
#include "settings/scenes.h"

namespace {

using namespace engine;

// Moves every sprite a little each frame, so that no frame equals the one before, and turns the first
// twenty as a fairy's parts turn.
class Mover : public Behaviour {
 public:
  std::vector<Transform*> moved;
  std::size_t turning = 20;
  void Update() override {
    const float dx = 0.002f * std::sin(Time::time() * 4);
    for (std::size_t i = 0; i < moved.size(); ++i) {
      Transform* t = moved[i];
      t->SetLocalPosition(t->localPosition() + Vector3{dx, 0, 0});
      if (i < turning) t->SetLocalEulerAngles({0, 0, 6 * std::sin(Time::time() * 3 + i)});
    }
  }
};

void BuildBusyScene(int sprites, int labels, int turning) {
  auto* mover = GameObject::Create("mover")->AddComponent<Mover>();
  mover->turning = static_cast<std::size_t>(turning);
  const char* art[] = {"gohan/itigo", "title/fairy2", "interior/hondana"};
  GameObject* haikei = GameObject::Create("haikei");
  haikei->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite("kabegami/haikei1");
  for (int i = 0; i < sprites; ++i) {
    GameObject* go = GameObject::Create(std::string("s").append(std::to_string(i)));
    go->transform().SetLocalPosition({-2.6f + (i % 15) * 0.37f, -4.6f + (i / 15) * 0.46f, 0});
    go->transform().SetLocalScale({0.6f, 0.6f, 1});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Resources::LoadSprite(art[i % 3]);
    r->sortingOrder = i % 7;
    mover->moved.push_back(&go->transform());
    if (i % 5 == 0) r->material().SetFloat("_Hue", static_cast<float>((i * 40) % 360));
  }
  mover->moved.push_back(&haikei->transform());  // last: moves, never turns
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < labels; ++i) {
    GameObject* go = GameObject::CreateUI(std::string("t").append(std::to_string(i)), &canvas->transform());
    go->rectTransform()->SetAnchors({0.5f, 0.5f});
    go->rectTransform()->anchoredPosition = {static_cast<float>(-270 + (i % 2) * 540), -900.f + i * 45};
    go->rectTransform()->SetSize({520, 44});
    auto* t = go->AddComponent<Text>();
    t->text = "ようせい " + std::to_string(i) + " ばん：ごはんをたべたよ";
    t->fontSize = 36;
  }
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

void BM_BusySceneFrame(benchmark::State& state) {
  setenv("SDL_RENDER_DRIVER", "software", 0);
  bench::SdlSession sdlSession;
  bench::FrameWindows windows(state, sdlSession);
  if (!windows) return;
  auto& window = windows.window;
  SDL_Renderer* floorRenderer = windows.floorRenderer;
  {
    sdl::SdlRenderBackend render(window->renderer(), *sdlSession.font, [&w = *window] { return w.Area(); });
    bench::RawSdlFloor floor(floorRenderer, *sdlSession.font);
    NullAudioBackend audio;
    Engine engine(render, audio);
    SceneManager::RegisterScene("Busy", [&state](Scene&) {
      BuildBusyScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                     static_cast<int>(state.range(2)));
    });
    engine.LoadSceneNow("Busy");
    for (int i = 0; i < 30; ++i) {
      engine.Frame(1.f / 60);  // caches warm
      floor.Prepare(render.shownCommands(), render.area().height);
      floor.Draw(Color::black());
    }
    std::vector<double> ms, floorMs;
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      engine.Frame(1.f / 60);
      const auto t1 = std::chrono::steady_clock::now();
      floor.Prepare(render.shownCommands(), render.area().height);
      const auto t2 = std::chrono::steady_clock::now();
      floor.Draw(Color::black());
      const auto t3 = std::chrono::steady_clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      floorMs.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    bench::ReportAgainstFloor(state, ms, floorMs);
  }
}
// Arguments: sprites, text labels, turning sprites. The first is the busy scene; the others split its cost.
BENCHMARK(BM_BusySceneFrame)
    ->Args({300, 40, 20})
    ->Args({300, 40, 0})
    ->Args({300, 0, 0})
    ->Args({0, 40, 0})
    ->Args({0, 0, 0})
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);

// A save whose fairy has hatched, in a fresh data folder (or in BLOOMHOLLOW_DATA_DIR when it is set, which is
// then kept, so that the game itself can be started on the same home scene).
struct HomeSave {
  std::filesystem::path dir;
  bool keep = false;
  explicit HomeSave(const Character& fairy = bench::HatchedFairy()) {
    if (const char* d = std::getenv("BLOOMHOLLOW_DATA_DIR"); d != nullptr && *d) {
      dir = d;
      keep = true;
    } else {
      dir = std::filesystem::temp_directory_path() / "bh-bench-sdl-home";
      std::filesystem::remove_all(dir);
      setenv("BLOOMHOLLOW_DATA_DIR", dir.c_str(), 1);
    }
    std::filesystem::create_directories(dir);
    bench::SaveHomeStart(fairy);
    SaveData::Save();
  }
  ~HomeSave() {
    SaveData::Unload();
    if (!keep) {
      unsetenv("BLOOMHOLLOW_DATA_DIR");
      std::filesystem::remove_all(dir);
    }
  }
};

// One full-screen wallpaper, copied and presented: what redrawing the whole screen costs.
struct FullScreenRedraw {
  SDL_Renderer* renderer;
  SDL_Texture* wallpaper = nullptr;
  SDL_Rect box;  // drawn part: the whole screen, or a box
  FullScreenRedraw(SDL_Renderer* r, int w, int h, SDL_Rect drawn) : renderer(r), box(drawn) {
    SpritePtr s = Resources::LoadSprite("kabegami/haikei1");
    SDL_Surface* surface = nullptr;
    if (s && s->file.size() > 4 && s->file.compare(s->file.size() - 4, 4, ".svg") == 0) {
      if (SDL_RWops* rw = SDL_RWFromFile(s->file.c_str(), "rb")) {
        surface = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
      }
    } else if (s) {
      surface = IMG_Load(s->file.c_str());
    }
    if (surface != nullptr) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
      wallpaper = SDL_CreateTextureFromSurface(renderer, argb);
      SDL_FreeSurface(argb);
      SDL_SetTextureBlendMode(wallpaper, SDL_BLENDMODE_NONE);
    }
  }
  ~FullScreenRedraw() { SDL_DestroyTexture(wallpaper); }
  void Frame() {
    SDL_RenderCopy(renderer, wallpaper, &box, &box);
    SDL_RenderPresent(renderer);
  }
};

void BM_HomeSceneFrame(benchmark::State& state) {
  setenv("SDL_RENDER_DRIVER", "software", 0);
  bench::SdlSession sdlSession;
  HomeSave save;
  bench::FrameWindows windows(state, sdlSession);
  if (!windows) return;
  auto& window = windows.window;
  SDL_Renderer* floorRenderer = windows.floorRenderer;
  {
    sdl::SdlRenderBackend render(window->renderer(), *sdlSession.font, [&w = *window] { return w.Area(); });
    NullAudioBackend audio;
    Engine engine(render, audio);
    home_scenes::Register();
    engine.LoadSceneNow("MainScene");
    FullScreenRedraw full(floorRenderer, 540, 960, {0, 0, 540, 960});
    for (int i = 0; i < 120; ++i) {
      engine.Frame(1.f / 60);
      full.Frame();
    }
    double game = 0, floor = 0;
    const auto presented = render.framesPresented();
    for (auto _ : state) {
      const double c0 = CpuSeconds();
      engine.Frame(1.f / 60);
      const double c1 = CpuSeconds();
      full.Frame();
      const double c2 = CpuSeconds();
      game += c1 - c0;
      floor += c2 - c1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = game * 1e3 / n;
    state.counters["full_redraw_cpu_ms"] = floor * 1e3 / n;
    state.counters["x_full_redraw"] = game / floor;
    state.counters["presented"] = static_cast<double>(render.framesPresented() - presented) / n;
  }
}
BENCHMARK(BM_HomeSceneFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);

// The scenes left alone by the idle benchmarks.
enum class IdleScene {
  Home = 0,
  HatchedHome = 3,
  Title = 4,
  Storage = 5,
  Camera = 6,
  Kisekae = 7,
  Moyougae = 8
};

// An egg that hatches within seconds of the home scene opening.
Character Egg() {
  Character egg = bench::HatchedFairy();
  egg.now_species = egg.species;
  egg.fairy_growth = 0;
  return egg;
}

// The save a scene is opened on; the storage holds 30 stored fairies in 30 places.
std::unique_ptr<HomeSave> IdleSave(IdleScene scene) {
  auto save = std::make_unique<HomeSave>(scene == IdleScene::HatchedHome ? Egg() : bench::HatchedFairy());
  if (scene == IdleScene::Title) {
    SaveData::SetInt(save_keys::start, 0);
  } else if (scene == IdleScene::Camera) {
    SaveData::SetInt(save_keys::camerastart, 1);  // a visit after the first: the fairy, no instructions
  } else if (scene == IdleScene::Storage) {
    std::vector<int> stored;
    for (int slot = 1; slot <= 30; ++slot) {
      Character c = bench::HatchedFairy();
      c.name = std::string("f").append(std::to_string(slot));
      c.now_species = slot % 2 ? "うみあわっこ" : "ぴよたま";
      SaveData::SetString(save_keys::fairy_id(slot), "うみあわたまご");
      SaveData::SetClass(save_keys::fairy(slot), c);
      stored.push_back(slot);
    }
    SaveData::SetList(save_keys::fairyid_list, stored);
    SaveData::SetInt(save_keys::hozonko_size, 30);
  }
  SaveData::Save();
  return save;
}

const char* IdleSceneName(IdleScene scene) {
  switch (scene) {
    case IdleScene::Title:
      return scene_names::kTitleScene;
    case IdleScene::Storage:
      return scene_names::kHozonkoScene;
    case IdleScene::Camera:
      return scene_names::kCamera;
    case IdleScene::Kisekae:
      return scene_names::kKisekaeScene;
    case IdleScene::Moyougae:
      return scene_names::kMoyougaeScene;
    default:
      return scene_names::kMainScene;
  }
}

// Every scene the idle benchmarks open.
void RegisterIdleScenes() {
  home_scenes::Register();
  collection_scenes::Register();
  care_scenes::Register();
  settings_scenes::Register();
}

// Frames at 60 a second, paced as the game paces itself.
class SixtyHertz {
 public:
  void Wait() {
    if (next_ == Clock::time_point{}) next_ = Clock::now();
    next_ += kFrame;
    if (next_ < Clock::now() - kFrame) next_ = Clock::now();
    std::this_thread::sleep_until(next_);
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / 60);
  Clock::time_point next_{};
};

// The wall time of running frame at 60 Hz for the given seconds, and the frames it ran.
struct PacedRun {
  double wall = 0;
  long frames = 0;
};
PacedRun RunAtSixtyHertz(double seconds, const std::function<void()>& frame) {
  SixtyHertz pace;
  const auto w0 = std::chrono::steady_clock::now();
  PacedRun run;
  while (std::chrono::steady_clock::now() - w0 < std::chrono::duration<double>(seconds)) {
    frame();
    ++run.frames;
    pace.Wait();
  }
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
  return run;
}

// Opens the scene and lets it settle: two seconds, and for the hatching egg until it has hatched and its
// flash has had ten seconds to fade.
void SettleIdleScene(IdleScene scene, Engine& engine, const std::function<void()>& frame) {
  SixtyHertz pace;
  engine.LoadSceneNow(IdleSceneName(scene));
  for (int i = 0; i < 120; ++i) {
    frame();
    pace.Wait();
  }
  if (scene != IdleScene::HatchedHome) return;
  for (int i = 0; i < 60 * 60 && SaveData::GetClass<Character>(save_keys::fairy(0), {}).fairy_growth == 0;
       ++i) {
    frame();
    pace.Wait();
  }
  for (int i = 0; i < 600; ++i) {
    frame();
    pace.Wait();
  }
}

// Arguments: a scene left alone through the game's backend (0 home, 3 home just after hatching, 4 title,
// 5 storage, 6 camera, 7 dress-up editor, 8 room editor), or 1 a raw full-screen wallpaper, 2 a raw
// 120 x 140 box of it; seconds measured.
void BM_IdleAtSixtyHertz(benchmark::State& state) {
  bench::SdlSession sdlSession;
  const int mode = static_cast<int>(state.range(0));
  const IdleScene scene = mode == 1 || mode == 2 ? IdleScene::Home : static_cast<IdleScene>(mode);
  const auto save = IdleSave(scene);
  bench::FrameWindows windows(state, sdlSession, false, true);
  if (!windows) return;
  auto& window = windows.window;
  const double seconds = static_cast<double>(state.range(1));
  {
    sdl::SdlRenderBackend render(window->renderer(), *sdlSession.font, [&w = *window] { return w.Area(); });
    NullAudioBackend audio;
    Engine engine(render, audio);
    RegisterIdleScenes();
    const sdl::ScreenArea a = window->Area();
    FullScreenRedraw raw(window->renderer(), a.width, a.height,
                         mode == 2 ? SDL_Rect{200, 600, 120, 140} : SDL_Rect{0, 0, a.width, a.height});
    auto frame = [&] {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
          render.Invalidate();
      }
      if (mode == 1 || mode == 2)
        raw.Frame();
      else
        engine.Frame(1.f / 60);
    };
    for (auto _ : state) {
      SettleIdleScene(scene, engine, frame);
      const double c0 = CpuSeconds();
      const PacedRun run = RunAtSixtyHertz(seconds, frame);
      state.counters["core_percent"] = 100 * (CpuSeconds() - c0) / run.wall;
      state.counters["fps"] = run.frames / run.wall;
    }
    state.SetLabel(window->rendererName());
  }
  window.reset();
}
BENCHMARK(BM_IdleAtSixtyHertz)
    ->Args({0, 30})
    ->Args({3, 30})
    ->Args({4, 30})
    ->Args({5, 30})
    ->Args({6, 30})
    ->Args({7, 30})
    ->Args({8, 30})
    ->Args({1, 30})
    ->Args({2, 30})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The CPU time of a scene's frames and of both floors drawn after each in the same loop. The three take
// turns at going first: whatever runs first after the loop's sleep pays for waking the core and for caches
// the sleep let go cold (about twice the cost of the same frame), so a fixed order would charge it all to
// one.
struct BesideFloors {
  double game = 0, full = 0, box = 0;
  unsigned turn = 0;
  void Frame(Engine& engine, FullScreenRedraw& fullFloor, FullScreenRedraw& boxFloor) {
    auto timed = [](double& total, auto&& draw) {
      const double c0 = CpuSeconds();
      draw();
      total += CpuSeconds() - c0;
    };
    auto drawGame = [&] { timed(game, [&] { engine.Frame(1.f / 60); }); };
    auto drawFull = [&] { timed(full, [&] { fullFloor.Frame(); }); };
    auto drawBox = [&] { timed(box, [&] { boxFloor.Frame(); }); };
    switch (turn++ % 3) {
      case 0:
        drawGame(), drawFull(), drawBox();
        break;
      case 1:
        drawFull(), drawBox(), drawGame();
        break;
      default:
        drawBox(), drawGame(), drawFull();
        break;
    }
  }
  // The scene's share of a core over the wall time, and its ratios to both floors.
  void Report(benchmark::State& state, double wall) const {
    state.counters["core_percent"] = 100 * game / wall;
    state.counters["x_full"] = game / full;
    state.counters["x_box"] = game / box;
  }
};

// Arguments: the scene left alone (as above), seconds measured. Every frame of the loop draws the scene in
// the game's window, the full-screen floor and the small-box floor in a window each (taking turns at going
// first), with the CPU time of each part taken apart.
void BM_IdleBesideFloors(benchmark::State& state) {
  bench::SdlSession sdlSession;
  const auto scene = static_cast<IdleScene>(state.range(0));
  const auto save = IdleSave(scene);
  bench::FrameWindows windows(state, sdlSession);
  if (!windows) return;
  auto& window = windows.window;
  SDL_Window* boxWindow = SDL_CreateWindow("box floor", 0, 0, 540, 960, 0);
  SDL_Renderer* boxRenderer = SDL_CreateRenderer(boxWindow, -1, SDL_RENDERER_SOFTWARE);
  const double seconds = static_cast<double>(state.range(1));
  {
    sdl::SdlRenderBackend render(window->renderer(), *sdlSession.font, [&w = *window] { return w.Area(); });
    NullAudioBackend audio;
    Engine engine(render, audio);
    RegisterIdleScenes();
    FullScreenRedraw full(windows.floorRenderer, 540, 960, {0, 0, 540, 960});
    FullScreenRedraw box(boxRenderer, 540, 960, {200, 600, 120, 140});
    const Uint32 gameWindow = SDL_GetWindowID(window->window());
    BesideFloors cpu;
    double drawn = 0, rects = 0;  // share of the screen drawn again, and the rectangles it took
    std::uint64_t shownBefore = 0;
    auto frame = [&] {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == gameWindow &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
          render.Invalidate();
      }
      cpu.Frame(engine, full, box);
      const sdl::ScreenArea a = render.area();
      if (render.framesPresented() != shownBefore) {
        long long area = 0;
        for (const SDL_Rect& r : render.lastDirty())
          area += static_cast<long long>(r.w) * r.h;
        drawn += render.lastDirty().empty() ? 1.0 : static_cast<double>(area) / (a.width * a.height);
        rects += render.lastDirty().empty() ? 1.0 : static_cast<double>(render.lastDirty().size());
      }
      shownBefore = render.framesPresented();
    };
    for (auto _ : state) {
      SettleIdleScene(scene, engine, frame);
      cpu = {};
      drawn = rects = 0;
      const auto presented = render.framesPresented();
      const auto made = render.textures().builds();
      const auto copies = render.pixelCopies();
      const auto reused = engine.canvasesReused();
      const PacedRun run = RunAtSixtyHertz(seconds, frame);
      const double wall = run.wall;
      const double frames = static_cast<double>(run.frames);
      cpu.Report(state, wall);
      state.counters["full_core_percent"] = 100 * cpu.full / wall;
      state.counters["box_core_percent"] = 100 * cpu.box / wall;
      state.counters["presented"] = static_cast<double>(render.framesPresented() - presented) / frames;
      state.counters["drawn_share"] = drawn / frames;
      state.counters["rects"] = rects / frames;
      // Textures made (rasterised, recoloured, turned or composed) and straight copies made by the backend
      // itself, a frame.
      state.counters["made"] = static_cast<double>(render.textures().builds() - made) / frames;
      state.counters["copies"] = static_cast<double>(render.pixelCopies() - copies) / frames;
      state.counters["texture_mb"] = static_cast<double>(render.textures().bytes()) / (1 << 20);
      // Screen canvases drawn from the commands they made before, a frame.
      state.counters["canvases_kept"] = static_cast<double>(engine.canvasesReused() - reused) / frames;
      state.counters["fps"] = frames / wall;
    }
    state.SetLabel(window->rendererName());
  }
  SDL_DestroyRenderer(boxRenderer);
  SDL_DestroyWindow(boxWindow);
}
BENCHMARK(BM_IdleBesideFloors)
    ->Args({0, 20})
    ->Args({3, 20})
    ->Args({4, 20})
    ->Args({5, 20})
    ->Args({6, 20})
    ->Args({7, 20})
    ->Args({8, 20})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The null backend without its record of the commands drawn (a copy of each, with its names), which the
// game's backend does not make: what is left is the engine's own work.
class CommandSink : public NullRenderBackend {
 public:
  void BeginFrame(Color) override {}
  void Draw(const std::vector<DrawCommand>&) override {}
};

// Arguments: the scene left alone (0 home, 5 storage), seconds measured. The engine's own work per frame
// (updates, waits, animators, the layout pass, finding out whether the frame changed, and the commands when
// it did) with the null backend, at 60 Hz beside the full-screen and the small-box floors drawn by SDL in
// windows of their own in every frame of the same loop.
void BM_IdleEngineBesideFloors(benchmark::State& state) {
  bench::SdlSession sdlSession;
  const auto scene = static_cast<IdleScene>(state.range(0));
  const auto save = IdleSave(scene);
  SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the floors present as the game's window does
  SDL_Window* fullWindow = SDL_CreateWindow("full floor", 0, 0, 540, 960, 0);
  SDL_Window* boxWindow = SDL_CreateWindow("box floor", 0, 0, 540, 960, 0);
  SDL_Renderer* fullRenderer = SDL_CreateRenderer(fullWindow, -1, SDL_RENDERER_SOFTWARE);
  SDL_Renderer* boxRenderer = SDL_CreateRenderer(boxWindow, -1, SDL_RENDERER_SOFTWARE);
  if (!fullRenderer || !boxRenderer) {
    state.SkipWithError(SDL_GetError());
  } else {
    CommandSink render;
    NullAudioBackend audio;
    Engine engine(render, audio);
    RegisterIdleScenes();
    FullScreenRedraw full(fullRenderer, 540, 960, {0, 0, 540, 960});
    FullScreenRedraw box(boxRenderer, 540, 960, {200, 600, 120, 140});
    BesideFloors cpu;
    auto frame = [&] {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      cpu.Frame(engine, full, box);
    };
    for (auto _ : state) {
      SettleIdleScene(scene, engine, frame);
      cpu = {};
      const PacedRun run = RunAtSixtyHertz(static_cast<double>(state.range(1)), frame);
      state.counters["engine_us"] = 1e6 * cpu.game / static_cast<double>(run.frames);
      cpu.Report(state, run.wall);
    }
  }
  if (boxRenderer) SDL_DestroyRenderer(boxRenderer);
  if (fullRenderer) SDL_DestroyRenderer(fullRenderer);
  SDL_DestroyWindow(boxWindow);
  SDL_DestroyWindow(fullWindow);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}
BENCHMARK(BM_IdleEngineBesideFloors)->Args({0, 20})->Args({5, 20})->Iterations(1)->Unit(benchmark::kSecond);

// The CPU recolour of one 256 x 256 sprite ("_Hue" 120, "_Sat" 0.8), done once per cached texture.
void BM_Recolor256(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(256 * 256 * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint8_t>(i * 7 + (i >> 10));
  const sdl::RecolorMatrix m = sdl::HueSaturationMatrix(120, 0.8f);
  for (auto _ : state) {
    sdl::Recolor(pixels.data(), 256, 256, 256 * 4, m);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_Recolor256)->Unit(benchmark::kMicrosecond);

}  // namespace
