/* Renders contact sheets from a layout file with the game's own SVG rasteriser (SDL2_image).

   Layout lines:
     sheet OUT.png W H R G B         start a new sheet (written when the next one starts or at the end)
     img PATH CX CY SCALE HUE SAT    draw an SVG centred on (CX, CY) at SCALE times its size, recoloured
     fit PATH CX CY W H              draw an image scaled to fit a W x H box, centred on (CX, CY)
     text X Y SIZE WORDS...          a label
   Recolouring is the hue rotation and saturation matrix the game's material applies. */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static SDL_Surface* sheet;
static char sheet_out[1024];
static TTF_Font* fonts[64];
static const char* font_path = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

static void flush_sheet(void) {
  if (!sheet) return;
  if (IMG_SavePNG(sheet, sheet_out) != 0) fprintf(stderr, "cannot write %s: %s\n", sheet_out, IMG_GetError());
  SDL_FreeSurface(sheet);
  sheet = NULL;
}

static void recolour(SDL_Surface* s, double hue, double sat) {
  if (hue == 0 && sat == 1) return;
  double a = cos(hue * M_PI / 180), b = sin(hue * M_PI / 180);
  double h[9] = {0.213 + 0.787 * a - 0.213 * b, 0.715 - 0.715 * a - 0.715 * b, 0.072 - 0.072 * a + 0.928 * b,
                 0.213 - 0.213 * a + 0.143 * b, 0.715 + 0.285 * a + 0.140 * b, 0.072 - 0.072 * a - 0.283 * b,
                 0.213 - 0.213 * a - 0.787 * b, 0.715 - 0.715 * a + 0.715 * b, 0.072 + 0.928 * a + 0.072 * b};
  double t[9] = {0.213 + 0.787 * sat, 0.715 - 0.715 * sat, 0.072 - 0.072 * sat,
                 0.213 - 0.213 * sat, 0.715 + 0.285 * sat, 0.072 - 0.072 * sat,
                 0.213 - 0.213 * sat, 0.715 - 0.715 * sat, 0.072 + 0.928 * sat};
  double m[9];
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) m[r * 3 + c] = t[r * 3] * h[c] + t[r * 3 + 1] * h[3 + c] + t[r * 3 + 2] * h[6 + c];
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; y++) {
    Uint32* row = (Uint32*)((Uint8*)s->pixels + y * s->pitch);
    for (int x = 0; x < s->w; x++) {
      Uint8 R, G, B, A;
      SDL_GetRGBA(row[x], s->format, &R, &G, &B, &A);
      double v[3] = {R, G, B}, o[3];
      for (int k = 0; k < 3; k++) {
        o[k] = m[k * 3] * v[0] + m[k * 3 + 1] * v[1] + m[k * 3 + 2] * v[2];
        o[k] = o[k] < 0 ? 0 : o[k] > 255 ? 255 : o[k];
      }
      row[x] = SDL_MapRGBA(s->format, (Uint8)o[0], (Uint8)o[1], (Uint8)o[2], A);
    }
  }
  SDL_UnlockSurface(s);
}

static void draw_img(const char* path, double cx, double cy, double scale, double hue, double sat) {
  SDL_Surface* native = IMG_Load(path);
  if (!native) {
    fprintf(stderr, "cannot load %s: %s\n", path, IMG_GetError());
    return;
  }
  int w = (int)lround(native->w * scale), h = (int)lround(native->h * scale);
  SDL_FreeSurface(native);
  if (w < 1 || h < 1) return;
  SDL_Surface* img = IMG_LoadSizedSVG_RW(SDL_RWFromFile(path, "rb"), w, h);
  if (!img) img = IMG_Load(path);
  if (!img) return;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(img);
  recolour(rgba, hue, sat);
  SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
  SDL_Rect dst = {(int)lround(cx - rgba->w / 2.0), (int)lround(cy - rgba->h / 2.0), rgba->w, rgba->h};
  SDL_BlitSurface(rgba, NULL, sheet, &dst);
  SDL_FreeSurface(rgba);
}

static void draw_text(int x, int y, int size, const char* words) {
  if (size < 6 || size >= 64) return;
  if (!fonts[size]) fonts[size] = TTF_OpenFont(font_path, size);
  if (!fonts[size]) return;
  SDL_Color ink = {70, 58, 78, 255};
  SDL_Surface* t = TTF_RenderUTF8_Blended(fonts[size], words, ink);
  if (!t) return;
  SDL_Rect dst = {x - t->w / 2, y, t->w, t->h};
  SDL_BlitSurface(t, NULL, sheet, &dst);
  SDL_FreeSurface(t);
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: contact_sheet LAYOUT\n");
    return 2;
  }
  FILE* f = fopen(argv[1], "r");
  if (!f) return 2;
  SDL_Init(0);
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  char line[4096];
  while (fgets(line, sizeof line, f)) {
    line[strcspn(line, "\n")] = 0;
    char path[2048];
    double a, b, c, d, e;
    int w, h, r, g, bl, n = 0;
    if (sscanf(line, "sheet %1023s %d %d %d %d %d", path, &w, &h, &r, &g, &bl) == 6) {
      flush_sheet();
      snprintf(sheet_out, sizeof sheet_out, "%s", path);
      sheet = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(sheet, NULL, SDL_MapRGBA(sheet->format, r, g, bl, 255));
    } else if (sheet && sscanf(line, "img %2047s %lf %lf %lf %lf %lf", path, &a, &b, &c, &d, &e) == 6) {
      draw_img(path, a, b, c, d, e);
    } else if (sheet && sscanf(line, "fit %2047s %lf %lf %lf %lf", path, &a, &b, &c, &d) == 5) {
      SDL_Surface* native = IMG_Load(path);
      if (!native) {
        fprintf(stderr, "cannot load %s: %s\n", path, IMG_GetError());
        continue;
      }
      double s = fmin(c / native->w, d / native->h);
      SDL_FreeSurface(native);
      draw_img(path, a, b, s, 0, 1);
    } else if (sheet && sscanf(line, "text %d %d %d %n", &w, &h, &r, &n) == 3 && n > 0) {
      draw_text(w, h, r, line + n);
    }
  }
  fclose(f);
  flush_sheet();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return 0;
}
