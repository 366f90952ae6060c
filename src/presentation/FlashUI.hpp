#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Object;
}

namespace game {

// The screen's flashes: each operation (re)starts one flash object, whose Flash plays once and
// switches itself off. A revive covers its cut with the black flash; the chest room flashes white.
class FlashUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "FlashUI";
  static void Describe(platform::FieldBuilder<FlashUI>& f);

  void Flash();
  void BlackFlash();
  void FastBlackFlash();

  platform::Ref<platform::Object> flash;
  platform::Ref<platform::Object> blackFlash;
  platform::Ref<platform::Object> fastBlackFlash;

 private:
  static void Restart(platform::Ref<platform::Object>& object);
};

}  // namespace game
