// The shipped figure templates and their animation controller: every trigger a figure sets exists,
// the clips call their events when a throw, a catch and a dive really happen, and the bodies and
// near-miss volumes are sized so that a disc flying past really is intercepted or nearly missed.

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "field/StickmanWorld.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"

namespace {

using figures_test::FigureWorld;
using figures_test::kFrame;

const std::set<std::string> kRendererPoses{
    "idle",          "aimLeft",  "aimRight",  "throw", "throwLeft", "throwRight",
    "catch",         "diveLeft", "diveRight", "run",   "jog",       "sideStepLeft",
    "sideStepRight", "victory",  "sad",       "guard", "hammer"};

std::vector<std::string> TriggersOf(const game::Stickman& s) {
  std::vector<std::string> keys{s.runKey,           s.hammerThrowKey,  s.victoryThrowKey,  s.idleKey,
                                s.throwKey,         s.throwKeySlow,    s.catchKey,         s.aimKey,
                                s.dive_l,           s.dive_r,          s.sideStepRight,    s.sideStepLeft,
                                s.throwRight,       s.throwLeft,       s.throwRightSlow,   s.throwLeftSlow,
                                s.aimRight,         s.aimLeft,         s.dive_run_r,       s.dive_run_l,
                                s.jogForwardKey,    s.jogBackwardKey,  s.jogDiagonalFRKey, s.jogDiagonalFLKey,
                                s.jogDiagonalBRKey, s.jogDiagonalBLKey};
  keys.insert(keys.end(), s.victoryKeys.begin(), s.victoryKeys.end());
  keys.insert(keys.end(), s.sadKeys.begin(), s.sadKeys.end());
  return keys;
}

class FigureTemplates : public ::testing::TestWithParam<const char*> {
 protected:
  FigureWorld world;
};

TEST_P(FigureTemplates, EveryTriggerTheFigureSetsIsTakenByTheController) {
  game::Stickman& figure = world.Spawn(GetParam(), {0, 0, 0});
  const platform::AnimatorController* controller = FigureWorld::AnimatorOf(figure).Controller();
  ASSERT_NE(controller, nullptr);
  for (const std::string& key : TriggersOf(figure)) {
    ASSERT_FALSE(key.empty()) << GetParam();
    EXPECT_TRUE(controller->UsesTrigger(key)) << GetParam() << ": " << key;
  }
  EXPECT_GE(figure.victoryKeys.size(), 1u);
  EXPECT_GE(figure.sadKeys.size(), 1u);
  // The parts the figure drives are wired.
  EXPECT_TRUE(figure.attachPosition);
  ASSERT_TRUE(figure.colliderObject);
  EXPECT_NE(figure.colliderObject->GetComponent<platform::CapsuleCollider>(), nullptr);
  EXPECT_EQ(figure.colliderObject->Tag(), figure.GetObject().Tag()) << "contacts name the collider's object";
  auto* body = figure.GetObject().GetComponent<platform::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsKinematic()) << "figures stand until they move";
  EXPECT_TRUE(body->freezeRotation);
}

INSTANTIATE_TEST_SUITE_P(Shipped, FigureTemplates,
                         ::testing::Values(figures_test::kTeamTemplate, figures_test::kDefenderTemplate));

TEST(FigureController, EveryClipIsAPoseTheRendererKnows) {
  FigureWorld world;
  game::Stickman& figure = world.Team({0, 0, 0});
  for (const auto& state : FigureWorld::AnimatorOf(figure).Controller()->States())
    EXPECT_TRUE(kRendererPoses.count(state.clip)) << state.name << " plays " << state.clip;
}

// What a trigger set on a standing figure leads to, and the event its clip calls.
struct ClipCase {
  std::string trigger;
  const char* event;
  float atMin, atMax;  // seconds into the clip
  bool atEnd;          // the event marks the clip's end
};

TEST(FigureController, ThrowsReleaseAFewTenthsInCatchesAndDivesReportTheirEnds) {
  FigureWorld world;
  game::Stickman& s = world.Team({0, 0, 0});
  const platform::AnimatorController& controller = *FigureWorld::AnimatorOf(s).Controller();
  std::vector<ClipCase> cases{{s.throwRight, "ThrowFrisbee", 0.2f, 0.5f, false},
                              {s.throwLeft, "ThrowFrisbee", 0.2f, 0.5f, false},
                              {s.throwRightSlow, "ThrowFrisbee", 0.2f, 0.5f, false},
                              {s.throwLeftSlow, "ThrowFrisbee", 0.2f, 0.5f, false},
                              {s.hammerThrowKey, "ThrowFrisbee", 0.2f, 0.5f, false},
                              {s.victoryThrowKey, "ThrowFrisbeeVictory", 0.2f, 0.5f, false},
                              {s.catchKey, "FrisbeeCatched", 0.5f, 1.0f, true},
                              {s.dive_r, "StopDiving", 0.8f, 1.6f, true},
                              {s.dive_l, "StopDiving", 0.8f, 1.6f, true},
                              {s.dive_run_r, "StopDiving", 0.8f, 1.6f, true},
                              {s.dive_run_l, "StopDiving", 0.8f, 1.6f, true}};
  const int idle = controller.FindState("idle");
  for (const ClipCase& c : cases) {
    const auto* transition = controller.FindTransition(c.trigger, idle);
    ASSERT_NE(transition, nullptr) << c.trigger;
    const platform::AnimationState& state = controller.State(transition->to);
    int found = 0;
    for (const auto& e : state.events) {
      if (e.call != c.event) continue;
      ++found;
      const float at = e.time * state.length;
      EXPECT_GE(at, c.atMin) << state.name;
      EXPECT_LE(at, c.atMax) << state.name;
      if (c.atEnd) {
        EXPECT_FLOAT_EQ(e.time, 1.0f) << state.name;
      }
    }
    EXPECT_EQ(found, 1) << state.name << " calls " << c.event << " once";
    // A throw, once started, plays to its release: no trigger takes the figure out of it.
    if (std::string(c.event).starts_with("Throw")) {
      for (const std::string& key : TriggersOf(s))
        EXPECT_EQ(controller.FindTransition(key, transition->to), nullptr)
            << state.name << " left by " << key;
      EXPECT_FALSE(state.loop);
      EXPECT_GE(state.next, 0) << state.name << " goes on to stand";
    }
  }
}

// --- Bodies and near-miss volumes against a disc in flight ------------------------------------------

// A disc-sized body flown along a straight line at a fixed speed, noting what it meets.
class FlyingDisc : public platform::Component {
 public:
  static constexpr const char* kTypeName = "TestFlyingDisc";
  glm::vec3 velocity{0.0f};
  std::map<std::string, int> contacts, enters, exits;

 protected:
  void FixedUpdate() override {
    auto* rb = GetComponent<platform::Rigidbody>();
    rb->MovePosition(rb->Position() + velocity * GetEngine().GetTime().FixedDeltaTime());
  }
  void OnCollisionEnter(const platform::Collision& c) override {
    ++contacts[c.object ? c.object->Tag() : ""];
  }
  void OnTriggerEnter(platform::Collider& other) override { ++enters[other.GetObject().Tag()]; }
  void OnTriggerExit(platform::Collider& other) override { ++exits[other.GetObject().Tag()]; }
};

FlyingDisc& LaunchDisc(FigureWorld& world, glm::vec3 from, glm::vec3 velocity) {
  platform::Object& object = world.engine.GetScene().CreateObject("Disc");
  object.GetTransform().SetPosition(from);
  auto& rb = object.AddComponent<platform::Rigidbody>();
  rb.useGravity = false;
  rb.continuous = true;
  rb.mass = 0.2f;
  object.AddComponent<platform::SphereCollider>().radius = 0.15f;
  auto& disc = object.AddComponent<FlyingDisc>();
  disc.velocity = velocity;
  return disc;
}

struct PassCase {
  const char* name;
  float sideways;  // how far from the defender's centre the disc's line passes
  float speed;
  bool intercepted, nearMiss;
};

// Tests list their case by name.
inline void PrintTo(const PassCase& c, std::ostream* os) {
  *os << c.name;
}

class DiscPastADefender : public ::testing::TestWithParam<PassCase> {};

TEST_P(DiscPastADefender, CarelessThrowsAreCaughtAndCloseOnesAreNearMisses) {
  const PassCase& c = GetParam();
  FigureWorld world;
  world.Defender({0, 0, 5});
  world.Frames();
  // At the aim line's height, two units above the ground, up the field past the defender.
  FlyingDisc& disc = LaunchDisc(world, {c.sideways, 2, 0}, {0, 0, c.speed});
  world.Frames(40);
  EXPECT_EQ(disc.contacts["Opponent"] > 0, c.intercepted);
  EXPECT_EQ(disc.enters["Perfect"], c.nearMiss || c.intercepted ? 1 : 0);
  if (!c.intercepted) {
    EXPECT_EQ(disc.exits["Perfect"], c.nearMiss ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Passes, DiscPastADefender,
                         ::testing::Values(PassCase{"Straight", 0.0f, 25, true, false},
                                           PassCase{"Grazing", 0.5f, 30, true, false},
                                           PassCase{"ArmsLength", 0.8f, 25, false, true},
                                           PassCase{"Close", 1.3f, 20, false, true},
                                           PassCase{"Clear", 2.0f, 30, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiscPastTeamFigures, NeitherTheThrowersBodyNorTheReceiversStopsTheDisc) {
  FigureWorld world;
  game::Stickman& thrower = world.Team({0, 0, 0});
  game::Stickman& receiver = world.Team({0, 0, 9}, 180.0f);
  world.Frames();
  // From the thrower's hand up to the line's height and on to two units above the receiver.
  glm::vec3 hand = thrower.AttachPosition()->Position();
  glm::vec3 end = receiver.GetTransform().Position() + glm::vec3(0, 2, 0);
  FlyingDisc& disc = LaunchDisc(world, hand, glm::normalize(end - hand) * 25.0f);
  auto* rb = disc.GetObject().GetComponent<platform::Rigidbody>();
  float closest = 1e9f;
  for (int i = 0; i < 60; ++i) {
    world.Frames();
    closest = std::min(closest, glm::distance(rb->Position(), end));
  }
  EXPECT_TRUE(disc.contacts.empty());
  EXPECT_LT(closest, 0.3f) << "the disc went right through the end of its path";
}

}  // namespace
