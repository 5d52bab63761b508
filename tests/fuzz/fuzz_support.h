#pragma once
// What the fuzz targets share: the entry point every target defines, a process set up once as the game's
// tests set it up (own data folder, packaged resources, quiet log), the game's desktop screen for targets
// that draw, and the split of an input into lines.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/character.h"
#include "platform/engine/all.h"
#include "platform/engine/null_backends.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Sets the process up the first time it is called: a data folder of its own (removed at exit), the
// packaged resources, no log echo, offscreen SDL with the software renderer.
void Init();

// The input as text lines (split at LF, a CR before it kept), at most max of them; the last line holds
// the rest of the input.
std::vector<std::string> Lines(const uint8_t* data, size_t size, size_t max);

// The game's 540 x 960 desktop window (offscreen) and an engine that draws through the desktop renderer
// with the game's Japanese font, made on first use (with the game's scenes registered) and kept for the
// process. Null when SDL cannot open a
// window or no Japanese font is installed.
engine::Engine* DesktopEngine();

// An engine without a screen (null render and audio backends), made on first use (with the game's scenes
// registered) and kept for the process.
engine::Engine& HeadlessEngine();

// Stores a hatched first-stage fairy in slot 0, its daily rewards taken, so that the home scene opens on it
// quietly; change, when given, edits the fairy before it is stored.
void SaveHomeStart(const std::function<void(Character&)>& change = {});

// Puts the game's process-wide state back as a new run finds it (empty store and data folder).
void Reset();

}  // namespace fuzz
