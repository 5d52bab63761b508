/*
 * Checks the engine's platform services against real files, environment variables and child
 * processes: random numbers, preferences, resource lookup, ISO time stamps, atomic file writing,
 * and picture reading and shrinking. The random seed, the preferences, the resource root and the
 * resource cache belong to the whole process, so cases set them to a known state before relying on
 * them. Preference cases usually follow a write with a reload, which makes the next read come from
 * the disk and not from memory. Cases about the file writer work in a folder of their own, emptied
 * before and after each one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/engine/animator_controller.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/images.h"
#include "tests/support/full_disk.h"
#include "tests/support/game_driver.h"
#include "tests/support/png_files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(Random, TheSameSeedGivesTheSameSequenceWithinTheRange) {
  // Seeds the shared generator anew on each call, so the result depends on the seed alone and not
  // on what was drawn before.
  auto draw = [](std::uint32_t seed) {
    Random::InitState(seed);
    std::vector<int> v;
    // Fifty draws, because two seeds would often agree on a single draw out of ten values but
    // hardly on a whole run of them.
    for (int i = 0; i < 50; ++i)
      v.push_back(Random::Range(0, 10));
    return v;
  };
  std::vector<int> a = draw(42), b = draw(42), c = draw(43);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  for (int x : a) {
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 10);  // max is exclusive
  }
  // An empty or reversed range gives back its first argument: (5, 5) gives 5 and (7, 3) gives 7.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(7, 3), 7);
  for (int i = 0; i < 100; ++i) {
    // The float overload may return its upper end, unlike the int one, hence LE here and LT above.
    float f = Random::Range(-1.f, 1.f);
    EXPECT_GE(f, -1.f);
    EXPECT_LE(f, 1.f);
  }
}

TEST(Preferences, ValuesAreWrittenAtOnceAndReadBack) {
  // The store may still hold keys from another case, and the checks below need it empty.
  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("save_flug"));
  EXPECT_EQ(Preferences::GetInt("save_flug", 9), 9);
  Preferences::SetInt("save_flug", 1);
  Preferences::SetString("save_path", Application::persistentDataPath());
  Preferences::Reload();  // as a new run would
  EXPECT_EQ(Preferences::GetInt("save_flug"), 1);
  EXPECT_EQ(Preferences::GetString("save_path"), Application::persistentDataPath());
  EXPECT_EQ(Preferences::GetInt("save_path", -1), -1);  // not an int
  Preferences::DeleteKey("save_flug");
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("save_flug"));
  EXPECT_FALSE(fs::exists(Application::DataFolder() / "prefs.json.tmp"));

  // A damaged file counts as empty and is replaced by the next write.
  std::ofstream(Application::DataFolder() / "prefs.json") << "{not json";
  // Reloading drops what is in memory; if save_path were still found after this, the value would
  // have come from there and not from the damaged file.
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("save_path"));
  Preferences::SetInt("save_flug", 2);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("save_flug"), 2);
}

// An edited file with a value nested 100 000 levels deep: the value is left out as it is read, the other
// keys are kept, and writing the file back does not run out of stack.
TEST(Preferences, AValueNestedFarTooDeepIsLeftOutAndTheRestKept) {
  // The brackets balance, so the text is well-formed JSON and its depth is the only thing wrong
  // with it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The deep value stands once at the top level and once inside another object. save_path comes
  // after the first one, so finding it shows that reading goes on behind a value that was left
  // out.
  std::ofstream(Application::DataFolder() / "prefs.json")
      << "{\"save_flug\":1,\"deep\":" << deep << ",\"save_path\":\"/x\",\"more\":{\"a\":" << deep << "}}";
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("save_flug"), 1);
  EXPECT_EQ(Preferences::GetString("save_path"), "/x");
  // Setting one key writes the whole store back, which is the second place where deep nesting
  // could use up the stack.
  Preferences::SetInt("save_flug", 2);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("save_flug"), 2);
  EXPECT_EQ(Preferences::GetString("save_path"), "/x");
  Preferences::DeleteAll();
}

// A resource root of its own for one test, restored afterwards.
struct TempResources {
  // Has the same path in every case, below the data folder.
  fs::path root;
  // Value of the variable before the case, put back by the destructor.
  std::string old;
  TempResources() {
    const char* o = std::getenv("BLOOMHOLLOW_RESOURCES");
    // A std::string cannot be built from a null pointer, so an unset variable is kept as an empty
    // string. The text is copied because the later setenv may invalidate what getenv returned.
    old = o ? o : "";
    root = Application::DataFolder() / "res";
    fs::remove_all(root);  // the data folder may outlive a test: no sidecar of another test stays
    fs::create_directories(root / "gohan");
    fs::create_directories(root / "database");
    setenv("BLOOMHOLLOW_RESOURCES", root.c_str(), 1);
    // Since the root's path is the same in every case, an entry cached earlier could otherwise
    // answer for a file that has been rewritten since.
    Resources::ClearCache();
  }
  // Restores the variable and empties the cache. The files stay on disk until the next constructor
  // clears the folder.
  ~TempResources() {
    setenv("BLOOMHOLLOW_RESOURCES", old.c_str(), 1);
    Resources::ClearCache();
  }
  // Writes the bytes unchanged, zeros included, and replaces an existing file. The folder must
  // already exist, as an ofstream does not create one; that is why a case needing another folder
  // than gohan or database makes it first.
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(root / rel, std::ios::binary) << text;
  }
};

TEST(Resources, TextIsFoundWithOrWithoutItsExtensionInsideTheRoot) {
  TempResources r;
  r.Write("database/zukan_db.csv", "id,name\n");
  r.Write("notes", "plain");
  EXPECT_EQ(Resources::LoadText("database/zukan_db"), "id,name\n");
  EXPECT_EQ(Resources::LoadText("database/zukan_db.csv"), "id,name\n");
  EXPECT_EQ(Resources::LoadText("notes"), "plain");
  EXPECT_EQ(Resources::LoadText("database/none"), std::nullopt);
  // The root folder is itself called res, so this path leads back to a file that exists. It is
  // refused for climbing out, not for being missing.
  EXPECT_EQ(Resources::LoadText("../res/notes"), std::nullopt);
  EXPECT_EQ(Resources::LoadText("/etc/passwd"), std::nullopt);
  EXPECT_THROW(Resources::LoadTextOrThrow("database/none"), ResourceError);
}

TEST(Resources, SpritesReadTheirSizeAndSidecarOverFolderDefaults) {
  TempResources r;
  r.Write("gohan/ringo.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64"></svg>)");
  // The length is passed because the bytes contain zeros, where a C string would end. After IHDR
  // come the width 0x20 = 32 and the height 0x10 = 16, both big-endian; a size can be read from
  // these 24 bytes although no pixels follow.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x20\0\0\0\x10", 24);
  r.Write("gohan/ringo.png", png);
  r.Write("gohan/mikan.png", png);
  // Defaults for the whole folder. The next sidecar belongs to ringo alone: it overrides ppu and
  // adds a border but names no pivot, so ringo's pivot still comes from here.
  r.Write("gohan/_folder.sprite.json", R"({"ppu": 64, "pivot": [0.5, 0]})");
  r.Write("gohan/ringo.sprite.json", R"({"ppu": 16384, "border": [4, 5, 6, 7]})");
  SpritePtr ringo = Resources::LoadSprite("gohan/ringo");
  ASSERT_TRUE(ringo);
  EXPECT_EQ(ringo->file, (r.root / "gohan/ringo.svg").string());  // SVG wins
  EXPECT_EQ(ringo->width, 128);
  EXPECT_EQ(ringo->height, 64);
  EXPECT_EQ(ringo->pixelsPerUnit, 16384);
  EXPECT_EQ(ringo->pivot, (Vector2{0.5f, 0}));
  EXPECT_EQ(ringo->border, (Border{4, 5, 6, 7}));
  SpritePtr mikan = Resources::LoadSprite("gohan/mikan");
  ASSERT_TRUE(mikan);
  EXPECT_EQ(mikan->width, 32);
  EXPECT_EQ(mikan->height, 16);
  EXPECT_EQ(mikan->pixelsPerUnit, 64);
  // 32 / 64 = 0.5 units wide and 16 / 64 = 0.25 high.
  EXPECT_EQ(mikan->worldSize(), (Vector2{0.5f, 0.25f}));
  EXPECT_EQ(Resources::LoadSprite("gohan/ringo"), ringo);  // cached
  EXPECT_EQ(Resources::LoadSprite("gohan/none"), nullptr);
  EXPECT_THROW(Resources::LoadSpriteOrThrow("gohan/none"), ResourceError);
}

TEST(Resources, APreloadedControllerIsTheOneALoadGivesAndFailsAsALoadWould) {
  TempResources r;
  fs::create_directories(r.root / "anim");
  r.Write("anim/rig.json", R"({"parameters": [{"name": "walk", "type": "bool"}]})");
  r.Write("anim/broken.json", "{");
  // Messages of the loads made without a preload: slot 1 for broken, slot 2 for none. Slot 0 stays
  // empty because rig loads.
  std::string direct[3];
  for (const char* name : {"rig", "broken", "none"}) {
    try {
      Resources::LoadAnimatorController(name);
    } catch (const ResourceError& e) {
      direct[name[0] == 'b' ? 1 : 2] = e.what();
    }
  }
  // Otherwise the preloads could be answered with what the direct loads left in the cache.
  Resources::ClearCache();
  // Preloading has to swallow bad names: an exception thrown here would end the case. The error
  // comes out at the later load, with the same text as without a preload.
  for (const char* name : {"rig", "broken", "none", "../escape"})
    Resources::PreloadAnimatorController(name);
  auto rig = Resources::LoadAnimatorController("rig");
  ASSERT_TRUE(rig);
  EXPECT_NE(rig->FindParameter("walk"), nullptr);
  EXPECT_EQ(Resources::LoadAnimatorController("rig"), rig);  // cached
  for (const char* name : {"broken", "none"}) {
    try {
      Resources::LoadAnimatorController(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const ResourceError& e) {
      EXPECT_EQ(std::string(e.what()), direct[name[0] == 'b' ? 1 : 2]);
    }
  }
  EXPECT_THROW(Resources::LoadAnimatorController("../escape"), ResourceError);
}

TEST(Resources, ASpriteOutlineGivesItsHitShapeAndBadLoopsAreDropped) {
  testing_support::GameDriver d;
  TempResources r;
  const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"></svg>)";
  for (const char* name : {"two", "bad", "none"})
    r.Write(std::string("gohan/") + name + ".svg", svg);
  r.Write("gohan/_folder.sprite.json", "{}");  // centred pivots, whatever an earlier case left
  // Two islands: a diamond on the left and a square on the right.
  r.Write("gohan/two.sprite.json", R"({"ppu": 100, "outline": [[[0, 0.5], [0.2, 0.8], [0.4, 0.5], [0.2, 0.2]],
      [[0.6, 0.4], [0.6, 0.6], [0.9, 0.6], [0.9, 0.4]]]})");
  // Four loops are bad in different ways: two points only, a coordinate of 9 where the others lie
  // between 0 and 1, a string in place of a loop, and a coordinate given as text. The fifth is a
  // sound triangle.
  r.Write("gohan/bad.sprite.json", R"({"outline": [[[0, 0], [1, 0]], [[0, 0], [9, 0], [0, 1]], "x",
      [[0, 0], [0, "1"], [1, 1]], [[0, 0], [0, 1], [1, 1]]]})");
  // Puts the named sprite and a collider on one object. The collider is given no points here, so
  // its shape can only come from the sprite.
  auto shapeOf = [&](const char* name) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite(std::string("gohan/") + name);
    return g->AddComponent<PolygonCollider2D>();
  };
  PolygonCollider2D* two = shapeOf("two");  // one unit square, centred on the origin
  // Outline points run from 0 to 1 across the sprite, which is 100 px / 100 ppu = 1 unit wide and
  // centred, so a world point is the outline point minus 0.5. (-0.3, 0) is (0.2, 0.5), the middle
  // of the diamond; (0.25, 0) is (0.75, 0.5), the middle of the square; the origin falls in the
  // gap between 0.4 and 0.6.
  struct Probe {
    Vector2 at;
    bool inside;
  } probes[] = {{{-0.3f, 0}, true},
                {{0.25f, 0}, true},
                {{0, 0}, false},  // between the islands
                {{-0.45f, 0.45f}, false},
                {{0.45f, -0.45f}, false}};  // transparent corners
  for (const Probe& p : probes)
    EXPECT_EQ(two->OverlapPoint(p.at), p.inside) << p.at.x << "," << p.at.y;
  // Only the last loop of the bad sidecar reads; a sprite without an outline keeps its rectangle.
  d.ClearLog();
  // The triangle that is left covers the half above the diagonal from lower left to upper right,
  // so the upper left probe is inside and the lower right one is not.
  PolygonCollider2D* bad = shapeOf("bad");
  EXPECT_TRUE(bad->OverlapPoint({-0.45f, 0.45f}));
  EXPECT_FALSE(bad->OverlapPoint({0.45f, -0.45f}));
  // One line for the whole sidecar, not one for each of the four dropped loops.
  EXPECT_EQ(d.LogLines().size(), 1u);
  // The very corner the triangle left out, now inside because the full rectangle counts.
  EXPECT_TRUE(shapeOf("none")->OverlapPoint({0.45f, -0.45f}));
}

TEST(Resources, ANewRootIsFollowedWithoutClearingTheCache) {
  TempResources first;
  first.Write("gohan/ringo.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"></svg>)");
  SpritePtr small = Resources::LoadSprite("gohan/ringo");
  ASSERT_TRUE(small);
  const fs::path other = first.root.parent_path() / "res2";
  fs::create_directories(other / "gohan");
  std::ofstream(other / "gohan/ringo.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"></svg>)";
  // Changed directly, with no ClearCache, so the cached 10 px ringo must not answer for the new
  // root. The destructor of first still restores the value from before the case.
  setenv("BLOOMHOLLOW_RESOURCES", other.c_str(), 1);
  EXPECT_EQ(Resources::Root(), other);
  SpritePtr big = Resources::LoadSprite("gohan/ringo");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->width, 20);
  setenv("BLOOMHOLLOW_RESOURCES", first.root.c_str(), 1);
  // Going back gives the first size again, so neither root's entry is taken for the other's.
  EXPECT_EQ(Resources::LoadSprite("gohan/ringo")->width, 10);
}

TEST(Clock, TimestampsRoundTripInIsoTextAndTheFakeClockAdvances) {
  auto t = Clock::ParseIso8601("2026-12-26T02:49:46Z");
  ASSERT_TRUE(t);
  EXPECT_EQ(Clock::FormatIso8601(*t), "2026-12-26T02:49:46Z");
  // 11:49:46 at nine hours ahead is 02:49:46 UTC, the same instant.
  EXPECT_EQ(Clock::ParseIso8601("2026-12-26T11:49:46+09:00"), t);
  // A fraction of a second is accepted when reading and dropped when formatting.
  EXPECT_EQ(Clock::FormatIso8601(*Clock::ParseIso8601("2026-12-26T02:49:46.750Z")), "2026-12-26T02:49:46Z");
  for (const char* bad : {"", "2026-12-26", "2026-13-01T00:00:00Z", "2026-12-26T02:49:46Q", "yesterday"})
    EXPECT_EQ(Clock::ParseIso8601(bad), std::nullopt) << bad;

  // The offset from UTC is in seconds. 02:49 UTC is 11:49 local time.
  FakeClock fake(*t, 9 * 3600);
  DateTime local = fake.LocalDateTime();
  EXPECT_EQ(local.hour, 11);
  EXPECT_EQ(local.dayOfWeek, 6);  // a Saturday
  // Thirteen hours on, it is 15:49 UTC on the 26th but 00:49 local time on the 27th, so the two
  // dates differ.
  fake.AdvanceSeconds(13 * 3600);
  EXPECT_EQ(fake.LocalDateTime().day, 27);
  EXPECT_EQ(fake.UtcDateTime().hour, 15);
  // The second argument is an offset of one second: it carries the last second of a leap day into
  // 1 March, which shows that the offset is added before the date is split up.
  EXPECT_EQ(Clock::Breakdown(*Clock::ParseIso8601("2024-02-29T23:59:59Z"), 1).day, 1);
}

TEST(Clock, StampsOutsideTheYearsTheClockHoldsDoNotParse) {
  // Two stamps near the ends of the range parse, and years beyond it do not. The later entries
  // have the right length but a sign or a space where a digit belongs, which number readers such
  // as strtol would let through.
  const struct {
    const char* text;
    bool parses;
  } cases[] = {
      {"1700-01-01T00:00:00Z", true},  {"2261-12-31T23:59:59Z", true},  {"1000-01-01T00:00:00Z", false},
      {"2300-01-01T00:00:00Z", false}, {"9999-12-31T23:59:59Z", false}, {"-001-01-01T00:00:00Z", false},
      {"+202-01-01T00:00:00Z", false}, {"2026-12-26T-1:00:00Z", false}, {"2026-12-26T02:-9:00Z", false},
      {"2026- 1-26T02:00:00Z", false}, {"2026-12-26T02:49:-1Z", false},
  };
  for (const auto& c : cases) {
    auto t = Clock::ParseIso8601(c.text);
    EXPECT_EQ(t.has_value(), c.parses) << c.text;
    // Reading an empty optional is undefined, so only stamps that parsed are formatted back.
    if (t) {
      EXPECT_EQ(Clock::FormatIso8601(*t), c.text);
    }
  }
}

// The writer behind the save file, the preferences and the pictures, and the clean-up after killed writes.
class AtomicFileTest : public ::testing::Test {
 protected:
  // Clears before as well as after, since a run that was killed leaves its files behind without
  // reaching TearDown.
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Gives the whole content, following links. A file that cannot be opened reads as an empty
  // string.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Being a separate folder, it holds nothing but what the case itself puts there, so listings and
  // removal counts can be compared exactly.
  const fs::path dir = Application::DataFolder().string() + "-atomic";  // beside this program's own
};

TEST_F(AtomicFileTest, LinksAreFollowedToTheirTargetAndPlantedNamesAreNotUsed) {
  fs::create_directories(dir / "target");
  std::ofstream(dir / "target" / "real") << "old";
  const struct {
    const char* name;
    fs::path link;  // relative links are read from the link's folder
  } links[] = {{"relative", fs::path("target") / "real"}, {"absolute", dir / "target" / "real"}};
  // Each pass writes the link's own name, so the second check cannot be met by what the first pass
  // wrote.
  for (const auto& l : links) {
    fs::create_symlink(l.link, dir / l.name);
    WriteFileAtomically(dir / l.name, l.name);
    // A writer that renamed its temporary over the link would have turned it into a plain file.
    EXPECT_TRUE(fs::is_symlink(dir / l.name)) << l.name;
    EXPECT_EQ(Read(dir / "target" / "real"), l.name);
  }
  // A link planted under the name a careless writer would use as its temporary is never followed.
  std::ofstream(dir / "victim") << "keep";
  fs::create_symlink(dir / "victim", dir / "plain.tmp");
  WriteFileAtomically(dir / "plain", "new");
  EXPECT_EQ(Read(dir / "plain"), "new");
  EXPECT_EQ(Read(dir / "victim"), "keep");
  // Links that point at each other are an error, not a hang.
  fs::create_symlink(dir / "loop-b", dir / "loop-a");
  fs::create_symlink(dir / "loop-a", dir / "loop-b");
  EXPECT_THROW(WriteFileAtomically(dir / "loop-a", "x"), std::system_error);
}

// Every reminder planning writes the preferences several times: on a full disk one line says so, each
// write says it failed, and the next write that gets through takes what was kept in memory.
TEST(Preferences, AFailedWriteIsLoggedOnceAndNeverReportedAsDone) {
  Preferences::DeleteAll();
  int errors = 0;
  // Counts only error lines that name the preferences file. The lambda refers to a local variable,
  // so it has to be removed before the case ends.
  const int listener = Log::AddListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error && line.find("prefs.json") != std::string::npos) ++errors;
  });
  {
    // The disk counts as full until the end of this block.
    testing_support::FullDisk full(0);
    EXPECT_FALSE(Preferences::SetInt("save_flug", 1));
    EXPECT_FALSE(Preferences::SetString("android_notification_prefs_key", "{}"));
    EXPECT_FALSE(Preferences::DeleteKey("save_flug"));
    EXPECT_FALSE(Preferences::SetString("save_path", "/tmp"));
  }
  EXPECT_EQ(errors, 1);
  // This write carries the whole store, including the two strings whose own writes failed. The
  // reload then proves that they reached the file.
  EXPECT_TRUE(Preferences::SetInt("save_flug", 2));
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("android_notification_prefs_key"), "{}");
  EXPECT_EQ(Preferences::GetString("save_path"), "/tmp");
  {
    testing_support::FullDisk full(0);
    EXPECT_FALSE(Preferences::DeleteAll());
  }
  Log::RemoveListener(listener);
  EXPECT_EQ(errors, 2);  // a new run of failures is told again
  // The failed deletion did not reach the file; reading it again brings memory and disk back in
  // step.
  Preferences::Reload();
}

TEST_F(AtomicFileTest, PreferencesUseTheWriter) {
  const fs::path prefs = Application::DataFolder() / "prefs.json";
  const fs::path planted = Application::DataFolder() / "prefs.json.tmp";
  std::ofstream(dir / "victim") << "keep";
  fs::create_symlink(dir / "victim", planted);
  Preferences::Reload();
  Preferences::SetInt("save_flug", 3);
  EXPECT_EQ(Read(dir / "victim"), "keep");
  // The search text has a space after the colon, so this check also depends on how the store lays
  // out its JSON.
  EXPECT_NE(Read(prefs).find("\"save_flug\": 3"), std::string::npos);
  // The link lies in the data folder, which TearDown does not clear.
  fs::remove(planted);

  // A preferences file that is a link keeps being the link.
  fs::rename(prefs, dir / "prefs-target.json");
  fs::create_symlink(dir / "prefs-target.json", prefs);
  Preferences::Reload();
  Preferences::SetInt("save_flug", 4);
  EXPECT_TRUE(fs::is_symlink(prefs));
  EXPECT_NE(Read(dir / "prefs-target.json").find("\"save_flug\": 4"), std::string::npos);
  // The target goes with the test folder, so a link left here would dangle for the cases that
  // follow.
  fs::remove(prefs);
  Preferences::Reload();
}

// Sorted, because a directory is listed in no particular order. Hidden files, folders and dangling
// links are included.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A process id that belonged to a process that has ended.
long EndedProcess() {
  const pid_t child = fork();
  // _exit skips the exit handlers and the buffers copied from the parent, which must not run or be
  // flushed twice.
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child remains as a zombie and its id still counts as
  // existing.
  waitpid(child, nullptr, 0);
  return child;
}

// Fills the bytes with multiples of 7 that wrap at 256, so byte 37, at 259, holds 3. Rows follow
// one another with the channels of a pixel side by side.
Texture Picture(int w, int h, int channels = 3) {
  Texture t;
  t.width = w;
  t.height = h;
  t.channels = channels;
  for (int i = 0; i < w * h * channels; ++i)
    t.pixels.push_back(static_cast<std::uint8_t>(i * 7));
  return t;
}

TEST_F(AtomicFileTest, AFullDiskFailsTheWriteAndPublishesNothing) {
  std::ofstream(dir / "save") << "old";
  // Larger than the 4096 the full disk below is given.
  const std::string big(64 * 1024, 'x');
  for (Existing mode : {Existing::Replace, Existing::Keep}) {
    const fs::path file = dir / (mode == Existing::Replace ? "save" : "new");
    {
      testing_support::FullDisk full(4096);
      // An exception and not a false result: false is what Keep gives when the name is already
      // taken.
      EXPECT_THROW(WriteFileAtomically(file, big, mode), std::system_error);
    }
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"save"}));  // no temporary, no new name
    EXPECT_EQ(Read(dir / "save"), "old");
  }
  // With room again the same writes go through.
  EXPECT_TRUE(WriteFileAtomically(dir / "save", big));
  EXPECT_EQ(Read(dir / "save"), big);
}

TEST_F(AtomicFileTest, KeepingWritesOnlyWhereTheNameIsFreeAndSharesWhenAsked) {
  std::ofstream(dir / "taken") << "someone else's";
  // The name is taken although it leads nowhere. A check that follows links, as fs::exists does,
  // would call it free.
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  EXPECT_FALSE(WriteFileAtomically(dir / "taken", "mine", Existing::Keep));
  EXPECT_FALSE(WriteFileAtomically(dir / "dangling", "mine", Existing::Keep));
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_EQ(Read(dir / "taken"), "someone else's");
  EXPECT_TRUE(WriteFileAtomically(dir / "photo", "mine", Existing::Keep, Access::Shared));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"dangling", "photo", "taken"}));
  struct stat st {};
  ASSERT_EQ(stat((dir / "photo").c_str(), &st), 0);
  // Shared lets others read the file; without it, as for save below, only the owner may. The mask
  // leaves out the bits for the file type.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  WriteFileAtomically(dir / "save", "mine");
  ASSERT_EQ(stat((dir / "save").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileTest, TheCleanUpRemovesTemporariesOfWritersThatAreNoLongerRunning) {
  const std::string ended = std::to_string(EndedProcess());
  // The parent stands for another program that is still running and may be in the middle of a
  // write.
  const std::string running = std::to_string(getppid());
  const std::string mine = std::to_string(getpid());
  // A temporary's name is a dot, the file's name, .writing-, a process id, a hyphen and six
  // letters or digits. The names kept further down each miss one part: five characters, a hyphen
  // among the six, no id, no file name, no leading dot, no marker.
  const struct {
    std::string name;
    bool removed;
  } cases[] = {
      {".nelvaStudio.BloomHollow.savedata.json.writing-" + ended + "-a1B2c3", true},
      {".prefs.json.writing-" + ended + "-ZZ99yy", true},
      {".interior_ss3.PNG.writing-" + mine + "-q7Rt2x", true},  // an earlier process of the same id
      {".BH_ss_1.png.writing-" + running + "-a1B2c3", false},   // a game writing it now
      {".prefs.json.writing-" + ended + "-a1B2c", false},
      {".prefs.json.writing-" + ended + "-a1-2c3", false},
      {".prefs.json.writing--a1B2c3", false},
      {".writing-" + ended + "-a1B2c3", false},
      {"prefs.json.writing-" + ended + "-a1B2c3", false},
      {".prefs.json.a1B2c3", false},
      {"nelvaStudio.BloomHollow.savedata.json", false},
  };
  for (const auto& c : cases)
    std::ofstream(dir / c.name) << "half a file";
  // This folder and the link after it have fitting names, but they are not regular files and must
  // stay.
  fs::create_directory(dir / (".folder.writing-" + ended + "-a1B2c3"));
  fs::create_symlink(dir / "prefs.json.writing-0", dir / (".link.writing-" + ended + "-a1B2c3"));
  EXPECT_EQ(RemoveStaleTemporaries(dir), 3);
  for (const auto& c : cases)
    EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(dir / (".folder.writing-" + ended + "-a1B2c3")));
  // Asks for the link itself, because its target does not exist and fs::exists would say false.
  EXPECT_TRUE(fs::is_symlink(dir / (".link.writing-" + ended + "-a1B2c3")));
  // A folder that does not exist counts as nothing to remove and is no error.
  EXPECT_EQ(RemoveStaleTemporaries(dir / "missing"), 0);
}

TEST_F(AtomicFileTest, PicturesLargerThanTheGameWritesAreRefusedFromTheirHeader) {
  const int limit = images::MaxPictureSide();
  EXPECT_EQ(limit, 4096);  // the null screen of 1080 x 1920, and no engine here at all
  std::string error;
  // Decoding would find these cut short; the header alone refuses them.
  for (auto [w, h] : {std::pair{8192u, 8192u}, {4097u, 10u}, {10u, 5000u}}) {
    // Emptied so that the message of an earlier size cannot satisfy the search.
    error.clear();
    EXPECT_EQ(images::Decode(testing_support::PngHeaderOnly(w, h), limit, error), nullptr);
    EXPECT_NE(error.find("larger than the game ever writes"), std::string::npos) << error;
    std::ofstream(dir / "big.png", std::ios::binary) << testing_support::PngHeaderOnly(w, h);
    std::string bytes;
    EXPECT_FALSE(images::ReadFile(dir / "big.png", limit, bytes, error));
    EXPECT_NE(error.find("larger than the game ever writes"), std::string::npos) << error;
  }
  // A small picture's header on a file far longer than such a picture can be: refused unread.
  std::ofstream(dir / "long.png", std::ios::binary) << testing_support::PngHeaderOnly(16, 16);
  // Grows the file to 1 GiB of zeros, which common file systems store without using the space.
  fs::resize_file(dir / "long.png", 1u << 30);
  std::string bytes;
  EXPECT_FALSE(images::ReadFile(dir / "long.png", limit, bytes, error));
  EXPECT_TRUE(bytes.empty());
  // The dot names the folder itself: it exists, yet it cannot be read as a picture.
  for (const char* name : {"missing.png", "."}) {
    EXPECT_EQ(images::Load(dir / name, limit, error), nullptr) << name;
    EXPECT_FALSE(error.empty());
  }

  // One within the limit reads back, with its text chunk.
  const std::string png = png::WithText(png::EncodePlain(Picture(5, 3, 4)), "layout", "0123abcd");
  int w = 0, h = 0;
  ASSERT_TRUE(png::CheckStructure(png, w, h, error)) << error;
  EXPECT_EQ(png::FindText(png, "layout"), "0123abcd");
  // The key has to match whole; a beginning of it is not enough.
  EXPECT_EQ(png::FindText(png, "layou"), std::nullopt);
  std::ofstream(dir / "ok.png", std::ios::binary) << png;
  auto back = images::Load(dir / "ok.png", limit, error);
  ASSERT_NE(back, nullptr) << error;
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ((std::pair{back->width, back->height}), (std::pair{5, 3}));
}

TEST(Downscale, AveragesDownToTheLimitKeepingTheShape) {
  // 4 x 2: left half black, right half white.
  Texture t = Picture(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      for (int k = 0; k < 3; ++k)
        t.pixels[(y * 4 + x) * 3 + k] = x < 2 ? 0 : 255;
  // The longer side goes from 4 to 2, so each new pixel averages a 2 x 2 block that is all black
  // or all white.
  const Texture half = images::Downscale(t, 2);
  EXPECT_EQ((std::pair{half.width, half.height}), (std::pair{2, 1}));
  EXPECT_EQ(half.pixels, (std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255}));
  // At a limit of 1 the height would be half a pixel and is kept at 1. Four black and four white
  // pixels average 127.5, rounded up to 128.
  EXPECT_EQ(images::Downscale(t, 1).pixels, (std::vector<std::uint8_t>{128, 128, 128}));
  EXPECT_EQ(images::Downscale(t, 4).pixels, t.pixels);  // fits already
  // 1920 down to 320 is a sixth, and 1080 / 6 = 180.
  const Texture tile = images::Downscale(Picture(1080, 1920, 4), 320);
  EXPECT_EQ((std::tuple{tile.width, tile.height, tile.channels}), (std::tuple{180, 320, 4}));
}

}  // namespace
