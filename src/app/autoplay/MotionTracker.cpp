/*
 * Keeps a short history of positions for each thing seen and fits a straight line through it to
 * tell its velocity. Look feeds the histories and has to come first; Velocity and FirstSeen only
 * read what it left. Tracks are keyed by ownership, so a lookup does not have to lock the pointer.
 */
#include "app/autoplay/MotionTracker.hpp"

namespace app {

void MotionTracker::Look(double now, const std::vector<Sighting>& seen) {
  // The tracks are kept where they are; those not seen at this look are dropped after it.
  ++looks_;
  for (const Sighting& s : seen) {
    if (s.who.expired()) continue;
    Track& track = tracks_[s.who];
    track.lastLook = looks_;
    Extend(track, now, s.position);
  }
  // An expired sighting was skipped above, so its track keeps an older look number and goes here
  // too.
  std::erase_if(tracks_, [this](const auto& entry) { return entry.second.lastLook != looks_; });
}

void MotionTracker::Extend(Track& track, double now, glm::vec3 position) const {
  std::deque<Sample>& samples = track.samples;
  if (!samples.empty()) {
    const Sample& last = samples.back();
    const double elapsed = now - last.time;
    const float moved = glm::distance(last.position, position);
    if (elapsed <= 0.0) {
      // No time passed (a paused game, or a second look in one frame): only a jump tells anything.
      if (moved > 0.0f) samples.clear();
    } else if (moved > settings_.maxSpeed * elapsed) {
      // At 20 units a second and looks 0.02 s apart, a move of more than 0.4 units starts the
      // history over.
      samples.clear();
    }
  }
  if (samples.empty()) track.first = position;
  // Sample times must rise strictly, or the fit would count one moment twice.
  if (!samples.empty() && samples.back().time >= now) return;
  samples.push_back({now, position});
  while (samples.size() > 2 && samples.front().time < now - settings_.window) samples.pop_front();
}

glm::vec3 MotionTracker::Velocity(const std::weak_ptr<const void>& who) const {
  auto found = tracks_.find(who);
  if (found == tracks_.end() || who.expired()) return glm::vec3(0.0f);
  return Slope(found->second.samples);
}

std::optional<glm::vec3> MotionTracker::FirstSeen(const std::weak_ptr<const void>& who) const {
  auto found = tracks_.find(who);
  if (found == tracks_.end() || who.expired()) return std::nullopt;
  return found->second.first;
}

// Sums time offset times position offset and divides by the sum of squared time offsets: z of 0,
// 0.3 and 0.6 at 0, 0.1 and 0.2 s gives 0.06 / 0.02 = 3 units a second.
glm::vec3 MotionTracker::Slope(const std::deque<Sample>& track) {
  if (track.size() < 2) return glm::vec3(0.0f);
  double meanTime = 0.0;
  glm::dvec3 meanPosition(0.0);
  for (const Sample& s : track) {
    meanTime += s.time;
    meanPosition += glm::dvec3(s.position);
  }
  meanTime /= static_cast<double>(track.size());
  meanPosition /= static_cast<double>(track.size());
  double spread = 0.0;
  glm::dvec3 together(0.0);
  for (const Sample& s : track) {
    const double dt = s.time - meanTime;
    spread += dt * dt;
    together += dt * (glm::dvec3(s.position) - meanPosition);
  }
  if (spread <= 0.0) return glm::vec3(0.0f);
  return glm::vec3(together / spread);
}

}  // namespace app
