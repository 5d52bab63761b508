#include "platform/services/desktop_file_dialogs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/log.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/text.h"

extern char** environ;

namespace services {
namespace {

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

std::string TrimNewline(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
    s.pop_back();
  return s;
}

bool HasExtension(const std::filesystem::path& p, const std::vector<std::string>& extensions) {
  const std::string name = p.filename().string();
  for (const std::string& ext : extensions) {
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
      return true;
  }
  return extensions.empty();
}

// The picker's UI: a modal panel over the scene with one button per entry.
void PlaceRect(engine::GameObject* o, float x, float y, float w, float h) {
  engine::RectTransform* rt = o->rectTransform();
  rt->SetAnchors({0, 0});
  rt->anchoredPosition = {x, y};
  rt->SetSize({w, h});
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, float x,
                    float y, float w, float h, int size) {
  engine::GameObject* o = engine::GameObject::CreateUI(name, parent);
  PlaceRect(o, x, y, w, h);
  auto* t = o->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

engine::Button* PickerButton(engine::Transform* parent, const std::string& name, const std::string& text,
                             float x, float y, float w, float h, std::function<void()> onClick) {
  engine::GameObject* o = engine::GameObject::CreateUI(name, parent);
  PlaceRect(o, x, y, w, h);
  auto* face = o->AddComponent<engine::Image>();
  face->color = {1, 0.9f, 0.92f, 1};
  if (auto frame = engine::Resources::LoadSprite("ui/button")) {
    face->sprite = frame;
    face->type = engine::Image::Type::Sliced;
    face->color = engine::Color::white();
  }
  auto* button = o->AddComponent<engine::Button>();
  button->targetGraphic = face;
  button->onClick.AddListener(std::move(onClick));
  Label(&o->transform(), "Text", text, w / 2, h / 2, w - 30, h, 34);
  return button;
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv) {
  ProgramResult result;
  if (argv.empty()) return result;
  int out[2];
  if (pipe(out) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return result;
  }
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0)
    result.output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // posix_spawnp reports a missing program as exit code 127 of the child.
  result.started = result.exitCode != 127;
  return result;
}

DesktopFileDialogs::Options DesktopFileDialogs::Detect() {
  Options o;
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  const char* video = std::getenv("SDL_VIDEODRIVER");
  const bool offscreen = video && std::string(video) == "offscreen";
  o.useZenity = display && !offscreen && OnPath("zenity");
  o.folders.push_back(engine::Application::DataFolder());
  if (const char* home = std::getenv("HOME")) o.folders.emplace_back(home);
  return o;
}

DesktopFileDialogs::DesktopFileDialogs(Options options) : options_(std::move(options)) {}

ProgramResult DesktopFileDialogs::Zenity(std::vector<std::string> args) const {
  if (!options_.useZenity) return {};
  args.insert(args.begin(), "zenity");
  ProgramResult r = options_.runner(args);
  r.output = TrimNewline(r.output);
  // 0: chosen, 1: cancelled; anything else means zenity itself failed.
  if (r.started && r.exitCode != 0 && r.exitCode != 1) {
    engine::Log::Warning("zenity failed with exit code " + std::to_string(r.exitCode));
    r.started = false;
  }
  return r;
}

void DesktopFileDialogs::PickFile(const std::string& title, const std::string&,
                                  const std::vector<std::string>& extensions,
                                  std::function<void(const FileDialogResult&)> done) {
  std::vector<std::string> args{"--file-selection", "--title=" + title};
  std::string filter = "--file-filter=Json |";
  for (const std::string& ext : extensions)
    filter += " *" + ext;
  if (!extensions.empty()) args.push_back(filter);
  ProgramResult r = Zenity(args);
  if (r.started) {
    if (done) done({r.exitCode == 0 && !r.output.empty(), r.exitCode == 0 ? r.output : std::string()});
    return;
  }
  ShowPicker(title, Candidates(extensions), std::move(done));
}

void DesktopFileDialogs::PickFolder(const std::string& title, const std::string&,
                                    std::function<void(const FileDialogResult&)> done) {
  ProgramResult r = Zenity({"--file-selection", "--directory", "--title=" + title});
  if (r.started) {
    if (done) done({r.exitCode == 0 && !r.output.empty(), r.exitCode == 0 ? r.output : std::string()});
    return;
  }
  ShowPicker(title, options_.folders, std::move(done));
}

void DesktopFileDialogs::CreateDocument(const std::string& fileName, const std::string&,
                                        const std::string& text) {
  auto write = [text](const std::filesystem::path& path) {
    try {
      engine::WriteFileAtomically(path, text);
      engine::Log::Info("document written: " + path.string());
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("could not write the document: ") + e.what());
    }
  };
  ProgramResult r = Zenity({"--file-selection", "--save", "--confirm-overwrite", "--filename=" + fileName,
                            "--title=保存先の選択"});
  if (r.started) {
    if (r.exitCode == 0 && !r.output.empty()) write(r.output);
    return;
  }
  ShowPicker("保存先の選択", options_.folders, [write, fileName](const FileDialogResult& picked) {
    if (picked.confirmed) write(std::filesystem::path(picked.path) / fileName);
  });
}

std::vector<std::filesystem::path> DesktopFileDialogs::Candidates(
    const std::vector<std::string>& extensions) const {
  std::vector<std::filesystem::path> found;
  for (const auto& folder : options_.folders) {
    std::vector<std::filesystem::path> here;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
      std::error_code typeError;
      if (it->is_regular_file(typeError) && HasExtension(it->path(), extensions)) here.push_back(it->path());
    }
    std::sort(here.begin(), here.end());
    found.insert(found.end(), here.begin(), here.end());
  }
  return found;
}

void DesktopFileDialogs::ShowPicker(const std::string& title, std::vector<std::filesystem::path> entries,
                                    std::function<void(const FileDialogResult&)> done) const {
  constexpr std::size_t kShown = 8;
  engine::GameObject* root = engine::GameObject::CreateUI("file_picker");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 200;
  engine::GameObject* shade = engine::GameObject::CreateUI("shade", &root->transform());
  PlaceRect(shade, 540, 960, 1080, 1920);
  shade->AddComponent<engine::Image>()->color = {0.2f, 0.15f, 0.2f, 0.5f};
  engine::GameObject* panel = engine::GameObject::CreateUI("panel", &root->transform());
  PlaceRect(panel, 540, 960, 980, 1500);
  auto* face = panel->AddComponent<engine::Image>();
  face->color = {1, 0.97f, 0.9f, 1};
  if (auto frame = engine::Resources::LoadSprite("ui/panel")) {
    face->sprite = frame;
    face->type = engine::Image::Type::Sliced;
    face->color = engine::Color::white();
  }
  Label(&panel->transform(), "title", title, 490, 1400, 900, 90, 46);

  auto finish = [root, done](FileDialogResult result) {
    engine::Destroy(root);
    if (done) done(result);
  };
  float y = 1260;
  for (std::size_t i = 0; i < entries.size() && i < kShown; ++i) {
    const std::filesystem::path path = entries[i];
    const std::string text = path.filename().string() + "\n" + path.parent_path().string();
    PickerButton(&panel->transform(), "entry" + std::to_string(i), text, 490, y, 900, 130, [finish, path] {
      finish({true, path.string()});
    });
    y -= 145;
  }
  if (entries.empty()) Label(&panel->transform(), "empty", "えらべるものがありません", 490, 800, 900, 90, 40);
  if (entries.size() > kShown) {
    Label(&panel->transform(), "more", "ほか " + std::to_string(entries.size() - kShown) + " 件", 490, 150,
          600, 60, 32);
  }
  PickerButton(&panel->transform(), "cancel", "やめる", 490, 60, 320, 90, [finish] { finish({}); });
}

}  // namespace services
