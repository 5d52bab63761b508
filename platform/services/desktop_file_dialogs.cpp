#include "platform/services/desktop_file_dialogs.h"

#include <fcntl.h>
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

namespace services {
namespace {

std::string TrimNewline(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
    s.pop_back();
  return s;
}

namespace fs = std::filesystem;

bool HasExtension(const fs::path& p, const std::vector<std::string>& extensions) {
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
                             float x, float y, float w, float h, std::function<void()> onClick,
                             const char* frameName = "ui/button") {
  engine::GameObject* o = engine::GameObject::CreateUI(name, parent);
  PlaceRect(o, x, y, w, h);
  auto* face = o->AddComponent<engine::Image>();
  face->color = {1, 0.9f, 0.92f, 1};
  if (auto frame = engine::Resources::LoadSprite(frameName)) {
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

DesktopFileDialogs::Options DesktopFileDialogs::Detect(std::vector<fs::path> ownFiles) {
  Options o;
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  const char* video = std::getenv("SDL_VIDEODRIVER");
  const bool offscreen = video && std::string(video) == "offscreen";
  o.useZenity = display && !offscreen && OnPath("zenity");
  const char* home = std::getenv("HOME");
  o.start = home && *home ? fs::path(home) : fs::path("/");
  o.ownFiles = std::move(ownFiles);
  return o;
}

DesktopFileDialogs::DesktopFileDialogs(Options options) : options_(std::move(options)) {}

bool DesktopFileDialogs::IsOwnFile(const fs::path& path) const {
  auto normal = [](const fs::path& p) {
    std::error_code ec;
    fs::path n = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::path() : n;
  };
  const fs::path mine = normal(path);
  for (const fs::path& own : options_.ownFiles) {
    std::error_code ec;
    if (fs::equivalent(path, own, ec)) return true;  // the same file, through a link or a hard link
    if (!mine.empty() && normal(own) == mine) return true;
  }
  return false;
}

std::vector<DesktopFileDialogs::Entry> DesktopFileDialogs::Entries(
    const fs::path& folder, bool files, const std::vector<std::string>& extensions) const {
  std::vector<Entry> folders, found;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.filename().string().starts_with(".")) continue;
    std::error_code typeError;
    if (it->is_directory(typeError)) {
      folders.push_back({path, true});
    } else if (files && it->is_regular_file(typeError) && HasExtension(path, extensions) &&
               !IsOwnFile(path)) {
      found.push_back({path, false});
    }
  }
  auto byName = [](const Entry& a, const Entry& b) { return a.path.filename() < b.path.filename(); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(found.begin(), found.end(), byName);
  folders.insert(folders.end(), found.begin(), found.end());
  return folders;
}

bool DesktopFileDialogs::WriteDocument(const fs::path& path, const std::string& text) const {
  if (IsOwnFile(path)) {
    engine::Log::Warning("a document is never written over the game's own file " + path.string());
    return false;
  }
  try {
    engine::WriteFileAtomically(path, text);
    engine::Log::Info("document written: " + path.string());
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("could not write the document: ") + e.what());
    return false;
  }
}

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

// The in-game picker: a modal panel over the scene that lists one folder at a time (its parent, its
// subfolders, and the files asked for), a page of rows at a time.
class DesktopFileDialogs::Picker {
 public:
  enum class Mode { File, Folder, Document };
  static constexpr std::size_t kRows = 8;

  struct Request {
    Mode mode = Mode::File;
    std::string title;
    std::vector<std::string> extensions;
    std::function<void(const FileDialogResult&)> done;     // File and Folder
    std::function<bool(const fs::path& folder)> saveHere;  // Document: false keeps the picker open
  };

  static void Open(const DesktopFileDialogs& dialogs, Request request) {
    auto picker = std::shared_ptr<Picker>(new Picker(dialogs, std::move(request)));
    picker->Build(picker);
  }

 private:
  Picker(const DesktopFileDialogs& dialogs, Request request)
      : dialogs_(dialogs), request_(std::move(request)) {
    folder_ = dialogs_.options_.start.empty() ? fs::path("/") : dialogs_.options_.start;
  }

  void Build(const std::shared_ptr<Picker>& self) {
    root_ = engine::GameObject::CreateUI("file_picker");
    auto* canvas = root_->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 200;
    engine::GameObject* shade = engine::GameObject::CreateUI("shade", &root_->transform());
    PlaceRect(shade, 540, 960, 1080, 1920);
    shade->AddComponent<engine::Image>()->color = {0.2f, 0.15f, 0.2f, 0.5f};
    panel_ = engine::GameObject::CreateUI("panel", &root_->transform());
    PlaceRect(panel_, 540, 960, 980, 1560);
    auto* face = panel_->AddComponent<engine::Image>();
    face->color = {1, 0.97f, 0.9f, 1};
    if (auto frame = engine::Resources::LoadSprite("ui/panel")) {
      face->sprite = frame;
      face->type = engine::Image::Type::Sliced;
      face->color = engine::Color::white();
    }
    engine::Transform* p = &panel_->transform();
    Label(p, "title", request_.title, 490, 1480, 900, 80, 44);
    where_ = Label(p, "folder", "", 490, 1405, 900, 60, 30);
    where_->wrap = false;
    note_ = Label(p, "note", "", 490, 200, 900, 56, 32);
    PickerButton(p, "cancel", "やめる", 165, 90, 250, 100, [self] { self->Finish({}); });
    PickerButton(p, "start", "はじめへ", 440, 90, 250, 100,
                 [self] { self->Show(self->dialogs_.options_.start); });
    if (request_.mode != Mode::File) {
      const std::string text = request_.mode == Mode::Folder ? "このフォルダにする" : "ここに保存";
      PickerButton(
          p, "choose", text, 760, 90, 340, 100, [self] { self->ChooseHere(); }, "ui/button_green");
    }
    pager_ = engine::GameObject::CreateUI("pager", p);
    PlaceRect(pager_, 490, 330, 900, 80);
    engine::Transform* g = &pager_->transform();
    PickerButton(g, "prev", "まえ", 110, 40, 200, 80, [self] { self->Page(-1); });
    pageLabel_ = Label(g, "page", "", 450, 40, 300, 80, 34);
    PickerButton(g, "next", "つぎ", 790, 40, 200, 80, [self] { self->Page(1); });
    self_ = self;
    Show(folder_);
  }

  void Show(const fs::path& folder) {
    // One spelling per folder, so that the way up always ends at "/".
    std::error_code ec;
    folder_ = fs::absolute(folder, ec).lexically_normal();
    if (folder_.filename().empty() && folder_.has_relative_path()) folder_ = folder_.parent_path();
    entries_.clear();
    if (folder_.has_relative_path()) entries_.push_back({folder_.parent_path(), true});
    auto listed = dialogs_.Entries(folder_, request_.mode == Mode::File, request_.extensions);
    entries_.insert(entries_.end(), listed.begin(), listed.end());
    page_ = 0;
    note_->text = "";
    Fill();
  }

  void Page(int step) {
    const int pages = Pages();
    page_ = std::clamp(page_ + step, 0, pages - 1);
    Fill();
  }

  int Pages() const { return std::max<int>(1, static_cast<int>((entries_.size() + kRows - 1) / kRows)); }

  // The rows of the current page, in a fresh container (the old one is hidden at once, removed at the end
  // of the frame).
  void Fill() {
    if (rows_) {
      rows_->SetActive(false);
      engine::Destroy(rows_);
    }
    rows_ = engine::GameObject::CreateUI("rows", &panel_->transform());
    PlaceRect(rows_, 490, 880, 900, 960);
    ShowFolderName();
    const std::shared_ptr<Picker> self = self_.lock();
    const std::size_t first = static_cast<std::size_t>(page_) * kRows;
    float y = 910;
    for (std::size_t i = first; i < entries_.size() && i < first + kRows; ++i) {
      const Entry entry = entries_[i];
      const bool up = i == 0 && folder_.has_relative_path() && entry.path == folder_.parent_path();
      const std::string text = up             ? "↑ ひとつ上のフォルダ"
                               : entry.folder ? entry.path.filename().string() + " /"
                                              : entry.path.filename().string();
      // Folders in blue, the way up in yellow, files on the plain frame.
      const char* frame = up ? "ui/button_yellow" : entry.folder ? "ui/button_blue" : "ui/button";
      PickerButton(
          &rows_->transform(), "entry" + std::to_string(i - first), text, 450, y, 900, 108,
          [self, entry] { self->Choose(entry); }, frame);
      y -= 120;
    }
    if (entries_.size() == (folder_.has_relative_path() ? 1u : 0u)) {
      Label(&rows_->transform(), "empty", "このフォルダにはなにもありません", 450, 480, 900, 80, 36);
    }
    pager_->SetActive(Pages() > 1);
    pageLabel_->text = std::to_string(page_ + 1) + " / " + std::to_string(Pages());
  }

  // The folder's path on one line: a long one loses its beginning.
  void ShowFolderName() {
    std::string text = folder_.string();
    where_->text = text;
    constexpr float kWidth = 880;
    while (where_->preferredWidth() > kWidth && text.size() > 1) {
      std::size_t cut = 1;
      while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        ++cut;  // whole characters only
      text.erase(0, cut);
      where_->text = "…" + text;
    }
  }

  void Choose(const Entry& entry) {
    if (entry.folder) {
      Show(entry.path);
    } else {
      Finish({true, entry.path.string()});
    }
  }

  void ChooseHere() {
    if (request_.mode == Mode::Folder) {
      Finish({true, folder_.string()});
    } else if (request_.saveHere(folder_)) {
      Finish({});
    } else {
      note_->text = "ここには保存できません";
    }
  }

  void Finish(const FileDialogResult& result) {
    engine::Destroy(root_);
    if (request_.done) request_.done(result);
  }

  const DesktopFileDialogs& dialogs_;
  Request request_;
  std::weak_ptr<Picker> self_;
  fs::path folder_;
  std::vector<Entry> entries_;
  int page_ = 0;
  engine::GameObject* root_ = nullptr;
  engine::GameObject* panel_ = nullptr;
  engine::GameObject* rows_ = nullptr;
  engine::GameObject* pager_ = nullptr;
  engine::Text* where_ = nullptr;
  engine::Text* note_ = nullptr;
  engine::Text* pageLabel_ = nullptr;
};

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
  Picker::Open(*this, {Picker::Mode::File, title, extensions, std::move(done), nullptr});
}

void DesktopFileDialogs::PickFolder(const std::string& title, const std::string&,
                                    std::function<void(const FileDialogResult&)> done) {
  ProgramResult r = Zenity({"--file-selection", "--directory", "--title=" + title});
  if (r.started) {
    if (done) done({r.exitCode == 0 && !r.output.empty(), r.exitCode == 0 ? r.output : std::string()});
    return;
  }
  Picker::Open(*this, {Picker::Mode::Folder, title, {}, std::move(done), nullptr});
}

void DesktopFileDialogs::CreateDocument(const std::string& fileName, const std::string&,
                                        const std::string& text) {
  ProgramResult r = Zenity({"--file-selection", "--save", "--confirm-overwrite", "--filename=" + fileName,
                            "--title=保存先の選択"});
  if (r.started) {
    if (r.exitCode == 0 && !r.output.empty()) WriteDocument(r.output, text);
    return;
  }
  Picker::Open(
      *this,
      {Picker::Mode::Document, "保存先の選択", {}, nullptr, [this, fileName, text](const fs::path& folder) {
         return WriteDocument(folder / fileName, text);
       }});
}

}  // namespace services
