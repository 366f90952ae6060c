#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/math/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Image;
}

namespace game {

enum class LeagueDotState : std::uint8_t { Passed, Current, Next };
std::span<const std::string_view> EnumNames(LeagueDotState);

// One league of a championship on the road to the world cup: a dot tinted passed, current or ahead.
class ChampionshipProgressBarDot : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ChampionshipProgressBarDot";
  static void Describe(platform::FieldBuilder<ChampionshipProgressBarDot>& f);

  void UpdateDotState(LeagueDotState state);

  platform::Ref<platform::Image> dotStateImage;
  platform::Color passedLeague{0.3f, 0.8f, 0.35f, 1.0f};
  platform::Color currentLeague{1.0f, 0.92f, 0.02f, 1.0f};
  platform::Color nextLeague{1.0f, 1.0f, 1.0f, 0.35f};
};

}  // namespace game
