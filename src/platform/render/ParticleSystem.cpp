/*
 * Simulates an emitter's particles and turns them into render data. LateUpdate drives Simulate,
 * which ages the live particles, advances the pass clock, turns rates, movement and bursts into
 * counts and has Spawn make that many. Collect reads the same particle list without changing it.
 * The methods share state_: Simulate emits only after Play has set the emitting flag, while Emit
 * bypasses that flag.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/render/RenderCollector.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

namespace {
constexpr std::array<std::string_view, 3> kShapeNames{"Cone", "Sphere", "Hemisphere"};
constexpr float kGravity = 9.81f;
constexpr int kMaxPassesPerStep = 8;  // a long stall does not replay a looping system's bursts forever

// The whole particles of `debt`, taken out of it. Frame times do not add up exactly (60 frames of
// 1/60 s may sum to a hair under a second), so a debt within a millionth of a whole counts as whole.
int TakeWhole(double& debt) {
  // A debt of 2.7 gives 2 and keeps 0.7; one of 0.9999995 gives 1, and the clamp below turns the
  // tiny negative rest into 0.
  const double whole = std::floor(debt + 1e-6);
  debt = std::max(0.0, debt - whole);
  return static_cast<int>(whole);
}
}  // namespace

std::span<const std::string_view> EnumNames(ParticleShape) {
  return kShapeNames;
}

void ParticleSystem::Describe(FieldBuilder<ParticleSystem>& f) {
  f.Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("rateOverDistance", &ParticleSystem::rateOverDistance)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("speed", &ParticleSystem::speed)
      .Field("size", &ParticleSystem::size)
      .Field("rotation", &ParticleSystem::rotation)
      .Field("color", &ParticleSystem::color)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("shape", &ParticleSystem::shape)
      .Field("angle", &ParticleSystem::angle)
      .Field("radius", &ParticleSystem::radius)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("additive", &ParticleSystem::additive)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("seed", &ParticleSystem::seed)
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", &ParticleSystem::Stop)
      .Operation("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
  // The engine's generator is drawn from only when no seed is set, so a fixed seed leaves the
  // engine's sequence where it was.
  const int drawn = seed != 0 ? seed : GetEngine().GetRandom().Range(1, INT_MAX);
  state_->random.Seed(static_cast<std::uint64_t>(drawn));
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop(true);
}

void ParticleSystem::LateUpdate() {
  Simulate(GetEngine().GetTime().DeltaTime());
}

void ParticleSystem::Play() {
  State& s = *state_;
  if (s.emitting) return;
  s.playing = true;
  s.emitting = true;
  s.time = 0.0f;
  s.timeDebt = 0.0;
  s.distanceDebt = 0.0;
  // Movement made before this start must not count as distance, or the first step could lay a
  // trail from the old place.
  if (HasOwner()) s.lastPosition = GetTransform().Position();
}

void ParticleSystem::Stop(bool clear) {
  state_->playing = false;
  state_->emitting = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  state_->particles.clear();
}

void ParticleSystem::Emit(int count) {
  const glm::vec3 here = GetTransform().Position();
  Spawn(count, here, here);
}

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0.0f)) return;
  State& s = *state_;
  // Ageing runs even when nothing is emitted, which lets particles die out after Stop. It comes
  // first so that new particles are not aged in the step that makes them.
  Age(seconds);
  const glm::vec3 here = GetTransform().Position();
  if (s.emitting) {
    float emittedFor = 0.0f;
    const int burst = AdvancePass(seconds, emittedFor);
    // Only the time inside the pass counts. At 10 a second, steps of 0.04 s owe 0.4 each: debts of
    // 0.4 and 0.8 give nothing, 1.2 gives one particle and leaves 0.2.
    s.timeDebt += std::max(0.0, static_cast<double>(rateOverTime)) * emittedFor;
    s.distanceDebt +=
        std::max(0.0, static_cast<double>(rateOverDistance)) * glm::distance(s.lastPosition, here);
    const int byTime = TakeWhole(s.timeDebt);
    const int byDistance = TakeWhole(s.distanceDebt);
    Spawn(burst, here, here);
    Spawn(byTime + byDistance, s.lastPosition, here);
  }
  s.lastPosition = here;
  if (s.playing && !s.emitting && s.particles.empty()) s.playing = false;
}

void ParticleSystem::Age(float seconds) {
  auto& particles = state_->particles;
  std::erase_if(particles, [&](Particle& p) {
    p.age += seconds;
    if (p.age >= p.lifetime) return true;
    p.velocity.y -= gravity * kGravity * seconds;
    p.position += p.velocity * seconds;
    return false;
  });
}

int ParticleSystem::BurstsIn(float from, float to) const {
  int count = 0;
  for (const auto& burst : bursts) {
    // The end is excluded, so a burst on the border between two steps fires once, in the later
    // one, and a burst at time 0 fires as a pass begins. A time at or beyond the pass length is
    // never reached.
    if (burst.time >= from && burst.time < to) count += std::max(0, burst.count);
  }
  return count;
}

int ParticleSystem::AdvancePass(float seconds, float& emittedFor) {
  State& s = *state_;
  // The floor keeps a zero or negative duration from giving a pass that never advances.
  const float pass = std::max(duration, 1e-3f);
  int burst = 0;
  float left = seconds;
  // With a duration of 1, a clock at 0.9 and a 0.3 s step, a looping system runs 0.9 to 1.0, then
  // 0 to 0.2, and emits for 0.3 s; one that does not loop stops at 1.0 and emits for 0.1 s. Time
  // left after the last permitted pass is dropped.
  for (int passes = 0; left > 0.0f && passes < kMaxPassesPerStep; ++passes) {
    const float end = std::min(s.time + left, pass);
    burst += BurstsIn(s.time, end);
    emittedFor += end - s.time;
    left -= end - s.time;
    s.time = end;
    if (s.time < pass) break;
    if (!looping) {
      s.emitting = false;
      break;
    }
    s.time = 0.0f;
  }
  return burst;
}

void ParticleSystem::Spawn(int count, glm::vec3 from, glm::vec3 to) {
  auto& particles = state_->particles;
  // Particles beyond maxParticles are dropped, not owed to a later step.
  for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
    // Four particles land at 0.25, 0.5, 0.75 and 1 of the way: none at `from`, where the step
    // before ended.
    const float along = static_cast<float>(i + 1) / static_cast<float>(count);
    particles.push_back(MakeParticle(math::LerpUnclamped(from, to, along)));
  }
}

glm::vec3 ParticleSystem::DrawDirection(glm::vec3& offset) {
  Random& random = state_->random;
  const float turn = random.Range(0.0f, glm::two_pi<float>());
  float cosine = 1.0f;
  switch (shape) {
    case ParticleShape::Cone:
      // Drawing the cosine evenly, rather than the angle, spreads directions evenly over the
      // sphere's surface; an angle of 25 degrees draws from about 0.906 to 1.
      cosine = random.Range(std::cos(glm::radians(math::Clamp(angle, 0.0f, 180.0f))), 1.0f);
      break;
    case ParticleShape::Sphere:
      cosine = random.Range(-1.0f, 1.0f);
      break;
    case ParticleShape::Hemisphere:
      cosine = random.Range(0.0f, 1.0f);
      break;
  }
  // Rounding may push the squared cosine past 1, and the clamp keeps the root from becoming NaN.
  const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
  const glm::vec3 direction(sine * std::cos(turn), sine * std::sin(turn), cosine);
  if (radius > 0.0f) {
    const float reach = radius * random.Value();
    offset = shape == ParticleShape::Cone ? glm::vec3(std::cos(turn), std::sin(turn), 0.0f) * reach
                                          : direction * reach;
  }
  return direction;
}

ParticleSystem::Particle ParticleSystem::MakeParticle(glm::vec3 worldOrigin) {
  Random& random = state_->random;
  glm::vec3 offset(0.0f);
  // The order of the draws from here on is part of what a seed means: swapping two gives other
  // particles for the same seed.
  const glm::vec3 direction = DrawDirection(offset);
  Particle p;
  // The floor keeps Snapshot's age / lifetime from dividing by zero.
  p.lifetime = std::max(1e-3f, lifetime.Draw(random));
  p.size = size.Draw(random);
  p.rotation = rotation.Draw(random);
  p.color = color;
  const float launch = speed.Draw(random);
  // World particles take the object's rotation once, at birth. The others ignore `worldOrigin` and
  // are placed by the object's matrix when drawn.
  if (worldSpace) {
    const glm::quat turn = GetTransform().Rotation();
    p.position = worldOrigin + turn * offset;
    p.velocity = turn * direction * launch;
  } else {
    p.position = offset;
    p.velocity = direction * launch;
  }
  return p;
}

RenderParticle ParticleSystem::Snapshot(const Particle& particle) const {
  return Snapshot(particle, worldSpace ? glm::mat4(1.0f) : GetTransform().LocalToWorld());
}

RenderParticle ParticleSystem::Snapshot(const Particle& particle, const glm::mat4& toWorld) const {
  const float life = math::Clamp01(particle.age / particle.lifetime);
  RenderParticle out;
  out.position = worldSpace ? particle.position : glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
  // A size of 0.1 with an endSize of 3 is 0.2 at half life. The object's scale does not change it.
  out.size = particle.size * math::Lerp(1.0f, endSize, life);
  out.color = endColor ? math::Lerp(particle.color, *endColor, life) : particle.color;
  out.rotation = particle.rotation;
  out.additive = additive;
  return out;
}

void ParticleSystem::Collect(RenderCollector& out) const {
  auto& list = out.Frame().particles;
  const glm::mat4 toWorld = worldSpace ? glm::mat4(1.0f) : GetTransform().LocalToWorld();
  for (const auto& particle : state_->particles) list.push_back(Snapshot(particle, toWorld));
}

}  // namespace platform
