#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace app {

// One thing seen on the field at one look: who it is and where it stands.
struct Sighting {
  std::weak_ptr<const void> who;  // a thing destroyed since never matches one made later
  glm::vec3 position{0.0f};
};

// Tells how the things on the field are moving from where they were seen over the last looks, as a
// person watching would. The defenders are moved by their routines, one placement per physics step,
// so their physics bodies carry no velocity to read: only their positions over time tell it. The
// estimate is a least-squares fit over a short window, which smooths the frames in which no physics
// step moved anything. A thing that jumps further between two looks than anyone can run was put
// somewhere new (a level restarted): its history starts over.
//
//   tracker.Look(time.ScaledTime(), field.Defenders());  // once a frame
//   glm::vec3 v = tracker.Velocity(defender.who);        // units per scaled second
class MotionTracker {
 public:
  struct Settings {
    double window = 0.25;    // seconds of looks the velocity is fitted over
    float maxSpeed = 20.0f;  // faster than this between two looks is a jump, not a run
  };
  MotionTracker() = default;
  explicit MotionTracker(Settings settings) : settings_(settings) {}

  // One look at the field at (scaled) time `now`: everything seen, and where. What is not seen any
  // more is forgotten.
  void Look(double now, const std::vector<Sighting>& seen);
  // Units per second; zero for a thing seen only once, not tracked, or standing.
  glm::vec3 Velocity(const std::weak_ptr<const void>& who) const;
  // Where `who` stood when first seen (since it last jumped): a defender's post.
  std::optional<glm::vec3> FirstSeen(const std::weak_ptr<const void>& who) const;
  size_t Tracked() const { return tracks_.size(); }

 private:
  struct Sample {
    double time;
    glm::vec3 position;
  };
  struct Track {
    std::deque<Sample> samples;
    glm::vec3 first{0.0f};
    uint64_t lastLook = 0;  // the look that last saw it
  };

  // Adds a look to a thing's track, starting it over on a jump.
  void Extend(Track& track, double now, glm::vec3 position) const;
  static glm::vec3 Slope(const std::deque<Sample>& samples);

  Settings settings_;
  uint64_t looks_ = 0;
  std::map<std::weak_ptr<const void>, Track, std::owner_less<>> tracks_;
};

}  // namespace app
