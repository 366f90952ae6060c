#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Object;
}

namespace game {

struct ClothingState;

// Dresses one stick figure (or the shop's demonstration figure) as a clothing state says: each piece
// is shown exactly when its part is worn and not item 0 (item 0 is "none"), and the body's colour set
// may bring an extra head, built under the `head` anchor. The colours themselves are the team's shared
// materials (ClothColorManager).
class ClothingInGame : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ClothingInGame";
  static void Describe(platform::FieldBuilder<ClothingInGame>& f);

  void UpdateClothing(const ClothingState& clothingState);
  // Builds the head of the body's colour set, unless it is the one shown already.
  void UpdateHead(const ClothingState& clothingState);

  platform::Object* CurrentHead() const { return curHeadObj.Get(); }
  int CurrentHeadIndex() const { return curHeadIndex; }

  platform::Ref<platform::Object> boots, shorts, gloves, tShirt, cap;
  platform::Ref<platform::Object> head;  // the anchor of the extra head (may be absent)

 private:
  platform::Ref<platform::Object> curHeadObj;
  int curHeadIndex = -1;  // the body index whose head is shown; -1 before the first update
};

}  // namespace game
