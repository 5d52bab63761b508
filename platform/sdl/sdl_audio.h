#pragma once

#include <string>
#include <unordered_map>

#include "platform/engine/audio.h"

struct Mix_Chunk;

namespace sdl {

// One-shot sounds through SDL2_mixer. When no audio device opens (a machine without sound), the game runs
// silent and says so in one log line.
class SdlAudio final : public engine::AudioBackend {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayOneShot(const engine::AudioClip& clip, float volume) override;
  // True when a device is open.
  bool open() const { return open_; }
  // Clips started so far (silent ones included).
  int played() const { return played_; }

 private:
  Mix_Chunk* Chunk(const std::string& file);

  bool open_ = false;
  int played_ = 0;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: failed to load, logged once
};

}  // namespace sdl
