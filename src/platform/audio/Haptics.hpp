#pragma once

#include <array>
#include <span>
#include <string_view>

namespace platform {

// The phone's vibration feedback: three impact strengths, two notifications and the light tick of a
// selection change.
enum class HapticKind { Light, Medium, Heavy, Success, Failure, Selection };

inline std::span<const std::string_view> EnumNames(HapticKind) {
  static constexpr std::array<std::string_view, 6> kNames{"Light",   "Medium",  "Heavy",
                                                          "Success", "Failure", "Selection"};
  return kNames;
}

inline std::string_view NameOf(HapticKind kind) {
  auto names = EnumNames(kind);
  auto index = static_cast<size_t>(kind);
  return index < names.size() ? names[index] : std::string_view("Unknown");
}

// Provided to the engine as a service (engine.Service<Haptics>()); whether the player allows
// vibration is the game's concern, not the device's.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Play(HapticKind kind) = 0;
};

}  // namespace platform
