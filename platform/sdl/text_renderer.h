#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/sdl/font_fallback.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/font_locator.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

// One rendered line of text, in its colour on clear.
struct TextRun {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  const void* slot = nullptr;  // the renderer's own record of it (TextRenderer::Touch)
};

// Text in one font face through SDL2_ttf, with other installed faces for the characters it lacks: measuring,
// line height, and rendered lines cached by (text, pixel size). Sizes are rounded to whole pixels so that
// glyphs stay crisp.
class TextRenderer {
 public:
  // The renderer may be null for measuring only. TTF_Init must have been called.
  TextRenderer(SDL_Renderer* renderer, FontFace face, std::size_t budgetBytes = 16u << 20);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Width in pixels of one line.
  float Measure(std::string_view utf8, float fontSize);
  // Distance between two lines.
  float LineHeight(float fontSize);
  // The line rendered at the size in the colour (0xRRGGBB); nullptr for empty text or when the font fails.
  const TextRun* Run(std::string_view utf8, float fontSize, std::uint32_t rgb = 0xFFFFFF);
  // Counts a run Run handed out, still held, as drawn in this frame, as asking for it again would: for a
  // line drawn again as it was prepared in an earlier frame.
  void Touch(const TextRun& run);
  // Ends a frame: drops the runs that do not fit the budget, least recently drawn first.
  void EndFrame();

  const FontFace& face() const { return face_; }
  std::size_t bytes() const { return bytes_; }
  // True when the end of this frame will drop runs for room.
  bool overBudget() const { return bytes_ > budget_; }
  std::uint64_t renders() const { return renders_; }

 private:
  struct Entry {
    TextRun run;
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
  };
  // Looks texts up by view, without making a string.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  using Runs = std::unordered_map<std::string, Entry, TextHash, std::equal_to<>>;
  TTF_Font* Font(int pixels);
  static int Pixels(float fontSize);

  SDL_Renderer* renderer_;
  FontFace face_;
  std::shared_ptr<const FontFile> file_;  // the face's file in memory, shared by its sizes
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  std::uint64_t renders_ = 0;
  std::map<int, TTF_Font*> fonts_;
  FallbackFonts fallback_;
  std::map<std::pair<int, std::uint32_t>, Runs> runs_;  // by pixel size and colour, then text
};

}  // namespace sdl
