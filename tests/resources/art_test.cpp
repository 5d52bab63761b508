// The art and sounds the game names exist, and the fairy's animator covers every egg and species.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

fs::path Res() {
  return fs::path(BLOOMHOLLOW_TEST_RESOURCES);
}

// Binary mode keeps CR and WAV bytes as they are. A file that cannot be opened gives an empty
// string instead of an error, so callers check that they got content.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Rows of a table split as the game splits them: CR and LF end lines, empty lines vanish, commas split cells.
std::vector<std::vector<std::string>> Table(const std::string& name) {
  std::string text = ReadText(Res() / "database" / (name + ".csv"));
  std::vector<std::vector<std::string>> rows;
  std::string line;
  auto flush = [&] {
    // A CRLF ending flushes twice, at CR and at LF; the second time the line is empty and adds no
    // row.
    if (line.empty()) return;
    // Starting with one cell keeps empty cells in place: "a,,b" gives three cells and "a," gives
    // two, so column numbers stay right.
    std::vector<std::string> cells(1);
    for (char c : line) {
      if (c == ',')
        cells.emplace_back();
      else
        cells.back() += c;
    }
    rows.push_back(cells);
    line.clear();
  };
  for (char c : text) {
    if (c == '\r' || c == '\n')
      flush();
    else
      line += c;
  }
  // Catches a last row that has no line end.
  flush();
  return rows;
}

bool SpriteExists(const std::string& sprite) {
  return fs::exists(Res() / (sprite + ".svg")) || fs::exists(Res() / (sprite + ".png"));
}

json Controller() {
  return json::parse(ReadText(Res() / "anim" / "kyara.json"));
}

// The result points into ctl, so the caller must keep that document alive while using the layer.
// It is null when no layer has the name.
const json* Layer(const json& ctl, const std::string& name) {
  for (const auto& layer : ctl["layers"])
    if (layer["name"] == name) return &layer;
  return nullptr;
}

// The state a trigger or bool leads to from any state, or "" when nothing does.
std::string TargetOf(const json& layer, const std::string& param) {
  for (const auto& t : layer["transitions"]) {
    // A transition may have no conditions; the empty array then keeps it from matching below.
    const json conditions = t.value("conditions", json::array());
    // Only a transition that depends on this parameter alone counts, and the first match wins.
    if (t["from"] == "any" && conditions.size() == 1 && conditions[0]["param"] == param) {
      return t["to"].get<std::string>();
    }
  }
  return "";
}

// Returns a reference into ctl, so ctl must outlive it. An unknown state or clip throws, which
// fails the calling test.
const json& ClipOf(const json& ctl, const json& layer, const std::string& state) {
  for (const auto& s : layer["states"])
    if (s["name"] == state) return ctl["clips"].at(s["clip"].get<std::string>());
  throw std::runtime_error("no state " + state);
}

}  // namespace

TEST(Art, EverySpriteThatATableNamesExists) {
  const std::map<std::string, std::string> folders = {{"gohan_db", "gohan/"},
                                                      {"acce_db", "accessories/"},
                                                      {"interior_db", "interior/"},
                                                      {"kabegami_db", "kabegami/"},
                                                      {"sonota_db", "sonota/"}};
  for (const auto& [table, folder] : folders) {
    auto rows = Table(table);
    // Requires a row besides the header, so a missing or empty table cannot pass by having nothing
    // to check.
    ASSERT_GT(rows.size(), 1u) << table;
    for (size_t i = 1; i < rows.size(); ++i) {
      // The sprite name is in the third cell, so a shorter row must stop the test before it is
      // read.
      ASSERT_GT(rows[i].size(), 2u) << table << " row " << i;
      EXPECT_TRUE(SpriteExists(folder + rows[i][2])) << table << " row " << i << ": " << folder << rows[i][2];
    }
  }
}

TEST(Art, EverySpriteOnTheGamesListAndEverySoundExists) {
  std::istringstream list(ReadText(Res() / "sprites.txt"));
  std::string line;
  int listed = 0;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    ++listed;
    EXPECT_TRUE(SpriteExists(line)) << line;
  }
  // A missing list reads as empty text, and the loop above would then pass without checking a
  // single sprite.
  EXPECT_GT(listed, 0);
  const std::vector<std::string> named = {"icons/coin",
                                          "icons/seisyouseki",
                                          "icons/edit",
                                          "icons/t_kazan",
                                          "icons/t_umi",
                                          "icons/t_sougen",
                                          "icons/t_mati",
                                          "icons/t_mori",
                                          "icons/うみあわたまご",
                                          "icons/とげとげたまご",
                                          "icons/ぴよぴよたまご",
                                          "icons/ぽわわんたまご",
                                          "icons/ぱかぱかたまご",
                                          "icons/がおがおたまご",
                                          "button/saisyosetumei",
                                          "button/kisekaesetumei",
                                          "button/moyougaesetumei",
                                          "button/camerasetumei",
                                          "ui/flash",
                                          "ui/fukidasi"};
  for (const auto& sprite : named)
    EXPECT_TRUE(SpriteExists(sprite)) << sprite;
  for (const char* sound :
       {"tap", "eat", "evolve_charge", "evolve", "buy", "sell", "loot", "shutter", "pour"}) {
    std::string wav = ReadText(Res() / "sounds" / (std::string(sound) + ".wav"));
    // A plain WAV header takes 44 bytes, so a longer file also holds samples. The check keeps the
    // byte reads below, up to index 34, within the string.
    ASSERT_GT(wav.size(), 44u) << sound;
    // 16-bit PCM, 44.1 kHz, mono
    EXPECT_EQ(wav.substr(0, 4), "RIFF") << sound;
    EXPECT_EQ(wav.substr(8, 4), "WAVE") << sound;
    EXPECT_EQ(static_cast<unsigned char>(wav[22]), 1) << sound;  // channels
    // The rate is stored low byte first: 68 and 172 give 68 + 172 * 256 = 44100.
    EXPECT_EQ(static_cast<unsigned char>(wav[24]) | static_cast<unsigned char>(wav[25]) << 8, 44100) << sound;
    EXPECT_EQ(static_cast<unsigned char>(wav[34]), 16) << sound;  // bits per sample
  }
}

TEST(Art, EverySpeciesTriggerShowsItsLookOnEveryPart) {
  json ctl = Controller();
  const json* look = Layer(ctl, "look");
  ASSERT_NE(look, nullptr);
  std::map<std::string, std::string> params;
  for (const auto& p : ctl["parameters"])
    params[p["name"]] = p["type"];

  auto rows = Table("zukan_db");
  // One header row and 82 species, the same count the look comparison below walks through.
  ASSERT_EQ(rows.size(), 83u);
  std::set<std::string> parts;
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::string trigger = rows[i][2];
    // A parameter the controller lacks reads as an empty type here, so it fails this comparison
    // too.
    EXPECT_EQ(params[trigger], "trigger") << trigger;
    std::string state = TargetOf(*look, trigger);
    ASSERT_FALSE(state.empty()) << trigger << " leads nowhere";
    const json& clip = ClipOf(ctl, *look, state);
    std::set<std::string> withSprite;
    for (const auto& track : clip["tracks"]) {
      const std::string path = track["path"], prop = track["property"];
      if (prop == "sprite") {
        withSprite.insert(path);
        // Only the first key of a track is looked at; its second element is the value. An empty
        // sprite name is allowed, and the part still counts as set by this look.
        std::string sprite = track["keys"][0][1];
        if (!sprite.empty()) {
          EXPECT_TRUE(SpriteExists(sprite)) << trigger << ": " << sprite;
        }
      } else if (prop == "sortingOrder") {
        int order = track["keys"][0][1];
        EXPECT_GE(order, -48) << trigger << " " << path;
        EXPECT_LE(order, 21) << trigger << " " << path;
      }
    }
    // The first species fixes the set of parts, and every later one must set exactly the same set.
    // If one look drew a hat and the next had no track for it, the hat would stay visible after
    // the change.
    if (parts.empty()) parts = withSprite;
    EXPECT_EQ(withSprite, parts) << trigger << " leaves a part of the previous look on screen";
  }
  EXPECT_GE(parts.size(), 8u);
}

// No two species share a look: the drawings of their parts differ somewhere.
TEST(Art, EverySpeciesLooksDifferent) {
  std::map<std::string, int> looks;
  for (int n = 1; n <= 82; ++n) {
    // Folder names have two digits: 7 becomes "07" and 12 stays "12".
    const fs::path folder = Res() / "kyara" / ((n < 10 ? "0" : "") + std::to_string(n));
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
      files.push_back(e.path());
    // Directory order is unspecified; without sorting, two identical folders could give different
    // texts and pass as different looks.
    std::sort(files.begin(), files.end());
    std::string look;
    // The comparison is on exact file names and contents, so a renamed or reformatted file already
    // counts as a difference.
    for (const auto& f : files)
      look += f.filename().string() + ReadText(f);
    ASSERT_FALSE(look.empty()) << folder;
    // emplace keeps an existing entry, so on a duplicate it->second is the earlier species with
    // the same look.
    auto [it, fresh] = looks.emplace(look, n);
    EXPECT_TRUE(fresh) << "species " << n << " looks like species " << it->second;
  }
}

TEST(Art, EggsAndMotionHaveTheirParameters) {
  json ctl = Controller();
  std::map<std::string, std::string> params;
  for (const auto& p : ctl["parameters"])
    params[p["name"]] = p["type"];
  const json* look = Layer(ctl, "look");
  ASSERT_NE(look, nullptr);
  // Eggs are bools that stay set, unlike the species triggers, but each must likewise lead from
  // any state to a look.
  for (const char* egg :
       {"tamagokurione", "tamagonido", "tamagopi", "tamagopowan", "tamagoponi", "tamagodoran"}) {
    EXPECT_EQ(params[egg], "bool") << egg;
    std::string state = TargetOf(*look, egg);
    ASSERT_FALSE(state.empty()) << egg;
    const json& clip = ClipOf(ctl, *look, state);
    EXPECT_TRUE(clip["loop"].get<bool>());
    EXPECT_NEAR(clip["length"].get<double>(), 1.0, 0.3) << "the egg wobbles about once a second";
  }
  EXPECT_EQ(params["tamago"], "bool");
  EXPECT_EQ(params["move"], "bool");
  EXPECT_EQ(params["turn"], "bool");
  EXPECT_EQ(params["non_animation"], "bool");
  EXPECT_EQ(params["gohan"], "trigger");
  const json* motion = Layer(ctl, "motion");
  ASSERT_NE(motion, nullptr);
  // the motion layer only moves: it never changes a look
  for (const auto& state : (*motion)["states"]) {
    for (const auto& track : ctl["clips"].at(state["clip"].get<std::string>())["tracks"]) {
      std::string prop = track["property"];
      EXPECT_TRUE(prop != "sprite" && prop != "sortingOrder" && prop != "active")
          << state["name"] << " " << prop;
      // An empty path is the fairy's own root. Matching by prefix also covers single axes, such as
      // a name that starts with localPosition and goes on with an axis.
      EXPECT_FALSE(track["path"] == "" && prop.rfind("localPosition", 0) == 0)
          << "the game moves the fairy itself";
      EXPECT_FALSE(track["path"] == "" && prop.rfind("localScale", 0) == 0)
          << "the game turns the fairy by its scale";
    }
  }
  // every state a transition names exists
  for (const json* layer : {look, motion}) {
    std::set<std::string> states;
    for (const auto& s : (*layer)["states"])
      states.insert(s["name"]);
    for (const auto& t : (*layer)["transitions"]) {
      // "any" and "@previous" are special words and not states, so they are left out of the name
      // check.
      if (t["from"] != "any") {
        EXPECT_TRUE(states.count(t["from"])) << t["from"];
      }
      if (t["to"] != "@previous") {
        EXPECT_TRUE(states.count(t["to"])) << t["to"];
      }
      for (const auto& c : t.value("conditions", json::array())) {
        EXPECT_TRUE(params.count(c["param"])) << c["param"];
      }
    }
  }
}

// Our rasteriser draws paths, shapes, gradients and opacity only: text, images and filters would vanish.
TEST(Art, SpritesUseOnlyWhatTheRasteriserDraws) {
  // The tags are matched as prefixes, so "<text" also catches "<textPath".
  const std::vector<std::string> unsupported = {"<text", "<use",      "<image", "<filter",
                                                "<mask", "<clipPath", "<style", "<foreignObject"};
  int svgs = 0;
  for (const auto& e : fs::recursive_directory_iterator(Res())) {
    const auto ext = e.path().extension();
    if (ext == ".svg") {
      ++svgs;
      std::string text = ReadText(e.path());
      for (const auto& tag : unsupported)
        EXPECT_EQ(text.find(tag), std::string::npos) << e.path() << ": " << tag;
      // Only the text up to the first '>' is searched, so the svg tag has to come first in the
      // file; an XML declaration before it would end the head too early.
      const std::string head = text.substr(0, text.find('>'));
      // The space before width matters: without it, stroke-width would pass as the size of the
      // picture.
      EXPECT_TRUE(head.find("<svg") != std::string::npos && head.find(" width=\"") != std::string::npos &&
                  head.find(" height=\"") != std::string::npos)
          << e.path() << " has no pixel size";
    } else if (ext == ".json" && e.path().stem().extension() == ".sprite") {
      json side = json::parse(ReadText(e.path()));
      for (const auto& [key, value] : side.items()) {
        EXPECT_TRUE(key == "ppu" || key == "pivot" || key == "border" || key == "outline")
            << e.path() << ": " << key;
        if (key == "border" || key == "pivot") {
          EXPECT_EQ(value.size(), key == "border" ? 4u : 2u) << e.path();
        }
        if (key == "outline") {
          for (const auto& loop : value) {
            // An outline loop needs three points to enclose an area, and each point is a pair of
            // fractions from 0 to 1.
            EXPECT_GE(loop.size(), 3u) << e.path();
            for (const auto& p : loop)
              EXPECT_TRUE(p.size() == 2 && p[0] >= 0 && p[0] <= 1 && p[1] >= 0 && p[1] <= 1) << e.path();
          }
        }
      }
    }
  }
  // Fails if the walk found no drawings, since the checks inside the loop would then never have
  // run.
  EXPECT_GT(svgs, 0);
}

// A sprite or sound that the game's code names by its full path ("icons/coin", "sounds/tap") is packaged.
// Folders whose names scene objects also use ("kyara/head", "button/Text") are left to the other checks.
TEST(Art, EverySpriteAndSoundThatTheCodeNamesExists) {
  const std::vector<std::string> folders = {"icons/",       "ui/",       "particles/", "title/",  "gohan/",
                                            "accessories/", "interior/", "kabegami/",  "sonota/", "sounds/"};
  auto isNamed = [&](const std::string& text) {
    // The name must be longer than the folder, so a bare "icons/" used to build a path is not
    // taken for a sprite.
    for (const auto& f : folders)
      if (text.size() > f.size() && text.compare(0, f.size(), f) == 0) return true;
    // From button/ only names ending in setumei count: "button/camerasetumei" is checked,
    // "button/Text" is not.
    const std::string how = "button/", end = "setumei";
    return text.size() > how.size() + end.size() && text.compare(0, how.size(), how) == 0 &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  const fs::path src(BLOOMHOLLOW_SOURCE_DIR);
  for (const char* dir : {"app", "home", "care", "collection", "settings", "model", "platform"}) {
    if (!fs::exists(src / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(src / dir)) {
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::istringstream lines(ReadText(e.path()));
      std::string line;
      for (int n = 1; std::getline(lines, line); ++n) {
        const auto first = line.find_first_not_of(" \t");
        // Skips blank lines and comment lines, so a path mentioned only in such a comment need not
        // exist. A comment after code on the same line is still scanned.
        if (first == std::string::npos || line.compare(first, 2, "//") == 0 || line[first] == '*') continue;
        // every plain string literal on the line
        for (size_t open = line.find('"'); open != std::string::npos; open = line.find('"', open + 1)) {
          const size_t close = line.find('"', open + 1);
          if (close == std::string::npos) break;
          const std::string path = line.substr(open + 1, close - open - 1);
          // Moves on to the closing quote so that the next search begins after it; otherwise the
          // code between two literals would be read as a literal.
          open = close;
          // A literal with a backslash is passed over, since its source text is not the string the
          // program sees.
          if (path.find('\\') != std::string::npos || !isNamed(path)) continue;
          // Sounds need a .wav file, while the other names may be an SVG or a PNG.
          const bool found =
              path.rfind("sounds/", 0) == 0 ? fs::exists(Res() / (path + ".wav")) : SpriteExists(path);
          EXPECT_TRUE(found) << e.path().string() << ":" << n << " names " << path;
        }
      }
    }
  }
}
