#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

class Fan;

// The stand behind the finish zone: its fans are the active Fan components on its object and below.
class Tribune : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Tribune";
  static void Describe(platform::FieldBuilder<Tribune>&) {}

  // A passed level: every fan starts jumping with its own delay and height.
  void StartFansJumping();
  // The level is cleared: every fan is back at its place, freshly dressed.
  void ResetFans();
  std::vector<Fan*> Fans() const;
};

}  // namespace game
