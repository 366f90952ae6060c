#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "app/autoplay/DefenderForecast.hpp"
#include "platform/random/Random.hpp"

namespace app {

// Something the disc must keep clear of: a defender where it stands now, how it is moving, and the
// way it goes on moving.
struct Hazard {
  Hazard() = default;
  Hazard(glm::vec3 position, glm::vec3 velocity, float radius,
         DefenderForecast forecast = DefenderForecast::Drift())
      : position(position), velocity(velocity), radius(radius), forecast(forecast) {}

  glm::vec3 Where(float seconds) const { return forecast.Where(position, velocity, seconds); }

  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};   // units a second, as watched
  float radius = 1.0f;        // how close counts as touching
  DefenderForecast forecast;  // on in a straight line unless its way is known
};

// One bend the bot could draw, with the path the disc would fly for it.
struct ThrowCandidate {
  float modifier = 0.0f;
  std::vector<glm::vec3> path;
};

// How safe one candidate bend is: its clearance (capped at "enough"), or far below zero when an
// obstacle blocks it.
struct ThrowRating {
  float modifier = 0.0f;
  float safety = 0.0f;
};

// Chooses the bend of a throw like a fair player: every candidate path is scored by how far it keeps
// from the defenders where they will be when the disc passes (each carried on along its watched
// motion from now, through the moments until the disc leaves the hand, to the moment the disc reaches
// that point), and a path an obstacle blocks is out. Usually it draws one of the safest few; now and
// then it is careless and draws the straightest bend that only just clears. Which, and how exactly
// the finger draws it, the seed decides, so the bot wins most plain levels, brushes past defenders
// now and then, and still loses some. When no bend is clear at all, a player holds the throw for a
// moment and looks again (HasOpening).
//
//   auto ratings = planner.Rate(field.Candidates(81), field.Hazards(motion), blocked);
//   if (planner.HasOpening(ratings)) modifier = planner.Pick(ratings, random);
class ThrowPlanner {
 public:
  struct Settings {
    float discSpeed = 30.0f;        // units a second the disc flies along its path
    float aimNoise = 1.5f;          // spread of the drawn bend around the chosen one
    int shortlist = 3;              // the best candidates the choice is made among
    float enough = 6.0f;            // clearance beyond which one path is as safe as another
    float carelessChance = 0.3f;    // how often a throw is only just clear: the straightest that clears
    float carelessMargin = -0.2f;   // what "just clear" means: inside a defender's reach, past his body
    float releaseDelay = 0.0f;      // seconds from the choice to the disc leaving the hand
    float pointSeconds = 0.0f;      // the disc takes at least this long from one path point to the next
    float openingMargin = -100.0f;  // a best clearance below this is worth holding the throw for
    // How far from the thrower the disc's flight is judged: nearer, it is still coming out of his
    // hand, off the drawn line, and a defender there is a threat to the holder, whatever the bend.
    float handRoom = 0.0f;
  };
  ThrowPlanner() = default;
  explicit ThrowPlanner(Settings settings) : settings_(settings) {}
  const Settings& GetSettings() const { return settings_; }

  // The smallest distance from the path to any hazard's surface, each hazard where it will be when
  // the disc passes; the first `handRoom` of the path does not count.
  float Clearance(const std::vector<glm::vec3>& path, const std::vector<Hazard>& hazards) const;
  // `blocked` tells whether the segment between two path points hits an obstacle.
  std::vector<ThrowRating> Rate(const std::vector<ThrowCandidate>& candidates,
                                const std::vector<Hazard>& hazards,
                                const std::function<bool(glm::vec3, glm::vec3)>& blocked) const;
  // Whether some bend is clear enough to throw now rather than wait for the defenders to move.
  bool HasOpening(const std::vector<ThrowRating>& ratings) const;
  // Whether the thrower at `holder` can keep the disc for `seconds` more and still throw it in time:
  // no defender comes within reach of him before it leaves his hand (a defender who runs into the
  // holder takes the disc).
  bool CanHold(glm::vec3 holder, const std::vector<Hazard>& hazards, float seconds) const;
  // The bend to draw, noise included; 0 (straight) with nothing to choose from.
  float Pick(std::vector<ThrowRating> ratings, platform::Random& random) const;
  float Choose(const std::vector<ThrowCandidate>& candidates, const std::vector<Hazard>& hazards,
               const std::function<bool(glm::vec3, glm::vec3)>& blocked, platform::Random& random) const;

 private:
  Settings settings_;
};

}  // namespace app
