#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in: the environment and disc palettes come with the environments.
class ColorsManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ColorsManager";
  void UpdateColors() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
