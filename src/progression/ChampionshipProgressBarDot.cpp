/*
 * Colours the image of one progress dot by the state it is given, and supplies the names of those
 * states. The caller chooses the state; the dot keeps no record of it beyond the image's colour.
 */
#include "progression/ChampionshipProgressBarDot.hpp"

#include <array>

#include "platform/scene/Object.hpp"
#include "platform/ui/Image.hpp"

namespace game {

std::span<const std::string_view> EnumNames(LeagueDotState) {
  // Kept in the order of LeagueDotState, so that an enumerator's value is its index here (Next is
  // 2). Static storage keeps the returned span valid after the call.
  static constexpr std::array<std::string_view, 3> kNames = {"Passed", "Current", "Next"};
  return kNames;
}

void ChampionshipProgressBarDot::Describe(platform::FieldBuilder<ChampionshipProgressBarDot>& f) {
  using D = ChampionshipProgressBarDot;
  f.Field("dotStateImage", &D::dotStateImage)
      .Field("passedLeague", &D::passedLeague)
      .Field("currentLeague", &D::currentLeague)
      .Field("nextLeague", &D::nextLeague);
}

void ChampionshipProgressBarDot::UpdateDotState(LeagueDotState state) {
  platform::Image* image = dotStateImage.Get();
  if (!image) return;
  switch (state) {
    case LeagueDotState::Passed:
      image->color = passedLeague;
      break;
    case LeagueDotState::Current:
      image->color = currentLeague;
      break;
    case LeagueDotState::Next:
      image->color = nextLeague;
      break;
  }
}

}  // namespace game
