/*
 * Plays short sounds through SDL_mixer, loading each file on first use and keeping it until
 * destruction. Without an open device, playing only counts the request.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace sdl {
namespace {
constexpr int kChannels = 16;
}

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::Log::Warning(std::string("no sound device, the game runs silent: ") + SDL_GetError());
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  // Playback stops before the chunks it reads are freed, and they are freed before the mixer
  // closes.
  if (open_) Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  if (open_) Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& file) {
  // A stored nullptr is returned too, so a failed file is not tried again.
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (chunk == nullptr) engine::Log::Warning("cannot load sound " + file + ": " + Mix_GetError());
  chunks_[file] = chunk;
  return chunk;
}

void SdlAudio::PlayOneShot(const engine::AudioClip& clip, float volume) {
  ++played_;
  if (!open_ || clip.file.empty()) return;
  Mix_Chunk* chunk = Chunk(clip.file);
  if (chunk == nullptr) return;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) return;  // every channel busy: this one-shot is skipped
  // Set on every play, since a channel keeps its previous volume; 0.5 gives 64 of 128.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

}  // namespace sdl
