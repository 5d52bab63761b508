#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

// Pixels made at run time (screen captures, loaded photos, the live camera): rows from the top,
// 3 (RGB) or 4 (RGBA) bytes per pixel. Change pixels through Modify so backends refresh their copy.
struct Texture {
  int width = 0, height = 0;
  int channels = 4;
  std::vector<std::uint8_t> pixels;
  // Bumped on every change; backends re-upload when it differs from their copy.
  std::uint64_t version = 0;
  // Marks the pixels changed.
  void Modify() { ++version; }
};

// An image to draw: a packaged file ("gohan/ringo" = resources/gohan/ringo.svg or .png) with its sidecar
// metadata, or a run-time texture.
struct Sprite {
  std::string path;           // resource path without extension; empty for run-time textures
  std::string file;           // absolute file to load; empty for run-time textures
  int width = 0, height = 0;  // image size in pixels
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left
  Border border;              // nine-slice borders in image pixels
  // The visible shape as loops of image fractions (0..1 from the bottom-left); empty: the whole rectangle.
  std::vector<std::vector<Vector2>> outline;
  std::shared_ptr<const Texture> texture;  // run-time pixels, or nullptr

  // Size in world units at scale 1.
  Vector2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
  // A sprite over run-time pixels.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture,
                                             float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
