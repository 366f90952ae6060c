#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

class FlagDot;

// A score flag's row of dots for one points-to-win count, left to right. An index outside the row
// names no dot and does nothing.
class FlagDots : public platform::Component {
 public:
  static constexpr const char* kTypeName = "FlagDots";
  static void Describe(platform::FieldBuilder<FlagDots>& f);

  int DotsCount() const { return static_cast<int>(flagDots.size()); }
  FlagDot* DotAt(int index) const;

  void ResetDots();
  // Fills dots 0 to index - 1; the others keep their state.
  void SetDotsActiveTill(int index);
  void ActiveDotAnimated(int index);
  void LastDotBlinking(int index);
  void StopDotsBlinking();

  std::vector<platform::Ref<FlagDot>> flagDots;
};

}  // namespace game
