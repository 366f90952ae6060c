#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Animator;
class Image;
class Object;
class Text;
}  // namespace platform

namespace game {

// Names the match about to be played in tournament play: the championship with its flag, the league
// and the match's stage, each in its own colour. On the plain levels every operation does nothing.
class MatchAnnouncementUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "MatchAnnouncementUI";
  static void Describe(platform::FieldBuilder<MatchAnnouncementUI>& f);

  // Restarts the announcement with its full entrance (shown when `enabled`).
  void ActivateTabMainAnim(bool enabled);
  // Shows or hides it in its resting look.
  void ActivateTabIdle(bool enabled);
  void DeactivateTab();
  void UpdateAnnouncement();

  platform::Ref<platform::Object> matchAnnouncementTab;
  platform::Ref<platform::Text> countyName;
  platform::Ref<platform::Image> countryFlag;
  platform::Ref<platform::Text> leagueName;
  platform::Ref<platform::Text> matchName;
  platform::Ref<platform::Animator> animator;
  std::string mainAnimKey = "Anim";
  std::string idleKey = "Idle";

 private:
  bool Shows() const;
  void SetTab(bool active);
  void Trigger(const std::string& key);
};

}  // namespace game
