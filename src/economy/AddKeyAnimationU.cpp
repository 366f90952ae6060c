/*
 * Starts the flight of a newly won key towards a key bar and hides the key again afterwards. The
 * target bar is remembered between calls and searched for again once it is no longer shown. The
 * screen log is told of both the showing and the hiding.
 */
#include "economy/AddKeyAnimationU.hpp"

#include "economy/FlyingKeyAnimation.hpp"
#include "economy/Key.hpp"
#include "economy/KeysBar.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "progression/ScreenLog.hpp"

namespace game {

void AddKeyAnimationU::Describe(platform::FieldBuilder<AddKeyAnimationU>& f) {
  f.Field("flyingKeyTab", &AddKeyAnimationU::flyingKeyTab)
      .Field("flyingKey", &AddKeyAnimationU::flyingKey)
      .Field("currentKeysBar", &AddKeyAnimationU::currentKeysBar)
      .Operation("ShowFlyingKey", &AddKeyAnimationU::ShowFlyingKey)
      .Operation("DeactivateKey", &AddKeyAnimationU::DeactivateKey);
}

void AddKeyAnimationU::ShowFlyingKey() {
  if (platform::Object* tab = flyingKeyTab.Get()) {
    // Shown afresh, so that a key still flying starts again.
    tab->SetActive(false);
    tab->SetActive(true);
    ScreenLog::Of(GetEngine()).Note("FlyingKey", true);
  }
  // Without a bar or a next key the tab stays shown, but no flight is started.
  KeysBar* bar = CurrentKeysBar();
  Key* slot = bar ? bar->NextKey() : nullptr;
  if (FlyingKeyAnimation* flying = flyingKey.Get(); flying && slot) flying->StartFlying(*slot);
}

void AddKeyAnimationU::DeactivateKey() {
  if (platform::Object* tab = flyingKeyTab.Get()) tab->SetActive(false);
  ScreenLog::Of(GetEngine()).Note("FlyingKey", false);
}

KeysBar* AddKeyAnimationU::CurrentKeysBar() {
  KeysBar* cached = currentKeysBar.Get();
  // A remembered bar may have been hidden since, so it is reused only while it is active in the
  // hierarchy.
  if (cached && cached->GetObject().ActiveInHierarchy()) return cached;
  KeysBar* found = FindActiveKeyBar();
  currentKeysBar = found ? found->SelfRef<KeysBar>() : platform::Ref<KeysBar>();
  return found;
}

KeysBar* AddKeyAnimationU::FindActiveKeyBar() const {
  std::vector<KeysBar*> bars = GetScene().FindObjectsOfType<KeysBar>(true);
  for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
    if ((*it)->GetObject().ActiveInHierarchy()) return *it;
  }
  // No bar is shown at this point, so the one returned is hidden; the next call then searches
  // again.
  return bars.empty() ? nullptr : bars.front();
}

}  // namespace game
