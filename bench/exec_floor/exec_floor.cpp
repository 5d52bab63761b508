// The floor of the start benchmark: the least a program does from exec to a first frame with Japanese text
// on it, written straight against SDL. It opens a window of the game's size with SDL's software renderer,
// opens the Japanese font the game finds, draws one line of it and presents, then says so on stderr as the
// game does ("first frame after N ms") and quits.
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>

#include "platform/sdl/font_locator.h"

int main() {
  const auto started = std::chrono::steady_clock::now();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
  const auto face = sdl::FindJapaneseFont();
  if (!face) return 1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), 32, face->index);
  if (renderer == nullptr || font == nullptr) return 1;
  SDL_SetRenderDrawColor(renderer, 250, 240, 220, 255);
  SDL_RenderClear(renderer);
  if (SDL_Surface* line = TTF_RenderUTF8_Blended(font, "ようせいのおうち", SDL_Color{60, 40, 30, 255})) {
    if (SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, line)) {
      const SDL_Rect dst{40, 40, line->w, line->h};
      SDL_RenderCopy(renderer, text, nullptr, &dst);
      SDL_DestroyTexture(text);
    }
    SDL_FreeSurface(line);
  }
  SDL_RenderPresent(renderer);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::fprintf(stderr, "first frame after %lld ms\n", static_cast<long long>(ms.count()));
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
