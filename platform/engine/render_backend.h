#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace engine {

class GameObject;
class PngCodec;

enum class FillMethod { Horizontal, Vertical, Radial360 };

// What a draw command puts on the screen: every field that changes its pixels, and nothing else. Two
// commands with equal looks draw the same pixels (given the same pixels behind their images), so a
// backend that keeps the last frame's picture compares looks to find what changed; a new field that
// affects drawing belongs here, where the comparison sees it.
struct DrawLook {
  enum class Kind { Sprite, Text, Rect };
  Kind kind = Kind::Sprite;
  SpritePtr sprite;                        // Sprite: the image (Rect: none)
  std::shared_ptr<const Texture> texture;  // Sprite without a Sprite: raw pixels (RawImage, quads)
  Vector2 position;                        // screen position of the pivot
  Vector2 size;                            // drawn size in pixels before rotation (sliced: stretched size)
  Vector2 pivot{0.5f, 0.5f};               // 0..1 within the drawn rectangle
  float rotation = 0;                      // degrees counter-clockwise about the pivot
  bool flipX = false, flipY = false;       // mirrored (negative scale)
  Color color;                             // tint (Text: text colour)
  bool sliced = false;                     // nine-slice: borders keep their size
  float borderScale = 1;                   // sliced: screen pixels per image pixel of the borders
  bool filled = false;                     // only fillAmount of the image is drawn
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top
  float fillAmount = 1;
  float hue = 0;         // "_Hue": hue shift in degrees, 0 = unchanged
  float saturation = 1;  // "_Sat": 1 = unchanged
  // Text: the lines to draw, each with the screen position of its top-left corner. The characters live in
  // DrawCommand::linesOwner (or in storage that outlives the command), so that keeping a command copies no
  // text.
  struct Line {
    std::string_view text;
    Vector2 topLeft;
    // Lines that show the same characters (a kept canvas's) are equal without reading them.
    bool operator==(const Line& o) const {
      return topLeft == o.topLeft && text.size() == o.text.size() &&
             (text.data() == o.text.data() || text == o.text);
    }
  };
  std::vector<Line> lines;
  float fontSize = 0;  // pixels
  // Drawn only inside clipRect (screen pixels): the viewport of a scroll view around it.
  bool clip = false;
  Rect clipRect;

  bool operator==(const DrawLook&) const = default;
};

// One thing to draw, already placed in screen pixels (origin bottom-left, y up): its look, and what the
// backends need beside it. The list handed to RenderBackend::Draw is in drawing order: world sprites by
// sorting order then creation, then canvases.
struct DrawCommand : DrawLook {
  std::shared_ptr<const void> linesOwner;  // keeps the characters of lines
  int sortingOrder = 0;
  // The object drawn and (Text) the component's whole text: valid only during RenderBackend::Draw.
  const GameObject* object = nullptr;
  const std::string* sourceText = nullptr;
  // Copies of the two for tests and diagnostics, made only by the recording backend.
  std::string text;
  std::string objectName;

  const DrawLook& look() const { return *this; }
};

// Gives a command's lines characters of their own when nothing keeps them (lines made by hand from
// strings that may not outlive the call). Backends that keep commands past Draw call it.
void OwnLines(DrawCommand& c);
// Makes a command safe to keep past Draw and readable in tests: its own lines, and copies of its object's
// name and its whole text in place of the pointers.
void KeepCommand(DrawCommand& c);

// 24-bit RGB picture, rows from the top.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;  // width * height * 3
};

// What the engine needs from a screen. The desktop backend draws with SDL; the null backend records.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Screen (window) size in pixels.
  virtual Vector2 ScreenSize() const = 0;
  // Starts a frame, clearing to the colour.
  virtual void BeginFrame(Color clear) = 0;
  // Draws the frame's commands in order.
  virtual void Draw(const std::vector<DrawCommand>& commands) = 0;
  // Width in pixels of one line of UTF-8 text at a font size in pixels.
  virtual float MeasureText(const std::string& utf8, float fontSize) = 0;
  // Distance between two lines at a font size in pixels.
  virtual float LineHeight(float fontSize) = 0;
  // The frame drawn so far, as 24-bit RGB of the screen size (call between Draw and EndFrame).
  virtual RgbImage CaptureFrame() = 0;
  // The PNG codec of pictures made and read back on this screen. By default the plain one (uncompressed,
  // blank pixels when decoded: a backend without a screen never shows them).
  virtual const PngCodec& Png() const;
  // Shows the frame.
  virtual void EndFrame() = 0;
  // A new scene was loaded: the next frame has little in common with the last.
  virtual void SceneLoaded() {}
  // True when the screen shows the last frame drawn, finished, and keeps showing it without being given it
  // again: the engine may then leave out a frame whose commands would equal that frame's (KeepFrame).
  // False by default: every frame is drawn.
  virtual bool ShowsLastFrame() const { return false; }
  // Stands for BeginFrame, Draw and EndFrame of a frame left out because it equals the last one drawn.
  virtual void KeepFrame() {}
};

}  // namespace engine
