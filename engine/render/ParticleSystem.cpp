/*
 * Emits, moves and ages particles on the CPU; drawing happens elsewhere. Update passes the frame's
 * game time to Simulate, which advances the live particles first and then, while the emitter is
 * playing, releases bursts and steady emission through Spawn. Play and Emit reach Spawn as well,
 * so the particle cap applies to them all. Enabled emitters are listed in a shared registry that
 * All exposes to the renderer, which then asks each one for a particle's world position, colour
 * and size. A Play or Stop made before Start overrides playOnAwake.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace qf {

namespace {
std::vector<ParticleSystem*>& Registry() { return RegistryOf<ParticleSystem>(); }
uint64_t nextSerial = 1;
constexpr float kGravity = 9.81f;
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }

void ParticleSystem::OnAttached() {
  serial = nextSerial++;
  // Each serial gives a different seed, so emitters attached in the same order repeat the same
  // draws until Seed replaces the source.
  random = Random(0x9e3779b97f4a7c15ull ^ (serial * 0x632be59bd9b4e019ull));
}

void ParticleSystem::Start() {
  if (main.playOnAwake && !controlled) Play();
}

void ParticleSystem::OnEnable() {
  auto& all = Registry();
  // The search keeps an emitter listed once even if it is enabled again without a disable between.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}
void ParticleSystem::OnDisable() { std::erase(Registry(), this); }
// Erasing an absent pointer does nothing, so this may follow OnDisable; it keeps a destroyed
// emitter out of the list.
void ParticleSystem::OnDestroy() { std::erase(Registry(), this); }

// Restarts the clock but keeps live particles. Bursts at time 0 must fire here because Simulate
// only fires those strictly later than the step's start.
void ParticleSystem::Play() {
  controlled = true;
  playing = true;
  cycleTime = 0.f;
  emitDebt = 0.f;
  // Bursts at time 0 fire at once, so a burst shows on the frame it was played.
  for (const ParticleBurst& b : emission.bursts)
    if (b.time <= 0.f)
      for (int i = 0; i < b.count; ++i) Spawn();
}

void ParticleSystem::Stop(bool clear) {
  controlled = true;
  playing = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the cap a spawn is dropped, not queued; a negative cap counts as zero.
  if (int(particles.size()) >= std::max(0, main.maxParticles)) return;
  Particle p;
  float dirDeg = shape.direction;
  Vector2 offset{};
  switch (shape.kind) {
    case Shape::Kind::Cone:
      dirDeg += random.Range(-shape.angle, shape.angle);
      if (shape.radius > 0.f) {
        float across = random.Range(-shape.radius, shape.radius);
        // The cone's base lies at right angles to its axis: direction 90 gives 180 degrees, so
        // particles start spread along x.
        float a = (shape.direction + 90.f) * Mathf::Deg2Rad;
        offset = {std::cos(a) * across, std::sin(a) * across};
      }
      break;
    case Shape::Kind::Circle: {
      dirDeg = random.Range(0.f, 360.f);
      // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at
      // half the radius, which encloses a quarter of the disc.
      float r = shape.radius * std::sqrt(random.Value());
      offset = {std::cos(dirDeg * Mathf::Deg2Rad) * r, std::sin(dirDeg * Mathf::Deg2Rad) * r};
      break;
    }
    case Shape::Kind::Box:
      offset = {random.Range(-0.5f, 0.5f) * shape.box.x, random.Range(-0.5f, 0.5f) * shape.box.y};
      break;
  }
  float speed = main.startSpeed.Pick(random);
  Vector2 dir{std::cos(dirDeg * Mathf::Deg2Rad), std::sin(dirDeg * Mathf::Deg2Rad)};
  // World-space particles take the emitter's rotation and position once, at birth, so later
  // emitter moves leave them alone. Local ones get the transform in WorldPosition instead.
  if (main.worldSpace) {
    float rot = transform().Rotation() * Mathf::Deg2Rad;
    float c = std::cos(rot), s = std::sin(rot);
    dir = {dir.x * c - dir.y * s, dir.x * s + dir.y * c};
    offset = {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
    p.position = transform().Position() + offset;
  } else {
    p.position = offset;
  }
  p.velocity = dir * speed;
  // The floor keeps age / lifetime from dividing by zero in ColourOf and SizeOf.
  p.lifetime = std::max(0.001f, main.startLifetime.Pick(random));
  p.size = main.startSize.Pick(random);
  p.rotation = main.startRotation.Pick(random);
  p.angularVelocity = main.angularVelocity.Pick(random);
  p.colour = main.startColor;
  particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.f) return;
  // Age and move the live particles; the dead ones go.
  float damp = std::max(0.f, 1.f - main.drag * dt);
  // Velocity changes before position, so a step moves with its new speed. The damping factor stops
  // at 0, so strong drag halts a particle instead of reversing it: drag 2 gives 0.8 for dt 0.1 and
  // 0 for dt 1.
  for (Particle& p : particles) {
    p.age += dt;
    p.velocity.y -= main.gravityModifier * kGravity * dt;
    p.velocity *= damp;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  // Removing the dead before emission frees room under the cap for this step's spawns.
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing) return;
  float before = cycleTime;
  cycleTime += dt;
  float duration = std::max(main.duration, 0.001f);
  for (const ParticleBurst& b : emission.bursts)
    if (b.time > before && b.time <= cycleTime)
      for (int i = 0; i < b.count; ++i) Spawn();
  float emitEnd = std::min(cycleTime, duration);
  float emitSpan = std::max(0.f, emitEnd - before);
  // The fraction carries over between steps: at rate 10 and dt 0.016 each step adds 0.16, so the
  // seventh reaches 1.12, spawns one and keeps 0.12.
  emitDebt += emission.rateOverTime * emitSpan;
  while (emitDebt >= 1.f) {
    Spawn();
    emitDebt -= 1.f;
  }
  if (cycleTime >= duration) {
    if (main.loop) {
      // The overshoot carries into the next cycle: with duration 1, a time of 1.05 becomes 0.05.
      // Bursts up to 0.05 fire here, since the next step only looks past that time.
      cycleTime = std::fmod(cycleTime, duration);
      for (const ParticleBurst& b : emission.bursts)
        if (b.time <= cycleTime)
          for (int i = 0; i < b.count; ++i) Spawn();
    } else {
      playing = false;
    }
  }
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

Vector2 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.worldSpace ? p.position : transform().TransformPoint(p.position);
}

Color ParticleSystem::ColourOf(const Particle& p) const {
  float t = Mathf::Clamp01(p.age / p.lifetime);
  Color over = Color::Lerp(overLifetime.startColor, overLifetime.endColor, t);
  return {p.colour.r * over.r, p.colour.g * over.g, p.colour.b * over.b, p.colour.a * over.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
  float t = Mathf::Clamp01(p.age / p.lifetime);
  return p.size * Mathf::Lerp(overLifetime.startSize, overLifetime.endSize, t);
}

}  // namespace qf
