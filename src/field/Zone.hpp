#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

class Opponent;
class Stickman;

// One zone of the field: the team stick figure that catches and throws on here, and the defenders
// that guard the throw made from here.
class Zone : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Zone";
  static void Describe(platform::FieldBuilder<Zone>& f);

  Stickman* GetStickman() const { return stickman.Get(); }
  const std::vector<platform::Ref<Opponent>>& Opponents() const { return opponents; }

  // The active defenders under `opponentsParent`, in hierarchy order.
  void FindOpponents();
  void ActivateOpponents();
  void DeactivateOpponents();
  void SetOpponentsSad();
  void VictoryForOpponents();
  // The zone's defenders have been switched on and not switched off since.
  bool OpponentsActive() const { return opponentsActive; }

  platform::Ref<Stickman> stickman;
  platform::Ref<platform::Object> opponentsParent;

 protected:
  void Awake() override { FindOpponents(); }

 private:
  template <class F>
  void ForEachOpponent(F&& call);

  std::vector<platform::Ref<Opponent>> opponents;
  bool opponentsActive = false;
};

}  // namespace game
