#pragma once

#include <glm/glm.hpp>

namespace app {

// A box on the ground: x and z.
struct GroundBox {
  glm::vec2 min{0.0f}, max{0.0f};
  // The square of how far `point` (x, z) is from the box; 0 inside it.
  float SquaredDistanceTo(glm::vec2 point) const { return SquaredDistanceTo(GroundBox{point, point}); }
  // The square of the gap between the two boxes; 0 where they meet.
  float SquaredDistanceTo(const GroundBox& other) const {
    const glm::vec2 gap = glm::max(glm::max(other.min - max, min - other.max), glm::vec2(0.0f));
    return glm::dot(gap, gap);
  }
};

// The way a defender is seen to move, as a player learns it by watching: to and fro along one
// axis between two turning points, round a centre, or on in a straight line. With its position and
// watched velocity now, it tells where the defender will be a while later.
//
//   DefenderForecast jog = DefenderForecast::Shuttle(2, 15.2f, 25.2f, 3.0f, 0.1f);  // along z
//   glm::vec3 then = jog.Where(position, velocity, 0.8f);
class DefenderForecast {
 public:
  enum class Kind { Drift, Shuttle, Circle };

  // On along the watched velocity (a runner, or anyone whose way is not known).
  static DefenderForecast Drift() { return {}; }
  // To and fro along world axis `axis` (0: x, 2: z) between `low` and `high` at `speed`, pausing
  // `pause` seconds at each turn.
  static DefenderForecast Shuttle(int axis, float low, float high, float speed, float pause);
  // Round `centre` on the ground, at the angular speed the watched velocity shows.
  static DefenderForecast Circle(glm::vec3 centre);

  Kind GetKind() const { return kind_; }
  glm::vec3 Where(glm::vec3 position, glm::vec3 velocity, float seconds) const;
  // The ground within which every Where from `from` to `to` seconds ahead lies (it may be larger
  // than the way itself, never smaller).
  GroundBox Reach(glm::vec3 position, glm::vec3 velocity, float from, float to) const;

 private:
  glm::vec3 AlongShuttle(glm::vec3 position, glm::vec3 velocity, float seconds) const;
  glm::vec3 RoundCircle(glm::vec3 position, glm::vec3 velocity, float seconds) const;

  Kind kind_ = Kind::Drift;
  int axis_ = 0;
  float low_ = 0.0f, high_ = 0.0f, speed_ = 0.0f, pause_ = 0.0f;
  glm::vec3 centre_{0.0f};
};

}  // namespace app
