#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "app/autoplay/MotionTracker.hpp"
#include "app/autoplay/ThrowPlanner.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace platform {
class Engine;
}

namespace app {

// What the bot sees of the game: whether a throw can be aimed now, the paths the disc would fly for a
// range of bends, the defenders to avoid (where they stand, and how they move as watched over the
// last frames), obstacles, and how far a finger must drag for a bend. A view is one look at the
// field: the bot makes a new one for each frame it looks.
class FieldView {
 public:
  explicit FieldView(platform::Engine& engine) : engine_(engine) {}

  bool CanAim() const;
  bool IsPlaying() const;
  std::vector<ThrowCandidate> Candidates(int count) const;
  // The defenders on the field (those of hidden zones are not), as seen this frame.
  std::vector<Sighting> Defenders() const;
  // Those defenders as hazards, each moving as `motion` has watched it move.
  std::vector<Hazard> Hazards(const MotionTracker& motion) const;
  // Whether the first thing the disc would meet flying straight from `from` to `to` is an obstacle.
  bool Blocked(glm::vec3 from, glm::vec3 to) const;
  // How far in x (pixels, negative: to the left) the finger moves from its press for a bend.
  float FingerOffsetFor(float modifier) const;

 private:
  // The boxes that hold the obstacles, gathered on the first look (the field stands still while the
  // bot looks): a segment through none of them meets no obstacle, and needs no ray.
  const std::vector<platform::WorldBox>& ObstacleBoxes() const;

  platform::Engine& engine_;
  mutable std::optional<std::vector<platform::WorldBox>> obstacles_;
};

}  // namespace app
