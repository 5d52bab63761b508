#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace engine {

// A simple particle effect: emits for duration seconds around its object, each particle flying out,
// fading and shrinking over its lifetime. When the last particle dies after the emission ended (and it
// does not loop), every behaviour on the object gets OnParticleSystemStopped.
class ParticleSystem : public Behaviour {
 public:
  ParticleSystem() { kind_ |= kind::ParticleSystem; }
  float duration = 1;
  bool loop = false;
  bool playOnAwake = false;
  Color startColor;
  float startLifetime = 1;
  float startSpeed = 2;  // world units per second
  float startSize = 0.2f;
  float emissionRate = 30;  // particles per second
  int burstCount = 0;       // particles emitted at once when playing starts
  float gravity = 0;        // world units per second squared, downward
  int maxParticles = 200;
  int sortingOrder = 100;
  SpritePtr sprite;  // nullptr: round dots

  struct Particle {
    Vector2 position, velocity;
    float age = 0, lifetime = 1, size = 0.2f;
    Color color;
  };

  // Starts (or restarts) the effect.
  void Play();
  // Stops emitting; live particles finish.
  void Stop();
  // Removes every particle.
  void Clear() { particles_.clear(); }
  // True while emitting or while particles live.
  bool isPlaying() const { return playing_; }
  // Live particles.
  const std::vector<Particle>& particles() const { return particles_; }
  // Moves the effect forward by dt (the engine calls it every frame).
  void Simulate(float dt);

  void Awake() override;
  void LateUpdate() override;

 private:
  std::vector<Particle> particles_;
  float elapsed_ = 0;
  float emitDebt_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
