/*
 * Keeps the list of a zone's defenders and gives them orders as a group. FindOpponents fills the
 * list from the parent object, on waking and again from ActivateOpponents while it is empty. The
 * orders go through ForEachOpponent, which skips refs that no longer resolve; switching on or off
 * also sets the flag that OpponentsActive reports.
 */
#include "field/Zone.hpp"

#include "field/Opponent.hpp"
#include "field/Stickman.hpp"
#include "platform/scene/Object.hpp"

namespace game {

void Zone::Describe(platform::FieldBuilder<Zone>& f) {
  f.Field("stickman", &Zone::stickman)
      .Field("opponentsParent", &Zone::opponentsParent)
      .Operation("FindOpponents", &Zone::FindOpponents)
      .Operation("ActivateOpponents", &Zone::ActivateOpponents)
      .Operation("DeactivateOpponents", &Zone::DeactivateOpponents)
      .Operation("SetOpponentsSad", &Zone::SetOpponentsSad)
      .Operation("VictoryForOpponents", &Zone::VictoryForOpponents);
}

void Zone::FindOpponents() {
  // Emptied before the parent is checked, so a zone without a parent ends up with no defenders.
  opponents.clear();
  platform::Object* parent = opponentsParent.Get();
  if (!parent) return;
  for (Opponent* opponent : parent->GetComponentsInChildren<Opponent>(false)) {
    opponents.push_back(opponent->SelfRef<Opponent>());
  }
}

template <class F>
void Zone::ForEachOpponent(F&& call) {
  // A copy: an opponent's reaction may change the list.
  auto list = opponents;
  for (auto& ref : list) {
    if (Opponent* opponent = ref.Get()) call(*opponent);
  }
}

void Zone::ActivateOpponents() {
  // A list that already has entries is not searched again, so defenders added later need their own
  // FindOpponents call.
  if (opponents.empty()) FindOpponents();
  opponentsActive = true;
  ForEachOpponent([](Opponent& o) { o.Activate(); });
}

void Zone::DeactivateOpponents() {
  opponentsActive = false;
  ForEachOpponent([](Opponent& o) { o.Deactivate(); });
}

void Zone::SetOpponentsSad() {
  ForEachOpponent([](Opponent& o) { o.SetSad(); });
}

void Zone::VictoryForOpponents() {
  ForEachOpponent([](Opponent& o) { o.Victory(); });
}

}  // namespace game
