#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"

namespace engine {

// A packaged sound ("sounds/tap" = resources/sounds/tap.wav).
struct AudioClip {
  std::string name;  // resource path
  std::string file;  // absolute path of the .wav
};

// What the engine needs from a sound device.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Plays a clip once, mixed over whatever plays; volume 0..1.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
};

// Plays sounds of its object (silent in tests: the null backend only records).
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  bool playOnAwake = false;
  bool mute = false;

  // Plays clip once.
  void Play();
  // Plays another clip once at a volume scale.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& other, float volumeScale = 1);
  void Awake() override;
};

}  // namespace engine
