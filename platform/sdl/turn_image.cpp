#include "platform/sdl/turn_image.h"

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#define BH_TURN_SSE2 1
#else
#define BH_TURN_SSE2 0
#endif

namespace sdl {
namespace {

// A pixel with premultiplied alpha: four floats in this order, so that the four channels of a pixel are
// worked out together.
using Premultiplied = TurnSource::Pixel;

// Coverage as a fraction, for each alpha byte.
constexpr std::array<float, 256> kCoverage = [] {
  std::array<float, 256> c{};
  for (int a = 0; a < 256; ++a)
    c[static_cast<std::size_t>(a)] = static_cast<float>(a) / 255.f;
  return c;
}();

void Premultiply(std::uint32_t p, Premultiplied& to) {
  const float a = kCoverage[p >> 24];
#if BH_TURN_SSE2
  // Lanes 1, r, g, b, each times the coverage.
  const __m128i zero = _mm_setzero_si128();
  const __m128i bgra =
      _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), zero), zero);
  const __m128i argb = _mm_shuffle_epi32(bgra, _MM_SHUFFLE(0, 1, 2, 3));
  const __m128i oneRgb =
      _mm_or_si128(_mm_and_si128(argb, _mm_set_epi32(-1, -1, -1, 0)), _mm_set_epi32(0, 0, 0, 1));
  _mm_storeu_ps(&to.a, _mm_mul_ps(_mm_cvtepi32_ps(oneRgb), _mm_set1_ps(a)));
#else
  to = {a, a * static_cast<float>(p >> 16 & 0xff), a * static_cast<float>(p >> 8 & 0xff),
        a * static_cast<float>(p & 0xff)};
#endif
}

// floor() of a number well inside the range of a long long, without a call.
double Floor(double v) {
  const double t = static_cast<double>(static_cast<long long>(v));
  return t > v ? t - 1 : t;
}

// Narrows the columns [first, last) of a row to those where a coordinate c(x) = c0 + step * x can lie
// within [low, high], with two pixels to spare on each side so that rounding never cuts off one drawn.
void Span(double c0, double step, double low, double high, int width, int& first, int& last) {
  if (!std::isfinite(c0) || !std::isfinite(step)) {
    first = last = 0;
    return;
  }
  if (std::fabs(step) < 1e-12) {
    if (c0 < low - 1e-9 || c0 > high + 1e-9) first = last = 0;
    return;
  }
  double a = (low - c0) / step, b = (high - c0) / step;
  if (a > b) std::swap(a, b);
  const double edge = static_cast<double>(width) + 1;
  a = std::clamp(a - 2, -1.0, edge);
  b = std::clamp(b + 2, -1.0, edge);
  first = std::max(first, static_cast<int>(Floor(a)));
  last = std::min(last, static_cast<int>(Floor(b)) + 1);
}

// True when the four pixels around a sample are clear (a clear pixel is all zero): it mixes to nothing, and
// much of a turned part's square lies outside the part.
inline bool Clear(const Premultiplied* row, int paddedWidth) {
  return row[0].a == 0 && row[1].a == 0 && row[paddedWidth].a == 0 && row[paddedWidth + 1].a == 0;
}

// The bilinear sample of the four premultiplied pixels around it as a straight-alpha pixel, or 0 when it
// is all but clear; the same arithmetic whichever way it is done.
#if BH_TURN_SSE2
inline std::uint32_t Sample(const Premultiplied* row, int paddedWidth, float wx, float wy) {
  if (Clear(row, paddedWidth)) return 0;
  const __m128 p00 = _mm_loadu_ps(&row[0].a), p10 = _mm_loadu_ps(&row[1].a);
  const __m128 p01 = _mm_loadu_ps(&row[paddedWidth].a), p11 = _mm_loadu_ps(&row[paddedWidth + 1].a);
  const __m128 lx = _mm_set1_ps(1 - wx), rx = _mm_set1_ps(wx);
  const __m128 top = _mm_add_ps(_mm_mul_ps(p00, lx), _mm_mul_ps(p10, rx));
  const __m128 bottom = _mm_add_ps(_mm_mul_ps(p01, lx), _mm_mul_ps(p11, rx));
  const __m128 mixed = _mm_add_ps(_mm_mul_ps(top, _mm_set1_ps(1 - wy)), _mm_mul_ps(bottom, _mm_set1_ps(wy)));
  const float a = _mm_cvtss_f32(mixed);
  if (a <= 0.5f / 255) return 0;
  // Lanes: coverage in bytes, then the colours unpremultiplied.
  const __m128 colours = _mm_div_ps(mixed, _mm_set1_ps(a));
  const __m128 bytes = _mm_move_ss(colours, _mm_set_ss(a * 255));
  const __m128d half = _mm_set1_pd(0.5);
  const __m128i lo = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(bytes), half));
  const __m128i hi = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(bytes, bytes)), half));
  // a, r, g, b as 32-bit lanes, kept within 0..255 by the saturating packs.
  const __m128i all = _mm_unpacklo_epi64(lo, hi);
  const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(all, all), _mm_setzero_si128());
  const auto v = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
  // Bytes in memory: a, r, g, b; the pixel is a << 24 | r << 16 | g << 8 | b.
  return (v & 0xff) << 24 | (v >> 8 & 0xff) << 16 | (v >> 16 & 0xff) << 8 | v >> 24;
}
#else
// A colour or coverage as a byte: rounded half away from zero (as lround) and kept within 0..255.
std::uint32_t Byte(float v) {
  const long long rounded = static_cast<long long>(static_cast<double>(v) + 0.5);
  return static_cast<std::uint32_t>(std::clamp(rounded, 0ll, 255ll));
}

inline std::uint32_t Sample(const Premultiplied* row, int paddedWidth, float wx, float wy) {
  if (Clear(row, paddedWidth)) return 0;
  const Premultiplied p00 = row[0], p10 = row[1];
  const Premultiplied p01 = row[paddedWidth], p11 = row[paddedWidth + 1];
  auto mix = [&](float Premultiplied::*c) {
    return (p00.*c * (1 - wx) + p10.*c * wx) * (1 - wy) + (p01.*c * (1 - wx) + p11.*c * wx) * wy;
  };
  const float a = mix(&Premultiplied::a);
  if (a <= 0.5f / 255) return 0;
  return Byte(a * 255) << 24 | Byte(mix(&Premultiplied::r) / a) << 16 |
         Byte(mix(&Premultiplied::g) / a) << 8 | Byte(mix(&Premultiplied::b) / a);
}
#endif

}  // namespace

TurnSource ReadyToTurn(const ArgbImage& image) {
  TurnSource source;
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * image.height) {
    return source;
  }
  source.width = image.width;
  source.height = image.height;
  const int paddedWidth = image.width + 2;
  source.padded.resize(static_cast<std::size_t>(paddedWidth) * (image.height + 2));
  for (int y = 0; y < image.height; ++y) {
    const std::uint32_t* from = &image.pixels[static_cast<std::size_t>(y) * image.width];
    Premultiplied* to = &source.padded[static_cast<std::size_t>(y + 1) * paddedWidth + 1];
    for (int x = 0; x < image.width; ++x) {
      if (from[x] >> 24 != 0) Premultiply(from[x], to[x]);  // a clear pixel stays all zero
    }
  }
  return source;
}

ArgbImage PlaceImage(const ArgbImage& source, const ImagePlacement& at, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  return PlaceImage(ReadyToTurn(source), at, width, height);
}

ArgbImage PlaceImage(const TurnSource& source, const ImagePlacement& at, int width, int height) {
  ArgbImage out;
  if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0 ||
      source.padded.size() < static_cast<std::size_t>(source.width + 2) * (source.height + 2)) {
    return out;
  }
  // From the new image back to the source: unit steps along the two edges, then the source's pixels.
  const double det = at.rightX * at.downY - at.rightY * at.downX;
  if (!(std::fabs(det) > 1e-9)) return out;
  const double ix = at.downY / det, iy = -at.downX / det;    // d(s)/dx, d(s)/dy
  const double jx = -at.rightY / det, jy = at.rightX / det;  // d(t)/dx, d(t)/dy
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  // The clear pixel all round the source means that a sample at an edge needs no test.
  const int paddedWidth = source.width + 2;
  const std::vector<Premultiplied>& padded = source.padded;
  // A pixel is sampled where it lands within half a source pixel of the image (outside, all four
  // neighbours are the clear border): s in [-0.5 / width, 1 + 0.5 / width), t likewise.
  const double sLow = -0.5 / source.width, sHigh = 1 + 0.5 / source.width;
  const double tLow = -0.5 / source.height, tHigh = 1 + 0.5 / source.height;
  for (int y = 0; y < height; ++y) {
    const double dy = y + 0.5 - at.originY;
    // Only the columns the image can reach in this row are looked at, each exactly as any other.
    int first = 0, last = width;
    const double rowX = 0.5 - at.originX;
    Span(ix * rowX + iy * dy, ix, sLow, sHigh, width, first, last);
    Span(jx * rowX + jy * dy, jx, tLow, tHigh, width, first, last);
    std::uint32_t* line = &out.pixels[static_cast<std::size_t>(y) * width];
#if BH_TURN_SSE2
    // Two columns at a time, each worked out exactly as alone.
    const __m128d half = _mm_set1_pd(0.5), one = _mm_set1_pd(1), minusOne = _mm_set1_pd(-1),
                  two = _mm_set1_pd(2);
    const __m128d originX = _mm_set1_pd(at.originX), ixs = _mm_set1_pd(ix), jxs = _mm_set1_pd(jx);
    const __m128d sRow = _mm_set1_pd(iy * dy), tRow = _mm_set1_pd(jy * dy);
    const __m128d sourceW = _mm_set1_pd(source.width), sourceH = _mm_set1_pd(source.height);
    for (int x = first; x < last; x += 2) {
      const __m128d dx =
          _mm_sub_pd(_mm_add_pd(_mm_cvtepi32_pd(_mm_set_epi32(0, 0, x + 1, x)), half), originX);
      const __m128d s = _mm_add_pd(_mm_mul_pd(ixs, dx), sRow), t = _mm_add_pd(_mm_mul_pd(jxs, dx), tRow);
      const __m128d fx = _mm_sub_pd(_mm_mul_pd(s, sourceW), half),
                    fy = _mm_sub_pd(_mm_mul_pd(t, sourceH), half);
      // floor(): truncated, and one less where that went up (the lanes used are well inside an int).
      const __m128d tx = _mm_cvtepi32_pd(_mm_cvttpd_epi32(fx)), ty = _mm_cvtepi32_pd(_mm_cvttpd_epi32(fy));
      const __m128d x0 = _mm_sub_pd(tx, _mm_and_pd(_mm_cmpgt_pd(tx, fx), one));
      const __m128d y0 = _mm_sub_pd(ty, _mm_and_pd(_mm_cmpgt_pd(ty, fy), one));
      const __m128d inside =
          _mm_and_pd(_mm_and_pd(_mm_and_pd(_mm_cmpge_pd(s, minusOne), _mm_cmple_pd(s, two)),
                                _mm_and_pd(_mm_cmpge_pd(t, minusOne), _mm_cmple_pd(t, two))),
                     _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(x0, minusOne), _mm_cmpge_pd(y0, minusOne)),
                                _mm_and_pd(_mm_cmplt_pd(x0, sourceW), _mm_cmplt_pd(y0, sourceH))));
      const int lanes = _mm_movemask_pd(inside) & (x + 1 < last ? 3 : 1);
      if (lanes == 0) continue;
      alignas(16) float wx[4], wy[4];
      alignas(16) int cx[4], cy[4];
      _mm_store_ps(wx, _mm_cvtpd_ps(_mm_sub_pd(fx, x0)));
      _mm_store_ps(wy, _mm_cvtpd_ps(_mm_sub_pd(fy, y0)));
      _mm_store_si128(reinterpret_cast<__m128i*>(cx), _mm_cvttpd_epi32(x0));
      _mm_store_si128(reinterpret_cast<__m128i*>(cy), _mm_cvttpd_epi32(y0));
      for (int k = 0; k < 2; ++k) {
        if ((lanes >> k & 1) == 0) continue;
        const Premultiplied* row = &padded[static_cast<std::size_t>(cy[k] + 1) * paddedWidth + cx[k] + 1];
        line[x + k] = Sample(row, paddedWidth, wx[k], wy[k]);
      }
    }
#else
    for (int x = first; x < last; ++x) {
      const double dx = x + 0.5 - at.originX;
      const double s = ix * dx + iy * dy, t = jx * dx + jy * dy;  // 0..1 across the source
      if (s < -1 || s > 2 || t < -1 || t > 2) continue;
      const double fx = s * source.width - 0.5, fy = t * source.height - 0.5;
      const double x0 = Floor(fx), y0 = Floor(fy);
      if (x0 < -1 || y0 < -1 || x0 >= source.width || y0 >= source.height) continue;
      const float wx = static_cast<float>(fx - x0), wy = static_cast<float>(fy - y0);
      const Premultiplied* row = &padded[static_cast<std::size_t>(static_cast<int>(y0) + 1) * paddedWidth +
                                         static_cast<int>(x0) + 1];
      line[x] = Sample(row, paddedWidth, wx, wy);
    }
#endif
  }
  return out;
}

}  // namespace sdl
