// The in-match feedback of the shipped scene: the near-miss words, the screen flashes, the popping
// score label and the end screens' smiley.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FeedbackWorld.hpp"
#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "platform/data/Template.hpp"
#include "platform/render/Text3D.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/FlashUI.hpp"
#include "presentation/PerfectWord.hpp"
#include "presentation/ScoreText.hpp"

namespace feedback_test {
namespace {

// The tests act on the running scene through FeedbackWorld and then count frames, at 60 to the
// second, to catch an effect just before and just after its end. Words are spawned straight from
// their prefab, flashes and pops are started by calls, and the smiley is reached by winning a
// point. Where the game picks at random, Contains accepts any entry of the expected list.
bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// --- Near-miss words -----------------------------------------------------------------------------

class NearMissWords : public ::testing::Test {
 protected:
  NearMissWords() { world.Frames(30); }

  // Places a word without needing a near miss in play. The quaternion takes w first, so this one
  // means no rotation.
  platform::Object& Spawn(glm::vec3 at) {
    const platform::TemplateRef& word = world.Data().tuning.perfectWordPrefab;
    return world.engine.GetScene().Instantiate(word.Prototype(), at, glm::quat(1, 0, 0, 0));
  }
  platform::Text3D& TextOf(platform::Object& word) {
    return *word.GetComponent<game::PerfectWord>()->textMesh.Get();
  }
  // A word whose destruction has been requested counts as gone even while its entry is still in
  // the list.
  int Live() {
    const auto& words = world.Data().match.CurrentPerfectWords;
    return static_cast<int>(std::count_if(
        words.begin(), words.end(), [](const auto& word) { return word && !word->IsDestroyRequested(); }));
  }

  FeedbackWorld world;
};

TEST_F(NearMissWords, AWordRisesAboveTheSpotInTheLineColourAndIsATranslatedTerm) {
  platform::Object& word = Spawn({2, 0, 10});
  world.Frames(1);
  ASSERT_EQ(Live(), 1);
  platform::Text3D& text = TextOf(word);
  EXPECT_TRUE(Contains({"Perfect!", "Nice!", "Close one!", "Whoa!", "Sweet!"}, text.text)) << text.text;
  // The word's own object stays on the spot, and only its text stands 5 units higher.
  EXPECT_NEAR(text.GetTransform().Position().y, 5.0f, 1e-4f);
  EXPECT_EQ(word.GetTransform().Position(), glm::vec3(2, 0, 10));
  const platform::Color line = world.Data().ColorForLines();
  // The colour channels are compared one by one because alpha belongs to the fade and differs from
  // the line's.
  EXPECT_FLOAT_EQ(text.color.r, line.r);
  EXPECT_FLOAT_EQ(text.color.g, line.g);
  EXPECT_FLOAT_EQ(text.color.b, line.b);
  EXPECT_LT(text.color.a, 0.2f) << "it fades in from clear";
  world.Frames(30);
  EXPECT_GT(text.color.a, 0.95f);
}

TEST_F(NearMissWords, OfTwoNearMissesAtAlmostTheSameSpotOnlyTheFirstShows) {
  // References are kept instead of the objects because a reference can still be tested after its
  // object is destroyed.
  const auto first = Spawn({0, 0, 10}).SelfRef();
  world.Frames(5);
  // This is sqrt(0.6² + 0.3²), about 0.67 units, from the first word, while the next one is 3
  // units away from it.
  const auto second = Spawn({0.6f, 0, 10.3f}).SelfRef();
  const auto apart = Spawn({3, 0, 10}).SelfRef();
  world.Frames(1);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second) << "closer than a unit to the first";
  EXPECT_TRUE(apart);
  EXPECT_EQ(Live(), 2);
}

TEST_F(NearMissWords, AWordIsGoneAfterItsBlinkAndLeavesTheLiveList) {
  Spawn({0, 0, 10});
  // 60 frames are 1.0 s, still inside the word's 1.2 s. The 30 after them bring it to 1.5 s, past
  // the end.
  world.Frames(60);
  EXPECT_EQ(Live(), 1);
  world.Frames(30);  // 0.5 + 0.2 + 0.5 s
  EXPECT_EQ(Live(), 0);
  EXPECT_TRUE(world.Data().match.CurrentPerfectWords.empty());
}

// --- Flashes -------------------------------------------------------------------------------------

TEST(Flashes, AFlashWithoutPauseFadesFromTheNextFrameAndSwitchesItselfOffAfterItsTime) {
  FeedbackWorld world;
  platform::Object* flash = world.Find("UI/FlashUI/Flash");
  ASSERT_NE(flash, nullptr);
  ASSERT_FALSE(flash->ActiveSelf());
  auto* image = flash->GetComponent<platform::Image>();
  float start = 0.0f;
  // The alpha is read inside the same call, before the rest of the frame runs, so the check below
  // shows that the flash's first frame does not fade it yet.
  world.FrameWith([&] {
    world.engine.GetScene().Instance<game::FlashUI>()->Flash();
    start = image->color.a;
  });
  EXPECT_GT(start, 0.5f);
  EXPECT_EQ(image->color.a, start);
  world.Frames(1);
  EXPECT_LT(image->color.a, start);
  // With the frame above this makes 18, so the alpha has reached zero while the object is still
  // active. Switching off takes one frame more.
  world.Frames(17);  // 0.3 s is 18 frames
  EXPECT_TRUE(flash->ActiveSelf());
  EXPECT_NEAR(image->color.a, 0.0f, 1e-6f);
  world.Frames(1);
  EXPECT_FALSE(flash->ActiveSelf());
}

TEST(Flashes, AReviveCoversItsCutWithTheBlackFlash) {
  FeedbackWorld world;
  world.LosePoint();
  world.Frames(10);
  world.Core().Revive();
  // Checked with no frame in between, since the black flash must already be up when the revive
  // returns.
  EXPECT_TRUE(world.Shown("UI/FlashUI/BlackFlash"));
  world.Frames(60);
  EXPECT_FALSE(world.Shown("UI/FlashUI/BlackFlash"));
}

// --- The score label -----------------------------------------------------------------------------

TEST(ScoreLabel, PopsOnEveryChangeAndSettlesAtItsOwnSize) {
  FeedbackWorld world;
  platform::Object& label = world.engine.GetScene().CreateObject("Score");
  // A scale other than 1 shows that the pop is relative to the label's own size: 2.0 grows to 2.4,
  // a factor of 1.2.
  label.GetTransform().SetLocalScale(glm::vec3(2.0f));
  auto& text = label.AddComponent<platform::Text>();
  auto& score = label.AddComponent<game::ScoreText>();
  score.scoreText = text.SelfRef<platform::Text>();
  // One frame lets the new components start before the first pop.
  world.Frames(1);

  world.FrameWith([&] { score.UpdateText("3"); });
  EXPECT_EQ(text.GetText(), "3");
  EXPECT_FLOAT_EQ(label.GetTransform().LocalScale().x, 2.4f);
  world.Frames(9);
  const float halfway = label.GetTransform().LocalScale().x;
  EXPECT_LT(halfway, 2.4f);
  EXPECT_GT(halfway, 2.0f);
  // Popping in mid-settle must still start from 2.0. If the current scale were taken as the base,
  // say 2.2, the result would be 2.64 and the label would grow with each quick change.
  world.FrameWith([&] { score.PopUpAnim(); });
  EXPECT_FLOAT_EQ(label.GetTransform().LocalScale().x, 2.4f) << "a pop starts over";
  world.Frames(17);  // 0.3 s is 18 frames
  EXPECT_GT(label.GetTransform().LocalScale().x, 2.0f);
  world.Frames(1);
  EXPECT_FLOAT_EQ(label.GetTransform().LocalScale().x, 2.0f);
}

// --- The smiley ----------------------------------------------------------------------------------

TEST(Smiley, TheLevelPassedScreenShowsARandomFaceAndCheer) {
  FeedbackWorld world;
  world.WinPoint();
  // The smiley comes some time after the win, so the test waits for it, for 600 frames (10 s) at
  // most.
  ASSERT_TRUE(world.FramesUntil([&] { return world.Shown("UI/LevelPassed/Tab/Smile"); }, 600));
  const auto* face = world.Find("UI/LevelPassed/Tab/Smile/Face")->GetComponent<platform::Image>();
  const auto* cheer = world.Find("UI/LevelPassed/Tab/Smile/Word")->GetComponent<platform::Text>();
  EXPECT_TRUE(Contains({"smile", "grin", "wink"}, face->sprite)) << face->sprite;
  EXPECT_TRUE(Contains({"Awesome!", "Great!", "Super!", "Cool!"}, cheer->GetText())) << cheer->GetText();
}

}  // namespace
}  // namespace feedback_test
