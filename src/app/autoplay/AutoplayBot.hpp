#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <vector>

#include <glm/glm.hpp>

#include "app/autoplay/ButtonChoice.hpp"
#include "app/autoplay/LevelReport.hpp"
#include "app/autoplay/MotionTracker.hpp"
#include "app/autoplay/ShopVisit.hpp"
#include "app/autoplay/ThrowPlanner.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/random/Random.hpp"

namespace game {
class ChestUI;
}
namespace platform {
class Button;
}

namespace app {

// Plays the game as a person would, through the pointer only: it watches the defenders every frame to
// see how they move; when a throw can be aimed it picks a bend clear of where they will be as the
// disc passes (or, with no bend clear, holds the throw a moment and looks again), presses, drags
// sideways over several frames and lets go; on screens it presses the buttons that are shown. It keeps its
// own random source (seeded from the run's seed), so its choices never shift the game's own draws. One
// progress line is printed per level ended.
class AutoplayBot {
 public:
  AutoplayBot(platform::Engine& engine, int levels, uint64_t seed, std::ostream& progress);

  // Called before each frame: feeds the frame's touch; false once the levels have ended.
  bool BeforeFrame();
  int LevelsEnded() const { return report_.LevelsEnded(); }

 private:
  struct Touch {
    enum class Kind { Down, Move, Up, Wait, Aim } kind;
    glm::vec2 at{0.0f};
  };

  void Watch();
  void Plan();
  bool PlanThrow();
  bool PlanButton();
  bool MayShowButtonToPress() const;
  // The shown buttons a tap on their middle would press, less the chests not worth a tap.
  std::vector<platform::Button*> PressableButtons() const;
  bool WorthOpening(const game::ChestUI& chest) const;
  void Aim();
  void Tap(glm::vec2 at);
  // A moment to read the screen, then a tap on the middle of the button.
  bool TapButton(platform::Button& button);
  ThrowPlanner Planner() const;

  platform::Engine& engine_;
  int levels_;
  platform::Random random_;
  LevelReport report_;
  ButtonChoice buttons_;
  ShopVisit shop_;
  MotionTracker motion_;
  std::deque<Touch> gesture_;  // one step a frame
  int idleFrames_ = 0;         // frames since something could last be done
  int heldFrames_ = 0;         // frames this throw has been held for want of a clear bend
};

}  // namespace app
