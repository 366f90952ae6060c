// The camera's moves through the phases of a point: each is a timed transition to a goal pose that
// follows a moving target, then a follow stage, all stepping once per physics step.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CameraWorld.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/CameraMath.hpp"

namespace camera_test {
namespace {

namespace math = platform::math;

// Runs a small camera world in fixed physics steps and compares the camera's position, rotation
// and field of view with poses worked out by hand. A typical test places the players, the disc or
// the throw line, calls one camera method, then advances time with Step or Seconds and reads the
// result back. A move takes its first step inside the call that starts it, so step counts begin
// with the call and not with the first Step. ExpectNear compares positions axis by axis, so a
// failure names the axis that is off.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CameraFollowPlayer, DoesNothingWhileTheMatchIsNotPlaying) {
  CameraWorld world;
  world.camera->cameraStartPos = {0, 15, -15};
  world.camera->ResetCameraToStartPosition(world.team[0]->GetTransform());
  world.camera->FollowCurrentPlayer();
  // 40 steps are 0.6 s, longer than the 0.4 s transition, so a move started by mistake would be
  // clearly visible here.
  world.Step(40);
  EXPECT_EQ(world.CamPos(), glm::vec3(0, 15, -15));
  EXPECT_FALSE(world.camera->camSwitchAttachingCoroutine.Running());
}

// 26 steps of 0.015 s are still short of 0.4 s; the 27th lands on the goal and hands over.
TEST(CameraFollowPlayer, TransitionTakesTwentySevenStepsAndEndsExactlyOnTheGoalPose) {
  CameraWorld world({{2.25f, 0, 0}, {0, 0, 9}, {0, 0, 18}});
  game::GameCamera& cam = *world.camera;
  world.Cam().SetPosition({0, 20, -30});
  world.Playing();
  cam.FollowCurrentPlayer();  // step 1 at once
  // The holder's x of 2.25 adds a sideways shift of -0.625, away from his side. A maximum of 2.5
  // reached at 9 units gives just that: 2.25 / 9 * 2.5.
  const glm::vec3 goal = glm::vec3(2.25f, 0, 0) + cam.cameraFollowPos + glm::vec3(-0.625f, 0, 0);
  world.Step(25);  // step 26
  EXPECT_GT(glm::distance(world.CamPos(), goal), 0.01f);
  EXPECT_TRUE(cam.camSwitchAttachingCoroutine.Running());
  world.Step();  // step 27
  ExpectNear(world.CamPos(), goal);
  EXPECT_LT(AngleBetween(world.CamRot(), math::Euler(cam.cameraFollowRot)), 1e-3f);
  // The goal is reached in step 27, but the handles are compared one step later, when the follow
  // stage has taken over from the transition.
  world.Step();
  EXPECT_FALSE(cam.camSwitchAttachingCoroutine.Running());
  EXPECT_TRUE(cam.camFollowCoroutine.Running());

  // The follow stage keeps the offset when the holder moves, and the angles.
  world.Place(0, {3.25f, 0, 2});
  world.Step(3);
  // The shift is the one measured when the move began. Measured again at x 3.25 it would be about
  // -0.90, which the 0.01 tolerance would reject.
  ExpectNear(world.CamPos(), glm::vec3(3.25f, 0, 2) + cam.cameraFollowPos + glm::vec3(-0.625f, 0, 0), 0.01f);
  EXPECT_LT(AngleBetween(world.CamRot(), math::Euler(cam.cameraFollowRot)), 1e-3f);
}

TEST(CameraFollowPlayer, ATargetDestroyedMidMoveLeavesTheCameraAtItsLastPlace) {
  CameraWorld world;
  world.Playing();
  world.camera->FollowCurrentPlayer();
  world.Step(5);
  world.Place(0, {1, 0, 3});
  // This step lets the running move see the holder's new place before he is destroyed; that place
  // is the one the camera must finish on.
  world.Step();
  world.engine.GetScene().Destroy(world.team[0]->GetObject());
  world.Step(60);
  // The move still runs to its end without its target. The goal has no sideways term although the
  // last x is 1, because the shift was fixed at the start of the move.
  ExpectNear(world.CamPos(), glm::vec3(1, 0, 3) + world.camera->cameraFollowPos, 0.01f);
}

TEST(CameraFollowPlayer, FollowStageRemeasuresTheSpreadOutsideTheFinishZone) {
  CameraWorld world({{0, 0, 0}, {0, 0, 12}, {0, 0, 18}});
  world.Playing();
  world.camera->stackedDistance = 9.0f;
  world.camera->FollowCurrentPlayer();
  // Half a second outlasts the 0.4 s transition, so the follow stage has run and replaced the
  // stale 9 with the 12 units between the holder and the next player.
  world.Seconds(0.5f);
  EXPECT_NEAR(world.camera->stackedDistance, 12.0f, 1e-4f);
  // In the finish zone the spread is kept.
  world.Holder(2);
  world.camera->FollowCurrentPlayer();
  world.Seconds(0.5f);
  EXPECT_NEAR(world.camera->stackedDistance, 12.0f, 1e-4f);
}

TEST(CameraFollowPlayer, TwoMovesInOneFrameStartTheSecondFromTheFirstsFirstStep) {
  CameraWorld world;
  world.Playing();
  world.Cam().SetPosition({0, 30, -30});
  world.camera->FollowCurrentPlayer();
  // The first move has already taken one step inside the call, so this is the pose from which the
  // second move has to start.
  const glm::vec3 afterOneStep = world.CamPos();
  EXPECT_NE(afterOneStep, glm::vec3(0, 30, -30));
  world.camera->LevelPassedCam();
  // The second move also steps at once, covering one step's share of its timer; a timer of 0.4 s
  // would make it 0.015 / 0.4 = 0.0375. The goal is the bare win offset because the holder stands
  // at the origin.
  const float u = kStep / world.camera->switchAttachingTimer;
  ExpectNear(world.CamPos(), math::Lerp(afterOneStep, world.camera->cameraWinPos, u));
}

// --- Aiming --------------------------------------------------------------------------------------

TEST(CameraAim, SwingsToTheAimPointThenClosesAFixedShareOfTheGapEachStep) {
  CameraWorld world({{1.2f, 0, 0}, {0, 0, 9}});
  game::GameCamera& cam = *world.camera;
  cam.cameraAimPos = {0, 8, -8};
  cam.cameraAimRot = {28, 0, 0};
  world.Cam().SetPosition({0, 11, -10});
  cam.AimPosition();
  world.Seconds(0.7f);
  // The sum takes the x of the holder, the receiver and the bend of the line. Height and depth
  // come from the holder, so the rest of the goal is the aim offset.
  const glm::vec3 aim = glm::vec3(0.2f, 0, 0) + cam.cameraAimPos;  // (1.2 + 0 + 0) / 6
  ExpectNear(world.CamPos(), aim);
  EXPECT_LT(AngleBetween(world.CamRot(), math::Euler({28, 0, 0})), 1e-3f);

  // The holder steps aside: each step covers 0.2 × 0.9 of the gap.
  world.Place(0, {2.4f, 0, 0});
  world.Step(2);
  const glm::vec3 before = world.CamPos();
  // A step covers 0.18 of whatever gap is left, so a gap of 0.1 closes by 0.018. The share does
  // not depend on the size of the gap, which is why it can be measured after two earlier steps.
  world.Step();
  const glm::vec3 goal = glm::vec3(0.4f, 0, 0) + cam.cameraAimPos;
  ExpectNear(world.CamPos(), before + 0.18f * (goal - before), 1e-4f);
}

// A wide drag bends the line far out; the view leans toward it only so far that the holder stays on
// the screen (he left it before), and a holder far off the centre line is not left behind either.
TEST(CameraAim, AWideBendNeverLeansTheViewOffTheHolder) {
  struct Case {
    float holderX, markerX;
  };
  // By the one-sixth rule a bend at -30 would pull the aim to -5 with the holder at 0. The holder
  // at 6 with a straight centre line gives (6 + 6 + 0) / 6 = 2, which is 4 away from him. Both
  // sides are covered, and the last case has the holder and the bend on the same side.
  for (const Case c : {Case{0, -30}, Case{0, 30}, Case{6, 0}, Case{-6, -12}}) {
    SCOPED_TRACE("holder at x " + std::to_string(c.holderX) + ", bend through x " +
                 std::to_string(c.markerX));
    CameraWorld world({{c.holderX, 0, 0}, {c.holderX, 0, 9}});
    game::GameCamera& cam = *world.camera;
    cam.cameraAimPos = {0, 8.5f, -8};
    cam.cameraAimRot = {30, 0, 0};
    // The bend is given twice, as the line and as the middle marker object, at the same point, so
    // the two sources agree.
    world.LineThrough({c.markerX, 2, 4.5f});
    platform::Object& marker = world.engine.GetScene().CreateObject("MiddleMarker");
    marker.GetTransform().SetPosition({c.markerX, 2, 4.5f});
    world.line->middlePoint = marker.SelfRef();
    cam.AimPosition();
    world.Seconds(1.5f);
    EXPECT_LE(std::abs(cam.MiddlePointByXBetweenStickmans().x - c.holderX), cam.MaxAimLean() + 1e-4f);
    const glm::ivec2 screen = world.engine.GetInput().ScreenSize();
    const glm::vec3 seen =
        platform::WorldToScreen(world.view->Snapshot(), screen, world.At(0) + glm::vec3(0, 1, 0));
    // Depth is checked along with x, since a screen x says nothing useful about a point behind the
    // camera. The point tested is one unit above the holder's position, and it must stay inside
    // the middle 80 % of the screen width.
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_GT(seen.x, screen.x * 0.1f) << "the holder is off the left of the screen";
    EXPECT_LT(seen.x, screen.x * 0.9f) << "the holder is off the right of the screen";
  }
}

// --- Pre-throw -----------------------------------------------------------------------------------

struct SpreadCase {
  const char* name;
  float spread;  // holder-to-receiver distance as a share of stackedDistance
  // The coefficient follows the spread without an upper limit in these cases, while the view and
  // the pose stop at their full values: a spread of 1.5 gives 1.5, but still 100 degrees and pose
  // 1.
  float coeff, fov, pose;
};

// Tests list their case by name.
inline void PrintTo(const SpreadCase& c, std::ostream* os) {
  *os << c.name;
}

class CameraPreThrowTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(CameraPreThrowTest, SpreadSetsTheCoefficientTheViewAndThePose) {
  const SpreadCase& c = GetParam();
  // With stackedDistance set to 10, a receiver at 10 * spread makes the measured ratio equal to
  // the case's spread.
  CameraWorld world({{0, 0, 0}, {0, 0, 10 * c.spread}});
  game::GameCamera& cam = *world.camera;
  cam.stackedDistance = 10.0f;
  cam.cameraPreThrowPosRight = {-2, 5, -4};
  cam.cameraPreThrowRotRight = {20, 10, 0};
  world.LineThrough({3, 1, 5});  // the bend to the right of the holder
  cam.PreThrowFov();
  // The coefficient is read before any step, so it has to be set by the call itself, unlike the
  // view and the pose, which need time to arrive.
  EXPECT_NEAR(cam.SpeedModifierCoeff(), c.coeff, 1e-5f);
  world.Seconds(0.35f);
  EXPECT_NEAR(world.view->verticalFov, c.fov, 1e-3f);
  // The pose is a blend from the follow view to the right-hand pre-throw view, so Half ends midway
  // between the two offsets. The holder is at the origin, so offsets and world positions are the
  // same.
  ExpectNear(world.CamPos(), math::Lerp(cam.cameraFollowPos, cam.cameraPreThrowPosRight, c.pose));
  EXPECT_LT(AngleBetween(world.CamRot(), math::Euler(math::Lerp(cam.cameraFollowRot, {20, 10, 0}, c.pose))),
            1e-2f);
  EXPECT_TRUE(cam.camFollowCoroutine.Running()) << "then it follows the holder";
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraPreThrowTest,
                         ::testing::Values(SpreadCase{"Stacked", 1.0f, 1.0f, 100.0f, 1.0f},
                                           SpreadCase{"Half", 0.5f, 0.5f, 80.0f, 0.5f},
                                           SpreadCase{"Wider", 1.5f, 1.5f, 100.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both players stand on one spot and the reference distance is zero, so the plain ratio would be 0
// / 0. The coefficient falls back to 1, and the position is checked for NaN after the move has
// run.
TEST(CameraPreThrow, LeavesTheLookAtAloneAndSurvivesAZeroSpread) {
  CameraWorld world({{0, 0, 0}, {0, 0, 0}});
  world.camera->lookAt = true;
  world.camera->stackedDistance = 0.0f;
  world.camera->PreThrowFov();
  EXPECT_TRUE(world.camera->lookAt);
  EXPECT_EQ(world.camera->SpeedModifierCoeff(), 1.0f);
  world.Seconds(0.5f);
  EXPECT_FALSE(std::isnan(world.CamPos().x));
}

// --- The disc in flight --------------------------------------------------------------------------

TEST(CameraFollowDisc, OrdinaryThrowWaitsForTheDiscToLeaveTheHandThenFollows) {
  CameraWorld world;
  game::GameCamera& cam = *world.camera;
  world.Cam().SetPosition({0, 10, -10});
  world.DiscInPlay(world.At(0));
  cam.FollowFrisbeeOrdinar();
  world.Step(20);
  ExpectNear(world.CamPos(), glm::vec3(0, 10, -10), 1e-5f);  // still while the disc is in the hand
  // The wind-up swings the hand, and the disc in it, about the holder: the camera waits on.
  for (const glm::vec3 hand : {glm::vec3(0.2f, 1.1f, 0.1f), glm::vec3(-0.3f, 1.3f, -0.2f)}) {
    world.disc->GetTransform().SetPosition(world.At(0) + hand);
    world.Step(5);
    ExpectNear(world.CamPos(), glm::vec3(0, 10, -10), 1e-5f);
  }

  // Release is signalled by this flag. Moving the disc about the holder, as above, did not start
  // the follow.
  world.disc->isThrowed = true;  // it leaves the hand
  world.disc->GetTransform().SetPosition({0, 0, 2.5f});
  const glm::vec3 before = world.CamPos();
  world.Step();
  const glm::vec3 goal = glm::vec3(0, 0, 2.5f) + cam.OrdinarCamProfile->cameraFrisbeeFollowPos;
  // With the disc 2.5 units out the step has half weight, 0.4 * 0.015 * 0.5 = 0.003. The blend is
  // spherical, so a linear one would not describe the same path.
  ExpectNear(world.CamPos(), math::Slerp(before, goal, 0.4f * kStep * 0.5f), 1e-4f);

  world.disc->GetTransform().SetPosition({0, 0, 8});
  const glm::vec3 before2 = world.CamPos();
  world.Step();
  const glm::vec3 goal2 = glm::vec3(0, 0, 8) + cam.OrdinarCamProfile->cameraFrisbeeFollowPos;
  // At 8 units the halving is gone and the weight is the full 0.4 * 0.015 = 0.006.
  ExpectNear(world.CamPos(), math::Slerp(before2, goal2, 0.4f * kStep), 1e-4f);

  EXPECT_FALSE(cam.lookAt);
  world.Seconds(0.5f);
  EXPECT_TRUE(cam.lookAt) << "the look-at comes on after its delay";
}

TEST(CameraFollowDisc, FinishThrowChoosesItsProfileLooksAtTheDiscAndWidensTheView) {
  CameraWorld world({{0, 0, 0}, {0, 0, 9}});
  game::GameCamera& cam = *world.camera;
  world.view->verticalFov = 60.0f;
  world.LineThrough({8, 1, 4.5f});
  world.DiscInPlay({0, 1, 0.5f});
  cam.FollowFrisbeeFinishThrow();
  // The bend at x 8 lies far to the right of the holder at 0. The profile is chosen within the
  // call, before any step, and the comparison is by pointer.
  EXPECT_EQ(cam.CamProfile, cam.FinalCamProfileRight);
  EXPECT_TRUE(cam.lookAt);
  EXPECT_EQ(cam.CamProfile->followFrisbeeLookAtCoeff, 0.0f);
  world.Step(10);
  EXPECT_GT(world.view->verticalFov, 60.0f);
  // The weight started at zero and grows by the step length: 10 * 0.015 = 0.15.
  EXPECT_NEAR(cam.CamProfile->followFrisbeeLookAtCoeff, 10 * kStep, 1e-4f);
  // The move turns the camera toward the disc itself.
  const glm::quat before = world.CamRot();
  world.disc->GetTransform().SetPosition({5, 1, 6});
  world.Step();
  EXPECT_GT(AngleBetween(world.CamRot(), before), 0.1f);
}

// --- Level passed and game over ------------------------------------------------------------------

TEST(CameraOutcome, LevelPassedTwiceInAStepEndsOnTheCelebrationView) {
  CameraWorld world({{0, 0, 0}, {1, 0, 9}});
  game::GameCamera& cam = *world.camera;
  world.Holder(1);
  cam.LevelPassedCam();
  // The repeated call replaces the first move before a step has passed between them; the camera
  // must still arrive at the view of player 1, not of player 0.
  cam.LevelPassedCam();
  world.Seconds(0.4f);
  ExpectNear(world.CamPos(), glm::vec3(1, 0, 9) + cam.cameraWinPos);
  EXPECT_LT(AngleBetween(world.CamRot(), math::Euler(cam.levelPassedRot)), 1e-3f);
}

TEST(CameraOutcome, DiscCaughtByAnOpponentSendsTheCameraToThatOpponentAndKeepsItThere) {
  CameraWorld world;
  platform::Object& opponent = world.engine.GetScene().CreateObject("Opponent");
  opponent.GetTransform().SetPosition({3, 0, 5});
  auto& catcher = opponent.AddComponent<game::Stickman>();
  world.DiscInPlay({3, 1.5f, 5});
  world.disc->MyStickman = catcher.SelfRef<game::Stickman>();
  world.camera->FollowFrisbeeOnGameOver();
  // Three seconds go past the two-second mark at which a loose disc would hand the camera to the
  // holder, so a wrong switch would show.
  world.Seconds(3.0f);
  // The goal is built on the opponent's own position at height 0, not on the disc at 1.5.
  ExpectNear(world.CamPos(), glm::vec3(3, 0, 5) + world.camera->cameraWinPos);
}

TEST(CameraOutcome, LooseDiscIsShownThenTheHolderTwoSecondsLater) {
  CameraWorld world({{-2, 0, 0}, {0, 0, 9}});
  game::GameCamera& cam = *world.camera;
  world.DiscInPlay({4, 0.1f, 6});
  cam.FollowFrisbeeOnGameOver();
  world.Seconds(1.0f);
  ExpectNear(world.CamPos(), glm::vec3(4, 0.1f, 6) + cam.cameraWinPos);
  // This brings the total to 2.5 s: the switch comes at 2 s and the remaining half second is for
  // the move to the holder.
  world.Seconds(1.5f);
  ExpectNear(world.CamPos(), glm::vec3(-2, 0, 0) + cam.cameraWinPos);
}

// --- The trace ------------------------------------------------------------------------------------

// Each move the camera starts and each profile it takes is one "camera" event, so the camera's rules
// can be checked from a headless run's trace.
TEST(CameraTrace, EachMoveAndEachProfileTakenIsAnEvent) {
  CameraWorld world;
  std::vector<nlohmann::json> events;
  // The listener gets events of other kinds too, so they are filtered by name, and the fields are
  // copied for reading after the run.
  world.engine.GetTrace().AddListener([&](std::string_view ev, const nlohmann::json& fields) {
    if (ev == "camera") events.push_back(fields);
  });
  game::GameCamera& cam = *world.camera;
  cam.cameraStartPos = {0, 15, -15};
  cam.ResetCameraToStartPosition(world.team[0]->GetTransform());
  world.Playing();
  cam.FollowCurrentPlayer();
  // The move finishes and hands over to its follow stage here. The count of five below shows that
  // the handover adds no event.
  world.Seconds(0.5f);
  cam.AimPosition();
  world.DiscInPlay(world.At(0));
  cam.FollowFrisbeeOrdinar();
  // The count is asserted, not just expected, because the loop below indexes events by the list of
  // moves. The ordinary throw adds two entries, first the profile it takes and then the move that
  // uses it.
  ASSERT_EQ(events.size(), 5u);
  const std::vector<std::string> moves = {"ResetCameraToStartPosition", "FollowCurrentPlayerHard",
                                          "AimPosition", "profile", "GeneralFollowFrisbee"};
  for (size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE(moves[i]);
    EXPECT_EQ(events[i]["move"], moves[i]);
    ASSERT_TRUE(events[i]["position"].is_array());
    EXPECT_EQ(events[i]["position"].size(), 3u);
    EXPECT_TRUE(events[i]["fov"].is_number());
  }
  EXPECT_EQ(events[0]["position"], nlohmann::json::array({0.0, 15.0, -15.0}));
  EXPECT_EQ(events[0]["fov"], cam.cameraFollowFov);
  EXPECT_EQ(events[3]["profile"], "OrdinarCamProfile");
  EXPECT_EQ(events[4]["profile"], "OrdinarCamProfile");
}

}  // namespace
}  // namespace camera_test
