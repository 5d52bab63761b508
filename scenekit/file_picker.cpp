/*
 * Lets the player choose a file, a folder or a place to save, on a panel made of the game's own UI
 * objects. Each public call opens a separate Panel and returns at once; the outcome comes later
 * from a button. Show reads a folder into entries_ and goes to page 0, and Fill draws the rows of
 * the current page. A pressed row leads through Choose back to Show or on to Finish, which removes
 * the canvas and reports.
 */
#include "scenekit/file_picker.h"

#include <algorithm>
#include <utility>

#include "scenekit/ui_kit.h"

namespace stand_ins {
namespace {

namespace fs = std::filesystem;
using services::DocumentFolders;
using services::FileDialogResult;

// Above the scenes' canvases, below the rewarded video and the yes/no question.
constexpr int kCanvasOrder = 200;

}  // namespace

// The open panel; it lives as long as a button of it can still be pressed.
class FilePicker::Panel {
 public:
  enum class Mode { File, Folder, Document };

  // Document mode leaves done empty and must set saveHere, which ChooseHere calls without a check;
  // the other modes do the reverse.
  struct Request {
    Mode mode = Mode::File;
    std::string title;
    std::vector<std::string> extensions;
    std::function<void(const FileDialogResult&)> done;     // File and Folder
    std::function<bool(const fs::path& folder)> saveHere;  // Document: false keeps the panel open
  };

  static void Open(const DocumentFolders& folders, Request request) {
    // Build copies this pointer into the button callbacks, and those copies keep the panel alive
    // once Open returns. The constructor is private, which rules out std::make_shared.
    auto panel = std::shared_ptr<Panel>(new Panel(folders, std::move(request)));
    panel->Build(panel);
  }

 private:
  // folder_ is initialised from the member folders_, so folders_ must stay declared before it.
  Panel(const DocumentFolders& folders, Request request)
      : folders_(folders), request_(std::move(request)), folder_(folders_.start()) {}

  void Build(const std::shared_ptr<Panel>& self) {
    root_ = ui_kit::MakeCanvas("file_picker", kCanvasOrder)->gameObject();
    ui_kit::MakeImage(&root_->transform(), "shade", {540, 960, 1080, 1920}, "", ui_kit::kShade);
    panel_ = ui_kit::MakePanel(&root_->transform(), "panel", {540, 960, 980, 1560})->gameObject();
    engine::Transform* p = &panel_->transform();
    ui_kit::MakeText(p, "title", {490, 1480, 900, 80}, request_.title, 44);
    where_ = ui_kit::MakeText(p, "folder", {490, 1405, 900, 60}, "", 30);
    where_->wrap = false;
    note_ = ui_kit::MakeText(p, "note", {490, 200, 900, 56}, "", 32);
    // An empty result means nothing was chosen. In Document mode there is no callback, so
    // cancelling just closes the panel.
    Button(p, "cancel", "やめる", {165, 90, 250, 100}, [self] { self->Finish({}); });
    Button(p, "start", "はじめへ", {440, 90, 250, 100}, [self] { self->Show(self->folders_.start()); });
    if (request_.mode != Mode::File) {
      const std::string text = request_.mode == Mode::Folder ? "このフォルダにする" : "ここに保存";
      Button(
          p, "choose", text, {760, 90, 340, 100}, [self] { self->ChooseHere(); }, "ui/button_green");
    }
    pager_ = engine::GameObject::CreateUI("pager", p);
    ui_kit::Place(pager_, {490, 330, 900, 80});
    engine::Transform* g = &pager_->transform();
    Button(g, "prev", "まえ", {110, 40, 200, 80}, [self] { self->Page(-1); });
    pageLabel_ = ui_kit::MakeText(g, "page", {450, 40, 300, 80}, "", 34);
    Button(g, "next", "つぎ", {790, 40, 200, 80}, [self] { self->Page(1); });
    // Must be set before Show, because Fill locks it for the row callbacks. Show and Fill also
    // write to the note, folder, pager and page label objects, so those have to exist by now.
    self_ = self;
    Show(folder_);
  }

  static void Button(engine::Transform* parent, const std::string& name, const std::string& text,
                     ui_kit::Box box, std::function<void()> onClick, std::string_view frame = "ui/button") {
    engine::Button* button = ui_kit::MakeButton(parent, name, box, "", std::move(onClick), frame);
    ui_kit::MakeText(&button->transform(), "Text", {box.w / 2, box.h / 2, box.w - 30, box.h}, text, 34);
  }

  void Show(const fs::path& folder) {
    // One spelling per folder, so that the way up always ends at "/".
    std::error_code ec;
    folder_ = fs::absolute(folder, ec).lexically_normal();
    // A trailing slash survives normalising: "/home/a/../b/" becomes "/home/b/", whose file name
    // is empty, and its parent path is "/home/b". The root has no relative part and is left as it
    // is.
    if (folder_.filename().empty() && folder_.has_relative_path()) folder_ = folder_.parent_path();
    entries_.clear();
    // The way up has to be entry 0, since Fill recognises it by that index. The root has none.
    if (folder_.has_relative_path()) entries_.push_back({folder_.parent_path(), true});
    auto listed = folders_.Entries(folder_, request_.mode == Mode::File, request_.extensions);
    entries_.insert(entries_.end(), listed.begin(), listed.end());
    page_ = 0;
    note_->text = "";
    Fill();
  }

  void Page(int step) {
    // Stepping past either end stays on the same page. Pages is at least 1, so the upper bound is
    // never below 0.
    page_ = std::clamp(page_ + step, 0, Pages() - 1);
    Fill();
  }

  // Rounds up: kRows entries make one page, kRows + 1 make two, and an empty list still counts as
  // one.
  int Pages() const { return std::max<int>(1, static_cast<int>((entries_.size() + kRows - 1) / kRows)); }

  // The rows of the current page, in a fresh container (the old one is hidden at once, removed at the end
  // of the frame).
  void Fill() {
    if (rows_) {
      rows_->SetActive(false);
      engine::Destroy(rows_);
    }
    rows_ = engine::GameObject::CreateUI("rows", &panel_->transform());
    ui_kit::Place(rows_, {490, 880, 900, 960});
    ShowFolderName();
    // Succeeds because whoever leads here, Build or a button's callback, holds a shared pointer to
    // the panel.
    const std::shared_ptr<Panel> self = self_.lock();
    const std::size_t first = static_cast<std::size_t>(page_) * kRows;
    float y = 910;
    for (std::size_t i = first; i < entries_.size() && i < first + kRows; ++i) {
      // A copy, which the callback captures by value. Pressing a folder runs Show, which clears
      // entries_ while that callback is still using its entry; a reference into the list would
      // dangle.
      const DocumentFolders::Entry entry = entries_[i];
      const bool up = i == 0 && folder_.has_relative_path() && entry.path == folder_.parent_path();
      const std::string text = up             ? "↑ ひとつ上のフォルダ"
                               : entry.folder ? entry.path.filename().string() + " /"
                                              : entry.path.filename().string();
      // Folders in blue, the way up in yellow, files on the plain frame.
      const char* frame = up ? "ui/button_yellow" : entry.folder ? "ui/button_blue" : "ui/button";
      Button(
          &rows_->transform(), "entry" + std::to_string(i - first), text, {450, y, 900, 108},
          [self, entry] { self->Choose(entry); }, frame);
      // Rows are 108 high and 120 apart, which leaves a gap of 12.
      y -= 120;
    }
    // Below the root a list with just the way up counts as empty; at the root that takes no
    // entries at all.
    if (entries_.size() == (folder_.has_relative_path() ? 1u : 0u)) {
      ui_kit::MakeText(&rows_->transform(), "empty", {450, 480, 900, 80}, "このフォルダにはなにもありません",
                       36);
    }
    pager_->SetActive(Pages() > 1);
    pageLabel_->text = std::to_string(page_ + 1) + " / " + std::to_string(Pages());
  }

  // The folder's path on one line: a long one loses its beginning.
  void ShowFolderName() {
    std::string text = folder_.string();
    where_->text = text;
    constexpr float kWidth = 880;
    // Drops one character per pass and measures again with the "…" included. It ends when the text
    // fits or a single byte is left.
    while (where_->preferredWidth() > kWidth && text.size() > 1) {
      std::size_t cut = 1;
      // Bytes of the form 10xxxxxx continue a UTF-8 character. For "フ", which takes three bytes,
      // cut grows from 1 to 3, so no broken character remains at the front.
      while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        ++cut;  // whole characters only
      text.erase(0, cut);
      where_->text = "…" + text;
    }
  }

  void Choose(const DocumentFolders::Entry& entry) {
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

  // The callback comes last and no member is touched after it, so it may open another picker.
  void Finish(const FileDialogResult& result) {
    engine::Destroy(root_);
    if (request_.done) request_.done(result);
  }

  const DocumentFolders folders_;
  Request request_;
  // Weak on purpose: a shared pointer to itself would keep the panel from ever being freed.
  std::weak_ptr<Panel> self_;
  fs::path folder_;
  std::vector<DocumentFolders::Entry> entries_;
  int page_ = 0;
  engine::GameObject* root_ = nullptr;
  engine::GameObject* panel_ = nullptr;
  engine::GameObject* rows_ = nullptr;
  engine::GameObject* pager_ = nullptr;
  engine::Text* where_ = nullptr;
  engine::Text* note_ = nullptr;
  engine::Text* pageLabel_ = nullptr;
};

FilePicker::FilePicker(DocumentFolders folders) : folders_(std::move(folders)) {}

// The unnamed second argument is ignored; the panel begins at the start folder of folders_.
void FilePicker::PickFile(const std::string& title, const std::string&,
                          const std::vector<std::string>& extensions,
                          std::function<void(const FileDialogResult&)> done) {
  Panel::Open(folders_, {Panel::Mode::File, title, extensions, std::move(done), nullptr});
}

void FilePicker::PickFolder(const std::string& title, const std::string&,
                            std::function<void(const FileDialogResult&)> done) {
  Panel::Open(folders_, {Panel::Mode::Folder, title, {}, std::move(done), nullptr});
}

// The callback owns copies of the folders, name and text, because the player presses save long
// after this call has returned. WriteDocument's result decides whether the panel closes.
void FilePicker::CreateDocument(const std::string& fileName, const std::string&, const std::string& text) {
  Panel::Open(folders_, {Panel::Mode::Document,
                         "保存先の選択",
                         {},
                         nullptr,
                         [folders = folders_, fileName, text](const fs::path& folder) {
                           return folders.WriteDocument(folder / fileName, text);
                         }});
}

}  // namespace stand_ins
