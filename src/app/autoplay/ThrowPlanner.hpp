#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/random/Random.hpp"

namespace app {

// Something the disc must keep clear of: a defender where it stands now and where it is heading.
struct Hazard {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float radius = 1.0f;  // how close counts as touching
};

// One bend the bot could draw, with the path the disc would fly for it.
struct ThrowCandidate {
  float modifier = 0.0f;
  std::vector<glm::vec3> path;
};

// Chooses the bend of a throw like a fair player: every candidate path is scored by how far it keeps
// from the defenders, now and where they will be when the disc passes, and a path an obstacle blocks
// is out. Usually it draws one of the safest few; now and then it is careless and draws the straightest
// bend that only just clears. Which, and how exactly the finger draws it, the seed decides, so the bot
// wins most plain levels, brushes past defenders now and then, and still loses some.
class ThrowPlanner {
 public:
  struct Settings {
    float discSpeed = 22.0f;    // units a second, for when the disc passes each point
    float aimNoise = 1.5f;      // spread of the drawn bend around the chosen one
    int shortlist = 3;          // the best candidates the choice is made among
    float enough = 6.0f;        // clearance beyond which one path is as safe as another
    float carelessChance = 0.3f;  // how often a throw is only just clear: the straightest that clears
    float carelessMargin = -0.2f;  // what "just clear" means: inside a defender's reach, past his body
  };
  ThrowPlanner() = default;
  explicit ThrowPlanner(Settings settings) : settings_(settings) {}

  // The smallest distance from the path to any hazard's surface, counting the hazards' motion.
  float Clearance(const std::vector<glm::vec3>& path, const std::vector<Hazard>& hazards) const;
  // `blocked` tells whether the segment between two path points hits an obstacle.
  float Choose(const std::vector<ThrowCandidate>& candidates, const std::vector<Hazard>& hazards,
               const std::function<bool(glm::vec3, glm::vec3)>& blocked, platform::Random& random) const;

 private:
  Settings settings_;
};

}  // namespace app
