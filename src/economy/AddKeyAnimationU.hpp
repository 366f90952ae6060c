#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
}

namespace game {

class FlyingKeyAnimation;
class KeysBar;

// Flies a new key into the key bar on screen (the last one found that is shown, else the first one
// found), into the slot of the last key held.
class AddKeyAnimationU : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AddKeyAnimationU";
  static void Describe(platform::FieldBuilder<AddKeyAnimationU>& f);

  // Called by the end screen after a won game that was not the league final.
  void ShowFlyingKey();
  // Hides the flying key (when it has landed).
  void DeactivateKey();
  // The key bar the key flies to; null when the scene has none.
  KeysBar* CurrentKeysBar();
  KeysBar* FindActiveKeyBar() const;

  platform::Ref<platform::Object> flyingKeyTab;
  platform::Ref<FlyingKeyAnimation> flyingKey;
  platform::Ref<KeysBar> currentKeysBar;
};

}  // namespace game
