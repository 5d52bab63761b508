#include "platform/sdl/desktop_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace sdl {

namespace {

// True when the renderer is OpenGL and the GL behind it rasterises on the CPU (Mesa's llvmpipe, softpipe).
bool GlDrawnByCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (glGetString == nullptr || SDL_GL_GetCurrentContext() == nullptr) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(glGetString(kGlRenderer));
  if (name == nullptr) return false;
  return SDL_strstr(name, "llvmpipe") != nullptr || SDL_strstr(name, "softpipe") != nullptr ||
         SDL_strstr(name, "Software Rasterizer") != nullptr || SDL_strstr(name, "SWR") != nullptr;
}

// True when the machine shows no graphics device (no DRM node, no NVIDIA device): any OpenGL there is drawn
// by the CPU.
bool NoGraphicsDevice() {
  std::error_code ec;
  for (const char* device : {"/dev/dri", "/dev/nvidiactl", "/dev/nvidia0"}) {
    if (std::filesystem::exists(device, ec)) return false;
  }
  return true;
}

}  // namespace

ScreenArea Letterbox(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {};
  ScreenArea a;
  // Wider than 9:16: bars left and right; taller: bars above and below.
  if (static_cast<long long>(outputWidth) * 16 > static_cast<long long>(outputHeight) * 9) {
    a.height = outputHeight;
    a.width = std::max(1, static_cast<int>(std::lround(outputHeight * 9.0 / 16.0)));
  } else {
    a.width = outputWidth;
    a.height = std::max(1, static_cast<int>(std::lround(outputWidth * 16.0 / 9.0)));
  }
  a.x = (outputWidth - a.width) / 2;
  a.y = (outputHeight - a.height) / 2;
  return a;
}

WindowBox ToWindowPoints(const ScreenArea& area, float pixelsPerPointX, float pixelsPerPointY,
                         engine::Rect box) {
  const float sx = pixelsPerPointX > 0 ? pixelsPerPointX : 1;
  const float sy = pixelsPerPointY > 0 ? pixelsPerPointY : 1;
  // Output pixels from the output's top-left corner, then points.
  const float left = (static_cast<float>(area.x) + box.x) / sx;
  const float top = (static_cast<float>(area.y + area.height) - (box.y + box.height)) / sy;
  const float right = (static_cast<float>(area.x) + box.x + box.width) / sx;
  const float bottom = (static_cast<float>(area.y + area.height) - box.y) / sy;
  WindowBox w;
  w.x = static_cast<int>(std::floor(left));
  w.y = static_cast<int>(std::floor(top));
  w.width = std::max(1, static_cast<int>(std::ceil(right)) - w.x);
  w.height = std::max(1, static_cast<int>(std::ceil(bottom)) - w.y);
  return w;
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as finger events only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  // The software renderer draws into the window's own surface; presenting it through a second, GL
  // renderer only costs time (and threads of a software GL on machines without a GPU).
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // Without a graphics device OpenGL would be drawn by the CPU, which costs several times what SDL's own
  // software renderer does for the same 2D frame: unless the player chose a driver, take the software one
  // at once rather than opening a GL context (tens of milliseconds and a pool of threads) to close it again.
  const bool softwareFirst = driver == nullptr && NoGraphicsDevice();
  if (softwareFirst || (driver != nullptr && SDL_strcasecmp(driver, "software") == 0)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  w->window_ = SDL_CreateWindow("BloomHollow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (w->window_ == nullptr) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 180, 320);
  const Uint32 flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, softwareFirst ? flags | SDL_RENDERER_SOFTWARE : flags);
  // A graphics device whose OpenGL is still drawn by the CPU (a virtual display): the same, found out late.
  if (w->renderer_ != nullptr && !softwareFirst && driver == nullptr && GlDrawnByCpu(w->renderer_)) {
    SDL_DestroyRenderer(w->renderer_);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (w->renderer_ == nullptr) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (w->renderer_ == nullptr) {
    error = SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
    // Drivers without a display never wait for one, whatever the renderer says.
    const char* video = SDL_GetCurrentVideoDriver();
    const bool headless =
        video != nullptr && (SDL_strcmp(video, "offscreen") == 0 || SDL_strcmp(video, "dummy") == 0);
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !headless;
    w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
  return w;
}

DesktopWindow::~DesktopWindow() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string DesktopWindow::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr ? info.name : "unknown";
}

float DesktopWindow::pixelsPerPointX() const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  return ww > 0 ? static_cast<float>(ow) / ww : 1.f;
}

float DesktopWindow::pixelsPerPointY() const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  return wh > 0 ? static_cast<float>(oh) / wh : 1.f;
}

ScreenArea DesktopWindow::Area() const {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  return Letterbox(ow, oh);
}

bool DesktopWindow::minimized() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void DesktopWindow::FollowCaret(const std::optional<engine::Rect>& caret) {
  if (!caret) return;
  const WindowBox box = ToWindowPoints(Area(), pixelsPerPointX(), pixelsPerPointY(), *caret);
  if (caretShown_ == box) return;
  caretShown_ = box;
  SDL_Rect rect{box.x, box.y, box.width, box.height};
  SDL_SetTextInputRect(&rect);
}

}  // namespace sdl
