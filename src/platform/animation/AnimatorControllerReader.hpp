#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.hpp"

namespace platform {

// Reads and checks one controller file. The format:
//   { "entry": "idle",               (optional; the first state when left out)
//     "crossfade": 0.1,              (optional; seconds, the default of every transition; 0.1)
//     "states": [ { "name": "throw_right", "clip": "throw_r" (optional; the name), "length": 0.8,
//                   "loop": false (optional), "events": [ { "time": 0.45, "call": "ThrowFrisbee" } ],
//                   "next": "idle" (optional, not with "loop"), "nextCrossfade": 0.1 (optional) } ],
//     "transitions": [ { "trigger": "throw_right", "from": "aim_right" or [ ... ] (optional; every
//                        state when left out), "to": "throw_right", "crossfade": 0.1 (optional) } ] }
// An event's "time" is a fraction of its clip's length, from 0 to 1. Unknown members are errors.
// Every error is a DataError naming the file and the field, e.g.
//   "animation/stickman.json: states[2] (throw_right): events[0].time: expected 0 to 1, got 1.5".
class AnimatorControllerReader {
 public:
  static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& json, const std::string& file);

 private:
  explicit AnimatorControllerReader(std::string file) : file_(std::move(file)) {}

  std::shared_ptr<const AnimatorController> Read(const nlohmann::json& json);
  void ReadStateNames(const nlohmann::json& states);
  AnimationState ReadState(const nlohmann::json& json, size_t index, float crossfade) const;
  AnimationEvent ReadEvent(const nlohmann::json& json, const std::string& where) const;
  AnimationTransition ReadTransition(const nlohmann::json& json, size_t index, float crossfade) const;
  int StateIndex(const nlohmann::json& json, const std::string& where) const;

  const nlohmann::json& Require(const nlohmann::json& object, const char* key,
                                const std::string& where) const;
  void CheckMembers(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
                    const std::string& where) const;
  std::string ReadName(const nlohmann::json& json, const std::string& where) const;
  float ReadSeconds(const nlohmann::json& json, const std::string& where, bool allowZero) const;
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const;

  std::string file_;
  std::vector<std::string> stateNames_;
};

}  // namespace platform
