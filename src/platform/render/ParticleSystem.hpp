#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/random/Random.hpp"
#include "platform/render/FloatRange.hpp"
#include "platform/render/Renderer.hpp"

namespace platform {

// Where particles start and which way they fly, in the emitter's own axes.
// Cone: within `angle` degrees of +z, from a disc of `radius` across it. Sphere: every direction,
// from within `radius` of the centre. Hemisphere: the +z half of that.
enum class ParticleShape : std::uint8_t { Cone, Sphere, Hemisphere };
std::span<const std::string_view> EnumNames(ParticleShape);

struct ParticleBurst {
  float time = 0.0f;  // seconds into each pass of `duration`
  int count = 10;
  static void Describe(FieldBuilder<ParticleBurst>& f) {
    f.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  }
};

// A particle emitter, simulated every frame after the frame's updates in scaled time.
//
// While it plays it emits `rateOverTime` particles a second, `rateOverDistance` particles per metre
// its object moves (spread along the way it moved, so a fast disc leaves an even trail), and each
// burst's `count` when a pass of `duration` reaches the burst's time. A looping system starts a new
// pass at the end of each; one that does not loop stops emitting after one pass and stops playing
// once its last particle has died. Each particle draws its lifetime, speed, size and rotation from
// their ranges, starts with `color` and ends its life with `endColor` (when given) and `endSize`
// times its size, and falls with `gravity` times 9.81 m/s².
//
// Play() starts emitting from the beginning of a pass (it does nothing while the system is already
// emitting); Stop() stops emitting and leaves the live particles to die, Stop(true) removes them too.
// With `playOnAwake` the system plays whenever it is switched on; switching it off stops and clears
// it. Random draws come from the system's own sequence, seeded from the engine's random source when
// it wakes (or from `seed` when that is not 0), so a run is the same every time and the number of
// particles never shifts the game's own draws.
class ParticleSystem : public RenderComponent {
 public:
  static constexpr const char* kTypeName = "ParticleSystem";
  static void Describe(FieldBuilder<ParticleSystem>& f);

  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;
  float rateOverTime = 10.0f;
  float rateOverDistance = 0.0f;
  std::vector<ParticleBurst> bursts;
  FloatRange lifetime{1.0f};
  FloatRange speed{5.0f};
  FloatRange size{0.1f};
  FloatRange rotation{0.0f};  // degrees, in the screen plane
  Color color{1.0f};
  std::optional<Color> endColor;
  float endSize = 1.0f;
  float gravity = 0.0f;
  ParticleShape shape = ParticleShape::Cone;
  float angle = 25.0f;
  float radius = 0.0f;
  bool worldSpace = true;  // particles stay where they were emitted; otherwise they move with the object
  bool additive = false;
  int maxParticles = 1000;
  int seed = 0;

  struct Particle {
    glm::vec3 position{0.0f};  // world space, or the object's space without `worldSpace`
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    float rotation = 0.0f;
    Color color{1.0f};
  };

  void Play();
  void Stop() { Stop(false); }
  void Stop(bool clear);
  void Clear();
  // Emits `count` particles at once at the object's position, playing or not.
  void Emit(int count);
  // Advances the system by `seconds` (the frame does this itself).
  void Simulate(float seconds);

  bool IsPlaying() const { return state_->playing; }
  bool IsEmitting() const { return state_->emitting; }
  // Playing, or particles still alive.
  bool IsAlive() const { return state_->playing || !state_->particles.empty(); }
  int ParticleCount() const { return static_cast<int>(state_->particles.size()); }
  const std::vector<Particle>& Particles() const { return state_->particles; }
  // Seconds into the current pass.
  float PassTime() const { return state_->time; }

  RenderParticle Snapshot(const Particle& particle) const;
  void Collect(RenderCollector& out) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct State {
    std::vector<Particle> particles;
    bool playing = false;
    bool emitting = false;
    float time = 0.0f;
    double timeDebt = 0.0;  // particles owed, carried between frames
    double distanceDebt = 0.0;
    glm::vec3 lastPosition{0.0f};
    Random random{1};
  };

  void Age(float seconds);
  // Advances the pass clock by `seconds`; returns the burst particles due and how long it emitted.
  int AdvancePass(float seconds, float& emittedFor);
  int BurstsIn(float from, float to) const;
  void Spawn(int count, glm::vec3 from, glm::vec3 to);
  Particle MakeParticle(glm::vec3 worldOrigin);
  glm::vec3 DrawDirection(glm::vec3& offset);
  // `toWorld` places particles kept in the object's space.
  RenderParticle Snapshot(const Particle& particle, const glm::mat4& toWorld) const;

  ResetOnCopy<State> state_;
};

}  // namespace platform
