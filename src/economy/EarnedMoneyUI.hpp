#pragma once

#include <string>
#include <vector>

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the earned-money pop-up: it shows nothing (and says so once in the log), but keeps the
// texts it was asked to pop up, so that the end screens can be checked.
class EarnedMoneyUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "EarnedMoneyUI";
  void SpawnText(const std::string& text) {
    notice_.Say();
    spawned.push_back(text);
  }
  void DeactivateTab() { notice_.Say(); }

  std::vector<std::string> spawned;

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
