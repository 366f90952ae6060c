#include "app/autoplay/ThrowPlanner.hpp"

#include <algorithm>
#include <limits>

namespace app {

float ThrowPlanner::Clearance(const std::vector<glm::vec3>& path, const std::vector<Hazard>& hazards) const {
  float clearance = std::numeric_limits<float>::max();
  float travelled = 0.0f;
  for (size_t i = 0; i < path.size(); ++i) {
    if (i > 0) travelled += glm::distance(path[i - 1], path[i]);
    float when = travelled / settings_.discSpeed;
    for (const Hazard& h : hazards) {
      glm::vec3 later = h.position + h.velocity * when;
      for (glm::vec3 at : {h.position, later}) {
        glm::vec2 apart(path[i].x - at.x, path[i].z - at.z);  // defenders are tall: ground distance
        clearance = std::min(clearance, glm::length(apart) - h.radius);
      }
    }
  }
  return clearance;
}

float ThrowPlanner::Choose(const std::vector<ThrowCandidate>& candidates, const std::vector<Hazard>& hazards,
                           const std::function<bool(glm::vec3, glm::vec3)>& blocked,
                           platform::Random& random) const {
  struct Scored {
    float modifier, safety, score;
  };
  std::vector<Scored> scored;
  for (const ThrowCandidate& c : candidates) {
    bool clear = true;
    for (size_t i = 1; i < c.path.size() && clear; ++i) clear = !blocked(c.path[i - 1], c.path[i]);
    float safety = clear ? std::min(Clearance(c.path, hazards), settings_.enough) : -100.0f;
    // A straighter throw is easier to draw well: it wins among equally clear ones.
    scored.push_back({c.modifier, safety, safety - 0.01f * std::abs(c.modifier)});
  }
  if (scored.empty()) return 0.0f;
  std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
  float noise = random.Range(-settings_.aimNoise, settings_.aimNoise);
  if (random.Chance(settings_.carelessChance)) {
    const Scored* straightest = nullptr;
    for (const Scored& s : scored) {
      if (s.safety >= settings_.carelessMargin && (!straightest || std::abs(s.modifier) < std::abs(straightest->modifier)))
        straightest = &s;
    }
    if (straightest) return straightest->modifier + noise;
  }
  int pick = random.Range(0, std::min<int>(settings_.shortlist, static_cast<int>(scored.size())));
  return scored[pick].modifier + noise;
}

}  // namespace app
