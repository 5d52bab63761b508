// The fairy's speech on the home scene: its slots, idle talk, stroking, situation lines and the bubble.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "home/home_world.h"
#include "home/talks.h"
#include "model/data_base.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite_renderer.h"
#include "scenekit/world_layout.h"
#include "tests/home/home_fixture.h"

namespace home_test {
namespace {

constexpr int kUmiawakko = 0;  // うみあわっこ: has morning, daytime and night lines

class SpeechTest : public HomeTest {
 protected:
  // Opens the home scene with a fairy of this species, named ぷにちゃん, raised by ゆう.
  void OpenWith(const std::string& species, const Words& words = Words()) {
    RaiseFairy(species, 1);
    SaveData::SetString(save_keys::master_name, "ゆう");
    SaveData::SetClass(save_keys::Words, words);
    OpenHome();
  }
  void SetLocalHour(int hour) {
    driver.clock().Set(*engine::Clock::ParseIso8601("2026-12-26T00:00:00Z"));
    driver.clock().SetUtcOffset(hour * 3600);
  }
  // A record with the slots that the driver fills for the fairy of OpenWith.
  static Talks Expected(const Words& words, int greeting) {
    Talks t;
    t.master = "ゆう";
    t.fairy = "ぷにちゃん";
    t.aisatu = words.Words_tokubetu[greeting];
    t.itadaki = words.Words_tokubetu[3];
    t.gotisou = words.Words_tokubetu[4];
    t.arigatou = words.Words_tokubetu[5];
    t.oisii = words.Words_tokubetu[6];
    t.itteki = words.Words_tokubetu[7];
    t.tadaima = words.Words_tokubetu[8];
    t.okaeri = words.Words_tokubetu[9];
    return t;
  }
  engine::SpriteRenderer& Bubble() { return *Driver().Fukidasi->GetComponent<engine::SpriteRenderer>(); }
  bool BubbleShown() { return Driver().Fukidasi->activeSelf() && Driver().serifu->enabled; }
  std::string Said() { return Driver().serifu->text; }
};

void Add(std::set<std::string>& pool, const std::vector<std::string>& lines) {
  pool.insert(lines.begin(), lines.end());
}

TEST_F(SpeechTest, SetWordsFillsTheSlotsAndTheTimeOfDayByTheLocalHour) {
  Words words;
  words.Words_tokubetu = {"あさだ",   "ひるだ", "よるだ", "いただく", "ごちそう",
                          "サンキュ", "うまい", "いくぞ", "ついた",   "おかえり"};
  OpenWith("うみあわっこ", words);
  const Talks& t = Driver().Ftalk;
  EXPECT_EQ(t.master, "ゆう");
  EXPECT_EQ(t.fairy, "ぷにちゃん");
  EXPECT_EQ(t.itadaki, "いただく");
  EXPECT_EQ(t.gotisou, "ごちそう");
  EXPECT_EQ(t.arigatou, "サンキュ");
  EXPECT_EQ(t.oisii, "うまい");
  EXPECT_EQ(t.itteki, "いくぞ");
  EXPECT_EQ(t.tadaima, "ついた");
  EXPECT_EQ(t.okaeri, "おかえり");

  struct Case {
    int hour;
    const char* dayTime;
    const char* greeting;
  };
  for (const Case& c : {Case{2, "夜", "よるだ"}, Case{3, "朝", "あさだ"}, Case{9, "朝", "あさだ"},
                        Case{10, "昼", "ひるだ"}, Case{17, "昼", "ひるだ"}, Case{18, "夜", "よるだ"}}) {
    SetLocalHour(c.hour);
    Driver().Set_Words();
    EXPECT_EQ(Driver().day_time, c.dayTime) << c.hour;
    EXPECT_EQ(Driver().Ftalk.aisatu, c.greeting) << c.hour;
  }
}

TEST_F(SpeechTest, IdleTalkUsesTheTableOfTheTimeOfDay) {
  OpenWith("うみあわっこ");
  SaveData::SetFloat(save_keys::serifu_fre, 10);
  Talks fresh = Expected(Words(), 0);
  struct Case {
    int hour;
    Talks::Table (Talks::*table)();
  };
  for (const Case& c : {Case{3, &Talks::Ftalk_morning_l}, Case{12, &Talks::Ftalk_daytime_l},
                        Case{20, &Talks::Ftalk_night_l}}) {
    SetLocalHour(c.hour);
    Driver().Set_Words();
    fresh.aisatu = Driver().Ftalk.aisatu;
    Driver().Speak();
    EXPECT_EQ(Driver().t_list_time, (fresh.*c.table)()) << c.hour;
  }
}

TEST_F(SpeechTest, TheChanceToSpeakIsTheTruncatedFrequencyInTen) {
  OpenWith("うみあわっこ");
  struct Case {
    float frequency;
    int speaksBelow;  // the first draw r speaks when r is below this
  };
  std::set<int> draws;
  for (const Case& c : {Case{0, 0}, Case{10, 10}, Case{25, 10}, Case{5.9f, 5}, Case{-3, 0}}) {
    SaveData::SetFloat(save_keys::serifu_fre, c.frequency);
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
      engine::Random::InitState(seed);
      const int r = engine::Random::Range(0, 10);
      draws.insert(r);
      Driver().c_ScaleFukidasi("まえ");  // a line is up; a silent attempt hides it
      Driver().speak_count = 0;
      engine::Random::InitState(seed);
      Driver().Speak();
      EXPECT_EQ(BubbleShown(), r < c.speaksBelow) << "frequency " << c.frequency << ", r " << r;
      EXPECT_EQ(Driver().speak_count, 200);
    }
  }
  // The seeds reach both sides of the 5.9 case's edge.
  EXPECT_TRUE(draws.count(4) && draws.count(5) && draws.count(9)) << draws.size();
}

TEST_F(SpeechTest, IdleTalkStoresTheFairyFirst) {
  OpenWith("うみあわっこ");
  Driver().getCharacter.love = 42;
  Driver().Speak();
  SaveData::Unload();  // read back what is on disk
  EXPECT_FLOAT_EQ(Stored().love, 42);
}

// Which lines an idle line is drawn from, by species and taught words.
TEST_F(SpeechTest, IdleTalkDrawsFromTheGeneralTimeAndTaughtWordLines) {
  struct Case {
    const char* species;
    int index;
    bool food, surukoto, place;
  };
  const Case cases[] = {
      {"うみあわっこ", kUmiawakko, false, false, false},  // no taught words
      {"うみあわっこ", kUmiawakko, true, false, false},   // food words only: no pair lines
      {"うみあわっこ", kUmiawakko, true, true, true},
      {"シンカイクリオーネ", 10, true, true, true},  // these three never say taught words
      {"ぴよたま", 24, true, true, true},
      {"ぽわっこ", 39, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.species) + (c.food ? " food" : "") + (c.surukoto ? " surukoto" : "") +
                 (c.place ? " place" : ""));
    Words words;
    words.Words_food = c.food ? std::vector<std::string>{"りんご"} : std::vector<std::string>{};
    words.Words_surukoto = c.surukoto ? std::vector<std::string>{"かけっこ"} : std::vector<std::string>{};
    words.Words_place = c.place ? std::vector<std::string>{"おか"} : std::vector<std::string>{};
    SetLocalHour(12);
    OpenWith(c.species, words);
    SaveData::SetFloat(save_keys::serifu_fre, 10);

    Talks t = Expected(words, 1);
    t.food = "りんご";
    t.surukoto = "かけっこ";
    t.place = "おか";
    std::set<std::string> pool;
    Add(pool, t.Ftalk_l()[c.index]);
    Add(pool, t.Ftalk_daytime_l()[c.index]);
    std::set<std::string> wordLines;
    if (c.food) Add(wordLines, t.Ftalk_food_l()[c.index]);
    if (c.surukoto) Add(wordLines, t.Ftalk_surukoto_l()[c.index]);
    if (c.place) Add(wordLines, t.Ftalk_place_l()[c.index]);
    if (c.food && c.surukoto) Add(wordLines, t.Ftalk_foodsurukoto_l()[c.index]);
    if (c.surukoto && c.place) Add(wordLines, t.Ftalk_surukotoplace_l()[c.index]);
    if (c.place && c.food) Add(wordLines, t.Ftalk_placefood_l()[c.index]);
    if (c.index == 10 || c.index == 24 || c.index == 39) {
      EXPECT_TRUE(wordLines.empty());
    }
    pool.insert(wordLines.begin(), wordLines.end());

    std::set<std::string> said;
    engine::Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
      Driver().Speak();
      said.insert(Said());
    }
    for (const std::string& line : said)
      EXPECT_TRUE(pool.count(line)) << line;
    // Every kind of line comes up.
    EXPECT_EQ(said, pool);
    if (c.food) {
      EXPECT_EQ(Driver().Ftalk.food, "りんご");  // drawn even when no line uses it
    }
  }
}

TEST_F(SpeechTest, StrokingAndSituationsSpeakTheirOwnLines) {
  OpenWith("ふわクリオ");                        // species index 1
  SaveData::SetFloat(save_keys::serifu_fre, 0);  // no frequency test for these
  Talks t = Expected(Words(), Driver().day_time == "朝" ? 0 : Driver().day_time == "昼" ? 1 : 2);

  const auto stroking = t.Ftalk_nadenade_l()[1];
  std::set<std::string> said;
  engine::Random::InitState(3);
  for (int i = 0; i < 40; ++i) {
    Driver().speak_count = 5;
    Driver().n_Speak();
    EXPECT_TRUE(BubbleShown());
    EXPECT_EQ(Driver().speak_count, 200);
    said.insert(Said());
  }
  EXPECT_EQ(said, std::set<std::string>(stroking.begin(), stroking.end()));

  const auto situations = t.Ftalk_tokubetu_l()[1];
  for (int id = 0; id < 7; ++id) {
    Driver().speak_count = 5;
    Driver().Speak_tokubetu(id);
    EXPECT_EQ(Said(), situations[id]) << id;
    EXPECT_EQ(Driver().speak_count, 100);
    EXPECT_TRUE(BubbleShown());
  }
  EXPECT_NE(situations[1].find("おかえりなさい"), std::string::npos) << situations[1];
}

TEST_F(SpeechTest, TheBubbleGrowsWithTheWidestRowInShiftJisBytes) {
  OpenWith("うみあわっこ");
  struct Case {
    std::string text;
    int letterSize;
    std::size_t rows;
    float width, height;
  };
  const Case cases[] = {
      {"abc", 3, 1, 1.3f, 0.95f},
      {"ふよふよふよふよふよ\nふよ", 20, 2, 3.0f, 1.2f},
      {"ｱｲｳ\n\n😀😀", 3, 3, 1.3f, 1.45f},  // half-width kana and emoji count one; empty rows count
  };
  for (const Case& c : cases) {
    Driver().c_ScaleFukidasi(c.text);
    EXPECT_EQ(Driver().letter_size, c.letterSize) << c.text;
    EXPECT_EQ(Driver().arr.size(), c.rows) << c.text;
    EXPECT_FLOAT_EQ(Bubble().size.x, c.width) << c.text;
    EXPECT_FLOAT_EQ(Bubble().size.y, c.height) << c.text;
    EXPECT_TRUE(BubbleShown());
  }
}

TEST_F(SpeechTest, TheBubbleSitsOnTheSideTheFairyFaces) {
  OpenWith("うみあわっこ");
  MainCharacter& m = Driver();
  const float bubbleZ = m.Fukidasi->transform().position().z;
  const float textZ = m.fukidasi_text->transform().position().z;
  struct Case {
    float scaleX;
    float dx;
  };
  for (const Case& c : {Case{-128, 0.5f}, Case{128, -0.5f}, Case{-127.5f, -0.5f}}) {
    m.Kyara->transform().SetLocalScale({c.scaleX, 128, 1});
    m.Kyara->transform().SetPosition({0.4f, -3.2f, 0});
    m.Move_Fukidasi();
    const engine::Vector3 b = m.Fukidasi->transform().position();
    const engine::Vector3 t = m.fukidasi_text->transform().position();
    EXPECT_FLOAT_EQ(b.x, 0.4f + c.dx) << c.scaleX;
    EXPECT_FLOAT_EQ(b.y, -1.7f);
    EXPECT_FLOAT_EQ(b.z, bubbleZ);
    EXPECT_FLOAT_EQ(t.x, b.x);
    EXPECT_FLOAT_EQ(t.y, -1.6f);
    EXPECT_FLOAT_EQ(t.z, textZ);
    // The tail hangs from the lower edge toward the fairy.
    const engine::Vector3 tail = m.Fukidasi->transform().Find("tail")->position();
    EXPECT_LT((tail.x - b.x) * c.dx, 0) << c.scaleX;
    EXPECT_NEAR(tail.y, b.y - Bubble().size.y / 2, 0.05f);
  }
}

TEST_F(SpeechTest, PressingOnTheFairyAlwaysSpeaksAndDraggingOnlyWhenSilent) {
  OpenWith("うみあわっこ");
  const auto stroking = Talks(DialogueData::Game()).Ftalk_nadenade_l()[kUmiawakko];
  const engine::Vector2 p =
      driver.WorldToScreen(Driver().Kyara->transform().position() + engine::Vector3{0, 0.4f, 0});

  driver.PressAt(p);
  EXPECT_TRUE(BubbleShown());
  EXPECT_NE(std::find(stroking.begin(), stroking.end(), Said()), stroking.end()) << Said();
  Driver().serifu->text = "まえ";
  driver.MoveTo(p + engine::Vector2{8, 0});
  EXPECT_EQ(Said(), "まえ");  // a shown line is not replaced by a drag
  driver.ReleaseAt(p + engine::Vector2{8, 0});
  driver.PressAt(p);
  EXPECT_NE(Said(), "まえ");  // a press always speaks
  driver.ReleaseAt(p);

  driver.PressAt(p);
  Driver().Fukidasi->SetActive(false);  // silent: a drag speaks
  driver.MoveTo(p + engine::Vector2{8, 0});
  driver.ReleaseAt(p + engine::Vector2{8, 0});
  EXPECT_TRUE(BubbleShown());
}

TEST_F(SpeechTest, TheBubbleFollowsTheWalkingFairy) {
  OpenWith("うみあわっこ");
  Driver().c_ScaleFukidasi("やあ");  // narrow enough to sit beside the fairy anywhere in the room
  Driver().speak_count = 150;        // no idle talk in the frames below
  for (float x : {-0.2f, 0.3f}) {
    Driver().Kyara->transform().SetPosition({x, -3.2f, 0});
    driver.Step();
    const engine::Vector3 fairy = Driver().Kyara->transform().position();
    const float side = Driver().Kyara->transform().localScale().x == -world_layout::kRigScale
                           ? home_world::kBubbleSide
                           : -home_world::kBubbleSide;
    EXPECT_FLOAT_EQ(Driver().Fukidasi->transform().position().x, fairy.x + side);
    EXPECT_FLOAT_EQ(Driver().Fukidasi->transform().position().y, fairy.y + home_world::kBubbleAbove);
  }
}

// Screen bounds of a draw command (y up), its rotation and mirroring included.
engine::Rect Bounds(const engine::DrawCommand& c) {
  const float px = c.flipX ? 1 - c.pivot.x : c.pivot.x, py = c.flipY ? 1 - c.pivot.y : c.pivot.y;
  const float a = c.rotation * engine::Mathf::Deg2Rad;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (float u : {-px * c.size.x, (1 - px) * c.size.x}) {
    for (float v : {-py * c.size.y, (1 - py) * c.size.y}) {
      const float x = c.position.x + u * std::cos(a) - v * std::sin(a);
      const float y = c.position.y + u * std::sin(a) + v * std::cos(a);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// What the last frame drew of the fairy, the bubble's frame and its tail.
struct Drawn {
  engine::Rect fairy{0, -1e9f, 0, 0}, frame, tail;
  bool bubble = false;
};
Drawn Measure(const testing_support::GameDriver& driver) {
  Drawn d;
  float fx0 = 1e9f, fx1 = -1e9f, fy1 = -1e9f;
  for (const engine::DrawCommand& c : driver.DrawCommands()) {
    if (!c.sprite) continue;
    const std::string& path = c.sprite->path;
    const engine::Rect r = Bounds(c);
    if (path.rfind("kyara/", 0) == 0 && path != "kyara/hit") {
      fx0 = std::min(fx0, r.x), fx1 = std::max(fx1, r.x + r.width), fy1 = std::max(fy1, r.y + r.height);
    } else if (path == "ui/fukidasi") {
      d.frame = r, d.bubble = true;
    } else if (path == "ui/fukidasi_tail") {
      d.tail = r;
    }
  }
  d.fairy = {fx0, fy1, fx1 - fx0, 0};  // x range and the top of the fairy
  return d;
}

// Lines of the bubble hold up to four rows. For every species, standing and walking, the bubble of such a
// line with its tail stays above the head.
TEST_F(SpeechTest, AFourRowBubbleClearsTheHeadOfEverySpecies) {
  const auto rows = DataBase().Zukan_list();
  ASSERT_EQ(rows.size(), 83u);
  for (std::size_t n = 1; n < rows.size(); ++n) {
    SCOPED_TRACE(std::to_string(n) + " " + rows[n][1]);
    OpenWith(rows[n][1]);
    MainCharacter& m = Driver();
    m.non_move_flug = true;  // holds the fairy where it is; the rig goes on moving
    float top = -1e9f, tipGap = 1e9f;
    for (int frame = 0; frame < 240; ++frame) {
      m.anim->SetBool("move", frame >= 120);
      m.c_ScaleFukidasi("あいうえおかきくけこ\nさしすせそ\nたちつてと\nなにぬねの");
      driver.Step();
      const Drawn d = Measure(driver);
      ASSERT_TRUE(d.bubble);
      top = std::max(top, d.fairy.y);
      tipGap = std::min(tipGap, d.tail.y - d.fairy.y);
    }
    const float unitsPerPixel = 10.0f / 1920;
    EXPECT_GT(tipGap, 0) << "the tail overlaps the head by " << -tipGap * unitsPerPixel
                         << " units; head top at " << (top - 960) * unitsPerPixel << " for y " << rows[n][5];
  }
}

// Near the edges of the room the bubble moves back between the side menus, which draw over it, as far as
// its tail can still hang over the fairy, and always inside the screen.
TEST_F(SpeechTest, ABubbleAtTheEdgesStaysInTheRoomWithItsTailOverTheFairy) {
  OpenWith("ゆめクリオーネ");
  MainCharacter& m = Driver();
  m.non_move_flug = true;
  const struct {
    const char* line;
    bool fitsTheRoom;
  } cases[] = {{"いいてんき\nおさんぽいこう", true},
               {"ぷにちゃん、きょうはいいてんきだね！\nおさんぽいこう", false}};
  for (const auto& c : cases) {
    for (float x : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}) {
      for (float scale : {128.0f, -128.0f}) {
        SCOPED_TRACE(std::string(c.line) + " x " + std::to_string(x) + " scale " + std::to_string(scale));
        m.Kyara->transform().SetPosition({x, m.SpeciesY(), 0});
        m.Kyara->transform().SetLocalScale({scale, 128, 1});
        m.c_ScaleFukidasi(c.line);
        driver.Step();
        const Drawn d = Measure(driver);
        ASSERT_TRUE(d.bubble);
        EXPECT_GE(d.frame.x, 0);
        EXPECT_LE(d.frame.x + d.frame.width, 1080);
        if (c.fitsTheRoom && std::abs(x) <= 1) {  // the fairy walks between the menus' inner edges
          EXPECT_GE(d.frame.x, 227);
          EXPECT_LE(d.frame.x + d.frame.width, 853);
        }
        const float tip = d.tail.x + d.tail.width / 2;
        EXPECT_GT(tip, d.fairy.x);
        EXPECT_LT(tip, d.fairy.x + d.fairy.width);
        EXPECT_GE(d.tail.x, d.frame.x);
        EXPECT_LE(d.tail.x + d.tail.width, d.frame.x + d.frame.width);
      }
    }
  }
}

}  // namespace
}  // namespace home_test

namespace home_test {
namespace {

// Words and phrases are taught at any length. A line says each cut to ten characters on one line, so that
// the bubble keeps within the screen; the word record keeps them as taught.
TEST_F(SpeechTest, LongTaughtWordsAreSaidCutAndTheBubbleKeepsToTheScreen) {
  std::string taught;
  for (int i = 0; i < 60000; ++i)
    taught += i % 500 == 499 ? "\n" : "ぷ";
  Words words;
  words.Words_food = {taught};
  words.Words_surukoto = {taught};
  words.Words_place = {taught};
  words.Words_tokubetu.assign(10, taught);
  OpenWith("うみあわっこ", words);
  MainCharacter& m = Driver();
  const std::string cut = taught.substr(0, 10 * 3) + "…";
  EXPECT_EQ(m.Ftalk.okaeri, cut);
  EXPECT_EQ(m.Ftalk.aisatu, cut);
  SaveData::SetFloat(save_keys::serifu_fre, 10);
  m.Speak();
  EXPECT_EQ(m.Ftalk.food, cut);
  EXPECT_EQ(m.Ftalk.place, cut);

  m.non_move_flug = true;
  m.Kyara->transform().SetPosition({0, m.SpeciesY(), 0});
  for (int id = 0; id <= 6; ++id) {
    SCOPED_TRACE(id);
    m.Speak_tokubetu(id);
    driver.Step();
    const Drawn d = Measure(driver);
    ASSERT_TRUE(d.bubble);
    EXPECT_GE(d.frame.x, 0);
    EXPECT_LE(d.frame.x + d.frame.width, 1080);
  }
  EXPECT_EQ(SaveData::GetClass<Words>(save_keys::Words, Words()).Words_food, words.Words_food);
}

}  // namespace
}  // namespace home_test
