/*
 * Passes the layout's call on to the announcement as ActivateTabMainAnim(false), the same path its
 * own DeactivateTab takes; with no announcement set, nothing happens.
 */
#include "progression/MatchAnnouncementHelper.hpp"

#include "platform/scene/Object.hpp"
#include "progression/MatchAnnouncementUI.hpp"

namespace game {

void MatchAnnouncementHelper::Describe(platform::FieldBuilder<MatchAnnouncementHelper>& f) {
  f.Field("matchAnnouncementUI", &MatchAnnouncementHelper::matchAnnouncementUI)
      .Operation("DeactivateMatchAnnouncement", &MatchAnnouncementHelper::DeactivateMatchAnnouncement);
}

void MatchAnnouncementHelper::DeactivateMatchAnnouncement() {
  if (MatchAnnouncementUI* announcement = matchAnnouncementUI.Get()) announcement->ActivateTabMainAnim(false);
}

}  // namespace game
