#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

class MatchAnnouncementUI;

// Lets the layout close an announcement (for example at the end of its entrance).
class MatchAnnouncementHelper : public platform::Component {
 public:
  static constexpr const char* kTypeName = "MatchAnnouncementHelper";
  static void Describe(platform::FieldBuilder<MatchAnnouncementHelper>& f);

  void DeactivateMatchAnnouncement();

  platform::Ref<MatchAnnouncementUI> matchAnnouncementUI;
};

}  // namespace game
