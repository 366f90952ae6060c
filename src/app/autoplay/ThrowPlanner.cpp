/*
 * Scores candidate throws against where the defenders will be, then picks one with some chance.
 * Rate gives blocked paths a floor value and the others their capped Clearance; Pick sorts and
 * draws from those ratings, and Choose runs the two in turn. HasOpening and CanHold serve a caller
 * that may wait: one reads the ratings, the other steps the hazards forward around the thrower.
 * The planner's methods change none of its settings, so results depend on the arguments, the
 * settings and the random source.
 */
#include "app/autoplay/ThrowPlanner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

// Lies far under the default carelessMargin, so a blocked path does not pass as a careless throw.
// It equals the default openingMargin, so HasOpening holds a throw back for blocked bends only
// once that margin is raised.
constexpr float kBlocked = -100.0f;
constexpr float kHoldStep = 0.05f;  // seconds between the looks ahead at the holder's surroundings

}  // namespace

float ThrowPlanner::Clearance(const std::vector<glm::vec3>& path, const std::vector<Hazard>& hazards) const {
  float clearance = std::numeric_limits<float>::max();
  // The points that count, when the disc passes each, and the ground they span.
  struct Pass {
    glm::vec2 ground;
    float when;
  };
  std::vector<Pass> passes;
  passes.reserve(path.size());
  float when = settings_.releaseDelay;
  for (size_t i = 0; i < path.size(); ++i) {
    if (i > 0) {
      const float flown = glm::distance(path[i - 1], path[i]) / settings_.discSpeed;
      // Points skipped below still add their time, so later ones are not judged too early. A leg
      // of 0.6 units at 30 units a second takes 0.02 s, or pointSeconds if that is longer.
      when += std::max(flown, settings_.pointSeconds);
    }
    if (glm::distance(path[i], path.front()) < settings_.handRoom) continue;
    passes.push_back({{path[i].x, path[i].z}, when});  // defenders are tall: ground distance
  }
  // With no point to judge, as for an empty path, the result is the largest float, which Rate caps
  // at enough.
  if (passes.empty()) return clearance;
  GroundBox span{passes.front().ground, passes.front().ground};
  float soonest = passes.front().when, latest = soonest;
  for (const Pass& p : passes) {
    span.min = glm::min(span.min, p.ground);
    span.max = glm::max(span.max, p.ground);
    soonest = std::min(soonest, p.when);
    latest = std::max(latest, p.when);
  }
  // A defender lowers the clearance only at a point nearer to where he can be meanwhile than the
  // clearance so far plus his reach: the others need not be placed there (the least is the same).
  for (const Hazard& h : hazards) {
    const GroundBox reach = h.forecast.Reach(h.position, h.velocity, soonest, latest);
    auto mayLower = [&](const auto& where) {
      // With a clearance of 2 and a radius of 1.1, only ground within 3.1 of his box matters.
      // While the clearance is still the largest float, the square overflows to infinity and
      // nothing is skipped.
      const float within = clearance + h.radius;  // below 0 he cannot, however near
      return within >= 0.0f && !(reach.SquaredDistanceTo(where) > within * within);
    };
    if (!mayLower(span)) continue;
    for (const Pass& p : passes) {
      if (!mayLower(p.ground)) continue;
      const glm::vec3 then = h.Where(p.when);
      clearance = std::min(clearance, glm::length(p.ground - glm::vec2(then.x, then.z)) - h.radius);
    }
  }
  return clearance;
}

std::vector<ThrowRating> ThrowPlanner::Rate(const std::vector<ThrowCandidate>& candidates,
                                            const std::vector<Hazard>& hazards,
                                            const std::function<bool(glm::vec3, glm::vec3)>& blocked) const {
  std::vector<ThrowRating> out;
  for (const ThrowCandidate& c : candidates) {
    bool clear = true;
    for (size_t i = 1; i < c.path.size() && clear; ++i) clear = !blocked(c.path[i - 1], c.path[i]);
    out.push_back({c.modifier, clear ? std::min(Clearance(c.path, hazards), settings_.enough) : kBlocked});
  }
  return out;
}

bool ThrowPlanner::HasOpening(const std::vector<ThrowRating>& ratings) const {
  return std::any_of(ratings.begin(), ratings.end(),
                     [this](const ThrowRating& r) { return r.safety >= settings_.openingMargin; });
}

bool ThrowPlanner::CanHold(glm::vec3 holder, const std::vector<Hazard>& hazards, float seconds) const {
  const float until = seconds + settings_.releaseDelay;
  for (const Hazard& h : hazards) {
    // The last step is cut to land on the end itself: 0.12 s is looked at as 0, 0.05, 0.10 and
    // 0.12. The present moment is tested even when no time is left.
    for (float t = 0.0f;; t = std::min(until, t + kHoldStep)) {
      const glm::vec3 then = h.Where(t);
      if (glm::length(glm::vec2(then.x - holder.x, then.z - holder.z)) < h.radius) return false;
      if (t >= until) break;
    }
  }
  return true;
}

float ThrowPlanner::Pick(std::vector<ThrowRating> ratings, platform::Random& random) const {
  if (ratings.empty()) return 0.0f;
  // A straighter throw is easier to draw well: it wins among equally clear ones.
  auto score = [](const ThrowRating& r) { return r.safety - 0.01f * std::abs(r.modifier); };
  // Safety 6 at bends 10 and 30 scores 5.9 and 5.7, so the straighter one goes first.
  std::sort(ratings.begin(), ratings.end(),
            [&](const ThrowRating& a, const ThrowRating& b) { return score(a) > score(b); });
  float noise = random.Range(-settings_.aimNoise, settings_.aimNoise);
  if (random.Chance(settings_.carelessChance)) {
    const ThrowRating* straightest = nullptr;
    for (const ThrowRating& r : ratings) {
      // Ratings run best first and the comparison is strict, so of two equal bends to either side
      // the safer one stays. If none reaches the margin, the shortlist below decides.
      if (r.safety >= settings_.carelessMargin &&
          (!straightest || std::abs(r.modifier) < std::abs(straightest->modifier)))
        straightest = &r;
    }
    if (straightest) return straightest->modifier + noise;
  }
  // The upper bound is excluded, and it shrinks to the number of ratings when there are fewer than
  // shortlist.
  int pick = random.Range(0, std::min<int>(settings_.shortlist, static_cast<int>(ratings.size())));
  return ratings[pick].modifier + noise;
}

float ThrowPlanner::Choose(const std::vector<ThrowCandidate>& candidates, const std::vector<Hazard>& hazards,
                           const std::function<bool(glm::vec3, glm::vec3)>& blocked,
                           platform::Random& random) const {
  return Pick(Rate(candidates, hazards, blocked), random);
}

}  // namespace app
