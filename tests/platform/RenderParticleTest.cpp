/*
 * Runs particle systems in a headless engine at a fixed frame length and checks their counts,
 * motion, colours and random draws. Most tests configure a system through Make, advance it with
 * RunFrames or single frames, and then read its live particles. Expected counts follow from
 * elapsed time, at 60 frames a second, or from distance moved. The determinism test uses Burst
 * instead, which builds a new engine for each call so that runs can be compared from their seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "platform/HeadlessFrame.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  explicit ParticleTest(uint64_t seed = 1) : engine(EngineConfig{seed}) {}

  // A system that keeps every particle where it was born, switched on after `setup` ran.
  template <class Setup>
  ParticleSystem& Make(Setup setup) {
    // The object is switched off while the component is added and set up, because playOnAwake acts
    // when the object becomes active. Otherwise the system could start with default rates and
    // bursts. The long lifetime and zero speed come before `setup`, so a test can override them.
    Object& object = engine.GetScene().CreateObject("fx");
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.lifetime = 100.0f;
    system.speed = 0.0f;
    setup(system);
    object.SetActive(true);
    return system;
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }

  Engine engine;
};

struct RateCase {
  float rate;
  float timeScale;
  int frames;
  int expected;
};

// The expected count is the rate times scaled seconds, rounded down. For 2.5 per second, 126
// frames are 2.1 s, which gives 5.25 and so 5 particles; at rate 10 and half speed the same frames
// give 10.5 and so 10. Particles live 100 s here, so none is lost from the count.
TEST_F(ParticleTest, EmitsAtItsRateOverScaledTime) {
  const std::vector<RateCase> cases = {
      {10, 1, 66, 11}, {30, 1, 66, 33}, {0, 1, 66, 0}, {2.5f, 1, 126, 5}, {10, 0.5f, 126, 10}, {10, 0, 60, 0},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rate " << c.rate << " scale " << c.timeScale);
    engine.GetTime().SetTimeScale(c.timeScale);
    ParticleSystem& system = Make([&](ParticleSystem& s) { s.rateOverTime = c.rate; });
    RunFrames(c.frames);
    EXPECT_EQ(system.ParticleCount(), c.expected);
    // The engine is reused for the next case, so the finished system is removed instead of
    // emitting on beside the new one.
    engine.GetScene().Destroy(system.GetObject());
  }
}

// At 4 particles per unit the spacing is 0.25. Ten moves of 0.5 cover 5 units and give 20
// particles, two for each frame, at z = 0.25, 0.5 and so on up to 5. Both must be spread along the
// step, not piled up at its end.
TEST_F(ParticleTest, EmitsEvenlyAlongTheDistanceMoved) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.rateOverTime = 0.0f;
    s.rateOverDistance = 4.0f;
  });
  RunFrames(5);
  EXPECT_EQ(system.ParticleCount(), 0);  // standing still emits nothing
  for (int i = 0; i < 10; ++i) {
    system.GetTransform().Translate({0, 0, 0.5f});
    engine.RunFrame(kFrame);
  }
  ASSERT_EQ(system.ParticleCount(), 20);
  std::vector<float> along;
  for (const auto& p : system.Particles()) along.push_back(p.position.z);
  // Sorted so that the check depends on where the particles are and not on the order in which they
  // are stored.
  std::sort(along.begin(), along.end());
  for (size_t i = 0; i < along.size(); ++i) EXPECT_NEAR(along[i], 0.25f * static_cast<float>(i + 1), 1e-4f);

  // A jump made while not playing does not burst out when it plays again.
  system.Stop();
  // At this rate 100 units would be worth 400 particles. The frame run while stopped and the one
  // after Play must both leave the count at 20, so the path measurement has to restart from the
  // new position.
  system.GetTransform().Translate({0, 0, 100});
  engine.RunFrame(kFrame);
  system.Play();
  engine.RunFrame(kFrame);
  EXPECT_EQ(system.ParticleCount(), 20);
}

TEST_F(ParticleTest, RatesChangedWhilePlayingTakeEffect) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.rateOverTime = 0.0f;
    s.rateOverDistance = 2.0f;
  });
  // The halved rate is 1 per unit, so four moves of one unit give 4 particles; the rate from the
  // setup would give 8.
  system.rateOverDistance = 2.0f * 0.5f;  // a fever trail scaled by its progress
  for (int i = 0; i < 4; ++i) {
    system.GetTransform().Translate({1, 0, 0});
    engine.RunFrame(kFrame);
  }
  EXPECT_EQ(system.ParticleCount(), 4);
}

// The burst at 0 s fires in the very first frame. Its particles live 0.2 s, so after 33 frames
// only the 3 from the burst at 0.5 s are left, and those die at about 0.7 s. After 63 frames, or
// 1.05 s, the pass of 1 s is over as well, and only then may IsPlaying turn false.
TEST_F(ParticleTest, BurstsFireOncePerPassAndAOneShotStops) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.rateOverTime = 0.0f;
    s.looping = false;
    s.duration = 1.0f;
    s.lifetime = 0.2f;
    s.bursts = {{0.0f, 5}, {0.5f, 3}};
  });
  engine.RunFrame(kFrame);
  EXPECT_EQ(system.ParticleCount(), 5);
  RunFrames(32);  // 0.55 s: the first burst has died, the second has fired
  EXPECT_EQ(system.ParticleCount(), 3);
  EXPECT_TRUE(system.IsPlaying());
  RunFrames(30);  // past the pass and past the last particle's life
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsEmitting());
  EXPECT_FALSE(system.IsPlaying());
  system.Play();  // plays the whole pass again
  engine.RunFrame(kFrame);
  EXPECT_EQ(system.ParticleCount(), 5);
}

TEST_F(ParticleTest, ALoopingSystemStartsEveryPassAgain) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.rateOverTime = 0.0f;
    s.duration = 0.5f;
    s.bursts = {{0.0f, 2}};
  });
  // 63 frames are 1.05 s, just past the start of the third pass, so the burst of 2 has fired three
  // times. The particles outlive the test, which makes the count a total.
  RunFrames(63);  // passes start at 0, 0.5 and 1.0 s
  EXPECT_EQ(system.ParticleCount(), 6);
  EXPECT_TRUE(system.IsPlaying());
}

// Stop has two forms: alone it ends emission and leaves the live particles, and with true it
// removes them as well. A rate of 60 means about one particle a frame, and the lower limit of 9
// after ten frames allows for rounding.
TEST_F(ParticleTest, PlayStopAndClear) {
  ParticleSystem& system = Make([](ParticleSystem& s) { s.rateOverTime = 60.0f; });
  EXPECT_TRUE(system.IsPlaying());
  RunFrames(10);
  const float passTime = system.PassTime();
  system.Play();  // already playing: nothing restarts
  EXPECT_FLOAT_EQ(system.PassTime(), passTime);

  const int alive = system.ParticleCount();
  EXPECT_GE(alive, 9);
  system.Stop();
  EXPECT_FALSE(system.IsPlaying());
  RunFrames(10);
  EXPECT_EQ(system.ParticleCount(), alive);  // the live ones stay and nothing new comes
  EXPECT_TRUE(system.IsAlive());
  system.Stop(true);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsAlive());

  system.Emit(7);  // by hand, playing or not
  EXPECT_EQ(system.ParticleCount(), 7);
}

// Switching the object off both clears and stops the system, and switching it on starts it again.
// With playOnAwake off, activation alone must not start anything, whatever the rate.
TEST_F(ParticleTest, PlayOnAwakeFollowsTheObjectSwitchingOnAndOff) {
  ParticleSystem& system = Make([](ParticleSystem& s) { s.rateOverTime = 60.0f; });
  RunFrames(5);
  system.GetObject().SetActive(false);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsPlaying());
  system.GetObject().SetActive(true);
  EXPECT_TRUE(system.IsPlaying());

  ParticleSystem& manual = Make([](ParticleSystem& s) {
    s.playOnAwake = false;
    s.rateOverTime = 60.0f;
  });
  RunFrames(5);
  EXPECT_FALSE(manual.IsPlaying());
  EXPECT_EQ(manual.ParticleCount(), 0);
}

// 6000 per second is 100 per frame, so a single frame already asks for twice the limit.
TEST_F(ParticleTest, NeverMoreThanMaxParticles) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.rateOverTime = 6000.0f;
    s.maxParticles = 50;
  });
  RunFrames(3);
  EXPECT_EQ(system.ParticleCount(), 50);
}

TEST_F(ParticleTest, ParticlesFlyOutOfTheShapeAndFall) {
  ParticleSystem& cone = Make([](ParticleSystem& s) {
    s.rateOverTime = 0.0f;
    s.shape = ParticleShape::Cone;
    s.angle = 0.0f;
    s.speed = 4.0f;
    s.gravity = 1.0f;
  });
  // Turned after setup but before Emit, so the launch direction must come from the transform as it
  // is at emission. With a cone angle of 0 there is no spread, and all the speed goes along x.
  cone.GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
  cone.Emit(5);
  for (const auto& p : cone.Particles()) {
    EXPECT_NEAR(p.velocity.x, 4.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, 0.0f, 1e-4f);
  }
  // One frame of gravity adds about -0.16 to the vertical speed. The loop before it ran without a
  // frame, so it saw the launch velocity alone.
  engine.RunFrame(kFrame);
  for (const auto& p : cone.Particles())
    EXPECT_NEAR(p.velocity.y, -9.81f * static_cast<float>(kFrame), 1e-4f);

  ParticleSystem& sphere = Make([](ParticleSystem& s) {
    s.rateOverTime = 0.0f;
    s.shape = ParticleShape::Sphere;
    s.speed = FloatRange(1.0f, 3.0f);
    s.radius = 0.5f;
  });
  // A batch of 200 makes it practically certain that some particles fly clearly up and others
  // clearly down, as a whole sphere requires. The small margins on speed and radius only absorb
  // float rounding.
  sphere.Emit(200);
  bool up = false, down = false;
  for (const auto& p : sphere.Particles()) {
    const float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 1.0f - 1e-4f);
    EXPECT_LE(speed, 3.0f + 1e-4f);
    EXPECT_LE(glm::length(p.position), 0.5f + 1e-4f);
    up |= p.velocity.y > 0.5f;
    down |= p.velocity.y < -0.5f;
  }
  EXPECT_TRUE(up && down);
}

TEST_F(ParticleTest, SnapshotsFadeToTheEndColourAndSize) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.rateOverTime = 0.0f;
    s.lifetime = 1.0f;
    s.size = 0.2f;
    s.endSize = 0.0f;
    s.color = {1, 1, 0, 1};
    s.endColor = Color(1, 0, 0, 0);
    s.additive = true;
  });
  system.Emit(1);
  // 30 frames are half of the 1 s lifetime, so each faded value lies midway: size between 0.2 and
  // 0, green between 1 and 0, alpha between 1 and 0.
  RunFrames(30);
  ASSERT_EQ(system.ParticleCount(), 1);
  const RenderParticle drawn = system.Snapshot(system.Particles().front());
  EXPECT_NEAR(drawn.size, 0.1f, 1e-3f);
  EXPECT_NEAR(drawn.color.g, 0.5f, 1e-3f);
  EXPECT_NEAR(drawn.color.a, 0.5f, 1e-3f);
  EXPECT_TRUE(drawn.additive);
}

TEST_F(ParticleTest, LocalSpaceParticlesMoveWithTheirObject) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.rateOverTime = 0.0f;
    s.worldSpace = false;
  });
  system.Emit(1);
  // No frame runs after the move, so Snapshot itself has to apply the object's current position to
  // the stored particle.
  system.GetTransform().SetPosition({5, 0, 0});
  EXPECT_NEAR(system.Snapshot(system.Particles().front()).position.x, 5.0f, 1e-5f);
}

// Same seed, same particles; the particles never shift the game's own random draws.
std::vector<ParticleSystem::Particle> Burst(uint64_t seed, int count, float* nextGameDraw) {
  // The engine is local, so each call starts its random sequences from the seed again. The
  // particles are returned by value and outlive it.
  Engine engine(EngineConfig{seed});
  auto& system = engine.GetScene().CreateObject("fx").AddComponent<ParticleSystem>();
  system.shape = ParticleShape::Sphere;
  system.speed = FloatRange(1.0f, 5.0f);
  system.lifetime = FloatRange(1.0f, 2.0f);
  system.rateOverTime = 0.0f;
  system.Emit(count);
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  *nextGameDraw = engine.GetRandom().Value();
  return system.Particles();
}

TEST(ParticleDeterminismTest, SameSeedSameParticles) {
  float drawA = 0, drawB = 0, drawC = 0, drawFew = 0;
  const auto a = Burst(7, 40, &drawA);
  const auto b = Burst(7, 40, &drawB);
  const auto c = Burst(8, 40, &drawC);
  Burst(7, 3, &drawFew);
  // Equal sizes are asserted first because the loop indexes both lists by the same position.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].velocity, b[i].velocity);
    EXPECT_EQ(a[i].lifetime, b[i].lifetime);
  }
  EXPECT_NE(a.front().velocity, c.front().velocity);
  EXPECT_EQ(drawA, drawFew);  // 40 particles or 3: the game's next draw is the same
}

// Without a seed of their own, two systems set up alike in one engine must still differ. Giving
// both the seed 99 overrides that and makes their first particles equal.
TEST_F(ParticleTest, SystemsDrawTheirOwnSequences) {
  auto setup = [](ParticleSystem& s) {
    s.rateOverTime = 0.0f;
    s.shape = ParticleShape::Sphere;
    s.speed = 1.0f;
  };
  ParticleSystem& first = Make(setup);
  ParticleSystem& second = Make(setup);
  first.Emit(1);
  second.Emit(1);
  EXPECT_NE(first.Particles().front().velocity, second.Particles().front().velocity);

  ParticleSystem& fixedA = Make([&](ParticleSystem& s) {
    setup(s);
    s.seed = 99;
  });
  ParticleSystem& fixedB = Make([&](ParticleSystem& s) {
    setup(s);
    s.seed = 99;
  });
  fixedA.Emit(1);
  fixedB.Emit(1);
  EXPECT_EQ(fixedA.Particles().front().velocity, fixedB.Particles().front().velocity);
}

}  // namespace
}  // namespace platform
