/*
 * Binds `lineXModifier` by name, so scene data can set its starting value.
 */
#include "core/MatchState.hpp"

namespace game {

void MatchState::Describe(platform::FieldBuilder<MatchState>& f) {
  f.Field("lineXModifier", &MatchState::lineXModifier);
}

}  // namespace game
