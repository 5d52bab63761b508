#include "platform/sdl/pixel_copy.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#if defined(__x86_64__) || defined(_M_X64)
#include <cpuid.h>
#include <immintrin.h>
#define BH_PIXEL_COPIES 1
#else
#define BH_PIXEL_COPIES 0
#endif

namespace sdl {
namespace {

#if BH_PIXEL_COPIES
// One pixel as SDL's x86 blitter blends it: each channel (s * a >> 8) + (d * (255 - a) >> 8), the alpha
// byte with s * 255 in place of s * a; an opaque pixel is copied and a clear one leaves the surface alone.
inline std::uint32_t BlendOne(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sc = s >> shift & 255, dc = d >> shift & 255;
    const std::uint32_t v = (sc * (shift == 24 ? 255 : a) >> 8) + (dc * (255 - a) >> 8);
    out |= std::min(v, 255u) << shift;
  }
  return out;
}

// Eight pixels at a time where the processor has AVX2, each worked out as BlendRow works it out; returns
// how many were blended (a multiple of eight).
__attribute__((target("avx2"))) int BlendEights(const std::uint32_t* s, std::uint32_t* d, int n) {
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaLane = _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  const __m256i ff = _mm256_set1_epi16(0xFF);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    const __m256i a = _mm256_and_si256(sv, alphaMask);
    const __m256i opaque = _mm256_cmpeq_epi32(a, alphaMask);
    const __m256i clear = _mm256_cmpeq_epi32(a, zero);
    if (_mm256_movemask_epi8(clear) == -1) continue;
    if (_mm256_movemask_epi8(opaque) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sv);
      continue;
    }
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    // Within each half as the four-pixel loop: unpacked to 16 bits and packed back in place.
    const __m256i sLo = _mm256_unpacklo_epi8(sv, zero), sHi = _mm256_unpackhi_epi8(sv, zero);
    const __m256i dLo = _mm256_unpacklo_epi8(dv, zero), dHi = _mm256_unpackhi_epi8(dv, zero);
    __m256i aLo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sLo, 0xFF), 0xFF);
    __m256i aHi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sHi, 0xFF), 0xFF);
    const __m256i invLo = _mm256_xor_si256(aLo, ff), invHi = _mm256_xor_si256(aHi, ff);
    aLo = _mm256_or_si256(aLo, alphaLane);
    aHi = _mm256_or_si256(aHi, alphaLane);
    const __m256i lo = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(sLo, aLo), 8),
                                        _mm256_srli_epi16(_mm256_mullo_epi16(dLo, invLo), 8));
    const __m256i hi = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(sHi, aHi), 8),
                                        _mm256_srli_epi16(_mm256_mullo_epi16(dHi, invHi), 8));
    __m256i r = _mm256_packus_epi16(lo, hi);
    r = _mm256_or_si256(_mm256_and_si256(opaque, sv), _mm256_andnot_si256(opaque, r));
    r = _mm256_or_si256(_mm256_and_si256(clear, dv), _mm256_andnot_si256(clear, r));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), r);
  }
  return x;
}

void BlendRow(const std::uint32_t* s, std::uint32_t* d, int n, bool avx2) {
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  const __m128i ff = _mm_set1_epi16(0xFF);
  int x = avx2 ? BlendEights(s, d, n) : 0;
  for (; x + 4 <= n; x += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    const __m128i a = _mm_and_si128(sv, alphaMask);
    const __m128i opaque = _mm_cmpeq_epi32(a, alphaMask);
    const __m128i clear = _mm_cmpeq_epi32(a, zero);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
      continue;
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    const __m128i sLo = _mm_unpacklo_epi8(sv, zero), sHi = _mm_unpackhi_epi8(sv, zero);
    const __m128i dLo = _mm_unpacklo_epi8(dv, zero), dHi = _mm_unpackhi_epi8(dv, zero);
    __m128i aLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, 0xFF), 0xFF);
    __m128i aHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, 0xFF), 0xFF);
    const __m128i invLo = _mm_xor_si128(aLo, ff), invHi = _mm_xor_si128(aHi, ff);
    aLo = _mm_or_si128(aLo, alphaLane);
    aHi = _mm_or_si128(aHi, alphaLane);
    const __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sLo, aLo), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(dLo, invLo), 8));
    const __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sHi, aHi), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(dHi, invHi), 8));
    __m128i r = _mm_packus_epi16(lo, hi);
    r = _mm_or_si128(_mm_and_si128(opaque, sv), _mm_andnot_si128(opaque, r));
    r = _mm_or_si128(_mm_and_si128(clear, dv), _mm_andnot_si128(clear, r));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), r);
  }
  for (; x < n; ++x)
    d[x] = BlendOne(s[x], d[x]);
}

// An opaque image without blending: its colours, the unused byte cleared.
void ReplaceRow(const std::uint32_t* s, std::uint32_t* d, int n) {
  const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(sv, colours));
  }
  for (; x < n; ++x)
    d[x] = s[x] & 0x00FFFFFFu;
}

// Asks for the cache lines of n pixels from p on: the rows of a copy or a clear are short and far apart,
// and the window's pixels have mostly left the cache since the last frame, so the rows ahead are asked
// for while this one is written.
template <int kForWriting>
inline void FetchRow(const std::uint32_t* p, int n) {
  const auto* bytes = reinterpret_cast<const char*>(p);
  const int length = n * 4;
  for (int at = 0; at < length; at += 64)
    __builtin_prefetch(bytes + at, kForWriting);
  if (length > 0) __builtin_prefetch(bytes + length - 1, kForWriting);
}

// The same for writing, as the processor's own request for a line to write (without it a line fetched
// comes shared, and the display server, which read it when it was last shown, still holds a copy that
// each first write must take back from it). Where the processor has the instruction (FetchesToWrite).
inline void FetchLineToWrite(const std::uint8_t* p) {
  asm volatile("prefetchw %0" : : "m"(*p));
}

void FetchRowsToWrite(const std::uint8_t* first, int pitch, int rows, int n) {
  const int length = n * 4;
  for (int row = 0; row < rows; ++row) {
    const std::uint8_t* bytes = first + static_cast<std::ptrdiff_t>(row) * pitch;
    for (int at = 0; at < length; at += 64)
      FetchLineToWrite(bytes + at);
    if (length > 0) FetchLineToWrite(bytes + length - 1);
  }
}

bool FetchesToWrite() {
  static const bool has = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(0x80000001u, &a, &b, &c, &d) != 0 && (c & (1u << 8)) != 0;
  }();
  return has;
}

inline void FetchToWrite(const std::uint32_t* p, int pitch, int rows, int n) {
  if (FetchesToWrite()) {
    FetchRowsToWrite(reinterpret_cast<const std::uint8_t*>(p), pitch, rows, n);
    return;
  }
  for (int row = 0; row < rows; ++row)
    FetchRow<1>(reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(p) +
                                                       static_cast<std::ptrdiff_t>(row) * pitch),
                n);
}
constexpr int kRowsAhead = 2;
#endif

}  // namespace

bool TakesPixelCopies(const SDL_Surface& surface) {
#if BH_PIXEL_COPIES
  // SDL blends with its MMX blitter wherever the processor has MMX, which every x86-64 one has.
  return surface.format != nullptr && surface.format->format == SDL_PIXELFORMAT_RGB888 &&
         surface.pixels != nullptr && !SDL_MUSTLOCK(&surface) && SDL_HasMMX();
#else
  (void)surface;
  return false;
#endif
}

void CopyPixels(const PixelsView& image, SDL_Rect src, SDL_Surface& surface, int x, int y,
                const SDL_Rect& clip, bool blend, int mirror) {
#if BH_PIXEL_COPIES
  // Cut to the image, moving the destination with the source's left and top edges.
  if (src.x < 0) src.w += src.x, x -= src.x, src.x = 0;
  if (src.y < 0) src.h += src.y, y -= src.y, src.y = 0;
  src.w = std::min(src.w, image.width - src.x);
  src.h = std::min(src.h, image.height - src.y);
  // The part as it lands, mirrored or not, before the clip cuts it.
  const SDL_Rect whole = src;
  const int wholeX = x, wholeY = y;
  // Then to the clip within the surface.
  SDL_Rect within = clip;
  const SDL_Rect all{0, 0, surface.w, surface.h};
  if (!SDL_IntersectRect(&within, &all, &within)) return;
  if (const int dx = within.x - x; dx > 0) src.w -= dx, src.x += dx, x += dx;
  if (const int dy = within.y - y; dy > 0) src.h -= dy, src.y += dy, y += dy;
  src.w = std::min(src.w, within.x + within.w - x);
  src.h = std::min(src.h, within.y + within.h - y);
  if (src.w <= 0 || src.h <= 0) return;
  const bool acrossX = (mirror & kMirrorX) != 0, acrossY = (mirror & kMirrorY) != 0;
  std::vector<std::uint32_t> mirrored(acrossX ? static_cast<std::size_t>(src.w) : 0);
  const bool avx2 = blend && SDL_HasAVX2();
  for (int row = 0; row < src.h; ++row) {
    const int v = y + row - wholeY;  // the row within the part as it lands
    const int from = acrossY ? whole.y + whole.h - 1 - v : whole.y + v;
    const std::uint32_t* s = image.pixels + static_cast<std::ptrdiff_t>(from) * image.pitch + src.x;
    if (acrossX) {
      // Column u of the part as it lands shows column w - 1 - u of the image's part.
      const std::uint32_t* line = image.pixels + static_cast<std::ptrdiff_t>(from) * image.pitch;
      const int first = whole.x + whole.w - 1 - (x - wholeX);
      for (int k = 0; k < src.w; ++k)
        mirrored[static_cast<std::size_t>(k)] = line[first - k];
      s = mirrored.data();
    }
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                               static_cast<std::ptrdiff_t>(y + row) * surface.pitch) +
              x;
    if (!acrossX && !acrossY && row + kRowsAhead < src.h) {
      FetchRow<0>(s + static_cast<std::ptrdiff_t>(kRowsAhead) * image.pitch, src.w);
      FetchToWrite(
          reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(d) +
                                                 static_cast<std::ptrdiff_t>(kRowsAhead) * surface.pitch),
          surface.pitch, 1, src.w);
    }
    if (blend)
      BlendRow(s, d, src.w, avx2);
    else
      ReplaceRow(s, d, src.w);
  }
#else
  (void)image, (void)src, (void)surface, (void)x, (void)y, (void)clip, (void)blend, (void)mirror;
#endif
}

void FillPixels(SDL_Surface& surface, const SDL_Rect& r, const SDL_Rect& clip, std::uint32_t value) {
  SDL_Rect filled{0, 0, surface.w, surface.h};
  if (!SDL_IntersectRect(&filled, &clip, &filled) || !SDL_IntersectRect(&filled, &r, &filled)) return;
  for (int row = 0; row < filled.h; ++row) {
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                               static_cast<std::ptrdiff_t>(filled.y + row) * surface.pitch);
#if BH_PIXEL_COPIES
    if (row + kRowsAhead < filled.h)
      FetchToWrite(
          reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(d + filled.x) +
                                                 static_cast<std::ptrdiff_t>(kRowsAhead) * surface.pitch),
          surface.pitch, 1, filled.w);
#endif
    std::fill_n(d + filled.x, filled.w, value);
  }
}

void FetchToWrite(const SDL_Surface& surface, const SDL_Rect& r) {
#if BH_PIXEL_COPIES
  SDL_Rect within{0, 0, surface.w, surface.h};
  if (surface.pixels == nullptr || !SDL_IntersectRect(&within, &r, &within)) return;
  const auto* first =
      reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                             static_cast<std::ptrdiff_t>(within.y) * surface.pitch) +
      within.x;
  FetchToWrite(first, surface.pitch, within.h, within.w);
#else
  (void)surface, (void)r;
#endif
}

}  // namespace sdl
