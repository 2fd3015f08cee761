#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

namespace qf {

// A range drawn uniformly for each new particle (min == max: a constant).
struct MinMax {
  float min = 0.f, max = 0.f;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally
  MinMax(float a, float b) : min(a), max(b) {}
  float Pick(Random& r) const { return min == max ? min : r.Range(min, max); }
};

struct ParticleBurst {
  float time = 0.f;  // seconds into each cycle
  int count = 10;
};

struct Particle {
  Vector2 position, velocity;  // world units (local to the emitter when not worldSpace)
  float age = 0.f, lifetime = 1.f;
  float size = 0.2f, rotation = 0.f, angularVelocity = 0.f;
  Color colour = Color::White();
};

// A particle emitter: bursts and a steady rate over a cycle of `duration` seconds (looping or
// once), particles with a lifetime, speed and direction from the emitter's shape, gravity,
// drag, and colour and size over their life. Runs on game time in Update (a time scale of 0
// freezes it). Each system has its own random source, so effects never change the game's draws.
class ParticleSystem : public Component {
 public:
  struct Main {
    float duration = 1.f;
    bool loop = true;
    bool playOnAwake = true;  // plays on its first frame unless Play/Stop came first
    MinMax startLifetime{1.f};
    MinMax startSpeed{1.f, 2.f};
    MinMax startSize{0.15f, 0.25f};
    MinMax startRotation{0.f};    // degrees
    MinMax angularVelocity{0.f};  // degrees per second
    Color startColor = Color::White();
    float gravityModifier = 0.f;  // times 9.81 units/s² downward
    float drag = 0.f;             // fraction of speed lost per second
    bool worldSpace = true;       // false: particles move with the emitter
    int maxParticles = 200;
  } main;
  struct Emission {
    float rateOverTime = 10.f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
  } emission;
  struct Shape {
    enum class Kind { Cone, Circle, Box } kind = Kind::Cone;
    float direction = 90.f;  // degrees, 0 = right, 90 = up (cone axis)
    float angle = 25.f;      // cone half-angle, degrees
    float radius = 0.f;      // Circle: spawn radius (particles fly outward); Cone: base radius
    Vector2 box{0.f, 0.f};   // Box: spawn area (particles fly along `direction`)
  } shape;
  struct OverLifetime {
    Color startColor = Color::White(), endColor = Color::White();  // multiplied with startColor
    float startSize = 1.f, endSize = 1.f;                          // multiplied with startSize
  } overLifetime;

  SpritePtr sprite;
  int sortingOrder = 0;

  void Play();                    // restarts the cycle and starts emitting
  void Stop(bool clear = false);  // stops emitting; live particles finish unless `clear`
  void Clear();
  void Emit(int count);  // emits now, even while stopped
  bool IsPlaying() const { return playing; }
  bool IsEmitting() const { return playing; }
  bool IsAlive() const { return playing || !particles.empty(); }
  int ParticleCount() const { return int(particles.size()); }
  const std::vector<Particle>& Particles() const { return particles; }
  void Seed(uint64_t seed) { random = Random(seed); }

  // Advances the simulation by dt seconds (Update calls it with the frame's game time).
  void Simulate(float dt);
  // A particle's world position (applies the emitter's transform when not worldSpace).
  Vector2 WorldPosition(const Particle& p) const;
  Color ColourOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  static const std::vector<ParticleSystem*>& All();
  uint64_t Serial() const { return serial; }

 protected:
  void OnAttached() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Spawn();
  Random random;
  std::vector<Particle> particles;
  bool playing = false;
  bool controlled = false;  // Play or Stop was called: playOnAwake no longer applies
  float cycleTime = 0.f;
  float emitDebt = 0.f;
  uint64_t serial = 0;
};

}  // namespace qf
