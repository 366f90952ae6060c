#pragma once

#include <functional>

#include "platform/scene/Component.hpp"

namespace platform {

// The UiSystem's foothold in the scene: calls its frame work from Update. It is made by the UiSystem,
// early, so that its Update comes before the game's; data never names it.
class UiDriver : public Component {
 public:
  explicit UiDriver(std::function<void()> everyFrame) : everyFrame_(std::move(everyFrame)) {}

 protected:
  void Update() override {
    if (everyFrame_) everyFrame_();
  }

 private:
  std::function<void()> everyFrame_;
};

}  // namespace platform
