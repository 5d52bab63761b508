/*
 * Runs the effects that play over time: particles, one-shot sounds and scale punches. Particle
 * systems advance themselves in LateUpdate, while punches sit in a list in the engine state that
 * RunTweens advances once per frame, after the Update calls and before LateUpdate. Sounds are
 * handed straight to the running engine's audio. A particle system reports its end to the
 * behaviours on its object once emission has stopped and the last particle is gone.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/frame_code.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"

namespace engine {

// ---- ParticleSystem

namespace {
// Particles draw from their own generator so that effects never shift the game's random sequence.
float Chance(std::uint64_t& state) {
  // Relies on unsigned wraparound, which is well defined.
  state = state * 6364136223846793005ull + 1442695040888963407ull;
  // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and stays
  // below 1.
  return static_cast<float>((state >> 40) / static_cast<double>(1ull << 24));
}
// Shared by the particle systems, so each draw shifts what the next system gets.
std::uint64_t particleSeed = 0x2545F4914F6CDD1Dull;
}  // namespace

// Restarts the emission but keeps particles still alive from an earlier run; they count toward
// maxParticles and can shorten the burst.
void ParticleSystem::Play() {
  playing_ = emitting_ = true;
  elapsed_ = 0;
  emitDebt_ = 0;
  Vector3 origin = transform().position();
  for (int i = 0; i < burstCount && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float a = Chance(particleSeed) * 2 * Mathf::PI;
    particles_.push_back({{origin.x, origin.y},
                          {std::cos(a) * startSpeed, std::sin(a) * startSpeed},
                          0,
                          startLifetime,
                          startSize,
                          startColor});
  }
}

// Particles in flight live out their time; Simulate ends the effect after the last one.
void ParticleSystem::Stop() {
  emitting_ = false;
}

ENGINE_EVERY_FRAME void ParticleSystem::Simulate(float dt) {
  if (!playing_) return;
  if (emitting_) {
    float span = dt;
    // A run that does not loop emits just for the time it has left: with duration 1, elapsed 0.9
    // and dt 0.25, span is 0.1.
    if (!loop && elapsed_ + dt > duration) span = std::max(0.f, duration - elapsed_);
    elapsed_ += dt;
    // The fraction carries over between frames: a rate of 10 over 0.25 s owes 2.5, so two
    // particles appear and 0.5 waits.
    emitDebt_ += emissionRate * span;
    Vector3 origin = transform().position();
    while (emitDebt_ >= 1) {
      emitDebt_ -= 1;
      // The debt is paid even when the system is full, so no backlog bursts out once room appears.
      if (static_cast<int>(particles_.size()) >= maxParticles) continue;
      float a = Chance(particleSeed) * 2 * Mathf::PI;
      float speed = startSpeed * (0.5f + Chance(particleSeed) * 0.5f);
      particles_.push_back({{origin.x, origin.y},
                            {std::cos(a) * speed, std::sin(a) * speed},
                            0,
                            startLifetime,
                            startSize,
                            startColor});
    }
    if (elapsed_ >= duration) {
      // Keeps the overshoot, so loops do not drift; the lower bound avoids fmod by zero.
      if (loop)
        elapsed_ = std::fmod(elapsed_, std::max(duration, 0.0001f));
      else
        emitting_ = false;
    }
  }
  for (auto& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity already acts on this step's move.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    // Falls from 1 to 0 over the lifetime; at half life alpha is half and size three quarters of
    // the start value. A lifetime of 0 skips the division.
    float life = p.lifetime > 0 ? Mathf::Clamp01(1 - p.age / p.lifetime) : 0;
    p.color.a = startColor.a * life;
    p.size = startSize * (0.5f + 0.5f * life);
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](auto& p) { return p.age >= p.lifetime; }),
      particles_.end());
  if (!emitting_ && particles_.empty()) {
    // Cleared before the handlers run, so one of them may call Play and keep the new run.
    playing_ = false;
    // The effect is over: tell the object (the home scene clears its busy flag here).
    for (Behaviour* b : gameObject()->GetComponents<Behaviour>()) {
      // Tested for each behaviour in turn, since an earlier handler may have destroyed or disabled
      // this one.
      if (b->destroyed() || !b->isActiveAndEnabled()) continue;
      Guard(b->name(), [&] { b->OnParticleSystemStopped(); });
    }
  }
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

ENGINE_EVERY_FRAME void ParticleSystem::LateUpdate() {
  Simulate(Time::deltaTime());
}

// ---- AudioSource

void AudioSource::Play() {
  PlayOneShot(clip, 1);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& other, float volumeScale) {
  if (!other || mute) return;
  Engine* e = Engine::TryCurrent();
  if (!e) return;
  // The product is clamped, so a scale above 1 can lift a quiet source but never passes full
  // volume.
  e->audio().PlayOneShot(*other, Mathf::Clamp01(volume * volumeScale));
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

// ---- Tween

// The punch never writes the scale: it swings a factor of the drawn scale around 1 and ends on 1, so an
// edit made while it runs (a mirror, a pinch) stands, and a save reads the scale without it.

TweenId Tween::PunchScale(Transform& target, Vector2 amount, float duration, int vibrato, float elasticity) {
  // Throws when no engine runs, unlike Kill and IsTweening, which then do nothing or return false.
  EngineState& s = Engine::Current().state();
  // A new punch replaces the running one, so taps never grow the object.
  Kill(target);
  TweenId id = s.nextTweenId++;
  // The target is a plain pointer; the engine drops the tweens of destroyed objects before freeing
  // them.
  s.tweens.push_back(
      {id, &target, amount, std::max(duration, 0.f), 0, std::max(vibrato, 1), Mathf::Clamp01(elasticity)});
  return id;
}

void Tween::Kill(Transform& target, bool) {
  EngineState* s = CurrentState();
  if (!s) return;
  for (auto it = s->tweens.begin(); it != s->tweens.end();) {
    if (it->target == &target) {
      // Without this the object would stay drawn at the size it had in mid-swing.
      target.SetPunch({1, 1});
      it = s->tweens.erase(it);
    } else {
      ++it;
    }
  }
}

bool Tween::IsTweening(const Transform& target) {
  EngineState* s = CurrentState();
  if (!s) return false;
  return std::any_of(s->tweens.begin(), s->tweens.end(), [&](auto& t) { return t.target == &target; });
}

ENGINE_EVERY_FRAME void RunTweens(EngineState& s) {
  std::vector<std::uint64_t> done;
  for (auto& t : s.tweens) {
    t.elapsed += s.deltaTime;
    // Tested before the division below, so a duration of 0 ends here at its first step.
    if (t.elapsed >= t.duration) {
      t.target->SetPunch({1, 1});
      done.push_back(t.id);
      continue;
    }
    float p = t.elapsed / t.duration;
    // Makes vibrato half waves, and elasticity scales those below 1. With vibrato 2, elasticity
    // 0.5 and amount 0.2, p = 0.25 gives a factor of 1.15 and p = 0.75 gives 0.975.
    float wave = std::sin(p * t.vibrato * Mathf::PI);
    if (wave < 0) wave *= t.elasticity;
    float k = wave * (1 - p);
    t.target->SetPunch({1 + t.amount.x * k, 1 + t.amount.y * k});
  }
  // Removal waits until the loop is over, because erasing inside it would invalidate the
  // iteration.
  s.tweens.erase(
      std::remove_if(s.tweens.begin(), s.tweens.end(),
                     [&](auto& t) { return std::find(done.begin(), done.end(), t.id) != done.end(); }),
      s.tweens.end());
}

}  // namespace engine
