/*
 * Lets the player pick a file or folder, or save a text, through zenity or a fallback set of
 * dialogs. Each request builds its arguments, runs them through Zenity and branches on started:
 * when true the player's answer stands, even a cancel; when false the request goes to the in-game
 * dialogs, if there are some. DocumentFolders keeps the rules for listing and writing, and
 * CreateDocument writes through it, so the game's own files are checked there, after the player
 * has chosen.
 */
#include "platform/services/desktop_file_dialogs.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/atomic_file.h"
#include "platform/engine/log.h"

namespace services {
namespace {

namespace fs = std::filesystem;

std::string TrimNewline(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
    s.pop_back();
  return s;
}

// Compares the end of the name, case included: ".json" accepts "a.json" but not "a.JSON".
bool HasExtension(const fs::path& p, const std::vector<std::string>& extensions) {
  const std::string name = p.filename().string();
  for (const std::string& ext : extensions) {
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
      return true;
  }
  return extensions.empty();
}

}  // namespace

DocumentFolders::DocumentFolders(fs::path start, std::vector<fs::path> ownFiles)
    : start_(start.empty() ? fs::path("/") : std::move(start)), ownFiles_(std::move(ownFiles)) {}

DocumentFolders DocumentFolders::FromHome(std::vector<fs::path> ownFiles) {
  const char* home = std::getenv("HOME");
  // A HOME that is set but empty counts as missing.
  return DocumentFolders(home && *home ? fs::path(home) : fs::path("/"), std::move(ownFiles));
}

// Two tests, because each covers what the other cannot: equivalent needs files that exist, while
// comparing normalized paths also recognizes an own file not yet written, so "/g/x/../save"
// matches "/g/save".
bool DocumentFolders::IsOwnFile(const fs::path& path) const {
  auto normal = [](const fs::path& p) {
    std::error_code ec;
    fs::path n = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::path() : n;
  };
  const fs::path mine = normal(path);
  for (const fs::path& own : ownFiles_) {
    std::error_code ec;
    if (fs::equivalent(path, own, ec)) return true;  // the same file, through a link or a hard link
    // An empty path stands for one that could not be resolved; without this test two such failures
    // would compare equal.
    if (!mine.empty() && normal(own) == mine) return true;
  }
  return false;
}

std::vector<DocumentFolders::Entry> DocumentFolders::Entries(
    const fs::path& folder, bool files, const std::vector<std::string>& extensions) const {
  std::vector<Entry> folders, found;
  std::error_code ec;
  // An error ends the loop instead of throwing: a folder that cannot be opened gives an empty
  // list, and one that fails midway gives the entries read so far.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.filename().string().starts_with(".")) continue;
    // With an error code the type checks answer false rather than throw, so an entry such as a
    // broken link is just left out.
    std::error_code typeError;
    if (it->is_directory(typeError)) {
      folders.push_back({path, true});
    } else if (files && it->is_regular_file(typeError) && HasExtension(path, extensions) &&
               !IsOwnFile(path)) {
      found.push_back({path, false});
    }
  }
  // Plain character order, so "Zoo" comes before "apple".
  auto byName = [](const Entry& a, const Entry& b) { return a.path.filename() < b.path.filename(); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(found.begin(), found.end(), byName);
  folders.insert(folders.end(), found.begin(), found.end());
  return folders;
}

bool DocumentFolders::WriteDocument(const fs::path& path, const std::string& text) const {
  // This comes before the write, so it holds even when the player confirmed overwriting in the
  // chooser.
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

DesktopFileDialogs::Options DesktopFileDialogs::Detect() {
  Options o;
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  const char* video = std::getenv("SDL_VIDEODRIVER");
  const bool offscreen = video && std::string(video) == "offscreen";
  // The offscreen video driver rules zenity out even with a display set, so such a run does not
  // stop to wait for a window.
  o.useZenity = display && !offscreen && OnPath("zenity");
  return o;
}

DesktopFileDialogs::DesktopFileDialogs(Options options, DocumentFolders folders,
                                       std::unique_ptr<FileDialogs> inGame)
    : options_(std::move(options)), folders_(std::move(folders)), inGame_(std::move(inGame)) {}

ProgramResult DesktopFileDialogs::Zenity(std::vector<std::string> args) const {
  if (!options_.useZenity) return {};
  args.insert(args.begin(), "zenity");
  ProgramResult r = options_.runner(args);
  // zenity ends the path with a newline, which would otherwise become part of the file name.
  r.output = TrimNewline(r.output);
  // 0: chosen, 1: cancelled; anything else means zenity itself failed.
  if (r.started && r.exitCode != 0 && r.exitCode != 1) {
    engine::Log::Warning("zenity failed with exit code " + std::to_string(r.exitCode));
    // Clearing started makes a failure look like a zenity that never ran, so callers need one test
    // for both.
    r.started = false;
  }
  return r;
}

// The pointer is only lent; inGame_ keeps ownership.
FileDialogs* DesktopFileDialogs::InGame() const {
  if (!inGame_) engine::Log::Warning("no file dialog to show: zenity cannot run here");
  return inGame_.get();
}

void DesktopFileDialogs::PickFile(const std::string& title, const std::string& buttonText,
                                  const std::vector<std::string>& extensions,
                                  std::function<void(const FileDialogResult&)> done) {
  std::vector<std::string> args{"--file-selection", "--title=" + title};
  std::string filter = "--file-filter=Json |";
  // For ".json" and ".txt" the filter becomes "Json | *.json *.txt"; with no extensions it is not
  // passed at all.
  for (const std::string& ext : extensions)
    filter += " *" + ext;
  if (!extensions.empty()) args.push_back(filter);
  ProgramResult r = Zenity(args);
  if (r.started) {
    // Exit 0 with a path gives true and that path; a cancel, or exit 0 without output, gives false
    // and an empty string. A cancel must not reach the in-game dialog, or the player would be
    // asked twice.
    if (done) done({r.exitCode == 0 && !r.output.empty(), r.exitCode == 0 ? r.output : std::string()});
  } else if (FileDialogs* inGame = InGame()) {
    // The callback moves along with the request, so from here the in-game dialog has to answer it.
    inGame->PickFile(title, buttonText, extensions, std::move(done));
  } else if (done) {
    done({});
  }
}

// Answers by the same rules as PickFile, with folders to choose from instead of files.
void DesktopFileDialogs::PickFolder(const std::string& title, const std::string& buttonText,
                                    std::function<void(const FileDialogResult&)> done) {
  ProgramResult r = Zenity({"--file-selection", "--directory", "--title=" + title});
  if (r.started) {
    if (done) done({r.exitCode == 0 && !r.output.empty(), r.exitCode == 0 ? r.output : std::string()});
  } else if (FileDialogs* inGame = InGame()) {
    inGame->PickFolder(title, buttonText, std::move(done));
  } else if (done) {
    done({});
  }
}

void DesktopFileDialogs::CreateDocument(const std::string& fileName, const std::string& mimeType,
                                        const std::string& text) {
  std::vector<std::string> args{"--file-selection", "--save", "--confirm-overwrite",
                                "--filename=" + fileName};
  if (!options_.documentTitle.empty()) args.push_back("--title=" + options_.documentTitle);
  ProgramResult r = Zenity(args);
  if (r.started) {
    // There is no callback here: a cancel writes nothing, and a refused or failed write shows only
    // in the log.
    if (r.exitCode == 0 && !r.output.empty()) folders_.WriteDocument(r.output, text);
  } else if (FileDialogs* inGame = InGame()) {
    inGame->CreateDocument(fileName, mimeType, text);
  }
}

}  // namespace services
