#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace autoplay_test {

// A straight path up the field from z = 0 to z = 10 at x = `x`, one point a unit.
inline std::vector<glm::vec3> StraightPathAt(float x) {
  std::vector<glm::vec3> path;
  for (int i = 0; i <= 10; ++i) path.push_back({x, 2.0f, static_cast<float>(i)});
  return path;
}

}  // namespace autoplay_test
