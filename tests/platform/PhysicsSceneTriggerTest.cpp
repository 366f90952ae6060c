// Trigger enter/exit as the scene's components hear them.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "PhysicsSceneFixture.hpp"

namespace platform::testing {
namespace {

using Kind = Heard::Kind;

class PhysicsSceneTriggerTest : public PhysicsSceneTest {
 protected:
  // A small dynamic sphere without gravity at the origin, flying +z at `speed` units a second.
  Object& Flyer(const std::string& name, float speed, bool byVelocity) {
    Object& o = Make(name);
    Rigidbody& body = Body(o, false, false);
    Sphere(o, 0.1f);
    o.AddComponent<Recorder>();
    if (byVelocity) {
      body.SetContinuous(true);
      body.SetVelocity({0, 0, speed});
    } else {
      o.AddComponent<Mover>().velocity = {0, 0, speed};
    }
    return o;
  }

  // A static trigger box across the +z axis at z, `depth` thick.
  Object& Volume(const std::string& name, float z, float depth) {
    Object& v = Make(name, {0, 0, z});
    Box(v, {2, 2, depth}, true);
    v.AddComponent<Recorder>();
    return v;
  }
};

struct FlightCase {
  const char* name;
  float depth;    // of the volume along the flight
  bool velocity;  // flown by velocity (continuous) rather than by MovePosition
};

// Tests list their case by name.
inline void PrintTo(const FlightCase& c, std::ostream* os) {
  *os << c.name;
}

class FastFlight : public PhysicsSceneTriggerTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FastFlight, EntersAndLeavesOnceOnBothObjects) {
  const FlightCase& c = GetParam();
  Object& disc = Flyer("Disc", 30.0f, c.velocity);
  Object& zone = Volume("Zone", 5.0f, c.depth);
  RunSteps(40);  // 18 units: well past the volume
  ASSERT_GT(disc.GetTransform().Position().z, 10.0f);

  auto& heardByZone = *zone.GetComponent<Recorder>();
  auto& heardByDisc = *disc.GetComponent<Recorder>();
  EXPECT_EQ(heardByZone.Count(Kind::Enter, "Disc"), 1);
  EXPECT_EQ(heardByZone.Count(Kind::Exit, "Disc"), 1);
  EXPECT_EQ(heardByDisc.Count(Kind::Enter, "Zone"), 1);
  EXPECT_EQ(heardByDisc.Count(Kind::Exit, "Zone"), 1);
  EXPECT_EQ(heardByZone.heard.size(), 2u);
  EXPECT_EQ(heardByDisc.heard.size(), 2u);
  EXPECT_EQ(heardByZone.Count(Kind::Contact), 0);
  ASSERT_EQ(heardByDisc.heard.size(), 2u);
  EXPECT_EQ(heardByDisc.heard[0].kind, Kind::Enter);
  EXPECT_LE(heardByDisc.heard[0].step, heardByDisc.heard[1].step);
  EXPECT_EQ(heardByDisc.heard[0].otherBody, "");  // the zone is static
  EXPECT_EQ(heardByZone.heard[0].otherBody, "Disc");
}

INSTANTIATE_TEST_SUITE_P(Triggers, FastFlight,
                         ::testing::Values(FlightCase{"DeepByMove", 0.5f, false},
                                           FlightCase{"ThinnerThanAStepByMove", 0.05f, false},
                                           FlightCase{"DeepByVelocity", 0.5f, true},
                                           FlightCase{"ThinnerThanAStepByVelocity", 0.05f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSceneTriggerTest, ATriggerOnAChildReportsToItsObjectAndToTheBodyObject) {
  // An opponent: a kinematic figure with a near-miss volume on a child; the disc has its collider on
  // a child too.
  Object& opponent = Make("Opponent", {0, 0, 5});
  Body(opponent, true);
  Object& perfect = Make("Perfect", {0, 0, 0}, &opponent);
  Sphere(perfect, 1.0f, true);
  opponent.AddComponent<Recorder>();
  perfect.AddComponent<Recorder>();

  Object& disc = Make("Disc");
  Body(disc, false, false);
  disc.AddComponent<Mover>().velocity = {0, 0, 30};
  disc.AddComponent<Recorder>();
  Object& discShape = Make("DiscShape", {0, 0, 0}, &disc);
  Sphere(discShape, 0.1f);
  discShape.AddComponent<Recorder>();

  RunSteps(40);
  for (Object* o : {&opponent, &perfect}) {
    auto& r = *o->GetComponent<Recorder>();
    EXPECT_EQ(r.Count(Kind::Enter, "DiscShape"), 1) << o->Name();
    EXPECT_EQ(r.Count(Kind::Exit, "DiscShape"), 1) << o->Name();
    EXPECT_EQ(r.heard.size(), 2u) << o->Name();
    ASSERT_FALSE(r.heard.empty());
    EXPECT_EQ(r.heard[0].otherBody, "Disc");
  }
  for (Object* o : {&disc, &discShape}) {
    auto& r = *o->GetComponent<Recorder>();
    EXPECT_EQ(r.Count(Kind::Enter, "Perfect"), 1) << o->Name();
    EXPECT_EQ(r.Count(Kind::Exit, "Perfect"), 1) << o->Name();
    EXPECT_EQ(r.heard.size(), 2u) << o->Name();
    ASSERT_FALSE(r.heard.empty());
    EXPECT_EQ(r.heard[0].otherBody, "Opponent");
  }
}

TEST_F(PhysicsSceneTriggerTest, KinematicFiguresThatOverlapReportNothing) {
  Object& a = Make("A");
  Body(a, true);
  a.AddComponent<CapsuleCollider>();
  Sphere(Make("AVolume", {}, &a), 1.0f, true);
  a.AddComponent<Recorder>();
  Object& b = Make("B", {3, 0, 0});
  Body(b, true);
  b.AddComponent<CapsuleCollider>();
  Sphere(Make("BVolume", {}, &b), 1.0f, true);
  b.AddComponent<Recorder>();
  Object& zone = Volume("Zone", 0.0f, 4.0f);  // static: silent against kinematic bodies too

  for (int frame = 0; frame < 60; ++frame) {  // B walks through A and the zone
    b.GetTransform().SetPosition({3.0f - 0.1f * float(frame), 0, 0});
    RunFrames(1);
  }
  EXPECT_LT(b.GetTransform().Position().x, -2.0f);
  EXPECT_TRUE(a.GetComponent<Recorder>()->heard.empty());
  EXPECT_TRUE(b.GetComponent<Recorder>()->heard.empty());
  EXPECT_TRUE(zone.GetComponent<Recorder>()->heard.empty());
}

// What a test does to the disc or the volume while the disc sits inside the volume.
enum class Leave {
  DisableDiscCollider,
  DestroyDisc,
  DeactivateDisc,
  DisableVolume,
  DestroyVolume,
  DisableDiscBody
};

struct LeaveCase {
  const char* name;
  Leave action;
};

// Tests list their case by name.
inline void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

class SilentLeave : public PhysicsSceneTriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SilentLeave, ReportsNoExit) {
  Object& disc = Flyer("Disc", 2.0f, false);
  Object& zone = Volume("Zone", 1.0f, 1.0f);
  auto& heardByZone = *zone.GetComponent<Recorder>();
  const Ref<Recorder> heardByDisc = disc.GetComponent<Recorder>()->SelfRef<Recorder>();
  while (heardByZone.Count(Kind::Enter) == 0 && engine.GetTime().PhysicsStepCount() < 100) RunSteps(1);
  ASSERT_EQ(heardByZone.Count(Kind::Enter, "Disc"), 1);
  disc.GetComponent<Mover>()->SetEnabled(false);  // stay inside

  switch (GetParam().action) {
    case Leave::DisableDiscCollider:
      disc.GetComponent<SphereCollider>()->SetEnabled(false);
      break;
    case Leave::DestroyDisc:
      scene().Destroy(disc);
      break;
    case Leave::DeactivateDisc:
      disc.SetActive(false);
      break;
    case Leave::DisableVolume:
      zone.GetComponent<BoxCollider>()->SetEnabled(false);
      break;
    case Leave::DestroyVolume:
      scene().Destroy(*zone.GetComponent<BoxCollider>());
      break;
    case Leave::DisableDiscBody:
      disc.GetComponent<Rigidbody>()->SetEnabled(false);
      break;
  }
  RunSteps(20);
  EXPECT_EQ(heardByZone.Count(Kind::Exit), 0);
  if (Recorder* r = heardByDisc.Get()) {
    EXPECT_EQ(r->Count(Kind::Exit), 0);
  }
  EXPECT_EQ(heardByZone.Count(Kind::Enter), 1);
}

INSTANTIATE_TEST_SUITE_P(Triggers, SilentLeave,
                         ::testing::Values(LeaveCase{"DisableDiscCollider", Leave::DisableDiscCollider},
                                           LeaveCase{"DestroyDisc", Leave::DestroyDisc},
                                           LeaveCase{"DeactivateDisc", Leave::DeactivateDisc},
                                           LeaveCase{"DisableVolume", Leave::DisableVolume},
                                           LeaveCase{"DestroyVolumeCollider", Leave::DestroyVolume},
                                           LeaveCase{"DisableDiscBody", Leave::DisableDiscBody}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSceneTriggerTest, AColliderEnabledAgainInsideEntersAnew) {
  Object& disc = Flyer("Disc", 2.0f, false);
  Object& zone = Volume("Zone", 1.0f, 1.0f);
  auto& heardByZone = *zone.GetComponent<Recorder>();
  while (heardByZone.Count(Kind::Enter) == 0 && engine.GetTime().PhysicsStepCount() < 100) RunSteps(1);
  disc.GetComponent<Mover>()->SetEnabled(false);
  auto* collider = disc.GetComponent<SphereCollider>();
  collider->SetEnabled(false);
  RunSteps(3);
  collider->SetEnabled(true);
  RunSteps(3);
  EXPECT_EQ(heardByZone.Count(Kind::Enter, "Disc"), 2);
  EXPECT_EQ(heardByZone.Count(Kind::Exit), 0);
}

TEST_F(PhysicsSceneTriggerTest, AnEventWhoseColliderAnEarlierCallbackDisabledIsDropped) {
  // Two volumes side by side that the disc enters in the same step; the first to hear it switches
  // the disc's collider off, so the second hears nothing, and neither hears an exit.
  Object& first = Volume("First", 1.0f, 1.0f);
  Object& second = Volume("Second", 1.0f, 1.0f);
  Object& disc = Flyer("Disc", 30.0f, false);
  first.GetComponent<Recorder>()->onEnter = [](Collider& other) { other.SetEnabled(false); };
  second.GetComponent<Recorder>()->onEnter = [](Collider& other) { other.SetEnabled(false); };
  RunSteps(20);
  const int heard = first.GetComponent<Recorder>()->Count(Kind::Enter) +
                    second.GetComponent<Recorder>()->Count(Kind::Enter);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(disc.GetComponent<Recorder>()->Count(Kind::Enter), 0);  // dropped after the first receiver
  EXPECT_EQ(
      first.GetComponent<Recorder>()->Count(Kind::Exit) + second.GetComponent<Recorder>()->Count(Kind::Exit),
      0);
}

TEST_F(PhysicsSceneTriggerTest, ACallbackThatDestroysTheOtherObjectIsSafe) {
  // Every disc that enters the zone is destroyed by it; the discs hear their own enter only if they
  // come first, and none of them hears anything afterwards.
  Object& zone = Volume("Zone", 1.0f, 1.0f);
  zone.GetComponent<Recorder>()->onEnter = [this](Collider& other) {
    scene().Destroy(other.GetObject());
    scene().Destroy(other.GetObject());  // twice is harmless
  };
  for (int i = 0; i < 4; ++i) {
    Object& disc = Flyer("Disc" + std::to_string(i), 10.0f + 5.0f * float(i), i % 2 == 1);
    disc.GetTransform().SetPosition({0.3f * float(i) - 0.5f, 0, 0});
  }
  RunSteps(30);
  EXPECT_EQ(zone.GetComponent<Recorder>()->Count(Kind::Enter), 4);
  EXPECT_EQ(zone.GetComponent<Recorder>()->Count(Kind::Exit), 0);
  EXPECT_EQ(world().BodyCount(), 0u);
  EXPECT_EQ(world().ColliderCount(), 1u);  // the zone
}

TEST_F(PhysicsSceneTriggerTest, ACallbackThatDisablesItselfOrItsObjectIsSafe) {
  Object& zone = Volume("Zone", 1.0f, 1.0f);
  Object& gate = Volume("Gate", 1.0f, 1.0f);
  zone.GetComponent<Recorder>()->onEnter = [&zone](Collider&) {
    zone.GetComponent<BoxCollider>()->SetEnabled(false);
  };
  gate.GetComponent<Recorder>()->onEnter = [&gate](Collider&) { gate.SetActive(false); };
  Object& disc = Flyer("Disc", 5.0f, false);
  RunSteps(60);
  EXPECT_EQ(zone.GetComponent<Recorder>()->heard.size(), 1u);
  EXPECT_EQ(disc.GetComponent<Recorder>()->Count(Kind::Exit), 0);
  EXPECT_LE(disc.GetComponent<Recorder>()->Count(Kind::Enter), 1);
  EXPECT_GT(disc.GetTransform().Position().z, 3.0f);
}

}  // namespace
}  // namespace platform::testing
