/*
 * Finds packaged files under one resource root and turns them into texts, sprites, sounds and
 * animator controllers. A load checks the path's text, resolves the root again if its sources
 * changed, looks in the cache and only then goes to disk; texts skip the cache and are read anew
 * on each call. The caches are shared static state without a lock, so the loaders are meant for
 * one thread. A preload's task works on its own copies of the names and hands its result back
 * through a future, which the controller loader collects.
 */
#include "platform/engine/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/engine/animator_controller.h"
#include "platform/engine/audio.h"
#include "platform/engine/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
// Loaded resources of the current root, keyed by path; emptied when the root changes.
struct Caches {
  fs::path defaultRoot;
  // The root as last resolved, and the BLOOMHOLLOW_RESOURCES value it was resolved with.
  bool rootKnown = false;
  // Empty both when the variable is unset and when it is set to nothing; the two count as the
  // same.
  std::string rootVariable;
  fs::path root;
  // A null entry records an image that was looked for and not found. The transparent comparison
  // lets a string_view be looked up without building a string.
  std::map<std::string, SpritePtr, std::less<>> sprites;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  // Holds successes only: a missing or malformed controller throws before it is stored, so the
  // next load tries again.
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
  // Controllers read and parsed on another thread, by their file (nullptr: there was no file).
  std::map<std::string, std::future<std::shared_ptr<const AnimatorController>>, std::less<>> preloading;
  // Whole messages already logged.
  std::set<std::string> reported;
};

Caches& C() {
  // Built on the first call, so code that runs during static initialisation also finds it ready.
  static Caches c;
  return c;
}

// The installed place "<bin>/../share/<binary's name>/resources", else a "resources" folder next to the
// running binary or in one of its four parent folders; empty if none. The binary does not move while it
// runs, so this is looked for once.
const fs::path& BesideBinary() {
  static const fs::path found = [] {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::path();
    // For a binary /opt/x/bin/game this gives /opt/x/share/game/resources.
    const fs::path installed = exe.parent_path().parent_path() / "share" / exe.filename() / "resources";
    if (fs::is_directory(installed, ec)) return installed;
    fs::path dir = exe.parent_path();
    // Step 0 is the binary's own folder, steps 1 to 4 its parents: five folders at most.
    for (int up = 0; up <= 4 && !dir.empty(); ++up) {
      if (fs::is_directory(dir / "resources", ec)) return dir / "resources";
      // The top folder is its own parent; without this stop it would be tested again on the
      // remaining steps.
      if (dir == dir.parent_path()) break;
      dir = dir.parent_path();
    }
    return fs::path();
  }();
  return found;
}

// The root, resolved again only when BLOOMHOLLOW_RESOURCES or the default root was set since.
const fs::path& CurrentRoot() {
  Caches& c = C();
  const char* env = std::getenv("BLOOMHOLLOW_RESOURCES");
  const std::string_view variable = env != nullptr ? env : "";
  // The returned reference is to the cached root itself, so a later call that resolves anew
  // changes what it refers to.
  if (c.rootKnown && variable == c.rootVariable) return c.root;
  fs::path root;
  std::error_code ec;
  if (!variable.empty()) {
    // Taken as given, without a test that the folder exists: a wrong value makes loads miss
    // instead of falling back to the next place.
    root = fs::path(variable);
  } else if (!BesideBinary().empty()) {
    root = BesideBinary();
  } else if (!c.defaultRoot.empty()) {
    root = c.defaultRoot;
  } else {
    root = fs::current_path(ec) / "resources";
  }
  // The cache keys are relative to the root, so entries of the old root would answer for files of
  // the new one. Preloads are keyed by their full file name and cannot be mixed up that way, so
  // they stay.
  if (root != c.root) {
    c.sprites.clear();
    c.clips.clear();
    c.controllers.clear();
  }
  c.root = std::move(root);
  c.rootVariable = variable;
  c.rootKnown = true;
  return c.root;
}

// True for a relative path that stays inside the root.
bool SafePath(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.front() == '\\') return false;
  size_t start = 0;
  while (start <= p.size()) {
    size_t slash = p.find_first_of("/\\", start);
    std::string_view part =
        p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

// Gives nullopt when the file cannot be opened, is not a regular file or fails while being read.
// An empty file gives an empty string, which callers treat as found.
std::optional<std::string> ReadFile(const fs::path& file) {
  // Plain system calls: the tables are read again on every use, so a read costs as little as it can.
  // Non-blocking, so that a pipe put in a file's place is refused instead of waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    text.emplace();
    text->resize(static_cast<std::size_t>(st.st_size) + 1);  // one more: a file that has grown is seen
    std::size_t got = 0;
    for (;;) {
      // A read into no space returns 0 and would look like the end of the file. A 10-byte file
      // gets 11 bytes: one read brings 10, the next returns 0 and ends the loop. Had it grown, the
      // full buffer would double to 22. The extra byte also keeps an empty file's buffer from
      // doubling 0 forever.
      if (got == text->size()) text->resize(text->size() * 2);
      const ssize_t n = ::read(fd, text->data() + got, text->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // An error midway discards what was read, so that half a file is not parsed as a whole
        // one.
        if (n < 0) text.reset();
        break;
      }
      got += static_cast<std::size_t>(n);
    }
    if (text) text->resize(got);
  }
  ::close(fd);
  return text;
}

// The full text is the key: two different parse errors in one file are both logged, the same one
// repeated is not.
void ReportOnce(const std::string& message) {
  if (C().reported.insert(message).second) Log::Warning(message);
}

// Pixel size of a PNG from its header.
bool PngSize(const std::string& bytes, int& w, int& h) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
  // Big-endian: bytes 0, 0, 1, 0 give 256. The casts matter where char is signed, since a byte of
  // 128 or more would otherwise spread its sign over the higher bits. A size with the top bit set
  // comes out negative and is refused below.
  auto be = [&](size_t i) {
    return (static_cast<unsigned char>(bytes[i]) << 24) | (static_cast<unsigned char>(bytes[i + 1]) << 16) |
           (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
  };
  w = static_cast<int>(be(16));
  h = static_cast<int>(be(20));
  return w > 0 && h > 0;
}

// Value of an attribute of the <svg> element, or empty.
std::string SvgAttribute(const std::string& tag, const char* name) {
  // The leading space keeps "width" from matching inside "stroke-width". It relies on SvgSize
  // having turned line breaks and tabs in the tag into spaces.
  std::string key = std::string(" ") + name + "=";
  size_t at = 0;
  while ((at = tag.find(key, at)) != std::string::npos) {
    size_t q = at + key.size();
    if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
      size_t end = tag.find(tag[q], q + 1);
      if (end != std::string::npos) return tag.substr(q + 1, end - q - 1);
    }
    at = q;
  }
  return {};
}

// Pixel size of an SVG from its width/height attributes (else its viewBox).
bool SvgSize(const std::string& text, int& w, int& h) {
  size_t start = text.find("<svg");
  if (start == std::string::npos) return false;
  size_t end = text.find('>', start);
  std::string tag = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  for (char& c : tag)
    if (c == '\n' || c == '\t' || c == '\r') c = ' ';
  // strtod stops at the first character that is not part of a number, so "24px" reads as 24.
  auto number = [](const std::string& v) { return v.empty() ? 0.0 : std::strtod(v.c_str(), nullptr); };
  double fw = number(SvgAttribute(tag, "width")), fh = number(SvgAttribute(tag, "height"));
  std::string vb = SvgAttribute(tag, "viewBox");
  // Each side is filled in separately: width="48" without a height and a viewBox of "0 0 24 24"
  // give 48 by 24.
  if ((fw <= 0 || fh <= 0) && !vb.empty()) {
    std::istringstream in(vb);
    double x, y, vw, vh;
    if (in >> x >> y >> vw >> vh) {
      if (fw <= 0) fw = vw;
      if (fh <= 0) fh = vh;
    }
  }
  // Rounds to the nearest pixel: 23.6 becomes 24, while 0.4 becomes 0 and counts as no size.
  w = static_cast<int>(fw + 0.5);
  h = static_cast<int>(fh + 0.5);
  return w > 0 && h > 0;
}

// The visible shape: loops of [u, v] image fractions. A loop that does not read as such is dropped whole
// (reported once); a sprite left without loops keeps its rectangle.
void ReadOutline(Sprite& s, const nlohmann::json& j, const std::string& where) {
  constexpr size_t kMaxLoops = 64, kMaxPoints = 4096;
  // Cleared before anything is checked, so an outline in the sprite's own file replaces the
  // folder's even when it turns out unreadable.
  s.outline.clear();
  if (!j.is_array()) {
    ReportOnce(where + ": outline is not a list of loops");
    return;
  }
  size_t total = 0;
  for (const auto& loop : j) {
    std::vector<Vector2> points;
    // The limit is tested before the points are read, and a dropped loop uses none of it: after
    // 4000 points a loop of 100 is dropped, but a following one of 96 still fits.
    bool ok = loop.is_array() && loop.size() >= 3 && total + loop.size() <= kMaxPoints;
    for (size_t i = 0; ok && i < loop.size(); ++i) {
      const auto& p = loop[i];
      ok = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
      if (!ok) break;
      float u = p[0].get<float>(), v = p[1].get<float>();
      // Points may lie up to half an image outside its edges.
      ok = std::isfinite(u) && std::isfinite(v) && u >= -0.5f && u <= 1.5f && v >= -0.5f && v <= 1.5f;
      points.push_back({u, v});
    }
    if (!ok || s.outline.size() == kMaxLoops) {
      ReportOnce(where + ": an outline loop is unreadable, dropped");
      continue;
    }
    total += points.size();
    s.outline.push_back(std::move(points));
  }
}

// Changes only the fields that are present, which lets one file be laid over another. A pivot or
// border entry that is not a number throws out of here to ReadMeta: fields already set stay, and
// those after it are not read.
void ApplyMeta(Sprite& s, const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) {
    ReportOnce(where + ": not a JSON object");
    return;
  }
  if (auto it = j.find("ppu"); it != j.end() && it->is_number() && it->get<double>() > 0)
    s.pixelsPerUnit = it->get<float>();
  if (auto it = j.find("pivot"); it != j.end() && it->is_array() && it->size() == 2)
    s.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  if (auto it = j.find("border"); it != j.end() && it->is_array() && it->size() == 4)
    s.border = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
  if (auto it = j.find("outline"); it != j.end()) ReadOutline(s, *it, where);
}

// Having no such file is normal and goes unreported; the sprite then keeps the values it has.
void ReadMeta(Sprite& s, const fs::path& file) {
  auto text = ReadFile(file);
  if (!text) return;
  try {
    ApplyMeta(s, nlohmann::json::parse(*text), file.string());
  } catch (const std::exception& e) {
    ReportOnce(file.string() + ": " + e.what());
  }
}

SpritePtr BuildSprite(std::string_view path) {
  fs::path base = CurrentRoot() / fs::path(std::string(path));
  fs::path svg = base, png = base;
  // Appended rather than set as the extension, so a name with a dot keeps it: "a.b" becomes
  // "a.b.svg".
  svg += ".svg";
  png += ".png";
  auto sprite = std::make_shared<Sprite>();
  sprite->path = std::string(path);
  if (auto text = ReadFile(svg)) {
    sprite->file = svg.string();
    // An SVG without a readable size is reported but still used; the PNG is tried only when the
    // SVG cannot be read.
    if (!SvgSize(*text, sprite->width, sprite->height)) ReportOnce(svg.string() + ": no width/height");
  } else if (auto bytes = ReadFile(png)) {
    sprite->file = png.string();
    if (!PngSize(*bytes, sprite->width, sprite->height)) ReportOnce(png.string() + ": not a PNG");
  } else {
    return nullptr;
  }
  // The folder's file goes first so that the sprite's own wins field by field: a ppu from the
  // folder and a pivot from the sprite's file both take effect.
  ReadMeta(*sprite, base.parent_path() / "_folder.sprite.json");
  fs::path side = base;
  side += ".sprite.json";
  ReadMeta(*sprite, side);
  return sprite;
}
}  // namespace

fs::path Resources::Root() {
  return CurrentRoot();
}

void Resources::SetDefaultRoot(fs::path root) {
  C().defaultRoot = std::move(root);
  // Makes the next CurrentRoot resolve again; the new default counts only if neither the variable
  // nor a folder beside the binary gives a root.
  C().rootKnown = false;
  ClearCache();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (!SafePath(path)) {
    ReportOnce("resource path refused: \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  fs::path base = CurrentRoot() / fs::path(std::string(path));
  // A folder of this exact name is no regular file, so the search goes on to the extensions, in
  // the order listed.
  if (auto t = ReadFile(base)) return t;
  for (const char* ext : {".csv", ".txt", ".json"}) {
    fs::path p = base;
    p += ext;
    if (auto t = ReadFile(p)) return t;
  }
  return std::nullopt;
}

std::string Resources::LoadTextOrThrow(std::string_view path) {
  // A refused path ends in the same error as a missing text.
  if (auto t = LoadText(path)) return *t;
  throw ResourceError("no text resource \"" + std::string(path) + "\" under " + Root().string());
}

SpritePtr Resources::LoadSprite(std::string_view path) {
  if (!SafePath(path)) {
    ReportOnce("sprite path refused: \"" + std::string(path) + "\"");
    return nullptr;
  }
  CurrentRoot();  // empties the caches if the root moved
  auto& cache = C().sprites;
  // May return a remembered nullptr: an image added later is not seen until the caches are
  // emptied.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  SpritePtr s = BuildSprite(path);
  if (!s) ReportOnce("no sprite \"" + std::string(path) + "\" under " + Root().string());
  cache.emplace(std::string(path), s);
  return s;
}

SpritePtr Resources::LoadSpriteOrThrow(std::string_view path) {
  if (SpritePtr s = LoadSprite(path)) return s;
  throw ResourceError("no sprite \"" + std::string(path) + "\" under " + Root().string());
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view path) {
  if (!SafePath(path)) {
    ReportOnce("sound path refused: \"" + std::string(path) + "\"");
    return nullptr;
  }
  const fs::path& root = CurrentRoot();
  auto& cache = C().clips;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  fs::path file = root / fs::path(std::string(path));
  file += ".wav";
  std::error_code ec;
  std::shared_ptr<const AudioClip> clip;
  // Only the file's presence is checked here; the clip gets its name and location, not its
  // samples.
  if (fs::is_regular_file(file, ec)) {
    clip = std::make_shared<AudioClip>(AudioClip{std::string(path), file.string()});
  } else {
    ReportOnce("no sound \"" + std::string(path) + "\" under " + Root().string());
  }
  cache.emplace(std::string(path), clip);
  return clip;
}

void Resources::PreloadAnimatorController(std::string_view name) {
  const std::string path = "anim/" + std::string(name) + ".json";
  if (!SafePath(path)) return;  // refused when it is loaded
  // Must be spelled as LoadAnimatorController spells its key, or the preload would not be found
  // there.
  const std::string file = (CurrentRoot() / path).string();
  // Tested first because the arguments of emplace would start a second task even when the key is
  // already taken.
  if (C().controllers.contains(path) || C().preloading.contains(file)) return;
  try {
    // The async policy forces a thread; the default one could put the work off until get(). The
    // names are captured by value because the task outlives this call. An exception from parsing
    // is kept in the future.
    C().preloading.emplace(
        file, std::async(std::launch::async, [file, name = std::string(name)] {
          auto text = ReadFile(file);
          return text ? std::shared_ptr<const AnimatorController>(AnimatorController::Parse(*text, name))
                      : nullptr;
        }));
  } catch (const std::system_error&) {
    // no thread to be had: it is read when it is loaded
  }
}

std::shared_ptr<const AnimatorController> Resources::LoadAnimatorController(std::string_view name) {
  std::string path = "anim/" + std::string(name) + ".json";
  if (!SafePath(path)) throw ResourceError("animator path refused: \"" + std::string(name) + "\"");
  const fs::path& root = CurrentRoot();
  auto& cache = C().controllers;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  try {
    std::shared_ptr<const AnimatorController> c;
    // Taken out of the map because a future gives its result only once. After a failed preload,
    // the next load therefore reads the file itself.
    if (auto preloaded = C().preloading.extract((root / path).string()); !preloaded.empty()) {
      // Waits for the task if it is still running, and rethrows its parse error into the handlers
      // below.
      c = preloaded.mapped().get();
      if (!c) throw ResourceError("no animator controller \"" + path + "\" under " + Root().string());
    } else {
      auto text = ReadFile(root / path);
      if (!text) throw ResourceError("no animator controller \"" + path + "\" under " + Root().string());
      c = AnimatorController::Parse(*text, std::string(name));
    }
    cache[path] = c;
    return c;
  } catch (const ResourceError&) {
    throw;
  } catch (const std::exception& e) {
    throw ResourceError(path + ": " + e.what());
  }
}

// Resources already handed out live on through their shared pointers, but a later load builds a
// new object. Forgetting the reports lets a problem that persists be logged again.
void Resources::ClearCache() {
  C().sprites.clear();
  C().clips.clear();
  C().controllers.clear();
  C().preloading.clear();  // waits for what is still being read
  C().reported.clear();
}

// Makes a sprite outside the cache, with no path or file. A null texture gives a size of 0 by 0.
// The texture is moved in last, after its size has been read.
std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> t, float ppu, Vector2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->width = t ? t->width : 0;
  s->height = t ? t->height : 0;
  s->pixelsPerUnit = ppu;
  s->pivot = pivot;
  s->texture = std::move(t);
  return s;
}

}  // namespace engine
