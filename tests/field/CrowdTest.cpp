// The stand behind the finish zone: fans dressed for the environment, jumping on a passed level with
// their own delays and heights, and back in place in a fresh look when the level is cleared.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/SpineWorld.hpp"
#include "field/Fan.hpp"
#include "field/Tribune.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Object.hpp"

namespace {

using spine_test::SpineWorld;

// Without a tribune this returns an empty list, and a loop over it would check nothing, so the
// first test demands at least 20 fans before looping.
std::vector<game::Fan*> StandFans(SpineWorld& world) {
  game::Tribune* tribune = world.Data().GetTribune();
  return tribune ? tribune->Fans() : std::vector<game::Fan*>{};
}

// Reads the physics body rather than the transform, so heights are those the simulation works
// with.
float Height(game::Fan* fan) {
  return fan->GetComponent<platform::Rigidbody>()->Position().y;
}

TEST(Crowd, EveryFanOfTheStandWearsALookOfThePlainField) {
  SpineWorld world;
  world.Frames(1);
  auto fans = StandFans(world);
  ASSERT_GE(fans.size(), 20u);
  for (game::Fan* fan : fans) {
    platform::Object* look = fan->humanBody.Get();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->GetTransform().Parent(), &fan->GetTransform());
    EXPECT_EQ(fan->GetObject().FindInDescendants("Cap"), nullptr);
    EXPECT_FALSE(fan->GetComponent<platform::Rigidbody>()->UseGravity()) << "at rest without gravity";
  }
}

TEST(Crowd, EachEnvironmentHasItsOwnLooks) {
  SpineWorld world;
  world.Frames(1);
  // With an empty stand, at() throws here instead of reading past the end.
  game::Fan* fan = StandFans(world).at(0);
  const std::vector<std::pair<game::EnvType, const char*>> cases = {
      {game::EnvType::Beach, "SunHat"}, {game::EnvType::Snow, "Beanie"}, {game::EnvType::Park, "Cap"}};
  for (auto& [env, part] : cases) {
    fan->CalculateHumanBody(env);
    world.Frames(1);  // the old look goes at the end of the frame
    ASSERT_NE(fan->humanBody.Get(), nullptr);
    EXPECT_NE(fan->humanBody.Get()->Find(part), nullptr) << part;
    EXPECT_EQ(fan->GetObject().Children().size(), 1u) << "one look at a time";
  }
}

TEST(Crowd, APassedLevelMakesEveryFanJumpAfterItsDelayAtItsHeight) {
  SpineWorld world;
  world.Frames(1);
  auto fans = StandFans(world);
  // Jump heights are measured against each fan's own starting height, so this must be filled
  // before the jumping starts.
  std::map<game::Fan*, float> rest;
  for (game::Fan* fan : fans) rest[fan] = Height(fan);
  world.Data().GetTribune()->StartFansJumping();
  std::map<game::Fan*, double> leftAt;  // when each fan first rose
  std::map<game::Fan*, float> peak;
  for (int frame = 1; frame <= 240; ++frame) {
    world.Frames(1);
    for (game::Fan* fan : fans) {
      const float h = Height(fan) - rest[fan];
      // The 1e-3 threshold keeps tiny physics jitter from counting as a take-off. Only the first
      // rise is stored, in seconds: frame 90 gives 1.5.
      if (h > 1e-3f && !leftAt.count(fan)) leftAt[fan] = frame / 60.0;
      // The peak is taken up to 1.5 s after take-off, so later jumps or bounces cannot raise it.
      if (!leftAt.count(fan) || frame / 60.0 - leftAt[fan] < 1.5) peak[fan] = std::max(peak[fan], h);
      EXPECT_GT(h, -0.6f) << "a fan bounces off its resting height";
    }
  }
  std::set<int> drawn;
  for (game::Fan* fan : fans) {
    // One drawn index picks both the delay and the power, so the two checks below refer to the
    // same entry.
    const size_t i = static_cast<size_t>(fan->choosedIndex);
    drawn.insert(fan->choosedIndex);
    // Must come before leftAt[fan] is read, because the map's operator[] would insert 0 for a fan
    // that never rose.
    ASSERT_TRUE(leftAt.count(fan)) << "every fan jumps within 4 s";
    EXPECT_NEAR(leftAt[fan], fan->jumpDelay[i], 0.05) << "index " << i;
    const float power = fan->jumpPower[i];
    // A launch at speed v rises v²/2g: power 4 gives 16 / 19.62, about 0.82, with a tolerance of
    // 0.6.
    EXPECT_NEAR(peak[fan], power * power / (2 * 9.81f), 0.15f * power) << "index " << i;
  }
  EXPECT_GE(drawn.size(), 3u) << "the fans draw their own entries";
}

TEST(Crowd, ClearingTheLevelPutsEveryFanBackInAFreshLook) {
  SpineWorld world;
  world.Frames(1);
  auto fans = StandFans(world);
  std::map<game::Fan*, glm::vec3> rest;
  // These old pointers are only compared later, never dereferenced, since the looks may be gone by
  // then.
  std::map<game::Fan*, platform::Object*> looks;
  for (game::Fan* fan : fans) {
    rest[fan] = fan->GetTransform().Position();
    looks[fan] = fan->humanBody.Get();
  }
  world.Data().GetTribune()->StartFansJumping();
  // 2.5 s of simulation lets fans leave their places before the reset.
  world.Frames(150);
  world.Data().GetTribune()->ResetFans();
  world.Frames(2);
  for (game::Fan* fan : fans) {
    auto* body = fan->GetComponent<platform::Rigidbody>();
    EXPECT_FALSE(fan->IsJumping());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::distance(body->Position(), rest[fan]), 0.0f, 1e-4f);
    EXPECT_NE(fan->humanBody.Get(), looks[fan]) << "dressed anew";
  }
}

}  // namespace
