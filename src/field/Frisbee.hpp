#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

class Stickman;

// Stand-in for the disc: it does not fly yet and stays where it was spawned.
class Frisbee : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Frisbee";
  void AttachToStickman(Stickman&) { notice_.Say(); }
  void UpdateFeverProgressive() { notice_.Say(); }
  void UpdateFever(float) { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
