/*
 * Checks that a Japanese font can be found and covers the game's text, and that one-shot sounds
 * play while missing files only leave a log line. The audio test writes its own small WAV into a
 * temporary folder, plays it through the audio class and counts log lines with a listener.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/sdl_audio.h"

namespace {

TEST(FontLocator, FindsAJapaneseFaceThatHasTheGlyphs) {
  const auto face = sdl::FindJapaneseFont();
  ASSERT_TRUE(face.has_value()) << sdl::kNoJapaneseFontMessage;
  EXPECT_TRUE(std::filesystem::exists(face->file));
  EXPECT_GE(face->index, 0);
  EXPECT_TRUE(sdl::FaceCovers(*face, "妖精の図鑑、ゴハンをどうぞ！"));
  // A face whose file can't be opened counts as covering nothing, not as an error.
  EXPECT_FALSE(sdl::FaceCovers({"/nonexistent/font.ttc", 0, ""}, "あ"));
}

// A mono 16-bit 44.1 kHz WAV of a short beep, as the game's sounds are stored.
void WriteBeep(const std::filesystem::path& file) {
  // 441 samples at 44100 per second last 10 ms. The sign flips every 50 samples, so one wave takes
  // 100 samples, a tone of 441 Hz.
  const int samples = 441;
  std::vector<std::int16_t> pcm(samples);
  for (int i = 0; i < samples; ++i)
    pcm[i] = static_cast<std::int16_t>((i / 50 % 2) ? 8000 : -8000);
  // Writes the bytes as they lie in memory, which fits WAV only on a little-endian machine.
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(file, std::ios::binary);
  o.write("RIFF", 4);
  // The size of all that follows this field: 36 header bytes plus 882 of samples, 918.
  u32(o, 36 + samples * 2);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, 44100);
  u32(o, 44100 * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, samples * 2);
  o.write(reinterpret_cast<const char*>(pcm.data()), samples * 2);
}

TEST(SdlAudio, PlaysOneShotsAndShrugsOffMissingFiles) {
  ASSERT_EQ(SDL_Init(0), 0);
  const auto dir = std::filesystem::temp_directory_path() / "bh-audio-test";
  std::filesystem::create_directories(dir);
  WriteBeep(dir / "tap.wav");
  std::vector<std::string> lines;
  const int listener =
      engine::Log::AddListener([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
  {
    sdl::SdlAudio audio;  // the dummy driver of the tests
    EXPECT_TRUE(audio.open());
    audio.PlayOneShot({"sounds/tap", (dir / "tap.wav").string()}, 0.8f);
    // A volume above 1 still counts as played.
    audio.PlayOneShot({"sounds/tap", (dir / "tap.wav").string()}, 2.f);
    EXPECT_EQ(audio.played(), 2);
    // Drops earlier lines, so that only those about the missing file are counted.
    lines.clear();
    audio.PlayOneShot({"sounds/none", (dir / "none.wav").string()}, 1);
    audio.PlayOneShot({"sounds/none", (dir / "none.wav").string()}, 1);
    EXPECT_EQ(lines.size(), 1u);  // logged once
  }
  // The listener writes into the local lines, so it has to go before they do.
  engine::Log::RemoveListener(listener);
  std::filesystem::remove_all(dir);
}

}  // namespace
