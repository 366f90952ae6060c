#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "app/autoplay/ThrowPlanner.hpp"

namespace platform {
class Engine;
}

namespace app {

// What the bot sees of the game: whether a throw can be aimed now, the paths the disc would fly for a
// range of bends, the defenders to avoid, obstacles, and how far a finger must drag for a bend.
class FieldView {
 public:
  explicit FieldView(platform::Engine& engine) : engine_(engine) {}

  bool CanAim() const;
  bool IsPlaying() const;
  std::vector<ThrowCandidate> Candidates(int count) const;
  std::vector<Hazard> Hazards() const;
  bool Blocked(glm::vec3 from, glm::vec3 to) const;
  // How far in x (pixels, negative: to the left) the finger moves from its press for a bend.
  float FingerOffsetFor(float modifier) const;

 private:
  platform::Engine& engine_;
};

}  // namespace app
