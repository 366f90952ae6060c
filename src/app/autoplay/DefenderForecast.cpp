#include "app/autoplay/DefenderForecast.hpp"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Below this share of its running speed a shuttling defender counts as standing (or turning).
constexpr float kStandingShare = 0.25f;
// Within this of a turning point, a standing shuttler is taken to be pausing there before turning.
constexpr float kAtTurn = 0.3f;
// Turns run through at most: far more than any throw's flight needs.
constexpr int kMaxTurns = 16;

// Room for rounding: the box is this much larger than the way on every side.
float Slack(const GroundBox& box) {
  const glm::vec2 far = glm::max(glm::abs(box.min), glm::abs(box.max));
  return 1e-3f + 1e-5f * std::max(far.x, far.y);
}

}  // namespace

GroundBox DefenderForecast::Reach(glm::vec3 position, glm::vec3 velocity, float from, float to) const {
  const glm::vec2 here(position.x, position.z);
  GroundBox box{here, here};
  switch (kind_) {
    case Kind::Shuttle: {
      // Between its turning points, or between where it stands and the nearer one.
      const int along = axis_ == 2 ? 1 : 0;
      box.min[along] = std::min(box.min[along], low_);
      box.max[along] = std::max(box.max[along], high_);
      break;
    }
    case Kind::Circle: {
      const glm::vec2 centre(centre_.x, centre_.z);
      const float radius = glm::length(here - centre);
      box.min = glm::min(here, centre - radius);
      box.max = glm::max(here, centre + radius);
      break;
    }
    case Kind::Drift: {
      const glm::vec2 speed(velocity.x, velocity.z);
      box.min = glm::min(here + speed * from, here + speed * to);
      box.max = glm::max(here + speed * from, here + speed * to);
      break;
    }
  }
  const float slack = Slack(box);
  box.min -= slack;
  box.max += slack;
  return box;
}

DefenderForecast DefenderForecast::Shuttle(int axis, float low, float high, float speed, float pause) {
  DefenderForecast f;
  f.kind_ = Kind::Shuttle;
  f.axis_ = axis == 2 ? 2 : 0;
  f.low_ = std::min(low, high);
  f.high_ = std::max(low, high);
  f.speed_ = std::abs(speed);
  f.pause_ = std::max(0.0f, pause);
  return f;
}

DefenderForecast DefenderForecast::Circle(glm::vec3 centre) {
  DefenderForecast f;
  f.kind_ = Kind::Circle;
  f.centre_ = centre;
  return f;
}

glm::vec3 DefenderForecast::Where(glm::vec3 position, glm::vec3 velocity, float seconds) const {
  switch (kind_) {
    case Kind::Shuttle:
      return AlongShuttle(position, velocity, seconds);
    case Kind::Circle:
      return RoundCircle(position, velocity, seconds);
    case Kind::Drift:
      break;
  }
  return position + velocity * seconds;
}

glm::vec3 DefenderForecast::AlongShuttle(glm::vec3 position, glm::vec3 velocity, float seconds) const {
  float at = position[axis_];
  float heading = 0.0f;
  float wait = 0.0f;
  if (std::abs(velocity[axis_]) >= kStandingShare * speed_) {
    heading = velocity[axis_] > 0.0f ? 1.0f : -1.0f;
  } else if (at >= high_ - kAtTurn) {
    heading = -1.0f;
    wait = pause_;
  } else if (at <= low_ + kAtTurn) {
    heading = 1.0f;
    wait = pause_;
  }
  if (heading == 0.0f || speed_ <= 0.0f) return position;  // stopped between its turns: it stands
  float left = seconds - wait;
  for (int turn = 0; left > 0.0f && turn < kMaxTurns; ++turn) {
    const float end = heading > 0.0f ? high_ : low_;
    const float reach = std::max(0.0f, (end - at) * heading) / speed_;
    if (reach >= left) {
      at += heading * speed_ * left;
      break;
    }
    at = end;
    left -= reach + pause_;
    heading = -heading;
  }
  glm::vec3 out = position;
  out[axis_] = at;
  return out;
}

glm::vec3 DefenderForecast::RoundCircle(glm::vec3 position, glm::vec3 velocity, float seconds) const {
  const glm::vec2 arm(position.x - centre_.x, position.z - centre_.z);
  const float reach = glm::dot(arm, arm);
  if (reach < 1e-6f) return position;
  // The angular speed from the watched velocity: its turning part about the centre.
  const float turning = (arm.x * velocity.z - arm.y * velocity.x) / reach;
  const float angle = turning * seconds;
  const float c = std::cos(angle), s = std::sin(angle);
  const glm::vec2 turned(arm.x * c - arm.y * s, arm.x * s + arm.y * c);
  return {centre_.x + turned.x, position.y, centre_.z + turned.y};
}

}  // namespace app
