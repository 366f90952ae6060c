#pragma once

#include <string_view>

namespace game::tags {

// Object tags: the contact vocabulary by which the disc and the stick figures recognise what they touch.
inline constexpr std::string_view kWinZone = "WinZone";      // declared; nothing tests it
inline constexpr std::string_view kOpponent = "Opponent";    // the contact body of every defender
inline constexpr std::string_view kFrisbee = "Frisbee";      // declared; nothing tests it
inline constexpr std::string_view kStickman = "Stickman";    // every team stick figure
inline constexpr std::string_view kObstackle = "Obstackle";  // obstacles on the field
inline constexpr std::string_view kPerfect = "Perfect";      // a defender's near-miss trigger volume
inline constexpr std::string_view kTrigger = "TriggerTag";   // declared; nothing tests it

}  // namespace game::tags
