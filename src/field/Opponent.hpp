#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

class GameData;
class Stickman;

// A defender: sits beside its stick figure and chooses, when its zone becomes current, one way to
// defend the throw (the movements themselves belong to the stick figure).
class Opponent : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Opponent";
  static void Describe(platform::FieldBuilder<Opponent>& f);

  // The way of defending the flags choose; the first that applies, in this order.
  enum class Behaviour {
    Runner,           // runs at the thrower, then guards him on a half-circle
    SideStepRight,    // side-steps, first to the right
    SideStepLeft,     // side-steps, first to the left
    JogBackFirst,     // jogs to and fro along the field, first leg toward -z
    JogForwardFirst,  // jogs to and fro along the field, first leg toward +z
    CircleLeft,       // runs in a circle, leftward
    CircleRight,      // runs in a circle, rightward
    Stand,            // stands where the template put it
  };
  Behaviour ChosenBehaviour() const;

  void Activate();
  void Deactivate();
  void SetSad();
  void Victory();

  // The stick figure on the same object (none while it is missing).
  Stickman* GetStickman() const;

  bool isRunner = false;
  bool isSideStepRight = false;
  bool isSideStepLeft = false;
  bool sideStepToMaxPoints = false;
  platform::Ref<platform::Object> runSideStepMaxPointLeft;
  platform::Ref<platform::Object> runSideStepMaxPointRight;
  bool isMovingForward = false;
  bool isMovingBackward = false;
  bool isRunningCircularRight = false;
  bool isRunningCircularLeft = false;
  platform::Ref<platform::Object> runAroundPoint;

  static constexpr float kRetryActivateSeconds = 0.02f;

 protected:
  void Awake() override;
};

}  // namespace game
