// The camera's measurements and choices: sideways shifts, the final-throw profile, the risky slow
// motion gate, the field-of-view routines and the look-at.

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <string>

#include "CameraWorld.hpp"

namespace camera_test {
namespace {

namespace math = platform::math;

// Checks the values the camera derives from the positions of players, disc and throw line, and the
// routines that turn them into a view. Plain measurements are read straight after the call, while
// field of view and look-at weight are followed over physics steps. Several tests share state
// through the current profile: it holds the look-at weight and the disc's shift tuning, so a test
// sets the profile before it calls the camera.
struct ShiftCase {
  float x, maxOffset, fullAt, expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShiftCase. The cases have no names, so their inputs identify them in a failure.
inline void PrintTo(const ShiftCase& c, std::ostream* os) {
  *os << "x " << c.x << ", offset " << c.maxOffset << ", full at " << c.fullAt;
}

class SidewaysShiftTest : public ::testing::TestWithParam<ShiftCase> {};

// Opposite to the side of the target, growing with its distance from the centre line, capped.
TEST_P(SidewaysShiftTest, ShiftsAwayFromTheTargetsSide) {
  const ShiftCase& c = GetParam();
  const glm::vec3 shift = game::GameCamera::SidewaysShift(c.x, c.maxOffset, c.fullAt);
  EXPECT_NEAR(shift.x, c.expected, 1e-5f);
  EXPECT_EQ(shift.y, 0.0f);
  EXPECT_EQ(shift.z, 0.0f);
}

// The shift is -x / fullAt * maxOffset with the ratio held between -1 and 1. For example, 4.5 / 9
// * 2.5 gives -1.25, while 30 / 9 is cut to 1 and gives -2.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SidewaysShiftTest,
    ::testing::Values(ShiftCase{0.0f, 2.5f, 9.0f, 0.0f}, ShiftCase{4.5f, 2.5f, 9.0f, -1.25f},
                      ShiftCase{-4.5f, 2.5f, 9.0f, 1.25f}, ShiftCase{9.0f, 2.5f, 9.0f, -2.5f},
                      ShiftCase{30.0f, 2.5f, 9.0f, -2.5f}, ShiftCase{-30.0f, 2.5f, 9.0f, 2.5f},
                      // A zero distance for the full shift gives it at once, never NaN.
                      ShiftCase{1.0f, 2.0f, 0.0f, -2.0f}));

TEST(CameraMeasures, HolderAndDiscShiftsUseTheirOwnTuning) {
  CameraWorld world({{4.5f, 0, 0}, {0, 0, 9}});
  world.camera->maxXOffset = 2.0f;
  world.camera->maxXOffsetCharPos = 9.0f;
  // The holder uses the camera's own fields: 4.5 / 9 * 2 = 1, turned to the left because he stands
  // on the right.
  EXPECT_NEAR(world.camera->CalculateStickmanXOffset().x, -1.0f, 1e-5f);
  world.camera->CamProfile->maxFrisbeeXOffset = 4.0f;
  world.camera->CamProfile->maxFrisbeeXOffsetCharPos = 2.0f;
  world.DiscInPlay({-1.0f, 1, 5});
  // The disc uses the fields of the current profile: 1 / 2 * 4 = 2, to the right because the disc
  // is on the left.
  EXPECT_NEAR(world.camera->CalculateFrisbeeXOffset().x, 2.0f, 1e-5f);
  // With no current disc the shift must be zero, not the last one measured.
  world.data->match.CurrentFrisbee.Reset();
  EXPECT_EQ(world.camera->CalculateFrisbeeXOffset(), glm::vec3(0.0f));
}

// The aim point leans a sixth of the players' summed x, not their average.
TEST(CameraMeasures, AimPointIsASixthOfTheSummedXAtTheHoldersHeightAndDepth) {
  CameraWorld world({{6, 0, 2}, {6, 0, 11}});
  // Without line points the bend adds nothing to the sum, so the expected x is (6 + 6) / 6 = 2,
  // where an average would give 6.
  world.line->pointList.clear();
  const glm::vec3 aim = world.camera->MiddlePointByXBetweenStickmans();
  EXPECT_NEAR(aim.x, 2.0f, 1e-5f);
  EXPECT_EQ(aim.y, 0.0f);
  EXPECT_EQ(aim.z, 2.0f);
  EXPECT_NEAR(world.camera->DistanceBetweenStickmans(), 9.0f, 1e-5f);
}

struct ProfileCase {
  const char* name;
  float holderX, lineX;
  const char* expected;
};

// Tests list their case by name.
inline void PrintTo(const ProfileCase& c, std::ostream* os) {
  *os << c.name;
}

class FinalProfileTest : public ::testing::TestWithParam<ProfileCase> {};

// The band compares the distances from the centre line, not the distance between the two points.
TEST_P(FinalProfileTest, PicksTheSideAndBandOfTheLinesMiddle) {
  // The side comes from comparing the line's x with the holder's: greater is right, smaller or
  // equal is left. The band comes from the difference of their absolute values, and up to 5
  // selects a middle profile.
  const ProfileCase& c = GetParam();
  CameraWorld world({{c.holderX, 0, 0}, {0, 0, 9}});
  world.LineThrough({c.lineX, 1, 4.5f});
  world.camera->ChooseFinalCameraProfile();
  const game::GameCamera& cam = *world.camera;
  const std::map<std::string, game::CameraProfilePtr> byName = {
      {"Left", cam.FinalCamProfileLeft},
      {"Right", cam.FinalCamProfileRight},
      {"MiddleLeft", cam.FinalCamProfileMiddleLeft},
      {"MiddleRight", cam.FinalCamProfileMiddleRight}};
  // Profiles are compared by pointer, so the result must be the very profile held in that field. A
  // misspelt name in a case makes at() throw instead of passing quietly.
  EXPECT_EQ(cam.CamProfile, byName.at(c.expected));
}

// SixApartButSameDistance has 3 and -3, whose absolute values differ by 0, hence a middle profile.
// FarRightFromTheLeft has 8 against 1, a difference of 7, so it is outside the band, and -1 is to
// the right of -8. Straight shows that equal x counts as left.
INSTANTIATE_TEST_SUITE_P(Cases, FinalProfileTest,
                         ::testing::Values(ProfileCase{"SixApartButSameDistance", 3, -3, "MiddleLeft"},
                                           ProfileCase{"FarRight", 0, 6, "Right"},
                                           ProfileCase{"BandEdgeIsMiddle", 0, 5, "MiddleRight"},
                                           ProfileCase{"FarRightFromTheLeft", -8, -1, "Right"},
                                           ProfileCase{"Straight", 2, 2, "MiddleLeft"},
                                           ProfileCase{"FarLeft", 6, 0, "Left"},
                                           ProfileCase{"NearLeft", 1, -2, "MiddleLeft"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraFeverProfile, QualityPicksItsProfileAndAnOutOfRangeQualityTheNearest) {
  CameraWorld world({{0, 0, 0}, {0, 0, 9}, {0, 0, 18}, {0, 0, 27}, {0, 0, 36}, {0, 0, 45}});
  world.data->match.FeverProgression = 1.0f;
  world.data->tuning.FeverQualityResultIndex = 2;
  world.camera->ChooseFinalCameraProfile();
  // Quality counts from one and the list from zero, so quality 2 takes entry 1.
  EXPECT_EQ(world.camera->CamProfile, world.camera->FeverCamProfile[1]);
  // Only two profiles for a quality of three: the last one rather than a read past the list.
  world.data->tuning.FeverQualityResultIndex = 3;
  world.camera->FeverCamProfile.resize(2);
  world.camera->ChooseFinalCameraProfile();
  EXPECT_EQ(world.camera->CamProfile, world.camera->FeverCamProfile[1]);
  // None at all: the side choice.
  world.camera->FeverCamProfile.clear();
  world.camera->ChooseFinalCameraProfile();
  // The holder and the line are both on the centre line here, and a tie goes to the left middle
  // profile.
  EXPECT_EQ(world.camera->CamProfile, world.camera->FinalCamProfileMiddleLeft);
}

TEST(CameraRiskySlowMotion, OnlyMiddleProfilesWithTheDiscPastTheDistance) {
  CameraWorld world;
  game::GameCamera& cam = *world.camera;
  // Sets the profile and the disc's distance together, then asks the camera, so a check below does
  // not depend on the one before it.
  auto with = [&](const game::CameraProfilePtr& profile, float distance) {
    cam.CamProfile = profile;
    world.DiscInPlay({0, 0, distance});
    return cam.CanShowRiskySlowmotion();
  };
  EXPECT_TRUE(with(cam.FinalCamProfileMiddleLeft, 7.01f));
  EXPECT_TRUE(with(cam.FinalCamProfileMiddleRight, 7.01f));
  // The comparison is strict: exactly 7 is not yet past the distance, 7.01 is.
  EXPECT_FALSE(with(cam.FinalCamProfileMiddleLeft, 7.0f));
  for (const auto& profile : {cam.OrdinarCamProfile, cam.FinalCamProfileLeft, cam.FinalCamProfileRight,
                              cam.FeverCamProfile[0], cam.FeverCamProfile[2]}) {
    // At 30 the distance condition is well met, so a refusal can come only from the profile.
    EXPECT_FALSE(with(profile, 30.0f));
  }
  // A camera without a profile answers no instead of reading through the null pointer.
  cam.CamProfile = nullptr;
  EXPECT_FALSE(cam.CanShowRiskySlowmotion());
}

// --- Field of view -------------------------------------------------------------------------------

TEST(CameraFov, SwitchFollowsTheSmoothStepAndEndsExactlyOnTheTarget) {
  CameraWorld world;
  world.view->verticalFov = 100.0f;
  world.camera->fovChangeToFollowHardTimer = 0.3f;
  world.camera->ResetFovToDefault();
  // The first step happens at once: u = 0.05, s = 3u² - 2u³.
  const float u = kStep / 0.3f, s = 3 * u * u - 2 * u * u * u;
  EXPECT_NEAR(world.view->verticalFov, 100.0f + (60.0f - 100.0f) * s, 1e-3f);
  world.Step(9);  // u = 0.5 after ten steps
  EXPECT_NEAR(world.view->verticalFov, 80.0f, 1e-2f);
  // 22 steps make 0.33 s, past the 0.3 s timer, so the view must sit on the target without
  // overshooting it.
  world.Step(12);
  EXPECT_FLOAT_EQ(world.view->verticalFov, 60.0f);
  EXPECT_FALSE(world.camera->camSwithcFovCoroutine.Running());
}

// No Step is called: the target has to be set inside the call, with no division by the zero timer
// reaching the view.
TEST(CameraFov, ZeroTimerSetsTheTargetOnTheFirstStep) {
  CameraWorld world;
  world.view->verticalFov = 90.0f;
  world.camera->fovChangeToFollowHardTimer = 0.0f;
  world.camera->ResetFovToDefault();
  EXPECT_FLOAT_EQ(world.view->verticalFov, 60.0f);
}

TEST(CameraFov, ResetAtTheRestingViewStartsNothingButStopsARunningChange) {
  CameraWorld world;
  world.view->verticalFov = 60.0f;
  world.camera->ResetFovToDefault();
  EXPECT_FALSE(world.camera->camSwithcFovCoroutine.Running());

  world.camera->StartThrowFov();
  world.Step(5);
  const float midway = world.view->verticalFov;
  // Asserted so that the check after the stop means something; had the view not moved yet, it
  // would stay equal in any case.
  ASSERT_GT(midway, 60.0f);
  // Not at rest: a change back starts. Stopping it leaves the view where it is.
  world.camera->StopFovChanging();
  world.Step(5);
  // Equality after five more steps shows both that the change has ended and that stopping did not
  // snap the view back to 60.
  EXPECT_FLOAT_EQ(world.view->verticalFov, midway);
}

TEST(CameraFov, ThrowViewWidensThenReturnsWithTheFinishOrFeverTimer) {
  CameraWorld world;
  world.view->verticalFov = 60.0f;
  world.camera->fovChangeToFollowTimer = 0.3f;
  world.camera->fovChangeFeverToFollowTimer = 0.6f;
  world.Holder(0);  // two zones short of the finish: not a finish throw, so the fever timer applies
  world.camera->StartThrowFov();
  world.Seconds(0.7f);
  EXPECT_NEAR(world.view->verticalFov, 80.0f, 0.05f);
  world.Seconds(0.3f);
  // Halfway through a 0.6 s return the view is near 70, while a 0.3 s return would already be back
  // at 60. The limit of 62 tells the two timers apart.
  EXPECT_GT(world.view->verticalFov, 62.0f) << "the 0.6 s return is only half done";
  world.Seconds(0.35f);
  EXPECT_FLOAT_EQ(world.view->verticalFov, 60.0f);

  // A finish throw returns in 0.3 s.
  world.Holder(2);
  world.camera->StartThrowFov();
  // 0.4 s are left after the widening: enough for the 0.3 s return, but a 0.6 s one would still be
  // near 65.
  world.Seconds(0.7f + 0.4f);
  EXPECT_FLOAT_EQ(world.view->verticalFov, 60.0f);
}

// --- Look-at -------------------------------------------------------------------------------------

TEST(CameraLookAt, WeightRampsPerPhysicsStepUpToTheCapAndStopResetsIt) {
  CameraWorld world;
  game::GameCamera& cam = *world.camera;
  cam.CamProfile->followFrisbeeLookAtCoeffMax = 0.1f;
  // The weight starts above the cap and above zero, so the reset by StopMovingCoroutines can be
  // seen.
  cam.CamProfile->followFrisbeeLookAtCoeff = 0.3f;
  cam.StopMovingCoroutines();
  EXPECT_EQ(cam.CamProfile->followFrisbeeLookAtCoeff, 0.0f);
  world.Step(3);
  EXPECT_EQ(cam.CamProfile->followFrisbeeLookAtCoeff, 0.0f) << "no ramp without the look-at";
  cam.LookAtOn();
  world.Step(3);
  EXPECT_NEAR(cam.CamProfile->followFrisbeeLookAtCoeff, 3 * kStep, 1e-5f);
  // 23 steps would add up to 0.345, so the ramp has met the cap of 0.1, which it reaches on the
  // seventh step.
  world.Step(20);
  EXPECT_FLOAT_EQ(cam.CamProfile->followFrisbeeLookAtCoeff, 0.1f);
}

TEST(CameraLookAt, RotationBlendsTowardTheDiscByTheProfileWeight) {
  CameraWorld world;
  game::GameCamera& cam = *world.camera;
  cam.cameraFrisbeeLookAtOffsetGeneral = {0, 0, 2};
  world.Cam().SetPosition({0, 10, -10});
  world.Cam().SetRotation(glm::quat(1, 0, 0, 0));
  world.DiscInPlay({4, 0, 6});
  // The offset is added to the disc before the direction is taken: z 6 + 2 = 8, seen from the
  // camera at (0, 10, -10).
  const glm::quat straight = math::LookRotation(glm::vec3(4, 0, 8) - glm::vec3(0, 10, -10));

  cam.CamProfile->followFrisbeeLookAtCoeff = 1.0f;
  EXPECT_LT(AngleBetween(cam.LookAtFrisbeeQuaternion(), straight), 0.1f);
  EXPECT_LT(AngleBetween(world.pivot->GetTransform().Rotation(), straight), 0.1f) << "the pivot is turned";
  cam.CamProfile->followFrisbeeLookAtCoeff = 0.0f;
  // Weight 0 returns the camera's own rotation. It is still the identity after the call with
  // weight 1, so the method turns the pivot and returns a rotation but leaves the camera alone.
  EXPECT_LT(AngleBetween(cam.LookAtFrisbeeQuaternion(), glm::quat(1, 0, 0, 0)), 0.1f);
  cam.CamProfile->followFrisbeeLookAtCoeff = 0.5f;
  EXPECT_NEAR(AngleBetween(cam.LookAtFrisbeeQuaternion(), straight),
              AngleBetween(glm::quat(1, 0, 0, 0), straight) / 2, 0.05f);

  // Between the disc and the receiver.
  cam.LookAtNextStickmanOn();
  cam.CamProfile->followFrisbeeLookAtCoeff = 1.0f;
  // The midpoint of disc and receiver is taken first and the offset is added afterwards, so the
  // offset is not halved.
  const glm::vec3 between = (glm::vec3(4, 0, 6) + world.At(1)) * 0.5f + glm::vec3(0, 0, 2);
  EXPECT_LT(AngleBetween(cam.LookAtFrisbeeQuaternion(), math::LookRotation(between - glm::vec3(0, 10, -10))),
            0.1f);
}

TEST(CameraLookAt, OrdinaryThrowTurnsTheCameraAfterTheFrameWhileFinishThrowsDoNot) {
  CameraWorld world;
  game::GameCamera& cam = *world.camera;
  world.Cam().SetPosition({0, 10, -10});
  world.Cam().SetRotation(glm::quat(1, 0, 0, 0));
  world.DiscInPlay({6, 0, 4});
  cam.CamProfile->followFrisbeeLookAtCoeff = 0.4f;
  cam.LookAtOn();
  world.Holder(2);  // the throw in hand goes to the finish: the disc-following move turns the camera
  world.Step();
  // The look-at is on and has weight, yet the camera must not turn. This half comes first because
  // both checks measure from the identity rotation, which the second half changes.
  EXPECT_LT(AngleBetween(world.CamRot(), glm::quat(1, 0, 0, 0)), 1e-3f);
  world.Holder(0);
  world.Step();
  EXPECT_GT(AngleBetween(world.CamRot(), glm::quat(1, 0, 0, 0)), 1.0f);
}

TEST(CameraLookAt, DelayedLookAtSwitchesOnAfterItsDelay) {
  CameraWorld world;
  world.camera->lookAtDelay = 0.5f;
  world.camera->DelayedLookAt();
  // Checked on both sides of the 0.5 s delay, at 0.45 s and at about 0.55 s, which leaves room for
  // the step length.
  world.Seconds(0.45f);
  EXPECT_FALSE(world.camera->lookAt);
  world.Seconds(0.1f);
  EXPECT_TRUE(world.camera->lookAt);
}

TEST(CameraViews, StartViewIsPlacedAtOnceAndClearsTheLookAt) {
  CameraWorld world({{3, 0, 5}, {0, 0, 14}});
  game::GameCamera& cam = *world.camera;
  cam.cameraStartPos = {0, 12, -12};
  cam.cameraStartRot = {30, 10, 0};
  // Both flags and the wide view are set beforehand so that the reset has something to undo.
  cam.lookAt = cam.lookAtNextStickman = true;
  world.view->verticalFov = 95.0f;
  cam.ResetCameraToStartPosition(world.team[0]->GetTransform());
  // No step has run, so the view is placed by the call. The offset is added to the holder's
  // position, (3, 0, 5) + (0, 12, -12), and there is no sideways shift even with the holder at x
  // 3.
  EXPECT_EQ(world.CamPos(), glm::vec3(3, 12, -7));
  EXPECT_LT(AngleBetween(world.CamRot(), math::Euler({30, 10, 0})), 1e-3f);
  EXPECT_EQ(world.view->verticalFov, 60.0f);
  EXPECT_FALSE(cam.lookAt);
  EXPECT_FALSE(cam.lookAtNextStickman);
}

}  // namespace
}  // namespace camera_test
